/*
 * Does the balance arithmetic in 64 bits and stores results clamped to 32 bits. The overloads
 * without a store forward to the global one, and a spend is an AddToBalance with a negative
 * amount.
 */
#include "flow/balances.h"

#include <algorithm>
#include <limits>

namespace hg {

int32_t SaturatedBalance(int32_t balance, int64_t amount) {
  constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
  constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
  // Clamping the amount first keeps the 64-bit sum itself from overflowing.
  const int64_t step = std::clamp(amount, kMin - kMax, kMax - kMin);
  // A balance of 2147483600 plus 100 gives 2147483647.
  return static_cast<int32_t>(std::clamp(int64_t{balance} + step, kMin, kMax));
}

int32_t AddToBalance(PrefsStore& store, std::string_view key, int64_t amount) {
  const int32_t value = SaturatedBalance(store.GetInt(key), amount);
  store.SetInt(key, value);
  return value;
}

int32_t AddToBalance(std::string_view key, int64_t amount) {
  return AddToBalance(PrefsStore::Global(), key, amount);
}

bool SpendFromBalance(PrefsStore& store, std::string_view key, int64_t price) {
  const int64_t cost = std::max<int64_t>(price, 0);
  if (cost == 0) return true;
  // A balance of 50 pays a price of 50 and leaves 0; as the cost never exceeds the balance past
  // this line, the subtraction cannot saturate.
  if (int64_t{store.GetInt(key)} < cost) return false;
  AddToBalance(store, key, -cost);
  return true;
}

bool SpendFromBalance(std::string_view key, int64_t price) {
  return SpendFromBalance(PrefsStore::Global(), key, price);
}

}  // namespace hg
