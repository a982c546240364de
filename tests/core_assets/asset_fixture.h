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

namespace hg::test {

class TempContent {
 public:
  TempContent() {
    static int counter = 0;
    path_ = (std::filesystem::temp_directory_path() /
             ("hg_assets_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++)))
                .string();
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
    Write("build.json", R"({"scenes": []})");
  }
  ~TempContent() { std::filesystem::remove_all(path_); }
  TempContent(const TempContent&) = delete;
  TempContent& operator=(const TempContent&) = delete;

  void Write(const std::string& rel, const std::string& text) const {
    const std::filesystem::path p = std::filesystem::path(path_) / rel;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
  }
  /// One assets/<stem>.json per entry, each `{"assets": [<entries>]}`.
  void WriteAssets(const std::map<std::string, std::string>& files) const {
    for (const auto& [stem, entries] : files) {
      Write("assets/" + stem + ".json", "{\"assets\": [" + entries + "]}");
    }
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

inline std::vector<std::string> Texts(const std::vector<ContentFault>& faults) {
  std::vector<std::string> out;
  for (const ContentFault& f : faults) out.push_back(f.ToString());
  return out;
}

}  // namespace hg::test
