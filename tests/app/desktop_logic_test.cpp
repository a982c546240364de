// The front end's pure parts: the focus hold, touch controls, image fills, meshes, the
// projection, sound attenuation and the window's command-line options.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/desktop/desktop_options.h"
#include "app/desktop/focus_pause.h"
#include "app/desktop/mat4.h"
#include "app/desktop/mixer_audio.h"
#include "app/desktop/primitive_mesh.h"
#include "app/desktop/text_textures.h"
#include "app/desktop/touch_controls.h"
#include "app/desktop/ui_fill.h"

namespace hg {
namespace {

// --- Focus hold ---

// What the game does while the window has no focus, and what it must find after focus returns.
struct PauseCase {
  const char* name;
  PauseTargets before;   // the game's values at focus loss
  // When false, `written` is never read, so those rows leave it as `{}`.
  bool game_writes;      // the game changes something while unfocused
  PauseTargets written;  // what it writes then
  PauseTargets after;    // expected once focus is back
};

class FocusPauseTable : public ::testing::TestWithParam<PauseCase> {};

TEST_P(FocusPauseTable, RestoresWhatTheGameWants) {
  const PauseCase& c = GetParam();
  FocusPause pause;
  PauseTargets t = c.before;
  pause.FocusLost(t);
  EXPECT_EQ(t.timeScale, 0);
  EXPECT_TRUE(t.listenerPaused);
  // A second hold with nothing written in between: the 0 and true now in `t` are the hold's own
  // values and must not be saved as the game's.
  pause.Hold(t);
  if (c.game_writes) {
    // Both fields are overwritten at once, as if the game had set them itself. The next Hold has
    // to take over what differs from the held values and then force 0 and true again.
    t = c.written;
    pause.Hold(t);
    EXPECT_EQ(t.timeScale, 0) << "the hold must win while unfocused";
    EXPECT_TRUE(t.listenerPaused);
  }
  pause.FocusGained(t);
  EXPECT_FALSE(pause.holding());
  EXPECT_EQ(t.timeScale, c.after.timeScale);
  EXPECT_EQ(t.listenerPaused, c.after.listenerPaused);
}

// The last two rows show how a game write is told from the hold. {1, false} differs from the held
// {0, true} in both fields, so both replace the saved values. {0.25, true} differs only in the
// scale: true is what the hold had set anyway, so the saved false comes back and the result is
// {0.25, false}.
INSTANTIATE_TEST_SUITE_P(
    Cases, FocusPauseTable,
    ::testing::ValuesIn(std::vector<PauseCase>{
        {"Running", {1, false}, false, {}, {1, false}},
        {"SlowMotion", {0.5f, false}, false, {}, {0.5f, false}},
        {"GamePausedBefore", {0, true}, false, {}, {0, true}},
        {"PanelSilencedOnly", {1, true}, false, {}, {1, true}},
        {"GameResumedMeanwhile", {0, true}, true, {1, false}, {1, false}},
        {"GameChangedScaleMeanwhile", {1, false}, true, {0.25f, true}, {0.25f, false}},
    }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FocusPause, RepeatedLossKeepsTheFirstValuesAndGainWithoutLossChangesNothing) {
  FocusPause pause;
  PauseTargets t{0.5f, false};
  // No loss came first, so there is nothing saved to restore; writing back default values here
  // would wipe out the 0.5.
  pause.FocusGained(t);
  EXPECT_EQ(t.timeScale, 0.5f);
  pause.FocusLost(t);
  pause.FocusLost(t);  // the held 0 must not become the game's value
  pause.FocusGained(t);
  EXPECT_EQ(t.timeScale, 0.5f);
  EXPECT_FALSE(t.listenerPaused);
}

// --- Touch controls ---

// The touch controls have their own tests: touch_controls_test.cpp.

// --- Image fills ---

float FanArea(const FillShape& s) {
  float area = 0;
  // Sums the triangles between the centre and each pair of neighbouring ring points. The ring is
  // an open chain, so the last point is not joined to the first, and fewer than two points give an
  // area of 0. Taking the absolute value makes clockwise and counter-clockwise fans count alike.
  for (int i = 0; i + 1 < s.count; ++i) {
    const Vec2 a = s.ring[static_cast<size_t>(i)] - s.centre;
    const Vec2 b = s.ring[static_cast<size_t>(i + 1)] - s.centre;
    area += std::fabs(a.x * b.y - a.y * b.x) / 2;
  }
  return area;
}

struct FillCase {
  FillMethod method;
  int origin;
  bool clockwise;
  // Not limited to 0..1: the rows also pass -2 and NaN, and both must give an empty fill.
  float amount;
  float area_fraction;
};

class FillTable : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillTable, CoversTheExpectedShareOfTheRectangle) {
  const FillCase& c = GetParam();
  // The offset from the origin makes a fill that forgets the rectangle's position fail the bounds
  // below, and the square shape keeps angle and area comparable for the radial rows.
  const Rect r{100, 50, 200, 200};
  const FillShape s = ComputeFill(r, c.method, c.origin, c.clockwise, c.amount);
  // A radial fill is described by its fan and the others by a plain rectangle, so the area has to
  // come from the matching part. Horizontal at 0.3 gives 60 x 200 = 12000 of 40000, which is 0.3.
  const float area = s.radial ? FanArea(s) : s.rect.width * s.rect.height;
  EXPECT_NEAR(area / (r.width * r.height), c.area_fraction, 1e-3);
  for (int i = 0; i < s.count; ++i) {  // the fan never leaves the rectangle
    EXPECT_GE(s.ring[static_cast<size_t>(i)].x, r.x - 1e-3f);
    EXPECT_LE(s.ring[static_cast<size_t>(i)].y, r.y + r.height + 1e-3f);
  }
}

// The Radial360 rows keep to empty, quarter, half and full turns, where a square's share of area
// equals its share of angle. An angular sweep of 0.1 from the middle of a side would cover only
// about 0.091 of the area, so such a row needs its own area_fraction.
INSTANTIATE_TEST_SUITE_P(Methods, FillTable,
                         ::testing::ValuesIn(std::vector<FillCase>{
                             {FillMethod::Horizontal, 0, true, 0.3f, 0.3f},
                             {FillMethod::Vertical, 1, true, 0.6f, 0.6f},
                             {FillMethod::Horizontal, 0, true, -2, 0},
                             {FillMethod::Radial360, 0, true, 1, 1},
                             {FillMethod::Radial360, 0, true, 0.5f, 0.5f},
                             {FillMethod::Radial360, 2, false, 0.25f, 0.25f},
                             {FillMethod::Radial360, 0, true, 0, 0},
                             {FillMethod::Radial180, 0, true, 1, 1},
                             {FillMethod::Radial180, 1, false, 0.5f, 0.5f},
                             {FillMethod::Radial90, 0, true, 1, 1},
                             {FillMethod::Radial90, 2, true, 0.5f, 0.5f},
                             {FillMethod::Radial360, 0, true, NAN, 0},
                         }));

TEST(Fill, HorizontalFromTheRightAndRadialDirection) {
  const Rect r{0, 0, 100, 10};
  // A quarter of 100 is 25 wide, and filling from the right puts its left edge at 100 - 25 = 75.
  EXPECT_EQ(ComputeFill(r, FillMethod::Horizontal, 1, true, 0.25f).rect, (Rect{75, 0, 25, 10}));
  // Radial360 from the bottom, clockwise, a quarter: the lower-left quarter (it sweeps to the
  // left).
  const FillShape s = ComputeFill({0, 0, 100, 100}, FillMethod::Radial360, 0, true, 0.25f);
  // The centre lies at x = 50, so a sweep to the wrong side would put ring points beyond it. The
  // area alone could not tell the two directions apart.
  for (int i = 0; i < s.count; ++i) EXPECT_LE(s.ring[static_cast<size_t>(i)].x, 50 + 1e-3f);
}

// --- Meshes and projection ---

class PrimitiveTable : public ::testing::TestWithParam<PrimitiveKind> {};

TEST_P(PrimitiveTable, TrianglesFaceOutwardInTheLeftHandedWorld) {
  const MeshData m = BuildPrimitive(GetParam());
  // An empty mesh would skip the loop and pass without checking anything; the multiple of three
  // below keeps the reads at i + 1 and i + 2 inside the index list.
  ASSERT_FALSE(m.indices.empty());
  ASSERT_EQ(m.indices.size() % 3, 0u);
  for (size_t i = 0; i < m.indices.size(); i += 3) {
    const MeshVertex& a = m.vertices[m.indices[i]];
    const MeshVertex& b = m.vertices[m.indices[i + 1]];
    const MeshVertex& c = m.vertices[m.indices[i + 2]];
    const Vec3 cross = Cross(b.position - a.position, c.position - a.position);
    // A triangle without area has a zero cross product, so its dot product would be 0 and fail the
    // strict comparison although it has no facing at all.
    if (Length(cross) < 1e-9f) continue;  // pole slivers of the sphere
    // Counter-clockwise seen from the front in a left-handed world: the cross product points
    // into the surface, against the normal.
    EXPECT_LT(Dot(cross, a.normal + b.normal + c.normal), 0) << "triangle " << i / 3;
  }
}

INSTANTIATE_TEST_SUITE_P(All, PrimitiveTable,
                         ::testing::Values(PrimitiveKind::Box, PrimitiveKind::Plane,
                                           PrimitiveKind::Sphere, PrimitiveKind::Cylinder,
                                           PrimitiveKind::Capsule, PrimitiveKind::Quad));

TEST(Primitive, SizesAndDetail) {
  // Returns the largest coordinate on each axis, not the full size. For a mesh centred on the
  // origin this is half the size: the box's 0.5 stands for an edge of 1 and the plane's 5 for a
  // side of 10.
  auto extent = [](const MeshData& m) {
    Vec3 hi{-1e9f, -1e9f, -1e9f};
    for (const MeshVertex& v : m.vertices) {
      hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y),
            std::max(hi.z, v.position.z)};
    }
    return hi;
  };
  EXPECT_EQ(extent(BuildPrimitive(PrimitiveKind::Box)), (Vec3{0.5f, 0.5f, 0.5f}));
  EXPECT_EQ(extent(BuildPrimitive(PrimitiveKind::Plane)), (Vec3{5, 0, 5}));
  EXPECT_NEAR(extent(BuildPrimitive(PrimitiveKind::Capsule)).y, 1, 1e-5);
  EXPECT_NEAR(extent(BuildPrimitive(PrimitiveKind::Cylinder)).y, 1, 1e-5);
  // The second argument sets the level of detail: a lower value must give fewer triangles for the
  // same sphere.
  EXPECT_LT(BuildPrimitive(PrimitiveKind::Sphere, 0.5f).indices.size(),
            BuildPrimitive(PrimitiveKind::Sphere, 1.5f).indices.size());
  EXPECT_EQ(PrimitiveKindFromName("Cube"), PrimitiveKind::Box);
  // An unknown name yields no value instead of falling back to some default shape.
  EXPECT_EQ(PrimitiveKindFromName("teapot"), std::nullopt);
}

