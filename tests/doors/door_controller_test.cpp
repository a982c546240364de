/*
 * Checks how a door answers open, close and switch requests, lock changes, timed closing and hard
 * operations. A table first runs requests against door states and locks; the tests after it take
 * up single rules. A request goes from the door to its flaps, and the flaps' states in turn decide
 * the door's state. RecordDoor gathers the events fired from then on into `events`, so tests call
 * it after the setup whose events they do not want. Run moves time on, which flap movements and
 * the close timer need.
 */
#include "doors/door_controller.h"

#include "tests/doors/doors_fixture.h"

namespace hg::test {
namespace {

enum class Request { Open, Close, Switch };

// One row: a door in state `from` with this lock gets the request and must at once be in
// `expected`, having fired exactly these events in this order.
struct TransitionCase {
  DOOR_STATE from;
  LOCKED_STATUS lock;
  Request request;
  DOOR_STATE expected;
  Strings expected_events;
};

// GoogleTest prints a failing row with this, the enums as their numbers.
std::ostream& operator<<(std::ostream& os, const TransitionCase& c) {
  return os << "from " << static_cast<int>(c.from) << " lock " << static_cast<int>(c.lock)
            << " request " << static_cast<int>(c.request);
}

class DoorTransitionTest : public DoorsTest, public ::testing::WithParamInterface<TransitionCase> {
 protected:
  /// Brings a one-flap door into `state` through real requests (movements take 1 s).
  void Reach(DoorMain& door, DOOR_STATE state) {
    switch (state) {
      case DOOR_STATE::CLOSED:
        break;
      case DOOR_STATE::INACTION_OPEN:
        door.TryToOpen(OPEN_DIRECTION::DIRECT);
        // A quarter of the 1 s movement leaves the flap on its way; the 1.5 s used below finishes
        // it.
        Run(0.25f);
        break;
      case DOOR_STATE::OPENED:
        door.TryToOpen(OPEN_DIRECTION::DIRECT);
        Run(1.5f);
        break;
      case DOOR_STATE::INACTION_CLOSE:
        door.TryToOpen(OPEN_DIRECTION::DIRECT);
        Run(1.5f);
        door.TryToClose();
        Run(0.25f);
        break;
    }
    // A failed assertion here returns only from Reach, so the test body would still go on.
    ASSERT_EQ(door.door_state, state);
  }
};

TEST_P(DoorTransitionTest, RequestMovesTheDoorAsTheTableSays) {
  const TransitionCase& c = GetParam();
  DoorMain& door = MakeDoor();
  Reach(door, c.from);
  // Locked only after the door has reached its state, because a locked door would deny the opens
  // used to get there. Recording starts later still, so the events of the setup stay out of the
  // list.
  door.locked = c.lock;
  RecordDoor(door);
  switch (c.request) {
    case Request::Open:
      door.TryToOpen(OPEN_DIRECTION::DIRECT);
      break;
    case Request::Close:
      door.TryToClose();
      break;
    case Request::Switch:
      door.SwitchDoorState();
      break;
  }
  EXPECT_EQ(door.door_state, c.expected);
  EXPECT_EQ(events, c.expected_events);
}

using enum DOOR_STATE;
constexpr LOCKED_STATUS kLocked = LOCKED_STATUS::LOCKED;
constexpr LOCKED_STATUS kUnlocked = LOCKED_STATUS::UNLOCKED;
// These lists stand above the table because the objects of one file are initialised from top to
// bottom, and the rows copy them.
const Strings kOpens{"f1.open-start"};
const Strings kCloses{"f1.close-start"};

// A locked door answers an open with "denial" in all four states, even when it already stands
// open. Closing does not ask for the lock. A switch on a locked door does nothing, and fires
// nothing, while the door is closed or closing, but still closes one that is opening. "first"
// appears in one row only: the other states were reached through an earlier open, and a switch
// does not fire it.
const TransitionCase kTransitions[] = {
    {CLOSED, kUnlocked, Request::Open, INACTION_OPEN, {"first", "f1.open-start"}},
    {CLOSED, kUnlocked, Request::Close, CLOSED, {}},
    {CLOSED, kUnlocked, Request::Switch, INACTION_OPEN, kOpens},
    {CLOSED, kLocked, Request::Open, CLOSED, {"denial"}},
    {CLOSED, kLocked, Request::Close, CLOSED, {}},
    {CLOSED, kLocked, Request::Switch, CLOSED, {}},
    {INACTION_CLOSE, kUnlocked, Request::Open, INACTION_OPEN, kOpens},
    {INACTION_CLOSE, kUnlocked, Request::Close, INACTION_CLOSE, {}},
    {INACTION_CLOSE, kUnlocked, Request::Switch, INACTION_OPEN, kOpens},
    {INACTION_CLOSE, kLocked, Request::Open, INACTION_CLOSE, {"denial"}},
    {INACTION_CLOSE, kLocked, Request::Close, INACTION_CLOSE, {}},
    {INACTION_CLOSE, kLocked, Request::Switch, INACTION_CLOSE, {}},
    {INACTION_OPEN, kUnlocked, Request::Open, INACTION_OPEN, {}},
    {INACTION_OPEN, kLocked, Request::Open, INACTION_OPEN, {"denial"}},
    {INACTION_OPEN, kUnlocked, Request::Close, INACTION_CLOSE, kCloses},
    {INACTION_OPEN, kLocked, Request::Close, INACTION_CLOSE, kCloses},
    {INACTION_OPEN, kLocked, Request::Switch, INACTION_CLOSE, kCloses},
    {OPENED, kUnlocked, Request::Open, OPENED, {}},
    {OPENED, kLocked, Request::Open, OPENED, {"denial"}},
    {OPENED, kUnlocked, Request::Close, INACTION_CLOSE, kCloses},
    {OPENED, kLocked, Request::Close, INACTION_CLOSE, kCloses},
    {OPENED, kUnlocked, Request::Switch, INACTION_CLOSE, kCloses},
};
INSTANTIATE_TEST_SUITE_P(Table, DoorTransitionTest, ::testing::ValuesIn(kTransitions));

class DoorMainTest : public DoorsTest {};

TEST_F(DoorMainTest, OneAcceptedOpenWithTwoFlapsFiresInOrderAndHandlersSeeTheStateSoFar) {
  DoorMain& door = MakeDoor(2);
  door.closing_type = DOOR_CLOSE_TYPE::TIMED_CLOSE;
  FlapClass& still = Flap(door, 0);
  still.open_position = still.close_position = {};  // nothing to move: completes at once
  RecordDoor(door);
  Strings seen;
  // Handlers note the state as its number: 0 is CLOSED and 2 is INACTION_OPEN, which the door
  // takes once flap 2 moves.
  auto state_name = [&door] { return std::to_string(static_cast<int>(door.door_state)); };
  still.OnOpeningStarts.AddListener([&] { seen.push_back("f1.start sees " + state_name()); });
  Flap(door, 1).OnOpeningStarts.AddListener([&] {
    seen.push_back("f2.start sees " + state_name());
    seen.push_back(door.timed_close_in_action ? "timer armed" : "timer not armed");
  });

  door.TryToOpen(OPEN_DIRECTION::DIRECT);
  // Flap 1 has no way to go, so its end event comes out before its own start event.
  EXPECT_EQ(events, (Strings{"first", "f1.open-end", "f1.open-start", "f2.open-start"}));
  // Flap 1 open and flap 2 closed is a mix: the door keeps CLOSED until flap 2 moves.
  EXPECT_EQ(seen, (Strings{"f1.start sees 0", "f2.start sees 2", "timer not armed"}));
  EXPECT_TRUE(door.timed_close_in_action) << "armed after the flaps have started";

  Run(1.5f);
  EXPECT_EQ(door.door_state, OPENED);
  events.clear();
  // Only the door's state is written; first_time_opened keeps the true it got from the first open.
  door.door_state = CLOSED;  // pretend closed: a second accepted open has no first-time event
  door.TryToOpen(OPEN_DIRECTION::DIRECT);
  EXPECT_EQ(events.front(), "f1.open-end");
}

TEST_F(DoorMainTest, FirstTimeEventFollowsOpenRequestsAndSetters) {
  DoorMain& door = MakeDoor();
  RecordDoor(door);
  // Opened and closed by the switch alone, the door has moved once each way and still owes its
  // first-time event to the TryToOpen below.
  door.SwitchDoorState();
  EXPECT_FALSE(door.first_time_opened) << "the switch does not count as a first opening";
  Run(1.5f);
  door.SwitchDoorState();
  Run(1.5f);
  ASSERT_EQ(door.door_state, CLOSED);
  events.clear();
  door.TryToOpen(OPEN_DIRECTION::DIRECT);
  EXPECT_EQ(events.front(), "first");
  EXPECT_TRUE(door.GetFirstTimeOpened());

  events.clear();
  door.SetFirstTimeOpened(false);
  EXPECT_EQ(events, Strings{"first"}) << "the setter fires for either value";
  EXPECT_FALSE(door.first_time_opened);
  // Sets the flag without an event, so the list keeps its single entry.
  door.SetFirstTimeNoInvoke(true);
  EXPECT_EQ(events, Strings{"first"});
}

TEST_F(DoorMainTest, LockSettersFireAsDocumented) {
  DoorMain& door = MakeDoor();
  RecordDoor(door);
  door.SetLocked(LOCKED_STATUS::UNLOCKED);
  door.SetLocked(LOCKED_STATUS::UNLOCKED);
  EXPECT_EQ(events, (Strings{"unlock", "unlock"})) << "fires also when nothing changes";
  door.UnlockDoor();
  EXPECT_EQ(events.size(), 2u) << "an unlocked door is left alone";
  // SetLocked fires "lock", and UnlockDoor then finds a locked door and adds the second new event.
  door.SetLocked(LOCKED_STATUS::LOCKED);
  door.UnlockDoor();
  EXPECT_EQ(events, (Strings{"unlock", "unlock", "lock", "unlock"}));
  // The plain setter takes a bool, true meaning LOCKED. Neither it nor UnlockDoorNoInvoke adds to
  // the four events.
  door.SetLockedNoInvoke(true);
  EXPECT_EQ(door.GetLockedStatus(), LOCKED_STATUS::LOCKED);
  door.UnlockDoorNoInvoke();
  EXPECT_EQ(door.GetLockedStatus(), LOCKED_STATUS::UNLOCKED);
  EXPECT_EQ(events.size(), 4u);
}

TEST_F(DoorMainTest, LockedDoorDeniesEveryOpenAndNeverCountsAsOpened) {
  DoorMain& door = MakeDoor();
  door.locked = LOCKED_STATUS::LOCKED;
  RecordDoor(door);
  door.TryToOpen(OPEN_DIRECTION::DIRECT);
  // The numbered entry point runs into the same lock check and is denied as well.
  door.UEI_TryToOpen(1);
  EXPECT_EQ(events, (Strings{"denial", "denial"}));
  EXPECT_FALSE(door.first_time_opened);
  EXPECT_EQ(door.door_state, CLOSED);
}

TEST_F(DoorMainTest, UeiTryToOpenMapsNumbersAndRefusesOthersWithAWarning) {
  DoorMain& door = MakeDoor();
  // 1 opens REVERSED and 0, at the end of the test, DIRECT.
  door.UEI_TryToOpen(1);
  EXPECT_EQ(Flap(door)._direction, OPEN_DIRECTION::REVERSED);
  Run(1.5f);
  door.SwitchDoorState();
  Run(1.5f);
  ASSERT_EQ(door.door_state, CLOSED);
  // The nearest numbers on either side of the valid 0 and 1. A fresh log for each shows exactly
  // one warning a call.
  for (int bad : {2, -1}) {
    LogCapture log;
    door.UEI_TryToOpen(bad);
    EXPECT_EQ(door.door_state, CLOSED);
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].level, LogLevel::Warning);
  }
  door.UEI_TryToOpen(0);
  EXPECT_EQ(Flap(door)._direction, OPEN_DIRECTION::DIRECT);
  EXPECT_EQ(door.door_state, INACTION_OPEN);
}

