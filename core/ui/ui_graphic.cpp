#include "core/ui/graphic.h"

namespace hg {

RectTransform& Graphic::rectTransform() const {
  return RectTransform::Of(gameObject(), defaultSize());
}

void Graphic::Awake() {
  // Elements made in code ("a new object with a text") get their layout at once.
  rectTransform();
}

}  // namespace hg
