#pragma once
// One content folder, opened: its build list, its templates and its named assets. Scenes are
// read from it on demand. Every name is looked up inside the folder only.
//
//   content/build.json            {"scenes": ["Boot", ...]}
//   content/scenes/<Name>.json    one scene
//   content/templates/<Name>.json one template (an object tree)
//   content/assets/*.json         {"assets": [{"name": ..., "kind": ..., fields...}]}

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/content/build_list.h"
#include "core/content/object_template.h"
#include "core/reflect/asset.h"
#include "core/reflect/read_context.h"

namespace hg {

class ContentLibrary {
 public:
  /// Reads build.json, every template file and every asset file. Faults are appended; the
  /// library keeps whatever was sound, so the game can still say what is wrong and go on.
  static std::unique_ptr<ContentLibrary> Open(std::string dir, std::vector<ContentFault>& faults);

  ~ContentLibrary();
  ContentLibrary(const ContentLibrary&) = delete;
  ContentLibrary& operator=(const ContentLibrary&) = delete;

  const std::string& dir() const { return dir_; }
  const BuildList& buildList() const { return build_list_; }

  /// "scenes/<name>.json": the name faults carry.
  static std::string SceneFile(std::string_view name);
  /// Parsed scene file; nothing (and a fault) for a name that is not a plain file name or whose
  /// file is missing or bad.
  std::optional<nlohmann::json> ReadScene(std::string_view name,
                                          std::vector<ContentFault>& faults) const;
  /// Stems of every scenes/*.json, sorted.
  std::vector<std::string> SceneFiles() const;

  /// The template of that name, or nullptr (unknown or unreadable; the file's faults came with
  /// Open).
  const ObjectTemplate* FindTemplate(std::string_view name) const;
  std::vector<const ObjectTemplate*> Templates() const;

  /// The asset of that name and kind ("Template" finds templates), or nullptr.
  const Asset* FindAsset(std::string_view name, std::string_view kind) const;
  /// The first asset of that name, any kind, or nullptr.
  const Asset* FindAsset(std::string_view name) const;
  size_t assetCount() const { return assets_.size(); }

 private:
  struct AssetEntry;
  class AssetResolver;
  explicit ContentLibrary(std::string dir);
  void ReadTemplates(std::vector<ContentFault>& faults);
  void ReadAssetFiles(std::vector<ContentFault>& faults);
  void ReadAssetFile(const std::string& stem, std::vector<ContentFault>& faults);
  const Asset* Build(AssetEntry& entry, std::vector<ContentFault>& faults);

  std::string dir_;
  BuildList build_list_;
  std::map<std::string, std::unique_ptr<ObjectTemplate>, std::less<>> templates_;
  std::vector<std::unique_ptr<AssetEntry>> assets_;
};

/// Stems of the *.json files directly in `folder` whose names are plain file names, sorted.
std::vector<std::string> ListJsonStems(const std::string& folder);

}  // namespace hg
