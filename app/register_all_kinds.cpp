#include "app/register_all_kinds.h"

#include "app/register_assets.h"
#include "app/subsystem_kinds.h"
#include "core/anim/anim_kinds.h"
#include "core/audio/audio_kinds.h"
#include "core/content/content_kinds.h"
#include "core/content/scene_sections.h"
#include "core/nav/nav_kinds.h"
#include "core/physics/physics_kinds.h"
#include "core/reflect/type_registry.h"
#include "core/render/render_kinds.h"
#include "core/render/render_state.h"
#include "core/scene/engine.h"
#include "core/services/service_kinds.h"
#include "core/tween/tween_kinds.h"
#include "core/ui/ui_kinds.h"

namespace hg {
namespace {

// The scene file's "renderSettings" section goes to the render state; a scene without one gets
// the defaults, so one scene's fog never leaks into the next.
void RegisterRenderSection() {
  SceneSections::Global().Register(
      "renderSettings", [](Engine& engine, const nlohmann::json& value, const ReadContext& ctx) {
        SceneRenderSettings settings;
        if (!value.is_null() && !Codec<SceneRenderSettings>::Read(value, settings, ctx)) {
          return false;
        }
        engine.system<RenderState>().settings = settings;
        return true;
      });
}

}  // namespace

void RegisterAllKinds() {
  TypeRegistry& r = TypeRegistry::Global();
  // Engine folders first: game kinds may derive from them.
  RegisterPhysicsKinds(r);
  RegisterNavKinds(r);
  RegisterAnimKinds(r);
  RegisterAudioKinds(r);
  RegisterRenderKinds(r);
  RegisterTweenKinds(r);
  RegisterUiKinds(r);
  RegisterServiceKinds(r);
  RegisterSubsystemKinds(r);
  RegisterContentKinds(r);
  RegisterRenderSection();
  RegisterAssetFactories();
}

}  // namespace hg
