/*
 * Checks how level PINs are drawn, read, masked and shown on notes. Registry fills the entries
 * from PinSpec values while the handler is being built, because random digits are drawn and saved
 * entered flags are read at creation. Start events and note texts wait for the first frame, so
 * listeners may be added and prefs may not: prefs have to be set before Registry is called. Notes
 * get their digits from the registry, which is why each test builds it before running a frame.
 */
#include "locks/level_pins_handler.h"

#include <set>

#include "core/util/random.h"
#include "locks/pin_note.h"
#include "tests/locks/locks_fixture.h"

namespace hg::test {
namespace {

/// The scene values of one PIN (entries themselves hold events and are not copied).
struct PinSpec {
  std::string pin;
  bool random = false;
  // With equal bounds the length is fixed, so a spec that leaves these alone draws four digits.
  uint8_t min = 4, max = 4;
};

PinSpec Fixed(std::string digits) {
  return {std::move(digits)};
}

// `scene_digits` is what the entry holds before drawing; it survives only when the PIN is not
// drawn anew.
PinSpec Drawn(uint8_t min, uint8_t max, std::string scene_digits = "") {
  return {std::move(scene_digits), true, min, max};
}

class PinRegistryTest : public LocksTest {
 protected:
  LEVEL_pins_handler& Registry(const std::vector<PinSpec>& pins) {
    return Build<LEVEL_pins_handler>("Pins", [&](LEVEL_pins_handler& r) {
      // Entries are sized first and then filled in place, field by field, since they cannot be
      // copied from a finished list.
      r.level_pins.resize(pins.size());
      for (size_t i = 0; i < pins.size(); ++i) {
        LEVEL_pins_handler::PIN_STRUCT& p = r.level_pins[i];
        p.pin = pins[i].pin;
        p.random = pins[i].random;
        p.min_random_length = pins[i].min;
        p.max_random_length = pins[i].max;
      }
    });
  }

  Text& NoteText(const std::string& name) {
    return *engine.CreateObject(name + "Text").Add<Text>();
  }

