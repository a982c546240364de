/*
 * Runs the UI for a frame: finds what the pointer is over, passes presses, drags and keyboard
 * focus moves to the controls, sets their states and builds the list of items to draw. Hit testing
 * and drawing share one walk over the canvases, so both see the elements in the same order.
 * PointerPhase records the screen size that navigation and the focus outline measure with, so it
 * has to run before them. The selection, the pressed control and the navigating flag carry over
 * between frames, while canvases and controls are held as plain pointers until they are removed.
 */
#include "core/ui/ui_system.h"

#include <algorithm>
#include <cmath>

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

// Alpha is multiplied too: an element at 0.5 under a tint at 0.5 is drawn at 0.25.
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

// Size and line height come from the layout, already in screen pixels, so a renderer must not
// apply the canvas scale again. The item only views the layout's lines and owns no copy of them.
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

UiSystem::UiSystem(Engine& engine) : engine_(&engine) {
  // Room for a scene's controls, so one first shown mid-game (a button revealed at the end of a
  // dialog) registers without allocating.
  controls_.reserve(64);
}

bool UiSystem::IsPointerOverUi() {
  Engine* engine = Engine::CurrentOrNull();
  const UiSystem* ui = engine == nullptr ? nullptr : engine->findSystem<UiSystem>();
  return ui != nullptr && ui->pointerOverUi();
}

bool UiSystem::Click(Button& button) {
  if (!button.IsInteractable()) return false;
  // Selected before onClick fires: a handler may destroy the button, after which its object could
  // not be read, and a handler that selects something else keeps its choice.
  selected_ = &button.sceneObject();
  button.onClick.Fire();
  return true;
}

UiFocus* UiSystem::currentFocus() const {
  return event_systems_.empty() ? nullptr : event_systems_.back();
}

// ---------------------------------------------------------------- walking the canvases

void UiSystem::OrderCanvases() {
  // Rebuilt at the start of each walk, so a changed sortingOrder takes effect at the next one.
  ordered_.clear();
  for (Canvas* c : canvases_) {
    if (c->isRoot()) ordered_.push_back(c);
  }
  // Insertion sort: stable, allocation-free, and canvases are few.
  for (size_t i = 1; i < ordered_.size(); ++i) {
    Canvas* c = ordered_[i];
    size_t j = i;
    // Strictly greater, so equal orders keep their places: 2a, 0, 2b becomes 0, 2a, 2b.
    for (; j > 0 && ordered_[j - 1]->sortingOrder > c->sortingOrder; --j) {
      ordered_[j] = ordered_[j - 1];
    }
    ordered_[j] = c;
  }
}

// Depth first: an object's own graphics are visited before its children, so children draw over
// their parent and later siblings over earlier ones. `frame` is already the object's own frame.
// `order` is the root canvas's and is passed down unchanged, so a nested canvas's sortingOrder has
// no effect here.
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
    // A graphic with raycastTarget off lets the pointer through to whatever was visited before it.
    if (g.raycastTarget && frame.ScreenRect().Contains(pointer)) hit = {&g, order};
  };
  WalkCanvases(screen, visit);
  return hit;
}

// Climbs from the hit graphic to the nearest live control, so a click on a label inside a button
// reaches the button. It asks for isLive and not IsInteractable: a control that is greyed out
// still takes the hit, and the click does not fall through to a control further up. The root
// canvas's own components are looked at before the climb stops.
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
  // A hit graphic counts as UI even when no control owns it, such as a plain panel.
  pointer_over_ = hit.graphic != nullptr;
  // Kept as a Ref because the handlers called below may destroy the control before UpdateStates
  // asks for it.
  const Ref<UiControl> hovered = hit.graphic == nullptr ? nullptr : ControlOf(*hit.graphic);

  // RectOf reads this, so it must be current before NavigationPhase runs.
  screen_ = screen;
  if (input.GetMouseButtonDown(0)) {
    navigating_ = false;
    UiControl* target = hovered.get();
    const bool works = target != nullptr && target->IsInteractable();
    // The press and the selection are recorded before OnPointerDown, so `target` is not touched
    // once the handler has run. A press on empty space or on a control that cannot be used clears
    // both.
    pressed_ = works ? target : nullptr;
    selected_ = works ? &target->sceneObject() : nullptr;
    if (works) target->OnPointerDown(pointer, screen);  // may destroy or disable anything
  } else if (input.GetMouseButton(0)) {
    // The drag goes to the control that took the press, even when the pointer has left its
    // rectangle. It is checked again because it may have been disabled or destroyed meanwhile.
    if (UiControl* held = pressed_.get(); held != nullptr && held->IsInteractable()) {
      held->OnPointerDrag(pointer, screen);
    }
  } else {
    pressed_.reset();
  }
  NavigationPhase(input);
  // Last, so the states reflect this frame's clicks and key moves.
  UpdateStates(hovered.get());
}

// ---------------------------------------------------------------- focus navigation

