#pragma once
// The tips pop-up of one gear slot (layout "EquipTips"), opened by the hero
// details: the slot's gear item (name in its quality's colours, count in the
// bag, hero level needed, description, up to three attribute lines, icon) and
// one action button whose role follows the slot: wear, close, the ways to
// obtain it or combining it. The combine view is made inside it on the first
// switch and replaces the detail view while shown. The registry keeps the
// pop-up until closeAction marks it for release.
#include <cstdint>
#include <string>
#include <vector>

#include "CCBIPanel.h"
#include "Package.h"
#include "PanelBinding.h"
#include "Signal.h"

class EquipTipsCombine;
class HeroHeader;

namespace pb {
class itemlistNewZb_NewZb;
}

namespace engine {
class Sprite;
class ControlButton;
}  // namespace engine

class EquipTips : public CCBIPanel {
    ZOV_PANEL(EquipTips, CCBIPanel)

  public:
    // The action button's roles.
    enum ButtonMode { kNone = 0, kWear = 1, kConfirm = 2, kWays = 3, kCombine = 4 };
    static constexpr int kCloseTag = 101;
    static constexpr int kActionTag = 102;

    EquipTips();
    ~EquipTips() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    // While on the stage it follows the stage entry's close: entering a
    // battle from it hid the pop-up, closing it shows the pop-up again.
    void onEnter() override;
    void onExit() override;

    virtual void setData(int position, uint64_t cardId, bool keepCombine);
    virtual void initDataWithItemid(int itemId);
    virtual void setCardId(uint64_t cardId) { _cardId = cardId; }
    virtual void buttonAction();
    virtual void attributeVector(const pb::itemlistNewZb_NewZb& row);
    virtual void changeToCombine();
    virtual void changeToDetail();
    // Also the wear reply's and the hero details' way to close the pop-up.
    virtual void closeAction();
    virtual void releaseWhenExitTrue();
    virtual void buttonCallback(engine::Ref* sender, unsigned event);
    // The button of that tag pressed (101 close, 102 the action).
    void press(int tag);

    uint64_t getCardId() const { return _cardId; }
    int getSlot() const { return _position; }
    int getItemId() const { return _itemId; }
    int getButtonMode() const { return _buttonMode; }
    const std::vector<std::string>& getAttributeTexts() const { return _attributeTexts; }
    EquipTipsCombine* getCombinePanel() const { return _combinePanel; }
    HeroHeader* getItemHeader() const { return _itemHeader; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    engine::Node* _detailNode = nullptr;
    engine::Node* _detailName = nullptr;
    engine::Node* _detailNum = nullptr;
    engine::Node* _detailLevel = nullptr;
    engine::Node* _detailDes = nullptr;
    engine::Node* _attribute[3] = {};
    engine::Node* _buttonLabel = nullptr;
    engine::Sprite* _iconSp = nullptr;
    engine::ControlButton* _closeBtn = nullptr;
    ui::PanelBinding _members;  // the layout members above (retained), by name

    uint64_t _cardId = 0;
    int _position = 0;
    int _itemId = 0;
    uint32_t _needLevel = 0;
    stGridXZBData _slotData;
    int _buttonMode = kNone;
    EquipTipsCombine* _combinePanel = nullptr;  // retained once made
    HeroHeader* _itemHeader = nullptr;          // retained once made
    std::vector<std::string> _attributeTexts;
    Zov::Connection _stageEntryClosed;
};
