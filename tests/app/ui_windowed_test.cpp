// The UI and the controls in a real (hidden) window under a virtual display, at a landscape, a
// portrait and a wide phone screen: no text cut as the window's own font lays them out, a
// touch-only way from the title into each demo, mouse look in both demos, and the screenshots
// of each demo (build tree: screenshots/ui/) for a person to look at.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/desktop/desktop_app.h"
#include "app/desktop/desktop_options.h"
#include "app/desktop/screenshot.h"
#include "app/game_session.h"
#include "app/headless/options.h"
#include "core/reflect/type_registry.h"
#include "core/scene/engine.h"
#include "core/ui/canvas.h"
#include "core/ui/text.h"
#include "core/ui/text_fit.h"
#include "core/ui/ui_rect.h"
#include "core/ui/ui_system.h"
#include "locks/level_pins_handler.h"
#include "locks/looking_script.h"
#include "tests/support/window_display.h"

namespace hg {
namespace {

// Gives a size as text, so {720, 1280} becomes "720x1280". The test names, save folders and
// screenshot names are built from it, so a picture can be matched to the test run that made it.
std::string SizeName(Vec2 s) {
  return std::to_string(static_cast<int>(s.x)) + "x" + std::to_string(static_cast<int>(s.y));
}

// Creates the folder on demand, so a caller can write into the returned path at once. A folder
// that already exists is left as it is.
std::string ShotDir() {
  const std::string dir = std::string(HG_SCREENSHOT_DIR) + "/ui";
  std::filesystem::create_directories(dir);
  return dir;
}

std::string PathOf(const SceneObject& o) {
  // Built from the leaf upwards: each parent's name goes in front, so a Text under Panel under
  // KeypadUI reads "KeypadUI/Panel/Text".
  std::string path = o.name();
  for (const Transform* t = o.transform().parent(); t != nullptr; t = t->parent()) {
    path = t->sceneObject().name() + "/" + path;
  }
  return path;
}

// The game in a hidden window of `size` pixels, stepped at 60 frames a second.
class WindowedGame {
 public:
  // The tag names the save folder, which is deleted here, so two games alive at the same time need
  // different tags. Parallel test runs need that too, which is why most tags carry the demo's name
  // or the screen size.
  WindowedGame(const std::string& scene, Vec2 size, const std::string& tag) {
    options_.content = HG_CONTENT_DIR;
    options_.scene = scene;
    options_.seed = 1;
    const std::string save = ShotDir() + "/" + tag + "_save";
    // Settings saved by an earlier run would otherwise carry over into this one through
    // prefs.json.
    std::filesystem::remove_all(save);
    options_.prefs = save + "/prefs.json";
    DesktopConfig config;
    config.width = static_cast<int>(size.x);
    config.height = static_cast<int>(size.y);
    config.hidden = true;  // a shown one could lose the focus to a neighbouring test's window
    config.touch = true;
    ApplyCommonOptions(options_, options_.content, config);
    // The session comes first because the app is built on the session's engine.
    session_ = std::make_unique<GameSession>(options_);
    app_ = std::make_unique<DesktopApp>(session_->engine(), config);
    std::string error;
    opened_ = app_->Open(error);
    EXPECT_TRUE(opened_) << error;
    // The scene begins after the window is open, and opened_ ends up true when both steps worked.
    // Tests assert opened() before they use anything else here.
    if (opened_) opened_ = session_->Begin();
  }
  ~WindowedGame() {
    app_.reset();  // the window goes before the session closes, as in the game
    session_->Close();
  }
  bool opened() const { return opened_; }
  Engine& engine() { return session_->engine(); }
  DesktopApp& app() { return *app_; }
  Vec2 size() const {
    // Read from the window itself rather than from the requested size. It needs an open window, so
    // it must not be called after a failed Open.
    return {static_cast<float>(app_->window()->width()),
            static_cast<float>(app_->window()->height())};
  }

