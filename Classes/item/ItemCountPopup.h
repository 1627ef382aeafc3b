#pragma once
// What the bag's sell and use pop-ups share: one stack of the bag, the count
// to act on (kept in the bag store, stepped within 1 and the stack's `num`),
// the attribute pairs of a treasure, the item's icon, and the buttons close,
// minus, plus, max and sure. Main thread.
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "ItemDrawing.h"
#include "PanelBinding.h"

class ItemCountPopup : public CCBIPanel {
  public:
    static constexpr int kIconTag = 555;

    // `source`: the file the shared members' assertion lines name.
    explicit ItemCountPopup(const char* source);
    ~ItemCountPopup() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

    virtual uint64_t getItemId() const { return _itemId; }
    virtual void setItemId(uint64_t id) { _itemId = id; }

    void clickClose();
    // One less, down to 1.
    void clickPlus();
    // One more, up to the stack's `num`.
    void clickAdd();
    // The whole stack.
    void clickMax();
    virtual void clickSure() = 0;

    engine::Node* getMember(const std::string& name) const { return _shared.find(name); }

  protected:
    // The count in the bag store, and showing it with the count held.
    virtual int count() const = 0;
    virtual void setCount(int count) = 0;
    virtual void showCounts() = 0;

    // Minus and plus repeat while held.
    void repeatWhileHeld();
    // The item's icon on the icon layer, made on first use.
    void showIcon();

    uint64_t _itemId = 0;
    engine::Node* _itemName = nullptr;
    engine::Node* _hasNum = nullptr;
    engine::Node* _addBtn = nullptr;
    engine::Node* _plusBtn = nullptr;
    engine::Node* _name[item::kAttributePairs] = {};
    engine::Node* _num[item::kAttributePairs] = {};
    engine::Node* _equipLayer = nullptr;
    engine::Node* _otherLayer = nullptr;
    engine::Node* _qualityFrame = nullptr;
    engine::Node* _adjustIconLayer = nullptr;

  private:
    void button(void (ItemCountPopup::*action)()) { (this->*action)(); }
    void clickClose(engine::Ref*, unsigned) { button(&ItemCountPopup::clickClose); }
    void clickPlus(engine::Ref*, unsigned) { button(&ItemCountPopup::clickPlus); }
    void clickAdd(engine::Ref*, unsigned) { button(&ItemCountPopup::clickAdd); }
    void clickMax(engine::Ref*, unsigned) { button(&ItemCountPopup::clickMax); }
    void clickSure(engine::Ref*, unsigned) { button(&ItemCountPopup::clickSure); }

    ui::PanelBinding _shared;
};

// The bag's pop-ups closing: the action bar closes and the selection of the
// bag and the equipment list is released.
void closeItemPopup(engine::Node* popup);
