#pragma once
// The publish confirmation of a base dungeon (layout "GuildFB_PublishQueRen"):
// its details and its possible drops in a grid of reward cells. Tag 2 sends
// the publication and leaves the popup up until the reply; tags 1 and 3 close
// it. A second open while it is up changes nothing. On screen it takes every
// touch.
#include <cstdint>
#include <string>
#include <vector>

#include "CCBIPanel.h"
#include "CCGridView.h"
#include "LegionData.h"
#include "PanelBinding.h"

namespace engine {
class LabelTTF;
class Layer;
}  // namespace engine

class LegionPublishComfirmLayer : public CCBIPanel, public CCGridViewDataSource, public CCGridViewDelegate {
    ZOV_PANEL(LegionPublishComfirmLayer, CCBIPanel)

  public:
    static constexpr int kCellTag = 1;  // a grid cell's BattleEndCell

    // The popup for the base dungeon at that list position, centred, added
    // above the current panel and filled when it is not up yet; null when it
    // cannot be built.
    static LegionPublishComfirmLayer* showLegionPublishComfirmLayer(unsigned position);

    LegionPublishComfirmLayer();
    ~LegionPublishComfirmLayer() override;
    void onCreate() override;
    void onEnter() override;
    void onExit() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

    void updateLayer(int position);
    void buttonCallback(engine::Ref* sender, unsigned event);

    engine::Size cellSizeForGrid(CCGridView* grid) override;
    void gridCellAtIndex(CCGridView* grid, CCGridViewCell* cell, unsigned idx) override;
    unsigned numberOfCellsInGird(CCGridView* grid) override;
    void cellsInGirdColumnRow(unsigned& inColumn, unsigned& inRow) override;

    int getCellIndex() const { return _cellIndex; }
    int getCopyId() const { return _copyId; }
    CCGridView* getGrid() const { return _grid; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    int _cellIndex = 0;
    int _copyId = 0;
    std::vector<BaseLegBatReward> _dropList;
    engine::Layer* _itemListBkg = nullptr;
    engine::LabelTTF* _battleNameLabel = nullptr;
    engine::LabelTTF* _hardLabel = nullptr;
    engine::LabelTTF* _nodeNumLabel = nullptr;
    engine::LabelTTF* _lastTimeLabel = nullptr;
    engine::LabelTTF* _fightNumLabel = nullptr;
    engine::LabelTTF* _joinNumLabel = nullptr;
    engine::LabelTTF* _activeCastLabel = nullptr;
    ui::PanelBinding _members;
    CCGridView* _grid = nullptr;  // retained
};
