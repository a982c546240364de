/*
 * Turns the words of the command line into one Options value and finds the default places for
 * content and saves. ParseOptions walks the words once, left to right: flags are set in place,
 * options with a value go through a table of setters, and the first bad word ends the walk with an
 * error text. Rules that tie options together are checked after the walk, on the final values. The
 * path functions at the end look at the environment and the file system anew on each call.
 */
#include "app/headless/options.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <system_error>

namespace hg {
namespace {

template <class T>
bool ParseNumber(const std::string& text, T& out) {
  // The whole text must be the number: for "12x" from_chars stops at the x, so ptr differs from
  // end and the text is refused. A leading space or plus sign is refused too, and a value too
  // large for T shows up as an error in ec.
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && !text.empty();
}

bool ParseDouble(const std::string& text, double& out) {
  // from_chars for floating point is not in every standard library we build with.
  char* end = nullptr;
  // strtod leaves `end` at the first character it could not use, so "60x" fails the test below. It
  // also reads "nan" and "inf" as numbers, which the caller's range check has to turn down.
  out = std::strtod(text.c_str(), &end);
  return !text.empty() && end == text.c_str() + text.size();
}

using Setter = std::function<std::string(Options&, const std::string&)>;

// Options that take a value; each setter returns an error text or "".
const std::map<std::string, Setter>& ValueOptions() {
  static const std::map<std::string, Setter> kOptions = {
      {"--content",
       [](Options& o, const std::string& v) {
         o.content = v;
         return std::string();
       }},
      {"--scene",
       [](Options& o, const std::string& v) {
         o.scene = v;
         return std::string();
       }},
      {"--frames",
       [](Options& o, const std::string& v) {
         int64_t n = 0;
         if (!ParseNumber(v, n) || n < 0) return std::string("--frames needs a whole number >= 0");
         o.frames = n;
         return std::string();
       }},
      {"--until-scene",
       [](Options& o, const std::string& v) {
         o.untilScene = v;
         return std::string();
       }},
      {"--fps",
       [](Options& o, const std::string& v) {
         double f = 0;
         // Written as a negated range so that NaN is refused too: both comparisons are false for
         // it, while `f < 1 || f > 1000` would let it through.
         if (!ParseDouble(v, f) || !(f >= 1 && f <= 1000))
           return std::string("--fps needs a number from 1 to 1000");
         o.fps = f;
         return std::string();
       }},
      {"--script",
       [](Options& o, const std::string& v) {
         o.script = v;
         return std::string();
       }},
      {"--seed",
       [](Options& o, const std::string& v) {
         uint32_t s = 0;
         // The type sets the range: 4294967296 overflows uint32_t, and from_chars takes no minus
         // sign for an unsigned type, so "-1" fails as well.
         if (!ParseNumber(v, s)) return std::string("--seed needs a whole number 0..4294967295");
         o.seed = s;
         return std::string();
       }},
      {"--prefs",
       [](Options& o, const std::string& v) {
         o.prefs = v;
         return std::string();
       }},
      {"--ads",
       [](Options& o, const std::string& v) {
         if (v == "fill") {
           o.ads = AdsMode::Fill;
         } else if (v == "nofill") {
           o.ads = AdsMode::NoFill;
         } else if (v == "skip") {
           o.ads = AdsMode::Skip;
         } else {
           return std::string("--ads needs fill, nofill or skip");
         }
         return std::string();
       }},
      {"--log",
       [](Options& o, const std::string& v) {
         o.logFile = v;
         return std::string();
       }},
      {"--screenshot",
       [](Options& o, const std::string& v) {
         o.screenshot = v;
         return std::string();
       }},
      {"--record",
       [](Options& o, const std::string& v) {
         o.record = v;
         // An empty name, as in `--record=`, has to be an error here, because DesignerOptionError
         // reads an empty `record` as the option not being given.
         return std::string(v.empty() ? "--record needs a file name" : "");
       }},
      {"--width",
       [](Options& o, const std::string& v) {
         int64_t n = 0;
         if (!ParseNumber(v, n) || n < 64 || n > 16384)
           return std::string("--width needs 64..16384");
         o.width = static_cast<int>(n);
         return std::string();
       }},
      {"--map",
       [](Options& o, const std::string& v) {
         // Picks the mode as well as the scene. Modes share one field, so the last one named wins:
         // `--map A --headless` ends as a headless run with mapScene still set.
         o.mode = Options::Mode::Map;
         o.mapScene = v;
         return std::string();
       }},
      {"--out",
       [](Options& o, const std::string& v) {
         o.out = v;
         return std::string();
       }},
      {"--height",
       [](Options& o, const std::string& v) {
         int64_t n = 0;
         if (!ParseNumber(v, n) || n < 64 || n > 16384)
           return std::string("--height needs 64..16384");
         o.height = static_cast<int>(n);
         return std::string();
       }},
  };
  return kOptions;
}

// The level designer's options only make sense together.
std::string DesignerOptionError(const Options& o) {
  using Mode = Options::Mode;
  if (o.json && o.mode != Mode::ListKinds) return "--json goes with --list-kinds";
  if (o.mode == Mode::Map && o.out.empty()) return "--map needs --out FILE.png";
  if (!o.out.empty() && o.mode != Mode::Map) return "--out goes with --map SCENE";
  // A headless run replays a script: there is no player input to record.
  if (!o.record.empty() && o.mode != Mode::Windowed) return "--record goes with a windowed run";
  if (o.watch && o.mode != Mode::Windowed && o.mode != Mode::Headless)
    return "--watch goes with a windowed or a --headless run";
  return {};
}

}  // namespace

ParsedOptions ParseOptions(const std::vector<std::string>& args) {
  ParsedOptions out;
  Options& o = out.options;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::optional<std::string> value;
    // Splits at the first '=' only, so `--content=a=b` gives the value "a=b". `--scene=` gives an
    // empty value, which still counts as one: the next word is not taken for it.
    if (const size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
    }
    // A flag is named twice, in this test and in the assignments below. Named only here it would
    // be accepted and do nothing; named only below it would be reported as unknown.
    if (name == "--headless" || name == "--log-frames" || name == "--help" || name == "-h" ||
        name == "--fullscreen" || name == "--touch" || name == "--gles" || name == "--list-kinds" ||
        name == "--json" || name == "--watch") {
      if (value) return {o, name + " takes no value"};
      if (name == "--headless") o.mode = Options::Mode::Headless;
      if (name == "--log-frames") o.logFrames = true;
      if (name == "--fullscreen") o.fullscreen = true;
      if (name == "--touch") o.touch = true;
      if (name == "--gles") o.gles = true;
      if (name == "--list-kinds") o.mode = Options::Mode::ListKinds;
      if (name == "--json") o.json = true;
      if (name == "--watch") o.watch = true;
      if (name == "--help" || name == "-h") o.help = true;
      continue;
    }
    if (name == "--check") {
      o.mode = Options::Mode::Check;
      // The folder is optional: the next word is it unless it is another option.
      if (value) {
        o.content = *value;
      } else if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) {
        // Steps over the folder so that the loop does not read it as an option: in `--check data
        // --help` the walk goes on at `--help`.
        o.content = args[++i];
      }
      continue;
    }
    const auto it = ValueOptions().find(name);
    if (it == ValueOptions().end()) return {o, "unknown option '" + args[i] + "'"};
    if (!value) {
      if (i + 1 >= args.size()) return {o, name + " needs a value"};
      // Takes the next word whatever it looks like: `--frames -5` hands "-5" to the setter, which
      // refuses it.
      value = args[++i];
    }
    if (std::string error = it->second(o, *value); !error.empty()) return {o, error};
  }
  return {o, DesignerOptionError(o)};
}

