/*
 * Turns load requests into scene switches and runs background loads as steps counted in frames.
 * Direct and background requests share one slot, pending_index_ with pending_op_, which RunSwitch
 * empties when the engine calls it back. LoadNow then reads or reuses the scene's data and has
 * ReplaceScene swap the scene. Advance takes each background load through validation, stepped
 * progress and a hold until activation is allowed. A successful switch cancels the other
 * background loads, while a failed one leaves them waiting.
 */
#include "core/content/scene_service.h"

#include <algorithm>

#include "core/content/content_library.h"
#include "core/content/content_name.h"
#include "core/content/scene_loader.h"
#include "core/content/scenes.h"
#include "core/log/log.h"
#include "core/prefs/prefs_store.h"
#include "core/scene/engine.h"

namespace hg {
namespace {

// Background loads step 0.3, 0.6, 0.9: a few frames, like a small scene streaming in.
constexpr int kAsyncSteps = 3;

void LogRefusal(std::string_view name, const std::vector<ContentFault>& faults) {
  for (const ContentFault& f : faults) Log::Error(f.ToString());
  Log::Error("Scene '" + std::string(name) + "' was not loaded: its data has " +
             std::to_string(faults.size()) + (faults.size() == 1 ? " fault" : " faults"));
}

}  // namespace

SceneService& SceneService::Of(Engine& engine) {
  return engine.system<SceneService>();
}

int SceneService::ResolveName(std::string_view name) const {
  if (!IsSafeContentName(name)) {
    Log::Error("Scene name " + QuoteName(name) +
               " is refused: only scene names from the build list load");
    return -1;
  }
  if (content_ == nullptr) {
    Log::Error("Scene '" + std::string(name) + "' cannot load: no content folder is open");
    return -1;
  }
  const int index = content_->buildList().IndexOf(name);
  if (index < 0) Log::Error("Scene '" + std::string(name) + "' is not in the build list");
  return index;
}

// A null content_ counts as zero scenes, so every index is refused. With three scenes, 0 to 2
// pass.
int SceneService::ResolveIndex(int build_index) const {
  const int count = content_ == nullptr ? 0 : content_->buildList().size();
  if (build_index < 0 || build_index >= count) {
    Log::Error("Build index " + std::to_string(build_index) +
               " is out of range (the build list has " + std::to_string(count) + " scenes)");
    return -1;
  }
  return build_index;
}

bool SceneService::LoadNow(std::string_view name, std::vector<ContentFault>* faults_out) {
  const int index = ResolveName(name);
  if (index < 0) return false;
  std::vector<ContentFault> faults;
  std::shared_ptr<const nlohmann::json> scene;
  // content_ needs no null check from here on, since ResolveName has already refused that case.
  if (const auto it = checked_.find(name); it != checked_.end()) {
    scene = it->second;
  } else {
    std::optional<nlohmann::json> read = content_->ReadScene(name, faults);
    if (!read) {
      LogRefusal(name, faults);
      if (faults_out != nullptr)
        faults_out->insert(faults_out->end(), faults.begin(), faults.end());
      return false;
    }
    scene = std::make_shared<const nlohmann::json>(std::move(*read));
  }
  // One build beside the current scene: a faulty one is dropped again and the current one stays.
  if (!ReplaceScene(
          engine_, content_, *scene, name, index, [] { PrefsStore::Global().Save(); }, faults)) {
    LogRefusal(name, faults);
    if (faults_out != nullptr) faults_out->insert(faults_out->end(), faults.begin(), faults.end());
    return false;
  }
  // Stored after a successful build, so a faulty file is read afresh on the next try. For a name
  // already present, emplace changes nothing.
  checked_.emplace(std::string(name), scene);
  // ReplaceScene has ended its batch by now, so the new objects' creation hooks have run before
  // listeners hear of the load.
  engine_.NotifySceneLoaded();
  return true;
}

void SceneService::SchedulePhase12() {
  engine_.RequestSceneSwitch([this] { RunSwitch(); });
}

// The latest direct request wins. It also takes the slot from a waiting background load, which
// stays in async_ and can ask again in a later step if this switch fails.
void SceneService::Request(int build_index) {
  pending_index_ = build_index;
  pending_op_.reset();
  SchedulePhase12();
}

std::shared_ptr<SceneLoad> SceneService::Refused() {
  auto op = std::make_shared<SceneLoad>();
  op->done_ = true;
  op->failed_ = true;
  return op;
}

// Needs an open content folder and an index within the build list, because both are dereferenced
// unchecked.
std::shared_ptr<SceneLoad> SceneService::RequestAsync(int build_index) {
  auto op = std::make_shared<SceneLoad>();
  op->scene_ = *content_->buildList().NameAt(build_index);
  op->build_index_ = build_index;
  op->created_frame_ = engine_.time().frameNumber;
  async_.push_back(op);
  return op;
}

void SceneService::Advance(float /*scaled_dt*/, float /*real_dt*/) {
  // Index loop: a step may log, and logging may (in tests) start another load.
  for (size_t i = 0; i < async_.size(); ++i) StepAsync(*async_[i]);
  // Finished loads are erased after the loop so that its indexes stay valid.
  std::erase_if(async_, [](const auto& op) { return op->done_; });
}

// Example with one step per frame and activation allowed: created in frame 10, the load reaches
// 0.3, 0.6 and 0.9 in frames 11, 12 and 13, is held since 13, and asks for the switch in frame 14.
void SceneService::StepAsync(SceneLoad& op) {
  const int64_t frame = engine_.time().frameNumber;
  if (op.done_ || frame <= op.created_frame_) return;
  if (!op.checked_) {
    op.checked_ = true;
    std::vector<ContentFault> faults;
    // The parsed data is dropped after validation; the switch gets its own through LoadNow.
    std::optional<nlohmann::json> scene = content_->ReadScene(op.scene_, faults);
    if (!scene || !ValidateScene(content_, *scene, op.scene_, faults)) {
      LogRefusal(op.scene_, faults);
      op.done_ = op.failed_ = true;
      return;
    }
  }
  if (op.held_since_frame_ < 0) {
    ++op.steps_;
    op.progress_ = op.steps_ >= kAsyncSteps ? 0.9f : 0.3f * static_cast<float>(op.steps_);
    if (op.steps_ >= kAsyncSteps) op.held_since_frame_ = frame;
  }
  if (op.activationAllowed && op.allowed_since_frame_ < 0) op.allowed_since_frame_ = frame;
  // "The frame after": both the hold at 0.9 and the permission must predate this frame.
  const bool ready = op.held_since_frame_ >= 0 && op.held_since_frame_ < frame &&
                     op.allowed_since_frame_ >= 0 && op.allowed_since_frame_ < frame;
  // A direct load already requested this frame goes first; this one waits.
  if (ready && pending_index_ < 0) {
    // Filling the slot here also makes later loads of the same Advance pass wait.
    pending_index_ = op.build_index_;
    // The switch needs shared ownership of the load, so the owning pointer is looked up from the
    // reference.
    for (const auto& p : async_) {
      if (p.get() == &op) pending_op_ = p;
    }
    SchedulePhase12();
  }
}

void SceneService::RunSwitch() {
  const int index = pending_index_;
  // The slot is emptied before LoadNow, so a request made by a hook during the load is kept for
  // the next switch.
  const std::shared_ptr<SceneLoad> op = std::move(pending_op_);
  pending_index_ = -1;
  pending_op_.reset();
  const std::string* name = content_ == nullptr ? nullptr : content_->buildList().NameAt(index);
  const bool ok = name != nullptr && LoadNow(*name);
  if (op != nullptr) {
    op->done_ = true;
    op->failed_ = !ok;
    if (ok) op->progress_ = 1;
  }
  if (!ok) return;
  // After a direct request op is null, so every unfinished background load is cancelled.
  for (const auto& other : async_) {
    if (other == op || other->done_) continue;
    Log::Warning("Background load of '" + other->scene_ +
                 "' was cancelled: another scene replaced the current one");
    other->done_ = other->failed_ = true;
  }
  std::erase_if(async_, [](const auto& o) { return o->done_; });
}

}  // namespace hg
