#pragma once
// The input layer the game reads: named buttons and axes, keys, the pointer, cursor state.
// A device (window) or an input script feeds it at the start of every frame.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/math/vec.h"

namespace hg {

/// Keys the game reads. Digits and letters keep their ASCII codes.
enum class Key : int {
  None = 0,
  Backspace = 8,
  Tab = 9,
  Return = 13,
  Escape = 27,
  Space = 32,
  Alpha0 = '0',
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  A = 'a',
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Delete = 127,
  Keypad0 = 256,
  Keypad1,
  Keypad2,
  Keypad3,
  Keypad4,
  Keypad5,
  Keypad6,
  Keypad7,
  Keypad8,
  Keypad9,
  KeypadEnter = 271,
  UpArrow = 273,
  DownArrow,
  RightArrow,
  LeftArrow,
  LeftShift = 304,
  LeftControl = 306,
  Mouse0 = 323,
  Mouse1,
  Mouse2,
  Count = 330
};

/// Looks a key up by its name ("C", "Return", "Alpha5", "5", "Escape"); None when unknown.
Key KeyFromName(std::string_view name);
std::string_view KeyName(Key key);

enum class CursorLockMode { None, Locked, Confined };

/// One frame's input. "Down" flags are true only in the frame the press arrived.
class Input {
 public:
  Input();

  bool KeyPressed(Key key) const { return key_down_[Index(key)]; }
  bool GetKey(Key key) const { return key_held_[Index(key)]; }
  bool GetKeyUp(Key key) const { return key_up_[Index(key)]; }
  bool anyKeyDown() const { return any_key_down_; }

  /// Named buttons ("Fire1", "Fire2", "Jump", "Cancel", "Submit", "Use").
  bool ButtonPressed(std::string_view name) const;
  bool GetButton(std::string_view name) const;
  bool GetButtonUp(std::string_view name) const;
  /// Raw axis value in -1..1 ("Horizontal", "Vertical"), or the pointer delta ("Mouse X", "Mouse
  /// Y").
  float Axis(std::string_view name) const;
  float GetAxis(std::string_view name) const { return Axis(name); }

  /// Pointer position in screen pixels, origin lower-left.
  Vec2 pointer() const { return mouse_position_; }
  /// Pointer button pressed this frame (0 primary).
  bool GetMouseButtonDown(int button) const;
  bool GetMouseButton(int button) const;

  CursorLockMode lockState() const { return lock_state_; }
  void set_lockState(CursorLockMode mode) { lock_state_ = mode; }
  bool cursorVisible() const { return cursor_visible_; }
  void set_cursorVisible(bool visible) { cursor_visible_ = visible; }

  // Feeding side (devices, scripts, tests). Keys also work the buttons and axes of the key
  // table (core/input/key_bindings.h), so every feeder gives them the keyboard's meaning.
  /// Clears the per-frame flags and pointer deltas; held state stays.
  void BeginFrame();
  void PressKey(Key key);
  void ReleaseKey(Key key);
  /// Press and release in one frame (a tap): down this frame, not held after it.
  void TapKey(Key key);
  void PressButton(std::string_view name);
  void ReleaseButton(std::string_view name);
  void TapButton(std::string_view name);
  /// Holds an axis at a value until changed (pointer axes are reset every frame). Values are
  /// clamped: -1..1, pointer axes -kPointerAxisLimit..kPointerAxisLimit; non-finite ones read 0.
  void SetAxis(std::string_view name, float value);
  /// The largest pointer delta an axis reports in one frame.
  static constexpr float kPointerAxisLimit = 1000;
  void SetPointer(Vec2 position) { mouse_position_ = position; }
  /// Screen size in pixels, for UI hit testing and the camera ray.
  Vec2 screenSize() const { return screen_size_; }
  void set_screenSize(Vec2 size) { screen_size_ = size; }

 private:
  static size_t Index(Key key) {
    const int k = static_cast<int>(key);
    return k >= 0 && k < static_cast<int>(Key::Count) ? static_cast<size_t>(k) : 0;
  }
  struct Button {
    std::string name;
    bool down = false, held = false, up = false, release_next = false;
  };
  struct AxisState {
    std::string name;
    float value = 0;
    bool per_frame = false;
  };
  Button* FindButton(std::string_view name);
  const Button* FindButton(std::string_view name) const;
  AxisState* FindAxis(std::string_view name);
  void SetKeyDown(Key key);
  /// Sets the axis that `key` moves (see key_bindings.h) from the keys held now.
  void RefreshKeyAxis(Key key);

  static constexpr size_t kKeys = static_cast<size_t>(Key::Count);
  std::array<bool, kKeys> key_down_{}, key_held_{}, key_up_{}, key_release_next_{};
  bool any_key_down_ = false;
  std::vector<Button> buttons_;
  std::vector<AxisState> axes_;
  Vec2 mouse_position_{};
  Vec2 screen_size_{1280, 720};
  CursorLockMode lock_state_ = CursorLockMode::None;
  bool cursor_visible_ = true;
};

}  // namespace hg
