/*
 * Links a hint entry to the canvas above it: the entry's place among its siblings becomes the task
 * number it reports.
 */
#include "story/color_change.h"

#include "core/ui/text.h"
#include "story/hint_canvas.h"

namespace hg {

void ColorChange::OnFirstFrame() {
  if (const Text* text = sceneObject().Find<Text>()) myColor = text->color;
  // Overwrites any `taskNum` from scene data, so sibling order must match `hintTextString`.
  taskNum = transform().GetSiblingIndex();
}

void ColorChange::ChangeMyColor() {
  HintCanvas* canvas = sceneObject().FindInParents<HintCanvas>();
  if (canvas == nullptr) return;
  canvas->TaskedCompleted(taskNum);
  if (Text* text = sceneObject().Find<Text>()) text->color = kDoneColor;
}

}  // namespace hg
