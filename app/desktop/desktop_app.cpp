/*
 * SDL events become input actions, wait in one queue and reach the engine's input at the start of
 * its next frame, and the same frame's last phase calls back here to draw. Open has to succeed
 * before Step or Run, because it creates the window and hands the engine raw pointers to this
 * object's input, drawing, text measuring and sound. Step is one turn of the loop: events,
 * gamepads, the caller's frame function, cursor, buffer swap. Focus state cuts across all of it,
 * deciding the time a frame gets, the pause hold and which keys must be let go.
 */
#include "app/desktop/desktop_app.h"

#include <algorithm>

#include "app/desktop/image_textures.h"
#include "app/desktop/input_recorder.h"
#include "app/desktop/mixer_audio.h"
#include "app/desktop/scene_extract.h"
#include "app/desktop/scene_renderer.h"
#include "app/desktop/text_textures.h"
#include "app/desktop/ui_renderer.h"
#include "core/audio/audio_system.h"
#include "core/log/log.h"
#include "core/prefs/prefs_store.h"
#include "core/render/render_state.h"
#include "core/ui/ui_system.h"

namespace hg {
namespace {

// Phase 10 of the frame belongs to the window: this service hands it to the app.
class DesktopRenderHook final : public EngineSystem {
 public:
  explicit DesktopRenderHook(Engine& /*engine*/) {}
  void Render() override {
    // The pointer is set late in Open and cleared in the destructor, so engine frames outside that
    // span draw nothing.
    if (app != nullptr) app->RenderNow();
  }
  int order() const override { return 1000; }
  DesktopApp* app = nullptr;
};

using Kind = InputAction::Kind;

// Pixels per dp of the window's display (1 when the display does not say).
float WindowPixelsPerDp(DesktopWindow& window) {
  float dpi = 0;
  const int display = SDL_GetWindowDisplayIndex(window.sdl());
  // A failed lookup zeroes dpi again and leaves the fallback to PixelsPerDp; the density factor
  // still applies, so 1600 drawable pixels across 800 window points doubles the result.
  if (display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0) dpi = 0;
  // Drawable pixels may be denser than the window's points (high-density displays).
  const float density =
      window.windowWidth() > 0 ? static_cast<float>(window.width()) / window.windowWidth() : 1.0f;
  return PixelsPerDp(dpi) * density;
}

// Keys the player never saved keep the defaults of TouchSettings.
TouchSettings SavedTouchSettings() {
  const PrefsStore& prefs = PrefsStore::Global();
  TouchSettings s;
  if (prefs.HasKey(kDeadZoneKey)) s.deadZone = prefs.GetFloat(kDeadZoneKey);
  if (prefs.HasKey(kLookSensitivityKey)) s.lookSensitivity = prefs.GetFloat(kLookSensitivityKey);
  return s;
}

}  // namespace

DesktopApp::DesktopApp(Engine& engine, DesktopConfig config)
    : engine_(engine), config_(std::move(config)) {
  pending_.reserve(256);
  held_keys_.reserve(32);
  held_buttons_.reserve(8);
  touch_shown_ = config_.touch;
}

// The engine outlives this object, so each pointer it was given is taken back before the thing
// behind it is destroyed. measure_ was built on *texts_ and therefore goes first.
DesktopApp::~DesktopApp() {
  if (auto* hook = engine_.findSystem<DesktopRenderHook>()) hook->app = nullptr;
  if (engine_.findSystem<AudioSystem>() != nullptr)
    engine_.system<AudioSystem>().set_backend(nullptr);
  engine_.set_inputFeeder(nullptr);
  // GL objects go before the context (the window).
  if (UiSystem* ui = engine_.findSystem<UiSystem>()) ui->set_textMeasure(nullptr);
  scene_.reset();
  ui_.reset();
  measure_.reset();
  texts_.reset();
  images_.reset();
  audio_.reset();
  if (window_) SDL_ShowCursor(SDL_ENABLE), SDL_SetRelativeMouseMode(SDL_FALSE);
  window_.reset();
}

bool DesktopApp::Open(std::string& error) {
  WindowConfig wc;
  wc.width = config_.width;
  wc.height = config_.height;
  wc.fullscreen = config_.fullscreen;
  wc.hidden = config_.hidden;
  wc.gles = config_.gles;
  std::optional<DesktopWindow> opened = DesktopWindow::Open(wc, error);
  if (!opened) return false;
  window_.emplace(std::move(*opened));
  Log::Info("window " + std::to_string(window_->width()) + "x" + std::to_string(window_->height()) +
            ", OpenGL " + window_->GlDescription());
  scene_ = std::make_unique<SceneRenderer>();
  ui_ = std::make_unique<UiRenderer>();
  // The || stops at the first failure, so error describes that one. The engine has not been given
  // any pointer yet, which is why dropping these three objects is enough to undo the attempt.
  if (!scene_->Init(error) || !ui_->Init(error)) {
    error = "the display's OpenGL cannot run the game's shaders: " + error +
            "; run with --headless to play without a window";
    scene_.reset();
    ui_.reset();
    window_.reset();
    return false;
  }
  scene_->set_assetDir(config_.assetDir);
  texts_ = std::make_unique<TextTextures>();
  measure_ = std::make_unique<TtfTextMeasure>(*texts_, config_.assetDir);
  engine_.system<UiSystem>().set_textMeasure(measure_.get());
  images_ = std::make_unique<ImageTextures>();
  audio_ = std::make_unique<MixerAudio>(config_.assetDir);
  // Without a usable mixer the engine keeps the backend it had, while audio_ still exists for
  // later calls.
  if (audio_->available()) engine_.system<AudioSystem>().set_backend(audio_.get());
  engine_.system<DesktopRenderHook>().app = this;
  gamepads_.Start();
  engine_.set_inputFeeder(this);
  // Two sizes are kept because they can differ: window points and drawable pixels. Resized events
  // refresh both, and touch positions and the UI work in drawable pixels.
  mapping_.windowSize = {static_cast<float>(window_->windowWidth()),
                         static_cast<float>(window_->windowHeight())};
  mapping_.drawableSize = {static_cast<float>(window_->width()),
                           static_cast<float>(window_->height())};
  touch_.SetScreen(mapping_.drawableSize, WindowPixelsPerDp(*window_));
  touch_.SetSettings(SavedTouchSettings());
  return true;
}

// One event may yield several actions, since the keyboard and pointer mapping and the gamepads
// append to the same list. Quit, focus and size changes take effect here at once; play input is
// only queued for Feed.
void DesktopApp::HandleEvent(const SDL_Event& event) {
  InputActions actions;
  MapSdlEvent(event, mapping_, actions);
  gamepads_.HandleEvent(event, actions);
  for (const InputAction& a : actions) {
    switch (a.kind) {
      case Kind::Quit:
        quit_ = true;
        break;
      case Kind::FocusLost:
        OnFocus(false);
        break;
      case Kind::FocusGained:
        OnFocus(true);
        break;
      case Kind::Resized:
        if (window_) {
          mapping_.windowSize = {static_cast<float>(window_->windowWidth()),
                                 static_cast<float>(window_->windowHeight())};
          mapping_.drawableSize = {static_cast<float>(window_->width()),
                                   static_cast<float>(window_->height())};
          touch_.SetScreen(mapping_.drawableSize, WindowPixelsPerDp(*window_));
        }
        break;
      case Kind::Touch: {
        if (!touch_shown_)
          touch_.SetSettings(SavedTouchSettings());  // a settings screen may have changed them
        touch_shown_ = true;
        const SDL_TouchFingerEvent& f = event.tfinger;
        // SDL gives finger positions and movement as fractions of the window. The y movement is
        // also negated, so upward is positive: dx 0.1 and dy 0.05 on a 1280x720 drawable become
        // 128 and -36 pixels.
        const Vec2 p = FingerPixels(f.x, f.y, mapping_.drawableSize);
        InputActions touch;
        if (event.type == SDL_FINGERDOWN) {
          // The stick and the buttons are for play; on a screen with no player fingers only
          // work the UI.
          touch_.set_playing(engine_.FindByTag("Player") != nullptr);
          touch_.FingerDown(f.fingerId, p, touch,
                            engine_.system<UiSystem>().IsOverUi(p, mapping_.drawableSize));
        }
        if (event.type == SDL_FINGERMOTION) {
          touch_.FingerMove(f.fingerId, p,
                            {f.dx * mapping_.drawableSize.x, -f.dy * mapping_.drawableSize.y},
                            touch);
        }
        if (event.type == SDL_FINGERUP) touch_.FingerUp(f.fingerId, p, touch);
        for (const InputAction& t : touch) pending_.push_back(t);
        break;
      }
      case Kind::Pointer:
      case Kind::PressKey:
      case Kind::ReleaseKey:
      case Kind::PressButton:
      case Kind::ReleaseButton:
        // With touch controls, fingers are handled above: skip the pointer SDL makes of them.
        if (touch_shown_ &&
            (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP ||
             event.type == SDL_MOUSEMOTION) &&
            event.button.which == SDL_TOUCH_MOUSEID) {
          break;
        }
        pending_.push_back(a);
        break;
      default:
        pending_.push_back(a);
        break;
    }
  }
}

void DesktopApp::PumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) HandleEvent(event);
}

