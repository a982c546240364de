#include "app/desktop/focus_pause.h"

namespace hg {

void FocusPause::FocusLost(PauseTargets& t) {
  if (holding_) return;
  holding_ = true;
  wanted_ = t;
  t.timeScale = 0;
  t.listenerPaused = true;
}

void FocusPause::Hold(PauseTargets& t) {
  if (!holding_) return;
  if (t.timeScale != 0) wanted_.timeScale = t.timeScale;
  if (!t.listenerPaused) wanted_.listenerPaused = false;
  t.timeScale = 0;
  t.listenerPaused = true;
}

void FocusPause::FocusGained(PauseTargets& t) {
  if (!holding_) return;
  Hold(t);  // a change made in the very last frame still counts
  holding_ = false;
  t = wanted_;
}

}  // namespace hg
