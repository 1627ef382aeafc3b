/*
 * Keeps an item id and a count beside the nodes that display them. The setters only store their
 * value, so a change shows after the next updateItemInfo call, and setting both before one call
 * paints them together.
 */
#pragma once
// One obtained item (layout "BagGetCell"): picture, quality frame and count
// of an item id. Main thread.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

class SingleGetItem : public CCBIPanel {
    ZOV_PANEL(SingleGetItem, CCBIPanel)

  public:
    SingleGetItem();
    ~SingleGetItem() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    void onEnter() override;
    void refreshView() override {}

    virtual unsigned getBaseId() const { return _baseId; }
    virtual void setBaseId(unsigned baseId) { _baseId = baseId; }
    virtual int getNum() const { return _num; }
    virtual void setNum(int num) { _num = num; }
    void updateItemInfo();

    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    unsigned _baseId = 0;
    int _num = 0;
    // Null until the layout's members are assigned, so updateItemInfo belongs after the layout is
    // loaded.
    engine::Node* _itemFrame = nullptr;
    engine::Node* _itemIcon = nullptr;
    engine::Node* _itemNum = nullptr;
    ui::PanelBinding _members;
};
