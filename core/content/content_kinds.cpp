#include "core/content/content_kinds.h"

#include "core/content/debug_log.h"
#include "core/content/scene_switch.h"
#include "core/reflect/type_registry.h"

namespace hg {

void RegisterContentKinds(TypeRegistry& registry) {
  registry.Component<DebugLog>("DebugLog")
      .Field("startMessage", &DebugLog::startMessage)
      .Op("Log", &DebugLog::Log)
      .Op("Warning", &DebugLog::Warning)
      .Op("Error", &DebugLog::Error);
  registry.Component<SceneSwitch>("SceneSwitch")
      .Field("sceneName", &SceneSwitch::sceneName)
      .SceneNameField()
      .Field("delaySeconds", &SceneSwitch::delaySeconds)
      .Op("Load", &SceneSwitch::Load)
      .Op("LoadByName", &SceneSwitch::LoadByName)
      .SceneNameArg()
      .Op("LoadByIndex", &SceneSwitch::LoadByIndex)
      .Op("Reload", &SceneSwitch::Reload)
      .Op("Quit", &SceneSwitch::Quit);
  registry.Component<DebugInput>("DebugInput")
      .Field("button", &DebugInput::button)
      .Field("key", &DebugInput::key)
      .Field("OnPressed", &DebugInput::OnPressed);
}

}  // namespace hg
