/*
 * Builds a hidden ad panel once, then each late frame copies the ad service's panel state onto it.
 * Data flows one way, from the service to the UI; the close button is the way back, and it only
 * asks the service to close. The hiding follows in a later update, when the state reads as not
 * visible.
 */
#include "core/services/ad_panel_view.h"

#include <cmath>

#include "core/scene/engine.h"
#include "core/services/ad_service.h"
#include "core/ui/button.h"
#include "core/ui/canvas.h"
#include "core/ui/image.h"
#include "core/ui/text.h"
#include "core/ui/ui_rect.h"

namespace hg {
namespace {

void Stretch(SceneObject& object) {
  UiRect& rect = UiRect::Of(object);
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 1};
  rect.sizeDelta = {0, 0};
}

std::string PanelText(const AdPanelState& state) {
  if (state.kind == AdPanelKind::RewardedVideo) {
    // Rounded up, so 4.2 seconds left reads 5 and the countdown does not show 0 while time
    // remains.
    const int left = static_cast<int>(std::ceil(state.seconds_left));
    return "Video by " + state.advertiser + "\nReward in " + std::to_string(left) + " s";
  }
  return "Ad by " + state.advertiser;
}

}  // namespace

void AdPanelView::OnCreate() {
  Engine& e = engine();
  SceneObject& panel = e.CreateObject("AdPanel", &sceneObject());
  panel.Add<Canvas>()->sortingOrder = kSortingOrder;
  Stretch(panel);
  panel.Add<Image>()->color = Rgba(0, 0, 0, 0.92f);  // also swallows pointer hits

  SceneObject& label = e.CreateObject("AdText", &panel);
  Stretch(label);
  Text* text = label.Add<Text>();
  text->fontSize = 40;
  text->alignment = TextAlign::MiddleCenter;
  text->color = Rgba::white();
  // The label covers the whole panel, so it must not take pointer hits meant for the close button.
  text->raycastTarget = false;

  SceneObject& close = e.CreateObject("AdClose", &panel);
  UiRect& rect = UiRect::Of(close);
  // Anchors and pivot share the corner (1, 1), so the negative offset moves the button 20 units
  // inwards.
  rect.anchorMin = rect.anchorMax = rect.pivot = {1, 1};
  rect.anchoredPosition = {-20, -20};
  rect.sizeDelta = {80, 80};
  close.Add<Image>();
  Button* button = close.Add<Button>();
  SceneObject& cross = e.CreateObject("AdCloseText", &close);
  Stretch(cross);
  Text* x = cross.Add<Text>();
  x->text = "X";
  x->fontSize = 48;
  x->alignment = TextAlign::MiddleCenter;
  x->raycastTarget = false;
  // The service is looked up at the click, not captured here, so a service installed later by
  // SwapGlobal gets the call.
  button->onClick.AddListener([] { AdService::Global().ClosePanel(); });

  panel_ = &panel;
  label_ = text;
  close_ = button;
  // Hidden last, once the whole tree exists; OnLateFrame activates it when an ad is up.
  panel.SetActive(false);
}

void AdPanelView::OnLateFrame() {
  SceneObject* panel = panel_.get();
  if (panel == nullptr) return;
  const AdPanelState& state = AdService::Global().panel();
  // The flag is compared first so SetActive runs only on a real change, not every frame.
  if (panel->activeFlag() != state.visible()) panel->SetActive(state.visible());
  if (!state.visible()) {
    label_text_stale_ = true;  // the next ad may have another advertiser
    return;
  }
  if (Button* button = close_.get()) {
    if (button->sceneObject().activeFlag() != state.can_close) {
      button->sceneObject().SetActive(state.can_close);
    }
  }
  // Rebuilt only when the shown second or the ad changes: no allocation in between.
  const int seconds = static_cast<int>(std::ceil(state.seconds_left));
  if (state.kind == shown_kind_ && seconds == shown_seconds_ && !label_text_stale_) return;
  shown_kind_ = state.kind;
  shown_seconds_ = seconds;
  label_text_stale_ = false;
  if (Text* label = label_.get()) label->text = PanelText(state);
}

}  // namespace hg
