#include "core/content/scene_manager.h"

#include "core/content/content_library.h"
#include "core/content/scene_service.h"
#include "core/scene/engine.h"

namespace hg {
namespace {
SceneService& Service() {
  return SceneService::Of(Engine::Current());
}
}  // namespace

void SceneManager::LoadScene(std::string_view name) {
  SceneService& s = Service();
  if (const int index = s.ResolveName(name); index >= 0) s.Request(index);
}

void SceneManager::LoadScene(int build_index) {
  SceneService& s = Service();
  if (const int index = s.ResolveIndex(build_index); index >= 0) s.Request(index);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  SceneService& s = Service();
  const int index = s.ResolveName(name);
  return index < 0 ? SceneService::Refused() : s.RequestAsync(index);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int build_index) {
  SceneService& s = Service();
  const int index = s.ResolveIndex(build_index);
  return index < 0 ? SceneService::Refused() : s.RequestAsync(index);
}

Scene SceneManager::GetActiveScene() {
  const Engine& e = Engine::Current();
  return {e.activeSceneName(), e.activeSceneBuildIndex()};
}

int SceneManager::sceneCountInBuildSettings() {
  const ContentLibrary* c = Service().content();
  return c == nullptr ? 0 : c->buildList().size();
}

void SceneManager::Quit() {
  Engine::Current().Quit();
}

}  // namespace hg
