#include "core/content/json_file.h"

#include <fstream>
#include <sstream>

namespace hg {
namespace {

constexpr std::streamoff kMaxFileBytes = 64 * 1024 * 1024;

// 1-based line and column of byte offset `at` (the parser reports the byte it stopped on).
std::string Position(std::string_view text, size_t at) {
  size_t line = 1;
  size_t column = 1;
  for (size_t i = 0; i < at && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The parser's message without its "[json.exception.parse_error.101] parse error at ...: " head.
std::string Reason(const std::string& what) {
  const size_t colon = what.find(": ");
  return colon == std::string::npos ? what : what.substr(colon + 2);
}

}  // namespace

std::optional<nlohmann::json> ParseContentJson(std::string_view text,
                                               const std::string& display_name,
                                               std::vector<ContentFault>& faults) {
  try {
    return nlohmann::json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::parse_error& e) {
    const size_t at = e.byte > 0 ? e.byte - 1 : 0;
    faults.push_back(
        {display_name, "/", "bad JSON at " + Position(text, at) + ": " + Reason(e.what())});
  } catch (const nlohmann::json::exception& e) {
    faults.push_back({display_name, "/", std::string("bad JSON: ") + e.what()});
  }
  return std::nullopt;
}

std::optional<nlohmann::json> ReadContentJson(const std::string& path,
                                              const std::string& display_name,
                                              std::vector<ContentFault>& faults) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    faults.push_back({display_name, "/", "cannot read the file"});
    return std::nullopt;
  }
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size < 0 || size > kMaxFileBytes) {
    faults.push_back({display_name, "/", "file is too large (over 64 MiB) or unreadable"});
    return std::nullopt;
  }
  in.seekg(0, std::ios::beg);
  std::string text(static_cast<size_t>(size), '\0');
  if (!in.read(text.data(), size)) {
    faults.push_back({display_name, "/", "cannot read the file"});
    return std::nullopt;
  }
  return ParseContentJson(text, display_name, faults);
}

}  // namespace hg
