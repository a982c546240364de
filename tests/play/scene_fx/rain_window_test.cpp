// The night fixture scene in a real (hidden) window under a virtual display: its rain is a
// particle effect of the render state, and it must show in the drawn frame. Two runs of the
// same seed differ only in the rain (the lamps' timeline is the same), so every pixel that
// changes between them is rain.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/desktop/desktop_app.h"
#include "app/desktop/desktop_options.h"
#include "app/desktop/screenshot.h"
#include "app/game_session.h"
#include "app/headless/input_script.h"
#include "app/headless/options.h"
#include "tests/support/png_pixels.h"
#include "tests/support/window_display.h"

namespace hg {
namespace {

constexpr int kW = 640, kH = 360;
constexpr int kFrames = 90;

// Pixels whose colours differ by more than `by` (summed over the three channels).
int Changed(const FramePixels& a, const FramePixels& b, int by) {
  if (a.rgba.size() != b.rgba.size()) return -1;
  int n = 0;
  for (size_t i = 0; i < a.rgba.size(); i += 4) {
    int d = 0;
    for (size_t c = 0; c < 3; ++c) d += std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c]));
    n += d > by;
  }
  return n;
}

// Runs FxNight as `hollowgate --scene FxNight --frames N --script ... --screenshot FILE` does,
// in a hidden window, and returns the PNG read back from disk.
FramePixels Shoot(const std::string& shot, const std::string& script_text) {
  const std::string dir = std::string(HG_SCREENSHOT_DIR) + "/scene_fx";
  std::filesystem::create_directories(dir);
  const std::string png = dir + "/" + shot + ".png";
  const std::string prefs_dir = dir + "/" + shot + "_save";
  std::filesystem::remove(png);
  std::filesystem::remove_all(prefs_dir);

  Options options;
  options.content = HG_FIXTURE_DIR;
  options.scene = "FxNight";
  options.frames = kFrames;
  options.seed = 3;
  options.prefs = prefs_dir + "/prefs.json";
  options.screenshot = png;
  DesktopConfig config;
  config.width = kW;
  config.height = kH;
  config.hidden = true;
  ApplyCommonOptions(options, options.content, config);

  ParsedScript parsed = ParseInputScript(script_text, shot, options.fps);
  for (const std::string& e : parsed.errors) ADD_FAILURE() << e;
  InputScript script(std::move(parsed.steps), shot);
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
      ADD_FAILURE() << "FxNight did not start";
      return {};
    }
    EXPECT_EQ(app.Run([&session](float dt) { session.Frame(dt); }), 0) << shot;
    EXPECT_TRUE(app.focused()) << "time stood still in " << shot;
    script.Finish(app.framesRun());
    EXPECT_FALSE(script.failed()) << script.failure();
  }
  return test::LoadPng(png);
}

TEST(RainWindow, TheRainIsDrawnInTheFrame) {
  if (!test::HaveDisplay()) GTEST_SKIP() << test::kNoDisplay;
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  const FramePixels rain = Shoot("fx_night_rain", "# the rain falls\n");
  // Stopped at once: its first drops have died long before the last frame.
  const FramePixels dry = Shoot("fx_night_dry", "at 2\ncall Rain ParticleEffect Stop\n");
  ASSERT_EQ(rain.width, kW);
  ASSERT_EQ(dry.width, kW);
  const int drops = Changed(rain, dry, 24);
  EXPECT_GT(drops, 200) << "pixels the rain changed";
}

}  // namespace
}  // namespace hg