TEST(Projection, CameraLooksAlongItsForwardAxis) {
  // A camera at (0, 1, -5) turned 90 degrees to the right looks along +x.
  const Mat4 vp =
      Mat4::Perspective(60, 16.0f / 9, 0.3f, 100) * Mat4::View({0, 1, -5}, Quat::Euler({0, 90, 0}));
  const Vec4 ahead = Project(vp, {10, 1, -5});
  EXPECT_NEAR(ahead.x / ahead.w, 0, 1e-5);
  EXPECT_NEAR(ahead.y / ahead.w, 0, 1e-5);
  // The sign of w is needed as well: a point straight behind the camera also has x / w and y / w
  // of 0, and only its negative w tells it apart.
  EXPECT_GT(ahead.w, 0);
  const Vec4 behind = Project(vp, {-10, 1, -5});
  EXPECT_LT(behind.w, 0);
  // Near and far planes land on the ends of the depth range; a point above is above.
  const Mat4 p = Mat4::Perspective(60, 1, 0.5f, 50);
  // There is no view matrix here, so the camera sits at the origin looking along +z, and z is the
  // distance from it: 0.5 is the near plane and 50 the far one.
  const Vec4 n = Project(p, {0, 0, 0.5f}), f = Project(p, {0, 0, 50}), up = Project(p, {0, 1, 5});
  EXPECT_NEAR(n.z / n.w, -1, 1e-5);
  EXPECT_NEAR(f.z / f.w, 1, 1e-4);
  EXPECT_GT(up.y / up.w, 0);
  // A point to the camera's right lands on the right of the screen.
  const Vec4 right = Project(p, {1, 0, 5});
  EXPECT_GT(right.x / right.w, 0);
}

