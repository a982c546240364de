/*
 * Collects one frame's input actions as script text and appends it to the caller's output. Add is
 * called for each action in the order applied: key, button and held axis lines go straight into
 * body_, while pointer and scroll only leave their latest value. EndFrame then adds the per-frame
 * axes, puts the header, screen and pointer lines in front, and resets the frame's state. Held
 * keys and the values last written carry over between frames, so that only changes are written.
 */
#include "app/desktop/record_lines.h"

#include <cctype>
#include <charconv>
#include <cstdio>

#include "core/input/key_bindings.h"

namespace hg {
namespace {

using Kind = InputAction::Kind;

constexpr std::string_view kMouseX = "Mouse X";
constexpr std::string_view kMouseY = "Mouse Y";
constexpr std::string_view kScroll = "Mouse ScrollWheel";

// Fits the largest line of a number; the shortest round trip of a float is at most 9 digits.
constexpr size_t kNumberChars = 32;

// Writes `value` into `buf` with the fewest digits that read back as the same float.
std::string_view FormatNumber(float value, std::array<char, kNumberChars>& buf) {
  // to_chars ignores the locale and adds no terminator, so the length comes from `end`. The
  // returned view points into `buf` and is good only until that buffer is reused.
  const auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), value);
  if (ec != std::errc()) return "0";
  return {buf.data(), static_cast<size_t>(end - buf.data())};
}

}  // namespace

std::string ScriptKeyName(Key key) {
  const std::string_view name = KeyName(key);
  if (name == "None") return {};
  std::string out(name);
  // Letters read as the keyboard shows them.
  if (out.size() == 1) out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
  return out;
}

std::string ScriptNumber(float value) {
  std::array<char, kNumberChars> buf{};
  return std::string(FormatNumber(value, buf));
}

RecordLines::RecordLines() {
  body_.reserve(1024);
  held_axes_.reserve(8);
}

void RecordLines::Line(std::string_view a, std::string_view b, std::string_view c) {
  body_ += a;
  if (!b.empty()) (body_ += ' ') += b;
  if (!c.empty()) (body_ += ' ') += c;
  body_ += '\n';
}

// True when replaying the last key would cause this action too. That takes the same button in the
// same direction, or the key's axis at exactly the value the held keys give; a stick at another
// value is still written.
bool RecordLines::ImpliedByKey(const InputAction& a) const {
  if (last_key_ == Key::None) return false;
  const KeyBinding* b = FindKeyBinding(last_key_);
  if (b == nullptr) return false;
  if (a.kind == Kind::PressButton || a.kind == Kind::ReleaseButton) {
    return a.name == b->button && (a.kind == Kind::PressButton) == last_key_down_;
  }
  // The window's mapping sets the axis the key moves; the replayed key sets the same value.
  return a.kind == Kind::SetAxis && a.name == b->axis &&
         a.value == AxisFromKeys(b->axis, [this](Key k) { return held_[static_cast<size_t>(k)]; });
}

void RecordLines::KeyAction(const InputAction& a) {
  const size_t i = static_cast<size_t>(a.key);
  // Keeps index 0 and anything past the table out of held_, which is indexed unchecked below.
  if (i == 0 || i >= held_.size()) return;
  const bool down = a.kind == Kind::PressKey;
  // Has to be updated before the key's own axis action arrives, since ImpliedByKey works the
  // expected value out from held_.
  held_[i] = down;
  last_key_ = a.key;
  last_key_down_ = down;
  const std::string name = ScriptKeyName(a.key);
  if (!name.empty()) Line(down ? "press" : "release", name);
}

// Writes only changes: 0.5, 0.5, 0 gives a line for 0.5 and one for 0. The entry stays in the list
// at 0 afterwards. It keeps a view of the name, not a copy, so the characters must outlive this
// object.
void RecordLines::HeldAxis(std::string_view name, float value) {
  Held* held = nullptr;
  for (Held& h : held_axes_) {
    if (h.name == name) held = &h;
  }
  if (held == nullptr) {
    if (value == 0) return;  // nothing held: it already reads 0
    held_axes_.push_back({name, value});
  } else if (held->value == value) {
    return;
  } else {
    held->value = value;
  }
  std::array<char, kNumberChars> buf{};
  Line("axis", name, FormatNumber(value, buf));
}

