#pragma once
// The table of asset kinds: kind name -> factory that builds one named asset from its data.
// Each service folder registers the kinds it defines, so the content loader needs none of them.
//
//   AssetFactories::Global().Register("SoundClip", [](const AssetSource& s) { ... });
//   AssetFactories::Global().RegisterRecord<PlayerBank>();   // plain data assets

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/reflect/asset.h"
#include "core/reflect/codec.h"
#include "core/reflect/read_context.h"

namespace hg {

/// What a factory gets for one entry of content/assets/*.json.
struct AssetSource {
  const std::string& name;
  /// The entry without its "name" and "kind" keys.
  const nlohmann::json& fields;
  /// Pointer of the entry; its resolver finds other assets and templates (not scene objects).
  const ReadContext& ctx;
  /// The content folder, for assets backed by files.
  const std::string& content_dir;

  /// The full path of a file named in the data by a path relative to the content folder
  /// ("audio/door.wav"); a fault at `at` and nothing when it is not a string or would leave the
  /// folder (absolute, "..", backslashes). Existence is not checked here.
  std::optional<std::string> File(const nlohmann::json& value, const ReadContext& at) const;
};

/// Returns the asset, or nullptr after recording at least one fault in `source.ctx`.
using AssetFactory = std::function<std::unique_ptr<Asset>(const AssetSource& source)>;
/// An asset that exists with no content entry (the built-in font), or nullptr. What it returns
/// must live for the whole process.
using BuiltinAssetLookup = std::function<const Asset*(std::string_view name)>;

class AssetFactories {
 public:
  static AssetFactories& Global();

  /// Registering a kind again replaces its factory.
  void Register(std::string kind, AssetFactory factory);
  /// A data asset T (derived from Asset, constructed from its name, with a `kKind`) whose fields
  /// are those of its TypeRegistry record: register the record first.
  template <class T>
  void RegisterRecord() {
    Register(std::string(T::kKind), [](const AssetSource& s) -> std::unique_ptr<Asset> {
      auto asset = std::make_unique<T>(s.name);
      if (!codec_detail::ReadRecord(s.fields, typeid(T), asset.get(), s.ctx)) return nullptr;
      return asset;
    });
  }
  const AssetFactory* Find(std::string_view kind) const;
  std::vector<std::string> Kinds() const;

  /// Names of `kind` that resolve when no content entry defines them (an entry of the same name
  /// wins). Registering a kind again replaces its lookup.
  void RegisterBuiltin(std::string kind, BuiltinAssetLookup lookup);
  /// The built-in asset of that name and kind, or nullptr.
  const Asset* FindBuiltin(std::string_view name, std::string_view kind) const;

 private:
  struct Entry {
    std::string kind;
    AssetFactory factory;
  };
  struct Builtin {
    std::string kind;
    BuiltinAssetLookup lookup;
  };
  std::vector<Entry> entries_;
  std::vector<Builtin> builtins_;
};

}  // namespace hg
