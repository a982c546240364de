#pragma once
// The engine's asset kinds, built from content/assets/*.json: "SoundClip", "AnimationClip",
// "AnimStateMachine", "Material", "Mesh", "Sprite" and "Font" (each kind's header documents its
// data),
// plus the built-in font "Arial.ttf", which resolves by name with no entry.
//
// What every kind shares:
// - A key the kind does not know, a value of the wrong type, a length or duration that is not a
//   finite number >= 0: each is a fault at its JSON pointer, and the asset is not made.
// - Keys a header marks optional may be left out; the rest are required. Lists of an animator
//   controller ("parameters", "states", "transitions", "conditions") may be left out (empty).
// - Files ("file", "texture") are written relative to content/assets/ ("sounds/door.wav"), as the
//   headers say. The path must stay inside the folder ("..", absolute paths and backslashes are
//   faults); whether the file exists is not checked, as headless runs never open it. The asset
//   keeps the path exactly as written, relative to content/assets/: the desktop front end joins
//   it to its asset folder (<content>/assets) itself.
// - An animator controller's states name AnimationClip assets. Assets are built on first
//   reference, so a controller may name clips from any asset file, before or after it; a clip
//   that is missing or faulty is a fault of the controller too.

namespace hg {

/// Registers every kind above with AssetFactories::Global(). Registering again replaces the same
/// factories, so calling it more than once is harmless. Call before opening content.
void RegisterAssetFactories();

}  // namespace hg
