/*
 * Pairs text names with the members of the player, bar, creature and camera components, so that
 * scene data can refer to them. RegisterActorsKinds opens a folder scope and passes one registry
 * through four grouped functions of ActorsKindsAccess. Each group starts an entry per component
 * and chains onto it a description, pointers to its fields and run-time state, and pointers to its
 * operations. No component behaviour runs here. The strings are a contract: they have to agree
 * with scene data and, for delayed calls, with the names the components give to CallLater.
 */
#include "actors/actors_kinds.h"

#include "actors/brach_anim_controller.h"
#include "actors/cam_rotation.h"
#include "actors/camera_follow.h"
#include "actors/crack_the_wall.h"
#include "actors/dino_patrol.h"
#include "actors/enemy_follow.h"
#include "actors/follow_target_ai.h"
#include "actors/health_bar_handler.h"
#include "actors/health_manager.h"
#include "actors/kit_bars.h"
#include "actors/kit_pickups.h"
#include "actors/look_at.h"
#include "actors/player_controls.h"
#include "actors/transform_object.h"
#include "core/anim/animator.h"
#include "core/content/object_template.h"
#include "core/nav/nav_agent.h"
#include "core/render/material.h"
#include "core/render/mesh_view.h"
#include "core/services/first_person_body.h"
#include "core/ui/image.h"

namespace hg {

// Reaches the operations that run by name (delayed calls), which stay private to their kinds.
struct ActorsKindsAccess {
  static void Health(TypeRegistry& r) {
    using P = PlayerControls;
    // HealthBarHandler copies currentHealth to its bar without dividing it, so the value is also a
    // fill amount: 0.3 here shows as a fill of 0.3.
    r.Component<P>("PlayerControls")
        .Doc("The game's own health of the player.")
        .State("once", &P::once)
        .Field("useHealth", &P::useHealth)
        .Field("totalHealthcapacity", &P::totalHealthcapacity)
        .Field("currentHealth", &P::currentHealth)
        .Field("healthDamageRate", &P::healthDamageRate)
        .Field("BloodSplash", &P::BloodSplash)
        .Field("ifHealth", &P::ifHealth)
        .State("gameOver", &P::gameOver)
        .State("previousPosition", &P::previousPosition)
        .Op("HealthDamage", &P::HealthDamage)
        .Op("Blood", &P::Blood);
    using M = HealthManager;
    r.Component<M>("HealthManager")
        .Doc(
            "The HUD's health bar and low-health overlay, and the game over it starts at zero "
            "health.")
        .Field("healthBar", &M::healthBar)
        .Field("healthIdicator", &M::healthIdicator)
        .Field("bloodSplash", &M::bloodSplash)
        .Field("bloodSplashChild", &M::bloodSplashChild)
        .Field("hlth", &M::hlth)
        .Field("player", &M::player)
        .State("once", &M::once);
    using H = HealthBarHandler;
    // InvokeHealth has to keep exactly this name, because LowHealth schedules it by that string.
    // The healthBar and player entries are fields, yet OnFirstFrame replaces both with look-ups,
    // so values given by a scene do not last beyond that call.
    r.Component<H>("HealthBarHandler")
        .Doc("A bar image that shows the player's game health, with a wired low-health refill.")
        .Field("healthBar", &H::healthBar)
        .State("filler", &H::filler)
        .Field("player", &H::player)
        .Op("LowHealth", &H::LowHealth)
        .Op("InvokeHealth", &H::InvokeHealth);
  }

