#include "loot/text_behaviour.h"
#include "core/render/text_3d.h"
#include "tests/loot/loot_fixture.h"

namespace hg::test {
namespace {

class TextBehaviourTest : public LootTest {
 protected:
  /// A 3D text "Text" at the origin with its target "Target" as a child at `target_at`.
  TextBehaviour& FloatingText(Vec3 target_at = {0, 1, 0}) {
    engine.BeginBatch();
    SceneObject& o = engine.CreateObject("Text");
    text3d = o.Add<Text3D>();
    text3d->text = "+5";
    TextBehaviour& t = *o.Add<TextBehaviour>();
    SceneObject& target = engine.CreateObject("Target", &o);
    target.transform().set_localPosition(target_at);
    t.targetTransform = &target;
    t.textColour = {1, 0.8f, 0.2f, 0.6f};
    engine.EndBatch();
    return t;
  }
  float DrawnAlpha() const { return text3d->drawnMaterial()->color.a; }

  Text3D* text3d = nullptr;
};

// With timeVisible 1 and fadeSpeed 2 the text keeps its colour for one second, then fades from
// an opacity of 1 within half a second and removes itself and its target.
TEST_F(TextBehaviourTest, TimelineVisibleThenFadeThenGone) {
  TextBehaviour& text = FloatingText();
  text.timeVisible = 1;
  text.fadeSpeed = 2;
  const Ref<SceneObject> self = &text.sceneObject();
  const Ref<SceneObject> target = text.targetTransform;
  struct Step {
    float alpha;
    bool fading;
  };
  // Frames of 0.125 s: eight frames use up timeVisible, the ninth starts the fade.
  const Step steps[] = {{0.6f, false}, {0.6f, false}, {0.6f, false}, {0.6f, false},
                        {0.6f, false}, {0.6f, false}, {0.6f, false}, {0.6f, false},
                        {0.75f, true}, {0.5f, true},  {0.25f, true}};
  for (size_t i = 0; i < std::size(steps); ++i) {
    engine.Frame(kDt);
    ASSERT_TRUE(Alive(self)) << "frame " << i + 1;
    EXPECT_FLOAT_EQ(DrawnAlpha(), steps[i].alpha) << "frame " << i + 1;
    EXPECT_EQ(text.fadeOut, steps[i].fading) << "frame " << i + 1;
  }
  EXPECT_EQ(text3d->drawnMaterial()->color.r, 1);
  engine.Frame(kDt);  // alpha reaches 0 at 1.5 s
  EXPECT_FALSE(Alive(self));
  EXPECT_FALSE(Alive(target));
}

TEST_F(TextBehaviourTest, TheTargetStaysWhereItWasUnderTheContainer) {
  TextBehaviour& text = FloatingText({0, 2, 0});
  text.transform().set_position({5, 0, 0});
  text.timeVisible = 10;
  engine.Frame(kDt);
  const Transform& target = text.targetTransform->transform();
  ASSERT_NE(target.parent(), nullptr);
  EXPECT_EQ(&target.parent()->sceneObject(), engine.Find("LootFXContainer"));
  EXPECT_EQ(text.lootFXContainer.get(), engine.Find("LootFXContainer"));
  EXPECT_EQ(target.position(), (Vec3{5, 2, 0}));
}

struct GlideCase {
  const char* name;
  float moveSpeed;
  float y_after_one_frame;
};

class TextGlideTest : public TextBehaviourTest, public ::testing::WithParamInterface<GlideCase> {};

// The glide factor is frame time × moveSpeed, clamped to 0..1.
TEST_P(TextGlideTest, GlidesTowardTheTarget) {
  const GlideCase& c = GetParam();
  TextBehaviour& text = FloatingText({0, 1, 0});
  text.moveSpeed = c.moveSpeed;
  text.rotateSpeed = c.moveSpeed;
  text.timeVisible = 10;
  text.targetTransform->transform().set_localEuler({0, 90, 0});
  engine.Frame(kDt);
  EXPECT_FLOAT_EQ(text.transform().position().y, c.y_after_one_frame) << c.name;
  if (c.y_after_one_frame == 1) {
    EXPECT_LT(Angle(text.transform().rotation(), Quat::Euler({0, 90, 0})), 0.01f) << c.name;
  }
}

const GlideCase kGlideCases[] = {
    {"halfway at factor 0.5", 4, 0.5f},
    {"no speed stays", 0, 0},
    {"exactly on the target at factor 1", 8, 1},
    {"a factor above 1 lands exactly on the target", 100, 1},
};
INSTANTIATE_TEST_SUITE_P(Speeds, TextGlideTest, ::testing::ValuesIn(kGlideCases));

TEST_F(TextBehaviourTest, WithoutATargetItFadesInPlace) {
  TextBehaviour& text = FloatingText();
  engine.DestroyNow(*text.targetTransform);
  text.fadeSpeed = 2;
  const Ref<SceneObject> self = &text.sceneObject();
  Run(0.375f);
  EXPECT_TRUE(Alive(self));
  EXPECT_EQ(text.transform().position(), (Vec3{0, 0, 0}));
  Run(0.125f);
  EXPECT_FALSE(Alive(self));
}

}  // namespace
}  // namespace hg::test
