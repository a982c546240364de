#pragma once
// The scene's loot counter: four totals with their labels, the money kept in the prefs store.

#include <cstdint>

#include "core/scene/game_component.h"
#include "loot/loot_type.h"

namespace hg {

class Text;

/// One per scene, reached through `instance`: a second manager removes itself at creation (the
/// first stays in use). Money lives under "Gold": every money pick-up adds its value to the
/// stored balance (read, add, store), so coins another part of the game paid into "Gold"
/// meanwhile are kept, and `totalMoney` follows the stored balance. Totals saturate at the
/// 32-bit range; they never wrap. The health, ammunition and experience totals are not saved.
/// A missing label is skipped.
class LootManager : public GameComponent {
 public:
  /// The money total: "Gold" at creation, then the stored balance after each money pick-up.
  int32_t totalMoney = 0;
  int32_t totalHP = 0;
  int32_t totalAmmo = 0;
  int32_t totalXP = 0;
  /// Each frame shows the bare value under "Gold"; a money pick-up writes "$" + total first.
  Ref<Text> labelTotalMoney;
  Ref<Text> labelTotalHP;
  Ref<Text> labelTotalAmmo;
  Ref<Text> labelTotalXP;
  /// Each frame shows the value under "Gem".
  Ref<Text> labelTotalGem;

  /// The manager in use; absent until one is created, and once its scene is gone.
  static inline Ref<LootManager> instance;

  void OnCreate() override;
  void OnFrame() override;
  void OnDestroyed() override;

  /// Raises the total of `type` by `lootValue` (negative lowers it) and relabels it: "$" +,
  /// "HP - ", "Ammo - " or "XP - " followed by the total. Money is added to "Gold" in the store.
  /// A value outside LootType changes nothing.
  void IncreaseLoot(LootType type, int32_t lootValue);
};

}  // namespace hg
