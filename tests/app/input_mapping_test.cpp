// Device events to the input layer's names: the desktop mapping table, axes from held keys,
// pointer coordinates and deltas.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/desktop/input_mapping.h"

namespace hg {
namespace {

using Kind = InputAction::Kind;

SDL_Event Key(SDL_Keycode sym, bool down, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

SDL_Event MouseButton(Uint8 button, bool down, int x = 10, int y = 20) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// What one key press means: the key it reports and the named button it presses.
struct KeyCase {
  SDL_Keycode sym;
  KeyCode key;
  const char* button;  // "" for none
};

class KeyTable : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyTable, PressAndReleaseMapToKeyAndButton) {
  const KeyCase& c = GetParam();
  for (const bool down : {true, false}) {
    InputMappingState state;
    InputActions out;
    MapSdlEvent(Key(c.sym, down), state, out);
    std::vector<InputAction> want;
    if (c.key != KeyCode::None) want.push_back({down ? Kind::PressKey : Kind::ReleaseKey, c.key});
    if (std::string(c.button).size() > 0) {
      want.push_back({down ? Kind::PressButton : Kind::ReleaseButton, KeyCode::None, c.button});
    }
    std::vector<InputAction> got(out.begin(), out.end());
    // Direction keys add their axis; that is checked on its own below.
    std::erase_if(got, [](const InputAction& a) { return a.kind == Kind::SetAxis; });
    EXPECT_EQ(got, want) << "key " << SDL_GetKeyName(c.sym) << (down ? " down" : " up");
  }
}

INSTANTIATE_TEST_SUITE_P(Desktop, KeyTable,
                         ::testing::ValuesIn(std::vector<KeyCase>{
                             {SDLK_e, KeyCode::E, "Fire2"},
                             {SDLK_ESCAPE, KeyCode::Escape, "Cancel"},
                             {SDLK_RETURN, KeyCode::Return, "Submit"},
                             {SDLK_KP_ENTER, KeyCode::KeypadEnter, "Submit"},
                             {SDLK_SPACE, KeyCode::Space, "Jump"},
                             {SDLK_f, KeyCode::F, "Use"},
                             {SDLK_BACKSPACE, KeyCode::Backspace, ""},
                             {SDLK_0, KeyCode::Alpha0, ""},
                             {SDLK_7, KeyCode::Alpha7, ""},
                             {SDLK_KP_3, KeyCode::Keypad3, ""},
                             {SDLK_KP_0, KeyCode::Keypad0, ""},
                             {SDLK_c, KeyCode::C, ""},
                             {SDLK_w, KeyCode::W, ""},
                             {SDLK_LEFT, KeyCode::LeftArrow, ""},
                             {SDLK_F5, KeyCode::None, ""},
                         }));

TEST(InputMapping, KeyRepeatsAreIgnored) {
  InputMappingState state;
  InputActions out;
  MapSdlEvent(Key(SDLK_e, true, /*repeat=*/true), state, out);
  EXPECT_EQ(out.count, 0);
}

TEST(InputMapping, MouseButtonsGiveKeysButtonsAndThePointer) {
  InputMappingState state;
  state.windowSize = state.drawableSize = {800, 600};
  InputActions out;
  MapSdlEvent(MouseButton(SDL_BUTTON_LEFT, true, 10, 20), state, out);
  ASSERT_EQ(out.count, 3);
  EXPECT_EQ(out.items[0].kind, Kind::MousePosition);
  EXPECT_EQ(out.items[0].position, (Vec2{10, 579}));  // origin lower-left
  EXPECT_EQ(out.items[1], (InputAction{Kind::PressKey, KeyCode::Mouse0}));
  EXPECT_EQ(out.items[2], (InputAction{Kind::PressButton, KeyCode::None, "Fire1"}));

  InputActions right;
  MapSdlEvent(MouseButton(SDL_BUTTON_RIGHT, false), state, right);
  ASSERT_EQ(right.count, 3);
  EXPECT_EQ(right.items[1], (InputAction{Kind::ReleaseKey, KeyCode::Mouse1}));
  EXPECT_EQ(right.items[2], (InputAction{Kind::ReleaseButton, KeyCode::None, "Fire2"}));
}

TEST(InputMapping, PointerScalesToTheDrawableOnDenseDisplays) {
  InputMappingState state;
  state.windowSize = {640, 360};
  state.drawableSize = {1280, 720};
  InputActions out;
  MapSdlEvent(MouseButton(SDL_BUTTON_LEFT, true, 100, 0), state, out);
  EXPECT_EQ(out.items[0].position, (Vec2{200, 719}));
}

// A sequence of direction keys and the axis values each step leaves.
TEST(InputMapping, DirectionKeysHoldAxesAndOppositesCancel) {
  struct Step {
    SDL_Keycode sym;
    bool down;
    const char* axis;
    float value;
  };
  const Step steps[] = {
      {SDLK_d, true, "Horizontal", 1},   {SDLK_a, true, "Horizontal", 0},
      {SDLK_d, false, "Horizontal", -1}, {SDLK_LEFT, true, "Horizontal", -1},
      {SDLK_a, false, "Horizontal", -1}, {SDLK_LEFT, false, "Horizontal", 0},
      {SDLK_w, true, "Vertical", 1},     {SDLK_DOWN, true, "Vertical", 0},
      {SDLK_w, false, "Vertical", -1},   {SDLK_DOWN, false, "Vertical", 0},
  };
  InputMappingState state;
  Input input;
  Vec2 delta;
  for (const Step& s : steps) {
    InputActions out;
    MapSdlEvent(Key(s.sym, s.down), state, out);
    for (const InputAction& a : out) ApplyInputAction(a, input, delta);
    EXPECT_EQ(input.GetAxisRaw(s.axis), s.value)
        << SDL_GetKeyName(s.sym) << (s.down ? " down" : " up");
  }
}

TEST(InputMapping, MouseMotionMovesLookAxesOnlyWhileLocked) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = 5;
  e.motion.y = 5;
  e.motion.xrel = 30;
  e.motion.yrel = 10;
  InputMappingState state;
  InputActions free_cursor;
  MapSdlEvent(e, state, free_cursor);
  ASSERT_EQ(free_cursor.count, 1);
  EXPECT_EQ(free_cursor.items[0].kind, Kind::MousePosition);

