/*
 * Drives a keypad through key codes and the keyboard, then checks what it displays and which
 * events it fires. Pad builds a registry holding one PIN and a keypad bound to a panel and a Text,
 * hooks recorders to the events and runs one frame. The tests press keys, let time pass with Run,
 * and compare the display, the event list and the flags. Wrong-code pauses and locks are timed, so
 * moving a Run changes the state that the next key press meets. The last test covers the lights
 * that show a status colour.
 */
#include "locks/pin_pad.h"

#include "core/render/light.h"
#include "core/ui/button.h"
#include "core/ui/ui_system.h"
#include "locks/level_pins_handler.h"
#include "locks/pin_light_controller.h"
#include "tests/locks/locks_fixture.h"

namespace hg::test {
namespace {

constexpr int32_t kEnter = PINpad::kEnterKey;
constexpr int32_t kBack = PINpad::kBackKey;

class PinPadTest : public LocksTest {
 protected:
  /// A registry with `pin` at index 0 and a keypad for it, started (one frame run).
  PINpad& Pad(const std::string& pin = "1234", void (*setup)(PINpad&) = nullptr) {
    // A new registry is built with each keypad, so a test that calls Pad again starts from an
    // entry that has not been entered.
    Build<LEVEL_pins_handler>("Pins", [&](LEVEL_pins_handler& r) {
      r.level_pins.resize(1);
      r.level_pins[0].pin = pin;
    });
    panel = &engine.CreateObject("Panel");
    display = engine.CreateObject("Display", panel).Add<Text>();
    // `setup` runs last in this block, so it can override the values set above it, and it still
    // runs before the keypad's first frame.
    PINpad& pad = Build<PINpad>("Keypad", [&](PINpad& p) {
      p.pin_pad_UI = panel;
      p.display_text = display;
      p.wrong_message = {"Wrong ", "Falsch "};
      p.correct_message = {"OK"};
      p.lock_message = {"Locked "};
      if (setup != nullptr) setup(p);
    });
    // Only the first element names std::pair: the list's type is deduced from it and the other
    // braces convert to it. That works because the six events share one type.
    for (auto [event, label] : {std::pair{&pad.OnWrong, "wrong"},
                                {&pad.OnCorrect, "correct"},
                                {&pad.OnShow, "show"},
                                {&pad.OnHide, "hide"},
                                {&pad.OnLock, "lock"},
                                {&pad.OnUnLock, "unlock"}}) {
      Record(*event, label);
    }
    // Key presses are counted apart from `events`, which keeps the event comparisons down to
    // outcomes such as "wrong" or "lock".
    pad.OnButtonPress.AddListener([this] { ++presses; });
    engine.Frame(kDt);
    return pad;
  }

  // Calls EnterDigit directly, so it reaches a hidden keypad as well; Tap goes through the
  // keyboard, which a hidden keypad ignores.
  static void Type(PINpad& pad, std::initializer_list<int32_t> keys) {
    for (int32_t key : keys) pad.EnterDigit(key);
  }

  void Tap(Key key) { TapKeys({key}); }

  // Looks the registry up at the time of the call, so a listener can use it to see the entry as it
  // is while an event is firing.
  const LEVEL_pins_handler::PIN_STRUCT& Entry() const { return PinRegistry()->level_pins[0]; }

