/*
 * Creates the canvases that the message and the use prompt are drawn on, and turns a named screen
 * place into a pair of anchors read from the level master or from fixed defaults.
 */
#include "doors/screen_overlay.h"

#include "core/scene/engine.h"
#include "core/ui/canvas.h"
#include "core/ui/ui_rect.h"
#include "doors/common_script.h"

namespace hg {

SceneObject& CreateOverlayCanvas(Engine& engine, std::string name, std::optional<Vec2> reference) {
  SceneObject& object = engine.CreateObject(std::move(name));
  Canvas& canvas = *object.Add<Canvas>();
  canvas.renderMode = RenderMode::Overlay;
  CanvasScale& scaler = *object.Add<CanvasScale>();
  scaler.uiScaleMode = ScaleMode::ScaleWithScreen;
  scaler.screenMatchMode = ScreenMatchMode::Expand;
  if (reference) scaler.referenceResolution = *reference;
  return object;
}

// When this returns false, min and max are untouched, so the caller's rect keeps the anchors it
// had.
bool AnchorsFor(TEXT_POSITION position, Vec2& min, Vec2& max) {
  // Without a level master the places fall back to its default anchors rather than failing.
  const CommonScript* m = LevelMaster();
  switch (position) {
    case TEXT_POSITION::TOP_MIDDLE:
      // The fallback gives both anchors the same point, while a level master may set two different
      // ones.
      min = m != nullptr ? m->top_middle_Min : kTopMiddleAnchor;
      max = m != nullptr ? m->top_middle_Max : kTopMiddleAnchor;
      return true;
    case TEXT_POSITION::CENTER:
      min = m != nullptr ? m->center_Min : kCenterAnchor;
      max = m != nullptr ? m->center_Max : kCenterAnchor;
      return true;
    case TEXT_POSITION::LOW_MIDDLE:
      min = m != nullptr ? m->low_middle_Min : kLowMiddleAnchor;
      max = m != nullptr ? m->low_middle_Max : kLowMiddleAnchor;
      return true;
  }
  return false;
}

void AnchorAtCenter(UiRect& rect) {
  // The result can be ignored because CENTER has its own case, which returns true.
  AnchorsFor(TEXT_POSITION::CENTER, rect.anchorMin, rect.anchorMax);
}

}  // namespace hg
