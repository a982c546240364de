/*
 * Stores component kinds, records and enumerations in registration order and finds them by linear
 * search. Registration stamps each entry with the current folder, which a FolderScope swaps for
 * its lifetime, and an entry registered again under the same name takes over the old slot. Lookups
 * of a component kind's fields and operations walk from the kind itself up its base chain, so a
 * derived declaration is met first. The last part ranks candidate names by edit distance to word a
 * suggestion for an unknown name.
 */
#include "core/reflect/type_registry.h"

#include <algorithm>
#include <cctype>

namespace hg {

std::string_view ArgTypeName(ArgType type) {
  switch (type) {
    case ArgType::None:
      return "none";
    case ArgType::Int:
      return "int";
    case ArgType::Float:
      return "float";
    case ArgType::String:
      return "string";
    case ArgType::Bool:
      return "bool";
    case ArgType::Object:
      return "object";
    case ArgType::Component:
      return "component";
    case ArgType::Asset:
      return "asset";
  }
  return "none";
}

// A name declared again in a derived kind hides the base's. On a miss `owner_kind` is left
// unwritten. The result points into the kind's vector, so adding fields or registering the kind
// again may invalidate it.
const FieldInfo* ComponentKind::FindField(std::string_view field,
                                          const ComponentKind** owner_kind) const {
  for (const ComponentKind* k = this; k != nullptr; k = k->base) {
    for (const FieldInfo& f : k->fields) {
      if (f.name == field) {
        if (owner_kind != nullptr) *owner_kind = k;
        return &f;
      }
    }
  }
  return nullptr;
}

// The argument type must match exactly: asking with Int does not find a Float overload.
const OpInfo* ComponentKind::FindOp(std::string_view op, ArgType arg) const {
  for (const ComponentKind* k = this; k != nullptr; k = k->base) {
    for (const OpInfo& o : k->ops) {
      if (o.name == op && o.arg == arg) return &o;
    }
  }
  return nullptr;
}

std::vector<const OpInfo*> ComponentKind::FindOps(std::string_view op) const {
  std::vector<const OpInfo*> out;
  for (const ComponentKind* k = this; k != nullptr; k = k->base) {
    for (const OpInfo& o : k->ops) {
      if (o.name == op) out.push_back(&o);
    }
  }
  return out;
}

bool ComponentKind::IsA(const ComponentKind& other) const {
  for (const ComponentKind* k = this; k != nullptr; k = k->base) {
    if (k == &other) return true;
  }
  return false;
}

bool ComponentKind::IsA(std::string_view other) const {
  for (const ComponentKind* k = this; k != nullptr; k = k->base) {
    if (k->name == other) return true;
  }
  return false;
}

std::vector<std::string> ComponentKind::FieldNames() const {
  std::vector<std::string> out;
  for (const ComponentKind* k = this; k != nullptr; k = k->base) {
    for (const FieldInfo& f : k->fields) out.push_back(f.name);
  }
  return out;
}

// Overloads and redeclared operations share a name, so each name is listed once, at its first
// place in the walk.
std::vector<std::string> ComponentKind::OpNames() const {
  std::vector<std::string> out;
  for (const ComponentKind* k = this; k != nullptr; k = k->base) {
    for (const OpInfo& o : k->ops) {
      if (std::find(out.begin(), out.end(), o.name) == out.end()) out.push_back(o.name);
    }
  }
  return out;
}

std::vector<std::string> RecordKind::FieldNames() const {
  std::vector<std::string> out;
  for (const FieldInfo& f : fields) out.push_back(f.name);
  return out;
}

const FieldInfo* RecordKind::FindField(std::string_view field) const {
  for (const FieldInfo& f : fields) {
    if (f.name == field) return &f;
  }
  return nullptr;
}

// Returns a pointer so that a value of 0 stays distinct from a missing name.
const int* EnumKind::Find(std::string_view value_name) const {
  for (const auto& [name, value] : values) {
    if (name == value_name) return &value;
  }
  return nullptr;
}

bool EnumKind::Has(int value) const {
  return std::any_of(values.begin(), values.end(),
                     [value](const auto& v) { return v.second == value; });
}

// When several names share a value the first listed wins; a value with no name comes back as
// digits, so an unlisted 7 gives "7".
std::string EnumKind::NameOf(int value) const {
  for (const auto& [name, v] : values) {
    if (v == value) return name;
  }
  return std::to_string(value);
}

// Built on the first call, so code that registers during static initialization finds it ready.
TypeRegistry& TypeRegistry::Global() {
  static TypeRegistry registry;
  return registry;
}

// The outer folder is saved by moving it out, then replaced, so nested scopes must end in reverse
// order to restore it correctly.
TypeRegistry::FolderScope::FolderScope(TypeRegistry& registry, std::string folder)
    : registry_(registry), previous_(std::move(registry.folder_)) {
  registry_.folder_ = std::move(folder);
}

TypeRegistry::FolderScope::~FolderScope() {
  registry_.folder_ = std::move(previous_);
}

// Returns the stored entry, not the argument, because the builder goes on adding fields and
// operations to it after registration.
ComponentKind& TypeRegistry::AddKind(ComponentKind kind) {
  kind.folder = folder_;
  // Registering a kind again (each test binary may register its kinds per test) replaces its
  // contents in place, so pointers held by objects stay valid.
  for (auto& existing : kinds_) {
    if (existing->name == kind.name) {
      *existing = std::move(kind);
      return *existing;
    }
  }
  // Growing the vector moves only the unique_ptrs, so the kinds keep their addresses.
  kinds_.push_back(std::make_unique<ComponentKind>(std::move(kind)));
  return *kinds_.back();
}

RecordKind& TypeRegistry::AddRecord(RecordKind kind) {
  kind.folder = folder_;
  for (auto& existing : records_) {
    if (existing->name == kind.name) {
      *existing = std::move(kind);
      return *existing;
    }
  }
  records_.push_back(std::make_unique<RecordKind>(std::move(kind)));
  return *records_.back();
}

void TypeRegistry::AddEnum(EnumKind kind) {
  kind.folder = folder_;
  for (auto& existing : enums_) {
    if (existing->name == kind.name) {
      *existing = std::move(kind);
      return;
    }
  }
  enums_.push_back(std::make_unique<EnumKind>(std::move(kind)));
}

const ComponentKind* TypeRegistry::FindKind(std::string_view name) const {
  for (const auto& k : kinds_) {
    if (k->name == name) return k.get();
  }
  return nullptr;
}

const ComponentKind* TypeRegistry::FindKind(std::type_index type) const {
  for (const auto& k : kinds_) {
    if (k->type == type) return k.get();
  }
  return nullptr;
}

const RecordKind* TypeRegistry::FindRecord(std::type_index type) const {
  for (const auto& k : records_) {
    if (k->type == type) return k.get();
  }
  return nullptr;
}

const EnumKind* TypeRegistry::FindEnum(std::type_index type) const {
  for (const auto& k : enums_) {
    if (k->type == type) return k.get();
  }
  return nullptr;
}

const EnumKind* TypeRegistry::FindEnum(std::string_view name) const {
  for (const auto& k : enums_) {
    if (k->name == name) return k.get();
  }
  return nullptr;
}

std::vector<const ComponentKind*> TypeRegistry::Kinds() const {
  std::vector<const ComponentKind*> out;
  for (const auto& k : kinds_) out.push_back(k.get());
  return out;
}

std::vector<const RecordKind*> TypeRegistry::Records() const {
  std::vector<const RecordKind*> out;
  for (const auto& k : records_) out.push_back(k.get());
  return out;
}

std::vector<const EnumKind*> TypeRegistry::Enums() const {
  std::vector<const EnumKind*> out;
  for (const auto& k : enums_) out.push_back(k.get());
  return out;
}

std::vector<std::string> TypeRegistry::KindNames() const {
  std::vector<std::string> out;
  for (const auto& k : kinds_) out.push_back(k->name);
  return out;
}

namespace {

// Edit distance in half steps: a letter in the other case costs 1, any other substitution,
// insertion, deletion or swap of two neighbours costs 2.
size_t HalfStepDistance(std::string_view a, std::string_view b) {
  const size_t n = a.size(), m = b.size();
  // d[i][j] is the cost of turning the first i letters of `a` into the first j of `b`; the first
  // row and column are pure insertions or deletions. "door" to "Door" costs 1, "dor" to "door"
  // costs 2.
  std::vector<std::vector<size_t>> d(n + 1, std::vector<size_t>(m + 1, 0));
  for (size_t i = 0; i <= n; ++i) d[i][0] = 2 * i;
  for (size_t j = 0; j <= m; ++j) d[0][j] = 2 * j;
  const auto lower = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
  for (size_t i = 1; i <= n; ++i) {
    for (size_t j = 1; j <= m; ++j) {
      const size_t sub = a[i - 1] == b[j - 1] ? 0 : lower(a[i - 1]) == lower(b[j - 1]) ? 1 : 2;
      d[i][j] = std::min({d[i - 1][j] + 2, d[i][j - 1] + 2, d[i - 1][j - 1] + sub});
      // Two swapped neighbours, as in "odor" for "door", cost 2 here instead of 4 as two separate
      // edits; the letters must match in case too. The index checks keep i - 2 and j - 2 from
      // wrapping below zero.
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 2);
      }
    }
  }
  return d[n][m];
}

}  // namespace

