/*
 * Fills the type registry with the scene-effect component kinds, giving each its name, its
 * description and, where it has them, its data fields and callable operations.
 * RegisterSceneFxKinds opens one folder scope and runs six group functions inside it; they work
 * only on the registry handed to them and keep no state of their own. The operation strings are
 * looked up at run time by delayed calls, so they must match the text passed to CallLater. Two
 * groups are static members of a befriended struct, because they take the addresses of private
 * methods.
 */
#include "scene_fx/scene_fx_kinds.h"

#include "core/render/light.h"
#include "core/render/material.h"
#include "core/services/first_person_weapon.h"
#include "core/ui/image.h"
#include "scene_fx/active_my_weapon.h"
#include "scene_fx/another_trigger_event.h"
#include "scene_fx/destroy_after.h"
#include "scene_fx/destroy_on_trigger_enter.h"
#include "scene_fx/distorted_light.h"
#include "scene_fx/do_not_destroy_on_load.h"
#include "scene_fx/event_script.h"
#include "scene_fx/fogg_controller.h"
#include "scene_fx/fruits_tester.h"
#include "scene_fx/light_blink.h"
#include "scene_fx/light_log.h"
#include "scene_fx/on_event_call.h"
#include "scene_fx/on_trigger_envent.h"
#include "scene_fx/set_false_me.h"
#include "scene_fx/set_false_me_reverse.h"
#include "scene_fx/toggle_floor_lights.h"
#include "scene_fx/trigger_event.h"
#include "scene_fx/weather_controller.h"

