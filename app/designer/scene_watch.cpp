/*
 * Reloads the running scene when the files it is made from change on disk. AfterFrame paces the
 * run and about once a second calls PollNow, which compares fresh stamps with the stored ones and
 * calls Reload on a difference. Reload checks a newly opened library, then either loads the scene
 * from it, carrying the player's pose across, or reports the faults on a panel. Follow sets the
 * files and stamps that later polls compare against.
 */
#include "app/designer/scene_watch.h"

#include <algorithm>
#include <filesystem>
#include <thread>

#include "app/designer/scene_sources.h"
#include "app/game_session.h"
#include "core/content/content_library.h"
#include "core/content/scene_builder.h"
#include "core/content/scene_loader.h"
#include "core/content/scene_name_check.h"
#include "core/content/scene_service.h"
#include "core/log/log.h"
#include "core/scene/engine.h"
#include "core/ui/canvas.h"
#include "core/ui/image.h"
#include "core/ui/text.h"
#include "core/ui/ui_rect.h"

namespace hg {
namespace {

namespace fs = std::filesystem;
using std::chrono::steady_clock;

constexpr auto kPollEvery = std::chrono::seconds(1);
// Over the scene's UI and the ad panel (30000), under the save notice (32000).
constexpr int kPanelSortingOrder = 31000;

// The player's pose across a reload: the "Player" object's root, and its children's local
// rotations (the camera's pitch) by child index.
struct PlayerPose {
  bool found = false;
  Vec3 position;
  Quat rotation;
  std::vector<Quat> children;
};

// The tagged object may be a child, so the pose is read and written at the top of its hierarchy.
Transform* PlayerRoot(Engine& engine) {
  SceneObject* player = engine.FindByTag("Player");
  return player == nullptr ? nullptr : &player->transform().root();
}

PlayerPose TakePose(Engine& engine) {
  PlayerPose pose;
  Transform* root = PlayerRoot(engine);
  if (root == nullptr) return pose;
  pose.found = true;
  pose.position = root->position();
  pose.rotation = root->rotation();
  for (Transform* child : root->children()) pose.children.push_back(child->localRotation());
  return pose;
}

// Looks the player up again, because the load puts a new object in place of the one the pose came
// from. Nothing happens when either scene has no player.
void PutPose(Engine& engine, const PlayerPose& pose) {
  Transform* root = pose.found ? PlayerRoot(engine) : nullptr;
  if (root == nullptr) return;
  root->set_position(pose.position);
  root->set_rotation(pose.rotation);
  // An edit may have added or removed children, so just the indices both sides have are restored:
  // 3 saved and 2 present restores 2.
  const size_t n = std::min(pose.children.size(), static_cast<size_t>(root->childCount()));
  for (size_t i = 0; i < n; ++i) {
    root->GetChild(static_cast<int>(i))->set_localRotation(pose.children[i]);
  }
}

std::string Plural(size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

// An empty `clock` falls back to the steady clock.
SceneWatch::SceneWatch(GameSession& session, double pace_fps, Clock clock)
    : session_(session), clock_(clock ? std::move(clock) : Clock(&steady_clock::now)) {
  // A pace of 50 gives a frame time of 0.02 s; zero or less sets none, and AfterFrame then does
  // not sleep.
  if (pace_fps > 0) {
    frame_time_ = std::chrono::duration_cast<steady_clock::duration>(
        std::chrono::duration<double>(1.0 / pace_fps));
  }
  const Options& o = session.options();
  dir_ = o.content.empty() ? DefaultContentDir() : o.content;
}

SceneWatch::~SceneWatch() = default;

void SceneWatch::Follow(const std::string& scene) {
  scene_ = scene;
  files_ = SceneSourceFiles(dir_, scene_);
  // Needs the new `files_`, which StampAll walks.
  stamps_ = StampAll();
  Log::Info("Watching " + Plural(files_.size(), "file", "files") + " of scene '" + scene_ +
            "' for changes");
}

// A missing file gets a stamp too, so deleting or creating a watched file counts as a change.
std::map<std::string, SceneWatch::Stamp> SceneWatch::StampAll() const {
  std::map<std::string, Stamp> out;
  for (const std::string& f : files_) {
    // The overloads taking an error code report a file that vanishes between the two calls instead
    // of throwing.
    std::error_code ec;
    const fs::path p = fs::path(dir_) / f;
    Stamp s;
    s.size = fs::file_size(p, ec);
    s.exists = !ec;
    if (s.exists) {
      s.modified = static_cast<int64_t>(fs::last_write_time(p, ec).time_since_epoch().count());
    }
    // On failure file_size returns the largest value of its type, which is replaced by a plain
    // zero.
    if (!s.exists) s.size = 0;
    out.emplace(f, s);
  }
  return out;
}

void SceneWatch::AfterFrame() {
  const auto now = clock_();
  // The first call sets the time base and follows the scene already running; the first poll comes
  // a second later.
  if (!started_) {
    started_ = true;
    paced_until_ = now;
    next_poll_ = now + kPollEvery;
    if (!session_.quitRequested() && !session_.engine().activeSceneName().empty()) {
      Follow(session_.engine().activeSceneName());
    }
  }
  if (frame_time_.count() > 0) {
    // The deadline advances from the previous deadline, not from `now`, so small oversleeps do not
    // add up: at 0.02 s a frame that starts at 0.023 still aims for 0.04.
    paced_until_ += frame_time_;
    // A run that fell behind (a slow frame, a reload) starts pacing anew rather than racing.
    if (paced_until_ < now) paced_until_ = now;
    std::this_thread::sleep_until(paced_until_);
  }
  if (now >= next_poll_) {
    // Counted from this poll, so a long stall is followed by one poll rather than a burst.
    next_poll_ = now + kPollEvery;
    PollNow();
  }
}

// True when a change was found and a reload tried, whether or not the reload succeeded.
bool SceneWatch::PollNow() {
  if (session_.quitRequested()) return false;
  const std::string& active = session_.engine().activeSceneName();
  if (active.empty()) return false;
  // The game has moved to another scene by itself. Its files are stamped as they are now, so the
  // move does not count as an edit.
  if (active != scene_) {
    // The faults of the scene left behind no longer apply.
    HideFaults();
    Follow(active);
    return false;
  }
  const std::map<std::string, Stamp> now = StampAll();
  if (now == stamps_) return false;
  // Holds the first differing file in name order, for the log; the reload does not depend on which
  // file it was.
  std::string changed;
  for (const auto& [file, stamp] : now) {
    const auto it = stamps_.find(file);
    if (it == stamps_.end() || !(it->second == stamp)) {
      changed = file;
      break;
    }
  }
  stamps_ = now;
  Log::Info("Scene '" + scene_ + "' changed on disk (" + changed + "): checking it again");
  Reload();
  return true;
}

// Adds to `faults`, which may already hold some, and is true only if the list ends up empty. A
// scene that is not in the build list or cannot be read ends the check early.
bool SceneWatch::Check(const ContentLibrary& content, std::vector<ContentFault>& faults) const {
  if (content.buildList().IndexOf(scene_) < 0) {
    faults.push_back({"build.json", "/scenes", "scene '" + scene_ + "' is not in the build list"});
    return false;
  }
  const std::optional<nlohmann::json> scene = content.ReadScene(scene_, faults);
  if (!scene) return false;
  ValidateScene(&content, *scene, scene_, faults);
  CheckSceneNames(*scene, false, ContentLibrary::SceneFile(scene_), content.buildList(), faults);
  DedupeFaults(faults);
  return faults.empty();
}

void SceneWatch::Reload() {
  std::vector<ContentFault> open_faults;
  std::unique_ptr<ContentLibrary> content = ContentLibrary::Open(dir_, open_faults);
  // The scene may name other templates and assets now; the next change to them counts too.
  files_ = SceneSourceFiles(dir_, scene_);
  // The stamps must match the new list; with the old ones, an added file would look like another
  // change at the next poll.
  stamps_ = StampAll();
  // Faults elsewhere in the folder belong to other scenes; this scene's files must be sound.
  std::vector<ContentFault> faults;
  for (const ContentFault& f : open_faults) {
    if (std::find(files_.begin(), files_.end(), f.file) != files_.end()) faults.push_back(f);
  }
  const bool sound = Check(*content, faults) && faults.empty();
  Engine& engine = session_.engine();
  SceneService& scenes = SceneService::Of(engine);
  if (sound) {
    // Taken before the load, while the old player still exists.
    const PlayerPose pose = TakePose(engine);
    const ContentLibrary* previous = scenes.content();
    scenes.set_content(content.get());
    std::vector<ContentFault> load_faults;
    if (scenes.LoadNow(scene_, &load_faults)) {
      PutPose(engine, pose);
      // The service was handed a bare pointer, so the library it now uses is kept alive here.
      libraries_.push_back(std::move(content));
      ++reloads_;
      HideFaults();
      Log::Info("Reloaded scene '" + scene_ + "'");
      return;
    }
    // The new library is destroyed when this method returns, so the service has to point back at
    // the one it had.
    scenes.set_content(previous);
    faults = std::move(load_faults);
  }
  ++refusals_;
  for (const ContentFault& f : faults) Log::Error(f.ToString());
  Log::Error("Scene '" + scene_ + "' was not reloaded: " +
             Plural(faults.size(), "fault", "faults") + "; the running scene stays");
  ShowFaults(faults);
}

void SceneWatch::ShowFaults(const std::vector<ContentFault>& faults) {
  fault_text_ =
      "Scene '" + scene_ + "' was not reloaded (" + Plural(faults.size(), "fault", "faults") + "):";
  for (size_t i = 0; i < faults.size() && i < kFaultsShown; ++i) {
    fault_text_ += "\n" + faults[i].ToString();
  }
  // With two faults more than `kFaultsShown`, the last line reads "... and 2 more (see the log)".
  if (faults.size() > kFaultsShown) {
    fault_text_ +=
        "\n... and " + std::to_string(faults.size() - kFaultsShown) + " more (see the log)";
  }
  // Made at the first refusal and reused afterwards, since HideFaults merely deactivates it.
  if (panel_.get() == nullptr) MakePanel();
  if (Text* text = panel_text_.get()) text->text = fault_text_;
  if (SceneObject* panel = panel_.get()) panel->SetActive(true);
}

void SceneWatch::HideFaults() {
  fault_text_.clear();
  if (SceneObject* panel = panel_.get()) panel->SetActive(false);
}

void SceneWatch::MakePanel() {
  // A band along the bottom that lets pointer input through; it survives the reloads.
  Engine& engine = session_.engine();
  SceneObject& panel = engine.CreateObject(kPanelName);
  panel.KeepAcrossScenes();
  panel.Add<Canvas>()->sortingOrder = kPanelSortingOrder;
  CanvasScale* scale = panel.Add<CanvasScale>();
  scale->uiScaleMode = ScaleMode::ScaleWithScreen;
  scale->referenceResolution = {1280, 720};
  UiRect& full = UiRect::Of(panel);
  full.anchorMin = {0, 0};
  full.anchorMax = {1, 1};
  full.sizeDelta = {0, 0};

  SceneObject& band = engine.CreateObject("Band", &panel);
  UiRect& rect = UiRect::Of(band);
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 0};
  rect.pivot = {0.5f, 0};
  // Allows 20 units a line for the heading, the faults shown and the closing count, plus 16 spare:
  // 8 faults would need 20 * 10 + 16 = 216.
  rect.sizeDelta = {0, 20.0f * (kFaultsShown + 2) + 16};
  Image* back = band.Add<Image>();
  back->color = Rgba(0.1f, 0.02f, 0.02f, 0.9f);
  back->raycastTarget = false;

  SceneObject& label = engine.CreateObject("Text", &band);
  UiRect& inset = UiRect::Of(label);
  inset.anchorMin = {0, 0};
  inset.anchorMax = {1, 1};
  inset.sizeDelta = {-24, -12};
  Text* text = label.Add<Text>();
  text->fontSize = 16;
  text->alignment = TextAlign::UpperLeft;
  text->color = Rgba(1, 0.85f, 0.8f, 1);
  text->colourTags = false;  // fault texts quote the designer's data, never markup
  text->raycastTarget = false;
  panel_ = &panel;
  panel_text_ = text;
}

}  // namespace hg
