#pragma once
// Sends one named analytics event each time its object is enabled.

#include <string>

#include "core/scene/game_component.h"

namespace hg {

/// The event goes through the analytics service without parameters; while collection is off
/// (before the analytics start has finished, or without consent settled) the service drops it.
class AnalyticsEvent : public GameComponent {
 public:
  /// The event's name (scene data).
  std::string eventName;

  void OnEnabled() override;
};

}  // namespace hg
