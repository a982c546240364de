#pragma once
// What keyboard keys mean besides themselves: the named button a key works and the axis it moves
// while held. The one table behind the desktop keyboard and the keys of input scripts.
//
//   buttons  E -> "Fire2"; Space -> "Jump"; Escape -> "Cancel"; Return, keypad Enter -> "Submit";
//            F -> "Flashlight"
//   axes     A/D and Left/Right -> "Horizontal"; S/W and Down/Up -> "Vertical": +1 while a
//            positive key is held, -1 while a negative one is, 0 with both or none

#include <cstdint>
#include <span>
#include <string_view>

#include "core/input/input.h"

namespace hg {

struct KeyBinding {
  Key key = Key::None;
  /// The named button the key also works, or empty.
  std::string_view button;
  /// The axis the key moves while held, or empty.
  std::string_view axis;
  /// -1 or +1 along `axis`.
  int8_t direction = 0;
};

/// The whole table, in a fixed order.
std::span<const KeyBinding> KeyBindings();
/// The table's entry of `key`, or nullptr for a key that means only itself.
const KeyBinding* FindKeyBinding(Key key);
/// The named button `key` works, or empty.
std::string_view ButtonOfKey(Key key);
/// The value `axis` has while the keys for which `held(key)` is true are down: +1 with a positive
/// key, -1 with a negative one, 0 with both or none.
template <class Held>
float AxisFromKeys(std::string_view axis, Held held) {
  bool negative = false;
  bool positive = false;
  for (const KeyBinding& b : KeyBindings()) {
    if (b.axis != axis || !held(b.key)) continue;
    (b.direction < 0 ? negative : positive) = true;
  }
  return static_cast<float>(positive) - static_cast<float>(negative);
}

}  // namespace hg
