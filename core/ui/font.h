#pragma once
// A font asset, and the built-in font "Arial.ttf" that is there even with no content.
//
// Content JSON of a "Font" asset: { "name": "Title", "file": "fonts/title.ttf" }. `file` is
// relative to the content's asset folder; the desktop front end loads it.

#include <string>
#include <string_view>

#include "core/reflect/asset.h"

namespace hg {

class Font final : public Asset {
 public:
  static constexpr std::string_view kKind = "Font";
  static constexpr std::string_view kBuiltinName = "Arial.ttf";

  Font(std::string name, std::string file_) : Asset(std::move(name)), file(std::move(file_)) {}
  std::string_view kind() const override { return kKind; }

  /// The built-in font of that name, or nullptr. Only "Arial.ttf" exists; the front end draws
  /// it with a metric-compatible system font. Lives for the whole process.
  static const Font* Builtin(std::string_view name);
  /// The font drawn when a text names none: the built-in "Arial.ttf".
  static const Font& Default();
  /// True for the built-in font (the front end maps it to a system font, not to a file).
  bool builtin() const { return file.empty(); }

  /// Path of the font file within the content's asset folder; empty for the built-in font.
  std::string file;
};

}  // namespace hg