  void Frames(int n) {
    // A fixed step of 1/60 s is handed to the app, which passes the time on to the session's
    // frame. Waits are thus counted in frames: 150 of them are 2.5 s of game time.
    for (int i = 0; i < n; ++i) app_->Step([this](float dt) { session_->Frame(dt); }, 1 / 60.0f);
  }
  /// Draws one more frame and writes it to screenshots/ui/NAME.png.
  FramePixels Shot(const std::string& name) {
    // The capture is asked for before the frame is drawn, so lastPixels() below holds that frame.
    // A shot therefore also moves the game on by one frame.
    app_->CaptureNextFrame();
    Frames(1);
    std::string error;
    EXPECT_TRUE(WritePng(app_->lastPixels(), ShotDir() + "/" + name + ".png", error)) << error;
    return app_->lastPixels();
  }
  /// A finger down and up at `p` (pixels, origin lower-left), a few frames each.
  void Tap(Vec2 p) {
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 7;
    e.tfinger.x = p.x / size().x;
    // SDL gives finger positions as fractions of the window with y counted from the top, so y is
    // turned over: 180 of 720 pixels from the bottom becomes 0.75.
    e.tfinger.y = 1 - p.y / size().y;
    app_->InjectEvent(e);
    Frames(2);
    // The same event is sent again with another type, so the finger lifts at the place and with
    // the id it went down with.
    e.type = SDL_FINGERUP;
    app_->InjectEvent(e);
    Frames(2);
  }
  // Queues relative motion without stepping, so the caller has to run frames before looking at the
  // result. A positive yrel is downwards, as in SDL.
  void MouseMotion(int xrel, int yrel) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = static_cast<int>(size().x / 2);
    e.motion.y = static_cast<int>(size().y / 2);
    e.motion.xrel = xrel;
    e.motion.yrel = yrel;
    app_->InjectEvent(e);
  }
  void Key(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    app_->InjectEvent(e);
    // A frame runs after the press and another after the release, so the game sees both, and the
    // same digit twice in a row counts as two presses.
    Frames(1);
    e.type = SDL_KEYUP;
    app_->InjectEvent(e);
    Frames(1);
  }
  void Call(const std::string& path, const std::string& op) {
    SceneObject* o = engine().Find(path);
    // A failed assertion leaves this method but not the calling test, which goes on with the
    // failure recorded.
    ASSERT_NE(o, nullptr) << path;
    for (const auto& c : o->components()) {
      // The first component with an operation of that name that takes no argument gets the call.
      // Components without a kind are passed over.
      const OpInfo* info = c->kind() == nullptr ? nullptr : c->kind()->FindOp(op, ArgType::None);
      if (info != nullptr) return info->invoke(*c, OpArg{});
    }
    ADD_FAILURE() << path << " has no operation " << op;
  }

  /// The shown texts that are cut or run out, measured with the window's font.
  std::vector<std::string> TextProblems(const std::string& when) {
    std::vector<std::string> out;
    const TextMeasure& measure = engine().system<UiSystem>().textMeasure();
    // Measured at the window's real size alone; the other sizes are covered by running the whole
    // test again with another parameter.
    for (Text* t : engine().FindAll<Text>()) {
      if (!t->shown()) continue;
      const std::string p = TextFitProblem(*t, size(), measure);
      if (!p.empty())
        out.push_back(when + ": " + PathOf(t->sceneObject()) + " \"" + t->text + "\" " + p);
    }
    return out;
  }

