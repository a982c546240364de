#pragma once
// The one table of component kinds, plain records and enumerations: names, fields (type,
// default, settable from scene data or not) and public operations. Scene loading, event wiring,
// delayed calls and named messages all go through it.
//
//   registry.Component<DoorMain>("DoorMain")
//       .Doc("A door: its lock, its state, how it closes and its flaps.")
//       .Field("locked", &DoorMain::locked)
//       .Field("door_flaps", &DoorMain::door_flaps)
//       .Op("UEI_TryToOpen", &DoorMain::UEI_TryToOpen);

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/reflect/codec.h"
#include "core/reflect/op_arg.h"
#include "core/reflect/read_context.h"

namespace hg {

class GameComponent;

struct FieldInfo {
  std::string name;
  /// Names the field's type ("int", "DOOR_STATE", "DoorMain[]"); asked when needed, so kinds
  /// and enumerations a field refers to may register in any order.
  std::string (*type_name_of)() = nullptr;
  std::string TypeName() const { return type_name_of == nullptr ? std::string() : type_name_of(); }
  /// False for fields the scene data never sets (run-time state).
  bool settable = true;
  /// Holds a scene name of the build list, or a list of them (`--check` looks them up).
  bool scene_name = false;
  /// Reads a JSON value into the field of `owner` (a pointer to the declaring class).
  std::function<bool(void* owner, const nlohmann::json& value, const ReadContext& ctx)> read;
  /// The field's value as JSON (references as null); used for defaults and dumps.
  std::function<nlohmann::json(const void* owner)> write;
};

struct OpInfo {
  std::string name;
  ArgType arg = ArgType::None;
  /// Names the component or asset kind of a reference argument, or the enumeration of an
  /// enumeration argument; asked when needed, so registration order does not matter.
  std::string (*arg_kind_of)() = nullptr;
  /// The enumeration an Int argument must be a value of (typeid(void) for a plain int).
  std::type_index arg_enum = typeid(void);
  std::string ArgKind() const { return arg_kind_of == nullptr ? std::string() : arg_kind_of(); }
  /// The string argument is a scene name of the build list (`--check` looks wired ones up).
  bool scene_name_arg = false;
  std::function<void(GameComponent&, const OpArg&)> invoke;
};

struct ComponentKind {
  std::string name;
  std::type_index type = typeid(void);
  const ComponentKind* base = nullptr;
  /// Null for kinds that cannot be placed on their own.
  std::function<std::unique_ptr<GameComponent>()> create;
  /// Casts a component of this kind to the declaring class, for field access.
  std::function<void*(GameComponent&)> cast;
  std::vector<FieldInfo> fields;
  std::vector<OpInfo> ops;
  /// One line saying what the kind is, for the kind reference (`hollowgate --list-kinds`).
  std::string doc;
  /// The source folder that registered it: "core" or a subsystem folder ("doors", ...).
  std::string folder;

  /// Field by name, searching base kinds too; `owner_kind` receives the declaring kind.
  const FieldInfo* FindField(std::string_view field, const ComponentKind** owner_kind) const;
  /// Operation by name and argument type, searching base kinds too.
  const OpInfo* FindOp(std::string_view op, ArgType arg) const;
  /// Every operation of that name (overloads), own kind first.
  std::vector<const OpInfo*> FindOps(std::string_view op) const;
  bool IsA(const ComponentKind& other) const;
  bool IsA(std::string_view other) const;
  /// Names of every field and operation, base kinds' included (for suggestions).
  std::vector<std::string> FieldNames() const;
  std::vector<std::string> OpNames() const;
};

struct RecordKind {
  std::string name;
  std::type_index type = typeid(void);
  std::vector<FieldInfo> fields;
  std::string doc;
  std::string folder;
  /// A default-made record's value of `field` as JSON; null when the record type cannot be
  /// made by default.
  std::function<nlohmann::json(const FieldInfo& field)> default_of;
  const FieldInfo* FindField(std::string_view field) const;
  std::vector<std::string> FieldNames() const;
};

struct EnumKind {
  std::string name;
  std::type_index type = typeid(void);
  std::vector<std::pair<std::string, int>> values;
  std::string folder;
  /// Value by name or nullptr.
  const int* Find(std::string_view value_name) const;
  bool Has(int value) const;
  std::string NameOf(int value) const;
};

template <class Owner>
class FieldListBuilder;

class TypeRegistry {
 public:
  /// The process-wide registry every kind registers into.
  static TypeRegistry& Global();

  template <class T>
  class ComponentBuilder;
  template <class T>
  class RecordBuilder;

