#pragma once
// One row of the card list (layout "monstercell"): the hero head, name,
// level, stars and, by row type, the six gear markers, the sale or rebirth
// block or the stats block. A press held 1 s on the head opens the hero's
// details. Made once per recycled row and redrawn by `updateData`.
#include <array>
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

class EquipTipsCellSmall;
class MonsterCard;
class MonsterGrid;
namespace pb {
class unitdata_data;
}  // namespace pb

namespace engine {
class Sprite;
class Layer;
class Touch;
}  // namespace engine

// Row types.
enum TypeMonsterCell {
    kCellBag = 0,
    kCellSell = 1,
    kCellSwap = 2,
    kCellDevelop = 4,
    kCellEvolve = 5,
    kCellReborn = 6
};

class MonsterCell : public CCBIPanel {
    ZOV_PANEL(MonsterCell, CCBIPanel)

  public:
    static constexpr int kGearMarkers = 6;
    static constexpr float kLongTouch = 1.0f;

    MonsterCell();
    ~MonsterCell() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    bool ccTouchBegan(engine::Touch*) override { return false; }
    void ccTouchMoved(engine::Touch*) override { cancelLongTouch(); }
    void ccTouchEnded(engine::Touch*) override { cancelLongTouch(); }
    void ccTouchCancelled(engine::Touch*) override { cancelLongTouch(); }

    void updateData(MonsterCard* card, TypeMonsterCell rowType);
    void selectCell(bool selected);
    bool isSelect() const;
    void showLevel();
    // Starts the long press when the touch lies on the head's place.
    void beginLongTouch(engine::Touch* touch);
    void cancelLongTouch();
    bool isLongTouchPending() const { return _longTouchPending; }
    uint64_t getCardId() const { return CardId; }
    void setCardId(uint64_t id) { CardId = id; }

    MonsterGrid* getHeadGrid() const { return headGrid; }
    TypeMonsterCell getCellType() const { return cellType; }
    EquipTipsCellSmall* getGearMarker(int slot) const {
        return slot >= 0 && slot < kGearMarkers ? gearMarkers[static_cast<size_t>(slot)] : nullptr;
    }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    // The steps of updateData.
    void showStars(uint32_t starCount);
    void showGearMarkers(const MonsterCard& card);
    void showSellRow(MonsterCard& card, const pb::unitdata_data& hero);
    void showRebornRow(const MonsterCard& card, const pb::unitdata_data& hero);
    void showAbleMark(uint64_t cardId, TypeMonsterCell rowType);

    void longTouchAction();

    uint64_t CardId = 0;
    MonsterGrid* headGrid = nullptr;  // a child; retained
    TypeMonsterCell cellType = kCellBag;
    std::array<EquipTipsCellSmall*, kGearMarkers> gearMarkers{};  // children; retained
    bool _longTouchPending = false;

    engine::Sprite* avatarSp = nullptr;
    engine::Node* nameLabel = nullptr;
    engine::Node* levelLabel = nullptr;
    engine::Node* m_pJinjieNum = nullptr;
    std::array<engine::Sprite*, 5> stars{};
    engine::Sprite* tooManyStar = nullptr;
    std::array<engine::Sprite*, kGearMarkers> equipFrames{};
    engine::Layer* sellLayer = nullptr;
    engine::Node* moneyLabel = nullptr;
    engine::Node* recruitLabel = nullptr;
    engine::Node* m_pHeroPiece = nullptr;
    engine::Sprite* sellStateSp2 = nullptr;
    engine::Sprite* sellStateLockSp = nullptr;
    engine::Layer* upgradeLayer = nullptr;
    engine::Node* mAttack = nullptr;
    engine::Node* mDefence = nullptr;
    engine::Node* mHp = nullptr;
    engine::Node* mFight = nullptr;
    engine::Sprite* ableEvoImg = nullptr;
    engine::Sprite* disableEvo = nullptr;
    engine::Sprite* bgCell = nullptr;
    ui::PanelBinding _members;
};
