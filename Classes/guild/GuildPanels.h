#pragma once
// The guild panels the guild replies call beyond a refresh, in their least
// form: each keeps what it was told, for its layout to show when it grows.
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "LegionData.h"

// The guild list for players without a guild.
class ArmyJoinUi : public CCBIPanel {
    ZOV_PANEL(ArmyJoinUi, CCBIPanel)

  public:
    // 1 the guild list, 2 the ranking.
    void setEnterType(int type) { _enterType = type; }
    int getEnterType() const { return _enterType; }
    // The cell of the guild just applied to (or cancelled) updates its button.
    void updataJoinCell() { ++_joinCellUpdates; }
    int getJoinCellUpdates() const { return _joinCellUpdates; }
    // Asks for the guild list again (an empty guild-list request).
    void sendMsgToRefreshApplyList();

  private:
    int _enterType = 0;
    int _joinCellUpdates = 0;
};

// The guild founding panel.
class ArmyCreateUi : public CCBIPanel {
    ZOV_PANEL(ArmyCreateUi, CCBIPanel)

  public:
    // The guild was founded: the panel finishes its success sequence.
    void receiveMsg() { _founded = true; }
    bool getFounded() const { return _founded; }

  private:
    bool _founded = false;
};

// The guild-dungeon screen.
class LegionBattleLayer : public CCBIPanel {
    ZOV_PANEL(LegionBattleLayer, CCBIPanel)

  public:
    // Redraws the dungeon list; rebuilt when `rebuild`.
    void updateLayer(bool rebuild) { _updates.push_back(rebuild); }
    const std::vector<bool>& getUpdates() const { return _updates; }
    void selectDefaultCopy() { ++_defaultSelections; }
    int getDefaultSelections() const { return _defaultSelections; }
    void hidenLoadTip() { _loadTipShown = false; }
    bool getLoadTipShown() const { return _loadTipShown; }

  private:
    std::vector<bool> _updates;
    int _defaultSelections = 0;
    bool _loadTipShown = true;
};

// The dungeon publish list.
class LegionPublishLayer : public CCBIPanel {
    ZOV_PANEL(LegionPublishLayer, CCBIPanel)

  public:
    void updateLayer() { ++_updates; }
    int getUpdates() const { return _updates; }

  private:
    int _updates = 0;
};

// The reward-sharing panel of one dungeon; it works on its own copy.
class LegionRewardLayer : public CCBIPanel {
    ZOV_PANEL(LegionRewardLayer, CCBIPanel)

  public:
    // Opens the panel (created and centred above the current panel when it
    // is not shown yet) and fills it for that dungeon.
    static void showLegionRewardLayer(int copyId);
    void setCopyId(int copyId);
    int getCopyId() const { return _copyId; }
    const LegionRewardInfo& getRewardInfo() const { return _rewardInfo; }
    void updateLayer() { ++_updates; }
    void updateReward() { ++_rewardUpdates; }
    int getUpdates() const { return _updates; }
    int getRewardUpdates() const { return _rewardUpdates; }

  private:
    int _copyId = 0;
    LegionRewardInfo _rewardInfo;
    int _updates = 0;
    int _rewardUpdates = 0;
};

// The popup that a guild treasure dungeon was found.
class LegionTreasureFindLayer : public CCBIPanel {
    ZOV_PANEL(LegionTreasureFindLayer, CCBIPanel)

  public:
    // Opens the popup (created and centred above the current panel when it
    // is not shown yet, reused when it is) and fills it for that dungeon.
    static LegionTreasureFindLayer* showLegionTreasureFindLayer(int copyId);
    // The dungeon's name and its open minutes, from its GuildFB_main row.
    void setCopyId(int copyId);
    int getCopyId() const { return _copyId; }
    const std::string& getCopyName() const { return _copyName; }
    uint32_t getOpenMinutes() const { return _openMinutes; }

  private:
    int _copyId = 0;
    std::string _copyName;
    uint32_t _openMinutes = 0;
};
