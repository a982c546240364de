#pragma once
// A linked GLSL program with cached uniform locations.

#include <epoxy/gl.h>

#include <string>
#include <string_view>

namespace hg {

/// Owns one program object; needs a current OpenGL context for its whole life.
class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  /// Compiles and links; on failure returns false and `error` holds the driver's log.
  bool Build(std::string_view vertex_source, std::string_view fragment_source, std::string& error);
  GLuint id() const { return id_; }
  void Use() const { glUseProgram(id_); }
  /// -1 for a uniform the program does not use (setting it is then a no-op in OpenGL).
  GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

 private:
  GLuint id_ = 0;
};

}  // namespace hg
