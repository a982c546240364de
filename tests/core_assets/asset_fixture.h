#pragma once
// A throwaway content folder holding asset files, opened as a ContentLibrary.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/content/content_library.h"
#include "tests/support/temp_folder.h"

namespace hg::test {

/// A content folder with an empty build list, for asset tests.
class TempContent : public TempFolder {
 public:
  TempContent() : TempFolder("hg_assets_test") { Write("build.json", R"({"scenes": []})"); }

  /// One assets/<stem>.json per entry, each `{"assets": [<entries>]}`.
  void WriteAssets(const std::map<std::string, std::string>& files) const {
    for (const auto& [stem, entries] : files) {
      Write("assets/" + stem + ".json", "{\"assets\": [" + entries + "]}");
    }
  }
};

inline std::vector<std::string> Texts(const std::vector<ContentFault>& faults) {
  std::vector<std::string> out;
  for (const ContentFault& f : faults) out.push_back(f.ToString());
  return out;
}

}  // namespace hg::test
