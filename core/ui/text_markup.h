#pragma once
// The colour markup of UI texts: <b>, <i>, <color=...> and <size=...> with their closing tags.

#include <optional>
#include <string>
#include <string_view>

#include "core/math/vec.h"

namespace hg {

/// Removes the markup tags from `text`, writing the plain text to `out`. Other '<' characters
/// stay. `out` keeps its capacity, so a steady text costs no allocation.
void StripRichText(std::string_view text, std::string& out);
/// The colour of a `<color=...>` tag that opens the text (`#rrggbb`, `#rrggbbaa` or a common
/// colour name), which then colours the whole text: one colour per text element is what the
/// game's messages use. Nothing when the text does not start with such a tag.
std::optional<Rgba> LeadingColourTag(std::string_view text);

}  // namespace hg
