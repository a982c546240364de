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
    r.Component<E>("EventScript")
        .Field("OnEnableEvent", &E::OnEnableEvent)
        .Field("OnDisableEvent", &E::OnDisableEvent)
        .Field("OnCustomEvent", &E::OnCustomEvent)
        .Field("obj", &E::obj)
        .Op("DoSomeThing", &E::DoSomeThing)
        .Op("LateCallObj", &E::LateCallObj)
        .Op("LateMe", &E::LateMe);
  }
  static void TimerKinds(TypeRegistry& r) {
    r.Component<SetFalseMe>("SetFalseMe")
        .Field("time", &SetFalseMe::time)
        .Op("SetFalse", &SetFalseMe::SetFalse);
    r.Component<SetFalseMeReverse>("SetFalseMeReverse")
        .Field("time", &SetFalseMeReverse::time)
        .Field("gb", &SetFalseMeReverse::gb)
        .Op("SetFalse", &SetFalseMeReverse::SetFalse);
    r.Component<DestroyAfter>("DestroyAfter")
        .Field("time", &DestroyAfter::time)
        .Op("Destroy", &DestroyAfter::Destroy);
  }
};

namespace {

void RegisterMoods(TypeRegistry& r) {
  using W = WeatherController;
  r.Component<W>("WeatherController")
      .Field("skynight", &W::skynight)
      .Field("skyday", &W::skyday)
      .Field("isDay", &W::isDay)
      .Field("dLight", &W::dLight)
      .Op("NightMode", &W::NightMode)
      .Op("nightLightandRain", &W::nightLightandRain)
      .Op("VehLightsOn", &W::VehLightsOn)
      .Op("SetFogOff", &W::SetFogOff);
  r.Component<FoggController>("FoggController")
      .Op("SetFogOn", &FoggController::SetFogOn)
      .Op("SetFogOff", &FoggController::SetFogOff);
}

void RegisterLights(TypeRegistry& r) {
  using B = QT_LightBlink;
  r.Component<B>("QT_LightBlink")
      .Field("MinTime", &B::MinTime)
      .Field("MaxTime", &B::MaxTime)
      .Field("MinIntensity", &B::MinIntensity)
      .Field("MaxIntensity", &B::MaxIntensity)
      .Field("BlinkOn", &B::BlinkOn)
      .State("pauseTime", &B::pauseTime);
  r.Component<toggleFloorLights>("toggleFloorLights")
      .Field("floorToActivate", &toggleFloorLights::floorToActivate)
      .Field("floorToDeactivate", &toggleFloorLights::floorToDeactivate);
  using D = HE_H_distortedLight;
  r.Component<D>("HE_H_distortedLight")
      .Field("distortColor", &D::distortColor)
      .Field("baseColor", &D::baseColor)
      .Field("blinkFrequency", &D::blinkFrequency)
      .Field("blinkIterator", &D::blinkIterator)
      .Field("myLight", &D::myLight);
  r.Component<LightLog>("LightLog")
      .Field("light", &LightLog::light)
      .Field("label", &LightLog::label);
}

void RegisterTriggers(TypeRegistry& r) {
  using O = OnTriggerEnvent;
  r.Component<O>("OnTriggerEnvent")
      .Field("OnTriggerEnterEvent", &O::OnTriggerEnterEvent)
      .Field("OnTriggerExitEvent", &O::OnTriggerExitEvent)
      .Field("OnCollisionEnterEvent", &O::OnCollisionEnterEvent)
      .Field("otherTag", &O::otherTag)
      .State("otherObj", &O::otherObj)
      .Op("SetOtherObject", &O::SetOtherObject);
  r.Component<TriggerEvent>("TriggerEvent")
      .Field("otherTag", &TriggerEvent::otherTag)
      .Field("OnTriggerEnterEvent", &TriggerEvent::OnTriggerEnterEvent)
      .Op("OnLevelComplete", &TriggerEvent::OnLevelComplete);
  using A = AnotherTriggerEvent;
  r.Component<A>("AnotherTriggerEvent")
      .Field("otherTag", &A::otherTag)
      .Field("OnTriggerEnterEvent", &A::OnTriggerEnterEvent)
      .State("otherObj", &A::otherObj)
      .Field("counter", &A::counter);
  r.Component<destroyOnTriggerEnter>("destroyOnTriggerEnter")
      .Field("objectsToDelete", &destroyOnTriggerEnter::objectsToDelete)
      .Field("selfDestroy", &destroyOnTriggerEnter::selfDestroy);
}

void RegisterActions(TypeRegistry& r) {
  r.Component<OnEventCall>("OnEventCall")
      .Field("blckScreen", &OnEventCall::blckScreen)
      .Field("crack", &OnEventCall::crack)
      .Field("crashSound", &OnEventCall::crashSound)
      .Op("OnCrack", &OnEventCall::OnCrack)
      .Op("NoCrack", &OnEventCall::NoCrack)
      .Op("CamShake", &OnEventCall::CamShake);
  r.Component<DoNotDestroyOnLoad>("DoNotDestroyOnLoad");
  r.Component<ActiveMyWeapon>("ActiveMyWeapon")
      .Field("setActive", &ActiveMyWeapon::setActive)
      .Op("Active", &ActiveMyWeapon::Active);
  r.Component<fruits_tester>("fruits_tester").Field("fruits", &fruits_tester::fruits);
}

}  // namespace

void RegisterSceneFxKinds(TypeRegistry& registry) {
  RegisterMoods(registry);
  RegisterLights(registry);
  SceneFxRegistration::EventScriptKind(registry);
  RegisterActions(registry);
  RegisterTriggers(registry);
  SceneFxRegistration::TimerKinds(registry);
}

}  // namespace hg
