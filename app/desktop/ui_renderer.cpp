/*
 * Draws the interface as batches of coloured, textured triangles in pixel coordinates with y
 * upwards. Shapes are queued in one vertex list that belongs to the current texture and clip;
 * asking for a different pair sends the queue to OpenGL first, so the drawing order is kept. Plain
 * shapes use a white texture, which lets one shader serve pictures, text and solid colours. Init
 * has to succeed before Draw, and both need a current OpenGL context. Within a frame, images and
 * texts come first, then boxes, then touch controls, each over the last.
 */
#include "app/desktop/ui_renderer.h"

#include <algorithm>
#include <cmath>

#include "app/desktop/gl_textures.h"
#include "app/desktop/image_textures.h"
#include "app/desktop/mat4.h"
#include "app/desktop/text_textures.h"
#include "app/desktop/touch_controls.h"
#include "app/desktop/ui_fill.h"
#include "core/ui/text_fit.h"

namespace hg {
namespace {

// The attribute locations here have to match the pointers set up in Init.
constexpr const char* kVs = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProj;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uProj * vec4(aPos, 0.0, 1.0);
}
)";

// The texture is multiplied by the vertex colour, so white texels give the plain colour and white
// text takes its tint.
constexpr const char* kFs = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 outColor;
void main() { outColor = vColor * texture(uTex, vUv); }
)";

}  // namespace

UiRenderer::~UiRenderer() {
  if (vao_ != 0) glDeleteVertexArrays(1, &vao_);
  if (vbo_ != 0) glDeleteBuffers(1, &vbo_);
  if (white_ != 0) glDeleteTextures(1, &white_);
}

bool UiRenderer::Init(std::string& error) {
  // A failed build returns before any buffer or texture is created, and the destructor then skips
  // the zero handles.
  if (!program_.Build(kVs, kFs, error)) return false;
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // The offsets 0, 8 and 16 are bytes: two floats of position, two of texture coordinates, then
  // four of colour. Reordering the fields of Vertex means changing these too.
  const GLsizei stride = sizeof(Vertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(16));
  glBindVertexArray(0);
  white_ = MakeWhiteTexture();
  return true;
}

void UiRenderer::Flush() {
  if (vertices_.empty()) return;
  // The vertex array does not record the GL_ARRAY_BUFFER binding, so the buffer is bound again
  // before each upload.
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  if (vertices_.size() > capacity_) {
    // Capacity counts vertices and at least doubles: from 100, a need for 150 allocates 200 and a
    // need for 500 allocates 500. The null data only reserves storage, which the next call fills.
    capacity_ = std::max(vertices_.size(), capacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * sizeof(Vertex)), nullptr,
                 GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                  vertices_.data());
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, bound_);
  if (clip_.on) {
    glEnable(GL_SCISSOR_TEST);
    // OpenGL rejects a negative scissor size, so an inverted clip becomes an empty one.
    glScissor(clip_.x, clip_.y, std::max(clip_.w, 0), std::max(clip_.h, 0));
  } else {
    glDisable(GL_SCISSOR_TEST);
  }
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  vertices_.clear();
  ++draw_calls_;
}

// Has to be called before queuing vertices for a texture. The flush comes before the new values
// are stored, because the queued vertices still need the old texture and clip.
void UiRenderer::Use(GLuint texture, const Clip& clip) {
  if (texture == bound_ && clip == clip_) return;
  Flush();
  bound_ = texture;
  clip_ = clip;
}

void UiRenderer::Quad(const Rect& r, float u0, float v0, float u1, float v1, Rgba c) {
  if (r.width <= 0 || r.height <= 0 || c.a <= 0) return;
  const float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
  // Corners run counter-clockwise from the lower left; the two triangles share the diagonal from a
  // to d. Here v0 belongs to the lower edge and v1 to the upper.
  const Vertex a{x0, y0, u0, v0, c.r, c.g, c.b, c.a}, b{x1, y0, u1, v0, c.r, c.g, c.b, c.a},
      d{x1, y1, u1, v1, c.r, c.g, c.b, c.a}, e{x0, y1, u0, v1, c.r, c.g, c.b, c.a};
  vertices_.insert(vertices_.end(), {a, b, d, a, d, e});
}