  static void KitBars(TypeRegistry& r) {
    // By the formula in the text, a body that starts with 80 hit points and now has 40 gives a
    // fill of 0.5. The starting value is the divisor, so the bar begins full whatever that value
    // is, as long as it is not zero.
    r.Component<PlayerHealthbar>("PlayerHealthbar")
        .Doc("Fill = the body's hit points over `totalHealth`, their value at the first frame.")
        .Field("playerhealth", &PlayerHealthbar::playerhealth)
        .Field("healthbar", &PlayerHealthbar::healthbar)
        .State("totalHealth", &PlayerHealthbar::totalHealth);
    // Unlike the health bar, the divisor is a fixed 100. With totalHunger at 100 and 30 hunger
    // points the formula gives 0.7; with totalHunger at 50 and no points it gives 0.5.
    r.Component<PlayerHunger>("PlayerHunger")
        .Doc("Fill = (`totalHunger` − the body's hunger points) / 100.")
        .Field("playerhunger", &PlayerHunger::playerhunger)
        .Field("hungerbar", &PlayerHunger::hungerbar)
        .State("totalHunger", &PlayerHunger::totalHunger);
    // The strings repeat the spelling of the class and its members letter for letter. Scene data
    // written with these names stops matching if a string is changed alone.
    r.Component<PlayerThrist>("PlayerThrist")
        .Doc("Fill = (`totalThirst` − the body's thirst points) / 100.")
        .Field("playerthrist", &PlayerThrist::playerthrist)
        .Field("thirsthbar", &PlayerThrist::thirsthbar)
        .State("totalThirst", &PlayerThrist::totalThirst);
    r.Component<HealthBooster>("HealthBooster")
        .Doc(
            "Pick-ups that change the first-person body's hit points, hunger and thirst (scene "
            "wiring: a pick-up's trigger or button).")
        .Field("myPlayer", &HealthBooster::myPlayer)
        .Field("boostAmount", &HealthBooster::boostAmount)
        .Op("BoostMyHealth", &HealthBooster::BoostMyHealth);
    // This is an entry of its own, not an alias, so its pointers come from MyHealthBooster. A
    // member added to the HealthBooster entry has to be added here too if both names are to offer
    // it.
    r.Component<MyHealthBooster>("MyHealthBooster")
        .Doc("The same pick-up as HealthBooster under a second name that scenes use.")
        .Field("myPlayer", &MyHealthBooster::myPlayer)
        .Field("boostAmount", &MyHealthBooster::boostAmount)
        .Op("BoostMyHealth", &MyHealthBooster::BoostMyHealth);
    // The amount and the operation are named differently from those of the boosters, so scene
    // wiring made for a booster cannot be pointed at this kind without changing its names.
    r.Component<HungerFiller>("HungerFiller")
        .Doc(
            "Pick-ups that change the first-person body's hit points, hunger and thirst (scene "
            "wiring: a pick-up's trigger or button).")
        .Field("myPlayer", &HungerFiller::myPlayer)
        .Field("fillAmount", &HungerFiller::fillAmount)
        .Op("FillMyHunger", &HungerFiller::FillMyHunger);
  }

  // FindPlayer appears under three kinds here. The name is looked up per component, so each entry
  // must point at the method of its own class.
  static void Creatures(TypeRegistry& r) {
    using D = DinoPatrol;
    // FindPlayer is private, and DinoPatrol names ActorsKindsAccess as a friend; taking its
    // address outside this struct would not compile. The player is a field because a scene may set
    // it, and FindPlayer then leaves that choice alone.
    r.Component<D>("DinoPatrol")
        .Doc(
            "A creature that patrols a loop of waypoints, chases the player inside its attack "
            "radius and attacks inside its attack distance, walking on the navmesh.")
        .Field("attackMode", &D::attackMode)
        .Field("attackAfter", &D::attackAfter)
        .Field("AnimationState", &D::AnimationState)
        .Field("attackDistance", &D::attackDistance)
        .Field("attackRadius", &D::attackRadius)
        .Field("points", &D::points)
        .State("destPoint", &D::destPoint)
        .State("agent", &D::agent)
        .Field("player", &D::player)
        .Field("myAnim", &D::myAnim)
        .State("distance", &D::distance)
        .Op("FindPlayer", &D::FindPlayer);
    using E = enemyfollow;
    // Here the player is run-time state, filled by the tag search. isActive is true by default and
    // holds the creature still, so it has to be cleared, by the scene or by other code, before the
    // creature chases or attacks.
    r.Component<E>("enemyfollow")
        .Doc(
            "A creature that, from two seconds after its start, chases the player between 10 and "
            "50 units away and attacks closer than 10.")
        .State("player", &E::player)
        .Field("myAnim", &E::myAnim)
        .Field("AnimDime", &E::AnimDime)
        .State("nma", &E::nma)
        .State("nma2", &E::nma2)
        .Field("isActive", &E::isActive)
        .Field("startBool", &E::startBool)
        .Op("FindPlayer", &E::FindPlayer);
    using F = FollowTargetAI;
    // A player set by the scene is followed only at first: one second after the start FindPlayer
    // overwrites the reference with the result of its tag search, even when that finds nothing.
    r.Component<F>("FollowTargetAI")
        .Doc(
            "A creature that, from one second after its start, always walks towards the player and "
            "stands or moves by distance.")
        .State("agent", &F::agent)
        .Field("player", &F::player)
        .Field("myAnim", &F::myAnim)
        .Field("stoppingDistance", &F::stoppingDistance)
        .State("distance", &F::distance)
        .Op("FindPlayer", &F::FindPlayer);
    using B = BrachAnimController;
    // Both operations take an integer that the wiring has to supply. They are public, so these
    // pointers need no friend declaration.
    r.Component<B>("BrachAnimController")
        .Doc("Passes integers from scene wiring to two animator parameters of its creature.")
        .Field("myAnim", &B::myAnim)
        .Field("OnStartEvent", &B::OnStartEvent)
        .Op("OnSetStateForState", &B::OnSetStateForState)
        .Op("OnSetStateIdle", &B::OnSetStateIdle);
    using W = CrackTheWall;
    // Scene wiring calls CrackWall once per hit. It compares counter before raising it, so the
    // stages at 1, 2 and 5 fall on the second, third and sixth hit.
    r.Component<W>("CrackTheWall")
        .Doc("A wall that cracks in stages under repeated hits and breaks at the sixth.")
        .Field("tag", &W::tag)
        .Field("plane", &W::plane)
        .Field("wallObj", &W::wallObj)
        .Field("wallBreaked", &W::wallBreaked)
        .Field("crack_1", &W::crack_1)
        .Field("crack_2", &W::crack_2)
        .Field("hitsToBreak", &W::hitsToBreak)
        .State("counter", &W::counter)
        .Field("isTrue", &W::isTrue)
        .Field("particle", &W::particle)
        .Field("particlePosition", &W::particlePosition)
        .Field("myAnim", &W::myAnim)
        .Op("CrackWall", &W::CrackWall);
  }

