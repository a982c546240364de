#pragma once
// Bars of the first-person body's own values: hit points, and what is left of hunger and thirst.

#include "core/scene/game_component.h"

namespace hg {

class FirstPersonBody;
class Image;

/// Fill = the body's hit points over `totalHealth`, their value at the first frame. A body with
/// no hit points at its first frame shows an empty bar until it has some, then a full one.
class PlayerHealthbar : public GameComponent {
 public:
  Ref<FirstPersonBody> playerhealth;
  Ref<Image> healthbar;
  /// Run-time state: the body's hit points at the first frame.
  float totalHealth = 0;

  void OnFirstFrame() override;
  void OnFrame() override;
};

/// Fill = (`totalHunger` − the body's hunger points) / 100; `totalHunger` is 100 from the first
/// frame.
class PlayerHunger : public GameComponent {
 public:
  Ref<FirstPersonBody> playerhunger;
  Ref<Image> hungerbar;
  /// Run-time state: 100 from the first frame.
  float totalHunger = 0;

  void OnFirstFrame() override;
  void OnFrame() override;
};

/// Fill = (`totalThirst` − the body's thirst points) / 100; `totalThirst` is 100 from the first
/// frame.
class PlayerThrist : public GameComponent {
 public:
  Ref<FirstPersonBody> playerthrist;
  Ref<Image> thirsthbar;
  /// Run-time state: 100 from the first frame.
  float totalThirst = 0;

  void OnFirstFrame() override;
  void OnFrame() override;
};

}  // namespace hg
