#pragma once
// A sprite asset: a picture, or a part of one, that image elements draw.
//
// Content JSON of a "Sprite" asset:
//   { "name": "UseIcon", "file": "ui/use.png",
//     "rect": [x, y, width, height],   optional: the part of the picture, in its pixels
//     "size": [width, height] }        optional: the picture's natural size in pixels
// `file` is relative to the content's asset folder; the desktop front end loads it.

#include <string>
#include <string_view>

#include "core/reflect/asset.h"
#include "core/ui/ui_types.h"

namespace hg {

class Sprite final : public Asset {
 public:
  static constexpr std::string_view kKind = "Sprite";

  Sprite(std::string name, std::string file_) : Asset(std::move(name)), file(std::move(file_)) {}
  std::string_view kind() const override { return kKind; }

  std::string file;
  /// The part of the picture to draw; only meaningful when `hasRect`.
  Rect rect;
  bool hasRect = false;
  /// Natural size in pixels; zero when not given (the front end uses the picture's own).
  Vec2 size;
};

}  // namespace hg
