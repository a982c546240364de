#pragma once
// Gamepads through SDL's game controller layer, mapped onto the names the keyboard, mouse and
// touch controls feed, so the game and its menus need nothing of their own:
//
//   left stick       "Horizontal" / "Vertical" (a dead zone, then from 0)
//   right stick      "Mouse X" / "Mouse Y" as a turning speed (kLookPerSecond at full tilt)
//   A                Space: "Jump" in play, presses the UI focus in menus
//   X, right shoulder  "Fire2" (use)
//   Y                "Flashlight"
//   B                Escape ("Cancel": closes a keypad or a panel)
//   Start            Escape and "Pause"
//   Back             Tab (moves the UI focus)
//   D-pad            the arrow keys (UI focus navigation where the pointer is free)

#include <SDL2/SDL_events.h>

#include <array>

#include "app/desktop/input_mapping.h"
#include "core/math/vec.h"

typedef struct _SDL_GameController SDL_GameController;

namespace hg {

/// Pointer-axis units per second at full right-stick tilt (120 degrees a second at the
/// first-person body's sensitivity of 2).
inline constexpr float kLookPerSecond = 60;
/// Stick tilts below this fraction read as 0.
inline constexpr float kStickDeadZone = 0.2f;

/// The stick value of a raw axis pair (-32768..32767, y down) after the dead zone: a unit
/// vector scaled from 0 at the dead zone's edge to 1 at full tilt, y up.
Vec2 StickValue(int raw_x, int raw_y);

class Gamepads {
 public:
  Gamepads() = default;
  ~Gamepads();
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;

  /// Starts SDL's game controller subsystem (stopped again on destruction) and opens the
  /// controllers already plugged in; false when the subsystem cannot start (no gamepads then).
  bool Start();
  /// Maps one controller event (connect, disconnect, button, axis) to `out`; other events do
  /// nothing. Axis motion only updates the sticks: Frame turns them into input.
  void HandleEvent(const SDL_Event& event, InputActions& out);
  /// Once a frame of `dt` real seconds: the right stick's turn as a pointer delta, and the
  /// left stick's axes whenever they changed (so a resting stick leaves the keyboard alone).
  void Frame(float dt, InputActions& out);
  /// Lets go of everything (focus loss, a controller pulled out).
  void ReleaseAll(InputActions& out);
  int connected() const;

 private:
  void Open(int device_index);
  void Close(int instance_id, InputActions& out);
  static void Button(uint8_t button, bool down, InputActions& out);

  std::array<SDL_GameController*, 4> pads_{};
  bool started_ = false;
  int raw_[4] = {0, 0, 0, 0};  // left x, left y, right x, right y
  Vec2 sent_move_;
};

}  // namespace hg
