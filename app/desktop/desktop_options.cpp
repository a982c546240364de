/*
 * Fills the window's configuration in two passes: its own switches are first taken out of the
 * argument list, then the options shared with headless runs are copied over.
 */
#include "app/desktop/desktop_options.h"

#include <charconv>

#include "app/headless/options.h"

namespace hg {
namespace {

// The whole text must be a number, so "800px" and "" are refused, and out changes only on success.
bool ParseSize(const std::string& text, int& out) {
  int v = 0;
  const char* end = text.data() + text.size();
  const auto [p, ec] = std::from_chars(text.data(), end, v);
  if (ec != std::errc() || p != end || v < 64 || v > 16384) return false;
  out = v;
  return true;
}

}  // namespace

bool TakeDesktopArgs(std::vector<std::string>& args, DesktopConfig& config, std::string& error) {
  std::vector<std::string> rest;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--fullscreen") {
      config.fullscreen = true;
      continue;
    }
    if (a == "--touch") {
      config.touch = true;
      continue;
    }
    if (a == "--gles") {
      config.gles = true;
      continue;
    }
    const bool width = a == "--width" || a.rfind("--width=", 0) == 0;
    const bool height = a == "--height" || a.rfind("--height=", 0) == 0;
    if (!width && !height) {
      rest.push_back(a);
      continue;
    }
    const std::string name = width ? "--width" : "--height";
    std::string value;
    if (a == name) {
      if (i + 1 >= args.size()) {
        error = name + " needs a value";
        return false;
      }
      // The next argument is taken whatever it is; in "--width --touch" the second word fails as a
      // size.
      value = args[++i];
    } else {
      value = a.substr(name.size() + 1);
    }
    if (!ParseSize(value, width ? config.width : config.height)) {
      error = name + " wants a whole number of pixels from 64 to 16384, not '" + value + "'";
      return false;
    }
  }
  // Reached only on success: an error leaves args whole, though config keeps the values read
  // before it.
  args = std::move(rest);
  return true;
}

void ApplyCommonOptions(const Options& options, const std::string& content_dir,
                        DesktopConfig& config) {
  config.frames = options.frames;
  // Either source can turn this on, so an earlier --gles is not lost.
  config.gles = config.gles || options.gles;
  config.screenshot = options.screenshot;
  config.recording = !options.record.empty();
  if (!options.screenshot.empty() || !options.script.empty() || config.recording) {
    // 30 fps gives about 0.0333 s; zero or less counts as 60.
    config.fixedInterval = static_cast<float>(1.0 / (options.fps > 0 ? options.fps : 60));
  }
  config.assetDir = content_dir + "/assets";
}

}  // namespace hg
