/*
 * Turns the JSON of scenes and templates into live objects in two passes. AddSceneObjects and
 * AddTemplate walk the tree through BuildNode, which creates objects and components and queues
 * most field values; Finish then reads the queued values, once the objects their paths may name
 * exist. The scene and each template copy have a Scope of their own, which resolves those paths
 * and holds the ids. Queued values point into the JSON, so it must outlive Finish. Faults collect
 * in the caller's list while the walk goes on where it can, and DestroyBuilt takes back what was
 * made.
 */
#include "core/content/scene_builder.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <unordered_map>

#include "core/content/content_library.h"
#include "core/content/content_name.h"
#include "core/content/object_template.h"
#include "core/content/run_settings.h"
#include "core/reflect/codec.h"
#include "core/reflect/type_registry.h"
#include "core/scene/engine.h"

namespace hg {

using nlohmann::json;

namespace {

// Deep enough for any real hierarchy; shallow enough that hostile data cannot exhaust the stack.
constexpr int kMaxDepth = 100;

// Runs `read` with a context of its own whose pointer starts empty, so reading a member of an
// object makes no copy of the object's (long) pointer; the faults it records, rare, are then
// moved to `ctx`'s list under the member's own pointer, in order.
template <class Read>
void ReadMember(const ReadContext& ctx, std::string_view key, Read&& read) {
  // With `ctx` at /objects/0 and the key "transform", a local fault at /position becomes
  // /objects/0/transform/position, and one at "/" (the member itself) becomes
  // /objects/0/transform. The long pointer is put together only if there is a fault; without a
  // list in `ctx`, local faults are dropped.
  std::vector<ContentFault> local;
  const ReadContext member{ctx.resolver, &local, {}, {}};
  read(member);
  if (local.empty() || ctx.faults == nullptr) return;
  const ReadContext at = ctx.Child(key);
  for (ContentFault& f : local) {
    if (f.file.empty()) {  // recorded through `member`, not a context of another file
      f.file = at.file;
      f.pointer = f.pointer == "/" ? at.pointer : at.pointer + f.pointer;
    }
    ctx.faults->push_back(std::move(f));
  }
}

}  // namespace

// Where paths of one file resolve: the scene's roots (root == nullptr) or one template copy.
class SceneBuilder::Scope final : public RefResolver {
 public:
  Scope(SceneBuilder& builder, std::string file, SceneObject* root)
      : file(std::move(file)), builder_(builder), root_(root) {}

  // The first lookup freezes the index, so objects added or renamed later are not found by it.
  // That is why no path may be resolved before Finish.
  SceneObject* ResolveObject(std::string_view path) override {
    if (!indexed_) Index();
    const auto it = index_.find(std::string(path));
    return it == index_.end() ? nullptr : it->second;
  }
  const Asset* ResolveAsset(std::string_view name, std::string_view kind) override {
    return builder_.content_ == nullptr ? nullptr : builder_.content_->FindAsset(name, kind);
  }
  void set_root(SceneObject* root) { root_ = root; }

  const std::string file;
  // Kept per scope, so two copies of one template, or a template and the scene, can use the same
  // id without a clash.
  std::unordered_map<int64_t, std::string> ids;  // id -> pointer where it first appeared

 private:
  // Built on first use, after every object exists; the first object on a path wins.
  void Index() {
    indexed_ = true;
    if (root_ != nullptr) {
      // In a template copy "." is the root, and the other paths start below it: a handle under the
      // root is "Handle", without the root's name. In a scene the paths start with a root's name,
      // as in "Door/Handle".
      index_.emplace(".", root_);
      for (const Transform* child : root_->transform().children())
        AddTree(child->sceneObject(), "");
      return;
    }
    for (SceneObject* o : builder_.top_) AddTree(*o, "");
  }
  void AddTree(SceneObject& o, const std::string& prefix) {
    const std::string path = prefix.empty() ? o.name() : prefix + "/" + o.name();
    // emplace leaves an existing entry alone, which is what makes the first of two objects with
    // equal paths win.
    index_.emplace(path, &o);
    for (const Transform* child : o.transform().children()) AddTree(child->sceneObject(), path);
  }

