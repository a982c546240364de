#include "flow/level_loot_tally.h"

#include "core/prefs/prefs_store.h"
#include "flow/balances.h"

namespace hg {

void LevelLootTally::OnCreate() {
  current = this;
  gold_at_start_ = PrefsStore::Global().GetInt(kGoldKey);
}

void LevelLootTally::OnDestroyed() {
  if (current.get() == this) current.reset();
}

int32_t LevelLootTally::GoldGainedThisLevel() {
  const LevelLootTally* tally = current.get();
  if (tally == nullptr) return 0;
  const int64_t gained =
      static_cast<int64_t>(PrefsStore::Global().GetInt(kGoldKey)) - tally->gold_at_start_;
  // A damaged negative start could make the difference exceed the 32-bit range.
  return gained > 0 ? SaturatedBalance(0, gained) : 0;
}

}  // namespace hg