  template <class T>
  ComponentBuilder<T> Component(std::string name);
  template <class T>
  RecordBuilder<T> Record(std::string name);
  template <class E>
  void Enum(std::string name, std::vector<std::pair<std::string, int>> values) {
    EnumKind kind{std::move(name), typeid(E), std::move(values)};
    AddEnum(std::move(kind));
  }

  const ComponentKind* FindKind(std::string_view name) const;
  const ComponentKind* FindKind(std::type_index type) const;
  const RecordKind* FindRecord(std::type_index type) const;
  const EnumKind* FindEnum(std::type_index type) const;
  const EnumKind* FindEnum(std::string_view name) const;
  /// In registration order.
  std::vector<const ComponentKind*> Kinds() const;
  std::vector<const RecordKind*> Records() const;
  std::vector<const EnumKind*> Enums() const;
  std::vector<std::string> KindNames() const;

  /// Kinds, records and enumerations registered while one lives belong to `folder`; a
  /// subsystem's RegisterXKinds opens one with its folder's name. Outside any: "core".
  class FolderScope {
   public:
    FolderScope(TypeRegistry& registry, std::string folder);
    ~FolderScope();
    FolderScope(const FolderScope&) = delete;
    FolderScope& operator=(const FolderScope&) = delete;

   private:
    TypeRegistry& registry_;
    std::string previous_;
  };
  static constexpr const char* kCoreFolder = "core";

 private:
  ComponentKind& AddKind(ComponentKind kind);
  RecordKind& AddRecord(RecordKind kind);
  void AddEnum(EnumKind kind);

  // Stable addresses: kinds are referred to by pointer from objects and wired calls.
  std::vector<std::unique_ptr<ComponentKind>> kinds_;
  std::vector<std::unique_ptr<RecordKind>> records_;
  std::vector<std::unique_ptr<EnumKind>> enums_;
  std::string folder_ = kCoreFolder;
};

/// The candidates closest to `wanted` by edit distance (letter case counts half), best first and
/// at most `limit`; names too far to be a slip of the keyboard (more than a third of the
/// longer name, at least 2) are left out.
std::vector<std::string> ClosestNames(std::string_view wanted,
                                      const std::vector<std::string>& candidates, size_t limit = 3);
/// " (did you mean 'a' or 'b'?)" for the closest candidates, or "" when none is close: the
/// tail of an "unknown ..." fault.
std::string DidYouMean(std::string_view wanted, const std::vector<std::string>& candidates);

/// Builds a FieldInfo from a data member.
template <class Owner, class M>
FieldInfo MakeField(std::string name, M Owner::*member, bool settable) {
  FieldInfo f;
  f.name = std::move(name);
  f.type_name_of = &Codec<M>::TypeName;
  f.settable = settable;
  f.read = [member](void* owner, const nlohmann::json& value, const ReadContext& ctx) {
    return Codec<M>::Read(value, static_cast<Owner*>(owner)->*member, ctx);
  };
  f.write = [member](const void* owner) {
    return Codec<M>::Write(static_cast<const Owner*>(owner)->*member);
  };
  return f;
}

/// Builds a FieldInfo from a getter and a setter (engine kinds with side effects on set).
template <class Owner, class V>
FieldInfo MakeProperty(std::string name, V (Owner::*getter)() const, void (Owner::*setter)(V)) {
  using Plain = std::remove_cvref_t<V>;
  FieldInfo f;
  f.name = std::move(name);
  f.type_name_of = &Codec<Plain>::TypeName;
  f.read = [setter](void* owner, const nlohmann::json& value, const ReadContext& ctx) {
    Plain v{};
    if (!Codec<Plain>::Read(value, v, ctx)) return false;
    (static_cast<Owner*>(owner)->*setter)(v);
    return true;
  };
  f.write = [getter](const void* owner) {
    return Codec<Plain>::Write((static_cast<const Owner*>(owner)->*getter)());
  };
  return f;
}

template <class T>
class TypeRegistry::ComponentBuilder {
 public:
  explicit ComponentBuilder(ComponentKind& kind) : kind_(&kind) {}

