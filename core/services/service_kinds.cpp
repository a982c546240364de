/*
 * Binds the C++ members of the first-person kit and the reward screens to the names a type
 * registry knows them by. One local helper handles the kit and another the reward screens; the
 * public function runs both on the registry it is given, and nothing is remembered here between
 * calls. A member added to one of these classes is not registered by this code until it gets its
 * own line below.
 */
#include "core/services/service_kinds.h"

#include "core/services/daily_rewards.h"
#include "core/services/first_person_body.h"
#include "core/services/first_person_weapon.h"
#include "core/services/reward_prize.h"
#include "core/services/timed_rewards.h"

namespace hg {
namespace {

void RegisterKit(TypeRegistry& r) {
  r.Component<FirstPersonWeapon>("FirstPersonWeapon")
      .Doc("A weapon of the first-person kit.")
      .Field("weaponName", &FirstPersonWeapon::weaponName)
      .Field("haveWeapon", &FirstPersonWeapon::haveWeapon)
      .Op("SetHaveWeapon", &FirstPersonWeapon::SetHaveWeapon);
  // The three point values go through a getter and setter pair, so writing them by name runs the
  // setter. The entries declared as fields name the data member itself, so writing canMove that
  // way does not pass through SetCanMove.
  r.Component<FirstPersonBody>("FirstPersonBody")
      .Doc("The player's body of the first-person kit.")
      .Property("hitPoints", &FirstPersonBody::hitPoints, &FirstPersonBody::set_hitPoints)
      .Property("hungerPoints", &FirstPersonBody::hungerPoints, &FirstPersonBody::set_hungerPoints)
      .Property("thirstPoints", &FirstPersonBody::thirstPoints, &FirstPersonBody::set_thirstPoints)
      .Field("hungerRate", &FirstPersonBody::hungerRate)
      .Field("thirstRate", &FirstPersonBody::thirstRate)
      .Field("starveDamageRate", &FirstPersonBody::starveDamageRate)
      .Field("invulnerable", &FirstPersonBody::invulnerable)
      .Field("walkSpeed", &FirstPersonBody::walkSpeed)
      .Field("jumpSpeed", &FirstPersonBody::jumpSpeed)
      .Field("gravity", &FirstPersonBody::gravity)
      .Field("lookSensitivity", &FirstPersonBody::lookSensitivity)
      .Field("maxPitch", &FirstPersonBody::maxPitch)
      .Field("canMove", &FirstPersonBody::canMove)
      .Field("canLook", &FirstPersonBody::canLook)
      .Field("cameraObject", &FirstPersonBody::cameraObject)
      .Field("weapons", &FirstPersonBody::weapons)
      .Op("ApplyDamage", &FirstPersonBody::ApplyDamage)
      .Op("Revive", &FirstPersonBody::Revive)
      .Op("SetInvulnerable", &FirstPersonBody::SetInvulnerable)
      .Op("SetCanMove", &FirstPersonBody::SetCanMove)
      .Op("SetCanLook", &FirstPersonBody::SetCanLook);
}

void RegisterRewardScreens(TypeRegistry& r) {
  // The record first: the screens' prize lists name it.
  r.Record<RewardPrize>("RewardPrize")
      .Doc("One prize of a reward screen.")
      .Field("unit", &RewardPrize::unit)
      .Field("amount", &RewardPrize::amount);
  r.Component<DailyRewards>("DailyRewards")
      .Doc("The daily reward screen of the menus.")
      .Field("prizes", &DailyRewards::prizes)
      .Op("Claim", &DailyRewards::Claim);
  // GiveRewardNow and DoubleLastReward act as soon as they are invoked, while the two WatchVideo
  // operations just request a video. A button bound to the wrong one of a pair would give the
  // prize without a video.
  r.Component<TimedRewards>("TimedRewards")
      .Doc("The timed reward screen of the menus.")
      .Field("prizes", &TimedRewards::prizes)
      .Field("waitSeconds", &TimedRewards::waitSeconds)
      .Op("Claim", &TimedRewards::Claim)
      .Op("DoubleLastReward", &TimedRewards::DoubleLastReward)
      .Op("GiveRewardNow", &TimedRewards::GiveRewardNow)
      .Op("WatchVideoToDouble", &TimedRewards::WatchVideoToDouble)
      .Op("WatchVideoForReward", &TimedRewards::WatchVideoForReward);
}

}  // namespace

// Fills the registry passed in and no other, so a second registry needs its own call.
void RegisterServiceKinds(TypeRegistry& registry) {
  RegisterKit(registry);
  RegisterRewardScreens(registry);
}

}  // namespace hg
