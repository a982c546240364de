// The dialog boxes of the playthrough level hold their lines at landscape phone and tablet
// aspect ratios. The runtime has no font metrics (the front end draws text), so the check
// budgets a generous average glyph width and one spare line for word breaks.

#include <cmath>
#include <memory>
#include <string>

#include "core/content/content_kinds.h"
#include "core/content/content_library.h"
#include "core/content/scene_service.h"
#include "core/ui/canvas.h"
#include "core/ui/ui_rect.h"
#include "story/story_mode.h"
#include "tests/story/story_fixture.h"

namespace hg::test {
namespace {

/// Average advance of a glyph of Liberation Sans (the built-in font's stand-in) in ems, rounded
/// up from about 0.5 for mixed text.
constexpr float kGlyphEm = 0.6f;
/// Line height in ems.
constexpr float kLineEm = 1.2f;

struct ScreenCase {
  const char* name;
  Vec2 screen;
};

class DialogFitTest : public StoryTest, public ::testing::WithParamInterface<ScreenCase> {
 protected:
  DialogFitTest() {
    RegisterContentKinds(TypeRegistry::Global());
    std::vector<ContentFault> faults;
    content = ContentLibrary::Open(HG_STORY_PLAY_FIXTURE, faults);
    EXPECT_TRUE(faults.empty());
    SceneService::Of(engine).set_content(content.get());
  }
  std::unique_ptr<ContentLibrary> content;
};

/// Lines `text` takes in a box `width` pixels wide at `font_px`, plus one for word breaks.
int LinesNeeded(const std::string& text, float width, float font_px) {
  const float per_line = std::floor(width / (kGlyphEm * font_px));
  if (per_line < 1) return 1000;
  return static_cast<int>(std::ceil(static_cast<float>(text.size()) / per_line)) + 1;
}

TEST_P(DialogFitTest, EveryLineWrapsInsideItsBoxWithoutBeingCut) {
  ASSERT_TRUE(SceneService::Of(engine).LoadNow("StoryLevel"));
  const StoryMode* story = engine.FindObjectOfType<StoryMode>();
  ASSERT_NE(story, nullptr);
  const Vec2 screen = GetParam().screen;
  for (int speaker = 0; speaker < 2; ++speaker) {
    const Text& text = *(speaker == 0 ? story->dialogTxtA : story->dialogTxtB);
    EXPECT_EQ(text.horizontalOverflow, TextWrap::Wrap) << "lines break at the box's width";
    EXPECT_EQ(text.verticalOverflow, VerticalWrapMode::Overflow) << "no line is ever cut off";
    const Rect box = text.uiRect().ScreenRect(screen);
    EXPECT_GE(box.x, 0);
    EXPECT_GE(box.y, 0);
    EXPECT_LE(box.x + box.width, screen.x);
    EXPECT_LE(box.y + box.height, screen.y);
    const Canvas* canvas = text.sceneObject().FindInParents<Canvas>();
    ASSERT_NE(canvas, nullptr);
    const float font_px = static_cast<float>(text.fontSize) * canvas->ScaleFactorFor(screen);
    for (int i = 1; i <= story->dialogNumber; ++i) {
      const std::string& line = speaker == 0 ? story->LineA(i) : story->LineB(i);
      const int lines = LinesNeeded(line, box.width, font_px);
      EXPECT_LE(static_cast<float>(lines) * kLineEm * font_px, box.height)
          << (speaker == 0 ? "A" : "B") << i << " needs " << lines << " lines in a box of "
          << box.width << " x " << box.height << " px";
    }
  }
}

const ScreenCase kScreens[] = {
    {"Phone16x9", {1920, 1080}},   {"Phone19_5x9", {2340, 1080}}, {"Phone20x9", {2400, 1080}},
    {"Phone18_5x9", {2960, 1440}}, {"SmallPhone", {1280, 720}},   {"Phone21x9", {2520, 1080}},
    {"Tablet4x3", {2048, 1536}},   {"Tablet16x10", {1920, 1200}},
};
INSTANTIATE_TEST_SUITE_P(Screens, DialogFitTest, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hg::test
