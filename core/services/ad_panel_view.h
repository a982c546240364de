#pragma once
// Shows the demo ad provider's panel as UI: a full-screen overlay canvas with the advertiser, a
// countdown for rewarded videos and a close button. The front end places one on an object that
// survives scene changes; game code never needs it (the service works without any view).

#include "core/scene/game_component.h"
#include "core/scene/object.h"
#include "core/services/ad_panel_state.h"

namespace hg {

class AdService;
class Button;
class Text;

class AdPanelView : public GameComponent {
 public:
  /// Drawn above every canvas of the game.
  static constexpr int kSortingOrder = 30000;

  /// The panel objects, built on creation (hidden while no ad is up).
  SceneObject* panel() const { return panel_.get(); }
  Text* label() const { return label_.get(); }
  Button* closeButton() const { return close_.get(); }

  /// Builds the panel under this object.
  void OnCreate() override;
  /// Mirrors AdService::Global().panel(); rewrites the text only when the shown second changes.
  void OnLateFrame() override;

 private:
  Ref<SceneObject> panel_;
  Ref<Text> label_;
  Ref<Button> close_;
  AdPanelKind shown_kind_ = AdPanelKind::None;
  int shown_seconds_ = -1;
  bool label_text_stale_ = true;
};

}  // namespace hg
