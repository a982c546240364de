/*
 * Turns a clip and a play position into local positions and rotations on the transforms below a
 * root. SampleTime first maps the position into the clip, then ApplyClip evaluates each track and
 * may blend from a pose that Capture stored. Snapshot entries match tracks by index, so a snapshot
 * only fits the clip it was captured for.
 */
#include "core/anim/pose_blend.h"

#include <cmath>

namespace hg {

void PoseSnapshot::Capture(const AnimationClip& clip, Transform& root) {
  clip_ = &clip;
  entries_.resize(clip.tracks.size());
  for (size_t i = 0; i < clip.tracks.size(); ++i) {
    const Transform* target = TrackTarget(root, clip.tracks[i]);
    if (target == nullptr) continue;  // ApplyClip skips the same track
    entries_[i] = {target->localPosition(), target->localRotation()};
  }
}

Transform* TrackTarget(Transform& root, const AnimationTrack& track) {
  return track.path.empty() ? &root : root.Find(track.path);
}

float SampleTime(const AnimationClip& clip, float play_time) {
  if (clip.length <= 0) return 0;
  if (clip.loop) {
    // fmod keeps the sign of the play time, so reverse play needs the shift: with length 2, -0.5
    // stays -0.5 and becomes 1.5.
    const float wrapped = std::fmod(play_time, clip.length);
    return wrapped < 0 ? wrapped + clip.length : wrapped;
  }
  return Clamp(play_time, 0, clip.length);
}

void ApplyClip(const AnimationClip& clip, float time, Transform& root, float weight,
               const PoseSnapshot* from) {
  // A snapshot taken for another clip has no entry per track: play the clip unblended.
  const bool blend = from != nullptr && from->clip() == &clip && weight < 1;
  for (size_t i = 0; i < clip.tracks.size(); ++i) {
    const AnimationTrack& track = clip.tracks[i];
    Transform* target = TrackTarget(root, track);
    if (target == nullptr) continue;
    // A track without position keys leaves the transform's position untouched, and likewise for
    // rotation below.
    if (!track.position.empty()) {
      const Vec3 p = Evaluate(track.position, time);
      target->set_localPosition(blend ? Lerp(from->entries_[i].position, p, weight) : p);
    }
    if (!track.rotation.empty()) {
      const Quat q = Evaluate(track.rotation, time);
      target->set_localRotation(blend ? Lerp(from->entries_[i].rotation, q, weight) : q);
    }
  }
}

}  // namespace hg
