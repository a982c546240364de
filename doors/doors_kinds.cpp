/*
 * Describes the door system's types to the type registry, so that saved levels and scene wiring
 * can reach their members by name. RegisterDoorsKinds is the entry point and calls one helper per
 * group of kinds, with the shared enumerations ahead of the components that use them. The helpers
 * pair a quoted name with a pointer to a member: Field for data, Op for operations. The quoted
 * name is what the registry knows, so renaming a C++ member only changes the pointer, while
 * editing a string changes the name that data has to use.
 */
#include "doors/doors_kinds.h"

#include "core/anim/clip_player.h"
#include "core/audio/sound_clip.h"
#include "core/audio/sound_source.h"
#include "core/physics/collider.h"
#include "core/render/light.h"
#include "core/render/material.h"
#include "core/ui/font.h"
#include "core/ui/sprite.h"
#include "doors/common_script.h"
#include "doors/door_controller.h"
#include "doors/door_flap.h"
#include "doors/door_trigger.h"
#include "doors/gizmo_visual.h"
#include "doors/lamp_color_changer.h"
#include "doors/lamp_enabler.h"
#include "doors/messenger.h"
#include "doors/player_manual_opener.h"
#include "doors/ray_interactable.h"
#include "doors/sound_player.h"
#include "doors/statement_event.h"
#include "doors/use_icon.h"

