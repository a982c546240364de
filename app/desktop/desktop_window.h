#pragma once
// The game's SDL2 window with an OpenGL 3.3 core or OpenGL ES 3.0 context (through libepoxy) and
// vsync.

#include <SDL2/SDL.h>

#include <optional>
#include <string>

namespace hg {

struct WindowConfig {
  int width = 1280, height = 720;
  bool fullscreen = false;
  /// Keep the window off screen (tests); it still renders.
  bool hidden = false;
  /// Ask for OpenGL ES 3.0 (as phones have) instead of desktop OpenGL 3.3 core.
  bool gles = false;
  std::string title = "Hollowgate";
};

class DesktopWindow {
 public:
  /// Opens the window, or nothing with `error` saying why (no display, no OpenGL 3.3) and how
  /// to go on without one. Desktop OpenGL 3.3 core is tried first unless `gles` is set; when the
  /// display has none, OpenGL ES 3.0 is tried before giving up.
  static std::optional<DesktopWindow> Open(const WindowConfig& config, std::string& error);
  DesktopWindow(DesktopWindow&& other) noexcept;
  DesktopWindow& operator=(DesktopWindow&&) = delete;
  DesktopWindow(const DesktopWindow&) = delete;
  ~DesktopWindow();

  SDL_Window* sdl() const { return window_; }
  /// Drawable size in pixels.
  int width() const;
  int height() const;
  /// Window size in screen coordinates (events use these).
  int windowWidth() const;
  int windowHeight() const;
  void Swap() const { SDL_GL_SwapWindow(window_); }
  /// "4.5 (Core Profile) Mesa ..." and the renderer's name, for the log.
  std::string GlDescription() const;

 private:
  DesktopWindow(SDL_Window* window, SDL_GLContext context) : window_(window), context_(context) {}
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
};

}  // namespace hg