// A door that closes by its timer, with the scaled time of each closing start noted in
// close_starts.
class TimedCloseTest : public DoorsTest {
 protected:
  TimedCloseTest() {
    door.closing_type = DOOR_CLOSE_TYPE::TIMED_CLOSE;
    // At this setting a movement lasts longer than a second, which the tests below rely on when
    // they look 1 s into one and still find the flap moving.
    Flap(door).open_position_speed = Flap(door).close_position_speed = 2;
    Flap(door).OnClosingStarts.AddListener(
        [this] { close_starts.push_back(engine.time().scaledNow); });
  }
  // Made by the member initialiser, after the base fixture and before the constructor body that
  // sets it up.
  DoorMain& door = MakeDoor();
  std::vector<double> close_starts;
};

// The delay is 5 s. The open at 0 arms it, and the refused one at 3 does not start it again, so
// closing begins at 5. The reopening at 6 arms it anew, and closing begins at 11.
TEST_F(TimedCloseTest, ClosesAfterTheDelayCountedFromTheAcceptedOpen) {
  door.TryToOpen(OPEN_DIRECTION::DIRECT);
  Run(3);
  door.TryToOpen(OPEN_DIRECTION::DIRECT);  // open: refused, the timer keeps counting
  Run(2);
  EXPECT_EQ(close_starts, std::vector<double>{5.0});
  EXPECT_FALSE(door.timed_close_in_action);
  Run(1);
  ASSERT_EQ(door.door_state, INACTION_CLOSE);
  door.TryToOpen(OPEN_DIRECTION::DIRECT);  // reopens while closing and re-arms
  EXPECT_EQ(door.door_state, INACTION_OPEN);
  EXPECT_TRUE(door.timed_close_in_action);
  Run(5);
  EXPECT_EQ(close_starts, (std::vector<double>{5.0, 11.0}));
}

