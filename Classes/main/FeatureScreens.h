#pragma once
// The campaign, task, arena and chat panels as the main screen and the
// scripting facade command them, on the panel handed in when it is of that
// class, else on the open one; none and the call does nothing. The shell
// installs the answers.
#include <string>

class Panel;
namespace csvrBattle {
class ActivityEnd;
}

namespace mainscreen {

class FeatureScreens {
  public:
    virtual ~FeatureScreens() = default;
    // The stage entry: the open one closed; the one handed in on a stage.
    virtual void closeEnterBattleTips() {}
    // Whether the castle war's map is the open scene's panel.
    virtual bool castleWarMapOpen() { return false; }
    virtual void enterBattleTipsSetPassId(Panel*, int, int) {}
    // The next-chapter pop-ups, and the open elite list on a chapter.
    virtual void showNextRewardMapLayer(int, bool) {}
    virtual void showNextMapLayer(bool) {}
    virtual void elitePassUpdateLayer(int) {}
    // A task's go-to: the entry type of the open feature panel of that name
    // (nothing when none is open or it keeps none); the open solo battle's.
    virtual void featureSetEnterType(const std::string& /*panel*/, int /*type*/) {}
    // A task's go-to to the robbing: the open rob main panel marked as
    // opened from a task.
    virtual void robInfoSetFromTask() {}
    virtual void soloBattleSetEnterType(int) {}
    // The task panel handed in: a tab; an open task or reward panel's base
    // info and list.
    virtual void taskPanelClick(Panel*, int) {}
    virtual void featurePanelRefresh(Panel*) {}
    // The solo battle's end.
    virtual void showUnitFightFinishLayer(const csvrBattle::ActivityEnd&) {}
    // The chat bubble handed in: its new-message animation.
    virtual void chatBubblePlayNewMsgAni(Panel*) {}
};

FeatureScreens& featureScreens();
void setFeatureScreens(FeatureScreens* screens);

}  // namespace mainscreen
