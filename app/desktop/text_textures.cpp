#include "app/desktop/text_textures.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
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
      found = reinterpret_cast<const char*>(file);
    }
    if (match != nullptr) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
  }
  const bool ttf = found.size() > 4 && (found.ends_with(".ttf") || found.ends_with(".TTF"));
  if (ttf && FileExists(found)) return found;
#endif
  return kLiberationSans;
}

void StripRichText(std::string_view text, std::string& out) {
  out.clear();
  static constexpr std::string_view kTags[] = {"b",  "i",  "color",  "size",
                                               "/b", "/i", "/color", "/size"};
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '<') {
      const size_t close = text.find('>', i);
      if (close != std::string_view::npos) {
        std::string_view inner = text.substr(i + 1, close - i - 1);
        const size_t eq = inner.find('=');
        const std::string_view tag = eq == std::string_view::npos ? inner : inner.substr(0, eq);
        if (std::find(std::begin(kTags), std::end(kTags), tag) != std::end(kTags)) {
          i = close + 1;
          continue;
        }
      }
    }
    out.push_back(text[i]);
    ++i;
  }
}

namespace {

bool HexDigit(char c, int& v) {
  if (c >= '0' && c <= '9') {
    v = c - '0';
  } else if (c >= 'a' && c <= 'f') {
    v = c - 'a' + 10;
  } else if (c >= 'A' && c <= 'F') {
    v = c - 'A' + 10;
  } else {
    return false;
  }
  return true;
}

std::optional<Rgba> ParseTagColour(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'')) {
    value = value.substr(1, value.size() - 2);
  }
  struct Named {
    std::string_view name;
    Rgba colour;
  };
  static constexpr Named kNames[] = {
      {"white", {1, 1, 1, 1}},         {"black", {0, 0, 0, 1}},
      {"red", {1, 0, 0, 1}},           {"green", {0, 0.5f, 0, 1}},
      {"blue", {0, 0, 1, 1}},          {"yellow", {1, 0.92f, 0.016f, 1}},
      {"orange", {1, 0.65f, 0, 1}},    {"grey", {0.5f, 0.5f, 0.5f, 1}},
      {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"cyan", {0, 1, 1, 1}},
      {"magenta", {1, 0, 1, 1}},
  };
  for (const Named& n : kNames) {
    if (n.name == value) return n.colour;
  }
  if (value.empty() || value.front() != '#' || (value.size() != 7 && value.size() != 9)) {
    return std::nullopt;
  }
  float c[4] = {0, 0, 0, 1};
  for (size_t k = 0; k * 2 + 1 < value.size(); ++k) {
    int hi = 0;
    int lo = 0;
    if (!HexDigit(value[1 + k * 2], hi) || !HexDigit(value[2 + k * 2], lo)) return std::nullopt;
    c[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return Rgba{c[0], c[1], c[2], c[3]};
}

}  // namespace

std::optional<Rgba> LeadingColourTag(std::string_view text) {
  constexpr std::string_view kOpen = "<color=";
  if (text.substr(0, kOpen.size()) != kOpen) return std::nullopt;
  const size_t close = text.find('>');
  if (close == std::string_view::npos) return std::nullopt;
  return ParseTagColour(text.substr(kOpen.size(), close - kOpen.size()));
}

TextTextures::TextTextures() {
  ttf_ok_ = TTF_WasInit() != 0 || TTF_Init() == 0;
  if (!ttf_ok_) Log::Warning(std::string("text drawing disabled: ") + TTF_GetError());
  builtin_path_ = ResolveBuiltinFont();
}

TextTextures::~TextTextures() {
  for (auto& [key, e] : entries_) glDeleteTextures(1, &e.tex.texture);
  for (FontKey& f : fonts_) TTF_CloseFont(f.font);
}

TTF_Font* TextTextures::OpenFont(std::string_view font_path, int pixel_size) {
  if (!ttf_ok_) return nullptr;
  const std::string_view path = font_path.empty() ? std::string_view(builtin_path_) : font_path;
  pixel_size = std::clamp(pixel_size, 1, 512);
  for (const FontKey& f : fonts_) {
    if (f.size == pixel_size && f.path == path) return f.font;
  }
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
  const SDL_Color white{255, 255, 255, 255};
  SDL_Surface* drawn = wrap_width > 0
                           ? TTF_RenderUTF8_Blended_Wrapped(font, owned.c_str(), white,
                                                            static_cast<Uint32>(wrap_width))
                           : TTF_RenderUTF8_Blended(font, owned.c_str(), white);
  TTF_SetFontStyle(font, TTF_STYLE_NORMAL);
  if (drawn == nullptr) return nullptr;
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

}  // namespace hg
