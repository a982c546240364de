#include "app/register_all_kinds.h"

#include "app/register_assets.h"
#include "core/content/content_kinds.h"
#include "core/content/scene_sections.h"
#include "core/reflect/type_registry.h"

// A folder takes part when CMake built its library (HG_HAVE_<FOLDER>); its registration header
// must then exist, so a misnamed one is a build error rather than kinds silently missing.
#if defined(HG_HAVE_PHYSICS)
#include "core/physics/physics_kinds.h"
#define HG_REGISTER_PHYSICS 1
#endif
#if defined(HG_HAVE_NAV)
#include "core/nav/nav_kinds.h"
#define HG_REGISTER_NAV 1
#endif
#if defined(HG_HAVE_ANIM)
#include "core/anim/anim_kinds.h"
#define HG_REGISTER_ANIM 1
#endif
#if defined(HG_HAVE_AUDIO)
#include "core/audio/audio_kinds.h"
#define HG_REGISTER_AUDIO 1
#endif
#if defined(HG_HAVE_RENDER)
#include "core/render/render_kinds.h"
#define HG_REGISTER_RENDER 1
#endif
#if defined(HG_HAVE_TWEEN)
#include "core/tween/tween_kinds.h"
#define HG_REGISTER_TWEEN 1
#endif
#if defined(HG_HAVE_UI)
#include "core/ui/ui_kinds.h"
#define HG_REGISTER_UI 1
#endif
#if defined(HG_HAVE_SERVICES)
#include "core/services/service_kinds.h"
#define HG_REGISTER_SERVICES 1
#endif
#if defined(HG_HAVE_DOORS)
#include "doors/doors_kinds.h"
#define HG_REGISTER_DOORS 1
#endif
#if defined(HG_HAVE_LOCKS)
#include "locks/locks_kinds.h"
#define HG_REGISTER_LOCKS 1
#endif
#if defined(HG_HAVE_FLOW)
#include "flow/flow_kinds.h"
#define HG_REGISTER_FLOW 1
#endif
#if defined(HG_HAVE_STORY)
#include "story/story_kinds.h"
#define HG_REGISTER_STORY 1
#endif
#if defined(HG_HAVE_ACTORS)
#include "actors/actors_kinds.h"
#define HG_REGISTER_ACTORS 1
#endif
#if defined(HG_HAVE_SCENE_FX)
#include "scene_fx/scene_fx_kinds.h"
#define HG_REGISTER_SCENE_FX 1
#endif
#if defined(HG_HAVE_LOOT)
#include "loot/loot_kinds.h"
#define HG_REGISTER_LOOT 1
#endif

#ifdef HG_REGISTER_RENDER
#include "core/render/render_state.h"
#include "core/scene/engine.h"
#endif

namespace hg {
namespace {

#ifdef HG_REGISTER_RENDER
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
#endif

}  // namespace

void RegisterAllKinds() {
  TypeRegistry& r = TypeRegistry::Global();
  // Engine folders first: game kinds may derive from or refer to them.
#ifdef HG_REGISTER_PHYSICS
  RegisterPhysicsKinds(r);
#endif
#ifdef HG_REGISTER_NAV
  RegisterNavKinds(r);
#endif
#ifdef HG_REGISTER_ANIM
  RegisterAnimKinds(r);
#endif
#ifdef HG_REGISTER_AUDIO
  RegisterAudioKinds(r);
#endif
#ifdef HG_REGISTER_RENDER
  RegisterRenderKinds(r);
#endif
#ifdef HG_REGISTER_TWEEN
  RegisterTweenKinds(r);
#endif
#ifdef HG_REGISTER_UI
  RegisterUiKinds(r);
#endif
#ifdef HG_REGISTER_SERVICES
  RegisterServiceKinds(r);
#endif
#ifdef HG_REGISTER_DOORS
  RegisterDoorsKinds(r);
#endif
#ifdef HG_REGISTER_LOCKS
  RegisterLocksKinds(r);
#endif
#ifdef HG_REGISTER_FLOW
  RegisterFlowKinds(r);
#endif
#ifdef HG_REGISTER_STORY
  RegisterStoryKinds(r);
#endif
#ifdef HG_REGISTER_ACTORS
  RegisterActorsKinds(r);
#endif
#ifdef HG_REGISTER_SCENE_FX
  RegisterSceneFxKinds(r);
#endif
#ifdef HG_REGISTER_LOOT
  RegisterLootKinds(r);
#endif
  RegisterContentKinds(r);
#ifdef HG_REGISTER_RENDER
  RegisterRenderSection();
#endif
  RegisterAssetFactories();
}

}  // namespace hg
