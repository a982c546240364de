#pragma once
// Text drawn by SDL2_ttf into OpenGL textures, cached per string, font, size, style and wrap
// width, so a text that stays the same costs one lookup a frame.

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/math/vec.h"

typedef struct _TTF_Font TTF_Font;

namespace hg {

enum class TextStyle : uint8_t { Normal, Bold, Italic, BoldAndItalic };

/// A texture of white text on a clear background (tinted when drawn); `width` x `height`
/// pixels, row 0 at the top.
struct TextTexture {
  GLuint texture = 0;
  int width = 0, height = 0;
};

/// Where a font file is found: the built-in "Arial.ttf" maps to Liberation Sans (fontconfig's
/// answer for Arial, read from its configuration without running a program, or the Debian
/// path); any other name is a file path.
std::string ResolveBuiltinFont();

/// Needs SDL2_ttf initialised (it calls TTF_Init itself) and a current OpenGL context.
class TextTextures {
 public:
  TextTextures();
  ~TextTextures();
  TextTextures(const TextTextures&) = delete;
  TextTextures& operator=(const TextTextures&) = delete;

  /// The texture for `text` in the font file `font_path` (empty: the built-in font) at
  /// `pixel_size`, wrapped at `wrap_width` pixels (0: no wrapping). Nullptr for an empty
  /// text or a font that cannot be opened (logged once per font).
  const TextTexture* Get(std::string_view font_path, int pixel_size, TextStyle style,
                         std::string_view text, int wrap_width = 0);
  /// Line height of the font at that size, pixels (0 when the font cannot be opened).
  int LineHeight(std::string_view font_path, int pixel_size);
  /// Frees textures not used during the last `frames` calls of EndFrame.
  void EndFrame(int keep_frames = 120);
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    TextTexture tex;
    uint64_t last_used = 0;
  };
  struct FontKey {
    std::string path;
    int size;
    TTF_Font* font;
  };
  TTF_Font* OpenFont(std::string_view font_path, int pixel_size);
  void MakeKey(std::string_view font_path, int pixel_size, TextStyle style, std::string_view text,
               int wrap_width);

  std::unordered_map<std::string, Entry> entries_;
  std::vector<FontKey> fonts_;
  std::vector<std::string> failed_fonts_;
  std::string builtin_path_;
  std::string key_;  // scratch, reused
  uint64_t frame_ = 0;
  bool ttf_ok_ = false;
};

/// Removes rich-text markup (<b>, <i>, <color=...>, <size=...> and their closing tags) from
/// `text`, writing the plain text to `out`. Other '<' characters stay.
void StripRichText(std::string_view text, std::string& out);
/// The colour of a `<color=...>` tag that opens the text (`#rrggbb`, `#rrggbbaa` or a common
/// colour name), which then colours the whole text: one colour per text element is what the
/// game's messages use. Nothing when the text does not start with such a tag.
std::optional<Rgba> LeadingColourTag(std::string_view text);

}  // namespace hg
