// The watch in a real (hidden) window under a virtual display: a faulty edit puts the faults on
// screen over the running scene, and the mend takes them off again.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/designer/scene_watch.h"
#include "app/desktop/desktop_app.h"
#include "app/desktop/desktop_options.h"
#include "app/game_session.h"
#include "tests/support/window_display.h"

namespace hg {
namespace {

namespace fs = std::filesystem;

// Swaps the first occurrence of `from` in the file. A missing text fails the test but returns only
// from this helper, leaving the file as it was.
void Replace(const fs::path& file, const std::string& from, const std::string& to) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  // The reader lets go of the file before it is opened again for truncating.
  in.close();
  std::string text = s.str();
  const size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  text.replace(at, from.size(), to);
  const auto before = fs::last_write_time(file);
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
  // Two seconds on, so the edit shows as a new time even where the file system keeps coarse
  // stamps.
  fs::last_write_time(file, before + std::chrono::seconds(2));
}

// Light pixels (text) in the bottom quarter of the picture.
int LightPixelsAtTheBottom(const FramePixels& p) {
  int n = 0;
  for (int y = p.height * 3 / 4; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x) {
      // Four bytes a pixel, rows packed without padding. At a height of 360 the rows counted are
      // 270 to 359.
      const uint8_t* c = &p.rgba[(static_cast<size_t>(y) * p.width + x) * 4];
      n += c[0] > 160 && c[1] > 120;
    }
  }
  return n;
}

TEST(WatchWindow, FaultsShowOnScreenUntilMended) {
  if (!test::HaveDisplay()) GTEST_SKIP() << test::kNoDisplay;
  // Set before the app opens, so the test needs no sound device.
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  const fs::path dir = fs::path(::testing::TempDir()) / "designer_watch_window";
  fs::remove_all(dir);
  fs::create_directories(dir);
  // The edits below go to this copy and leave the shared fixture as it is.
  fs::copy(HG_FIXTURE_DIR, dir / "content", fs::copy_options::recursive);
  const fs::path scene = dir / "content" / "scenes" / "Watched.json";

  Options options;
  options.content = (dir / "content").string();
  options.scene = "Watched";
  options.prefs = (dir / "save" / "prefs.json").string();
  options.watch = true;
  DesktopConfig config;
  config.width = 640;
  config.height = 360;
  config.hidden = true;
  ApplyCommonOptions(options, options.content, config);

  // The watch reads this variable through its clock function, so time passes for it only when the
  // test moves it.
  std::chrono::steady_clock::time_point now{};
  GameSession session(options);
  std::unique_ptr<SceneWatch> watch;  // outlives the session's close
  {
    // The inner block ends the app before the session is closed.
    DesktopApp app(session.engine(), config);
    std::string error;
    ASSERT_TRUE(app.Open(error)) << error;
    ASSERT_TRUE(session.Begin());
    watch = std::make_unique<SceneWatch>(session, 0, [&now] { return now; });
    const auto frame = [&](float dt) {
      session.Frame(dt);
      watch->AfterFrame();
    };
    const auto shot = [&] {
      // A second further on, the watch is due to look at its files again.
      now += std::chrono::seconds(1);
      app.CaptureNextFrame();
      app.Step(frame, 1.0f / 60);
      // The watch acts after the session's frame, so a second frame is drawn and its picture is
      // the one returned: by then a reload or a fault panel has had a full frame to show.
      app.CaptureNextFrame();
      app.Step(frame, 1.0f / 60);
      return app.lastPixels();
    };
    const FramePixels clean = shot();
    Replace(scene, "\"startMessage\"", "\"startMesage\"");
    const FramePixels faulty = shot();
    EXPECT_EQ(watch->refusals(), 1);
    Replace(scene, "\"startMesage\"", "\"startMessage\"");
    const FramePixels mended = shot();
    EXPECT_EQ(watch->reloads(), 1);

    ASSERT_EQ(faulty.width, clean.width);
    // The scene may have light pixels of its own, so the clean picture is the base and the fault
    // text must add more than 200.
    EXPECT_GT(LightPixelsAtTheBottom(faulty), LightPixelsAtTheBottom(clean) + 200)
        << "no fault text at the bottom of the screen";
    // Equal counts mean that no fault text is left over after the mend.
    EXPECT_EQ(LightPixelsAtTheBottom(mended), LightPixelsAtTheBottom(clean));
  }
  session.Close();
  watch.reset();
  fs::remove_all(dir);
}

}  // namespace
}  // namespace hg
