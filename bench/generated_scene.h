#pragma once
// The generated 10k-object scene of the content benchmarks: rooms of ten objects, a root with a
// log and an input trigger wired to its first child, and nine children with a log each.

#include <string>

#include <nlohmann/json.hpp>

namespace hg::bench {

inline constexpr int kGeneratedRoots = 1000;
inline constexpr int kGeneratedChildrenPerRoot = 9;
inline constexpr int kGeneratedObjects = kGeneratedRoots * (kGeneratedChildrenPerRoot + 1);

/// The scene file's text (scene name "Big").
inline std::string GeneratedScene() {
  nlohmann::json objects = nlohmann::json::array();
  int id = 1;
  for (int r = 0; r < kGeneratedRoots; ++r) {
    const std::string name = "Room_" + std::to_string(r);
    nlohmann::json room = {{"id", id++},
                           {"name", name},
                           {"transform", {{"position", {r, 0, 0}}, {"rotation", {0, 90, 0}}}}};
    room["components"] = {
        {{"kind", "DebugLog"}},
        {{"kind", "DebugInput"},
         {"button", "Fire1"},
         {"OnPressed",
          {{{"target", name + "/Item_0"},
            {"component", "DebugLog"},
            {"call", "Log"},
            {"arg", "hit"}},
           {{"target", name + "/Item_1"}, {"call", "SetActive"}, {"arg", false}}}}}};
    nlohmann::json children = nlohmann::json::array();
    for (int c = 0; c < kGeneratedChildrenPerRoot; ++c) {
      children.push_back({{"id", id++},
                          {"name", "Item_" + std::to_string(c)},
                          {"tag", "Loot"},
                          {"transform", {{"position", {0, c, 0}}}},
                          {"components", {{{"kind", "DebugLog"}, {"startMessage", ""}}}}});
    }
    room["children"] = std::move(children);
    objects.push_back(std::move(room));
  }
  return nlohmann::json{{"name", "Big"}, {"objects", std::move(objects)}}.dump();
}

}  // namespace hg::bench
