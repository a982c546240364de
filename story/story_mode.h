#pragma once
// A short scripted exchange between two speakers, A and B, played line by line in their
// dialog boxes; when it is over both boxes close and the next button shows.

#include <cstdint>
#include <string>

#include "core/events/scene_event.h"
#include "core/scene/game_component.h"

namespace hg {

class Text;

/// Driven by scene wiring only: `onStartEvnt` (or a button) calls StartDialog.
///
/// Script N (`dialogNumber` 1 to 5) shows A1, B1, A2, B2, ... up to BN, each for `delayTime`
/// seconds of real time, so a paused game keeps playing its dialog. Any other `dialogNumber`
/// plays nothing. A dialog routine ends early (without closing the boxes or showing
/// `nextBtn`) when the component's object is deactivated or destroyed. Starting a script while
/// one runs runs both side by side.
///
/// The lines are written into `dialogTxtA` / `dialogTxtB` as they are; fitting them into their
/// boxes is the text elements' work (wrapping is set on them in the scene data).
class StoryMode : public GameComponent {
 public:
  /// Which script plays, 1 to 5.
  int32_t dialogNumber = 0;
  std::string dialog_A_Text_1;
  std::string dialog_B_Text_1;
  std::string dialog_A_Text_2;
  std::string dialog_B_Text_2;
  std::string dialog_A_Text_3;
  std::string dialog_B_Text_3;
  std::string dialog_A_Text_4;
  std::string dialog_B_Text_4;
  std::string dialog_A_Text_5;
  std::string dialog_B_Text_5;
  /// Real seconds each line stays on screen; read afresh at every line.
  float delayTime = 3;
  Ref<SceneObject> dialogBoxA;
  Ref<SceneObject> dialogBoxB;
  Ref<Text> dialogTxtA;
  Ref<Text> dialogTxtB;
  /// Shown when the exchange is over; never hidden here.
  Ref<SceneObject> nextBtn;
  /// Invoked each time the component is enabled, after both boxes are hidden.
  SceneEvent onStartEvnt;

  /// Hides box B, then box A, then invokes `onStartEvnt`. Leaves `nextBtn` as it is.
  void OnEnabled() override;

  /// Starts the script `dialogNumber` selects as a routine of this component; its first line
  /// shows inside this call. Numbers outside 1..5 do nothing.
  void StartDialog();

  /// A new, not yet started dialog routine for script 1 (A1, B1).
  Routine OneDialogs();
  /// Script 2: A1 to B2.
  Routine TwoDialog();
  /// Script 3: A1 to B3.
  Routine ThreeDialog();
  /// Script 4: A1 to B4.
  Routine FourDialog();
  /// Script 5: A1 to B5.
  Routine FiveDialog();

  /// Speaker A's line `i` (1 to 5); an empty string outside that range.
  const std::string& LineA(int i) const;
  /// Speaker B's line `i` (1 to 5); an empty string outside that range.
  const std::string& LineB(int i) const;

 private:
  /// The routine of every script: `lines` lines of each speaker, alternating, then the close.
  Routine Dialog(int lines);
  /// One step of the exchange: box B's change first, then box A's, then the text.
  void ShowLine(bool speaker_a, const std::string& line);
};

}  // namespace hg
