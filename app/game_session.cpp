/*
 * Takes one run of the game from its options to the last save. Starting goes in a fixed order: run
 * settings and seed, prefs store, the services that keep files beside it, then the content and the
 * first scene. From then on a frame steps the engine, gives the store its tick and brings the save
 * banner in line with the store's reason for not saving. Ending destroys the engine while the
 * store is still open, so that objects can write prefs as they go.
 */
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
#include "core/ui/canvas.h"
#include "core/ui/image.h"
#include "core/ui/ui_rect.h"
#include "core/ui/ui_system.h"
#include "core/util/random.h"

#include <filesystem>

namespace hg {

GameSession::GameSession(const Options& options)
    : options_(options), engine_(std::make_unique<Engine>()) {}

// The result of this Close is lost, so a caller that must know whether the last save worked calls
// Close first.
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
  // Must come after OpenPrefs: it takes the data folder from the path of the opened store.
  StartServices(run);

  const std::string dir = options_.content.empty() ? DefaultContentDir() : options_.content;
  std::vector<ContentFault> faults;
  content_ = ContentLibrary::Open(dir, faults);
  // Faults outside the first scene are reported, not fatal: scenes that need the faulty part
  // are refused when they load, with their own messages.
  for (const ContentFault& f : faults) Log::Error(f.ToString());
  // Tested even when the options name a scene, and before front(), which has no meaning on an
  // empty list.
  if (content_->buildList().size() == 0) {
    Log::Error("No scene to start: the build list of '" + dir + "' is empty or missing");
    return false;
  }
  SceneService& scenes = SceneService::Of(*engine_);
  // The service gets a bare pointer. It stays good because content_ is declared before engine_ and
  // Close drops only the engine.
  scenes.set_content(content_.get());
  const std::string first =
      options_.scene.empty() ? content_->buildList().scenes().front() : options_.scene;
  return scenes.LoadNow(first);
}

void GameSession::OpenPrefs() {
  const std::string path = options_.prefs.empty() ? DefaultPrefsPath() : options_.prefs;
  if (path.empty()) {
    Log::Warning("No save folder (HOME and XDG_DATA_HOME unset): progress is kept in memory only");
    no_save_folder_ = true;
    UpdateSaveNotice();
    return;
  }
  // The store logs what went wrong itself (an error, or a warning for a moved-aside file); the
  // player is told through the notice.
  PrefsStore::Global().Open(path);
  UpdateSaveNotice();
}

void GameSession::UpdateSaveNotice() {
  static const std::string kNoFolder = "there is no save folder (HOME and XDG_DATA_HOME are unset)";
  const std::string& reason = no_save_folder_ ? kNoFolder : PrefsStore::Global().notSavingReason();
  // Runs every frame, so an unchanged reason leaves here. Both strings start empty, so no banner
  // is built while saving works.
  if (reason == notice_reason_) return;
  notice_reason_ = reason;
  notice_text_ = reason.empty() ? std::string() : "Progress is not being saved: " + reason;
  if (notice_.get() == nullptr) {
    if (reason.empty()) return;
    MakeSaveNotice();
  }
  if (Text* label = notice_label_.get()) label->text = notice_text_;
  if (SceneObject* notice = notice_.get()) notice->SetActive(!reason.empty());
}

void GameSession::MakeSaveNotice() {
  // A banner across the top, above every scene's UI, that lets pointer input through.
  SceneObject& notice = engine_->CreateObject(kSaveNoticeName);
  notice.KeepAcrossScenes();
  notice.Add<Canvas>()->sortingOrder = kNoticeSortingOrder;
  CanvasScale* scale = notice.Add<CanvasScale>();
  scale->uiScaleMode = ScaleMode::ScaleWithScreen;
  scale->referenceResolution = {1280, 720};
  UiRect& full = UiRect::Of(notice);
  full.anchorMin = {0, 0};
  full.anchorMax = {1, 1};
  full.sizeDelta = {0, 0};

  SceneObject& banner = engine_->CreateObject("Banner", &notice);
  UiRect& band = UiRect::Of(banner);
  band.anchorMin = {0, 1};
  band.anchorMax = {1, 1};
  band.pivot = {0.5f, 1};
  band.sizeDelta = {0, 64};
  Image* back = banner.Add<Image>();
  back->color = Rgba(0.35f, 0.05f, 0.05f, 0.85f);
  back->raycastTarget = false;

  SceneObject& label = engine_->CreateObject("Text", &banner);
  UiRect& inset = UiRect::Of(label);
  inset.anchorMin = {0, 0};
  inset.anchorMax = {1, 1};
  // With both anchors stretched, the size is the band's plus this: 8 less than 64 leaves 56 units
  // of height for the text.
  inset.sizeDelta = {-24, -8};
  Text* text = label.Add<Text>();
  text->fontSize = 18;
  text->alignment = TextAlign::MiddleCenter;
  text->color = Rgba(1, 1, 1, 1);
  text->colourTags = false;  // the reason holds paths, never markup
  text->raycastTarget = false;
  notice_ = &notice;
  notice_label_ = text;
}

void GameSession::StartServices(const RunSettings& run) {
  // The consent answer and the analytics log live next to the save file.
  const std::string prefs = PrefsStore::Global().path();
  const std::string data_folder =
      prefs.empty() ? std::string() : std::filesystem::path(prefs).parent_path().string();
  AdServiceSettings ads;
  // Any mode but NoFill and Skip ends up as Fill.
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
  // Comes after the engine's frame, so prefs written in it are there for this tick, and before the
  // notice, which can then show a failed write in the same frame.
  PrefsStore::Global().Tick(engine_->time().realNow);
  UpdateSaveNotice();
}

bool GameSession::Close() {
  // Later calls do nothing and return true, even if the first returned false: a failed save is
  // reported once.
  if (closed_) return true;
  closed_ = true;
  engine_.reset();
  return PrefsStore::Global().Close();
}

}  // namespace hg
