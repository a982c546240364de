/*
 * Switches the shared audio listener's volume and pause together as the component is enabled or
 * disabled.
 */
#include "flow/set_time_volume.h"

#include "core/audio/listener.h"

namespace hg {

void SetTimeVolume::OnEnabled() {
  Listener::set_volume(0);
  Listener::set_pause(true);
}

void SetTimeVolume::OnDisabled() {
  Listener::set_volume(1);
  Listener::set_pause(false);
}

}  // namespace hg
