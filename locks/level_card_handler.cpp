/*
 * Keeps the picked flags in cards_in_level, the state that queries, pick-ups, saving and loading
 * share. Creation claims the instance slot and may load saved flags; the first frame then fires
 * one start event per card to match them. Later pick-ups change only the flag in memory until
 * SaveCardsStatuses is called.
 */
#include "locks/level_card_handler.h"

#include "core/log/log.h"
#include "core/scene/engine.h"
#include "core/scene/single_instance.h"
#include "locks/level_save_keys.h"

namespace hg {
namespace {

void LogMissingCard(const char* verb, KEY_CARD card) {
  Log::Error(std::string("Attempt to ") + verb + " status of '" +
             KeyCardName(static_cast<int32_t>(card)) +
             "' card, but in LevelDoorHandler it's not exist");
}

// With three cards, indices 0 to 2 pass; an empty list rejects every index.
bool InRange(int32_t index, size_t size) {
  return index >= 0 && static_cast<size_t>(index) < size;
}

}  // namespace

void LEVEL_CardHandler::OnCreate() {
  LEVEL_CardHandler* older = nullptr;
  ClaimInstance(Instance, *this, InstanceRule::NewestWins, &older);
  // The slot is claimed before this, so the previous holder is removed only once its replacement
  // is in place.
  if (older != nullptr) engine().Destroy(*older);
  if (auto_load_on_awake) LoadCardsStatuses();
}

void LEVEL_CardHandler::OnDestroyed() {
  ReleaseInstance(Instance, *this);
}

void LEVEL_CardHandler::OnFirstFrame() {
  // OnFirstFrame runs after every object of the scene was created, so after all loading at
  // creation.
  for (const KeyCardClass& card : cards_in_level) {
    (card.picked ? card.OnStartIfPickedUp : card.OnStartIfNotPickedUp).Fire();
  }
}

// Returns a pointer into cards_in_level, valid only while the vector is not resized. If two
// entries share a Card value, only the first is reached by enum.
KeyCardClass* LEVEL_CardHandler::FindFirst(KEY_CARD card) {
  for (KeyCardClass& entry : cards_in_level) {
    if (entry.Card == card) return &entry;
  }
  return nullptr;
}

void LEVEL_CardHandler::SetCardPickupStatus(KEY_CARD card, bool status) {
  KeyCardClass* entry = FindFirst(card);
  if (entry == nullptr) {
    LogMissingCard("set", card);
    return;
  }
  entry->picked = status;
}

void LEVEL_CardHandler::UE_PickupKeyCardByEnum(int32_t card_id) {
  // The number is cast unchecked; a value that matches no entry ends in the logged error and
  // changes nothing.
  SetCardPickupStatus(static_cast<KEY_CARD>(card_id), true);
}

void LEVEL_CardHandler::UE_PickupCardByIndex(int32_t card_id) {
  // Takes a list position, not a KEY_CARD value, and ignores a bad one without logging.
  if (!InRange(card_id, cards_in_level.size())) return;
  cards_in_level[static_cast<size_t>(card_id)].picked = true;
}

bool LEVEL_CardHandler::IsCardPickedUp(KEY_CARD card) {
  const KeyCardClass* entry = FindFirst(card);
  if (entry == nullptr) {
    LogMissingCard("get", card);
    // An unknown card counts as not picked, so callers get a usable answer besides the logged
    // error.
    return false;
  }
  return entry->picked;
}

bool LEVEL_CardHandler::IsCardPicked(int32_t id) {
  if (!InRange(id, cards_in_level.size())) return false;
  return cards_in_level[static_cast<size_t>(id)].picked;
}

void LEVEL_CardHandler::SaveCardsStatuses() {
  // Flags are handed over by list position, without the Card value, so reordering cards_in_level
  // would give existing saves to different cards.
  SaveLevelFlags(engine().activeSceneName(), kGotCardsSaves, kCardStatusWord, cards_in_level.size(),
                 [this](size_t i) { return cards_in_level[i].picked; });
}

void LEVEL_CardHandler::LoadCardsStatuses() {
  // Only sets flags and fires no events, so a load after the first frame does not repeat the start
  // events.
  LoadLevelFlags(engine().activeSceneName(), kGotCardsSaves, kCardStatusWord, cards_in_level.size(),
                 [this](size_t i, bool value) { cards_in_level[i].picked = value; });
}

}  // namespace hg
