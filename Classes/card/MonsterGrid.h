#pragma once
// The hero head of a card row (layout "MonsterGrid"): portrait, quality
// frame and the lock, new-card and in-line-up markers, or the empty-slot look.
// The card reveal and the guild's cells use it on its own.
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

class MonsterCard;

namespace engine {
class Sprite;
class Layer;
class ControlButton;
class Touch;
}  // namespace engine

class MonsterGrid : public CCBIPanel {
    ZOV_PANEL(MonsterGrid, CCBIPanel)

  public:
    // Head types: 1 card rows, 12 swap rows, 14 the card reveal.
    static constexpr int kCardRow = 1;
    static constexpr int kSwapRow = 12;
    static constexpr int kReveal = 14;

    MonsterGrid();
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

    // A null card changes nothing.
    void updateData(const MonsterCard* card, int headType);
    void updateViewByData(bool lock, int element, bool newFlag, bool unused1, bool inLine,
                          const std::string& portrait, bool empty, bool unused2, int quality);
    void hiddenNewFlag();
    // Opens the hero details of the card; a new card's flag is cleared.
    void detailInfo();
    void setSellCheckVis(bool) {}
    void setHasMaskVisible(bool) {}
    void buttonCallback(engine::Ref*, unsigned) {}
    // A head on a card list's row leaves every touch on it (its button's too)
    // to the list, whose grid taps, highlights and long-presses the row: the
    // scene offers a touch to the deepest node first, and the head's
    // row-sized button would take it and do nothing.
    void setTakesTouches(bool takes) { _takesTouches = takes; }
    engine::Node* getTouchedChild(engine::Touch* touch) override;
    bool ccTouchBegan(engine::Touch* touch) override;
    uint64_t getCardId() const { return CardId; }
    void setCardId(uint64_t id) { CardId = id; }

    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    uint64_t CardId = 0;
    bool _takesTouches = true;
    engine::Sprite* icon = nullptr;
    engine::Sprite* frame = nullptr;
    engine::Sprite* lock = nullptr;
    engine::Sprite* newMonster = nullptr;
    engine::Sprite* inLine = nullptr;
    engine::Sprite* xiaZhenSprite = nullptr;
    engine::Sprite* emptyImage = nullptr;
    engine::Layer* contentLayer = nullptr;
    engine::Layer* unVisibleLayer = nullptr;
    engine::ControlButton* buttonLong = nullptr;
    ui::PanelBinding _members;
};
