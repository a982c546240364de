#pragma once
// A keyframed animation: local positions and rotations over time, for the animated object
// itself and for descendants named by path.
//
// Content data (kind "AnimationClip"):
//   {
//     "name": "Door_Open",            asset name; clip players hold clips under this name
//     "length": 1.5,                  seconds (>= 0)
//     "loop": false,                  optional (false): wrap instead of stopping at the end
//     "tracks": [                     optional
//       {
//         "path": "",                 optional (""): the animated object; "Hinge/Leaf" is a
//                                     descendant found by child names
//         "position": [[t, x, y, z], ...],        optional; local position keys
//         "rotation": [[t, x, y, z, w], ...],     optional; local rotation keys (quaternions)
//         "euler":    [[t, x, y, z], ...]         optional; local rotation keys as Euler degrees
//       }                                         (a track gives "rotation" or "euler", not both)
//     ]
//   }
// Key times are seconds in 0..length, in rising order (Validate checks this).

#include <string>
#include <string_view>
#include <vector>

#include "core/math/vec.h"
#include "core/reflect/asset.h"

namespace hg {

struct PositionKey {
  float time = 0;
  Vec3 value;
};

struct RotationKey {
  float time = 0;
  Quat value;
};

/// The keys for one transform. A channel with no keys leaves that part of the pose alone.
struct AnimationTrack {
  /// "" for the animated object itself, else a '/'-separated path of child names below it.
  std::string path;
  std::vector<PositionKey> position;
  std::vector<RotationKey> rotation;
};

class AnimationClip final : public Asset {
 public:
  static constexpr std::string_view kKind = "AnimationClip";

  explicit AnimationClip(std::string name, float length_seconds = 0)
      : Asset(std::move(name)), length(length_seconds) {}
  std::string_view kind() const override { return kKind; }

  /// Seconds.
  float length = 0;
  /// Looping clips wrap; others hold their last frame and stop.
  bool loop = false;
  std::vector<AnimationTrack> tracks;

  /// True when the length is finite and >= 0 and every channel's key times are finite, in rising
  /// order and within 0..length; otherwise false with the reason in `why` (when given).
  bool Validate(std::string* why = nullptr) const;
};

/// The channel's value at `time`: linear between keys, held before the first and after the last.
/// Must not be called with an empty channel.
Vec3 Evaluate(const std::vector<PositionKey>& keys, float time);
/// Normalised linear interpolation along the shorter arc between neighbouring keys.
Quat Evaluate(const std::vector<RotationKey>& keys, float time);

}  // namespace hg
