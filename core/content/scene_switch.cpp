#include "core/content/scene_switch.h"

#include "core/content/scene_manager.h"
#include "core/scene/engine.h"

namespace hg {

void SceneSwitch::Start() {
  if (delaySeconds >= 0 && !sceneName.empty()) Invoke("Load", delaySeconds);
}

// Names outside the build list are refused (and logged) by the scene manager itself.
void SceneSwitch::Load() {
  SceneManager::LoadScene(sceneName);
}
void SceneSwitch::LoadByName(std::string name) {
  SceneManager::LoadScene(name);
}
void SceneSwitch::LoadByIndex(int build_index) {
  SceneManager::LoadScene(build_index);
}
void SceneSwitch::Reload() {
  SceneManager::LoadScene(engine().activeSceneName());
}
void SceneSwitch::Quit() {
  SceneManager::Quit();
}

}  // namespace hg
