#pragma once
// The on-screen keypad on which the player types one of the level's PINs.

#include <cstdint>
#include <string>
#include <vector>

#include "core/events/scene_event.h"
#include "core/math/vec.h"
#include "core/scene/game_component.h"

namespace hg {

class Button;
class Text;

/// Owns the panel, the display and the digit buffer; checks the buffer against PIN `pin_index`
/// of the PIN registry and reacts with messages, colours, pauses, a wrong-try counter and a lock.
/// Panel buttons call EnterDigit; the keyboard works while the panel is shown. Pauses and locks
/// run in scaled time. The buffer always holds as many digits as the PIN, shifted in from the
/// right, and the display shows it as it is (so PINs of any length work).
///
/// Outside the keypad's range: a key code other than 0..9, 254 and 255 fires OnButtonPress and
/// changes nothing. A keypad whose PIN has no digits (no registry, an index naming no PIN, or an
/// empty PIN) shows an empty display, takes no digits, and every check is a wrong code.
/// Showing the panel during a right-code or wrong-code pause cancels the pause and leaves the
/// keypad ready for digits.
class PINpad : public GameComponent {
 public:
  /// Key codes of EnterDigit besides the digits 0..9.
  static constexpr int32_t kEnterKey = 254;
  static constexpr int32_t kBackKey = 255;

  int32_t pin_index = 0;
  /// Seconds of scaled time a lock lasts.
  int32_t lock_time = 5;
  /// Wrong codes are counted and can lock the keypad.
  bool should_be_locked = true;
  /// A lock ends by itself after `lock_time`.
  bool auto_unlock = true;
  Rgba normal_color{1, 235.f / 255, 4.f / 255, 1};
  /// Wrong tries between unlocks; the last of them locks (0: the first wrong code locks).
  uint8_t max_wrong_counter = 3;
  /// Per language, followed on the display by the tries left. Missing translations fall back to
  /// the first element.
  std::vector<std::string> wrong_message;
  /// Seconds of scaled time.
  uint8_t wrong_delay = 2;
  Rgba wrong_color{1, 0, 0, 1};
  std::vector<std::string> correct_message;
  uint8_t correct_delay = 2;
  Rgba correct_color{0, 1, 0, 1};
  std::vector<std::string> lock_message;
  Rgba locked_color{1, 0, 0, 1};
  /// The panel, switched active and inactive. The keypad may sit on it: a lock counts down and
  /// ends while the panel is hidden too (keys are read only while it is shown).
  Ref<SceneObject> pin_pad_UI;
  /// Gets the UI focus when the panel is shown (may be absent).
  Ref<Button> first_selected;
  Ref<Text> display_text;
  SceneEvent OnWrong;
  SceneEvent OnCorrect;
  SceneEvent OnShow;
  SceneEvent OnHide;
  SceneEvent OnLock;
  SceneEvent OnUnLock;
  /// Every key press, also while locked or pausing.
  SceneEvent OnButtonPress;
  int32_t current_wrong_counter = 0;
  bool locked = false;
  /// A right-code or wrong-code pause is running.
  bool delay_in_process = false;
  bool visible = false;
  /// Scaled game time at which the current lock began.
  float lock_start_time = 0;
  /// The digit buffer.
  std::string current_input;

  void OnFirstFrame() override;
  void OnFrame() override;
  /// While the keypad is not live (its panel hidden), a running lock ends by a delayed Unlock at
  /// the lock's end; once live again, the frame's countdown takes over.
  void OnEnabled() override;
  void OnDisabled() override;

  /// Cancels waiting pauses and delayed hides, fires OnShow, shows the panel, focuses
  /// `first_selected` and resets the input.
  void ShowPinPad();
  /// Fires OnHide and hides the panel; cancels nothing, keeps the buffer.
  void HidePinPad();
  /// Hides after `delay_sec` seconds of scaled time; ShowPinPad cancels it.
  void HidePinPadDelayed(int32_t delay_sec);
  void SwitchPadState();
  /// One key press: 0..9 a digit, 254 check, 255 back.
  void EnterDigit(int32_t digit);
  void CheckForPIN();
  /// Marks the PIN entered in the registry, then starts the right-code pause (OnCorrect has
  /// fired when this returns).
  void CorrectPIN();
  void WrongPIN();
  void Lock();
  /// Unlocks, restores the tries, resets the input, then fires OnUnLock.
  void Unlock();
  void ResetWrongCounter();
  /// Refills the buffer with zeros and redraws; does nothing while locked. Logs
  /// "ERROR: display_text is null!" without a display.
  void InitializeInput();
  void UpdateDisplay();

 private:
  const std::string* PinDigits() const;
  void SetDisplay(Rgba color, const std::string& text);
  void ReadKeyboard();
  void CountLockDown();
  void ScheduleUnlockWhileHidden();
  Routine CorrectPause();
  Routine WrongPause();
  Routine HideAfter(float seconds);
};

}  // namespace hg
