/*
 * Assembles the lit surface programs from shared GLSL pieces and holds the depth, sky, sprite and
 * screen programs as complete strings. A lit variant is chosen by the #define lines written ahead
 * of the pieces, so one vertex body and one fragment body serve each combination of lighting,
 * shadow taps and normal map. Both stages of a lit program include the same lighting block and so
 * share its uniforms. The surface shader writes linear light, which the screen shader exposes,
 * tone maps and square-roots for display; its curve turns an exposed value of 5 into exactly 1, as
 * 5 * (1 + 5 / 25) / 6 = 1.
 */
#include "app/desktop/scene_shaders.h"

#include <algorithm>

namespace hg {
namespace {

// Shared by every lit variant. Light i: position (w = 1 / range squared), colour (linear,
// intensity applied), spot terms (xyz = the axis over the
// width of the cone's soft edge, w = the edge's start over that width: 0 0 0 1 for a point light).
// Each draw gets only the lights that reach its object. No branches: a software rasteriser runs
// both sides of one, so the cheapest form of each term is the one without.
constexpr const char* kLightingGlsl = R"(
uniform vec3 uAmbient;
uniform vec3 uMainDir;
uniform vec3 uMainColor;
uniform int uMainShadowed;
uniform int uLightCount;
uniform int uRichCount;
uniform vec4 uLightPos[8];
uniform vec4 uLightColor[8];
uniform vec4 uLightSpot[8];
uniform vec3 uCameraPos;

// x2: the squared distance over the squared range; 0 from the range on.
float Attenuation(float x2) {
  float window = clamp(1.0 - x2, 0.0, 1.0);
  return window * window / (1.0 + 25.0 * x2);
}

// 0 outside a spot's cone, 1 within its inner part, smooth between; 1 for a point light.
float SpotFactor(int i, vec3 l) {
  float t = clamp(dot(-l, uLightSpot[i].xyz) + uLightSpot[i].w, 0.0, 1.0);
  return t * t * (3.0 - 2.0 * t);
}

// Light i's colour arriving at p; l is the unit vector from p towards the light.
vec3 Incoming(int i, vec3 p, out vec3 l) {
  vec3 d = uLightPos[i].xyz - p;
  float d2 = dot(d, d);
  l = d * inversesqrt(max(d2, 1e-8));
  return uLightColor[i].rgb * (Attenuation(d2 * uLightPos[i].w) * SpotFactor(i, l));
}
)";

// Needs SHADOW_TAPS defined ahead of it. ShadowAt moves the point 0.03 along its normal and then
// takes 0.0015 off its depth, so that a lit surface doesn't shadow itself through rounding in the
// map. A point with w <= 0 lies behind the light and counts as lit, which also keeps the division
// valid. The rectangle test matters because the neighbouring tiles hold other lights' maps: a
// coordinate past the edge would read the wrong one.
constexpr const char* kShadowGlsl = R"(
uniform highp sampler2DShadow uShadowAtlas;
// Shadowed light i's map: the matrix to its atlas tile and the tile's bounds; the sun's apart.
uniform mat4 uShadowMat[4];
uniform vec4 uShadowRect[4];
uniform mat4 uMainShadowMat;
uniform vec4 uMainShadowRect;
uniform vec2 uShadowTexel;

float Lookup(vec3 c) {
#if SHADOW_TAPS > 1
  float sum = 0.0;
  sum += texture(uShadowAtlas, vec3(c.xy + vec2(-0.75, -0.25) * uShadowTexel, c.z));
  sum += texture(uShadowAtlas, vec3(c.xy + vec2(0.25, -0.75) * uShadowTexel, c.z));
  sum += texture(uShadowAtlas, vec3(c.xy + vec2(0.75, 0.25) * uShadowTexel, c.z));
  sum += texture(uShadowAtlas, vec3(c.xy + vec2(-0.25, 0.75) * uShadowTexel, c.z));
  return sum * 0.25;
#else
  return texture(uShadowAtlas, c);
#endif
}

// 1 lit, 0 in shadow; 1 outside the map. Early outs: the rasteriser skips the lookup for pixel
// blocks that all lie outside the light's view.
float ShadowAt(mat4 m, vec4 r, vec3 p, vec3 n) {
  vec4 s = m * vec4(p + n * 0.03, 1.0);
  if (s.w <= 0.0) return 1.0;
  vec3 c = s.xyz / s.w;
  if (c.x < r.x || c.y < r.y || c.x > r.z || c.y > r.w || c.z > 1.0) return 1.0;
  c.z -= 0.0015;
  return Lookup(c);
}

)";