  SceneBuilder& builder_;
  SceneObject* root_;
  bool indexed_ = false;
  std::unordered_map<std::string, SceneObject*> index_;
};

// A field value read once every object exists: at `key` of the component entry `base`.
struct SceneBuilder::Pending {
  void* owner;
  const FieldInfo* field;
  const json* value;
  size_t base;           // index in field_bases_
  std::string_view key;  // a key of the tree being built, which outlives the build
};

// An object's values by key, found in one walk over its members (null: not given).
struct SceneBuilder::ObjectKeys {
  const json* id = nullptr;
  const json* name = nullptr;
  const json* tag = nullptr;
  const json* layer = nullptr;
  const json* active = nullptr;
  const json* transform = nullptr;
  const json* components = nullptr;
  const json* children = nullptr;
  const json* template_name = nullptr;
  const json* overrides = nullptr;
  bool unknown = false;  // a key none of these

  // `j` must be an object, or get_ref throws; BuildNode checks this first. Unknown keys only set a
  // flag here, so the usual object needs no second walk.
  explicit ObjectKeys(const json& j) {
    for (const auto& [key, value] : j.get_ref<const json::object_t&>()) {
      if (const auto slot = SlotOf(key)) {
        this->*slot = &value;
      } else {
        unknown = true;
      }
    }
  }