namespace hg {

/// Reaches the operations that are private to their class but called later by name ("LateMe",
/// "SetFalse", "Destroy"): a delayed call finds its operation in the kind's table, so these are
/// registered like the public ones.
struct SceneFxRegistration {
  static void EventScriptKind(TypeRegistry& r) {
    using E = EventScript;
    // Dropping the LateMe entry would still compile, since a delayed call looks for the name only
    // at run time, but that call would then have no operation to find.
    r.Component<E>("EventScript")
        .Doc(
            "Fires scene events when enabled, when disabled and on request, and shows an object "
            "late.")
        .Field("OnEnableEvent", &E::OnEnableEvent)
        .Field("OnDisableEvent", &E::OnDisableEvent)
        .Field("OnCustomEvent", &E::OnCustomEvent)
        .Field("obj", &E::obj)
        .Op("DoSomeThing", &E::DoSomeThing)
        .Op("LateCallObj", &E::LateCallObj)
        .Op("LateMe", &E::LateMe);
  }
  static void TimerKinds(TypeRegistry& r) {
    // The string "SetFalse" must equal the one SetFalseMe::OnEnabled passes to CallLater. Renaming
    // the C++ method is harmless as long as both strings stay the same; changing one string alone
    // breaks the delayed hide.
    r.Component<SetFalseMe>("SetFalseMe")
        .Doc("Hides its own object a while after each enabling.")
        .Field("time", &SetFalseMe::time)
        .Op("SetFalse", &SetFalseMe::SetFalse);
    // Operations belong to their kind, so this "SetFalse" does not clash with the one above
    // although its effect is the opposite: it shows `gb`.
    r.Component<SetFalseMeReverse>("SetFalseMeReverse")
        .Doc("Shows another object a while after each enabling.")
        .Field("time", &SetFalseMeReverse::time)
        .Field("gb", &SetFalseMeReverse::gb)
        .Op("SetFalse", &SetFalseMeReverse::SetFalse);
    r.Component<DestroyAfter>("DestroyAfter")
        .Doc("Destroys its own object a while after its first frame.")
        .Field("time", &DestroyAfter::time)
        .Op("Destroy", &DestroyAfter::Destroy);
  }
};

namespace {

void RegisterMoods(TypeRegistry& r) {
  using W = WeatherController;
  // VehLightsOn needs its entry even when no scene wires it, because nightLightandRain calls it by
  // name after kHeadLightsDelay. The two day moods have no entry: they are private and run only
  // from OnFirstFrame, for `isDay` 1 and 2.
  r.Component<W>("WeatherController")
      .Doc("Chooses one of four lighting moods of a level.")
      .Field("skynight", &W::skynight)
      .Field("skyday", &W::skyday)
      .Field("isDay", &W::isDay)
      .Field("dLight", &W::dLight)
      .Op("NightMode", &W::NightMode)
      .Op("nightLightandRain", &W::nightLightandRain)
      .Op("VehLightsOn", &W::VehLightsOn)
      .Op("SetFogOff", &W::SetFogOff);
  // SetFogOff is offered by both kinds in this group, SetFogOn only by this one.
  r.Component<FoggController>("FoggController")
      .Doc("Switches the scene's fog on and off for scene wiring.")
      .Op("SetFogOn", &FoggController::SetFogOn)
      .Op("SetFogOff", &FoggController::SetFogOff);
}

void RegisterLights(TypeRegistry& r) {
  using B = QT_LightBlink;
  // `pauseTime` is entered as State and not as a Field because OnFrame rewrites it as a countdown;
  // it is no setting. The private `light_` has no entry, as the component finds it again by
  // itself.
  r.Component<B>("QT_LightBlink")
      .Doc("A light that flickers.")
      .Field("MinTime", &B::MinTime)
      .Field("MaxTime", &B::MaxTime)
      .Field("MinIntensity", &B::MinIntensity)
      .Field("MaxIntensity", &B::MaxIntensity)
      .Field("BlinkOn", &B::BlinkOn)
      .State("pauseTime", &B::pauseTime);
  // No operation is listed: the swap is driven by OnVolumeEnter alone.
  r.Component<toggleFloorLights>("toggleFloorLights")
      .Doc("Swaps two lighting sets when the player walks into a trigger volume.")
      .Field("floorToActivate", &toggleFloorLights::floorToActivate)
      .Field("floorToDeactivate", &toggleFloorLights::floorToDeactivate);
  using D = HE_H_distortedLight;
  r.Component<D>("HE_H_distortedLight")
      .Doc("A light that jumps between its own colour and a distortion colour at random intervals.")
      .Field("distortColor", &D::distortColor)
      .Field("baseColor", &D::baseColor)
      .Field("blinkFrequency", &D::blinkFrequency)
      .Field("blinkIterator", &D::blinkIterator)
      .Field("myLight", &D::myLight);
  // `last_` and `logged_` stay out of the table, so the comparison state is no part of the kind's
  // data and a new instance begins by logging its first late frame.
  r.Component<LightLog>("LightLog")
      .Doc("Writes a light's state to the log whenever it changes.")
      .Field("light", &LightLog::light)
      .Field("label", &LightLog::label);
}

void RegisterTriggers(TypeRegistry& r) {
  using O = OnTriggerEnvent;
  // `otherObj` is State because the contact hooks overwrite it on each match. SetOtherObject takes
  // a bool, so a caller has to supply a value, unlike the operations of OnEventCall.
  r.Component<O>("OnTriggerEnvent")
      .Doc(
          "Passes trigger-volume and collision contacts with objects of one tag on to scene "
          "events.")
      .Field("OnTriggerEnterEvent", &O::OnTriggerEnterEvent)
      .Field("OnTriggerExitEvent", &O::OnTriggerExitEvent)
      .Field("OnCollisionEnterEvent", &O::OnCollisionEnterEvent)
      .Field("otherTag", &O::otherTag)
      .State("otherObj", &O::otherObj)
      .Op("SetOtherObject", &O::SetOtherObject);
  // Entering the volume only fires the event. The level completes only when something, for example
  // the wiring of that event, calls OnLevelComplete.
  r.Component<TriggerEvent>("TriggerEvent")
      .Doc(
          "A trigger volume that fires a scene event for one tag, and completes the level on "
          "request.")
      .Field("otherTag", &TriggerEvent::otherTag)
      .Field("OnTriggerEnterEvent", &TriggerEvent::OnTriggerEnterEvent)
      .Op("OnLevelComplete", &TriggerEvent::OnLevelComplete);
  using A = AnotherTriggerEvent;
  // `otherObj` is State here too, while `counter` is a Field and so counts as scene data.
  r.Component<A>("AnotherTriggerEvent")
      .Doc(
          "A one-shot trigger volume that counts its firing into the shared \"TriggerCounter\" "
          "key.")
      .Field("otherTag", &A::otherTag)
      .Field("OnTriggerEnterEvent", &A::OnTriggerEnterEvent)
      .State("otherObj", &A::otherObj)
      .Field("counter", &A::counter);
  r.Component<destroyOnTriggerEnter>("destroyOnTriggerEnter")
      .Doc("Destroys a list of objects, and itself, when the player walks into its trigger volume.")
      .Field("objectsToDelete", &destroyOnTriggerEnter::objectsToDelete)
      .Field("selfDestroy", &destroyOnTriggerEnter::selfDestroy);
}

void RegisterActions(TypeRegistry& r) {
  // `blckScreen` has an entry although the three operations touch only `crack` and `crashSound`.
  r.Component<OnEventCall>("OnEventCall")
      .Doc("One-line actions for wiring.")
      .Field("blckScreen", &OnEventCall::blckScreen)
      .Field("crack", &OnEventCall::crack)
      .Field("crashSound", &OnEventCall::crashSound)
      .Op("OnCrack", &OnEventCall::OnCrack)
      .Op("NoCrack", &OnEventCall::NoCrack)
      .Op("CamShake", &OnEventCall::CamShake);
  // Without fields or operations, the entry still makes the kind known to the registry by name.
  r.Component<DoNotDestroyOnLoad>("DoNotDestroyOnLoad")
      .Doc("Keeps the first enabled copy of an object across scene changes.");
  r.Component<ActiveMyWeapon>("ActiveMyWeapon")
      .Doc("Hands a weapon of the first-person kit to the player.")
      .Field("setActive", &ActiveMyWeapon::setActive)
      .Op("Active", &ActiveMyWeapon::Active);
  // The limit of ten is not enforced here: with twelve entries in `fruits`, the last two simply
  // stay still.
  r.Component<fruits_tester>("fruits_tester")
      .Doc("Turns up to ten objects about their own vertical axes, neighbours in opposite senses.")
      .Field("fruits", &fruits_tester::fruits);
}

}  // namespace

// A new kind has to be added to one of the groups called here. Including its header alone gives it
// no entry, so its operations could not be found by name.
void RegisterSceneFxKinds(TypeRegistry& registry) {
  // Everything registered below belongs to this folder in the kind reference.
  const TypeRegistry::FolderScope folder(registry, "scene_fx");
  RegisterMoods(registry);
  RegisterLights(registry);
  SceneFxRegistration::EventScriptKind(registry);
  RegisterActions(registry);
  RegisterTriggers(registry);
  SceneFxRegistration::TimerKinds(registry);
}

}  // namespace hg