 private:
  Options options_;
  std::unique_ptr<GameSession> session_;
  // Declared after session_, whose engine it was built on, so that it would also be destroyed
  // first by default.
  std::unique_ptr<DesktopApp> app_;
  bool opened_ = false;
};

std::string Join(const std::vector<std::string>& lines) {
  // Every entry starts on an indented line of its own under the failure message; an empty list
  // gives an empty string.
  std::string s;
  for (const std::string& l : lines) s += "\n  " + l;
  return s;
}

const Vec2 kSizes[] = {{1280, 720}, {720, 1280}, {2400, 1080}};

class UiWindowed : public ::testing::TestWithParam<Vec2> {
 protected:
  void SetUp() override {
    // A skip in SetUp keeps the test's body from running, so no window is tried without a display.
    if (!test::HaveDisplay()) GTEST_SKIP() << test::kNoDisplay;
    // Set before the body creates its game, so SDL finds the driver's name when it opens the
    // audio. The 1 replaces a value already in the environment.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);  // a mixer without a sound card
  }
};

// ---------------------------------------------------------------- touch alone

TEST_P(UiWindowed, TouchAloneGoesFromTheTitleIntoEachDemo) {
  for (const char* demo : {"DoorsDemo", "LocksDemo"}) {
    // A new game for each demo, started at the title again, so the second demo does not depend on
    // how the first one ended.
    WindowedGame game("Boot", GetParam(),
                      std::string("touch_") + demo + "_" + SizeName(GetParam()));
    ASSERT_TRUE(game.opened());
    game.Frames(5);
    SceneObject* button = game.engine().Find(std::string("Title Canvas/") + demo);
    ASSERT_NE(button, nullptr) << "the title has no " << demo << " button";
    // The rectangle is in pixels from the lower-left corner, the same origin Tap expects, so its
    // centre can be passed on unchanged.
    const Rect r = UiRect::Of(*button).ScreenRect(game.size());
    // The button lies on the screen, clear of the touch controls' buttons.
    EXPECT_GE(r.x, 0);
    EXPECT_LE(r.x + r.width, game.size().x);
    game.Tap(r.center());
    game.Frames(10);
    // The demo's name serves twice: as the name of the title's button and as the name of the scene
    // it must load.
    EXPECT_EQ(game.engine().activeSceneName(), demo) << "a tap on the title's button";
    game.Frames(20);
    game.Shot(std::string(demo) + "_touch_" + SizeName(GetParam()));
  }
}

// ---------------------------------------------------------------- keyboard alone, mouse alone

TEST_P(UiWindowed, KeyboardAloneAndMouseAloneGoFromTheTitleIntoEachDemo) {
  if (GetParam().x != 1280) GTEST_SKIP() << "one size is enough";
  struct Way {
    const char* demo;
    int tabs;  // the focus goes in reading order: the doors demo's button first
  };
  // The first Tab puts the focus on the doors demo's button and the second moves it to the locks
  // demo's.
  for (const Way& way : {Way{"DoorsDemo", 1}, Way{"LocksDemo", 2}}) {
    {
      WindowedGame game("Boot", GetParam(), std::string("keys_") + way.demo);
      ASSERT_TRUE(game.opened());
      game.Frames(5);
      for (int i = 0; i < way.tabs; ++i) game.Key(SDLK_TAB);
      EXPECT_TRUE(game.engine().system<UiSystem>().navigating());
      game.Shot(std::string("Boot_focus_") + way.demo);
      game.Key(SDLK_SPACE);
      game.Frames(10);
      EXPECT_EQ(game.engine().activeSceneName(), way.demo) << "Tab and Space";
    }
    {
      // The keyboard's game has gone out of scope by now, so this one starts at the title with no
      // focus left from the Tab presses.
      WindowedGame game("Boot", GetParam(), std::string("mouse_") + way.demo);
      ASSERT_TRUE(game.opened());
      game.Frames(5);
      SceneObject* button = game.engine().Find(std::string("Title Canvas/") + way.demo);
      ASSERT_NE(button, nullptr);
      const Vec2 c = UiRect::Of(*button).ScreenRect(game.size()).center();
      SDL_Event e{};
      e.type = SDL_MOUSEBUTTONDOWN;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = static_cast<int>(c.x);
      // With a height of 720, a centre 200 pixels from the bottom is row 519 from the top.
      e.button.y = static_cast<int>(game.size().y - 1 - c.y);  // window rows count down
      game.app().InjectEvent(e);
      game.Frames(2);
      e.type = SDL_MOUSEBUTTONUP;
      game.app().InjectEvent(e);
      game.Frames(10);
      EXPECT_EQ(game.engine().activeSceneName(), way.demo) << "a click";
    }
  }
}

TEST_P(UiWindowed, AGamepadAloneGoesFromTheTitleIntoTheLocksDemo) {
  if (GetParam().x != 1280) GTEST_SKIP() << "one size is enough";
  WindowedGame game("Boot", GetParam(), "gamepad");
  ASSERT_TRUE(game.opened());
  game.Frames(5);
  // One frame with the button down and one with it up, so two presses of the same direction are
  // two separate moves.
  const auto press = [&](uint8_t button) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = button;
    game.app().InjectEvent(e);
    game.Frames(1);
    e.type = SDL_CONTROLLERBUTTONUP;
    game.app().InjectEvent(e);
    game.Frames(1);
  };
  press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);  // shows the focus on the first button
  press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);  // the locks demo's, to its right
  // Checked before the name is read, since there may be no selection if the presses did not reach
  // the UI.
  ASSERT_NE(game.engine().system<UiSystem>().selectedObject(), nullptr);
  EXPECT_EQ(game.engine().system<UiSystem>().selectedObject()->name(), "LocksDemo");
  press(SDL_CONTROLLER_BUTTON_A);
  game.Frames(10);
  EXPECT_EQ(game.engine().activeSceneName(), "LocksDemo");
}

