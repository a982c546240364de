/*
 * Pushes one of two colours to a light and a material together, starting from the closed one, so
 * the lamp's glow and surface match.
 */
#include "doors/lamp_color_changer.h"

#include "core/render/light.h"
#include "core/render/material.h"

namespace hg {

void LampColorChanger::OnFirstFrame() {
  SetClosedColor();
}

void LampColorChanger::SetClosedColor() {
  Apply(closed_color);
}

void LampColorChanger::SetOpenedColor() {
  Apply(opened_color);
}

void LampColorChanger::Apply(Rgba color) const {
  if (Light* light = light_source.get()) light->color = color;
  if (lamp_mat != nullptr) lamp_mat->color = color;
}

}  // namespace hg
