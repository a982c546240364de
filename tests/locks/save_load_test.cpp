/*
 * Checks what saving writes to prefs, what loading restores from them and which events that fires.
 * A shared flag per kind, such as GOT_DOOR_SAVES, decides whether loading runs at all, while the
 * values sit under keys made of level name, word and index. Builders set up doors, a manager,
 * cards and PINs with their recorders attached during Build, since a manager with auto load fires
 * its door events at creation. Prefs therefore have to be filled before the manager is built.
 */
#include "locks/save_load_manager.h"

#include <optional>

#include "core/util/random.h"
#include "doors/door_controller.h"
#include "locks/level_card_handler.h"
#include "locks/level_pins_handler.h"
#include "tests/locks/locks_fixture.h"

namespace hg::test {
namespace {

// Has to equal the name of the scene the fixture starts in, because the keys written by the
// managers are looked up under it.
constexpr const char* kLevel = "GamePlayScn_1_Easy";
constexpr const char* kUnassigned = "WARNING: unassigned door in doors_to_saveload";

// For "lockstatus" and index 0 this gives "GamePlayScn_1_Easy lockstatus 0".
std::string SaveKey(const std::string& word, int index, const std::string& level = kLevel) {
  return level + " " + word + " " + std::to_string(index);
}

class SaveLoadTest : public LocksTest {
 protected:
  DoorMain& Door(DOOR_CLOSE_TYPE type = DOOR_CLOSE_TYPE::MANUAL_CLOSE,
                 DOOR_STATE state = DOOR_STATE::CLOSED, LOCKED_STATUS lock = LOCKED_STATUS::LOCKED,
                 bool first = false) {
    DoorMain& door = Make<DoorMain>("Door");
    door.closing_type = type;
    door.door_state = state;
    door.locked = lock;
    door.first_time_opened = first;
    return door;
  }

  /// A manager over `doors` (null: an entry without a door) whose load events are recorded as
  /// "i:unlocked", "i:locked", "i:opened", "i:closed" and "i:first".
  SaveLoadManager& Manager(std::vector<DoorMain*> doors, bool auto_load = true) {
    // The recorders go in while the object is being built; added afterwards they would miss the
    // events of an automatic load.
    return Build<SaveLoadManager>("Saves", [&](SaveLoadManager& m) {
      m.auto_load_on_awake = auto_load;
      m.doors_to_saveload.resize(doors.size());
      for (size_t i = 0; i < doors.size(); ++i) {
        SaveLoadManager::DoorToSaveLoad& e = m.doors_to_saveload[i];
        e.door = doors[i];
        const std::string n = std::to_string(i) + ":";
        Record(e.OnLoadIfUnlocked, n + "unlocked");
        Record(e.OnLoadIfLocked, n + "locked");
        Record(e.OnLoadIfOpened, n + "opened");
        Record(e.OnLoadIfClosed, n + "closed");
        Record(e.OnLoadIfFirstTimeOpened, n + "first");
      }
    });
  }

  LEVEL_CardHandler& Cards(size_t count) {
    return Build<LEVEL_CardHandler>("Cards", [&](LEVEL_CardHandler& r) {
      r.cards_in_level.resize(count);
      for (KeyCardClass& c : r.cards_in_level) {
        // The labels carry no index, so with several cards the list shows how many events fired
        // and not for which card.
        Record(c.OnStartIfPickedUp, "card:picked");
        Record(c.OnStartIfNotPickedUp, "card:not");
      }
    });
  }