// ---------------------------------------------------------------- mouse look

float CameraYaw(Engine& engine) {
  SceneObject* camera = engine.Find("Player/Camera");
  // With no camera the yaw is NAN, which fails the EXPECT_NEAR in the test because a comparison
  // with NAN is false.
  if (camera == nullptr) return NAN;
  const Vec3 f = camera->transform().forward();
  // The heading on the ground plane in degrees: 0 along +z and 90 along +x. Looking up or down
  // does not change it until the view is vertical.
  return std::atan2(f.x, f.z) * 57.29578f;
}

TEST_P(UiWindowed, MouseLookTurnsTheViewInBothDemos) {
  if (GetParam().x != 1280) GTEST_SKIP() << "one size is enough";
  for (const char* demo : {"DoorsDemo", "LocksDemo"}) {
    WindowedGame game(demo, GetParam(), std::string("look_") + demo);
    ASSERT_TRUE(game.opened());
    game.Frames(10);
    EXPECT_EQ(game.engine().input().lockState(), CursorLockMode::Locked) << demo;
    const FramePixels before = game.Shot(std::string(demo) + "_look_before");
    const float yaw = CameraYaw(game.engine());
    game.MouseMotion(100, 0);  // 10 units of "Mouse X", 2 degrees each
    game.Frames(2);
    // The remainder takes the short way round the circle: from 175 to -165 the plain difference is
    // -340, which becomes 20. The sign is dropped, so turning either way passes.
    const float turned = std::remainder(CameraYaw(game.engine()) - yaw, 360.0f);
    EXPECT_NEAR(std::fabs(turned), 20, 2) << demo;
    const FramePixels after = game.Shot(std::string(demo) + "_look_after");
    // The loop below indexes both pictures with one counter, so they must be equally large.
    ASSERT_EQ(before.rgba.size(), after.rgba.size());
    size_t changed = 0;
    for (size_t i = 0; i < before.rgba.size(); i += 4) {
      // One channel, red, stands for each four-byte pixel, and differences of up to 12 are
      // ignored, so slight shading changes do not count as a turn.
      changed += std::abs(int(before.rgba[i]) - int(after.rgba[i])) > 12;
    }
    // Bytes / 4 are pixels, and / 20 is a twentieth of them: a 1280x720 picture needs more than
    // 46080 changed pixels.
    EXPECT_GT(changed, before.rgba.size() / 4 / 20) << demo << ": the picture did not turn";
  }
}

// ---------------------------------------------------------------- texts and screenshots

