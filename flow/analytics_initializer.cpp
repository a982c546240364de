/*
 * Guards a single analytics start and forwards events from wiring to the shared service. Creation
 * claims the static instance, the first frame asks for the dependency check, and its callback ends
 * in DependenciesChecked, which switches collection on. The three log operations keep no state
 * here and do not wait for that check.
 */
#include "flow/analytics_initializer.h"

#include <string>

#include "core/log/log.h"
#include "core/scene/engine.h"
#include "core/scene/single_instance.h"
#include "core/services/analytics_service.h"

namespace hg {

void AnalyticsInitializer::OnCreate() {
  // The loser returns before KeepAcrossScenes, so a duplicate is never marked to outlive its
  // scene.
  if (!ClaimInstance(instance, *this, InstanceRule::FirstWins)) {
    engine().Destroy(sceneObject());
    return;
  }
  sceneObject().KeepAcrossScenes();
}

void AnalyticsInitializer::OnFirstFrame() {
  if (instance.get() != this) return;  // a removed duplicate starts nothing
  // The answer comes in a later frame, when this component may be gone; the captured Ref then
  // reads null, where a raw pointer would dangle.
  Ref<AnalyticsInitializer> self(this);
  AnalyticsService::Global().CheckAndFixDependencies([self](int status) {
    if (AnalyticsInitializer* initializer = self.get()) initializer->DependenciesChecked(status);
  });
}

void AnalyticsInitializer::OnDestroyed() {
  ReleaseInstance(instance, *this);
}

void AnalyticsInitializer::DependenciesChecked(int status) {
  AnalyticsService& analytics = AnalyticsService::Global();
  if (status != 0) {
    Log::Error("Could not resolve all analytics dependencies: " + std::to_string(status));
    return;
  }
  analytics.DefaultInstance();
  analytics.SetAnalyticsCollectionEnabled(true);
}

void AnalyticsInitializer::LogEventWithString(std::string eventName, std::string parameterName,
                                              std::string parameterValue) {
  AnalyticsService::Global().LogEvent(eventName, parameterName, parameterValue);
}

void AnalyticsInitializer::LogEventWithNumber(std::string eventName, std::string parameterName,
                                              float parameterValue) {
  // Widening keeps the float's value: 0.1f arrives as about 0.10000000149, not as the double 0.1.
  AnalyticsService::Global().LogEvent(eventName, parameterName,
                                      static_cast<double>(parameterValue));
}

void AnalyticsInitializer::LogEvent(std::string eventName) {
  AnalyticsService::Global().LogEvent(eventName);
}

}  // namespace hg
