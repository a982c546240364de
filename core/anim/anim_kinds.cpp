#include "core/anim/anim_kinds.h"

#include "core/anim/animation.h"
#include "core/anim/animator.h"

namespace hg {

void RegisterAnimKinds(TypeRegistry& registry) {
  registry.Enum<AnimatorConditionMode>(
      "AnimatorConditionMode", {{"Equals", 0}, {"NotEqual", 1}, {"Greater", 2}, {"Less", 3}});

  registry.Component<Animation>("Animation")
      .Field("clip", &Animation::clip)
      .Field("clips", &Animation::clips)
      .Field("playAutomatically", &Animation::playAutomatically)
      .Op("Play", static_cast<bool (Animation::*)()>(&Animation::Play))
      .Op("Play", static_cast<bool (Animation::*)(const std::string&)>(&Animation::Play))
      .Op("Stop", static_cast<void (Animation::*)()>(&Animation::Stop));

  registry.Component<Animator>("Animator")
      .Field("controller", &Animator::controller)
      .Field("speed", &Animator::speed)
      .Op("Play", &Animator::Play);
}

}  // namespace hg