void UiRenderer::Fan(Vec2 centre, const Vec2* ring, int count, const Rect& rect, float u0, float v0,
                     float u1, float v1, Rgba c) {
  // Texture coordinates come from the point's place in the whole rectangle, so the picture stays
  // still while the wedge grows.
  auto vertex = [&](Vec2 p) {
    const float s = rect.width > 0 ? (p.x - rect.x) / rect.width : 0;
    const float t = rect.height > 0 ? (p.y - rect.y) / rect.height : 0;
    return Vertex{p.x, p.y, u0 + (u1 - u0) * s, v0 + (v1 - v0) * t, c.r, c.g, c.b, c.a};
  };
  // A ring of n points gives n - 1 triangles, and an empty ring gives none.
  for (int i = 0; i + 1 < count; ++i) {
    vertices_.insert(vertices_.end(), {vertex(centre), vertex(ring[i]), vertex(ring[i + 1])});
  }
}

void UiRenderer::Disc(Vec2 centre, float radius, Rgba c) {
  constexpr int kSegments = 32;
  // The texture coordinates are all 0, so the caller has to select the white texture first; Tri
  // relies on the same.
  const Vertex mid{centre.x, centre.y, 0, 0, c.r, c.g, c.b, c.a};
  for (int i = 0; i < kSegments; ++i) {
    const float a0 = 6.2831853f * i / kSegments, a1 = 6.2831853f * (i + 1) / kSegments;
    vertices_.insert(vertices_.end(),
                     {mid,
                      {centre.x + radius * std::cos(a0), centre.y + radius * std::sin(a0), 0, 0,
                       c.r, c.g, c.b, c.a},
                      {centre.x + radius * std::cos(a1), centre.y + radius * std::sin(a1), 0, 0,
                       c.r, c.g, c.b, c.a}});
  }
}

void UiRenderer::DrawImage(const UiDrawItem& item, UiAssets& assets) {
  Rect rect = item.rect;
  // Without a sprite, or when its picture cannot be had, the item is drawn as a solid rectangle in
  // its own colour.
  GLuint texture = white_;
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  if (item.sprite != nullptr && assets.images != nullptr && !item.sprite->file.empty()) {
    scratch_ = assets.asset_dir;
    scratch_ += '/';
    scratch_ += item.sprite->file;
    if (const ImageTexture* t = assets.images->Get(scratch_)) {
      texture = t->texture;
      Rect part{0, 0, static_cast<float>(t->width), static_cast<float>(t->height)};
      if (item.sprite->hasRect) part = item.sprite->rect;
      // Sprite rectangles count from the picture's lower left; texture rows from its top.
      u0 = part.x / t->width;
      u1 = (part.x + part.width) / t->width;
      // In a picture 100 pixels high, a sprite at y 20 with height 30 gets v0 = 0.8 for its lower
      // edge and v1 = 0.5 for its upper.
      v0 = 1 - part.y / t->height;
      v1 = 1 - (part.y + part.height) / t->height;
      if (item.preserveAspect && part.width > 0 && part.height > 0 && rect.height > 0) {
        const float aspect = part.width / part.height;
        // A square sprite in a 200 x 100 rectangle becomes 100 x 100, moved right by 50. The fill
        // below works on this reduced rectangle, not on the item's full one.
        if (rect.width / rect.height > aspect) {
          const float w = rect.height * aspect;
          rect = {rect.x + (rect.width - w) / 2, rect.y, w, rect.height};
        } else {
          const float h = rect.width / aspect;
          rect = {rect.x, rect.y + (rect.height - h) / 2, rect.width, h};
        }
      }
    }
  }
  Use(texture, {});
  if (item.imageType != ImageType::Filled) {
    Quad(rect, u0, v0, u1, v1, item.color);
    return;
  }
  const FillShape fill =
      ComputeFill(rect, item.fillMethod, item.fillOrigin, item.fillClockwise, item.fillAmount);
  if (!fill.radial) {
    const auto lerp = [](float a, float b, float t) { return a + (b - a) * t; };
    // The texture range is cut in the same proportion as the rectangle, so the fill uncovers the
    // picture instead of squeezing it. Half filled from the right, s0 is 0.5 and s1 is 1, which
    // shows the right half.
    const float s0 = rect.width > 0 ? (fill.rect.x - rect.x) / rect.width : 0;
    const float s1 = rect.width > 0 ? (fill.rect.x + fill.rect.width - rect.x) / rect.width : 0;
    const float t0 = rect.height > 0 ? (fill.rect.y - rect.y) / rect.height : 0;
    const float t1 = rect.height > 0 ? (fill.rect.y + fill.rect.height - rect.y) / rect.height : 0;
    Quad(fill.rect, lerp(u0, u1, s0), lerp(v0, v1, t0), lerp(u0, u1, s1), lerp(v0, v1, t1),
         item.color);
  } else {
    Fan(fill.centre, fill.ring.data(), fill.count, rect, u0, v0, u1, v1, item.color);
  }
}

