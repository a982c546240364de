#pragma once
// Settings of this run that the program sets from its command line and services read
// (header only, so readers need not link the content library).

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

  /// The one set the program fills in before the first scene loads.
  static RunSettings& Global() {
    static RunSettings settings;
    return settings;
  }
};

}  // namespace hg
