#pragma once

#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

// The confirmation of a paid gem draw ("gachaQueRen"): its question and
// cost; sure (tag 1) sends the draw, cancel (tag 2) closes.
class GachaQueRen : public CCBIPanel {
    ZOV_PANEL(GachaQueRen, CCBIPanel)

  public:
    GachaQueRen();
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onCreate() override;
    void onEnter() override;
    void refreshView() override;
    // Which draw it confirms: 2 one draw, 3 eleven.
    virtual void setGachaType(int type) { _gachaType = type; }
    int getGachaType() const { return _gachaType; }
    static constexpr int kSureTag = 1;
    static constexpr int kCancelTag = 2;
    void buttonCallback(engine::Ref* sender, unsigned event);
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    engine::Node* _titleLabel = nullptr;  // retained
    engine::Node* _moneyNum = nullptr;    // retained
    ui::PanelBinding _members;
    int _gachaType = 0;
};
