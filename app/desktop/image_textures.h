#pragma once
// Pictures (PNG and the other formats SDL2_image reads) as OpenGL textures, loaded once per file.

#include <epoxy/gl.h>

#include <string>
#include <string_view>
#include <unordered_map>

namespace hg {

struct ImageTexture {
  GLuint texture = 0;
  int width = 0, height = 0;
};

/// Needs a current OpenGL context for its whole life.
class ImageTextures {
 public:
  ImageTextures() = default;
  ~ImageTextures();
  ImageTextures(const ImageTextures&) = delete;
  ImageTextures& operator=(const ImageTextures&) = delete;

  /// The picture at `path`, or nullptr when it cannot be read (warned once per path).
  const ImageTexture* Get(std::string_view path);

 private:
  std::unordered_map<std::string, ImageTexture> loaded_;
  std::string key_;  // scratch for lookups
};

}  // namespace hg
