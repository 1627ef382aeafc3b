#pragma once
// A gear slot's cell (layout "EquipTipsCell"): six sit on the hero details. It
// shows a slot of one of the player's cards (frame, icon, grey copy, cover and
// status text), a slot of another player's card (view only) or, for the
// treasure combining screen, a treasure fragment with the shards held.
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "Package.h"
#include "PanelBinding.h"

class MonsterCard;

namespace engine {
class Sprite;
class Node;
}  // namespace engine

// Told the slot of a touched gear cell (the hero details).
class EquipTipsCellDelegate {
  public:
    virtual ~EquipTipsCellDelegate() = default;
    virtual void cellTouchDown(int position) = 0;
};

// Told the fragment of a touched cell (the treasure combining screen).
class TreasureCellDelegate {
  public:
    virtual ~TreasureCellDelegate() = default;
    virtual void cellTouchDownById(uint32_t id) = 0;
};

class EquipTipsCell : public CCBIPanel {
    ZOV_PANEL(EquipTipsCell, CCBIPanel)

  public:
    EquipTipsCell();
    ~EquipTipsCell() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onCreate() override;
    void onEnter() override;

    // A null delegate keeps the one set before.
    void setDelegate(EquipTipsCellDelegate* delegate);
    void setTreasureDelegate(TreasureCellDelegate* delegate) { _treasureDelegate = delegate; }
    void updateEquipInfo(const stGridXZBData& slot, uint64_t cardId, int position);
    // Another player's card: view only, touches do nothing afterwards.
    void updateFoeEquipInfo(const MonsterCard* card, int position);
    void updateTreasureInfo(uint32_t itemId, int count);
    void buttonCallback(engine::Ref* sender, unsigned event);

    uint32_t getItemId() const { return _itemId; }
    int getSlot() const { return _position; }
    uint32_t getTreasureId() const { return _treasureId; }
    engine::Sprite* getGreySprite() const { return _greySprite; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    void showIcon(const std::string& picture);
    void replaceGrey(engine::Sprite* grey);
    void showWorn();
    void order(bool treasure);

    engine::Sprite* _frame = nullptr;
    engine::Sprite* _icon = nullptr;
    engine::Sprite* _cover = nullptr;
    engine::Sprite* _crack = nullptr;
    engine::Node* _status = nullptr;
    engine::Node* _num = nullptr;
    engine::Node* _button = nullptr;
    ui::PanelBinding _members;  // the layout members above (retained), by name

    EquipTipsCellDelegate* _delegate = nullptr;         // not owned
    TreasureCellDelegate* _treasureDelegate = nullptr;  // not owned
    engine::Sprite* _greySprite = nullptr;              // a child, rebuilt on every update
    uint32_t _itemId = 0;
    int _position = -1;
    uint32_t _treasureId = 0;
};
