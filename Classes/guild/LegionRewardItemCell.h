#pragma once
// The item picture inside a loot icon of the reward distribution (layout
// "BattleEndCell75"): the small item icon, its quality frame, the count above
// 1 and the small badge of a cracked piece. Touches pass through.
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class LabelTTF;
class Sprite;
}  // namespace engine

class LegionRewardItemCell : public CCBIPanel {
    ZOV_PANEL(LegionRewardItemCell, CCBIPanel)

  public:
    LegionRewardItemCell();
    bool ccTouchBegan(engine::Touch* touch) override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;

    // Shows an item and its count; an id without an `itemlistdata` row is
    // traced and only becomes the cell's id.
    void updateCell(int itemId, int count);
    int getCardID() const { return _cardId; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    int _cardId = 0;
    engine::Sprite* _icon = nullptr;
    engine::Sprite* _iconFrame = nullptr;
    engine::Sprite* _iconFive = nullptr;
    engine::Sprite* _grassIcon = nullptr;
    engine::LabelTTF* _num = nullptr;
    ui::PanelBinding _members;
};
