/*
 * Checks that the mission manager replaces the scene's player with a copy of the character
 * selected in the prefs, and that it switches the level between a crash sequence and play. A test
 * opens the roster and stores the index first, then builds the manager and steps one frame before
 * looking at the result. An index outside the roster, or no roster at all, must leave the scene's
 * player in place and log a warning. The switching test reads the player after that frame, because
 * the copy does not stand in for the scene's player until then.
 */
#include "story/mission_manager.h"

#include <climits>
#include <memory>
#include <optional>

#include "core/content/content_library.h"
#include "core/content/scene_service.h"
#include "tests/story/story_fixture.h"

namespace hg::test {
namespace {

/// The fixture content: a roster of three characters (story_scout, story_warden,
/// story_ranger), each template placed at (9, 9, 9) turned 45 degrees.
class MissionManagerTest : public StoryTest {
 protected:
  // Opens the fixture content and hands a raw pointer to the engine's scene service, while this
  // fixture keeps the ownership. A failed assertion here returns from the helper only, so the
  // calling test would carry on without content.
  void OpenRoster() {
    std::vector<ContentFault> faults;
    content = ContentLibrary::Open(HG_STORY_FIXTURE, faults);
    ASSERT_TRUE(faults.empty()) << faults.front().message;
    SceneService::Of(engine).set_content(content.get());
  }

  /// A spawn point whose world pose differs from its local one: under a parent moved by
  /// (10, 0, 0) and turned 90 degrees about y, at local (1, 2, 3) turned 30 degrees about y.
  MissionManager& MakeManager() {
    // The parent's turn gives the spawn point a world yaw of 90 + 30 = 120 degrees against a local
    // yaw of 30, so a check on the angle can tell which of the two was used.
    SceneObject& parent = MakeObject("SpawnArea");
    parent.transform().set_localPosition({10, 0, 0});
    parent.transform().set_localEuler({0, 90, 0});
    spawn = &engine.CreateObject("Spawn", &parent);
    spawn->transform().set_localPosition({1, 2, 3});
    spawn->transform().set_localEuler({0, 30, 0});
    scene_player = &MakeObject("ScenePlayer");
    return Build<MissionManager>("Missions", [&](MissionManager& m) {
      m.spawnLocation = spawn;
      m.player = scene_player;
    });
  }

  std::unique_ptr<ContentLibrary> content;
  SceneObject* spawn = nullptr;
  SceneObject* scene_player = nullptr;
};

struct PlacementCase {
  const char* name;
  std::optional<int> stored;  // "SelectedPlayerCarIndex"; nullopt: absent
  const char* spawned;        // template name of the copy; empty: none
};

class PlacementTest : public MissionManagerTest,
                      public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(PlacementTest, PlacesTheSelectedCharacterAtTheSpawnPoint) {
  const PlacementCase& c = GetParam();
  OpenRoster();
  // An absent key is left unset rather than written as 0, so the manager's own default is what
  // gets tested.
  if (c.stored) prefs.SetInt("SelectedPlayerCarIndex", *c.stored);
  MissionManager& manager = MakeManager();
  engine.Frame(kDt);
  // The index is kept as stored even when it is out of range: -1 and INT_MAX are reported back
  // unclamped.
  EXPECT_EQ(manager.selectedIndex(), c.stored.value_or(0));
  // Held as a std::string so that later comparisons are by content and not by pointer.
  const std::string expected = c.spawned;
  if (expected.empty()) {
    EXPECT_EQ(manager.player.get(), scene_player) << "the scene's player stays";
    EXPECT_TRUE(log.Has(LogLevel::Warning, "MissionManager: character " +
                                               std::to_string(c.stored.value_or(0)) +
                                               " is not in the roster of 3; no character spawned"));
    // The scene's player carries no tag in this test, so a tagged object could only come from a
    // spawn.
    EXPECT_EQ(engine.FindByTag("Player"), nullptr);
    return;
  }
  SceneObject* copy = manager.player.get();
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy, scene_player);
  EXPECT_EQ(copy->name(), expected);
  EXPECT_EQ(copy->transform().parent(), nullptr) << "made at the top level";
  // The position is compared in world space, unlike the angle below, and differs from the
  // template's own (9, 9, 9).
  const Vec3 at = spawn->transform().position();
  EXPECT_NEAR(copy->transform().position().x, at.x, 1e-4f);
  EXPECT_NEAR(copy->transform().position().y, at.y, 1e-4f);
  EXPECT_NEAR(copy->transform().position().z, at.z, 1e-4f);
  EXPECT_NEAR(copy->transform().euler().y, 30, 1e-3f) << "the spawn point's local angles";
  // Exactly one tagged object means that a single copy was made and that it can be found by tag.
  EXPECT_EQ(engine.FindObjectsWithTag("Player").size(), 1u);
}

// With a roster of three, 0 to 2 are valid; 3 and -1 sit just outside either end, and INT_MAX
// would expose a bounds check that overflows.
const PlacementCase kPlacements[] = {
    {"AbsentKeyIsTheFirst", std::nullopt, "story_scout"},
    {"First", 0, "story_scout"},
    {"Second", 1, "story_warden"},
    {"Last", 2, "story_ranger"},
    {"JustPastTheRoster", 3, ""},
    {"Negative", -1, ""},
    {"FarPastTheRoster", INT_MAX, ""},
};
INSTANTIATE_TEST_SUITE_P(Placement, PlacementTest, ::testing::ValuesIn(kPlacements),
                         [](const auto& info) { return std::string(info.param.name); });

// The roster is never opened, so its size is 0 and even the default index 0 is out of range.
TEST_F(MissionManagerTest, WithoutARosterNothingIsSpawned) {
  MissionManager& manager = MakeManager();
  engine.Frame(kDt);
  EXPECT_EQ(manager.player.get(), scene_player);
  EXPECT_TRUE(
      log.Has(LogLevel::Warning,
              "MissionManager: character 0 is not in the roster of 0; no character spawned"));
}

TEST_F(MissionManagerTest, SwitchesBetweenTheCrashSequenceAndPlay) {
  OpenRoster();
  MissionManager& manager = MakeManager();
  // The crash object starts hidden and the other two shown, so the first switch has to flip all
  // three.
  SceneObject& crash = MakeObject("Crash", false);
  SceneObject& heli = MakeObject("Heli");
  SceneObject& aid = MakeObject("FirstAid");
  manager.crashAnimation = &crash;
  manager.crashedHeli = &heli;
  manager.firstAidBox = &aid;
  engine.Frame(kDt);
  SceneObject& copy = *manager.player;
  // Gives one digit per object in the order crash, copy, heli, first aid: "1000" means that only
  // the crash object is active.
  const auto shown = [&] {
    std::string s;
    for (const SceneObject* o : {&crash, &copy, &heli, &aid}) s += o->activeFlag() ? '1' : '0';
    return s;
  };
  manager.OnLevel_1_CrahAnim();
  EXPECT_EQ(shown(), "1000");
  EXPECT_TRUE(scene_player->activeFlag()) << "the scene's player was replaced by the copy";
  manager.OnLevel_1_GamePlay();
  EXPECT_EQ(shown(), "0111");
}

}  // namespace
}  // namespace hg::test
