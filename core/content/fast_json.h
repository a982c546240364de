#pragma once
// A fast first reading of content JSON, for the common case of a file with no fault: the tree
// is built from a SIMD parser's result (simdjson, when the build found it) with the content
// reader's checks (duplicate keys, the float range, nesting depth) made while converting.
// It never reports faults: when the text has one, or the fast parser refuses it for any reason,
// it returns nothing and the exact reader (json_file.h) reads the text to say what and where.

#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace hg {

/// True when this build has the fast parser; without it ReadCleanJsonFast always returns
/// nothing.
bool FastJsonAvailable();

/// The tree of `text` when it parses and passes every check of the content reader: the same
/// tree the exact reader builds (one difference: "-0" reads as unsigned 0, not signed 0; both
/// are integer 0). Nothing otherwise. Never throws.
std::optional<nlohmann::json> ReadCleanJsonFast(std::string_view text);

}  // namespace hg
