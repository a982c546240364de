// Device events to the input layer's names: the desktop mapping table, axes from held keys,
// pointer coordinates and deltas.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/desktop/input_mapping.h"

namespace hg {
namespace {

using Kind = InputAction::Kind;

SDL_Event KeyEvent(SDL_Keycode sym, bool down, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = sym;
  // SDL marks the key-downs it generates while a key stays held; the mapping has to tell them from
  // a real press.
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
  Key key;
  const char* button;  // "" for none
};

class KeyTable : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyTable, PressAndReleaseMapToKeyAndButton) {
  const KeyCase& c = GetParam();
  // Each direction gets a fresh state, so the release is mapped without an earlier press and must
  // still report its key and button.
  for (const bool down : {true, false}) {
    InputMappingState state;
    InputActions out;
    MapSdlEvent(KeyEvent(c.sym, down), state, out);
    std::vector<InputAction> want;
    // The key comes before the button, and comparing the vectors checks this order too.
    if (c.key != Key::None) want.push_back({down ? Kind::PressKey : Kind::ReleaseKey, c.key});
    if (std::string(c.button).size() > 0) {
      want.push_back({down ? Kind::PressButton : Kind::ReleaseButton, Key::None, c.button});
    }
    std::vector<InputAction> got(out.begin(), out.end());
    // Direction keys add their axis; that is checked on its own below.
    std::erase_if(got, [](const InputAction& a) { return a.kind == Kind::SetAxis; });
    EXPECT_EQ(got, want) << "key " << SDL_GetKeyName(c.sym) << (down ? " down" : " up");
  }
}

// F5 has neither key nor button, so an unmapped key must produce no actions at all. E and the
// right mouse button share "Fire2", and both Enter keys share "Submit" while keeping separate
// keys.
INSTANTIATE_TEST_SUITE_P(Desktop, KeyTable,
                         ::testing::ValuesIn(std::vector<KeyCase>{
                             {SDLK_e, Key::E, "Fire2"},
                             {SDLK_ESCAPE, Key::Escape, "Cancel"},
                             {SDLK_RETURN, Key::Return, "Submit"},
                             {SDLK_KP_ENTER, Key::KeypadEnter, "Submit"},
                             {SDLK_SPACE, Key::Space, "Jump"},
                             {SDLK_f, Key::F, "Flashlight"},
                             {SDLK_BACKSPACE, Key::Backspace, ""},
                             {SDLK_0, Key::Alpha0, ""},
                             {SDLK_7, Key::Alpha7, ""},
                             {SDLK_KP_3, Key::Keypad3, ""},
                             {SDLK_KP_0, Key::Keypad0, ""},
                             {SDLK_c, Key::C, ""},
                             {SDLK_w, Key::W, ""},
                             {SDLK_LEFT, Key::LeftArrow, ""},
                             {SDLK_F5, Key::None, ""},
                         }));

TEST(InputMapping, KeyRepeatsAreIgnored) {
  InputMappingState state;
  InputActions out;
  // If repeats got through, holding E would press "Fire2" over and over.
  MapSdlEvent(KeyEvent(SDLK_e, true, /*repeat=*/true), state, out);
  EXPECT_EQ(out.count, 0);
}

TEST(InputMapping, MouseButtonsGiveKeysButtonsAndThePointer) {
  InputMappingState state;
  // Equal sizes give a scale of 1, which leaves only the vertical flip to check: row 20 from the
  // top of 600 is 600 - 1 - 20 = 579 from the bottom.
  state.windowSize = state.drawableSize = {800, 600};
  InputActions out;
  MapSdlEvent(MouseButton(SDL_BUTTON_LEFT, true, 10, 20), state, out);
  // The pointer has to come first, so that the click is handled at its own position and not at the
  // previous one. The count is asserted because the items are read by index.
  ASSERT_EQ(out.count, 3);
  EXPECT_EQ(out.items[0].kind, Kind::Pointer);
  EXPECT_EQ(out.items[0].position, (Vec2{10, 579}));  // origin lower-left
  EXPECT_EQ(out.items[1], (InputAction{Kind::PressKey, Key::Mouse0}));
  EXPECT_EQ(out.items[2], (InputAction{Kind::PressButton, Key::None, "Fire1"}));

  InputActions right;
  MapSdlEvent(MouseButton(SDL_BUTTON_RIGHT, false), state, right);
  ASSERT_EQ(right.count, 3);
  EXPECT_EQ(right.items[1], (InputAction{Kind::ReleaseKey, Key::Mouse1}));
  EXPECT_EQ(right.items[2], (InputAction{Kind::ReleaseButton, Key::None, "Fire2"}));
}

TEST(InputMapping, PointerScalesToTheDrawableOnDenseDisplays) {
  InputMappingState state;
  state.windowSize = {640, 360};
  state.drawableSize = {1280, 720};
  InputActions out;
  MapSdlEvent(MouseButton(SDL_BUTTON_LEFT, true, 100, 0), state, out);
  // Window coordinates are doubled to reach drawable pixels, so x is 100 * 2 = 200. The flip uses
  // the drawable's height: the top row is 720 - 1 = 719.
  EXPECT_EQ(out.items[0].position, (Vec2{200, 719}));
}

// Every key has a name that reads back as the same key (scripts and recordings rely on it).
TEST(InputMapping, EveryKeysNameReadsBackAsTheKey) {
  std::vector<Key> keys = {Key::Backspace, Key::Tab,       Key::Return,      Key::Escape,
                           Key::Space,     Key::Delete,    Key::KeypadEnter, Key::UpArrow,
                           Key::DownArrow, Key::LeftShift, Key::Mouse0,      Key::Mouse2};
  // Digit and letter keys have their character codes as values, and the keypad digits follow
  // Keypad0 in order. Renumbering Key would break these casts.
  for (char c = '0'; c <= '9'; ++c) keys.push_back(static_cast<Key>(c));
  for (char c = 'a'; c <= 'z'; ++c) keys.push_back(static_cast<Key>(c));
  for (int d = 0; d <= 9; ++d) keys.push_back(static_cast<Key>(static_cast<int>(Key::Keypad0) + d));
  for (const Key k : keys) {
    EXPECT_EQ(KeyFromName(KeyName(k)), k) << KeyName(k) << " (" << static_cast<int>(k) << ")";
  }
}

// A finger and the mouse at the same spot reach the same pixel, and a finger at the window's very
// edge stays on the screen.
TEST(InputMapping, FingersLandOnTheMousesPixelsInsideTheScreen) {
  InputMappingState state;
  state.windowSize = {640, 480};
  state.drawableSize = {640, 480};
  InputActions out;
  MapSdlEvent(MouseButton(SDL_BUTTON_LEFT, true, 100, 240), state, out);
  // Fingers arrive as fractions of the window: 100 / 640 and 240 / 480 give x = 100 and y = 479 -
  // 240 = 239, the same as the mouse.
  EXPECT_EQ(FingerPixels(100.0f / 640, 240.0f / 480, state.drawableSize), out.items[0].position);
  EXPECT_EQ(FingerPixels(0, 0, {640, 480}), (Vec2{0, 479}));
  // Unclamped, a fraction of 1 would give x = 640 and y = -1, each one pixel outside the screen.
  EXPECT_EQ(FingerPixels(1, 1, {640, 480}), (Vec2{639, 0}));
}

// A sequence of direction keys and the axis values each step leaves.
TEST(InputMapping, DirectionKeysHoldAxesAndOppositesCancel) {
  struct Step {
    SDL_Keycode sym;
    bool down;
    const char* axis;
    float value;
  };
  // The axis follows the set of held keys, not the latest event. With A and Left both down it
  // stays at -1 and not -2, and releasing A changes nothing while Left is held. D and A together
  // give 0, and letting go of D leaves A's -1.
  const Step steps[] = {
      {SDLK_d, true, "Horizontal", 1},   {SDLK_a, true, "Horizontal", 0},
      {SDLK_d, false, "Horizontal", -1}, {SDLK_LEFT, true, "Horizontal", -1},
      {SDLK_a, false, "Horizontal", -1}, {SDLK_LEFT, false, "Horizontal", 0},
      {SDLK_w, true, "Vertical", 1},     {SDLK_DOWN, true, "Vertical", 0},
      {SDLK_w, false, "Vertical", -1},   {SDLK_DOWN, false, "Vertical", 0},
  };
  // The state lives across all steps because it remembers the held keys; only the action list is
  // new for each event.
  InputMappingState state;
  Input input;
  Vec2 delta;
  for (const Step& s : steps) {
    InputActions out;
    MapSdlEvent(KeyEvent(s.sym, s.down), state, out);
    for (const InputAction& a : out) ApplyInputAction(a, input, delta);
    EXPECT_EQ(input.Axis(s.axis), s.value) << SDL_GetKeyName(s.sym) << (s.down ? " down" : " up");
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
  // With a free cursor the motion moves the pointer and nothing else, even though the event
  // carries relative movement.
  ASSERT_EQ(free_cursor.count, 1);
  EXPECT_EQ(free_cursor.items[0].kind, Kind::Pointer);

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
  // The cursor is still locked, so the missing second action is due to the touch id alone. The
  // pointer is still reported.
  EXPECT_EQ(touch.count, 1);
}

TEST(InputMapping, FocusLossDropsHeldAxes) {
  InputMappingState state;
  InputActions out;
  MapSdlEvent(KeyEvent(SDLK_w, true), state, out);
  SDL_Event lost{};
  lost.type = SDL_WINDOWEVENT;
  lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  InputActions on_loss;
  MapSdlEvent(lost, state, on_loss);
  // The axes are set back to 0 before FocusLost is sent, so three actions come from this one
  // event.
  ASSERT_EQ(on_loss.count, 3);
  EXPECT_EQ(on_loss.items[1], (InputAction{Kind::SetAxis, Key::None, "Vertical", 0}));
  EXPECT_EQ(on_loss.items[2].kind, Kind::FocusLost);
  // The W released after focus came back must not push the axis negative.
  InputActions release;
  MapSdlEvent(KeyEvent(SDLK_w, false), state, release);
  // The axis action is the last one a direction key adds, after its key action. W was already
  // forgotten at the focus loss, so its release leaves 0.
  EXPECT_EQ(release.items[release.count - 1].value, 0);
}

TEST(InputMapping, AppliedActionsReachTheInputLayer) {
  InputMappingState state;
  Input input;
  Vec2 delta;
  // Starts the frame before any event is applied, so that the presses belong to the frame the
  // checks below look at.
  input.BeginFrame();
  for (const SDL_Event& e :
       {KeyEvent(SDLK_e, true), KeyEvent(SDLK_5, true), MouseButton(SDL_BUTTON_LEFT, true)}) {
    InputActions out;
    MapSdlEvent(e, state, out);
    for (const InputAction& a : out) ApplyInputAction(a, input, delta);
  }
  EXPECT_TRUE(input.ButtonPressed("Fire2"));
  EXPECT_TRUE(input.KeyPressed(Key::E));
  EXPECT_TRUE(input.KeyPressed(Key::Alpha5));
  EXPECT_TRUE(input.ButtonPressed("Fire1"));
  // The left button was sent as the key Mouse0, and the query by mouse button number has to find
  // the same press.
  EXPECT_TRUE(input.GetMouseButtonDown(0));
}

}  // namespace
}  // namespace hg
