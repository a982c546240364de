#pragma once
// `hollowgate --map SCENE --out FILE.png`: a scene drawn from above with a legend, by the scene
// renderer with an orthographic camera in a hidden window.

#include <array>
#include <string>

#include "app/desktop/scene_map_features.h"
#include "app/desktop/screenshot.h"
#include "app/headless/options.h"

namespace hg {

/// The drawn map and where things are on it.
struct SceneMap {
  FramePixels pixels;
  SceneMapFeatures features;
  /// World x, z at the centre of the picture, and world metres per pixel.
  Vec2 viewCentre;
  float metresPerPixel = 1;
  /// The centre pixel of each layer's legend swatch (from the top left).
  std::array<Vec2, static_cast<size_t>(MapLayer::Count)> swatch{};
  /// The pixel (from the top left) of a world point x, z; north (+z) is up, +x to the right.
  Vec2 PixelOf(Vec2 world) const;
};

/// Width of the legend strip along the right edge, pixels.
inline constexpr int kMapLegendWidth = 240;

/// Loads `scene` of the content folder `content_dir` into an engine of its own (creation hooks
/// run, no frame does; no save file is opened, so the player's save is never touched), gathers
/// its map and draws it into a hidden window of `width` x `height` pixels. Without a display
/// the off-screen video driver is tried. False with `error` when the scene cannot load or
/// nothing can be drawn.
bool DrawSceneMap(const std::string& content_dir, const std::string& scene, int width, int height,
                  SceneMap& out, std::string& error);

/// The command: draws `--map SCENE` (`--content`, `--width`, `--height`) and writes the PNG to
/// `--out`. 0 on success, 1 on failure (the reason logged).
int RunSceneMap(const Options& options);

}  // namespace hg
