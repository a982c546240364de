#pragma once
// Content at run time, through the running engine's open content: named data assets, and
// copies of templates.

#include <string_view>

#include "core/content/object_template.h"
#include "core/math/vec.h"
#include "core/reflect/asset.h"

namespace hg {

class SceneObject;

class Resources {
 public:
  /// The asset of that name (any kind), or nullptr. Assets live as long as the content.
  static const Asset* Load(std::string_view name);
  /// The asset of that name if it is a T (by T::kKind), else nullptr.
  template <class T>
  static const T* Load(std::string_view name) {
    return dynamic_cast<const T*>(LoadKind(name, T::kKind));
  }
  static const Asset* LoadKind(std::string_view name, std::string_view kind);
};

class Templates {
 public:
  /// A copy of the template at a world pose, under `parent` (null: a root of the scene). The
  /// copy keeps the template's name, and its creation hooks run before this returns. nullptr,
  /// with the faults logged as errors, for an unknown or faulty template.
  static SceneObject* Spawn(std::string_view name, Vec3 position, Quat rotation,
                            SceneObject* parent = nullptr);
  static SceneObject* Spawn(const ObjectTemplate& t, Vec3 position, Quat rotation,
                            SceneObject* parent = nullptr);
  /// A copy at the pose its template data gives.
  static SceneObject* Spawn(const ObjectTemplate& t, SceneObject* parent = nullptr);
};

}  // namespace hg
