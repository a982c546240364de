// The recorder's line writer (a table of applied input → script lines, each read back by the
// script parser) and its file: refusals at start-up, the file moved into place at the end, and a
// write that fails during the run.

#include <sys/resource.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/desktop/input_recorder.h"
#include "app/desktop/record_lines.h"
#include "app/headless/input_script.h"

namespace hg {
namespace {

namespace fs = std::filesystem;
using Kind = InputAction::Kind;

InputAction KeyDown(Key k) {
  return {Kind::PressKey, k};
}
InputAction KeyUp(Key k) {
  return {Kind::ReleaseKey, k};
}
InputAction ButtonDown(std::string_view b) {
  return {Kind::PressButton, Key::None, b};
}
InputAction ButtonUp(std::string_view b) {
  return {Kind::ReleaseButton, Key::None, b};
}
InputAction Axis(std::string_view name, float v) {
  return {Kind::SetAxis, Key::None, name, v};
}
InputAction Pointer(float x, float y) {
  return {Kind::Pointer, Key::None, {}, 0, Vec2{x, y}};
}

struct Frame {
  std::vector<InputAction> actions;
  Vec2 delta;
  std::vector<RecordedScriptLine> script;
};

struct LinesCase {
  const char* name;
  std::vector<Frame> frames;  // frames 1, 2, ... on a 640x480 screen
  std::string lines;          // after the first frame's `screen 640 480`
  friend void PrintTo(const LinesCase& c, std::ostream* os) { *os << c.name; }
};

std::string Record(const std::vector<Frame>& frames) {
  RecordLines writer;
  std::string out;
  int64_t frame = 0;
  for (const Frame& f : frames) {
    for (const InputAction& a : f.actions) writer.Add(a);
    writer.EndFrame(++frame, {f.delta, {640, 480}, f.script}, out);
  }
  return out;
}

const std::vector<LinesCase>& Cases() {
  static const std::vector<LinesCase> kCases = {
      // The window's keyboard sends the key, its button and its axis; the key alone replays all.
      {"KeyWithItsButtonAndAxis",
       {{{KeyDown(Key::E), ButtonDown("Fire2"), KeyDown(Key::W), Axis("Vertical", 1)}},
        {{KeyUp(Key::W), Axis("Vertical", 0), KeyUp(Key::E), ButtonUp("Fire2")}}},
       "press E\npress W\nat 2\nrelease W\nrelease E\n"},
      // Opposite keys: the mapping's 0 is what the replayed keys give too.
      {"OppositeKeysCancel",
       {{{KeyDown(Key::A), Axis("Horizontal", -1), KeyDown(Key::D), Axis("Horizontal", 0)}}},
       "press A\npress D\n"},
      // The left mouse button: pointer, Mouse0 and Fire1, which no key explains.
      {"MouseClick",
       {{{Pointer(120, 239), KeyDown(Key::Mouse0), ButtonDown("Fire1")}},
        {{Pointer(120, 239), KeyUp(Key::Mouse0), ButtonUp("Fire1")}}},
       "mouse 120 239\npress Mouse0\nhold Fire1\nat 2\nrelease Mouse0\nunhold Fire1\n"},
      // Only the last position of a frame counts; a still pointer writes nothing.
      {"PointerMoves",
       {{{Pointer(1, 2), Pointer(10.5f, 20.25f)}}, {{Pointer(10.5f, 20.25f)}}, {{Pointer(0, 0)}}},
       "mouse 10.5 20.25\nat 3\nmouse 0 0\n"},
      // A touch stick held at a value writes it once, and lets go with 0.
      {"HeldAxis",
       {{{Axis("Horizontal", 0.25f), Axis("Vertical", -0.5f)}},
        {{Axis("Horizontal", 0.25f)}},
        {{Axis("Horizontal", 0), Axis("Vertical", 0)}}},
       "axis Horizontal 0.25\naxis Vertical -0.5\nat 3\naxis Horizontal 0\naxis Vertical 0\n"},
      // Look: the frame's delta, back to 0 on the first still frame.
      {"PointerAxes",
       {{{}, {1.5f, -0.3f}}, {{}, {1.5f, -0.3f}}, {{}, {}}, {{}, {}}},
       "axis Mouse X 1.5\naxis Mouse Y -0.3\nat 3\naxis Mouse X 0\naxis Mouse Y 0\n"},
      {"Wheel",
       {{{{Kind::Scroll, Key::None, {}, 1}}}, {}},
       "axis Mouse ScrollWheel 0.1\nat 2\naxis Mouse ScrollWheel 0\n"},
      // The touch pause button: Escape (its "Cancel" comes with it) and "Pause", which does not.
      {"PauseButton",
       {{{KeyDown(Key::Escape), ButtonDown("Pause")}}},
       "press Escape\nhold Pause\n"},
      // A button of its own right after a key is still written (a gamepad's Fire2 after Space).
      {"ButtonAfterUnrelatedKey",
       {{{KeyDown(Key::Space), ButtonDown("Fire2")}}},
       "press Space\nhold Fire2\n"},
      // Key names as scripts know them; a tap within one frame keeps its order.
      {"KeyNames",
       {{{KeyDown(Key::Keypad5), KeyUp(Key::Keypad5), KeyDown(Key::Return), KeyDown(Key::Alpha7),
          KeyDown(Key::UpArrow), KeyDown(Key::KeypadEnter)}}},
       "press Keypad5\nrelease Keypad5\npress Return\npress 7\npress UpArrow\npress KeypadEnter\n"},
      // Window events write nothing; the script's lines follow the device's.
      {"ScriptLinesAfterDevice",
       {{{{Kind::FocusLost}, {Kind::Touch}, KeyDown(Key::F)}, {}, {{1, "call Master X Y"}}},
        {{}, {}, {{2, "expect-log \"a b\""}}}},
       "press F\ncall Master X Y\nat 2\nexpect-log \"a b\"\n"},
  };
  return kCases;
}

class RecordLinesTable : public ::testing::TestWithParam<LinesCase> {};

TEST_P(RecordLinesTable, WritesTheLinesTheScriptReplays) {
  const LinesCase& c = GetParam();
  const std::string out = Record(c.frames);
  EXPECT_EQ(out, "at 1\nscreen 640 480\n" + c.lines);
  const ParsedScript parsed = ParseInputScript(out, c.name, 60);
  for (const std::string& e : parsed.errors) ADD_FAILURE() << e;
}

INSTANTIATE_TEST_SUITE_P(Cases, RecordLinesTable, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RecordLines, StillFramesWriteNothingAndResizesWriteTheScreen) {
  RecordLines writer;
  std::string out;
  writer.EndFrame(1, {{}, {640, 480}, {}}, out);
  writer.EndFrame(2, {{}, {640, 480}, {}}, out);
  writer.EndFrame(3, {{}, {480, 640}, {}}, out);
  EXPECT_EQ(out, "at 1\nscreen 640 480\nat 3\nscreen 480 640\n");
}

TEST(RecordLines, NumbersReadBackAsTheSameFloat) {
  for (const float v : {0.1f * 3, 1e-7f, -123.456f, 640.0f, 0.3f, 1000.0f / 3}) {
    const std::string text = ScriptNumber(v);
    EXPECT_EQ(std::strtof(text.c_str(), nullptr), v) << text;
  }
  EXPECT_EQ(ScriptNumber(640), "640");
}

class RecorderFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("hg_record_" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::vector<fs::path> Files() const {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir_)) out.push_back(e.path().filename());
    return out;
  }
  fs::path dir_;
};