  LEVEL_pins_handler& Pins(std::vector<bool> random) {
    return Build<LEVEL_pins_handler>("Pins", [&](LEVEL_pins_handler& r) {
      r.level_pins.resize(random.size());
      for (size_t i = 0; i < random.size(); ++i) {
        r.level_pins[i].pin = "1234";
        r.level_pins[i].random = random[i];
        Record(r.level_pins[i].OnStartIfEntered, "pin:entered");
        Record(r.level_pins[i].OnStartIfNotEntered, "pin:not");
      }
    });
  }
};

struct DoorSaveCase {
  DOOR_CLOSE_TYPE type;
  DOOR_STATE state;
  LOCKED_STATUS lock;
  bool first;
  int lock_value;
  // The saved state is 1 for closed and 2 for open.
  int state_value;  // -1: no state key
  int first_value;
};

// AUTO_CLOSE and TIMED_CLOSE doors save no state. For the other two types, the INACTION states
// count as the side they belong to: INACTION_OPEN is saved as 2 like OPENED, INACTION_CLOSE as 1
// like CLOSED.
TEST_F(SaveLoadTest, DoorKeysFollowTheClosingTypeAndState) {
  using T = DOOR_CLOSE_TYPE;
  using S = DOOR_STATE;
  constexpr LOCKED_STATUS kOpen = LOCKED_STATUS::UNLOCKED;
  constexpr LOCKED_STATUS kShut = LOCKED_STATUS::LOCKED;
  const DoorSaveCase cases[] = {
      {T::AUTO_CLOSE, S::OPENED, kOpen, true, 1, -1, 1},
      {T::TIMED_CLOSE, S::INACTION_OPEN, kOpen, false, 1, -1, 0},
      {T::DONT_CLOSE, S::OPENED, kOpen, true, 1, 2, 1},
      {T::DONT_CLOSE, S::CLOSED, kShut, false, 0, 1, 0},
      {T::MANUAL_CLOSE, S::INACTION_OPEN, kOpen, true, 1, 2, 1},
      {T::MANUAL_CLOSE, S::INACTION_CLOSE, kOpen, true, 1, 1, 1},
      {T::MANUAL_CLOSE, S::CLOSED, kShut, false, 0, 1, 0},
  };
  for (const DoorSaveCase& c : cases) {
    // Without this, a state key from an earlier case would still be there when a case expects
    // none.
    prefs.DeleteAll();
    Manager({&Door(c.type, c.state, c.lock, c.first)}, false).SaveDoorsStatus();
    const std::string what =
        "type " + std::to_string(int(c.type)) + " state " + std::to_string(int(c.state));
    EXPECT_EQ(prefs.GetInt("GOT_DOOR_SAVES"), 1) << what;
    EXPECT_EQ(prefs.GetInt(SaveKey("lockstatus", 0)), c.lock_value) << what;
    EXPECT_EQ(prefs.HasKey(SaveKey("doorstate", 0)), c.state_value >= 0) << what;
    if (c.state_value >= 0) {
      EXPECT_EQ(prefs.GetInt(SaveKey("doorstate", 0)), c.state_value) << what;
    }
    EXPECT_EQ(prefs.GetInt(SaveKey("firsttime", 0)), c.first_value) << what;
  }
}

// Saving leaves the key alone and does not delete it, so a door whose closing type was changed
// keeps its former state value.
TEST_F(SaveLoadTest, AnOlderStateKeyStaysWhenTheTypeWritesNone) {
  prefs.SetInt(SaveKey("doorstate", 0), 2);
  Manager({&Door(DOOR_CLOSE_TYPE::AUTO_CLOSE, DOOR_STATE::CLOSED)}, false).SaveDoorsStatus();
  EXPECT_EQ(prefs.GetInt(SaveKey("doorstate", 0)), 2);
}

struct DoorLoadCase {
  std::optional<int> lock, state, first;  // nullopt: key absent
  Strings expected;
};

// One exact value selects the special outcome: 1 means unlocked, 2 opened and 1 opened before. An
// absent key or another number gives locked, closed and not opened before, so 5, 7 and -3 behave
// like a missing save.
TEST_F(SaveLoadTest, LoadFiresOneLockAndOneStateEventPerEntry) {
  constexpr std::nullopt_t kAbsent = std::nullopt;
  const DoorLoadCase cases[] = {
      {1, 2, 1, {"0:unlocked", "0:opened", "0:first"}},
      {0, 1, 0, {"0:locked", "0:closed"}},
      {kAbsent, kAbsent, kAbsent, {"0:locked", "0:closed"}},  // this level never saved
      {5, 7, -3, {"0:locked", "0:closed"}},                   // values written by hand
      {1, kAbsent, 1, {"0:unlocked", "0:closed", "0:first"}},
  };
  for (const DoorLoadCase& c : cases) {
    prefs.DeleteAll();
    // The shared flag is set in each case, so loading does run and absent keys are seen to take
    // their defaults.
    prefs.SetInt("GOT_DOOR_SAVES", 1);
    const std::pair<const char*, std::optional<int>> keys[] = {
        {"lockstatus", c.lock}, {"doorstate", c.state}, {"firsttime", c.first}};
    for (const auto& [word, value] : keys) {
      if (value) prefs.SetInt(SaveKey(word, 0), *value);
    }
    DoorMain& door = Door();
    // An empty optional compares unequal to 1, so an absent key counts as false, just as -3 does.
    const bool saved_first = c.first == 1;
    // The door starts with the opposite value, so the check below passes only if loading wrote the
    // flag.
    door.first_time_opened = !saved_first;
    events.clear();
    Manager({&door});
    EXPECT_EQ(events, c.expected) << "at creation";
    EXPECT_EQ(door.first_time_opened, saved_first);
  }
}

TEST_F(SaveLoadTest, NothingLoadsWithoutTheSharedFlagAndNothingSavesForAnEmptyList) {
  prefs.SetInt(SaveKey("lockstatus", 0), 1);
  // The door's own key exists but the shared flag does not, so the automatic load does nothing and
  // not even the default "locked" event fires.
  Manager({&Door()});
  EXPECT_TRUE(events.empty());

  // An empty list must not set the shared flag, or a later load would run with nothing saved
  // behind it.
  Manager({}).SaveDoorsStatus();
  Cards(0).SaveCardsStatuses();
  Pins({}).SavePINSsStatuses();
  EXPECT_FALSE(prefs.HasKey("GOT_DOOR_SAVES"));
  EXPECT_FALSE(prefs.HasKey("GOT_CARDS_SAVES"));
  EXPECT_FALSE(prefs.HasKey("GOT_PINS_SAVES"));
}

// Load events follow the saved values and not the door, so entry 0 still reports locked, closed
// and first. The warning appears once for the save and once for the load.
TEST_F(SaveLoadTest, EntriesWithoutADoorAreSkippedOnSaveAndStillGetTheirLoadEvents) {
  DoorMain& door = Door(DOOR_CLOSE_TYPE::DONT_CLOSE, DOOR_STATE::OPENED, LOCKED_STATUS::UNLOCKED);
  SaveLoadManager& m = Manager({nullptr, &door}, false);
  LogCapture log;
  m.SaveDoorsStatus();
  EXPECT_EQ(log.Count(kUnassigned), 1);
  EXPECT_FALSE(prefs.HasKey(SaveKey("lockstatus", 0)));
  EXPECT_EQ(prefs.GetInt(SaveKey("lockstatus", 1)), 1);

  prefs.SetInt(SaveKey("firsttime", 0), 1);  // from a save when the entry still had its door
  // Drops the warning from saving, so the count below covers loading alone.
  log.Clear();
  m.LoadDoorsStatus();
  EXPECT_EQ(events, (Strings{"0:locked", "0:closed", "0:first", "1:unlocked", "1:opened"}));
  EXPECT_EQ(log.Count(kUnassigned), 1);
}

TEST_F(SaveLoadTest, DeletingForALevelRemovesOnlyItsDoorKeysForThisManagersIndices) {
  for (int i = 0; i < 3; ++i) {
    for (const char* word : {"lockstatus", "doorstate", "firsttime"}) {
      prefs.SetInt(SaveKey(word, i), 1);
      prefs.SetInt(SaveKey(word, i, "Other"), 1);
    }
  }
  prefs.SetInt("GOT_DOOR_SAVES", 1);
  prefs.SetInt(SaveKey("cardstatus", 0), 1);
  // The index range comes from the manager's own list; with no entries there is nothing to go
  // through and the result is false.
  EXPECT_FALSE(Manager({}).DeleteSavesForTargetLevel(kLevel)) << "no entries, nothing deleted";
  EXPECT_TRUE(prefs.HasKey(SaveKey("lockstatus", 0)));

  // Two entries cover the indices 0 and 1, so the keys of index 2 remain even though they belong
  // to the same level.
  SaveLoadManager& m = Manager({&Door(), &Door()});
  EXPECT_TRUE(m.DeleteSavesForTargetLevel(kLevel));
  for (const char* word : {"lockstatus", "doorstate", "firsttime"}) {
    EXPECT_FALSE(prefs.HasKey(SaveKey(word, 0))) << word;
    EXPECT_FALSE(prefs.HasKey(SaveKey(word, 1))) << word;
    EXPECT_TRUE(prefs.HasKey(SaveKey(word, 2))) << "past this manager's entries";
    EXPECT_TRUE(prefs.HasKey(SaveKey(word, 0, "Other")));
  }
  EXPECT_TRUE(prefs.HasKey(SaveKey("cardstatus", 0)));
  // The manager above already loaded at creation, and those events would mix with the ones
  // expected below.
  events.clear();
  // The events show that the shared flag outlives the deletion: loading still runs and finds the
  // defaults.
  m.LoadDoorsStatus();
  EXPECT_EQ(events, (Strings{"0:locked", "0:closed", "1:locked", "1:closed"}));
}

TEST_F(SaveLoadTest, DeleteAllRemovesEveryKey) {
  prefs.SetInt("Currency", 500);
  prefs.SetInt(SaveKey("lockstatus", 0), 1);
  // Wipes prefs as a whole, including keys that have nothing to do with locks, and does so even
  // for a manager without entries.
  Manager({}).DeleteAllSaveData();
  EXPECT_FALSE(prefs.HasKey("Currency"));
  EXPECT_FALSE(prefs.HasKey(SaveKey("lockstatus", 0)));
}

TEST_F(SaveLoadTest, CardAndPinFlagsRoundTripUnderTheirOwnKeys) {
  LEVEL_CardHandler& cards = Cards(3);
  cards.cards_in_level[1].picked = true;
  LEVEL_pins_handler& pins = Pins({false, false});
  pins.level_pins[0].entered = true;
  CommonScript& master = Master(1);
  SaveLoadManager& m = Manager({&Door()});
  m.SaveAll();
  EXPECT_EQ(prefs.GetInt("GOT_CARDS_SAVES"), 1);
  EXPECT_EQ(prefs.GetInt("GOT_PINS_SAVES"), 1);
  EXPECT_EQ(prefs.GetInt("GOT_LANGUAGE_SAVES"), 1);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(prefs.GetInt(SaveKey("cardstatus", i)), i == 1 ? 1 : 0);
  EXPECT_EQ(prefs.GetInt(SaveKey("pinstatus", 0)), 1);
  EXPECT_EQ(prefs.GetInt(SaveKey("pinstatus", 1)), 0);

  // Memory is turned against the save in both directions, so loading has to clear card 2 as well
  // as set card 1.
  cards.cards_in_level[1].picked = false;
  cards.cards_in_level[2].picked = true;
  pins.level_pins[0].entered = false;
  master.current_language = 0;
  m.LoadAll();
  EXPECT_TRUE(cards.IsCardPicked(1));
  EXPECT_FALSE(cards.IsCardPicked(2));
  EXPECT_TRUE(pins.IsPINentered(0));
  EXPECT_EQ(master.current_language, 1);

  // Another scene reads only its own keys: every flag false, every door locked and closed.
  engine.SetActiveScene("GamePlayScn_1_Difficult", 2);
  events.clear();
  // The same manager now reads other keys, so the scene name is looked up when loading and not
  // kept from creation. The shared flags are still set, which is why the load runs and resets the
  // values.
  m.LoadAll();
  EXPECT_FALSE(cards.IsCardPicked(1));
  EXPECT_FALSE(pins.IsPINentered(0));
  EXPECT_EQ(events, (Strings{"0:locked", "0:closed"}));
}

TEST_F(SaveLoadTest, SaveAllAndLoadAllWorkWithTheInstancesThatExist) {
  LEVEL_CardHandler& cards = Cards(1);
  cards.cards_in_level[0].picked = true;
  SaveLoadManager& m = Manager({&Door()});
  // Saving skips the kinds that have no instance and leaves their shared flags unset, so the load
  // below skips them too.
  m.SaveAll();  // no PIN registry and no level master in this level
  EXPECT_EQ(prefs.GetInt(SaveKey("cardstatus", 0)), 1);
  EXPECT_EQ(prefs.GetInt("GOT_DOOR_SAVES"), 1);
  EXPECT_FALSE(prefs.HasKey("GOT_PINS_SAVES"));
  EXPECT_FALSE(prefs.HasKey("GOT_LANGUAGE_SAVES"));
  cards.cards_in_level[0].picked = false;
  m.LoadAll();
  EXPECT_TRUE(cards.IsCardPicked(0));
}

TEST_F(SaveLoadTest, SaveAllUsesTheCurrentManager) {
  SaveLoadManager& old = Manager({&Door()}, false);
  Manager(
      {&Door(DOOR_CLOSE_TYPE::MANUAL_CLOSE, DOOR_STATE::CLOSED, LOCKED_STATUS::UNLOCKED), &Door()},
      false);
  // Called on the older manager, but the newer one's list is written. The older list would give 0
  // for its locked door and no key for index 1.
  old.SaveAll();
  EXPECT_EQ(prefs.GetInt(SaveKey("lockstatus", 0)), 1) << "the newest manager's doors";
  EXPECT_TRUE(prefs.HasKey(SaveKey("lockstatus", 1)));
}

TEST_F(SaveLoadTest, LevelStartLoadsAtCreationDrawsAfterTheLoadAndReportsBeforeTheFirstFrame) {
  prefs.SetInt("GOT_DOOR_SAVES", 1);
  prefs.SetInt("GOT_CARDS_SAVES", 1);
  prefs.SetInt("GOT_PINS_SAVES", 1);
  prefs.SetInt(SaveKey("lockstatus", 0), 1);
  prefs.SetInt(SaveKey("cardstatus", 0), 1);
  prefs.SetInt(SaveKey("pinstatus", 1), 1);
  // The objects are created in one batch and checked after it ends, before a frame has run. Both
  // PINs start as "1234", so a changed value means a draw, and entry 1 shows that the saved flag
  // was known before drawing.
  engine.BeginBatch();
  LEVEL_CardHandler& cards = Cards(1);
  LEVEL_pins_handler& pins = Pins({true, true});
  Manager({&Door()});
  engine.EndBatch();
  EXPECT_EQ(events, (Strings{"0:unlocked", "0:closed"})) << "doors fire at creation";
  EXPECT_TRUE(cards.IsCardPicked(0));
  EXPECT_NE(pins.level_pins[0].pin, "1234");
  EXPECT_EQ(pins.level_pins[1].pin, "1234") << "entered in an earlier visit: not redrawn";

  engine.Frame(kDt);
  // Cards and PINs hold their start events back until the first frame, after the door events that
  // fired at creation.
  EXPECT_EQ(events, (Strings{"0:unlocked", "0:closed", "card:picked", "pin:not", "pin:entered"}));

  const std::string drawn = pins.level_pins[0].pin;
  events.clear();
  // A load in mid-level repeats the door events, but redrawing here would make codes the player
  // has already read useless.
  SaveLoadManager::Instance->LoadAll();
  EXPECT_EQ(events, (Strings{"0:unlocked", "0:closed"})) << "no start events again";
  EXPECT_EQ(pins.level_pins[0].pin, drawn) << "no redraw";
}

TEST_F(SaveLoadTest, DebugKeysSaveLoadAndDeleteOnlyWhenEnabled) {
  DoorMain& door = Door(DOOR_CLOSE_TYPE::MANUAL_CLOSE, DOOR_STATE::CLOSED, LOCKED_STATUS::UNLOCKED);
  // Auto load is off, so the events checked further down can come only from the L key.
  SaveLoadManager& m = Manager({&door}, false);
  TapKeys({Key::K});
  EXPECT_FALSE(prefs.HasKey("GOT_DOOR_SAVES"));

  m.debug = true;
  TapKeys({Key::K});
  EXPECT_EQ(prefs.GetInt(SaveKey("lockstatus", 0)), 1);
  TapKeys({Key::L});
  EXPECT_EQ(events, (Strings{"0:unlocked", "0:closed"}));
  TapKeys({Key::P});
  EXPECT_FALSE(prefs.HasKey("GOT_DOOR_SAVES"));
}

}  // namespace
}  // namespace hg::test
