#pragma once
// The render asset kinds built from content/assets/*.json: "Material" (see material.h) and
// "Mesh" (see mesh_asset.h).

namespace hg {

class AssetFactories;

/// Registers both kinds with `table` (again replaces them). A key the kind does not know, a
/// value of the wrong type or out of its range, or a file path that leaves the content folder is
/// a fault at its JSON pointer, and the asset is not made.
void RegisterRenderAssets(AssetFactories& table);

}  // namespace hg
