#pragma once
// Draws the UI over the 3D view: the canvases' draw list, the immediate-mode boxes and the touch
// controls, in screen pixels with the origin lower-left.

#include <epoxy/gl.h>

#include <string>
#include <vector>

#include "app/desktop/gl_program.h"
#include "core/ui/gui.h"
#include "core/ui/text_layout.h"
#include "core/ui/ui_draw_list.h"

namespace hg {

class ImageTextures;
class TextTextures;
class TextMeasure;
class TouchControls;
struct TouchButton;

/// Where the UI's files are: sprite and font files are relative to `asset_dir`.
struct UiAssets {
  std::string asset_dir;
  TextTextures* texts = nullptr;
  ImageTextures* images = nullptr;
  /// What the immediate-mode boxes' texts are laid out with (nullptr: the built-in metrics).
  const TextMeasure* measure = nullptr;
};

/// Needs a current OpenGL 3.3 context from Init to destruction.
class UiRenderer {
 public:
  UiRenderer() = default;
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  bool Init(std::string& error);
  /// Draws, in order, `items`, then `boxes`, then `touch` (may be null) over whatever is in the
  /// default framebuffer of `width` x `height` pixels.
  void Draw(const std::vector<UiDrawItem>& items, const GuiBoxList& boxes,
            const TouchControls* touch, int width, int height, UiAssets& assets);
  int drawCalls() const { return draw_calls_; }

 private:
  struct Vertex {
    float x, y, u, v, r, g, b, a;
  };
  struct Clip {
    bool on = false;
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Clip&) const = default;
  };
  void Use(GLuint texture, const Clip& clip);
  void Flush();
  void Quad(const Rect& r, float u0, float v0, float u1, float v1, Rgba c);
  void Fan(Vec2 centre, const Vec2* ring, int count, const Rect& rect, float u0, float v0, float u1,
           float v1, Rgba c);
  void DrawImage(const UiDrawItem& item, UiAssets& assets);
  /// Draws laid-out lines (joined by '\n'), each placed in `rect` by `alignment`.
  void DrawLines(const Rect& rect, std::string_view lines, const std::string& font_path, int size,
                 int style, TextAlign alignment, float line_height, Rgba color, UiAssets& assets);
  void DrawBoxText(const Rect& inner, const GuiBox& box, const std::string& font_path,
                   UiAssets& assets);
  void Disc(Vec2 centre, float radius, Rgba c);
  void Tri(Vec2 a, Vec2 b, Vec2 c, Rgba k);
  void DrawTouch(const TouchControls& touch, UiAssets& assets);
  void DrawIcon(const TouchButton& button, UiAssets& assets);

  GlProgram program_;
  GLuint vao_ = 0, vbo_ = 0, white_ = 0;
  size_t capacity_ = 0;
  std::vector<Vertex> vertices_;
  GLuint bound_ = 0;
  Clip clip_;
  int width_ = 0, height_ = 0;
  int draw_calls_ = 0;
  std::string scratch_, font_path_;
  TextLayout box_layout_;
};

}  // namespace hg
