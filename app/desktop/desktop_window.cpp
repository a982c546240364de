/*
 * Opens an SDL window with an OpenGL context and ties both handles to one move-only object. Open
 * goes in stages (video subsystem, attributes, window, context, version check, swap interval), and
 * each stage that can fail the call undoes the earlier ones in reverse before returning nothing.
 * On success the destructor takes over the same teardown. The size getters ask SDL on each call,
 * so a resize needs no bookkeeping here.
 */
#include "app/desktop/desktop_window.h"

#include <epoxy/gl.h>

#include <utility>

namespace hg {
namespace {

constexpr const char* kHint = "run with --headless to play without a window";

void SetContextAttributes(bool gles) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
}

}  // namespace

std::optional<DesktopWindow> DesktopWindow::Open(const WindowConfig& config, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("cannot open a window (no display?): ") + SDL_GetError() + "; " + kHint;
    return std::nullopt;
  }
  // SDL reads these attributes while creating the window and the context, so they must be set
  // before either exists.
  SetContextAttributes(config.gles);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= config.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, config.width, config.height, flags);
  if (window == nullptr) {
    // The message is built before the cleanup, because later SDL calls may replace the text
    // SDL_GetError returns.
    error = std::string("cannot create an OpenGL window: ") + SDL_GetError() + "; " + kHint;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return std::nullopt;
  }
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (context == nullptr && !config.gles) {
    // No desktop OpenGL 3.3 core here: a phone-class display may still offer OpenGL ES 3.0.
    SetContextAttributes(true);
    context = SDL_GL_CreateContext(window);
  }
  if (context == nullptr) {
    error =
        std::string("no OpenGL 3.3 core profile on this display: ") + SDL_GetError() + "; " + kHint;
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return std::nullopt;
  }
  // The kind is asked of the context rather than read from config.gles, since the fallback above
  // can yield ES unasked. epoxy_gl_version returns major * 10 + minor, so 3.3 reads as 33 and 3.0
  // as 30.
  const bool es = !epoxy_is_desktop_gl();
  if (epoxy_gl_version() < (es ? 30 : 33)) {
    error = std::string("the display offers OpenGL ") + (es ? "ES " : "") +
            std::to_string(epoxy_gl_version() / 10) + "." +
            std::to_string(epoxy_gl_version() % 10) + ", the game needs 3.3 (or ES 3.0); " + kHint;
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return std::nullopt;
  }
  // Adaptive vsync where the driver has it, plain vsync otherwise.
  if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  // The temporary built here is moved into the optional and then destroyed. The move constructor
  // has nulled its window_, so its destructor returns early and the window stays open.
  return DesktopWindow(window, context);
}

DesktopWindow::DesktopWindow(DesktopWindow&& other) noexcept
    : window_(std::exchange(other.window_, nullptr)),
      context_(std::exchange(other.context_, nullptr)) {}

DesktopWindow::~DesktopWindow() {
  if (window_ == nullptr) return;
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

int DesktopWindow::width() const {
  int w = 0, h = 0;
  // With high DPI allowed, this can exceed the window size: at a scale of 2, a window 1280 wide
  // gives 2560 here and 1280 from windowWidth.
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return w;
}

int DesktopWindow::height() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return h;
}

int DesktopWindow::windowWidth() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return w;
}

int DesktopWindow::windowHeight() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return h;
}

std::string DesktopWindow::GlDescription() const {
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  // glGetString returns null when it fails, and building a std::string from null is undefined,
  // hence the "?".
  return std::string(version != nullptr ? version : "?") + ", " +
         (renderer != nullptr ? renderer : "?");
}

}  // namespace hg
