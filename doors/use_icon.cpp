/*
 * Shows an icon by building a new canvas on each call and storing it in a static reference, so
 * showing or hiding acts on the current prompt whichever component made it. The image is set up
 * while disabled, then a routine enables it at the end of the frame.
 */
#include "doors/use_icon.h"

#include "core/scene/engine.h"
#include "core/ui/image.h"
#include "core/ui/ui_rect.h"
#include "doors/screen_overlay.h"

namespace hg {

void UseIcon::ShowUseImage() {
  if (SceneObject* shown = current_image.get()) engine().Destroy(*shown);
  SceneObject& canvas = CreateCanvas();
  UiRect& rect = CreateImage(canvas.transform());
  AnchorAtCenter(rect);
  Image& image = *rect.sceneObject().Find<Image>();
  image.set_enabled(false);
  image.sprite = use_image;
  rect.set_localScale({scale, scale, 0});
  current_image = &canvas;
  StartRoutine(image_enable(&image));
}

void UseIcon::HideUseImage() {
  if (SceneObject* shown = current_image.get()) engine().Destroy(*shown);
}

SceneObject& UseIcon::CreateCanvas() {
  return CreateOverlayCanvas(engine(), "UseIcon", std::nullopt);
}

UiRect& UseIcon::CreateImage(Transform& parent) {
  SceneObject& object = engine().CreateObject("Image", &parent.sceneObject());
  object.transform().set_localPosition(Vec3::zero());
  return object.Add<Image>()->uiRect();
}

// Holds a Ref because HideUseImage may destroy the image before the routine resumes.
Routine UseIcon::image_enable(Ref<Image> image) {
  co_await EndOfFrame{};
  if (Image* shown = image.get()) shown->set_enabled(true);
}

}  // namespace hg
