#pragma once
// The holder of the background music source that the volume slider reaches.

#include <string_view>

#include "core/audio/sound_source.h"
#include "core/scene/game_component.h"

namespace hg {

/// The first live handler wins: a later one removes itself (its object and music stay) before
/// its first frame. The instance reads absent once its scene is unloaded, and the next scene's
/// handler takes its place.
///
/// The music volume the player set last ("MusicVolume", kept by the volume slider) is given to
/// the instance's source before its first frame, so it survives a restart and a scene change;
/// without a stored volume the source keeps its own from the scene data.
class BGMusicHandler : public GameComponent {
 public:
  /// The live handler.
  static inline Ref<BGMusicHandler> Instance;

  /// The audio source on this object (set before the first frame).
  Ref<SoundSource> mySource;

  void OnFirstFrame() override;
  void OnDestroyed() override;
};

/// Prefs key (float, 0..1) of the music volume the player set last.
inline constexpr std::string_view kMusicVolumeKey = "MusicVolume";

}  // namespace hg
