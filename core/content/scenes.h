#pragma once
// Scene loading for game code, through the running engine (Engine::Current()). Only scenes of
// the build list load; any other name (paths, "../x", names with '/' or '\\') is refused with
// an error in the log and changes nothing.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace hg {

/// The active scene.
struct Scene {
  std::string name;
  int buildIndex = -1;
};

/// A background scene load. Its progress rises over a few frames to 0.9 and holds there while
/// `activationAllowed` is false; once allowed, the scene replaces the current one at the end
/// of the following frame, progress becomes 1 and done true. A refused load (unknown name,
/// faulty data, or superseded by another load) is done at once with failed() true.
class SceneLoad {
 public:
  /// Set to false to hold the new scene back at 0.9; true (the default) lets it replace.
  bool activationAllowed = true;

  float progress() const { return progress_; }
  bool done() const { return done_; }
  bool failed() const { return failed_; }
  const std::string& sceneName() const { return scene_; }

 private:
  friend class SceneService;
  std::string scene_;
  int build_index_ = -1;
  float progress_ = 0;
  bool done_ = false;
  bool failed_ = false;
  bool checked_ = false;
  int steps_ = 0;
  int64_t created_frame_ = 0;
  int64_t held_since_frame_ = -1;     // frame progress reached 0.9
  int64_t allowed_since_frame_ = -1;  // first frame activation was seen allowed
};

class Scenes {
 public:
  /// Replaces the scene at the end of this frame (phase 12).
  static void LoadScene(std::string_view name);
  static void LoadScene(int build_index);
  /// Starts a background load; never null.
  static std::shared_ptr<SceneLoad> LoadInBackground(std::string_view name);
  static std::shared_ptr<SceneLoad> LoadInBackground(int build_index);
  static Scene GetActiveScene();
  static int buildSceneCount();
  /// Ends the program after this frame.
  static void Quit();
};

}  // namespace hg
