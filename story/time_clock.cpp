#include "story/time_clock.h"

#include "core/scene/engine.h"
#include "core/ui/text.h"
#include "core/util/number_text.h"
#include "flow/game_manager.h"

namespace hg {
namespace {
constexpr float kLateStartSeconds = 1;
constexpr float kGameOverDelay = 2;
}  // namespace

void TimeClock::OnFirstFrame() {
  StartRoutine(LateStart());
}

void TimeClock::OnFrame() {
  const GameManager* manager = GameManager::Instance.get();
  if (manager != nullptr && manager->paused) return;
  bool counted = false;
  if (timeLeft > 0) {
    timeLeft -= engine().time().frameInterval;
    counted = true;
    if (Text* text = timerText.get()) text->text = ColonPatternText(timeLeft);
  }
  // A count that lands exactly on 0 runs out too; a clock that was never counted down from
  // above 0 (a total time of 0) stays off.
  const bool ran_out = timeLeft < 0 || (counted && timeLeft <= 0);
  if (ran_out && !once) TimeOut();
}

Routine TimeClock::LateStart() {
  co_await WaitSeconds{kLateStartSeconds};
  // A clock that already ran out stays at 0.
  if (!once) timeLeft = totalTime;
}

void TimeClock::TimeOut() {
  timeLeft = 0;
  once = true;
  if (GameManager* manager = GameManager::Instance.get()) manager->OnGameOver(kGameOverDelay);
}

}  // namespace hg
