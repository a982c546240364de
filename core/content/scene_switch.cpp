#include "core/content/scene_switch.h"

#include "core/content/scenes.h"
#include "core/scene/engine.h"

namespace hg {

void SceneSwitch::OnFirstFrame() {
  if (delaySeconds >= 0 && !sceneName.empty()) CallLater("Load", delaySeconds);
}

// Names outside the build list are refused (and logged) by the scene manager itself.
void SceneSwitch::Load() {
  Scenes::LoadScene(sceneName);
}
void SceneSwitch::LoadByName(std::string name) {
  Scenes::LoadScene(name);
}
void SceneSwitch::LoadByIndex(int build_index) {
  Scenes::LoadScene(build_index);
}
void SceneSwitch::Reload() {
  Scenes::LoadScene(engine().activeSceneName());
}
void SceneSwitch::Quit() {
  Scenes::Quit();
}

}  // namespace hg
