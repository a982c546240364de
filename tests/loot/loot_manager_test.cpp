/*
 * Covers the manager that adds up collected loot, keeps money in the prefs store under "Gold" and
 * shows the totals on labels. A pick-up changes a total and its label at once, while each frame
 * rewrites the money and gem labels from the store. Tests that expect the "$" form therefore read
 * the label before stepping a frame. The rest covers totals at the 32-bit limits, missing labels,
 * and the single shared instance with its release.
 */
#include <limits>

#include "tests/loot/loot_fixture.h"

namespace hg::test {
namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

class LootManagerTest : public LootTest {};

TEST_F(LootManagerTest, MoneyIsReadAtCreationAndEachPickUpStoresTheNewBalance) {
  LootManager& manager = Manager(100);
  EXPECT_EQ(manager.totalMoney, 100);
  manager.IncreaseLoot(LootType::Money, 5);
  EXPECT_EQ(prefs.GetInt("Gold"), 105);
  EXPECT_EQ(manager.labelTotalMoney->text, "$105");
  manager.IncreaseLoot(LootType::Money, 5);
  EXPECT_EQ(prefs.GetInt("Gold"), 110);
  EXPECT_EQ(manager.totalMoney, 110);
  engine.Frame(kDt);
  EXPECT_EQ(manager.labelTotalMoney->text, "110") << "the next frame shows the bare stored value";
}

// Coins paid into "Gold" by another writer (a rewarded video) between two pick-ups are kept:
// the manager adds to the stored balance rather than writing its own stale total over it.
TEST_F(LootManagerTest, MoneyRaisedByAnotherWriterBetweenTwoPickUpsIsKept) {
  LootManager& manager = Manager(100);
  LootObject& first = Loot([](LootObject& l) { l.lootValueMin = 5; });
  LootObject& second = Loot([](LootObject& l) { l.lootValueMin = 5; });
  // The frame lets both loot objects decide their value, 5 here, before either is collected.
  engine.Frame(kDt);
  first.CollectLoot();
  EXPECT_EQ(prefs.GetInt("Gold"), 105);
  prefs.SetInt("Gold", prefs.GetInt("Gold") + 50);  // a video's reward, written straight to "Gold"
  engine.Frame(kDt);
  second.CollectLoot();
  // 100 + 5 from the first pick-up, + 50 from outside, + 5 from the second. Adding to the
  // manager's own total of 105 would store 110 and lose the 50.
  EXPECT_EQ(prefs.GetInt("Gold"), 160);
  EXPECT_EQ(manager.totalMoney, 160);
  EXPECT_EQ(manager.labelTotalMoney->text, "$160");
}

struct TotalCase {
  LootType type;
  int32_t start;  // the total before, set through earlier pick-ups or "Gold"
  int32_t value;
  int32_t total;
  const char* label;
};

class LootTotalTest : public LootTest, public ::testing::WithParamInterface<TotalCase> {};

// Each type raises its own total and relabels it; totals saturate, they never wrap.
TEST_P(LootTotalTest, IncreaseRaisesOneTotalAndRelabelsIt) {
  const TotalCase& c = GetParam();
  // Money starts from the stored balance, which must be in place before the manager is created.
  // The other totals start at 0 and are brought to `start` by a first pick-up.
  LootManager& manager = Manager(c.type == LootType::Money ? c.start : 0);
  if (c.type != LootType::Money) manager.IncreaseLoot(c.type, c.start);
  manager.IncreaseLoot(c.type, c.value);
  // Both arrays are in the numeric order of LootType, since the type is used as the index below.
  const int32_t totals[] = {manager.totalMoney, manager.totalHP, manager.totalAmmo,
                            manager.totalXP};
  const Text* labels[] = {manager.labelTotalMoney.get(), manager.labelTotalHP.get(),
                          manager.labelTotalAmmo.get(), manager.labelTotalXP.get()};
  const int index = static_cast<int>(c.type);
  for (int i = 0; i < 4; ++i) {
    if (i == index) {
      EXPECT_EQ(totals[i], c.total);
      EXPECT_EQ(labels[i]->text, c.label);
    } else {
      EXPECT_EQ(totals[i], 0) << "total " << i;
      // Holds only because no frame has run: a frame would fill the money label from the store.
      EXPECT_EQ(labels[i]->text, "") << "label " << i;
    }
  }
  EXPECT_EQ(prefs.GetInt("Gold"), c.type == LootType::Money ? c.total : 0);
}

// The rows near the limits clamp: kMax - 2 plus 5 would be kMax + 3 and stays at kMax, and kMin +
// 1 minus 5 stays at kMin. Negative values are allowed and lower a total, as in 5 - 8 = -3, and
// the minus sign follows the label's prefix.
const TotalCase kTotalCases[] = {
    {LootType::Money, 0, 25, 25, "$25"},
    {LootType::Health, 10, 15, 25, "HP - 25"},
    {LootType::Ammo, 0, 30, 30, "Ammo - 30"},
    {LootType::Experience, 5, -8, -3, "XP - -3"},
    {LootType::Money, kMax - 2, 5, kMax, "$2147483647"},
    {LootType::Money, kMin + 1, -5, kMin, "$-2147483648"},
    {LootType::Health, kMax, 1, kMax, "HP - 2147483647"},
    {LootType::Ammo, kMax - 1, kMax, kMax, "Ammo - 2147483647"},
    {LootType::Experience, kMin, -1, kMin, "XP - -2147483648"},
};
INSTANTIATE_TEST_SUITE_P(Types, LootTotalTest, ::testing::ValuesIn(kTotalCases));

TEST_F(LootManagerTest, AValueOutsideTheTypesChangesNothing) {
  LootManager& manager = Manager(10);
  // The types run from 0 to 3, so 7 matches none of them; totals, store and label must all stay as
  // they were.
  manager.IncreaseLoot(static_cast<LootType>(7), 5);
  EXPECT_EQ(manager.totalMoney, 10);
  EXPECT_EQ(prefs.GetInt("Gold"), 10);
  EXPECT_EQ(manager.labelTotalMoney->text, "");
}

TEST_F(LootManagerTest, LabelsFollowTheStoreEveryFrame) {
  LootManager& manager = Manager(0);
  prefs.SetInt("Gem", 12);
  prefs.SetInt("Gold", 340);
  engine.Frame(kDt);
  EXPECT_EQ(manager.labelTotalMoney->text, "340");
  EXPECT_EQ(manager.labelTotalGem->text, "12");
}

TEST_F(LootManagerTest, MissingLabelsAreSkipped) {
  // Set before the manager exists because the balance is read at creation: 1 + 2 gives the 3
  // expected below.
  prefs.SetInt("Gold", 1);
  LootManager& manager = *engine.CreateObject("Bare").Add<LootManager>();
  manager.IncreaseLoot(LootType::Money, 2);
  manager.IncreaseLoot(LootType::Health, 2);
  engine.Frame(kDt);
  EXPECT_EQ(manager.totalMoney, 3);
  EXPECT_EQ(manager.totalHP, 2);
}

TEST_F(LootManagerTest, ASecondManagerRemovesItselfAndCollectionsGoToTheFirst) {
  LootManager& first = Manager(100);
  prefs.SetInt("Gold", 200);
  SceneObject& other = engine.CreateObject("Other");
  LootManager* second = other.Add<LootManager>();
  EXPECT_EQ(second->totalMoney, 200) << "it reads the store before it goes";
  EXPECT_EQ(LootManager::instance.get(), &first);
  // After the next frame the raw pointer `second` dangles; the Ref turns false instead and can
  // still be tested.
  const Ref<LootManager> second_ref = second;
  LootObject& loot = Loot([](LootObject& l) { l.lootValueMin = 5; });
  engine.Frame(kDt);
  EXPECT_FALSE(second_ref) << "the component removed itself";
  EXPECT_TRUE(other.activeFlag()) << "its object stays";
  loot.CollectLoot();
  // 200 from the store plus 5, although this manager was created when the balance was 100.
  EXPECT_EQ(first.totalMoney, 205);
}

TEST_F(LootManagerTest, TheInstanceIsReleasedWhenTheManagerGoes) {
  LootManager& first = Manager(0);
  engine.Destroy(first.sceneObject());
  engine.Frame(kDt);
  EXPECT_FALSE(LootManager::instance);
  // If the instance still pointed at the old manager, this one would count as a second and remove
  // itself.
  LootManager& next = Manager(0);
  EXPECT_EQ(LootManager::instance.get(), &next);
}

}  // namespace
}  // namespace hg::test
