/*
 * Walks one parsed scene or template file as plain JSON and reports marked scene names that the
 * build list lacks. CheckSceneNames starts the walk at each scene object or at the template's
 * root; Object then goes through components, overrides and children. The ReadContext grows by one
 * pointer step per level, so a fault lands at its exact place. Fields checks marked values through
 * FieldValue and also sends every value to WiredCalls, which searches it for calls. Parts with an
 * unexpected shape are skipped without a fault.
 */
#include "core/content/scene_name_check.h"

#include "core/content/content_name.h"
#include "core/reflect/type_registry.h"

namespace hg {

using nlohmann::json;

namespace {

class SceneNameWalk {
 public:
  explicit SceneNameWalk(const BuildList& scenes) : scenes_(scenes) {}

  void Object(const json& node, const ReadContext& ctx, int depth) {
    // The builder reports bad shapes and depth; this walk only looks at what it can read.
    if (!node.is_object() || depth > kMaxDepth) return;
    if (const auto it = node.find("components"); it != node.end() && it->is_array()) {
      for (size_t i = 0; i < it->size(); ++i) Component((*it)[i], ctx.Child("components").Child(i));
    }
    // Overrides nest as path, then kind name, then fields. The path is not resolved here and
    // serves as a step of the fault pointer.
    if (const auto it = node.find("overrides"); it != node.end() && it->is_object()) {
      for (const auto& [path, kinds] : it->items()) {
        if (!kinds.is_object()) continue;
        for (const auto& [kind_name, fields] : kinds.items()) {
          const ComponentKind* kind = TypeRegistry::Global().FindKind(kind_name);
          if (kind != nullptr && fields.is_object())
            Fields(*kind, fields, ctx.Child("overrides").Child(path).Child(kind_name));
        }
      }
    }
    if (const auto it = node.find("children"); it != node.end() && it->is_array()) {
      for (size_t i = 0; i < it->size(); ++i)
        Object((*it)[i], ctx.Child("children").Child(i), depth + 1);
    }
  }

 private:
  // Bounds both recursions, each with its own count: objects at depth 0 to 100 are read and deeper
  // ones ignored, and WiredCalls starts again at 0 for each field.
  static constexpr int kMaxDepth = 100;

  // The entry goes to Fields whole, its "kind" key included; that value is a string, so WiredCalls
  // finds nothing in it.
  void Component(const json& entry, const ReadContext& ctx) {
    if (!entry.is_object()) return;
    const auto kind_name = entry.find("kind");
    if (kind_name == entry.end() || !kind_name->is_string()) return;
    const ComponentKind* kind = TypeRegistry::Global().FindKind(kind_name->get<std::string>());
    if (kind != nullptr) Fields(*kind, entry, ctx);
  }

  void Fields(const ComponentKind& kind, const json& fields, const ReadContext& ctx) {
    for (const auto& [key, value] : fields.items()) {
      const ComponentKind* owner = nullptr;
      const FieldInfo* field = kind.FindField(key, &owner);
      if (field != nullptr && field->scene_name) FieldValue(value, ctx.Child(key));
      // Runs for unmarked and unknown keys too, because a call carries its own mark on the op it
      // names.
      WiredCalls(value, ctx.Child(key), 0);
    }
  }

  // A lone empty string passes, but an empty string inside an array is looked up like any other
  // name.
  void FieldValue(const json& value, const ReadContext& ctx) {
    if (value.is_string()) {
      if (!value.get<std::string>().empty()) Name(value.get<std::string>(), ctx);
    } else if (value.is_array()) {
      for (size_t i = 0; i < value.size(); ++i) {
        if (value[i].is_string()) Name(value[i].get<std::string>(), ctx.Child(i));
      }
    }
  }

  // Wired calls sit in event fields, and in records of events (a pair of events, lists of them):
  // any object shaped as a call is looked at.
  void WiredCalls(const json& value, const ReadContext& ctx, int depth) {
    if (depth > kMaxDepth) return;
    if (value.is_array()) {
      for (size_t i = 0; i < value.size(); ++i) WiredCalls(value[i], ctx.Child(i), depth + 1);
      return;
    }
    if (!value.is_object()) return;
    if (IsCall(value)) {
      Call(value, ctx);
      // A call is not searched further, so a call nested in its "arg" is not looked at.
      return;
    }
    for (const auto& [key, inner] : value.items()) WiredCalls(inner, ctx.Child(key), depth + 1);
  }

  // Call reads both keys with operator[] on a const value, which requires them to exist; this test
  // guarantees that.
  static bool IsCall(const json& value) {
    const auto component = value.find("component");
    const auto call = value.find("call");
    return component != value.end() && component->is_string() && call != value.end() &&
           call->is_string();
  }

  void Call(const json& call, const ReadContext& ctx) {
    const auto arg = call.find("arg");
    if (arg == call.end() || !arg->is_string()) return;
    const ComponentKind* kind =
        TypeRegistry::Global().FindKind(call["component"].get<std::string>());
    if (kind == nullptr) return;
    // The overload a string argument picks is the string one.
    const OpInfo* op = kind->FindOp(call["call"].get<std::string>(), ArgType::String);
    if (op != nullptr && op->scene_name_arg) Name(arg->get<std::string>(), ctx.Child("arg"));
  }

  void Name(const std::string& name, const ReadContext& ctx) {
    if (scenes_.IndexOf(name) >= 0) return;
    ctx.Fail("scene " + QuoteName(name) + " is not in the build list");
  }

  const BuildList& scenes_;
};

}  // namespace

void CheckSceneNames(const json& file, bool is_template, const std::string& file_name,
                     const BuildList& scenes, std::vector<ContentFault>& faults) {
  // The resolver can be null because the walk reads names as plain strings and resolves no
  // references.
  const ReadContext ctx{nullptr, &faults, file_name, ""};
  SceneNameWalk walk(scenes);
  if (is_template) {
    walk.Object(file, ctx, 0);
    return;
  }
  if (!file.is_object()) return;
  const auto objects = file.find("objects");
  if (objects == file.end() || !objects->is_array()) return;
  for (size_t i = 0; i < objects->size(); ++i)
    walk.Object((*objects)[i], ctx.Child("objects").Child(i), 0);
}

}  // namespace hg
