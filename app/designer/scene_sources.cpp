/*
 * Finds the content files a scene depends on by following the strings in its data. SourceWalk
 * indexes the declared assets once, then starts from the build list and the scene file. Each new
 * string is tried as a template, an asset name and a file path, and the templates and asset
 * entries found are walked in turn.
 */
#include "app/designer/scene_sources.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/content/content_library.h"
#include "core/content/content_name.h"

namespace hg {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// Empty when the file cannot be opened or does not parse; with exceptions off, bad text comes back
// as a discarded value.
std::optional<json> ParseFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  json j = json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
  if (j.is_discarded()) return std::nullopt;
  return j;
}

// Iterating a JSON object yields its values, so its keys are not collected.
void CollectStrings(const json& j, std::vector<std::string>& out) {
  if (j.is_string()) {
    out.push_back(j.get<std::string>());
  } else if (j.is_structured()) {
    for (const json& item : j) CollectStrings(item, out);
  }
}

// A relative path that stays inside its folder: no root, no "..".
bool StaysInside(const std::string& relative) {
  if (relative.empty()) return false;
  const fs::path p(relative);
  if (p.is_absolute() || p.has_root_name()) return false;
  // Normalising first lets "a/../b.png" through as "b.png", while "../b.png" keeps its ".." and is
  // refused.
  for (const fs::path& part : p.lexically_normal()) {
    if (part == "..") return false;
  }
  return true;
}

struct AssetDecl {
  std::string file;  // "assets/<stem>.json"
  json entry;
};

// Every asset name of the folder's asset files, with the file that declares it.
std::map<std::string, std::vector<AssetDecl>> IndexAssets(const fs::path& dir) {
  std::map<std::string, std::vector<AssetDecl>> index;
  for (const std::string& stem : ListJsonStems((dir / "assets").string())) {
    const std::string file = "assets/" + stem + ".json";
    const std::optional<json> j = ParseFile(dir / file);
    if (!j || !j->is_object() || !j->contains("assets") || !(*j)["assets"].is_array()) continue;
    for (const json& entry : (*j)["assets"]) {
      if (entry.is_object() && entry.contains("name") && entry["name"].is_string()) {
        // A name declared in two files keeps both entries, so both files get watched.
        index[entry["name"].get<std::string>()].push_back({file, entry});
      }
    }
  }
  return index;
}

class SourceWalk {
 public:
  // `dir_` must stay declared before `assets_`: members are initialised in that order, and
  // IndexAssets reads it.
  explicit SourceWalk(fs::path dir) : dir_(std::move(dir)), assets_(IndexAssets(dir_)) {}

  void AddDataFile(const std::string& relative) {
    // Listed before parsing, so a file that is broken or absent still counts.
    files_.insert(relative);
    if (const std::optional<json> j = ParseFile(dir_ / relative)) Follow(*j);
  }
  std::vector<std::string> files() const { return {files_.begin(), files_.end()}; }

 private:
  void Follow(const json& data) {
    std::vector<std::string> strings;
    CollectStrings(data, strings);
    for (const std::string& s : strings) FollowName(s);
  }

  void FollowName(const std::string& s) {
    // Following each string once ends cycles, such as two templates that name each other.
    if (!seen_.insert(s).second) return;
    std::error_code ec;
    if (IsSafeContentName(s)) {
      const std::string t = "templates/" + s + ".json";
      if (fs::is_regular_file(dir_ / t, ec)) AddDataFile(t);
    }
    if (const auto it = assets_.find(s); it != assets_.end()) {
      for (const AssetDecl& decl : it->second) {
        files_.insert(decl.file);
        Follow(decl.entry);
      }
    }
    // Files an asset reads are named relative to the asset folder ("textures/brick.png").
    if (StaysInside(s) && s.find('.') != std::string::npos) {
      const std::string f = "assets/" + fs::path(s).lexically_normal().generic_string();
      if (fs::is_regular_file(dir_ / f, ec)) files_.insert(f);
    }
  }

  fs::path dir_;
  std::map<std::string, std::vector<AssetDecl>> assets_;
  std::set<std::string> files_;
  std::set<std::string> seen_;
};

}  // namespace

std::vector<std::string> SceneSourceFiles(const std::string& content_dir,
                                          const std::string& scene) {
  SourceWalk walk{fs::path(content_dir)};
  walk.AddDataFile("build.json");
  if (IsSafeContentName(scene)) walk.AddDataFile(ContentLibrary::SceneFile(scene));
  return walk.files();
}

}  // namespace hg
