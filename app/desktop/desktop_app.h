#pragma once
// The windowed loop: window, renderer, UI, sound and input device around one engine.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/desktop/desktop_options.h"
#include "app/desktop/desktop_window.h"
#include "app/desktop/focus_pause.h"
#include "app/desktop/gamepad.h"
#include "app/desktop/input_mapping.h"
#include "app/desktop/render_frame.h"
#include "app/desktop/screenshot.h"
#include "app/desktop/touch_controls.h"
#include "core/scene/engine.h"

namespace hg {

class ImageTextures;
class InputRecorder;
class MixerAudio;
class SceneRenderer;
class TextTextures;
class TtfTextMeasure;
class UiRenderer;

/// Drives `engine` frame by frame on the main thread. Each iteration: SDL events are read and
/// mapped; the frame runs (the device feeds the input layer in phase 1, then the optional script
/// feeder); the 3D view and the UI are drawn in phase 10; the buffers swap.
///
/// Focus: while the window has no focus the FocusPause holds the time scale at 0 and the listener
/// paused, the mixer output halts, frames run with a zero real interval (nothing timed advances,
/// the window still redraws), and the prefs store is saved once at the loss. A recording run
/// (DesktopConfig::recording) runs no frame at all while unfocused; it only redraws.
class DesktopApp final : public InputFeeder {
 public:
  DesktopApp(Engine& engine, DesktopConfig config);
  ~DesktopApp() override;
  DesktopApp(const DesktopApp&) = delete;
  DesktopApp& operator=(const DesktopApp&) = delete;

  /// Opens the window, the renderers and the sound; false with `error` (no display, no OpenGL
  /// 3.3) and nothing opened.
  bool Open(std::string& error);
  /// Feeds the input layer after the device (an input script); not owned.
  void set_scriptFeeder(InputFeeder* feeder) { script_ = feeder; }
  /// Gets every action the device applies, and the end of each frame's device input, before the
  /// script feeder runs (--record); not owned.
  void set_recorder(InputRecorder* recorder) { recorder_ = recorder; }
  /// One frame of `real_dt` seconds: the caller's frame function (a GameSession's, which also
  /// ticks the prefs store).
  using FrameFunction = std::function<void(float real_dt)>;
  /// Runs until quit, the frame limit or the screenshot; the exit code (0 normal, 1 when the
  /// screenshot cannot be written).
  int Run(const FrameFunction& frame);
  /// One iteration with the given real interval; false once the loop should stop.
  bool Step(const FrameFunction& frame, float real_dt);

  /// Phase 10: draws the frame into the back buffer.
  void RenderNow();
  void Feed(Input& input, Engine& engine) override;

  /// The last frame read back (after a screenshot frame, or ReadFrame).
  const FramePixels& lastPixels() const { return pixels_; }
  /// Reads the back buffer of the frame just drawn (call inside frame_done or after Step).
  const FramePixels& ReadFrame();
  /// Reads the next frame drawn back into lastPixels() (runs that look at several frames).
  void CaptureNextFrame() { capture_requested_ = true; }
  DesktopWindow* window() { return window_ ? &*window_ : nullptr; }
  SceneRenderer* sceneRenderer() { return scene_.get(); }
  MixerAudio* audio() { return audio_.get(); }
  bool focused() const { return focused_; }
  bool touchShown() const { return touch_shown_; }
  int64_t framesRun() const { return frames_run_; }
  const RenderFrame& renderFrame() const { return frame_; }
  /// Puts an SDL event in the queue as if the device had sent it (tests).
  void InjectEvent(const SDL_Event& event) { HandleEvent(event); }

 private:
  void PumpEvents();
  void HandleEvent(const SDL_Event& event);
  void OnFocus(bool gained);
  void SyncCursor();
  void ReleaseHeld();
  /// Waits until `interval` seconds have passed since `since` (performance counter ticks).
  static void WaitForInterval(uint64_t since, float interval);

  Engine& engine_;
  DesktopConfig config_;
  std::optional<DesktopWindow> window_;
  std::unique_ptr<SceneRenderer> scene_;
  std::unique_ptr<UiRenderer> ui_;
  std::unique_ptr<TextTextures> texts_;
  std::unique_ptr<TtfTextMeasure> measure_;  // the UI's text layout measures with the drawn font
  std::unique_ptr<ImageTextures> images_;
  std::unique_ptr<MixerAudio> audio_;
  InputFeeder* script_ = nullptr;
  InputRecorder* recorder_ = nullptr;

  InputMappingState mapping_;
  TouchControls touch_;
  Gamepads gamepads_;
  bool touch_shown_ = false;
  std::vector<InputAction> pending_;  // mapped since the last frame, applied in Feed
  std::vector<Key> held_keys_;
  std::vector<std::string_view> held_buttons_;
  FocusPause pause_;
  bool focused_ = true;
  bool quit_ = false;
  bool cursor_locked_ = false, cursor_shown_ = true;
  RenderFrame frame_;
  FramePixels pixels_;
  bool capture_this_frame_ = false;
  bool capture_requested_ = false;
  int64_t frames_run_ = 0;
};

}  // namespace hg