  // Each Pad call points `panel` and `display` at the newest keypad. `presses` is not reset and
  // goes on counting across keypads.
  SceneObject* panel = nullptr;
  Text* display = nullptr;
  int presses = 0;
};

struct TypingCase {
  const char* pin;
  std::vector<int32_t> keys;
  const char* display;
};

// The input keeps the PIN's length: a digit enters on the right and pushes the leftmost out, so 1
// 2 3 4 5 gives 2345. Back shifts the other way and fills with a zero, giving 0234. The
// eleven-digit case would not fit a 32-bit integer, so the input has to be handled as text.
TEST_F(PinPadTest, DigitsShiftInFromTheRight) {
  const TypingCase cases[] = {
      {"1234", {}, "0000"},
      {"1234", {5, 6}, "0056"},
      {"1234", {1, 2, 3, 4, 5}, "2345"},
      {"1234", {1, 2, 3, 4, 5, kBack}, "0234"},
      {"1234", {kBack, kBack}, "0000"},
      {"1234", {9, 10, -1, 253, 256, 7}, "0097"},  // other key codes change nothing
      {"12", {3, 4, 5}, "45"},
      {"12345678901", {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1}, "12345678901"},  // past 9 digits
      {"", {1, 2, kBack}, ""},  // a PIN without digits takes none
  };
  for (const TypingCase& c : cases) {
    PINpad& pad = Pad(c.pin);
    for (int32_t key : c.keys) pad.EnterDigit(key);
    EXPECT_EQ(display->text, c.display) << c.pin;
    EXPECT_EQ(pad.current_input, c.display);
  }
}

TEST_F(PinPadTest, OnlyTheEnterKeyChecksAndFewerDigitsMeanLeadingZeros) {
  PINpad& pad = Pad("0007");
  Type(pad, {0, 0, 0, 7});
  EXPECT_TRUE(events.empty()) << "typing a full code checks nothing";
  PINpad& second = Pad("0007");
  // Both keypads record into the same list; clearing it leaves just what the second one reports.
  events.clear();
  // With the input at 0000, a single 7 makes it 0007, which equals the PIN without the zeros being
  // typed.
  Type(second, {7, kEnter});
  EXPECT_EQ(events, (Strings{"correct"}));
}

TEST_F(PinPadTest, RightCodeMarksTheEntryBeforeOnCorrectAndPausesInScaledTime) {
  PINpad& pad = Pad();
  bool entered_at_event = false;
  // The flag is copied inside the listener, because reading it after the key press could not tell
  // whether it was set before or after the event.
  pad.OnCorrect.AddListener([&] { entered_at_event = Entry().entered; });
  Type(pad, {1, 2, 3, 4, kEnter});
  EXPECT_TRUE(entered_at_event);
  EXPECT_EQ(display->text, "OK");
  EXPECT_EQ(display->color, pad.correct_color);
  EXPECT_TRUE(pad.delay_in_process);
  // Five keys were pressed above, so this refused one is the sixth.
  Type(pad, {5});
  EXPECT_EQ(presses, 6) << "refused presses still fire OnButtonPress";
  EXPECT_EQ(display->text, "OK");

  // With the time scale at 0, five seconds of frames add nothing to scaled time. The same pause
  // ends within two seconds once the scale is back at 1.
  engine.set_timeScale(0);
  Run(5);
  EXPECT_TRUE(pad.delay_in_process) << "the pause halts while the game is paused";
  engine.set_timeScale(1);
  Run(2);
  EXPECT_FALSE(pad.delay_in_process);
  EXPECT_EQ(display->text, "OK") << "message and colour stay after the pause";
  EXPECT_TRUE(panel->activeFlag());
}

// Three tries are allowed here: the first two wrong codes show the tries left, 2 and then 1, and
// the third locks at once instead of showing a 0.
TEST_F(PinPadTest, WrongTriesCountDownThenLockCountsDownAndUnlocks) {
  PINpad& pad = Pad();
  Type(pad, {9, kEnter});
  EXPECT_EQ(display->text, "Wrong 2");
  EXPECT_EQ(display->color, pad.wrong_color);
  Run(2);
  EXPECT_EQ(display->text, "0000") << "the pause ends with a fresh input";
  EXPECT_EQ(display->color, pad.normal_color);
  // Enter alone is a wrong code, since the fresh input 0000 differs from 1234.
  Type(pad, {kEnter});
  EXPECT_EQ(display->text, "Wrong 1");
  Run(2);
  Type(pad, {kEnter});
  EXPECT_TRUE(pad.locked);
  EXPECT_EQ(display->text, "Locked ");
  EXPECT_EQ(display->color, pad.locked_color);
  EXPECT_EQ(events, (Strings{"wrong", "wrong", "wrong", "lock"}));

  Strings countdown;
  // Stores a text only when it differs from the last one, so several frames within one second give
  // one entry. The limit of 40 frames ends the loop even if the lock stays on.
  for (int i = 0; i < 40 && pad.locked; ++i) {
    engine.Frame(kDt);
    if (countdown.empty() || countdown.back() != display->text) countdown.push_back(display->text);
  }
  // The seconds left are rounded down: the first frame after locking has a little under 5 left and
  // shows 04, and the last second shows 00.
  EXPECT_EQ(countdown,
            (Strings{"Locked 04", "Locked 03", "Locked 02", "Locked 01", "Locked 00", "0000"}));
  // This compares exactly, so the frame steps have to add up to 5 without a rounding error.
  EXPECT_EQ(engine.time().scaledNow - pad.lock_start_time, 5.0);
  EXPECT_EQ(events.back(), "unlock");
  EXPECT_EQ(pad.current_wrong_counter, 3);
  Type(pad, {kEnter});
  EXPECT_EQ(display->text, "Wrong 2") << "three new tries";
}

TEST_F(PinPadTest, ZeroTriesLockAtTheFirstWrongCode) {
  PINpad& pad = Pad("1234", [](PINpad& p) { p.max_wrong_counter = 0; });
  Type(pad, {kEnter});
  EXPECT_TRUE(pad.locked);
  // The counter stays at 0 and does not drop to -1 when no tries were allowed to begin with.
  EXPECT_EQ(pad.current_wrong_counter, 0);
  EXPECT_EQ(events, (Strings{"wrong", "lock"}));
}

TEST_F(PinPadTest, WithoutCountingAWrongCodeOnlyColoursTheDigits) {
  PINpad& pad = Pad("1234", [](PINpad& p) { p.should_be_locked = false; });
  // The input is kept after each wrong code and no pause refuses the next digit, so it grows 0005,
  // 0055, 0555, 5555. Clearing it after a check would leave 0005 here.
  for (int i = 0; i < 5; ++i) Type(pad, {5, kEnter});
  EXPECT_FALSE(pad.locked);
  EXPECT_FALSE(pad.delay_in_process);
  EXPECT_EQ(display->text, "5555");
  EXPECT_EQ(display->color, pad.wrong_color);
  EXPECT_EQ(pad.current_wrong_counter, 3);
}

TEST_F(PinPadTest, WithoutAutoUnlockTheLockWaitsForUnlock) {
  PINpad& pad = Pad("1234", [](PINpad& p) { p.auto_unlock = false; });
  pad.Lock();
  // Ten seconds is twice the length of the lock in the countdown test, so a timed unlock would
  // have happened by now.
  Run(10);
  EXPECT_TRUE(pad.locked);
  EXPECT_EQ(display->text, "Locked ");
  Type(pad, {1});
  EXPECT_EQ(pad.current_input, "0000");
  pad.Unlock();
  EXPECT_EQ(display->text, "0000");
  EXPECT_EQ(events.back(), "unlock");
}

TEST_F(PinPadTest, ShowingDuringAPauseCancelsItAndTheKeypadTakesDigits) {
  for (const bool right : {true, false}) {
    PINpad& pad = Pad();
    if (right) {
      Type(pad, {1, 2, 3, 4, kEnter});
    } else {
      Type(pad, {kEnter});
    }
    ASSERT_TRUE(pad.delay_in_process);
    pad.ShowPinPad();
    EXPECT_FALSE(pad.delay_in_process) << (right ? "right" : "wrong");
    EXPECT_EQ(display->text, "0000");
    Type(pad, {4, 2});
    EXPECT_EQ(display->text, "0042");
    // Runs past the point where the pause would have ended. For a wrong code its last step resets
    // the input, which would turn 0042 back into 0000.
    Run(3);
    EXPECT_EQ(display->text, "0042") << "the cancelled pause never runs its last step";
  }
}

TEST_F(PinPadTest, ShowAndHideSwitchThePanelAndDelayedHidesRunInScaledTime) {
  PINpad& pad = Pad();
  pad.SwitchPadState();
  EXPECT_TRUE(pad.visible);
  EXPECT_TRUE(panel->activeFlag());
  pad.SwitchPadState();
  EXPECT_FALSE(panel->activeFlag());
  EXPECT_EQ(events, (Strings{"show", "hide"}));

  pad.ShowPinPad();
  // Two hides are pending, due after one and two seconds. The first one takes effect in the run
  // below, and the second would hide the reopened keypad if showing it did not cancel it.
  pad.HidePinPadDelayed(1);
  pad.HidePinPadDelayed(2);
  Run(1);
  EXPECT_FALSE(pad.visible);
  pad.ShowPinPad();  // cancels the second delayed hide
  Run(3);
  EXPECT_TRUE(pad.visible);
}

TEST_F(PinPadTest, KeyboardWorksOnlyWhileShownAndClearsTheFocus) {
  PINpad& pad = Pad();
  Tap(Key::Alpha5);
  EXPECT_EQ(display->text, "0000") << "hidden: keys are ignored";

  SceneObject& button_object = engine.CreateObject("Button", panel);
  Button& button = *button_object.Add<Button>();
  pad.first_selected = &button;
  pad.ShowPinPad();
  UiSystem& ui = engine.system<UiSystem>();
  EXPECT_EQ(ui.selectedObject(), &button_object);
  // The keys are handled in the keypad's own order and not in the order given here: 1, 9, 0 turns
  // the input into 0001, 0019 and then 0190.
  TapKeys({Key::Alpha0, Key::Alpha9, Key::Alpha1});
  EXPECT_EQ(display->text, "0190") << "keys 1..9 first, then 0";
  EXPECT_EQ(ui.selectedObject(), nullptr);
  Tap(Key::Backspace);
  EXPECT_EQ(display->text, "0019");
  Tap(Key::Keypad5);
  EXPECT_EQ(display->text, "0019") << "only the main key row";
  // Four digits push out whatever was left of the old input, so no clearing is needed before the
  // code.
  Type(pad, {1, 2, 3, 4});
  Tap(Key::Return);
  EXPECT_EQ(events.back(), "correct");
}

TEST_F(PinPadTest, EscapeHidesExceptDuringAPause) {
  PINpad& pad = Pad();
  pad.ShowPinPad();
  Type(pad, {kEnter});
  Tap(Key::Escape);
  EXPECT_TRUE(pad.visible) << "no hiding during the wrong-code pause";
  Run(2);
  pad.Lock();
  Tap(Key::Escape);
  EXPECT_FALSE(pad.visible) << "a locked keypad hides";
  pad.ShowPinPad();
  EXPECT_TRUE(pad.locked) << "and stays locked when shown again";
  // rfind with position 0 tests for a prefix; the seconds that follow depend on when the frame
  // ran.
  EXPECT_EQ(display->text.rfind("Locked ", 0), 0u);
}

TEST_F(PinPadTest, AKeypadOnItsOwnPanelCountsItsLockDownWhileHidden) {
  Build<LEVEL_pins_handler>("Pins", [](LEVEL_pins_handler& r) {
    r.level_pins.resize(1);
    r.level_pins[0].pin = "1234";
  });
  PINpad& pad = Build<PINpad>("KeypadPanel", [](PINpad& p) { p.lock_message = {"Locked "}; });
  // The panel is the keypad's own object, known only once Build has returned. Hiding it
  // deactivates the component too, so the lock cannot depend on the keypad's frame update alone.
  pad.pin_pad_UI = &pad.sceneObject();
  pad.display_text = engine.CreateObject("Display", &pad.sceneObject()).Add<Text>();
  Record(pad.OnUnLock, "unlock");
  engine.Frame(kDt);

  pad.ShowPinPad();
  pad.Lock();
  Run(1);
  pad.HidePinPad();
  EXPECT_FALSE(pad.sceneObject().activeInTree());
  // One second shown plus four hidden make up the five seconds of the lock.
  Run(4);
  EXPECT_FALSE(pad.locked) << "the lock ends on time with the panel hidden";
  EXPECT_EQ(events, (Strings{"unlock"}));

  pad.Lock();  // locked while hidden (by wiring): it ends too
  Run(2);
  pad.ShowPinPad();  // shown mid-lock: the frame's countdown takes over, one unlock in all
  EXPECT_TRUE(pad.locked);
  Run(3);
  EXPECT_FALSE(pad.locked);
  pad.HidePinPad();
  // Waits longer than a whole lock while hidden, so a leftover countdown would show up as a third
  // "unlock".
  Run(6);
  EXPECT_EQ(events, (Strings{"unlock", "unlock"}));
}

TEST_F(PinPadTest, MissingDisplayIsReportedAndEmptyPinsNeverOpen) {
  LogCapture log;
  PINpad& blind = Build<PINpad>("Blind", [](PINpad&) {});
  engine.Frame(kDt);
  EXPECT_TRUE(log.Has(LogLevel::Error, "ERROR: display_text is null!"));
  blind.EnterDigit(kEnter);  // no registry: a wrong code, no crash
  EXPECT_EQ(blind.current_wrong_counter, 2);

  PINpad& pad = Pad("");
  Type(pad, {kEnter});
  // The empty input equals the empty PIN, yet the check must fail; otherwise Enter alone would
  // open such a lock.
  EXPECT_EQ(events, (Strings{"wrong"}));
  EXPECT_FALSE(Entry().entered);
}

// The language is an index into the message list: 1 picks "Falsch ", while 7 is past the end and
// falls back to entry 0. It is read when the message is written, so a change takes effect on a
// keypad that is already running.
TEST_F(PinPadTest, MessagesFollowTheLanguageAndFallBackToTheFirst) {
  CommonScript& master = Master(1);
  PINpad& pad = Pad();
  Type(pad, {kEnter});
  EXPECT_EQ(display->text, "Falsch 2");
  master.current_language = 7;
  // Showing cancels the pause, so the next Enter is checked at once. It does not give the used try
  // back, hence "Wrong 1".
  pad.ShowPinPad();
  Type(pad, {kEnter});
  EXPECT_EQ(display->text, "Wrong 1");
}

TEST_F(PinPadTest, LightsTakeTheStatusColourAndSwitch) {
  std::vector<Light*> lamps;
  PINlightController& lights = Build<PINlightController>("Lights", [&](PINlightController& c) {
    for (int i = 0; i < 2; ++i) {
      lamps.push_back(engine.CreateObject("Lamp").Add<Light>());
      c.lights.push_back(lamps.back());
    }
    c.lights.push_back(nullptr);  // an empty slot is skipped
  });
  engine.Frame(kDt);
  for (Light* lamp : lamps) EXPECT_EQ(lamp->color, lights.default_colour);

  // The second argument switches the lamps as well: false turns them off while they still take the
  // colour.
  lights.SetStatus(LIGHT_STATUS::WRONG, false);
  for (Light* lamp : lamps) {
    EXPECT_EQ(lamp->color, lights.wrong_colour);
    EXPECT_FALSE(lamp->enabled());
  }
  lights.SetStatusUE(7);
  EXPECT_EQ(lamps[0]->color, lights.wrong_colour) << "not a status: nothing changes";
  EXPECT_FALSE(lamps[0]->enabled());
  lights.SetStatusUE(2);
  EXPECT_EQ(lamps[1]->color, lights.correct_colour);
  EXPECT_TRUE(lamps[1]->enabled());

  // Shares a lamp that already has the correct colour. DontChangeOnStart is called before the
  // first frame, which would otherwise reset the lamp to the default colour.
  PINlightController& kept = Build<PINlightController>("Kept", [&](PINlightController& c) {
    c.lights.push_back(lamps[0]);
    c.DontChangeOnStart();
  });
  engine.Frame(kDt);
  EXPECT_EQ(lamps[0]->color, lights.correct_colour);
  EXPECT_TRUE(kept.dont_change);
}

}  // namespace
}  // namespace hg::test
