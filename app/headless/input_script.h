#pragma once
// The input script of headless runs: timed blocks of input and checks, fed to the engine at the
// start of their frame. Grammar in docs/headless.md.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/log/log.h"
#include "core/scene/engine.h"

namespace hg {

struct ScriptStep {
  enum class Action {
    Key,
    Press,
    Release,
    Button,
    Hold,
    Unhold,
    Axis,
    Mouse,
    Screen,
    Click,
    Call,
    ExpectLog,
    ExpectNoLog,
    ExpectScene,
    ExpectField,
    ExpectText,
    ExpectActive,
    ExpectPref,
    ExpectNoPref,
    TimeScale,
    CloseAd,
    Quit
  };
  Action action;
  /// The frame it runs at (the first frame is 1).
  int64_t frame = 1;
  int line = 0;
  /// Words after the action (quoted words keep their spaces); ExpectLog has the raw text.
  std::vector<std::string> args;
  /// The line as written, for messages.
  std::string source;
};

struct ParsedScript {
  std::vector<ScriptStep> steps;    // in frame order; lines of one frame in file order
  std::vector<std::string> errors;  // "FILE:LINE: what is wrong"
};

/// Parses a script; `fps` turns `at-time` seconds into frames.
ParsedScript ParseInputScript(std::string_view text, const std::string& file, double fps);

/// Feeds a parsed script into the engine. A failed check (or a click or call that cannot be
/// done) ends the run after its frame and is reported through failure().
class InputScript final : public InputFeeder {
 public:
  InputScript(std::vector<ScriptStep> steps, std::string file);
  ~InputScript() override;
  InputScript(const InputScript&) = delete;
  InputScript& operator=(const InputScript&) = delete;

  void Feed(Input& input, Engine& engine) override;
  /// At the end of the run: a check that never ran is a failure too.
  void Finish(int64_t last_frame);

  bool failed() const { return !failure_.empty(); }
  const std::string& failure() const { return failure_; }

 private:
  void Run(const ScriptStep& step, Input& input, Engine& engine);
  void Fail(const ScriptStep& step, const std::string& why, Engine* engine);
  void Click(const ScriptStep& step, Engine& engine);
  void Call(const ScriptStep& step, Engine& engine);
  void HoldAxis(const std::string& name, float value);
  /// The failure of an expect-field, -text, -active, -pref or -no-pref line, or empty.
  std::string Check(const ScriptStep& step, const Engine& engine) const;

  std::vector<ScriptStep> steps_;
  std::string file_;
  size_t next_ = 0;
  std::string failure_;
  std::vector<std::string> log_texts_;  // every entry since the script was made
  // Axes set by `axis` lines, applied every frame until changed (pointer axes would otherwise
  // last one frame).
  std::vector<std::pair<std::string, float>> held_axes_;
  int sink_ = 0;
};

/// Reads and parses the script file at `path` for a run at `fps`. Without errors the script;
/// otherwise nullptr and `error` holds lines ready to print: "hollowgate: ..." when the file
/// cannot be read or is a folder, else every bad line as "FILE:LINE: reason".
std::unique_ptr<InputScript> LoadInputScript(const std::string& path, double fps,
                                             std::string& error);

/// The object at a '/' path from a root, inactive ones included; first match by name.
SceneObject* FindObjectByPath(const Engine& engine, std::string_view path);

}  // namespace hg
