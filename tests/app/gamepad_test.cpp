// Gamepad events mapped onto the keyboard's names, without a device: sticks with their dead
// zone, look as a turning speed, the buttons of play and of the menus.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "app/desktop/gamepad.h"

namespace hg {
namespace {

SDL_Event ButtonEvent(uint8_t button, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  e.cbutton.button = button;
  return e;
}

// The value must fit SDL's signed 16-bit range, -32768 to 32767, because the cast would otherwise
// change it.
SDL_Event AxisEvent(uint8_t axis, int value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.axis = axis;
  e.caxis.value = static_cast<Sint16>(value);
  return e;
}

// Stands in for the game's side of a frame: it applies the produced actions to a real Input and
// collects look movement in `delta`. One instance has to serve a press and its release, since the
// release acts on what the press left held.
struct Fed {
  Input input;
  Vec2 delta;
  Fed() { input.BeginFrame(); }
  void Apply(const InputActions& out) {
    for (const InputAction& a : out) ApplyInputAction(a, input, delta);
  }
};

TEST(Gamepad, StickValuesHaveADeadZoneAndYUp) {
  EXPECT_EQ(StickValue(3000, -3000), (Vec2{0, 0}));  // about 0.13 of full tilt
  const Vec2 full = StickValue(32767, 0);
  EXPECT_FLOAT_EQ(full.x, 1);
  // SDL counts stick values downward, so the most negative one is fully up. Its magnitude is one
  // more than the positive end's, yet it must still come out as 1.
  const Vec2 up = StickValue(0, -32768);
  EXPECT_FLOAT_EQ(up.y, 1);
  // Tilt is rescaled beyond the dead zone of 0.2, so it starts from 0 there instead of jumping:
  // 0.4 / 0.8 = 0.5, negative because the stick points down.
  const Vec2 half = StickValue(0, 32767 * 6 / 10);  // 0.6 down: (0.6 - 0.2) / 0.8
  EXPECT_NEAR(half.y, -0.5f, 1e-3);
}

TEST(Gamepad, LeftStickWalksOnlyWhenItChangesRightStickTurnsPerSecond) {
  Gamepads pads;
  Fed f;
  InputActions out;
  pads.HandleEvent(AxisEvent(SDL_CONTROLLER_AXIS_LEFTY, -32768), out);  // full forward
  pads.HandleEvent(AxisEvent(SDL_CONTROLLER_AXIS_RIGHTX, 32767), out);  // full right
  EXPECT_EQ(out.count, 0);  // axis events only update the sticks
  pads.Frame(0.5f, out);
  f.Apply(out);
  EXPECT_FLOAT_EQ(f.input.Axis("Vertical"), 1);
  // Look is a speed multiplied by the frame time, so half a second at full tilt gives half of
  // kLookPerSecond whatever the frame rate.
  EXPECT_FLOAT_EQ(f.delta.x, kLookPerSecond * 0.5f);
  // A stick at rest sends nothing, so the keyboard keeps its axes.
  InputActions again;
  // Only the right stick is let go. The left one is still fully forward, but its value was already
  // sent, so neither of the two frames may repeat it.
  pads.HandleEvent(AxisEvent(SDL_CONTROLLER_AXIS_RIGHTX, 0), again);
  pads.Frame(0.5f, again);
  pads.Frame(0.5f, again);
  EXPECT_EQ(again.count, 0);
  // The left stick still holds the axis at 1, so letting go has to send an explicit 0.
  pads.ReleaseAll(again);
  f.Apply(again);
  EXPECT_FLOAT_EQ(f.input.Axis("Vertical"), 0);
}

struct PadButtonCase {
  uint8_t button;
  const char* name;  // a named button it holds, or empty
  Key key;           // a key it holds, or None
};

class PadButtons : public ::testing::TestWithParam<PadButtonCase> {};

TEST_P(PadButtons, PressAndRelease) {
  const PadButtonCase& c = GetParam();
  Gamepads pads;
  Fed f;
  InputActions down;
  pads.HandleEvent(ButtonEvent(c.button, true), down);
  f.Apply(down);
  // An empty name means the pad button holds no named button, and a key of None below means it
  // holds no key; such rows skip that half of the checks.
  if (*c.name != '\0') {
    EXPECT_TRUE(f.input.ButtonPressed(c.name)) << c.name;
  }
  if (c.key != Key::None) {
    EXPECT_TRUE(f.input.KeyPressed(c.key));
  }
  InputActions up;
  pads.HandleEvent(ButtonEvent(c.button, false), up);
  f.Apply(up);
  if (*c.name != '\0') {
    EXPECT_FALSE(f.input.GetButton(c.name)) << c.name;
  }
  if (c.key != Key::None) {
    EXPECT_FALSE(f.input.GetKey(c.key));
  }
}

INSTANTIATE_TEST_SUITE_P(
    All, PadButtons,
    ::testing::Values(PadButtonCase{SDL_CONTROLLER_BUTTON_A, "Jump", Key::Space},
                      PadButtonCase{SDL_CONTROLLER_BUTTON_X, "Fire2", Key::None},
                      PadButtonCase{SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "Fire2", Key::None},
                      PadButtonCase{SDL_CONTROLLER_BUTTON_Y, "Flashlight", Key::None},
                      PadButtonCase{SDL_CONTROLLER_BUTTON_B, "Cancel", Key::Escape},
                      PadButtonCase{SDL_CONTROLLER_BUTTON_START, "Pause", Key::Escape},
                      PadButtonCase{SDL_CONTROLLER_BUTTON_BACK, "", Key::Tab},
                      PadButtonCase{SDL_CONTROLLER_BUTTON_DPAD_UP, "", Key::UpArrow},
                      PadButtonCase{SDL_CONTROLLER_BUTTON_DPAD_LEFT, "", Key::LeftArrow}));

TEST(Gamepad, ABadDeviceIndexOpensNothing) {
  Gamepads pads;
  SDL_Event e{};
  e.type = SDL_CONTROLLERDEVICEADDED;
  // For an added device SDL puts a device index here, and for a removed one an instance id. No
  // device has the index 99, so opening fails, and the removal that follows must not take the
  // count below 0.
  e.cdevice.which = 99;
  InputActions out;
  pads.HandleEvent(e, out);
  EXPECT_EQ(pads.connected(), 0);
  e.type = SDL_CONTROLLERDEVICEREMOVED;
  pads.HandleEvent(e, out);
  EXPECT_EQ(pads.connected(), 0);
}

}  // namespace
}  // namespace hg
