/*
 * Checks the picture chooser AvatarSelection, which turns the stored "PlayerNum" into a shown
 * picture, an open lock and, where needed, a purchase, and SetMyPlayerAvatar, which shows the
 * picture elsewhere. Tests seed the prefs first, because the stored choice is applied as the
 * component starts up, then build the objects and compare prefs, log and scene. Both halves share
 * the sprite list and the dp image, through which the shown picture is read back.
 */
#include <string>
#include <vector>

#include "core/services/reward_events.h"
#include "flow/avatar_selection.h"
#include "tests/flow/coins_fixture.h"

namespace hg::test {
namespace {

/// A picture chooser of four characters ("Cat0".."Cat3", prices 0, 100, 200, 300) built in code,
/// and the picture display beside it.
class AvatarTest : public CoinsTest {
 protected:
  AvatarTest() {
    Open();
    for (int i = 0; i < 4; ++i) {
      // The choosers keep pointers to these elements, so the vector must not grow once one of them
      // is built.
      sprites.emplace_back("pic" + std::to_string(i), "ui/pic.png");
    }
  }

  AvatarSelection& Chooser(bool run_first_frame = true) {
    // The batch holds the components back until their lists and references are filled in.
    engine.BeginBatch();
    SceneObject& root = engine.CreateObject("Chooser");
    dp = engine.CreateObject("Picture", &root).Add<Image>();
    AvatarSelection& a = *root.Add<AvatarSelection>();
    a.dp = dp;
    // The four lists run in parallel: index i is the character, its picture, its price and its
    // lock.
    for (int i = 0; i < 4; ++i) {
      a.player.push_back(&engine.CreateObject("Cat" + std::to_string(i), &root));
      a.playerSprites.push_back(&sprites[static_cast<size_t>(i)]);
      a.playerPrice.push_back(100 * i);
      a.lockSign.push_back(&engine.CreateObject("Lock" + std::to_string(i), &root));
    }
    a.outOfCash = &engine.CreateObject("OutOfCash", &root);
    // Starts hidden, so finding it shown later proves that a purchase was refused.
    a.outOfCash->SetActive(false);
    engine.EndBatch();
    // The first frame applies the stored choice, which may already buy a character or log a line.
    if (run_first_frame) engine.Frame(kCoinsDt);
    return a;
  }

  /// Index of the picture `dp` shows, -1 for none.
  int Picture() const {
    for (size_t i = 0; i < sprites.size(); ++i) {
      // Sprites are told apart by address, since all four are made from the same image path.
      if (dp->sprite == &sprites[i]) return static_cast<int>(i);
    }
    return -1;
  }
  bool LockShown(int i) const { return Shown("Chooser/Lock" + std::to_string(i)); }

  std::vector<Sprite> sprites;
  Image* dp = nullptr;
};

// One stored choice with the state before and the state expected after the chooser's first frame.
struct PlayerNumCase {
  const char* label;
  int player_num;
  bool owned;         // the chosen character owned before
  int coins;          // "Currency" before
  const char* digit;  // logged after "Player Num n"
  int picture;        // shown afterwards, -1 none
  int player_num_after;
  int coins_after;
  bool out_of_cash;
};

class PlayerNumTest : public AvatarTest, public ::testing::WithParamInterface<PlayerNumCase> {};

TEST_P(PlayerNumTest, ShowsTheStoredChoice) {
  const PlayerNumCase& c = GetParam();
  prefs.SetInt("PlayerNum", c.player_num);
  prefs.SetInt("Currency", c.coins);
  // The key is the character's object name plus "Owned", for example "Cat1Owned".
  if (c.owned) prefs.SetInt("Cat" + std::to_string(c.player_num) + "Owned", 1);
  Chooser();

  EXPECT_TRUE(log.Has(LogLevel::Info, "Player Num " + std::to_string(c.player_num)));
  EXPECT_TRUE(log.Has(LogLevel::Info, c.digit));
  EXPECT_EQ(Picture(), c.picture);
  EXPECT_EQ(Int("PlayerNum"), c.player_num_after);
  EXPECT_EQ(Int("Currency"), c.coins_after);
  EXPECT_EQ(Shown("Chooser/OutOfCash"), c.out_of_cash);
  // A picture on show implies that its character is owned and its lock gone, however it was
  // obtained.
  if (c.picture >= 0) {
    EXPECT_FALSE(LockShown(c.picture));
    EXPECT_EQ(Int("Cat" + std::to_string(c.picture) + "Owned"), 1);
  }
}

// Prices are 100 times the index. Choice 2 with 250 coins pays 200 and keeps 50; with 199 coins
// nothing is paid, no picture appears and the out-of-cash sign does. A refused choice stays
// stored. Numbers outside 0 to 3 take the "Else" path and leave the coins alone.
const PlayerNumCase kPlayerNumCases[] = {
    {"ZeroOwnsTheDefault", 0, false, 0, "0", 0, 0, 0, false},
    {"OneOwned", 1, true, 0, "1", 1, 1, 0, false},
    {"TwoBoughtWithEnoughCoins", 2, false, 250, "2", 2, 2, 50, false},
    {"ThreeAtExactlyThePrice", 3, false, 300, "3", 3, 3, 0, false},
    {"TwoWithTooFewCoins", 2, false, 199, "2", -1, 2, 199, true},
    {"FourIsElse", 4, false, 1000, "Else", -1, 4, 1000, false},
    {"NegativeIsElse", -1, false, 1000, "Else", -1, -1, 1000, false},
};
// The labels become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, PlayerNumTest, ::testing::ValuesIn(kPlayerNumCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(AvatarTest, ElseChangesNothing) {
  prefs.SetInt("PlayerNum", 4);
  Chooser();
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(LockShown(i)) << i;
    EXPECT_FALSE(prefs.HasKey("Cat" + std::to_string(i) + "Owned")) << i;
  }
}

