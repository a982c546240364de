#pragma once
// A settings button that selects one of the three graphics quality levels and shows, by its
// colour, whether its level is the active one.

#include <cstdint>
#include <string_view>

#include "core/math/vec.h"
#include "core/scene/game_component.h"
#include "core/ui/button.h"

namespace hg {

struct GraphicsLevelRegistration;

/// The chosen level is the engine's for the rest of the process and is kept in the prefs store
/// ("QualityLevel"), so it survives a restart: each GraphicsLevel gives the engine the stored
/// level back at creation (the settings panel of the main menu does so at every start).
class GraphicsLevel : public GameComponent {
 public:
  /// The engine's quality table entries, in its order.
  enum class graphicsLevel : int32_t { Low = 0, Medium = 1, High = 2 };
  /// Colour of the button of the active level.
  static constexpr Rgba kActiveColor{0.458f, 0.458f, 0.458f, 1};

  /// The quality level this button selects.
  graphicsLevel _graphicsLevel = graphicsLevel::Low;

  /// `button` and `defButtonColor` from the button on this object; the stored level restored.
  void OnCreate() override;
  /// The image back to its own colour, or grey when the active level is this button's.
  void OnFrame() override;
  /// Sets (and stores) the engine's quality level to this button's; values outside 0..2 do
  /// nothing. The engine applies every change the level brings, costly ones included.
  void OnClick();

 private:
  friend struct GraphicsLevelRegistration;

  Ref<Button> button;
  Rgba defButtonColor = Rgba::white();
};

/// Prefs key (int) of the quality level the player chose last.
inline constexpr std::string_view kQualityLevelKey = "QualityLevel";

/// Gives the engine the stored quality level when there is a valid one; nothing otherwise. The
/// stored level is always the last one chosen, so calling it again changes nothing.
void RestoreQualityLevel();

}  // namespace hg
