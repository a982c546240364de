#pragma once
// Settings of this run that the program sets from its command line and services read
// (header only, so readers need not link the content library).

#include <cstddef>

namespace hg {

/// How the built-in demo ad provider answers requests in this run.
enum class AdsMode {
  Fill,    ///< ads load and show (the default)
  NoFill,  ///< no ad is ever available
  Skip,    ///< ads show and are closed at once; rewarded videos end without reward
};

struct RunSettings {
  AdsMode ads = AdsMode::Fill;
  /// True in --headless runs (no window, fixed frame interval).
  bool headless = false;
  /// Most objects one build may make: a scene load, its check, or one template copy, with every
  /// template placement expanded. A few kilobytes of templates that each place ten copies of the
  /// next one would otherwise ask for billions; past the limit the build is refused with a fault
  /// naming the template chain. The default fits a phone's memory with room to spare.
  size_t maxSceneObjects = 200000;
  /// Most components one build may make, for the same reason (a template of one object with many
  /// components, placed many times).
  size_t maxSceneComponents = 1000000;

  /// The one set the program fills in before the first scene loads.
  static RunSettings& Global() {
    static RunSettings settings;
    return settings;
  }
};

}  // namespace hg
