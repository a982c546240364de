// The shipped demo scenes in a real (hidden) window under a virtual display: each run is the
// windowed game's own path (a game session, an input script fed at the fixed interval, the
// screenshot written after N frames), and the checks read the PNG back from disk. Screenshots
// stay in the build tree's screenshots/<test name>/ folders for a person to look at.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/desktop/desktop_app.h"
#include "app/desktop/desktop_options.h"
#include "app/game_session.h"
#include "app/headless/input_script.h"
#include "app/headless/options.h"
#include "tests/support/png_pixels.h"
#include "tests/support/window_display.h"

namespace hg {
namespace {

constexpr int kW = 1280, kH = 720;

// A region as fractions of the frame, so that the checks hold at any window size.
struct Region {
  double x0, y0, x1, y1;
};

int PixelX(const FramePixels& p, double f) {
  return std::clamp(static_cast<int>(f * p.width), 0, p.width);
}
int PixelY(const FramePixels& p, double f) {
  return std::clamp(static_cast<int>(f * p.height), 0, p.height);
}

uint32_t Rgb(const FramePixels& p, int x, int y) {
  const size_t i = (static_cast<size_t>(y) * p.width + x) * 4;
  return p.rgba[i] | (p.rgba[i + 1] << 8) | (p.rgba[i + 2] << 16);
}

int Luma(uint32_t c) {
  return (299 * int(c & 0xff) + 587 * int((c >> 8) & 0xff) + 114 * int((c >> 16) & 0xff)) / 1000;
}

// Mean absolute difference per colour channel (0..255) of two frames within a region.
double Difference(const FramePixels& a, const FramePixels& b, Region r = {0, 0, 1, 1}) {
  double sum = 0;
  int n = 0;
  for (int y = PixelY(a, r.y0); y < PixelY(a, r.y1); ++y) {
    for (int x = PixelX(a, r.x0); x < PixelX(a, r.x1); ++x, ++n) {
      const uint32_t ca = Rgb(a, x, y), cb = Rgb(b, x, y);
      for (int s = 0; s < 24; s += 8)
        sum += std::abs(int((ca >> s) & 0xff) - int((cb >> s) & 0xff));
    }
  }
  return n == 0 ? 0 : sum / (3.0 * n);
}

// Pixels of a region that are brighter in `b` than in `a` by more than `by` (text drawn over the
// view lights up pixels that were dark).
int Brightened(const FramePixels& a, const FramePixels& b, Region r, int by) {
  int n = 0;
  for (int y = PixelY(a, r.y0); y < PixelY(a, r.y1); ++y) {
    for (int x = PixelX(a, r.x0); x < PixelX(a, r.x1); ++x) {
      if (Luma(Rgb(b, x, y)) - Luma(Rgb(a, x, y)) > by) ++n;
    }
  }
  return n;
}

// Pixels of a region whose colours in `a` and `b` differ by more than `by` (summed over the three
// channels).
int Changed(const FramePixels& a, const FramePixels& b, Region r, int by) {
  int n = 0;
  for (int y = PixelY(a, r.y0); y < PixelY(a, r.y1); ++y) {
    for (int x = PixelX(a, r.x0); x < PixelX(a, r.x1); ++x) {
      const uint32_t ca = Rgb(a, x, y), cb = Rgb(b, x, y);
      int d = 0;
      for (int s = 0; s < 24; s += 8) d += std::abs(int((ca >> s) & 0xff) - int((cb >> s) & 0xff));
      n += d > by;
    }
  }
  return n;
}

struct ColourCount {
  size_t distinct = 0;
  double commonest_share = 0;  // of the most frequent colour, 0..1
};

ColourCount CountColours(const FramePixels& p) {
  std::unordered_map<uint32_t, int> counts;
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x) ++counts[Rgb(p, x, y)];
  }
  int top = 0;
  for (const auto& [colour, n] : counts) top = std::max(top, n);
  return {counts.size(), static_cast<double>(top) / (static_cast<double>(p.width) * p.height)};
}

std::string ShotDir() {
  std::filesystem::create_directories(HG_SCREENSHOT_DIR);
  return HG_SCREENSHOT_DIR;
}

