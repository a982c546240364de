#include "core/ui/gui.h"

#include "core/scene/engine.h"
#include "core/ui/ui_system.h"

namespace hg {

void GuiBoxList::Add(const Rect& rect, std::string_view text, const GuiStyle& style) {
  if (count_ == boxes_.size()) boxes_.emplace_back();
  GuiBox& box = boxes_[count_++];
  box.rect = rect;
  box.text.assign(text.data(), text.size());  // reuses the slot's buffer
  box.style = style;
}

void Gui::Box(const Rect& rect, std::string_view text) {
  Box(rect, text, GuiStyle{});
}

void Gui::Box(const Rect& rect, std::string_view text, const GuiStyle& style) {
  Engine& engine = Engine::Current();
  const float screen_h = engine.input().screenSize().y;
  // Flip to the lower-left origin every other UI rectangle uses.
  const Rect flipped{rect.x, screen_h - rect.y - rect.height, rect.width, rect.height};
  engine.system<UiSystem>().guiBoxes().Add(flipped, text, style);
}

}  // namespace hg