void UiRenderer::DrawLines(const Rect& rect, std::string_view lines, const std::string& font_path,
                           int size, int style, TextAlign alignment, float line_height, Rgba color,
                           UiAssets& assets) {
  if (assets.texts == nullptr || lines.empty() || size <= 0 || color.a <= 0) return;
  int count = 1;
  // Each newline adds one to the starting count of 1, so a trailing newline counts as an empty
  // last line.
  for (char c : lines) count += c == '\n';
  const Rect block =
      PlaceTextBlock(rect, {rect.width, line_height * static_cast<float>(count)}, alignment);
  // The horizontal place is the alignment value modulo 3, so the enum has to keep its values in
  // rows of left, centre, right.
  const int i = static_cast<int>(alignment);
  const float fx = static_cast<float>(i % 3) * 0.5f;  // 0 left, 0.5 centre, 1 right
  // Rounding puts the first line on whole pixels; x is rounded below for the same reason, to keep
  // the glyphs sharp.
  float top = std::round(block.y + block.height);
  for (size_t start = 0;;) {
    // On the last line find returns npos, which min turns into the end of the text.
    const size_t end = std::min(lines.find('\n', start), lines.size());
    const std::string_view line = lines.substr(start, end - start);
    // The lines are already broken, so no wrap width is passed. An empty line has no texture but
    // still moves top down, which keeps blank lines at full height.
    if (const TextTexture* t =
            assets.texts->Get(font_path, size, static_cast<TextStyle>(style), line, 0)) {
      const float w = static_cast<float>(t->width), h = static_cast<float>(t->height);
      const float x = std::round(rect.x + (rect.width - w) * fx);
      Use(t->texture, {});
      // Row 0 of the texture is the top of the text, so v runs from 1 at the lower edge to 0 at
      // the upper.
      Quad({x, top - h, w, h}, 0, 1, 1, 0, color);
    }
    top -= line_height;
    if (end >= lines.size()) break;
    start = end + 1;
  }
}

