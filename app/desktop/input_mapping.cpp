/*
 * Translates SDL events into input actions and applies such actions to the input layer.
 * MapSdlEvent picks a helper by event type, and one event may append several actions.
 * InputMappingState supplies what a single event cannot tell: which direction keys are down, the
 * window and drawable sizes, and whether the cursor is locked. ApplyInputAction later carries out
 * one action at a time, adding pointer deltas to the caller's vector instead of writing them to
 * Input.
 */
#include "app/desktop/input_mapping.h"

#include <algorithm>

#include "core/input/key_bindings.h"

namespace hg {
namespace {

using Kind = InputAction::Kind;

// Each key has its own bit, not each direction, so letting go of A while the left arrow is still
// down keeps the axis at -1. The eight keys fill the uint8_t completely.
enum DirectionBit : uint8_t {
  kA = 1,
  kD = 2,
  kS = 4,
  kW = 8,
  kLeft = 16,
  kRight = 32,
  kDown = 64,
  kUp = 128
};

uint8_t DirectionOf(SDL_Keycode key) {
  switch (key) {
    case SDLK_a:
      return kA;
    case SDLK_d:
      return kD;
    case SDLK_s:
      return kS;
    case SDLK_w:
      return kW;
    case SDLK_LEFT:
      return kLeft;
    case SDLK_RIGHT:
      return kRight;
    case SDLK_DOWN:
      return kDown;
    case SDLK_UP:
      return kUp;
    default:
      return 0;
  }
}

float AxisValue(uint8_t held, uint8_t negative, uint8_t positive) {
  // Opposite keys cancel out: A and D together give 1 - 1 = 0. Two keys for the same side still
  // count as one.
  return static_cast<float>(((held & positive) != 0) - ((held & negative) != 0));
}

// The named buttons of keys come from the one key table of the input layer.
std::string_view ButtonOfKey(SDL_Keycode key) {
  // The hg:: prefix picks the input layer's function, which takes a Key, over this one of the same
  // name.
  return hg::ButtonOfKey(KeyFromSdl(key));
}

Vec2 PointerPixels(int x, int y, const InputMappingState& s) {
  // Events use window coordinates while the result is in drawable pixels with y counted from the
  // bottom. With a 1280 x 720 window and a 2560 x 1440 drawable, (100, 0) becomes (200, 1439). A
  // window size of 0 falls back to a scale of 1.
  const float sx = s.windowSize.x > 0 ? s.drawableSize.x / s.windowSize.x : 1;
  const float sy = s.windowSize.y > 0 ? s.drawableSize.y / s.windowSize.y : 1;
  return {static_cast<float>(x) * sx, s.drawableSize.y - 1 - static_cast<float>(y) * sy};
}

void MapKey(const SDL_KeyboardEvent& e, bool down, InputMappingState& state, InputActions& out) {
  // Auto-repeat events are dropped, so holding a key yields a single press.
  if (e.repeat != 0) return;
  const SDL_Keycode sym = e.keysym.sym;
  const Key key = KeyFromSdl(sym);
  if (key != Key::None) out.Add({down ? Kind::PressKey : Kind::ReleaseKey, key});
  if (const std::string_view button = ButtonOfKey(sym); !button.empty()) {
    out.Add({down ? Kind::PressButton : Kind::ReleaseButton, Key::None, button});
  }
  if (const uint8_t bit = DirectionOf(sym); bit != 0) {
    const uint8_t before = state.directions;
    // The axis is recomputed from all the keys still down, so the order of releases does not
    // matter. With A and D held the bits are 3 and the value 0; releasing D leaves 1 and the value
    // -1.
    state.directions = down ? (before | bit) : (before & ~bit);
    const bool horizontal = (bit & (kA | kD | kLeft | kRight)) != 0;
    const float value = horizontal ? AxisValue(state.directions, kA | kLeft, kD | kRight)
                                   : AxisValue(state.directions, kS | kDown, kW | kUp);
    out.Add({Kind::SetAxis, Key::None, horizontal ? "Horizontal" : "Vertical", value});
  }
}

void MapMouseButton(const SDL_MouseButtonEvent& e, bool down, const InputMappingState& state,
                    InputActions& out) {
  // The position goes out ahead of the press, so the click lands where the event happened even
  // without a motion event before it. Buttons not handled below still move the pointer.
  out.Add({Kind::Pointer, Key::None, {}, 0, PointerPixels(e.x, e.y, state)});
  Key key = Key::None;
  std::string_view button;
  switch (e.button) {
    case SDL_BUTTON_LEFT:
      key = Key::Mouse0, button = "Fire1";
      break;
    case SDL_BUTTON_RIGHT:
      key = Key::Mouse1, button = "Fire2";
      break;
    case SDL_BUTTON_MIDDLE:
      key = Key::Mouse2;
      break;
    default:
      return;
  }
  out.Add({down ? Kind::PressKey : Kind::ReleaseKey, key});
  if (!button.empty()) out.Add({down ? Kind::PressButton : Kind::ReleaseButton, Key::None, button});
}

}  // namespace

Key KeyFromSdl(SDL_Keycode key) {
  // The cast relies on Key numbering letters and digits as SDL does, by their ASCII codes.
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<Key>(key);
  if (key >= SDLK_0 && key <= SDLK_9) return static_cast<Key>(key);
  // SDL numbers keypad 1 to 9 in a row and Key must do the same: keypad 3 maps to Keypad1 + 2.
  // Keypad 0 follows 9 in SDL, so it has its own case below.
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) {
    return static_cast<Key>(static_cast<int>(Key::Keypad1) + (key - SDLK_KP_1));
  }
  switch (key) {
    case SDLK_KP_0:
      return Key::Keypad0;
    case SDLK_KP_ENTER:
      return Key::KeypadEnter;
    case SDLK_RETURN:
      return Key::Return;
    case SDLK_ESCAPE:
      return Key::Escape;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_DELETE:
      return Key::Delete;
    case SDLK_UP:
      return Key::UpArrow;
    case SDLK_DOWN:
      return Key::DownArrow;
    case SDLK_LEFT:
      return Key::LeftArrow;
    case SDLK_RIGHT:
      return Key::RightArrow;
    case SDLK_LSHIFT:
      return Key::LeftShift;
    case SDLK_LCTRL:
      return Key::LeftControl;
    default:
      return Key::None;
  }
}

