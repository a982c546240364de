/*
 * Keeps two process-wide tables, one from kind name to factory and one from kind name to built-in
 * lookup, both small vectors searched from the front. Registration replaces an existing entry in
 * place, so each kind occurs once per table. `File` is the path helper that factories call on
 * their data.
 */
#include "core/content/asset_factories.h"

#include "core/content/content_name.h"

namespace hg {

std::optional<std::string> AssetSource::File(const nlohmann::json& value,
                                             const ReadContext& at) const {
  if (!value.is_string()) {
    at.Fail("expected a file path relative to the content folder");
    return std::nullopt;
  }
  const std::string rel = value.get<std::string>();
  if (!IsSafeRelativePath(rel)) {
    at.Fail("file path " + QuoteName(rel) + " must stay inside the content folder");
    return std::nullopt;
  }
  // With the content folder "content", the value "audio/door.wav" becomes
  // "content/audio/door.wav".
  return content_dir + "/" + rel;
}

AssetFactories& AssetFactories::Global() {
  static AssetFactories table;
  return table;
}

void AssetFactories::Register(std::string kind, AssetFactory factory) {
  for (Entry& e : entries_) {
    if (e.kind == kind) {
      e.factory = std::move(factory);
      return;
    }
  }
  entries_.push_back({std::move(kind), std::move(factory)});
}

const AssetFactory* AssetFactories::Find(std::string_view kind) const {
  for (const Entry& e : entries_) {
    // Points into the vector: a later Register of a new kind may move the entries, so use the
    // result before registering more.
    if (e.kind == kind) return &e.factory;
  }
  return nullptr;
}

std::vector<std::string> AssetFactories::Kinds() const {
  std::vector<std::string> out;
  for (const Entry& e : entries_) out.push_back(e.kind);
  return out;
}

void AssetFactories::RegisterBuiltin(std::string kind, BuiltinAssetLookup lookup) {
  for (Builtin& b : builtins_) {
    if (b.kind == kind) {
      b.lookup = std::move(lookup);
      return;
    }
  }
  builtins_.push_back({std::move(kind), std::move(lookup)});
}

const Asset* AssetFactories::FindBuiltin(std::string_view name, std::string_view kind) const {
  for (const Builtin& b : builtins_) {
    // The first table entry of the kind decides, even when its lookup returns nullptr.
    if (b.kind == kind) return b.lookup(name);
  }
  return nullptr;
}

}  // namespace hg
