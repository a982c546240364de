/*
 * Mirrors the player's health onto a bar image every frame, and can refill that health after a
 * delay when wiring calls LowHealth.
 */
#include "actors/health_bar_handler.h"

#include "actors/player_controls.h"
#include "core/scene/engine.h"
#include "core/ui/image.h"

namespace hg {
namespace {

constexpr float kRefillDelay = 1;
constexpr float kRefillHealth = 0.3f;

}  // namespace

void HealthBarHandler::OnFirstFrame() {
  healthBar = sceneObject().Find<Image>();
  player = engine().FindObjectOfType<PlayerControls>();
  ShowHealth();
}

void HealthBarHandler::OnFrame() {
  ShowHealth();
}

void HealthBarHandler::LowHealth() {
  CallLater("InvokeHealth", kRefillDelay);
}

void HealthBarHandler::InvokeHealth() {
  // Only the health is written; the bar follows at the next ShowHealth. The value is set, not
  // added, so higher health drops to 0.3.
  if (PlayerControls* controls = player.get()) controls->currentHealth = kRefillHealth;
}

void HealthBarHandler::ShowHealth() const {
  Image* bar = healthBar.get();
  const PlayerControls* controls = player.get();
  if (bar != nullptr && controls != nullptr) bar->set_fillAmount(controls->currentHealth);
}

}  // namespace hg