// Nothing ties this text to the parser: a new option, or a changed default in Options such as 60
// fps or 1280 x 720, has to be carried over by hand.
std::string UsageText() {
  return "usage: hollowgate [--headless] [options]\n"
         "       hollowgate --check [DIR]\n"
         "       hollowgate --list-kinds [--json]\n"
         "       hollowgate --map SCENE --out FILE.png [--content DIR]\n"
         "\n"
         "  --headless            run without a window on a fixed frame interval\n"
         "  --check [DIR]         validate a content folder and print every fault\n"
         "  --list-kinds [--json] print every kind, record and enumeration (Markdown or JSON)\n"
         "  --watch               reload the active scene when its files change (checked first)\n"
         "  --map SCENE           draw SCENE from above with a legend into --out FILE.png\n"
         "  --content DIR         content folder (default: next to the binary, the installed data\n"
         "                        folder, then ./content)\n"
         "  --scene NAME          start in this scene instead of build index 0\n"
         "  --frames N            stop after N frames\n"
         "  --until-scene NAME    stop once this scene is active\n"
         "  --fps F               frames per second of the fixed interval (default 60)\n"
         "  --script FILE         input script (see docs/headless.md)\n"
         "  --seed N              seed of the shared random generator\n"
         "  --prefs FILE          save file (default $XDG_DATA_HOME/hollowgate/prefs.json)\n"
         "  --ads fill|nofill|skip  demo ad provider behaviour\n"
         "  --log FILE            also write the log to FILE\n"
         "  --log-frames          prefix log lines with [frame N t=S rt=S]\n"
         "  --screenshot FILE     windowed runs: write a PNG of the last frame\n"
         "  --record FILE         windowed runs: write the player's input as an input script\n"
         "  --width N, --height N windowed runs and --map: the picture size (default 1280 x 720)\n"
         "  --fullscreen          windowed runs: fill the screen\n"
         "  --touch               windowed runs: show the on-screen touch controls\n"
         "  --gles                windowed runs: draw through OpenGL ES 3.0 (as phones do)\n"
         "  --help                this text\n";
}

