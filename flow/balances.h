#pragma once
// The player's balances in the prefs store ("Currency" coins, "Gold" loot money, "Gem" gems):
// every change reads the stored value, adds, and stores the whole value again at once, so no
// stale copy is ever written back.

#include <cstdint>
#include <string_view>

#include "core/prefs/prefs_store.h"

namespace hg {

/// Coins: bought characters, hints, the double-cash reward.
inline constexpr std::string_view kCurrencyKey = "Currency";
/// Loot money.
inline constexpr std::string_view kGoldKey = "Gold";
/// Gems.
inline constexpr std::string_view kGemKey = "Gem";

/// `balance + amount`, held to the 32-bit range: a balance saturates, it never wraps.
int32_t SaturatedBalance(int32_t balance, int64_t amount);

/// Reads the balance under `key` (0 when absent), adds `amount` (negative lowers it),
/// saturates at the 32-bit range, stores the result and returns it.
int32_t AddToBalance(PrefsStore& store, std::string_view key, int64_t amount);
/// The same on the game's store, PrefsStore::Global().
int32_t AddToBalance(std::string_view key, int64_t amount);

/// Spends `price` from the balance under `key` when the balance reaches it: stores the balance
/// minus the price and returns true. A smaller balance stores nothing and returns false. A
/// price of 0 or less costs nothing (it never raises the balance) and succeeds.
bool SpendFromBalance(PrefsStore& store, std::string_view key, int64_t price);
/// The same on the game's store, PrefsStore::Global().
bool SpendFromBalance(std::string_view key, int64_t price);

}  // namespace hg
