/*
 * Gives the type registry the names through which fields of ClipPlayer and Animator can be set and
 * their operations called, and the number of each condition mode.
 */
#include "core/anim/anim_kinds.h"

#include "core/anim/animator.h"
#include "core/anim/clip_player.h"

namespace hg {

void RegisterAnimKinds(TypeRegistry& registry) {
  // These numbers repeat the declaration order of the enumerators, so reordering
  // AnimatorConditionMode means changing them too.
  registry.Enum<AnimatorConditionMode>(
      "AnimatorConditionMode", {{"Equals", 0}, {"NotEqual", 1}, {"Greater", 2}, {"Less", 3}});

  // Play is overloaded, so each cast picks one signature; a bare &ClipPlayer::Play would be
  // ambiguous.
  registry.Component<ClipPlayer>("ClipPlayer")
      .Doc("A player of named animation clips on one object.")
      .Field("clip", &ClipPlayer::clip)
      .Field("clips", &ClipPlayer::clips)
      .Field("playAutomatically", &ClipPlayer::playAutomatically)
      .Op("Play", static_cast<bool (ClipPlayer::*)()>(&ClipPlayer::Play))
      .Op("Play", static_cast<bool (ClipPlayer::*)(const std::string&)>(&ClipPlayer::Play))
      .Op("Stop", static_cast<void (ClipPlayer::*)()>(&ClipPlayer::Stop));

  registry.Component<Animator>("Animator")
      .Doc(
          "A state machine that plays one clip per state and moves between states when its integer "
          "parameters meet the conditions of its controller's transitions.")
      .Field("controller", &Animator::controller)
      .Field("speed", &Animator::speed)
      .Op("Play", &Animator::Play);
}

}  // namespace hg
