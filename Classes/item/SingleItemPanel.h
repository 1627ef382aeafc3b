#pragma once
// The item row (layout "SingleItemPanel") of the bag list and the equipment
// list: name and type in quality colours, the icon, a description or, for a
// treasure, its main and second attributes, four star effects (lit up to the
// enhance level), the star it needs, the equipment list's overlay (star too
// low, picked as a material) and the row's use, sell, forge and wear buttons.
// Made once per list cell and refilled for the cell's item; it claims no
// touch. Main thread.
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"
#include "engine/core/Color.h"

class ChoosePasscellInLayer;
class HeroHeader;
class zObject;
namespace engine {
class TableViewCell;
}  // namespace engine

class SingleItemPanel : public CCBIPanel {
    ZOV_PANEL(SingleItemPanel, CCBIPanel)

  public:
    static constexpr int kStarEffects = 4;
    static const engine::Color3B kAttributeColour;
    static const engine::Color3B kActiveStar;
    static const engine::Color3B kInactiveStar;

    SingleItemPanel();
    ~SingleItemPanel() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onEnter() override;
    void refreshView() override;
    bool ccTouchBegan(engine::Touch* /*touch*/) override { return false; }

    virtual uint64_t getItemId() const { return _itemId; }
    virtual void setItemId(uint64_t id) { _itemId = id; }
    virtual engine::Node* getHeroName() const { return _heroName; }
    virtual void setHeroName(engine::Node* label) { ui::setRetained(_heroName, label); }
    virtual engine::Node* getNeedLevel() const { return _needLevel; }
    virtual void setNeedLevel(engine::Node* label) { ui::setRetained(_needLevel, label); }
    virtual uint64_t getCardId() const { return _cardId; }
    virtual void setCardId(uint64_t id) { _cardId = id; }
    virtual engine::Node* getBackImg() const { return _backImg; }
    virtual void setBackImg(engine::Node* sprite) { ui::setRetained(_backImg, sprite); }

    // Nothing happens when the bag holds no item `itemId`.
    void updateBaseInfo();
    void updateItemInfo();
    void updateTreasureInfo();
    void updateSelectAsMaterialInfo();
    void updateWareHero();
    void pressDownState();
    void pressUpState();

    void clickUse();
    void clickSell();
    void clickForg();
    void clickWear();

    // Text and stroke colours of a quality 1-6; white and black outside.
    static engine::Color3B getWritingColor(int quality);
    static engine::Color3B getStokeColor(int quality);
    // "神兵", "坐骑", "兵书" of a treasure's `equip_place`; empty otherwise.
    static std::string getTypeNameByPosition(unsigned place);

    HeroHeader* iconHeader() const { return _iconHeader; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    // The steps of updateTreasureInfo.
    void showTreasureProps(const zObject& item, unsigned equipId, uint32_t level);
    void showForEquipmentList(uint32_t need);

    void button(engine::Ref* sender, unsigned event, void (SingleItemPanel::*action)());
    void clickUse(engine::Ref* sender, unsigned event) { button(sender, event, &SingleItemPanel::clickUse); }
    void clickSell(engine::Ref* sender, unsigned event) {
        button(sender, event, &SingleItemPanel::clickSell);
    }
    void clickForg(engine::Ref* sender, unsigned event) {
        button(sender, event, &SingleItemPanel::clickForg);
    }
    void clickWear(engine::Ref* sender, unsigned event) {
        button(sender, event, &SingleItemPanel::clickWear);
    }
    void clickWash(engine::Ref* /*sender*/, unsigned /*event*/) {}

    uint64_t _itemId = 0;
    uint64_t _cardId = 0;
    HeroHeader* _iconHeader = nullptr;  // retained
    engine::Node* _itemName = nullptr;
    engine::Node* _itemType = nullptr;
    engine::Node* _typeWriting = nullptr;
    engine::Node* _otherDesc = nullptr;
    engine::Node* _heroName = nullptr;
    engine::Node* _needLevel = nullptr;
    engine::Node* _num[4] = {};
    engine::Node* _name[4] = {};
    engine::Node* _redTip = nullptr;
    engine::Node* _backImg = nullptr;
    engine::Node* _selected = nullptr;
    engine::Node* _beSelected = nullptr;
    engine::Node* _equipLayer = nullptr;
    engine::Node* _otherLayer = nullptr;
    engine::Node* _treasurePropLayer = nullptr;
    engine::Node* _adjustIconLayer = nullptr;
    engine::Node* _treasureLayer = nullptr;
    engine::Node* _starNotEnoughLayer = nullptr;
    engine::Node* _overLimit = nullptr;
    engine::Node* _materialTips = nullptr;
    engine::Node* _isMaxLevel = nullptr;
    engine::Node* _wearStar = nullptr;
    engine::Node* _treasureProp[5] = {};
    engine::Node* _extraProp = nullptr;
    engine::Node* _wearStarInView = nullptr;
    ui::PanelBinding _members;
};

namespace item {

// The item row of a list cell, inside the animated wrapper tagged
// `wrapperTag`; null for a null cell or a cell without them.
SingleItemPanel* rowIn(engine::TableViewCell* cell, int wrapperTag);
// The same, the wrapper and the row made once per cell (a new row tagged
// `newRowTag` unless that is the invalid tag); null when either cannot be
// made, the wrapper then null too when it is the one missing.
SingleItemPanel* wrappedRow(engine::TableViewCell* cell, int wrapperTag, ChoosePasscellInLayer*& wrapper,
                            int newRowTag);

}  // namespace item
