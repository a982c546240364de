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
#include "core/ui/text_markup.h"
#include "core/ui/text_measure.h"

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
  /// Width of one line as Get would draw it, pixels (0 when the font cannot be opened).
  int LineWidth(std::string_view font_path, int pixel_size, TextStyle style, std::string_view text);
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
  std::string key_, owned_;  // scratch, reused
  uint64_t frame_ = 0;
  bool ttf_ok_ = false;
};

/// Measures texts with the fonts the window draws them in, so that the UI's layout matches the
/// drawn lines to the pixel. Font files are relative to `asset_dir`.
class TtfTextMeasure final : public TextMeasure {
 public:
  TtfTextMeasure(TextTextures& texts, std::string asset_dir)
      : texts_(texts), asset_dir_(std::move(asset_dir)) {}
  float LineWidth(const Font& font, FontStyle style, float pixel_size,
                  std::string_view line) const override;
  float LineHeight(const Font& font, float pixel_size) const override;

 private:
  const std::string& PathOf(const Font& font) const;
  TextTextures& texts_;
  std::string asset_dir_;
  mutable std::string path_;
};

}  // namespace hg
