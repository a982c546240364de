#pragma once
// The prefs keys and scene names of the level in play, the menus and the loading screen.

#include <cstdint>
#include <string_view>

namespace hg {

namespace play_keys {
/// The game mode: 0 none, 1 easy, 2 difficult, 3 ghost.
inline constexpr std::string_view kMode = "Mode";
/// First-run marker of the level start.
inline constexpr std::string_view kHelp = "Help";
/// Count of unlocked levels: levels with a lower index are playable.
inline constexpr std::string_view kLevelUnlocked = "LevelUnlocked";
/// Unlock videos still needed for the next level; 0 means not started.
inline constexpr std::string_view kPlayerUnlockCounter = "PlayerUnlockCounter";
inline constexpr std::string_view kSelectedModeIndex = "SelectedModeIndex";
inline constexpr std::string_view kSelectedSceneIndex = "SelectedSceneIndex";
/// Shared count of fired trigger volumes.
inline constexpr std::string_view kTriggerCounter = "TriggerCounter";
}  // namespace play_keys

namespace play_modes {
inline constexpr int32_t kNone = 0;
inline constexpr int32_t kEasy = 1;
inline constexpr int32_t kDifficult = 2;
inline constexpr int32_t kGhost = 3;
}  // namespace play_modes

namespace play_scenes {
inline constexpr std::string_view kMainMenu = "MainMenu";
inline constexpr std::string_view kLevelSelection = "LevelSelection";
inline constexpr std::string_view kLoadingScreen = "LoadingScreen";
inline constexpr std::string_view kEasyLevel = "GamePlayScn_1_Easy";
inline constexpr std::string_view kDifficultLevel = "GamePlayScn_1_Difficult";
inline constexpr std::string_view kCirculet = "Circulet";
}  // namespace play_scenes

}  // namespace hg
