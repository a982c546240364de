/*
 * Eases the text toward its target each frame while a visibility countdown runs, then lowers its
 * opacity until both objects are destroyed. OnFirstFrame prepares this by caching the renderer and
 * moving the target under the shared container.
 */
#include "loot/text_behaviour.h"

#include "core/render/renderer.h"
#include "core/scene/engine.h"
#include "loot/loot_fx_container.h"

namespace hg {

void TextBehaviour::OnFirstFrame() {
  renderer_ = sceneObject().Find<Renderer>();
  SetColour(textColour);
  lootFXContainer = &FindOrCreateLootFXContainer(engine());
  if (SceneObject* target = targetTransform.get()) {
    target->transform().SetParent(&lootFXContainer->transform(), true);
  }
}

void TextBehaviour::OnFrame() {
  if (removing_) return;
  const float dt = engine().time().frameInterval;
  if (timeVisible > 0) {
    timeVisible -= dt;
  } else {
    // fadeOut is never cleared here, so setting it from outside starts the fade before the
    // countdown ends.
    fadeOut = true;
  }
  Glide(dt);
  if (fadeOut) {
    alpha -= dt * fadeSpeed;
    SetColour({textColour.r, textColour.g, textColour.b, alpha});
  }
  if (alpha <= 0) {
    removing_ = true;
    if (SceneObject* target = targetTransform.get()) engine().Destroy(*target);
    engine().Destroy(sceneObject());
  }
}

void TextBehaviour::Glide(float dt) const {
  const SceneObject* target = targetTransform.get();
  if (target == nullptr) return;
  Transform& self = transform();
  const Transform& goal = target->transform();
  // The factor is a share of the remaining distance, so the text slows on approach: 0.02 seconds
  // at speed 5 covers a tenth.
  self.set_position(Lerp(self.position(), goal.position(), dt * moveSpeed));
  self.set_rotation(Lerp(self.rotation(), goal.rotation(), dt * rotateSpeed));
}

void TextBehaviour::SetColour(Rgba colour) const {
  if (Renderer* r = renderer_.get()) r->material()->color = colour;
}

}  // namespace hg
