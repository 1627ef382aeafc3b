#pragma once
// Using some of a bag stack (layout "BagUse"): the item, its description or
// treasure attributes, the count held and the count to use (kept in the bag
// store's `useNum`, 1 on every entry, within 1 and the stack's `num`), and
// the use request; the rename item opens the rename panel instead. A gone
// item makes every action only close. Main thread.
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "ItemDrawing.h"
#include "PanelBinding.h"
#include "engine/core/Color.h"

class UseItemPanel : public CCBIPanel {
    ZOV_PANEL(UseItemPanel, CCBIPanel)

  public:
    static constexpr unsigned kRenameItem = 9985;
    static constexpr int kIconTag = 555;

    UseItemPanel();
    ~UseItemPanel() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onEnter() override;
    void refreshView() override;

    virtual uint64_t getItemId() const { return _itemId; }
    virtual void setItemId(uint64_t id) { _itemId = id; }
    static engine::Color3B getColorByNum(int grade);

    void clickClose();
    void clickPlus();
    void clickAdd();
    void clickMax();
    void clickSure();

    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    void fill();
    void updateCounts();
    void button(void (UseItemPanel::*action)()) { (this->*action)(); }
    void clickClose(engine::Ref*, unsigned) { button(&UseItemPanel::clickClose); }
    void clickPlus(engine::Ref*, unsigned) { button(&UseItemPanel::clickPlus); }
    void clickAdd(engine::Ref*, unsigned) { button(&UseItemPanel::clickAdd); }
    void clickMax(engine::Ref*, unsigned) { button(&UseItemPanel::clickMax); }
    void clickSure(engine::Ref*, unsigned) { button(&UseItemPanel::clickSure); }

    uint64_t _itemId = 0;
    engine::Node* _itemName = nullptr;
    engine::Node* _itemDesc = nullptr;
    engine::Node* _useNum = nullptr;
    engine::Node* _hasNum = nullptr;
    engine::Node* _name[item::kAttributePairs] = {};
    engine::Node* _num[item::kAttributePairs] = {};
    engine::Node* _addBtn = nullptr;
    engine::Node* _plusBtn = nullptr;
    engine::Node* _equipLayer = nullptr;
    engine::Node* _otherLayer = nullptr;
    engine::Node* _adjustIconLayer = nullptr;
    engine::Node* _qualityFrame = nullptr;
    engine::Node* _forgeLevel = nullptr;
    ui::PanelBinding _members;
};

// The bag's pop-ups closing: the action bar closes and the selection of the
// bag and the equipment list is released.
void closeItemPopup(engine::Node* popup);