TEST_F(AvatarTest, DefaultPlayerOwnsOnlyWhileTheFirstIsNotOwned) {
  AvatarSelection& a = Chooser();  // PlayerNum 0: Cat0 owned now
  a.DefaultPlayer(2);
  EXPECT_EQ(Int("Cat2Owned"), 0);  // the first is owned already, so 2 is not given away
  EXPECT_EQ(Picture(), 2);
  EXPECT_EQ(Int("PlayerNum"), 2);
}

TEST_F(AvatarTest, AnOwnedCharacterIsNotChargedAgain) {
  prefs.SetInt("Currency", 500);
  AvatarSelection& a = Chooser();
  // Cat3 costs 300, which leaves 200 of the 500. The second call finds it owned and keeps the
  // balance.
  a.BuyPlayer(3);
  a.BuyPlayer(3);
  EXPECT_EQ(Int("Currency"), 200);
  EXPECT_EQ(Int("PlayerNum"), 3);
}

TEST_F(AvatarTest, TheUnlockVideoOwnsWithoutCoinsThenSelects) {
  prefs.SetInt("Currency", 1000);
  Chooser();
  // The reward is handled inside Raise, so no frame is needed before the checks. It grants
  // character 1, whose price of 100 is not taken.
  RewardEvents::Raise(RewardEvents::kUnlock);
  EXPECT_EQ(Int("Cat1Owned"), 1);
  EXPECT_EQ(Int("Currency"), 1000);
  EXPECT_EQ(Picture(), 1);
  EXPECT_EQ(Int("PlayerNum"), 1);
  EXPECT_FALSE(Shown("Chooser/OutOfCash"));
}

TEST_F(AvatarTest, TheUnlockVideoAlsoPaysWithoutAnyCoins) {
  Chooser();
  RewardEvents::Raise(RewardEvents::kUnlock);
  EXPECT_EQ(Int("Cat1Owned"), 1);
  EXPECT_FALSE(Shown("Chooser/OutOfCash"));
}

TEST_F(AvatarTest, WatchingWhenOwnedSelectsAtOnce) {
  prefs.SetInt("Cat1Owned", 1);
  AvatarSelection& a = Chooser();
  // No reward is raised here: for an owned character the call itself selects.
  a.WatchUnlockVideoAd();
  EXPECT_EQ(Picture(), 1);
  EXPECT_EQ(Int("PlayerNum"), 1);
}

TEST_F(AvatarTest, JoinsTheUnlockRewardWhileEnabled) {
  AvatarSelection& a = Chooser();
  // One listener while enabled and none while disabled. A reward raised in between is lost, not
  // caught up on when the component is enabled again.
  EXPECT_EQ(RewardEvents::RewardUnlock().count(), 1u);
  a.set_enabled(false);
  EXPECT_EQ(RewardEvents::RewardUnlock().count(), 0u);
  RewardEvents::Raise(RewardEvents::kUnlock);
  EXPECT_EQ(Int("Cat1Owned"), 0);
  a.set_enabled(true);
  RewardEvents::Raise(RewardEvents::kUnlock);
  EXPECT_EQ(Int("Cat1Owned"), 1);
}

TEST_F(AvatarTest, IndexesOutsideTheListsDoNothing) {
  prefs.SetInt("Currency", 1000);
  AvatarSelection& a = Chooser();
  // The lists hold indexes 0 to 3. The picture stays at 0, which the first frame had set.
  a.SelectNewPlayer(9);
  a.BuyPlayer(-1);
  a.DefaultPlayer(7);
  EXPECT_EQ(Int("Currency"), 1000);
  EXPECT_EQ(Picture(), 0);
}

TEST_F(AvatarTest, SelectSceneLoadsByName) {
  AvatarSelection& a = Chooser();
  a.SelectScene("MainMenu");
  // The scene change shows after a frame, not directly after the call.
  engine.Frame(kCoinsDt);
  EXPECT_EQ(engine.activeSceneName(), "MainMenu");
}

// ---------------------------------------------------------------- the picture elsewhere

struct AvatarShownCase {
  int player_num;
  const char* logged;
  int picture;  // -1: left as it was
};

class AvatarShownTest : public AvatarTest, public ::testing::WithParamInterface<AvatarShownCase> {};

TEST_P(AvatarShownTest, ShowsThePictureOfTheChoice) {
  const AvatarShownCase& c = GetParam();
  prefs.SetInt("PlayerNum", c.player_num);
  engine.BeginBatch();
  SceneObject& o = engine.CreateObject("Avatar");
  // Points dp at this image so that Picture() reads it, as no chooser is built here.
  dp = o.Add<Image>();
  SetMyPlayerAvatar& s = *o.Add<SetMyPlayerAvatar>();
  s.dp = dp;
  // The loop variable must be a reference: the address of a copy would be invalid after its round.
  for (Sprite& sprite : sprites) s.playerSprites.push_back(&sprite);
  engine.EndBatch();
  // No frame is stepped, so the picture must already be set when the batch ends.
  EXPECT_TRUE(log.Has(LogLevel::Info, c.logged));
  EXPECT_EQ(Picture(), c.picture);
}

// For 4 and -2 the image keeps its initial sprite, which is none of the four pictures, so
// Picture() gives -1.
const AvatarShownCase kShownCases[] = {
    {0, "0", 0}, {1, "1", 1}, {2, "2", 2}, {3, "3", 3}, {4, "Else", -1}, {-2, "Else", -1},
};
INSTANTIATE_TEST_SUITE_P(Cases, AvatarShownTest, ::testing::ValuesIn(kShownCases));

}  // namespace
}  // namespace hg::test
