#include "core/content/json_file.h"

#include <cfloat>
#include <cmath>
#include <fstream>
#include <sstream>
#include <unordered_set>

namespace hg {
namespace {

constexpr std::streamoff kMaxFileBytes = 64 * 1024 * 1024;
// Far deeper than any scene needs (an object level takes two JSON levels), shallow enough that
// the recursive readers after the parse cannot exhaust the stack.
constexpr size_t kMaxNesting = 512;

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

std::string EscapePointerToken(const std::string& key) {
  std::string escaped;
  for (const char c : key) {
    if (c == '~') {
      escaped += "~0";
    } else if (c == '/') {
      escaped += "~1";
    } else {
      escaped += c;
    }
  }
  return escaped;
}

// A first pass over the text for what the tree parser lets through: a key given twice in one
// object (the tree would keep only the last, silently dropping the first), numbers no float
// holds (they would turn infinite), and nesting deep enough to exhaust recursive readers.
// Keeps the JSON pointer of the value being read, so each fault says where.
class StrictChecker {
 public:
  StrictChecker(std::string_view text, const std::string& file, std::vector<ContentFault>& faults)
      : text_(text), file_(file), faults_(faults) {}

  bool found() const { return found_; }

  bool null() { return Scalar(); }
  bool boolean(bool) { return Scalar(); }
  bool number_integer(nlohmann::json::number_integer_t) { return Scalar(); }
  bool number_unsigned(nlohmann::json::number_unsigned_t) { return Scalar(); }
  bool number_float(nlohmann::json::number_float_t value, const std::string& text) {
    if (!std::isfinite(value) || std::fabs(value) > static_cast<double>(FLT_MAX)) {
      Fault(Pointer(), "number " + text + " is beyond the float range");
    }
    return Scalar();
  }
  bool string(std::string&) { return Scalar(); }
  bool binary(nlohmann::json::binary_t&) { return Scalar(); }
  bool start_object(size_t) { return Open(true); }
  bool key(std::string& key) {
    Frame& top = frames_.back();
    top.key = key;
    if (!top.keys.insert(key).second) {
      Fault(Pointer(), "duplicate key '" + key + "' (each key may appear once in an object)");
    }
    return true;
  }
  bool end_object() { return Close(); }
  bool start_array(size_t) { return Open(false); }
  bool end_array() { return Close(); }
  bool parse_error(size_t byte, const std::string& token, const nlohmann::json::exception& e) {
    if (e.id == kNumberOverflow) {  // past the double range: said like any number too large
      Fault(Pointer(), "number " + token + " is beyond the float range");
      return false;
    }
    const size_t at = byte > 0 ? byte - 1 : 0;
    Fault("/", "bad JSON at " + Position(text_, at) + ": " + Reason(e.what()));
    return false;
  }

 private:
  static constexpr int kNumberOverflow = 406;  // the parser's out_of_range id

  struct Frame {
    bool object = false;
    size_t index = 0;
    std::string key;
    std::unordered_set<std::string> keys;
  };

  bool Scalar() {
    if (!frames_.empty()) ++frames_.back().index;
    return true;
  }
  bool Open(bool object) {
    if (frames_.size() >= kMaxNesting) {
      Fault(Pointer(), "nested more than " + std::to_string(kMaxNesting) + " levels deep");
      return false;  // stops the parse: nothing deeper is read
    }
    frames_.push_back({});
    frames_.back().object = object;
    return true;
  }
  bool Close() {
    frames_.pop_back();
    return Scalar();
  }
  // The pointer of the value being read now.
  std::string Pointer() const {
    std::string pointer;
    for (const Frame& f : frames_) {
      pointer += "/";
      pointer += f.object ? EscapePointerToken(f.key) : std::to_string(f.index);
    }
    return pointer.empty() ? "/" : pointer;
  }
  void Fault(std::string pointer, std::string message) {
    found_ = true;
    faults_.push_back({file_, std::move(pointer), std::move(message)});
  }

  std::string_view text_;
  const std::string& file_;
  std::vector<ContentFault>& faults_;
  std::vector<Frame> frames_;
  bool found_ = false;
};

}  // namespace

std::optional<nlohmann::json> ParseContentJson(std::string_view text,
                                               const std::string& display_name,
                                               std::vector<ContentFault>& faults) {
  try {
    StrictChecker checker(text, display_name, faults);
    const bool parsed = nlohmann::json::sax_parse(text.begin(), text.end(), &checker);
    if (!parsed || checker.found()) return std::nullopt;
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
