#pragma once
// The words of a UI text shown in the world as well (a note's code written on its paper).

#include <string>

#include "core/scene/game_component.h"
#include "core/scene/object.h"

namespace hg {

class Text;
class Text3D;

/// Copies `source`'s text, markup removed, into `target` whenever it changes, in the late-frame
/// step, so a text written during a frame shows in the world in that frame. Either one absent:
/// nothing happens.
class TextCopy final : public GameComponent {
 public:
  Ref<Text> source;
  Ref<Text3D> target;

  void OnLateFrame() override;

 private:
  std::string copied_;  // the source text last copied (before markup was removed)
  bool done_ = false;
};

}  // namespace hg
