#pragma once
// The action bar over the bag list or the equipment list (layout
// "BagListSmallControl") for the picked item: use, sell, forge and close, or,
// while the equipment list chooses for a hero, back and sure. It stays a
// child of the list that made it (tag 88) and takes every touch that begins
// on it. Main thread.
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

class ItemBtnsPanel : public CCBIPanel {
    ZOV_PANEL(ItemBtnsPanel, CCBIPanel)

  public:
    static constexpr int kBagStyle = 0;
    static constexpr int kForgeStyle = 1;
    static constexpr int kChooseStyle = 2;
    static constexpr int kPanelZ = 1000;

    ItemBtnsPanel();
    ~ItemBtnsPanel() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void refreshView() override {}
    bool ccTouchBegan(engine::Touch* touch) override;

    virtual uint64_t getItemId() const { return _itemId; }
    virtual void setItemId(uint64_t id) { _itemId = id; }
    void updatePanelStyle(int style);
    bool ableToUse() const;
    bool ableToSell() const;
    bool ableToForg() const;

    void clickClose();
    void clickUse();
    void clickForg();
    void clickSell();
    void clickSure();
    void clickBack();

    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    void button(void (ItemBtnsPanel::*action)()) { (this->*action)(); }
    void clickClose(engine::Ref*, unsigned) { button(&ItemBtnsPanel::clickClose); }
    void clickUse(engine::Ref*, unsigned) { button(&ItemBtnsPanel::clickUse); }
    void clickForg(engine::Ref*, unsigned) { button(&ItemBtnsPanel::clickForg); }
    void clickSell(engine::Ref*, unsigned) { button(&ItemBtnsPanel::clickSell); }
    void clickSure(engine::Ref*, unsigned) { button(&ItemBtnsPanel::clickSure); }
    void clickBack(engine::Ref*, unsigned) { button(&ItemBtnsPanel::clickBack); }

    uint64_t _itemId = 0;
    engine::Node* _useBtn = nullptr;
    engine::Node* _forgBtn = nullptr;
    engine::Node* _sellBtn = nullptr;
    engine::Node* _closeBtn = nullptr;
    engine::Node* _backBtn = nullptr;
    engine::Node* _sureBtn = nullptr;
    engine::Node* _useWriting = nullptr;
    engine::Node* _forgWriting = nullptr;
    engine::Node* _sellWriting = nullptr;
    engine::Node* _backWriting = nullptr;
    engine::Node* _sureWriting = nullptr;
    engine::Node* _forgIcon = nullptr;
    engine::Node* _touchLayer = nullptr;
    ui::PanelBinding _members;
};

// Where the use and sell panels go: the open bag panel, else the open
// equipment list; null when neither is open.
engine::Node* itemPanelHost();
