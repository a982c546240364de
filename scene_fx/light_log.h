#pragma once
// Writes a light's state to the log whenever it changes: a timeline of flickers, colour jumps and
// mood changes that scripted runs and level designers can read and compare.

#include <string>

#include "core/math/vec.h"
#include "core/scene/game_component.h"

namespace hg {

class Light;

/// After each frame's updates (late-frame hook) it compares the watched light with what it last
/// logged and, on any change (and once on its first frame), logs one info line:
///   "<label>: intensity 2.347, colour (1.000, 0.200, 0.200, 1.000), on"
/// with three decimals, "on" or "off" for whether the light shines. A light that goes away logs
/// "<label>: no light" once. Numbers are written without the locale, so lines compare across
/// runs and machines.
class LightLog : public GameComponent {
 public:
  /// The light to watch; unset: the light on its own object.
  Ref<Light> light;
  /// Opens every line; empty: the object's name.
  std::string label;

  void OnFirstFrame() override;
  void OnLateFrame() override;

 private:
  struct Seen {
    bool present = false;
    bool on = false;
    float intensity = 0;
    Rgba color{};
  };
  Seen Read() const;
  void Write(const Seen& now) const;

  Seen last_;
  bool logged_ = false;
};

}  // namespace hg