std::vector<std::string> ClosestNames(std::string_view wanted,
                                      const std::vector<std::string>& candidates, size_t limit) {
  std::vector<std::pair<size_t, std::string>> scored;
  for (const std::string& c : candidates) {
    const size_t longer = std::max(wanted.size(), c.size());
    // Counted in half steps: when the longer name has 12 letters, max(2, 4) = 4 edits are allowed,
    // so 8; with 5 letters the minimum of 2 edits applies, so 4.
    const size_t allowed = 2 * std::max<size_t>(2, longer / 3);
    const size_t d = HalfStepDistance(wanted, c);
    // Distance 0 is the wanted name itself, which would be no suggestion.
    if (d > 0 && d <= allowed) scored.emplace_back(d, c);
  }
  // Best first; equally close names keep the table's order (declaration order reads naturally).
  std::stable_sort(scored.begin(), scored.end(),
                   [](const auto& x, const auto& y) { return x.first < y.first; });
  std::vector<std::string> out;
  for (auto& [d, name] : scored) {
    if (out.size() >= limit) break;
    // Repeated candidates, such as a field name present in both a kind and its base, take up one
    // place of the limit.
    if (std::find(out.begin(), out.end(), name) == out.end()) out.push_back(std::move(name));
  }
  return out;
}

std::string DidYouMean(std::string_view wanted, const std::vector<std::string>& candidates) {
  const std::vector<std::string> close = ClosestNames(wanted, candidates);
  if (close.empty()) return {};
  std::string out = " (did you mean ";
  for (size_t i = 0; i < close.size(); ++i) {
    // Three names read "'a', 'b' or 'c'": the last is joined by " or ", the one before it by a
    // comma.
    if (i > 0) out += i + 1 == close.size() ? " or " : ", ";
    out += "'" + close[i] + "'";
  }
  return out + "?)";
}

}  // namespace hg
