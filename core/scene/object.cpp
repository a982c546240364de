/*
 * Gives each object an id and a slot in one process-wide table, which weak handles look up by slot
 * and generation. Construction takes a freed slot or grows the table, and release empties the slot
 * for reuse. Ids only count up.
 */
#include "core/scene/object.h"

#include <cassert>
#include <limits>
#include <vector>

namespace hg {
namespace {

struct Slot {
  Object* object = nullptr;
  uint32_t generation = 0;
};

struct SlotTable {
  std::vector<Slot> slots{Slot{}};  // slot 0 is never used: a default handle reads absent
  std::vector<uint32_t> free_list;
  int32_t next_id = 1;
  uint32_t live = 0;
};

SlotTable& Table() {
  static SlotTable table;
  return table;
}

}  // namespace

Object::Object() {
  SlotTable& t = Table();
  assert(t.next_id < std::numeric_limits<int32_t>::max() && "instance ids exhausted");
  id_ = t.next_id++;
  if (!t.free_list.empty()) {
    slot_ = t.free_list.back();
    t.free_list.pop_back();
  } else {
    slot_ = static_cast<uint32_t>(t.slots.size());
    t.slots.push_back(Slot{});
  }
  // Taken only after the push_back above, which can reallocate slots.
  Slot& s = t.slots[slot_];
  // Generation 0 means "never assigned"; skip it when the counter wraps.
  s.generation = s.generation + 1 == 0 ? 1 : s.generation + 1;
  s.object = this;
  generation_ = s.generation;
  ++t.live;
}

Object::~Object() {
  ObjectSlots::Release(*this);
}

Object* ObjectSlots::Get(uint32_t slot, uint32_t generation) {
  const SlotTable& t = Table();
  if (generation == 0 || slot >= t.slots.size()) return nullptr;
  const Slot& s = t.slots[slot];
  return s.generation == generation ? s.object : nullptr;
}

void ObjectSlots::Release(Object& object) {
  SlotTable& t = Table();
  Slot& s = t.slots[object.slot()];
  // The destructor calls this even after an early release; by then the slot may belong to another
  // object and must stay untouched.
  if (s.object != &object) return;  // already released
  s.object = nullptr;
  // In a new slot the first object holds generation 1, release makes it 2 and the next object gets
  // 3.
  ++s.generation;
  t.free_list.push_back(object.slot());
  --t.live;
}

uint32_t ObjectSlots::LiveCount() {
  return Table().live;
}

}  // namespace hg
