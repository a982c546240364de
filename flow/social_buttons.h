#pragma once
// Menu buttons that open outside links: the maker's social-media page, the privacy policy, a
// promoted game.

#include <cstdint>
#include <string>

#include "core/scene/game_component.h"

namespace hg {

/// Which link a SocialButton opens. The three social values open the same page.
enum class socialButtons : int32_t { facebook = 0, youTube = 1, instaGram = 2, privacyPolicy = 3 };

/// The addresses are the game's link settings ("GameLinks"), opened through the link service:
/// only http and https addresses are opened.
class SocialButton : public GameComponent {
 public:
  socialButtons _socialButtons = socialButtons::facebook;

  /// Opens the link of `_socialButtons`; a value outside 0 to 3 opens nothing.
  void OnClick();
};

class Crosspromotion : public GameComponent {
 public:
  /// The promoted game's link; empty opens the promoted game of the game's link settings.
  std::string promoLink;

  void OnCrossPromolink();
};

}  // namespace hg
