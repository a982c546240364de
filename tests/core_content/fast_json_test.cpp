// The fast reading of content JSON against the exact reader: it must give the exact reader's
// tree or step aside (nothing), never accept what the exact reader refuses, and it must take
// the shipped content (else it pays nothing).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/content/fast_json.h"
#include "core/content/json_file.h"

namespace hg::test {
namespace {

// Puts one fault on each line, so that two lists can be compared, order included, as a single
// string.
std::string Faults(const std::vector<ContentFault>& faults) {
  std::string out;
  for (const ContentFault& f : faults) out += f.ToString() + "\n";
  return out;
}

// The fast reading agrees with the exact one, and ParseContentJson answers as the exact reader.
void ExpectAgrees(const std::string& text) {
  // The exact reader's answer is the yardstick for both other readings. Its faults are kept in a
  // list of their own to be compared with those of ParseContentJson at the end.
  std::vector<ContentFault> exact_faults;
  const auto exact = ParseContentJsonExact(text, "scenes/S.json", exact_faults);
  const auto fast = ReadCleanJsonFast(text);
  // An empty result is allowed for any text here, as it just means that the exact reader has to do
  // the work.
  if (fast.has_value()) {
    ASSERT_TRUE(exact.has_value()) << "fast reading took what the exact reader refuses:\n"
                                   << text << "\n"
                                   << Faults(exact_faults);
    EXPECT_EQ(*fast, *exact) << text;
    // Equality alone is too weak: the JSON library treats 1 and 1.0 as equal, and 0.0 and -0.0
    // too. The written form tells them apart.
    EXPECT_EQ(fast->dump(), exact->dump()) << text;
  }
  std::vector<ContentFault> faults;
  const auto tree = ParseContentJson(text, "scenes/S.json", faults);
  EXPECT_EQ(tree.has_value(), exact.has_value()) << text;
  if (tree && exact) {
    EXPECT_EQ(*tree, *exact) << text;
  }
  // Checked for accepted texts as well, so taking the fast way can neither add nor lose a fault.
  EXPECT_EQ(Faults(faults), Faults(exact_faults)) << text;
}

TEST(FastJsonTest, EdgesOfTheGrammarAgreeWithTheExactReader) {
  // Mixes valid and invalid texts around points where two readers easily differ: integers at and
  // just past the 64-bit limits, numbers too large for a float or a double, lone and paired
  // surrogates, malformed UTF-8, repeated keys and deep nesting. The text with a NUL gives its
  // length of 3, as the string would otherwise end before that byte.
  const std::vector<std::string> texts = {
      "",
      " ",
      "{}",
      "[]",
      "null",
      "0",
      "-0",
      "-0.0",
      "1.",
      "01",
      "1e5",
      "1E+2",
      "-1e-5",
      "1e-400",
      "0e99999",
      "1e39",
      "-3.5e38",
      "3.4e38",
      "1e400",
      "18446744073709551615",
      "18446744073709551616",
      "-9223372036854775808",
      "-9223372036854775809",
      "123456789012345678901234567890",
      "\xEF\xBB\xBF{}",
      std::string("{}\0", 3),
      "{} x",
      "{}}",
      "[1,]",
      "{\"a\":1,}",
      "{\"a\" 1}",
      "{'a':1}",
      "[\"\\ud800\"]",
      "[\"\\udc00\\ud800\"]",
      "[\"\\ud83d\\ude00\"]",
      "[\"a\\u0000b\"]",
      "[\"\xed\xa0\x80\"]",
      "[\"\xc0\xaf\"]",
      "[\"\xff\"]",
      "[\"tab\there\"]",
      "[\"\x7f\"]",
      "[\"\\x\"]",
      "{\"a\":1,\"a\":1}",
      "{\"a\":{\"b\":1},\"c\":[{\"d\":1,\"d\":2}]}",
      "[true,false,null]",
      "[tru]",
      "[nul]",
      "NaN",
      "[Infinity]",
      "\t[\n]\r",
      "{\"a/b~c\": [1e39]}",
      std::string(512, '[') + std::string(512, ']'),
      std::string(513, '[') + std::string(513, ']'),
      std::string(1100, '[') + std::string(1100, ']'),
      std::string(300, '{'),
  };
  for (const std::string& text : texts) ExpectAgrees(text);
}

// Byte changes of a small scene: breaking it in every way a damaged file can be broken.
TEST(FastJsonTest, DamagedTextsAgreeWithTheExactReader) {
  const std::string scene =
      R"({"name": "S", "objects": [{"id": 1, "name": "A", "tag": "Loot", "transform":
      {"position": [0, 1.5, -2e3], "rotation": [0, 90, 0]}, "components": [{"kind": "Probe",
      "label": "caf\u00e9 \"x\"", "list": [1, 2, 3], "on": true, "none": null}],
      "children": [{"name": "B", "active": false}]}], "x": {"y": [[], {}]}})";
  // Holds the characters that carry meaning in JSON, plus the two bytes of one UTF-8 letter, which
  // are invalid when they stand alone, and a control character, which a string may not hold
  // unescaped.
  const std::string alphabet = "{}[]:,\"\\ 0123456789.eE+-tfnlu\xc3\xa9\x01";
  // The fixed seed repeats the same damage in each run. Taking remainders of the raw output,
  // rather than using a library distribution, keeps the choices from depending on the standard
  // library.
  std::mt19937 random(20240611);
  for (int round = 0; round < 3000; ++round) {
    std::string text = scene;
    // One to three edits, each of which replaces a byte, inserts one or erases up to four.
    const int edits = 1 + static_cast<int>(random() % 3);
    for (int e = 0; e < edits; ++e) {
      const size_t at = random() % text.size();
      const char c = alphabet[random() % alphabet.size()];
      switch (random() % 3) {
        case 0:
          text[at] = c;
          break;
        case 1:
          text.insert(text.begin() + static_cast<std::ptrdiff_t>(at), c);
          break;
        default:
          text.erase(at, 1 + random() % 4);
          break;
      }
      // The next edit takes a remainder by the text's size, which must not be zero.
      if (text.empty()) text = "{";
    }
    ExpectAgrees(text);
    // A failed ASSERT leaves only ExpectAgrees, not this loop, so the loop has to stop itself or
    // it would report thousands of follow-up failures.
    if (::testing::Test::HasFailure()) return;
  }
}

TEST(FastJsonTest, ShippedContentTakesTheFastReading) {
  size_t files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(HG_CONTENT_DIR)) {
    if (entry.path().extension() != ".json") continue;
    // Binary mode keeps line endings as they are, so both readers get the file's exact bytes.
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    ExpectAgrees(text.str());
    // Where the fast reading is not available, the files are still checked for agreement.
    if (FastJsonAvailable()) {
      EXPECT_TRUE(ReadCleanJsonFast(text.str()).has_value()) << entry.path();
    }
    ++files;
  }
  // Guards against a wrong or empty folder, for which the loop would pass without testing
  // anything.
  EXPECT_GT(files, 10u);
}

}  // namespace
}  // namespace hg::test
