#pragma once
// The desktop mapping from SDL events to the input layer's keys, named buttons and axes, as a
// pure function so that it is tested without a window.
//
//   keys       letters, digits, Return, keypad Enter, Escape, Backspace, Tab, Space, Delete,
//              arrows, keypad digits, left Shift and Control keep their own Key
//   buttons    left mouse -> "Fire1" (and Mouse0); right mouse or E -> "Fire2" (and Mouse1 / E);
//              Space -> "Jump"; Escape -> "Cancel"; Return or keypad Enter -> "Submit";
//              F -> "Flashlight" (the player's lamp)
//   axes       A/D and Left/Right -> "Horizontal"; S/W and Down/Up -> "Vertical" (-1, 0, 1;
//              opposite keys held together cancel); mouse motion -> "Mouse X"/"Mouse Y" at 0.1
//              per pixel (up positive), only while the cursor is locked
//   pointer    position in pixels of the drawable, origin lower-left
// Key repeats are ignored; pointer events that SDL makes up from touches are mapped only for the
// pointer position and clicks (the touch controls give look and movement).

#include <SDL2/SDL_events.h>

#include <array>
#include <cstdint>
#include <string_view>

#include "core/input/input.h"
#include "core/math/vec.h"

namespace hg {

struct InputAction {
  enum class Kind : uint8_t {
    PressKey,
    ReleaseKey,
    PressButton,
    ReleaseButton,
    SetAxis,     ///< name, value: held until changed
    MouseDelta,  ///< position = pointer axes delta this event (already scaled)
    Pointer,     ///< position in drawable pixels, origin lower-left
    Scroll,      ///< value = wheel steps, up positive
    FocusLost,
    FocusGained,
    Resized,
    Quit,
    Touch,  ///< the window got a touch event (touch controls take it from here)
  };
  Kind kind = Kind::PressKey;
  Key key = Key::None;
  /// A button or axis name; points at a string literal.
  std::string_view name;
  float value = 0;
  Vec2 position;
  bool operator==(const InputAction&) const = default;
};

/// Up to eight actions from one event; no allocation.
struct InputActions {
  std::array<InputAction, 8> items{};
  int count = 0;
  void Add(const InputAction& a) {
    if (count < static_cast<int>(items.size())) items[static_cast<size_t>(count++)] = a;
  }
  const InputAction* begin() const { return items.data(); }
  const InputAction* end() const { return items.data() + count; }
};

/// What the mapping remembers between events.
struct InputMappingState {
  /// Held direction keys, one bit each: A, D, S, W, Left, Right, Down, Up.
  uint8_t directions = 0;
  /// Window size in screen coordinates and the drawable's size in pixels (they differ on
  /// high-density displays).
  Vec2 windowSize{1280, 720};
  Vec2 drawableSize{1280, 720};
  bool cursorLocked = false;
};

inline constexpr float kMouseAxisPerPixel = 0.1f;

/// The key an SDL key maps to, or None.
Key KeyFromSdl(SDL_Keycode key);
/// Appends the actions `event` means to `out`, updating `state`.
void MapSdlEvent(const SDL_Event& event, InputMappingState& state, InputActions& out);
/// Applies one action to the input layer (pointer deltas add up within a frame).
void ApplyInputAction(const InputAction& action, Input& input, Vec2& mouse_delta);
/// A finger's place (SDL's 0..1 across and down the window) in the pointer's pixels: the same
/// pixel a mouse at that spot gives (origin lower left, rows counted from the bottom), inside the
/// drawable even at its very edges.
Vec2 FingerPixels(float x, float y, Vec2 drawable);

}  // namespace hg
