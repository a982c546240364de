#pragma once
// How the window is run: the desktop's share of the command line.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace hg {

struct Options;

struct DesktopConfig {
  int width = 1280, height = 720;
  bool fullscreen = false;
  /// Show the on-screen touch controls from the start (they also appear on the first touch).
  bool touch = false;
  /// Draw through an OpenGL ES 3.0 context (as phones do) rather than desktop OpenGL 3.3.
  bool gles = false;
  /// Keep the window hidden (tests and benchmarks draw all the same).
  bool hidden = false;
  /// Stop after this many frames (none: run until quit).
  std::optional<int64_t> frames;
  /// Write the last frame here as a PNG, then exit 0.
  std::string screenshot;
  /// Real seconds per frame; 0 runs on the clock (capped at 0.1 s). Capture runs (a screenshot,
  /// an input script or a recording) use the fixed interval, so that the captured frame is the
  /// same on every machine.
  float fixedInterval = 0;
  /// A recorded run (--record): frames wait for their fixed interval on the clock (a person
  /// plays at the game's real speed), and no frame runs while the window has no focus, so a
  /// headless replay steps exactly the frames that were recorded.
  bool recording = false;
  /// Folder that sound, picture and font files are relative to.
  std::string assetDir = "content/assets";
};

/// Reads `--width N`, `--height N`, `--fullscreen`, `--touch`, `--gles` (also as `--name=value`)
/// out of `args` and removes them, so that the rest can go to the common option parser. False with
/// `error` for a bad value (sizes must be 64..16384).
bool TakeDesktopArgs(std::vector<std::string>& args, DesktopConfig& config, std::string& error);

/// The common options' share: frames, screenshot, fixed interval, recording, OpenGL ES and the
/// asset folder.
void ApplyCommonOptions(const Options& options, const std::string& content_dir,
                        DesktopConfig& config);

}  // namespace hg
