/*
 * Checks the text scripts that drive a run. ParseInputScript turns lines into steps, each with a
 * frame and arguments, and collects errors that carry the script's name and line. An InputScript
 * built from those steps becomes the engine's input feeder and acts as frames pass, so the
 * ScriptRun tests step the engine and then read its input, time or the script's failure. The check
 * functions are called directly, and an empty string from them means the expectation holds. The
 * last test covers command-line options and needs no engine.
 */
#include <gtest/gtest.h>

#include "app/headless/input_script.h"
#include "app/headless/options.h"
#include "app/headless/script_checks.h"
#include "app/register_all_kinds.h"
#include "core/prefs/prefs_store.h"
#include "core/reflect/type_registry.h"
#include "core/ui/text.h"

namespace hg {
namespace {

TEST(InputScriptParse, TimedBlocksAndActions) {
  const ParsedScript p = ParseInputScript(
      "key E\n"
      "at 10   # a comment after a header is not allowed, so this line is an error\n"
      "at 20\n"
      "  axis Mouse X -0.5\n"
      "click \"Main Canvas/Play\"\n"
      "at-time 0.5\n"
      "call Door_03 DoorMain UEI_TryToOpen 1\n"
      "expect-log \"Door opened\"\n",
      "s.txt", 60);
  ASSERT_EQ(p.errors, std::vector<std::string>{"s.txt:2: at needs a number"});
  ASSERT_EQ(p.steps.size(), 5u);
  // A line before the first header belongs to frame 1.
  EXPECT_EQ(p.steps[0].frame, 1);
  // The axis name holds a space but needs no quotes: the last word is the value and the words
  // before it form the name. A quoted path, as in the click below, is one argument without its
  // quotes.
  EXPECT_EQ(p.steps[1].args, (std::vector<std::string>{"Mouse X", "-0.5"}));
  EXPECT_EQ(p.steps[1].frame, 20);
  EXPECT_EQ(p.steps[2].args, std::vector<std::string>{"Main Canvas/Play"});
  // at-time 0.5 at 60 fps is frame 30, after the frame-20 block.
  EXPECT_EQ(p.steps[3].frame, 30);
  EXPECT_EQ(p.steps[3].args,
            (std::vector<std::string>{"Door_03", "DoorMain", "UEI_TryToOpen", "1"}));
  EXPECT_EQ(p.steps[4].args, std::vector<std::string>{"Door opened"});
}

// Each of the eight lines is bad in its own way and gives exactly one error, in line order, so one
// parse reports them all. The last quote has no partner before the end of its line.
TEST(InputScriptParse, BadLinesNameTheirLine) {
  const ParsedScript p = ParseInputScript(
      "at 0\nkey Nope\nwiggle\naxis Horizontal fast\nclick\ncall A B\nquit now\nbutton \"Fire1\n",
      "s.txt", 60);
  EXPECT_EQ(p.errors,
            (std::vector<std::string>{
                "s.txt:1: frames count from 1: 'at' needs a whole number >= 1",
                "s.txt:2: unknown key 'Nope'", "s.txt:3: unknown action 'wiggle'",
                "s.txt:4: axis value 'fast' is not a number", "s.txt:5: click needs 1 argument(s)",
                "s.txt:6: call needs 3 to 4 argument(s)", "s.txt:7: quit needs 0 argument(s)",
                "s.txt:8: a quote is not closed"}));
}

TEST(InputScriptParse, FrameNumbersBeyondWhatARunReachesAreBadLines) {
  const ParsedScript p = ParseInputScript(
      "at 1e19\nat 9223372036854775807\nat-time 1e300\nat 3e33\nkey E\n"
      "at 9007199254740992\nat-time 1e15\ntimescale -1\ntimescale 101\ntimescale 0.25\n"
      "expect-active Panel maybe\nexpect-active \"Main Canvas/Panel\" true\n"
      "expect-field Door DoorMain door_state\nexpect-field Door Flap position [0, 1, 2]\n",
      "s.txt", 60);
  const std::string beyond = " is beyond the last frame a run can reach (frame 2^53)";
  EXPECT_EQ(p.errors, (std::vector<std::string>{"s.txt:1: at" + beyond, "s.txt:2: at" + beyond,
                                                "s.txt:3: at-time" + beyond, "s.txt:4: at" + beyond,
                                                "s.txt:7: at-time" + beyond,
                                                "s.txt:8: timescale needs a number from 0 to 100",
                                                "s.txt:9: timescale needs a number from 0 to 100",
                                                "s.txt:11: expect-active needs true or false",
                                                "s.txt:13: expect-field needs 4 argument(s)"}));
  ASSERT_EQ(p.steps.size(), 4u);
  EXPECT_EQ(p.steps[0].frame, 1) << "a refused header moves no line";
  EXPECT_EQ(p.steps[3].args, (std::vector<std::string>{"Door", "Flap", "position", "[0, 1, 2]"}));
  EXPECT_EQ(p.steps[3].frame, 9007199254740992);
}

/// Runs parsed lines against an engine, one frame per call of Step.
class ScriptRun : public ::testing::Test {
 protected:
  // The fixture is built anew for each test, so this registration is repeated within one process
  // and has to tolerate that.
  ScriptRun() { RegisterAllKinds(); }
  // Fails the test on a parse error, but a fatal assertion leaves only this function: the caller
  // goes on with no script set. The steps are moved into the script, and the feeder is set from a
  // plain pointer, so the script must stay alive while it is installed.
  void Load(const std::string& text) {
    ParsedScript p = ParseInputScript(text, "s.txt", 60);
    ASSERT_TRUE(p.errors.empty()) << p.errors[0];
    script = std::make_unique<InputScript>(std::move(p.steps), "s.txt");
    engine.set_inputFeeder(script.get());
  }
  void Step() { engine.Frame(1.0f / 60); }
  // Members are destroyed in reverse order, so the script goes before the engine. Clearing the
  // feeder first keeps the engine from holding a pointer to a dead script.
  ~ScriptRun() override { engine.set_inputFeeder(nullptr); }

