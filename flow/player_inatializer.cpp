/*
 * Writes the placed hit, hunger and thirst values into the kit's player half a second after each
 * enabling.
 */
#include "flow/player_inatializer.h"

namespace hg {

void PlayerInatializer::OnEnabled() {
  CallLater("Inatialize", kDelaySeconds);
}

void PlayerInatializer::Inatialize() {
  FirstPersonBody* body = myPlayer.get();
  if (body == nullptr) return;
  body->set_hitPoints(healthValue);
  body->set_hungerPoints(hungerValue);
  body->set_thirstPoints(thristValue);
}

}  // namespace hg
