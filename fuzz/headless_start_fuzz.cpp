// The headless start of a scene: the input is the scene file of "Fuzz", placed beside the
// shipped scenes, templates and assets; the game session starts in it as `hollowgate
// --headless --scene Fuzz` would, runs half a second of frames, and closes. Property: no input
// crashes, leaks or hangs (a faulty scene is refused; a sound one plays).

#include <filesystem>
#include <fstream>

#include "app/game_session.h"
#include "app/headless/options.h"
#include "fuzz/fuzz_support.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFrames = 30;

// A content folder whose build list is the shipped one plus "Fuzz"; everything else links to
// the shipped files, so the scene can place templates and move on to other scenes.
const std::string& Content() {
  static const std::string dir = [] {
    const std::string src = hg::fuzz::ContentDir();
    const std::string out = hg::fuzz::ScratchDir() + "/content";
    fs::create_directories(out + "/scenes");
    for (const char* sub : {"templates", "assets"}) {
      if (fs::exists(src + "/" + sub))
        fs::create_directory_symlink(fs::absolute(src + "/" + sub), out + "/" + sub);
    }
    std::string list;
    for (const auto& entry : fs::directory_iterator(src + "/scenes")) {
      fs::create_symlink(fs::absolute(entry.path()),
                         out + "/scenes/" + entry.path().filename().string());
    }
    std::ifstream in(src + "/build.json");
    nlohmann::json build = nlohmann::json::parse(in, nullptr, false);
    if (!build.is_object() || !build["scenes"].is_array())
      build = {{"scenes", nlohmann::json::array()}};
    build["scenes"].push_back("Fuzz");
    hg::fuzz::WriteFile(out + "/build.json", build.dump());
    return out;
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  hg::fuzz::QuietAndBounded();
  Content();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  hg::fuzz::WriteFile(Content() + "/scenes/Fuzz.json", hg::fuzz::AsText(data, size));
  const std::string save = hg::fuzz::ScratchDir() + "/save";
  hg::Options options;
  options.mode = hg::Options::Mode::Headless;
  options.content = Content();
  options.scene = "Fuzz";
  options.frames = kFrames;
  options.seed = 1;
  options.ads = hg::AdsMode::Skip;
  options.prefs = save + "/prefs.json";
  {
    hg::GameSession session(options);
    if (session.Begin()) {
      for (int i = 0; i < kFrames && !session.quitRequested(); ++i) session.Frame(1.0f / 60.0f);
    }
    session.Close();
  }
  std::error_code ignored;
  fs::remove_all(save, ignored);  // each input starts from no save, and the disk stays flat
  return 0;
}
