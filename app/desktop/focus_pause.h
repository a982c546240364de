#pragma once
// The pause the front end holds while its window has no focus.
//
// On focus loss the time scale goes to 0 and the audio listener is paused; on focus gain both
// return to what the game wants. "What the game wants" is what it had at focus loss, updated by
// anything it sets while unfocused: while holding, every value that differs from the held one
// (time scale 0, listener paused) can only have come from the game, is remembered as its wish
// and is replaced by the held value again. So a pause menu the game had open stays paused after
// focus returns, and a game that resumed itself meanwhile resumes.
//
// A game that sets exactly the held value while unfocused (time scale 0) cannot be told apart
// from the hold; the front end makes that rare by running unfocused frames with a zero real
// interval, so no timer of the game (scaled or real) advances while the window has no focus.

namespace hg {

/// The two values the hold controls, read from and written back to the engine and the listener.
struct PauseTargets {
  float timeScale = 1;
  bool listenerPaused = false;
};

class FocusPause {
 public:
  /// Remembers the game's values and applies the hold. A second loss without a gain in
  /// between changes nothing.
  void FocusLost(PauseTargets& targets);
  /// Called around every frame while unfocused: keeps the hold and records the game's changes.
  void Hold(PauseTargets& targets);
  /// Gives the game's values back. Without a preceding loss it changes nothing.
  void FocusGained(PauseTargets& targets);
  bool holding() const { return holding_; }

 private:
  bool holding_ = false;
  PauseTargets wanted_;
};

}  // namespace hg
