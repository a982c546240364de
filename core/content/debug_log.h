#pragma once
// Engine kinds for checking scene wiring without code: DebugLog writes wired texts to the log,
// DebugInput fires an event when a key or named button goes down.

#include <string>

#include "core/events/scene_event.h"
#include "core/scene/game_component.h"

namespace hg {

/// Wire `Log`, `Warning` or `Error` with a string argument; `startMessage`, when not empty, is
/// logged (info) before the component's first frame.
class DebugLog : public GameComponent {
 public:
  std::string startMessage;

  void OnFirstFrame() override;
  void Log(std::string text);
  void Warning(std::string text);
  void Error(std::string text);
};

/// Fires `OnPressed` in every frame in which `button` (a named button such as "Fire1") or `key`
/// (a key name such as "Return") goes down. Empty names are not watched.
class DebugInput : public GameComponent {
 public:
  std::string button;
  std::string key;
  SceneEvent OnPressed;

  void OnFrame() override;
};

}  // namespace hg
