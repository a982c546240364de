/*
 * Checks how whole-number balances kept in the prefs store change, and how a shop button pays from
 * them. The balance tests build a store of their own and make it the global one, because the
 * balance functions are given a key and no store. The purchase tests run on the shared fixture:
 * they seed both balances, press one button, then compare the event that fired and the stored
 * numbers. Results are read back from the store, so a right return value with a missing write
 * still fails.
 */
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "flow/balances.h"
#include "flow/enter_purchase.h"
#include "tests/flow/coins_fixture.h"

namespace hg::test {
namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int64_t kHuge = std::numeric_limits<int64_t>::max();

// ---------------------------------------------------------------- balances

struct AddCase {
  const char* label;
  int32_t balance;
  int64_t amount;
  int32_t after;
};

class AddToBalanceTest : public ::testing::TestWithParam<AddCase> {};

TEST_P(AddToBalanceTest, ReadsAddsStoresAndSaturates) {
  const AddCase& c = GetParam();
  PrefsStore prefs;
  ScopedGlobalPrefs scoped(prefs);
  // The store must hold the start balance before the call, since AddToBalance takes nothing but
  // the key and the amount.
  prefs.SetInt("Gold", c.balance);
  EXPECT_EQ(AddToBalance("Gold", c.amount), c.after);
  EXPECT_EQ(prefs.GetInt("Gold"), c.after);
}

// Results are pinned to the 32-bit range: kMax - 1 plus 5 gives kMax. HugeAmount goes further, as
// 10 plus the largest 64-bit number overflows even a 64-bit sum, so the clamp can't simply follow
// a plain addition.
const AddCase kAddCases[] = {
    {"Adds", 30, 12, 42},
    {"Lowers", 30, -12, 18},
    {"TopSaturates", kMax - 1, 5, kMax},
    {"TopStays", kMax, 1, kMax},
    {"BottomSaturates", kMin + 1, -5, kMin},
    {"HugeAmount", 10, kHuge, kMax},
    {"HugeNegativeAmount", 10, -kHuge, kMin},
    {"LowestAmount", 0, std::numeric_limits<int64_t>::min(), kMin},
    {"DoublingTheLargestBalance", kMax, kMax, kMax},
};
INSTANTIATE_TEST_SUITE_P(Cases, AddToBalanceTest, ::testing::ValuesIn(kAddCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(BalancesTest, EveryChangeReadsTheStoredValueAfresh) {
  PrefsStore prefs;
  ScopedGlobalPrefs scoped(prefs);
  AddToBalance(kCurrencyKey, 100);
  // Writing by the literal name also ties kCurrencyKey to "Currency". A remembered 100 would give
  // 105 below instead of 45.
  prefs.SetInt("Currency", 40);  // another writer in between
  EXPECT_EQ(AddToBalance(kCurrencyKey, 5), 45);
  EXPECT_EQ(AddToBalance(kGemKey, 5), 5);  // absent reads 0
}

TEST(BalancesTest, SpendingNeverRaisesOrOverdraws) {
  PrefsStore prefs;
  ScopedGlobalPrefs scoped(prefs);
  prefs.SetInt("Gem", 10);
  EXPECT_TRUE(SpendFromBalance(kGemKey, -50));  // free; the balance is not raised
  EXPECT_EQ(prefs.GetInt("Gem"), 10);
  EXPECT_FALSE(SpendFromBalance(kGemKey, 11));
  EXPECT_EQ(prefs.GetInt("Gem"), 10);
  // Cut down to 32 bits this price would become -1 and pass as free, so the refusal shows it is
  // compared at full width.
  EXPECT_FALSE(SpendFromBalance(kGemKey, kHuge));
  EXPECT_TRUE(SpendFromBalance(kGemKey, 10));
  EXPECT_EQ(prefs.GetInt("Gem"), 0);
}

// ---------------------------------------------------------------- EnterPurchase

struct PurchaseCase {
  const char* label;
  bool gems;  // OnBuyServiceforGem instead of the coin button
  int32_t balance;
  int32_t price;
  bool success;
  int32_t after;
};

class EnterPurchaseTest : public CoinsTest, public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(EnterPurchaseTest, PaysOrFails) {
  const PurchaseCase& c = GetParam();
  const std::string key = c.gems ? "Gem" : "Gold";
  const std::string other = c.gems ? "Gold" : "Gem";
  prefs.SetInt(key, c.balance);
  // The other balance could afford the other price of 1, so a button that mixes up the two
  // currencies changes the 77 or leaves a wrong remainder.
  prefs.SetInt(other, 77);
  EnterPurchase& p = *engine.CreateObject("Shop").Add<EnterPurchase>();
  (c.gems ? p.priceGem : p.priceGold) = c.price;
  (c.gems ? p.priceGold : p.priceGem) = 1;
  // All four events write into one list, so comparing it with a single entry also proves that the
  // other three stayed silent. The listeners hold a reference to this local, so the events must
  // not fire after the test body ends.
  std::vector<std::string> fired;
  p.PurchaseSuccess_Coin.AddListener([&] { fired.push_back("coin ok"); });
  p.PurchaseFail_Coin.AddListener([&] { fired.push_back("coin fail"); });
  p.PurchaseSuccess_Gem.AddListener([&] { fired.push_back("gem ok"); });
  p.PurchaseFail_Gem.AddListener([&] { fired.push_back("gem fail"); });
  if (c.gems) {
    p.OnBuyServiceforGem();
  } else {
    p.OnBuyServiceforCoin();
  }
  const std::string expected = std::string(c.gems ? "gem " : "coin ") + (c.success ? "ok" : "fail");
  EXPECT_EQ(fired, std::vector<std::string>{expected});
  EXPECT_EQ(Int(key), c.after);
  EXPECT_EQ(Int(other), 77);
}

const PurchaseCase kPurchaseCases[] = {
    {"GoldAtThePriceLeavesZero", false, 30, 30, true, 0},
    {"GoldOneShort", false, 29, 30, false, 29},
    {"GoldMore", false, 100, 30, true, 70},
    {"GemAtThePriceLeavesZero", true, 5, 5, true, 0},
    {"GemOneShort", true, 4, 5, false, 4},
    {"FreeService", false, 0, 0, true, 0},
    {"NegativePriceCostsNothing", true, 3, -10, true, 3},
};
INSTANTIATE_TEST_SUITE_P(Cases, EnterPurchaseTest, ::testing::ValuesIn(kPurchaseCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(CoinsTest, AnAbsentFailEventIsSkipped) {
  EnterPurchase& p = *engine.CreateObject("Shop").Add<EnterPurchase>();
  p.priceGold = 10;
  p.OnBuyServiceforCoin();
  p.OnBuyServiceforGem();  // price 0: success, nothing wired
  // A refused purchase writes nothing: the key stays absent instead of being stored as 0.
  EXPECT_FALSE(prefs.HasKey("Gold"));
}

}  // namespace
}  // namespace hg::test
