#pragma once
// How the built-in demo ad provider behaves. The headless runner sets `mode` from `--ads`.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hg {

/// fill: ads show and rewarded videos complete after their length. nofill: nothing is shown and
/// no callback runs. skip: ads show and close early; rewarded videos report completed = false.
enum class AdFillMode { Fill, NoFill, Skip };

/// "fill", "nofill" or "skip"; nothing for any other text.
std::optional<AdFillMode> ParseAdFillMode(std::string_view text);
std::string_view AdFillModeName(AdFillMode mode);

struct AdServiceSettings {
  AdFillMode mode = AdFillMode::Fill;
  /// Folder of the consent file (the data folder, next to the save file). Empty: the answer is
  /// kept in memory only.
  std::string dataFolder;
  /// Real seconds a rewarded video plays before it counts as watched.
  float rewardedVideoSeconds = 5;
  /// Real seconds after which an interstitial may be closed.
  float interstitialCloseDelay = 1;
  /// Real seconds after which an interstitial closes by itself; 0 waits for ClosePanel.
  float interstitialSeconds = 5;
  /// In skip mode: real seconds after which any panel closes early.
  float skipAfterSeconds = 1;
  /// Advertiser names of the demo networks; network n of ShowInterstitialFrom is entry n.
  std::vector<std::string> networks = {"DemoAds", "DemoAdsBackup"};
};

}  // namespace hg
