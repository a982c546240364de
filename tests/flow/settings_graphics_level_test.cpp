/*
 * Tests the quality buttons: a click sets the engine's quality level, stores it in prefs and greys
 * the matching button. Buttons are built with a known colour of their own, so the tests can tell
 * from the images which level is shown as active. The colours follow in the next frame, while the
 * level itself changes within the click.
 */
#include <string>
#include <vector>

#include "core/render/quality.h"
#include "flow/graphics_level.h"
#include "tests/flow/settings_fixture.h"

namespace hg::test {
namespace {

using Level = GraphicsLevel::graphicsLevel;
// Must differ from GraphicsLevel::kActiveColor, or Grey could not tell an active button from an
// idle one.
constexpr Rgba kOwn{0.8f, 0.1f, 0.1f, 1};

class GraphicsLevelTest : public SettingsTest {
 protected:
  GraphicsLevel& LevelButton(const std::string& name, Level level) {
    SceneObject& o = ButtonObject(
        name, kOwn, [&](SceneObject& b) { b.Add<GraphicsLevel>()->_graphicsLevel = level; });
    return *o.Find<GraphicsLevel>();
  }
  /// Which of the buttons are grey, in order.
  std::vector<bool> Grey(const std::vector<GraphicsLevel*>& buttons) const {
    std::vector<bool> out;
    for (const GraphicsLevel* b : buttons) {
      const Rgba c = b->sceneObject().Find<Image>()->color;
      // Each image must have exactly one of the two colours; a tint in between fails here.
      EXPECT_TRUE(c == kOwn || c == GraphicsLevel::kActiveColor);
      out.push_back(c == GraphicsLevel::kActiveColor);
    }
    return out;
  }
};

struct ClickCase {
  const char* label;
  int clicked;  // index into Low, Medium, High, Off (a level outside the table)
  int quality;  // the engine's level afterwards
  std::vector<bool> grey;
};

class QualityButtonsTest : public GraphicsLevelTest,
                           public ::testing::WithParamInterface<ClickCase> {};

TEST_P(QualityButtonsTest, ExactlyTheActiveLevelIsGrey) {
  const ClickCase& c = GetParam();
  // Positions match the level values 0 to 3, which lets `clicked` serve as the index. The cast
  // makes a level that the table does not have.
  std::vector<GraphicsLevel*> buttons = {
      &LevelButton("Low", Level::Low), &LevelButton("Medium", Level::Medium),
      &LevelButton("High", Level::High), &LevelButton("Off", static_cast<Level>(3))};
  Frames(1);
  EXPECT_EQ(Grey(buttons), (std::vector<bool>{false, false, true, false}));  // starts at High

  buttons[static_cast<size_t>(c.clicked)]->OnClick();
  EXPECT_EQ(Quality::GetQualityLevel(), c.quality);
  Frames(1);
  EXPECT_EQ(Grey(buttons), c.grey);
  // A click on the fourth button must not even create the key.
  EXPECT_EQ(prefs.HasKey("QualityLevel"), c.clicked < 3);
  if (c.clicked < 3) {
    EXPECT_EQ(prefs.GetInt("QualityLevel"), c.quality);
  }
}

// The start is High (2), so the last case expects exactly the starting picture.
const ClickCase kClickCases[] = {
    {"Low", 0, 0, {true, false, false, false}},
    {"Medium", 1, 1, {false, true, false, false}},
    {"High", 2, 2, {false, false, true, false}},
    {"OutsideTheTableDoesNothing", 3, 2, {false, false, true, false}},
};
INSTANTIATE_TEST_SUITE_P(Cases, QualityButtonsTest, ::testing::ValuesIn(kClickCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(GraphicsLevelTest, TheChosenLevelSurvivesARestart) {
  // Stores level 1, which the second engine has to find.
  LevelButton("Medium", Level::Medium).OnClick();
  {
    Engine next_run;  // a new process: the engine starts at High again
    EXPECT_EQ(Quality::GetQualityLevel(), 2);
    SceneObject& o = next_run.CreateObject("High");
    o.Add<Image>();
    o.Add<Button>();
    o.Add<GraphicsLevel>()->_graphicsLevel = Level::High;
    // Creating a button is enough to restore the stored level, with no frame or click. The
    // button's own level, High (2), must not win over the stored 1.
    EXPECT_EQ(Quality::GetQualityLevel(), 1);
  }
}

TEST_F(GraphicsLevelTest, ADamagedStoredLevelIsIgnored) {
  // Levels run from 0 to 2, so 9 must leave the starting level in place.
  prefs.SetInt("QualityLevel", 9);
  LevelButton("Low", Level::Low);
  EXPECT_EQ(Quality::GetQualityLevel(), 2);
}

// Frames run before and after the click, so the colouring also has to cope with the absent image.
TEST_F(GraphicsLevelTest, AButtonWithoutAnImageStillSetsTheLevel) {
  GraphicsLevel& g = *Build("Bare", [](SceneObject& o) {
                        o.Add<GraphicsLevel>()->_graphicsLevel = Level::Low;
                      }).Find<GraphicsLevel>();
  Frames(1);
  g.OnClick();
  Frames(1);
  EXPECT_EQ(Quality::GetQualityLevel(), 0);
}

}  // namespace
}  // namespace hg::test
