#pragma once
// Adds a 3D text to an object. Kept apart because the 3D-text and the UI headers both declare a
// TextAlign of their own and cannot meet in one file.

namespace hg {

class SceneObject;

/// A centred green "EXIT" sign, 0.4 units a line.
void AddExitSign(SceneObject& object);

}  // namespace hg
