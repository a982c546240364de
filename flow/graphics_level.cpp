/*
 * Applies and stores a graphics quality level on a click, and brings the stored one back at
 * creation. Buttons need not know of each other: every frame each one compares its own level with
 * the engine's, so after a click elsewhere it falls back to its own colour.
 */
#include "flow/graphics_level.h"

#include "core/prefs/prefs_store.h"
#include "core/render/quality.h"
#include "core/ui/image.h"

namespace hg {
namespace {

bool ValidLevel(int level) {
  return level >= 0 && level < Quality::kLevelCount;
}

}  // namespace

void RestoreQualityLevel() {
  const PrefsStore& prefs = PrefsStore::Global();
  if (!prefs.HasKey(kQualityLevelKey)) return;
  const int level = prefs.GetInt(kQualityLevelKey, Quality::kDefaultLevel);
  // A stored value outside the table, such as 7, is ignored and the engine keeps its level.
  if (ValidLevel(level)) Quality::SetQualityLevel(level, true);
}

void GraphicsLevel::OnCreate() {
  button = sceneObject().Find<Button>();
  if (const Button* b = button.get(); b != nullptr && b->image() != nullptr) {
    defButtonColor = b->image()->color;
  }
  RestoreQualityLevel();
}

void GraphicsLevel::OnFrame() {
  Button* b = button.get();
  Image* image = b != nullptr ? b->image() : nullptr;
  if (image == nullptr) return;
  image->color = defButtonColor;
  if (Quality::GetQualityLevel() == static_cast<int>(_graphicsLevel)) image->color = kActiveColor;
}

void GraphicsLevel::OnClick() {
  const int level = static_cast<int>(_graphicsLevel);
  if (!ValidLevel(level)) return;
  Quality::SetQualityLevel(level, true);
  PrefsStore::Global().SetInt(kQualityLevelKey, level);
}

}  // namespace hg
