/*
 * Keeps section readers in a vector in order of first registration; Keys returns that order, and a
 * key registered again keeps its place.
 */
#include "core/content/scene_sections.h"

namespace hg {

SceneSections& SceneSections::Global() {
  static SceneSections sections;
  return sections;
}

void SceneSections::Register(std::string key, SceneSectionReader reader) {
  for (Entry& e : entries_) {
    if (e.key == key) {
      e.reader = std::move(reader);
      return;
    }
  }
  entries_.push_back({std::move(key), std::move(reader)});
}

// The pointer aims into entries_, so registering a new key later may invalidate it.
const SceneSectionReader* SceneSections::Find(std::string_view key) const {
  for (const Entry& e : entries_) {
    if (e.key == key) return &e.reader;
  }
  return nullptr;
}

std::vector<std::string> SceneSections::Keys() const {
  std::vector<std::string> out;
  for (const Entry& e : entries_) out.push_back(e.key);
  return out;
}

}  // namespace hg
