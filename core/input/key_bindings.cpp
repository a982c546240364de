/*
 * Answers which button or axis a key works by searching one constant table from the front. Several
 * keys may share a button or axis, but each key needs a single entry, since FindKeyBinding stops
 * at the first match.
 */
#include "core/input/key_bindings.h"

namespace hg {
namespace {

constexpr KeyBinding kBindings[] = {
    {Key::E, "Fire2", {}, 0},
    {Key::Space, "Jump", {}, 0},
    {Key::Escape, "Cancel", {}, 0},
    {Key::Return, "Submit", {}, 0},
    {Key::KeypadEnter, "Submit", {}, 0},
    {Key::F, "Flashlight", {}, 0},
    {Key::A, {}, "Horizontal", -1},
    {Key::D, {}, "Horizontal", 1},
    {Key::LeftArrow, {}, "Horizontal", -1},
    {Key::RightArrow, {}, "Horizontal", 1},
    {Key::S, {}, "Vertical", -1},
    {Key::W, {}, "Vertical", 1},
    {Key::DownArrow, {}, "Vertical", -1},
    {Key::UpArrow, {}, "Vertical", 1},
};

}  // namespace

std::span<const KeyBinding> KeyBindings() {
  return kBindings;
}

const KeyBinding* FindKeyBinding(Key key) {
  for (const KeyBinding& b : kBindings) {
    if (b.key == key) return &b;
  }
  return nullptr;
}

std::string_view ButtonOfKey(Key key) {
  const KeyBinding* b = FindKeyBinding(key);
  // Keys that only move an axis, such as A, give an empty name just like unbound keys.
  return b == nullptr ? std::string_view{} : b->button;
}

}  // namespace hg
