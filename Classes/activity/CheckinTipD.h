#pragma once
// The make-up popup: its cost, the make-ups left and the offers that apply.
//
// Part of the monthly sign-in: the calendar asks for the month when it is
// created and redraws from the sign-in store while on screen; the popups show
// what they were given and are not redrawn by later replies. A button's
// meaning is its tag in the one "buttonCallback".
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"
#include "massive.pb.h"

namespace engine {
class LabelTTF;
}  // namespace engine

class CheckinTipD : public CCBIPanel {
    ZOV_PANEL(CheckinTipD, CCBIPanel)

  public:
    CheckinTipD();

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void initLayerData(const massive::ResponseSignInTimesCmd& offer);
    void buttonCallback(engine::Ref* sender, unsigned event);
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  protected:
    massive::ResponseSignInTimesCmd _offer;

  private:
    engine::Node* _userCardNode = nullptr;
    engine::Node* _buyCardNode = nullptr;
    engine::Node* _buyVipNode = nullptr;
    engine::Node* _diamondNode = nullptr;
    engine::LabelTTF* _diamondNumLabel = nullptr;
    engine::LabelTTF* _allDiamondNumLabel = nullptr;
    engine::LabelTTF* _buyTimesLabel = nullptr;
    engine::LabelTTF* _vipStrLabel = nullptr;
    engine::LabelTTF* _vipTimesLabel = nullptr;
    engine::LabelTTF* _tipsLabel = nullptr;
    ui::PanelBinding _members;
};