TEST(Projection, NormalMatrixUndoesNonUniformScale) {
  const Mat4 m = Mat4::TRS({1, 2, 3}, Quat::identity(), {2, 1, 1});
  float n[9];
  NormalMatrix(m, n);
  // Normals need the inverse of the scale to stay perpendicular to a stretched surface: 2 along x
  // becomes 1 / 2, while y keeps 1. The translation has no part in it.
  EXPECT_NEAR(n[0], 0.5f, 1e-6);
  EXPECT_NEAR(n[4], 1, 1e-6);
  // A scale of 0 has no inverse, and dividing by its zero determinant would fill the matrix with
  // NaN or infinity.
  NormalMatrix(Mat4::TRS({}, Quat::identity(), {0, 1, 1}), n);  // degenerate: no NaN
  for (float v : n) EXPECT_FALSE(std::isnan(v));
}

// --- Sound ---

TEST(SpatialGain, FlatVoicesIgnoreDistanceAndSpatialOnesRollOff) {
  struct Case {
    float distance, blend, gain;
  };
  // The expected gain mixes a flat 1 with a roll-off of 1 / distance by the blend: at distance 4
  // and blend 0.5 it is 0.5 * 1 + 0.5 * 0.25 = 0.625. Below distance 1 the gain stays at 1, at 600
  // it is exactly 0 and not 1 / 600, and a blend of 7 counts as 1.
  for (const Case& c : {Case{100, 0, 1}, Case{0.5f, 1, 1}, Case{4, 1, 0.25f}, Case{4, 0.5f, 0.625f},
                        Case{600, 1, 0}, Case{10, 7, 0.1f}}) {
    EXPECT_NEAR(SpatialGain(c.distance, c.blend), c.gain, 1e-5)
        << "distance " << c.distance << " blend " << c.blend;
  }
}

