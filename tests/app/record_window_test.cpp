// A window run played with device events (keyboard, mouse, wheel, a touch), recorded, and the
// recording replayed by `hollowgate --headless`: the two logs are the same line for line, frame
// numbers and times included. Lines only a window logs are dropped before the comparison: the
// window's size and driver, "no sound device", "gamepad connected", and pictures the window could
// not draw (the touch controls' icons, which this fixture does not ship).

#include <SDL2/SDL.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/desktop/desktop_app.h"
#include "app/desktop/input_recorder.h"
#include "app/game_session.h"
#include "app/headless/log_printer.h"
#include "app/headless/options.h"
#include "tests/support/window_display.h"

namespace hg {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> GameLines(const fs::path& log) {
  std::vector<std::string> out;
  std::ifstream in(log);
  for (std::string line; std::getline(in, line);) {
    for (const char* window_only :
         {"] window ", "] no sound device", "] gamepad connected", "] cannot read picture "}) {
      if (line.find(window_only) != std::string::npos) line.clear();
    }
    if (!line.empty()) out.push_back(line);
  }
  return out;
}

void Push(SDL_Event e) {
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

void PushKey(SDL_Keycode key, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = key;
  Push(e);
}

void PushMouse(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x, e.motion.y = y;
  } else {
    e.button.button = SDL_BUTTON_LEFT, e.button.x = x, e.button.y = y;
  }
  Push(e);
}

void PushFinger(Uint32 type, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = 7;
  e.tfinger.x = x, e.tfinger.y = y;
  Push(e);
}

constexpr int kW = 640, kH = 480;
constexpr int64_t kFrames = 30;

// Window pixels (origin upper left) of the fixture's "Left" button: 200 px left of the middle.
constexpr int kButtonX = kW / 2 - 200, kButtonY = kH / 2;

// The device's input, before frame `frame` runs.
void PlayBefore(int64_t frame) {
  switch (frame) {
    case 3:
      PushMouse(SDL_MOUSEMOTION, kButtonX, kButtonY);
      PushMouse(SDL_MOUSEBUTTONDOWN, kButtonX, kButtonY);
      break;
    case 4:
      PushMouse(SDL_MOUSEBUTTONUP, kButtonX, kButtonY);
      break;
    case 6:
      PushKey(SDLK_e, true);
      PushKey(SDLK_SPACE, true);
      break;
    case 7:
      PushKey(SDLK_e, false);
      PushKey(SDLK_SPACE, false);
      break;
    case 8:
      PushKey(SDLK_KP_5, true);
      PushKey(SDLK_KP_5, false);
      break;
    case 10:
      PushKey(SDLK_w, true);
      break;
    case 12: {
      SDL_Event e{};
      e.type = SDL_MOUSEWHEEL;
      e.wheel.y = 2;
      Push(e);
      break;
    }
    case 14:
      PushKey(SDLK_w, false);
      break;
    case 16:  // a finger on the same button: touch goes through the touch controls
      PushFinger(SDL_FINGERDOWN, static_cast<float>(kButtonX) / kW,
                 static_cast<float>(kButtonY) / kH);
      break;
    case 17:
      PushFinger(SDL_FINGERUP, static_cast<float>(kButtonX) / kW,
                 static_cast<float>(kButtonY) / kH);
      break;
    default:
      break;
  }
}

TEST(RecordWindow, TheRecordingReplaysHeadlessWithTheSameLog) {
  if (!test::HaveDisplay()) GTEST_SKIP() << test::kNoDisplay;
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  const fs::path dir = fs::path(HG_RECORD_OUT_DIR) / "record_window";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path recording = dir / "run.txt", window_log = dir / "window.log";

  Options options;
  options.content = HG_RECORD_FIXTURE;
  options.seed = 5;
  options.prefs = (dir / "window_save" / "prefs.json").string();
  options.record = recording.string();
  DesktopConfig config;
  config.width = kW;
  config.height = kH;
  config.hidden = true;
  ApplyCommonOptions(options, options.content, config);
  ASSERT_TRUE(config.recording);
  {
    std::FILE* log = std::fopen(window_log.c_str(), "w");
    ASSERT_NE(log, nullptr);
    {
      const LogPrinter printer(log, true);
      InputRecorder recorder;
      std::string error;
      ASSERT_TRUE(recorder.Open(options.record, "", error)) << error;
      recorder.WriteHeader({options.content, "", 5, options.fps, options.prefs, false, ""});
      GameSession session(options);
      DesktopApp app(session.engine(), config);
      ASSERT_TRUE(app.Open(error)) << error;
      app.set_recorder(&recorder);
      ASSERT_TRUE(session.Begin());
      const auto frame = [&session](float dt) { session.Frame(dt); };
      // Only focused frames run while recording; a window that never had focus cannot play.
      for (int tries = 0; app.framesRun() < kFrames && tries < 10 * kFrames; ++tries) {
        PlayBefore(app.framesRun() + 1);
        ASSERT_TRUE(app.Step(frame, config.fixedInterval));
      }
      ASSERT_EQ(app.framesRun(), kFrames);
      ASSERT_TRUE(recorder.Finish(app.framesRun(), error)) << error;
    }
    std::fclose(log);
  }

  const fs::path replay_log = dir / "replay.log";
  const std::string command = std::string(HG_GAME_RUN) + " --headless --content " +
                              HG_RECORD_FIXTURE + " --seed 5 --script " + recording.string() +
                              " --prefs " + (dir / "replay_save" / "prefs.json").string() +
                              " --log-frames --log " + replay_log.string() + " > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;

  const std::vector<std::string> window = GameLines(window_log);
  // What the fixture logs for the mouse click, the keys and the finger: the comparison is of
  // a run that did something.
  std::string all;
  for (const std::string& l : window) all += l + "\n";
  for (const char* text : {"record: left button", "record: fire", "record: use", "record: jump",
                           "record: keypad five"}) {
    EXPECT_NE(all.find(std::string("] ") + text + "\n"), std::string::npos) << text << "\n" << all;
  }
  EXPECT_EQ(window, GameLines(replay_log));
}

}  // namespace
}  // namespace hg