TEST_F(TimedCloseTest, DelayShorterThanTheOpeningClosesWhileStillOpening) {
  // The timer does not wait for the flap to arrive: it counts from the request and turns the
  // movement round at 1 s.
  door.time_to_timed_close = 1;
  door.TryToOpen(OPEN_DIRECTION::DIRECT);
  Run(1);
  EXPECT_EQ(close_starts, std::vector<double>{1.0});
  EXPECT_EQ(door.door_state, INACTION_CLOSE);
}

TEST_F(TimedCloseTest, CountdownHaltsAtTimeScaleZero) {
  door.TryToOpen(OPEN_DIRECTION::DIRECT);
  engine.set_timeScale(0);
  // Twice the delay in real time, yet no closing starts, as the countdown uses scaled time. The 5
  // s after the scale returns to 1 are what runs it out.
  Run(10);
  EXPECT_TRUE(close_starts.empty());
  EXPECT_EQ(door.door_state, OPENED) << "the interpolated flap itself moves in real time";
  engine.set_timeScale(1);
  Run(5);
  EXPECT_EQ(close_starts.size(), 1u);
}

TEST_F(TimedCloseTest, HardOpenArmsNothingAndChangingTheTypeKeepsAnArmedTimer) {
  door.HardOpenDoor();
  EXPECT_EQ(door.door_state, OPENED);
  EXPECT_FALSE(door.timed_close_in_action);
  // Longer than the 5 s delay, so a timer armed by the hard open would have closed the door by
  // now.
  Run(6);
  EXPECT_TRUE(close_starts.empty());

  // Shuts the door at once so that the next open is accepted and arms the timer.
  door.HardCloseDoorNoInvoke();
  door.TryToOpen(OPEN_DIRECTION::DIRECT);
  door.SetDoorClosingType(DOOR_CLOSE_TYPE::MANUAL_CLOSE);
  EXPECT_TRUE(door.timed_close_in_action);
  Run(5);
  EXPECT_EQ(close_starts.size(), 1u) << "an armed timer runs out and closes a MANUAL_CLOSE door";
}

