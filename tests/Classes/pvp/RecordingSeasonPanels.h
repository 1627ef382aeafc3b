#pragma once
// Recording stand-ins for the cross-server season's least-form panels
// (tests/support/PanelRecorders.h): each counts what it was asked.
#include "BattleBetweenServerRank.h"
#include "BattleRankInfo.h"
#include "support/PanelRecorders.h"

namespace recording {

class BattleRankInfo : public ::BattleRankInfo {
  public:
    void updateTeamInfo() override { ++_updates; }
    int getUpdateCount() const { return _updates; }

  private:
    int _updates = 0;
};

class BattleBetweenServerRank : public ::BattleBetweenServerRank {
  public:
    void updateMyRankInfo() override { ++_updates; }
    int getUpdateCount() const { return _updates; }

  private:
    int _updates = 0;
};

inline void addSeasonRecordings(ui::PanelMakers& makers) {
    ZovTest::addRecording<BattleRankInfo>(makers);
    ZovTest::addRecording<BattleBetweenServerRank>(makers);
}

}  // namespace recording
