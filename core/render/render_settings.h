#pragma once
// The scene-wide look: sky, flat ambient light and fog.

#include "core/math/vec.h"
#include "core/render/material.h"

namespace hg {

enum class FogMode { Linear, Exponential, ExponentialSquared };

/// Plain data, one per engine (held by the RenderState). The content loader replaces it whole at
/// each scene load from the scene file's "renderSettings" object, whose keys are these field names
/// (registered as the record "RenderSettings"; absent keys keep the defaults below):
///   {"skybox": "Sky_Night", "skyColor": [..], "ambientLight": [..], "fog": true,
///    "fogColor": [..], "fogMode": "ExponentialSquared", "fogDensity": 0.01,
///    "fogStartDistance": 0, "fogEndDistance": 300}
struct SceneRenderSettings {
  /// Sky material; null draws `skyColor`.
  const Material* skybox = nullptr;
  Rgba skyColor = {0.19f, 0.30f, 0.47f, 1};
  /// The single flat ambient colour lighting every surface.
  Rgba ambientLight = {0.21f, 0.23f, 0.26f, 1};
  bool fog = false;
  Rgba fogColor = {0.5f, 0.5f, 0.5f, 1};
  FogMode fogMode = FogMode::ExponentialSquared;
  /// Exponential modes.
  float fogDensity = 0.01f;
  /// Linear mode, world units from the camera.
  float fogStartDistance = 0;
  float fogEndDistance = 300;
};

/// Static-style access to the running engine's settings (the game's mood and fog components use
/// these). With no engine running, reads give the defaults and writes do nothing.
class RenderSettings {
 public:
  static const Material* skybox();
  static void set_skybox(const Material* material);
  static Rgba ambientLight();
  static void set_ambientLight(Rgba color);
  static bool fog();
  static void set_fog(bool on);
  static Rgba fogColor();
  static void set_fogColor(Rgba color);
  static float fogDensity();
  static void set_fogDensity(float density);
};

}  // namespace hg
