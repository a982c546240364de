#pragma once
// One frame of the 3D view as plain data: what the scene extractor fills and the renderer draws.
// Containers are cleared, not freed, between frames, so a steady scene allocates nothing.

#include <cstdint>
#include <string>
#include <vector>

#include "app/desktop/mat4.h"
#include "app/desktop/primitive_mesh.h"
#include "core/math/vec.h"
#include "core/render/screen_effects.h"

namespace hg {

/// The renderer draws at most this many point and spot lights besides the main light; the rest
/// (the farthest from the camera) are dropped.
inline constexpr int kMaxPointLights = 8;

/// Strings point into the material or model asset and are only read during the frame the item
/// was extracted in; null or empty means none.
struct DrawItem {
  PrimitiveKind mesh = PrimitiveKind::Box;
  /// A model file (relative to the asset folder) drawn instead of `mesh` when it can be read.
  const std::string* modelFile = nullptr;
  Mat4 model;
  Rgba color = Rgba::white();
  /// Added after lighting (lamps that glow); black for none.
  Rgba emission = Rgba::black();
  const std::string* texture = nullptr;
  const std::string* normalMap = nullptr;
  float roughness = 0.8f;
  /// See Material::tileSize.
  float tileSize = 0;
};

enum class LightKind : uint8_t { Directional, Point, Spot };

struct LightItem {
  LightKind kind = LightKind::Point;
  Vec3 position;
  /// The way the light travels (directional and spot).
  Vec3 direction{0, 0, 1};
  Rgba color = Rgba::white();
  float intensity = 1;
  float range = 10;
  /// Full cone angle, degrees.
  float spotAngle = 30;
  /// Casts shadows where the quality level draws them.
  bool shadows = false;
};

struct FogSettings {
  enum class Mode : uint8_t { Linear, Exponential, ExponentialSquared };
  bool enabled = false;
  Mode mode = Mode::ExponentialSquared;
  Rgba color{0.5f, 0.5f, 0.5f, 1};
  float density = 0.01f;
  float start = 0, end = 300;
};

/// A camera-facing square (one particle).
struct BillboardItem {
  Vec3 position;
  float size = 0.1f;
  Rgba color = Rgba::white();
};

/// A text drawn on a quad in the world (3D text). `text` points into the component and is
/// only read during the frame it was extracted in.
struct WorldTextItem {
  const std::string* text = nullptr;
  /// Places the text's quad; one unit of the quad's height is `lineHeight` world units.
  Mat4 model;
  Rgba color = Rgba::white();
  /// World height of one line of text.
  float lineHeight = 0.1f;
  /// The point of the text on the object's origin, fractions of its size from the upper left
  /// (0, 0 upper left; 0.5, 0.5 centred).
  Vec2 anchor{0.5f, 0.5f};
  int fontSize = 48;
};

struct RenderFrame {
  bool hasCamera = false;
  Vec3 cameraPosition;
  Quat cameraRotation;
  float fieldOfView = 60;
  float nearClip = 0.3f, farClip = 1000;
  /// An orthographic view (maps, tools) instead of the perspective one: `orthoHalfHeight` world
  /// units from the centre of the view to its top edge; the field of view and the sky are unused.
  bool orthographic = false;
  float orthoHalfHeight = 5;
  /// Background when there is no sky (the camera's background colour).
  Rgba clearColor{0.19f, 0.3f, 0.47f, 1};
  /// A sky gradient from the horizon up to the zenith (and down to the ground colour below).
  bool hasSky = false;
  Rgba skyTop{0.3f, 0.45f, 0.7f, 1}, skyHorizon{0.7f, 0.75f, 0.8f, 1},
      skyBottom{0.2f, 0.2f, 0.2f, 1};
  Rgba ambient{0.2f, 0.2f, 0.2f, 1};
  FogSettings fog;
  /// The directional light; not drawn when `hasMainLight` is false.
  bool hasMainLight = false;
  LightItem mainLight{LightKind::Directional};
  std::vector<LightItem> lights;
  std::vector<DrawItem> items;
  std::vector<BillboardItem> billboards;
  std::vector<WorldTextItem> texts;
  /// The screen pass's settings.
  ScreenEffects screen;

  void Clear() {
    hasCamera = hasSky = hasMainLight = false;
    fog = {};
    lights.clear();
    items.clear();
    billboards.clear();
    texts.clear();
  }
};

}  // namespace hg
