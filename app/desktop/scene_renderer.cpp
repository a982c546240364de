/*
 * Draws one frame of a 3D scene with OpenGL: lights and shadow maps first, then opaque surfaces,
 * sky, glass, billboards and world text, and last a screen pass that scales the picture to the
 * window. Init builds the shader variants and meshes and has to succeed before Render runs. Within
 * Render, each step leaves member arrays for the next: light data and shadow tiles, a mesh and
 * bounding sphere per item, then sorted lists of visible items with a bit mask of the lights
 * reaching them. Light i, tile i and bit i refer to the same light, so the order fixed at the
 * start holds for the whole frame. Lighting is computed in linear values, and the square root of
 * the screen pass turns them back into display values.
 */
#include "app/desktop/scene_renderer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numeric>

#include "app/desktop/gl_textures.h"
#include "app/desktop/scene_shaders.h"
#include "app/desktop/text_textures.h"

namespace hg {
namespace {

constexpr float kPi = 3.14159265f;
// Display gamma 2, as the screen pass undoes it with a square root.
float Linear(float c) {
  // Negative input has to be caught before squaring, which would turn -0.5 into a positive 0.25.
  return c <= 0 ? 0 : c * c;
}

// Content colours are display values; lighting works in linear light.
void SetLinear3(GLint loc, Rgba c, float scale = 1) {
  // The scale applies after the conversion, so doubling it doubles the light rather than the
  // display value.
  glUniform3f(loc, Linear(c.r) * scale, Linear(c.g) * scale, Linear(c.b) * scale);
}

// Takes the longest of the three axis columns, so a sphere radius multiplied by it still encloses
// a mesh scaled unevenly. Scales of 1, 3 and 2 give 3, and a radius of 0.5 becomes 1.5.
float MaxScale(const Mat4& m) {
  const auto len = [&](int c) {
    return std::sqrt(m.m[c * 4] * m.m[c * 4] + m.m[c * 4 + 1] * m.m[c * 4 + 1] +
                     m.m[c * 4 + 2] * m.m[c * 4 + 2]);
  };
  return std::max({len(0), len(1), len(2)});
}

// The six planes of a view-projection's clip volume, normalised, inside where
// a x + b y + c z + d >= 0 (works for perspective and orthographic matrices alike).
struct Frustum {
  // Rows run left, right, bottom, top, near, far, each holding a, b, c, d.
  float plane[6][4];
};

// A point is inside the clip volume when -w <= x, y, z <= w. Each plane is therefore the matrix's
// w row plus or minus one axis row: i = 3 gives axis 1 with sign -1, which is w - y >= 0, the top.
// Elements are read by column, as the matrix is stored.
Frustum FrustumOf(const Mat4& vp) {
  Frustum f{};
  const auto at = [&](int row, int col) { return vp.m[col * 4 + row]; };
  for (int i = 0; i < 6; ++i) {
    const int axis = i / 2;
    const float sign = i % 2 == 0 ? 1.0f : -1.0f;
    float* p = f.plane[i];
    for (int c = 0; c < 4; ++c) p[c] = at(3, c) + sign * at(axis, c);
    const float len = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
    // Dividing d along with the normal makes the plane's value a true distance, which SphereInside
    // compares with a radius. A zero normal is left alone to avoid dividing by zero.
    if (len > 0) {
      for (int c = 0; c < 4; ++c) p[c] /= len;
    }
  }
  return f;
}

// Rejects a sphere only when it lies wholly behind one plane. A sphere near a corner can pass
// while outside the volume, which costs a draw call but loses nothing visible.
bool SphereInside(const Frustum& f, Vec3 c, float r) {
  for (const float* p : f.plane) {
    if (p[0] * c.x + p[1] * c.y + p[2] * c.z + p[3] < -r) return false;
  }
  return true;
}

// A spot's cone from its axis and the cosine of its half angle (below -1.5 for a point light) to
// the lit shaders' form: the factor is smooth from the cone's edge to 45% of the way to its axis.
void SpotTerms(const float* spot, float* out) {
  // The output is meant for dot(direction, axis * k) - edge * k, which is 0 at the cone's edge and
  // 1 at 45% of the way to the axis. With an edge of 0.5, k is 1 / 0.225 = 4.44, and full strength
  // is reached at a cosine of 0.725.
  const float edge = spot[3];
  if (edge < -1.5f) {
    // A zero axis with offset 1 yields 1 in every direction, so point lights go through the same
    // formula as spots.
    out[0] = out[1] = out[2] = 0, out[3] = 1;
    return;
  }
  // The floor keeps k finite for a very narrow cone, whose edge cosine comes close to 1.
  const float k = 1.0f / std::max(0.45f * (1.0f - edge), 1e-4f);
  out[0] = spot[0] * k, out[1] = spot[1] * k, out[2] = spot[2] * k, out[3] = -edge * k;
}

// The empty string is static because the function returns a reference, which has to outlive the
// call.
const std::string& Str(const std::string* s) {
  static const std::string kEmpty;
  return s != nullptr ? *s : kEmpty;
}

}  // namespace

// Looks up the uniform locations once after linking, so drawing needs no lookups by name. Returns
// false with the program's error text when the build fails.
bool SceneRenderer::LitProgram::Build(bool per_vertex, int shadow_taps, int shadow_lights,
                                      bool normal_map, std::string& error) {
  if (!program.Build(LitVertexSource(per_vertex),
                     LitFragmentSource(per_vertex, shadow_taps, shadow_lights, normal_map),
                     error)) {
    return false;
  }
  const GlProgram& p = program;
  model = p.Uniform("uModel"), view_proj = p.Uniform("uViewProj");
  normal_mat = p.Uniform("uNormalMat"), color = p.Uniform("uColor");
  emission = p.Uniform("uEmission"), roughness = p.Uniform("uRoughness");
  tile_size = p.Uniform("uTileSize");
  ambient = p.Uniform("uAmbient"), main_dir = p.Uniform("uMainDir");
  main_color = p.Uniform("uMainColor"), main_shadowed = p.Uniform("uMainShadowed");
  rich_count = p.Uniform("uRichCount");
  light_count = p.Uniform("uLightCount"), light_pos = p.Uniform("uLightPos");
  light_color = p.Uniform("uLightColor"), light_spot = p.Uniform("uLightSpot");
  camera = p.Uniform("uCameraPos");
  fog_mode = p.Uniform("uFogMode"), fog_color = p.Uniform("uFogColor");
  fog_params = p.Uniform("uFogParams");
  shadow_mat = p.Uniform("uShadowMat"), shadow_rect = p.Uniform("uShadowRect");
  main_shadow_mat = p.Uniform("uMainShadowMat"), main_shadow_rect = p.Uniform("uMainShadowRect");
  shadow_texel = p.Uniform("uShadowTexel");
  // Sampler units are stored in the program, which has to be in use while they are set. They stay
  // fixed afterwards, and DrawItems binds colour, normal map and shadow atlas to units 0, 1 and 2
  // to match.
  p.Use();
  glUniform1i(p.Uniform("uAlbedo"), 0);
  glUniform1i(p.Uniform("uNormalMap"), 1);
  glUniform1i(p.Uniform("uShadowAtlas"), 2);
  return true;
}

// Packs the three choices into one index. No taps gives shadow group 0; otherwise 0 to 4 lights
// with one or several taps give groups 1 to 10. Two lights, four taps and a normal map give group
// 1 + 4 + 1 = 6 and index 13. The highest index is 21, so the table needs 22 entries, and Init and
// DrawItems must both index through this function.
int SceneRenderer::PixelVariant(int shadow_lights, int taps, bool normal_map) {
  const int shadow = taps <= 0 ? 0 : 1 + 2 * std::clamp(shadow_lights, 0, 4) + (taps > 1 ? 1 : 0);
  return 2 * shadow + (normal_map ? 1 : 0);
}

// Zero marks an object that was not created, so a renderer whose Init failed or did not run can be
// destroyed too. The OpenGL context has to be current here.
SceneRenderer::~SceneRenderer() {
  ReleaseMeshes();
  if (empty_vao_ != 0) glDeleteVertexArrays(1, &empty_vao_);
  if (sprite_vao_ != 0) glDeleteVertexArrays(1, &sprite_vao_);
  if (sprite_vbo_ != 0) glDeleteBuffers(1, &sprite_vbo_);
  if (white_ != 0) glDeleteTextures(1, &white_);
  if (fbo_ != 0) glDeleteFramebuffers(1, &fbo_);
  if (fbo_color_ != 0) glDeleteTextures(1, &fbo_color_);
  if (fbo_depth_ != 0) glDeleteRenderbuffers(1, &fbo_depth_);
}

// Needs a current OpenGL context. Stops at the first program that fails to build and returns its
// message in `error`; the buffers and meshes are made only after all programs are ready.
bool SceneRenderer::Init(std::string& error) {
  es_ = ContextIsEs();
  if (!lit_vertex_.Build(true, 0, 0, false, error)) return false;
  for (const bool normal_map : {false, true}) {
    if (!lit_pixel_[PixelVariant(0, 0, normal_map)].Build(false, 0, 0, normal_map, error)) {
      return false;
    }
    // Starting at zero lights matters: an item may receive the main light's shadow while no
    // shadowed local light reaches it.
    for (int lights = 0; lights <= ShadowAtlas::kMaxTiles; ++lights) {
      for (const int taps : {1, 4}) {
        LitProgram& p = lit_pixel_[PixelVariant(lights, taps, normal_map)];
        if (!p.Build(false, taps, lights, normal_map, error)) return false;
      }
    }
  }
  // GLSL wants #version before anything else, so the define cannot simply be put in front. The
  // source's first line is cut off and replaced by a version line followed by the define.
  const std::string damage = std::string("#version 330 core\n#define DAMAGE 1\n") +
                             (kScreenFs + std::string_view(kScreenFs).find('\n') + 1);
  if (!depth_.Build(kDepthVs, kDepthFs, error) || !sky_.Build(kSkyVs, kSkyFs, error) ||
      !sprite_.Build(kSpriteVs, kSpriteFs, error) || !screen_.Build(kScreenVs, kScreenFs, error) ||
      !screen_damage_.Build(kScreenVs, damage, error)) {
    return false;
  }
  // Desktop OpenGL 3.3 always renders to half floats; OpenGL ES 3.0 needs an extension for it.
  float_target_ = !es_ || epoxy_has_gl_extension("GL_EXT_color_buffer_float") ||
                  epoxy_has_gl_extension("GL_EXT_color_buffer_half_float");
  glGenVertexArrays(1, &empty_vao_);
  glGenVertexArrays(1, &sprite_vao_);
  glGenBuffers(1, &sprite_vbo_);
  glBindVertexArray(sprite_vao_);
  glBindBuffer(GL_ARRAY_BUFFER, sprite_vbo_);
  // The offsets 12 and 20 are three and five floats of four bytes, for position, texture
  // coordinates and colour. SpriteVertex must keep that field order. The vertex array remembers
  // the buffer's name, so FlushSprites can later give the same buffer new storage without
  // repeating this setup.
  const GLsizei stride = sizeof(SpriteVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(12));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(20));
  glBindVertexArray(0);
  // Bound for items without a texture and for billboards, so their own colour comes through
  // unchanged.
  white_ = MakeWhiteTexture();
  UploadMeshes();
  return true;
}

