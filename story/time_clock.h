#pragma once
// The level's time limit, counted down on screen; running out ends the game.

#include "core/scene/game_component.h"

namespace hg {

class Text;

/// Counts scaled time (a time scale of 0 stops it) and stands still while the GameManager
/// instance is paused. One scaled second after the first frame `timeLeft` is reset to
/// `totalTime` (unless the clock has run out by then); until then it counts down from its scene
/// value.
///
/// The time-out fires once: when a frame's count brings `timeLeft` to 0 or below (a count that
/// lands exactly on 0 included), or when `timeLeft` is below 0 while `once` is clear. It then
/// sets `timeLeft` to 0, sets `once` and starts the GameManager's game-over routine with a
/// delay of 2 seconds. A `timeLeft` of exactly 0 that no count brought there neither counts nor
/// fires, so a `totalTime` of 0 turns the clock off.
///
/// `timerText` shows `timeLeft` in the "00:00" number pattern (100 reads 01:00, 75.4 reads
/// 00:75); it is written after each count.
class TimeClock : public GameComponent {
 public:
  /// Seconds of the time limit.
  float totalTime = 100;
  /// Seconds left.
  float timeLeft = 100;
  /// Set when the clock has run out.
  bool once = false;
  Ref<Text> timerText;

  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  /// `timeLeft` ← `totalTime`, one scaled second after the first frame, unless run out.
  Routine LateStart();
  void TimeOut();
};

}  // namespace hg
