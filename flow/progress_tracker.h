#pragma once
// A progress bar that fills with the shared trigger count and fires an event at 100 %.

#include "core/events/scene_event.h"
#include "core/scene/game_component.h"

namespace hg {

class Image;
class Text;

/// Reads "TriggerCounter" before the first frame and every frame, shows `obtain` / `total` as
/// the bar's fill and as a number (percentage × 100, general format: one of three reads
/// 33.33333), and fires `OnProgressCompleteEvent` once per lifetime when the bar is full. A
/// `total` of 0 or less is a content fault: the bar stays empty and an error is logged once.
class ProgressTracker : public GameComponent {
 public:
  /// The trigger count that means 100 %.
  float total = 0;
  /// The current trigger count.
  float obtain = 0;
  /// `obtain` / `total`; 1 means complete.
  float percentage = 0;
  Ref<Image> filler;
  Ref<Text> percentageTxt;
  /// Set once the completion event has fired; never reset.
  bool once = false;
  SceneEvent OnProgressCompleteEvent;

  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  void ProgressStep();

  bool reported_total_ = false;
};

}  // namespace hg
