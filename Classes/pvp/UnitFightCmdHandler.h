#pragma once
// The cross-server season's replies (UnitFightRows.def): each writes the
// season or rank store, whose signals refresh the season panels on screen,
// shows the server's refusals as toasts, pushes the battle's result action
// and opens the season panel after a check-in and the observed team after an
// observe reply. Its place in the registry order is fixed.
#include "CrossServerBattle.pb.h"
#include "SubCmdHandler.h"

class UnitFightCmdHandler : public SubCmdHandler {
  public:
    void init() override;

    void on_BattleMainInfo(const csvrBattle::BattleMainInfo& message);
    void on_BattleResult(const csvrBattle::BattleResult& message);
    void on_StartBattle(const csvrBattle::StartBattle& message);
    void on_ActivityEnd(const csvrBattle::ActivityEnd& message);
    void on_CSvrCheckInSync(const csvrBattle::CSvrCheckInSync& message);
    void on_RetCurRank(const csvrBattle::RetCurRank& message);
    void on_PreviousRankInfo(const csvrBattle::PreviousRankInfo& message);
    void on_RetObserveInfo(const csvrBattle::RetObserveInfo& message);
    void on_BuyBattleTime(const csvrBattle::BuyBattleTime& message);
};
