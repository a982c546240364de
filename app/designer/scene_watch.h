#pragma once
// `hollowgate --watch`: the active scene reloads in place when one of its files changes on disk.

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/reflect/read_context.h"
#include "core/scene/object.h"

namespace hg {

class ContentLibrary;
class GameSession;
class SceneObject;
class Text;

/// Watches the files the active scene is made from (see SceneSourceFiles) by polling their size
/// and modification time once a second of wall-clock time; no file notification service is
/// needed. On a change the scene is checked again against a freshly opened content folder: the
/// scene's data, its scene names, and the faults of the templates and assets it uses.
///  - It passes: the scene is rebuilt from the new content in place. The player (the object
///    tagged "Player") keeps its position and facing, the save store is left as it is (the
///    reload saves it, as any scene change does), objects that survive scene changes stay.
///  - It fails: every fault is logged as an error and listed on screen (a UI text over the
///    scene, kept until a later check passes or the game leaves the scene), and the running scene
///    stays as it was.
/// The game moving to another scene moves the watch with it. Content folders that were
/// replaced stay open until the watch goes (objects may still hold their assets), so the watch
/// must outlive the session's engine: close the session first.
class SceneWatch {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  /// `pace_fps` > 0 holds each frame to 1/fps of wall-clock time (headless runs, which would
  /// otherwise race through their frames before anyone could edit a file); 0 leaves pacing to
  /// the caller (the window's vsync). `clock` stands in for the wall clock in tests.
  SceneWatch(GameSession& session, double pace_fps, Clock clock = {});
  ~SceneWatch();
  SceneWatch(const SceneWatch&) = delete;
  SceneWatch& operator=(const SceneWatch&) = delete;

  /// Call between frames, after each one: paces, polls when a second has passed since the last
  /// poll, and reloads or reports.
  void AfterFrame();
  /// Polls now (tests): true when a change was seen.
  bool PollNow();

  /// Paths (relative to the content folder) watched for the active scene.
  const std::vector<std::string>& files() const { return files_; }
  /// Reloads that passed and checks that failed since the start.
  int reloads() const { return reloads_; }
  int refusals() const { return refusals_; }
  /// The text on screen while the last check failed, "" otherwise.
  const std::string& faultText() const { return fault_text_; }
  /// The fault panel's root object name.
  static constexpr const char* kPanelName = "Watch Faults";
  /// At most this many faults are listed on screen (all of them go to the log).
  static constexpr size_t kFaultsShown = 8;

 private:
  struct Stamp {
    bool exists = false;
    uintmax_t size = 0;
    int64_t modified = 0;
    bool operator==(const Stamp&) const = default;
  };
  void Follow(const std::string& scene);
  std::map<std::string, Stamp> StampAll() const;
  void Reload();
  bool Check(const ContentLibrary& content, std::vector<ContentFault>& faults) const;
  void ShowFaults(const std::vector<ContentFault>& faults);
  void HideFaults();
  void MakePanel();

  GameSession& session_;
  Clock clock_;
  std::chrono::steady_clock::duration frame_time_{};
  std::chrono::steady_clock::time_point paced_until_{};
  std::chrono::steady_clock::time_point next_poll_{};
  bool started_ = false;
  std::string dir_;
  std::string scene_;
  std::vector<std::string> files_;
  std::map<std::string, Stamp> stamps_;
  std::vector<std::unique_ptr<ContentLibrary>> libraries_;
  int reloads_ = 0;
  int refusals_ = 0;
  std::string fault_text_;
  Ref<SceneObject> panel_;
  Ref<Text> panel_text_;
};

}  // namespace hg
