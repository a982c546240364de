#pragma once
// A linked GLSL program with cached uniform locations, from one shader source for desktop OpenGL
// 3.3 and OpenGL ES 3.0.

#include <epoxy/gl.h>

#include <string>
#include <string_view>

namespace hg {

/// The shading language header of the current context: "#version 330 core" on desktop OpenGL,
/// "#version 300 es" with default precisions on OpenGL ES. Asks the context (through libepoxy).
std::string GlslHeader();
/// True when the current context is OpenGL ES.
bool ContextIsEs();

/// Owns one program object; needs a current OpenGL context for its whole life. Sources are
/// written once for both context kinds: a leading "#version" line, if any, is replaced by the
/// context's GlslHeader(), so the same text builds on desktop OpenGL and on OpenGL ES.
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
