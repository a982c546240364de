/*
 * Each kill raises the shown count until it stands at 4; calls after that complete the level
 * instead.
 */
#include "story/task_counter.h"

#include "core/ui/text.h"
#include "core/util/number_text.h"
#include "flow/game_manager.h"

namespace hg {

void TaskCounter::killCounterFun() {
  if (counter > 3) {
    if (GameManager* manager = GameManager::Instance.get()) manager->OnLevelComplete();
    return;
  }
  ++counter;
  if (Text* text = killCounter.get()) text->text = DecimalText(counter) + "/5";
}

}  // namespace hg