  Engine engine;
  std::unique_ptr<InputScript> script;
};

// Four frames tell the kinds of input apart: press holds until its release line, key acts for a
// single frame, and an axis value stays until another line sets it. The value 3e38 still fits a
// float, so it gets through the parser and is limited to 1 when read.
TEST_F(ScriptRun, KeysWorkTheKeyboardsButtonsAndAxesAndAxisLinesHold) {
  Load(
      "press W\nkey E\naxis Mouse X 0.5\nat 2\nrelease W\nat 3\naxis Mouse X 0\n"
      "axis Horizontal 3e38\n");
  Step();
  const Input& input = engine.input();
  EXPECT_EQ(input.Axis("Vertical"), 1) << "press W walks";
  EXPECT_TRUE(input.ButtonPressed("Fire2")) << "key E uses";
  EXPECT_EQ(input.Axis("Mouse X"), 0.5f);
  Step();
  EXPECT_EQ(input.Axis("Vertical"), 0);
  EXPECT_FALSE(input.GetButton("Fire2"));
  EXPECT_EQ(input.Axis("Mouse X"), 0.5f) << "an axis line lasts until changed";
  Step();
  EXPECT_EQ(input.Axis("Mouse X"), 0);
  EXPECT_EQ(input.Axis("Horizontal"), 1) << "axis values are clamped";
  Step();
  EXPECT_EQ(input.Axis("Mouse X"), 0);
}

// The number 3 is accepted because it belongs to an enumerator, which the later check names as
// INACTION_CLOSE, while 42 belongs to none. Load has already asserted a clean parse, so the misfit
// shows up when the call runs in frame 3, not while reading the text. Each expect line sits one
// frame after the call it checks.
TEST_F(ScriptRun, CallsTakeAnEnumerationByNameOrValidNumber) {
  engine.CreateObject("Door").Add(*TypeRegistry::Global().FindKind("DoorMain"));
  Load(
      "call Door DoorMain SetDoorState OPENED\nat 2\n"
      "expect-field Door DoorMain door_state OPENED\ncall Door DoorMain SetDoorState 3\nat 3\n"
      "expect-field Door DoorMain door_state INACTION_CLOSE\ncall Door DoorMain SetDoorState 42\n");
  for (int i = 0; i < 3; ++i) Step();
  ASSERT_TRUE(script->failed());
  EXPECT_EQ(script->failure(),
            "s.txt:7: call Door DoorMain SetDoorState 42: the argument does not fit any "
            "'SetDoorState' of DoorMain");
}

// Frame 2 arrives although frame 1 stopped the time scale, because script lines are due by frame
// number and not by scaled time.
TEST_F(ScriptRun, TimescaleSetsTheGlobalTimeScale) {
  Load("timescale 0\nat 2\ntimescale 2.5\n");
  Step();
  EXPECT_EQ(engine.time().timeScale, 0);
  Step();
  EXPECT_EQ(engine.time().timeScale, 2.5f);
}

// CheckText compares the text as shown, without its colour tags, while CheckField compares the
// stored string with the tags in it. A failed check returns the actual state, so the script's
// author can see what differed.
TEST_F(ScriptRun, ChecksPassOrNameTheActualValue) {
  SceneObject& canvas = engine.CreateObject("Main Canvas");
  SceneObject& panel = engine.CreateObject("Panel", &canvas);
  Text* label = engine.CreateObject("Label", &panel).Add<Text>();
  label->text = "<color=#ff0000>Locked</color> 04";
  label->fontSize = 18;
  struct Case {
    std::string got;
    std::string want;
  };
  const Case cases[] = {
      {CheckText(engine, "Main Canvas/Panel/Label", "Locked 04"), ""},
      {CheckText(engine, "Main Canvas/Panel/Label", "Locked 03"), "it shows \"Locked 04\""},
      {CheckText(engine, "Main Canvas/Panel", "x"),
       "'Main Canvas/Panel' has no Text or Text3D component"},
      {CheckField(engine, "Main Canvas/Panel/Label", "Text", "fontSize", "18"), ""},
      {CheckField(engine, "Main Canvas/Panel/Label", "Text", "fontSize", "17"),
       "Text.fontSize is 18"},
      {CheckField(engine, "Main Canvas/Panel/Label", "Text", "text",
                  "<color=#ff0000>Locked</color> 04"),
       ""},
      {CheckField(engine, "Main Canvas/Panel/Label", "Text", "size", "1"),
       "Text has no field 'size'"},
      {CheckField(engine, "Nowhere", "Text", "text", "1"), "no object at 'Nowhere'"},
      {CheckActive(engine, "Main Canvas/Panel", true), ""},
      {CheckActive(engine, "Main Canvas/Panel", false), "it is active"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
  // The table's results were computed when the array was built, so this change does not affect
  // them. The panel's own flag stays set, which is why the message below blames a parent; the
  // label's text still matches, yet being hidden is enough to fail it.
  canvas.SetActive(false);
  EXPECT_EQ(CheckActive(engine, "Main Canvas/Panel", true),
            "it is inactive: a parent of it is inactive");
  EXPECT_EQ(CheckText(engine, "Main Canvas/Panel/Label", "Locked 04"),
            "'Main Canvas/Panel/Label' is hidden; its text is \"Locked 04\"");
}

// The expected text is judged by the type of the stored value. The float 0.8 widens to
// 0.800000011920929, yet "0.8" matches, so the comparison allows for float precision. The trailing
// space is part of the key.
TEST(ScriptChecks, SavedValuesByTheirType) {
  PrefsStore prefs;
  prefs.SetInt("GOT_PINS_SAVES", 1);
  prefs.SetFloat("volume", 0.8f);
  prefs.SetString("DoorRoad currentlanguage ", "2");
  EXPECT_EQ(CheckPref(prefs, "GOT_PINS_SAVES", "1"), "");
  EXPECT_EQ(CheckPref(prefs, "GOT_PINS_SAVES", "2"), "it holds the int 1");
  EXPECT_EQ(CheckPref(prefs, "volume", "0.8"), "");
  EXPECT_EQ(CheckPref(prefs, "volume", "1"), "it holds the float 0.800000011920929");
  EXPECT_EQ(CheckPref(prefs, "DoorRoad currentlanguage ", "2"), "");
  EXPECT_EQ(CheckPref(prefs, "missing", "2"), "the save has no key \"missing\"");
  EXPECT_EQ(CheckNoPref(prefs, "missing"), "");
  EXPECT_EQ(CheckNoPref(prefs, "DoorRoad currentlanguage "), "it holds the string \"2\"");
}

// A value may follow its option as the next word or after an equals sign, but a plain switch such
// as --headless refuses one.
TEST(Options, ValuesAndErrors) {
  ParsedOptions p = ParseOptions({"--headless", "--frames", "120", "--fps=30", "--ads", "nofill",
                                  "--seed", "7", "--log-frames", "--until-scene", "MainMenu"});
  ASSERT_EQ(p.error, "");
  EXPECT_EQ(p.options.mode, Options::Mode::Headless);
  EXPECT_EQ(*p.options.frames, 120);
  EXPECT_DOUBLE_EQ(p.options.fps, 30);
  EXPECT_EQ(p.options.ads, AdsMode::NoFill);
  EXPECT_EQ(*p.options.seed, 7u);
  EXPECT_TRUE(p.options.logFrames);
  // The directory after --check is optional: without it the content stays empty, and otherwise the
  // next word is taken.
  p = ParseOptions({"--check"});
  EXPECT_EQ(p.options.mode, Options::Mode::Check);
  EXPECT_EQ(p.options.content, "");
  p = ParseOptions({"--check", "some/dir", "--log", "x"});
  EXPECT_EQ(p.options.content, "some/dir");
  // A word that starts with a dash still counts as the value, so "--frames -1" fails on its range
  // and not as a missing value. The refused seed is 2^32, one more than the largest 32-bit number.
  for (const auto& [args, error] : std::vector<std::pair<std::vector<std::string>, std::string>>{
           {{"--bogus"}, "unknown option '--bogus'"},
           {{"--frames"}, "--frames needs a value"},
           {{"--frames", "-1"}, "--frames needs a whole number >= 0"},
           {{"--fps", "0"}, "--fps needs a number from 1 to 1000"},
           {{"--ads", "maybe"}, "--ads needs fill, nofill or skip"},
           {{"--seed", "4294967296"}, "--seed needs a whole number 0..4294967295"},
           {{"--headless=yes"}, "--headless takes no value"},
       }) {
    EXPECT_EQ(ParseOptions(args).error, error);
  }
}

}  // namespace
}  // namespace hg
