/*
 * Gives game code named assets and template copies from the content held by the current engine's
 * SceneService. The content is looked up anew on each call, and a lookup gives nullptr when there
 * is none. The Spawn forms all meet in Copy, which has the tree built and logs the faults when no
 * object comes back.
 */
#include "core/content/resources.h"

#include "core/content/content_library.h"
#include "core/content/scene_loader.h"
#include "core/content/scene_service.h"
#include "core/log/log.h"
#include "core/scene/engine.h"

namespace hg {
namespace {

// May be null: the lookups below test it, while Copy hands it on as it is.
const ContentLibrary* Content() {
  return SceneService::Of(Engine::Current()).content();
}

SceneObject* Copy(const ObjectTemplate& t, const Vec3* position, const Quat* rotation,
                  SceneObject* parent) {
  std::vector<ContentFault> faults;
  SceneObject* copy = BuildTemplateCopy(Engine::Current(), Content(), t, parent, position, rotation,
                                        SceneBuildMode::Keep, faults);
  // The faults stay in this function, so the log is the one place that tells why Spawn gave
  // nullptr.
  if (copy == nullptr) {
    for (const ContentFault& f : faults) Log::Error(f.ToString());
    Log::Error("Template '" + t.name() + "' was not copied: its data has faults");
  }
  return copy;
}

}  // namespace

const Asset* Resources::Load(std::string_view name) {
  const ContentLibrary* c = Content();
  return c == nullptr ? nullptr : c->FindAsset(name);
}

const Asset* Resources::LoadKind(std::string_view name, std::string_view kind) {
  const ContentLibrary* c = Content();
  return c == nullptr ? nullptr : c->FindAsset(name, kind);
}

SceneObject* Templates::Spawn(std::string_view name, Vec3 position, Quat rotation,
                              SceneObject* parent) {
  const ContentLibrary* c = Content();
  const ObjectTemplate* t = c == nullptr ? nullptr : c->FindTemplate(name);
  if (t == nullptr) {
    Log::Error("No template named '" + std::string(name) + "'");
    return nullptr;
  }
  return Copy(*t, &position, &rotation, parent);
}

SceneObject* Templates::Spawn(const ObjectTemplate& t, Vec3 position, Quat rotation,
                              SceneObject* parent) {
  return Copy(t, &position, &rotation, parent);
}

SceneObject* Templates::Spawn(const ObjectTemplate& t, SceneObject* parent) {
  return Copy(t, nullptr, nullptr, parent);
}

}  // namespace hg
