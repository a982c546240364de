/*
 * Pick-ups feed IncreaseLoot, which updates one running total and its label at once, while OnFrame
 * rewrites the money and gem labels from the prefs store. The money total is taken back from the
 * store, whereas the other three live only in this object. OnCreate claims the shared instance
 * that callers go through, and OnDestroyed releases it.
 */
#include "loot/loot_manager.h"

#include <charconv>
#include <string_view>

#include "core/prefs/prefs_store.h"
#include "core/scene/engine.h"
#include "core/scene/single_instance.h"
#include "core/ui/text.h"
#include "core/util/number_text.h"
#include "flow/balances.h"

namespace hg {
namespace {

void SetLabel(const Ref<Text>& label, std::string_view prefix, int32_t total) {
  if (Text* text = label.get()) text->text = PrefixedText(prefix, total);
}

// Runs every frame: formats into a stack buffer and assigns into the label's existing string,
// so a steady label allocates nothing.
void SetBareLabel(const Ref<Text>& label, int32_t value) {
  Text* text = label.get();
  if (text == nullptr) return;
  // The longest 32-bit value, -2147483648, takes 11 characters, so the conversion cannot run out
  // of room and its error code needs no check.
  char buffer[16];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  text->text.assign(buffer, result.ptr);
}

}  // namespace

void LootManager::OnCreate() {
  if (!ClaimInstance(instance, *this, InstanceRule::FirstWins)) engine().Destroy(*this);
  totalMoney = PrefsStore::Global().GetInt(kGoldKey);
}

void LootManager::OnFrame() {
  const PrefsStore& prefs = PrefsStore::Global();
  SetBareLabel(labelTotalMoney, prefs.GetInt(kGoldKey));
  SetBareLabel(labelTotalGem, prefs.GetInt(kGemKey));
}

void LootManager::OnDestroyed() {
  ReleaseInstance(instance, *this);
}

void LootManager::IncreaseLoot(LootType type, int32_t lootValue) {
  switch (type) {
    case LootType::Money:
      // With 100 stored and a value of 25, totalMoney becomes 125 and the label reads "$125" until
      // the next OnFrame rewrites it as "125".
      totalMoney = AddToBalance(kGoldKey, lootValue);
      SetLabel(labelTotalMoney, "$", totalMoney);
      break;
    case LootType::Health:
      totalHP = SaturatedBalance(totalHP, lootValue);
      SetLabel(labelTotalHP, "HP - ", totalHP);
      break;
    case LootType::Ammo:
      totalAmmo = SaturatedBalance(totalAmmo, lootValue);
      SetLabel(labelTotalAmmo, "Ammo - ", totalAmmo);
      break;
    case LootType::Experience:
      totalXP = SaturatedBalance(totalXP, lootValue);
      SetLabel(labelTotalXP, "XP - ", totalXP);
      break;
  }
}

}  // namespace hg
