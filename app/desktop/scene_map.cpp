/*
 * Draws a top-down picture of a scene and saves it as a PNG. The scene is loaded into a temporary
 * engine and reduced to plain areas, lines and markers; after that the engine is gone and only
 * those features are used. The view is then fitted to the real window size, the features and
 * legend become flat glowing boxes and texts in one render frame, and the back buffer is read into
 * the result. Scale, centre and picture size must be settled before the frame is built, because
 * both the camera and the pixel conversions depend on them.
 */
#include "app/desktop/scene_map.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <memory>

#include "app/desktop/desktop_window.h"
#include "app/desktop/render_frame.h"
#include "app/desktop/scene_renderer.h"
#include "app/desktop/text_textures.h"
#include "app/headless/headless_runner.h"
#include "app/register_all_kinds.h"
#include "core/content/content_library.h"
#include "core/content/run_settings.h"
#include "core/content/scene_service.h"
#include "core/log/log.h"
#include "core/scene/engine.h"
#include "core/services/link_opener.h"

namespace hg {
namespace {

// Exponent for going from display colour values to linear light and back.
constexpr float kGamma = 2.2f;
constexpr int kMargin = 16;  // pixels around the scene's bounds
constexpr float kMarkerPixels = 12;
constexpr float kLinePixels = 3;
// Sampling step for the navmesh; halving it takes about four times as many probes.
constexpr float kNavCellMetres = 0.25f;
// The camera looks straight down from this height; layers stack below it in drawing order.
constexpr float kCameraHeight = 100;

// Heights of the layers: a later layer covers an earlier one, whatever the scene's own heights.
float HeightOf(MapLayer layer) {
  // Layers without a case of their own, such as doors, cards and creatures, share the top height
  // of 6. The legend strip at 5.5, its swatches at 6 and the texts at 7 are placed to fit these
  // numbers.
  switch (layer) {
    case MapLayer::Floor:
      return 1;
    case MapLayer::NavMesh:
      return 2;
    case MapLayer::Trigger:
      return 3;
    case MapLayer::Wall:
      return 4;
    case MapLayer::Waypoint:
      return 5;
    default:
      return 6;
  }
}

// The screen pass tone-maps what the renderer draws; a map wants its colours as given, so
// each colour is sent as the light that tone mapping turns back into it.
float InverseTone(float t) {
  t = std::clamp(t, 0.0f, 0.999f);
  // Tone(c) = c (1 + c / 25) / (1 + c), solved for c.
  const float a = 1.0f / 25.0f, b = 1 - t;
  // Multiplying out gives a c² + b c - t = 0, and the positive root is taken because light cannot
  // be negative. For t = 0.5 this gives about 0.93, which the tone formula maps back to 0.5.
  return (-b + std::sqrt(b * b + 4 * a * t)) / (2 * a);
}

// The tone curve works on linear light, so the colour is decoded, inverted and encoded again.
// Results can go above 1: full white comes out at about 2.08.
float ToneCorrected(float srgb) {
  return std::pow(InverseTone(std::pow(srgb, kGamma)), 1 / kGamma);
}

// Alpha is coverage and not light, so it skips the correction.
Rgba Shown(Rgba c, float alpha = 1) {
  return Rgba(ToneCorrected(c.r), ToneCorrected(c.g), ToneCorrected(c.b), alpha);
}

// Builds the frame: world coordinates of pixels come from the same numbers as PixelOf.
class MapFrameBuilder {
 public:
  MapFrameBuilder(const SceneMap& map, int width, int height, RenderFrame& frame)
      : map_(map), w_(width), h_(height), frame_(frame) {}

  // Inverse of SceneMap::PixelOf, at height y. Pixel rows grow downwards while z grows upwards in
  // the picture, hence the minus. At 0.1 metres per pixel in a picture 1000 wide, px = 600 lies 10
  // m to the right of the centre.
  Vec3 WorldOf(float px, float py, float y) const {
    const float u = map_.metresPerPixel;
    return {map_.viewCentre.x + (px - static_cast<float>(w_) / 2) * u, y,
            map_.viewCentre.y - (py - static_cast<float>(h_) / 2) * u};
  }

