#pragma once
// The engine service behind Scenes: which content is open, which scene is active, and
// scene replacement at phase 12 of the frame (at once or after a background load).

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/reflect/read_context.h"
#include "core/scene/engine_system.h"

namespace hg {

class ContentLibrary;
class Engine;
class SceneLoad;

class SceneService final : public EngineSystem {
 public:
  explicit SceneService(Engine& engine) : engine_(engine) {}
  static SceneService& Of(Engine& engine);

  /// The content scenes come from (not owned; must outlive the engine's use of it).
  void set_content(const ContentLibrary* content) {
    content_ = content;
    checked_.clear();
  }
  const ContentLibrary* content() const { return content_; }

  /// Replaces the scene now, in one build: the scene's objects are built beside the current ones
  /// (a scene that loaded once is kept parsed). When its data is sound, saves the prefs store,
  /// unloads every object that does not survive scene changes, runs the new objects' creation
  /// hooks and tells the services. Otherwise the new objects go again before any hook of theirs
  /// runs, every fault is logged as an error and appended to `faults` when given, and the
  /// current scene stays. Outside a frame, or from phase 12.
  bool LoadNow(std::string_view name, std::vector<ContentFault>* faults = nullptr);
  /// Build index of a name that may be loaded, or -1 after logging why not (not a plain name,
  /// not in the build list, no content).
  int ResolveName(std::string_view name) const;
  /// Build index if valid, or -1 after logging why not.
  int ResolveIndex(int build_index) const;

  /// Replaces the scene at phase 12 of this frame; the last request of a frame wins.
  void Request(int build_index);
  /// A background load; see SceneLoad.
  std::shared_ptr<SceneLoad> RequestAsync(int build_index);
  /// A finished, failed operation (for refused requests).
  static std::shared_ptr<SceneLoad> Refused();

  void Advance(float scaled_dt, float real_dt) override;
  int order() const override { return service_order::kScenes; }

 private:
  void SchedulePhase12();
  void RunSwitch();
  void StepAsync(SceneLoad& op);

  Engine& engine_;
  const ContentLibrary* content_ = nullptr;
  int pending_index_ = -1;
  std::shared_ptr<SceneLoad> pending_op_;
  std::vector<std::shared_ptr<SceneLoad>> async_;
  // Scenes whose data passed the check, parsed: a level entered again skips parse and check.
  std::map<std::string, std::shared_ptr<const nlohmann::json>, std::less<>> checked_;
};

}  // namespace hg
