#pragma once
// Loading one scene file's data into an engine, or checking it without keeping anything; and
// making one copy of a template. Both build in one batch: nothing of faulty data survives, and no
// hook of it ever runs.
//
// A scene file: {"name": "Boot", "objects": [...], sections...}; see docs/content.md and
// SceneSections for sections such as "renderSettings".

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/math/vec.h"
#include "core/reflect/read_context.h"

namespace hg {

class ContentLibrary;
class Engine;
class ObjectTemplate;
class SceneObject;

enum class SceneBuildMode {
  Keep,      ///< the objects stay; their created and enabled hooks run in object order
  Validate,  ///< everything is destroyed again before any hook runs (checks and pre-flight)
};

/// Builds the scene `name` from its parsed file into `engine`, which must hold no scene objects
/// but survivors (unload the old scene first). On any fault every non-surviving object is
/// destroyed (no hook of the new ones runs) and false is returned; faults are appended, repeats
/// removed.
/// Registered scene sections are read into `engine` after the objects are built.
bool BuildScene(Engine& engine, const ContentLibrary* content, const nlohmann::json& scene,
                std::string_view name, SceneBuildMode mode, std::vector<ContentFault>& faults);

/// Replaces the scene in `engine` with the scene `name` (build index `build_index`) in one build:
/// the new objects are built beside the scene that is there, with no hook run. On any fault they
/// are destroyed again, nothing else changes (the scene that was there stays, its sections too)
/// and false is returned. Without fault: `before_unload` runs, every object that does not
/// survive scene changes and is not of the new scene is destroyed (its hooks see the old scene's
/// name), the active scene becomes `name`, the sections are read into `engine`, and the new
/// objects' created and enabled hooks run in object order.
bool ReplaceScene(Engine& engine, const ContentLibrary* content, const nlohmann::json& scene,
                  std::string_view name, int build_index,
                  const std::function<void()>& before_unload, std::vector<ContentFault>& faults);

/// Checks the scene in a throwaway engine (so no service of `engine`'s world is touched).
bool ValidateScene(const ContentLibrary* content, const nlohmann::json& scene,
                   std::string_view name, std::vector<ContentFault>& faults);

/// One copy of `t` under `parent` (null: a root) at a world pose; its creation hooks run before
/// this returns. The copy keeps the template's name. nullptr after faults.
SceneObject* BuildTemplateCopy(Engine& engine, const ContentLibrary* content,
                               const ObjectTemplate& t, SceneObject* parent, const Vec3* position,
                               const Quat* rotation, SceneBuildMode mode,
                               std::vector<ContentFault>& faults);

}  // namespace hg
