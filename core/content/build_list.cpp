/*
 * Turns the parsed build list into an ordered vector of unique scene names and answers lookups
 * both ways, from name to index and back. Reading goes on past a bad entry, so one pass reports
 * every faulty one.
 */
#include "core/content/build_list.h"

#include <algorithm>

#include "core/content/content_name.h"

namespace hg {

BuildList BuildList::FromJson(const nlohmann::json& j, const std::string& file,
                              std::vector<ContentFault>& faults) {
  BuildList list;
  const ReadContext ctx{nullptr, &faults, file, ""};
  if (!j.is_object()) {
    ctx.Fail("expected an object {\"scenes\": [names in build order]}");
    return list;
  }
  for (const auto& [key, value] : j.items()) {
    // An unknown key is only reported; the scenes are still read.
    if (key != "scenes") ctx.Child(key).Fail("unknown key '" + key + "' (expected \"scenes\")");
  }
  const auto it = j.find("scenes");
  if (it == j.end() || !it->is_array()) {
    ctx.Child("scenes").Fail("expected the list of scene names in build order");
    return list;
  }
  for (size_t i = 0; i < it->size(); ++i) {
    const nlohmann::json& name = (*it)[i];
    // The pointer uses the position in the JSON array, while the build index counts accepted
    // names: in ["Boot", 5, "Menu"] the fault is at /scenes/1 and "Menu" gets index 1.
    const ReadContext at = ctx.Child("scenes").Child(i);
    if (!name.is_string()) {
      at.Fail("expected a scene name");
      continue;
    }
    const std::string s = name.get<std::string>();
    if (!IsSafeContentName(s)) {
      at.Fail("scene name " + QuoteName(s) + " is not a plain file name");
    } else if (list.IndexOf(s) >= 0) {
      at.Fail("scene " + QuoteName(s) + " is listed twice");
    } else {
      list.scenes_.push_back(s);
    }
  }
  return list;
}

int BuildList::IndexOf(std::string_view name) const {
  const auto it = std::find(scenes_.begin(), scenes_.end(), name);
  return it == scenes_.end() ? -1 : static_cast<int>(it - scenes_.begin());
}

const std::string* BuildList::NameAt(int index) const {
  if (index < 0 || index >= size()) return nullptr;
  return &scenes_[static_cast<size_t>(index)];
}

}  // namespace hg
