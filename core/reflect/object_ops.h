#pragma once
// Operations of a scene object itself that scene wiring may call: SetActive(bool), Destroy().

#include <functional>
#include <string>
#include <string_view>

#include "core/reflect/op_arg.h"

namespace hg {

class SceneObject;

struct ObjectOp {
  std::string name;
  ArgType arg = ArgType::None;
  std::function<void(SceneObject&, const OpArg&)> invoke;
};

/// The object operation of that name and argument type, or nullptr.
const ObjectOp* FindObjectOp(std::string_view name, ArgType arg);
/// Every object operation of that name.
bool HasObjectOp(std::string_view name);

}  // namespace hg
