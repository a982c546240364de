#pragma once
// Draws a RenderFrame with OpenGL 3.3 core: lit, fogged primitives, sky, particles, 3D text.

#include <epoxy/gl.h>

#include <array>
#include <string>
#include <vector>

#include "app/desktop/gl_program.h"
#include "app/desktop/render_frame.h"
#include "app/desktop/render_quality.h"

namespace hg {

class TextTextures;

/// Needs a current OpenGL 3.3 context from Init to destruction. Render draws into the default
/// framebuffer (through a smaller offscreen target when the quality asks for it).
class SceneRenderer {
 public:
  SceneRenderer() = default;
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  /// Compiles the shaders and uploads the meshes; false with `error` on failure.
  bool Init(std::string& error);
  /// Takes effect from the next Render.
  void SetQualityLevel(int level);
  int qualityLevel() const { return quality_level_; }
  const RenderQuality& quality() const { return quality_; }

  /// Draws `frame` for a window of `width` x `height` pixels. `texts` draws 3D text (may be
  /// null: no text).
  void Render(const RenderFrame& frame, int width, int height, TextTextures* texts);
  /// Size the 3D view was last drawn at (the window size times the resolution scale).
  int internalWidth() const { return internal_w_; }
  int internalHeight() const { return internal_h_; }
  /// Draw calls issued by the last Render (for the benchmark).
  int drawCalls() const { return draw_calls_; }

 private:
  struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei count = 0;
  };
  struct SpriteVertex {
    float x, y, z, u, v, r, g, b, a;
  };
  void UploadMeshes();
  void ReleaseMeshes();
  bool EnsureTarget(int w, int h);
  void DrawSky(const RenderFrame& f, const Mat4& view_proj);
  void SetLightUniforms(const GlProgram& p, const RenderFrame& f);
  void DrawItems(const RenderFrame& f, const Mat4& view_proj, bool transparent);
  /// Blended, camera-facing quads (particles and 3D text) share one program and vertex layout.
  void BeginSpritePass(const Mat4& view_proj);
  void DrawBillboards(const RenderFrame& f, const Mat4& view_proj);
  void DrawTexts(const RenderFrame& f, const Mat4& view_proj, TextTextures& texts);
  void FlushSprites(GLuint texture, bool round);

  GlProgram lit_vertex_, lit_pixel_, sky_, sprite_;
  std::array<GpuMesh, static_cast<size_t>(PrimitiveKind::Count)> meshes_{};
  GLuint empty_vao_ = 0;
  GLuint sprite_vao_ = 0, sprite_vbo_ = 0;
  size_t sprite_capacity_ = 0;  // vertices the sprite buffer holds
  GLuint white_ = 0;
  GLuint fbo_ = 0, fbo_color_ = 0, fbo_depth_ = 0;
  int fbo_w_ = 0, fbo_h_ = 0;
  int internal_w_ = 0, internal_h_ = 0;
  int quality_level_ = 2;
  RenderQuality quality_ = QualityForLevel(2);
  float uploaded_detail_ = 0;
  int draw_calls_ = 0;
  // Per-frame scratch, kept between frames.
  std::vector<SpriteVertex> sprite_vertices_;
  std::vector<uint32_t> order_;
  std::vector<float> order_depth_;
  std::vector<int> light_order_;
};

}  // namespace hg
