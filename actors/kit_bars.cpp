/*
 * Turns the first-person body's values into image fills, using totals that the first frame must
 * set before later frames read them. Without a body the bar keeps its last fill.
 */
#include "actors/kit_bars.h"

#include "core/services/first_person_body.h"
#include "core/ui/image.h"

namespace hg {
namespace {

constexpr float kNeedTotal = 100;

void Fill(const Ref<Image>& bar, float amount) {
  if (Image* image = bar.get()) image->set_fillAmount(amount);
}

}  // namespace

void PlayerHealthbar::OnFirstFrame() {
  if (const FirstPersonBody* body = playerhealth.get()) totalHealth = body->hitPoints();
}

void PlayerHealthbar::OnFrame() {
  const FirstPersonBody* body = playerhealth.get();
  if (body == nullptr) return;
  const float points = body->hitPoints();
  // A zero total would divide by zero: show whether any hit points are left at all.
  Fill(healthbar, totalHealth > 0 ? points / totalHealth : (points > 0 ? 1.0f : 0.0f));
}

void PlayerHunger::OnFirstFrame() {
  totalHunger = kNeedTotal;
}

void PlayerHunger::OnFrame() {
  if (const FirstPersonBody* body = playerhunger.get()) {
    // Hunger points measure need, so they are taken from the total: 30 points give (100 - 30) /
    // 100 = 0.7 of the bar.
    Fill(hungerbar, (totalHunger - body->hungerPoints()) / kNeedTotal);
  }
}

void PlayerThrist::OnFirstFrame() {
  totalThirst = kNeedTotal;
}

void PlayerThrist::OnFrame() {
  if (const FirstPersonBody* body = playerthrist.get()) {
    Fill(thirsthbar, (totalThirst - body->thirstPoints()) / kNeedTotal);
  }
}

}  // namespace hg
