#pragma once
// Base of everything that reacts to the aiming ray with a "use" action.

#include <string>

#include "core/events/scene_event.h"
#include "core/scene/game_component.h"

namespace hg {

/// Receives "CanInteract" / "CantInteract" (the caster's id is not needed here). Its own frame
/// step fires OnPress when the button is pressed while the ray points at it; kinds with their own
/// OnFrame (key cards, keypads) replace that step and read `can_interact` themselves.
class RayInteractable : public GameComponent {
 public:
  /// The input layer's button name.
  std::string interaction_axis = "Fire2";
  /// Remove this component (not its object) after one press.
  bool destroy_after_interact = false;
  SceneEvent OnPress;
  SceneEvent CanSee;
  /// Also fired when the component removes itself.
  SceneEvent CantSee;
  bool can_interact = false;

  void OnFrame() override;

  void CanInteract();
  void CantInteract();
  /// Clears `can_interact`, fires CantSee, then removes this component at the end of the frame.
  void DestroyMe();
};

}  // namespace hg
