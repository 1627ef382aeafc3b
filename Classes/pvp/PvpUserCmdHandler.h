#pragma once
// Registers the arena commands and the replies of other features that reach the
// client through the arena's handler: the shops' goods and buy results and a
// merchant's appearance, task updates, the daily-mission counters and the
// treasure hunt. Its place in the registry order is fixed; each row's
// callback arrives with its feature.
//
// The arena replies write the opponent store, the rank board and the player's
// rank (whose signals redraw the panels on screen), hand the line-ups, the
// card detail and the refusals to `pvp::ArenaScreens`, start the battle
// transition and push the result actions onto the battle's queue. Every
// record is read within its length: a short one changes nothing.
#include <cstdint>

#include "PvpCmds.h"
#include "SubCmdHandler.h"
#include "massive.pb.h"
#include "message.pb.h"

class PvpUserCmdHandler : public SubCmdHandler {
  public:
    void init() override;

    bool on_stRetPvpInfo(const Cmd::stRetPvpInfo* cmd, uint32_t length);
    bool on_stRetPvpBangInfo(const Cmd::stRetPvpBangInfo* cmd, uint32_t length);
    bool on_stRetPvpTeamInfo(const Cmd::stRetPvpTeamInfo* cmd, uint32_t length);
    bool on_stRetMatchPlayer(const Cmd::stRetMatchPlayer* cmd, uint32_t length);
    bool on_stPvpResult(const Cmd::stPvpResult* cmd, uint32_t length);
    bool on_stPvpHighRankReward(const Cmd::stPvpHighRankReward* cmd, uint32_t length);
    bool on_stMatchRefreshCount(const Cmd::stMatchRefreshCount* cmd, uint32_t length);
    bool on_stBattleColdTime(const Cmd::stBattleColdTime* cmd, uint32_t length);
    bool on_stRetCardDetailInfo(const Cmd::stRetCardDetailInfo* cmd, uint32_t length);
    bool on_stRetPvpLog(const Cmd::stRetPvpLog* cmd, uint32_t length);
    bool on_stRetMatchPlayerInfo(const Cmd::stRetMatchPlayerInfo* cmd, uint32_t length);
    bool on_stPvpRankChange(const Cmd::stPvpRankChange* cmd, uint32_t length);
    bool on_stServerNotifyClient(const Cmd::stServerNotifyClient* cmd, uint32_t length);
    bool on_stPvpHighGroupReward(const Cmd::stPvpHighGroupReward* cmd, uint32_t length);
    bool on_stPvpChargeCount(const Cmd::stPvpChargeCount* cmd, uint32_t length);
    void on_PvpShopInfo(const msg::PvpShopInfo& info);
    void on_BuyPvpItem(const msg::BuyPvpItem& result);
    void on_CopyOpenShop(const msg::CopyOpenShop& notice);

    void on_MissionUpdate(const msg::MissionUpdate& update);
    void on_MissionFinishRes(const msg::MissionFinishRes& result);
    void on_RefreshVitalityInfo(const massive::RefreshVitalityInfo& info);
    void on_RemoveMission(const massive::RemoveMission& removal);
    void on_RefreshDailyMissionCold(const massive::RefreshDailyMissionCold& cold);
    void on_RefreshDailyMissionLeft(const massive::RefreshDailyMissionLeft& left);
    void on_SearchDataInfo(const massive::SearchDataInfo& info);
    void on_SearchNotify(const massive::SearchNotify& notify);
    void on_RetSearchReward(const massive::RetSearchReward& reward);
};
