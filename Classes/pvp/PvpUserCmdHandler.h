#pragma once
// Registers the arena commands and the replies of other features that reach the
// client through the arena's handler: the shops' goods and buy results and a
// merchant's appearance, task updates, the daily-mission counters and the
// treasure hunt. Its place in the registry order is fixed; each row's
// callback arrives with its feature.
#include "SubCmdHandler.h"
#include "massive.pb.h"
#include "message.pb.h"

class PvpUserCmdHandler : public SubCmdHandler {
  public:
    void init() override;

    void on_PvpShopInfo(const msg::PvpShopInfo& info);
    void on_BuyPvpItem(const msg::BuyPvpItem& result);
    void on_CopyOpenShop(const msg::CopyOpenShop& notice);
    void on_MissionUpdate(const msg::MissionUpdate& update);
    void on_RefreshDailyMissionCold(const massive::RefreshDailyMissionCold& cold);
    void on_RefreshDailyMissionLeft(const massive::RefreshDailyMissionLeft& left);
    void on_SearchDataInfo(const massive::SearchDataInfo& info);
    void on_SearchNotify(const massive::SearchNotify& notify);
    void on_RetSearchReward(const massive::RetSearchReward& reward);
};
