/*
 * Keeps up to four controllers open and turns their events into input actions. Buttons are
 * translated as their events arrive, while axis events only store raw values that Frame converts
 * later. The pads share one set of four raw values, so the last one to report an axis decides it,
 * and unplugging an open pad resets the sticks for all of them. Frame has to run regularly,
 * because a stick held still sends no events but must keep turning the view.
 */
#include "app/desktop/gamepad.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "core/log/log.h"

namespace hg {
namespace {

using Kind = InputAction::Kind;

void KeyAction(Key key, bool down, InputActions& out) {
  out.Add({down ? Kind::PressKey : Kind::ReleaseKey, key});
}
void ButtonAction(std::string_view name, bool down, InputActions& out) {
  out.Add({down ? Kind::PressButton : Kind::ReleaseButton, Key::None, name});
}

}  // namespace

Vec2 StickValue(int raw_x, int raw_y) {
  // Dividing by 32767 takes -32768 slightly past -1, so both axes are clamped. SDL's y grows
  // downwards and is negated to point up.
  Vec2 v{std::clamp(static_cast<float>(raw_x) / 32767.0f, -1.0f, 1.0f),
         std::clamp(-static_cast<float>(raw_y) / 32767.0f, -1.0f, 1.0f)};
  const float len = std::sqrt(v.x * v.x + v.y * v.y);
  // This early return also keeps a zero length out of the division below.
  if (len <= kStickDeadZone) return {};
  const float shown = std::min(len, 1.0f);
  // Rescaling from the edge of the dead zone avoids a jump there: a length of 0.6 gives (0.6 -
  // 0.2) / 0.8 = 0.5. A corner such as (1, 1) has length 1.41 but counts as 1, so the result never
  // gets longer than a unit vector.
  return v * ((shown - kStickDeadZone) / (1 - kStickDeadZone) / len);
}

Gamepads::~Gamepads() {
  // The controllers are closed before the subsystem that owns them is stopped.
  for (SDL_GameController*& p : pads_) {
    if (p != nullptr) SDL_GameControllerClose(p);
    p = nullptr;
  }
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool Gamepads::Start() {
  // SDL counts subsystem starts. A repeated Start must not add one, since the destructor stops the
  // subsystem only once.
  if (!started_) started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!started_) return false;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (SDL_IsGameController(i) == SDL_TRUE) Open(i);
  }
  return true;
}

void Gamepads::Open(int device_index) {
  // The same pad can arrive twice, from the loop in Start and from SDL's own "added" event for it.
  // The instance id stays with a device while it is connected, whereas the device index can shift,
  // so the id is what gets compared.
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device_index);
  for (SDL_GameController* p : pads_) {
    if (p != nullptr && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(p)) == id) return;
  }
  auto slot = std::find(pads_.begin(), pads_.end(), nullptr);
  if (slot == pads_.end()) return;  // four is plenty for one player
  SDL_GameController* pad = SDL_GameControllerOpen(device_index);
  if (pad == nullptr) return;
  *slot = pad;
  const char* name = SDL_GameControllerName(pad);
  Log::Info(std::string("gamepad connected: ") + (name != nullptr ? name : "unnamed"));
}

void Gamepads::Close(int instance_id, InputActions& out) {
  for (SDL_GameController*& p : pads_) {
    if (p != nullptr && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(p)) == instance_id) {
      SDL_GameControllerClose(p);
      p = nullptr;
      ReleaseAll(out);  // its held buttons will never report their release
    }
  }
}

int Gamepads::connected() const {
  return static_cast<int>(std::count_if(pads_.begin(), pads_.end(),
                                        [](SDL_GameController* p) { return p != nullptr; }));
}

void Gamepads::Button(uint8_t button, bool down, InputActions& out) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      KeyAction(Key::Space, down, out);  // the input layer adds "Jump"
      break;
    case SDL_CONTROLLER_BUTTON_X:
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      ButtonAction("Fire2", down, out);
      break;
    case SDL_CONTROLLER_BUTTON_Y:
      ButtonAction("Flashlight", down, out);
      break;
    case SDL_CONTROLLER_BUTTON_B:
      KeyAction(Key::Escape, down, out);
      break;
    case SDL_CONTROLLER_BUTTON_START:
      KeyAction(Key::Escape, down, out);
      ButtonAction("Pause", down, out);
      break;
    case SDL_CONTROLLER_BUTTON_BACK:
      KeyAction(Key::Tab, down, out);
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      KeyAction(Key::UpArrow, down, out);
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      KeyAction(Key::DownArrow, down, out);
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      KeyAction(Key::LeftArrow, down, out);
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      KeyAction(Key::RightArrow, down, out);
      break;
    default:
      break;
  }
}

void Gamepads::HandleEvent(const SDL_Event& e, InputActions& out) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // For this event "which" is a device index; for the removal below it is an instance id. Open
      // and Close take different numbers for that reason.
      Open(e.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      Close(e.cdevice.which, out);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      Button(e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN, out);
      break;
    case SDL_CONTROLLERAXISMOTION:
      // The stick axes are numbered 0 to 3 and index raw_ directly. The triggers come after them
      // and would write past its end.
      if (e.caxis.axis <= SDL_CONTROLLER_AXIS_RIGHTY) raw_[e.caxis.axis] = e.caxis.value;
      break;
    default:
      break;
  }
}

void Gamepads::Frame(float dt, InputActions& out) {
  const Vec2 move = StickValue(raw_[0], raw_[1]);
  // Both axes are sent when either changes, and sent_move_ remembers them so that a stick at rest
  // sends nothing.
  if (move.x != sent_move_.x || move.y != sent_move_.y) {
    sent_move_ = move;
    out.Add({Kind::SetAxis, Key::None, "Horizontal", move.x});
    out.Add({Kind::SetAxis, Key::None, "Vertical", move.y});
  }
  const Vec2 look = StickValue(raw_[2], raw_[3]);
  if ((look.x != 0 || look.y != 0) && dt > 0) {
    // Squared speed, same direction: fine aim near the centre, a fast turn at full tilt.
    const float len = std::sqrt(look.x * look.x + look.y * look.y);
    // Half of the remaining tilt gives 0.5 * 0.5 * 60 = 15 units a second, full tilt 60.
    // Multiplying by dt makes the turn independent of the frame rate.
    out.Add({Kind::MouseDelta, Key::None, {}, 0, look * (len * kLookPerSecond * dt)});
  }
}

void Gamepads::ReleaseAll(InputActions& out) {
  // With the raw values cleared, the next Frame does not send the old tilt again; a stick counts
  // once more when it reports motion.
  std::fill(std::begin(raw_), std::end(raw_), 0);
  if (sent_move_.x != 0 || sent_move_.y != 0) {
    sent_move_ = {};
    out.Add({Kind::SetAxis, Key::None, "Horizontal", 0});
    out.Add({Kind::SetAxis, Key::None, "Vertical", 0});
  }
}

}  // namespace hg
