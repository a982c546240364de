#pragma once
// Draws a RenderFrame with OpenGL 3.3 core or OpenGL ES 3.0: textured, lit and fogged surfaces
// with shadow maps, sky, particles and 3D text into a linear-light target, then the screen pass
// (tone mapping, gamma, vignette, grain, damage fringes) onto the window.

#include <epoxy/gl.h>

#include <array>
#include <string>
#include <vector>

#include "app/desktop/gl_program.h"
#include "app/desktop/gpu_mesh.h"
#include "app/desktop/material_textures.h"
#include "app/desktop/model_meshes.h"
#include "app/desktop/render_frame.h"
#include "app/desktop/render_quality.h"
#include "app/desktop/shadow_atlas.h"

namespace hg {

class TextTextures;

/// Needs a current OpenGL context from Init to destruction. Render draws the 3D view into its
/// own target at the quality's resolution, then the screen pass fills the default framebuffer.
/// Textures and models are read from the asset folder when first drawn.
class SceneRenderer {
 public:
  SceneRenderer() = default;
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  /// Compiles the shaders and uploads the meshes; false with `error` on failure.
  bool Init(std::string& error);
  /// The folder texture and model files are relative to.
  void set_assetDir(const std::string& dir);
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
  /// Shadow maps drawn by the last Render.
  int shadowMapsDrawn() const { return shadow_tiles_; }
  /// True when the 3D view is kept in floating point (highlights above white survive to the
  /// tone mapping); false on OpenGL ES drivers without float render targets.
  bool floatTarget() const { return float_target_; }
  /// True on an OpenGL ES context.
  bool es() const { return es_; }

 private:
  struct SpriteVertex {
    float x, y, z, u, v, r, g, b, a;
  };
  // Uniform locations of a lit program, looked up once.
  struct LitProgram {
    GlProgram program;
    GLint model = -1, view_proj = -1, normal_mat = -1, color = -1, emission = -1, roughness = -1,
          tile_size = -1;
    GLint ambient = -1, main_dir = -1, main_color = -1, main_shadowed = -1, rich_count = -1,
          light_count = -1, light_pos = -1, light_color = -1, light_spot = -1, camera = -1;
    GLint fog_mode = -1, fog_color = -1, fog_params = -1;
    GLint shadow_mat = -1, shadow_rect = -1, main_shadow_mat = -1, main_shadow_rect = -1,
          shadow_texel = -1;
    /// The frame whose lights were last set on it, and the set of this frame's lights it was
    /// last given for an item (kNoLights: none yet).
    uint32_t frame = 0;
    uint32_t lights = 0;
    bool Build(bool per_vertex, int shadow_taps, int shadow_lights, bool normal_map,
               std::string& error);
  };
  static constexpr uint32_t kNoLights = ~0u;
  // One item's mesh and world bounds for this frame.
  struct ItemMesh {
    const GpuMesh* mesh = nullptr;
    bool two_sided = false;
    Vec3 center;
    float radius = 0;
  };
  // An item the camera sees: the distance to its bounds' centre and the lights that reach it
  // (bit i: light i of this frame's list).
  struct Visible {
    uint32_t item = 0;
    float depth = 0;
    uint32_t lights = 0;
  };
  void UploadMeshes();
  void ReleaseMeshes();
  bool EnsureTarget(int w, int h);
  void PrepareLights(const RenderFrame& f);
  void PrepareItems(const RenderFrame& f);
  /// Bit i set when light i reaches a sphere (its range, and a spot's cone).
  uint32_t LightsReaching(Vec3 center, float radius) const;
  void CullItems(const RenderFrame& f);
  void DrawShadows(const RenderFrame& f);
  void DrawSky(const RenderFrame& f);
  void SetFrameUniforms(LitProgram& p, const RenderFrame& f, const Mat4& view_proj);
  void DrawItems(const RenderFrame& f, const Mat4& view_proj, bool transparent);
  /// Gives `p` the lights in `mask` (in list order), unless it holds them already.
  void SetItemLights(LitProgram& p, uint32_t mask);
  const GpuMesh& MeshOf(const DrawItem& item, bool& two_sided);
  /// Blended, camera-facing quads (particles and 3D text) share one program and vertex layout.
  void BeginSpritePass(const Mat4& view_proj);
  void DrawBillboards(const RenderFrame& f);
  void DrawTexts(const RenderFrame& f, TextTextures& texts);
  void FlushSprites(GLuint texture, bool round);
  void DrawScreenPass(const RenderFrame& f, int width, int height);

  // Per pixel, by the shadowed lights reaching the item (0..4), the taps of each lookup (0 none,
  // for an item no shadow reaches; 1; 4) and a normal map; see PixelVariant.
  static constexpr int kPixelVariants = (1 + 5 * 2) * 2;
  static int PixelVariant(int shadow_lights, int taps, bool normal_map);
  LitProgram lit_vertex_, lit_pixel_[kPixelVariants];
  GlProgram depth_, sky_, sprite_, screen_, screen_damage_;
  std::array<GpuMesh, static_cast<size_t>(PrimitiveKind::Count)> meshes_{};
  ModelMeshes models_;
  MaterialTextures textures_;
  ShadowAtlas shadows_;
  GLuint empty_vao_ = 0;
  GLuint sprite_vao_ = 0, sprite_vbo_ = 0;
  size_t sprite_capacity_ = 0;  // vertices the sprite buffer holds
  GLuint white_ = 0;
  GLuint fbo_ = 0, fbo_color_ = 0, fbo_depth_ = 0;
  int fbo_w_ = 0, fbo_h_ = 0;
  bool target_ok_ = false, float_target_ = true, es_ = false;
  int internal_w_ = 0, internal_h_ = 0;
  int quality_level_ = 2;
  RenderQuality quality_ = QualityForLevel(2);
  float uploaded_detail_ = 0;
  int draw_calls_ = 0;
  uint32_t frame_counter_ = 0;
  Mat4 view_proj_;

  // This frame's lights as the lit programs read them (linear colours, intensity applied).
  int light_count_ = 0, rich_count_ = 0;
  int local_shadows_ = 0;  // shadowed point and spot lights, the first of the list
  float light_pos_[4 * kMaxPointLights] = {}, light_color_[4 * kMaxPointLights] = {},
                       light_spot_[4 * kMaxPointLights] = {};
  GLint main_shadow_ = -1;
  float main_color_[3] = {}, main_dir_[3] = {0, -1, 0};
  // This frame's shadow maps: light index per tile (-1 the main light), matrices, bounds.
  int shadow_tiles_ = 0;
  int tile_light_[ShadowAtlas::kMaxTiles] = {};
  Mat4 tile_view_proj_[ShadowAtlas::kMaxTiles];
  float shadow_mat_[16 * ShadowAtlas::kMaxTiles] = {};
  float shadow_rect_[4 * ShadowAtlas::kMaxTiles] = {};

  // One item's lights as the lit programs read them (a compacted copy of the frame's).
  float item_pos_[4 * kMaxPointLights] = {}, item_color_[4 * kMaxPointLights] = {},
                      item_spot_[4 * kMaxPointLights] = {};
  float item_shadow_mat_[16 * ShadowAtlas::kMaxTiles] = {};
  float item_shadow_rect_[4 * ShadowAtlas::kMaxTiles] = {};

  // Per-frame scratch, kept between frames.
  std::vector<SpriteVertex> sprite_vertices_;
  std::vector<ItemMesh> item_meshes_;
  std::vector<Visible> opaque_, transparent_;
  std::vector<int> light_order_;
};

}  // namespace hg
