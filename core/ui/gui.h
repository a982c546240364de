#pragma once
// Immediate-mode drawing: components call Gui::Box every frame they want a box on screen.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/math/vec.h"
#include "core/ui/font.h"
#include "core/ui/ui_types.h"

namespace hg {

/// How an immediate-mode box looks. The default is the platform's box style: a dark
/// translucent panel with white text of size 12 in the upper centre.
struct GuiStyle {
  int fontSize = 0;  ///< 0: the style's default (12)
  TextAlign alignment = TextAlign::UpperCenter;
  const Font* font = nullptr;  ///< nullptr: the built-in "Arial.ttf"
  Rgba textColor = Rgba::white();
  Rgba background{0.1f, 0.1f, 0.1f, 0.75f};
};

/// One box to draw this frame, in screen pixels with the origin lower-left (like the draw list).
struct GuiBox {
  Rect rect;
  std::string text;
  GuiStyle style;
  /// `style.fontSize`, or the default when that is 0.
  int fontSizeOrDefault() const { return style.fontSize > 0 ? style.fontSize : 12; }
};

/// The boxes of one frame. Boxes asked for during a frame (OnFrame, routines, OnLateFrame) stay
/// until the start of the next frame's pointer phase, so the front end draws them after the
/// frame (or in its render phase) and a component that stops asking stops showing. Drawn over
/// every canvas, in call order. The storage is reused: no allocation in steady state.
class GuiBoxList {
 public:
  void Clear() { count_ = 0; }
  void Add(const Rect& rect, std::string_view text, const GuiStyle& style);
  size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  const GuiBox& operator[](size_t i) const { return boxes_[i]; }
  const GuiBox* begin() const { return boxes_.data(); }
  const GuiBox* end() const { return boxes_.data() + count_; }

 private:
  std::vector<GuiBox> boxes_;
  size_t count_ = 0;
};

/// Calls that draw into the running engine's box list.
class Gui {
 public:
  /// A box with text. `rect` is in the immediate-mode convention: screen pixels, `x`, `y` the
  /// top-left corner measured from the screen's top-left, `y` growing downwards.
  static void Box(const Rect& rect, std::string_view text);
  static void Box(const Rect& rect, std::string_view text, const GuiStyle& style);
};

}  // namespace hg