void UiRenderer::DrawBoxText(const Rect& inner, const GuiBox& box, const std::string& font_path,
                             UiAssets& assets) {
  if (box.text.empty()) return;
  Rgba color = box.style.textColor;
  std::string_view shown = box.text;
  // Text without a tag is used in place, with no copy. Otherwise the leading colour replaces the
  // style's, but their alphas multiply: 0.5 and 0.5 give 0.25.
  if (box.text.find('<') != std::string::npos) {
    if (const std::optional<Rgba> tag = LeadingColourTag(box.text))
      color = {tag->r, tag->g, tag->b, tag->a * color.a};
    // From here shown points into scratch_, so scratch_ must not change until LayoutText has read
    // it.
    StripRichText(box.text, scratch_);
    shown = scratch_;
  }
  TextLayoutRules rules;
  rules.font = box.style.font;
  rules.pixelSize = static_cast<float>(box.fontSizeOrDefault());
  rules.truncate = false;  // a box's text may run below it, as the platform's boxes do
  // The fallback keeps layout working without a supplied measure, though its widths need not match
  // the drawn glyphs.
  const TextMeasure& measure =
      assets.measure != nullptr ? *assets.measure : BuiltinTextMeasure::Get();
  LayoutText(shown, {inner.width, inner.height}, rules, measure, box_layout_);
  DrawLines(inner, box_layout_.lines, font_path, static_cast<int>(box_layout_.pixelSize), 0,
            box.style.alignment, box_layout_.lineHeight, color, assets);
}

void UiRenderer::Tri(Vec2 a, Vec2 b, Vec2 c, Rgba k) {
  vertices_.insert(vertices_.end(), {{a.x, a.y, 0, 0, k.r, k.g, k.b, k.a},
                                     {b.x, b.y, 0, 0, k.r, k.g, k.b, k.a},
                                     {c.x, c.y, 0, 0, k.r, k.g, k.b, k.a}});
}

void UiRenderer::DrawIcon(const TouchButton& b, UiAssets& assets) {
  const Vec2 c = b.center;
  // Icons are built within half the button's radius. Each case selects its own texture, since an
  // earlier icon may have left another one current.
  const float r = b.radius * 0.5f;
  const Rgba ink{1, 1, 1, 0.85f};
  switch (b.icon) {
    case TouchButton::Icon::Use: {
      // The hand the use prompt shows, when the content has it; a ring otherwise.
      scratch_.assign(assets.asset_dir).append("/ui/doors_use_hand.png");
      const ImageTexture* t = assets.images != nullptr ? assets.images->Get(scratch_) : nullptr;
      if (t != nullptr) {
        Use(t->texture, {});
        Quad({c.x - r * 1.2f, c.y - r * 1.2f, r * 2.4f, r * 2.4f}, 0, 1, 1, 0, ink);
      } else {
        Use(white_, {});
        Disc(c, r, ink);
        // The darker disc covers the middle of the first one, leaving a ring 0.4 r wide.
        Disc(c, r * 0.6f, {0.2f, 0.2f, 0.2f, 0.85f});
      }
      break;
    }
    case TouchButton::Icon::Jump:  // an arrow up
      Use(white_, {});
      Tri({c.x - r, c.y}, {c.x + r, c.y}, {c.x, c.y + r}, ink);
      Quad({c.x - r * 0.35f, c.y - r, r * 0.7f, r}, 0, 0, 1, 1, ink);
      break;
    case TouchButton::Icon::Flashlight:  // a lamp body with its beam
      Use(white_, {});
      Quad({c.x - r, c.y - r * 0.25f, r * 0.9f, r * 0.5f}, 0, 0, 1, 1, ink);
      // Two triangles make the beam, which widens from 0.5 r at the lamp to 1.4 r at its far end.
      Tri({c.x - r * 0.1f, c.y - r * 0.25f}, {c.x + r, c.y - r * 0.7f}, {c.x + r, c.y + r * 0.7f},
          {1, 0.95f, 0.7f, 0.7f});
      Tri({c.x - r * 0.1f, c.y - r * 0.25f}, {c.x + r, c.y + r * 0.7f},
          {c.x - r * 0.1f, c.y + r * 0.25f}, {1, 0.95f, 0.7f, 0.7f});
      break;
    case TouchButton::Icon::Pause:  // two bars
      Use(white_, {});
      Quad({c.x - r * 0.7f, c.y - r * 0.8f, r * 0.5f, r * 1.6f}, 0, 0, 1, 1, ink);
      Quad({c.x + r * 0.2f, c.y - r * 0.8f, r * 0.5f, r * 1.6f}, 0, 0, 1, 1, ink);
      break;
  }
}

