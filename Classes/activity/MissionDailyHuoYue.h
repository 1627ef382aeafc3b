/*
 * Declares a small result panel that keeps two numbers and shows them in one label.
 */
#pragma once
// What a claimed daily mission gave ("missionDailyHuoYue"): the vitality and
// the experience; tag 1 closes it.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class LabelTTF;
}  // namespace engine

class MissionDailyHuoYue : public CCBIPanel {
    ZOV_PANEL(MissionDailyHuoYue, CCBIPanel)

  public:
    MissionDailyHuoYue();
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    // "buttonCallback".
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void refreshView() override;
    // Stores both numbers and redraws the title.
    void updatebaseInfo(int vitality, int experience);
    int getHuoYueNum() const { return _huoYueNum; }
    // Changes the stored number alone; the title keeps its old text until refreshView runs.
    void setHuoYueNum(int value) { _huoYueNum = value; }
    int getExpNum() const { return _expNum; }
    void setExpNum(int value) { _expNum = value; }
    // The text now in the label, or an empty string while no label is bound.
    std::string titleText() const;
    void buttonCallback(engine::Ref* sender, unsigned event);

  private:
    int _huoYueNum = 0;
    int _expNum = 0;
    engine::LabelTTF* _title = nullptr;  // retained
    // Maps the layout name of the title to _title; both resolver steps for members go through it
    // first.
    ui::PanelBinding _members;
};
