#include "app/desktop/touch_controls.h"

#include <algorithm>

namespace hg {
namespace {

using Kind = InputAction::Kind;

float Dist(Vec2 a, Vec2 b) {
  const Vec2 d = a - b;
  return std::sqrt(d.x * d.x + d.y * d.y);
}

}  // namespace

TouchLayout TouchLayoutFor(Vec2 screen) {
  const float unit = std::min(screen.x, screen.y);
  TouchLayout l;
  l.stickRadius = unit * 0.14f;
  l.stickCenter = {unit * 0.25f, unit * 0.25f};
  l.useRadius = unit * 0.09f;
  l.useCenter = {screen.x - unit * 0.2f, unit * 0.22f};
  l.lookMinX = screen.x * 0.5f;
  return l;
}

TouchControls::Finger* TouchControls::Find(int64_t id) {
  for (Finger& f : fingers_) {
    if (f.role != Role::None && f.id == id) return &f;
  }
  return nullptr;
}

bool TouchControls::usePressed() const {
  return std::any_of(fingers_.begin(), fingers_.end(),
                     [](const Finger& f) { return f.role == Role::Use; });
}

void TouchControls::SetStick(Vec2 p, InputActions& out) {
  Vec2 v = (p - layout_.stickCenter) * (1.0f / std::max(layout_.stickRadius, 1.0f));
  const float len = std::sqrt(v.x * v.x + v.y * v.y);
  if (len > 1) v = v * (1.0f / len);
  stick_ = v;
  out.Add({Kind::SetAxis, Key::None, "Horizontal", v.x});
  out.Add({Kind::SetAxis, Key::None, "Vertical", v.y});
}

void TouchControls::FingerDown(int64_t id, Vec2 p, InputActions& out) {
  if (Find(id) != nullptr) return;
  auto slot = std::find_if(fingers_.begin(), fingers_.end(),
                           [](const Finger& f) { return f.role == Role::None; });
  if (slot == fingers_.end()) return;  // more fingers than a hand has: ignore the extra one
  const bool stick_taken = std::any_of(fingers_.begin(), fingers_.end(),
                                       [](const Finger& f) { return f.role == Role::Stick; });
  slot->id = id;
  if (!stick_taken && Dist(p, layout_.stickCenter) <= layout_.stickRadius * 1.5f) {
    slot->role = Role::Stick;
    SetStick(p, out);
  } else if (Dist(p, layout_.useCenter) <= layout_.useRadius) {
    slot->role = Role::Use;
    out.Add({Kind::PressButton, Key::None, "Fire2"});
  } else if (p.x >= layout_.lookMinX) {
    slot->role = Role::Look;
  } else {
    slot->role = Role::Pointer;
    out.Add({Kind::Pointer, Key::None, {}, 0, p});
    out.Add({Kind::PressKey, Key::Mouse0});
  }
}

void TouchControls::FingerMove(int64_t id, Vec2 p, Vec2 delta, InputActions& out) {
  Finger* f = Find(id);
  if (f == nullptr) return;
  switch (f->role) {
    case Role::Stick:
      SetStick(p, out);
      break;
    case Role::Look:
      out.Add({Kind::MouseDelta, Key::None, {}, 0, delta * kMouseAxisPerPixel});
      break;
    case Role::Pointer:
      out.Add({Kind::Pointer, Key::None, {}, 0, p});
      break;
    default:
      break;
  }
}

void TouchControls::Release(Finger& f, Vec2 p, InputActions& out) {
  switch (f.role) {
    case Role::Stick:
      stick_ = {};
      out.Add({Kind::SetAxis, Key::None, "Horizontal", 0});
      out.Add({Kind::SetAxis, Key::None, "Vertical", 0});
      break;
    case Role::Use:
      if (std::count_if(fingers_.begin(), fingers_.end(),
                        [](const Finger& g) { return g.role == Role::Use; }) == 1) {
        out.Add({Kind::ReleaseButton, Key::None, "Fire2"});
      }
      break;
    case Role::Pointer:
      out.Add({Kind::Pointer, Key::None, {}, 0, p});
      out.Add({Kind::ReleaseKey, Key::Mouse0});
      break;
    default:
      break;
  }
  f.role = Role::None;
}

void TouchControls::FingerUp(int64_t id, Vec2 p, InputActions& out) {
  if (Finger* f = Find(id)) Release(*f, p, out);
}

void TouchControls::ReleaseAll(InputActions& out) {
  for (Finger& f : fingers_) {
    if (f.role != Role::None) Release(f, {}, out);
  }
}

}  // namespace hg
