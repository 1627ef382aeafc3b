#pragma once
// The popup of a piece just combined from fragments (layout "NewEquipGet", on
// the top UI layer): the piece's head and its name in its quality's colours.
// The open list makes it for a combining reply that succeeded.
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

class HeroHeader;

class NewEquipGetPanel : public CCBIPanel {
    ZOV_PANEL(NewEquipGetPanel, CCBIPanel)

  public:
    NewEquipGetPanel();
    ~NewEquipGetPanel() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onEnter() override;
    // Takes every touch that reaches it while shown.
    void refreshView() override;
    virtual uint32_t getBaseId() const { return _baseId; }
    virtual void setBaseId(uint32_t id) { _baseId = id; }
    void updateBaseInfo();
    void clickClose();
    void clickClose(engine::Ref* /*sender*/, unsigned /*event*/) { clickClose(); }

    HeroHeader* getHead() const { return _head; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    uint32_t _baseId = 0;
    HeroHeader* _head = nullptr;  // retained, made on the first draw
    engine::Node* _icon = nullptr;
    engine::Node* _itemName = nullptr;
    ui::PanelBinding _members;  // the layout members above (retained), by name
};
