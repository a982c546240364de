/*
 * Drives the character screen, PlayerSelectManager, through display, browsing, buying, selecting
 * and unlocking by videos, and checks how the roster behind it is loaded. A test seeds the prefs,
 * opens the content with a roster, creates the screen and then calls its button handlers.
 * Ownership and the video count are stored under the character's name, the selection as an index
 * into the roster. Scene changes need one more frame before they can be seen.
 */
#include <limits>
#include <string>
#include <vector>

#include "core/services/reward_events.h"
#include "flow/player_bank.h"
#include "tests/flow/coins_fixture.h"

namespace hg::test {
namespace {

using Strings = std::vector<std::string>;

// ---------------------------------------------------------------- display state

struct DisplayCase {
  const char* label;
  int price;
  bool unlocked;
  bool owned_before;
  bool owned;  // expected: select offered, buy and price hidden, no unlock button
  // Compared only when the character is not owned, so owned rows leave it empty.
  const char* price_text;
};

class DisplayStateTest : public CoinsTest, public ::testing::WithParamInterface<DisplayCase> {};

TEST_P(DisplayStateTest, OwnershipDecidesTheButtonsAndThePrice) {
  const DisplayCase& c = GetParam();
  // Written only for rows that need it, so the others start without the key rather than with a
  // zero.
  if (c.owned_before) prefs.SetInt("hero_aOwned", 1);
  OpenWithRoster(Entry("hero_a", c.price, c.unlocked));
  PlayerSelectManager& screen = Screen();

  // Ownership that follows from a zero price or the unlocked flag is stored as well, not just
  // shown.
  EXPECT_EQ(Int("hero_aOwned"), c.owned ? 1 : 0);
  EXPECT_EQ(Shown("UI/Select"), c.owned);
  EXPECT_EQ(Shown("UI/Buy"), !c.owned);
  EXPECT_EQ(Shown("UI/PricePanel"), !c.owned);
  EXPECT_EQ(Shown("UI/Unlock"), !c.owned);
  EXPECT_EQ(log.Has("CheckIf lock"), !c.owned);
  if (!c.owned) {
    EXPECT_EQ(TextOf("UI/PricePanel/Price"), c.price_text);
    EXPECT_EQ(TextOf("UI/Unlock/Counter"), "10");
  }
  // The shown copy and its stats panel.
  EXPECT_EQ(Copies(), Strings{"hero_a"});
  // Stops the test here if there is no copy, because the next line dereferences it.
  ASSERT_TRUE(screen.currentCar);
  EXPECT_EQ(screen.currentCar->name(), "hero_a");
  EXPECT_TRUE(Shown("UI/Stats_0"));
  // The count is stored at its start value of 10 as soon as the character is shown, even for one
  // already owned.
  EXPECT_EQ(Int("hero_aPlayerUnlockCounter"), 10);
}

// A price of zero or less means owned at once, and the unlocked flag wins over a price of 500. The
// price text is a dollar sign and the plain number, with no thousands separator.
const DisplayCase kDisplayCases[] = {
    {"FreeIsOwnedAtOnce", 0, false, false, true, ""},
    {"NegativePriceIsFree", -5, false, false, true, ""},
    {"UnlockedFlagOwnsWithoutCoins", 500, true, false, true, ""},
    {"PricedShowsItsPrice", 500, false, false, false, "$500"},
    {"DefaultPriceText", 50000, false, false, false, "$50000"},
    {"OwnedBeforeOffersSelect", 500, false, true, true, ""},
};
INSTANTIATE_TEST_SUITE_P(Cases, DisplayStateTest, ::testing::ValuesIn(kDisplayCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(CoinsTest, CopyStandsAtTheSpawnPointAndKeepsItsTemplateName) {
  OpenWithRoster(ThreeHeroes());
  PlayerSelectManager& screen = Screen();
  const SceneObject& copy = *screen.currentCar;
  EXPECT_EQ(copy.name(), "hero_a");
  const Transform& at = Object("SpawnPoint").transform();
  EXPECT_NEAR(copy.transform().position().x, at.position().x, 1e-5f);
  EXPECT_NEAR(copy.transform().position().z, at.position().z, 1e-5f);
  // The copy takes over the turn of the spawn point too, not just its place.
  EXPECT_NEAR(copy.transform().euler().y, 30, 1e-3f);
}

TEST_F(CoinsTest, CoinTextFollowsTheBalance) {
  prefs.SetInt("Currency", 1234);
  OpenWithRoster(ThreeHeroes());
  Screen();
  // The coin text is refreshed as a frame runs, so each change of the balance needs a frame before
  // the check.
  engine.Frame(kCoinsDt);
  EXPECT_EQ(TextOf("UI/Coins"), "1234");
  prefs.SetInt("Currency", 7);
  engine.Frame(kCoinsDt);
  EXPECT_EQ(TextOf("UI/Coins"), "7");
}

// ---------------------------------------------------------------- browsing

struct BrowseCase {
  const char* label;
  // May lie outside the roster; the screen then starts at the first entry.
  int stored_index;
  std::vector<int> steps;  // +1 next, -1 previous
  int shown;
};

class BrowseTest : public CoinsTest, public ::testing::WithParamInterface<BrowseCase> {};

TEST_P(BrowseTest, WrapsAroundAndHoldsOneCopy) {
  const BrowseCase& c = GetParam();
  prefs.SetInt("SelectedPlayerIndex", c.stored_index);
  OpenWithRoster(ThreeHeroes());
  PlayerSelectManager& screen = Screen();
  const char* names[] = {"hero_a", "hero_b", "hero_c"};
  for (int step : c.steps) {
    // Steps have to be +1 or -1: a zero would be taken as a step back.
    if (step > 0) {
      screen.PositiveIndex();
    } else {
      screen.NegativeIndex();
    }
    // Exactly one copy at every moment, the removed one gone at once.
    EXPECT_EQ(Copies().size(), 1u);
    // The screen's own count must agree with the copies really found in the scene.
    EXPECT_EQ(screen.copyCount(), 1);
  }
  EXPECT_EQ(screen.shownIndex(), c.shown);
  EXPECT_EQ(Copies(), Strings{names[c.shown]});
  for (int i = 0; i < 3; ++i) {
    // Each character has a stats panel of its own, and only the shown one's may be visible.
    EXPECT_EQ(Shown("UI/Stats_" + std::to_string(i)), i == c.shown) << i;
  }
  // Browsing stores nothing: only selecting does.
  EXPECT_EQ(Int("SelectedPlayerIndex"), c.stored_index);
}

// Traced over indexes 0 to 2: "BackAndForth" goes 1, 0, 2, 0. A stored 7 shows 0, and a stored -3
// also starts at 0, so one step back gives 2. The stored value itself stays as it was.
const BrowseCase kBrowseCases[] = {
    {"ForwardFromLastShowsFirst", 2, {+1}, 0},
    {"BackwardFromFirstShowsLast", 0, {-1}, 2},
    {"ForwardRoundTrip", 0, {+1, +1, +1}, 0},
    {"BackAndForth", 1, {-1, -1, +1}, 0},
    {"StoredIndexIsShown", 1, {}, 1},
    {"StoredIndexOutsideTheRosterShowsFirst", 7, {}, 0},
    {"NegativeStoredIndexShowsFirst", -3, {-1}, 2},
};
INSTANTIATE_TEST_SUITE_P(Cases, BrowseTest, ::testing::ValuesIn(kBrowseCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(CoinsTest, NoRosterShowsNothingAndNothingBreaks) {
  Open();  // no "PlayerBank" asset at all
  PlayerSelectManager& screen = Screen();
  EXPECT_EQ(PlayerBank::Instance(), nullptr);
  // Every handler is called without a roster; none may crash, store a choice or leave the scene.
  screen.PositiveIndex();
  screen.NegativeIndex();
  screen.BuyPlayer();
  screen.OnRewardUnlock();
  screen.SelectPlayer();
  // Gives a wrongly requested scene change the chance to happen before the scene name is checked.
  engine.Frame(kCoinsDt);
  EXPECT_TRUE(Copies().empty());
  EXPECT_EQ(engine.activeSceneName(), "CharacterScreen");
  EXPECT_FALSE(prefs.HasKey("SelectedPlayerIndex"));
}

TEST_F(CoinsTest, EmptyRosterShowsNothing) {
  OpenWithRoster("");
  PlayerSelectManager& screen = Screen();
  screen.PositiveIndex();
  screen.BuyPlayer();
  EXPECT_TRUE(Copies().empty());
  EXPECT_EQ(screen.copyCount(), 0);
}

// ---------------------------------------------------------------- buying

struct BuyCase {
  const char* label;
  int coins;
  bool bought;
  int coins_after;
};

class BuyTest : public CoinsTest, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(BuyTest, PaysThePriceOrShowsOutOfCash) {
  const BuyCase& c = GetParam();
  prefs.SetInt("Currency", c.coins);
  prefs.SetInt("SelectedPlayerIndex", 1);  // hero_b, 500 coins
  OpenWithRoster(ThreeHeroes());
  PlayerSelectManager& screen = Screen();
  screen.BuyPlayer();

  EXPECT_EQ(Int("Currency"), c.coins_after);
  // Asks for the key rather than its value, as a refused purchase must not even write a zero.
  EXPECT_EQ(prefs.HasKey("hero_bOwned"), c.bought);
  EXPECT_EQ(Shown("UI/OutOfCash"), !c.bought);
  EXPECT_EQ(Shown("UI/Select"), c.bought);
  EXPECT_EQ(Shown("UI/Buy"), !c.bought);
  EXPECT_EQ(Shown("UI/Unlock"), !c.bought);
}

// The price is 500, and having exactly that much is enough. The largest 32-bit balance must come
// out as 2147483147 without overflowing, and a balance of -40 buys nothing and is left unchanged.
const BuyCase kBuyCases[] = {
    {"ExactlyThePriceLeavesZero", 500, true, 0},
    {"OneCoinShortStoresNothing", 499, false, 499},
    {"NoCoinsStoresNothing", 0, false, 0},
    {"MoreThanThePrice", 2000, true, 1500},
    {"LargestBalance", std::numeric_limits<int32_t>::max(), true,
     std::numeric_limits<int32_t>::max() - 500},
    {"DamagedNegativeBalance", -40, false, -40},
};
INSTANTIATE_TEST_SUITE_P(Cases, BuyTest, ::testing::ValuesIn(kBuyCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(CoinsTest, AnOwnedCharacterIsNotChargedAgain) {
  // Enough for two purchases of 500, so a second charge would show up as 200 instead of 700.
  prefs.SetInt("Currency", 1200);
  prefs.SetInt("SelectedPlayerIndex", 1);
  OpenWithRoster(ThreeHeroes());
  PlayerSelectManager& screen = Screen();
  screen.BuyPlayer();
  screen.BuyPlayer();
  EXPECT_EQ(Int("Currency"), 700);
  EXPECT_EQ(Int("hero_bOwned"), 1);
}

TEST_F(CoinsTest, OwnershipIsKeptPerCharacterName) {
  // 600 coins pay for hero_b and leave 100, so hero_c stays locked although the same screen has
  // just sold a character.
  prefs.SetInt("Currency", 600);
  OpenWithRoster(ThreeHeroes());
  PlayerSelectManager& screen = Screen();
  screen.PositiveIndex();  // hero_b
  screen.BuyPlayer();
  screen.PositiveIndex();  // hero_c, 3000: too dear now
  EXPECT_FALSE(Shown("UI/Select"));
  EXPECT_EQ(Int("hero_cOwned"), 0);
  screen.NegativeIndex();  // hero_b again: still owned
  EXPECT_TRUE(Shown("UI/Select"));
  EXPECT_EQ(Int("hero_bOwned"), 1);
  EXPECT_EQ(Int("Currency"), 100);
}

// ---------------------------------------------------------------- selecting

TEST_F(CoinsTest, SelectStoresTheShownIndexAndMovesOn) {
  OpenWithRoster(ThreeHeroes());
  PlayerSelectManager& screen = Screen();
  // Set after the screen was created: the purchase must use the balance at the time of the call,
  // not one read at the start.
  prefs.SetInt("Currency", 500);
  screen.PositiveIndex();
  screen.BuyPlayer();
  screen.SelectPlayer();
  engine.Frame(kCoinsDt);
  // Selecting writes the same index under two keys, one read by this screen and one for the level.
  EXPECT_EQ(Int("SelectedPlayerIndex"), 1);
  EXPECT_EQ(Int("SelectedPlayerCarIndex"), 1);  // what the level places
  EXPECT_EQ(engine.activeSceneName(), "LevelSelection");
}

TEST_F(CoinsTest, ACharacterNotOwnedIsNeverSelected) {
  OpenWithRoster(ThreeHeroes());
  PlayerSelectManager& screen = Screen();
  screen.PositiveIndex();  // hero_b, not bought
  screen.SelectPlayer();
  engine.Frame(kCoinsDt);
  // A refused selection must leave no key behind, otherwise the next visit would start at a
  // character that is not owned.
  EXPECT_FALSE(prefs.HasKey("SelectedPlayerIndex"));
  EXPECT_EQ(engine.activeSceneName(), "CharacterScreen");
}

TEST_F(CoinsTest, TheChoiceShowsInTheNextVisit) {
  prefs.SetInt("Currency", 500);
  OpenWithRoster(ThreeHeroes());
  PlayerSelectManager& first = Screen();
  first.PositiveIndex();
  first.BuyPlayer();
  first.SelectPlayer();
  // Lets the change to the next scene finish before the screen is opened again. The first screen
  // must not be used after this.
  engine.Frame(kCoinsDt);
  PlayerSelectManager& again = Screen();
  // The new screen can know this index only from the prefs.
  EXPECT_EQ(again.shownIndex(), 1);
  EXPECT_EQ(Copies(), Strings{"hero_b"});
  EXPECT_TRUE(Shown("UI/Select"));
}

TEST_F(CoinsTest, BackLoadsTheMainMenu) {
  OpenWithRoster(ThreeHeroes());
  Screen().OnBackBtn();
  // The main menu becomes the active scene in this frame, not inside the handler.
  engine.Frame(kCoinsDt);
  EXPECT_EQ(engine.activeSceneName(), "MainMenu");
}

// ---------------------------------------------------------------- unlock by videos

TEST_F(CoinsTest, TheTenthVideoUnlocksAndCountsArePerCharacter) {
  prefs.SetInt("SelectedPlayerIndex", 1);
  OpenWithRoster(ThreeHeroes());
  PlayerSelectManager& screen = Screen();
  // Nine videos take the count from 10 to 1. The character is still not owned, because ownership
  // comes with the tenth.
  for (int i = 0; i < 9; ++i) RewardEvents::Raise(RewardEvents::kUnlock);
  EXPECT_EQ(Int("hero_bPlayerUnlockCounter"), 1);
  EXPECT_EQ(TextOf("UI/Unlock/Counter"), "1");
  EXPECT_EQ(screen.unlockCounter, 1);
  EXPECT_EQ(Int("hero_bOwned"), 0);

  // Another character has a count of its own.
  screen.PositiveIndex();
  // hero_c starts at 10 when first shown, untouched by the videos counted for hero_b.
  EXPECT_EQ(Int("hero_cPlayerUnlockCounter"), 10);
  RewardEvents::Raise(RewardEvents::kUnlock);
  EXPECT_EQ(Int("hero_cPlayerUnlockCounter"), 9);
  EXPECT_EQ(Int("hero_bPlayerUnlockCounter"), 1);

  screen.NegativeIndex();
  // Going back must reload hero_b's stored count instead of keeping the 9 of hero_c.
  EXPECT_EQ(TextOf("UI/Unlock/Counter"), "1");
  RewardEvents::Raise(RewardEvents::kUnlock);  // the tenth for hero_b
  EXPECT_EQ(Int("hero_bOwned"), 1);
  // The last video grants ownership instead of counting down, so the stored count ends at 1 and
  // never reaches 0.
  EXPECT_EQ(Int("hero_bPlayerUnlockCounter"), 1);
  EXPECT_FALSE(Shown("UI/Unlock"));
  EXPECT_TRUE(Shown("UI/Select"));
  // Unlocking by videos takes no coins and gives none.
  EXPECT_EQ(Int("Currency"), 0);
}

TEST_F(CoinsTest, TheCountSurvivesLeavingTheScreen) {
  prefs.SetInt("SelectedPlayerIndex", 2);
  OpenWithRoster(ThreeHeroes());
  Screen();
  // Four videos lower the count from 10 to 6. The one raised after the scene change would make it
  // 5 if the old screen still listened.
  for (int i = 0; i < 4; ++i) RewardEvents::Raise(RewardEvents::kUnlock);
  Load("Other");
  // Gone with its scene: a video now rewards nobody.
  RewardEvents::Raise(RewardEvents::kUnlock);
  EXPECT_EQ(Int("hero_cPlayerUnlockCounter"), 6);
  Screen();
  EXPECT_EQ(TextOf("UI/Unlock/Counter"), "6");
}

TEST_F(CoinsTest, AScreenHiddenAndShownAgainStillCountsOncePerVideo) {
  prefs.SetInt("SelectedPlayerIndex", 2);
  OpenWithRoster(ThreeHeroes());
  Screen();
  SceneObject& selector = Object("Selector");
  // An inactive screen stops listening for rewards, so the video raised next must leave the count
  // at 10.
  selector.SetActive(false);
  RewardEvents::Raise(RewardEvents::kUnlock);  // hidden: no reward
  EXPECT_EQ(Int("hero_cPlayerUnlockCounter"), 10);
  selector.SetActive(true);
  RewardEvents::Raise(RewardEvents::kUnlock);
  EXPECT_EQ(Int("hero_cPlayerUnlockCounter"), 9);
  // Exactly one listener: being shown again joins the event once, so one video cannot count twice.
  EXPECT_EQ(RewardEvents::RewardUnlock().count(), 1u);
}

// ---------------------------------------------------------------- the roster asset

TEST_F(CoinsTest, RosterEntriesReadTheirDefaults) {
  // Names only the template, so the other fields must come out with their defaults.
  OpenWithRoster(R"({"playerObject": "hero_a"})");
  // Checked first, because a fault in the roster would leave no bank to look at.
  ASSERT_TRUE(open_faults.empty());
  Screen();
  const PlayerBank* bank = PlayerBank::Instance();
  // These two assertions guard the dereference and the access to entry 0 below.
  ASSERT_NE(bank, nullptr);
  ASSERT_EQ(bank->count(), 1);
  const Player& p = bank->players[0];
  EXPECT_EQ(p.playerObject->name(), "hero_a");
  EXPECT_FALSE(p.unlocked);
  EXPECT_EQ(p.maxHealth, 180);
  EXPECT_EQ(p.price, 50000);
}

struct RosterFaultCase {
  const char* label;
  // The entries alone, separated by commas and without the surrounding brackets.
  std::string players;
  const char* fault;  // a part of the fault's text
};

class RosterFaultTest : public CoinsTest, public ::testing::WithParamInterface<RosterFaultCase> {};

TEST_P(RosterFaultTest, IsReportedAndNoRosterIsMade) {
  OpenWithRoster(GetParam().players);
  std::string all;
  // The faults are joined so that the expected part may be in any of them, and a failure prints
  // them all.
  for (const ContentFault& f : open_faults) all += f.ToString() + "\n";
  EXPECT_NE(all.find(GetParam().fault), std::string::npos) << all;
  Screen();
  // One bad entry rejects the whole roster: in "TemplateUsedTwice" the first entry is valid, yet
  // no bank is made.
  EXPECT_EQ(PlayerBank::Instance(), nullptr);
}

// Paths count entries from 0. The expected parts name the place or the reason, not the full
// message, so the rest of the wording may change. A price of 1.5 is refused, not rounded.
const RosterFaultCase kRosterFaults[] = {
    {"EntryWithoutTemplate", R"({"price": 10})", "/players/0/playerObject: missing"},
    {"TemplateUsedTwice", Entry("hero_a", 0) + "," + Entry("hero_a", 10),
     "template 'hero_a' is already entry 0"},
    {"UnknownTemplate", Entry("nobody", 0), "/players/0/playerObject"},
    {"UnknownField", R"({"playerObject": "hero_a", "speed": 3})", "unknown field 'speed'"},
    {"PriceNotWhole", R"({"playerObject": "hero_a", "price": 1.5})", "/players/0/price"},
};
INSTANTIATE_TEST_SUITE_P(Cases, RosterFaultTest, ::testing::ValuesIn(kRosterFaults),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace hg::test
