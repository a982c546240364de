/*
 * Plays a scripted exchange by alternating two dialog boxes on real-time waits. Enabling prepares
 * the text buffers, hides both boxes and fires the start event; StartDialog then picks a script by
 * number, and the five script methods differ only in the line count they hand to Dialog. Dialog
 * fetches each text with LineA or LineB and passes it to ShowLine, then closes the boxes and shows
 * the next button.
 */
#include "story/story_mode.h"

#include <algorithm>

#include "core/ui/text.h"

namespace hg {
namespace {

void SetShown(const Ref<SceneObject>& object, bool shown) {
  if (SceneObject* o = object.get()) o->SetActive(shown);
}

// Room for the speaker's longest line, so the lines of a dialog are shown without allocating.
void ReserveLines(const Ref<Text>& box, const std::string& (StoryMode::*line)(int) const,
                  const StoryMode& story) {
  Text* text = box.get();
  if (text == nullptr) return;
  size_t longest = 0;
  // All five lines count, not only those of the selected script, so changing dialogNumber later
  // needs no new reserve.
  for (int i = 1; i <= 5; ++i) longest = std::max(longest, (story.*line)(i).size());
  text->text.reserve(longest);
}

}  // namespace

void StoryMode::OnEnabled() {
  ReserveLines(dialogTxtA, &StoryMode::LineA, *this);
  ReserveLines(dialogTxtB, &StoryMode::LineB, *this);
  // Hidden before the event fires: a handler that calls StartDialog shows box A within the call,
  // and hiding afterwards would close it.
  SetShown(dialogBoxB, false);
  SetShown(dialogBoxA, false);
  onStartEvnt.Fire();
}

void StoryMode::StartDialog() {
  switch (dialogNumber) {
    case 1:
      StartRoutine(OneDialogs());
      break;
    case 2:
      StartRoutine(TwoDialog());
      break;
    case 3:
      StartRoutine(ThreeDialog());
      break;
    case 4:
      StartRoutine(FourDialog());
      break;
    case 5:
      StartRoutine(FiveDialog());
      break;
    default:
      break;
  }
}

Routine StoryMode::OneDialogs() {
  return Dialog(1);
}
Routine StoryMode::TwoDialog() {
  return Dialog(2);
}
Routine StoryMode::ThreeDialog() {
  return Dialog(3);
}
Routine StoryMode::FourDialog() {
  return Dialog(4);
}
Routine StoryMode::FiveDialog() {
  return Dialog(5);
}

const std::string& StoryMode::LineA(int i) const {
  // Static, because the method returns a reference that has to outlive the call.
  static const std::string kNone;
  switch (i) {
    case 1:
      return dialog_A_Text_1;
    case 2:
      return dialog_A_Text_2;
    case 3:
      return dialog_A_Text_3;
    case 4:
      return dialog_A_Text_4;
    case 5:
      return dialog_A_Text_5;
    default:
      return kNone;
  }
}

const std::string& StoryMode::LineB(int i) const {
  static const std::string kNone;
  switch (i) {
    case 1:
      return dialog_B_Text_1;
    case 2:
      return dialog_B_Text_2;
    case 3:
      return dialog_B_Text_3;
    case 4:
      return dialog_B_Text_4;
    case 5:
      return dialog_B_Text_5;
    default:
      return kNone;
  }
}

Routine StoryMode::Dialog(int lines) {
  // With lines at 2 and a delayTime of 3 this shows A1, B1, A2, B2 for 3 seconds each, closing
  // after 12.
  for (int i = 1; i <= lines; ++i) {
    ShowLine(true, LineA(i));
    co_await WaitRealSeconds{delayTime};
    ShowLine(false, LineB(i));
    co_await WaitRealSeconds{delayTime};
  }
  SetShown(dialogBoxB, false);
  SetShown(dialogBoxA, false);
  SetShown(nextBtn, true);
}

void StoryMode::ShowLine(bool speaker_a, const std::string& line) {
  SetShown(dialogBoxB, !speaker_a);
  SetShown(dialogBoxA, speaker_a);
  if (Text* text = (speaker_a ? dialogTxtA : dialogTxtB).get()) text->text = line;
}

}  // namespace hg
