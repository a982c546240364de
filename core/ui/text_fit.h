#pragma once
// The check that a text shows whole on a screen: the layout check tests run over every text of
// the content at several screen sizes.

#include <string>

#include "core/math/vec.h"
#include "core/ui/text_layout.h"
#include "core/ui/ui_types.h"

namespace hg {

class Text;

/// Where a block of `block` pixels sits in `box` for an alignment.
Rect PlaceTextBlock(const Rect& box, Vec2 block, TextAlign alignment);

/// What is wrong with `text` laid out on a `screen`-pixel screen, or "" when it shows whole:
/// some of it dropped (an ellipsis), its lines taller or wider than its rectangle where the
/// element keeps to it (Wrap, Truncate), or lines that run off the screen where it does not.
/// An empty text has nothing wrong.
std::string TextFitProblem(const Text& text, Vec2 screen, const TextMeasure& measure);

}  // namespace hg
