#include "core/ui/ui_graphic.h"

namespace hg {

UiRect& UiGraphic::uiRect() const {
  return UiRect::Of(sceneObject(), defaultSize());
}

void UiGraphic::OnCreate() {
  // Elements made in code ("a new object with a text") get their layout at once.
  uiRect();
}

}  // namespace hg
