#include "app/desktop/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "app/desktop/gl_textures.h"
#include "app/desktop/text_textures.h"

namespace hg {
namespace {

constexpr const char* kLightingGlsl = R"(
uniform vec3 uAmbient;
uniform vec3 uMainDir;
uniform vec3 uMainColor;
uniform int uLightCount;
uniform vec4 uLightPos[8];
uniform vec4 uLightColor[8];
uniform vec4 uLightSpot[8];
vec3 Lighting(vec3 p, vec3 n) {
  vec3 c = uAmbient + uMainColor * max(dot(n, -uMainDir), 0.0);
  for (int i = 0; i < uLightCount; ++i) {
    vec3 d = uLightPos[i].xyz - p;
    float dist = length(d);
    vec3 l = d / max(dist, 1e-4);
    float x = dist / max(uLightPos[i].w, 1e-4);
    float att = clamp(1.0 - x * x, 0.0, 1.0);
    att = att * att / (1.0 + 4.0 * x * x);
    if (uLightSpot[i].w > -1.5) {
      float cd = dot(-l, uLightSpot[i].xyz);
      att *= smoothstep(uLightSpot[i].w, mix(uLightSpot[i].w, 1.0, 0.25), cd);
    }
    c += uLightColor[i].rgb * att * max(dot(n, l), 0.0);
  }
  return c;
}
uniform int uFogMode;
uniform vec3 uFogColor;
uniform vec3 uFogParams;
uniform vec3 uCameraPos;
vec3 Fog(vec3 color, vec3 p) {
  if (uFogMode == 0) return color;
  float d = length(p - uCameraPos);
  float f;
  if (uFogMode == 1) f = (uFogParams.z - d) / max(uFogParams.z - uFogParams.y, 1e-4);
  else if (uFogMode == 2) f = exp(-uFogParams.x * d);
  else f = exp(-(uFogParams.x * d) * (uFogParams.x * d));
  return mix(uFogColor, color, clamp(f, 0.0, 1.0));
}
)";

constexpr const char* kLitVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
out vec3 vWorld;
out vec3 vNormal;
out vec3 vLight;
void main() {
  vec4 w = uModel * vec4(aPos, 1.0);
  vWorld = w.xyz;
  vNormal = normalize(uNormalMat * aNormal);
#ifdef PER_VERTEX
  vLight = Lighting(vWorld, vNormal);
#else
  vLight = vec3(0.0);
#endif
  gl_Position = uViewProj * w;
}
)";

constexpr const char* kLitFs = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec3 vLight;
uniform vec4 uColor;
uniform vec3 uEmission;
out vec4 outColor;
void main() {
#ifdef PER_VERTEX
  vec3 light = vLight;
#else
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 light = Lighting(vWorld, n);
#endif
  vec3 c = uColor.rgb * light + uEmission;
  outColor = vec4(Fog(c, vWorld), uColor.a);
}
)";

constexpr const char* kSkyVs = R"(#version 330 core
out vec2 vNdc;
void main() {
  vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
  vNdc = p;
  gl_Position = vec4(p, 0.999999, 1.0);
}
)";

constexpr const char* kSkyFs = R"(#version 330 core
in vec2 vNdc;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uForward;
uniform vec2 uTan;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
out vec4 outColor;
void main() {
  vec3 d = normalize(uForward + uRight * vNdc.x * uTan.x + uUp * vNdc.y * uTan.y);
  vec3 c = d.y >= 0.0 ? mix(uHorizon, uTop, pow(d.y, 0.6)) : mix(uHorizon, uBottom, pow(-d.y, 0.6));
  outColor = vec4(c, 1.0);
}
)";

constexpr const char* kSpriteVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

constexpr const char* kSpriteFs = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
uniform int uRound;
out vec4 outColor;
void main() {
  vec4 c = vColor * texture(uTex, vUv);
  if (uRound != 0) {
    float r = length(vUv - vec2(0.5)) * 2.0;
    c.a *= clamp(1.0 - r, 0.0, 1.0);
  }
  if (c.a <= 0.002) discard;
  outColor = c;
}
)";

std::string LitSource(const char* body, bool per_vertex) {
  std::string s = "#version 330 core\n";
  if (per_vertex) s += "#define PER_VERTEX 1\n";
  s += kLightingGlsl;
  s += body;
  return s;
}

void SetColor3(GLint loc, Rgba c, float scale = 1) {
  glUniform3f(loc, c.r * scale, c.g * scale, c.b * scale);
}

}  // namespace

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
  if (!lit_vertex_.Build(LitSource(kLitVs, true), LitSource(kLitFs, true), error)) return false;
  if (!lit_pixel_.Build(LitSource(kLitVs, false), LitSource(kLitFs, false), error)) return false;
  if (!sky_.Build(kSkyVs, kSkyFs, error)) return false;
  if (!sprite_.Build(kSpriteVs, kSpriteFs, error)) return false;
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

void SceneRenderer::SetQualityLevel(int level) {
  quality_level_ = std::clamp(level, 0, 2);
  quality_ = QualityForLevel(quality_level_);
}

