/*
 * Both components pass a scene name to Scenes::LoadScene; the delayed path reads scenToLoad when
 * the call runs, not when it is scheduled.
 */
#include "flow/scene_loaders.h"

#include "core/content/scenes.h"

namespace hg {

void MySceneManager::OnSelectSceneToLoad() {
  Scenes::LoadScene(scenToLoad);
}

void MySceneManager::LoadScenAfter(float time) {
  CallLater("OnSelectSceneToLoad", time);
}

void switchscene::selectScn(std::string scn) {
  Scenes::LoadScene(scn);
}

}  // namespace hg