  void Box(Vec3 centre, float yaw, Vec2 size, Rgba colour, bool round = false, float alpha = 1) {
    DrawItem item;
    item.mesh = round ? PrimitiveKind::Cylinder : PrimitiveKind::Box;
    // A cylinder is 2 tall, a box 1: both end up 0.05 thick.
    item.model =
        Mat4::TRS(centre, Quat::Euler({0, yaw, 0}), {size.x, round ? 0.025f : 0.05f, size.y});
    // The surface itself is black and the colour goes out as emission, so no shading alters the
    // map's colours.
    item.color = Rgba(0, 0, 0, alpha);
    const Rgba shown = Shown(colour);
    item.emission = Rgba(shown.r, shown.g, shown.b, 1);
    frame_.items.push_back(item);
  }

  void Area(const MapArea& a) {
    const Rgba c = StyleOf(a.layer).colour;
    const float alpha = a.layer == MapLayer::Trigger ? 0.55f : 1;
    Box({a.centre.x, HeightOf(a.layer), a.centre.y}, a.yaw, {2 * a.half.x, 2 * a.half.y}, c,
        a.round, alpha);
  }

  void Line(const MapLine& l) {
    const Vec2 d{l.to.x - l.from.x, l.to.y - l.from.y};
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // A route with a single waypoint yields a leg from the point to itself, which has no direction
    // to draw.
    if (length < 1e-4f) return;
    // The box's long side runs along z, so the yaw is measured from +z towards +x: a leg going
    // straight along +x gets 90 degrees.
    const float yaw = std::atan2(d.x, d.y) * 180.0f / 3.14159265f;
    Box({(l.from.x + l.to.x) / 2, HeightOf(l.layer), (l.from.y + l.to.y) / 2}, yaw,
        {kLinePixels * map_.metresPerPixel, length}, StyleOf(l.layer).colour);
  }

  // Sizes are given in pixels and scaled to metres, so markers look the same on small and large
  // scenes. Turned by 45 degrees, the square reaches about 8.5 pixels to each side, and the label
  // starts 12 pixels out to clear it.
  void Marker(const MapMarker& m) {
    const float s = kMarkerPixels * map_.metresPerPixel;
    Box({m.at.x, HeightOf(m.layer), m.at.y}, 45, {s, s}, StyleOf(m.layer).colour);
    if (!m.label.empty()) {
      const Vec2 p = map_.PixelOf(m.at);
      Text(p.x + kMarkerPixels, p.y, m.label, 13, Rgba(1, 1, 1, 1));
    }
  }

  void Text(float px, float py, std::string text, int pixels, Rgba colour) {
    // The string is stored before its address is taken, and adding to the end of a deque leaves
    // earlier elements where they are. The builder must therefore outlive the drawing of the
    // frame.
    texts_.push_back(std::move(text));
    WorldTextItem t;
    t.text = &texts_.back();
    // The quad faces the camera: its x along world +x, its y along world +z.
    t.model = Mat4::TRS(WorldOf(px, py, 7), Quat::Euler({90, 0, 0}), {1, 1, 1});
    t.color = Shown(colour);
    t.lineHeight = static_cast<float>(pixels) * map_.metresPerPixel;
    t.fontSize = pixels * 2;
    t.anchor = {0, 0.5f};
    frame_.texts.push_back(t);
  }

