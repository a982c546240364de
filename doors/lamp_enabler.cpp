/*
 * Applies one on/off state to each light in a list and can retire itself after the first call.
 */
#include "doors/lamp_enabler.h"

#include "core/render/light.h"
#include "core/scene/engine.h"

namespace hg {

void LampEnabler::SwitchLamps(bool on) {
  if (removing_) return;
  for (const Ref<Light>& lamp : lamps) {
    if (Light* light = lamp.get()) light->set_enabled(on);
  }
  if (destroy_after_done) {
    removing_ = true;
    engine().Destroy(*this);
  }
}

}  // namespace hg
