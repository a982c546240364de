// Every text of every scene of the build list, laid out at a landscape, a portrait and a wide
// phone screen: none may be cut, run past a box it keeps to, or run off the screen. The texts of
// objects that start hidden (panels, prompts, the note's close-up) are checked by showing them,
// and the demos' changing texts (the keypad's answers, the locked-door message) in the states
// that show them. The built-in font metrics lay the texts out as the window does.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/game_session.h"
#include "app/headless/options.h"
#include "core/reflect/type_registry.h"
#include "core/scene/engine.h"
#include "core/ui/canvas.h"
#include "core/ui/text.h"
#include "core/ui/text_fit.h"
#include "core/ui/ui_system.h"

namespace hg {
namespace {

const Vec2 kScreens[] = {{1280, 720}, {720, 1280}, {2400, 1080}};

std::vector<std::string> BuildList() {
  std::ifstream in(std::string(HG_CONTENT_DIR) + "/build.json");
  const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  std::vector<std::string> names;
  if (j.is_object() && j.contains("scenes")) {
    for (const auto& s : j["scenes"]) names.push_back(s.get<std::string>());
  }
  return names;
}

std::string PathOf(const SceneObject& o) {
  std::string path = o.name();
  for (const Transform* t = o.transform().parent(); t != nullptr; t = t->parent()) {
    path = t->sceneObject().name() + "/" + path;
  }
  return path;
}

// One scene in a headless session, stepped at 60 frames a second.
class SceneRun {
 public:
  SceneRun(const std::string& scene, const std::string& save_dir) {
    options_.content = HG_CONTENT_DIR;
    options_.scene = scene;
    options_.seed = 1;
    options_.mode = Options::Mode::Headless;
    std::filesystem::remove_all(save_dir);
    options_.prefs = save_dir + "/prefs.json";
    session_ = std::make_unique<GameSession>(options_);
    started_ = session_->Begin();
  }
  ~SceneRun() { session_->Close(); }
  bool started() const { return started_; }
  Engine& engine() { return session_->engine(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) session_->Frame(1 / 60.0f);
  }
  void Call(const std::string& path, const std::string& op) {
    SceneObject* o = engine().Find(path);
    ASSERT_NE(o, nullptr) << path;
    for (const auto& c : o->components()) {
      const OpInfo* info = c->kind() == nullptr ? nullptr : c->kind()->FindOp(op, ArgType::None);
      if (info != nullptr) {
        info->invoke(*c, OpArg{});
        return;
      }
    }
    ADD_FAILURE() << path << " has no operation " << op;
  }

  /// Every problem of the texts under live canvases, for each screen, with `when` in front.
  std::vector<std::string> Problems(const std::string& when) {
    std::vector<std::string> out;
    const TextMeasure& measure = engine().system<UiSystem>().textMeasure();
    for (Text* t : engine().FindAll<Text>(true)) {
      if (!t->shown() || !UnderLiveCanvas(*t)) continue;
      ++checked_;
      for (Vec2 screen : kScreens) {
        const std::string p = TextFitProblem(*t, screen, measure);
        if (p.empty()) continue;
        out.push_back(options_.scene + " " + when + " " + std::to_string(int(screen.x)) + "x" +
                      std::to_string(int(screen.y)) + ": " + PathOf(t->sceneObject()) + " \"" +
                      t->text + "\" " + p);
      }
    }
    return out;
  }

  /// Shows every hidden object (its components are made on first showing), for one frame.
  void ShowEverything() {
    for (int pass = 0; pass < 4; ++pass) {  // children of objects made by showing come next pass
      const std::vector<SceneObject*> objects = engine().objects();
      for (SceneObject* o : objects) {
        if (o != nullptr && !o->activeFlag()) o->SetActive(true);
      }
      for (Canvas* c : engine().FindAll<Canvas>(true)) c->set_enabled(true);
    }
    Frames(1);
  }

 private:
  static bool UnderLiveCanvas(const Text& t) {
    for (const Transform* p = &t.transform(); p != nullptr; p = p->parent()) {
      if (const Canvas* c = p->sceneObject().Find<Canvas>()) return c->isLive();
    }
    return false;
  }

  Options options_;
  std::unique_ptr<GameSession> session_;

 public:
  int checked_ = 0;

