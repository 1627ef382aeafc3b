#pragma once
// Receives the function forbids, the account-ban notice and the camp's
// penalty-boss replies (TaskControlRows.def). Its place in the registry order
// is fixed. It keeps no state: the forbids go to taskControlManager, the
// penalty numbers to XunBaoManager, whose signal the camp hub follows.
#include "SubCmdHandler.h"
#include "newmassive.pb.h"

class TaskControlCmdHandler : public SubCmdHandler {
  public:
    static constexpr const char* kPunishPanel = "CampXingBuPlay";

    void init() override;

    void on_FuncAllForbidInfo(const newmassive::FuncAllForbidInfo& message);
    void on_FuncForbidInfo(const newmassive::FuncForbidInfo& message);
    // The account-ban tip with a countdown of `endtime` seconds.
    void on_RetForbidInfo(const newmassive::RetForbidInfo& message);
    void on_ResPenaltyList(const newmassive::ResPenaltyList& message);
    // A started punishment fight: its numbers stored, its panel shown once.
    void on_ResStartPunish(const newmassive::ResStartPunish& message);
};
