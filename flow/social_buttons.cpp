/*
 * Turns each click into one OpenGameLink call, reading the address from the current link settings
 * at that moment unless the component carries its own.
 */
#include "flow/social_buttons.h"

#include "flow/game_links.h"

namespace hg {

void SocialButton::OnClick() {
  switch (_socialButtons) {
    case socialButtons::facebook:
    case socialButtons::youTube:
    case socialButtons::instaGram:
      OpenGameLink(CurrentGameLinks().socialPage);
      return;
    case socialButtons::privacyPolicy:
      OpenGameLink(CurrentGameLinks().privacyPolicy);
      return;
  }
}

void Crosspromotion::OnCrossPromolink() {
  OpenGameLink(promoLink.empty() ? CurrentGameLinks().promotedGame : promoLink);
}

}  // namespace hg
