#pragma once
// The outside addresses the game opens. Settings of the game's own, not literals in game code.

#include <string>

namespace hg {

struct LinkSettings {
  /// The store page of a game is this prefix followed by the game's store identifier.
  std::string storePagePrefix = "https://example.com/hollowgate/store/";
  /// The maker's page of other games.
  std::string moreGames = "https://example.com/hollowgate/more-games";
  /// The maker's social-media page (every social button opens it).
  std::string socialPage = "https://example.com/hollowgate/social";
  std::string privacyPolicy = "https://example.com/hollowgate/privacy";
  /// The promoted game, for cross-promotion buttons whose scene data names none.
  std::string promotedGame = "https://example.com/hollowgate/promoted";
  /// Headless runs log the address instead of opening it.
  bool headless = false;
};

}  // namespace hg