TEST_F(RecorderFiles, UnwritablePathsAreRefusedBeforeAnythingIsWritten) {
  const std::string script = (dir_ / "drive.txt").string();
  std::ofstream(script) << "key E\n";
  const struct {
    std::string path;
    const char* says;
  } kRefused[] = {
      {(dir_ / "missing" / "run.txt").string(), "No such file or directory"},
      {dir_.string(), "it is a folder"},
      {script, "it is the --script file"},
      {(dir_ / "." / "drive.txt").string(), "it is the --script file"},
      {"", "needs a file name"},
  };
  for (const auto& r : kRefused) {
    InputRecorder recorder;
    std::string error;
    EXPECT_FALSE(recorder.Open(r.path, script, error)) << r.path;
    EXPECT_NE(error.find(r.says), std::string::npos) << error;
    EXPECT_FALSE(recorder.open());
  }
  EXPECT_EQ(Files(), std::vector<fs::path>{"drive.txt"});  // no temporary file left behind
}

TEST_F(RecorderFiles, FinishMovesTheRecordingIntoPlace) {
  const std::string path = (dir_ / "run.txt").string();
  std::ofstream(path) << "an older recording\n";
  InputRecorder recorder;
  std::string error;
  ASSERT_TRUE(recorder.Open(path, "", error)) << error;
  recorder.WriteHeader({"content", "Hall", 7, 30, "", false, ""});
  recorder.Add(KeyDown(Key::E));
  recorder.EndFrame(1, {}, {640, 480});
  EXPECT_TRUE(fs::exists(recorder.tempPath()));
  ASSERT_TRUE(recorder.Finish(12, error)) << error;
  EXPECT_EQ(Files(), std::vector<fs::path>{"run.txt"});
  std::stringstream text;
  text << std::ifstream(path).rdbuf();
  const std::string s = text.str();
  EXPECT_NE(s.find("# seed 7, scene Hall, content "), std::string::npos) << s;
  EXPECT_NE(s.find("--scene Hall --seed 7 --fps 30 --script " + path), std::string::npos) << s;
  EXPECT_NE(s.find("at 1\nscreen 640 480\npress E\nat 12\nquit\n"), std::string::npos) << s;
  const ParsedScript parsed = ParseInputScript(s, path, 30);
  EXPECT_TRUE(parsed.errors.empty());
}

TEST_F(RecorderFiles, AnUnfinishedRecordingWithoutFramesLeavesNothing) {
  {
    InputRecorder recorder;
    std::string error;
    ASSERT_TRUE(recorder.Open((dir_ / "run.txt").string(), "", error)) << error;
    recorder.WriteHeader({});
  }
  EXPECT_TRUE(Files().empty());
}

// A file that cannot grow (a full disk): the error is said, the part written is kept and the
// target is not replaced by an incomplete recording.
TEST_F(RecorderFiles, AWriteThatFailsKeepsThePartAndSaysWhere) {
  const std::string path = (dir_ / "run.txt").string();
  InputRecorder recorder;
  std::string error;
  ASSERT_TRUE(recorder.Open(path, "", error)) << error;
  recorder.WriteHeader({});
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  const auto previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  small.rlim_cur = 2048;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  for (int frame = 1; frame <= 400; ++frame) {
    recorder.Add(KeyDown(Key::W));
    recorder.Add(KeyUp(Key::W));
    recorder.EndFrame(frame, {}, {640, 480});
  }
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, previous);
  EXPECT_FALSE(recorder.Finish(400, error));
  EXPECT_NE(error.find("cannot write the recording '" + path + "'"), std::string::npos) << error;
  EXPECT_NE(error.find("is in '" + recorder.tempPath() + "'"), std::string::npos) << error;
  EXPECT_FALSE(fs::exists(path));
  EXPECT_TRUE(fs::exists(recorder.tempPath()));
}

}  // namespace
}  // namespace hg
