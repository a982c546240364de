/*
 * Loads a content folder in stages: build list, templates, then assets. Asset entries are first
 * collected from all files and only then built, each through the factory of its kind. While a
 * factory runs, a resolver can build the assets it refers to, so building is recursive and each
 * entry's state stops repeats and cycles. Faults go to the caller's vector, and whatever failed is
 * left out of lookups.
 */
#include "core/content/content_library.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/content/asset_factories.h"
#include "core/content/content_name.h"
#include "core/content/json_file.h"

namespace hg {

namespace fs = std::filesystem;

struct ContentLibrary::AssetEntry {
  // Pending turns to Building, then to Built or Failed. The last two are final, so a factory runs
  // at most once per entry.
  enum class State { Pending, Building, Built, Failed };
  std::string name;
  std::string kind;
  std::string file;
  // File and pointer are kept because building happens after the file's own read context is gone.
  std::string pointer;
  nlohmann::json fields;
  State state = State::Pending;
  std::unique_ptr<Asset> asset;
};

// Lets one asset's data name another asset (built on first reference, so file order does not
// matter) or a template. Asset data has no scene, so object paths never resolve.
class ContentLibrary::AssetResolver final : public RefResolver {
 public:
  AssetResolver(ContentLibrary& lib, std::vector<ContentFault>& faults)
      : lib_(lib), faults_(faults) {}
  SceneObject* ResolveObject(std::string_view) override { return nullptr; }
  const Asset* ResolveAsset(std::string_view name, std::string_view kind) override {
    if (kind == ObjectTemplate::kKind) return lib_.FindTemplate(name);
    for (auto& e : lib_.assets_) {
      // Returns Build's answer even when it is nullptr, so an entry that failed is not replaced by
      // a built-in asset of the same name.
      if (e->name == name && e->kind == kind) return lib_.Build(*e, faults_);
    }
    return AssetFactories::Global().FindBuiltin(name, kind);
  }

 private:
  ContentLibrary& lib_;
  std::vector<ContentFault>& faults_;
};

ContentLibrary::ContentLibrary(std::string dir) : dir_(std::move(dir)) {}
// Defined here because the header only declares AssetEntry, and destroying the entries needs the
// full type.
ContentLibrary::~ContentLibrary() = default;

std::vector<std::string> ListJsonStems(const std::string& folder) {
  std::vector<std::string> out;
  std::error_code ec;
  // The error_code overloads keep a missing or unreadable folder from throwing; it simply yields
  // no names.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& p = it->path();
    if (p.extension() != ".json" || !it->is_regular_file(ec)) continue;
    const std::string stem = p.stem().string();
    if (IsSafeContentName(stem)) out.push_back(stem);
  }
  // Directory order is unspecified; sorting makes the load order and the order of faults
  // repeatable.
  std::sort(out.begin(), out.end());
  return out;
}

std::unique_ptr<ContentLibrary> ContentLibrary::Open(std::string dir,
                                                     std::vector<ContentFault>& faults) {
  // The constructor is private, so std::make_unique cannot call it.
  std::unique_ptr<ContentLibrary> lib(new ContentLibrary(std::move(dir)));
  if (std::optional<nlohmann::json> j =
          ReadContentJson(lib->dir_ + "/build.json", "build.json", faults)) {
    lib->build_list_ = BuildList::FromJson(*j, "build.json", faults);
  }
  // Templates must be in place before assets, because asset data may name a template while it is
  // being built.
  lib->ReadTemplates(faults);
  lib->ReadAssetFiles(faults);
  return lib;
}

std::string ContentLibrary::SceneFile(std::string_view name) {
  return "scenes/" + std::string(name) + ".json";
}

std::optional<nlohmann::json> ContentLibrary::ReadScene(std::string_view name,
                                                        std::vector<ContentFault>& faults) const {
  // Checked before the name becomes part of a path, so a refused name never reaches the file
  // system.
  if (!IsSafeContentName(name)) {
    faults.push_back(
        {"build.json", "/", "scene name " + QuoteName(name) + " is not a plain file name"});
    return std::nullopt;
  }
  return ReadContentJson(dir_ + "/" + SceneFile(name), SceneFile(name), faults);
}

std::vector<std::string> ContentLibrary::SceneFiles() const {
  return ListJsonStems(dir_ + "/scenes");
}

void ContentLibrary::ReadTemplates(std::vector<ContentFault>& faults) {
  for (const std::string& stem : ListJsonStems(dir_ + "/templates")) {
    const std::string file = "templates/" + stem + ".json";
    if (std::optional<nlohmann::json> j = ReadContentJson(dir_ + "/" + file, file, faults)) {
      templates_[stem] = std::make_unique<ObjectTemplate>(stem, file, std::move(*j));
    }
  }
}

const ObjectTemplate* ContentLibrary::FindTemplate(std::string_view name) const {
  const auto it = templates_.find(name);
  return it == templates_.end() ? nullptr : it->second.get();
}