TEST_P(UiWindowed, LocksDemoTextsAreWholeInEveryState) {
  const std::string size = SizeName(GetParam());
  WindowedGame game("LocksDemo", GetParam(), "locks_" + size);
  ASSERT_TRUE(game.opened());
  game.Frames(10);
  // Problems are collected from state to state and judged at the end, so a cut text early on does
  // not keep the later states from being checked and photographed.
  std::vector<std::string> problems = game.TextProblems("start");
  game.Shot("LocksDemo_start_" + size);
  // The note on the wall, looked at from across the corridor: its close-up shows.
  SceneObject* player = game.engine().Find("Player");
  ASSERT_NE(player, nullptr);
  player->transform().set_position({-0.7f, 0.95f, 9});
  if (auto* look = game.engine().Find("Player/Camera")->Find<LookingScript>()) {
    // The view angles are set directly instead of through mouse events, so the aim does not depend
    // on the sensitivity.
    look->mouseLook = {-90, 0};
  }
  game.Frames(10);
  SceneObject* reading = game.engine().Find("Note/Reading");
  ASSERT_NE(reading, nullptr);
  EXPECT_TRUE(reading->Find<Canvas>()->isLive()) << "the note's close-up shows while looked at";
  Text* note = game.engine().Find("Note/Reading/Paper/Text")->Find<Text>();
  ASSERT_NE(note, nullptr);
  // Searching backwards from position 0 can match at the start alone, so this asks whether the
  // text begins with that line. The digits after it are left open.
  EXPECT_EQ(note->text.rfind("The code is\n", 0), 0u) << note->text;
  for (const std::string& p : game.TextProblems("reading the note")) problems.push_back(p);
  game.Shot("LocksDemo_note_" + size);
  // The keypad: a wrong code, then the right one.
  player->transform().set_position({1.0f, 0.95f, 12});
  game.engine().Find("Player/Camera")->Find<LookingScript>()->mouseLook = {90, 0};
  game.Frames(10);
  EXPECT_NE(game.engine().Find("Hud/Prompt"), nullptr) << "the keypad's use prompt";
  game.Shot("LocksDemo_keypad_prompt_" + size);
  game.Call("KeypadUI", "SwitchPadState");
  game.Frames(5);
  // A single digit and Return are entered as the wrong code.
  game.Key(SDLK_1);
  game.Key(SDLK_RETURN);
  game.Frames(3);
  for (const std::string& p : game.TextProblems("wrong code")) problems.push_back(p);
  game.Shot("LocksDemo_keypad_wrong_" + size);
  game.Frames(150);  // the keypad waits a moment after a wrong code
  // The code is read from the level's own object, so the test does not depend on particular
  // digits.
  const auto* pins = game.engine().FindObjectOfType<LEVEL_pins_handler>();
  ASSERT_NE(pins, nullptr);
  ASSERT_FALSE(pins->level_pins.empty());
  // SDL's digit key codes follow one another, so '7' gives SDLK_0 + 7, which is SDLK_7. This holds
  // as long as the pin is made of digits.
  for (char digit : pins->level_pins[0].pin) game.Key(SDLK_0 + (digit - '0'));
  game.Key(SDLK_RETURN);
  game.Frames(3);
  Text* display = game.engine().Find("KeypadUI/Panel/Display")->Find<Text>();
  ASSERT_NE(display, nullptr);
  // Confirms that the keypad reached this state; otherwise the measurement below would be of some
  // other text.
  EXPECT_EQ(display->text, "Code accepted");
  for (const std::string& p : game.TextProblems("code accepted")) problems.push_back(p);
  game.Shot("LocksDemo_keypad_accepted_" + size);
  EXPECT_TRUE(problems.empty()) << Join(problems);
}

TEST_P(UiWindowed, DoorsDemoTextsAreWholeAndTheLockedMessageGoesWhenTheDoorOpens) {
  const std::string size = SizeName(GetParam());
  WindowedGame game("DoorsDemo", GetParam(), "doors_" + size);
  ASSERT_TRUE(game.opened());
  game.Frames(10);
  std::vector<std::string> problems = game.TextProblems("start");
  game.Shot("DoorsDemo_start_" + size);
  // In front of the locked door, looking a little down at its card reader.
  SceneObject* player = game.engine().Find("Player");
  player->transform().set_position({1.0f, 1.0f, 26.4f});
  game.Frames(3);
  game.MouseMotion(0, 100);  // 10 units down
  game.Frames(5);
  // The message is raised through its operation rather than by trying the door, so the check does
  // not depend on the player's aim.
  game.Call("DoorsUI", "ShowHUDMessage");
  game.Frames(3);
  for (const std::string& p : game.TextProblems("locked message")) problems.push_back(p);
  game.Shot("DoorsDemo_reader_" + size);
  // Finding the message here gives the later check its meaning: its absence after UnlockDoor is
  // then a change, not a message that was never there.
  EXPECT_NE(game.engine().Find("HUDMessage"), nullptr);
  game.Call("Door_Locked", "UnlockDoor");
  game.Frames(3);
  EXPECT_EQ(game.engine().Find("HUDMessage"), nullptr) << "the message outlives the unlock";
  EXPECT_TRUE(problems.empty()) << Join(problems);
}

TEST_P(UiWindowed, TitleTextsAreWhole) {
  WindowedGame game("Boot", GetParam(), "boot_" + SizeName(GetParam()));
  ASSERT_TRUE(game.opened());
  game.Frames(5);
  const std::vector<std::string> problems = game.TextProblems("title");
  game.Shot("Boot_" + SizeName(GetParam()));
  EXPECT_TRUE(problems.empty()) << Join(problems);
}

// Runs each test of the fixture once per size and ends its name with the size, such as
// TitleTextsAreWhole/720x1280.
INSTANTIATE_TEST_SUITE_P(Screens, UiWindowed, ::testing::ValuesIn(kSizes),
                         [](const auto& info) { return SizeName(info.param); });

}  // namespace
}  // namespace hg
