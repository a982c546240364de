#pragma once
// The command line of `hollowgate`, shared by the headless and the windowed loop.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/content/run_settings.h"

namespace hg {

struct Options {
  enum class Mode { Windowed, Headless, Check, ListKinds, Map };
  Mode mode = Mode::Windowed;
  /// Empty: the content folder next to the binary, then ./content.
  std::string content;
  /// Empty: start at build index 0.
  std::string scene;
  /// Stop after this many frames.
  std::optional<int64_t> frames;
  /// Stop once this scene is active.
  std::string untilScene;
  /// Frames per second of the fixed frame interval (headless).
  double fps = 60;
  std::string script;
  std::optional<uint32_t> seed;
  /// Empty: DefaultPrefsPath().
  std::string prefs;
  AdsMode ads = AdsMode::Fill;
  std::string logFile;
  bool logFrames = false;
  std::string screenshot;
  /// Windowed runs: write the player's input to this file as an input script.
  std::string record;
  /// Windowed runs: the window's size in pixels (64..16384), fullscreen, on-screen touch controls.
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool touch = false;
  /// Windowed runs: draw through OpenGL ES 3.0, as phones do, even where desktop OpenGL exists.
  bool gles = false;
  /// --list-kinds: print the kind reference as JSON instead of Markdown.
  bool json = false;
  /// Windowed and headless runs: reload the active scene when its files change on disk.
  bool watch = false;
  /// --map SCENE --out FILE.png: the scene drawn from above.
  std::string mapScene;
  std::string out;
  bool help = false;
};

struct ParsedOptions {
  Options options;
  /// Empty when the command line is valid.
  std::string error;
};

/// Parses the arguments after the program name. `--name value` and `--name=value` both work;
/// `--check [DIR]` takes an optional folder. Unknown options and bad values are errors.
ParsedOptions ParseOptions(const std::vector<std::string>& args);
std::string UsageText();

/// `$XDG_DATA_HOME/hollowgate/prefs.json`, else `$HOME/.local/share/hollowgate/prefs.json`;
/// empty when neither variable is set (the store then stays in memory).
std::string DefaultPrefsPath();
/// Where the game looks for its content when --content is not given, in order: the folder
/// `content` next to the binary, the installed data folder, then `./content`. The first that
/// holds a build list wins.
struct ContentSearch {
  std::vector<std::string> tried;
  /// Empty when none of them holds a build list.
  std::string found;
  /// Names every path tried and suggests --content.
  std::string Error() const;
};
ContentSearch FindContentDir();
/// FindContentDir's folder, or "content" when it found none.
std::string DefaultContentDir();

}  // namespace hg
