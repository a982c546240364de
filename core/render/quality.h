#pragma once
// The graphics quality table and the level in use.

#include <array>
#include <string_view>

namespace hg {

/// What one level asks of the front end.
struct QualityLevel {
  std::string_view name;
  bool shadows = false;
  /// World units from the camera within which shadows are drawn.
  float shadowDistance = 0;
  /// Fraction of the window's resolution the scene is drawn at.
  float renderScale = 1;
  /// Multisample count (0: off).
  int antiAliasing = 0;
  /// Fraction of each effect's particle limit the front end draws.
  float particleBudget = 1;
};

/// Levels 0 "Low", 1 "Medium", 2 "High"; the engine starts at 2. The level is the running engine's
/// setting and lasts until changed (scene changes keep it). Out-of-range levels are clamped.
class Quality {
 public:
  static constexpr int kLevelCount = 3;
  static constexpr int kDefaultLevel = 2;
  static const std::array<QualityLevel, kLevelCount>& levels();
  /// "Low", "Medium", "High".
  static std::array<std::string_view, kLevelCount> names();

  static int GetQualityLevel();
  /// Clamps `level` to 0..2. With `applyExpensiveChanges` false the front end may defer costly
  /// changes (such as anti-aliasing, which needs a new window surface) to the next restart.
  static void SetQualityLevel(int level, bool applyExpensiveChanges = true);
  /// The entry of the current level.
  static const QualityLevel& current();
};

}  // namespace hg
