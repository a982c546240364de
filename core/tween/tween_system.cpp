#include "core/tween/tween_system.h"

#include <algorithm>

#include <tweeny.h>

#include "core/scene/engine.h"
#include "core/scene/scene_object.h"

namespace hg {
namespace {

using Vec3Tween = tweeny::tween<float, float, float>;

// The library counts whole ticks; progress is fed as a fraction (seek(float)), so the tick count
// only sets the resolution. 10000 stays within its 16-bit duration field.
constexpr int kTicks = 10000;

Vec3Tween Build(Vec3 from, Vec3 to, Ease ease) {
  Vec3Tween t = tweeny::from(from.x, from.y, from.z).to(to.x, to.y, to.z).during(kTicks);
  switch (ease) {
    case Ease::Linear:
      t.via(tweeny::easing::linear);
      break;
    case Ease::InQuad:
      t.via(tweeny::easing::quadraticIn);
      break;
    case Ease::OutQuad:
      t.via(tweeny::easing::quadraticOut);
      break;
    case Ease::InOutQuad:
      t.via(tweeny::easing::quadraticInOut);
      break;
    case Ease::InOutSine:
      t.via(tweeny::easing::sinusoidalInOut);
      break;
  }
  return t;
}

}  // namespace

struct TweenSystem::Entry {
  uint32_t id;
  Ref<SceneObject> target;
  TweenChannel channel;
  Vec3 to;
  float seconds;
  float elapsed;
  Vec3Tween tween;
  bool done;
};

TweenSystem::TweenSystem(Engine& /*engine*/) {
  tweens_.reserve(64);
}

TweenSystem::~TweenSystem() = default;

TweenHandle TweenSystem::Begin(SceneObject& target, TweenChannel channel, Vec3 from, Vec3 to,
                               float seconds, Ease ease) {
  const uint32_t id = next_id_++;
  if (next_id_ == 0) next_id_ = 1;  // 0 stays "no tween" after wrapping
  tweens_.push_back({id, &target, channel, to, seconds, 0, Build(from, to, ease), false});
  return {id};
}

void TweenSystem::Kill(TweenHandle tween) {
  for (Entry& e : tweens_) {
    if (e.id == tween.id) e.done = true;
  }
}

bool TweenSystem::IsActive(TweenHandle tween) const {
  return tween.id != 0 && std::any_of(tweens_.begin(), tweens_.end(),
                                      [&](const Entry& e) { return e.id == tween.id && !e.done; });
}

int TweenSystem::activeCount() const {
  return static_cast<int>(
      std::count_if(tweens_.begin(), tweens_.end(), [](const Entry& e) { return !e.done; }));
}

void TweenSystem::Advance(float scaled_dt, float /*real_dt*/) {
  for (Entry& e : tweens_) {
    if (e.done) continue;
    SceneObject* target = e.target.get();
    if (target == nullptr) {
      e.done = true;  // its object went away: nothing left to move
      continue;
    }
    e.elapsed += scaled_dt;
    const float progress = e.seconds > 0 ? std::min(1.0f, e.elapsed / e.seconds) : 1.0f;
    // The last step lands exactly on the target, free of the library's tick rounding.
    const auto& v = e.tween.seek(progress, true);
    const Vec3 value = progress >= 1 ? e.to : Vec3{v[0], v[1], v[2]};
    Transform& t = target->transform();
    if (e.channel == TweenChannel::Position) {
      t.set_position(value);
    } else {
      t.set_euler(value);
    }
    if (progress >= 1) e.done = true;
  }
  tweens_.erase(
      std::remove_if(tweens_.begin(), tweens_.end(), [](const Entry& e) { return e.done; }),
      tweens_.end());
}

}  // namespace hg