  state.cursorLocked = true;
  InputActions locked;
  MapSdlEvent(e, state, locked);
  ASSERT_EQ(locked.count, 2);
  EXPECT_EQ(locked.items[1].kind, Kind::MouseDelta);
  // 0.1 per pixel; moving the mouse down looks down (negative).
  EXPECT_FLOAT_EQ(locked.items[1].position.x, 3.0f);
  EXPECT_FLOAT_EQ(locked.items[1].position.y, -1.0f);

  // Pointer motion that SDL makes up from a touch never turns the view.
  e.motion.which = SDL_TOUCH_MOUSEID;
  InputActions touch;
  MapSdlEvent(e, state, touch);
  EXPECT_EQ(touch.count, 1);
}

TEST(InputMapping, FocusLossDropsHeldAxes) {
  InputMappingState state;
  InputActions out;
  MapSdlEvent(Key(SDLK_w, true), state, out);
  SDL_Event lost{};
  lost.type = SDL_WINDOWEVENT;
  lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  InputActions on_loss;
  MapSdlEvent(lost, state, on_loss);
  ASSERT_EQ(on_loss.count, 3);
  EXPECT_EQ(on_loss.items[1], (InputAction{Kind::SetAxis, KeyCode::None, "Vertical", 0}));
  EXPECT_EQ(on_loss.items[2].kind, Kind::FocusLost);
  // The W released after focus came back must not push the axis negative.
  InputActions release;
  MapSdlEvent(Key(SDLK_w, false), state, release);
  EXPECT_EQ(release.items[release.count - 1].value, 0);
}

TEST(InputMapping, AppliedActionsReachTheInputLayer) {
  InputMappingState state;
  Input input;
  Vec2 delta;
  input.BeginFrame();
  for (const SDL_Event& e :
       {Key(SDLK_e, true), Key(SDLK_5, true), MouseButton(SDL_BUTTON_LEFT, true)}) {
    InputActions out;
    MapSdlEvent(e, state, out);
    for (const InputAction& a : out) ApplyInputAction(a, input, delta);
  }
  EXPECT_TRUE(input.GetButtonDown("Fire2"));
  EXPECT_TRUE(input.GetKeyDown(KeyCode::E));
  EXPECT_TRUE(input.GetKeyDown(KeyCode::Alpha5));
  EXPECT_TRUE(input.GetButtonDown("Fire1"));
  EXPECT_TRUE(input.GetMouseButtonDown(0));
}

}  // namespace
}  // namespace hg
