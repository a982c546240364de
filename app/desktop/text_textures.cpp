/*
 * Turns text into OpenGL textures with SDL_ttf and measures it with the same fonts, so layout and
 * drawing agree. Get builds a key from all its inputs and draws only when no cached texture
 * matches; EndFrame advances the frame count that ages those entries and frees the stale ones.
 * Opened fonts are cached per path and size and kept until destruction. TtfTextMeasure sits on top
 * and translates layout fonts into paths, with an empty path standing for the built-in font.
 */
#include "app/desktop/text_textures.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>

#include "app/desktop/gl_textures.h"
#include "core/log/log.h"

#ifdef HG_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace hg {
namespace {

constexpr const char* kLiberationSans =
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";

bool FileExists(const std::string& path) {
  std::ifstream f(path);
  return f.good();
}

int TtfStyle(TextStyle s) {
  switch (s) {
    case TextStyle::Bold:
      return TTF_STYLE_BOLD;
    case TextStyle::Italic:
      return TTF_STYLE_ITALIC;
    case TextStyle::BoldAndItalic:
      return TTF_STYLE_BOLD | TTF_STYLE_ITALIC;
    case TextStyle::Normal:
      break;
  }
  return TTF_STYLE_NORMAL;
}

}  // namespace

std::string ResolveBuiltinFont() {
#ifdef HG_HAVE_FONTCONFIG
  // The same answer `fc-match Arial` gives, asked of the library instead of a program.
  std::string found;
  if (FcInit() != 0) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("Arial"));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcChar8* file = nullptr;
    if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
      // The string belongs to `match`, so it is copied before the pattern is destroyed.
      found = reinterpret_cast<const char*>(file);
    }
    if (match != nullptr) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
  }
  // The matcher may return its nearest font in another format or none at all; anything but an
  // existing .ttf file falls through to the fixed path.
  const bool ttf = found.size() > 4 && (found.ends_with(".ttf") || found.ends_with(".TTF"));
  if (ttf && FileExists(found)) return found;
#endif
  return kLiberationSans;
}

TextTextures::TextTextures() {
  ttf_ok_ = TTF_WasInit() != 0 || TTF_Init() == 0;
  if (!ttf_ok_) Log::Warning(std::string("text drawing disabled: ") + TTF_GetError());
  builtin_path_ = ResolveBuiltinFont();
}

// Deleting the textures needs the OpenGL context to be still current.
TextTextures::~TextTextures() {
  for (auto& [key, e] : entries_) glDeleteTextures(1, &e.tex.texture);
  for (FontKey& f : fonts_) TTF_CloseFont(f.font);
}

// Returns a font owned by the cache, so callers must not close it; null when SDL_ttf is
// unavailable or the file can't be opened.
TTF_Font* TextTextures::OpenFont(std::string_view font_path, int pixel_size) {
  if (!ttf_ok_) return nullptr;
  const std::string_view path = font_path.empty() ? std::string_view(builtin_path_) : font_path;
  pixel_size = std::clamp(pixel_size, 1, 512);
  for (const FontKey& f : fonts_) {
    if (f.size == pixel_size && f.path == path) return f.font;
  }
  // Failures are kept by path alone: a file that failed at one size isn't tried at another, and
  // its warning is logged once.
  for (const std::string& failed : failed_fonts_) {
    if (failed == path) return nullptr;
  }
  const std::string p(path);
  TTF_Font* font = TTF_OpenFont(p.c_str(), pixel_size);
  if (font == nullptr) {
    Log::Warning("cannot open font " + p + ": " + TTF_GetError());
    failed_fonts_.push_back(p);
    return nullptr;
  }
  fonts_.push_back({p, pixel_size, font});
  return font;
}

int TextTextures::LineHeight(std::string_view font_path, int pixel_size) {
  TTF_Font* font = OpenFont(font_path, pixel_size);
  return font != nullptr ? TTF_FontLineSkip(font) : 0;
}

int TextTextures::LineWidth(std::string_view font_path, int pixel_size, TextStyle style,
                            std::string_view text) {
  if (text.empty()) return 0;
  TTF_Font* font = OpenFont(font_path, pixel_size);
  if (font == nullptr) return 0;
  // A string_view needn't end in a zero byte, which SDL_ttf requires; the member buffer is reused
  // to save an allocation per measurement.
  owned_.assign(text);
  TTF_SetFontStyle(font, TtfStyle(style));
  int w = 0, h = 0;
  if (TTF_SizeUTF8(font, owned_.c_str(), &w, &h) != 0) w = 0;
  // The font is shared by every style at this size, so the style is put back for the next user.
  TTF_SetFontStyle(font, TTF_STYLE_NORMAL);
  return w;
}

