/*
 * Checks which addresses are handed to the desktop's opener and how a program is started. The link
 * tests swap the launcher for a lambda that records the call, so no browser opens and the argument
 * list can be compared word for word, while LogCapture holds what was logged. The last test starts
 * real processes and looks for their effect on disk.
 */
#include "core/services/link_opener.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "core/log/log.h"
#include "core/services/process_spawn.h"
#include "tests/core_services/temp_folder.h"

namespace hg::test {
namespace {

struct LinkCase {
  const char* url;
  bool opened;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LinkCase; failures then show the address instead of raw bytes.
void PrintTo(const LinkCase& c, std::ostream* os) {
  *os << '"' << c.url << '"';
}

class LinkTableTest : public ::testing::TestWithParam<LinkCase> {};

TEST_P(LinkTableTest, OnlyProperHttpAddressesReachTheOpenerAsOneArgument) {
  const LinkCase& c = GetParam();
  LogCapture log;
  std::vector<std::vector<std::string>> launched;
  LinkOpener links;
  links.set_launcher([&](const std::vector<std::string>& argv) {
    launched.push_back(argv);
    return true;
  });
  EXPECT_EQ(links.OpenLink(c.url), c.opened);
  // An accepted address gives one launch and a silent log. A refused one gives no launch and a
  // single warning, kept to one line even when the address holds a line break.
  if (c.opened) {
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", c.url}));
    EXPECT_TRUE(log.entries().empty());
  } else {
    EXPECT_TRUE(launched.empty());
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].level, LogLevel::Warning);
    EXPECT_EQ(log.entries()[0].text.find('\n'), std::string::npos) << "no forged log lines";
  }
}

// The scheme may be in capitals, and a user name or port is allowed. Refused are other schemes, a
// missing host, a leading dash, and spaces, quotes, backquotes or line breaks in the address.
const LinkCase kLinks[] = {
    {"http://example.com", true},
    {"https://example.com/hollowgate/privacy?lang=en#top", true},
    {"HTTPS://Example.com/", true},
    {"https://user@example.com:8080/path", true},
    {"https://example.com/$(id)", true},  // harmless: no shell ever sees it
    {"file:///etc/passwd", false},
    {"javascript:alert(1)", false},
    {"https://x; rm -rf /", false},
    {"https://example.com/`id`/$(touch x)", false},
    {"https://example.com/`id`", false},
    {"https://example.com/\"onload", false},
    {"https://example.com/a\nb", false},
    {"https://", false},
    {"https:///path", false},
    {"http:example.com", false},
    {"ftp://example.com", false},
    {"-https://example.com", false},
    {"", false},
};
INSTANTIATE_TEST_SUITE_P(Addresses, LinkTableTest, ::testing::ValuesIn(kLinks));

TEST(LinkOpenerTest, HeadlessLogsTheAddressInsteadOfOpeningIt) {
  LogCapture log;
  LinkOpener links;
  links.settings().headless = true;
  bool launched = false;
  links.set_launcher([&](const std::vector<std::string>&) { return launched = true; });
  // Headless still returns true: writing the address to the log counts as success.
  EXPECT_TRUE(links.OpenStorePage("com.example.hollowgate"));
  EXPECT_FALSE(launched);
  EXPECT_TRUE(log.Has(LogLevel::Info,
                      "Open link: https://example.com/hollowgate/store/com.example.hollowgate"));
  // The prefix adds 20 characters to a run already at the limit, so length alone refuses an
  // otherwise plain address.
  EXPECT_FALSE(
      IsOpenableLink(std::string("https://example.com/") + std::string(kMaxLinkLength, 'a')));
}

TEST(ProcessSpawnTest, ArgumentsReachTheProgramVerbatimWithoutAShell) {
  TempFolder folder;
  // A shell would split this at the semicolon and run the touch commands; passed as one argument,
  // it is simply an odd file name.
  const std::string odd = folder.File("a b; touch pwned $(touch pwned2) `touch pwned3`");
  std::string error;
  ASSERT_TRUE(SpawnDetached({"touch", odd}, &error)) << error;
  // Waiting for the child to finish, not timing it.
  for (int i = 0; i < 500 && !std::filesystem::exists(odd); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(std::filesystem::exists(odd));
  EXPECT_FALSE(std::filesystem::exists("pwned"));
  EXPECT_FALSE(std::filesystem::exists(folder.File("pwned2")));
  // A program that cannot be found must be reported to the caller with a reason, and an empty
  // argument list, which names no program, must fail as well.
  EXPECT_FALSE(SpawnDetached({"hg-no-such-program-here"}, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(SpawnDetached({}, &error));
}

}  // namespace
}  // namespace hg::test