struct DemoRun {
  const char* scene;
  const char* shot;  // file name without .png; also names the run's save folder
  int frames;
  const char* script;  // input script text; its checks must all pass
};

// Runs a demo scene as `hollowgate --scene S --frames N --script F --screenshot FILE` does,
// in a hidden window (a shown one could lose the focus to a neighbouring test's window on the
// shared display, and time stands still without focus), and returns the PNG read from disk.
FramePixels Shoot(const DemoRun& run) {
  // Tests run in parallel and several shoot the same run: each test has files of its own.
  std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  std::replace_if(
      test.begin(), test.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); },
      '_');
  const std::string dir = ShotDir() + "/" + test;
  std::filesystem::create_directories(dir);
  const std::string png = dir + "/" + run.shot + ".png";
  const std::string prefs_dir = dir + "/" + run.shot + "_save";
  std::filesystem::remove(png);
  std::filesystem::remove_all(prefs_dir);  // every run starts from a fresh save

  Options options;
  options.content = HG_CONTENT_DIR;
  options.scene = run.scene;
  options.frames = run.frames;
  options.seed = 1;
  options.prefs = prefs_dir + "/prefs.json";
  options.screenshot = png;
  DesktopConfig config;
  config.width = kW;
  config.height = kH;
  config.hidden = true;
  ApplyCommonOptions(options, options.content, config);

  ParsedScript parsed = ParseInputScript(run.script, run.shot, options.fps);
  for (const std::string& e : parsed.errors) ADD_FAILURE() << e;
  InputScript script(std::move(parsed.steps), run.shot);
  {
    GameSession session(options);
    DesktopApp app(session.engine(), config);
    std::string error;
    if (!app.Open(error)) {
      ADD_FAILURE() << error;
      return {};
    }
    app.set_scriptFeeder(&script);
    if (!session.Begin()) {
      ADD_FAILURE() << run.scene << " did not start";
      return {};
    }
    EXPECT_EQ(app.Run([&session](float dt) { session.Frame(dt); }), 0) << run.shot;
    EXPECT_EQ(app.framesRun(), run.frames) << run.shot;
    EXPECT_TRUE(app.focused()) << "time stood still in " << run.shot;
    script.Finish(app.framesRun());
    EXPECT_FALSE(script.failed()) << script.failure();
  }  // the window goes before the session closes, as in the game
  const FramePixels p = test::LoadPng(png);
  EXPECT_EQ(p.width, kW) << png;
  EXPECT_EQ(p.height, kH) << png;
  return p;
}

class DemoShots : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::HaveDisplay()) GTEST_SKIP() << test::kNoDisplay;
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);  // a mixer without a sound card
  }
};

// The player stands still at the start of the DoorsDemo corridor, facing Door_Auto 4 m ahead.
// Every run lasts as long, so that anything timed in the scene is at the same point.
constexpr int kDoorsFrames = 90;
constexpr DemoRun kDoorsStill{"DoorsDemo", "doors_demo_closed", kDoorsFrames,
                              "at 89\n"
                              "expect-no-log Door_Auto: opening\n"};
constexpr DemoRun kDoorsOpen{"DoorsDemo", "doors_demo_open", kDoorsFrames,
                             "at 2\n"
                             "call Door_Auto DoorMain UEI_TryToOpen 0\n"
                             "at 89\n"
                             "expect-log Door_Auto: opened\n"
                             "expect-no-log Door_Auto: closing\n"};
constexpr DemoRun kDoorsMessage{"DoorsDemo", "doors_demo_message", kDoorsFrames,
                                "at 80\n"
                                "call DoorsUI MessengerClass ShowHUDMessage\n"};

// LocksDemo: the player stands at the start; the keypad panel is opened by a call.
constexpr int kLocksFrames = 60;
constexpr DemoRun kLocksStill{"LocksDemo", "locks_demo", kLocksFrames, "# stand still\n"};
constexpr DemoRun kLocksPanel{"LocksDemo", "locks_demo_keypad", kLocksFrames,
                              "at 30\n"
                              "call KeypadUI PINpad SwitchPadState\n"};

