#pragma once
// A wall that cracks in stages under repeated hits and breaks at the sixth.

#include <string>

#include "core/scene/game_component.h"

namespace hg {

class Animator;
class Collider;
class Material;
class MeshView;
class ObjectTemplate;

/// Sits on the wall, with a box collider and a trigger volume. Hit 2 shows `crack_1` on
/// `plane`, hit 3 `crack_2`, hit 6 breaks the wall (broken wall shown, the plane's object and
/// the intact wall hidden, the wall's solid box collider off (its trigger volume stays), `myAnim`
/// to its "Idle" state); every hit, before and after the break, leaves a copy of `particle` at
/// `particlePosition`.
class CrackTheWall : public GameComponent {
 public:
  /// A collider with this tag leaving the trigger volume clears `isTrue`.
  std::string tag;
  /// The surface that shows the cracks.
  Ref<MeshView> plane;
  /// The intact wall.
  Ref<SceneObject> wallObj;
  /// The broken wall.
  Ref<SceneObject> wallBreaked;
  const Material* crack_1 = nullptr;
  const Material* crack_2 = nullptr;
  /// Nothing reads it: the break always comes at the sixth hit.
  int hitsToBreak = 2;
  /// Run-time state: hits so far.
  int counter = 0;
  /// Set by each hit, cleared when a collider tagged `tag` leaves; nothing reads it.
  bool isTrue = false;
  /// The hit effect's template (none: no effect).
  const ObjectTemplate* particle = nullptr;
  /// Where each hit effect is placed (none: no effect).
  Ref<SceneObject> particlePosition;
  Ref<Animator> myAnim;

  void OnVolumeLeave(Collider& other) override;

  /// One hit on the wall (scene wiring).
  void CrackWall();

 private:
  void ShowCrack(const Material* crack) const;
  void Break() const;
  void SpawnEffect() const;
};

}  // namespace hg
