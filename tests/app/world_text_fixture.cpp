/*
 * Adds and fills in the 3D text, so callers need just the forward-declared object type.
 */
#include "tests/app/world_text_fixture.h"

#include "core/render/text_3d.h"

namespace hg {

void AddExitSign(SceneObject& object) {
  auto* tm = object.Add<Text3D>();
  tm->text = "EXIT";
  tm->color = {0.2f, 1, 0.3f, 1};
  tm->characterSize = 0.4f;
  tm->anchor = TextAlign::MiddleCenter;
}

}  // namespace hg
