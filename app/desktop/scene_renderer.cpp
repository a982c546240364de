#include "app/desktop/scene_renderer.h"

#include <algorithm>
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
  return c <= 0 ? 0 : c * c;
}

// Content colours are display values; lighting works in linear light.
void SetLinear3(GLint loc, Rgba c, float scale = 1) {
  glUniform3f(loc, Linear(c.r) * scale, Linear(c.g) * scale, Linear(c.b) * scale);
}

// Radius of a unit primitive's bounding sphere, for culling a shadow map's casters.
float UnitRadius(PrimitiveKind k) {
  switch (k) {
    case PrimitiveKind::Plane:
      return 7.08f;
    case PrimitiveKind::Cylinder:
    case PrimitiveKind::Capsule:
      return 1.12f;
    default:
      return 0.87f;
  }
}

float MaxScale(const Mat4& m) {
  const auto len = [&](int c) {
    return std::sqrt(m.m[c * 4] * m.m[c * 4] + m.m[c * 4 + 1] * m.m[c * 4 + 1] +
                     m.m[c * 4 + 2] * m.m[c * 4 + 2]);
  };
  return std::max({len(0), len(1), len(2)});
}

Vec3 Origin(const Mat4& m) {
  return {m.m[12], m.m[13], m.m[14]};
}

const std::string& Str(const std::string* s) {
  static const std::string kEmpty;
  return s != nullptr ? *s : kEmpty;
}

}  // namespace

bool SceneRenderer::LitProgram::Build(bool per_vertex, int shadow_taps, bool normal_map,
                                      std::string& error) {
  if (!program.Build(LitVertexSource(per_vertex),
                     LitFragmentSource(per_vertex, shadow_taps, normal_map), error)) {
    return false;
  }
  const GlProgram& p = program;
  model = p.Uniform("uModel"), view_proj = p.Uniform("uViewProj");
  normal_mat = p.Uniform("uNormalMat"), color = p.Uniform("uColor");
  emission = p.Uniform("uEmission"), roughness = p.Uniform("uRoughness");
  tile_size = p.Uniform("uTileSize");
  ambient = p.Uniform("uAmbient"), main_dir = p.Uniform("uMainDir");
  main_color = p.Uniform("uMainColor"), main_shadow = p.Uniform("uMainShadow");
  main_shadowed = p.Uniform("uMainShadowed"), rich_count = p.Uniform("uRichCount");
  light_count = p.Uniform("uLightCount"), light_pos = p.Uniform("uLightPos");
  light_color = p.Uniform("uLightColor"), light_spot = p.Uniform("uLightSpot");
  shadow_count = p.Uniform("uShadowCount"), camera = p.Uniform("uCameraPos");
  fog_mode = p.Uniform("uFogMode"), fog_color = p.Uniform("uFogColor");
  fog_params = p.Uniform("uFogParams");
  shadow_mat = p.Uniform("uShadowMat"), shadow_rect = p.Uniform("uShadowRect");
  shadow_texel = p.Uniform("uShadowTexel");
  p.Use();
  glUniform1i(p.Uniform("uAlbedo"), 0);
  glUniform1i(p.Uniform("uNormalMap"), 1);
  glUniform1i(p.Uniform("uShadowAtlas"), 2);
  return true;
}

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

bool SceneRenderer::Init(std::string& error) {
  es_ = ContextIsEs();
  if (!lit_vertex_.Build(true, 1, false, error)) return false;
  for (int v = 0; v < 4; ++v) {
    if (!lit_pixel_[v].Build(false, v >= 2 ? 4 : 1, (v & 1) != 0, error)) return false;
  }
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
  const GLsizei stride = sizeof(SpriteVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(12));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(20));
  glBindVertexArray(0);
  white_ = MakeWhiteTexture();
  UploadMeshes();
  return true;
}

void SceneRenderer::set_assetDir(const std::string& dir) {
  models_.set_assetDir(dir);
  textures_.set_assetDir(dir);
}

void SceneRenderer::SetQualityLevel(int level) {
  quality_level_ = std::clamp(level, 0, 2);
  quality_ = QualityForLevel(quality_level_);
}

