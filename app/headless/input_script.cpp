/*
 * Turns a text script into timed steps and plays them into a running game. Parsing is finished
 * before the first step runs, and loading hands over either a list sorted by frame or the errors.
 * Each call of Feed then runs the steps that have come due: some set input, some invoke operations
 * on objects through their kind, and the checks compare the game with what the script expects. A
 * failed step asks the engine to quit, and the steps after it do not run. Log lines are gathered
 * from the moment the script object exists.
 */
#include "app/headless/input_script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "app/headless/script_checks.h"
#include "core/content/resources.h"
#include "core/prefs/prefs_store.h"
#include "core/reflect/enum_arg.h"
#include "core/reflect/type_registry.h"
#include "core/services/ad_service.h"

namespace hg {
namespace {

using Action = ScriptStep::Action;

constexpr float kMaxTimeScale = 100;
// The largest window the desktop front end opens.
constexpr float kMaxScreen = 16384;
// Frame numbers stay exact in a double and far inside 64 bits.
constexpr double kMaxFrame = 9007199254740992.0;  // 2^53

// Finish uses this to tell steps that must have run from those that may be left over. A check
// missing here would be skipped unnoticed when the run ends early.
bool IsCheck(Action a) {
  return a == Action::ExpectLog || a == Action::ExpectNoLog || a == Action::ExpectScene ||
         a == Action::ExpectField || a == Action::ExpectText || a == Action::ExpectActive ||
         a == Action::ExpectPref || a == Action::ExpectNoPref;
}

// Word counts after the action word. Both bounds apply once surplus words have been joined, so a
// maximum of 1 still allows a name with blanks.
struct ActionSpec {
  Action action;
  size_t min_args;
  size_t max_args;  // words; the last ones join for names and paths with spaces
};

const std::map<std::string, ActionSpec, std::less<>>& Actions() {
  static const std::map<std::string, ActionSpec, std::less<>> kActions = {
      {"key", {Action::Key, 1, 1}},
      {"press", {Action::Press, 1, 1}},
      {"release", {Action::Release, 1, 1}},
      {"button", {Action::Button, 1, 1}},
      {"hold", {Action::Hold, 1, 1}},
      {"unhold", {Action::Unhold, 1, 1}},
      {"axis", {Action::Axis, 2, 2}},
      {"mouse", {Action::Mouse, 2, 2}},
      {"screen", {Action::Screen, 2, 2}},
      {"click", {Action::Click, 1, 1}},
      {"call", {Action::Call, 3, 4}},
      {"expect-log", {Action::ExpectLog, 1, 1}},
      {"expect-no-log", {Action::ExpectNoLog, 1, 1}},
      {"expect-scene", {Action::ExpectScene, 1, 1}},
      {"expect-field", {Action::ExpectField, 4, 4}},
      {"expect-text", {Action::ExpectText, 2, 2}},
      {"expect-active", {Action::ExpectActive, 2, 2}},
      {"expect-pref", {Action::ExpectPref, 2, 2}},
      {"expect-no-pref", {Action::ExpectNoPref, 1, 1}},
      {"timescale", {Action::TimeScale, 1, 1}},
      {"close-ad", {Action::CloseAd, 0, 0}},
      {"quit", {Action::Quit, 0, 0}},
  };
  return kActions;
}

std::string_view Trim(std::string_view s) {
  const size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string_view::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

// Words split at blanks; "double quotes" keep blanks inside one word. False on an open quote.
bool SplitWords(std::string_view line, std::vector<std::string>& out) {
  std::string word;
  bool in_word = false;
  bool quoted = false;
  for (const char c : line) {
    if (c == '"') {
      quoted = !quoted;
      // A quote alone starts a word, so "" yields an empty argument. Quotes may also open inside a
      // word: a"b c"d becomes ab cd.
      in_word = true;
    } else if ((c == ' ' || c == '\t') && !quoted) {
      if (in_word) out.push_back(word);
      word.clear();
      in_word = false;
    } else {
      word += c;
      in_word = true;
    }
  }
  if (in_word) out.push_back(word);
  return !quoted;
}

// Joins words [from, to) into one, with single blanks: names and paths may hold blanks.
void JoinWords(std::vector<std::string>& w, size_t from, size_t to) {
  for (size_t i = from + 1; i < to; ++i) w[from] += " " + w[i];
  w.erase(w.begin() + static_cast<std::ptrdiff_t>(from) + 1,
          w.begin() + static_cast<std::ptrdiff_t>(to));
}

bool ParseFloat(const std::string& s, float& out) {
  char* end = nullptr;
  out = std::strtof(s.c_str(), &end);
  // The whole text must be used up, so 1x fails, and so do inf, nan and numbers too large for a
  // float.
  return !s.empty() && end == s.c_str() + s.size() && std::isfinite(out);
}

bool ParseInt(const std::string& s, int& out) {
  const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size() && !s.empty();
}

// Returns what is wrong, or an empty string. It reads the arguments by index, so their count must
// be checked before. Run relies on it and ignores the results of its own number parsing.
std::string CheckArgs(const ScriptStep& step) {
  const auto& a = step.args;
  switch (step.action) {
    case Action::Key:
    case Action::Press:
    case Action::Release:
      if (KeyFromName(a[0]) == Key::None) return "unknown key '" + a[0] + "'";
      break;
    case Action::Axis: {
      float v = 0;
      if (!ParseFloat(a[1], v)) return "axis value '" + a[1] + "' is not a number";
      break;
    }
    case Action::Mouse: {
      float v = 0;
      if (!ParseFloat(a[0], v) || !ParseFloat(a[1], v)) return "mouse needs two numbers X Y";
      break;
    }
    case Action::Screen: {
      float w = 0;
      float h = 0;
      if (!ParseFloat(a[0], w) || !ParseFloat(a[1], h) || w < 1 || h < 1 || w > kMaxScreen ||
          h > kMaxScreen) {
        return "screen needs a width and a height in pixels from 1 to " +
               std::to_string(static_cast<int>(kMaxScreen));
      }
      break;
    }
    case Action::TimeScale: {
      float v = 0;
      if (!ParseFloat(a[0], v) || v < 0 || v > kMaxTimeScale) {
        return "timescale needs a number from 0 to " +
               std::to_string(static_cast<int>(kMaxTimeScale));
      }
      break;
    }
    case Action::ExpectActive:
      if (a[1] != "true" && a[1] != "false") return "expect-active needs true or false";
      break;
    default:
      break;
  }
  return {};
}

// Stricter argument types are tried first, so "5" picks an int overload over a string one.
int ArgRank(ArgType t) {
  switch (t) {
    case ArgType::Int:
      return 0;
    case ArgType::Float:
      return 1;
    case ArgType::Bool:
      return 2;
    case ArgType::Object:
      return 3;
    case ArgType::Component:
      return 4;
    case ArgType::Asset:
      return 5;
    case ArgType::String:
      return 6;
    case ArgType::None:
      return 7;
  }
  return 7;
}

// Tries to read the text as the argument type of one operation; on false, Call tries the next
// overload. Object and component arguments are given as object paths, so they fit only while such
// an object exists.
bool FitArg(const OpInfo& op, const std::string& text, const Engine& engine, OpArg& out) {
  out = OpArg{};
  out.type = op.arg;
  switch (op.arg) {
    case ArgType::None:
      return false;
    case ArgType::Int: {
      // typeid(void) marks a plain integer. Otherwise the text is read as a value of the
      // registered enum, where an empty error string means success.
      if (op.arg_enum == typeid(void)) return ParseInt(text, out.i);
      const EnumKind* e = TypeRegistry::Global().FindEnum(op.arg_enum);
      return e != nullptr && ParseEnumValue(*e, text, out.i).empty();
    }
    case ArgType::Float:
      return ParseFloat(text, out.f);
    case ArgType::Bool:
      out.b = text == "true";
      return text == "true" || text == "false";
    case ArgType::String:
      out.s = text;
      return true;
    case ArgType::Object:
      out.object = Ref<SceneObject>(FindObjectByPath(engine, text));
      return static_cast<bool>(out.object);
    case ArgType::Component: {
      SceneObject* o = FindObjectByPath(engine, text);
      out.component = Ref<GameComponent>(o == nullptr ? nullptr : o->FindByKind(op.ArgKind()));
      return static_cast<bool>(out.component);
    }
    case ArgType::Asset:
      out.asset = Resources::LoadKind(text, op.ArgKind());
      return out.asset != nullptr;
  }
  return false;
}

}  // namespace

// The part before the first slash names a root, the rest is looked up below it: Menu/Panel/Play
// looks for Panel/Play under Menu. Roots waiting to be destroyed are passed over.
SceneObject* FindObjectByPath(const Engine& engine, std::string_view path) {
  const size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (Transform* root : engine.RootTransforms()) {
    SceneObject& o = root->sceneObject();
    if (o.destroyRequested() || o.name() != head) continue;
    if (slash == std::string_view::npos) return &o;
    // If this root lacks the child the loop goes on, since another root may have the same name.
    if (Transform* t = root->Find(path.substr(slash + 1))) return &t->sceneObject();
  }
  return nullptr;
}

// Goes through the text once, carrying the current frame from line to line; steps before the first
// 'at' get frame 1. A bad line adds an error and the loop goes on, so that one pass reports them
// all.
ParsedScript ParseInputScript(std::string_view text, const std::string& file, double fps) {
  ParsedScript out;
  int64_t frame = 1;
  int line_no = 0;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view raw = text.substr(start, end - start);
    start = end + 1;
    ++line_no;
    const std::string_view line = Trim(raw);
    if (line.empty() || line.front() == '#') continue;
    const auto error = [&](const std::string& why) {
      out.errors.push_back(file + ":" + std::to_string(line_no) + ": " + why);
    };
    const size_t gap = line.find_first_of(" \t");
    const std::string word(line.substr(0, gap));
    const std::string_view rest =
        gap == std::string_view::npos ? std::string_view{} : Trim(line.substr(gap));

    if (word == "at" || word == "at-time") {
      double v = 0;
      char* e = nullptr;
      const std::string s(rest);
      v = std::strtod(s.c_str(), &e);
      // The tiny subtraction absorbs rounding: 0.07 s at 100 fps multiplies out to just above 7
      // and would otherwise become frame 8. 0 s gives 0, which is raised to frame 1 below.
      const double frames = word == "at" ? v : std::ceil(v * fps - 1e-9);
      // Comes first because the range tests below have no meaning for a NaN. The last of them
      // keeps the cast to 64 bits in range.
      if (s.empty() || e != s.c_str() + s.size() || !std::isfinite(v)) {
        error(word + " needs a number");
      } else if (word == "at" && (v < 1 || std::floor(v) != v)) {
        error("frames count from 1: 'at' needs a whole number >= 1");
      } else if (word == "at-time" && v < 0) {
        error("at-time needs seconds >= 0");
      } else if (frames > kMaxFrame) {
        error(word + " is beyond the last frame a run can reach (frame 2^53)");
      } else {
        // at-time: the first frame whose real time (frame / fps) has reached the given seconds.
        frame = std::max<int64_t>(1, static_cast<int64_t>(frames));
      }
      continue;
    }
    const auto it = Actions().find(word);
    if (it == Actions().end()) {
      error("unknown action '" + word + "'");
      continue;
    }
    ScriptStep step{it->second.action, frame, line_no, {}, std::string(line)};
    // Log texts skip the word splitting, so inner blanks and quotes count as written. Only one
    // outer pair of quotes is taken off; an empty text adds no argument and fails the count below.
    if (step.action == Action::ExpectLog || step.action == Action::ExpectNoLog) {
      std::string t(rest);
      if (t.size() >= 2 && t.front() == '"' && t.back() == '"') t = t.substr(1, t.size() - 2);
      if (!t.empty()) step.args.push_back(t);
    } else if (!SplitWords(rest, step.args)) {
      error("a quote is not closed");
      continue;
    }
    const ActionSpec& form = it->second;
    // Extra words belong to the axis name ("Mouse X") or to the last argument (a path, a
    // button name, a call's string argument).
    if (step.action == Action::Axis && step.args.size() > 2) {
      // The value is the last word: axis Mouse X 0.5 becomes Mouse X and 0.5.
      JoinWords(step.args, 0, step.args.size() - 1);
    } else if (form.max_args > 0 && step.args.size() > form.max_args) {
      // For expect-text Menu/Title New Game the last argument becomes New Game. Names with blanks
      // in an earlier place need quotes. mouse 1 2 3 turns into 1 and 2 3, which CheckArgs then
      // refuses as a number.
      JoinWords(step.args, form.max_args - 1, step.args.size());
    }
    // A maximum of 0 is never joined, so quit now is refused here.
    if (step.args.size() < form.min_args || step.args.size() > form.max_args) {
      error(word + " needs " + std::to_string(form.min_args) +
            (form.max_args != form.min_args ? " to " + std::to_string(form.max_args) : "") +
            " argument(s)");
      continue;
    }
    if (std::string why = CheckArgs(step); !why.empty()) {
      error(why);
      continue;
    }
    out.steps.push_back(std::move(step));
  }
  // Feed reads the list front to back, so it must be in frame order, although 'at' may go
  // backwards in the file. The sort is stable because steps of one frame run in the order written.
  std::stable_sort(out.steps.begin(), out.steps.end(),
                   [](const ScriptStep& a, const ScriptStep& b) { return a.frame < b.frame; });
  return out;
}

InputScript::InputScript(std::vector<ScriptStep> steps, std::string file)
    : steps_(std::move(steps)), file_(std::move(file)) {
  // The sink holds this object's address, so the destructor must remove it. Log texts are kept
  // until then, which lets a check look back over the whole run.
  sink_ = Log::AddSink([this](const LogEntry& e) { log_texts_.push_back(e.text); });
}

InputScript::~InputScript() {
  Log::RemoveSink(sink_);
}

void InputScript::Feed(Input& input, Engine& engine) {
  const int64_t frame = engine.time().frameNumber;
  // Set again on each call, before the steps, so that an axis step of this frame has the last word
  // over the held value.
  for (const auto& [name, value] : held_axes_) input.SetAxis(name, value);
  // next_ moves on before the step runs, so no step runs twice. The <= also picks up steps whose
  // frame has already passed.
  while (next_ < steps_.size() && steps_[next_].frame <= frame && !failed()) {
    Run(steps_[next_++], input, engine);
  }
}

// Steps from next_ on did not run. Only a leftover check counts as a failure; leftover input does
// not.
void InputScript::Finish(int64_t last_frame) {
  if (failed()) return;
  for (size_t i = next_; i < steps_.size(); ++i) {
    const ScriptStep& s = steps_[i];
    if (IsCheck(s.action)) {
      Fail(s, "never ran: the run ended at frame " + std::to_string(last_frame), nullptr);
      return;
    }
  }
}

void InputScript::Fail(const ScriptStep& step, const std::string& why, Engine* engine) {
  failure_ = file_ + ":" + std::to_string(step.line) + ": " + step.source + ": " + why;
  if (engine != nullptr) engine->Quit();
}

void InputScript::Run(const ScriptStep& step, Input& input, Engine& engine) {
  const auto& a = step.args;
  float x = 0;
  float y = 0;
  switch (step.action) {
    case Action::Key:
      input.TapKey(KeyFromName(a[0]));
      break;
    case Action::Press:
      input.PressKey(KeyFromName(a[0]));
      break;
    case Action::Release:
      input.ReleaseKey(KeyFromName(a[0]));
      break;
    case Action::Button:
      input.TapButton(a[0]);
      break;
    case Action::Hold:
      input.PressButton(a[0]);
      break;
    case Action::Unhold:
      input.ReleaseButton(a[0]);
      break;
    case Action::Axis:
      ParseFloat(a[1], x);
      // Holding covers the frames to come; the SetAxis after it covers this one, as Feed has
      // already applied the held values.
      HoldAxis(a[0], x);
      input.SetAxis(a[0], x);
      break;
    case Action::Mouse:
      ParseFloat(a[0], x);
      ParseFloat(a[1], y);
      input.SetPointer({x, y});
      break;
    case Action::Screen:
      ParseFloat(a[0], x);
      ParseFloat(a[1], y);
      input.set_screenSize({x, y});
      break;
    case Action::Click:
      Click(step, engine);
      break;
    case Action::Call:
      Call(step, engine);
      break;
    case Action::ExpectLog:
      // Compares whole texts, and any match since the script was made will do, not just one from
      // this frame.
      if (std::find(log_texts_.begin(), log_texts_.end(), a[0]) == log_texts_.end()) {
        Fail(step,
             "no log line with exactly this text up to frame " +
                 std::to_string(engine.time().frameNumber),
             &engine);
      }
      break;
    case Action::ExpectNoLog:
      if (std::find(log_texts_.begin(), log_texts_.end(), a[0]) != log_texts_.end()) {
        Fail(step, "a log line with exactly this text appeared", &engine);
      }
      break;
    case Action::ExpectScene:
      if (engine.activeSceneName() != a[0]) {
        Fail(step, "the active scene is '" + engine.activeSceneName() + "'", &engine);
      }
      break;
    case Action::ExpectField:
    case Action::ExpectText:
    case Action::ExpectActive:
    case Action::ExpectPref:
    case Action::ExpectNoPref:
      if (std::string why = Check(step, engine); !why.empty()) Fail(step, why, &engine);
      break;
    case Action::TimeScale:
      ParseFloat(a[0], x);
      engine.set_timeScale(x);
      break;
    case Action::CloseAd:
      // Like the player pressing the panel's close button (a video closed early earns nothing).
      AdService::Global().ClosePanel();
      break;
    case Action::Quit:
      engine.Quit();
      break;
  }
}

void InputScript::HoldAxis(const std::string& name, float value) {
  const auto it = std::find_if(held_axes_.begin(), held_axes_.end(),
                               [&](const auto& held) { return held.first == name; });
  if (value == 0) {
    if (it != held_axes_.end()) held_axes_.erase(it);  // let go: keys and devices take over
  } else if (it != held_axes_.end()) {
    it->second = value;
  } else {
    held_axes_.emplace_back(name, value);
  }
}

std::string InputScript::Check(const ScriptStep& step, const Engine& engine) const {
  const auto& a = step.args;
  switch (step.action) {
    case Action::ExpectField:
      return CheckField(engine, a[0], a[1], a[2], a[3]);
    case Action::ExpectText:
      return CheckText(engine, a[0], a[1]);
    case Action::ExpectActive:
      return CheckActive(engine, a[0], a[1] == "true");
    case Action::ExpectPref:
      return CheckPref(PrefsStore::Global(), a[0], a[1]);
    case Action::ExpectNoPref:
      return CheckNoPref(PrefsStore::Global(), a[0]);
    default:
      return {};
  }
}

void InputScript::Click(const ScriptStep& step, Engine& engine) {
  SceneObject* o = FindObjectByPath(engine, step.args[0]);
  // Unlike Call, which also works on inactive objects, a click needs the object active in the
  // tree.
  if (o == nullptr || !o->activeInTree()) {
    Fail(step, "no active object at '" + step.args[0] + "'", &engine);
    return;
  }
  GameComponent* button = o->FindByKind("Button");
  if (button == nullptr || !button->isLive()) {
    Fail(step, "'" + step.args[0] + "' has no enabled Button", &engine);
    return;
  }
  // The button's own click entry point: it applies its interactable rule itself.
  for (const char* name : {"Click", "Press"}) {
    if (const OpInfo* op = button->kind()->FindOp(name, ArgType::None)) {
      op->invoke(*button, OpArg{});
      return;
    }
  }
  Fail(step, "the Button kind has no Click operation", &engine);
}

void InputScript::Call(const ScriptStep& step, Engine& engine) {
  const auto& a = step.args;
  SceneObject* o = FindObjectByPath(engine, a[0]);
  if (o == nullptr) {
    Fail(step, "no object at '" + a[0] + "'", &engine);
    return;
  }
  GameComponent* c = o->FindByKind(a[1]);
  if (c == nullptr) {
    Fail(step, "'" + a[0] + "' has no " + a[1] + " component", &engine);
    return;
  }
  std::vector<const OpInfo*> ops = c->kind()->FindOps(a[2]);
  // Ranked so that a string, which fits any text, is tried after the stricter types. Equal ranks
  // keep the order FindOps gave.
  std::stable_sort(ops.begin(), ops.end(), [](const OpInfo* l, const OpInfo* r) {
    return ArgRank(l->arg) < ArgRank(r->arg);
  });
  for (const OpInfo* op : ops) {
    OpArg arg;
    // Three words mean no argument was given, so only an overload without one will do. With a
    // fourth word FitArg decides, and it refuses overloads that take none.
    if (a.size() == 3 ? op->arg == ArgType::None : FitArg(*op, a[3], engine, arg)) {
      op->invoke(*c, arg);
      return;
    }
  }
  Fail(step,
       ops.empty() ? a[1] + " has no operation '" + a[2] + "'"
                   : "the argument does not fit any '" + a[2] + "' of " + a[1],
       &engine);
}

std::unique_ptr<InputScript> LoadInputScript(const std::string& path, double fps,
                                             std::string& error) {
  std::error_code ec;
  // The error-code form does not throw; a path that does not exist goes on to the open below and
  // is reported there.
  if (std::filesystem::is_directory(path, ec)) {
    // A folder opens as a stream that reads nothing: it would run as an empty script.
    error = "hollowgate: the script '" + path + "' is a folder, not a file\n";
    return nullptr;
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  // For an empty file this sets the fail state of text, not of in, so the script loads with no
  // steps.
  if (in) text << in.rdbuf();
  if (!in) {
    error = "hollowgate: cannot read the script '" + path + "'\n";
    return nullptr;
  }
  ParsedScript parsed = ParseInputScript(text.str(), path, fps);
  error.clear();
  for (const std::string& e : parsed.errors) error += e + "\n";
  // One bad line is enough to refuse the whole script. The string doubles as the success flag,
  // hence the clear above.
  if (!error.empty()) return nullptr;
  return std::make_unique<InputScript>(std::move(parsed.steps), path);
}

}  // namespace hg
