#pragma once
// The opponent detail, on the top UI layer over the season panel: the
// opponent's rank, fighting capacity, level, name and zone, its leading four
// heroes (UnitFightEnterCell), up to four win rewards and the challenge
// button, which sends StartBattle and leaves the rest to the reply. A new
// opponent list refills it for its index (an index past the list leaves it as
// it was). It closes
// itself when the season ends and when the server refuses the challenge for
// lack of fights (the season panel then opens the buy popup).
#include <array>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"
#include "Signal.h"

namespace engine {
class LabelTTF;
class LayerColor;
class Sprite;
}  // namespace engine

class HeroHeader;
class UnitFightEnterCell;

class UnitFightEnterLayer : public CCBIPanel {
    ZOV_PANEL(UnitFightEnterLayer, CCBIPanel)

  public:
    static constexpr int kSlots = 4;
    static constexpr int kChallengeTag = 1;

    // The open popup or a new one, centred on the top UI layer, filled for
    // the opponent at that index; null when it cannot be built.
    static UnitFightEnterLayer* showUnitFightEnterLayer(int index);

    UnitFightEnterLayer();
    void onCreate() override;
    void onEnter() override;
    void onExit() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

    // Shows the opponent at that index; nothing changes without one.
    virtual void updateLayer(int index);
    void buttonCallback(engine::Ref* sender, unsigned event);

    int getTargetIndex() const { return _targetIndex; }
    UnitFightEnterCell* getCell(int slot) const;
    HeroHeader* getRewardHead(int slot) const;

    // The node bound under that layout name, or null.
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  protected:
    std::array<UnitFightEnterCell*, kSlots> _cells{};
    std::array<engine::LayerColor*, kSlots> _targetCells{};
    std::array<engine::Sprite*, kSlots> _itemBkgs{};
    std::array<HeroHeader*, kSlots> _rewardHeads{};  // children of _itemBkgs
    engine::LabelTTF* _rankLabel = nullptr;
    engine::LabelTTF* _fightNum = nullptr;
    engine::LabelTTF* _levelLabel = nullptr;
    engine::LabelTTF* _nameLabel = nullptr;
    engine::LabelTTF* _zoneName = nullptr;
    int _targetIndex = -1;
    ui::PanelBinding _members;  // the bound nodes above, by name

  private:
    using Panel::close;
    void close();
    std::vector<Zov::Connection> _connections;
};
