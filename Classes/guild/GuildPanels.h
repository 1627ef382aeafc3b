#pragma once
// The guild-dungeon panels the guild replies open or hand something to, and
// those that follow the guild store's dungeon and publication signals, in
// their least form: the lists, buttons and art grow with the guild. Each
// connects while on screen.
#include <cstdint>
#include <string>
#include <vector>

#include "CCBIPanel.h"
#include "LegionBattleLayer.h"
#include "LegionData.h"
#include "Signal.h"

// The dungeon publish list: redraws when a publication was answered.
class LegionPublishLayer : public CCBIPanel {
    ZOV_PANEL(LegionPublishLayer, CCBIPanel)

  public:
    void onEnter() override;
    void onExit() override;
    virtual void updateLayer() {}

  private:
    std::vector<Zov::Connection> _connections;
};

// The reward-sharing panel of one dungeon; it works on its own copy and
// redraws when loot was shared out.
class LegionRewardLayer : public CCBIPanel {
    ZOV_PANEL(LegionRewardLayer, CCBIPanel)

  public:
    // Opens the panel (created and centred above the current panel when it
    // is not shown yet) and fills it for that dungeon.
    static void showLegionRewardLayer(int copyId);
    void onEnter() override;
    void onExit() override;
    void setCopyId(int copyId);
    virtual void updateLayer() {}
    virtual void updateReward() {}

  protected:
    int _copyId = 0;
    LegionRewardInfo _rewardInfo;

  private:
    std::vector<Zov::Connection> _connections;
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

  protected:
    int _copyId = 0;
    std::string _copyName;
    uint32_t _openMinutes = 0;
};
