/*
 * Checks the spawning of a character copy with its camera, and the delayed hand-over of starting
 * values to a player body. The spawn tests open the content first, because the spawner needs a
 * template from the library, and then call its methods directly. The starting-value tests need no
 * content; one counts frames around the half-second mark and the other reads the defaults of a
 * bare component.
 */
#include <string>

#include "core/services/first_person_body.h"
#include "flow/player_inatializer.h"
#include "flow/spawn_player.h"
#include "tests/flow/coins_fixture.h"

namespace hg::test {
namespace {

class SpawnTest : public CoinsTest {
 protected:
  SpawnTest() { OpenWithRoster(ThreeHeroes()); }

  // Builds a fully wired spawner. The camera starts hidden and the spawn point lies off the origin
  // with a turn, so a camera or copy that was never touched can't pass the checks.
  SpawnPlayer& Spawner() {
    SceneObject& at = engine.CreateObject("Spawn");
    at.transform().set_position({3, 1, -2});
    at.transform().set_localEuler({0, 90, 0});
    SceneObject& cam = engine.CreateObject("PlayerCam");
    cam.SetActive(false);
    SpawnPlayer& s = *engine.CreateObject("Spawner").Add<SpawnPlayer>();
    s.player = library->FindTemplate("hero_b");
    s.playerCam = &cam;
    s.spawnLocation = &at;
    return s;
  }
};

TEST_F(SpawnTest, PlacesTheCopyAndItsCameraAtTheSpawnPoint) {
  SpawnPlayer& s = Spawner();
  s.SpawnPlayerpoint();
  ASSERT_TRUE(s.playerObject);
  EXPECT_EQ(s.playerObject->name(), "hero_b");
  for (const SceneObject* o : {s.playerObject.get(), s.playerCam.get()}) {
    EXPECT_TRUE(o->activeFlag()) << o->name();
    EXPECT_NEAR(o->transform().position().x, 3, 1e-5f) << o->name();
    EXPECT_NEAR(o->transform().position().z, -2, 1e-5f) << o->name();
    EXPECT_NEAR(o->transform().localEuler().y, 90, 1e-3f) << o->name();
  }
  EXPECT_TRUE(log.Has(LogLevel::Info, "Done"));
}

TEST_F(SpawnTest, DestroyRemovesTheCopyAndHidesTheCamera) {
  SpawnPlayer& s = Spawner();
  s.SpawnPlayerpoint();
  s.DestroyPlayer();
  // The checks follow a whole frame, so they hold even if the removal waits for the frame's end.
  engine.Frame(kCoinsDt);
  EXPECT_FALSE(s.playerObject);
  EXPECT_FALSE(s.playerCam->activeFlag());
  EXPECT_TRUE(Copies().empty());
}

TEST_F(SpawnTest, WithoutATemplateOnlyTheCameraMoves) {
  SpawnPlayer& s = Spawner();
  s.player = nullptr;
  s.SpawnPlayerpoint();
  EXPECT_FALSE(s.playerObject);
  EXPECT_TRUE(s.playerCam->activeFlag());
  EXPECT_TRUE(Copies().empty());
}

TEST_F(CoinsTest, StartingValuesArriveHalfASecondAfterEnabling) {
  engine.BeginBatch();
  SceneObject& player = engine.CreateObject("Player");
  FirstPersonBody& body = *player.Add<FirstPersonBody>();
  // With both rates at zero, nothing drifts during the frames and the points can be compared
  // exactly.
  body.hungerRate = 0;
  body.thirstRate = 0;
  PlayerInatializer& init = *player.Add<PlayerInatializer>();
  init.myPlayer = &body;
  init.healthValue = 60;
  init.hungerValue = 20;
  init.thristValue = 30;
  engine.EndBatch();
  for (int i = 0; i < 3; ++i) engine.Frame(kCoinsDt);  // 0.375 s
  EXPECT_EQ(body.hitPoints(), 100);
  // Five frames make 0.625 s, so the values must arrive after 0.375 s and by 0.625 s.
  engine.Frame(kCoinsDt);
  engine.Frame(kCoinsDt);
  EXPECT_EQ(body.hitPoints(), 60);
  EXPECT_EQ(body.hungerPoints(), 20);
  EXPECT_EQ(body.thirstPoints(), 30);
}

TEST_F(CoinsTest, StartingValuesDefaultToAHealthyPlayer) {
  PlayerInatializer init;
  EXPECT_EQ(init.healthValue, 100);
  EXPECT_EQ(init.hungerValue, 0);
  EXPECT_EQ(init.thristValue, 0);
}

}  // namespace
}  // namespace hg::test