// Builds the cache key in key_. The 0x1f separators keep fields from running together: size 24,
// style value 1 and wrap width 300 give "24|1|300" between the path and the text. The buffer's 48
// bytes hold three ints of full length.
void TextTextures::MakeKey(std::string_view font_path, int pixel_size, TextStyle style,
                           std::string_view text, int wrap_width) {
  key_.clear();
  key_.append(font_path);
  key_.push_back('\x1f');
  char nums[48];
  std::snprintf(nums, sizeof nums, "%d|%d|%d\x1f", pixel_size, static_cast<int>(style), wrap_width);
  key_.append(nums);
  key_.append(text);
}

// Returns null for empty text or when the font or the drawing fails; failures aren't cached, so
// the next call tries again. A hit refreshes last_used, which keeps the texture alive through the
// sweep.
const TextTexture* TextTextures::Get(std::string_view font_path, int pixel_size, TextStyle style,
                                     std::string_view text, int wrap_width) {
  if (text.empty()) return nullptr;
  MakeKey(font_path, pixel_size, style, text, wrap_width);
  if (auto it = entries_.find(key_); it != entries_.end()) {
    it->second.last_used = frame_;
    return &it->second.tex;
  }
  TTF_Font* font = OpenFont(font_path, pixel_size);
  if (font == nullptr) return nullptr;
  TTF_SetFontStyle(font, TtfStyle(style));
  const std::string owned(text);
  // White lets the colour multiplied in at drawing time decide the result, so colour needn't be
  // part of the key.
  const SDL_Color white{255, 255, 255, 255};
  // A wrap length of 0 breaks at the text's own line breaks only (3D texts of several lines).
  const bool lines = wrap_width > 0 || text.find('\n') != std::string_view::npos;
  SDL_Surface* drawn = lines ? TTF_RenderUTF8_Blended_Wrapped(font, owned.c_str(), white,
                                                              static_cast<Uint32>(wrap_width))
                             : TTF_RenderUTF8_Blended(font, owned.c_str(), white);
  TTF_SetFontStyle(font, TTF_STYLE_NORMAL);
  if (drawn == nullptr) return nullptr;
  // Brings SDL_ttf's pixel layout to the one the upload expects.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(drawn);
  if (rgba == nullptr) return nullptr;
  Entry e;
  e.tex.width = rgba->w;
  e.tex.height = rgba->h;
  e.last_used = frame_;
  glGenTextures(1, &e.tex.texture);
  UploadRgbaSurface(e.tex.texture, *rgba);
  SDL_FreeSurface(rgba);
  auto [it, inserted] = entries_.emplace(key_, e);
  return &it->second.tex;
}

// Call once per frame, as ages count these calls. With keep_frames = 120, an entry last used at
// frame 100 survives the sweep at 180 (age 80) and goes at 240 (age 140).
void TextTextures::EndFrame(int keep_frames) {
  ++frame_;
  if (frame_ % 60 != 0) return;  // sweeping every frame would cost more than it frees
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (frame_ - it->second.last_used > static_cast<uint64_t>(keep_frames)) {
      glDeleteTextures(1, &it->second.tex.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

// The result refers to a buffer that the next call overwrites, so use it before asking for another
// path.
const std::string& TtfTextMeasure::PathOf(const Font& font) const {
  path_.clear();
  if (!font.builtin()) path_.append(asset_dir_).append("/").append(font.file);
  return path_;
}

// Sizes are rounded to whole pixels, 15.5 to 16, since fonts open at integer sizes. The cast
// relies on FontStyle and TextStyle sharing their numeric values. Unlike LineHeight, a font that
// can't be opened simply measures 0 here.
float TtfTextMeasure::LineWidth(const Font& font, FontStyle style, float pixel_size,
                                std::string_view line) const {
  const int px = static_cast<int>(std::lround(pixel_size));
  return static_cast<float>(
      texts_.LineWidth(PathOf(font), px, static_cast<TextStyle>(style), line));
}

float TtfTextMeasure::LineHeight(const Font& font, float pixel_size) const {
  const int px = static_cast<int>(std::lround(pixel_size));
  const int skip = texts_.LineHeight(PathOf(font), px);
  // A font that cannot be opened draws nothing; the built-in metrics keep the layout sane.
  return skip > 0 ? static_cast<float>(skip)
                  : BuiltinTextMeasure::Get().LineHeight(font, pixel_size);
}

}  // namespace hg
