#pragma once
// Which point of a block of text sits at its anchor: shared by UI text and 3D text.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace hg {

enum class TextAlign : uint8_t {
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

/// Value names for registration, so every folder that registers the enumeration agrees.
inline std::vector<std::pair<std::string, int>> TextAlignNames() {
  return {{"UpperLeft", 0},  {"UpperCenter", 1},  {"UpperRight", 2},
          {"MiddleLeft", 3}, {"MiddleCenter", 4}, {"MiddleRight", 5},
          {"LowerLeft", 6},  {"LowerCenter", 7},  {"LowerRight", 8}};
}

}  // namespace hg
