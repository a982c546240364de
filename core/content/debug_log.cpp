#include "core/content/debug_log.h"

#include "core/input/input.h"
#include "core/log/log.h"
#include "core/scene/engine.h"

namespace hg {

void DebugLog::Start() {
  if (!startMessage.empty()) hg::Log::Info(startMessage);
}

void DebugLog::Log(std::string text) {
  hg::Log::Info(text);
}

void DebugLog::Warning(std::string text) {
  hg::Log::Warning(text);
}

void DebugLog::Error(std::string text) {
  hg::Log::Error(text);
}

void DebugInput::Update() {
  const Input& in = engine().input();
  const bool button_down = !button.empty() && in.GetButtonDown(button);
  const KeyCode k = key.empty() ? KeyCode::None : KeyCodeFromName(key);
  const bool key_down = k != KeyCode::None && in.GetKeyDown(k);
  if (button_down || key_down) OnPressed.Invoke();
}

}  // namespace hg