void UiRenderer::DrawTouch(const TouchControls& touch, UiAssets& assets) {
  const TouchLayout& l = touch.layout();
  Use(white_, {});
  Disc(l.stickCenter, l.stickRadius, {1, 1, 1, 0.18f});
  // The offset has length 1 at most, so the knob's centre stays within the stick's circle: a value
  // of (0.5, 0) on a 64-pixel radius moves it 32 pixels right.
  const Vec2 knob = l.stickCenter + touch.stickValue() * l.stickRadius;
  Disc(knob, l.stickRadius * 0.45f, {1, 1, 1, 0.35f});
  for (const TouchButton& b : l.buttons) {
    // DrawIcon may have switched to the hand's texture, so white is selected again for every
    // button.
    Use(white_, {});
    // The lighter disc on top is 8% smaller, which leaves a dark rim; a held button strengthens
    // both.
    Disc(b.center, b.radius, {0.05f, 0.05f, 0.06f, touch.held(b.icon) ? 0.75f : 0.45f});
    Disc(b.center, b.radius * 0.92f, {1, 1, 1, touch.held(b.icon) ? 0.4f : 0.16f});
    DrawIcon(b, assets);
  }
}

void UiRenderer::Draw(const std::vector<UiDrawItem>& items, const GuiBoxList& boxes,
                      const TouchControls* touch, int width, int height, UiAssets& assets) {
  draw_calls_ = 0;
  width_ = width;
  height_ = height;
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  // Clockwise and counter-clockwise fans wind in opposite directions, so culling would drop one
  // kind.
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  program_.Use();
  const Mat4 proj = Mat4::Ortho(static_cast<float>(width), static_cast<float>(height));
  glUniformMatrix4fv(program_.Uniform("uProj"), 1, GL_FALSE, proj.m);
  // Unit 0 is the one Flush binds its texture to.
  glUniform1i(program_.Uniform("uTex"), 0);
  glBindVertexArray(vao_);
  // Set directly rather than through Use: the flush that ends each Draw has left the queue empty,
  // so no vertices wait for the old state.
  bound_ = white_;
  clip_ = {};

  for (const UiDrawItem& item : items) {
    if (item.kind == UiDrawItem::Kind::Image) {
      DrawImage(item, assets);
      continue;
    }
    // An empty path selects the built-in font in TextTextures::Get.
    font_path_.clear();
    if (item.font != nullptr && !item.font->builtin()) {
      font_path_.append(assets.asset_dir).append("/").append(item.font->file);
    }
    DrawLines(item.rect, item.text, font_path_, static_cast<int>(std::lround(item.fontSize)),
              static_cast<int>(item.fontStyle), item.alignment, item.lineHeight, item.color,
              assets);
  }

  // On a screen 720 pixels high, a box at y 10 with height 30 gets its lower edge at 720 - 10 - 30
  // = 680.
  for (const GuiBox& box : boxes) {
    // Immediate-mode rectangles count from the top left, y downwards.
    const Rect r{box.rect.x, static_cast<float>(height) - box.rect.y - box.rect.height,
                 box.rect.width, box.rect.height};
    Use(white_, {});
    Quad(r, 0, 0, 1, 1, box.style.background);
    font_path_.clear();
    if (box.style.font != nullptr && !box.style.font->builtin()) {
      font_path_.append(assets.asset_dir).append("/").append(box.style.font->file);
    }
    // The text is inset by 4 pixels at the sides and 2 above and below; the minimum of 1 keeps the
    // layout size positive in a tiny box.
    const Rect inner{r.x + 4, r.y + 2, std::max(r.width - 8, 1.0f), std::max(r.height - 4, 1.0f)};
    DrawBoxText(inner, box, font_path_, assets);
  }

  if (touch != nullptr) DrawTouch(*touch, assets);

  // The last batch is still queued at this point and needs blending, so it has to go out before
  // the state is reset. Depth testing and culling stay disabled on return.
  Flush();
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

}  // namespace hg
