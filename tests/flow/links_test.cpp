// Outside links of the menus and the level list's scrolling by the unlocked count.

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/ui/scrollbar.h"
#include "flow/game_links.h"
#include "flow/set_scroll.h"
#include "flow/social_buttons.h"
#include "flow/swipe_menu.h"
#include "tests/flow/play_flow_fixture.h"

namespace hg::test::playflow {
namespace {

// The text the link service logs when it opens an address; the tests recognise an opened link by
// this entry.
std::string Opened(const std::string& url) {
  return "Open link: " + url;
}

// ---------------------------------------------------------------- social buttons

struct SocialCase {
  const char* name;
  socialButtons button;
  bool privacy;  // opens the privacy page, else the social page
};

// GoogleTest finds this by argument-dependent lookup and prints the name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const SocialCase& c, std::ostream* os) {
  *os << c.name;
}

class LinksSocial : public PlayFlowTest, public ::testing::WithParamInterface<SocialCase> {};

TEST_P(LinksSocial, EachButtonOpensItsPageThroughTheLinkService) {
  const SocialCase& c = GetParam();
  SocialButton& button = Make<SocialButton>("Button");
  button._socialButtons = c.button;
  button.OnClick();
  const LinkSettings& s = links.settings();
  EXPECT_EQ(log.Count(Opened(c.privacy ? s.privacyPolicy : s.socialPage)), 1);
  // Together with the count above, this rules out a second link or a warning next to the expected
  // entry.
  EXPECT_EQ(log.entries().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Buttons, LinksSocial,
                         ::testing::ValuesIn(std::vector<SocialCase>{
                             {"facebook", socialButtons::facebook, false},
                             {"youTube", socialButtons::youTube, false},
                             {"instaGram", socialButtons::instaGram, false},
                             {"privacyPolicy", socialButtons::privacyPolicy, true},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayFlowTest, ASocialButtonOutsideTheFourValuesOpensNothing) {
  SocialButton& button = Make<SocialButton>("Button");
  // The cast makes a value that none of the named buttons has; the click must then log nothing at
  // all, not even a warning.
  button._socialButtons = static_cast<socialButtons>(7);
  button.OnClick();
  EXPECT_TRUE(log.entries().empty());
}

TEST_F(PlayFlowTest, CrossPromotionOpensItsLinkOrTheSettingAndRefusesOtherSchemes) {
  Crosspromotion& promo = Make<Crosspromotion>("Promo");
  promo.promoLink = "https://example.org/game";
  promo.OnCrossPromolink();
  EXPECT_TRUE(log.Has(LogLevel::Info, Opened("https://example.org/game")));
  // An empty link is not an error: the button falls back to the promoted game of the link
  // settings.
  promo.promoLink.clear();
  promo.OnCrossPromolink();
  EXPECT_TRUE(log.Has(LogLevel::Info, Opened(links.settings().promotedGame)));
  // Emptied so that the single entry counted below can only come from the refused address.
  log.Clear();
  promo.promoLink = "file:///etc/passwd";
  promo.OnCrossPromolink();
  ASSERT_EQ(log.entries().size(), 1u);
  EXPECT_EQ(log.entries()[0].level, LogLevel::Warning) << "refused, not opened";
}

// ---------------------------------------------------------------- the links setting

class LinksFromContent : public PlayFlowTest {
 protected:
  // Leaves out the inherited set-up, because a test here must write its links asset before the
  // content is opened; OpenWith does both in that order.
  void SetUp() override {}
  /// Opens the content with `assets` as its links asset file; returns the open faults.
  std::vector<std::string> OpenWith(const std::string& assets) {
    content.Write("assets/links.json", assets);
    std::vector<ContentFault> faults;
    library = ContentLibrary::Open(content.path(), faults);
    SceneService::Of(engine).set_content(library.get());
    std::vector<std::string> texts;
    // Faults are returned as text so that a test can check the path and the message an editor of
    // the content would see.
    for (const ContentFault& f : faults) texts.push_back(f.ToString());
    return texts;
  }
};

TEST_F(LinksFromContent, TheContentsAddressesReplaceTheServicesOnesTheyName) {
  EXPECT_TRUE(OpenWith(R"({"assets": [{"name": "GameLinks", "kind": "GameLinks",
      "socialPage": "https://example.org/social", "privacyPolicy": "http://example.org/privacy"}]})")
                  .empty());
  const LinkSettings current = CurrentGameLinks();
  EXPECT_EQ(current.socialPage, "https://example.org/social");
  EXPECT_EQ(current.privacyPolicy, "http://example.org/privacy");
  EXPECT_EQ(current.moreGames, links.settings().moreGames) << "not named: the service's";
  // The button keeps its default value, which leads to the social page, so this shows that a click
  // uses the content's address and not the service's.
  Make<SocialButton>("Button").OnClick();
  EXPECT_TRUE(log.Has(LogLevel::Info, Opened("https://example.org/social")));
}

TEST_F(LinksFromContent, AnAddressThatIsNotHttpOrHttpsIsAContentFault) {
  // The j delimiter is needed because the address ends in a bracket followed by a quote, which
  // would close a plain raw string too early.
  const std::vector<std::string> faults = OpenWith(R"j({"assets": [
      {"name": "GameLinks", "kind": "GameLinks", "moreGames": "javascript:alert(1)"}]})j");
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_NE(faults[0].find("/moreGames: expected an http or https address"), std::string::npos)
      << faults[0];
  // The faulty address is reported and also dropped: the service's own address stays in use.
  EXPECT_EQ(CurrentGameLinks().moreGames, links.settings().moreGames);
}

