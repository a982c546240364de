#include "core/ui/text_layout.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace hg {
namespace {

constexpr std::string_view kEllipsis = "\xE2\x80\xA6";

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

// One pass at one pixel size.
class Pass {
 public:
  Pass(std::string_view text, Vec2 box, const TextLayoutRules& rules, const TextMeasure& measure,
       float px, TextLayout& out)
      : text_(text),
        box_(box),
        rules_(rules),
        measure_(measure),
        px_(px),
        out_(out),
        font_(rules.font != nullptr ? *rules.font : Font::Default()) {
    // Main thread only; kept between passes so that laying out allocates nothing once warm.
    static thread_local std::vector<std::string_view> scratch;
    views_ = &scratch;
  }

  void Run() {
    out_.lines.clear();
    out_.pixelSize = px_;
    out_.lineHeight = measure_.LineHeight(font_, px_) * std::max(rules_.lineSpacing, 0.01f);
    out_.cut = false;
    views_->clear();
    for (size_t start = 0;;) {
      const size_t end = std::min(text_.find('\n', start), text_.size());
      BreakParagraph(text_.substr(start, end - start));
      if (end >= text_.size()) break;
      start = end + 1;
    }
    size_t keep = views_->size();
    if (rules_.truncate) {
      const auto fit = static_cast<size_t>(std::floor(box_.y / out_.lineHeight + 1e-3f));
      keep = std::min(keep, std::max<size_t>(fit, 1));
    }
    const bool dropped = keep < views_->size();
    out_.cut = dropped;
    float widest = 0;
    for (size_t i = 0; i < keep; ++i) {
      if (i > 0) out_.lines.push_back('\n');
      const bool last_shown = dropped && i + 1 == keep;
      widest = std::max(widest, Emit((*views_)[i], last_shown && rules_.ellipsis));
    }
    out_.lineCount = static_cast<int>(keep);
    out_.size = {widest, out_.lineHeight * static_cast<float>(keep)};
    // Half a pixel of slack: sizes come from rounded layouts.
    out_.fits = out_.size.x <= box_.x + 0.5f && out_.size.y <= box_.y + 0.5f;
  }

 private:
  float Width(std::string_view s) const { return measure_.LineWidth(font_, rules_.style, px_, s); }

  // Greedy word wrap: a line takes words while they fit; a word is never split.
  void BreakParagraph(std::string_view p) {
    if (!rules_.wrap) {
      views_->push_back(p);
      return;
    }
    size_t line_start = 0, line_end = 0;
    bool has_word = false;
    size_t pos = 0;
    while (pos < p.size()) {
      size_t word_start = pos;
      while (word_start < p.size() && IsSpace(p[word_start])) ++word_start;
      if (word_start >= p.size()) break;
      size_t word_end = word_start;
      while (word_end < p.size() && !IsSpace(p[word_end])) ++word_end;
      if (has_word && Width(p.substr(line_start, word_end - line_start)) > box_.x) {
        views_->push_back(p.substr(line_start, line_end - line_start));
        line_start = word_start;
      }
      line_end = word_end;
      has_word = true;
      pos = word_end;
    }
    views_->push_back(p.substr(line_start, has_word ? line_end - line_start : p.size()));
  }

  // Appends one line, shortened with an ellipsis where the rules say; returns its width.
  float Emit(std::string_view line, bool ends_cut) {
    const size_t at = out_.lines.size();
    const auto shown = [&] { return std::string_view(out_.lines).substr(at); };
    const bool limit = rules_.wrap;
    if (!ends_cut) {
      out_.lines.append(line);
      if (!limit || !rules_.ellipsis || Width(shown()) <= box_.x) return Width(shown());
      out_.lines.resize(at);  // one word wider than the box: shortened below
      out_.cut = true;
    } else if (limit) {
      // Drop whole words from the end until the line and its ellipsis fit.
      while (true) {
        out_.lines.resize(at);
        out_.lines.append(line).append(kEllipsis);
        if (Width(shown()) <= box_.x) return Width(shown());
        size_t space = line.find_last_of(" \t");
        while (space != std::string_view::npos && space > 0 && IsSpace(line[space - 1])) --space;
        if (space == std::string_view::npos || space == 0) break;
        line = line.substr(0, space);
      }
      out_.lines.resize(at);
    } else {
      out_.lines.append(line).append(kEllipsis);
      return Width(shown());
    }
    // Character by character: as much of the word as fits before the ellipsis.
    size_t fit = 0;
    for (size_t i = 0; i < line.size();) {
      NextCodePoint(line, i);
      out_.lines.resize(at);
      out_.lines.append(line.substr(0, i)).append(kEllipsis);
      if (Width(shown()) > box_.x) break;
      fit = i;
    }
    out_.lines.resize(at);
    out_.lines.append(line.substr(0, fit)).append(kEllipsis);
    return Width(shown());
  }

  std::string_view text_;
  Vec2 box_;
  const TextLayoutRules& rules_;
  const TextMeasure& measure_;
  float px_;
  TextLayout& out_;
  const Font& font_;
  std::vector<std::string_view>* views_ = nullptr;
};

float WholePixels(float size) {
  return std::max(1.0f, std::round(size));
}

}  // namespace

void LayoutText(std::string_view plain, Vec2 box, const TextLayoutRules& rules,
                const TextMeasure& measure, TextLayout& out) {
  box = {std::max(box.x, 0.0f), std::max(box.y, 0.0f)};
  if (!rules.bestFit) {
    if (!(rules.pixelSize >= 0.5f)) {  // also NaN: nothing to draw
      out = {};
      out.lines.clear();
      return;
    }
    Pass(plain, box, rules, measure, WholePixels(rules.pixelSize), out).Run();
    return;
  }
  const float lo = WholePixels(std::isfinite(rules.minPixelSize) ? rules.minPixelSize : 1);
  const float hi =
      std::max(lo, WholePixels(std::isfinite(rules.maxPixelSize) ? rules.maxPixelSize : lo));
  // Larger sizes need more room, so the sizes that fit form a range from `lo` up: search it.
  int a = static_cast<int>(lo), b = static_cast<int>(hi), best = a;
  while (a <= b) {
    const int mid = a + (b - a) / 2;
    Pass(plain, box, rules, measure, static_cast<float>(mid), out).Run();
    if (!out.cut && out.fits) {
      best = mid;
      a = mid + 1;
    } else {
      b = mid - 1;
    }
  }
  Pass(plain, box, rules, measure, static_cast<float>(best), out).Run();
}

}  // namespace hg
