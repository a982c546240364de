/*
 * Registers each Ease name with its number, which must match the enumerator order in tweens.h.
 */
#include "core/tween/tween_kinds.h"

#include "core/tween/tweens.h"

namespace hg {

void RegisterTweenKinds(TypeRegistry& registry) {
  registry.Enum<Ease>(
      "Ease", {{"Linear", 0}, {"InQuad", 1}, {"OutQuad", 2}, {"InOutQuad", 3}, {"InOutSine", 4}});
}

}  // namespace hg