void MapSdlEvent(const SDL_Event& event, InputMappingState& state, InputActions& out) {
  switch (event.type) {
    case SDL_QUIT:
      out.Add({Kind::Quit});
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      MapKey(event.key, event.type == SDL_KEYDOWN, state, out);
      break;
    case SDL_MOUSEMOTION: {
      const SDL_MouseMotionEvent& m = event.motion;
      out.Add({Kind::Pointer, Key::None, {}, 0, PointerPixels(m.x, m.y, state)});
      // Mouse motion that SDL derives from touches moves the pointer but does not turn the view.
      // The y difference is negated because SDL counts downwards.
      if (state.cursorLocked && m.which != SDL_TOUCH_MOUSEID) {
        out.Add({Kind::MouseDelta,
                 Key::None,
                 {},
                 0,
                 Vec2{static_cast<float>(m.xrel) * kMouseAxisPerPixel,
                      -static_cast<float>(m.yrel) * kMouseAxisPerPixel}});
      }
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      MapMouseButton(event.button, event.type == SDL_MOUSEBUTTONDOWN, state, out);
      break;
    case SDL_MOUSEWHEEL:
      // A flipped wheel reports reversed values, and negating them gives the same sign for both
      // wheel settings.
      out.Add(
          {Kind::Scroll,
           Key::None,
           {},
           static_cast<float>(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y
                                                                              : event.wheel.y)});
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      out.Add({Kind::Touch});
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
          // Keys held while the window loses focus never report their release.
          state.directions = 0;
          // Axis values are otherwise sent only when a key changes, so clearing the bits alone
          // would leave the last value in force. The zeros precede FocusLost in the list.
          out.Add({Kind::SetAxis, Key::None, "Horizontal", 0});
          out.Add({Kind::SetAxis, Key::None, "Vertical", 0});
          out.Add({Kind::FocusLost});
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          out.Add({Kind::FocusGained});
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          // These are window coordinates, not drawable pixels. The sizes in the state are not
          // updated here, and PointerPixels works with whatever they hold.
          out.Add({Kind::Resized,
                   Key::None,
                   {},
                   0,
                   Vec2{static_cast<float>(event.window.data1),
                        static_cast<float>(event.window.data2)}});
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
}

Vec2 FingerPixels(float x, float y, Vec2 drawable) {
  // Finger positions run from 0 to 1, so 1 would land one pixel outside: on a drawable 1000 wide
  // it gives 1000 and is clamped to 999. The inner max keeps the upper bound from dropping below 0
  // for an empty drawable, which std::clamp does not allow.
  const float px = std::clamp(x * drawable.x, 0.0f, std::max(drawable.x - 1, 0.0f));
  const float down = std::clamp(y * drawable.y, 0.0f, std::max(drawable.y - 1, 0.0f));
  return {px, drawable.y - 1 - down};
}

void ApplyInputAction(const InputAction& a, Input& input, Vec2& mouse_delta) {
  switch (a.kind) {
    case Kind::PressKey:
      input.PressKey(a.key);
      break;
    case Kind::ReleaseKey:
      input.ReleaseKey(a.key);
      break;
    case Kind::PressButton:
      input.PressButton(a.name);
      break;
    case Kind::ReleaseButton:
      input.ReleaseButton(a.name);
      break;
    case Kind::SetAxis:
      input.SetAxis(a.name, a.value);
      break;
    case Kind::MouseDelta:
      // Several motion events can fall into one frame, so deltas add up. Nothing here resets the
      // sum.
      mouse_delta = mouse_delta + a.position;
      break;
    case Kind::Pointer:
      input.SetPointer(a.position);
      break;
    case Kind::Scroll:
      // One wheel step counts as 0.1 on the axis, so a value of 3 sets 0.3.
      input.SetAxis("Mouse ScrollWheel", a.value * 0.1f);
      break;
    // Quit, Touch, Resized and the focus actions end up here and leave Input unchanged.
    default:
      break;
  }
}

}  // namespace hg
