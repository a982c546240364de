/*
 * Carries a single operation argument as a tagged value; the static factories set the tag and its
 * matching member together.
 */
#pragma once
// The argument of a reflected operation: none, or one int, float, string, bool or reference.

#include <string>
#include <string_view>

#include "core/scene/object.h"

namespace hg {

class SceneObject;
class GameComponent;
class Asset;

enum class ArgType { None, Int, Float, String, Bool, Object, Component, Asset };

std::string_view ArgTypeName(ArgType type);

// `type` tells which member holds the argument; the factories leave the others at their defaults,
// so Int(3) has `f` at 0.
struct OpArg {
  ArgType type = ArgType::None;
  int i = 0;
  float f = 0;
  bool b = false;
  std::string s;
  Ref<SceneObject> object;
  Ref<GameComponent> component;
  // A plain pointer, not a Ref: the argument does not own the asset.
  const Asset* asset = nullptr;

  static OpArg Int(int v) {
    OpArg a;
    a.type = ArgType::Int;
    a.i = v;
    return a;
  }
  static OpArg Float(float v) {
    OpArg a;
    a.type = ArgType::Float;
    a.f = v;
    return a;
  }
  static OpArg Bool(bool v) {
    OpArg a;
    a.type = ArgType::Bool;
    a.b = v;
    return a;
  }
  static OpArg String(std::string v) {
    OpArg a;
    a.type = ArgType::String;
    a.s = std::move(v);
    return a;
  }
};

}  // namespace hg