// --- Options and text ---

TEST(DesktopArgs, TakesItsOwnOptionsAndLeavesTheRest) {
  // Both ways of passing a value are mixed with options that belong to another parser. The taken
  // entries must leave the list together with their values, and the rest must keep its order.
  std::vector<std::string> args{"--width",      "800",     "--scene",  "Menu", "--height=600",
                                "--fullscreen", "--touch", "--frames", "3"};
  DesktopConfig c;
  std::string error;
  ASSERT_TRUE(TakeDesktopArgs(args, c, error)) << error;
  EXPECT_EQ(c.width, 800);
  EXPECT_EQ(c.height, 600);
  EXPECT_TRUE(c.fullscreen);
  EXPECT_TRUE(c.touch);
  EXPECT_EQ(args, (std::vector<std::string>{"--scene", "Menu", "--frames", "3"}));

  // In turn: a missing value, no number, too small, too large, and a number with text after it.
  for (const std::vector<std::string>& bad : {std::vector<std::string>{"--width"},
                                              {"--width", "abc"},
                                              {"--height=10"},
                                              {"--width", "99999"},
                                              {"--width=12px"}}) {
    std::vector<std::string> a = bad;
    DesktopConfig d;
    std::string e;
    EXPECT_FALSE(TakeDesktopArgs(a, d, e)) << bad[0];
    EXPECT_FALSE(e.empty());
  }
}

TEST(RichText, MarkupIsStrippedAndOtherAnglesStay) {
  std::string out;
  // Only known tags go. The lone "<" and the unknown "<x>" are ordinary text and have to survive.
  StripRichText("<b>Door</b> <color=#ff0000>locked</color> <size=20>!</size> 3 < 4 <x>", out);
  EXPECT_EQ(out, "Door locked ! 3 < 4 <x>");
}

TEST(RichText, ALeadingColourTagColoursTheWholeText) {
  struct Case {
    const char* text;
    std::optional<Rgba> colour;
  };
  // Six hex digits leave alpha at 1, and eight give it in the last pair: 80 is 128, so 128 / 255.
  // A tag that is not at the very start, has a wrong number of digits, holds a non-hex digit or is
  // never closed gives no colour.
  const Case cases[] = {
      {"<color=#ff8000>The door is locked.</color>", Rgba{1, 128.f / 255, 0, 1}},
      {"<color=#00ff0080>half</color>", Rgba{0, 1, 0, 128.f / 255}},
      {"<color=red>Denied</color>", Rgba{1, 0, 0, 1}},
      {"<color=\"white\">quoted</color>", Rgba{1, 1, 1, 1}},
      {"plain <color=red>later</color>", std::nullopt},
      {"<color=#ff80>short</color>", std::nullopt},
      {"<color=#gg0000>bad</color>", std::nullopt},
      {"<color=red", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(LeadingColourTag(c.text), c.colour) << c.text;
}

}  // namespace
}  // namespace hg
