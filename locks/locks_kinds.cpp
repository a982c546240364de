/*
 * Describes the enumerations, records and components of the locks folder to a TypeRegistry, so
 * that scene data can fill their fields and wiring can call their operations by name.
 * RegisterLocksKinds is the entry point and runs one helper per group, all writing to the registry
 * it was given. Each entry pairs a string with a member pointer; the compiler checks the pointer
 * but not the string. No component is created here, and nothing is kept outside the registry.
 */
#include "locks/locks_kinds.h"

#include "core/physics/rigid_body.h"
#include "core/render/light.h"
#include "core/ui/button.h"
#include "core/ui/text.h"
#include "doors/door_controller.h"
#include "doors/ray_interactable.h"
#include "locks/card_in_scene_handler.h"
#include "locks/level_card_handler.h"
#include "locks/level_pins_handler.h"
#include "locks/looking_script.h"
#include "locks/movement_script.h"
#include "locks/pin_in_scene_handler.h"
#include "locks/pin_light_controller.h"
#include "locks/pin_note.h"
#include "locks/pin_pad.h"
#include "locks/save_load_manager.h"

namespace hg {
namespace {

// The numbers are written out by hand and must equal those in locks_enums.h. Nothing here compares
// the two, so a changed value has to be changed in both places.
void RegisterEnums(TypeRegistry& r) {
  // The card names also stand in the enumeration and in the table of KeyCardName. A new card needs
  // all three, or data, code and log texts disagree about it.
  r.Enum<KEY_CARD>("KEY_CARD", {{"RED", 0},
                                {"GREEN", 1},
                                {"BLUE", 2},
                                {"YELLOW", 3},
                                {"PURPLE", 4},
                                {"BLACK", 5},
                                {"WHITE", 6},
                                {"BRONZE", 7},
                                {"SILVER", 8},
                                {"GOLD", 9},
                                {"PLATINUM", 10},
                                {"KEY", 11},
                                {"NONE", 12}});
  // The how_to_interact field of PinInSceneHandler uses this one. It has no ArgTraits in
  // locks_enums.h, unlike the other two, so an operation that took it as an argument would need
  // that added first.
  r.Enum<PAD_INTERACTION_TYPES>("PAD_INTERACTION_TYPES",
                                {{"PROXIMITY_MANUAL", 0}, {"RAY_MANUAL", 1}});
  r.Enum<LIGHT_STATUS>("LIGHT_STATUS", {{"DEFAULT", 0}, {"WRONG", 1}, {"CORRECT", 2}});
}

// The strings are the names that scene data and wiring use. A C++ member can be renamed freely
// while its string stays, but a changed string no longer matches data written with the old one.
void RegisterCards(TypeRegistry& r) {
  // Describes the elements of `cards_in_level`. A `picked` value from scene data is only a
  // starting value: when the automatic load finds saved cards, it replaces the value before the
  // start events choose between the two outcomes.
  r.Record<KeyCardClass>("KeyCardClass")
      .Doc("One card of the level.")
      .Field("Card", &KeyCardClass::Card)
      .Field("picked", &KeyCardClass::picked)
      .Field("OnStartIfPickedUp", &KeyCardClass::OnStartIfPickedUp)
      .Field("OnStartIfNotPickedUp", &KeyCardClass::OnStartIfNotPickedUp);
  using C = LEVEL_CardHandler;
  // SetCardPickupStatus takes two arguments: code only; wiring uses UE_PickupKeyCardByEnum.
  r.Component<C>("LEVEL_CardHandler")
      .Doc(
          "One per level scene, reached through `Instance` (the newest wins: creating one destroys "
          "the older component at the end of the frame).")
      .Field("cards_in_level", &C::cards_in_level)
      .Field("auto_load_on_awake", &C::auto_load_on_awake)
      .Op("UE_PickupKeyCardByEnum", &C::UE_PickupKeyCardByEnum)
      .Op("UE_PickupCardByIndex", &C::UE_PickupCardByIndex)
      .Op("IsCardPickedUp", &C::IsCardPickedUp)
      .Op("IsCardPicked", &C::IsCardPicked)
      .Op("SaveCardsStatuses", &C::SaveCardsStatuses)
      .Op("LoadCardsStatuses", &C::LoadCardsStatuses);
  using H = CardInSceneHandler;
  // The base RayInteractable is not registered in this folder; it comes from the door kinds, which
  // this entry depends on.
  r.Component<H>("CardInSceneHandler")
      .Doc("A key card's pick-up point in the scene.")
      .Base<RayInteractable>()
      .Field("who_can_pickup_tags", &H::who_can_pickup_tags)
      .Field("how_to_pickup", &H::how_to_pickup)
      .Field("OnTriggerEnters", &H::OnTriggerEnters)
      .Field("OnTriggerExits", &H::OnTriggerExits)
      .Field("OnPickup", &H::OnPickup)
      .Field("intrigger", &H::intrigger)
      .Op("PickupKeyCard", &H::PickupKeyCard)
      .Op("Interact", &H::Interact);
}

// GetPinByIndex is overloaded, so its plain address would be ambiguous. The static_cast below
// picks the form with one argument, and must be adapted if that signature changes.
void RegisterPins(TypeRegistry& r) {
  using P = LEVEL_pins_handler::PIN_STRUCT;
  // The type is nested in LEVEL_pins_handler but is registered under its short name. The two
  // lengths matter only while `random` is true and `entered` is false; their defaults of 4 and 4
  // draw four digits.
  r.Record<P>("PIN_STRUCT")
      .Doc("The level's registry of PIN codes.")
      .Field("pin", &P::pin)
      .Field("random", &P::random)
      .Field("min_random_length", &P::min_random_length)
      .Field("max_random_length", &P::max_random_length)
      .Field("entered", &P::entered)
      .Field("OnStartIfEntered", &P::OnStartIfEntered)
      .Field("OnStartIfNotEntered", &P::OnStartIfNotEntered);
  using H = LEVEL_pins_handler;
  // The masking form of GetPinByIndex takes three arguments: code only.
  r.Component<H>("LEVEL_pins_handler")
      .Doc("The level's registry of PIN codes.")
      .Field("level_pins", &H::level_pins)
      .Field("auto_load_on_awake", &H::auto_load_on_awake)
      .Op("GetPinByIndex", static_cast<std::string (H::*)(int32_t)>(&H::GetPinByIndex))
      .Op("IsPINentered", &H::IsPINentered)
      .Op("SavePINSsStatuses", &H::SavePINSsStatuses)
      .Op("LoadPINSsStatuses", &H::LoadPINSsStatuses);
  using S = PinInSceneHandler;
  // InteractWithPad and Interact both fire OnInteract directly. Wiring that calls either one skips
  // the button, the tags and the interaction mode, which are checked only in the frame step and
  // the volume callbacks.
  r.Component<S>("PinInSceneHandler")
      .Doc("A keypad's use point in the scene.")
      .Base<RayInteractable>()
      .Field("who_can_interact_tags", &S::who_can_interact_tags)
      .Field("how_to_interact", &S::how_to_interact)
      .Field("OnTriggerEnters", &S::OnTriggerEnters)
      .Field("OnTriggerExits", &S::OnTriggerExits)
      .Field("OnInteract", &S::OnInteract)
      .Field("intrigger", &S::intrigger)
      .Op("InteractWithPad", &S::InteractWithPad)
      .Op("Interact", &S::Interact);
  using N = PINNote;
  // A note names its PIN by position in `level_pins`, counted from 0. Inserting a PIN at the front
  // therefore makes a note that showed PIN 0 show the new one.
  r.Component<N>("PINNote")
      .Doc("A note in the scene that shows one of the level's PINs with its last digit hidden.")
      .Field("note_phrase", &N::note_phrase)
      .Field("pin_id", &N::pin_id)
      .Field("note_text_component", &N::note_text_component);
}

// The keypad and the lamp controller are registered as separate components, each with its own
// fields and operations.
void RegisterPinPad(TypeRegistry& r) {
  using K = PINpad;
  // The exact spelling is part of each name: the event is OnUnLock, while the operation is Unlock.
  // Like a note, the keypad names its PIN by position in `level_pins`, so both must be updated
  // when that list is reordered.
  r.Component<K>("PINpad")
      .Doc("The on-screen keypad on which the player types one of the level's PINs.")
      .Field("pin_index", &K::pin_index)
      .Field("lock_time", &K::lock_time)
      .Field("should_be_locked", &K::should_be_locked)
      .Field("auto_unlock", &K::auto_unlock)
      .Field("normal_color", &K::normal_color)
      .Field("max_wrong_counter", &K::max_wrong_counter)
      .Field("wrong_message", &K::wrong_message)
      .Field("wrong_delay", &K::wrong_delay)
      .Field("wrong_color", &K::wrong_color)
      .Field("correct_message", &K::correct_message)
      .Field("correct_delay", &K::correct_delay)
      .Field("correct_color", &K::correct_color)
      .Field("lock_message", &K::lock_message)
      .Field("locked_color", &K::locked_color)
      .Field("pin_pad_UI", &K::pin_pad_UI)
      .Field("first_selected", &K::first_selected)
      .Field("display_text", &K::display_text)
      .Field("OnWrong", &K::OnWrong)
      .Field("OnCorrect", &K::OnCorrect)
      .Field("OnShow", &K::OnShow)
      .Field("OnHide", &K::OnHide)
      .Field("OnLock", &K::OnLock)
      .Field("OnUnLock", &K::OnUnLock)
      .Field("OnButtonPress", &K::OnButtonPress)
      .Field("current_wrong_counter", &K::current_wrong_counter)
      .Field("locked", &K::locked)
      .Field("delay_in_process", &K::delay_in_process)
      .Field("visible", &K::visible)
      .Field("lock_start_time", &K::lock_start_time)
      .Field("current_input", &K::current_input)
      .Op("ShowPinPad", &K::ShowPinPad)
      .Op("HidePinPad", &K::HidePinPad)
      .Op("HidePinPadDelayed", &K::HidePinPadDelayed)
      .Op("SwitchPadState", &K::SwitchPadState)
      .Op("EnterDigit", &K::EnterDigit)
      .Op("CheckForPIN", &K::CheckForPIN)
      .Op("CorrectPIN", &K::CorrectPIN)
      .Op("WrongPIN", &K::WrongPIN)
      .Op("Lock", &K::Lock)
      .Op("Unlock", &K::Unlock)
      .Op("ResetWrongCounter", &K::ResetWrongCounter)
      .Op("InitializeInput", &K::InitializeInput)
      .Op("UpdateDisplay", &K::UpdateDisplay);
  using L = PINlightController;
  // SetStatus takes two arguments: code only; wiring uses SetStatusUE.
  r.Component<L>("PINlightController")
      .Doc("Colours the lamps of a keypad in the scene on request.")
      .Field("lights", &L::lights)
      .Field("default_colour", &L::default_colour)
      .Field("wrong_colour", &L::wrong_colour)
      .Field("correct_colour", &L::correct_colour)
      .Field("dont_change", &L::dont_change)
      .Op("SetStatusUE", &L::SetStatusUE)
      .Op("DontChangeOnStart", &L::DontChangeOnStart);
}

// The record is nested in SaveLoadManager and registered under its short name, like PIN_STRUCT.
// Its `door` field relies on the door kinds.
void RegisterSaves(TypeRegistry& r) {
  using D = SaveLoadManager::DoorToSaveLoad;
  // The lock and open events come in opposite pairs, while OnLoadIfFirstTimeOpened has no
  // counterpart for the other case.
  r.Record<D>("DoorToSaveLoad")
      .Doc("The level's save manager.")
      .Field("door", &D::door)
      .Field("OnLoadIfUnlocked", &D::OnLoadIfUnlocked)
      .Field("OnLoadIfLocked", &D::OnLoadIfLocked)
      .Field("OnLoadIfOpened", &D::OnLoadIfOpened)
      .Field("OnLoadIfClosed", &D::OnLoadIfClosed)
      .Field("OnLoadIfFirstTimeOpened", &D::OnLoadIfFirstTimeOpened);
  using M = SaveLoadManager;
  // The card and PIN registries have a field called auto_load_on_awake too. Each component holds
  // its own, so changing it on one leaves the others as they are.
  r.Component<M>("SaveLoadManager")
      .Doc("The level's save manager.")
      .Field("doors_to_saveload", &M::doors_to_saveload)
      .Field("auto_load_on_awake", &M::auto_load_on_awake)
      .Field("debug", &M::debug)
      .Op("SaveDoorsStatus", &M::SaveDoorsStatus)
      .Op("LoadDoorsStatus", &M::LoadDoorsStatus)
      .Op("SaveAll", &M::SaveAll)
      .Op("LoadAll", &M::LoadAll)
      .Op("DeleteAllSaveData", &M::DeleteAllSaveData)
      .Op("DeleteSavesForTargetLevel", &M::DeleteSavesForTargetLevel);
}

// Looking and moving are switched separately. Freezing the player takes both DisableLook and
// DisableMovement, and showing the cursor takes UnlockCursor as well, because DisableLook leaves
// it locked.
void RegisterBody(TypeRegistry& r) {
  using L = LookingScript;
  // `character` and `can_look` are overwritten before the first frame, so values from scene data
  // do not last. `mouseLook` is not reset and serves as the starting angles.
  r.Component<L>("LookingScript")
      .Doc("A plain first-person look.")
      .Field("sensitivity", &L::sensitivity)
      .Field("mouseLook", &L::mouseLook)
      .Field("character", &L::character)
      .Field("can_look", &L::can_look)
      .Op("EnableLook", &L::EnableLook)
      .Op("DisableLook", &L::DisableLook)
      .Op("LockCursor", &L::LockCursor)
      .Op("UnlockCursor", &L::UnlockCursor);
  using M = MovementScript;
  // `rb` and `can_control` are likewise set before the first frame; of these fields only `speed`
  // keeps its value from scene data.
  r.Component<M>("MovementScript")
      .Doc("A plain first-person movement.")
      .Field("speed", &M::speed)
      .Field("can_control", &M::can_control)
      .Field("rb", &M::rb)
      .Op("EnableMovement", &M::EnableMovement)
      .Op("DisableMovement", &M::DisableMovement);
}

}  // namespace

// Enumerations go first, followed by the records and components whose fields and operations use
// them.
void RegisterLocksKinds(TypeRegistry& registry) {
  // Everything registered below belongs to this folder in the kind reference.
  const TypeRegistry::FolderScope folder(registry, "locks");
  // `folder` is a named local, so it lives until the function returns and spans all the calls
  // below. An unnamed temporary would end on its own line.
  RegisterEnums(registry);
  RegisterCards(registry);
  RegisterPins(registry);
  RegisterPinPad(registry);
  RegisterSaves(registry);
  RegisterBody(registry);
}

}  // namespace hg