// Must follow the lighting block, which declares uCameraPos. Mode 1 is linear and uses y as the
// start and z as the end distance: with 10 and 30, a point 15 away keeps (30 - 15) / 20 = 0.75 of
// its own colour. Mode 2 is exponential and other non-zero modes are exponential squared, both
// with x as the density. The 1e-4 floor avoids a division by zero when start and end coincide.
constexpr const char* kFogGlsl = R"(
uniform int uFogMode;
uniform vec3 uFogColor;
uniform vec3 uFogParams;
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

// Runs in both kinds of lit program. With PER_VERTEX its light loop starts at 1 because the
// fragment body adds light 0 itself; changing one side without the other would drop that light or
// count it twice. The wrapped term still gives 0.2 where the light grazes the surface (dot = 0)
// and reaches zero only at dot = -0.25. The attribute locations are the contract with the mesh's
// vertex layout.
constexpr const char* kVertexBody = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in float aGlow;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out float vGlow;
#ifdef PER_VERTEX
out vec3 vDiffuse;
vec3 Diffuse(vec3 p, vec3 n) {
  vec3 c = uAmbient + uMainColor * max(dot(n, -uMainDir), 0.0);
  // Light 0, the nearest (a carried flashlight), is lit per pixel in the fragment shader.
  for (int i = 1; i < uLightCount; ++i) {
    vec3 l;
    vec3 arriving = Incoming(i, p, l);
    // Wrapped diffuse: vertices far apart still light the faces between them.
    c += arriving * clamp(dot(n, l) * 0.8 + 0.2, 0.0, 1.0);
  }
  return c;
}
#endif
void main() {
  vec4 w = uModel * vec4(aPos, 1.0);
  vWorld = w.xyz;
  vNormal = normalize(uNormalMat * aNormal);
  vUv = aUv;
  vColor = aColor;  // model colours are linear already
  vGlow = aGlow;
#ifdef PER_VERTEX
  vDiffuse = Diffuse(vWorld, vNormal);
#endif
  gl_Position = uViewProj * w;
}
)";

// The light loops split the list into shadowed, highlighted and diffuse-only runs, so
// SHADOW_LIGHTS <= uRichCount <= uLightCount must hold: a smaller uRichCount would make the last
// loop add shadowed lights again, without their shadows. Highlight is 1 at c = 1 and falls
// quickly: c = 0.9 with s = 50 gives 0.9 / 5.9, about 0.15. MappedNormal keeps the plain normal
// where the texture coordinates don't vary, since no tangent frame can be derived there. Emission
// and glow are added after the fog, so distance doesn't dim them.
constexpr const char* kFragmentBody = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in float vGlow;
#ifdef PER_VERTEX
in vec3 vDiffuse;
#endif
uniform vec4 uColor;
uniform vec3 uEmission;
uniform float uRoughness;
uniform float uTileSize;
uniform sampler2D uAlbedo;
uniform sampler2D uNormalMap;
out vec4 outColor;

// Texture coordinates: the mesh's own, or the world position projected along the surface's main
// axis in tiles of uTileSize (walls keep the picture upright).
vec2 SurfaceUv(vec3 n) {
  if (uTileSize <= 0.0) return vUv;
  vec3 a = abs(n);
  vec3 p = vWorld / uTileSize;
  if (a.y >= a.x && a.y >= a.z) return vec2(p.x, p.z);
  if (a.x >= a.z) return vec2(p.z, -p.y);
  return vec2(p.x, -p.y);
}

#ifdef NORMAL_MAP
// The tangent frame from screen-space derivatives: no tangents needed in the vertex data.
vec3 MappedNormal(vec3 n, vec2 uv, out float rough) {
  vec4 m = texture(uNormalMap, uv);
  rough = uRoughness * m.a;
  vec3 dp1 = dFdx(vWorld), dp2 = dFdy(vWorld);
  vec2 duv1 = dFdx(uv), duv2 = dFdy(uv);
  vec3 t = cross(dp2, n) * duv1.x + cross(n, dp1) * duv2.x;
  vec3 b = cross(dp2, n) * duv1.y + cross(n, dp1) * duv2.y;
  float s = dot(n, cross(dp1, dp2)) < 0.0 ? -1.0 : 1.0;
  float len = max(dot(t, t), dot(b, b));
  if (len < 1e-12) return n;
  float inv = s * inversesqrt(len);
  vec3 tn = m.xyz * 2.0 - 1.0;
  return normalize(t * inv * tn.x + b * inv * tn.y + n * tn.z);
}
#endif

#ifndef PER_VERTEX

// Lights come nearest first, shadowed ones ahead: light i < SHADOW_LIGHTS casts the shadow of
// atlas tile i; the first uRichCount give highlights; the rest light diffusely only. Every loop
// runs to a count the whole draw shares, so a software rasteriser, which runs both sides of a
// branch, pays only for what is used.
vec3 LightTerm(int i, vec3 p, vec3 n, out vec3 l) {
  vec3 arriving = Incoming(i, p, l);
  return arriving * max(dot(n, l), 0.0);
}

