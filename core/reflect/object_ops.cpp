/*
 * Keeps a fixed table of the operations that act on a scene object itself, and searches it by name
 * alone or by name and argument type.
 */
#include "core/reflect/object_ops.h"

#include <vector>

#include "core/scene/engine.h"
#include "core/scene/scene_object.h"

namespace hg {
namespace {

// Built on first use and not changed afterwards, so the pointers that FindObjectOp returns stay
// valid until the program exits.
const std::vector<ObjectOp>& Ops() {
  static const std::vector<ObjectOp> ops = {
      {"SetActive", ArgType::Bool, [](SceneObject& o, const OpArg& a) { o.SetActive(a.b); }},
      {"Destroy", ArgType::None, [](SceneObject& o, const OpArg&) { o.engine().Destroy(o); }},
  };
  return ops;
}

}  // namespace

const ObjectOp* FindObjectOp(std::string_view name, ArgType arg) {
  for (const ObjectOp& op : Ops()) {
    if (op.name == name && op.arg == arg) return &op;
  }
  return nullptr;
}

bool HasObjectOp(std::string_view name) {
  for (const ObjectOp& op : Ops()) {
    if (op.name == name) return true;
  }
  return false;
}

}  // namespace hg
