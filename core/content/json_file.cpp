#include "core/content/json_file.h"

#include <cfloat>
#include <cmath>
#include <fstream>
#include <sstream>
#include <utility>

#include "core/content/fast_json.h"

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

// Builds the tree in the one pass over the text, checking what the plain tree parser lets
// through as it goes: a key given twice in one object (the tree would keep only the last,
// silently dropping the first), numbers no float holds (they would turn infinite), and nesting
// deep enough to exhaust recursive readers. Each fault carries the JSON pointer of the value
// being read, worked out from the open containers only when a fault needs it.
class StrictTreeReader {
 public:
  using json = nlohmann::json;

  StrictTreeReader(std::string_view text, const std::string& file,
                   std::vector<ContentFault>& faults)
      : text_(text), file_(file), faults_(faults) {
    frames_.reserve(32);
  }

  bool found() const { return found_; }
  json& root() { return root_; }

  bool null() { return Value(nullptr); }
  bool boolean(bool value) { return Value(value); }
  bool number_integer(json::number_integer_t value) { return Value(value); }
  bool number_unsigned(json::number_unsigned_t value) { return Value(value); }
  bool number_float(json::number_float_t value, const std::string& text) {
    if (!std::isfinite(value) || std::fabs(value) > static_cast<double>(FLT_MAX)) {
      Fault(Pointer(), "number " + text + " is beyond the float range");
    }
    return Value(value);
  }
  bool string(std::string& value) { return Value(value); }
  bool binary(json::binary_t& value) { return Value(std::move(value)); }
  bool start_object(size_t) { return Open(json::value_t::object); }
  bool key(std::string& key) {
    Frame& top = frames_.back();
    auto& members = top.value->get_ref<json::object_t&>();
    const auto [at, fresh] = members.try_emplace(key);
    top.key = &at->first;
    top.member = &at->second;
    if (!fresh) {
      // The later value replaces the first, as the parse goes on to report every fault.
      at->second = nullptr;
      Fault(Pointer(), "duplicate key '" + key + "' (each key may appear once in an object)");
    }
    return true;
  }
  bool end_object() { return Close(); }
  bool start_array(size_t) { return Open(json::value_t::array); }
  bool end_array() { return Close(); }
  bool parse_error(size_t byte, const std::string& token, const json::exception& e) {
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

  // An open object or array. `key` and `member` name the member being read in an object.
  struct Frame {
    json* value = nullptr;
    const std::string* key = nullptr;
    json* member = nullptr;
  };

  // Places a finished value where the parse is: the root, the open member or the list's end.
  template <class V>
  json* Place(V&& value) {
    if (frames_.empty()) {
      root_ = json(std::forward<V>(value));
      return &root_;
    }
    Frame& top = frames_.back();
    if (top.member != nullptr) {
      *top.member = json(std::forward<V>(value));
      return top.member;
    }
    auto& items = top.value->get_ref<json::array_t&>();
    items.emplace_back(std::forward<V>(value));
    return &items.back();
  }
  template <class V>
  bool Value(V&& value) {
    Place(std::forward<V>(value));
    return true;
  }
  bool Open(json::value_t type) {
    if (frames_.size() >= kMaxNesting) {
      Fault(Pointer(), "nested more than " + std::to_string(kMaxNesting) + " levels deep");
      return false;  // stops the parse: nothing deeper is read
    }
    json* value = Place(type);
    frames_.push_back({value, nullptr, nullptr});
    return true;
  }
  bool Close() {
    frames_.pop_back();
    return true;
  }
  // The pointer of the value being read now. An open list's last item is the open container
  // below it; at the innermost list the value being read is one past its items.
  std::string Pointer() const {
    std::string pointer;
    for (size_t i = 0; i < frames_.size(); ++i) {
      const Frame& f = frames_[i];
      pointer += "/";
      if (f.value->is_object()) {
        if (f.key != nullptr) pointer += EscapePointerToken(*f.key);
      } else {
        const size_t items = f.value->size();
        pointer += std::to_string(i + 1 == frames_.size() ? items : items - 1);
      }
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
  json root_;
  bool found_ = false;
};
}  // namespace

std::optional<nlohmann::json> ParseContentJson(std::string_view text,
                                               const std::string& display_name,
                                               std::vector<ContentFault>& faults) {
  if (std::optional<nlohmann::json> tree = ReadCleanJsonFast(text)) return tree;
  return ParseContentJsonExact(text, display_name, faults);
}

std::optional<nlohmann::json> ParseContentJsonExact(std::string_view text,
                                                    const std::string& display_name,
                                                    std::vector<ContentFault>& faults) {
  try {
    StrictTreeReader reader(text, display_name, faults);
    const bool parsed = nlohmann::json::sax_parse(text.begin(), text.end(), &reader);
    if (!parsed || reader.found()) return std::nullopt;
    return std::move(reader.root());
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