// The highlight's falloff, c^s for c in 0..1 in a form without exp and log (a division).
float Highlight(float c, float s) {
  return c / (s - s * c + c);
}

vec3 Lighting(vec3 p, vec3 n, vec3 albedo, float rough) {
  vec3 v = normalize(uCameraPos - p);
  float shininess = mix(96.0, 6.0, rough);
  float highlight_scale = (1.0 - rough) * 0.6;
  vec3 diffuse = uAmbient;
  vec3 highlight = vec3(0.0);
  vec3 main_light = uMainColor * max(dot(n, -uMainDir), 0.0);
#if SHADOW_TAPS > 0
  for (int k = 0; k < uMainShadowed; ++k) {
    main_light *= ShadowAt(uMainShadowMat, uMainShadowRect, p, n);
  }
#endif
  diffuse += main_light;
  highlight += main_light * Highlight(max(dot(n, normalize(v - uMainDir)), 0.0), shininess);
  // A count fixed in the variant: the loop unrolls, and its lights' uniforms load directly.
#if SHADOW_LIGHTS > 0
  for (int i = 0; i < SHADOW_LIGHTS; ++i) {
    vec3 l;
    vec3 c = LightTerm(i, p, n, l) * ShadowAt(uShadowMat[i], uShadowRect[i], p, n);
    diffuse += c;
    highlight += c * Highlight(max(dot(n, normalize(l + v)), 0.0), shininess);
  }
#endif
  for (int i = SHADOW_LIGHTS; i < uRichCount; ++i) {
    vec3 l;
    vec3 c = LightTerm(i, p, n, l);
    diffuse += c;
    highlight += c * Highlight(max(dot(n, normalize(l + v)), 0.0), shininess);
  }
  for (int i = uRichCount; i < uLightCount; ++i) {
    vec3 l;
    diffuse += LightTerm(i, p, n, l);
  }
  return albedo * diffuse + highlight * highlight_scale;
}
#endif

void main() {
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec2 uv = SurfaceUv(n);
  vec4 tex = texture(uAlbedo, uv);
  vec3 albedo = uColor.rgb * tex.rgb * vColor.rgb;
  float alpha = uColor.a * tex.a * vColor.a;
#ifdef PER_VERTEX
  vec3 light = vDiffuse;
  // A loop, not a branch: with no light reaching the object the whole draw skips it.
  for (int i = 0; i < min(uLightCount, 1); ++i) {
    vec3 l;
    vec3 arriving = Incoming(0, vWorld, l);
    light += arriving * max(dot(n, l), 0.0);
  }
  vec3 c = albedo * light;
#else
  float rough = uRoughness;
#ifdef NORMAL_MAP
  n = MappedNormal(n, uv, rough);
#endif
  vec3 c = Lighting(vWorld, n, albedo, rough);
#endif
  c = Fog(c, vWorld) + uEmission + albedo * vGlow;
  outColor = vec4(c, alpha);
}
)";

}  // namespace

// Pass the same per_vertex as to LitFragmentSource: vDiffuse is written by this stage and read by
// the other only under PER_VERTEX. The lighting block goes first because Diffuse in the body calls
// Incoming.
std::string LitVertexSource(bool per_vertex) {
  std::string s = "#version 330 core\n";
  if (per_vertex) s += "#define PER_VERTEX 1\n";
  s += kLightingGlsl;
  s += kVertexBody;
  return s;
}

// Inputs are normalised before they become defines. For example (false, 2, 6, true) yields a
// normal-mapped variant with 4 taps and 4 shadowed lights, while (true, 4, 3, true) yields 0 taps,
// 0 shadowed lights and no normal map.
std::string LitFragmentSource(bool per_vertex, int shadow_taps, int shadow_lights,
                              bool normal_map) {
  std::string s = "#version 330 core\n";
  if (per_vertex) s += "#define PER_VERTEX 1\n";
  // The per-vertex path never calls MappedNormal, so the define would only add unused code there.
  if (normal_map && !per_vertex) s += "#define NORMAL_MAP 1\n";
  // Lookup has just a one-tap and a four-tap form, so a request of 2 or 3 becomes 4 and a negative
  // one becomes 0.
  const int taps = per_vertex || shadow_taps <= 0 ? 0 : (shadow_taps > 1 ? 4 : 1);
  s += "#define SHADOW_TAPS " + std::to_string(taps) + "\n";
  // Without taps the shadow block is left out and ShadowAt doesn't exist, so the count has to be 0
  // or the shadowed loop wouldn't compile. The upper limit is the size of uShadowMat and
  // uShadowRect.
  const int lights = taps > 0 ? std::clamp(shadow_lights, 0, 4) : 0;
  // Written even when it is 0, because the per-pixel body also uses the name as the start index of
  // its second light loop.
  s += "#define SHADOW_LIGHTS " + std::to_string(lights) + "\n";
  s += kLightingGlsl;
  // Leaving the block out also spares these variants the atlas sampler and its matrices.
  if (taps > 0) s += kShadowGlsl;
  s += kFogGlsl;
  s += kFragmentBody;
  return s;
}

