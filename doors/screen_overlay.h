#pragma once
// Building blocks shared by the on-screen message and the use prompt: a screen-overlay canvas
// that scales with the screen, and the anchor pair of a screen place.

#include <optional>
#include <string>

#include "core/math/vec.h"
#include "doors/door_enums.h"

namespace hg {

class Engine;
class UiRect;
class SceneObject;

/// A new root object with an overlay canvas and a scaler that expands with the screen size (the
/// canvas is never smaller than `reference`; the scaler's own default when none is given).
SceneObject& CreateOverlayCanvas(Engine& engine, std::string name, std::optional<Vec2> reference);

/// The level master's anchors for `position` (its defaults without a level master). False for a
/// value outside the enumeration.
bool AnchorsFor(TEXT_POSITION position, Vec2& min, Vec2& max);

/// Both anchors of `rect` on the level master's CENTER pair.
void AnchorAtCenter(UiRect& rect);

}  // namespace hg
