#pragma once
// Shared set-up of the settings and audio tests: an engine with a memory-only prefs store and
// the engine kinds the settings panel uses, and small builders for its controls.

#include <gtest/gtest.h>

#include <string>

#include "core/audio/audio_kinds.h"
#include "core/log/log.h"
#include "core/prefs/prefs_store.h"
#include "core/render/render_kinds.h"
#include "core/scene/engine.h"
#include "core/ui/button.h"
#include "core/ui/image.h"
#include "core/ui/ui_kinds.h"
#include "flow/flow_kinds.h"

namespace hg::test {

/// Exact in binary, so timed checks land on whole frames.
inline constexpr float kSettingsDt = 0.125f;

class SettingsTest : public ::testing::Test {
 protected:
  SettingsTest() {
    TypeRegistry& r = TypeRegistry::Global();
    RegisterAudioKinds(r);
    RegisterRenderKinds(r);
    RegisterUiKinds(r);
    RegisterFlowKinds(r);
  }

  /// A new root object whose components get `setup` before their created hooks run (as the
  /// scene loader applies scene values).
  template <class Setup>
  SceneObject& Build(const std::string& name, Setup setup) {
    engine.BeginBatch();
    SceneObject& o = engine.CreateObject(name);
    setup(o);
    engine.EndBatch();
    return o;
  }

  /// A button with its image in `color`.
  template <class Setup>
  SceneObject& ButtonObject(const std::string& name, Rgba color, Setup setup) {
    return Build(name, [&](SceneObject& o) {
      o.Add<Image>()->color = color;
      o.Add<Button>();
      setup(o);
    });
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(kSettingsDt);
  }

  // The engine goes first at teardown, while the store it may touch still exists.
  LogCapture log;
  PrefsStore prefs;
  ScopedGlobalPrefs scoped_prefs{prefs};
  Engine engine;
};

}  // namespace hg::test
