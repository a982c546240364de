#pragma once
// Builds scene objects from content data: objects, their transforms and components, template
// placements with overrides, and then every field value. Defaults come from each component's
// constructor, then the data's values are applied, then (when the caller ends the batch) the
// creation hooks run in object order.
//
// Paths in a value resolve within the file the value comes from: scene values against the
// scene's objects ("Door_03/Flap_L"), template values against the template's own tree ("." is
// its root, "Flap_L" a child), override values against the scene that places the template.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/reflect/read_context.h"

namespace hg {

class ContentLibrary;
class Engine;
class GameComponent;
class ObjectTemplate;
class SceneObject;
struct ComponentKind;
struct FieldInfo;

/// One build, used once: Add..., then Finish, then either keep the objects or DestroyBuilt.
/// Call it between Engine::BeginBatch and EndBatch so no hook runs before Finish.
class SceneBuilder {
 public:
  /// `content` may be null (then templates and assets do not resolve).
  SceneBuilder(Engine& engine, const ContentLibrary* content, std::vector<ContentFault>& faults);
  ~SceneBuilder();
  SceneBuilder(const SceneBuilder&) = delete;
  SceneBuilder& operator=(const SceneBuilder&) = delete;

  /// Builds the root objects listed at `ctx` (a scene file's "objects").
  void AddSceneObjects(const nlohmann::json& objects, const std::string& file,
                       const std::string& pointer);
  /// Builds one copy of `t` under `parent` (null: a root); returns its root or nullptr.
  SceneObject* AddTemplate(const ObjectTemplate& t, SceneObject* parent);
  /// The resolver of the scene being built (for values outside objects, such as render settings).
  RefResolver& sceneResolver();
  /// Applies every field value (references resolve now that all objects exist).
  /// True when this build recorded no fault.
  bool Finish();
  /// Destroys every object this build made, at once. Before the batch ends no hook has run, so
  /// nothing of a refused scene ever becomes visible to game code.
  void DestroyBuilt();
  /// The objects made at the top level (roots of a scene, or the copy's root).
  const std::vector<SceneObject*>& top() const { return top_; }

 private:
  class Scope;
  struct Pending;
  struct ObjectKeys;
  SceneObject* BuildNode(const nlohmann::json& j, const ReadContext& ctx, Scope& scope,
                         SceneObject* parent, int depth, const std::string& default_name);
  SceneObject* PlaceTemplate(const nlohmann::json& j, const ReadContext& ctx, Scope& scope,
                             SceneObject* parent, int depth);
  SceneObject* BuildTemplateTree(const ObjectTemplate& t, const ReadContext& at,
                                 SceneObject* parent, int depth);
  void CheckId(const nlohmann::json* id, const ReadContext& ctx, Scope& scope);
  void ApplyObjectProperties(const ObjectKeys& keys, const ReadContext& ctx, SceneObject& o);
  void ApplyTransform(const nlohmann::json& j, const ReadContext& ctx, SceneObject& o);
  void BuildComponents(const nlohmann::json& list, const ReadContext& ctx, Scope& scope,
                       SceneObject& o);
  void QueueFields(const nlohmann::json& fields, const ReadContext& ctx, Scope& scope,
                   GameComponent& c, bool entry_has_kind);
  void ApplyOverrides(const nlohmann::json& overrides, const ReadContext& ctx, Scope& scope,
                      SceneObject& root, const ObjectTemplate& t);
  Scope& NewScope(std::string file, SceneObject* root);
  /// Counts one more object or component against the build's limits; false (after one fault,
  /// naming the template chain being expanded) once past them.
  bool Count(size_t& made, size_t limit, const char* what, const ReadContext& ctx);

  Engine& engine_;
  const ContentLibrary* content_;
  std::vector<ContentFault>& faults_;
  size_t faults_before_;
  std::vector<std::unique_ptr<Scope>> scopes_;
  std::vector<Pending> pending_;
  std::vector<ReadContext> field_bases_;  // the component entries pending_ reads in
  std::vector<const ObjectTemplate*> template_stack_;
  // Where the outermost template expansion began, for the fault of a build past its limits.
  ReadContext placement_;
  size_t objects_made_ = 0;
  size_t components_made_ = 0;
  bool over_limit_ = false;
  std::vector<SceneObject*> top_;
};

/// Removes repeated faults (a template placed twice reports its faults once), keeping order.
void DedupeFaults(std::vector<ContentFault>& faults);

}  // namespace hg