namespace {

// Reading order: rows from the top (a few pixels of slack), then left to right.
bool ReadsBefore(Vec2 a, Vec2 b) {
  // Centres at (300, 500) and (100, 498) share a row, so the one at x 100 comes first; at (100,
  // 490) it would be in the next row and come second.
  if (std::fabs(a.y - b.y) > 4) return a.y > b.y;
  return a.x < b.x;
}

}  // namespace

bool UiSystem::Shown(const UiControl& control) const {
  if (!control.IsInteractable()) return false;
  // Under an enabled root canvas, with no disabled canvas between.
  for (const Transform* t = &control.transform(); t != nullptr; t = t->parent()) {
    if (const Canvas* c = t->sceneObject().Find<Canvas>()) {
      if (!c->isLive()) return false;
      if (c->isRoot()) return true;
    }
  }
  // With no root canvas above, the canvas walk does not reach the control, so it is not drawn.
  return false;
}

// The selection can be any object, including one that has since been hidden or has no control, so
// the navigation code resolves it through here before using it.
UiControl* UiSystem::ShownControl(SceneObject* object) const {
  if (object == nullptr) return nullptr;
  for (UiControl* c : controls_) {
    if (&c->sceneObject() == object && Shown(*c)) return c;
  }
  return nullptr;
}

Rect UiSystem::RectOf(const UiControl& control) const {
  return FrameOf(control.sceneObject(), screen_).ScreenRect();
}

// Prefers the current UiFocus's `firstFocused` if its control is shown, otherwise takes the first
// shown control in reading order. Returns nullptr when none is shown.
UiControl* UiSystem::FirstFocus() const {
  if (const UiFocus* focus = currentFocus()) {
    if (UiControl* c = ShownControl(focus->firstFocused.get())) return c;
  }
  UiControl* best = nullptr;
  Vec2 best_at;
  for (UiControl* c : controls_) {
    if (!Shown(*c)) continue;
    const Vec2 at = RectOf(*c).center();
    if (best == nullptr || ReadsBefore(at, best_at)) best = c, best_at = at;
  }
  return best;
}

void UiSystem::Focus(UiControl& control) {
  selected_ = &control.sceneObject();
  // Turns on the outline and lets Space press the control; a mouse press turns it off again.
  navigating_ = true;
}

// The first call after mouse use does not move: it only makes the focus visible, on the selected
// control or else on FirstFocus. Later calls step in reading order and wrap round. With centres A
// (100, 500), B (300, 500) and C (100, 400), going forwards from B gives C, and from C, with
// nothing after it, gives A; going backwards from A gives C.
bool UiSystem::FocusNext(bool backwards) {
  UiControl* current = navigating_ ? ShownControl(selected_.get()) : nullptr;
  if (current == nullptr) {
    current = ShownControl(selected_.get());  // focus set by code: start from it
    if (current == nullptr) current = FirstFocus();
    if (current == nullptr) return false;
    Focus(*current);
    return true;
  }
  const Vec2 from = RectOf(*current).center();
  UiControl* next = nullptr;  // the nearest after `from` in reading order
  UiControl* wrap = nullptr;  // the first of all, for going round
  Vec2 next_at, wrap_at;
  for (UiControl* c : controls_) {
    if (c == current || !Shown(*c)) continue;
    const Vec2 at = RectOf(*c).center();
    const bool after = backwards ? ReadsBefore(at, from) : ReadsBefore(from, at);
    // Reversed when going backwards, so `next` becomes the closest one before `from` and `wrap`
    // the last of all.
    const auto better = [&](Vec2 a, Vec2 b) {
      return backwards ? ReadsBefore(b, a) : ReadsBefore(a, b);
    };
    if (after && (next == nullptr || better(at, next_at))) next = c, next_at = at;
    if (wrap == nullptr || better(at, wrap_at)) wrap = c, wrap_at = at;
  }
  UiControl* chosen = next != nullptr ? next : wrap;
  // Happens when the current control is the only one shown; focus stays where it is.
  if (chosen == nullptr) return false;
  Focus(*chosen);
  return true;
}

bool UiSystem::Navigate(NavDirection direction) {
  UiControl* current = ShownControl(selected_.get());
  if (current == nullptr || !navigating_) {
    if (current == nullptr) current = FirstFocus();
    if (current == nullptr) return false;
    Focus(*current);
    return true;
  }
  // The control gets the key first; when it returns true it has used the key and focus does not
  // move.
  if (current->OnNavigate(direction)) return true;
  const Vec2 from = RectOf(*current).center();
  const Vec2 axis = direction == NavDirection::Up     ? Vec2{0, 1}
                    : direction == NavDirection::Down ? Vec2{0, -1}
                    : direction == NavDirection::Left ? Vec2{-1, 0}
                                                      : Vec2{1, 0};
  UiControl* best = nullptr;
  float best_cost = 0;
  for (UiControl* c : controls_) {
    if (c == current || !Shown(*c)) continue;
    // For Up, an offset of (10, 100) has along 100 and across 10, costing 120, and beats (60, 80),
    // which costs 80 + 120 = 200. An offset of (50, 20) is dropped, since 50 is more than twice
    // 20.
    const Vec2 d = RectOf(*c).center() - from;
    const float along = d.x * axis.x + d.y * axis.y;
    const float across = std::fabs(d.x * axis.y - d.y * axis.x);
    if (along <= 1 || across > along * 2) continue;  // behind, or more sideways than ahead
    const float cost = along + across * 2;           // straight ahead beats diagonal
    if (best == nullptr || cost < best_cost) best = c, best_cost = cost;
  }
  if (best == nullptr) return false;
  Focus(*best);
  return true;
}

