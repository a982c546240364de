#include "core/content/scene_loader.h"

#include <algorithm>

#include "core/content/content_library.h"
#include "core/content/object_template.h"
#include "core/content/scene_builder.h"
#include "core/content/scene_sections.h"
#include "core/scene/engine.h"

namespace hg {

using nlohmann::json;

namespace {

// Top-level keys of a scene file, and the checks that need no objects.
bool CheckSceneKeys(const json& scene, std::string_view name, const std::string& file,
                    std::vector<ContentFault>& faults) {
  const ReadContext ctx{nullptr, &faults, file, ""};
  if (!scene.is_object()) return ctx.Fail("expected a scene object {name, objects, ...}");
  bool ok = true;
  for (const auto& [key, value] : scene.items()) {
    if (key != "name" && key != "objects" && SceneSections::Global().Find(key) == nullptr) {
      std::string known = "name, objects";
      for (const std::string& k : SceneSections::Global().Keys()) known += ", " + k;
      ok = ctx.Child(key).Fail("unknown key '" + key + "' of a scene (" + known + ")");
    }
  }
  if (const auto it = scene.find("name"); it != scene.end()) {
    if (!it->is_string()) {
      ok = ctx.Child("name").Fail("expected the scene's name");
    } else if (it->get<std::string>() != name) {
      ok = ctx.Child("name").Fail("scene name '" + it->get<std::string>() +
                                  "' does not match its file name '" + std::string(name) + "'");
    }
  }
  return ok;
}

// Every registered section, with null for those the scene leaves out.
void ReadSections(Engine& engine, const json& scene, RefResolver& resolver, const std::string& file,
                  std::vector<ContentFault>& faults) {
  static const json kAbsent;
  for (const std::string& key : SceneSections::Global().Keys()) {
    const auto it = scene.find(key);
    const ReadContext ctx{&resolver, &faults, file, "/" + key};
    (*SceneSections::Global().Find(key))(engine, it == scene.end() ? kAbsent : *it, ctx);
  }
}

// Ends the batch the build ran in, keeping or dropping what it made. A scene build runs in an
// engine that holds nothing but survivors (the old scene is gone, or the engine is a throwaway),
// so dropping it is one bulk unload rather than one list compaction per root.
bool EndBuild(Engine& engine, SceneBuilder& builder, bool ok, SceneBuildMode mode, bool whole_scene,
              std::vector<ContentFault>& faults) {
  if (!ok || mode == SceneBuildMode::Validate) {
    if (whole_scene) {
      engine.UnloadSceneObjects();
    } else {
      builder.DestroyBuilt();
    }
  }
  engine.EndBatch();
  DedupeFaults(faults);
  return ok;
}

}  // namespace

bool BuildScene(Engine& engine, const ContentLibrary* content, const json& scene,
                std::string_view name, SceneBuildMode mode, std::vector<ContentFault>& faults) {
  const std::string file = ContentLibrary::SceneFile(name);
  const size_t before = faults.size();
  CheckSceneKeys(scene, name, file, faults);
  if (!scene.is_object()) return false;

  engine.BeginBatch();
  SceneBuilder builder(engine, content, faults);
  if (const auto it = scene.find("objects"); it != scene.end()) {
    builder.AddSceneObjects(*it, file, "/objects");
  }
  builder.Finish();
  ReadSections(engine, scene, builder.sceneResolver(), file, faults);
  const bool ok = faults.size() == before;
  return EndBuild(engine, builder, ok, mode, true, faults);
}

bool ReplaceScene(Engine& engine, const ContentLibrary* content, const json& scene,
                  std::string_view name, int build_index,
                  const std::function<void()>& before_unload, std::vector<ContentFault>& faults) {
  const std::string file = ContentLibrary::SceneFile(name);
  const size_t before = faults.size();
  CheckSceneKeys(scene, name, file, faults);
  if (!scene.is_object()) return false;

  engine.BeginBatch();
  SceneBuilder builder(engine, content, faults);
  if (const auto it = scene.find("objects"); it != scene.end()) {
    builder.AddSceneObjects(*it, file, "/objects");
  }
  builder.Finish();
  {
    // Sections write into the engine's services: read them into a throwaway engine first, so a
    // faulty one leaves the current scene's settings as they are.
    Engine scratch;
    ReadSections(scratch, scene, builder.sceneResolver(), file, faults);
  }
  std::vector<const SceneObject*> built(builder.top().begin(), builder.top().end());
  std::sort(built.begin(), built.end());
  std::vector<Ref<SceneObject>> old_scene;
  for (Transform* root : engine.RootTransforms()) {
    SceneObject& o = root->sceneObject();
    if (o.survivesSceneChange() || std::binary_search(built.begin(), built.end(), &o)) continue;
    old_scene.push_back(Ref<SceneObject>(&o));
  }
  if (faults.size() != before) {
    // With no scene beside it, dropping the build is one bulk unload (lists compacted at once).
    if (old_scene.empty()) {
      engine.UnloadSceneObjects();
    } else {
      builder.DestroyBuilt();
    }
    engine.EndBatch();
    DedupeFaults(faults);
    return false;
  }
  if (before_unload) before_unload();
  // Handles: a destroyed hook may take other objects of the old scene with it.
  for (const Ref<SceneObject>& ref : old_scene) {
    if (SceneObject* o = ref.get()) engine.DestroyNow(*o);
  }
  engine.SetActiveScene(std::string(name), build_index);
  ReadSections(engine, scene, builder.sceneResolver(), file, faults);
  engine.EndBatch();
  DedupeFaults(faults);
  return true;
}

bool ValidateScene(const ContentLibrary* content, const json& scene, std::string_view name,
                   std::vector<ContentFault>& faults) {
  Engine scratch;
  return BuildScene(scratch, content, scene, name, SceneBuildMode::Validate, faults);
}

SceneObject* BuildTemplateCopy(Engine& engine, const ContentLibrary* content,
                               const ObjectTemplate& t, SceneObject* parent, const Vec3* position,
                               const Quat* rotation, SceneBuildMode mode,
                               std::vector<ContentFault>& faults) {
  engine.BeginBatch();
  SceneBuilder builder(engine, content, faults);
  SceneObject* root = builder.AddTemplate(t, parent);
  const bool ok = builder.Finish() && root != nullptr;
  if (ok) {
    // The pose is set before the hooks run, so OnCreate already sees where the copy stands.
    if (position != nullptr) root->transform().set_position(*position);
    if (rotation != nullptr) root->transform().set_rotation(*rotation);
  }
  EndBuild(engine, builder, ok, mode, false, faults);
  return ok && mode == SceneBuildMode::Keep ? root : nullptr;
}

}  // namespace hg
