#pragma once
// The hint and task list of a level: hints revealed one at a time, tasks marked done.

#include <cstdint>
#include <vector>

#include "core/scene/game_component.h"

namespace hg {

class Text;

/// Each opening (enable) reveals one more hint, and so does every completed unlock video
/// (reward kind 4) while the list is enabled: its reward listener exists only while enabled.
/// `currentHint` is kept while the list is closed and reopened.
///
/// An entry of `hintTextString` is revealed by switching on the text element on the entry's
/// own object; the entry object itself is never activated or deactivated. A task marked done
/// reveals its own entry and makes the one after it the next hint, whatever was revealed
/// before.
class HintCanvas : public GameComponent {
 public:
  /// The list's header; nothing writes it.
  Ref<Text> headerText;
  /// "Hint: " + count + "/" + total.
  Ref<Text> TaskStatusText;
  /// The panel holding the entries; shown when the list opens.
  Ref<SceneObject> hintText;
  /// The hint-by-video button; hidden once the last hint is out.
  Ref<SceneObject> hintBtn;
  /// Index of the next hint to reveal; also the count shown.
  int32_t currentHint = 0;
  /// Number of hints (tasks) of the level.
  int32_t totalTask = 0;
  /// One entry per hint, in order.
  std::vector<Ref<SceneObject>> hintTextString;

  /// InatializingValues, then ShowHint joins the unlock reward event.
  void OnEnabled() override;
  /// ShowHint leaves the unlock reward event.
  void OnDisabled() override;

  /// Writes the status for `currentHint`, reveals the next hint and shows `hintText`.
  void InatializingValues();
  /// Logs "Show Hint calling", then reveals entry `currentHint` and counts it, unless
  /// `currentHint` is above `totalTask` or is no index of `hintTextString`. Hides `hintBtn`
  /// when the count reaches `totalTask`.
  void ShowHint();
  /// Asks the ad manager for a rewarded video of the unlock kind (4).
  void WatchVideoForHint();
  /// Task `num` done: its entry shows, the status counts `num` + 1, and the next hint is the
  /// one after it. A `num` that is no index of the list only sets `currentHint` to `num`.
  /// `hintBtn` is left as it is.
  void TaskedCompleted(int num);

 private:
  void WriteStatus(int32_t count);
  /// Switches on the text element of entry `index`; false when `index` is no entry.
  bool Reveal(int32_t index);
};

}  // namespace hg