 private:
  bool started_ = false;
};

std::string SaveDir(const std::string& name) {
  return std::filesystem::temp_directory_path().string() + "/hg_text_fit_" + name;
}

std::string Join(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += "\n  " + l;
  return s;
}

class EveryScene : public ::testing::TestWithParam<std::string> {};

TEST_P(EveryScene, HasNoTextCutAtAnyScreenSize) {
  SceneRun run(GetParam(), SaveDir(GetParam()));
  ASSERT_TRUE(run.started()) << GetParam();
  run.Frames(90);  // past start-up texts and the first timed changes
  std::vector<std::string> problems = run.Problems("after 1.5 s");
  run.ShowEverything();
  for (const std::string& p : run.Problems("with everything shown")) problems.push_back(p);
  EXPECT_TRUE(problems.empty()) << Join(problems);
  RecordProperty("texts_checked", run.checked_);
}

INSTANTIATE_TEST_SUITE_P(BuildList, EveryScene, ::testing::ValuesIn(BuildList()),
                         [](const auto& info) { return info.param; });

TEST(DemoTexts, KeypadAnswersFitAtEveryScreenSize) {
  SceneRun run("LocksDemo", SaveDir("keypad"));
  ASSERT_TRUE(run.started());
  run.Frames(5);
  run.Call("KeypadUI", "SwitchPadState");
  run.Frames(2);
  std::vector<std::string> problems = run.Problems("keypad open");
  // A wrong code: "Wrong code. Tries left: 2" on two lines.
  Text* display = run.engine().Find("KeypadUI/Panel/Display")->Find<Text>();
  ASSERT_NE(display, nullptr);
  display->text = "Wrong code. Tries left: 2";
  for (const std::string& p : run.Problems("wrong code")) problems.push_back(p);
  display->text = "Code accepted";
  for (const std::string& p : run.Problems("code accepted")) problems.push_back(p);
  display->text = "Falscher Code. Versuche: 2";
  for (const std::string& p : run.Problems("wrong code, German")) problems.push_back(p);
  display->text = "Keypad locked 30";
  for (const std::string& p : run.Problems("locked")) problems.push_back(p);
  EXPECT_TRUE(problems.empty()) << Join(problems);
  EXPECT_GT(run.checked_, 12);  // the keys' labels, the display, the hint at least
  // The check is not blind: the old display, a fixed 36 in its box, cuts the wrong-code line.
  display->bestFit = false;
  display->text = "Wrong code. Tries left: 2";
  EXPECT_FALSE(run.Problems("fixed size").empty());
  display->bestFit = true;
  // The answers are shown on one line where they fit: "Code accepted" keeps both words.
  const UiFrame frame = FrameOf(display->sceneObject(), {1280, 720});
  display->text = "Code accepted";
  EXPECT_EQ(display->LayoutIn(frame, BuiltinTextMeasure::Get()).lines, "Code accepted");
}

TEST(DemoTexts, KeypadKeysAreNineMillimetresWideOnAPhone) {
  SceneRun run("LocksDemo", SaveDir("keys"));
  ASSERT_TRUE(run.started());
  run.Frames(2);
  run.Call("KeypadUI", "SwitchPadState");
  run.Frames(2);
  for (Vec2 screen : kScreens) {
    // A phone of a 6.5-inch diagonal at that resolution.
    const float dpi = std::sqrt(screen.x * screen.x + screen.y * screen.y) / 6.5f;
    for (const char* key : {"Key1", "Key5", "KeyOK", "Key0"}) {
      SceneObject* o = run.engine().Find(std::string("KeypadUI/Panel/") + key);
      ASSERT_NE(o, nullptr) << key;
      const Rect r = FrameOf(*o, screen).ScreenRect();
      EXPECT_GE(r.width / dpi * 25.4f, 9) << key << " at " << screen.x << "x" << screen.y;
      EXPECT_GE(r.height / dpi * 25.4f, 9) << key << " at " << screen.x << "x" << screen.y;
      EXPECT_GE(r.y, 0);
      EXPECT_LE(r.y + r.height, screen.y);
    }
  }
}

TEST(DemoTexts, LockedDoorMessageFitsAwayFromTheScreenCentre) {
  SceneRun run("DoorsDemo", SaveDir("message"));
  ASSERT_TRUE(run.started());
  run.Frames(5);
  run.Call("DoorsUI", "ShowHUDMessage");
  run.Frames(2);
  EXPECT_TRUE(run.Problems("message shown").empty()) << Join(run.Problems("message shown"));
  SceneObject* message = run.engine().Find("HUDMessage/Text");
  ASSERT_NE(message, nullptr);
  for (Vec2 screen : kScreens) {
    const Rect r = FrameOf(*message, screen).ScreenRect();
    // Clear of the crosshair and the use icon in the middle of the screen.
    EXPECT_GT(r.y, screen.y * 0.6f) << screen.x << "x" << screen.y;
  }
}

}  // namespace
}  // namespace hg
