/*
 * Builds Material and Mesh assets from content data, through factories that RegisterRenderAssets
 * enters in the table under their kinds. Each factory first rejects unknown keys, then reads its
 * fields with helpers that report a fault at the field's own place and return false. A factory
 * returns null after a fault, so a partly read asset never gets out.
 */
#include "core/render/render_assets.h"

#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "core/content/asset_factories.h"
#include "core/reflect/codec.h"
#include "core/render/material.h"
#include "core/render/mesh_asset.h"

namespace hg {
namespace {

using nlohmann::json;

// Unknown keys are faults listing the known ones: a misspelt key would otherwise be ignored.
bool OnlyKnownKeys(const AssetSource& s, std::string_view kind,
                   std::initializer_list<std::string_view> keys) {
  if (!s.fields.is_object()) {
    return s.ctx.Fail("expected an object with the keys of " + std::string(kind));
  }
  std::string known;
  for (std::string_view k : keys) known += (known.empty() ? "" : ", ") + std::string(k);
  // The loop goes on after a fault, so one pass reports every unknown key.
  bool ok = true;
  for (const auto& [key, value] : s.fields.items()) {
    bool found = false;
    for (std::string_view k : keys) found = found || key == k;
    if (!found) {
      ok = s.ctx.Child(key).Fail("unknown key '" + key + "' of " + std::string(kind) +
                                 " (known: " + known + ")");
    }
  }
  return ok;
}

// Reads into a local first, so out changes only when the whole colour is valid. max applies to
// alpha as well.
bool ReadColor(const json& j, Rgba& out, const ReadContext& at, float max) {
  Rgba c;
  if (!Codec<Rgba>::Read(j, c, at)) return false;
  for (const float v : {c.r, c.g, c.b, c.a}) {
    // Written as a negated range test so that NaN, which fails both comparisons, is rejected too.
    if (!(v >= 0 && v <= max)) {
      return at.Fail("colour components must be in 0.." + std::to_string(static_cast<int>(max)) +
                     ", got " + j.dump());
    }
  }
  out = c;
  return true;
}

// lo and hi decide; range is only the wording for the message and must be kept in step with them.
// The value is checked as a double before it is narrowed.
bool ReadNumber(const json& j, float& out, const ReadContext& at, float lo, float hi,
                std::string_view range) {
  if (!j.is_number()) return at.Fail("expected a number " + std::string(range));
  const double d = j.get<double>();
  if (!std::isfinite(d) || d < lo || d > hi) {
    return at.Fail("must be " + std::string(range) + ", got " + j.dump());
  }
  out = static_cast<float>(d);
  return true;
}

// Kept as written, relative to content/assets/ (the front end joins it to its asset folder).
bool ReadFile(const AssetSource& s, std::string_view key, std::string& out, bool required) {
  const auto it = s.fields.find(key);
  const ReadContext at = s.ctx.Child(key);
  constexpr std::string_view kExample = "a file path relative to content/assets/";
  // An absent optional key leaves out at its default, while an empty string clears it; both are
  // faults when the file is required.
  if (it == s.fields.end()) {
    return !required || at.Fail("missing; expected " + std::string(kExample));
  }
  if (!it->is_string()) return at.Fail("expected " + std::string(kExample));
  const std::string rel = it->get<std::string>();
  if (rel.empty()) {
    out.clear();
    return !required || at.Fail("expected " + std::string(kExample) + ", not \"\"");
  }
  // The check sees the path with its folder, the asset keeps it without: "textures/a.png" is
  // checked as "assets/textures/a.png".
  if (!s.File(json("assets/" + rel), at)) return false;
  out = rel;
  return true;
}

std::unique_ptr<Asset> MakeMaterial(const AssetSource& s) {
  if (!OnlyKnownKeys(s, Material::kKind,
                     {"color", "texture", "normalMap", "roughness", "tileSize", "emission"})) {
    return nullptr;
  }
  auto m = std::make_unique<Material>(s.name);
  bool ok = true;
  const json& f = s.fields;
  // The reader stands before && ok here and below, so a field is still read after an earlier one
  // failed and one load reports all the faults.
  if (f.contains("color")) ok = ReadColor(f["color"], m->color, s.ctx.Child("color"), 1) && ok;
  if (f.contains("emission")) {
    // Glow may be brighter than white: the screen pass tone maps it.
    ok = ReadColor(f["emission"], m->emission, s.ctx.Child("emission"), 64) && ok;
  }
  ok = ReadFile(s, "texture", m->texture, false) && ok;
  ok = ReadFile(s, "normalMap", m->normalMap, false) && ok;
  if (f.contains("roughness")) {
    ok = ReadNumber(f["roughness"], m->roughness, s.ctx.Child("roughness"), 0, 1, "in 0..1") && ok;
  }
  if (f.contains("tileSize")) {
    ok = ReadNumber(f["tileSize"], m->tileSize, s.ctx.Child("tileSize"), 0, 1e6f, ">= 0") && ok;
  }
  return ok ? std::move(m) : nullptr;
}

std::unique_ptr<Asset> MakeMesh(const AssetSource& s) {
  if (!OnlyKnownKeys(s, MeshAsset::kKind, {"file"})) return nullptr;
  auto mesh = std::make_unique<MeshAsset>(s.name);
  if (!ReadFile(s, "file", mesh->file, true)) return nullptr;
  return mesh;
}

}  // namespace

void RegisterRenderAssets(AssetFactories& table) {
  table.Register(std::string(Material::kKind), MakeMaterial);
  table.Register(std::string(MeshAsset::kKind), MakeMesh);
}

}  // namespace hg
