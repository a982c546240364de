#pragma once
// Where each engine service runs within every phase of the frame (see Engine::Frame): lower
// first. One table for the whole runtime, so the order never depends on which service was used
// first; two services never share a place (the engine asserts it). A new service adds its line.

#include <cstddef>

namespace hg::service_order {

/// Pointer phase: the UI hit test comes before the camera ray.
inline constexpr int kUi = -100;
/// Background scene loads step before anything else advances.
inline constexpr int kScenes = -50;
/// Advance phase: clip players and animators, then navigation agents, then tweens, in the order
/// the frame's description lists them; then the render state and audio playback.
inline constexpr int kAnimation = 0;
inline constexpr int kNavigation = 5;
inline constexpr int kTweens = 10;
inline constexpr int kRenderState = 20;
inline constexpr int kAudio = 30;
/// Fixed steps (the only service with one), and the camera ray of the pointer phase, which runs
/// only when the pointer is over no UI.
inline constexpr int kPhysics = 100;
/// The platform services' clock (ads, analytics, rewards) ticks after the game's services.
inline constexpr int kPlatformServices = 900;
/// The desktop front end draws last, once everything has moved.
inline constexpr int kDesktopRender = 1000;

namespace detail {
inline constexpr int kAll[] = {
    kUi,          kScenes, kAnimation, kNavigation,       kTweens,
    kRenderState, kAudio,  kPhysics,   kPlatformServices, kDesktopRender};
constexpr bool Increasing() {
  for (size_t i = 1; i < sizeof(kAll) / sizeof(kAll[0]); ++i) {
    if (kAll[i - 1] >= kAll[i]) return false;
  }
  return true;
}
static_assert(Increasing(), "each service has its own place, listed in running order");
}  // namespace detail

}  // namespace hg::service_order
