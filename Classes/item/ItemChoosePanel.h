#pragma once
// The choose-one box of a type-33 item (layout "itemChoose"): up to four
// items of its `droplistchoose` row. Opened to show (use type 0: confirm
// closes), from the bag to use (1: confirm asks for a choice, type 2), and in
// type 2 a touched entry is marked and confirm sends `msg::UseItem` with the
// chosen item. Main thread.
#include <cstdint>
#include <string>
#include <vector>

#include "CCBIPanel.h"
#include "PanelBinding.h"

class HeroHeader;

class ItemChoosePanel : public CCBIPanel {
    ZOV_PANEL(ItemChoosePanel, CCBIPanel)

  public:
    static constexpr int kEntries = 4;
    static constexpr int kShowOnly = 0;
    static constexpr int kShowToUse = 1;
    static constexpr int kChoose = 2;

    ItemChoosePanel();
    ~ItemChoosePanel() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onEnter() override;
    void refreshView() override;

    virtual unsigned getBaseId() const { return _baseId; }
    virtual void setBaseId(unsigned itemId) { _baseId = itemId; }
    virtual uint64_t getThisId() const { return _thisId; }
    virtual void setThisId(uint64_t id) { _thisId = id; }
    virtual int getUseType() const { return _useType; }
    virtual void setUseType(int type) { _useType = type; }
    int getSelectIndex() const { return _selectIndex; }

    // Lists the box's choices.
    virtual void updateBaseInfo();
    void updateSelectInfo();
    // An entry (1-4, the entry button's tag).
    void clickItem(int entry);
    void clickSure();
    void clickClose();

    HeroHeader* icon(int k) const { return k >= 0 && k < kEntries ? _itemIcons[k] : nullptr; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    std::vector<std::string> choices() const;
    void clickItem(engine::Ref* sender, unsigned event);
    void clickSure(engine::Ref*, unsigned) { clickSure(); }
    void clickClose(engine::Ref*, unsigned) { clickClose(); }

    unsigned _baseId = 0;
    uint64_t _thisId = 0;
    int _useType = kShowOnly;
    int _selectIndex = 0;
    HeroHeader* _itemIcons[kEntries] = {};  // retained
    engine::Node* _btnWriting = nullptr;
    engine::Node* _desc = nullptr;
    engine::Node* _title = nullptr;
    engine::Node* _item[kEntries] = {};
    engine::Node* _btn[kEntries] = {};
    engine::Node* _select[kEntries] = {};
    ui::PanelBinding _members;
};
