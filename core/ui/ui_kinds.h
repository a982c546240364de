#pragma once
// Registers the UI component kinds, their enumerations and records.

namespace hg {

class TypeRegistry;

/// Canvas, CanvasScaler, RectTransform, Graphic, Text, Image, Selectable, Button, Slider,
/// Scrollbar, EventSystem, with the enumerations they use and the record ColorBlock.
/// Calling it again does nothing.
void RegisterUiKinds(TypeRegistry& registry);

}  // namespace hg
