/*
 * Lowers the player's health when a tagged creature touches it and shows a blood overlay.
 * OnVolumeEnter hands a touch to HealthDamage, which schedules Blood to hide the overlay again.
 * OnFrame meanwhile turns the overlay back on for as long as health is low.
 */
#include "actors/player_controls.h"

#include "core/log/log.h"
#include "core/physics/collider.h"
#include "core/scene/engine.h"
#include "core/services/first_person_body.h"
#include "core/ui/image.h"
#include "flow/game_manager.h"

namespace hg {
namespace {

constexpr double kOverlayBelow = 0.27;
constexpr float kBloodSeconds = 0.5f;
constexpr float kGameOverDelay = 2;

}  // namespace

void PlayerControls::OnFrame() {
  const double health = currentHealth;
  if (health > kOverlayBelow) ifHealth = true;
  if (health < kOverlayBelow) ShowBlood(true);
}

void PlayerControls::OnVolumeEnter(Collider& other) {
  if (other.sceneObject().HasTag("Crawler")) HealthDamage();
}

void PlayerControls::HealthDamage() {
  Log::Info("Trigger Enter");
  if (Invulnerable()) return;
  // At a rate of 0.01 and a physics step of 0.02 s, one touch costs 0.0002, so health of 1 becomes
  // 0.9998.
  const float damaged = currentHealth - healthDamageRate * engine().time().physicsStep;
  currentHealth = Clamp(damaged, 0, totalHealthcapacity);
  ShowBlood(true);
  CallLater("Blood", kBloodSeconds);
  if (currentHealth <= 0 && !once) {
    once = true;
    if (GameManager* manager = GameManager::Instance.get()) manager->OnGameOver(kGameOverDelay);
  }
}

void PlayerControls::Blood() {
  ShowBlood(false);
}

bool PlayerControls::Invulnerable() const {
  const FirstPersonBody* body = sceneObject().FindInParents<FirstPersonBody>();
  return body != nullptr && body->invulnerable;
}

void PlayerControls::ShowBlood(bool on) const {
  if (Image* overlay = BloodSplash.get()) overlay->set_enabled(on);
}

}  // namespace hg
