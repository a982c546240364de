#include "core/reflect/type_registry.h"

#include <algorithm>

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

const FieldInfo* RecordKind::FindField(std::string_view field) const {
  for (const FieldInfo& f : fields) {
    if (f.name == field) return &f;
  }
  return nullptr;
}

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

std::string EnumKind::NameOf(int value) const {
  for (const auto& [name, v] : values) {
    if (v == value) return name;
  }
  return std::to_string(value);
}

TypeRegistry& TypeRegistry::Global() {
  static TypeRegistry registry;
  return registry;
}

ComponentKind& TypeRegistry::AddKind(ComponentKind kind) {
  // Registering a kind again (each test binary may register its kinds per test) replaces its
  // contents in place, so pointers held by objects stay valid.
  for (auto& existing : kinds_) {
    if (existing->name == kind.name) {
      *existing = std::move(kind);
      return *existing;
    }
  }
  kinds_.push_back(std::make_unique<ComponentKind>(std::move(kind)));
  return *kinds_.back();
}

RecordKind& TypeRegistry::AddRecord(RecordKind kind) {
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

}  // namespace hg
