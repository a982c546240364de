#pragma once
// Pick-ups that change the first-person body's hit points, hunger and thirst (scene wiring: a
// pick-up's trigger or button). They apply no bound of their own; the body keeps its limits.

#include "core/scene/game_component.h"

namespace hg {

class FirstPersonBody;

class HealthBooster : public GameComponent {
 public:
  Ref<FirstPersonBody> myPlayer;
  float boostAmount = 0;

  /// Hit points ← hit points + `boostAmount`.
  void BoostMyHealth();
};

/// The same pick-up as HealthBooster under a second name that scenes use.
class MyHealthBooster : public GameComponent {
 public:
  Ref<FirstPersonBody> myPlayer;
  float boostAmount = 0;

  /// Hit points ← hit points + `boostAmount`.
  void BoostMyHealth();
};

class HungerFiller : public GameComponent {
 public:
  Ref<FirstPersonBody> myPlayer;
  float fillAmount = 0;

  /// Hunger points and thirst points each ← themselves − `fillAmount` (points measure need).
  void FillMyHunger();
};

}  // namespace hg
