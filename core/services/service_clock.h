#pragma once
// The per-frame clock of the platform services. The services live for the whole process, not in
// a scene, so they are ticked by a small engine system of whichever engine is current; without
// an engine (tools, unit tests) the owner calls Tick itself.

#include "core/scene/engine_system.h"

namespace hg {

class Engine;

/// Process-wide list of services that advance with real time. Main thread only.
class ServiceClock {
 public:
  /// Plain function and context: safe to copy out and call even if the tick adds or removes
  /// services.
  using TickFn = void (*)(void* context, float real_dt);

  /// Registers `tick(context, dt)`; returns the id for Remove.
  static int Add(void* context, TickFn tick);
  static void Remove(int id);
  /// Ticks every registered service in registration order. Allocates nothing.
  static void TickAll(float real_dt);
  /// Makes sure the current engine (if any) ticks the services from now on.
  static void EnsureDriven();
};

/// Ticks the services at the engine's advance phase, with the real frame interval (ads and
/// analytics run while the game is paused). Runs last in its phase so that creating it from a
/// frame hook never shifts the systems the engine is walking.
class ServiceTicker final : public EngineSystem {
 public:
  explicit ServiceTicker(Engine& engine) : engine_(&engine) {}
  int order() const override { return service_order::kPlatformServices; }
  void Advance(float scaled_dt, float real_dt) override;

 private:
  Engine* engine_;
};

}  // namespace hg
