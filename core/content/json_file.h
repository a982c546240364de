#pragma once
// Reading content JSON strictly, with faults that say where: bad JSON is reported with line and
// column; a key given twice in one object, a number beyond the float range (1e39) and nesting
// over 512 levels are faults at their JSON pointer, since the tree would hide or mangle them.
// A file with no fault is read by the fast reader where the build has one (fast_json.h); any
// other goes to the exact reader, so faults always say exactly what and where.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/reflect/read_context.h"

namespace hg {

/// Parses `text`; on bad JSON records one fault `display_name: /: bad JSON at line L, column C:
/// reason` and returns nothing. A duplicate key (`display_name: /objects: duplicate key
/// 'objects' ...`, the pointer of the second) and an out-of-range number are each a fault, all
/// of them reported, and nothing is returned. Never throws.
std::optional<nlohmann::json> ParseContentJson(std::string_view text,
                                               const std::string& display_name,
                                               std::vector<ContentFault>& faults);

/// What ParseContentJson does when the fast reader (fast_json.h) refuses the text or the build
/// has none: the same tree and faults, read by the exact reader alone.
std::optional<nlohmann::json> ParseContentJsonExact(std::string_view text,
                                                    const std::string& display_name,
                                                    std::vector<ContentFault>& faults);

/// Reads and parses the file at `path`; a missing, unreadable or oversized (over 64 MiB) file is
/// a fault too. `display_name` is the name faults carry (the path within the content folder).
std::optional<nlohmann::json> ReadContentJson(const std::string& path,
                                              const std::string& display_name,
                                              std::vector<ContentFault>& faults);

}  // namespace hg
