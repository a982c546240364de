/*
 * Checks what the UI gives the renderer: the order and content of the draw list, tinted colours
 * and the boxes asked for anew in each frame. Canvases and elements are built with the UiTest
 * helpers, then BuildDrawList turns them into a flat list for a given screen size, back to front.
 * The last tests cover the type registry, through which scene data creates components and sets
 * fields, and the built-in font.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/ui/gui.h"
#include "tests/core_ui/ui_fixture.h"

namespace hg::test {
namespace {

// Boils items down to strings so a whole order can be compared at once. Text carries its words,
// while images all read the same.
std::vector<std::string> Names(const std::vector<UiDrawItem>& items) {
  std::vector<std::string> out;
  for (const UiDrawItem& item : items) {
    out.push_back(item.kind == UiDrawItem::Kind::Text ? "text:" + std::string(item.text) : "image");
  }
  return out;
}

TEST_F(UiTest, DrawListFollowsCanvasOrderThenHierarchyAndShowsOnlyShownElements) {
  // Made first but with the higher sorting order, so its title must still come last; creation
  // order between canvases must not decide.
  Canvas& front = MakeCanvas("Front", 1);
  Canvas& back = MakeCanvas("Back", 0);
  UiRect& box = MakeRect(back.sceneObject(), "Box", {0.5f, 0.5f}, {100, 50});
  Image* image = box.sceneObject().Add<Image>();
  image->type = ImageType::Filled;
  image->set_fillAmount(0.4f);
  Text* label =
      MakeRect(box.sceneObject(), "Label", {0.5f, 0.5f}, {80, 20}).sceneObject().Add<Text>();
  label->text = "behind";
  Text* hidden = MakeRect(back.sceneObject(), "Hidden", {0, 0}, {80, 20}).sceneObject().Add<Text>();
  hidden->text = "hidden";
  hidden->set_enabled(false);
  Text* title =
      MakeRect(front.sceneObject(), "Title", {0.5f, 0.9f}, {160, 30}).sceneObject().Add<Text>();
  title->text = "front";
  title->alignment = TextAlign::MiddleCenter;

  const std::vector<UiDrawItem>& items = ui().BuildDrawList({1600, 1200});
  // Within a canvas a parent precedes its children, so the box image comes before its label. The
  // disabled text is left out altogether.
  ASSERT_EQ(Names(items), (std::vector<std::string>{"image", "text:behind", "text:front"}));
  // At scale 2 the 100 x 50 box becomes 200 x 100 around the screen centre (800, 600), so its
  // lower-left corner is (700, 550).
  EXPECT_EQ(items[0].rect, (Rect{700, 550, 200, 100}));
  EXPECT_EQ(items[0].imageType, ImageType::Filled);
  EXPECT_FLOAT_EQ(items[0].fillAmount, 0.4f);
  EXPECT_EQ(items[0].sprite, nullptr);
  EXPECT_EQ(items[2].font, Font::Builtin("Arial.ttf"));  // no font set: the built-in one
  EXPECT_FLOAT_EQ(items[2].fontSize, 28);                // 14 at canvas scale 2
  EXPECT_EQ(items[2].alignment, TextAlign::MiddleCenter);
  EXPECT_EQ(items[2].sortingOrder, 1);

  hidden->set_enabled(true);  // a message shown at the end of its frame
  // Switching the box off takes its label along, while the newly enabled text appears without a
  // frame being run in between.
  box.sceneObject().SetActive(false);
  EXPECT_EQ(Names(ui().BuildDrawList({1600, 1200})),
            (std::vector<std::string>{"text:hidden", "text:front"}));
}

TEST_F(UiTest, DrawnColourIsTheImageColourTimesTheButtonTint) {
  Canvas& canvas = MakeCanvas("Canvas", 0);
  Button& b = MakeButton(canvas, "B", nullptr);
  b.image()->color = {1, 0.5f, 0.5f, 1};
  b.interactable = false;
  // A frame runs between the change and the build so the button can take its disabled tint; the
  // position given lies off the screen.
  Frame({-1, -1});
  const UiDrawItem& item = ui().BuildDrawList().at(0);
  // Read from the button instead of written as numbers, so the check holds when the default tint
  // changes. Green, for example, must be 0.5 * d.g.
  const Rgba d = b.colors.disabledColor;
  EXPECT_FLOAT_EQ(item.color.r, d.r);
  EXPECT_FLOAT_EQ(item.color.g, 0.5f * d.g);
  EXPECT_FLOAT_EQ(item.color.a, d.a);
}

class ErrorBox : public GameComponent {
 public:
  bool show = true;
  void OnFrame() override {
    if (!show) return;
    GuiStyle style;
    style.fontSize = 40;
    style.alignment = TextAlign::MiddleCenter;
    const Vec2 screen = engine().input().screenSize();
    // Measured from the top left: on an 800 x 600 screen this gives x = 400 - 200 = 200 and y =
    // 300 - 200 = 100.
    Gui::Box({screen.x / 2 - 200, screen.y / 2 - 200, 400, 150},
             "Video Not Avaiable!\n Try again later", style);
  }
};

TEST_F(UiTest, GuiBoxesLastOneFrameAndUseTheLowerLeftOrigin) {
  ErrorBox* box = engine.CreateObject("Ads").Add<ErrorBox>();
  // Two frames ask for the same box twice; a list that was not emptied in between would hold two
  // entries.
  engine.Frame(1 / 60.f);
  engine.Frame(1 / 60.f);
  const GuiBoxList& boxes = ui().guiBoxes();
  ASSERT_EQ(boxes.size(), 1u);  // asked for every frame, kept once
  // Top-left (200, 100) from the top of an 800 x 600 screen: lower-left y = 600 - 100 - 150.
  EXPECT_EQ(boxes[0].rect, (Rect{200, 350, 400, 150}));
  EXPECT_EQ(boxes[0].text, "Video Not Avaiable!\n Try again later");
  EXPECT_EQ(boxes[0].fontSizeOrDefault(), 40);
  box->show = false;
  engine.Frame(1 / 60.f);
  EXPECT_TRUE(ui().guiBoxes().empty());
}

TEST(UiKindsTest, RegistrationIsIdempotentAndFieldsReadFromSceneData) {
  TypeRegistry& registry = TypeRegistry::Global();
  RegisterUiKinds(registry);
  // Counted after a first registration, because the registry is global and other tests may have
  // filled it already.
  const size_t kinds = registry.Kinds().size();
  RegisterUiKinds(registry);
  EXPECT_EQ(registry.Kinds().size(), kinds);

  for (const char* name : {"Canvas", "CanvasScale", "UiRect", "Text", "Image", "Button", "Slider",
                           "Scrollbar", "UiFocus"}) {
    EXPECT_NE(registry.FindKind(name), nullptr) << name;
  }
  const ComponentKind* image_kind = registry.FindKind("Image");
  ASSERT_NE(image_kind, nullptr);
  EXPECT_TRUE(image_kind->IsA("UiGraphic"));
  EXPECT_EQ(registry.FindKind("UiGraphic")->create, nullptr);  // a base, not placeable

  // fillAmount from scene data goes through the clamping setter; enums read by name.
  Engine engine;
  SceneObject& o = engine.CreateObject("Bar");
  Image* image = o.Add<Image>();
  std::vector<ContentFault> faults;
  ReadContext ctx;
  ctx.faults = &faults;
  const ComponentKind* owner = nullptr;
  // FindField also reports the kind that declares the field, which may be a base. The read
  // function needs the component cast to that kind, hence the call through owner.
  const FieldInfo* fill = image_kind->FindField("fillAmount", &owner);
  ASSERT_NE(fill, nullptr);
  // A number out of range is accepted and clamped to 1, not reported; the fault list is still
  // empty at the end.
  EXPECT_TRUE(fill->read(owner->cast(*image), nlohmann::json(3.5), ctx));
  EXPECT_EQ(image->fillAmount(), 1);
  Text* text = o.Add<Text>();
  // This overwrites owner, so the cast below goes with the Text field and no longer with the one
  // of Image.
  const FieldInfo* align = registry.FindKind("Text")->FindField("alignment", &owner);
  ASSERT_NE(align, nullptr);
  EXPECT_TRUE(align->read(owner->cast(*text), nlohmann::json("LowerRight"), ctx));
  EXPECT_EQ(text->alignment, TextAlign::LowerRight);
  EXPECT_TRUE(faults.empty());
}

TEST(FontTest, OnlyArialIsBuiltIn) {
  const Font* arial = Font::Builtin("Arial.ttf");
  ASSERT_NE(arial, nullptr);
  EXPECT_EQ(arial->name(), "Arial.ttf");
  EXPECT_EQ(arial->kind(), "Font");
  EXPECT_TRUE(arial->builtin());
  // Compares addresses: the default font is the very same object, not an equal copy.
  EXPECT_EQ(&Font::Default(), arial);
  // The name must match exactly: another case or a path in front finds nothing.
  EXPECT_EQ(Font::Builtin("arial.ttf"), nullptr);
  EXPECT_EQ(Font::Builtin("../Arial.ttf"), nullptr);
}

}  // namespace
}  // namespace hg::test
