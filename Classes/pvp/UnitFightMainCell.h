#pragma once
// One opponent row of the season panel: the opponent's zone, level, name,
// rank, fighting capacity, leader portrait and lose mark, or its loading state
// while the season holds no opponent at its index. It takes every touch and,
// when the touch ends, opens the opponent detail while the season is open and
// the opponent is there and not beaten. Drawn clipped to its own rectangle.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class LabelTTF;
class LayerColor;
class Node;
class Sprite;
}  // namespace engine

class UnitFightMainCell : public CCBIPanel {
    ZOV_PANEL(UnitFightMainCell, CCBIPanel)

  public:
    static constexpr int kNoTarget = 9999;

    UnitFightMainCell();
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    // Loading until the earliest refresh.
    void onEnter() override;
    void visit() override;
    bool ccTouchBegan(engine::Touch* touch) override;
    void ccTouchEnded(engine::Touch* touch) override;

    // Shows the opponent at that index of the season store.
    virtual void updateLayer(int index);
    int getTargetIndex() const { return _targetIndex; }

    // The node bound under that layout name, or null.
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  protected:
    void updateCell();

    engine::LabelTTF* _zoneLabel = nullptr;
    engine::LabelTTF* _zoneIdLabel = nullptr;
    engine::LabelTTF* _levelLabel = nullptr;
    engine::LabelTTF* _nameLabel = nullptr;
    engine::LabelTTF* _fightNum = nullptr;
    engine::LabelTTF* _rankLabel = nullptr;
    engine::LayerColor* _loseTipNode = nullptr;
    engine::Sprite* _unitIcon = nullptr;
    engine::Node* _loadingNode = nullptr;
    engine::Node* _infoNode = nullptr;
    int _targetIndex = kNoTarget;
    ui::PanelBinding _members;  // the bound nodes above, by name
};
