#include "core/services/service_clock.h"

#include <vector>

#include "core/scene/engine.h"

namespace hg {
namespace {

struct Entry {
  int id = 0;
  void* context = nullptr;
  ServiceClock::TickFn tick = nullptr;
};

struct Registry {
  std::vector<Entry> entries;
  int next_id = 1;
};

Registry& registry() {
  static Registry* r = new Registry();  // never destroyed: services outlive static teardown
  return *r;
}

}  // namespace

int ServiceClock::Add(void* context, TickFn tick) {
  Registry& r = registry();
  const int id = r.next_id++;
  r.entries.push_back(Entry{id, context, tick});
  return id;
}

void ServiceClock::Remove(int id) {
  std::erase_if(registry().entries, [id](const Entry& e) { return e.id == id; });
}

void ServiceClock::TickAll(float real_dt) {
  Registry& r = registry();
  // By id, on a copy of each entry: a tick may add or remove services (itself included).
  int last_id = 0;
  for (size_t i = 0; i < r.entries.size();) {
    const Entry e = r.entries[i];
    if (e.id <= last_id) {
      ++i;
      continue;
    }
    last_id = e.id;
    e.tick(e.context, real_dt);
    // Entries keep ascending ids; find the next one after `last_id` from the start again only
    // if something before us was removed.
    if (i < r.entries.size() && r.entries[i].id == last_id)
      ++i;
    else
      i = 0;
  }
}

void ServiceClock::EnsureDriven() {
  if (Engine* engine = Engine::CurrentOrNull()) engine->system<ServiceTicker>();
}

void ServiceTicker::Advance(float /*scaled_dt*/, float real_dt) {
  // Two live engines (tests) must not both tick the same process-wide services.
  if (Engine::CurrentOrNull() == engine_) ServiceClock::TickAll(real_dt);
}

}  // namespace hg
