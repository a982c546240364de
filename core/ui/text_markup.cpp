/*
 * Handles markup in UI texts by two separate paths: one pass copies a text without its known tags,
 * the other reads a colour from a tag at the very start. Neither pairs opening tags with closing
 * ones. Markup that isn't recognised is no error: its characters stay in the copy, and the colour
 * lookup returns nothing.
 */
#include "core/ui/text_markup.h"

#include <algorithm>
#include <iterator>

namespace hg {

// `text` must not view `out`, which is emptied before the reading starts.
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
    // Just one character is copied when no known tag starts here, and the scan resumes right
    // behind it. In "<x<b>" the first name read is "x<b", so '<' and 'x' stay and the "<b>" is
    // then removed.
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
  // Seven characters give three pairs and leave alpha at 1; nine give a fourth pair for alpha. In
  // "#ff8000" the pair 80 is 8 * 16 + 0 = 128, or about 0.5.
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

}  // namespace hg
