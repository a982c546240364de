#pragma once
// The level's registry of key cards: one entry per card with its picked-up flag.

#include <cstdint>
#include <vector>

#include "core/events/scene_event.h"
#include "core/scene/game_component.h"
#include "locks/locks_enums.h"

namespace hg {

/// One card of the level. Its position in `cards_in_level` is its index in wiring and saves.
struct KeyCardClass {
  KEY_CARD Card = KEY_CARD::RED;
  bool picked = false;
  /// Fired before the level's first frame when `picked` is true.
  SceneEvent OnStartIfPickedUp;
  /// Fired before the level's first frame when `picked` is false.
  SceneEvent OnStartIfNotPickedUp;
};

/// One per level scene, reached through `Instance` (the newest wins: creating one destroys the
/// older component at the end of the frame). Changing a flag fires nothing; the start events fire
/// once, before the first frame, for the flags as loaded at creation.
class LEVEL_CardHandler : public GameComponent {
 public:
  /// The current registry; absent before the first one and once its scene is unloaded.
  static inline Ref<LEVEL_CardHandler> Instance;

  /// The order is part of the saved format.
  std::vector<KeyCardClass> cards_in_level;
  /// Restores the picked flags from the save at creation.
  bool auto_load_on_awake = true;

  void OnCreate() override;
  void OnDestroyed() override;
  void OnFirstFrame() override;

  /// Sets the flag of the first entry with this card; logs an error when there is none.
  void SetCardPickupStatus(KEY_CARD card, bool status);
  /// SetCardPickupStatus(card_id, true), for wiring that passes the card's number.
  void UE_PickupKeyCardByEnum(int32_t card_id);
  /// Marks entry `card_id` picked; an index outside the list (negative or past the end) is
  /// ignored without a log.
  void UE_PickupCardByIndex(int32_t card_id);
  /// The flag of the first entry with this card; false with an error log when there is none.
  /// (The one-argument queries are not const members: the reflection builder takes
  /// one-argument operations only in that form.)
  bool IsCardPickedUp(KEY_CARD card);
  /// The flag of entry `id`; an index outside the list (negative or past the end) answers false
  /// without a log, like a card not yet picked up.
  bool IsCardPicked(int32_t id);

  /// Writes "GOT_CARDS_SAVES" and each entry's " cardstatus " key; nothing for an empty list.
  void SaveCardsStatuses();
  /// Reads the flags back once any level has saved cards; absent keys read as not picked.
  /// Fires nothing.
  void LoadCardsStatuses();

 private:
  KeyCardClass* FindFirst(KEY_CARD card);
};

/// The live card registry, or nullptr.
inline LEVEL_CardHandler* CardRegistry() {
  return LEVEL_CardHandler::Instance.get();
}

}  // namespace hg
