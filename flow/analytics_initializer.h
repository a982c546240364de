#pragma once
// Starts the analytics service once per process and offers its event operations to wiring.

#include <string>

#include "core/scene/game_component.h"

namespace hg {

struct AnalyticsInitializerRegistration;

/// The first live one wins and its object survives scene changes; a later one removes its own
/// object at creation. Before its first frame it asks the service to check its dependencies;
/// when the check reports 0 (on the main thread, in a later frame) collection is switched on,
/// any other status logs an error and the game goes on without analytics.
class AnalyticsInitializer : public GameComponent {
 public:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnDestroyed() override;

  /// Event `eventName` with one string parameter.
  void LogEventWithString(std::string eventName, std::string parameterName,
                          std::string parameterValue);
  /// Event `eventName` with one number parameter (widened to double).
  void LogEventWithNumber(std::string eventName, std::string parameterName, float parameterValue);
  /// Event `eventName` without parameters.
  void LogEvent(std::string eventName);

  /// The live initializer (absent before the first one).
  static AnalyticsInitializer* live() { return instance.get(); }

 private:
  friend struct AnalyticsInitializerRegistration;

  void DependenciesChecked(int status);

  static inline Ref<AnalyticsInitializer> instance;
};

}  // namespace hg
