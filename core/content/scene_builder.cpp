#include "core/content/scene_builder.h"

#include <algorithm>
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

bool IsObjectKey(const std::string& key) {
  static const std::set<std::string, std::less<>> kKeys = {
      "id",        "name",       "tag",      "layer",    "active",
      "transform", "components", "children", "template", "overrides"};
  return kKeys.count(key) > 0;
}

}  // namespace

// Where paths of one file resolve: the scene's roots (root == nullptr) or one template copy.
class SceneBuilder::Scope final : public RefResolver {
 public:
  Scope(SceneBuilder& builder, std::string file, SceneObject* root)
      : file(std::move(file)), builder_(builder), root_(root) {}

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
  std::unordered_map<int64_t, std::string> ids;  // id -> pointer where it first appeared

 private:
  // Built on first use, after every object exists; the first object on a path wins.
  void Index() {
    indexed_ = true;
    if (root_ != nullptr) {
      index_.emplace(".", root_);
      for (const Transform* child : root_->transform().children())
        AddTree(child->sceneObject(), "");
      return;
    }
    for (SceneObject* o : builder_.top_) AddTree(*o, "");
  }
  void AddTree(SceneObject& o, const std::string& prefix) {
    const std::string path = prefix.empty() ? o.name() : prefix + "/" + o.name();
    index_.emplace(path, &o);
    for (const Transform* child : o.transform().children()) AddTree(child->sceneObject(), path);
  }

  SceneBuilder& builder_;
  SceneObject* root_;
  bool indexed_ = false;
  std::unordered_map<std::string, SceneObject*> index_;
};

struct SceneBuilder::Pending {
  void* owner;
  const FieldInfo* field;
  const json* value;
  ReadContext ctx;
};

SceneBuilder::SceneBuilder(Engine& engine, const ContentLibrary* content,
                           std::vector<ContentFault>& faults)
    : engine_(engine), content_(content), faults_(faults), faults_before_(faults.size()) {}

SceneBuilder::~SceneBuilder() = default;

SceneBuilder::Scope& SceneBuilder::NewScope(std::string file, SceneObject* root) {
  scopes_.push_back(std::make_unique<Scope>(*this, std::move(file), root));
  return *scopes_.back();
}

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

SceneObject* SceneBuilder::BuildNode(const json& j, const ReadContext& ctx, Scope& scope,
                                     SceneObject* parent, int depth,
                                     const std::string& default_name) {
  if (!j.is_object()) {
    ctx.Fail("expected an object {id, name, tag, layer, active, transform, components, children}");
    return nullptr;
  }
  if (depth > kMaxDepth) {
    ctx.Fail("objects are nested more than " + std::to_string(kMaxDepth) + " deep");
    return nullptr;
  }
  // A placement is one object: its template's root counts it.
  if (over_limit_) return nullptr;
  if (!j.contains("template") &&
      !Count(objects_made_, RunSettings::Global().maxSceneObjects, "objects", ctx))
    return nullptr;
  for (const auto& [key, value] : j.items()) {
    if (!IsObjectKey(key)) ctx.Child(key).Fail("unknown key '" + key + "' of an object");
  }
  CheckId(j, ctx, scope);
  SceneObject* o = nullptr;
  if (j.contains("template")) {
    o = PlaceTemplate(j, ctx, scope, parent, depth);
  } else {
    if (j.contains("overrides"))
      ctx.Child("overrides").Fail("\"overrides\" belong to a template placement");
    o = &engine_.CreateObject(default_name, parent);
  }
  if (o == nullptr) return nullptr;
  ApplyObjectProperties(j, ctx, *o);
  if (const auto it = j.find("components"); it != j.end()) {
    BuildComponents(*it, ctx.Child("components"), scope, *o);
  }
  if (const auto it = j.find("children"); it != j.end()) {
    const ReadContext at = ctx.Child("children");
    if (!it->is_array()) {
      at.Fail("expected a list of objects");
    } else {
      for (size_t i = 0; i < it->size(); ++i)
        BuildNode((*it)[i], at.Child(i), scope, o, depth + 1, "Object");
    }
  }
  if (j.contains("template") && j.contains("overrides")) {
    ApplyOverrides(j["overrides"], ctx.Child("overrides"), scope, *o,
                   *content_->FindTemplate(j["template"].get<std::string>()));
  }
  // Last, so children are made under an active parent and inherit the flag only once.
  if (const auto it = j.find("active"); it != j.end()) {
    bool active = true;
    if (Codec<bool>::Read(*it, active, ctx.Child("active"))) o->SetActive(active);
  }
  return o;
}

