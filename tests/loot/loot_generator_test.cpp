/*
 * Exercises a generator that fills mount points with loot copied from weighted lists, both through
 * direct calls and through a key press. The helpers build the generator, a row of mount points and
 * a listing of the loot found beneath the generator. The tests then check how many copies appear,
 * where they stand, whose children they become and how often each template is drawn. The draws use
 * the shared random source that the fixture seeds, so the counts repeat from run to run.
 */
#include <map>

#include "core/audio/sound_source.h"

#include "loot/loot_generator.h"
#include "tests/loot/loot_fixture.h"

namespace hg::test {
namespace {

class LootGeneratorTest : public LootTest {
 protected:
  /// A generator on "Generator" whose mount points are `mount`.
  LootGenerator& Generator(SceneObject* mount, std::vector<LootGenerator::LootList> lists) {
    // The object name is part of the warning text that UnsetMountPointsAreAWarning expects, so the
    // two must change together.
    LootGenerator& g = *engine.CreateObject("Generator").Add<LootGenerator>();
    g.mountPoints = mount;
    g.lootTypes = std::move(lists);
    return g;
  }
  /// "Mounts" with `count` children "Mount0".. at x = 0, 1, 2...
  SceneObject& Mounts(int count) {
    SceneObject& parent = engine.CreateObject("Mounts");
    parent.transform().set_position({0, 0, 10});
    for (int i = 0; i < count; ++i) {
      SceneObject& m = engine.CreateObject("Mount" + std::to_string(i), &parent);
      // Each mount gets its own pose: Mount2 ends up at (2, 0, 10), turned by 180 degrees. Loot
      // placed at the wrong mount, or given only a position, therefore fails the comparison.
      m.transform().set_localPosition({static_cast<float>(i), 0, 0});
      m.transform().set_localEuler({0, 90.0f * static_cast<float>(i), 0});
    }
    return parent;
  }
  // Searches below the generator and not below the mounts, because copies are parented to the
  // generator. Mount objects carry no LootObject, so they are not counted.
  static std::vector<LootObject*> Generated(const LootGenerator& g) {
    return g.sceneObject().FindAllInChildren<LootObject>();
  }
};

struct MountCase {
  const char* name;
  int mount_children;  // -1: mountPoints unset
  int templates_per_list;
  int lists;
  size_t created;
};

class LootMountTest : public LootGeneratorTest, public ::testing::WithParamInterface<MountCase> {};

TEST_P(LootMountTest, OneLootPerMountPoint) {
  const MountCase& c = GetParam();
  const ObjectTemplate& coin = PickupTemplate("Coin");
  std::vector<LootGenerator::LootList> lists(static_cast<size_t>(c.lists));
  for (auto& list : lists)
    list.lootPrefabs.assign(static_cast<size_t>(c.templates_per_list), &coin);
  // Only the chosen branch runs, so the -1 case leaves the scene without any "Mounts" object.
  SceneObject* mounts = c.mount_children < 0 ? nullptr : &Mounts(c.mount_children);
  LootGenerator& g = Generator(mounts, std::move(lists));
  engine.Frame(kDt);
  g.GenerateLoot();
  const std::vector<LootObject*> made = Generated(g);
  ASSERT_EQ(made.size(), c.created) << c.name;
  // Without mounts there is no pose to compare with, and `mounts` must not be dereferenced below.
  if (mounts == nullptr || made.empty()) return;
  for (size_t i = 0; i < made.size(); ++i) {
    // A mount parent without children serves as the single mount point; otherwise loot i belongs
    // to child i, so the order of creation has to follow the order of the children.
    const Transform& at = c.mount_children == 0
                              ? mounts->transform()
                              : *mounts->transform().GetChild(static_cast<int>(i));
    EXPECT_EQ(made[i]->transform().position(), at.position()) << c.name << " " << i;
    EXPECT_LT(Angle(made[i]->transform().rotation(), at.rotation()), 0.01f) << c.name << " " << i;
    EXPECT_EQ(made[i]->transform().parent(), &g.transform());
  }
}

// The first row shows that the count follows the mounts: two lists of one template make a pool of
// two, yet three loot appear.
const MountCase kMountCases[] = {
    {"three children, one loot each", 3, 1, 2, 3},
    {"no children: the mount point itself", 0, 1, 1, 1},
    {"empty lists create nothing", 3, 0, 2, 0},
    {"no lists create nothing", 3, 1, 0, 0},
    {"unset mount points create nothing", -1, 1, 1, 0},
};
INSTANTIATE_TEST_SUITE_P(Mounts, LootMountTest, ::testing::ValuesIn(kMountCases));

TEST_F(LootGeneratorTest, UnsetMountPointsAreAWarning) {
  const ObjectTemplate& coin = PickupTemplate("Coin");
  LootGenerator& g = Generator(nullptr, {{"coins", {&coin}}});
  g.GenerateLoot();
  EXPECT_TRUE(log.Has(LogLevel::Warning,
                      "LootGenerator 'Generator': mountPoints is not set, no loot generated"));
}

// Copies join the generator's children, so generating into its own children must not see them.
TEST_F(LootGeneratorTest, AGeneratorThatIsItsOwnMountParentFillsOnlyItsMountPoints) {
  const ObjectTemplate& coin = PickupTemplate("Coin");
  LootGenerator& g = Generator(nullptr, {{"coins", {&coin}}});
  for (int i = 0; i < 3; ++i) engine.CreateObject("Mount", &g.sceneObject());
  g.mountPoints = &g.sceneObject();
  g.GenerateLoot();
  EXPECT_EQ(Generated(g).size(), 3u);
  // Three mounts plus three copies. A loop that also visited the fresh copies would go past six.
  EXPECT_EQ(g.transform().childCount(), 6);
}

TEST_F(LootGeneratorTest, KeyGGeneratesOncePerPress) {
  const ObjectTemplate& coin = PickupTemplate("Coin");
  LootGenerator& g = Generator(&Mounts(2), {{"coins", {&coin}}});
  engine.Frame(kDt);
  EXPECT_TRUE(Generated(g).empty());
  // The tap is only queued here; the feeder hands it to the input during the next frame and then
  // forgets it.
  feeder.Key(Key::G);
  engine.Frame(kDt);
  EXPECT_EQ(Generated(g).size(), 2u);
  // Four frames without a tap must add nothing. The second press then adds two more to the first
  // two, since earlier loot is kept.
  Run(0.5f);
  EXPECT_EQ(Generated(g).size(), 2u);
  feeder.Key(Key::G);
  engine.Frame(kDt);
  EXPECT_EQ(Generated(g).size(), 4u);
}

// Every pool entry is equally likely: a template listed twice comes up about twice as often.
TEST_F(LootGeneratorTest, EveryPoolEntryIsEquallyLikely) {
  const ObjectTemplate& coin = PickupTemplate("Coin");
  const ObjectTemplate& gem = PickupTemplate("Gem");
  const ObjectTemplate& bottle = PickupTemplate("Bottle");
  // The pool becomes Coin, Coin, Gem, Bottle, and a mount parent without children yields one loot
  // per call. 800 calls should therefore give about 400, 200 and 200, and the tolerances are more
  // than three standard deviations wide (about 14 for Coin, 12 for the others).
  LootGenerator& g =
      Generator(&Mounts(0), {{"common", {&coin, &coin}}, {"rare", {&gem}}, {"", {&bottle}}});
  engine.Frame(kDt);
  for (int i = 0; i < 800; ++i) g.GenerateLoot();
  EXPECT_EQ(g.availableLoot.size(), 4u) << "the pool holds every entry of every list";
  std::map<std::string, int> counts;
  // Counting by name relies on a copy bearing the name of its template.
  for (LootObject* l : Generated(g)) ++counts[l->name()];
  EXPECT_NEAR(counts["Coin"], 400, 60);
  EXPECT_NEAR(counts["Gem"], 200, 45);
  EXPECT_NEAR(counts["Bottle"], 200, 45);
}

TEST_F(LootGeneratorTest, GeneratedLootStartsItsOwnLife) {
  const ObjectTemplate& coin = PickupTemplate("Coin", 12);
  LootGenerator& g = Generator(&Mounts(1), {{"coins", {&coin}}});
  g.GenerateLoot();
  engine.Frame(kDt);
  ASSERT_EQ(Generated(g).size(), 1u);
  // The template sets a minimum of 12 and leaves the maximum at 0, which fixes the value at 12. It
  // lists no sound source either, so the one checked next was added at run time.
  EXPECT_EQ(Generated(g)[0]->lootValue, 12);
  EXPECT_NE(Generated(g)[0]->audioSource.get(), nullptr);
}

TEST_F(LootGeneratorTest, SpawnLootObjectOnItsOwnDrawsFromTheLists) {
  const ObjectTemplate& coin = PickupTemplate("Coin");
  // With no mount points and no call to GenerateLoot, the spawn has to work from the lists alone.
  // One usable template is left in the pool, so the draw can only give a Coin.
  LootGenerator& g = Generator(nullptr, {{"coins", {&coin, nullptr}}});
  engine.Frame(kDt);
  SceneObject& spot = engine.CreateObject("Spot");
  spot.transform().set_position({3, 0, 0});
  g.SpawnLootObject(&spot);
  // A null spot creates nothing, which is why a single loot is expected below.
  g.SpawnLootObject(nullptr);
  ASSERT_EQ(Generated(g).size(), 1u);
  EXPECT_EQ(Generated(g)[0]->transform().position(), (Vec3{3, 0, 0}));
  EXPECT_EQ(g.availableLoot.size(), 1u) << "unset templates are skipped";
}

}  // namespace
}  // namespace hg::test
