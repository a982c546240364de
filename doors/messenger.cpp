/*
 * Shows a text by building a fresh canvas for each call and keeping it in one static reference,
 * through which the next message, from whichever messenger, removes it. The text is filled in
 * while disabled, and a routine enables it at the end of the frame. Size, font, language and
 * anchors have fixed fallbacks for a scene without a level master.
 */
#include "doors/messenger.h"

#include "core/scene/engine.h"
#include "core/ui/font.h"
#include "core/ui/text.h"
#include "core/ui/ui_rect.h"
#include "doors/common_script.h"
#include "doors/screen_overlay.h"

namespace hg {
namespace {
constexpr Vec2 kReferenceResolution{1920, 1080};
constexpr int kFallbackFontSize = 40;
}  // namespace

void MessengerClass::ShowHUDMessage() {
  if (SceneObject* shown = display_message.get()) engine().Destroy(*shown);
  SceneObject& canvas = CreateCanvas();
  UiRect& rect = CreateText(canvas.transform());
  SetTextPosition(rect, text_position);
  Text& text = *rect.sceneObject().Find<Text>();
  text.colourTags = true;
  // Hidden until text_enable runs, so it does not overlap the old message, which lasts until the
  // end of this frame.
  text.set_enabled(false);
  text.fontSize = ResolvedFontSize();
  text.horizontalOverflow = TextWrap::Overflow;
  text.verticalOverflow = VerticalWrapMode::Overflow;
  text.text = CurrentText();
  if (text_font == nullptr) {
    const CommonScript* master = LevelMaster();
    text_font = master != nullptr ? master->default_font : nullptr;
    if (text_font == nullptr) text_font = Font::Builtin(Font::kBuiltinName);
  }
  text.font = text_font;
  display_message = &canvas;
  StartRoutine(text_enable(&text));
  // The delay is tied to this canvas, so if another message replaces it early, the timer cannot
  // remove the newer one.
  if (text_display_time != 0) engine().Destroy(canvas, text_display_time);
}

// The target is picked now, not when the time runs out, so a message shown in between is left
// alone.
void MessengerClass::DestroyHUDMessage(int time) {
  if (SceneObject* shown = display_message.get()) {
    engine().Destroy(*shown, static_cast<float>(time));
  }
}

SceneObject& MessengerClass::CreateCanvas() {
  return CreateOverlayCanvas(engine(), "HUDMessage", kReferenceResolution);
}

UiRect& MessengerClass::CreateText(Transform& parent) {
  SceneObject& object = engine().CreateObject("Text", &parent.sceneObject());
  object.transform().set_localPosition(Vec3::zero());
  return object.Add<Text>()->uiRect();
}

void MessengerClass::SetTextPosition(UiRect& _transform, TEXT_POSITION position) {
  if (Text* text = _transform.sceneObject().Find<Text>()) {
    text->alignment = TextAlign::MiddleCenter;
  }
  AnchorsFor(position, _transform.anchorMin, _transform.anchorMax);
}

int MessengerClass::ResolvedFontSize() const {
  if (text_size != 0) return text_size;
  const CommonScript* master = LevelMaster();
  if (master == nullptr || master->default_text_size == 0) return kFallbackFontSize;
  return master->default_text_size;
}

const std::string& MessengerClass::CurrentText() const {
  // Static because the function returns a reference, which must outlive the call.
  static const std::string kEmpty;
  if (texts.empty()) return kEmpty;
  const CommonScript* master = LevelMaster();
  const int32_t language = master != nullptr ? master->current_language : 0;
  // With two texts, language 1 picks the second, while 2 and -1 both give the first.
  if (language < 0 || static_cast<size_t>(language) >= texts.size()) return texts.front();
  return texts[static_cast<size_t>(language)];
}

Routine MessengerClass::text_enable(Ref<Text> text) {
  co_await EndOfFrame{};
  if (Text* shown = text.get()) shown->set_enabled(true);
}

}  // namespace hg
