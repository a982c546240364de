#include "app/game_session.h"

#include "app/register_all_kinds.h"
#include "core/content/run_settings.h"
#include "core/content/scene_service.h"
#include "core/log/log.h"
#include "core/physics/physics_world.h"
#include "core/prefs/prefs_store.h"
#include "core/services/ad_service.h"
#include "core/services/analytics_service.h"
#include "core/services/link_opener.h"
#include "core/ui/ui_system.h"
#include "core/util/random.h"

#include <filesystem>

namespace hg {

GameSession::GameSession(const Options& options)
    : options_(options), engine_(std::make_unique<Engine>()) {}

GameSession::~GameSession() {
  Close();
}

bool GameSession::Begin() {
  RegisterAllKinds();
  RunSettings& run = RunSettings::Global();
  run.ads = options_.ads;
  run.headless = options_.mode != Options::Mode::Windowed;
  if (options_.seed) Random::Seed(*options_.seed);
  OpenPrefs();
  StartServices(run);

  const std::string dir = options_.content.empty() ? DefaultContentDir() : options_.content;
  std::vector<ContentFault> faults;
  content_ = ContentLibrary::Open(dir, faults);
  // Faults outside the first scene are reported, not fatal: scenes that need the faulty part
  // are refused when they load, with their own messages.
  for (const ContentFault& f : faults) Log::Error(f.ToString());
  if (content_->buildList().size() == 0) {
    Log::Error("No scene to start: the build list of '" + dir + "' is empty or missing");
    return false;
  }
  SceneService& scenes = SceneService::Of(*engine_);
  scenes.set_content(content_.get());
  const std::string first =
      options_.scene.empty() ? content_->buildList().scenes().front() : options_.scene;
  return scenes.LoadNow(first);
}

void GameSession::OpenPrefs() {
  const std::string path = options_.prefs.empty() ? DefaultPrefsPath() : options_.prefs;
  if (path.empty()) {
    Log::Warning("No save folder (HOME and XDG_DATA_HOME unset): progress is kept in memory only");
    return;
  }
  const OpenResult result = PrefsStore::Global().Open(path);
  if (!result.message.empty()) {
    if (result.ok()) {
      Log::Warning(result.message);
    } else {
      Log::Error(result.message);
    }
  }
}

void GameSession::StartServices(const RunSettings& run) {
  // The consent answer and the analytics log live next to the save file.
  const std::string prefs = PrefsStore::Global().path();
  const std::string data_folder =
      prefs.empty() ? std::string() : std::filesystem::path(prefs).parent_path().string();
  AdServiceSettings ads;
  ads.mode = run.ads == AdsMode::NoFill ? AdFillMode::NoFill
             : run.ads == AdsMode::Skip ? AdFillMode::Skip
                                        : AdFillMode::Fill;
  ads.dataFolder = data_folder;
  AdService::Global().Configure(ads);
  AnalyticsSettings analytics;
  analytics.dataFolder = data_folder;
  AnalyticsService::Global().Configure(analytics);
  LinkOpener::Global().settings().headless = run.headless;
  // The camera ray for pointer-over runs only when the pointer is over no UI.
  engine_->system<UiSystem>();
  engine_->system<PhysicsWorld>().set_pointerOverGate([] { return UiSystem::IsPointerOverUi(); });
}

void GameSession::Frame(float real_dt) {
  engine_->Frame(real_dt);
  PrefsStore::Global().Tick(engine_->time().realNow);
}

bool GameSession::Close() {
  if (closed_) return true;
  closed_ = true;
  engine_.reset();
  return PrefsStore::Global().Close();
}

}  // namespace hg
