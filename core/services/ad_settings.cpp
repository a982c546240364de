/*
 * Converts ad fill modes to and from their text names; matching is exact and case-sensitive, and a
 * new mode needs a line in both functions.
 */
#include "core/services/ad_settings.h"

namespace hg {

std::optional<AdFillMode> ParseAdFillMode(std::string_view text) {
  if (text == "fill") return AdFillMode::Fill;
  if (text == "nofill") return AdFillMode::NoFill;
  if (text == "skip") return AdFillMode::Skip;
  return std::nullopt;
}

std::string_view AdFillModeName(AdFillMode mode) {
  switch (mode) {
    case AdFillMode::Fill:
      return "fill";
    case AdFillMode::NoFill:
      return "nofill";
    case AdFillMode::Skip:
      return "skip";
  }
  // Reached only by a value outside the enum.
  return "fill";
}

}  // namespace hg