std::vector<const ObjectTemplate*> ContentLibrary::Templates() const {
  std::vector<const ObjectTemplate*> out;
  for (const auto& [name, t] : templates_) out.push_back(t.get());
  return out;
}

void ContentLibrary::ReadAssetFiles(std::vector<ContentFault>& faults) {
  for (const std::string& stem : ListJsonStems(dir_ + "/assets")) ReadAssetFile(stem, faults);
  // Starts only after every file is collected, so an asset can refer to one defined in a later
  // file. Entries already built through a reference return at once.
  for (auto& e : assets_) Build(*e, faults);
}

void ContentLibrary::ReadAssetFile(const std::string& stem, std::vector<ContentFault>& faults) {
  const std::string file = "assets/" + stem + ".json";
  std::optional<nlohmann::json> j = ReadContentJson(dir_ + "/" + file, file, faults);
  if (!j) return;
  const ReadContext ctx{nullptr, &faults, file, ""};
  if (!j->is_object() || !j->contains("assets") || !(*j)["assets"].is_array() || j->size() != 1) {
    ctx.Fail("expected an object {\"assets\": [{\"name\", \"kind\", fields...}]}");
    return;
  }
  nlohmann::json& list = (*j)["assets"];
  for (size_t i = 0; i < list.size(); ++i) {
    const ReadContext at = ctx.Child("assets").Child(i);
    nlohmann::json& entry = list[i];
    if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() ||
        entry["name"].get<std::string>().empty()) {
      at.Child("name").Fail("expected the asset's name");
      continue;
    }
    if (!entry.contains("kind") || !entry["kind"].is_string()) {
      at.Child("kind").Fail("expected the asset's kind");
      continue;
    }
    auto e = std::make_unique<AssetEntry>();
    e->name = entry["name"].get<std::string>();
    e->kind = entry["kind"].get<std::string>();
    e->file = file;
    e->pointer = at.pointer;
    // Name and kind together form the key: a "door" of two different kinds is allowed. The first
    // definition stays.
    if (std::any_of(assets_.begin(), assets_.end(),
                    [&](const auto& o) { return o->name == e->name && o->kind == e->kind; })) {
      at.Child("name").Fail("a " + e->kind + " asset named '" + e->name + "' is defined twice");
      continue;
    }
    // Build calls the factory without a null check and relies on this test.
    if (AssetFactories::Global().Find(e->kind) == nullptr) {
      at.Child("kind").Fail("unknown asset kind '" + e->kind + "'");
      continue;
    }
    // Name and kind were copied above; the factory should see only the remaining fields.
    entry.erase("name");
    entry.erase("kind");
    e->fields = std::move(entry);
    assets_.push_back(std::move(e));
  }
}

const Asset* ContentLibrary::Build(AssetEntry& e, std::vector<ContentFault>& faults) {
  using State = AssetEntry::State;
  if (e.state == State::Built) return e.asset.get();
  if (e.state == State::Failed) return nullptr;
  // Reached when A names B and B names A: building A starts B, which asks for A while A is still
  // Building. The fault added here makes B fail, and then A as well.
  if (e.state == State::Building) {
    faults.push_back(
        {e.file, e.pointer, "asset '" + e.name + "' refers to itself through other assets"});
    return nullptr;
  }
  // Must be set before the factory runs, or a cycle would recurse without end.
  e.state = State::Building;
  AssetResolver resolver(*this, faults);
  const ReadContext ctx{&resolver, &faults, e.file, e.pointer};
  const size_t before = faults.size();
  const AssetSource source{e.name, e.fields, ctx, dir_};
  std::unique_ptr<Asset> asset = (*AssetFactories::Global().Find(e.kind))(source);
  // Any fault added during the call counts, including those of assets built along the way, so a
  // returned asset is dropped when something it refers to failed just then.
  if (asset == nullptr || faults.size() != before) {
    // Makes sure that a factory returning nullptr in silence still leaves a fault.
    if (faults.size() == before)
      ctx.Fail("the " + e.kind + " asset '" + e.name + "' could not be made");
    e.state = State::Failed;
    return nullptr;
  }
  e.asset = std::move(asset);
  e.state = State::Built;
  return e.asset.get();
}

const Asset* ContentLibrary::FindAsset(std::string_view name, std::string_view kind) const {
  if (kind == ObjectTemplate::kKind) return FindTemplate(name);
  for (const auto& e : assets_) {
    // Entries that failed have no asset and are passed over, so the search can go on to the
    // built-in assets.
    if (e->asset != nullptr && e->name == name && e->kind == kind) return e->asset.get();
  }
  return AssetFactories::Global().FindBuiltin(name, kind);
}

const Asset* ContentLibrary::FindAsset(std::string_view name) const {
  for (const auto& e : assets_) {
    if (e->asset != nullptr && e->name == name) return e->asset.get();
  }
  // Templates come last, so an asset hides a template of the same name; built-in assets are not
  // searched.
  return FindTemplate(name);
}

}  // namespace hg