// Reads positions from location 0 like the lit vertex body, so a mesh can be drawn by either
// program with the same vertex array. The brackets make it two matrix-by-vector products instead
// of a full matrix product per vertex.
const char* const kDepthVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
uniform mat4 uModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * (uModel * vec4(aPos, 1.0)); }
)";

// The colour goes nowhere when drawing into the atlas, whose framebuffer has its draw buffer set
// to none; the depth written by the rasteriser is the result.
const char* const kDepthFs = R"(#version 330 core
out vec4 outColor;
void main() { outColor = vec4(1.0); }
)";

// Builds one triangle from the vertex number alone, with corners (-1, -1), (3, -1) and (-1, 3),
// which covers the whole view without a vertex buffer. The depth stays just short of the far
// plane, so the triangle isn't clipped yet lies behind nearer surfaces.
const char* const kSkyVs = R"(#version 330 core
out vec2 vNdc;
void main() {
  vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
  vNdc = p;
  gl_Position = vec4(p, 0.999999, 1.0);
}
)";

// Rebuilds the view ray of each pixel: uTan scales the right and up axes, so vNdc = 1 gives the
// ray at the edge of the view. The power below 1 concentrates the gradient near the horizon: at
// d.y = 0.1 the colour is already about 25% of the way to uTop. The lower half negates d.y because
// pow is undefined for a negative base.
const char* const kSkyFs = R"(#version 330 core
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

// Corners are expected in world space, as there is no model matrix. Squaring turns the display
// colour linear (0.5 becomes 0.25) while alpha, a coverage, stays as it is; mesh colours, by
// contrast, reach the lit program linear already.
const char* const kSpriteVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = vec4(aColor.rgb * aColor.rgb, aColor.a);
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// With uRound set, alpha fades linearly from the quad's centre to zero at the middle of its sides:
// at uv (0.75, 0.5) r is 0.5 and alpha is halved. The corners, where r is about 1.41, clamp to
// zero. The discard keeps nearly invisible pixels from touching the target at all.
const char* const kSpriteFs = R"(#version 330 core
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

// Uses the same three corners as the sky; vUv runs from 0 to 2 across the triangle, and the part
// on screen is exactly 0..1.
const char* const kScreenVs = R"(#version 330 core
out vec2 vUv;
void main() {
  vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
  vUv = p * 0.5 + 0.5;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

// Tone mapping keeps the dark end as lit (a horror scene lives there) and rolls highlights off
// towards white; grain is strongest in the shadows, where film shows it.
const char* const kScreenFs = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uScene;
uniform float uExposure;
uniform float uVignette;
uniform float uGrain;
uniform float uDamage;
uniform float uSeed;
uniform float uAspect;
out vec4 outColor;

vec3 Tone(vec3 c) {
  c *= uExposure;
  const float white = 5.0;
  return c * (1.0 + c / (white * white)) / (1.0 + c);
}

float Hash(vec2 p) {
  vec3 q = fract(vec3(p.xyx) * 0.1031);
  q += dot(q, q.yzx + 33.33);
  return fract((q.x + q.y) * q.z);
}

void main() {
  vec2 d = vUv - 0.5;
  float edge = dot(d, d) * 4.0;
  vec3 c;
#ifdef DAMAGE
  {
    vec2 shift = d * (uDamage * 0.025 * edge);
    c = vec3(texture(uScene, vUv + shift).r, texture(uScene, vUv).g,
             texture(uScene, vUv - shift).b);
    c = mix(c, c * vec3(1.0, 0.35, 0.3) + vec3(0.04, 0.0, 0.0), clamp(uDamage * edge * 0.8, 0.0, 1.0));
  }
#else
  c = texture(uScene, vUv).rgb;
#endif
  c = sqrt(Tone(max(c, vec3(0.0))));  // display gamma 2: a square root is cheap everywhere
  vec2 v = d * vec2(uAspect, 1.0);
  c *= 1.0 - uVignette * smoothstep(0.25, 1.05, length(v) * 1.25);
  float luma = dot(c, vec3(0.299, 0.587, 0.114));
  float g = Hash(gl_FragCoord.xy + vec2(uSeed * 17.0, uSeed * 31.0)) - 0.5;
  c += g * uGrain * (0.35 + 0.65 * (1.0 - luma)) * 0.5;
  outColor = vec4(clamp(c, 0.0, 1.0), 1.0);
}
)";

}  // namespace hg
