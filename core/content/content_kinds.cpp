/*
 * Describes three components to the type registry: their names, documentation, fields and the
 * operations that can be wired. The strings are the names that data goes by, so renaming one
 * breaks content that uses it.
 */
#include "core/content/content_kinds.h"

#include "core/content/debug_log.h"
#include "core/content/scene_switch.h"
#include "core/reflect/type_registry.h"

namespace hg {

void RegisterContentKinds(TypeRegistry& registry) {
  registry.Component<DebugLog>("DebugLog")
      .Doc("Wire `Log`, `Warning` or `Error` with a string argument.")
      .Field("startMessage", &DebugLog::startMessage)
      .Op("Log", &DebugLog::Log)
      .Op("Warning", &DebugLog::Warning)
      .Op("Error", &DebugLog::Error);
  // `SceneNameField` and `SceneNameArg` take no name, so their place in the chain matters: keep
  // the first right after the `sceneName` field and the second right after `LoadByName`.
  registry.Component<SceneSwitch>("SceneSwitch")
      .Doc("An engine kind for menus and level ends made of scene data alone.")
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
      .Doc(
          "Fires `OnPressed` in every frame in which `button` (a named button such as \"Fire1\") "
          "or `key` (a key name such as \"Return\") goes down.")
      .Field("button", &DebugInput::button)
      .Field("key", &DebugInput::key)
      .Field("OnPressed", &DebugInput::OnPressed);
}

}  // namespace hg
