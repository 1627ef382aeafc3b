#pragma once
// The loot distribution of a cleared guild dungeon (layout
// "GuildFB_RewardList"): the dungeon's name, a table of the members who fought
// (LegionRewardCell rows, highest damage first) and a pool of the five lowest
// loot ids. Items are dragged from the pool or a row onto a member's icon;
// the confirm button sends the allocations not yet stored on the server. The
// panel works on its own copy of the store's reward state, replaced on every
// reload (a share list, the share reply), which drops unconfirmed moves. On
// screen it takes every touch.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "CCBIPanel.h"
#include "LegionData.h"
#include "PanelBinding.h"
#include "Signal.h"
#include "engine/ui/TableView.h"

class BattleEndCell;
class LegionRewardIcon;

namespace engine {
class LabelTTF;
class Layer;
class LayerColor;
class Touch;
}  // namespace engine

class LegionRewardLayer : public CCBIPanel,
                          public engine::TableViewDataSource,
                          public engine::TableViewDelegate {
    ZOV_PANEL(LegionRewardLayer, CCBIPanel)

  public:
    static constexpr size_t kPoolSlots = 5;
    static constexpr int kCellTag = 1;  // a row's LegionRewardCell; a pool slot's icon holder

    // Opens the panel (centred and added above the current panel when it is
    // not up yet) and fills it for that dungeon, also when it was up.
    static void showLegionRewardLayer(int copyId);

    LegionRewardLayer();
    ~LegionRewardLayer() override;
    void onCreate() override;
    void onEnter() override;
    void onExit() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

    void updateLayer(int copyId);
    // Replaces the working copy from the store and reloads the table.
    virtual void updateLayer();
    // Redraws the pool.
    virtual void updateReward();

    // The three steps of a drag, called by the icons.
    void pickItemUp(LegionRewardIcon* icon, engine::Touch* touch);
    void pickItemMove(engine::Touch* touch);
    void pickItemDown(engine::Touch* touch);
    // The allocation edits of a drop, on the working copy.
    void exchangeAlloc(LegionRewardMem* from, LegionRewardMem* to, LegionBaseReward* item);
    void cancelAlloc(LegionRewardMem* from, LegionBaseReward* item);
    // Sends the allocated entries not stored on the server yet.
    void allocItem();

    LegionBaseReward* getRewardByItemId(int itemId);
    // Member i of the working copy, or null.
    LegionRewardMem* memberAt(int index);
    int memberIndexOf(uint64_t memberId) const;

    void buttonCallback(engine::Ref* sender, unsigned event);

    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

    engine::TableView* getTableView() const { return _tableView; }
    LegionRewardIcon* getPoolIcon(size_t i) const { return i < kPoolSlots ? _poolIcons[i] : nullptr; }
    BattleEndCell* getDragCell() const { return _dragCell; }
    bool isDragging() const { return _isDragging; }
    const LegionRewardInfo& getRewardInfo() const { return _rewardInfo; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  protected:
    int _copyId = 0;
    LegionRewardInfo _rewardInfo;

  private:
    engine::Layer* _listBkg = nullptr;
    engine::LabelTTF* _legionName = nullptr;
    engine::Node* _winBkgLayer = nullptr;
    std::array<engine::LayerColor*, kPoolSlots> _slots{};
    ui::PanelBinding _members;
    std::array<LegionRewardIcon*, kPoolSlots> _poolIcons{};  // retained
    BattleEndCell* _dragCell = nullptr;                      // retained child
    LegionRewardIcon* _pickedIcon = nullptr;                 // retained while dragging
    bool _isDragging = false;
    engine::Vec2 _lastTouchPoint;
    engine::TableView* _tableView = nullptr;  // retained
    std::vector<Zov::Connection> _connections;
};