void SceneRenderer::set_assetDir(const std::string& dir) {
  models_.set_assetDir(dir);
  textures_.set_assetDir(dir);
}

// Levels outside 0 to 2 are clamped. The meshes and the render target are not touched here: the
// next Render notices a changed detail or size and rebuilds them.
void SceneRenderer::SetQualityLevel(int level) {
  quality_level_ = std::clamp(level, 0, 2);
  quality_ = QualityForLevel(quality_level_);
}

// Replaces all primitive meshes and records the detail they were built with, which Render compares
// to the current setting. The array index is the PrimitiveKind value, and MeshOf relies on the
// same order.
void SceneRenderer::UploadMeshes() {
  ReleaseMeshes();
  uploaded_detail_ = quality_.meshDetail;
  for (size_t k = 0; k < meshes_.size(); ++k) {
    meshes_[k] = UploadGpuMesh(BuildPrimitive(static_cast<PrimitiveKind>(k), quality_.meshDetail));
  }
}

// Init reaches this through UploadMeshes before anything has been uploaded, so releasing an entry
// in its initial state has to work.
void SceneRenderer::ReleaseMeshes() {
  for (GpuMesh& g : meshes_) ReleaseGpuMesh(g);
}

// Makes the offscreen colour and depth target match the given size and tells whether it can be
// drawn to. Object names are created once, and a resize only gives them new storage.
bool SceneRenderer::EnsureTarget(int w, int h) {
  // A failed result is remembered as well, so an unusable size is not tried again on each frame.
  if (fbo_ != 0 && fbo_w_ == w && fbo_h_ == h) return target_ok_;
  if (fbo_ == 0) {
    glGenFramebuffers(1, &fbo_);
    glGenTextures(1, &fbo_color_);
    glGenRenderbuffers(1, &fbo_depth_);
  }
  glBindTexture(GL_TEXTURE_2D, fbo_color_);
  if (float_target_) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, w, h, 0, GL_RGBA, GL_HALF_FLOAT, nullptr);
  } else {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindRenderbuffer(GL_RENDERBUFFER, fbo_depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, fbo_color_, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, fbo_depth_);
  target_ok_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (!target_ok_ && float_target_) {
    // A driver that lists float targets but will not take this one: fall back to 8 bits.
    float_target_ = false;
    // Clearing the stored width makes the early return above miss, so the call below really
    // rebuilds. It recurses at most once, since the float flag is now off.
    fbo_w_ = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return EnsureTarget(w, h);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  fbo_w_ = w;
  fbo_h_ = h;
  return target_ok_;
}

void SceneRenderer::Render(const RenderFrame& f, int width, int height, TextTextures* texts) {
  draw_calls_ = 0;
  shadow_tiles_ = 0;
  // Programs compare their stored frame number with this to see whether they still need the
  // frame's uniforms, so it must change before anything is drawn.
  ++frame_counter_;
  if (uploaded_detail_ != quality_.meshDetail) UploadMeshes();
  textures_.SetSmooth(quality_.smoothTextures);
  // A minimised window can report a size of zero, which would break the aspect ratio and the
  // texture allocation.
  width = std::max(width, 1);
  height = std::max(height, 1);
  // Rounded to the nearest pixel and at least 1: a width of 1921 at scale 0.75 gives 1440.75, so
  // 1441.
  internal_w_ = std::max(1, static_cast<int>(std::lround(width * quality_.resolutionScale)));
  internal_h_ = std::max(1, static_cast<int>(std::lround(height * quality_.resolutionScale)));
  const bool target = EnsureTarget(internal_w_, internal_h_);
  // Without a usable target the scene goes straight to the window's framebuffer at full size, and
  // the screen pass is skipped.
  if (!target) internal_w_ = width, internal_h_ = height;

  if (f.hasCamera) {
    // An orthographic half height of 5 at aspect 1.6 gives a view 16 units wide and 10 tall.
    const float aspect = static_cast<float>(internal_w_) / static_cast<float>(internal_h_);
    const float h = f.orthoHalfHeight;
    const Mat4 proj = f.orthographic
                          ? Mat4::OrthoBox(-h * aspect, h * aspect, -h, h, f.nearClip, f.farClip)
                          : Mat4::Perspective(f.fieldOfView, aspect, f.nearClip, f.farClip);
    view_proj_ = proj * Mat4::View(f.cameraPosition, f.cameraRotation);
    // The order matters: the shadow pass needs the tiles from PrepareLights and the meshes and
    // spheres from PrepareItems, and CullItems tests those spheres against the prepared lights.
    PrepareLights(f);
    PrepareItems(f);
    if (shadow_tiles_ > 0) DrawShadows(f);
    CullItems(f);
  }

  // The shadow pass changes the framebuffer, viewport, culling and depth state, so everything the
  // main pass depends on is set again from here.
  glBindFramebuffer(GL_FRAMEBUFFER, target ? fbo_ : 0);
  glViewport(0, 0, internal_w_, internal_h_);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  // glClear respects the depth mask, so with writes off the old depth values would survive the
  // clear below.
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CCW);
  // The target holds linear light, so the background is converted like the other colours to come
  // out right after the final square root.
  glClearColor(Linear(f.clearColor.r), Linear(f.clearColor.g), Linear(f.clearColor.b), 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  if (f.hasCamera) {
    // Opaque surfaces come near to far: where two lie in one plane (a frame on a wall), the
    // nearer-centred one, drawn first, keeps the pixel.
    glDepthFunc(f.orthographic ? GL_LEQUAL : GL_LESS);
    DrawItems(f, view_proj_, false);
    glDepthFunc(GL_LEQUAL);
    // After the opaque surfaces, behind them: only the pixels they left run the sky's shader.
    if (f.hasSky && !f.orthographic) DrawSky(f);
    // Glass follows the sky because it blends with what is already in the target; drawn earlier,
    // it would have no sky behind it to show.
    DrawItems(f, view_proj_, true);
    DrawBillboards(f);
    if (texts != nullptr) DrawTexts(f, *texts);
  }

  glBindVertexArray(0);
  // The full-screen triangle must be neither culled nor depth tested. Depth testing and the
  // window's viewport are restored after it.
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  if (target) DrawScreenPass(f, width, height);
  glEnable(GL_DEPTH_TEST);
  glViewport(0, 0, width, height);
}

// Turns the frame's lights into flat arrays of four floats each, in the order the rest of the
// frame uses, and hands out shadow tiles. Shadowed local lights come first, so light i owns tile
// i; SetItemLights and the shadow bit mask in DrawItems depend on this.
void SceneRenderer::PrepareLights(const RenderFrame& f) {
  const LightItem& m = f.mainLight;
  const Vec3 d = Normalized(m.direction);
  main_dir_[0] = d.x, main_dir_[1] = d.y, main_dir_[2] = d.z;
  // An absent main light becomes black through zero intensity, so the shaders need no separate
  // case for it.
  const float mi = f.hasMainLight ? m.intensity : 0;
  main_color_[0] = Linear(m.color.r) * mi, main_color_[1] = Linear(m.color.g) * mi;
  main_color_[2] = Linear(m.color.b) * mi;
  main_shadow_ = -1;

  // The nearest lights to the camera win when there are more than the quality allows; of those,
  // the nearest shadowed ones take the shadow tiles and move to the front.
  light_order_.resize(f.lights.size());
  std::iota(light_order_.begin(), light_order_.end(), 0);
  const Vec3 cam = f.cameraPosition;
  std::sort(light_order_.begin(), light_order_.end(), [&](int a, int b) {
    return Distance(f.lights[a].position, cam) < Distance(f.lights[b].position, cam);
  });
  // The last limit protects the fixed-size arrays. It must also stay within 32, because
  // LightsReaching keeps one bit per light in a 32-bit mask.
  light_count_ =
      std::min<int>({static_cast<int>(f.lights.size()), quality_.maxLights, kMaxPointLights});
  const int tiles = std::min(quality_.shadowMaps, ShadowAtlas::kMaxTiles);
  // With no tiles allowed the atlas is not even requested, and if it cannot be provided the frame
  // goes on without shadows.
  const bool atlas = tiles > 0 && shadows_.Ensure(quality_.shadowMapSize);
  if (atlas) {
    // Shadowed ones first, each side in distance order (by hand: std::stable_partition would
    // take a buffer from the heap every frame).
    int kept[kMaxPointLights];
    int shadowed = 0, others = 0;
    // This test must agree with the one that hands out tiles below. Otherwise a light without a
    // tile could sit among the shadowed ones and shift every later tile away from its light.
    const auto casts = [&](int i) { return f.lights[i].shadows && f.lights[i].intensity > 0; };
    // Lights a, b, c, d with b and d casting end up as b, d, a, c. Writing in place is fine
    // because `shadowed` does not run ahead of k, so no unread entry is overwritten.
    for (int k = 0; k < light_count_; ++k) {
      if (casts(light_order_[k]))
        light_order_[shadowed++] = light_order_[k];
      else
        kept[others++] = light_order_[k];
    }
    std::copy(kept, kept + others, light_order_.begin() + shadowed);
  }
  for (int i = 0; i < light_count_; ++i) {
    const LightItem& l = f.lights[light_order_[i]];
    light_pos_[4 * i] = l.position.x, light_pos_[4 * i + 1] = l.position.y;
    // The range is kept above zero because SetItemLights divides by its square.
    light_pos_[4 * i + 2] = l.position.z, light_pos_[4 * i + 3] = std::max(l.range, 0.001f);
    light_color_[4 * i] = Linear(l.color.r) * l.intensity;
    light_color_[4 * i + 1] = Linear(l.color.g) * l.intensity;
    light_color_[4 * i + 2] = Linear(l.color.b) * l.intensity;
    const Vec3 sd = Normalized(l.direction);
    light_spot_[4 * i] = sd.x, light_spot_[4 * i + 1] = sd.y, light_spot_[4 * i + 2] = sd.z;
    const float angle = std::clamp(l.spotAngle, 1.0f, 179.0f);
    // The angle is the full cone in degrees, so dividing by 360 gives half of it in radians: 90
    // degrees gives cos(45°) = 0.707. Point lights get -2, which no cosine can reach, and later
    // tests look for a value below -1.5.
    light_spot_[4 * i + 3] = l.kind == LightKind::Spot ? std::cos(angle * kPi / 360.0f) : -2.0f;
    if (!atlas || !l.shadows || shadow_tiles_ >= tiles || l.intensity <= 0) continue;
    // A spot's map covers its cone; a point light's the cone below it.
    const bool spot = l.kind == LightKind::Spot;
    const Vec3 axis = spot ? sd : Vec3{0, -1, 0};
    // The up vector must not be parallel to the viewing axis. Near vertical, forward takes its
    // place, which is the case for every point light as its axis points straight down.
    const Quat rot =
        Quat::LookRotation(axis, std::fabs(axis.y) > 0.99f ? Vec3::forward() : Vec3::up());
    // A 60 degree spot gets a 66 degree map, so the cone's edge falls inside it. The cap keeps the
    // projection's tangent from growing without bound near 180 degrees.
    const float fov = spot ? std::min(angle + 6, 170.0f) : 120.0f;
    const int t = shadow_tiles_++;
    tile_light_[t] = i;
    tile_view_proj_[t] =
        Mat4::Perspective(fov, 1, 0.05f, std::max(l.range, 0.1f)) * Mat4::View(l.position, rot);
  }
  // Taken before the main light gets its tile, so it counts local lights only. With two shadowed
  // local lights and the sun, this is 2 while `shadow_tiles_` becomes 3.
  local_shadows_ = shadow_tiles_;
  // Shadows and highlights for the shadowed lights and the nearest few others.
  rich_count_ = std::min(light_count_, std::max(local_shadows_, quality_.highlightLights));
  // The sun takes a tile only when the local lights have left one.
  if (atlas && f.hasMainLight && f.mainLight.shadows && mi > 0 && shadow_tiles_ < tiles) {
    // The sun's map follows the camera: a box 32 units across centred ahead of it.
    const Vec3 ahead = cam + (f.cameraRotation * Vec3::forward()) * 10.0f;
    const Quat rot = Quat::LookRotation(d, std::fabs(d.y) > 0.99f ? Vec3::forward() : Vec3::up());
    const int t = shadow_tiles_++;
    tile_light_[t] = -1;
    // The eye stands 50 units back against the light's direction and the depth range ends at 100,
    // so the box's centre lies about halfway and casters on both sides of it are covered.
    tile_view_proj_[t] =
        Mat4::OrthoBox(-16, 16, -16, 16, 0.1f, 100) * Mat4::View(ahead - d * 50.0f, rot);
    main_shadow_ = t;
  }
  for (int t = 0; t < shadow_tiles_; ++t) {
    // The shaders receive the light's projection with the tile's own matrix applied, while
    // DrawShadows renders with the plain projection from `tile_view_proj_`.
    const Mat4 m = shadows_.TileMatrix(t) * tile_view_proj_[t];
    std::copy(m.m, m.m + 16, shadow_mat_ + 16 * t);
    shadows_.TileRect(t, shadow_rect_ + 4 * t);
  }
}

// Renders depth alone into each tile. It goes through all of the frame's items rather than the
// visible ones, because an object behind the camera can still throw a shadow into view.
void SceneRenderer::DrawShadows(const RenderFrame& f) {
  depth_.Use();
  const GLint u_model = depth_.Uniform("uModel"), u_vp = depth_.Uniform("uViewProj");
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);  // thin walls and planes cast from either side
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes stored depths slightly away from the light, more on steep slopes, so that lit surfaces
  // do not shadow themselves through rounding.
  glPolygonOffset(1.5f, 3.0f);
  for (int t = 0; t < shadow_tiles_; ++t) {
    shadows_.BeginTile(t);
    glUniformMatrix4fv(u_vp, 1, GL_FALSE, tile_view_proj_[t].m);
    // Only casters inside the light's own view can darken what it lights.
    const Frustum tile = FrustumOf(tile_view_proj_[t]);
    for (size_t i = 0; i < f.items.size(); ++i) {
      const DrawItem& item = f.items[i];
      if (item.color.a < 0.999f) continue;  // glass lets light through
      const ItemMesh& m = item_meshes_[i];
      if (!SphereInside(tile, m.center, m.radius)) continue;
      glUniformMatrix4fv(u_model, 1, GL_FALSE, item.model.m);
      glBindVertexArray(m.mesh->vao);
      glDrawElements(GL_TRIANGLES, m.mesh->count, GL_UNSIGNED_INT, nullptr);
      ++draw_calls_;
    }
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  // The colour mask applies to glClear too, so leaving it off would keep the main pass from
  // clearing or drawing any colour.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Passes the camera's axes and the tangents of its half angles, from which a view direction can be
// formed for each pixel. A 90 degree field of view at 16:9 gives tangents of 1.78 and 1.
void SceneRenderer::DrawSky(const RenderFrame& f) {
  sky_.Use();
  const Quat q = f.cameraRotation;
  const Vec3 r = q * Vec3::right(), u = q * Vec3::up(), fw = q * Vec3::forward();
  const float ty = std::tan(f.fieldOfView * kPi / 360.0f);
  const float aspect = static_cast<float>(internal_w_) / static_cast<float>(internal_h_);
  glUniform3f(sky_.Uniform("uRight"), r.x, r.y, r.z);
  glUniform3f(sky_.Uniform("uUp"), u.x, u.y, u.z);
  glUniform3f(sky_.Uniform("uForward"), fw.x, fw.y, fw.z);
  glUniform2f(sky_.Uniform("uTan"), ty * aspect, ty);
  SetLinear3(sky_.Uniform("uTop"), f.skyTop);
  SetLinear3(sky_.Uniform("uHorizon"), f.skyHorizon);
  SetLinear3(sky_.Uniform("uBottom"), f.skyBottom);
  // The sky lies at the far end of the depth range: the depth test keeps it behind what is drawn.
  glDepthMask(GL_FALSE);
  // The draw reads no vertex buffer, but a core profile still requires a bound vertex array.
  // Render must have set the depth test back to GL_LEQUAL, since the far end equals the cleared
  // depth and GL_LESS would reject it.
  glBindVertexArray(empty_vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
  ++draw_calls_;
}

// Entry i of `item_meshes_` belongs to item i of the frame, and the shadow, culling and drawing
// steps all look it up by that index. The sphere is moved to world space here once rather than in
// each of them.
void SceneRenderer::PrepareItems(const RenderFrame& f) {
  item_meshes_.resize(f.items.size());
  for (size_t i = 0; i < f.items.size(); ++i) {
    const DrawItem& item = f.items[i];
    ItemMesh& m = item_meshes_[i];
    m.mesh = &MeshOf(item, m.two_sided);
    m.center = item.model.TransformPoint(m.mesh->center);
    m.radius = m.mesh->radius * MaxScale(item.model);
  }
}

// Returns a mask with bit i set when light i can touch the sphere. The tests err towards including
// a light, so an item may carry one that adds nothing but does not lose one that would show.
uint32_t SceneRenderer::LightsReaching(Vec3 center, float radius) const {
  uint32_t mask = 0;
  for (int i = 0; i < light_count_; ++i) {
    const float* pos = light_pos_ + 4 * i;
    const float* color = light_color_ + 4 * i;
    if (color[0] <= 0 && color[1] <= 0 && color[2] <= 0) continue;  // gives no light
    const Vec3 v = center - Vec3{pos[0], pos[1], pos[2]};
    const float d = Length(v);
    if (d >= pos[3] + radius) continue;  // out of range
    const float* spot = light_spot_ + 4 * i;
    // When the light is inside the sphere the cone test says nothing useful, so the light counts
    // as reaching it. The same condition keeps the division by d away from zero.
    if (spot[3] > -1.5f && d > radius) {
      // Outside the cone by more than the sphere's own angular size: unlit.
      const float off_axis =
          std::acos(std::clamp(Dot(v, Vec3{spot[0], spot[1], spot[2]}) / d, -1.0f, 1.0f));
      // A sphere of radius 1 at distance 2 spans asin(0.5) = 30 degrees, so a cone with a 30
      // degree half angle reaches it up to 60 degrees off the axis. The clamps keep rounding from
      // pushing acos and asin out of their domains.
      if (off_axis > std::acos(spot[3]) + std::asin(std::min(radius / d, 1.0f))) continue;
    }
    mask |= 1u << i;
  }
  return mask;
}

// Splits the items inside the view into opaque and transparent lists, each entry with its distance
// and light mask. An alpha of 0.999 divides them, the same limit the shadow pass uses.
void SceneRenderer::CullItems(const RenderFrame& f) {
  opaque_.clear();
  transparent_.clear();
  const Frustum view = FrustumOf(view_proj_);
  for (uint32_t i = 0; i < f.items.size(); ++i) {
    const ItemMesh& m = item_meshes_[i];
    if (!SphereInside(view, m.center, m.radius)) continue;
    const Visible v{i, Distance(m.center, f.cameraPosition), LightsReaching(m.center, m.radius)};
    (f.items[i].color.a < 0.999f ? transparent_ : opaque_).push_back(v);
  }
  // Opaque near to far, so the depth test drops hidden fragments before their lighting runs;
  // glass far to near, so nearer panes blend over farther ones. Ties keep the scene's order.
  // An orthographic view (a map from above, flat marks laid on floors) keeps the scene's order,
  // where the later of two surfaces in one plane shows.
  if (!f.orthographic) {
    std::sort(opaque_.begin(), opaque_.end(), [](const Visible& a, const Visible& b) {
      // std::sort may reorder equal elements, so the item index settles ties and surfaces at equal
      // distance do not swap between frames.
      return a.depth != b.depth ? a.depth < b.depth : a.item < b.item;
    });
  }
  std::sort(transparent_.begin(), transparent_.end(), [](const Visible& a, const Visible& b) {
    return a.depth != b.depth ? a.depth > b.depth : a.item < b.item;
  });
}

// Sends what is the same for every item of the frame. The program has to be in use already,
// because glUniform calls act on the current one.
void SceneRenderer::SetFrameUniforms(LitProgram& p, const RenderFrame& f, const Mat4& view_proj) {
  glUniformMatrix4fv(p.view_proj, 1, GL_FALSE, view_proj.m);
  SetLinear3(p.ambient, f.ambient);
  glUniform3fv(p.main_dir, 1, main_dir_);
  glUniform3fv(p.main_color, 1, main_color_);
  glUniform1i(p.main_shadowed, main_shadow_ >= 0 ? 1 : 0);
  // The same bits can stand for other or moved lights in a new frame. Without this reset
  // SetItemLights could return early and leave last frame's values in place.
  p.lights = kNoLights;
  const Vec3 cam = f.cameraPosition;
  glUniform3f(p.camera, cam.x, cam.y, cam.z);
  const FogSettings& fog = f.fog;
  const int mode = !fog.enabled                                 ? 0
                   : fog.mode == FogSettings::Mode::Linear      ? 1
                   : fog.mode == FogSettings::Mode::Exponential ? 2
                                                                : 3;
  glUniform1i(p.fog_mode, mode);
  SetLinear3(p.fog_color, fog.color);
  glUniform3f(p.fog_params, fog.density, fog.start, fog.end);
  if (main_shadow_ >= 0) {
    glUniformMatrix4fv(p.main_shadow_mat, 1, GL_FALSE, shadow_mat_ + 16 * main_shadow_);
    glUniform4fv(p.main_shadow_rect, 1, shadow_rect_ + 4 * main_shadow_);
  }
  if (shadow_tiles_ > 0) {
    // One atlas pixel in texture coordinates, the step between neighbouring shadow samples.
    const float texel = 1.0f / static_cast<float>(shadows_.size());
    glUniform2f(p.shadow_texel, texel, texel);
  }
}

// A named model wins when it can be had; with no name or no result the item's primitive is drawn
// instead. `two_sided` is set on both paths, as PrepareItems passes it in without a value of its
// own.
const GpuMesh& SceneRenderer::MeshOf(const DrawItem& item, bool& two_sided) {
  if (item.modelFile != nullptr && !item.modelFile->empty()) {
    if (const GpuMesh* m = models_.Get(*item.modelFile)) {
      two_sided = false;
      return *m;
    }
  }
  // Planes and quads are seen from both sides.
  two_sided = item.mesh == PrimitiveKind::Plane || item.mesh == PrimitiveKind::Quad;
  return meshes_[static_cast<size_t>(item.mesh)];
}

void SceneRenderer::SetItemLights(LitProgram& p, uint32_t mask) {
  // Uniforms stay in the program between draws, so neighbouring items lit by the same lights skip
  // the whole upload.
  if (p.lights == mask) return;
  p.lights = mask;
  // The frame's order is kept: shadowed lights first, then those with highlights, then the rest.
  int n = 0, shadowed = 0, rich = 0;
  // Packs the chosen lights without gaps. With two shadowed and three rich lights, mask 11010 puts
  // lights 1, 3 and 4 into slots 0, 1 and 2 and counts one shadowed and one rich, so the shaders
  // can tell the groups apart by slot number alone.
  for (int i = 0; i < light_count_; ++i) {
    if ((mask >> i & 1u) == 0) continue;
    // The shaders' forms: 1 / range squared, and the cone as a scaled axis and offset.
    std::copy(light_pos_ + 4 * i, light_pos_ + 4 * i + 3, item_pos_ + 4 * n);
    const float range = light_pos_[4 * i + 3];
    // A range of 10 is sent as 0.01, which spares the shader a division for every pixel.
    item_pos_[4 * n + 3] = 1.0f / (range * range);
    std::copy(light_color_ + 4 * i, light_color_ + 4 * i + 3, item_color_ + 4 * n);
    SpotTerms(light_spot_ + 4 * i, item_spot_ + 4 * n);
    if (i < local_shadows_) {
      // Shadowed light i has atlas tile i.
      std::copy(shadow_mat_ + 16 * i, shadow_mat_ + 16 * i + 16, item_shadow_mat_ + 16 * shadowed);
      std::copy(shadow_rect_ + 4 * i, shadow_rect_ + 4 * i + 4, item_shadow_rect_ + 4 * shadowed);
      ++shadowed;
    }
    rich += i < rich_count_ ? 1 : 0;
    ++n;
  }
  glUniform1i(p.light_count, n);
  glUniform1i(p.rich_count, rich);
  if (shadowed > 0) {
    glUniformMatrix4fv(p.shadow_mat, shadowed, GL_FALSE, item_shadow_mat_);
    glUniform4fv(p.shadow_rect, shadowed, item_shadow_rect_);
  }
  if (n == 0) return;
  glUniform4fv(p.light_pos, n, item_pos_);
  glUniform4fv(p.light_color, n, item_color_);
  glUniform4fv(p.light_spot, n, item_spot_);
}

// Draws one of the lists made by CullItems in its given order, changing programs and textures only
// where neighbouring items differ.
void SceneRenderer::DrawItems(const RenderFrame& f, const Mat4& view_proj, bool transparent) {
  const std::vector<Visible>& list = transparent ? transparent_ : opaque_;
  if (list.empty()) return;
  glActiveTexture(GL_TEXTURE2);
  glBindTexture(GL_TEXTURE_2D, shadow_tiles_ > 0 ? shadows_.texture() : 0);
  if (transparent) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Glass is tested against depth but does not write it, so a pane cannot hide what is blended
    // after it.
    glDepthMask(GL_FALSE);
  }
  // Two shadowed lights give binary 11, which picks their bits out of an item's mask.
  const uint32_t shadowed_lights = (1u << local_shadows_) - 1;
  const int taps = quality_.shadowTaps > 1 ? 4 : 1;
  GLuint bound_albedo = ~0u, bound_normal = ~0u;
  const LitProgram* current = nullptr;
  for (const Visible& v : list) {
    const DrawItem& item = f.items[v.item];
    // Zero means no normal map and selects the variant built without one. The lookup is skipped
    // when the quality has no use for it, as the per-vertex program is built without normal maps.
    const GLuint normal_map =
        quality_.normalMaps && quality_.perPixelLighting
            ? textures_.Get(Str(item.normalMap), MaterialTextures::Use::Normal)
            : 0;
    // Shadow lookups only for the shadowed lights that reach the item: the variant for their
    // count, without any where none does.
    const int shadowed = std::popcount(v.lights & shadowed_lights);
    // The main light's shadow alone still needs taps: zero local lights with four taps leads to
    // index 4, not to the shadowless 0.
    const int item_taps = shadowed > 0 || main_shadow_ >= 0 ? taps : 0;
    LitProgram& p = !quality_.perPixelLighting
                        ? lit_vertex_
                        : lit_pixel_[PixelVariant(shadowed, item_taps, normal_map != 0)];
    if (&p != current) {
      p.program.Use();
      // Each variant gets this frame's settings once, when first used.
      if (p.frame != frame_counter_) {
        SetFrameUniforms(p, f, view_proj);
        p.frame = frame_counter_;
      }
      current = &p;
    }
    // Has to come after the frame's uniforms, which clear the remembered mask, and while this
    // program is the current one.
    SetItemLights(p, v.lights);
    const ItemMesh& m = item_meshes_[v.item];
    if (m.two_sided) glDisable(GL_CULL_FACE);
    float normal[9];
    NormalMatrix(item.model, normal);
    glUniformMatrix4fv(p.model, 1, GL_FALSE, item.model.m);
    glUniformMatrix3fv(p.normal_mat, 1, GL_FALSE, normal);
    // Alpha is a blending weight rather than light, so it is passed on unconverted.
    glUniform4f(p.color, Linear(item.color.r), Linear(item.color.g), Linear(item.color.b),
                item.color.a);
    SetLinear3(p.emission, item.emission);
    glUniform1f(p.roughness, std::clamp(item.roughness, 0.0f, 1.0f));
    glUniform1f(p.tile_size, std::max(item.tileSize, 0.0f));
    GLuint albedo = textures_.Get(Str(item.texture), MaterialTextures::Use::Color);
    if (albedo == 0) albedo = white_;
    if (albedo != bound_albedo) {
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, albedo);
      bound_albedo = albedo;
    }
    if (normal_map != 0 && normal_map != bound_normal) {
      glActiveTexture(GL_TEXTURE1);
      glBindTexture(GL_TEXTURE_2D, normal_map);
      bound_normal = normal_map;
    }
    glBindVertexArray(m.mesh->vao);
    glDrawElements(GL_TRIANGLES, m.mesh->count, GL_UNSIGNED_INT, nullptr);
    if (m.two_sided) glEnable(GL_CULL_FACE);
    ++draw_calls_;
  }
  glActiveTexture(GL_TEXTURE0);
  if (transparent) {
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
  }
}

// Uploads the gathered vertices and draws them with one texture, then empties the list for the
// next batch. BeginSpritePass must have bound the program and vertex array first.
void SceneRenderer::FlushSprites(GLuint texture, bool round) {
  if (sprite_vertices_.empty()) return;
  glBindBuffer(GL_ARRAY_BUFFER, sprite_vbo_);
  if (sprite_vertices_.size() > sprite_capacity_) {
    // Growing at least twofold keeps reallocation rare: from 600, a need of 1000 gives 1200, while
    // a need of 1500 gives exactly 1500.
    sprite_capacity_ = std::max(sprite_vertices_.size(), sprite_capacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sprite_capacity_ * sizeof(SpriteVertex)),
                 nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0,
                  static_cast<GLsizeiptr>(sprite_vertices_.size() * sizeof(SpriteVertex)),
                  sprite_vertices_.data());
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  glUniform1i(sprite_.Uniform("uRound"), round ? 1 : 0);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(sprite_vertices_.size()));
  sprite_vertices_.clear();
  ++draw_calls_;
}

