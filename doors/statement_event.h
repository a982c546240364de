#pragma once
// A pair of scene events: one for when the player caused something, one for every cause.

#include "core/events/scene_event.h"

namespace hg {

/// Plain record. Firing runs the player list first (only for the player), then the everyone list.
struct StatementEvent {
  SceneEvent player_event_list;
  SceneEvent everyone_events_list;

  void Fire(bool caused_by_player) const {
    if (caused_by_player) player_event_list.Fire();
    everyone_events_list.Fire();
  }
};

}  // namespace hg