  /// Inherits the fields and operations of a registered base kind.
  template <class B>
  ComponentBuilder& Base() {
    kind_->base = TypeRegistry::Global().FindKind(typeid(B));
    return *this;
  }
  /// The kind's one-line description in the kind reference.
  ComponentBuilder& Doc(std::string line) {
    kind_->doc = std::move(line);
    return *this;
  }
  /// A kind that scene data may not place by itself (a base kind).
  ComponentBuilder& Abstract() {
    kind_->create = nullptr;
    return *this;
  }
  template <class M>
  ComponentBuilder& Field(std::string name, M T::*member) {
    kind_->fields.push_back(MakeField<T>(std::move(name), member, true));
    return *this;
  }
  /// A field of run-time state that scene data never sets (listed for tools and dumps).
  template <class M>
  ComponentBuilder& State(std::string name, M T::*member) {
    kind_->fields.push_back(MakeField<T>(std::move(name), member, false));
    return *this;
  }
  template <class V>
  ComponentBuilder& Property(std::string name, V (T::*getter)() const, void (T::*setter)(V)) {
    kind_->fields.push_back(MakeProperty<T>(std::move(name), getter, setter));
    return *this;
  }
  /// Marks the string argument of the operation added last as a scene name.
  ComponentBuilder& SceneNameArg() {
    kind_->ops.back().scene_name_arg = true;
    return *this;
  }
  /// Marks the field added last as holding a scene name (or a list of them).
  ComponentBuilder& SceneNameField() {
    kind_->fields.back().scene_name = true;
    return *this;
  }
  template <class R>
  ComponentBuilder& Op(std::string name, R (T::*fn)()) {
    return AddOp(std::move(name), ArgType::None, nullptr, typeid(void),
                 [fn](GameComponent& c, const OpArg&) { (static_cast<T&>(c).*fn)(); });
  }
  template <class R>
  ComponentBuilder& Op(std::string name, R (T::*fn)() const) {
    return AddOp(std::move(name), ArgType::None, nullptr, typeid(void),
                 [fn](GameComponent& c, const OpArg&) { (static_cast<T&>(c).*fn)(); });
  }
  template <class R, class A>
  ComponentBuilder& Op(std::string name, R (T::*fn)(A)) {
    using Arg = std::remove_cvref_t<A>;
    return AddOp(std::move(name), ArgTraits<Arg>::kType, &ArgTraits<Arg>::Kind, EnumTypeOf<Arg>(),
                 [fn](GameComponent& c, const OpArg& a) {
                   (static_cast<T&>(c).*fn)(ArgTraits<Arg>::From(a));
                 });
  }
  template <class R, class A>
  ComponentBuilder& Op(std::string name, R (T::*fn)(A) const) {
    using Arg = std::remove_cvref_t<A>;
    return AddOp(std::move(name), ArgTraits<Arg>::kType, &ArgTraits<Arg>::Kind, EnumTypeOf<Arg>(),
                 [fn](GameComponent& c, const OpArg& a) {
                   (static_cast<const T&>(c).*fn)(ArgTraits<Arg>::From(a));
                 });
  }

 private:
  template <class Arg>
  static std::type_index EnumTypeOf() {
    if constexpr (std::is_enum_v<Arg>) return typeid(Arg);
    return typeid(void);
  }
  ComponentBuilder& AddOp(std::string name, ArgType arg, std::string (*arg_kind_of)(),
                          std::type_index arg_enum,
                          std::function<void(GameComponent&, const OpArg&)> invoke) {
    OpInfo op;
    op.name = std::move(name);
    op.arg = arg;
    op.arg_kind_of = arg_kind_of;
    op.arg_enum = arg_enum;
    op.invoke = std::move(invoke);
    kind_->ops.push_back(std::move(op));
    return *this;
  }

  ComponentKind* kind_;
};

template <class T>
class TypeRegistry::RecordBuilder {
 public:
  explicit RecordBuilder(RecordKind& kind) : kind_(&kind) {}
  /// The record's one-line description in the kind reference.
  RecordBuilder& Doc(std::string line) {
    kind_->doc = std::move(line);
    return *this;
  }
  template <class M>
  RecordBuilder& Field(std::string name, M T::*member) {
    kind_->fields.push_back(MakeField<T>(std::move(name), member, true));
    return *this;
  }

 private:
  RecordKind* kind_;
};

template <class T>
TypeRegistry::ComponentBuilder<T> TypeRegistry::Component(std::string name) {
  ComponentKind kind;
  kind.name = std::move(name);
  kind.type = typeid(T);
  if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
    kind.create = [] { return MakeComponent<T>(); };
  }
  kind.cast = [](GameComponent& c) -> void* { return static_cast<T*>(&c); };
  return ComponentBuilder<T>(AddKind(std::move(kind)));
}

template <class T>
TypeRegistry::RecordBuilder<T> TypeRegistry::Record(std::string name) {
  RecordKind kind;
  kind.name = std::move(name);
  kind.type = typeid(T);
  if constexpr (std::is_default_constructible_v<T>) {
    kind.default_of = [](const FieldInfo& field) {
      const T made{};
      return field.write(&made);
    };
  }
  return RecordBuilder<T>(AddRecord(std::move(kind)));
}

}  // namespace hg
