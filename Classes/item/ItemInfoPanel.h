#pragma once
// The tips of one item kind (layout "itemIconTips"): name in its quality's
// colours, the description or the equipment attributes (six pairs at most)
// and forge badge, and an item icon made once; any touch on it closes it.
// Main thread.
#include <string>

#include "CCBIPanel.h"
#include "ItemDrawing.h"
#include "PanelBinding.h"

class ItemInfoPanel : public CCBIPanel {
    ZOV_PANEL(ItemInfoPanel, CCBIPanel)

  public:
    static constexpr int kIconTag = 555;

    ItemInfoPanel();
    ~ItemInfoPanel() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    void onEnter() override;
    void refreshView() override;
    bool ccTouchBegan(engine::Touch* touch) override;

    virtual unsigned getTableId() const { return _tableId; }
    virtual void setTableId(unsigned tableId) { _tableId = tableId; }
    virtual int getItemNum() const { return _itemNum; }
    virtual void setItemNum(int num) { _itemNum = num; }

    // Fills the pop-up from the item's row.
    virtual void updateBaseInfo();
    void updateEquipInfo();
    void updateOtherItemInfo();

    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    unsigned _tableId = 0;
    int _itemNum = 1;
    engine::Node* _itemName = nullptr;
    engine::Node* _itemDesc = nullptr;
    engine::Node* _name[item::kAttributePairs] = {};
    engine::Node* _num[item::kAttributePairs] = {};
    engine::Node* _equipLayer = nullptr;
    engine::Node* _otherLayer = nullptr;
    engine::Node* _forgeLevel = nullptr;
    engine::Node* _adjustIconLayer = nullptr;
    ui::PanelBinding _members;
};
