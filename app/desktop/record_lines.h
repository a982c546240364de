#pragma once
// Turns the input the window applied in one frame into input script lines (docs/headless.md), at
// the level the script replays them, so a replay goes through the same key table as the live run:
//
//   keys        `press K` / `release K` with the key table's names (`W`, `Return`, `Keypad5`,
//               `Mouse0`); the button and axis a key works (E: "Fire2", W: "Vertical") are not
//               written, as the replayed key works them itself
//   buttons     `hold NAME` / `unhold NAME` for buttons no key explains (left mouse "Fire1",
//               the touch controls' "Jump", a gamepad's "Fire2")
//   axes        `axis NAME VALUE` when an axis a device holds (a stick, the touch stick)
//               changes, `axis NAME 0` when it lets go; the pointer axes ("Mouse X", "Mouse Y",
//               "Mouse ScrollWheel") get the frame's value and `0` on the first still frame
//   pointer     `mouse X Y` in the drawable's pixels, origin lower left, when it moved
//   screen      `screen W H` on the first frame and whenever the drawable's size changes, so
//               the pointer and the UI mean the same pixels in a headless replay
//
// Touches arrive here as what the touch controls made of them (the stick's axes, the buttons'
// names, the look drag's pointer axes, a UI finger's pointer and Mouse0): the headless runner has
// no touch layout, and the layout depends on the window's size and density.
//
// Numbers are written in the shortest form that reads back as the same float, so a replayed
// value is the value the game read.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/desktop/input_mapping.h"

namespace hg {

/// A line of an input script the run was driven with, and the frame it ran at.
struct RecordedScriptLine {
  int64_t frame = 1;
  std::string text;
};

/// What the frame's input ended as, besides its actions.
struct RecordedFrameEnd {
  /// The pointer axes' delta the frame applied ("Mouse X", "Mouse Y").
  Vec2 mouseDelta;
  /// The drawable's size in pixels.
  Vec2 screen;
  /// Lines of the driving script that ran this frame, written after the device's.
  std::span<const RecordedScriptLine> scriptLines;
};

/// The name an input script knows `key` by ("W", "Return", "Keypad5", "Mouse0"); empty for a key
/// that has none.
std::string ScriptKeyName(Key key);
/// `value` in the shortest text that reads back as the same float.
std::string ScriptNumber(float value);

class RecordLines {
 public:
  RecordLines();
  /// One action the window applied to the input layer this frame, in the order applied. Window
  /// events (focus, resize, quit, touch) write nothing themselves.
  void Add(const InputAction& action);
  /// Appends frame `frame`'s lines to `out`: its `at` header (when it has any lines), then the
  /// screen, the pointer, the actions in order, the pointer axes and the script's lines. Allocates
  /// nothing once `out` and the writer have grown to a frame's size.
  void EndFrame(int64_t frame, const RecordedFrameEnd& end, std::string& out);

 private:
  void Line(std::string_view a, std::string_view b = {}, std::string_view c = {});
  void KeyAction(const InputAction& action);
  bool ImpliedByKey(const InputAction& action) const;
  void HeldAxis(std::string_view name, float value);
  void FrameAxis(std::string_view name, float value, float& written);

  std::string body_;  // this frame's action lines
  std::array<bool, static_cast<size_t>(Key::Count)> held_{};
  // The key of the action just before, whose button and axis the input layer works itself.
  Key last_key_ = Key::None;
  bool last_key_down_ = false;
  bool pointer_moved_ = false;
  Vec2 pointer_, written_pointer_{-1e30f, -1e30f};
  Vec2 screen_;
  float scroll_ = 0;
  float written_x_ = 0, written_y_ = 0, written_scroll_ = 0;
  // Axes a device holds, by name, at the value last written (a script line holds them too).
  struct Held {
    std::string_view name;
    float value = 0;
  };
  std::vector<Held> held_axes_;
};

}  // namespace hg
