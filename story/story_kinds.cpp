/*
 * Tells the type registry which members of the story components scene data can name: values
 * through Field, values kept by the code itself through State, and calls for scene wiring through
 * Op. RegisterStoryKinds opens a folder scope and then runs one function per group of components,
 * each filling the registry it is handed. The quoted names are what scene data refers to, so a
 * renamed C++ member has to keep its string.
 */
#include "story/story_kinds.h"

#include "core/ui/text.h"

#include "story/color_change.h"
#include "story/hint_canvas.h"
#include "story/hint_screen.h"
#include "story/mission_manager.h"
#include "story/story_mode.h"
#include "story/task_counter.h"
#include "story/time_clock.h"

namespace hg {

// A struct rather than free functions, because MissionManager and TaskCounter name it as a friend;
// that is what lets it take the address of their private selectedVehIndex and counter.
struct StoryKindsRegistration {
  static void StoryModeKind(TypeRegistry& r) {
    using S = StoryMode;
    // OneDialogs .. FiveDialog return a routine that is not started; wiring reaches the
    // scripts through StartDialog.
    r.Component<S>("StoryMode")
        .Doc(
            "A short scripted exchange between two speakers, A and B, played line by line in their "
            "dialog boxes.")
        .Field("dialogNumber", &S::dialogNumber)
        .Field("dialog_A_Text_1", &S::dialog_A_Text_1)
        .Field("dialog_B_Text_1", &S::dialog_B_Text_1)
        .Field("dialog_A_Text_2", &S::dialog_A_Text_2)
        .Field("dialog_B_Text_2", &S::dialog_B_Text_2)
        .Field("dialog_A_Text_3", &S::dialog_A_Text_3)
        .Field("dialog_B_Text_3", &S::dialog_B_Text_3)
        .Field("dialog_A_Text_4", &S::dialog_A_Text_4)
        .Field("dialog_B_Text_4", &S::dialog_B_Text_4)
        .Field("dialog_A_Text_5", &S::dialog_A_Text_5)
        .Field("dialog_B_Text_5", &S::dialog_B_Text_5)
        .Field("delayTime", &S::delayTime)
        .Field("dialogBoxA", &S::dialogBoxA)
        .Field("dialogBoxB", &S::dialogBoxB)
        .Field("dialogTxtA", &S::dialogTxtA)
        .Field("dialogTxtB", &S::dialogTxtB)
        .Field("nextBtn", &S::nextBtn)
        .Field("onStartEvnt", &S::onStartEvnt)
        .Op("StartDialog", &S::StartDialog);
  }

  static void MissionManagerKind(TypeRegistry& r) {
    using M = MissionManager;
    // selectedVehIndex is State because OnFirstFrame overwrites it with the prefs value before the
    // spawn uses it, so a number from the scene would have no effect.
    r.Component<M>("MissionManager")
        .Doc("The level's mission frame.")
        .State("selectedVehIndex", &M::selectedVehIndex)
        .Field("spawnLocation", &M::spawnLocation)
        .Field("crashAnimation", &M::crashAnimation)
        .Field("player", &M::player)
        .Field("crashedHeli", &M::crashedHeli)
        .Field("firstAidBox", &M::firstAidBox)
        .Op("OnLevel_1_CrahAnim", &M::OnLevel_1_CrahAnim)
        .Op("OnLevel_1_GamePlay", &M::OnLevel_1_GamePlay);
  }

  static void TaskCounterKind(TypeRegistry& r) {
    using T = TaskCounter;
    // counter starts at 0 for each component and is changed only by killCounterFun, so it is
    // State; the text it writes to is a Field the scene has to connect.
    r.Component<T>("TaskCounter")
        .Doc("Counts the level's kills towards five.")
        .Field("killCounter", &T::killCounter)
        .State("counter", &T::counter)
        .Op("killCounterFun", &T::killCounterFun);
  }

  static void TimeClockKind(TypeRegistry& r) {
    using T = TimeClock;
    // There is no Op since the clock's own frame hooks drive it. With once set in the scene, the
    // clock counts its initial timeLeft down but is neither reset to totalTime nor able to end the
    // game.
    r.Component<T>("TimeClock")
        .Doc("The level's time limit, counted down on screen.")
        .Field("totalTime", &T::totalTime)
        .Field("timeLeft", &T::timeLeft)
        .Field("once", &T::once)
        .Field("timerText", &T::timerText);
  }

  static void HintKinds(TypeRegistry& r) {
    using H = HintCanvas;
    r.Component<H>("HintCanvas")
        .Doc("The hint and task list of a level.")
        .Field("headerText", &H::headerText)
        .Field("TaskStatusText", &H::TaskStatusText)
        .Field("hintText", &H::hintText)
        .Field("hintBtn", &H::hintBtn)
        .Field("currentHint", &H::currentHint)
        .Field("totalTask", &H::totalTask)
        .Field("hintTextString", &H::hintTextString)
        .Op("InatializingValues", &H::InatializingValues)
        .Op("ShowHint", &H::ShowHint)
        .Op("WatchVideoForHint", &H::WatchVideoForHint)
        .Op("TaskedCompleted", &H::TaskedCompleted);
    using C = ColorChange;
    r.Component<C>("ColorChange")
        .Doc("One entry of a hint list.")
        .State("myColor", &C::myColor)
        .Field("taskNum", &C::taskNum)
        .Op("ChangeMyColor", &C::ChangeMyColor);
    using S = HintScreen;
    r.Component<S>("HintScreen")
        .Doc("The hint shop.")
        .Field("outOfCash", &S::outOfCash)
        .Field("currency", &S::currency)
        .Field("hints", &S::hints)
        .Op("WantHint", &S::WantHint)
        .Op("WatchRewardedVideo10Cash", &S::WatchRewardedVideo10Cash);
  }
};

void RegisterStoryKinds(TypeRegistry& registry) {
  // Everything registered below belongs to this folder in the kind reference.
  const TypeRegistry::FolderScope folder(registry, "story");
  // These run while folder is alive; it must be a named local, since a temporary would end its
  // scope before the first call.
  StoryKindsRegistration::StoryModeKind(registry);
  StoryKindsRegistration::MissionManagerKind(registry);
  StoryKindsRegistration::TaskCounterKind(registry);
  StoryKindsRegistration::TimeClockKind(registry);
  StoryKindsRegistration::HintKinds(registry);
}

}  // namespace hg
