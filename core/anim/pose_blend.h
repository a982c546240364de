#pragma once
// Posing transforms from a clip, optionally blended from a pose captured when a fade began.

#include <cstddef>
#include <vector>

#include "core/anim/animation_clip.h"
#include "core/math/vec.h"
#include "core/scene/transform.h"

namespace hg {

/// The local pose of every transform a clip drives, captured when a fade starts so that the fade
/// can blend from what was on screen (whichever clips, tweens or code put it there).
class PoseSnapshot {
 public:
  /// Records the current local pose of each of `clip`'s tracks below `root`.
  void Capture(const AnimationClip& clip, Transform& root);
  /// Makes room for a clip of `tracks` tracks, so a fade that starts mid-game captures without
  /// allocating. Call it when the clips a component can fade to become known.
  void Reserve(size_t tracks) { entries_.reserve(tracks); }
  void Clear() { clip_ = nullptr; }
  /// The clip the pose was captured for, or nullptr.
  const AnimationClip* clip() const { return clip_; }

 private:
  friend void ApplyClip(const AnimationClip&, float, Transform&, float, const PoseSnapshot*);
  struct Entry {
    Vec3 position;
    Quat rotation;
  };
  const AnimationClip* clip_ = nullptr;
  std::vector<Entry> entries_;  // one per track of clip_; capacity is reused across fades
};

/// The transform a track drives: `root` itself for an empty path, else the descendant found by
/// child names; nullptr when there is none.
Transform* TrackTarget(Transform& root, const AnimationTrack& track);

/// The clip time at which to sample for a play position: wrapped for looping clips, clamped to
/// 0..length for others.
float SampleTime(const AnimationClip& clip, float play_time);

/// Poses `clip`'s transforms at `time` (already wrapped or clamped). With `from` captured for the
/// same clip and `weight` below 1, each part lies that fraction of the way from the captured pose.
void ApplyClip(const AnimationClip& clip, float time, Transform& root, float weight,
               const PoseSnapshot* from);

}  // namespace hg
