#include "flow/progress_tracker.h"

#include "core/log/log.h"
#include "core/prefs/prefs_store.h"
#include "core/ui/image.h"
#include "core/ui/text.h"
#include "core/util/number_text.h"
#include "flow/flow_play_names.h"

namespace hg {

void ProgressTracker::OnFirstFrame() {
  ProgressStep();
}

void ProgressTracker::OnFrame() {
  ProgressStep();
  if (percentage >= 1 && !once) {
    OnProgressCompleteEvent.Fire();
    once = true;
  }
}

void ProgressTracker::ProgressStep() {
  obtain = static_cast<float>(PrefsStore::Global().GetInt(play_keys::kTriggerCounter));
  if (total > 0) {
    percentage = obtain / total;
  } else {
    // Dividing by it would fill the bar at the first trigger, or never.
    if (!reported_total_) Log::Error("ProgressTracker: 'total' must be above 0");
    reported_total_ = true;
    percentage = 0;
  }
  if (Image* bar = filler.get()) bar->set_fillAmount(percentage);
  // Widened first, so the text carries the float's own digits (1/3 reads 33.33333).
  if (Text* text = percentageTxt.get()) text->text = GeneralText(double{percentage} * 100);
}

}  // namespace hg
