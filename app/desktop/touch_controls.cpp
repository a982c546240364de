/*
 * Turns finger events into named input actions. A finger gets its role when it lands, chosen from
 * the layout, and keeps it until it lifts; moves and releases follow that role, not what now lies
 * under the finger. The layout depends on screen size and density, so SetScreen has to run again
 * when either changes. Actions are appended to the caller's list, while finger slots and the stick
 * offset stay here for later events and for drawing.
 */
#include "app/desktop/touch_controls.h"

#include <algorithm>
#include <cmath>

namespace hg {
namespace {

using Kind = InputAction::Kind;
using Icon = TouchButton::Icon;

float Dist(Vec2 a, Vec2 b) {
  const Vec2 d = a - b;
  return std::sqrt(d.x * d.x + d.y * d.y);
}

// Sizes in dp: a 64 dp button is about 10 mm across.
constexpr float kStickRadius = 64, kStickInset = 40;
constexpr float kUseRadius = 36, kJumpRadius = 30, kLampRadius = 26, kPauseRadius = 24;
constexpr float kEdge = 24;
// The controls need about this much screen (dp) on the shorter side; smaller screens shrink them.
constexpr float kNeededShortSide = 320;

}  // namespace

// Starts from the defaults and overwrites only with finite values, so a NaN leaves its default.
// The 0.9 limit keeps the divisor 1 - dz in SetStick at about 0.1 or more.
TouchSettings TouchSettings::Sane() const {
  TouchSettings s;
  if (std::isfinite(deadZone)) s.deadZone = std::clamp(deadZone, 0.0f, 0.9f);
  if (std::isfinite(lookSensitivity)) s.lookSensitivity = std::clamp(lookSensitivity, 0.1f, 10.0f);
  return s;
}

float PixelsPerDp(float dpi) {
  if (!std::isfinite(dpi) || dpi < 50 || dpi > 1000) return 1;
  return dpi / 160;
}

TouchLayout TouchLayoutFor(Vec2 screen, float pixels_per_dp) {
  float dp = std::isfinite(pixels_per_dp) && pixels_per_dp > 0 ? pixels_per_dp : 1;
  const float short_side = std::max(1.0f, std::min(screen.x, screen.y));
  // A 720-pixel short side allows at most 720 / 320 = 2.25 pixels per dp, so a density of 3 is cut
  // to 2.25 and the stick radius becomes 144 pixels.
  dp = std::min(dp, short_side / kNeededShortSide);
  TouchLayout l;
  l.pixelsPerDp = dp;
  l.stickRadius = kStickRadius * dp;
  const float stick_at = (kStickInset + kStickRadius) * dp;
  l.stickCenter = {stick_at, stick_at};
  const float use_x = screen.x - (kEdge + kUseRadius) * dp;
  const float use_y = (kEdge + kUseRadius + 16) * dp;
  l.buttons[static_cast<size_t>(Icon::Use)] = {Icon::Use, {use_x, use_y}, kUseRadius * dp};
  l.buttons[static_cast<size_t>(Icon::Jump)] = {
      Icon::Jump,
      {use_x - (kUseRadius + kJumpRadius + 20) * dp, (kEdge + kJumpRadius) * dp},
      kJumpRadius * dp};
  l.buttons[static_cast<size_t>(Icon::Flashlight)] = {
      Icon::Flashlight, {use_x, use_y + (kUseRadius + kLampRadius + 20) * dp}, kLampRadius * dp};
  l.buttons[static_cast<size_t>(Icon::Pause)] = {
      Icon::Pause,
      {screen.x - (kEdge + kPauseRadius) * dp, screen.y - (kEdge + kPauseRadius) * dp},
      kPauseRadius * dp};
  l.lookMinX = screen.x * 0.5f;
  return l;
}

void TouchControls::SetScreen(Vec2 screen, float pixels_per_dp) {
  layout_ = TouchLayoutFor(screen, pixels_per_dp);
}

TouchControls::Finger* TouchControls::Find(int64_t id) {
  for (Finger& f : fingers_) {
    // A freed slot keeps its old id, so the role has to be checked as well.
    if (f.role != Role::None && f.id == id) return &f;
  }
  return nullptr;
}

int TouchControls::Holding(Role role) const {
  return static_cast<int>(std::count_if(fingers_.begin(), fingers_.end(),
                                        [role](const Finger& f) { return f.role == role; }));
}

bool TouchControls::held(Icon icon) const {
  // Indexed by Icon, so the order has to match that enum; FingerDown has the same table.
  static constexpr Role kRoles[] = {Role::Use, Role::Jump, Role::Flashlight, Role::Pause};
  return Holding(kRoles[static_cast<size_t>(icon)]) > 0;
}

void TouchControls::SetStick(Vec2 p, InputActions& out) {
  Vec2 v = (p - layout_.stickCenter) * (1.0f / std::max(layout_.stickRadius, 1.0f));
  const float len = std::sqrt(v.x * v.x + v.y * v.y);
  if (len > 1) v = v * (1.0f / len);
  stick_ = v;
  // Past the dead zone the stick starts from 0, so a small push gives a slow walk.
  const float dz = settings_.deadZone;
  // With a dead zone of 0.15, a push of 0.575 gives (0.575 - 0.15) / 0.85 = 0.5 in the same
  // direction. A centred finger takes the zero branch even when the dead zone is 0, which avoids
  // dividing by a zero length.
  const float shown = std::min(len, 1.0f);
  const Vec2 axes = shown <= dz ? Vec2{} : v * ((shown - dz) / (1 - dz) / shown);
  out.Add({Kind::SetAxis, Key::None, "Horizontal", axes.x});
  out.Add({Kind::SetAxis, Key::None, "Vertical", axes.y});
}

void TouchControls::Press(Role role, bool down, InputActions& out) {
  const Kind button = down ? Kind::PressButton : Kind::ReleaseButton;
  switch (role) {
    case Role::Use:
      out.Add({button, Key::None, "Fire2"});
      break;
    case Role::Jump:
      out.Add({button, Key::None, "Jump"});
      break;
    case Role::Flashlight:
      out.Add({button, Key::None, "Flashlight"});
      break;
    case Role::Pause:
      out.Add({down ? Kind::PressKey : Kind::ReleaseKey, Key::Escape});
      out.Add({button, Key::None, "Pause"});
      break;
    default:
      break;
  }
}

void TouchControls::FingerDown(int64_t id, Vec2 p, InputActions& out, bool over_ui) {
  // A repeated landing of a tracked finger is dropped, so one id never fills two slots.
  if (Find(id) != nullptr) return;
  auto slot = std::find_if(fingers_.begin(), fingers_.end(),
                           [](const Finger& f) { return f.role == Role::None; });
  if (slot == fingers_.end()) return;  // more fingers than a hand has: ignore the extra one
  slot->id = id;
  if (!playing_) {
    slot->role = Role::Pointer;
    // The position goes first so that the press finds the pointer already there.
    out.Add({Kind::Pointer, Key::None, {}, 0, p});
    out.Add({Kind::PressKey, Key::Mouse0});
    return;
  }
  // Buttons first: a thumb on a button's edge presses it (a little slack around each).
  static constexpr Role kRoles[] = {Role::Use, Role::Jump, Role::Flashlight, Role::Pause};
  for (const TouchButton& b : layout_.buttons) {
    if (Dist(p, b.center) <= b.radius * 1.15f) {
      slot->role = kRoles[static_cast<size_t>(b.icon)];
      // The role is already set, so a count of 1 means no other finger was on this button; a
      // second finger adds no second press.
      if (Holding(slot->role) == 1) Press(slot->role, true, out);
      return;
    }
  }
  // The stick takes one finger, landing up to 1.5 radii out, and moves to that offset at once; a
  // second finger there goes on to the tests below.
  if (Holding(Role::Stick) == 0 && Dist(p, layout_.stickCenter) <= layout_.stickRadius * 1.5f) {
    slot->role = Role::Stick;
    SetStick(p, out);
  } else if (p.x >= layout_.lookMinX && !over_ui) {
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
    case Role::Look: {
      // Per dp, so the same thumb movement turns the view as far on every screen.
      const float k = kMouseAxisPerPixel * settings_.lookSensitivity / layout_.pixelsPerDp;
      // At 2 pixels per dp and sensitivity 1, a drag of 10 pixels counts as 5 mouse pixels.
      out.Add({Kind::MouseDelta, Key::None, {}, 0, delta * k});
      break;
    }
    case Role::Pointer:
      out.Add({Kind::Pointer, Key::None, {}, 0, p});
      break;
    // Button fingers do nothing here: sliding off a button keeps it held until the finger lifts.
    default:
      break;
  }
}

void TouchControls::Release(Finger& f, Vec2 p, InputActions& out) {
  const Role role = f.role;
  // Cleared before the count below, so Holding sees only the other fingers.
  f.role = Role::None;
  switch (role) {
    case Role::Stick:
      stick_ = {};
      out.Add({Kind::SetAxis, Key::None, "Horizontal", 0});
      out.Add({Kind::SetAxis, Key::None, "Vertical", 0});
      break;
    case Role::Pointer:
      out.Add({Kind::Pointer, Key::None, {}, 0, p});
      out.Add({Kind::ReleaseKey, Key::Mouse0});
      break;
    case Role::Look:
    case Role::None:
      break;
    default:
      if (Holding(role) == 0) Press(role, false, out);  // the last finger on it let go
      break;
  }
}

void TouchControls::FingerUp(int64_t id, Vec2 p, InputActions& out) {
  if (Finger* f = Find(id)) Release(*f, p, out);
}

// Two fingers on one button give a single release, sent with the second. Pointer fingers are let
// go at a default position, not where they last were.
void TouchControls::ReleaseAll(InputActions& out) {
  for (Finger& f : fingers_) {
    if (f.role != Role::None) Release(f, {}, out);
  }
}

}  // namespace hg
