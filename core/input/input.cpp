/*
 * Keeps the state of keys, named buttons and axes that the game polls. BeginFrame must come before
 * a frame's presses and releases, because it wipes the down and up flags they set. Key calls also
 * work the button and axis bound to the key, while button and axis calls change no key. Taps are
 * presses with a release mark that the next BeginFrame carries out.
 */
#include "core/input/input.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "core/input/key_bindings.h"

namespace hg {
namespace {

struct NamedKey {
  std::string_view name;
  Key key;
};

constexpr NamedKey kNamedKeys[] = {
    {"Backspace", Key::Backspace},   {"Tab", Key::Tab},
    {"Return", Key::Return},         {"Enter", Key::Return},
    {"Escape", Key::Escape},         {"Space", Key::Space},
    {"Delete", Key::Delete},         {"KeypadEnter", Key::KeypadEnter},
    {"UpArrow", Key::UpArrow},       {"DownArrow", Key::DownArrow},
    {"RightArrow", Key::RightArrow}, {"LeftArrow", Key::LeftArrow},
    {"LeftShift", Key::LeftShift},   {"LeftControl", Key::LeftControl},
    {"Mouse0", Key::Mouse0},         {"Mouse1", Key::Mouse1},
    {"Mouse2", Key::Mouse2},
};

}  // namespace

// Table names match with exact case, then the patterns are tried. "c" and "C" both give Key::C,
// "5" and "Alpha5" the same key, and "Keypad3" gives 256 + 3 = 259.
Key KeyFromName(std::string_view name) {
  for (const NamedKey& k : kNamedKeys) {
    if (k.name == name) return k.key;
  }
  if (name.size() == 1) {
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
    if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z')) return static_cast<Key>(c);
  }
  if (name.size() == 6 && name.substr(0, 5) == "Alpha" && name[5] >= '0' && name[5] <= '9') {
    return static_cast<Key>(name[5]);
  }
  if (name.size() == 7 && name.substr(0, 6) == "Keypad" && name[6] >= '0' && name[6] <= '9') {
    return static_cast<Key>(static_cast<int>(Key::Keypad0) + (name[6] - '0'));
  }
  return Key::None;
}

// The first table match wins, so Key::Return reads "Return" and not "Enter". For a digit or letter
// the view is one character inside a longer string, so use its size and not a terminator.
std::string_view KeyName(Key key) {
  for (const NamedKey& k : kNamedKeys) {
    if (k.key == key) return k.name;
  }
  static const std::string_view kSingles = "0123456789abcdefghijklmnopqrstuvwxyz";
  static constexpr std::string_view kKeypad[] = {"Keypad0", "Keypad1", "Keypad2", "Keypad3",
                                                 "Keypad4", "Keypad5", "Keypad6", "Keypad7",
                                                 "Keypad8", "Keypad9"};
  const int code = static_cast<int>(key);
  const int pad = code - static_cast<int>(Key::Keypad0);
  if (pad >= 0 && pad <= 9) return kKeypad[pad];
  const size_t at = kSingles.find(static_cast<char>(code));
  // The range test matters because the cast to char narrows: a code of 353 would become 97 and
  // pass for 'a'.
  if (code > 0 && code < 128 && at != std::string_view::npos) return kSingles.substr(at, 1);
  return "None";
}

// Names not listed here are added on their first press or SetAxis. "Flashlight", for one, reads as
// not pressed until then.
Input::Input() {
  for (const char* name : {"Fire1", "Fire2", "Fire3", "Jump", "Cancel", "Submit", "Use"}) {
    buttons_.push_back(Button{name});
  }
  for (const char* name : {"Horizontal", "Vertical"}) axes_.push_back(AxisState{name, 0, false});
  for (const char* name : {"Mouse X", "Mouse Y", "Mouse ScrollWheel"}) {
    axes_.push_back(AxisState{name, 0, true});
  }
}

void Input::BeginFrame() {
  for (size_t i = 0; i < kKeys; ++i) {
    key_down_[i] = false;
    key_up_[i] = false;
    // A tap reads down and held in its own frame, up and not held in the next, and nothing after
    // that. The up flag is cleared before this step so that the release survives.
    if (key_release_next_[i]) {
      key_release_next_[i] = false;
      key_held_[i] = false;
      key_up_[i] = true;
      // Needs key_held_ already cleared. If A and D were both tapped, this gives +1 after A and 0
      // after D, so the final value is right.
      RefreshKeyAxis(static_cast<Key>(i));
    }
  }
  any_key_down_ = false;
  for (Button& b : buttons_) {
    b.down = false;
    b.up = false;
    if (b.release_next) {
      b.release_next = false;
      b.held = false;
      b.up = true;
    }
  }
  for (AxisState& a : axes_) {
    if (a.per_frame) a.value = 0;
  }
}

void Input::SetKeyDown(Key key) {
  const size_t i = Index(key);
  if (i == 0) return;
  // Pressing a key that is already held does not raise the down flag again.
  if (!key_held_[i]) key_down_[i] = true;
  key_held_[i] = true;
  any_key_down_ = true;
}

void Input::RefreshKeyAxis(Key key) {
  const KeyBinding* b = FindKeyBinding(key);
  if (b == nullptr || b->axis.empty()) return;
  // Worked out from all held keys, not just the changed one: with A and D down the axis is 1 - 1 =
  // 0, and releasing A makes it +1.
  SetAxis(b->axis, AxisFromKeys(b->axis, [this](Key k) { return key_held_[Index(k)]; }));
}

void Input::PressKey(Key key) {
  SetKeyDown(key);
  if (const std::string_view button = ButtonOfKey(key); !button.empty()) PressButton(button);
  RefreshKeyAxis(key);
}

void Input::ReleaseKey(Key key) {
  const size_t i = Index(key);
  if (i == 0) return;
  // Releasing a key that was not held reports no up.
  if (key_held_[i]) key_up_[i] = true;
  key_held_[i] = false;
  if (const std::string_view button = ButtonOfKey(key); !button.empty()) ReleaseButton(button);
  RefreshKeyAxis(key);
}

void Input::TapKey(Key key) {
  PressKey(key);
  key_release_next_[Index(key)] = true;
  // PressKey has already pressed the button. The second press inside TapButton finds it held and
  // keeps its down flag, so what this adds is the release mark.
  if (const std::string_view button = ButtonOfKey(key); !button.empty()) TapButton(button);
}

Input::Button* Input::FindButton(std::string_view name) {
  for (Button& b : buttons_) {
    if (b.name == name) return &b;
  }
  return nullptr;
}

const Input::Button* Input::FindButton(std::string_view name) const {
  return const_cast<Input*>(this)->FindButton(name);
}

void Input::PressButton(std::string_view name) {
  Button* b = FindButton(name);
  if (b == nullptr) {
    buttons_.push_back(Button{std::string(name)});  // scripts may name buttons of their own
    // Taken again from the vector because push_back may move the buttons; don't keep a Button
    // pointer across a press.
    b = &buttons_.back();
  }
  if (!b->held) b->down = true;
  b->held = true;
  any_key_down_ = true;
}

void Input::ReleaseButton(std::string_view name) {
  if (Button* b = FindButton(name)) {
    if (b->held) b->up = true;
    b->held = false;
  }
}

void Input::TapButton(std::string_view name) {
  PressButton(name);
  // PressButton creates a missing button, so the lookup cannot return null here.
  FindButton(name)->release_next = true;
}

bool Input::ButtonPressed(std::string_view name) const {
  const Button* b = FindButton(name);
  return b != nullptr && b->down;
}

bool Input::GetButton(std::string_view name) const {
  const Button* b = FindButton(name);
  return b != nullptr && b->held;
}

bool Input::GetButtonUp(std::string_view name) const {
  const Button* b = FindButton(name);
  return b != nullptr && b->up;
}

Input::AxisState* Input::FindAxis(std::string_view name) {
  for (AxisState& a : axes_) {
    if (a.name == name) return &a;
  }
  return nullptr;
}

float Input::Axis(std::string_view name) const {
  for (const AxisState& a : axes_) {
    if (a.name == name) return a.value;
  }
  return 0;
}

void Input::SetAxis(std::string_view name, float value) {
  AxisState* a = FindAxis(name);
  if (a == nullptr) {
    axes_.push_back(AxisState{std::string(name), 0, false});
    a = &axes_.back();
  }
  // Whatever a device or script sends, what the game reads stays in range (a huge or non-finite
  // value would turn accumulated look angles into NaN).
  const float limit = a->per_frame ? kPointerAxisLimit : 1.0f;
  // Finiteness is tested first because clamp would let NaN through. A value of 5000 becomes 1000
  // on "Mouse X" and 1 on "Horizontal".
  a->value = std::isfinite(value) ? std::clamp(value, -limit, limit) : 0.0f;
}

bool Input::GetMouseButtonDown(int button) const {
  // Mouse0 is 323, so button 2 maps to 325; the range test keeps other numbers from reading
  // unrelated keys.
  return button >= 0 && button <= 2 &&
         KeyPressed(static_cast<Key>(static_cast<int>(Key::Mouse0) + button));
}

bool Input::GetMouseButton(int button) const {
  return button >= 0 && button <= 2 &&
         GetKey(static_cast<Key>(static_cast<int>(Key::Mouse0) + button));
}

}  // namespace hg
