#pragma once
// Registers the UI component kinds, their enumerations and records.

namespace hg {

class TypeRegistry;

/// Canvas, CanvasScale, UiRect, UiGraphic, Text, Image, UiControl, Button, Slider,
/// Scrollbar, UiFocus, with the enumerations they use and the record ColorBlock.
/// Calling it again does nothing.
void RegisterUiKinds(TypeRegistry& registry);

}  // namespace hg
