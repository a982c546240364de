#pragma once
// The level save format: per-entry keys of the active scene, and the shared "GOT_" flags.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/prefs/prefs_store.h"

namespace hg {

inline constexpr std::string_view kGotDoorSaves = "GOT_DOOR_SAVES";
inline constexpr std::string_view kGotCardsSaves = "GOT_CARDS_SAVES";
inline constexpr std::string_view kGotPinsSaves = "GOT_PINS_SAVES";

inline constexpr std::string_view kLockStatusWord = "lockstatus";
inline constexpr std::string_view kDoorStateWord = "doorstate";
inline constexpr std::string_view kFirstTimeWord = "firsttime";
inline constexpr std::string_view kCardStatusWord = "cardstatus";
inline constexpr std::string_view kPinStatusWord = "pinstatus";

/// `level`, a space, `word`, a space and `index` in decimal: ("GamePlayScn_1_Easy",
/// "lockstatus", 3) gives "GamePlayScn_1_Easy lockstatus 3".
std::string LevelSaveKey(std::string_view level, std::string_view word, size_t index);

/// Stores the flags of a registry's entries under "GOT_..." and the keys of `level` (the active
/// scene's name); nothing,
/// not even the flag, when there are no entries. `flag(i)` gives entry i's flag.
template <class Flag>
void SaveLevelFlags(std::string_view level, std::string_view got_key, std::string_view word,
                    size_t count, Flag flag) {
  if (count == 0) return;
  PrefsStore& prefs = PrefsStore::Global();
  prefs.SetInt(got_key, 1);
  for (size_t i = 0; i < count; ++i) prefs.SetInt(LevelSaveKey(level, word, i), flag(i) ? 1 : 0);
}

/// Reads them back when "GOT_..." is 1 and there are entries; `set(i, value)` receives true
/// exactly when the key of entry i holds 1 (absent keys and other values read false).
template <class Set>
void LoadLevelFlags(std::string_view level, std::string_view got_key, std::string_view word,
                    size_t count, Set set) {
  const PrefsStore& prefs = PrefsStore::Global();
  if (count == 0 || prefs.GetInt(got_key) != 1) return;
  for (size_t i = 0; i < count; ++i) set(i, prefs.GetInt(LevelSaveKey(level, word, i)) == 1);
}

}  // namespace hg