  PINNote& Note(int32_t pin_id, Text& text, Strings phrase = {"Code:", "Kod:"}) {
    return Build<PINNote>("Note", [&](PINNote& n) {
      n.pin_id = pin_id;
      n.note_text_component = &text;
      n.note_phrase = std::move(phrase);
    });
  }
};

struct MaskCase {
  const char* pin;
  int32_t position;
  const char* symbol;
  const char* expected;
};

// The position is clamped to the PIN, so 9 in "1234" means index 3 and gives "123_". The symbol
// may have another length than the character it replaces: "##" at 2 makes the result longer, and
// an empty one removes the digit.
TEST_F(PinRegistryTest, MaskingReplacesOneCharacterByTheWholeSymbol) {
  LEVEL_pins_handler& r = Registry({Fixed("1234"), Fixed("7")});
  EXPECT_EQ(r.GetPinByIndex(0), "1234");
  const MaskCase cases[] = {
      {"1234", 0, "*", "*234"},  {"1234", 9, "_", "123_"},   {"1234", 3, "_", "123_"},
      {"1234", 1, "", "134"},    {"1234", 2, "##", "12##4"}, {"1234", 0, "", "234"},
      {"1234", -5, "*", "*234"},  // below 0 clamps to the first character
      {"7", 0, "?", "?"},        {"7", 5, "_", "_"},
  };
  for (const MaskCase& c : cases) {
    const int32_t index = std::string(c.pin) == "7" ? 1 : 0;
    EXPECT_EQ(r.GetPinByIndex(index, c.position, c.symbol), c.expected)
        << c.pin << " at " << c.position;
  }
}

// Index 0 exists but has no digits, while 1 and -1 lie outside the array. The two forms of the
// call differ in one colon, "(index 0)" against "(index: 0)", and both texts are compared exactly.
TEST_F(PinRegistryTest, PinsWithoutDigitsOrOutsideTheArrayGiveTheErrorTexts) {
  LEVEL_pins_handler& r = Registry({Fixed("")});
  LogCapture log;
  for (int32_t index : {0, 1, -1}) {
    const std::string n = std::to_string(index);
    EXPECT_EQ(r.GetPinByIndex(index), "CANT GET TARGET PIN (index " + n + ")");
    EXPECT_EQ(r.GetPinByIndex(index, 0, "_"), "CANT GET TARGET PIN (index: " + n + ")");
    EXPECT_FALSE(r.IsPINentered(index));
  }
  EXPECT_TRUE(log.entries().empty());
}

struct LengthCase {
  uint8_t min, max;
  std::set<size_t> lengths;
};

// The maximum is exclusive once it is above the minimum: 4 and 6 give lengths 4 or 5. Equal bounds
// give the minimum itself, and 0 and 0 give an empty PIN.
TEST_F(PinRegistryTest, DrawnLengthsRunFromMinToBelowMax) {
  const LengthCase cases[] = {
      {4, 4, {4}}, {4, 5, {4}}, {4, 6, {4, 5}},
      {0, 0, {0}}, {6, 4, {6}},  // a maximum below the minimum: the minimum wins
  };
  for (const LengthCase& c : cases) {
    std::set<size_t> seen;
    // One draw cannot show a range; forty make it very unlikely that one of two possible lengths
    // is missed.
    for (int visit = 0; visit < 40; ++visit) {
      // The scene digits "99" have a length that no case expects, so a PIN left undrawn would show
      // up in `seen`.
      LEVEL_pins_handler& r = Registry({Drawn(c.min, c.max, "99")});
      const std::string& pin = r.level_pins[0].pin;
      seen.insert(pin.size());
      for (char d : pin) EXPECT_TRUE(d >= '0' && d <= '9') << pin;
    }
    EXPECT_EQ(seen, c.lengths) << int(c.min) << ".." << int(c.max);
  }
}

TEST_F(PinRegistryTest, DigitsComeFromTheSharedGenerator) {
  Random::Seed(7);
  const std::string first = Registry({Drawn(6, 6)}).level_pins[0].pin;
  Random::Seed(7);
  EXPECT_EQ(Registry({Drawn(6, 6)}).level_pins[0].pin, first);
  // Repeats the draw by hand to fix its order: first the length, then the digits from left to
  // right. An extra or reordered call on the shared generator would change the digits for a given
  // seed.
  std::string expected;
  Random::Seed(7);
  Random::Range(6, 6);  // the length draw consumes nothing with equal bounds
  // The upper bound is exclusive, so 10 gives the digits 0 to 9.
  for (int i = 0; i < 6; ++i) expected.push_back(static_cast<char>('0' + Random::Range(0, 10)));
  EXPECT_EQ(first, expected);
}

TEST_F(PinRegistryTest, AnEnteredAndSavedRandomPinKeepsTheScenesDigits) {
  // Loading needs the shared flag as well as the entry's own key. Only index 1 has a key, so index
  // 0 counts as not entered.
  prefs.SetInt("GOT_PINS_SAVES", 1);
  prefs.SetInt("GamePlayScn_1_Easy pinstatus 1", 1);
  LEVEL_pins_handler& r = Registry({Drawn(4, 4, "5555"), Drawn(4, 4, "1111")});
  EXPECT_NE(r.level_pins[0].pin, "5555") << "not entered: drawn anew";
  EXPECT_EQ(r.level_pins[0].pin.size(), 4u);
  EXPECT_EQ(r.level_pins[1].pin, "1111");
  EXPECT_TRUE(r.IsPINentered(1));
}

TEST_F(PinRegistryTest, StartEventsFollowTheLoadedFlags) {
  prefs.SetInt("GOT_PINS_SAVES", 1);
  prefs.SetInt("GamePlayScn_1_Easy pinstatus 0", 1);
  LEVEL_pins_handler& r = Registry({Fixed("1"), Fixed("2")});
  // The listeners are added after creation and still hear the events, which fire in the first
  // frame. The second frame shows that they fire once.
  for (size_t i = 0; i < 2; ++i) {
    Record(r.level_pins[i].OnStartIfEntered, std::to_string(i) + ":entered");
    Record(r.level_pins[i].OnStartIfNotEntered, std::to_string(i) + ":not");
  }
  engine.Frame(kDt);
  engine.Frame(kDt);
  EXPECT_EQ(events, (Strings{"0:entered", "1:not"}));
}

struct NoteCase {
  const char* pin;
  const char* second_line;
};

// A shown digit is followed by a space and the hidden last one becomes " _", so "90" gives "9  _"
// with two spaces and "7" gives just " _".
TEST_F(PinRegistryTest, NotesShowEveryDigitButTheLast) {
  const NoteCase cases[] = {
      {"1234", "1 2 3  _"},
      {"7", " _"},
      {"90", "9  _"},
      {"", "CANT GET TARGET PIN (index 0)"},  // a note cannot show a PIN without digits
  };
  Master(1);
  for (const NoteCase& c : cases) {
    Registry({Fixed(c.pin)});
    Text& text = NoteText("Note");
    Note(0, text);
    EXPECT_EQ(text.text, "") << "written before the first frame, not at creation";
    engine.Frame(kDt);
    EXPECT_EQ(text.text, std::string("Kod:\n") + c.second_line) << c.pin;
  }
}

TEST_F(PinRegistryTest, NotesOfOneVisitShowTheSameDrawnDigitsOnce) {
  LEVEL_pins_handler& r = Registry({Drawn(4, 4)});
  Text& a = NoteText("A");
  Text& b = NoteText("B");
  Note(0, a);
  Note(0, b);
  engine.Frame(kDt);
  const std::string& pin = r.level_pins[0].pin;
  // The leading std::string matters: adding a character to a plain literal would move a pointer
  // instead of appending. The text is built before the PIN is changed below, so it keeps the drawn
  // digits.
  const std::string expected =
      std::string("Code:\n") + pin[0] + ' ' + pin[1] + ' ' + pin[2] + "  _";
  EXPECT_EQ(a.text, expected);
  EXPECT_EQ(b.text, expected);
  r.level_pins[0].pin = "0000";
  engine.Frame(kDt);
  EXPECT_EQ(a.text, expected) << "written once";
}

TEST_F(PinRegistryTest, NotesFallBackForMissingLanguagesAndPins) {
  Master(5);  // no such translation: the first phrase is used
  Registry({Fixed("42")});
  Text& text = NoteText("Note");
  Note(0, text);
  Text& missing = NoteText("Missing");
  // With no phrase and no such PIN, the line break still separates an empty first line from the
  // error text.
  Note(3, missing, {});
  engine.Frame(kDt);
  EXPECT_EQ(text.text, "Code:\n4  _");
  EXPECT_EQ(missing.text, "\nCANT GET TARGET PIN (index 3)");
}

}  // namespace
}  // namespace hg::test
