#pragma once
// A folder of a test's own under the system temp folder, made empty at construction and removed
// with its contents at destruction; unique per process and per instance, so tests running side by
// side never share one.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace hg::test {

class TempFolder {
 public:
  /// `prefix` names the tests it belongs to ("hg_flow_play"), for whoever finds a leftover.
  explicit TempFolder(const std::string& prefix) {
    static int counter = 0;
    path_ = (std::filesystem::temp_directory_path() /
             (prefix + "_" + std::to_string(::getpid()) + "_" + std::to_string(counter++)))
                .string();
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  /// Writes `text` to the file `rel` under the folder, making its folders.
  void Write(const std::string& rel, const std::string& text) const {
    const std::filesystem::path p = std::filesystem::path(path_) / rel;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
  }
  const std::string& path() const { return path_; }
  /// The path of `name` under the folder.
  std::string Sub(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

}  // namespace hg::test
