#pragma once
// Passes integers from scene wiring to two animator parameters of its creature.

#include "core/events/scene_event.h"
#include "core/scene/game_component.h"

namespace hg {

class Animator;

class BrachAnimController : public GameComponent {
 public:
  /// The animator on this object, taken at creation (the scene's value is kept when this object
  /// has none).
  Ref<Animator> myAnim;
  /// Invoked before the first frame.
  SceneEvent OnStartEvent;

  void OnCreate() override;
  void OnFirstFrame() override;

  /// Animator integer "State" ← `stateNum`.
  void OnSetStateForState(int stateNum);
  /// Animator integer "Idle" ← `stateNum`.
  void OnSetStateIdle(int stateNum);

 private:
  void Set(const char* parameter, int value);
};

}  // namespace hg
