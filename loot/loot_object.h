#pragma once
// A pick-up worth an amount of money, health, ammunition or experience, collected by pointing
// at it.

#include <cstdint>
#include <string>

#include "core/events/scene_event.h"
#include "core/scene/game_component.h"
#include "loot/loot_type.h"

namespace hg {

class ObjectTemplate;
class SoundClip;
class SoundSource;

/// Before its first frame (or at its collection, when that comes first) the loot decides its value
/// (fixed from then on), shows its highlight and starts its sounds. Every frame the pointer rests
/// on its collider it is collected: the manager in LootManager::instance counts the value, the
/// collect sound, effect and floating value text start, the loot vanishes (renderers and colliders
/// of its tree switched off, highlight hidden) and is removed once the collect sound has played
/// out, or at the end of the frame without one. A loot object is collected at most once; later
/// calls do nothing. Without a manager the collection still runs and the value is not counted (a
/// warning says so).
class LootObject : public GameComponent {
 public:
  LootType lootType = LootType::Money;
  int32_t lootValueMin = 0;
  /// 0: the value is always `lootValueMin`; otherwise the value is drawn from `lootValueMin` to
  /// `lootValueMax`, both included (a maximum below the minimum gives the minimum).
  int32_t lootValueMax = 0;
  /// Decided before the first frame.
  int32_t lootValue = 0;
  bool showHighlight = false;
  /// Copied as a child of the loot before the first frame.
  const ObjectTemplate* highlightEffect = nullptr;
  bool playAudio = false;
  /// Played before the first frame; `idleClip` loops once it has played its length.
  const SoundClip* spawnClip = nullptr;
  const SoundClip* idleClip = nullptr;
  const SoundClip* collectClip = nullptr;
  bool showEffects = false;
  /// A particle effect copied under `lootFXContainer` on collection; it removes itself when done.
  const ObjectTemplate* lootCollectEffect = nullptr;
  bool displayValue = false;
  /// Copied under `lootFXContainer` on collection; its 3D text shows prefix, value and suffix.
  const ObjectTemplate* valueText = nullptr;
  std::string valuePrefix;
  std::string valueSuffix;
  /// The object's own source when not set in the data (one is added when the object has none).
  Ref<SoundSource> audioSource;
  /// The "LootFXContainer" object, found (or made) before the first frame.
  Ref<SceneObject> lootFXContainer;
  /// Fired at the end of a collection, before the removal takes effect.
  SceneEvent collectEvent;

  void OnFirstFrame() override;
  void OnPointerOver() override;

  /// The collection; also for wiring.
  void CollectLoot();
  /// Does nothing: the listener joined to `collectEvent` before the first frame.
  void OnCollect() {}

  bool collected() const { return collected_; }

 private:
  void Begin();
  void DecideValue();
  void StartSounds();
  Routine PlayIdleAfterSpawn(float seconds);
  void PlayCollectSound();
  void SpawnCollectEffect() const;
  void SpawnValueText() const;
  void Vanish();

  Ref<SceneObject> highlight_;
  RoutineId idle_routine_;
  bool begun_ = false;
  bool collected_ = false;
};

}  // namespace hg
