/*
 * Copies the player's health into the bar's fill and colour, switches the overlay, and at zero or
 * below asks the GameManager for game over. A missing bar or player ends the frame's work before
 * health is read.
 */
#include "actors/health_manager.h"

#include "actors/player_controls.h"
#include "core/ui/image.h"
#include "flow/game_manager.h"

namespace hg {
namespace {

constexpr float kRedBelow = 0.3f;
constexpr float kOverlayBelow = 0.25f;
constexpr float kGameOverDelay = 2;

}  // namespace

void HealthManager::OnFrame() {
  Image* bar = healthBar.get();
  if (bar == nullptr) return;
  const PlayerControls* controls = Controls();
  if (controls == nullptr) return;
  const float h = controls->currentHealth;
  if (h > 0) {
    bar->set_fillAmount(h);
    bar->color = h < kRedBelow ? Rgba::red() : Rgba::white();
    if (!controls->useHealth) {
      if (Image* overlay = bloodSplash.get()) overlay->set_enabled(h < kOverlayBelow);
    }
    return;
  }
  if (once) return;
  if (GameManager* manager = GameManager::Instance.get()) manager->OnGameOver(kGameOverDelay);
  once = true;
}

PlayerControls* HealthManager::Controls() {
  SceneObject* object = player.get();
  if (object == nullptr) return nullptr;
  // Comparing the refs first avoids a search on each frame; an empty cached ref is looked up
  // again.
  if (controls_of_ != Ref<SceneObject>(object) || !controls_) {
    controls_of_ = object;
    controls_ = object->Find<PlayerControls>();
  }
  return controls_.get();
}

}  // namespace hg
