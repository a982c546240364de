/*
 * Checks the registry that remembers which key cards of a level were picked up. Tests build it
 * with a chosen list of cards, change flags through the by-value and by-index calls, then read
 * back the flags, the log or the recorded events. By-value calls stop at the first matching entry,
 * while by-index calls reach exactly one; a missing card is logged as an error, but a bad index is
 * not.
 */
#include "locks/level_card_handler.h"

#include "tests/locks/locks_fixture.h"

namespace hg::test {
namespace {

std::string SetError(const std::string& card) {
  return "Attempt to set status of '" + card + "' card, but in LevelDoorHandler it's not exist";
}
std::string GetError(const std::string& card) {
  return "Attempt to get status of '" + card + "' card, but in LevelDoorHandler it's not exist";
}

class CardRegistryTest : public LocksTest {
 protected:
  /// A registry holding one entry per card, in order, without loading saves.
  LEVEL_CardHandler& Registry(std::vector<KEY_CARD> cards) {
    // Build runs this setup before the created hook, so the registry already has its entries when
    // that hook runs.
    return Build<LEVEL_CardHandler>("Cards", [&](LEVEL_CardHandler& r) {
      for (KEY_CARD card : cards) r.cards_in_level.push_back(KeyCardClass{card});
    });
  }
};

TEST_F(CardRegistryTest, LookupsByValueActOnTheFirstOfDuplicates) {
  LEVEL_CardHandler& r = Registry({KEY_CARD::GREEN, KEY_CARD::RED, KEY_CARD::RED});
  r.SetCardPickupStatus(KEY_CARD::RED, true);
  EXPECT_TRUE(r.cards_in_level[1].picked);
  EXPECT_FALSE(r.cards_in_level[2].picked) << "the second RED is reached only by index";
  EXPECT_TRUE(r.IsCardPickedUp(KEY_CARD::RED));

  // From here entries 1 and 2 are both picked. Clearing RED by value resets entry 1 alone, so the
  // by-value query says false while index 2 still says true.
  r.UE_PickupCardByIndex(2);
  r.SetCardPickupStatus(KEY_CARD::RED, false);
  EXPECT_FALSE(r.IsCardPickedUp(KEY_CARD::RED)) << "false clears the first entry";
  EXPECT_TRUE(r.IsCardPicked(2));

  r.UE_PickupKeyCardByEnum(1);
  EXPECT_TRUE(r.IsCardPickedUp(KEY_CARD::GREEN));
}

struct MissingCase {
  int32_t card;
  const char* name;
};

TEST_F(CardRegistryTest, MissingCardsLogTheirNameOrNumber) {
  LEVEL_CardHandler& r = Registry({KEY_CARD::RED});
  // 10 and 12 are named values with no entry in this registry and are logged by name; 99 and -1
  // have no name, so the number itself is logged.
  for (const MissingCase c : {MissingCase{12, "NONE"}, MissingCase{99, "99"}, MissingCase{-1, "-1"},
                              MissingCase{10, "PLATINUM"}}) {
    // A new capture for each case keeps an earlier case's messages from satisfying this one. The
    // query below logs an error of its own besides returning false.
    LogCapture log;
    r.UE_PickupKeyCardByEnum(c.card);
    EXPECT_TRUE(log.Has(LogLevel::Error, SetError(c.name))) << c.card;
    EXPECT_FALSE(r.IsCardPickedUp(static_cast<KEY_CARD>(c.card)));
    EXPECT_TRUE(log.Has(LogLevel::Error, GetError(c.name))) << c.card;
  }
  EXPECT_FALSE(r.cards_in_level[0].picked) << "a missing card changes nothing";
}

TEST_F(CardRegistryTest, IndicesOutsideTheListAreRejectedQuietly) {
  LEVEL_CardHandler& r = Registry({KEY_CARD::RED, KEY_CARD::BLUE});
  LogCapture log;
  // Covers both sides of the range 0 to 1: one step outside it, far outside, and the extremes of
  // the type.
  for (int32_t index : {-1, 2, 99, INT32_MIN, INT32_MAX}) {
    r.UE_PickupCardByIndex(index);
    EXPECT_FALSE(r.IsCardPicked(index)) << index;
  }
  EXPECT_TRUE(log.entries().empty());
  EXPECT_FALSE(r.cards_in_level[0].picked);
  EXPECT_FALSE(r.cards_in_level[1].picked);
  r.UE_PickupCardByIndex(1);
  EXPECT_TRUE(r.IsCardPicked(1));
}

TEST_F(CardRegistryTest, StartEventsReportEachFlagOnceBeforeTheFirstFrame) {
  LEVEL_CardHandler& r = Registry({KEY_CARD::RED, KEY_CARD::KEY});
  // Flags and listeners may still be set after creation, since the start events fire during the
  // first frame and report the flag as it stands then.
  r.cards_in_level[1].picked = true;
  for (size_t i = 0; i < 2; ++i) {
    const std::string n = std::to_string(i);
    Record(r.cards_in_level[i].OnStartIfPickedUp, n + ":picked");
    Record(r.cards_in_level[i].OnStartIfNotPickedUp, n + ":not");
  }
  EXPECT_TRUE(events.empty()) << "nothing fires at creation";
  engine.Frame(kDt);
  EXPECT_EQ(events, (Strings{"0:not", "1:picked"}));
  r.SetCardPickupStatus(KEY_CARD::RED, true);
  engine.Frame(kDt);
  EXPECT_EQ(events.size(), 2u) << "later changes fire nothing";
}

TEST_F(CardRegistryTest, NewestRegistryWins) {
  LEVEL_CardHandler& first = Registry({});
  LEVEL_CardHandler& second = Registry({});
  EXPECT_EQ(CardRegistry(), &second);
  // The newer registry is current at once, but the older one goes away only during the next frame.
  // After that frame `first` dangles, so the test asks the Ref instead.
  const Ref<LEVEL_CardHandler> old(&first);
  engine.Frame(kDt);
  EXPECT_FALSE(old);
  EXPECT_EQ(CardRegistry(), &second);
}

}  // namespace
}  // namespace hg::test
