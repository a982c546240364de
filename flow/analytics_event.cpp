/*
 * Passes eventName to the shared service as it stands, even when empty.
 */
#include "flow/analytics_event.h"

#include "core/services/analytics_service.h"

namespace hg {

void AnalyticsEvent::OnEnabled() {
  AnalyticsService::Global().LogEvent(eventName);
}

}  // namespace hg
