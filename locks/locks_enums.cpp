/*
 * Turns a card number into its log text through a table indexed by the number, so the table's
 * order must follow the values of KEY_CARD.
 */
#include "locks/locks_enums.h"

#include <array>

#include "core/util/number_text.h"

namespace hg {

std::string KeyCardName(int32_t card) {
  static constexpr std::array<const char*, 13> kNames = {
      "RED",    "GREEN",  "BLUE", "YELLOW",   "PURPLE", "BLACK", "WHITE",
      "BRONZE", "SILVER", "GOLD", "PLATINUM", "KEY",    "NONE"};
  if (card >= 0 && card < static_cast<int32_t>(kNames.size())) {
    return kNames[static_cast<size_t>(card)];
  }
  return DecimalText(card);
}

}  // namespace hg
