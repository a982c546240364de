#pragma once
// On-screen touch controls: a movement stick on the lower left, a look area on the right half and
// a "use" button on the lower right, feeding the same names as the keyboard and mouse.
//
//   stick   a finger that lands on it sets "Horizontal"/"Vertical" from its offset (unit circle)
//   use     a finger on it holds "Fire2"
//   look    a finger landing on the right half drags "Mouse X"/"Mouse Y" (as the mouse does)
//   other   a finger anywhere else is the pointer: position and Mouse0, so UI buttons work
// Positions are pixels with the origin lower-left.

#include <array>
#include <cstdint>

#include "app/desktop/input_mapping.h"
#include "core/math/vec.h"

namespace hg {

struct TouchLayout {
  Vec2 stickCenter;
  float stickRadius = 0;
  Vec2 useCenter;
  float useRadius = 0;
  /// Fingers landing right of this x (and not on the use button) look around.
  float lookMinX = 0;
};

/// Sizes follow the screen's shorter side, so the controls keep their size in thumbs.
TouchLayout TouchLayoutFor(Vec2 screen);

class TouchControls {
 public:
  void SetScreen(Vec2 screen) { layout_ = TouchLayoutFor(screen); }
  const TouchLayout& layout() const { return layout_; }

  void FingerDown(int64_t finger, Vec2 position, InputActions& out);
  /// `delta` in pixels, up positive.
  void FingerMove(int64_t finger, Vec2 position, Vec2 delta, InputActions& out);
  void FingerUp(int64_t finger, Vec2 position, InputActions& out);
  /// Lets go of every finger (focus loss).
  void ReleaseAll(InputActions& out);

  /// The stick's knob offset in -1..1 (for drawing) and whether the use button is held.
  Vec2 stickValue() const { return stick_; }
  bool usePressed() const;

 private:
  enum class Role : uint8_t { None, Stick, Use, Look, Pointer };
  struct Finger {
    int64_t id = 0;
    Role role = Role::None;
  };
  Finger* Find(int64_t id);
  void SetStick(Vec2 position, InputActions& out);
  void Release(Finger& f, Vec2 position, InputActions& out);

  TouchLayout layout_ = TouchLayoutFor({1280, 720});
  std::array<Finger, 10> fingers_{};
  Vec2 stick_;
};

}  // namespace hg