TEST_F(DoorMainTest, DontCloseIgnoresTryToCloseButNotSwitchOrHardClose) {
  DoorMain& door = MakeDoor();
  door.closing_type = DOOR_CLOSE_TYPE::DONT_CLOSE;
  door.HardOpenDoorNoInvoke();
  door.TryToClose();
  EXPECT_EQ(door.door_state, OPENED);
  door.SwitchDoorState();
  EXPECT_EQ(door.door_state, INACTION_CLOSE);
  // Puts the door back to open before recording starts, so the switch's closing event is not in
  // the list.
  door.HardOpenDoorNoInvoke();
  RecordDoor(door);
  door.HardCloseDoor();
  EXPECT_EQ(door.door_state, CLOSED);
  // A hard close reports the end of the closing only, with no start event.
  EXPECT_EQ(events, Strings{"f1.close-end"});
}

TEST_F(DoorMainTest, CheckDoorStatusWeighsFlapStates) {
  struct Case {
    DOOR_STATE a, b, before, expected;
  };
  // A closing flap outweighs an opening one, and an opening one outweighs one at rest in OPENED.
  // Flaps that agree pass their state on. One open and one closed, both at rest, decide nothing,
  // so the door keeps the state it had before, as the first two rows show with different earlier
  // states.
  const Case cases[] = {
      {OPENED, CLOSED, INACTION_OPEN, INACTION_OPEN},  // mixed at rest: unchanged
      {OPENED, CLOSED, OPENED, OPENED},
      {INACTION_OPEN, INACTION_CLOSE, OPENED, INACTION_CLOSE},
      {INACTION_OPEN, OPENED, CLOSED, INACTION_OPEN},
      {OPENED, OPENED, CLOSED, OPENED},
      {CLOSED, CLOSED, OPENED, CLOSED},
  };
  DoorMain& door = MakeDoor(2);
  for (const Case& c : cases) {
    // Written straight to the flaps so that no movement or event takes part; CheckDoorStatus has
    // just these states to go by.
    Flap(door, 0).my_state = c.a;
    Flap(door, 1).my_state = c.b;
    door.door_state = c.before;
    door.CheckDoorStatus();
    EXPECT_EQ(door.door_state, c.expected) << static_cast<int>(c.a) << "," << static_cast<int>(c.b)
                                           << " before " << static_cast<int>(c.before);
  }
  // A door without flaps becomes CLOSED, whatever it was before.
  DoorMain& empty = *engine.CreateObject("Empty").Add<DoorMain>();
  empty.door_state = OPENED;
  empty.CheckDoorStatus();
  EXPECT_EQ(empty.door_state, CLOSED);
}

TEST_F(DoorMainTest, HardOperationsFollowThroughUnlinkedFlapsReportingToTheirParent) {
  DoorMain& door = MakeDoor(2);
  RecordDoor(door);
  // No time is run in this test: a hard open puts the flaps at their end position and updates the
  // door within the call.
  door.HardOpenDoor();
  EXPECT_EQ(events, (Strings{"f1.open-end", "f2.open-end"}));
  EXPECT_EQ(door.door_state, OPENED) << "found through the flaps' parent without SetCaller";
  EXPECT_EQ(Flap(door).transform().localPosition(), Vec3(1, 0, 0));
  // A hard open does not count as the first opening.
  EXPECT_FALSE(door.first_time_opened);
  events.clear();
  // The quiet form changes flaps and door just the same but fires none of the events.
  door.HardCloseDoorNoInvoke();
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(door.door_state, CLOSED);
}

}  // namespace
}  // namespace hg::test