std::string DefaultPrefsPath() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is ignored, as the XDG base directory rules ask, and HOME is tried
  // next.
  if (xdg != nullptr && xdg[0] == '/') return std::string(xdg) + "/hollowgate/prefs.json";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0') {
    return std::string(home) + "/.local/share/hollowgate/prefs.json";
  }
  return {};
}

ContentSearch FindContentDir() {
  ContentSearch search;
  std::error_code ec;
  // /proc/self/exe is the Linux link to the running binary. Where it cannot be read, this
  // candidate is left out and the others are still tried.
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) search.tried.push_back((exe.parent_path() / "content").string());
#ifdef HG_INSTALLED_CONTENT_DIR
  search.tried.emplace_back(HG_INSTALLED_CONTENT_DIR);
#endif
  search.tried.emplace_back("content");
  // The first match ends the search, while `tried` keeps the full list for Error(). Because `ec`
  // is passed, a missing path counts as no match instead of throwing.
  for (const std::string& dir : search.tried) {
    // A content folder is one with a build list, so an unrelated "content" folder is passed by.
    if (std::filesystem::is_regular_file(std::filesystem::path(dir) / "build.json", ec)) {
      search.found = dir;
      break;
    }
  }
  return search;
}

std::string ContentSearch::Error() const {
  std::string paths;
  for (const std::string& dir : tried) paths += (paths.empty() ? "" : ", ") + dir;
  return "no content folder (one with a build.json) found; tried " + paths +
         "; pass the folder with --content DIR";
}

std::string DefaultContentDir() {
  // The result is a path even when the search failed, so a caller that has to tell the two apart,
  // or wants the message with the paths tried, needs FindContentDir itself.
  const ContentSearch search = FindContentDir();
  return search.found.empty() ? std::string("content") : search.found;
}

}  // namespace hg
