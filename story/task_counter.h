#pragma once
// Counts the level's kills towards five; the fifth completes the level.

#include <cstdint>

#include "core/scene/game_component.h"

namespace hg {

class Text;
struct StoryKindsRegistration;

/// The count lives as long as the component and is not stored.
class TaskCounter : public GameComponent {
 public:
  /// Shows the count followed by "/5".
  Ref<Text> killCounter;

  /// One kill (scene wiring). The first four show 1/5 to 4/5; the fifth and every later call
  /// completes the level through the GameManager instance and changes nothing here (the text
  /// stays 4/5). Without a GameManager the completing calls do nothing.
  void killCounterFun();

  /// Kills counted so far.
  int32_t count() const { return counter; }

 private:
  friend struct StoryKindsRegistration;
  int32_t counter = 0;
};

}  // namespace hg
