#pragma once
// One reward icon of the battle-result grid (layout "BattleEndCell"): the
// item's picture, its quality frame, the count above 1 and the badge of a
// cracked piece. The guild dungeon's result panels show their items with it
// too. Touches pass through to the grid.
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class LabelTTF;
class Sprite;
}  // namespace engine

class BattleEndCell : public CCBIPanel {
    ZOV_PANEL(BattleEndCell, CCBIPanel)

  public:
    BattleEndCell();

    // Shows an item and its count. An id without an `itemlistdata` row only
    // becomes the cell's id; the pictures stay as they were.
    void updateCell(uint32_t itemId, uint32_t count);
    virtual int getCardID() const { return _cardId; }
    // The node bound under that layout name, or null.
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

    bool ccTouchBegan(engine::Touch* touch) override;
    void onEnter() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;

  private:
    int _cardId = 0;
    engine::Sprite* _icon = nullptr;       // retained
    engine::Sprite* _iconFrame = nullptr;  // retained
    engine::Sprite* _iconFive = nullptr;   // retained
    engine::Sprite* _grassIcon = nullptr;  // retained
    engine::LabelTTF* _num = nullptr;      // retained
    ui::PanelBinding _members;             // the layout members above, by name
};