// ---------------------------------------------------------------- scrolling

struct ScrollCase {
  int unlocked;
  std::optional<float> bar;      // the scroll bar's value; nothing: left alone
  std::optional<float> panel_x;  // SetScroll's x; nothing: left alone
};

// Names the unlocked count in failure messages, since these cases carry no label of their own.
void PrintTo(const ScrollCase& c, std::ostream* os) {
  *os << "LevelUnlocked " << c.unlocked;
}

class LinksScroll : public PlayFlowTest, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(LinksScroll, TheListComesToTheRegionOfTheUnlockedCount) {
  const ScrollCase& c = GetParam();
  prefs.SetInt("LevelUnlocked", c.unlocked);
  SceneObject& bar_object = engine.CreateObject("Scrollbar");
  Scrollbar& bar = *bar_object.Add<Scrollbar>();
  // No case expects 0.5, so finding it afterwards means that the menu left the bar alone.
  bar.set_value(0.5f);
  swipe_menu& menu = Make<swipe_menu>("Content");
  menu.scrollbar = &bar_object;
  // Four entries spread evenly from 0 to 1 give steps of a third, which is what the check of
  // menu.pos at the end expects for every unlocked count.
  for (int i = 0; i < 4; ++i) engine.CreateObject("Level", &menu.sceneObject());

  // SetScroll is added while the panel is hidden, so it becomes active only at SetActive, with the
  // count and the start position already in place.
  SceneObject& panel = Hidden("Panel");
  panel.transform().set_localPosition({5, 6, 7});
  panel.Add<SetScroll>();
  panel.SetActive(true);

  Frames(2);
  EXPECT_FLOAT_EQ(bar.value(), c.bar.value_or(0.5f));
  const Vec3 p = panel.transform().localPosition();
  // A move replaces the whole local position, so y and z drop from 6 and 7 to 0. Without a move
  // the start values remain.
  if (c.panel_x) {
    EXPECT_EQ(p.x, *c.panel_x);
    EXPECT_EQ(p.y, 0);
    EXPECT_EQ(p.z, 0);
  } else {
    EXPECT_EQ(p.x, 5) << "left where it is";
    EXPECT_EQ(p.y, 6);
  }
  EXPECT_EQ(menu.pos, (std::vector<float>{0, 1.0f / 3, 2.0f / 3, 1}));
}

// From 0 to 9 the bar stands at 0.11 times the count, such as 0.44 for 4; outside that range it is
// left alone. The panel moves in regions: up to 4, including -1, it goes to 1650, for 5 to 8 to
// 750, for 9 and 10 to -420, and from 12 on to -1250. A count of 11 belongs to no region, so
// nothing moves.
INSTANTIATE_TEST_SUITE_P(Unlocked, LinksScroll,
                         ::testing::ValuesIn(std::vector<ScrollCase>{
                             {0, 0.f, 1650.f},
                             {1, 0.11f, 1650.f},
                             {4, 0.44f, 1650.f},
                             {5, 0.55f, 750.f},
                             {8, 0.88f, 750.f},
                             {9, 0.99f, -420.f},
                             {10, std::nullopt, -420.f},
                             {11, std::nullopt, std::nullopt},
                             {12, std::nullopt, -1250.f},
                             {40, std::nullopt, -1250.f},
                             {-1, std::nullopt, 1650.f},
                         }));

TEST_F(PlayFlowTest, SwipeMenuHoldsTheBarEveryFrameUpToNineAndSetScrollActsOncePerEnabling) {
  prefs.SetInt("LevelUnlocked", 3);
  SceneObject& bar_object = engine.CreateObject("Scrollbar");
  Scrollbar& bar = *bar_object.Add<Scrollbar>();
  swipe_menu& menu = Make<swipe_menu>("Content");
  menu.scrollbar = &bar_object;
  SetScroll& scroll = Make<SetScroll>("Panel");
  // Lets both components act once, so the changes that follow count as the player's own.
  Frames(1);
  // The next frame must pull the bar back to 3 times 0.11, while the panel, moved by hand as well,
  // stays at 0.
  bar.set_value(0.9f);  // the player drags
  scroll.transform().set_localPosition({0, 0, 0});
  Frames(1);
  EXPECT_FLOAT_EQ(bar.value(), 0.33f) << "held in place";
  EXPECT_EQ(scroll.transform().localPosition().x, 0) << "free after the enabling";
  // Switching the component off and on counts as a new enabling, and the panel moves during that
  // call, before another frame runs.
  scroll.set_enabled(false);
  scroll.set_enabled(true);
  EXPECT_EQ(scroll.transform().localPosition().x, 1650);
}

}  // namespace
}  // namespace hg::test::playflow