  void Legend(const std::string& scene) {
    const float x0 = static_cast<float>(w_ - kMapLegendWidth);
    const float u = map_.metresPerPixel;
    Box(WorldOf(x0 + kMapLegendWidth / 2.0f, static_cast<float>(h_) / 2, 5.5f), 0,
        {kMapLegendWidth * u, static_cast<float>(h_) * u}, Rgba(0.05f, 0.05f, 0.07f, 1));
    Text(x0 + 16, 22, "Map of " + scene, 15, Rgba(1, 1, 1, 1));
    // The layer's number is also the index of its swatch and its count, so the three tables have
    // to keep the same order.
    for (size_t i = 0; i < static_cast<size_t>(MapLayer::Count); ++i) {
      const auto layer = static_cast<MapLayer>(i);
      const Vec2 at = map_.swatch[i];
      const float s = 16 * u;
      Box(WorldOf(at.x, at.y, 6), 0, {s, s}, StyleOf(layer).colour, false,
          layer == MapLayer::Trigger ? 0.55f : 1);
      std::string label = StyleOf(layer).legend;
      label += " (" + std::to_string(map_.features.counts[i]) + ")";
      Text(at.x + 16, at.y, label, 13, Rgba(0.9f, 0.9f, 0.9f, 1));
    }
  }

 private:
  const SceneMap& map_;
  int w_, h_;
  RenderFrame& frame_;
  std::deque<std::string> texts_;  // stable addresses for the frame's text items
};

void FitView(SceneMap& map, int width, int height) {
  SceneMapFeatures& f = map.features;
  // A scene with nothing to show gets a 10 m square, written back into the features. The one metre
  // minimum on the next line keeps the scale above zero when everything sits at one point.
  if (f.empty()) f.min = {-5, -5}, f.max = {5, 5};
  const float bw = std::max(f.max.x - f.min.x, 1.0f), bh = std::max(f.max.y - f.min.y, 1.0f);
  const float map_w = static_cast<float>(std::max(width - kMapLegendWidth - 2 * kMargin, 16));
  const float map_h = static_cast<float>(std::max(height - 2 * kMargin, 16));
  // The tighter direction decides. In a 1280 x 720 window 1008 x 688 pixels are left for the map,
  // so bounds of 50.4 x 20 m need 0.05 and 0.029 metres per pixel, and 0.05 is used. The view
  // centre then moves 6 m to the right, which puts the bounds' centre 120 pixels left of the
  // picture's middle.
  map.metresPerPixel = std::max(bw / map_w, bh / map_h);
  // The bounds' centre sits in the middle of the part left of the legend.
  map.viewCentre = {(f.min.x + f.max.x) / 2 + kMapLegendWidth / 2.0f * map.metresPerPixel,
                    (f.min.y + f.max.y) / 2};
  const float x0 = static_cast<float>(width - kMapLegendWidth);
  for (size_t i = 0; i < map.swatch.size(); ++i) {
    map.swatch[i] = {x0 + 24, 56 + 26 * static_cast<float>(i)};
  }
}

void BuildFrame(const SceneMap& map, int height, RenderFrame& frame) {
  frame.Clear();
  frame.hasCamera = true;
  frame.orthographic = true;
  // Must use the same scale as PixelOf, or the labels and reported pixels would drift away from
  // what is drawn.
  frame.orthoHalfHeight = static_cast<float>(height) / 2 * map.metresPerPixel;
  frame.cameraPosition = {map.viewCentre.x, kCameraHeight, map.viewCentre.y};
  // Pitched straight down with no yaw, so +x points right and +z up in the picture.
  frame.cameraRotation = Quat::Euler({90, 0, 0});
  frame.nearClip = 1;
  frame.farClip = 2 * kCameraHeight;
  frame.clearColor = Rgba(0.1f, 0.1f, 0.12f, 1);
  frame.ambient = Rgba(0, 0, 0, 1);
  frame.screen = ScreenEffects{1, 0, 0, 0};
}

// The scene as the game would have it after loading, in an engine of its own.
bool LoadForMap(Engine& engine, const ContentLibrary& content, const std::string& scene,
                std::string& error) {
  SceneService& scenes = SceneService::Of(engine);
  scenes.set_content(&content);
  std::vector<ContentFault> faults;
  if (scenes.LoadNow(scene, &faults)) return true;
  // Only the first fault is quoted; further ones are just hinted at.
  error = "scene '" + scene + "' could not be loaded" +
          (faults.empty() ? std::string(" (see the log)")
                          : ": " + faults.front().ToString() +
                                (faults.size() > 1 ? " (and more in the log)" : ""));
  return false;
}

// A variable that is set but empty counts as no display.
bool HaveDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* wl = std::getenv("WAYLAND_DISPLAY");
  return (x != nullptr && *x != '\0') || (wl != nullptr && *wl != '\0');
}

}  // namespace