namespace hg {
namespace {

// The names and numbers repeat door_enums.h by hand, so an enumerator that is added or renumbered
// there has to be changed here too. If OPENED became 4 in the header alone, for example, its name
// would still be registered as 1.
void RegisterEnums(TypeRegistry& r) {
  r.Enum<LOCKED_STATUS>("LOCKED_STATUS", {{"LOCKED", 0}, {"UNLOCKED", 1}});
  // Serves both a door's aggregate state and a flap's own one. The two INACTION values mean
  // movement: a flap holds 2 from StartOpen, or 3 from StartClose, until it comes to rest.
  r.Enum<DOOR_STATE>("DOOR_STATE",
                     {{"CLOSED", 0}, {"OPENED", 1}, {"INACTION_OPEN", 2}, {"INACTION_CLOSE", 3}});
  // DoorTriggerClass compares with AUTO_CLOSE when its volume empties, so 0 is the one value here
  // for which leaving a trigger asks the door to close.
  r.Enum<DOOR_CLOSE_TYPE>(
      "DOOR_CLOSE_TYPE",
      {{"AUTO_CLOSE", 0}, {"TIMED_CLOSE", 1}, {"DONT_CLOSE", 2}, {"MANUAL_CLOSE", 3}});
  r.Enum<FLAP_MOOVEMENT_TYPE>("FLAP_MOOVEMENT_TYPE",
                              {{"START_END_LERP", 0}, {"ANIMATION_CURVESS", 1}});
  r.Enum<OPEN_DIRECTION>("OPEN_DIRECTION", {{"DIRECT", 0}, {"REVERSED", 1}});
  // The number decides what a trigger listens to: 0 and 2 use volume contacts, 1 ignores them and
  // uses ray changes, and 1 and 2 also wait for the button.
  r.Enum<TRIGGER_TYPE>("TRIGGER_TYPE",
                       {{"PROXIMITY", 0}, {"RAY_MANUAL", 1}, {"PROXIMITY_MANUAL", 2}});
  r.Enum<TEXT_POSITION>("TEXT_POSITION", {{"TOP_MIDDLE", 0}, {"CENTER", 1}, {"LOW_MIDDLE", 2}});
}

// GetPlayer is overloaded, so a bare &C::GetPlayer would not tell the compiler which version is
// meant; each static_cast picks one by its signature. Both go in under the same name, one without
// an argument and one taking a SceneObject pointer, so the name alone does not identify the
// operation. A further overload would need a cast line of its own.
void RegisterCommonScript(TypeRegistry& r) {
  using C = CommonScript;
  r.Component<C>("CommonScript")
      .Doc("The level master.")
      .Field("player", &C::player)
      .Field("current_language", &C::current_language)
      .Field("default_font", &C::default_font)
      .Field("default_text_size", &C::default_text_size)
      .Field("debug", &C::debug)
      .Field("auto_load_on_awake", &C::auto_load_on_awake)
      .Field("top_middle_Min", &C::top_middle_Min)
      .Field("top_middle_Max", &C::top_middle_Max)
      .Field("center_Min", &C::center_Min)
      .Field("center_Max", &C::center_Max)
      .Field("low_middle_Min", &C::low_middle_Min)
      .Field("low_middle_Max", &C::low_middle_Max)
      .Op("GetPlayer", static_cast<void (C::*)()>(&C::GetPlayer))
      .Op("GetPlayer", static_cast<void (C::*)(SceneObject*)>(&C::GetPlayer))
      .Op("GetCurrentLanguage", &C::GetCurrentLanguage)
      .Op("SetCurrentLanguage", &C::SetCurrentLanguage)
      .Op("SaveCurrentLanguage", &C::SaveCurrentLanguage)
      .Op("LoadCurrentLanguage", &C::LoadCurrentLanguage)
      .Op("CreateAndPlayAudio", &C::CreateAndPlayAudio);
}

// Some of these operations are also called directly from C++: a trigger uses GetLockedStatus,
// GetDoorState, GetDoorClosingType, TryToOpen and TryToClose, and a flap calls CheckDoorStatus
// when it starts and when it comes to rest. Changing one of their signatures therefore affects
// those callers as well as the wiring.
void RegisterDoorMain(TypeRegistry& r) {
  using D = DoorMain;
  r.Component<D>("DoorMain")
      .Doc("The door controller on a door's root.")
      .Field("locked", &D::locked)
      .Field("door_state", &D::door_state)
      .Field("closing_type", &D::closing_type)
      .Field("time_to_timed_close", &D::time_to_timed_close)
      .Field("door_flaps", &D::door_flaps)
      .Field("OnUnlock", &D::OnUnlock)
      .Field("OnLock", &D::OnLock)
      .Field("OnOpenDenial", &D::OnOpenDenial)
      .Field("OnFirstTimeOpened", &D::OnFirstTimeOpened)
      .Field("timed_close_in_action", &D::timed_close_in_action)
      .Field("first_time_opened", &D::first_time_opened)
      .Op("GetLockedStatus", &D::GetLockedStatus)
      .Op("SetLocked", &D::SetLocked)
      .Op("SetLockedNoInvoke", &D::SetLockedNoInvoke)
      .Op("UnlockDoor", &D::UnlockDoor)
      .Op("UnlockDoorNoInvoke", &D::UnlockDoorNoInvoke)
      .Op("GetFirstTimeOpened", &D::GetFirstTimeOpened)
      .Op("SetFirstTimeOpened", &D::SetFirstTimeOpened)
      .Op("SetFirstTimeNoInvoke", &D::SetFirstTimeNoInvoke)
      .Op("GetDoorState", &D::GetDoorState)
      .Op("SetDoorState", &D::SetDoorState)
      .Op("GetDoorClosingType", &D::GetDoorClosingType)
      .Op("SetDoorClosingType", &D::SetDoorClosingType)
      .Op("TryToOpen", &D::TryToOpen)
      .Op("UEI_TryToOpen", &D::UEI_TryToOpen)
      .Op("TryToClose", &D::TryToClose)
      .Op("SwitchDoorState", &D::SwitchDoorState)
      .Op("HardOpenDoor", &D::HardOpenDoor)
      .Op("HardOpenDoorNoInvoke", &D::HardOpenDoorNoInvoke)
      .Op("HardCloseDoor", &D::HardCloseDoor)
      .Op("HardCloseDoorNoInvoke", &D::HardCloseDoorNoInvoke)
      .Op("CheckDoorStatus", &D::CheckDoorStatus);
}

// The four speed fields hold seconds, not rates: open_position_speed = 5 gives a five-second
// movement, and a larger value a slower one. Running state such as my_state, _direction and the
// two done flags is registered beside the authored settings. These are plain members, so writing
// my_state moves nothing, reports nothing and fires no event; StartOpen, StartClose and the door's
// hard operations are the way to change a flap's state together with its pose.
void RegisterFlapClass(TypeRegistry& r) {
  using F = FlapClass;
  // HardSetState (two arguments) and the pose tests (value arguments) are called from code
  // only; wiring reaches the same effects through the door's hard operations.
  r.Component<F>("FlapClass")
      .Doc("One moving leaf of a door.")
      .Field("moovement_type", &F::moovement_type)
      .Field("open_position", &F::open_position)
      .Field("close_position", &F::close_position)
      .Field("open_position_speed", &F::open_position_speed)
      .Field("close_position_speed", &F::close_position_speed)
      .Field("open_rotation_speed", &F::open_rotation_speed)
      .Field("close_rotation_speed", &F::close_rotation_speed)
      .Field("open_rotation_quaternion", &F::open_rotation_quaternion)
      .Field("close_rotation_quaternion", &F::close_rotation_quaternion)
      .Field("open_rotation_quaternion_rev", &F::open_rotation_quaternion_rev)
      .Field("my_animation", &F::my_animation)
      .Field("opening_animation", &F::opening_animation)
      .Field("opening_animation_rev", &F::opening_animation_rev)
      .Field("closing_animation", &F::closing_animation)
      .Field("closing_animation_rev", &F::closing_animation_rev)
      .Field("OnOpeningStarts", &F::OnOpeningStarts)
      .Field("OnOpeningEnds", &F::OnOpeningEnds)
      .Field("OnClosingStarts", &F::OnClosingStarts)
      .Field("OnClosingEnds", &F::OnClosingEnds)
      .Field("lerpmove_isdone", &F::lerpmove_isdone)
      .Field("lerprotaion_isdone", &F::lerprotaion_isdone)
      .Field("my_state", &F::my_state)
      .Field("_direction", &F::_direction)
      .Field("return_result_state_to", &F::return_result_state_to)
      .Op("SetCaller", &F::SetCaller)
      .Op("StartOpen", &F::StartOpen)
      .Op("StartClose", &F::StartClose)
      .Op("GetFlapStatus", &F::GetFlapStatus)
      .Op("EDITOR_GetOpenCoords", &F::EDITOR_GetOpenCoords)
      .Op("EDITOR_GetCloseCoords", &F::EDITOR_GetCloseCoords)
      .Op("EDITOR_SetOpenCoords", &F::EDITOR_SetOpenCoords)
      .Op("EDITOR_SetCloseCoords", &F::EDITOR_SetCloseCoords)
      .Op("EDITOR_GetOpenQuaternion", &F::EDITOR_GetOpenQuaternion)
      .Op("EDITOR_GetOpenQuaternionRev", &F::EDITOR_GetOpenQuaternionRev)
      .Op("EDITOR_GetCloseQuaternion", &F::EDITOR_GetCloseQuaternion)
      .Op("EDITOR_SetOpenQuaternion", &F::EDITOR_SetOpenQuaternion)
      .Op("EDITOR_SetOpenQuaternionRev", &F::EDITOR_SetOpenQuaternionRev)
      .Op("EDITOR_SetCloseQuaternion", &F::EDITOR_SetCloseQuaternion);
}

// An operation that takes an argument must be non-const to be wired, so SetBusyStatus or
// CanInteract could not be made const and stay in this list; IsBusy can be const because it takes
// none. Setting the busy field only stores the flag, whereas SetBusyStatus(true) on a PROXIMITY
// trigger also asks the door to open.
void RegisterDoorTrigger(TypeRegistry& r) {
  // A record, not a component, because the trigger holds it by value. The eight event fields
  // registered below are of this type, each with one list for the player and one for everyone.
  r.Record<StatementEvent>("StatementEvent")
      .Doc("A pair of scene events.")
      .Field("player_event_list", &StatementEvent::player_event_list)
      .Field("everyone_events_list", &StatementEvent::everyone_events_list);
  using T = DoorTriggerClass;
  // PlayerInTrigger takes a transform, which wiring cannot pass; code calls it directly.
  r.Component<T>("DoorTriggerClass")
      .Doc(
          "A trigger volume that turns presence, the aiming ray and the interaction button into "
          "open and close requests for one door.")
      .Field("my_door", &T::my_door)
      .Field("type", &T::type)
      .Field("direction", &T::direction)
      .Field("reaction_tags", &T::reaction_tags)
      .Field("interaction_axis", &T::interaction_axis)
      .Field("OnTrigerEnterUnlocked", &T::OnTrigerEnterUnlocked)
      .Field("OnTrigerExitUnlocked", &T::OnTrigerExitUnlocked)
      .Field("OnRayEnterUnlocked", &T::OnRayEnterUnlocked)
      .Field("OnRayExitUnlocked", &T::OnRayExitUnlocked)
      .Field("OnTrigerEnterLocked", &T::OnTrigerEnterLocked)
      .Field("OnTrigerExitLocked", &T::OnTrigerExitLocked)
      .Field("OnRayEnterLocked", &T::OnRayEnterLocked)
      .Field("OnRayExitLocked", &T::OnRayExitLocked)
      .Field("can_interact", &T::can_interact)
      .Field("busy", &T::busy)
      .Field("who_stays", &T::who_stays)
      .Op("GetTriggerType", &T::GetTriggerType)
      .Op("IsBusy", &T::IsBusy)
      .Op("SetBusyStatus", &T::SetBusyStatus)
      .Op("CanInteract", &T::CanInteract)
      .Op("CantInteract", &T::CantInteract)
      .Op("PlayerRayHit", &T::PlayerRayHit)
      .Op("PlayerInWhoStaysList", &T::PlayerInWhoStaysList);
}

// CreateCanvas is also an operation of UseIcon. Each entry points at the member of its own class,
// so a change to one leaves the other as it is.
void RegisterMessenger(TypeRegistry& r) {
  using M = MessengerClass;
  // CreateText and SetTextPosition take UI rectangles, which wiring cannot pass.
  r.Component<M>("MessengerClass")
      .Doc(
          "A short on-screen text in the current language, shown for a few seconds at one of three "
          "screen places.")
      .Field("text_position", &M::text_position)
      .Field("text_font", &M::text_font)
      .Field("text_size", &M::text_size)
      .Field("text_display_time", &M::text_display_time)
      .Field("texts", &M::texts)
      .Op("ShowHUDMessage", &M::ShowHUDMessage)
      .Op("DestroyHUDMessage", &M::DestroyHUDMessage)
      .Op("CreateCanvas", &M::CreateCanvas);
}

void RegisterRayKinds(TypeRegistry& r) {
  using P = PlayerManualOpener;
  // Fields only: wiring finds no operation to call on this kind.
  r.Component<P>("PlayerManualOpener")
      .Doc("The player's aiming ray.")
      .Field("check_distance", &P::check_distance)
      .Field("what_to_hit", &P::what_to_hit)
      .Field("target", &P::target)
      .Field("lastobjectname", &P::lastobjectname);
  using R = RayInteractable;
  // CanInteract and CantInteract have the same names as the pair on DoorTriggerClass. Renaming
  // them here alone would leave the two ray-driven kinds answering to different names.
  r.Component<R>("RayInteractable")
      .Doc("Base of everything that reacts to the aiming ray with a \"use\" action.")
      .Field("interaction_axis", &R::interaction_axis)
      .Field("destroy_after_interact", &R::destroy_after_interact)
      .Field("OnPress", &R::OnPress)
      .Field("CanSee", &R::CanSee)
      .Field("CantSee", &R::CantSee)
      .Field("can_interact", &R::can_interact)
      .Op("CanInteract", &R::CanInteract)
      .Op("CantInteract", &R::CantInteract)
      .Op("DestroyMe", &R::DestroyMe);
  using U = UseIcon;
  // CreateImage takes a transform, which wiring cannot pass.
  r.Component<U>("UseIcon")
      .Doc("The use prompt.")
      .Field("use_image", &U::use_image)
      .Field("scale", &U::scale)
      .Op("ShowUseImage", &U::ShowUseImage)
      .Op("HideUseImage", &U::HideUseImage)
      .Op("CreateCanvas", &U::CreateCanvas);
}

void RegisterFeedback(TypeRegistry& r) {
  using L = LampColorChanger;
  r.Component<L>("LampColorChanger")
      .Doc("Switches a door lamp between its closed colour and its opened colour.")
      .Field("light_source", &L::light_source)
      .Field("lamp_mat", &L::lamp_mat)
      .Field("closed_color", &L::closed_color)
      .Field("opened_color", &L::opened_color)
      .Op("SetClosedColor", &L::SetClosedColor)
      .Op("SetOpenedColor", &L::SetOpenedColor);
  r.Component<LampEnabler>("LampEnabler")
      .Doc("Switches a group of lights on or off.")
      .Field("lamps", &LampEnabler::lamps)
      .Field("destroy_after_done", &LampEnabler::destroy_after_done)
      .Op("SwitchLamps", &LampEnabler::SwitchLamps);
  using S = SoundPlayer;
  r.Component<S>("SoundPlayer")
      .Doc("Plays door sounds on one audio source, for scene wiring.")
      .Field("audio_source", &S::audio_source)
      .Op("PlaySound", &S::PlaySound)
      .Op("PlaySoundOneShot", &S::PlaySoundOneShot)
      .Op("StopAllSound", &S::StopAllSound);
  // Registered here and not in RegisterEnums, because this enumeration does not come from
  // door_enums.h and GizmoVisual is the one kind here that uses it.
  r.Enum<GIZMO_TYPE>("GIZMO_TYPE", {{"DOOR", 0}, {"FLAP_PIVOT", 1}});
  r.Component<GizmoVisual>("GizmoVisual")
      .Doc("An authoring marker on a door's root or a flap's pivot.")
      .Field("gizmo_type", &GizmoVisual::gizmo_type);
}

}  // namespace

// The folder object has to stay a named local: it lives until the function returns and so spans
// the calls below, while an unnamed temporary would be destroyed at the end of its own statement,
// before the first kind is registered. A new helper belongs after it.
void RegisterDoorsKinds(TypeRegistry& registry) {
  // Everything registered below belongs to this folder in the kind reference.
  const TypeRegistry::FolderScope folder(registry, "doors");
  RegisterEnums(registry);
  RegisterCommonScript(registry);
  RegisterDoorMain(registry);
  RegisterFlapClass(registry);
  RegisterDoorTrigger(registry);
  RegisterMessenger(registry);
  RegisterRayKinds(registry);
  RegisterFeedback(registry);
}

}  // namespace hg
