/*
 * Writes the fog flag in the engine's shared render settings, so every controller changes the same
 * switch.
 */
#include "scene_fx/fogg_controller.h"

#include "core/render/render_state.h"
#include "core/scene/engine.h"

namespace hg {

void FoggController::SetFogOn() {
  engine().system<RenderState>().settings.fog = true;
}

void FoggController::SetFogOff() {
  engine().system<RenderState>().settings.fog = false;
}

}  // namespace hg