  using Slot = const json* ObjectKeys::*;
  /// The member that holds `key`'s value, or null for a key an object does not have.
  static Slot SlotOf(std::string_view key) {
    if (key == "id") return &ObjectKeys::id;
    if (key == "name") return &ObjectKeys::name;
    if (key == "tag") return &ObjectKeys::tag;
    if (key == "layer") return &ObjectKeys::layer;
    if (key == "active") return &ObjectKeys::active;
    if (key == "transform") return &ObjectKeys::transform;
    if (key == "components") return &ObjectKeys::components;
    if (key == "children") return &ObjectKeys::children;
    if (key == "template") return &ObjectKeys::template_name;
    if (key == "overrides") return &ObjectKeys::overrides;
    return nullptr;
  }
};

// The count of faults already in the list is kept, so that Finish judges only those this builder
// adds.
SceneBuilder::SceneBuilder(Engine& engine, const ContentLibrary* content,
                           std::vector<ContentFault>& faults)
    : engine_(engine), content_(content), faults_(faults), faults_before_(faults.size()) {}

// Defined here, where Scope is a complete type, as the unique_ptrs in scopes_ need that to delete
// it.
SceneBuilder::~SceneBuilder() = default;

SceneBuilder::Scope& SceneBuilder::NewScope(std::string file, SceneObject* root) {
  // Scopes are held by pointer, so references and resolver pointers to them stay valid when the
  // vector grows.
  scopes_.push_back(std::make_unique<Scope>(*this, std::move(file), root));
  return *scopes_.back();
}

// Hands out the first scope made. If there is none yet, it makes one without a root, which
// resolves against top_ and which a later AddSceneObjects takes up again.
RefResolver& SceneBuilder::sceneResolver() {
  if (scopes_.empty()) NewScope("", nullptr);
  return *scopes_.front();
}

void SceneBuilder::AddSceneObjects(const json& objects, const std::string& file,
                                   const std::string& pointer) {
  if (scopes_.empty()) NewScope(file, nullptr);
  Scope& scope = *scopes_.front();
  const ReadContext ctx{&scope, &faults_, file, pointer};
  if (!objects.is_array()) {
    ctx.Fail("expected a list of objects");
    return;
  }
  for (size_t i = 0; i < objects.size(); ++i) {
    // A faulty entry gives null and is left out, but the loop goes on so that the faults of the
    // later entries are found too.
    if (SceneObject* o = BuildNode(objects[i], ctx.Child(i), scope, nullptr, 0, "Object")) {
      top_.push_back(o);
    }
  }
}

SceneObject* SceneBuilder::AddTemplate(const ObjectTemplate& t, SceneObject* parent) {
  const ReadContext at{nullptr, &faults_, t.file(), ""};
  SceneObject* root = BuildTemplateTree(t, at, parent, 0);
  if (root != nullptr) top_.push_back(root);
  return root;
}

// Makes one object with everything below it. The order matters for a placement: the template's
// tree is built first, then the placement's own properties, components and children are put on its
// root, and the overrides come last, so they can also reach those children. Null comes back only
// when no object was made; a fault in a part of an object leaves the object standing.
SceneObject* SceneBuilder::BuildNode(const json& j, const ReadContext& ctx, Scope& scope,
                                     SceneObject* parent, int depth,
                                     const std::string& default_name) {
  if (!j.is_object()) {
    ctx.Fail("expected an object {id, name, tag, layer, active, transform, components, children}");
    return nullptr;
  }
  // Roots of a scene have depth 0, so depth 100 still passes and 101 is refused.
  if (depth > kMaxDepth) {
    ctx.Fail("objects are nested more than " + std::to_string(kMaxDepth) + " deep");
    return nullptr;
  }
  // A placement is one object: its template's root counts it.
  if (over_limit_) return nullptr;
  const ObjectKeys keys(j);
  // Counted before anything is created, so the object past the limit is never made. Counting a
  // placement here as well would count its root twice.
  if (keys.template_name == nullptr &&
      !Count(objects_made_, RunSettings::Global().maxSceneObjects, "objects", ctx))
    return nullptr;
  if (keys.unknown) {
    for (const auto& [key, value] : j.items()) {
      if (ObjectKeys::SlotOf(key) == nullptr)
        ctx.Child(key).Fail("unknown key '" + key + "' of an object");
    }
  }
  CheckId(keys.id, ctx, scope);
  SceneObject* o = nullptr;
  if (keys.template_name != nullptr) {
    o = PlaceTemplate(j, ctx, scope, parent, depth);
  } else {
    if (keys.overrides != nullptr)
      ctx.Child("overrides").Fail("\"overrides\" belong to a template placement");
    o = &engine_.CreateObject(default_name, parent);
  }
  if (o == nullptr) return nullptr;
  ApplyObjectProperties(keys, ctx, *o);
  if (keys.components != nullptr) {
    BuildComponents(*keys.components, ctx.Child("components"), scope, *o);
  }
  if (keys.children != nullptr) {
    const ReadContext at = ctx.Child("children");
    if (!keys.children->is_array()) {
      at.Fail("expected a list of objects");
    } else {
      for (size_t i = 0; i < keys.children->size(); ++i)
        BuildNode((*keys.children)[i], at.Child(i), scope, o, depth + 1, "Object");
    }
  }
  // The template name needs no new check: `o` is not null, so PlaceTemplate has already found it
  // to be a string that names a known template.
  if (keys.template_name != nullptr && keys.overrides != nullptr) {
    ApplyOverrides(*keys.overrides, ctx.Child("overrides"), scope, *o,
                   *content_->FindTemplate(keys.template_name->get<std::string>()));
  }
  // Last, so children are made under an active parent and inherit the flag only once.
  if (keys.active != nullptr) {
    bool active = true;
    if (Codec<bool>::Read(*keys.active, active, ctx.Child("active"))) o->SetActive(active);
  }
  return o;
}

// The id goes into the scope of the file that wrote it, with the pointer of its object, so a
// second use can name the first. A placement's id thus belongs to the placing file, and the id of
// the template's root to the copy.
void SceneBuilder::CheckId(const json* id, const ReadContext& ctx, Scope& scope) {
  if (id == nullptr) return;
  if (!id->is_number_integer() && !id->is_number_unsigned()) {
    ctx.Child("id").Fail("expected an integer id");
    return;
  }
  const auto [at, fresh] = scope.ids.emplace(id->get<int64_t>(), ctx.pointer);
  if (!fresh) {
    ctx.Child("id").Fail("duplicate id " + id->dump() + " (first used at " + at->second + ")");
  }
}

// Needs the "template" key to be present, since operator[] on a const json does not allow a
// missing one. `at` is passed on so that a cycle is reported at the placement that closes it.
SceneObject* SceneBuilder::PlaceTemplate(const json& j, const ReadContext& ctx, Scope& /*scope*/,
                                         SceneObject* parent, int depth) {
  const ReadContext at = ctx.Child("template");
  const json& name = j["template"];
  if (!name.is_string()) {
    at.Fail("expected a template name");
    return nullptr;
  }
  const std::string n = name.get<std::string>();
  if (!IsSafeContentName(n)) {
    at.Fail("template name " + QuoteName(n) + " is not a plain file name");
    return nullptr;
  }
  const ObjectTemplate* t = content_ == nullptr ? nullptr : content_->FindTemplate(n);
  if (t == nullptr) {
    at.Fail("unknown template '" + n + "'");
    return nullptr;
  }
  return BuildTemplateTree(*t, at, parent, depth);
}

// Builds one copy in a new scope, with a context that makes faults name the template's file. The
// stack holds the templates being expanded right now: placing one twice side by side is fine, but
// A placing B placing A fails as "A -> B -> A".
SceneObject* SceneBuilder::BuildTemplateTree(const ObjectTemplate& t, const ReadContext& at,
                                             SceneObject* parent, int depth) {
  if (std::find(template_stack_.begin(), template_stack_.end(), &t) != template_stack_.end()) {
    std::string cycle;
    for (const ObjectTemplate* s : template_stack_) cycle += s->name() + " -> ";
    at.Fail("template cycle: " + cycle + t.name());
    return nullptr;
  }
  // Set only for the outermost placement, so that a limit fault deep inside nested templates is
  // reported where the expansion began.
  if (template_stack_.empty()) placement_ = at;
  template_stack_.push_back(&t);
  Scope& scope = NewScope(t.file(), nullptr);
  const ReadContext ctx{&scope, &faults_, t.file(), ""};
  // The root takes depth + 1, so nested placements use up the depth limit even when each template
  // is a single object.
  SceneObject* root = BuildNode(t.root(), ctx, scope, parent, depth + 1, t.name());
  // Known only now. Until then the null root would make a lookup index the scene's roots instead,
  // one more reason why field values wait for Finish.
  scope.set_root(root);
  template_stack_.pop_back();
  return root;
}

// With a limit of 200000 the 200000th object passes and the next one sets over_limit_. From then
// on each call returns false without a fault, so the limit is reported once, while BuildNode and
// BuildComponents wind down.
bool SceneBuilder::Count(size_t& made, size_t limit, const char* what, const ReadContext& ctx) {
  if (over_limit_) return false;
  if (++made <= limit) return true;
  over_limit_ = true;
  std::string message =
      "more than " + std::to_string(limit) + " " + what + " in one scene (the limit)";
  if (template_stack_.empty()) {
    ctx.Fail(message);
    return false;
  }
  std::string chain;
  for (const ObjectTemplate* t : template_stack_)
    chain += (chain.empty() ? "" : " -> ") + t->name();
  message += "; stopped while expanding templates " + chain + " (" + ctx.file + ": " +
             (ctx.pointer.empty() ? "/" : ctx.pointer) + ")";
  placement_.Fail(message);
  return false;
}

void SceneBuilder::ApplyObjectProperties(const ObjectKeys& keys, const ReadContext& ctx,
                                         SceneObject& o) {
  // In the keys' order (the tree's), so faults come out as they stand in the file.
  if (const json* layer = keys.layer) {
    // is_number_integer also holds for unsigned values: 0 and 31 pass, while 32, -1 and 3.0 fail.
    // The type is tested first because get throws on a value that is not a number.
    if (!layer->is_number_integer() || layer->get<int64_t>() < 0 || layer->get<int64_t>() > 31) {
      ctx.Child("layer").Fail("expected a layer number 0..31");
    } else {
      o.set_layer(layer->get<int>());
    }
  }
  if (keys.name != nullptr) {
    ReadMember(ctx, "name", [&](const ReadContext& at) {
      std::string name;
      // The value is read into a local and set only on success, so a faulty one leaves the default
      // name, or the template's in a placement.
      if (Codec<std::string>::Read(*keys.name, name, at)) o.set_name(std::move(name));
    });
  }
  if (keys.tag != nullptr) {
    ReadMember(ctx, "tag", [&](const ReadContext& at) {
      std::string tag;
      if (Codec<std::string>::Read(*keys.tag, tag, at)) o.set_tag(std::move(tag));
    });
  }
  if (keys.transform != nullptr) {
    ReadMember(ctx, "transform",
               [&](const ReadContext& at) { ApplyTransform(*keys.transform, at, o); });
  }
}

// Only the keys given are set, so a placement with just a position keeps the rotation and scale
// its template gave.
void SceneBuilder::ApplyTransform(const json& j, const ReadContext& ctx, SceneObject& o) {
  if (!j.is_object()) {
    ctx.Fail("expected an object {position, rotation, scale}");
    return;
  }
  Transform& t = o.transform();
  for (const auto& [key, value] : j.items()) {
    const ReadContext at = ctx.Child(key);
    if (key == "position") {
      Vec3 p;
      if (Codec<Vec3>::Read(value, p, at)) t.set_localPosition(p);
    } else if (key == "scale") {
      Vec3 s;
      if (Codec<Vec3>::Read(value, s, at)) t.set_localScale(s);
    } else if (key == "rotation") {
      // Three numbers are Euler degrees (what designers type); four are a quaternion.
      if (value.is_array() && value.size() == 3) {
        Vec3 e;
        if (Codec<Vec3>::Read(value, e, at)) t.set_localEuler(e);
      } else {
        Quat q;
        if (Codec<Quat>::Read(value, q, at)) t.set_localRotation(q);
      }
    } else {
      at.Fail("unknown key '" + key + "' of a transform (position, rotation, scale)");
    }
  }
}

void SceneBuilder::BuildComponents(const json& list, const ReadContext& ctx, Scope& scope,
                                   SceneObject& o) {
  if (!list.is_array()) {
    ctx.Fail("expected a list of components");
    return;
  }
  for (size_t i = 0; i < list.size(); ++i) {
    const json& entry = list[i];
    const ReadContext at = ctx.Child(i);
    // Past the limit the rest of the list is dropped, whereas a faulty entry below skips only
    // itself, so one run reports the faults of all the others.
    if (!Count(components_made_, RunSettings::Global().maxSceneComponents, "components", at))
      return;
    // An entry that is not an object takes the same path as one without "kind", and gets the same
    // fault.
    const auto kind_it = entry.is_object() ? entry.find("kind") : entry.end();
    if (kind_it == entry.end() || !kind_it->is_string()) {
      at.Child("kind").Fail("expected {\"kind\": name, fields...}");
      continue;
    }
    const std::string& kind_name = kind_it->get_ref<const std::string&>();
    const ComponentKind* kind = TypeRegistry::Global().FindKind(kind_name);
    if (kind == nullptr) {
      at.Child("kind").Fail("unknown component kind '" + kind_name + "'" +
                            DidYouMean(kind_name, TypeRegistry::Global().KindNames()));
      continue;
    }
    if (!kind->create) {
      at.Child("kind").Fail("component kind '" + kind_name + "' cannot be placed by itself");
      continue;
    }
    GameComponent* c = o.Add(*kind);
    if (c != nullptr) QueueFields(entry, at, scope, *c, true);
  }
}

// Checks each key now but leaves the reading of field values to Finish, as they may name objects
// not yet built. `fields` must be an object. `scope` is that of the file the values stand in, so a
// path in a scene's override is resolved from the scene, not from inside the template.
void SceneBuilder::QueueFields(const json& fields, const ReadContext& ctx, Scope& scope,
                               GameComponent& c, bool entry_has_kind) {
  const ComponentKind& kind = *c.kind();
  size_t base = SIZE_MAX;  // the entry's context, kept once for all its fields
  for (const auto& [key, value] : fields.get_ref<const json::object_t&>()) {
    // Only a component list entry carries "kind"; in overrides the kind is the key outside, so
    // there "kind" is looked up like any field.
    if (entry_has_kind && key == "kind") continue;
    if (key == "enabled") {
      // Names no other object, so it is set at once instead of being queued.
      ReadMember(ctx, key, [&](const ReadContext& at) {
        bool enabled = true;
        if (Codec<bool>::Read(value, enabled, at)) c.set_enabled(enabled);
      });
      continue;
    }
    const ComponentKind* owner_kind = nullptr;
    const FieldInfo* field = kind.FindField(key, &owner_kind);
    if (field == nullptr) {
      ctx.Child(key).Fail("unknown field '" + key + "' of " + kind.name +
                          DidYouMean(key, kind.FieldNames()));
    } else if (!field->settable) {
      ctx.Child(key).Fail("field '" + key + "' of " + kind.name +
                          " is run-time state, not set from scene data");
    } else {
      if (base == SIZE_MAX) {
        base = field_bases_.size();
        field_bases_.push_back(ctx);
        field_bases_.back().resolver = &scope;
      }
      // The cast is that of the kind FindField names as the field's owner, since `read` gets an
      // untyped address and relies on it being the right one.
      pending_.push_back({owner_kind->cast(c), field, &value, base, key});
    }
  }
}

// Works on the copy just built, not on the shared template. The values are queued after the
// template's own, and Finish reads in that order: if the template says speed 3 and the override 5,
// both are read and 5 stays.
void SceneBuilder::ApplyOverrides(const json& overrides, const ReadContext& ctx, Scope& scope,
                                  SceneObject& root, const ObjectTemplate& t) {
  if (!overrides.is_object()) {
    ctx.Fail("expected {\"path in the template\": {\"Kind\": {\"field\": value}}}");
    return;
  }
  for (const auto& [path, kinds] : overrides.items()) {
    const ReadContext at = ctx.Child(path);
    Transform* target = path == "." ? &root.transform() : root.transform().Find(path);
    if (target == nullptr) {
      at.Fail("template '" + t.name() + "' has no object at '" + path + "' (\".\" is its root)");
      continue;
    }
    if (!kinds.is_object()) {
      at.Fail("expected {\"Kind\": {\"field\": value}}");
      continue;
    }
    for (const auto& [kind_name, fields] : kinds.items()) {
      const ReadContext kat = at.Child(kind_name);
      if (TypeRegistry::Global().FindKind(kind_name) == nullptr) {
        kat.Fail("unknown component kind '" + kind_name + "'" +
                 DidYouMean(kind_name, TypeRegistry::Global().KindNames()));
        continue;
      }
      GameComponent* c = target->sceneObject().FindByKind(kind_name);
      if (c == nullptr) {
        kat.Fail("object '" + path + "' of template '" + t.name() + "' has no " + kind_name +
                 " component");
      } else if (!fields.is_object()) {
        kat.Fail("expected {\"field\": value}");
      } else {
        QueueFields(fields, kat, scope, *c, false);
      }
    }
  }
}

// Call once, after the last Add call: the first path resolved fixes its scope's index. True means
// that no fault was added since the constructor, in either pass. On false the objects still stand,
// and removing them is up to the caller.
bool SceneBuilder::Finish() {
  // Index loop: reading a value never adds to the list, but keep it robust anyway.
  for (size_t i = 0; i < pending_.size(); ++i) {
    const Pending p = pending_[i];
    ReadMember(field_bases_[p.base], p.key,
               [&](const ReadContext& at) { p.field->read(p.owner, *p.value, at); });
  }
  pending_.clear();
  field_bases_.clear();
  return faults_.size() == faults_before_;
}

// top_ lists only the topmost objects built, since the others were created below them. Queued
// fields hold component addresses, so Finish must not come after this with fields still waiting.
void SceneBuilder::DestroyBuilt() {
  for (SceneObject* o : top_) engine_.DestroyNow(*o);
  top_.clear();
}

// A template placed three times repeats each of its faults three times with the same file and
// pointer. The first of equal texts stays, in the old order. It shortens the list, so run it after
// Finish, which compares lengths.
void DedupeFaults(std::vector<ContentFault>& faults) {
  std::set<std::string> seen;
  std::vector<ContentFault> out;
  for (ContentFault& f : faults) {
    if (seen.insert(f.ToString()).second) out.push_back(std::move(f));
  }
  faults = std::move(out);
}

}  // namespace hg
