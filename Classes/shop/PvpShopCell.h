#pragma once
// One goods row of the older arena shop (layout "PvpItemPanel"): the item
// icon, name in its quality's colours, kind, up to four equipment attributes
// with their icons or the description, price and currency and the sold mark;
// an unsold row lights while touched. It claims no touches: the list does.
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

class SingleItemIcon;

namespace engine {
class Sprite;
}

class PvpShopCell : public CCBIPanel {
    ZOV_PANEL(PvpShopCell, CCBIPanel)

  public:
    static constexpr int kLines = 4;

    PvpShopCell();

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    bool ccTouchBegan(engine::Touch* /*touch*/) override { return false; }
    virtual uint64_t getItemId() const { return _itemId; }
    virtual void setItemId(uint64_t id) { _itemId = id; }
    void updatePanelBaseInfo();
    // The row's background while touched and after; sold rows keep theirs.
    void lightBackground();
    void unLightBackground();
    // The attribute icon of an index of the equipment's attribute map.
    static std::string getResByName(int index);

    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    void updateEquipInfo(unsigned itemId);
    bool sold() const;

    uint64_t _itemId = 0;
    engine::Node* _itemName = nullptr;
    engine::Node* _itemType = nullptr;
    engine::Node* _typeWriting = nullptr;
    engine::Node* _otherDesc = nullptr;
    engine::Node* _equipLayer = nullptr;
    engine::Node* _otherLayer = nullptr;
    engine::Sprite* _names[kLines] = {};
    engine::Node* _nums[kLines] = {};
    engine::Node* _adjustIconLayer = nullptr;
    engine::Node* _haveSold = nullptr;
    engine::Sprite* _backgroundImg = nullptr;
    engine::Sprite* _costItem = nullptr;
    engine::Node* _price = nullptr;
    engine::Node* _blackImg = nullptr;
    SingleItemIcon* _icon = nullptr;  // the item icon, kept for the row's reuse
    ui::PanelBinding _members;
};
