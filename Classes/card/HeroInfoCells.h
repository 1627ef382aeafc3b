#pragma once
// The treasure slots of the hero details: `HeroInfoTreasureCell` (layout
// "HeroInfoTreasureCell": name, main and second attribute, activation jades,
// level marks, strengthen button) holding one `HeroInfoEquipCell` (layout
// "HeroInfoEquipCell": icon, quality frame, slot-kind placeholder, can-wear
// marker, level badge). The items are the bag's; the cells never own them.
// Main thread.
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "Package.h"
#include "PanelBinding.h"

namespace engine {
class Sprite;
class Node;
class ControlButton;
}  // namespace engine

// Told a touched item cell: the item with its flags and the slot kind.
class EquipCellDelegate {
  public:
    virtual ~EquipCellDelegate() = default;
    virtual void cellTouchDown(const stObjectData& data, int kind) = 0;
    virtual void pvpCellTouchDown(const stObjectDataInfo& info) = 0;
};

// Told a touched treasure slot: the worn treasure's id (0 when empty) and the
// slot number (1-3).
class HeroInfoTreasureCellDelegate {
  public:
    virtual ~HeroInfoTreasureCellDelegate() = default;
    virtual void treasureCellTouchDown(uint64_t treasureId, int slot) = 0;
};

class HeroInfoEquipCell : public CCBIPanel {
    ZOV_PANEL(HeroInfoEquipCell, CCBIPanel)

  public:
    HeroInfoEquipCell();

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onCreate() override;

    // A null delegate keeps the one set before.
    void setDelegate(EquipCellDelegate* delegate);
    void updateData(const stObjectData& data, int kind, bool hideMarker);
    // The large look of the treasure slots; false changes nothing.
    void setBigMode(bool big);
    // "+n" on the badge, hidden below 1.
    void setTreasureLevel(int level);
    // The cell takes no touches any more.
    void setNoCallBack();
    // A bare item base id of another player's entry.
    void updateInfo(const stObjectDataInfo& info, int kind);
    void buttonCallback(engine::Ref* sender, unsigned event);

    int getKind() const { return _kind; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    engine::Sprite* equipType = nullptr;
    engine::Sprite* equipIcon = nullptr;
    engine::Sprite* equipFrame = nullptr;
    engine::Sprite* equipState = nullptr;
    engine::ControlButton* callBackBtn = nullptr;
    engine::Node* m_pTreasureLv = nullptr;
    ui::PanelBinding _members;

    stObjectData _data;
    int _kind = 0;
    EquipCellDelegate* _delegate = nullptr;  // not owned
    bool _hideMarker = false;
};

class HeroInfoTreasureCell : public CCBIPanel, public EquipCellDelegate {
    ZOV_PANEL(HeroInfoTreasureCell, CCBIPanel)

  public:
    HeroInfoTreasureCell();
    ~HeroInfoTreasureCell() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

    // A null delegate keeps the one set before; `clearDelegate` drops it
    // (another player's card).
    void setDelegate(HeroInfoTreasureCellDelegate* delegate);
    void clearDelegate() { _delegate = nullptr; }
    // True hides the strengthen button and its label; false changes nothing.
    void setPvpMode(bool pvp);
    // Fills the slot `index` + 1 with the data's treasure (or empty).
    void updateInfo(const stObjectData& data, int index);
    void cellTouchDown(const stObjectData& data, int kind) override;
    void pvpCellTouchDown(const stObjectDataInfo& /*info*/) override {}
    // Strengthen (tag 1).
    void buttonCallback(engine::Ref* sender, unsigned event);

    HeroInfoEquipCell* getIconCell() const { return _iconCell; }
    int getSlot() const { return _slot; }
    uint64_t getTreasureId() const { return _treasureId; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    engine::Sprite* m_pTreasureIcon = nullptr;
    engine::Node* m_pNameLabel = nullptr;
    engine::Node* m_pStringLabel = nullptr;
    engine::Sprite* m_pJadeSprite0 = nullptr;
    engine::Sprite* m_pJadeSprite1 = nullptr;
    engine::Sprite* m_pJadeSprite2 = nullptr;
    engine::Sprite* m_pJadeSprite3 = nullptr;
    engine::Sprite* m_pPowerSp = nullptr;
    engine::Sprite* m_pMaxLvSp = nullptr;
    engine::Node* m_pLevelUpLabel = nullptr;
    engine::ControlButton* m_pLevelUpBtn = nullptr;
    engine::Node* secondProp = nullptr;
    ui::PanelBinding _members;

    HeroInfoTreasureCellDelegate* _delegate = nullptr;  // not owned
    HeroInfoEquipCell* _iconCell = nullptr;             // retained once made
    int _slot = 0;
    uint64_t _treasureId = 0;
};