// The releases are queued, not applied, and the held lists stay as they are until Feed applies
// each release and erases its entry.
void DesktopApp::ReleaseHeld() {
  // Keys held while focus goes away never report their release.
  for (Key k : held_keys_) pending_.push_back({Kind::ReleaseKey, k});
  for (std::string_view b : held_buttons_) pending_.push_back({Kind::ReleaseButton, Key::None, b});
  InputActions touch;
  touch_.ReleaseAll(touch);
  gamepads_.ReleaseAll(touch);
  for (const InputAction& t : touch) pending_.push_back(t);
}

void DesktopApp::OnFocus(bool gained) {
  // A repeated notice must not pass, or the pause state would be taken twice for one loss of
  // focus.
  if (gained == focused_) return;
  focused_ = gained;
  AudioSystem& audio = engine_.system<AudioSystem>();
  PauseTargets t{engine_.time().timeScale, audio.listenerPaused()};
  if (gained) {
    pause_.FocusGained(t);
  } else {
    ReleaseHeld();
    pause_.FocusLost(t);
    PrefsStore::Global().Save();
  }
  // PauseTargets is a copy that pause_ edits, so the values have to be written back to the engine
  // and the listener.
  engine_.set_timeScale(t.timeScale);
  audio.set_listenerPaused(t.listenerPaused);
  if (audio_) audio_->SetOutputPaused(!gained);
}

