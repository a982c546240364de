#pragma once
// The level master: the player reference, the current language, message defaults and the
// screen anchors that messages and the use prompt are placed at.

#include <cstdint>
#include <string>

#include "core/math/vec.h"
#include "core/scene/game_component.h"

namespace hg {

class SoundClip;
class Font;

/// Default anchor points of the three screen places (both anchors of a pair on one point).
inline constexpr Vec2 kTopMiddleAnchor{0.5f, 0.9f};
inline constexpr Vec2 kCenterAnchor{0.5f, 0.5f};
inline constexpr Vec2 kLowMiddleAnchor{0.5f, 0.1f};

/// One per level scene, reached through `Instance` (the newest one wins: creating a level master
/// destroys the older one at the end of the frame).
class CommonScript : public GameComponent {
 public:
  /// The current level master; absent before the first one and once its scene is unloaded.
  static inline Ref<CommonScript> Instance;

  /// The player object; looked up by the tag "Player" at creation when not set.
  Ref<SceneObject> player;
  /// Index into every per-language text array. Not range-checked here.
  int32_t current_language = 0;
  /// Font of on-screen messages that set none.
  const Font* default_font = nullptr;
  /// Default message text size.
  uint8_t default_text_size = 14;
  /// Enables the language keys C (language 1) and G (language 0).
  bool debug = false;
  /// Loads the saved language at creation.
  bool auto_load_on_awake = true;
  /// Anchor pairs, fractions of the screen from its lower-left corner.
  Vec2 top_middle_Min = kTopMiddleAnchor;
  Vec2 top_middle_Max = kTopMiddleAnchor;
  Vec2 center_Min = kCenterAnchor;
  Vec2 center_Max = kCenterAnchor;
  Vec2 low_middle_Min = kLowMiddleAnchor;
  Vec2 low_middle_Max = kLowMiddleAnchor;

  void OnCreate() override;
  void OnDestroyed() override;
  void OnFrame() override;

  /// Sets `player` to the object tagged "Player"; logs an error and keeps `player` when none.
  void GetPlayer();
  /// Sets `player`; an absent object leaves it unchanged.
  void GetPlayer(SceneObject* playerobject);
  int32_t GetCurrentLanguage() const { return current_language; }
  /// No range check and nothing is saved.
  void SetCurrentLanguage(int32_t lang) { current_language = lang; }
  /// Stores the language under the active scene's own key (and the marker key).
  void SaveCurrentLanguage();
  /// Reads the active scene's language, only once some language has been saved.
  void LoadCurrentLanguage();
  /// Plays the clip once at full volume on a new object "audio" at the origin, which goes away
  /// after the clip's length in scaled time. Without a clip nothing is created.
  void CreateAndPlayAudio(const SoundClip* audioclip);

  /// The active scene's language key: the scene name followed by " currentlanguage ".
  std::string LanguageKey() const;
};

/// The live level master, or nullptr.
inline CommonScript* LevelMaster() {
  return CommonScript::Instance.get();
}

}  // namespace hg