  static void Cameras(TypeRegistry& r) {
    // Z is run-time state because OnFirstFrame measures it when there is a target. The scene
    // chooses the offset by placing the camera: at (0, 5, -10) with the target at the origin, Z
    // becomes (0, 5, -10).
    r.Component<cameraFollow>("cameraFollow")
        .Doc(
            "A camera that keeps its offset from a target and smoothly catches up, facing the "
            "target.")
        .Field("TargetOB", &cameraFollow::TargetOB)
        .Field("SmootFactor", &cameraFollow::SmootFactor)
        .State("offSet", &cameraFollow::offSet)
        .State("Z", &cameraFollow::Z);
    using C = CamRotation;
    // The component itself only clamps, wraps and zeroes orbitX and orbitY. Other code has to
    // change these fields for the orbit to follow any input.
    r.Component<C>("CamRotation")
        .Doc(
            "A smoothed orbit rotation from two angles, with pitch limits, yaw wrap and an "
            "automatic return to zero.")
        .Field("orbitX", &C::orbitX)
        .Field("orbitY", &C::orbitY)
        .Field("minOrbitY", &C::minOrbitY)
        .Field("maxOrbitY", &C::maxOrbitY)
        .Field("orbitXSpeed", &C::orbitXSpeed)
        .Field("orbitYSpeed", &C::orbitYSpeed)
        .Field("orbitSmooth", &C::orbitSmooth)
        .Field("orbitReset", &C::orbitReset)
        .State("orbitResetTimer", &C::orbitResetTimer)
        .State("oldOrbitX", &C::oldOrbitX)
        .Field("oldOrbitY", &C::oldOrbitY)
        .State("orbitRotation", &C::orbitRotation);
    r.Component<LookAt>("LookAt")
        .Doc("Keeps an object turned towards a target.")
        .Field("target", &LookAt::target);
    using T = TransformObject;
    r.Component<T>("TransformObject")
        .Doc(
            "Moves and turns an object to a marker's place over a time, through the tweening "
            "library.")
        .Field("obj", &T::obj)
        .Field("pos", &T::pos)
        .Field("time", &T::time)
        .Op("TransformMyObj", &T::TransformMyObj);
  }
};

void RegisterActorsKinds(TypeRegistry& registry) {
  // Everything registered below belongs to this folder in the kind reference.
  const TypeRegistry::FolderScope folder(registry, "actors");
  // The folder scope is a named local, so it lasts until the function returns and covers all four
  // calls. An unnamed temporary would end before the first of them.
  ActorsKindsAccess::Health(registry);
  ActorsKindsAccess::KitBars(registry);
  ActorsKindsAccess::Creatures(registry);
  ActorsKindsAccess::Cameras(registry);
}

}  // namespace hg