// Actions are applied in arrival order, so a press and release within one frame both count. The
// script feeder comes last: it can override the device, and its input stays out of the recording.
void DesktopApp::Feed(Input& input, Engine& engine) {
  input.set_screenSize(mapping_.drawableSize);
  Vec2 delta;
  for (const InputAction& a : pending_) {
    ApplyInputAction(a, input, delta);
    if (recorder_ != nullptr) recorder_->Add(a);
    // Key repeat sends further presses of a held key; storing it once means one release on focus
    // loss is enough.
    if (a.kind == Kind::PressKey &&
        std::find(held_keys_.begin(), held_keys_.end(), a.key) == held_keys_.end()) {
      held_keys_.push_back(a.key);
    } else if (a.kind == Kind::ReleaseKey) {
      std::erase(held_keys_, a.key);
    } else if (a.kind == Kind::PressButton && std::find(held_buttons_.begin(), held_buttons_.end(),
                                                        a.name) == held_buttons_.end()) {
      held_buttons_.push_back(a.name);
    } else if (a.kind == Kind::ReleaseButton) {
      std::erase(held_buttons_, a.name);
    }
  }
  pending_.clear();
  // Movement is summed over the frame's actions and set once; a still pointer leaves both axes
  // untouched.
  if (delta.x != 0 || delta.y != 0) {
    input.SetAxis("Mouse X", delta.x);
    input.SetAxis("Mouse Y", delta.y);
  }
  if (recorder_ != nullptr)
    recorder_->EndFrame(engine.time().frameNumber, delta, mapping_.drawableSize);
  if (script_ != nullptr) script_->Feed(input, engine);
}

void DesktopApp::SyncCursor() {
  const Input& input = engine_.input();
  // The game's wish for a locked cursor is honoured only with focus, so the pointer is free in
  // other windows. SDL is called only when the outcome differs from the last one applied.
  const bool lock = focused_ && input.lockState() == CursorLockMode::Locked;
  const bool show = input.cursorVisible() && !lock;
  if (lock != cursor_locked_) {
    cursor_locked_ = lock;
    SDL_SetRelativeMouseMode(lock ? SDL_TRUE : SDL_FALSE);
  }
  if (show != cursor_shown_) {
    cursor_shown_ = show;
    SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
  }
  mapping_.cursorLocked = lock;
}

