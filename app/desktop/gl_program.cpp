/*
 * Compiles a vertex and a fragment shader and links them into the program the object owns. Each
 * source first gets the header that fits the current context. Build works on new GL objects and
 * swaps the result in only after a successful link, so a failed rebuild leaves the previous
 * program usable.
 */
#include "app/desktop/gl_program.h"

namespace hg {
namespace {

// The source with its own "#version" line (if any) replaced by the context's header.
std::string WithHeader(std::string_view source) {
  // rfind with position 0 tests only the very start, so a "#version" after a blank line or a
  // comment is not replaced. A source that is nothing but that line becomes empty.
  if (source.rfind("#version", 0) == 0) {
    const size_t eol = source.find('\n');
    source = eol == std::string_view::npos ? std::string_view() : source.substr(eol + 1);
  }
  std::string out = GlslHeader();
  out += source;
  return out;
}

GLuint Compile(GLenum type, std::string_view body, std::string& error) {
  const GLuint shader = glCreateShader(type);
  const std::string source = WithHeader(body);
  const char* text = source.data();
  // The length is passed explicitly, so GL does not look for a terminating zero. GL copies the
  // text, which lets the local string go afterwards.
  const GLint length = static_cast<GLint>(source.size());
  glShaderSource(shader, 1, &text, &length);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == 0) {
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    error = std::string(type == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log;
    glDeleteShader(shader);
    // GL never uses 0 as a shader name, so Build can take it as the failure sign.
    return 0;
  }
  return shader;
}

}  // namespace

bool ContextIsEs() {
  return !epoxy_is_desktop_gl();
}

std::string GlslHeader() {
  if (!ContextIsEs()) return "#version 330 core\n";
  // ES has no default float precision in fragment shaders and none at all for shadow samplers.
  return "#version 300 es\nprecision highp float;\nprecision highp int;\n"
         "precision highp sampler2D;\nprecision highp sampler2DShadow;\n";
}

GlProgram::~GlProgram() {
  if (id_ != 0) glDeleteProgram(id_);
}

bool GlProgram::Build(std::string_view vertex_source, std::string_view fragment_source,
                      std::string& error) {
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertex_source, error);
  if (vs == 0) return false;
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment_source, error);
  if (fs == 0) {
    glDeleteShader(vs);
    return false;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // A shader still attached is only marked for deletion and goes away together with its program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok == 0) {
    char log[2048] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    error = std::string("link: ") + log;
    glDeleteProgram(program);
    return false;
  }
  // Uniform locations fetched from the old program do not carry over and must be looked up again
  // after a rebuild.
  if (id_ != 0) glDeleteProgram(id_);
  id_ = program;
  return true;
}

}  // namespace hg
