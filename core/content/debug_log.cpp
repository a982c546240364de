/*
 * Passes wired texts on to the log and polls input once per frame to fire an event.
 */
#include "core/content/debug_log.h"

#include "core/input/input.h"
#include "core/log/log.h"
#include "core/scene/engine.h"

namespace hg {

void DebugLog::OnFirstFrame() {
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

void DebugInput::OnFrame() {
  const Input& in = engine().input();
  const bool button_down = !button.empty() && in.ButtonPressed(button);
  // An empty name becomes Key::None, which is not polled below.
  const Key k = key.empty() ? Key::None : KeyFromName(key);
  const bool key_down = k != Key::None && in.KeyPressed(k);
  // Fires once even if button and key go down in the same frame.
  if (button_down || key_down) OnPressed.Fire();
}

}  // namespace hg
