/*
 * Polls an effect on the object, or failing that among its children, and destroys the whole object
 * once that effect has stopped.
 */
#include "loot/destroy_particle_system.h"

#include "core/render/particle_effect.h"
#include "core/scene/engine.h"

namespace hg {

void DestroyParticleSystem::OnFrame() {
  const ParticleEffect* effect = sceneObject().Find<ParticleEffect>();
  if (effect == nullptr) effect = sceneObject().FindInChildren<ParticleEffect>();
  if (effect == nullptr || effect->isStopped()) engine().Destroy(sceneObject());
}

}  // namespace hg