// Leaves blending switched on, so each caller turns it off when its sprites are done.
void SceneRenderer::BeginSpritePass(const Mat4& view_proj) {
  sprite_.Use();
  glUniformMatrix4fv(sprite_.Uniform("uViewProj"), 1, GL_FALSE, view_proj.m);
  glUniform1i(sprite_.Uniform("uTex"), 0);
  glBindVertexArray(sprite_vao_);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void SceneRenderer::DrawBillboards(const RenderFrame& f) {
  if (f.billboards.empty()) return;
  BeginSpritePass(view_proj_);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  // Quads built on the camera's own right and up axes face the viewer from any angle.
  const Vec3 right = f.cameraRotation * Vec3::right(), up = f.cameraRotation * Vec3::up();
  sprite_vertices_.clear();
  for (const BillboardItem& b : f.billboards) {
    // `size` is the full edge length, so each corner lies half of it from the centre along both
    // axes.
    const Vec3 r = right * (b.size * 0.5f), u = up * (b.size * 0.5f);
    const Vec3 c[4] = {b.position - r - u, b.position + r - u, b.position + r + u,
                       b.position - r + u};
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Corners 0, 1, 2 and 0, 2, 3 form the two triangles of the quad. All billboards share one
    // texture and go out in a single draw.
    for (int k : {0, 1, 2, 0, 2, 3}) {
      sprite_vertices_.push_back(
          {c[k].x, c[k].y, c[k].z, uv[k][0], uv[k][1], b.color.r, b.color.g, b.color.b, b.color.a});
    }
  }
  FlushSprites(white_, true);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
}

void SceneRenderer::DrawTexts(const RenderFrame& f, TextTextures& texts) {
  if (f.texts.empty()) return;
  BeginSpritePass(view_proj_);
  glDisable(GL_CULL_FACE);
  for (const WorldTextItem& t : f.texts) {
    if (t.text == nullptr) continue;
    const TextTexture* tex = texts.Get({}, t.fontSize, TextStyle::Normal, *t.text, 0);
    const int line = texts.LineHeight({}, t.fontSize);
    if (tex == nullptr || line <= 0) continue;
    // Text pixels to local units: one line is `lineHeight` tall.
    const float s = t.lineHeight / static_cast<float>(line);
    const float w = tex->width * s, h = tex->height * s;
    // The anchor is the fraction of the text lying left of and above the origin: 0, 0 puts the top
    // left corner there, 0.5, 0.5 centres the text, and 1, 1 puts the bottom right corner there.
    const float x0 = -t.anchor.x * w, y0 = -(1 - t.anchor.y) * h;
    // The texture's row 0 is its top line; local +y is up.
    const Vec3 c[4] = {t.model.TransformPoint({x0, y0, 0}), t.model.TransformPoint({x0 + w, y0, 0}),
                       t.model.TransformPoint({x0 + w, y0 + h, 0}),
                       t.model.TransformPoint({x0, y0 + h, 0})};
    const float uv[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (int k : {0, 1, 2, 0, 2, 3}) {
      sprite_vertices_.push_back(
          {c[k].x, c[k].y, c[k].z, uv[k][0], uv[k][1], t.color.r, t.color.g, t.color.b, t.color.a});
    }
    // Each text has its own texture, so its quad is drawn before the next one is gathered.
    FlushSprites(tex->texture, false);
  }
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
}

void SceneRenderer::DrawScreenPass(const RenderFrame& f, int width, int height) {
  // Binding the window's framebuffer first means the scene texture is no longer being drawn to
  // when it is sampled below.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  glDisable(GL_BLEND);
  const ScreenEffects& e = f.screen;
  const float damage = std::clamp(e.damage, 0.0f, 1.0f);
  // The variant with the damage code runs only while there is damage to show, so ordinary frames
  // do not pay for it.
  const GlProgram& p = damage > 0.001f ? screen_damage_ : screen_;
  p.Use();
  glUniform1i(p.Uniform("uScene"), 0);
  glUniform1f(p.Uniform("uExposure"), std::clamp(e.exposure, 0.0f, 16.0f));
  glUniform1f(p.Uniform("uVignette"), std::clamp(e.vignette, 0.0f, 1.0f));
  glUniform1f(p.Uniform("uGrain"), std::clamp(e.grain, 0.0f, 1.0f));
  glUniform1f(p.Uniform("uDamage"), damage);
  // The grain follows the frame count, not the clock: a captured frame is the same every run.
  glUniform1f(p.Uniform("uSeed"), static_cast<float>(frame_counter_ % 1024));
  glUniform1f(p.Uniform("uAspect"), static_cast<float>(width) / static_cast<float>(height));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, fbo_color_);
  glBindVertexArray(empty_vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++draw_calls_;
}

}  // namespace hg
