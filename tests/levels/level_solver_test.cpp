/*
 * Loads level scenes headless and checks what LevelSolver reports about them. Two parameterized
 * suites share one path: a LoadedLevel runs its session for a frame, a solver is built on that
 * session's engine, and the result of Solve is compared with what the scene should allow. One
 * suite takes the game's own content and also keeps its keyed doors shut one at a time; the other
 * takes small fixture scenes with known answers, some unfinishable on purpose. The solver keeps a
 * reference to the engine, so the level is declared first and outlives it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/game_session.h"
#include "tests/levels/level_solver.h"

namespace hg::test {
namespace {

namespace fs = std::filesystem;

// The separator goes in only once something has been written, so {"a", "b"} gives "a -> b" and an
// empty list gives an empty string.
std::string Joined(const std::vector<std::string>& items) {
  std::string out;
  for (const std::string& s : items) out += (out.empty() ? "" : " -> ") + s;
  return out;
}

// One level loaded headless as the game loads it, from a fresh save of its own, run for one frame
// so that every component has started.
class LoadedLevel {
 public:
  LoadedLevel(const std::string& content, const std::string& scene) {
    // Process id and scene name keep parallel test processes apart. Two tests of one process that
    // load the same scene get the same path, which is why it is emptied before use.
    dir_ = fs::temp_directory_path() / ("hg_levels_" + std::to_string(::getpid()) + "_" + scene);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    options_.mode = Options::Mode::Headless;
    options_.content = content;
    options_.scene = scene;
    options_.prefs = (dir_ / "prefs.json").string();
    options_.seed = 1;
    session_ = std::make_unique<GameSession>(options_);
    started_ = session_->Begin();
    // Skipped when Begin fails, so callers check started() before they hand the engine to a
    // solver.
    if (started_) session_->Frame(1 / 60.f);
  }
  ~LoadedLevel() {
    // The session is closed and destroyed before the directory is removed, because its prefs file
    // lies in there.
    if (session_) session_->Close();
    session_.reset();
    fs::remove_all(dir_);
  }
  bool started() const { return started_; }
  Engine& engine() { return session_->engine(); }

 private:
  fs::path dir_;
  Options options_;
  std::unique_ptr<GameSession> session_;
  bool started_ = false;
};

// The shipped levels: finished from the start to the fire escape, each locked door opened by a
// key reached before it, never without the keys, and every locked door on the way.
class ShippedLevelTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ShippedLevelTest, IsFinishedThroughEveryLockedDoorInTheOrderTheKeysAreFound) {
  LoadedLevel level(HG_CONTENT_DIR, GetParam());
  ASSERT_TRUE(level.started());
  LevelSolver solver(level.engine());
  const LevelSolution solution = solver.Solve();
  EXPECT_TRUE(solution.faults.empty()) << Joined(solution.faults);
  // Has to be an ASSERT: a walk that reached nothing may leave steps empty, and back() below needs
  // an element.
  ASSERT_TRUE(solution.solved) << "stuck after: " << Joined(solution.steps);
  EXPECT_EQ(solution.steps.back(), "exit");
  std::cout << GetParam() << ": " << Joined(solution.steps) << "\n";

  EXPECT_FALSE(solver.FinishableWithoutKeys()) << "the exit is reached past a locked door";
  const std::vector<std::string> keyed = solver.KeyedDoors();
  EXPECT_GE(keyed.size(), 3u) << "a card door, a keypad door and a second card door";
  // Each pass walks again from the start with just this one door held shut. A door that can be
  // walked around would leave the level solvable and fail here.
  for (const std::string& door : keyed) {
    EXPECT_FALSE(solver.Solve({door}).solved) << door << " is not needed on the way out";
  }
}

INSTANTIATE_TEST_SUITE_P(Ward, ShippedLevelTest,
                         ::testing::Values("GamePlayScn_1_Easy", "GamePlayScn_1_Difficult"),
                         [](const auto& info) { return std::string(info.param); });

// The solver itself on small corridors: one locked door across it and the exit behind it.
struct Case {
  // Also names the test instance, so it has to be unique in the suite and made of letters, digits
  // and underscores.
  const char* scene;
  bool solved;
  bool without_keys;
  const char* fault;  // a text some fault contains, or nullptr for none
};

class SolverCaseTest : public ::testing::TestWithParam<Case> {};

TEST_P(SolverCaseTest, TellsFinishableLevelsFromBrokenOnes) {
  const Case& c = GetParam();
  LoadedLevel level(HG_SOLVER_FIXTURE_DIR, c.scene);
  ASSERT_TRUE(level.started());
  LevelSolver solver(level.engine());
  const LevelSolution solution = solver.Solve();
  EXPECT_EQ(solution.solved, c.solved) << Joined(solution.steps);
  // Independent of `solved`: SolverBypass expects true for both, SolverCard is solved only with
  // its key, and SolverKeyBehindItsDoor expects false for both.
  EXPECT_EQ(solver.FinishableWithoutKeys(), c.without_keys);
  if (c.fault == nullptr) {
    EXPECT_TRUE(solution.faults.empty()) << Joined(solution.faults);
  } else {
    // A substring search over all faults joined, so a case need not spell out the whole message or
    // the order of the faults.
    EXPECT_NE(Joined(solution.faults).find(c.fault), std::string::npos) << Joined(solution.faults);
  }
}

INSTANTIATE_TEST_SUITE_P(Corridors, SolverCaseTest,
                         ::testing::Values(Case{"SolverStairs", true, true, nullptr},
                                           Case{"SolverCard", true, false, nullptr},
                                           Case{"SolverKeyBehindItsDoor", false, false, nullptr},
                                           Case{"SolverBypass", true, true, nullptr},
                                           Case{"SolverKeypad", true, false, nullptr},
                                           Case{"SolverKeypadNoClue", false, false,
                                                "no clue shows the last digit"},
                                           Case{"SolverKeypadWrongClue", false, false,
                                                "does not show the last digit '7'"}),
                         [](const auto& info) { return std::string(info.param.scene); });

TEST(SolverOrderTest, ACardIsFoundBeforeItsDoorOpens) {
  LoadedLevel level(HG_SOLVER_FIXTURE_DIR, "SolverCard");
  ASSERT_TRUE(level.started());
  LevelSolver solver(level.engine());
  // Compares the whole walk, so an extra step or a door listed ahead of its card fails as well.
  EXPECT_EQ(Joined(solver.Solve().steps), "card Card -> door Door -> exit");
  EXPECT_FALSE(solver.Solve({"Door"}).solved);
}

}  // namespace
}  // namespace hg::test