// Valid once the picture size, view centre and scale are set; the scale must not be zero.
Vec2 SceneMap::PixelOf(Vec2 world) const {
  const float w = static_cast<float>(pixels.width), h = static_cast<float>(pixels.height);
  return {w / 2 + (world.x - viewCentre.x) / metresPerPixel,
          h / 2 - (world.y - viewCentre.y) / metresPerPixel};
}

bool DrawSceneMap(const std::string& content_dir, const std::string& scene, int width, int height,
                  SceneMap& out, std::string& error) {
  RegisterAllKinds();
  // Drawing a map plays nothing: no window of the game, no outside link opened by a hook.
  RunSettings::Global().headless = true;
  LinkOpener::Global().settings().headless = true;
  std::vector<ContentFault> open_faults;
  const std::unique_ptr<ContentLibrary> content = ContentLibrary::Open(content_dir, open_faults);
  if (content->buildList().size() == 0) {
    error = "no build list in '" + content_dir + "'";
    return false;
  }
  {
    // The engine lives only for this block, inside the lifetime of the content library it loads
    // from.
    Engine engine;
    if (!LoadForMap(engine, *content, scene, error)) return false;
    out.features = GatherSceneMap(engine, kNavCellMetres);
  }
  // Without a display the off-screen driver may still give an OpenGL context.
  if (!HaveDisplay()) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  WindowConfig config;
  config.width = width;
  config.height = height;
  config.hidden = true;
  config.title = "Hollowgate map";
  std::optional<DesktopWindow> window = DesktopWindow::Open(config, error);
  if (!window) return false;
  // The window's own size is used from here on, as it may differ from the one asked for.
  const int w = window->width(), h = window->height();
  // Marker labels go through PixelOf while the frame is built, so the size is needed before there
  // are any pixels to read back.
  out.pixels.width = w;
  out.pixels.height = h;
  FitView(out, w, h);
  {
    // The renderer and the text textures are released at the end of this block, while the window
    // and its OpenGL context still exist.
    SceneRenderer renderer;
    if (!renderer.Init(error)) return false;
    renderer.set_assetDir(content_dir + "/assets");
    renderer.SetQualityLevel(2);
    TextTextures texts;
    RenderFrame frame;
    BuildFrame(out, h, frame);
    MapFrameBuilder builder(out, w, h, frame);
    for (const MapArea& a : out.features.areas) builder.Area(a);
    for (const MapLine& l : out.features.lines) builder.Line(l);
    for (const MapMarker& m : out.features.markers) builder.Marker(m);
    builder.Legend(scene);
    renderer.Render(frame, w, h, &texts);
    // Read before any buffer swap, since a swap leaves the back buffer's content undefined.
    out.pixels = ReadBackBuffer(w, h);
  }
  return true;
}

int RunSceneMap(const Options& options) {
  const std::string dir = options.content.empty() ? DefaultContentDir() : options.content;
  SceneMap map;
  std::string error;
  if (!DrawSceneMap(dir, options.mapScene, options.width, options.height, map, error)) {
    Log::Error("No map of '" + options.mapScene + "': " + error);
    return kExitFailed;
  }
  if (!WritePng(map.pixels, options.out, error)) {
    Log::Error("No map of '" + options.mapScene + "': " + error);
    return kExitFailed;
  }
  const SceneMapFeatures& f = map.features;
  Log::Info("Map of '" + options.mapScene + "' written to " + options.out + ": " +
            std::to_string(f.areas.size()) + " areas, " + std::to_string(f.markers.size()) +
            " marked things, " + std::to_string(f.lines.size()) + " route legs");
  return kExitOk;
}

}  // namespace hg
