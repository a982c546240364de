#include "core/content/fast_json.h"

#ifdef HG_HAVE_SIMDJSON

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <string>

#include <simdjson.h>

namespace hg {
namespace {

using nlohmann::json;

// As the exact reader: a container opened this deep is refused.
constexpr size_t kMaxNesting = 512;

// Converts `e` into `out`; false at the first thing the exact reader would report.
bool Convert(simdjson::dom::element e, json& out, size_t depth) {
  using Type = simdjson::dom::element_type;
  switch (e.type()) {
    case Type::ARRAY: {
      if (depth >= kMaxNesting) return false;
      const simdjson::dom::array list = e.get_array().value_unsafe();
      out = json::array();
      auto& items = out.get_ref<json::array_t&>();
      items.reserve(list.size());
      for (const simdjson::dom::element item : list) {
        if (!Convert(item, items.emplace_back(), depth + 1)) return false;
      }
      return true;
    }
    case Type::OBJECT: {
      if (depth >= kMaxNesting) return false;
      out = json::object();
      auto& members = out.get_ref<json::object_t&>();
      const simdjson::dom::object object = e.get_object().value_unsafe();
      for (const simdjson::dom::key_value_pair member : object) {
        const auto [at, fresh] = members.try_emplace(std::string(member.key));
        if (!fresh || !Convert(member.value, at->second, depth + 1)) return false;
      }
      return true;
    }
    case Type::INT64: {
      // The tree parser keeps every integer that is not negative as unsigned.
      const int64_t value = e.get_int64().value_unsafe();
      out = value >= 0 ? json(static_cast<uint64_t>(value)) : json(value);
      return true;
    }
    case Type::UINT64:
      out = e.get_uint64().value_unsafe();
      return true;
    case Type::DOUBLE: {
      const double value = e.get_double().value_unsafe();
      if (!std::isfinite(value) || std::fabs(value) > static_cast<double>(FLT_MAX)) return false;
      out = value;
      return true;
    }
    case Type::STRING:
      out = std::string(e.get_string().value_unsafe());
      return true;
    case Type::BOOL:
      out = e.get_bool().value_unsafe();
      return true;
    case Type::NULL_VALUE:
      out = nullptr;
      return true;
  }
  return false;
}

}  // namespace

bool FastJsonAvailable() {
  return true;
}

std::optional<json> ReadCleanJsonFast(std::string_view text) {
  // A parser of its own per call: its buffers cost well under a microsecond per file to make,
  // and nothing stays allocated between loads (or is shared with a loading thread).
  simdjson::dom::parser parser;
  simdjson::dom::element root;
  if (parser.parse(text.data(), text.size()).get(root) != simdjson::SUCCESS) return std::nullopt;
  try {
    json tree;
    if (!Convert(root, tree, 0)) return std::nullopt;
    return tree;
  } catch (const std::exception&) {  // out of memory: the exact reader says so
    return std::nullopt;
  }
}

}  // namespace hg

#else  // no fast parser in this build: every text goes to the exact reader

namespace hg {

bool FastJsonAvailable() {
  return false;
}

std::optional<nlohmann::json> ReadCleanJsonFast(std::string_view) {
  return std::nullopt;
}

}  // namespace hg

#endif
