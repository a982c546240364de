#pragma once
// Fires scene events when enabled, when disabled and on request, and shows an object late.

#include "core/events/scene_event.h"
#include "core/scene/game_component.h"

namespace hg {

struct SceneFxRegistration;

class EventScript : public GameComponent {
 public:
  /// Invoked each time the component becomes enabled on an active object.
  SceneEvent OnEnableEvent;
  /// Invoked each time it stops being enabled-and-active (the scene unloading included).
  SceneEvent OnDisableEvent;
  /// Invoked by DoSomeThing.
  SceneEvent OnCustomEvent;
  /// Shown by the late call.
  Ref<SceneObject> obj;

  void OnEnabled() override;
  void OnDisabled() override;

  void DoSomeThing();
  /// Calls "LateMe" by name after 2 seconds of scaled time; each call schedules one.
  void LateCallObj();

 private:
  friend struct SceneFxRegistration;
  /// Shows `obj`; an unset or destroyed one is skipped.
  void LateMe();
};

}  // namespace hg
