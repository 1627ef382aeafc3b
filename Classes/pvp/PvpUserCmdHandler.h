#pragma once
// Registers the arena commands and the replies of other features that reach the
// client through the arena's handler: task updates, the daily-mission counters
// and the treasure hunt. Its place in the registry order is fixed; each row's
// callback arrives with its feature.
#include "SubCmdHandler.h"
#include "massive.pb.h"
#include "message.pb.h"

class PvpUserCmdHandler : public SubCmdHandler {
  public:
    void init() override;

    void on_MissionUpdate(const msg::MissionUpdate& update);
    void on_RefreshDailyMissionCold(const massive::RefreshDailyMissionCold& cold);
    void on_RefreshDailyMissionLeft(const massive::RefreshDailyMissionLeft& left);
    void on_SearchDataInfo(const massive::SearchDataInfo& info);
    void on_SearchNotify(const massive::SearchNotify& notify);
    void on_RetSearchReward(const massive::RetSearchReward& reward);
};
