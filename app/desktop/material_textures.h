#pragma once
// Surface textures (a material's colour picture and normal map) as mipmapped, repeating OpenGL
// textures, read once per file with SDL2_image.

#include <epoxy/gl.h>

#include <string>
#include <string_view>
#include <unordered_map>

namespace hg {

/// Needs a current OpenGL context for its whole life.
class MaterialTextures {
 public:
  /// How a picture's values are read: colour pictures are display colours (decoded to linear
  /// light when sampled); normal maps are plain numbers.
  enum class Use { Color, Normal };

  explicit MaterialTextures(std::string asset_dir = {}) : asset_dir_(std::move(asset_dir)) {}
  ~MaterialTextures();
  MaterialTextures(const MaterialTextures&) = delete;
  MaterialTextures& operator=(const MaterialTextures&) = delete;

  void set_assetDir(std::string dir) { asset_dir_ = std::move(dir); }
  /// The texture of `file` (relative to the asset folder), or 0 when it cannot be read (warned
  /// once; not tried again). A loaded file's look-up allocates nothing.
  GLuint Get(std::string_view file, Use use);
  /// Filtering for every texture, now and later: trilinear (true) or the cheaper nearest-mip.
  void SetSmooth(bool smooth);

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  GLuint Load(const std::string& file, Use use);
  void ApplyFilter(GLuint texture) const;
  std::string asset_dir_;
  bool smooth_ = true;
  std::unordered_map<std::string, GLuint, Hash, std::equal_to<>> color_, normal_;
};

}  // namespace hg
