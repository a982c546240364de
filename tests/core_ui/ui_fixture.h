#pragma once
// A small UI scene builder for the UI tests: canvases, panels, buttons, and pointer input.

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "core/reflect/type_registry.h"
#include "core/scene/engine.h"
#include "core/ui/button.h"
#include "core/ui/canvas.h"
#include "core/ui/image.h"
#include "core/ui/scrollbar.h"
#include "core/ui/slider.h"
#include "core/ui/text.h"
#include "core/ui/ui_kinds.h"
#include "core/ui/ui_rect.h"
#include "core/ui/ui_system.h"

namespace hg::test {

/// Feeds the next frame's pointer input once.
class PointerFeeder final : public InputFeeder {
 public:
  std::function<void(Input&)> next;
  void Feed(Input& input, Engine& /*engine*/) override {
    if (next) next(input);
    next = nullptr;
  }
};

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterUiKinds(TypeRegistry::Global());
    engine.set_inputFeeder(&feeder);
    engine.input().set_screenSize({800, 600});
  }

  /// A root canvas scaled with the screen (reference 800 x 600, expand).
  Canvas& MakeCanvas(const std::string& name, int sorting_order) {
    SceneObject& o = engine.CreateObject(name);
    Canvas* canvas = o.Add<Canvas>();
    canvas->sortingOrder = sorting_order;
    CanvasScale* scaler = o.Add<CanvasScale>();
    scaler->uiScaleMode = ScaleMode::ScaleWithScreen;
    scaler->screenMatchMode = ScreenMatchMode::Expand;
    return *canvas;
  }

  /// An element under `parent` with collapsed anchors at `at`, of `size` canvas units.
  UiRect& MakeRect(SceneObject& parent, const std::string& name, Vec2 at, Vec2 size) {
    SceneObject& o = engine.CreateObject(name, &parent);
    UiRect& rt = UiRect::Of(o);
    rt.anchorMin = rt.anchorMax = at;
    rt.sizeDelta = size;
    return rt;
  }

  /// A button with an image filling the whole screen of `canvas` (or a part, when given).
  Button& MakeButton(Canvas& canvas, const std::string& name, int* clicks, Vec2 at = {0.5f, 0.5f},
                     Vec2 size = {800, 600}) {
    UiRect& rt = MakeRect(canvas.sceneObject(), name, at, size);
    rt.sceneObject().Add<Image>();
    Button* b = rt.sceneObject().Add<Button>();
    if (clicks != nullptr) b->onClick.AddListener([clicks] { ++*clicks; });
    return *b;
  }

  /// Runs one frame with the pointer at `p`, the primary button tapped when `press`.
  void Frame(Vec2 p, bool press = false) {
    feeder.next = [p, press](Input& in) {
      in.SetPointer(p);
      if (press) in.TapKey(Key::Mouse0);
    };
    engine.Frame(1 / 60.f);
  }
  void ClickAt(Vec2 p) { Frame(p, true); }
  UiSystem& ui() { return engine.system<UiSystem>(); }

  Engine engine;
  PointerFeeder feeder;
};

}  // namespace hg::test
