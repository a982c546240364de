#pragma once
// On-screen touch controls, feeding the same names as the keyboard, mouse and gamepad:
//
//   stick       lower left: a finger that lands on it sets "Horizontal"/"Vertical" from its
//               offset (unit circle, with a dead zone)
//   use         lower right, hand icon: holds "Fire2"
//   jump        left of use, arrow icon: holds "Jump"
//   flashlight  above use, lamp icon: holds "Flashlight" (the player's lamp switches on a press)
//   pause       upper right, two bars: holds Escape (so "Cancel" too) and "Pause"
//   UI          a finger landing on the UI (and on none of the above) is the pointer: position
//               and Mouse0, so the game's buttons work anywhere on the screen
//   look        a finger landing on the right half (on nothing else) drags "Mouse X"/"Mouse Y"
//   other       a finger anywhere else is the pointer too
//
// Sizes are in density-independent pixels (dp, 1/160 inch), so the controls keep their size in
// millimetres on any screen; a screen too small for them scales them down to fit. Positions are
// pixels with the origin lower-left.

#include <array>
#include <cstdint>
#include <string_view>

#include "app/desktop/input_mapping.h"
#include "core/math/vec.h"

namespace hg {

/// The player's touch settings (PrefsStore floats "TouchDeadZone" and "LookSensitivity").
struct TouchSettings {
  /// Stick offsets below this fraction of its radius read as 0; above, the rest maps to 0..1.
  float deadZone = 0.15f;
  /// Multiplies the look drag: 1 turns the view as far as a mouse moved 1 pixel per dp.
  float lookSensitivity = 1;
  /// Clamped to 0..0.9 and 0.1..10 (NaN: the default), so no setting stops the controls.
  TouchSettings Sane() const;
};

inline constexpr std::string_view kDeadZoneKey = "TouchDeadZone";
inline constexpr std::string_view kLookSensitivityKey = "LookSensitivity";

/// A round touch button.
struct TouchButton {
  enum class Icon : uint8_t { Use, Jump, Flashlight, Pause };
  Icon icon = Icon::Use;
  Vec2 center;
  float radius = 0;
};

struct TouchLayout {
  Vec2 stickCenter;
  float stickRadius = 0;
  /// use, jump, flashlight, pause (in the order of TouchButton::Icon).
  std::array<TouchButton, 4> buttons{};
  /// Fingers landing right of this x (and on no button) look around.
  float lookMinX = 0;
  /// Pixels per dp used for this layout.
  float pixelsPerDp = 1;
  const TouchButton& button(TouchButton::Icon icon) const {
    return buttons[static_cast<size_t>(icon)];
  }
};

/// Pixels per dp for a display of `dpi` dots per inch (160 dpi is 1); a DPI that is unknown
/// (0, NaN) or implausible (under 50 or over 1000) counts as 160.
float PixelsPerDp(float dpi);
/// The layout on a `screen`-pixel screen at `pixels_per_dp`.
TouchLayout TouchLayoutFor(Vec2 screen, float pixels_per_dp = 1);

class TouchControls {
 public:
  void SetScreen(Vec2 screen, float pixels_per_dp = 1);
  void SetSettings(const TouchSettings& settings) { settings_ = settings.Sane(); }
  /// Off (menus, screens with no player), every finger is the pointer and nothing is drawn;
  /// fingers already down keep their roles until they lift.
  void set_playing(bool playing) { playing_ = playing; }
  bool playing() const { return playing_; }
  const TouchSettings& settings() const { return settings_; }
  const TouchLayout& layout() const { return layout_; }

  /// `over_ui`: the finger landed on a UI element that takes the pointer.
  void FingerDown(int64_t finger, Vec2 position, InputActions& out, bool over_ui = false);
  /// `delta` in pixels, up positive.
  void FingerMove(int64_t finger, Vec2 position, Vec2 delta, InputActions& out);
  void FingerUp(int64_t finger, Vec2 position, InputActions& out);
  /// Lets go of every finger (focus loss).
  void ReleaseAll(InputActions& out);

  /// The stick's knob offset in -1..1 (for drawing; before the dead zone).
  Vec2 stickValue() const { return stick_; }
  /// Whether a finger holds that button (for drawing).
  bool held(TouchButton::Icon icon) const;
  bool usePressed() const { return held(TouchButton::Icon::Use); }

 private:
  enum class Role : uint8_t { None, Stick, Use, Jump, Flashlight, Pause, Look, Pointer };
  struct Finger {
    int64_t id = 0;
    Role role = Role::None;
  };
  Finger* Find(int64_t id);
  int Holding(Role role) const;
  void SetStick(Vec2 position, InputActions& out);
  void Press(Role role, bool down, InputActions& out);
  void Release(Finger& f, Vec2 position, InputActions& out);

  TouchLayout layout_ = TouchLayoutFor({1280, 720});
  TouchSettings settings_;
  std::array<Finger, 10> fingers_{};
  Vec2 stick_;
  bool playing_ = true;
};

}  // namespace hg