void SceneRenderer::UploadMeshes() {
  ReleaseMeshes();
  uploaded_detail_ = quality_.meshDetail;
  for (size_t k = 0; k < meshes_.size(); ++k) {
    meshes_[k] = UploadGpuMesh(BuildPrimitive(static_cast<PrimitiveKind>(k), quality_.meshDetail));
  }
}

void SceneRenderer::ReleaseMeshes() {
  for (GpuMesh& g : meshes_) ReleaseGpuMesh(g);
}

bool SceneRenderer::EnsureTarget(int w, int h) {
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
  ++frame_counter_;
  if (uploaded_detail_ != quality_.meshDetail) UploadMeshes();
  textures_.SetSmooth(quality_.smoothTextures);
  width = std::max(width, 1);
  height = std::max(height, 1);
  internal_w_ = std::max(1, static_cast<int>(std::lround(width * quality_.resolutionScale)));
  internal_h_ = std::max(1, static_cast<int>(std::lround(height * quality_.resolutionScale)));
  const bool target = EnsureTarget(internal_w_, internal_h_);
  if (!target) internal_w_ = width, internal_h_ = height;

  if (f.hasCamera) {
    const float aspect = static_cast<float>(internal_w_) / static_cast<float>(internal_h_);
    const float h = f.orthoHalfHeight;
    const Mat4 proj = f.orthographic
                          ? Mat4::OrthoBox(-h * aspect, h * aspect, -h, h, f.nearClip, f.farClip)
                          : Mat4::Perspective(f.fieldOfView, aspect, f.nearClip, f.farClip);
    view_proj_ = proj * Mat4::View(f.cameraPosition, f.cameraRotation);
    PrepareLights(f);
    if (shadow_tiles_ > 0) DrawShadows(f);
  }

  glBindFramebuffer(GL_FRAMEBUFFER, target ? fbo_ : 0);
  glViewport(0, 0, internal_w_, internal_h_);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CCW);
  glClearColor(Linear(f.clearColor.r), Linear(f.clearColor.g), Linear(f.clearColor.b), 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  if (f.hasCamera) {
    if (f.hasSky && !f.orthographic) DrawSky(f);
    DrawItems(f, view_proj_, false);
    DrawItems(f, view_proj_, true);
    DrawBillboards(f);
    if (texts != nullptr) DrawTexts(f, *texts);
  }

  glBindVertexArray(0);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  if (target) DrawScreenPass(f, width, height);
  glEnable(GL_DEPTH_TEST);
  glViewport(0, 0, width, height);
}

void SceneRenderer::PrepareLights(const RenderFrame& f) {
  const LightItem& m = f.mainLight;
  const Vec3 d = Normalized(m.direction);
  main_dir_[0] = d.x, main_dir_[1] = d.y, main_dir_[2] = d.z;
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
  light_count_ =
      std::min<int>({static_cast<int>(f.lights.size()), quality_.maxLights, kMaxPointLights});
  const int tiles = std::min(quality_.shadowMaps, ShadowAtlas::kMaxTiles);
  const bool atlas = tiles > 0 && shadows_.Ensure(quality_.shadowMapSize);
  if (atlas) {
    std::stable_partition(light_order_.begin(), light_order_.begin() + light_count_,
                          [&](int i) { return f.lights[i].shadows && f.lights[i].intensity > 0; });
  }
  for (int i = 0; i < light_count_; ++i) {
    const LightItem& l = f.lights[light_order_[i]];
    light_pos_[4 * i] = l.position.x, light_pos_[4 * i + 1] = l.position.y;
    light_pos_[4 * i + 2] = l.position.z, light_pos_[4 * i + 3] = std::max(l.range, 0.001f);
    light_color_[4 * i] = Linear(l.color.r) * l.intensity;
    light_color_[4 * i + 1] = Linear(l.color.g) * l.intensity;
    light_color_[4 * i + 2] = Linear(l.color.b) * l.intensity;
    const Vec3 sd = Normalized(l.direction);
    light_spot_[4 * i] = sd.x, light_spot_[4 * i + 1] = sd.y, light_spot_[4 * i + 2] = sd.z;
    const float angle = std::clamp(l.spotAngle, 1.0f, 179.0f);
    light_spot_[4 * i + 3] = l.kind == LightKind::Spot ? std::cos(angle * kPi / 360.0f) : -2.0f;
    if (!atlas || !l.shadows || shadow_tiles_ >= tiles || l.intensity <= 0) continue;
    // A spot's map covers its cone; a point light's the cone below it.
    const bool spot = l.kind == LightKind::Spot;
    const Vec3 axis = spot ? sd : Vec3{0, -1, 0};
    const Quat rot =
        Quat::LookRotation(axis, std::fabs(axis.y) > 0.99f ? Vec3::forward() : Vec3::up());
    const float fov = spot ? std::min(angle + 6, 170.0f) : 120.0f;
    const int t = shadow_tiles_++;
    tile_light_[t] = i;
    tile_view_proj_[t] =
        Mat4::Perspective(fov, 1, 0.05f, std::max(l.range, 0.1f)) * Mat4::View(l.position, rot);
  }
  local_shadows_ = shadow_tiles_;
  // Shadows and highlights for the shadowed lights and the nearest few others.
  rich_count_ = std::min(light_count_, std::max(local_shadows_, quality_.highlightLights));
  if (atlas && f.hasMainLight && f.mainLight.shadows && mi > 0 && shadow_tiles_ < tiles) {
    // The sun's map follows the camera: a box 32 units across centred ahead of it.
    const Vec3 ahead = cam + (f.cameraRotation * Vec3::forward()) * 10.0f;
    const Quat rot = Quat::LookRotation(d, std::fabs(d.y) > 0.99f ? Vec3::forward() : Vec3::up());
    const int t = shadow_tiles_++;
    tile_light_[t] = -1;
    tile_view_proj_[t] =
        Mat4::OrthoBox(-16, 16, -16, 16, 0.1f, 100) * Mat4::View(ahead - d * 50.0f, rot);
    main_shadow_ = t;
  }
  for (int t = 0; t < shadow_tiles_; ++t) {
    const Mat4 m = shadows_.TileMatrix(t) * tile_view_proj_[t];
    std::copy(m.m, m.m + 16, shadow_mat_ + 16 * t);
    shadows_.TileRect(t, shadow_rect_ + 4 * t);
  }
}

