#pragma once
// One entry of a hint list: reports its task as done and turns its text yellow.

#include <cstdint>

#include "core/math/vec.h"
#include "core/scene/game_component.h"

namespace hg {

struct StoryKindsRegistration;

/// Sits on an entry of HintCanvas::hintTextString, beside the entry's text element. Its task
/// index is its position among its parent's children (0 for the first child).
class ColorChange : public GameComponent {
 public:
  /// The yellow of a done task: 255, 235, 4 in 8-bit channels.
  static constexpr Rgba kDoneColor{1, 0.92156863f, 0.015686275f, 1};

  /// The entry's task index; set before the first frame.
  int32_t taskNum = 0;

  /// Records the text colour and the task index.
  void OnFirstFrame() override;
  /// The task is done (scene wiring): the HintCanvas on this object or the nearest ancestor
  /// that has one marks task `taskNum` done, then the text turns yellow. With no HintCanvas
  /// above it nothing happens.
  void ChangeMyColor();

  /// The text colour recorded before the first frame.
  Rgba recordedColor() const { return myColor; }

 private:
  friend struct StoryKindsRegistration;
  Rgba myColor;
};

}  // namespace hg