// Where Door_Auto's leaf is seen from the start, and a strip of the left wall next to the camera
// that no door reaches.
constexpr Region kDoorway{0.43, 0.45, 0.57, 0.8};
constexpr Region kLeftWall{0.0, 0.3, 0.08, 0.7};
// The top band the HUD message is drawn in (clear of the crosshair and the use icon in the
// middle), and the lower left of the view below it.
constexpr Region kMessageBand{0.3, 0.04, 0.7, 0.16};
constexpr Region kLowerLeft{0.02, 0.75, 0.25, 0.98};
// The keypad panel in the middle of the screen, and the right edge beside it.
constexpr Region kPanel{0.42, 0.2, 0.58, 0.8};
constexpr Region kBesidePanel{0.8, 0.2, 0.98, 0.8};

class DemoFrameIsDrawn : public DemoShots, public ::testing::WithParamInterface<DemoRun> {};

TEST_P(DemoFrameIsDrawn, WithManyColoursAndNoSingleColourDominating) {
  const FramePixels p = Shoot(GetParam());
  ASSERT_FALSE(p.rgba.empty());
  const ColourCount c = CountColours(p);
  // A lit corridor of walls, floor, ceiling and doors shades into hundreds of colours; a blank,
  // black or sky-only frame has a handful, one of them covering most of the screen.
  EXPECT_GT(c.distinct, 200u) << GetParam().shot << " looks blank";
  EXPECT_LT(c.commonest_share, 0.35) << GetParam().shot << " is mostly one colour";
  // Nothing is blown out to white or lost in black over most of the view.
  int dark = 0, bright = 0;
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x) {
      const int l = Luma(Rgb(p, x, y));
      dark += l < 6;
      bright += l > 250;
    }
  }
  const double n = static_cast<double>(p.width) * p.height;
  EXPECT_LT(dark / n, 0.5) << GetParam().shot << " is mostly black";
  EXPECT_LT(bright / n, 0.1) << GetParam().shot << " is blown out";
}

INSTANTIATE_TEST_SUITE_P(Demos, DemoFrameIsDrawn, ::testing::Values(kDoorsStill, kLocksStill),
                         [](const auto& info) { return std::string(info.param.scene); });

TEST_F(DemoShots, DoorsDemoFirstDoorOpenLooksDifferentFromClosed) {
  const FramePixels closed = Shoot(kDoorsStill);
  const FramePixels open = Shoot(kDoorsOpen);
  ASSERT_FALSE(closed.rgba.empty());
  ASSERT_FALSE(open.rgba.empty());
  // The leaf swings out of the doorway and the corridor behind it shows.
  EXPECT_GT(Difference(closed, open, kDoorway), 8.0);
  // Same camera pose, same lights: the wall beside the camera is unchanged.
  EXPECT_LT(Difference(closed, open, kLeftWall), 0.5);
}

TEST_F(DemoShots, DoorsDemoHudMessageShowsOverTheView) {
  const FramePixels plain = Shoot(kDoorsStill);
  const FramePixels message = Shoot(kDoorsMessage);
  ASSERT_FALSE(plain.rgba.empty());
  ASSERT_FALSE(message.rgba.empty());
  // "The door is locked." in the top band: the glyphs' pixels stand out of the view behind.
  EXPECT_GT(Changed(plain, message, kMessageBand, 45), 400);
  EXPECT_LT(Difference(plain, message, kLowerLeft), 0.5);
}

TEST_F(DemoShots, LocksDemoKeypadPanelShowsItsKeysAndLabels) {
  const FramePixels plain = Shoot(kLocksStill);
  const FramePixels panel = Shoot(kLocksPanel);
  ASSERT_FALSE(plain.rgba.empty());
  ASSERT_FALSE(panel.rgba.empty());
  EXPECT_GT(Difference(plain, panel, kPanel), 8.0);
  // The white key labels (digits, "<", "OK") stand out of the dark keys.
  EXPECT_GT(Brightened(plain, panel, kPanel, 100), 300);
  EXPECT_LT(Difference(plain, panel, kBesidePanel), 0.5);
}

}  // namespace
}  // namespace hg
