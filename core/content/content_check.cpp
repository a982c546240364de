/*
 * Opens the folder as a ContentLibrary, which already reads the build list, templates and assets,
 * then compares listed scenes with the files, validates each scene file and builds each template.
 * Every step appends to the one fault vector in the report, and duplicates are removed at the end.
 */
#include "core/content/content_check.h"

#include <algorithm>
#include <filesystem>

#include "core/content/content_library.h"
#include "core/content/scene_builder.h"
#include "core/content/scene_loader.h"
#include "core/content/scene_name_check.h"
#include "core/scene/engine.h"

namespace hg {

ContentCheckReport CheckContent(const std::string& dir) {
  ContentCheckReport report;
  std::vector<ContentFault>& faults = report.faults;
  if (!std::filesystem::is_directory(dir)) {
    faults.push_back({dir, "/", "not a content folder"});
    return report;
  }
  const std::unique_ptr<ContentLibrary> lib = ContentLibrary::Open(dir, faults);
  const std::vector<std::string> files = lib->SceneFiles();
  const std::vector<std::string>& listed = lib->buildList().scenes();
  for (size_t i = 0; i < listed.size(); ++i) {
    if (std::find(files.begin(), files.end(), listed[i]) == files.end()) {
      faults.push_back({"build.json", "/scenes/" + std::to_string(i),
                        "no scene file " + ContentLibrary::SceneFile(listed[i])});
    }
  }
  // Walks the files, not the build list, so unlisted scenes are checked too. The count includes
  // files that could not be parsed.
  for (const std::string& name : files) {
    if (std::optional<nlohmann::json> scene = lib->ReadScene(name, faults)) {
      ValidateScene(lib.get(), *scene, name, faults);
      CheckSceneNames(*scene, false, ContentLibrary::SceneFile(name), lib->buildList(), faults);
    }
    ++report.scenes;
  }
  for (const ObjectTemplate* t : lib->Templates()) {
    // A new engine per template, so no copy sees objects left by the one before.
    Engine scratch;
    BuildTemplateCopy(scratch, lib.get(), *t, nullptr, nullptr, nullptr, SceneBuildMode::Validate,
                      faults);
    CheckSceneNames(t->root(), true, t->file(), lib->buildList(), faults);
    ++report.templates;
  }
  // Counts the entries the library accepted, including those whose build failed.
  report.assets = static_cast<int>(lib->assetCount());
  DedupeFaults(faults);
  return report;
}

}  // namespace hg
