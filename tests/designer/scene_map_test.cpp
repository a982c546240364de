// The map of a shipped level, drawn in a hidden window under a virtual display: the picture is
// not blank, and each marked thing shows in its legend colour where it stands.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "app/desktop/scene_map.h"
#include "tests/support/png_pixels.h"
#include "tests/support/window_display.h"

namespace hg {
namespace {

struct Rgb {
  int r = 0, g = 0, b = 0;
};

Rgb At(const FramePixels& p, Vec2 at) {
  const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
  if (x < 0 || y < 0 || x >= p.width || y >= p.height) return {-999, -999, -999};
  const size_t i = (static_cast<size_t>(y) * p.width + x) * 4;
  return {p.rgba[i], p.rgba[i + 1], p.rgba[i + 2]};
}

bool Near(Rgb a, Rgb b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) <= 24;
}

class SceneMapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::HaveDisplay()) GTEST_SKIP() << test::kNoDisplay;
  }
};

// `--map GamePlayScn_1_Easy --out FILE.png` as the program runs it; the geometry of the same
// drawing tells where to look.
TEST_F(SceneMapTest, MarkedThingsShowInTheirLegendColours) {
  const std::string dir = std::string(HG_SCREENSHOT_DIR) + "/designer";
  std::filesystem::create_directories(dir);
  const std::string png = dir + "/map_easy.png";
  std::filesystem::remove(png);
  Options options;
  options.mode = Options::Mode::Map;
  options.content = HG_CONTENT_DIR;
  options.mapScene = "GamePlayScn_1_Easy";
  options.out = png;
  options.width = 1000;
  options.height = 700;
  ASSERT_EQ(RunSceneMap(options), 0);
  const FramePixels shot = test::LoadPng(png);
  ASSERT_EQ(shot.width, 1000);
  ASSERT_EQ(shot.height, 700);

  SceneMap map;
  std::string error;
  ASSERT_TRUE(DrawSceneMap(HG_CONTENT_DIR, "GamePlayScn_1_Easy", 1000, 700, map, error)) << error;
  EXPECT_EQ(map.pixels.rgba, shot.rgba) << "the same scene draws the same map";

  // Not blank: the map part holds many colours.
  std::set<int> colours;
  for (size_t i = 0; i < shot.rgba.size(); i += 4 * 7) {
    colours.insert(shot.rgba[i] << 16 | shot.rgba[i + 1] << 8 | shot.rgba[i + 2]);
  }
  EXPECT_GT(colours.size(), 12u);

  // The level has every kind of marked thing; at least one of each shows in its swatch's colour
  // (markers may cover one another where things stand close).
  const MapLayer marked[] = {MapLayer::DoorOpen, MapLayer::DoorLocked, MapLayer::KeyCard,
                             MapLayer::Note,     MapLayer::Keypad,     MapLayer::SavePoint,
                             MapLayer::Creature, MapLayer::Loot,       MapLayer::Start};
  for (const MapLayer layer : marked) {
    const auto i = static_cast<size_t>(layer);
    const Rgb swatch = At(shot, map.swatch[i]);
    int seen = 0, shown = 0;
    for (const MapMarker& m : map.features.markers) {
      if (m.layer != layer) continue;
      ++seen;
      shown += Near(At(shot, map.PixelOf(m.at)), swatch);
    }
    EXPECT_GT(seen, 0) << StyleOf(layer).legend << ": none in the level";
    EXPECT_GT(shown, 0) << StyleOf(layer).legend << ": none shows in the legend's colour ("
                        << swatch.r << ", " << swatch.g << ", " << swatch.b << ")";
  }
  // Walls and the navmesh: most wall centres and some navmesh strips show in theirs.
  for (const MapLayer layer : {MapLayer::Wall, MapLayer::NavMesh}) {
    const Rgb swatch = At(shot, map.swatch[static_cast<size_t>(layer)]);
    int seen = 0, shown = 0;
    for (const MapArea& a : map.features.areas) {
      if (a.layer != layer) continue;
      ++seen;
      shown += Near(At(shot, map.PixelOf(a.centre)), swatch);
    }
    EXPECT_GT(shown, seen / 4) << StyleOf(layer).legend << ": " << shown << " of " << seen;
  }
  // The creatures' patrol routes are in the map's data.
  EXPECT_GT(map.features.lines.size(), 0u);
}

TEST_F(SceneMapTest, AnUnknownSceneIsAnErrorAndWritesNothing) {
  const std::string png = std::string(HG_SCREENSHOT_DIR) + "/designer/map_nothing.png";
  std::filesystem::remove(png);
  Options options;
  options.content = HG_CONTENT_DIR;
  options.mapScene = "../NoSuchScene";
  options.out = png;
  EXPECT_EQ(RunSceneMap(options), 1);
  EXPECT_FALSE(std::filesystem::exists(png));
}

}  // namespace
}  // namespace hg
