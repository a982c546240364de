/*
 * Runs a keypad as a small state machine over a fixed-length digit buffer. Panel buttons and the
 * keyboard both end in EnterDigit, which shifts the buffer or has it compared with the registry's
 * PIN. A right code starts a pause; a wrong one costs a try and leads to a pause or a lock. The
 * flags `locked` and `delay_in_process` gate all digit entry, so a path that ends a pause or a
 * lock has to clear its flag before the keypad takes keys again.
 */
#include "locks/pin_pad.h"

#include <array>
#include <utility>

#include "core/log/log.h"
#include "core/scene/engine.h"
#include "core/ui/button.h"
#include "core/ui/text.h"
#include "core/ui/ui_system.h"
#include "core/util/number_text.h"
#include "locks/language_text.h"
#include "locks/level_pins_handler.h"

namespace hg {
namespace {

// The keyboard keys of the keypad, in the order they are applied within one frame.
constexpr std::array<std::pair<Key, int32_t>, 12> kKeys = {{
    {Key::Alpha1, 1},
    {Key::Alpha2, 2},
    {Key::Alpha3, 3},
    {Key::Alpha4, 4},
    {Key::Alpha5, 5},
    {Key::Alpha6, 6},
    {Key::Alpha7, 7},
    {Key::Alpha8, 8},
    {Key::Alpha9, 9},
    {Key::Alpha0, 0},
    {Key::Backspace, PINpad::kBackKey},
    {Key::Return, PINpad::kEnterKey},
}};

}  // namespace

void PINpad::OnFirstFrame() {
  current_wrong_counter = max_wrong_counter;
  InitializeInput();
}

void PINpad::OnFrame() {
  // Comes before the visibility check so that a lock still counts down while the panel is hidden.
  if (locked && auto_unlock) CountLockDown();
  if (!visible) return;
  ReadKeyboard();
  // The keyboard is read first, so a Return in the same frame that starts a pause also keeps
  // Escape from hiding the panel.
  if (engine().input().KeyPressed(Key::Escape) && !delay_in_process) HidePinPad();
}

void PINpad::OnEnabled() {
  CancelCalls("Unlock");
}

void PINpad::OnDisabled() {
  ScheduleUnlockWhileHidden();
}

void PINpad::ScheduleUnlockWhileHidden() {
  if (!locked || !auto_unlock) return;
  const double end = static_cast<double>(lock_start_time) + lock_time;
  // For a lock begun at 100 with a lock_time of 5, hiding at 103 leaves 2 seconds; a lock already
  // past its end gives a negative value and is scheduled with no delay.
  const double left = end - engine().time().scaledNow;
  CallLater("Unlock", left > 0 ? static_cast<float>(left) : 0.0f);
}

void PINpad::CountLockDown() {
  const double now = engine().time().scaledNow;
  const double end = static_cast<double>(lock_start_time) + lock_time;
  if (Text* text = display_text.get()) {
    // Assigning into the existing text reuses its storage: no allocation per frame.
    text->text.assign(TextForLanguage(lock_message, CurrentLanguage()));
    // The cast drops the fraction: with 4.9 seconds left the player sees a 4, padded to two
    // digits.
    text->text.append(ZeroPaddedText(static_cast<int64_t>(end - now), 2));
  }
  // Stays after the text update, since Unlock redraws the display and would otherwise be
  // overwritten by the countdown.
  if (now >= end) Unlock();
}

void PINpad::ReadKeyboard() {
  const Input& input = engine().input();
  bool any = false;
  // A first pass that only looks for a press, so the UI focus is left alone in frames without a
  // keypad key.
  for (const auto& [key, code] : kKeys) any = any || input.KeyPressed(key);
  if (!any) return;
  // Clear the focus so the key press does not also work the focused panel button.
  if (UiSystem* ui = engine().findSystem<UiSystem>()) ui->SetSelectedObject(nullptr);
  // Keys pressed in the same frame apply in table order: a 7 pressed together with Return is
  // shifted in before the code is checked.
  for (const auto& [key, code] : kKeys) {
    if (input.KeyPressed(key)) EnterDigit(code);
  }
}

void PINpad::ShowPinPad() {
  StopRoutines();
  // A cancelled pause never reaches its last step; clear its flag here, or the shown keypad
  // would refuse every digit.
  delay_in_process = false;
  OnShow.Fire();
  visible = true;
  if (SceneObject* panel = pin_pad_UI.get()) panel->SetActive(true);
  if (Button* button = first_selected.get()) {
    engine().system<UiSystem>().SetSelectedObject(&button->sceneObject());
  }
  // Returns early while locked, so reopening the panel does not wipe the lock message.
  InitializeInput();
}

void PINpad::HidePinPad() {
  OnHide.Fire();
  visible = false;
  // If the keypad sits on this panel, deactivating it stops the frame countdown, and OnDisabled
  // hands a running lock over to a delayed Unlock.
  if (SceneObject* panel = pin_pad_UI.get()) panel->SetActive(false);
}

void PINpad::HidePinPadDelayed(int32_t delay_sec) {
  StartRoutine(HideAfter(static_cast<float>(delay_sec)));
}

Routine PINpad::HideAfter(float seconds) {
  co_await WaitSeconds{seconds};
  HidePinPad();
}

void PINpad::SwitchPadState() {
  if (visible) {
    HidePinPad();
  } else {
    ShowPinPad();
  }
}

void PINpad::EnterDigit(int32_t digit) {
  OnButtonPress.Fire();
  if (locked || delay_in_process) return;
  if (digit == kEnterKey) {
    CheckForPIN();
    return;
  }
  const bool is_digit = digit >= 0 && digit <= 9;
  // The empty check also protects the shifts below, which must not remove a character from an
  // empty string.
  if ((!is_digit && digit != kBackKey) || current_input.empty()) return;
  // From "0012", typing 3 gives "0123" and the back key gives "0001"; both keep the length equal
  // to the PIN's.
  std::string& in = current_input;
  if (digit == kBackKey) {
    // Shift right: the last digit falls out, a zero comes in at the front.
    in.pop_back();
    in.insert(in.begin(), '0');
  } else {
    // Shift left: the first digit falls out, the typed one becomes the last.
    in.erase(in.begin());
    in.push_back(static_cast<char>('0' + digit));
  }
  UpdateDisplay();
}

// The result points into the registry's own entry, so callers look it up afresh and use it at once
// instead of storing it.
const std::string* PINpad::PinDigits() const {
  const LEVEL_pins_handler* registry = PinRegistry();
  const LEVEL_pins_handler::PIN_STRUCT* entry =
      registry == nullptr ? nullptr : registry->Pin(pin_index);
  return entry == nullptr ? nullptr : &entry->pin;
}

void PINpad::CheckForPIN() {
  const std::string* pin = PinDigits();
  // Without the empty check, an empty PIN would equal the empty buffer and count as correct. A PIN
  // whose length changed after the buffer was filled cannot match until InitializeInput runs
  // again.
  if (pin != nullptr && !pin->empty() && *pin == current_input) {
    CorrectPIN();
  } else {
    WrongPIN();
  }
}

void PINpad::CorrectPIN() {
  if (LEVEL_pins_handler* registry = PinRegistry()) {
    // Marked before the pause starts, so OnCorrect handlers already find the PIN entered.
    if (LEVEL_pins_handler::PIN_STRUCT* entry = registry->Pin(pin_index)) entry->entered = true;
  }
  StartRoutine(CorrectPause());
}

// Unlike WrongPause, it does not reset the input at the end: the message stays until the next
// accepted key or reset redraws the display.
Routine PINpad::CorrectPause() {
  delay_in_process = true;
  SetDisplay(correct_color, TextForLanguage(correct_message, CurrentLanguage()));
  OnCorrect.Fire();
  co_await WaitSeconds{static_cast<float>(correct_delay)};
  delay_in_process = false;
}

void PINpad::WrongPIN() {
  OnWrong.Fire();
  if (Text* text = display_text.get()) text->color = wrong_color;
  if (!should_be_locked) return;
  // Catches a counter that is already 0, as with a maximum of 0, and locks without taking it below
  // zero. With a maximum of 3, wrong codes leave 2, then 1, and the third reaches 0 and locks
  // below.
  if (current_wrong_counter - 1 < 0) {
    Lock();
    return;
  }
  --current_wrong_counter;
  if (current_wrong_counter == 0) {
    Lock();
    return;
  }
  StartRoutine(WrongPause());
}

Routine PINpad::WrongPause() {
  delay_in_process = true;
  if (Text* text = display_text.get()) {
    // The counter has already been lowered, so the number shown is the tries that remain.
    text->text =
        TextForLanguage(wrong_message, CurrentLanguage()) + DecimalText(current_wrong_counter);
  }
  co_await WaitSeconds{static_cast<float>(wrong_delay)};
  delay_in_process = false;
  // Puts back the normal colour and a buffer of zeros, so the next attempt starts fresh.
  InitializeInput();
}

void PINpad::Lock() {
  locked = true;
  // Set before OnLock fires, because a handler that hides the keypad makes OnDisabled compute the
  // remaining time from it.
  lock_start_time = static_cast<float>(engine().time().scaledNow);
  if (Text* text = display_text.get()) text->color = locked_color;
  OnLock.Fire();
  // Fetched again because the OnLock handlers may have removed the display.
  if (Text* text = display_text.get()) {
    text->text = TextForLanguage(lock_message, CurrentLanguage());
  }
  // A keypad that is already off gets neither frames nor another OnDisabled, so the timed unlock
  // has to be scheduled here.
  if (!isLive()) ScheduleUnlockWhileHidden();
}

void PINpad::Unlock() {
  // Unlock can also be called directly; a delayed call left pending would then end a later lock
  // too early.
  CancelCalls("Unlock");
  locked = false;
  ResetWrongCounter();
  // Works only after `locked` is cleared, since InitializeInput refuses to touch a locked keypad.
  InitializeInput();
  OnUnLock.Fire();
}

void PINpad::ResetWrongCounter() {
  current_wrong_counter = max_wrong_counter;
}

void PINpad::InitializeInput() {
  Text* text = display_text.get();
  if (text == nullptr) {
    Log::Error("ERROR: display_text is null!");
    return;
  }
  if (locked) return;
  SetDisplay(normal_color, std::string());
  const std::string* pin = PinDigits();
  // A four-digit PIN gives "0000"; no PIN gives an empty buffer, which EnterDigit then refuses to
  // fill.
  current_input.assign(pin == nullptr ? 0 : pin->size(), '0');
  UpdateDisplay();
}

void PINpad::UpdateDisplay() {
  // The buffer holds only digits, so the zero-padded number it spells is the buffer itself.
  if (Text* text = display_text.get()) text->text = current_input;
}

void PINpad::SetDisplay(Rgba color, const std::string& value) {
  if (Text* text = display_text.get()) {
    text->color = color;
    text->text = value;
  }
}

}  // namespace hg
