#pragma once
// Which point of a block of text sits at its anchor: shared by UI text and 3D text.

#include <cstdint>

namespace hg {

enum class TextAnchor : uint8_t {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

}  // namespace hg
