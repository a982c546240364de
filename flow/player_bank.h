#pragma once
// The roster of playable characters: a data asset of kind "PlayerBank" in content/assets/,
// shared by the character screen and the level that places the chosen character.
//
// Content data (kind "PlayerBank"; the game loads the entry named "PlayerBank"):
//   {"name": "PlayerBank", "kind": "PlayerBank", "players": [
//     {"playerObject": "flow_character_scout", "unlocked": true, "price": 0},
//     {"playerObject": "flow_character_warden", "price": 1500, "maxHealth": 220}]}
//   playerObject: a template's name (required); unlocked: owned from the start (default false);
//   maxHealth: held, no operation reads it (default 180); price: coins, 0 or less is free
//   (default 50000). Two entries may not share a template: a copy keeps its template's name and
//   the ownership keys are made from it, so the two would share one owned flag.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/content/asset_factories.h"
#include "core/content/object_template.h"
#include "core/reflect/asset.h"

namespace hg {

/// One roster entry (a plain record).
struct Player {
  /// The character's template; copies of it are shown and played.
  const ObjectTemplate* playerObject = nullptr;
  /// Owned from the start.
  bool unlocked = false;
  /// Held in the roster; no operation reads it.
  float maxHealth = 180;
  /// Price in coins; 0 or less means free.
  int32_t price = 50000;
};

class PlayerBank final : public Asset {
 public:
  static constexpr std::string_view kKind = "PlayerBank";
  /// The content entry the game loads.
  static constexpr std::string_view kAssetName = "PlayerBank";

  explicit PlayerBank(std::string name) : Asset(std::move(name)) {}
  std::string_view kind() const override { return kKind; }

  /// The characters in roster order; the index is the character index of the character screen
  /// and of the level's spawner.
  std::vector<Player> players;

  /// The roster of the open content: the asset named "PlayerBank" when it is a PlayerBank, else
  /// nullptr (no character to show). Cached on first access; the cache is checked against the
  /// open content on every access, so a roster of content closed since is never handed out.
  static const PlayerBank* Instance();

  /// The entry at `index`, or nullptr outside the list.
  const Player* At(int index) const;
  int count() const { return static_cast<int>(players.size()); }

 private:
  static inline const PlayerBank* instace = nullptr;
};

/// The ownership and unlock-counter key name of a roster entry: its template's name (the name
/// every copy of it carries); empty without a template.
std::string_view CharacterName(const Player& entry);

/// Roster index of the character chosen on the character screen (the level places it).
inline constexpr std::string_view kSelectedPlayerIndexKey = "SelectedPlayerIndex";
/// The same index under the key the level's mission manager reads when it places the character;
/// the character screen writes both so the level places the character the player chose.
inline constexpr std::string_view kLevelCharacterIndexKey = "SelectedPlayerCarIndex";
/// N + "Owned": 1 when character N is owned.
std::string OwnedKey(std::string_view name);
/// N + "PlayerUnlockCounter": videos still needed to unlock character N (0: not started).
std::string UnlockCounterKey(std::string_view name);

/// Builds a roster from its content entry; faults (an entry without a template, a template used
/// twice) are recorded in `source.ctx` and nothing is built.
std::unique_ptr<Asset> MakePlayerBank(const AssetSource& source);

}  // namespace hg
