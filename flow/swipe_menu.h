#pragma once
// Keeps a scrolling level list at the region of the newest unlocked level.

#include <vector>

#include "core/scene/game_component.h"

namespace hg {

/// Sits on the content of a scrolling level list. Every frame, for "LevelUnlocked" 0 to 9, the
/// scroll bar's value is set to 0, 0.11, ... 0.99 (so the list stays there); for any other
/// value (10 on, or negative) the bar is left alone and the list scrolls freely.
class swipe_menu : public GameComponent {
 public:
  /// The object carrying the list's scroll bar.
  Ref<SceneObject> scrollbar;
  /// Held for the scene; nothing uses it.
  Ref<SceneObject> levelParent;
  /// Run-time state: not read or written by any operation.
  float scroll_pos = 0;
  /// Run-time state: the list's stops (child i at i / (children - 1)), rebuilt every frame and
  /// read by nothing.
  std::vector<float> pos;

  void OnFrame() override;

  /// The scroll bar value for an unlocked count, or a negative number for "leave it".
  static float ScrollValueFor(int unlocked);
};

}  // namespace hg