void DesktopApp::RenderNow() {
  if (!window_) return;
  const int w = window_->width(), h = window_->height();
  RenderState& state = engine_.system<RenderState>();
  if (state.qualityLevel() != scene_->qualityLevel()) scene_->SetQualityLevel(state.qualityLevel());
  ExtractRenderFrame(state, scene_->quality().particleBudget, frame_);
  scene_->Render(frame_, w, h, texts_.get());
  UiSystem& ui = engine_.system<UiSystem>();
  const Vec2 screen{static_cast<float>(w), static_cast<float>(h)};
  UiAssets assets{config_.assetDir, texts_.get(), images_.get(), measure_.get()};
  const bool touch_drawn = touch_shown_ && engine_.FindByTag("Player") != nullptr;
  ui_->Draw(ui.BuildDrawList(screen), ui.guiBoxes(), touch_drawn ? &touch_ : nullptr, w, h, assets);
  // Both the scene and the UI draw with texts_, so its frame ends after the two of them.
  texts_->EndFrame();
  if (capture_this_frame_) ReadFrame();
}

const FramePixels& DesktopApp::ReadFrame() {
  if (window_) pixels_ = ReadBackBuffer(window_->width(), window_->height());
  return pixels_;
}

bool DesktopApp::Step(const FrameFunction& frame, float real_dt) {
  PumpEvents();
  if (quit_) return false;
  if (config_.recording && !focused_) {
    // A replay steps every frame on the fixed interval: an unfocused frame it could not repeat
    // is not run at all. The window only shows the last frame again.
    RenderNow();
    window_->Swap();
    return true;
  }
  InputActions pad;
  gamepads_.Frame(focused_ ? real_dt : 0.0f, pad);
  for (const InputAction& a : pad) pending_.push_back(a);
  // With a limit of 3, the call that finds frames_run_ at 2 is the last. That frame is still drawn
  // and swapped before Step returns false.
  const bool last = config_.frames && frames_run_ + 1 >= *config_.frames;
  // Decided before the frame runs, because RenderNow reads the flag in the middle of it.
  capture_this_frame_ = (last && !config_.screenshot.empty()) || capture_requested_;
  capture_requested_ = false;
  AudioSystem& audio = engine_.system<AudioSystem>();
  PauseTargets t{engine_.time().timeScale, audio.listenerPaused()};
  if (pause_.holding()) {
    pause_.Hold(t);
    engine_.set_timeScale(t.timeScale);
    audio.set_listenerPaused(t.listenerPaused);
  }
  frame(focused_ ? real_dt : 0.0f);
  ++frames_run_;
  // Game code may have set the time scale or the listener during the frame, so the hold is applied
  // a second time.
  if (pause_.holding()) {
    t = {engine_.time().timeScale, audio.listenerPaused()};
    pause_.Hold(t);
    engine_.set_timeScale(t.timeScale);
    audio.set_listenerPaused(t.listenerPaused);
  }
  SyncCursor();
  window_->Swap();
  return !last && !engine_.quitRequested();
}

// With 1/60 s wanted and 5 ms gone, about 11.67 ms remain and SDL_Delay gets 11. Remainders of 1
// ms or less are not waited for.
void DesktopApp::WaitForInterval(uint64_t since, float interval) {
  const double ticks = static_cast<double>(SDL_GetPerformanceFrequency());
  const double left = interval - static_cast<double>(SDL_GetPerformanceCounter() - since) / ticks;
  if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000));
}

int DesktopApp::Run(const FrameFunction& frame) {
  Uint64 before = SDL_GetPerformanceCounter();
  const double ticks = static_cast<double>(SDL_GetPerformanceFrequency());
  bool was_focused = focused_;
  while (true) {
    const Uint64 now = SDL_GetPerformanceCounter();
    float dt = static_cast<float>(static_cast<double>(now - before) / ticks);
    // Step is what notices a focus change, so the following turn sees it here and drops the time
    // that passed.
    before = now;
    // Coming back from an unfocused spell starts the clock afresh.
    if (focused_ != was_focused) dt = 0, was_focused = focused_;
    // A fixed interval replaces the measured time altogether; otherwise a 2 s stall reaches the
    // game as 0.1 s.
    dt = config_.fixedInterval > 0 ? config_.fixedInterval : std::min(dt, 0.1f);
    if (!Step(frame, dt)) break;
    // Counting from now, taken before Step, makes the frame's own work part of the interval.
    if (config_.recording) WaitForInterval(now, config_.fixedInterval);
  }
  if (!config_.screenshot.empty() && !pixels_.rgba.empty()) {
    std::string error;
    if (!WritePng(pixels_, config_.screenshot, error)) {
      Log::Error("cannot write the screenshot " + config_.screenshot + ": " + error);
      return 1;
    }
    Log::Info("screenshot " + config_.screenshot);
  }
  return 0;
}

}  // namespace hg
