#pragma once
// Which files of a content folder one scene is made from, for `--watch`.

#include <string>
#include <vector>

namespace hg {

/// Paths relative to `content_dir`, sorted: the build list, `scenes/<scene>.json`, every template
/// the scene places or names (and the templates and assets those name in turn), every asset file
/// declaring an asset it names, and the files under assets/ that those assets read (textures,
/// models, sounds). A name counts when some string of the data equals it, so a text that
/// happens to spell a template's name only adds a file to watch. Files that cannot be parsed
/// are still listed (their fix must be seen); nothing outside the folder is ever listed.
std::vector<std::string> SceneSourceFiles(const std::string& content_dir, const std::string& scene);

}  // namespace hg
