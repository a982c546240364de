/*
 * Describes the UI components to the type registry by name: fields, properties backed by
 * accessors, and callable operations, tied to C++ members. RegisterUiKinds is the way in and runs
 * four helpers in order: enumerations, layout, graphics, controls. That puts the enumerations and
 * base kinds registered here ahead of the kinds that use them. The strings are separate from the
 * C++ names, so renaming a member in C++ does not rename its entry. No state is kept here;
 * everything goes into the registry passed in.
 */
#include "core/ui/ui_kinds.h"

#include "core/reflect/type_registry.h"
#include "core/render/text_3d.h"
#include "core/ui/button.h"
#include "core/ui/canvas.h"
#include "core/ui/image.h"
#include "core/ui/pointer_lock.h"
#include "core/ui/scrollbar.h"
#include "core/ui/slider.h"
#include "core/ui/text.h"
#include "core/ui/text_copy.h"
#include "core/ui/ui_control.h"
#include "core/ui/ui_focus.h"
#include "core/ui/ui_rect.h"

namespace hg {
namespace {

// Apart from TextAlign, whose pairs come from TextAlignNames(), the names and numbers are written
// out by hand, so a change to one of these enums has to be repeated here.
void RegisterEnums(TypeRegistry& r) {
  r.Enum<RenderMode>("RenderMode", {{"Overlay", 0}});
  r.Enum<ScaleMode>("ScaleMode", {{"ConstantPixelSize", 0}, {"ScaleWithScreen", 1}});
  r.Enum<ScreenMatchMode>("ScreenMatchMode",
                          {{"MatchWidthOrHeight", 0}, {"Expand", 1}, {"Shrink", 2}});
  r.Enum<TextAlign>("TextAlign", TextAlignNames());
  r.Enum<TextWrap>("TextWrap", {{"Wrap", 0}, {"Overflow", 1}});
  r.Enum<VerticalWrapMode>("VerticalWrapMode", {{"Truncate", 0}, {"Overflow", 1}});
  r.Enum<FontStyle>("FontStyle", {{"Normal", 0}, {"Bold", 1}, {"Italic", 2}, {"BoldAndItalic", 3}});
  r.Enum<ImageType>("ImageType", {{"Simple", 0}, {"Filled", 1}});
  r.Enum<FillMethod>(
      "FillMethod",
      {{"Horizontal", 0}, {"Vertical", 1}, {"Radial90", 2}, {"Radial180", 3}, {"Radial360", 4}});
  r.Enum<UiDirection>(
      "UiDirection",
      {{"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3}});
  r.Enum<Transition>("Transition", {{"None", 0}, {"ColorTint", 1}});
}

void RegisterLayout(TypeRegistry& r) {
  r.Component<Canvas>("Canvas")
      .Doc("Root of a UI tree, drawn when the component is enabled and its object active.")
      .Field("renderMode", &Canvas::renderMode)
      .Field("sortingOrder", &Canvas::sortingOrder)
      .Op("SetEnabled", &Canvas::SetEnabled);
  r.Component<CanvasScale>("CanvasScale")
      .Doc("Sits beside a Canvas.")
      .Field("uiScaleMode", &CanvasScale::uiScaleMode)
      .Field("scaleFactor", &CanvasScale::scaleFactor)
      .Field("referenceResolution", &CanvasScale::referenceResolution)
      .Field("screenMatchMode", &CanvasScale::screenMatchMode)
      .Field("matchWidthOrHeight", &CanvasScale::matchWidthOrHeight);
  // UiRect::ChildFrame reads these members afresh on each call, so a value written straight into a
  // field shows at the next layout without any notification.
  r.Component<UiRect>("UiRect")
      .Doc(
          "Anchors are fractions of the parent's rectangle (0..1 each axis, from its lower-left "
          "corner).")
      .Field("anchorMin", &UiRect::anchorMin)
      .Field("anchorMax", &UiRect::anchorMax)
      .Field("pivot", &UiRect::pivot)
      .Field("anchoredPosition", &UiRect::anchoredPosition)
      .Field("sizeDelta", &UiRect::sizeDelta);
}

void RegisterUiGraphics(TypeRegistry& r) {
  // Abstract: an entry for the shared members, which Text and Image name as their base instead of
  // listing `color` and `raycastTarget` again. The tint is not registered; it is laid over the
  // element at run time and leaves `color` as set.
  r.Component<UiGraphic>("UiGraphic")
      .Doc("Base of the visible UI elements (text and image).")
      .Abstract()
      .Field("color", &UiGraphic::color)
      .Field("raycastTarget", &UiGraphic::raycastTarget);
  r.Component<Text>("Text")
      .Doc("A text element.")
      .Base<UiGraphic>()
      .Field("text", &Text::text)
      .Field("font", &Text::font)
      .Field("fontSize", &Text::fontSize)
      .Field("fontStyle", &Text::fontStyle)
      .Field("alignment", &Text::alignment)
      .Field("colourTags", &Text::colourTags)
      .Field("horizontalOverflow", &Text::horizontalOverflow)
      .Field("verticalOverflow", &Text::verticalOverflow)
      .Field("bestFit", &Text::bestFit)
      .Field("minSize", &Text::minSize)
      .Field("maxSize", &Text::maxSize)
      .Field("ellipsis", &Text::ellipsis)
      .Field("lineSpacing", &Text::lineSpacing)
      .Op("SetText", &Text::SetText);
  // `fillAmount` is a Property because Image offers it through a getter and a setter, while the
  // other entries bind to public members.
  r.Component<Image>("Image")
      .Doc("An image element.")
      .Base<UiGraphic>()
      .Field("sprite", &Image::sprite)
      .Field("type", &Image::type)
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillOrigin", &Image::fillOrigin)
      .Field("fillClockwise", &Image::fillClockwise)
      .Field("preserveAspect", &Image::preserveAspect)
      .Property("fillAmount", &Image::fillAmount, &Image::set_fillAmount)
      .Op("SetFillAmount", &Image::SetFillAmount);
}

// ColorBlock goes first as the record behind UiControl's `colors`, and UiControl comes before
// Button, Slider and Scrollbar, which name it as their base.
void RegisterControls(TypeRegistry& r) {
  r.Record<ColorBlock>("ColorBlock")
      .Doc(
          "The tints a control lays over its target graphic, one per state, times "
          "`colorMultiplier`.")
      .Field("normalColor", &ColorBlock::normalColor)
      .Field("highlightedColor", &ColorBlock::highlightedColor)
      .Field("pressedColor", &ColorBlock::pressedColor)
      .Field("selectedColor", &ColorBlock::selectedColor)
      .Field("disabledColor", &ColorBlock::disabledColor)
      .Field("colorMultiplier", &ColorBlock::colorMultiplier);
  r.Component<UiControl>("UiControl")
      .Doc("Base of the controls the pointer works (button, slider, scroll bar).")
      .Abstract()
      .Field("interactable", &UiControl::interactable)
      .Field("transition", &UiControl::transition)
      .Field("colors", &UiControl::colors)
      .Field("targetGraphic", &UiControl::targetGraphic);
  r.Component<Button>("Button")
      .Doc("The input layer the game reads.")
      .Base<UiControl>()
      .Field("onClick", &Button::onClick)
      .Op("Press", &Button::Press);
  // Writing `value` as a property goes through LoadValue, not SetValue, so loading a slider and
  // calling the operation take different paths.
  r.Component<Slider>("Slider")
      .Doc("A slider.")
      .Base<UiControl>()
      .Field("minValue", &Slider::minValue)
      .Field("maxValue", &Slider::maxValue)
      .Field("wholeNumbers", &Slider::wholeNumbers)
      .Field("direction", &Slider::direction)
      .Field("fillRect", &Slider::fillRect)
      .Field("handleRect", &Slider::handleRect)
      .Property("value", &Slider::value, &Slider::LoadValue)
      .Field("onValueChanged", &Slider::onValueChanged)
      .Op("SetValue", &Slider::SetValue);
  // As with the slider, the property and the operation differ: writing `value` calls
  // SetValueWithoutNotify, and code that needs what SetValue does must call the operation.
  r.Component<Scrollbar>("Scrollbar")
      .Doc("A scroll bar.")
      .Base<UiControl>()
      .Field("direction", &Scrollbar::direction)
      .Field("handleRect", &Scrollbar::handleRect)
      .Property("value", &Scrollbar::value, &Scrollbar::SetValueWithoutNotify)
      .Property("size", &Scrollbar::size, &Scrollbar::set_size)
      .Field("onValueChanged", &Scrollbar::onValueChanged)
      .Op("SetValue", &Scrollbar::SetValue);
  r.Component<PointerLock>("PointerLock")
      .Doc("Mouse look for any first-person scene.")
      .Op("Lock", &PointerLock::Lock)
      .Op("Unlock", &PointerLock::Unlock);
  r.Component<TextCopy>("TextCopy")
      .Doc(
          "The words of a UI text shown in the world as well (a note's code written on its paper).")
      .Field("source", &TextCopy::source)
      .Field("target", &TextCopy::target);
  // UiFocus::OnFirstFrame selects `firstFocused` once. A later write does not move the selection
  // by itself, but UiSystem::FirstFocus still reads it when keyboard focus starts with no shown
  // control selected.
  r.Component<UiFocus>("UiFocus")
      .Doc("UI focus.")
      .Field("firstFocused", &UiFocus::firstFocused)
      .Op("SetFocus", &UiFocus::SetFocus);
}

}  // namespace

void RegisterUiKinds(TypeRegistry& registry) {
  // Canvas stands for the whole set: RegisterLayout adds it, so finding it means an earlier call
  // has run. A Canvas registered by other code would make this call skip everything else too,
  // enumerations included.
  if (registry.FindKind("Canvas") != nullptr) return;
  RegisterEnums(registry);
  RegisterLayout(registry);
  RegisterUiGraphics(registry);
  RegisterControls(registry);
}

}  // namespace hg
