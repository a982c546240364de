#pragma once
// What every way of running the game shares: kinds registered, settings of the run, the prefs
// store open, the content open and the first scene loaded; then frames, and a clean close.
// The headless loop and the windowed front end both drive one of these.

#include <memory>
#include <string>

#include "app/headless/options.h"
#include "core/content/content_library.h"
#include "core/scene/engine.h"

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
  void Frame(float real_dt);
  bool quitRequested() const { return engine_ == nullptr || engine_->quitRequested(); }
  /// Ends the game: destroys every object (their destroyed hooks may still write prefs), then
  /// saves and releases the prefs store. False when that last save failed (logged). The engine
  /// is gone afterwards.
  bool Close();

  /// Valid until Close.
  Engine& engine() { return *engine_; }
  const ContentLibrary* content() const { return content_.get(); }
  const Options& options() const { return options_; }

 private:
  void OpenPrefs();
  /// Ads, analytics and outside links: data folder beside the save file, the run's ad mode.
  void StartServices(const struct RunSettings& run);

  const Options& options_;
  // Declared before the engine so the engine (and its objects) go first.
  std::unique_ptr<ContentLibrary> content_;
  std::unique_ptr<Engine> engine_;
  bool closed_ = false;
};

}  // namespace hg
