#include "core/ui/ui_system.h"

#include <algorithm>

#include "core/scene/engine.h"
#include "core/scene/pointer_list.h"
#include "core/ui/button.h"
#include "core/ui/canvas.h"
#include "core/ui/image.h"
#include "core/ui/text.h"
#include "core/ui/ui_control.h"
#include "core/ui/ui_focus.h"
#include "core/ui/ui_graphic.h"

namespace hg {
namespace {

Rgba Multiply(Rgba a, Rgba b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

UiDrawItem ImageItem(const Image& image, const Rect& rect) {
  UiDrawItem item;
  item.kind = UiDrawItem::Kind::Image;
  item.rect = rect;
  item.color = Multiply(image.color, image.tint());
  item.sprite = image.sprite;
  item.imageType = image.type;
  item.fillMethod = image.fillMethod;
  item.fillOrigin = image.fillOrigin;
  item.fillClockwise = image.fillClockwise;
  item.fillAmount = image.fillAmount();
  item.preserveAspect = image.preserveAspect;
  return item;
}

UiDrawItem TextItem(const Text& text, const UiFrame& frame, const TextMeasure& measure) {
  const TextLayout& layout = text.LayoutIn(frame, measure);
  UiDrawItem item;
  item.kind = UiDrawItem::Kind::Text;
  item.rect = frame.ScreenRect();
  item.color = Multiply(text.shownColor(), text.tint());
  item.text = layout.lines;
  item.font = &text.fontOrDefault();
  item.fontSize = layout.pixelSize;
  item.lineHeight = layout.lineHeight;
  item.fontStyle = text.fontStyle;
  item.alignment = text.alignment;
  item.richText = text.colourTags;
  item.horizontalOverflow = text.horizontalOverflow;
  item.verticalOverflow = text.verticalOverflow;
  return item;
}

}  // namespace

UiSystem::UiSystem(Engine& engine) : engine_(&engine) {}

bool UiSystem::IsPointerOverUi() {
  Engine* engine = Engine::CurrentOrNull();
  const UiSystem* ui = engine == nullptr ? nullptr : engine->findSystem<UiSystem>();
  return ui != nullptr && ui->pointerOverUi();
}

bool UiSystem::Click(Button& button) {
  if (!button.IsInteractable()) return false;
  selected_ = &button.sceneObject();
  button.onClick.Fire();
  return true;
}

UiFocus* UiSystem::currentFocus() const {
  return event_systems_.empty() ? nullptr : event_systems_.back();
}

// ---------------------------------------------------------------- walking the canvases

void UiSystem::OrderCanvases() {
  ordered_.clear();
  for (Canvas* c : canvases_) {
    if (c->isRoot()) ordered_.push_back(c);
  }
  // Insertion sort: stable, allocation-free, and canvases are few.
  for (size_t i = 1; i < ordered_.size(); ++i) {
    Canvas* c = ordered_[i];
    size_t j = i;
    for (; j > 0 && ordered_[j - 1]->sortingOrder > c->sortingOrder; --j) {
      ordered_[j] = ordered_[j - 1];
    }
    ordered_[j] = c;
  }
}

template <class Visit>
void UiSystem::Walk(SceneObject& object, const UiFrame& frame, int32_t order, Visit& visit) {
  for (const auto& component : object.components()) {
    if (auto* g = dynamic_cast<UiGraphic*>(component.get()); g != nullptr && g->shown()) {
      visit(*g, frame, order);
    }
  }
  for (Transform* child : object.transform().children()) {
    SceneObject& o = child->sceneObject();
    if (!o.activeInTree()) continue;
    if (const Canvas* nested = o.Find<Canvas>(); nested != nullptr && !nested->enabled()) {
      continue;  // a disabled inner canvas hides its subtree
    }
    const UiRect* rt = o.Find<UiRect>();
    Walk(o, rt == nullptr ? frame : rt->ChildFrame(frame), order, visit);
  }
}

template <class Visit>
void UiSystem::WalkCanvases(Vec2 screen, Visit& visit) {
  OrderCanvases();
  for (Canvas* canvas : ordered_) {
    Walk(canvas->sceneObject(), canvas->RootFrame(screen), canvas->sortingOrder, visit);
  }
}

UiSystem::Hit UiSystem::HitTest(Vec2 pointer, Vec2 screen) {
  Hit hit;
  // Later elements draw over earlier ones, so the last one that holds the pointer is on top.
  auto visit = [&](UiGraphic& g, const UiFrame& frame, int32_t order) {
    if (g.raycastTarget && frame.ScreenRect().Contains(pointer)) hit = {&g, order};
  };
  WalkCanvases(screen, visit);
  return hit;
}

UiControl* UiSystem::ControlOf(UiGraphic& graphic) const {
  for (const Transform* t = &graphic.transform(); t != nullptr; t = t->parent()) {
    const SceneObject& o = t->sceneObject();
    for (const auto& component : o.components()) {
      if (auto* s = dynamic_cast<UiControl*>(component.get()); s && s->isLive()) {
        return s;
      }
    }
    if (const Canvas* c = o.Find<Canvas>(); c != nullptr && c->isRoot()) break;
  }
  return nullptr;
}

// ---------------------------------------------------------------- the frame

void UiSystem::PointerPhase() {
  gui_.Clear();  // last frame's boxes have been drawn
  const Input& input = engine_->input();
  const Vec2 screen = input.screenSize();
  const Vec2 pointer = input.pointer();
  const Hit hit = HitTest(pointer, screen);
  pointer_over_ = hit.graphic != nullptr;
  const Ref<UiControl> hovered = hit.graphic == nullptr ? nullptr : ControlOf(*hit.graphic);

  if (input.GetMouseButtonDown(0)) {
    UiControl* target = hovered.get();
    const bool works = target != nullptr && target->IsInteractable();
    pressed_ = works ? target : nullptr;
    selected_ = works ? &target->sceneObject() : nullptr;
    if (works) target->OnPointerDown(pointer, screen);  // may destroy or disable anything
  } else if (input.GetMouseButton(0)) {
    if (UiControl* held = pressed_.get(); held != nullptr && held->IsInteractable()) {
      held->OnPointerDrag(pointer, screen);
    }
  } else {
    pressed_.reset();
  }
  UpdateStates(hovered.get());
}

void UiSystem::UpdateStates(const UiControl* hovered) {
  const bool held = engine_->input().GetMouseButton(0);
  const SceneObject* selected = selected_.get();
  for (size_t i = 0; i < controls_.size(); ++i) {
    UiControl& s = *controls_[i];
    SelectionState state = SelectionState::Normal;
    if (!s.IsInteractable()) {
      state = SelectionState::Disabled;
    } else if (&s == hovered) {
      state = held && pressed_.get() == &s ? SelectionState::Pressed : SelectionState::Highlighted;
    } else if (&s.sceneObject() == selected) {
      state = SelectionState::Selected;
    }
    s.ApplyState(state);
  }
}

void UiSystem::Advance(float /*scaled_dt*/, float /*real_dt*/) {
  // Values set directly by OnFrame (minValue, size...) show in this frame's drawing.
  for (size_t i = 0; i < controls_.size(); ++i) controls_[i]->UpdateVisuals();
}

const std::vector<UiDrawItem>& UiSystem::BuildDrawList(Vec2 screen) {
  draw_items_.clear();  // keeps its capacity
  auto visit = [&](UiGraphic& g, const UiFrame& frame, int32_t order) {
    UiDrawItem item;
    if (const auto* text = dynamic_cast<const Text*>(&g)) {
      if (text->text.empty()) return;
      item = TextItem(*text, frame, textMeasure());
      if (item.text.empty()) return;
    } else if (const auto* image = dynamic_cast<const Image*>(&g)) {
      item = ImageItem(*image, frame.ScreenRect());
    } else {
      return;
    }
    item.sortingOrder = order;
    draw_items_.push_back(item);
  };
  WalkCanvases(screen, visit);
  return draw_items_;
}

const std::vector<UiDrawItem>& UiSystem::BuildDrawList() {
  return BuildDrawList(engine_->input().screenSize());
}

// ---------------------------------------------------------------- registration

void UiSystem::AddCanvas(Canvas& canvas) {
  AddOnce(canvases_, canvas);
}
void UiSystem::RemoveCanvas(Canvas& canvas) {
  RemoveItem(canvases_, canvas);
  RemoveItem(ordered_, canvas);
}
void UiSystem::AddControl(UiControl& selectable) {
  AddOnce(controls_, selectable);
}
void UiSystem::RemoveControl(UiControl& selectable) {
  RemoveItem(controls_, selectable);
}
void UiSystem::AddFocus(UiFocus& events) {
  AddOnce(event_systems_, events);
}
void UiSystem::RemoveFocus(UiFocus& events) {
  RemoveItem(event_systems_, events);
}

}  // namespace hg