bool UiSystem::PressFocused() {
  // A control selected by the mouse is not pressed by Space until Tab or an arrow key has shown
  // the focus.
  if (!navigating_) return false;
  UiControl* current = ShownControl(selected_.get());
  if (current == nullptr) return false;
  current->OnFocusPress();  // may destroy or disable anything
  return true;
}

void UiSystem::NavigationPhase(const Input& input) {
  // The focused control may have been hidden, disabled or destroyed since the last frame, by a
  // click handler for example; navigation then ends, and the next key starts afresh.
  if (navigating_ && ShownControl(selected_.get()) == nullptr) navigating_ = false;
  if (input.KeyPressed(Key::Tab)) {
    // At most one key is acted on per frame, with Tab ahead of the arrows and the arrows ahead of
    // Space.
    FocusNext(input.GetKey(Key::LeftShift));
    return;
  }
  // With the pointer locked for mouse look the arrows walk; in menus and panels they navigate.
  if (input.lockState() != CursorLockMode::Locked) {
    struct Step {
      Key key;
      NavDirection direction;
    };
    static constexpr Step kSteps[] = {{Key::UpArrow, NavDirection::Up},
                                      {Key::DownArrow, NavDirection::Down},
                                      {Key::LeftArrow, NavDirection::Left},
                                      {Key::RightArrow, NavDirection::Right}};
    for (const Step& s : kSteps) {
      if (input.KeyPressed(s.key)) {
        Navigate(s.direction);
        return;
      }
    }
  }
  // Outside the lock test, so Space, like Tab, still works while the pointer is locked.
  if (input.KeyPressed(Key::Space)) PressFocused();
}

// Gives each control one state, the first that applies: disabled, then under the pointer, then
// selected, then normal. Pressed needs the pointer over the control that took the press; if it is
// dragged off, the control falls back to Selected as long as it is still the selection.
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

// Refills and returns the member list, so the reference shows new contents after the next call.
// Other kinds of UiGraphic add nothing.
const std::vector<UiDrawItem>& UiSystem::BuildDrawList(Vec2 screen) {
  draw_items_.clear();  // keeps its capacity
  auto visit = [&](UiGraphic& g, const UiFrame& frame, int32_t order) {
    UiDrawItem item;
    if (const auto* text = dynamic_cast<const Text*>(&g)) {
      if (text->text.empty()) return;
      item = TextItem(*text, frame, textMeasure());
      // Text that is not empty can still lay out to no visible lines.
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
  // Appended after the walk so that the outline lies over the elements.
  if (navigating()) AddFocusOutline();
  return draw_items_;
}

void UiSystem::AddFocusOutline() {
  const UiControl* focused = ShownControl(selected_.get());
  if (focused == nullptr) return;
  const Rect r = RectOf(*focused);
  // A frame of four bars, thick enough to see on a phone, outside the control's edge.
  const float t = std::max(2.0f, std::round(std::min(screen_.x, screen_.y) / 240));
  // The top and bottom bars reach t past each side and fill the corners, while the side bars span
  // just the height, so translucent corners would not be drawn twice.
  const Rect bars[] = {{r.x - t, r.y - t, r.width + 2 * t, t},
                       {r.x - t, r.y + r.height, r.width + 2 * t, t},
                       {r.x - t, r.y, t, r.height},
                       {r.x + r.width, r.y, t, r.height}};
  for (const Rect& bar : bars) {
    UiDrawItem item;
    item.rect = bar;
    item.color = {1.0f, 0.85f, 0.3f, 1};
    // Takes the order of the last item, so a renderer that batches per canvas puts the bars with
    // the topmost one.
    item.sortingOrder = draw_items_.empty() ? 0 : draw_items_.back().sortingOrder;
    draw_items_.push_back(item);
  }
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
  // Also dropped from the sorted list, which would otherwise keep a pointer to the canvas until
  // the next OrderCanvases.
  RemoveItem(ordered_, canvas);
}
void UiSystem::AddControl(UiControl& selectable) {
  AddOnce(controls_, selectable);
}
void UiSystem::RemoveControl(UiControl& selectable) {
  RemoveItem(controls_, selectable);
}
void UiSystem::AddFocus(UiFocus& events) {
  // The order of this list matters: currentFocus() returns its last entry.
  AddOnce(event_systems_, events);
}
void UiSystem::RemoveFocus(UiFocus& events) {
  RemoveItem(event_systems_, events);
}

}  // namespace hg
