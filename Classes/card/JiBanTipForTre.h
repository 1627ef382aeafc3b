#pragma once
// The tip the treasure details show for a hero bonded to the treasure
// (layout "jiBanTreasureTips"): the hero's head, a title, the bond's name
// and its description. Made once by its owner and refilled each time. Main
// thread.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"
#include "TreasureBondTip.h"

class HeroHeader;

class JiBanTipForTre : public CCBIPanel, public item::TreasureBondTip {
    ZOV_PANEL(JiBanTipForTre, CCBIPanel)

  public:
    JiBanTipForTre();
    ~JiBanTipForTre() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

    void updateBaseInfo(uint32_t heroId, const std::string& title, const std::string& name,
                        const std::string& description) override;
    // Its button does nothing.
    void buttonCallback(engine::Ref* /*sender*/, unsigned /*event*/) {}

    HeroHeader* getHeader() const { return _header; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    engine::Node* _title = nullptr;
    engine::Node* _itemDesc = nullptr;
    engine::Node* _itemName = nullptr;
    engine::Node* _icon = nullptr;
    ui::PanelBinding _members;
    HeroHeader* _header = nullptr;  // retained once made
};
