/*
 * Turns static calls from game code into requests to the scene service of the running engine. A
 * name or build index is resolved first, and a result below 0 means it was refused. The load calls
 * pass on a resolved index alone, so a bad name leaves an earlier request of the same frame in
 * place.
 */
#include "core/content/scenes.h"

#include "core/content/content_library.h"
#include "core/content/scene_service.h"
#include "core/scene/engine.h"

namespace hg {
namespace {
SceneService& Service() {
  return SceneService::Of(Engine::Current());
}
}  // namespace

void Scenes::LoadScene(std::string_view name) {
  SceneService& s = Service();
  if (const int index = s.ResolveName(name); index >= 0) s.Request(index);
}

void Scenes::LoadScene(int build_index) {
  SceneService& s = Service();
  if (const int index = s.ResolveIndex(build_index); index >= 0) s.Request(index);
}

std::shared_ptr<SceneLoad> Scenes::LoadInBackground(std::string_view name) {
  SceneService& s = Service();
  const int index = s.ResolveName(name);
  return index < 0 ? SceneService::Refused() : s.RequestAsync(index);
}

std::shared_ptr<SceneLoad> Scenes::LoadInBackground(int build_index) {
  SceneService& s = Service();
  const int index = s.ResolveIndex(build_index);
  return index < 0 ? SceneService::Refused() : s.RequestAsync(index);
}

Scene Scenes::GetActiveScene() {
  const Engine& e = Engine::Current();
  return {e.activeSceneName(), e.activeSceneBuildIndex()};
}

int Scenes::buildSceneCount() {
  const ContentLibrary* c = Service().content();
  // Without content there are no scenes to count, so a loop over build indices simply runs zero
  // times.
  return c == nullptr ? 0 : c->buildList().size();
}

void Scenes::Quit() {
  Engine::Current().Quit();
}

}  // namespace hg