// The script holds an axis until told otherwise, so deltas of 3, 3, 0 write 3 in the first frame,
// nothing in the second and 0 in the third.
void RecordLines::FrameAxis(std::string_view name, float value, float& written) {
  if (value == written) return;
  written = value;
  std::array<char, kNumberChars> buf{};
  Line("axis", name, FormatNumber(value, buf));
}

void RecordLines::Add(const InputAction& a) {
  const bool implied = ImpliedByKey(a);
  // An implied action leaves last_key_ alone, so one key can account for both its button and its
  // axis. Any other action ends the run, and a later match is written out.
  if (a.kind != Kind::PressKey && a.kind != Kind::ReleaseKey && !implied) last_key_ = Key::None;
  if (implied) return;
  switch (a.kind) {
    case Kind::PressKey:
    case Kind::ReleaseKey:
      KeyAction(a);
      break;
    case Kind::PressButton:
    case Kind::ReleaseButton:
      if (!a.name.empty()) Line(a.kind == Kind::PressButton ? "hold" : "unhold", a.name);
      break;
    case Kind::SetAxis:
      HeldAxis(a.name, a.value);
      break;
    case Kind::Pointer:
      pointer_ = a.position;
      pointer_moved_ = true;
      break;
    case Kind::Scroll:
      scroll_ = a.value * 0.1f;  // as the window applies it: the last step of the frame wins
      break;
    default:
      break;
  }
}

void RecordLines::EndFrame(int64_t frame, const RecordedFrameEnd& end, std::string& out) {
  const bool screen_changed = end.screen.x != screen_.x || end.screen.y != screen_.y;
  // Compared with the position last written, so a pointer that moves and returns within a frame
  // writes nothing. The far-off starting value makes the first move count even at 0, 0.
  const bool pointer_changed =
      pointer_moved_ && (pointer_.x != written_pointer_.x || pointer_.y != written_pointer_.y);
  const bool moved = end.mouseDelta.x != 0 || end.mouseDelta.y != 0;
  // These append to body_, so they must come before the check for an empty frame; otherwise a
  // frame whose only news is an axis going back to 0 would be dropped.
  FrameAxis(kMouseX, moved ? end.mouseDelta.x : 0, written_x_);
  FrameAxis(kMouseY, moved ? end.mouseDelta.y : 0, written_y_);
  FrameAxis(kScroll, scroll_, written_scroll_);
  scroll_ = 0;
  pointer_moved_ = false;
  // A key explains only actions of its own frame.
  last_key_ = Key::None;
  if (body_.empty() && !screen_changed && !pointer_changed && end.scriptLines.empty()) return;

  // Two buffers, because the right side of += is evaluated first: y is already formatted when x
  // is, and a shared buffer would overwrite it.
  std::array<char, kNumberChars> a{}, b{};
  char header[40];
  const int n = std::snprintf(header, sizeof header, "at %lld\n", static_cast<long long>(frame));
  out.append(header, static_cast<size_t>(n));
  if (screen_changed) {
    screen_ = end.screen;
    ((((out += "screen ") += FormatNumber(screen_.x, a)) += ' ') += FormatNumber(screen_.y, b)) +=
        '\n';
  }
  if (pointer_changed) {
    written_pointer_ = pointer_;
    ((((out += "mouse ") += FormatNumber(pointer_.x, a)) += ' ') += FormatNumber(pointer_.y, b)) +=
        '\n';
  }
  out += body_;
  for (const RecordedScriptLine& line : end.scriptLines) (out += line.text) += '\n';
  // Keeps the capacity, so later frames of similar size do not allocate.
  body_.clear();
}

}  // namespace hg
