/*
 * Maps a status to one of three configurable colours and writes it, with the on/off flag, to each
 * live lamp. The start-up colouring and the numeric entry point both go through SetStatus, so the
 * choice of colour lives in one place.
 */
#include "locks/pin_light_controller.h"

#include "core/render/light.h"

namespace hg {

void PINlightController::OnFirstFrame() {
  if (!dont_change) SetStatus(LIGHT_STATUS::DEFAULT, true);
}

void PINlightController::SetStatus(LIGHT_STATUS status, bool is_enabled) {
  const Rgba* colour = nullptr;
  switch (status) {
    case LIGHT_STATUS::DEFAULT:
      colour = &default_colour;
      break;
    case LIGHT_STATUS::WRONG:
      colour = &wrong_colour;
      break;
    case LIGHT_STATUS::CORRECT:
      colour = &correct_colour;
      break;
  }
  // A number cast by SetStatusUE may match no case; the lamps then keep both their colour and
  // their on/off state.
  if (colour == nullptr) return;
  for (const Ref<Light>& slot : lights) {
    Light* light = slot.get();
    if (light == nullptr) continue;
    light->color = *colour;
    light->set_enabled(is_enabled);
  }
}

void PINlightController::SetStatusUE(int32_t value) {
  SetStatus(static_cast<LIGHT_STATUS>(value), true);
}

void PINlightController::DontChangeOnStart() {
  dont_change = true;
}

}  // namespace hg
