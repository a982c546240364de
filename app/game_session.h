#pragma once
// What every way of running the game shares: kinds registered, settings of the run, the prefs
// store open, the content open and the first scene loaded; then frames, and a clean close.
// The headless loop and the windowed front end both drive one of these.

#include <memory>
#include <string>

#include "app/headless/options.h"
#include "core/content/content_library.h"
#include "core/scene/engine.h"
#include "core/ui/text.h"

namespace hg {

class GameSession {
 public:
  explicit GameSession(const Options& options);
  /// Closes if still open.
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  /// Registers all kinds, applies the run settings (seed, ads mode), opens the prefs store and
  /// the content, and loads the first scene (`--scene`, else build index 0). False, with the
  /// reasons logged as errors, when the game cannot start (no build list, faulty first scene).
  bool Begin();
  /// One frame of `real_dt` seconds, then the prefs store's tick (at most one write a second).
  /// While the store says progress is not being saved (the save could not be opened, or the
  /// last write failed), or there is no save folder at all, a notice over every scene tells the
  /// player why (see saveNotice()).
  void Frame(float real_dt);
  bool quitRequested() const { return engine_ == nullptr || engine_->quitRequested(); }
  /// Ends the game: destroys every object (their destroyed hooks may still write prefs), then
  /// saves and releases the prefs store. False when that last save failed (logged). The engine
  /// is gone afterwards.
  bool Close();

  /// The notice on screen, "Progress is not being saved: <reason>", or "" when none is shown.
  const std::string& saveNotice() const { return notice_text_; }
  /// The notice's name among the objects: a root that survives scene changes, made the first
  /// time there is something to say, hidden again once saving works.
  static constexpr const char* kSaveNoticeName = "Save Notice";

  /// Valid until Close.
  Engine& engine() { return *engine_; }
  const ContentLibrary* content() const { return content_.get(); }
  const Options& options() const { return options_; }

 private:
  void OpenPrefs();
  /// Shows, updates or hides the notice to match the store; allocates only when it changes.
  void UpdateSaveNotice();
  void MakeSaveNotice();
  // Above every scene's UI and the ad panel (30000): the player must see it.
  static constexpr int kNoticeSortingOrder = 32000;
  /// Ads, analytics and outside links: data folder beside the save file, the run's ad mode.
  void StartServices(const struct RunSettings& run);

  const Options& options_;
  // Declared before the engine so the engine (and its objects) go first.
  std::unique_ptr<ContentLibrary> content_;
  std::unique_ptr<Engine> engine_;
  bool closed_ = false;
  bool no_save_folder_ = false;  // the store stays in memory: the player is told too
  Ref<SceneObject> notice_;
  Ref<Text> notice_label_;
  std::string notice_reason_;  // the store's reason the notice shows
  std::string notice_text_;
};

}  // namespace hg
