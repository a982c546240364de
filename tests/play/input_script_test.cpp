#include <gtest/gtest.h>

#include "app/headless/input_script.h"
#include "app/headless/options.h"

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
  EXPECT_EQ(p.steps[0].frame, 1);
  EXPECT_EQ(p.steps[1].args, (std::vector<std::string>{"Mouse X", "-0.5"}));
  EXPECT_EQ(p.steps[1].frame, 20);
  EXPECT_EQ(p.steps[2].args, std::vector<std::string>{"Main Canvas/Play"});
  // at-time 0.5 at 60 fps is frame 30, after the frame-20 block.
  EXPECT_EQ(p.steps[3].frame, 30);
  EXPECT_EQ(p.steps[3].args,
            (std::vector<std::string>{"Door_03", "DoorMain", "UEI_TryToOpen", "1"}));
  EXPECT_EQ(p.steps[4].args, std::vector<std::string>{"Door opened"});
}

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
  p = ParseOptions({"--check"});
  EXPECT_EQ(p.options.mode, Options::Mode::Check);
  EXPECT_EQ(p.options.content, "");
  p = ParseOptions({"--check", "some/dir", "--log", "x"});
  EXPECT_EQ(p.options.content, "some/dir");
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
