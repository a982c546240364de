#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "actors/dino_patrol.h"
#include "actors_fixture.h"
#include "app/register_all_kinds.h"
#include "core/audio/sound_source.h"
#include "core/content/content_library.h"
#include "core/content/resources.h"
#include "core/content/scene_service.h"

namespace hg::test {
namespace {

namespace fs = std::filesystem;

// The shipped creature, copied out of the game's content folder into a folder of its own and
// placed on a floor: its animation follows its state, it growls, and it touches as a "Crawler".
class CreatureTemplateTest : public ActorsTest {
 protected:
  CreatureTemplateTest() {
    RegisterAllKinds();
    dir_ = fs::temp_directory_path() / ("hg_actors_content_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    for (const char* file : {"templates/actors_creature.json", "assets/actors_creature.json"}) {
      fs::create_directories((dir_ / file).parent_path());
      fs::copy_file(fs::path(HG_CONTENT_DIR) / file, dir_ / file);
    }
    std::ofstream(dir_ / "build.json") << R"({"scenes": []})";
    library_ = ContentLibrary::Open(dir_.string(), faults_);
    SceneService::Of(engine).set_content(library_.get());
    Floor();
    engine.system<NavigationSystem>().BuildNavMesh();
  }
  ~CreatureTemplateTest() override { fs::remove_all(dir_); }

  fs::path dir_;
  std::vector<ContentFault> faults_;
  std::unique_ptr<ContentLibrary> library_;
};

TEST_F(CreatureTemplateTest, AnimationFollowsTheCreaturesState) {
  ASSERT_TRUE(faults_.empty()) << faults_.front().ToString();
  SceneObject& player = Object("Hero", {0, 0, -30});
  player.set_tag("Player");
  SceneObject* creature = Templates::Spawn("actors_creature", {}, Quat::identity());
  ASSERT_NE(creature, nullptr);
  EXPECT_TRUE(creature->HasTag("Crawler"));
  const auto& volume = *creature->Find<SphereCollider>();
  EXPECT_TRUE(volume.isVolume);
  const Animator& anim = *creature->Find<Animator>();
  const auto& patrol = *creature->Find<DinoPatrol>();
  Run(2.25f);  // the player is found by tag two seconds after the start
  ASSERT_EQ(patrol.player.get(), &player);
  EXPECT_EQ(anim.currentStateName(), "Idle");  // no waypoints, the player away: standing
  const Vec3 at = creature->transform().position();
  player.transform().set_position(at + Vec3{0, 0, 5});
  engine.Frame(kDt);
  EXPECT_EQ(anim.currentStateName(), "Walk");  // chasing
  player.transform().set_position(creature->transform().position() + Vec3{0, 0, 0.5f});
  engine.Frame(kDt);
  EXPECT_EQ(anim.currentStateName(), "Attack");
  const SoundSource& growl = *creature->Find<SoundSource>();
  EXPECT_TRUE(growl.isPlaying());
  EXPECT_TRUE(growl.loop);
  EXPECT_EQ(growl.spatialBlend, 1);  // heard by distance
}

}  // namespace
}  // namespace hg::test
