/*
 * Checks the key times of animation clips and samples their channels. Both Evaluate overloads find
 * the neighbouring keys by binary search, so they rely on the rising order that Validate checks
 * and do not test it themselves.
 */
#include "core/anim/animation_clip.h"

#include <algorithm>
#include <cmath>

namespace hg {
namespace {

template <class Key>
bool KeysValid(const std::vector<Key>& keys, float length) {
  // Starting at 0 rejects a negative first key. Equal times pass: with length 1, the times 0, 0.5,
  // 0.5, 1 are valid, while 0.5, 0.4 are not.
  float previous = 0;
  for (const Key& k : keys) {
    if (!std::isfinite(k.time) || k.time < previous || k.time > length) return false;
    previous = k.time;
  }
  return true;
}

// Index of the first key after `time`; the caller interpolates between it and the one before.
template <class Key>
size_t UpperKey(const std::vector<Key>& keys, float time) {
  // A key exactly at `time` counts as before it: for keys at 0, 1, 2 and time 1 the result is 2,
  // so the pair is keys 1 and 2 with fraction 0.
  const auto it = std::upper_bound(keys.begin(), keys.end(), time,
                                   [](float t, const Key& k) { return t < k.time; });
  return static_cast<size_t>(it - keys.begin());
}

// Keys at 1 and 3 with time 1.5 give 0.25. A zero span yields 1, the later key, instead of
// dividing by zero.
template <class Key>
float Fraction(const Key& a, const Key& b, float time) {
  const float span = b.time - a.time;
  return span > 0 ? (time - a.time) / span : 1.0f;
}

}  // namespace

bool AnimationClip::Validate(std::string* why) const {
  auto fail = [why](std::string text) {
    if (why != nullptr) *why = std::move(text);
    return false;
  };
  // The finite test is needed because NaN < 0 is false.
  if (!std::isfinite(length) || length < 0) return fail("length must be a number >= 0");
  for (const AnimationTrack& t : tracks) {
    const std::string where =
        t.path.empty() ? std::string("the root track") : "track '" + t.path + "'";
    if (!KeysValid(t.position, length)) {
      return fail(where + ": position key times must rise within 0..length");
    }
    if (!KeysValid(t.rotation, length)) {
      return fail(where + ": rotation key times must rise within 0..length");
    }
  }
  return true;
}

Vec3 Evaluate(const std::vector<PositionKey>& keys, float time) {
  const size_t upper = UpperKey(keys, time);
  if (upper == 0) return keys.front().value;
  // Also catches a channel with one key, so keys[upper] below stays in range.
  if (upper == keys.size()) return keys.back().value;
  const PositionKey& a = keys[upper - 1];
  const PositionKey& b = keys[upper];
  return Lerp(a.value, b.value, Fraction(a, b, time));
}

Quat Evaluate(const std::vector<RotationKey>& keys, float time) {
  const size_t upper = UpperKey(keys, time);
  if (upper == 0) return keys.front().value;
  if (upper == keys.size()) return keys.back().value;
  const RotationKey& a = keys[upper - 1];
  const RotationKey& b = keys[upper];
  return Lerp(a.value, b.value, Fraction(a, b, time));
}

}  // namespace hg
