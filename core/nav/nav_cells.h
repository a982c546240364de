#pragma once

#include <cmath>

namespace hg {

/// Lengths in metres to whole navmesh grid cells. A length that is a whole number of cells
/// counts as exactly that many: 1.3 / 0.1 is 12.999999 in floats, and a plain floor would make
/// a 1.3 m climb 1.2 m (steps read as ledges), as a plain ceil of a quotient just over a whole
/// number would make an agent a cell taller (doorways lost). The slack is a thousandth of a
/// cell, far below anything a level can mean.
constexpr float kNavCellSlack = 1e-3f;

/// The most cells that fit in `length` (a climb: never more than the agent can step).
inline int CellsWithin(float length, float cell) {
  return static_cast<int>(std::floor(length / cell + kNavCellSlack));
}

/// The fewest cells that cover `length` (a height or a radius: never less than the agent needs).
inline int CellsCovering(float length, float cell) {
  return static_cast<int>(std::ceil(length / cell - kNavCellSlack));
}

}  // namespace hg