void SceneRenderer::DrawShadows(const RenderFrame& f) {
  depth_.Use();
  const GLint u_model = depth_.Uniform("uModel"), u_vp = depth_.Uniform("uViewProj");
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);  // thin walls and planes cast from either side
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 3.0f);
  for (int t = 0; t < shadow_tiles_; ++t) {
    shadows_.BeginTile(t);
    glUniformMatrix4fv(u_vp, 1, GL_FALSE, tile_view_proj_[t].m);
    const int li = tile_light_[t];
    const Vec3 lp =
        li >= 0 ? Vec3{light_pos_[4 * li], light_pos_[4 * li + 1], light_pos_[4 * li + 2]} : Vec3{};
    const float range = li >= 0 ? light_pos_[4 * li + 3] : 0;
    for (const DrawItem& item : f.items) {
      if (item.color.a < 0.999f) continue;  // glass lets light through
      if (li >= 0) {
        const float r =
            UnitRadius(item.mesh) * MaxScale(item.model) * (item.modelFile ? 2.0f : 1.0f);
        if (Distance(Origin(item.model), lp) > range + r) continue;
      }
      bool two_sided = false;
      const GpuMesh& mesh = MeshOf(item, two_sided);
      glUniformMatrix4fv(u_model, 1, GL_FALSE, item.model.m);
      glBindVertexArray(mesh.vao);
      glDrawElements(GL_TRIANGLES, mesh.count, GL_UNSIGNED_INT, nullptr);
      ++draw_calls_;
    }
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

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
  glDepthMask(GL_FALSE);
  glBindVertexArray(empty_vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
  ++draw_calls_;
}

void SceneRenderer::SetFrameUniforms(const LitProgram& p, const RenderFrame& f,
                                     const Mat4& view_proj) {
  glUniformMatrix4fv(p.view_proj, 1, GL_FALSE, view_proj.m);
  SetLinear3(p.ambient, f.ambient);
  glUniform3fv(p.main_dir, 1, main_dir_);
  glUniform3fv(p.main_color, 1, main_color_);
  glUniform1i(p.main_shadow, main_shadow_);
  glUniform1i(p.main_shadowed, main_shadow_ >= 0 ? 1 : 0);
  glUniform1i(p.light_count, light_count_);
  glUniform1i(p.rich_count, rich_count_);
  glUniform4fv(p.light_pos, kMaxPointLights, light_pos_);
  glUniform4fv(p.light_color, kMaxPointLights, light_color_);
  glUniform4fv(p.light_spot, kMaxPointLights, light_spot_);
  // Shadowed lights lead the list and take the tiles in order: light i has tile i.
  glUniform1i(p.shadow_count, local_shadows_);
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
  if (shadow_tiles_ > 0) {
    glUniformMatrix4fv(p.shadow_mat, shadow_tiles_, GL_FALSE, shadow_mat_);
    glUniform4fv(p.shadow_rect, shadow_tiles_, shadow_rect_);
    const float texel = 1.0f / static_cast<float>(shadows_.size());
    glUniform2f(p.shadow_texel, texel, texel);
  }
}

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

void SceneRenderer::DrawItems(const RenderFrame& f, const Mat4& view_proj, bool transparent) {
  order_.clear();
  for (uint32_t i = 0; i < f.items.size(); ++i) {
    if ((f.items[i].color.a < 0.999f) != transparent) continue;
    order_.push_back(i);
  }
  if (order_.empty()) return;
  glActiveTexture(GL_TEXTURE2);
  glBindTexture(GL_TEXTURE_2D, shadow_tiles_ > 0 ? shadows_.texture() : 0);
  if (transparent) {
    // Back to front, so nearer glass blends over farther things.
    order_depth_.resize(f.items.size());
    for (uint32_t i : order_) {
      order_depth_[i] = Distance(Origin(f.items[i].model), f.cameraPosition);
    }
    std::sort(order_.begin(), order_.end(),
              [&](uint32_t a, uint32_t b) { return order_depth_[a] > order_depth_[b]; });
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
  }
  GLuint bound_albedo = ~0u, bound_normal = ~0u;
  const LitProgram* current = nullptr;
  for (uint32_t i : order_) {
    const DrawItem& item = f.items[i];
    const GLuint normal_map =
        quality_.normalMaps && quality_.perPixelLighting
            ? textures_.Get(Str(item.normalMap), MaterialTextures::Use::Normal)
            : 0;
    // Each variant gets this frame's lights once, when first used.
    LitProgram& p = !quality_.perPixelLighting
                        ? lit_vertex_
                        : lit_pixel_[(quality_.shadowTaps > 1 ? 2 : 0) + (normal_map != 0 ? 1 : 0)];
    if (&p != current) {
      p.program.Use();
      if (p.frame != frame_counter_) {
        SetFrameUniforms(p, f, view_proj);
        p.frame = frame_counter_;
      }
      current = &p;
    }
    bool two_sided = false;
    const GpuMesh& mesh = MeshOf(item, two_sided);
    if (two_sided) glDisable(GL_CULL_FACE);
    float normal[9];
    NormalMatrix(item.model, normal);
    glUniformMatrix4fv(p.model, 1, GL_FALSE, item.model.m);
    glUniformMatrix3fv(p.normal_mat, 1, GL_FALSE, normal);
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
    glBindVertexArray(mesh.vao);
    glDrawElements(GL_TRIANGLES, mesh.count, GL_UNSIGNED_INT, nullptr);
    if (two_sided) glEnable(GL_CULL_FACE);
    ++draw_calls_;
  }
  glActiveTexture(GL_TEXTURE0);
  if (transparent) {
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
  }
}

void SceneRenderer::FlushSprites(GLuint texture, bool round) {
  if (sprite_vertices_.empty()) return;
  glBindBuffer(GL_ARRAY_BUFFER, sprite_vbo_);
  if (sprite_vertices_.size() > sprite_capacity_) {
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
  const Vec3 right = f.cameraRotation * Vec3::right(), up = f.cameraRotation * Vec3::up();
  sprite_vertices_.clear();
  for (const BillboardItem& b : f.billboards) {
    const Vec3 r = right * (b.size * 0.5f), u = up * (b.size * 0.5f);
    const Vec3 c[4] = {b.position - r - u, b.position + r - u, b.position + r + u,
                       b.position - r + u};
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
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
    FlushSprites(tex->texture, false);
  }
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
}

void SceneRenderer::DrawScreenPass(const RenderFrame& f, int width, int height) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  glDisable(GL_BLEND);
  const ScreenEffects& e = f.screen;
  const float damage = std::clamp(e.damage, 0.0f, 1.0f);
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