void SceneRenderer::UploadMeshes() {
  ReleaseMeshes();
  uploaded_detail_ = quality_.meshDetail;
  for (size_t k = 0; k < meshes_.size(); ++k) {
    const MeshData data = BuildPrimitive(static_cast<PrimitiveKind>(k), quality_.meshDetail);
    GpuMesh& g = meshes_[k];
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = sizeof(MeshVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    g.count = static_cast<GLsizei>(data.indices.size());
  }
  glBindVertexArray(0);
}

void SceneRenderer::ReleaseMeshes() {
  for (GpuMesh& g : meshes_) {
    if (g.vao != 0) glDeleteVertexArrays(1, &g.vao);
    if (g.vbo != 0) glDeleteBuffers(1, &g.vbo);
    if (g.ibo != 0) glDeleteBuffers(1, &g.ibo);
    g = {};
  }
}

bool SceneRenderer::EnsureTarget(int w, int h) {
  if (fbo_ != 0 && fbo_w_ == w && fbo_h_ == h) return true;
  if (fbo_ == 0) {
    glGenFramebuffers(1, &fbo_);
    glGenTextures(1, &fbo_color_);
    glGenRenderbuffers(1, &fbo_depth_);
  }
  glBindTexture(GL_TEXTURE_2D, fbo_color_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glBindRenderbuffer(GL_RENDERBUFFER, fbo_depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, fbo_color_, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, fbo_depth_);
  const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  fbo_w_ = w;
  fbo_h_ = h;
  return ok;
}

void SceneRenderer::Render(const RenderFrame& f, int width, int height, TextTextures* texts) {
  draw_calls_ = 0;
  if (uploaded_detail_ != quality_.meshDetail) UploadMeshes();
  width = std::max(width, 1);
  height = std::max(height, 1);
  internal_w_ = std::max(1, static_cast<int>(std::lround(width * quality_.resolutionScale)));
  internal_h_ = std::max(1, static_cast<int>(std::lround(height * quality_.resolutionScale)));
  const bool offscreen =
      (internal_w_ != width || internal_h_ != height) && EnsureTarget(internal_w_, internal_h_);
  if (!offscreen) internal_w_ = width, internal_h_ = height;
  glBindFramebuffer(GL_FRAMEBUFFER, offscreen ? fbo_ : 0);
  glViewport(0, 0, internal_w_, internal_h_);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CCW);
  glClearColor(f.clearColor.r, f.clearColor.g, f.clearColor.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  if (f.hasCamera) {
    const float aspect = static_cast<float>(internal_w_) / static_cast<float>(internal_h_);
    const Mat4 view_proj = Mat4::Perspective(f.fieldOfView, aspect, f.nearClip, f.farClip) *
                           Mat4::View(f.cameraPosition, f.cameraRotation);
    if (f.hasSky) DrawSky(f, view_proj);
    DrawItems(f, view_proj, false);
    DrawItems(f, view_proj, true);
    DrawBillboards(f, view_proj);
    if (texts != nullptr) DrawTexts(f, view_proj, *texts);
  }

  glBindVertexArray(0);
  glDisable(GL_CULL_FACE);
  if (offscreen) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, internal_w_, internal_h_, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    ++draw_calls_;
  }
  glViewport(0, 0, width, height);
}

void SceneRenderer::DrawSky(const RenderFrame& f, const Mat4& /*view_proj*/) {
  sky_.Use();
  const Quat q = f.cameraRotation;
  const Vec3 r = q * Vec3::right(), u = q * Vec3::up(), fw = q * Vec3::forward();
  const float ty = std::tan(f.fieldOfView * 3.14159265f / 360.0f);
  const float aspect = static_cast<float>(internal_w_) / static_cast<float>(internal_h_);
  glUniform3f(sky_.Uniform("uRight"), r.x, r.y, r.z);
  glUniform3f(sky_.Uniform("uUp"), u.x, u.y, u.z);
  glUniform3f(sky_.Uniform("uForward"), fw.x, fw.y, fw.z);
  glUniform2f(sky_.Uniform("uTan"), ty * aspect, ty);
  SetColor3(sky_.Uniform("uTop"), f.skyTop);
  SetColor3(sky_.Uniform("uHorizon"), f.skyHorizon);
  SetColor3(sky_.Uniform("uBottom"), f.skyBottom);
  glDepthMask(GL_FALSE);
  glBindVertexArray(empty_vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
  ++draw_calls_;
}

void SceneRenderer::SetLightUniforms(const GlProgram& p, const RenderFrame& f) {
  SetColor3(p.Uniform("uAmbient"), f.ambient);
  const LightItem& m = f.mainLight;
  const Vec3 d = Normalized(m.direction);
  glUniform3f(p.Uniform("uMainDir"), d.x, d.y, d.z);
  SetColor3(p.Uniform("uMainColor"), f.hasMainLight ? m.color : Rgba::black(),
            f.hasMainLight ? m.intensity : 0);
  // The nearest lights to the camera win when there are more than the quality allows.
  light_order_.resize(f.lights.size());
  std::iota(light_order_.begin(), light_order_.end(), 0);
  const Vec3 cam = f.cameraPosition;
  std::sort(light_order_.begin(), light_order_.end(), [&](int a, int b) {
    return Distance(f.lights[a].position, cam) < Distance(f.lights[b].position, cam);
  });
  const int count =
      std::min<int>({static_cast<int>(f.lights.size()), quality_.maxLights, kMaxPointLights});
  float pos[4 * kMaxPointLights] = {}, col[4 * kMaxPointLights] = {},
                spot[4 * kMaxPointLights] = {};
  for (int i = 0; i < count; ++i) {
    const LightItem& l = f.lights[light_order_[i]];
    pos[4 * i] = l.position.x, pos[4 * i + 1] = l.position.y, pos[4 * i + 2] = l.position.z;
    pos[4 * i + 3] = std::max(l.range, 0.001f);
    col[4 * i] = l.color.r * l.intensity, col[4 * i + 1] = l.color.g * l.intensity;
    col[4 * i + 2] = l.color.b * l.intensity;
    const Vec3 sd = Normalized(l.direction);
    spot[4 * i] = sd.x, spot[4 * i + 1] = sd.y, spot[4 * i + 2] = sd.z;
    spot[4 * i + 3] = l.kind == LightKind::Spot
                          ? std::cos(std::clamp(l.spotAngle, 1.0f, 179.0f) * 3.14159265f / 360.0f)
                          : -2.0f;
  }
  glUniform1i(p.Uniform("uLightCount"), count);
  glUniform4fv(p.Uniform("uLightPos"), kMaxPointLights, pos);
  glUniform4fv(p.Uniform("uLightColor"), kMaxPointLights, col);
  glUniform4fv(p.Uniform("uLightSpot"), kMaxPointLights, spot);
  const FogSettings& fog = f.fog;
  const int mode = !fog.enabled                                 ? 0
                   : fog.mode == FogSettings::Mode::Linear      ? 1
                   : fog.mode == FogSettings::Mode::Exponential ? 2
                                                                : 3;
  glUniform1i(p.Uniform("uFogMode"), mode);
  SetColor3(p.Uniform("uFogColor"), fog.color);
  glUniform3f(p.Uniform("uFogParams"), fog.density, fog.start, fog.end);
  glUniform3f(p.Uniform("uCameraPos"), cam.x, cam.y, cam.z);
}

void SceneRenderer::DrawItems(const RenderFrame& f, const Mat4& view_proj, bool transparent) {
  const GlProgram& p = quality_.perPixelLighting ? lit_pixel_ : lit_vertex_;
  p.Use();
  glUniformMatrix4fv(p.Uniform("uViewProj"), 1, GL_FALSE, view_proj.m);
  SetLightUniforms(p, f);
  const GLint u_model = p.Uniform("uModel"), u_normal = p.Uniform("uNormalMat"),
              u_color = p.Uniform("uColor"), u_emission = p.Uniform("uEmission");
  order_.clear();
  order_depth_.clear();
  for (uint32_t i = 0; i < f.items.size(); ++i) {
    if ((f.items[i].color.a < 0.999f) != transparent) continue;
    order_.push_back(i);
  }
  if (transparent) {
    // Back to front, so nearer glass blends over farther things.
    order_depth_.resize(f.items.size());
    for (uint32_t i : order_) {
      const Mat4& m = f.items[i].model;
      order_depth_[i] = Distance(Vec3{m.m[12], m.m[13], m.m[14]}, f.cameraPosition);
    }
    std::sort(order_.begin(), order_.end(),
              [&](uint32_t a, uint32_t b) { return order_depth_[a] > order_depth_[b]; });
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
  }
  for (uint32_t i : order_) {
    const DrawItem& item = f.items[i];
    const GpuMesh& mesh = meshes_[static_cast<size_t>(item.mesh)];
    // Planes and quads are seen from both sides.
    const bool two_sided = item.mesh == PrimitiveKind::Plane || item.mesh == PrimitiveKind::Quad;
    if (two_sided) glDisable(GL_CULL_FACE);
    float normal[9];
    NormalMatrix(item.model, normal);
    glUniformMatrix4fv(u_model, 1, GL_FALSE, item.model.m);
    glUniformMatrix3fv(u_normal, 1, GL_FALSE, normal);
    glUniform4f(u_color, item.color.r, item.color.g, item.color.b, item.color.a);
    SetColor3(u_emission, item.emission);
    glBindVertexArray(mesh.vao);
    glDrawElements(GL_TRIANGLES, mesh.count, GL_UNSIGNED_INT, nullptr);
    if (two_sided) glEnable(GL_CULL_FACE);
    ++draw_calls_;
  }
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

void SceneRenderer::DrawBillboards(const RenderFrame& f, const Mat4& view_proj) {
  if (f.billboards.empty()) return;
  BeginSpritePass(view_proj);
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

void SceneRenderer::DrawTexts(const RenderFrame& f, const Mat4& view_proj, TextTextures& texts) {
  if (f.texts.empty()) return;
  BeginSpritePass(view_proj);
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

}  // namespace hg