void SceneBuilder::CheckId(const json& j, const ReadContext& ctx, Scope& scope) {
  const auto it = j.find("id");
  if (it == j.end()) return;
  if (!it->is_number_integer() && !it->is_number_unsigned()) {
    ctx.Child("id").Fail("expected an integer id");
    return;
  }
  const auto [at, fresh] = scope.ids.emplace(it->get<int64_t>(), ctx.pointer);
  if (!fresh) {
    ctx.Child("id").Fail("duplicate id " + it->dump() + " (first used at " + at->second + ")");
  }
}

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

SceneObject* SceneBuilder::BuildTemplateTree(const ObjectTemplate& t, const ReadContext& at,
                                             SceneObject* parent, int depth) {
  if (std::find(template_stack_.begin(), template_stack_.end(), &t) != template_stack_.end()) {
    std::string cycle;
    for (const ObjectTemplate* s : template_stack_) cycle += s->name() + " -> ";
    at.Fail("template cycle: " + cycle + t.name());
    return nullptr;
  }
  if (template_stack_.empty()) placement_ = at;
  template_stack_.push_back(&t);
  Scope& scope = NewScope(t.file(), nullptr);
  const ReadContext ctx{&scope, &faults_, t.file(), ""};
  SceneObject* root = BuildNode(t.root(), ctx, scope, parent, depth + 1, t.name());
  scope.set_root(root);
  template_stack_.pop_back();
  return root;
}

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

void SceneBuilder::ApplyObjectProperties(const json& j, const ReadContext& ctx, SceneObject& o) {
  for (const auto& [key, value] : j.items()) {
    const ReadContext at = ctx.Child(key);
    if (key == "name") {
      std::string name;
      if (Codec<std::string>::Read(value, name, at)) o.set_name(std::move(name));
    } else if (key == "tag") {
      std::string tag;
      if (Codec<std::string>::Read(value, tag, at)) o.set_tag(std::move(tag));
    } else if (key == "layer") {
      if (!value.is_number_integer() || value.get<int64_t>() < 0 || value.get<int64_t>() > 31) {
        at.Fail("expected a layer number 0..31");
      } else {
        o.set_layer(value.get<int>());
      }
    } else if (key == "transform") {
      ApplyTransform(value, at, o);
    }
  }
}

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
    if (!Count(components_made_, RunSettings::Global().maxSceneComponents, "components", at))
      return;
    if (!entry.is_object() || !entry.contains("kind") || !entry["kind"].is_string()) {
      at.Child("kind").Fail("expected {\"kind\": name, fields...}");
      continue;
    }
    const std::string kind_name = entry["kind"].get<std::string>();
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

void SceneBuilder::QueueFields(const json& fields, const ReadContext& ctx, Scope& scope,
                               GameComponent& c, bool entry_has_kind) {
  const ComponentKind& kind = *c.kind();
  for (const auto& [key, value] : fields.items()) {
    if (entry_has_kind && key == "kind") continue;
    ReadContext at = ctx.Child(key);
    at.resolver = &scope;
    if (key == "enabled") {
      bool enabled = true;
      if (Codec<bool>::Read(value, enabled, at)) c.set_enabled(enabled);
      continue;
    }
    const ComponentKind* owner_kind = nullptr;
    const FieldInfo* field = kind.FindField(key, &owner_kind);
    if (field == nullptr) {
      at.Fail("unknown field '" + key + "' of " + kind.name + DidYouMean(key, kind.FieldNames()));
    } else if (!field->settable) {
      at.Fail("field '" + key + "' of " + kind.name +
              " is run-time state, not set from scene data");
    } else {
      pending_.push_back({owner_kind->cast(c), field, &value, std::move(at)});
    }
  }
}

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

bool SceneBuilder::Finish() {
  // Index loop: reading a value never adds to the list, but keep it robust anyway.
  for (size_t i = 0; i < pending_.size(); ++i) {
    const Pending& p = pending_[i];
    p.field->read(p.owner, *p.value, p.ctx);
  }
  pending_.clear();
  return faults_.size() == faults_before_;
}

void SceneBuilder::DestroyBuilt() {
  for (SceneObject* o : top_) engine_.DestroyNow(*o);
  top_.clear();
}

void DedupeFaults(std::vector<ContentFault>& faults) {
  std::set<std::string> seen;
  std::vector<ContentFault> out;
  for (ContentFault& f : faults) {
    if (seen.insert(f.ToString()).second) out.push_back(std::move(f));
  }
  faults = std::move(out);
}

}  // namespace hg
