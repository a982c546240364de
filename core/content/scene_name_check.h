#pragma once
// The content check's look at scene names given in data: fields and wired-call arguments that
// their kinds mark as scene names (TypeRegistry SceneNameField / SceneNameArg) must name a
// scene of the build list. Only `--check` runs it: at run time an unknown name is refused when
// the load is asked for, so a fixture with a short build list still loads.
//
//   registry.Component<SceneSwitch>("SceneSwitch")
//       .Field("sceneName", &SceneSwitch::sceneName).SceneNameField()
//       .Op("LoadByName", &SceneSwitch::LoadByName).SceneNameArg();

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/content/build_list.h"
#include "core/reflect/read_context.h"

namespace hg {

/// Looks through one parsed scene file (its "objects") or template file (its root object):
/// components' fields, template overrides and wired calls {target, component, call, arg} in any
/// field value. Each marked value that is not a name of `scenes` is a fault at its pointer:
///   scenes/Menu.json: /objects/0/components/0/OnPlay/0/arg: scene '../Escape' is not in the
///   build list
/// An empty marked field means "none" and passes; an empty wired argument does not.
void CheckSceneNames(const nlohmann::json& file, bool is_template, const std::string& file_name,
                     const BuildList& scenes, std::vector<ContentFault>& faults);

}  // namespace hg
