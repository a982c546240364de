/*
 * Reads a value from the first-person body, shifts it by the pick-up's amount and writes it back
 * through the body's setters; without a body nothing happens.
 */
#include "actors/kit_pickups.h"

#include "core/services/first_person_body.h"

namespace hg {
namespace {

void Boost(const Ref<FirstPersonBody>& player, float amount) {
  if (FirstPersonBody* body = player.get()) body->set_hitPoints(body->hitPoints() + amount);
}

}  // namespace

void HealthBooster::BoostMyHealth() {
  Boost(myPlayer, boostAmount);
}

void MyHealthBooster::BoostMyHealth() {
  Boost(myPlayer, boostAmount);
}

void HungerFiller::FillMyHunger() {
  FirstPersonBody* body = myPlayer.get();
  if (body == nullptr) return;
  body->set_hungerPoints(body->hungerPoints() - fillAmount);
  body->set_thirstPoints(body->thirstPoints() - fillAmount);
}

}  // namespace hg
