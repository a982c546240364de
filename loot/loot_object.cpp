/*
 * Carries a pick-up from set-up to removal. Begin prepares the value, sounds and highlight once,
 * from the first-frame hook or from CollectLoot, whichever comes first. CollectLoot then pays the
 * manager, starts the feedback, hides the object and schedules its removal. begun_ and collected_
 * guard the two stages, so repeated calls have no further effect. Effects and value text go under
 * a shared container, so they can outlast the loot.
 */
#include "loot/loot_object.h"

#include <limits>

#include "core/audio/sound_clip.h"
#include "core/audio/sound_source.h"
#include "core/content/resources.h"
#include "core/log/log.h"
#include "core/physics/collider.h"
#include "core/render/renderer.h"
#include "core/render/text_3d.h"
#include "core/scene/engine.h"
#include "core/util/number_text.h"
#include "core/util/random.h"
#include "loot/destroy_particle_system.h"
#include "loot/loot_fx_container.h"
#include "loot/loot_manager.h"

namespace hg {
namespace {

// Uniform in [min, max] with both ends included. The draw is the shared generator's
// Range(min, max + 1); a maximum of INT32_MAX, where max + 1 does not fit, takes the same
// single draw on a range shifted down by one.
int32_t DrawInclusive(int32_t min, int32_t max) {
  if (max < min) return min;
  if (max < std::numeric_limits<int32_t>::max()) return Random::Range(min, max + 1);
  // For min 5 and max INT32_MAX this draws from 4 up to but not including INT32_MAX; adding 1
  // gives 5 to INT32_MAX.
  if (min > std::numeric_limits<int32_t>::min()) return Random::Range(min - 1, max) + 1;
  // The range covers every 32-bit value, so the raw generator bits are already a valid result.
  return static_cast<int32_t>(Random::NextUInt());
}

}  // namespace

void LootObject::OnFirstFrame() {
  Begin();
}

// The pointer phase of a frame comes before the first-frame hooks, so a loot spawned under the
// pointer (or collected by wiring at once) is collected before its first frame: it begins then.
void LootObject::Begin() {
  if (begun_) return;
  // Set before the work below, so the value is drawn once and the listener joins once.
  begun_ = true;
  collectEvent.AddListener([this] { OnCollect(); });
  if (!audioSource) {
    SoundSource* own = sceneObject().Find<SoundSource>();
    if (own == nullptr) {
      own = sceneObject().Add<SoundSource>();
      own->playOnEnabled = false;
    }
    audioSource = own;
  }
  lootFXContainer = &FindOrCreateLootFXContainer(engine());
  DecideValue();
  if (showHighlight && highlightEffect != nullptr) {
    highlight_ = Templates::Spawn(*highlightEffect, transform().position(), transform().rotation(),
                                  &sceneObject());
  }
  StartSounds();
}

void LootObject::OnPointerOver() {
  CollectLoot();
}

void LootObject::DecideValue() {
  // A zero maximum selects the minimum even when that is negative: -5 and 0 give -5, with no draw.
  lootValue = lootValueMax == 0 ? lootValueMin : DrawInclusive(lootValueMin, lootValueMax);
}

void LootObject::StartSounds() {
  SoundSource* source = audioSource.get();
  if (!playAudio || spawnClip == nullptr || source == nullptr) return;
  source->clip = spawnClip;
  source->Play();
  if (idleClip != nullptr) {
    // The id is kept so that CollectLoot can cancel the wait for the idle loop.
    idle_routine_ = StartRoutine(PlayIdleAfterSpawn(spawnClip->length));
  }
}

Routine LootObject::PlayIdleAfterSpawn(float seconds) {
  co_await WaitSeconds{seconds};
  // Looked up again because the source may have been destroyed during the wait.
  if (SoundSource* source = audioSource.get()) {
    source->clip = idleClip;
    source->loop = true;
    source->Play();
  }
}

void LootObject::CollectLoot() {
  if (collected_) return;
  Begin();
  // Set before the sounds and events, so a listener that calls CollectLoot again returns at once.
  collected_ = true;
  // The idle loop must never start over the collect sound.
  StopRoutine(idle_routine_);
  Log::Info("Collecting");
  if (LootManager* manager = LootManager::instance.get()) {
    manager->IncreaseLoot(lootType, lootValue);
  } else {
    Log::Warning("LootObject '" + name() + "': no LootManager in the scene, the value of " +
                 DecimalText(lootValue) + " is not counted");
  }
  PlayCollectSound();
  if (showEffects && lootCollectEffect != nullptr) SpawnCollectEffect();
  if (displayValue) SpawnValueText();
  Vanish();
  const bool sound_plays = playAudio && collectClip != nullptr;
  // The source usually sits on this object, so earlier removal would cut the sound off; a
  // 1.5-second clip delays removal by 1.5 seconds.
  engine().Destroy(sceneObject(), sound_plays ? collectClip->length : 0.0f);
  collectEvent.Fire();
}

void LootObject::PlayCollectSound() {
  SoundSource* source = audioSource.get();
  if (!playAudio || collectClip == nullptr || source == nullptr) return;
  source->clip = collectClip;
  // The idle routine may have left looping on, which would repeat the collect sound.
  source->loop = false;
  source->Play();
}

void LootObject::SpawnCollectEffect() const {
  SceneObject* effect = Templates::Spawn(*lootCollectEffect, transform().position(),
                                         transform().rotation(), lootFXContainer.get());
  // A template that already carries its own remover does not get a second one.
  if (effect != nullptr && effect->Find<DestroyParticleSystem>() == nullptr) {
    effect->Add<DestroyParticleSystem>();
  }
}

void LootObject::SpawnValueText() const {
  if (valueText == nullptr) {
    Log::Warning("LootObject '" + name() + "': displayValue is set but valueText is not");
    return;
  }
  SceneObject* copy = Templates::Spawn(*valueText, transform().position(), transform().rotation(),
                                       lootFXContainer.get());
  if (copy == nullptr) return;
  if (Text3D* text = copy->FindInChildren<Text3D>()) {
    text->text = valuePrefix + DecimalText(lootValue) + valueSuffix;
  } else {
    Log::Warning("LootObject '" + name() + "': the valueText copy has no Text3D");
  }
}

void LootObject::Vanish() {
  // The loot object itself stays active, so its source can go on playing the collect sound.
  for (Renderer* r : sceneObject().FindAllInChildren<Renderer>()) r->set_enabled(false);
  for (Collider* c : sceneObject().FindAllInChildren<Collider>()) c->set_enabled(false);
  if (SceneObject* highlight = highlight_.get()) highlight->SetActive(false);
}

}  // namespace hg
