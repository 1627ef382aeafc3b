#pragma once
// The dungeon replies: stage progress, attempt counts, event stages, battle and
// sweep results, chapter chests, star-reward states, the refusal of a battle's
// result and the request for its round logs, the Dav Ozedi and
// solo-challenge replies, the castle-war replies, and the chapter race, guild
// treasure, rebirth and rob replies. Its place in the registry order is fixed,
// and so is its registration table.
#include <cstdint>

#include "CopyCmds.h"
#include "SubCmdHandler.h"

namespace battle {
class BattleVerifyFail;
class BattleRoundLog;
class ChibiMapData;
class ChibiBattleResult;
class ChibiBattleDetailInfo;
class CardRelive;
class GetCityBattleInfo;
class EnterCityBattle;
class CityBattleCityData;
class CityBattleUserData;
class CityBattlePlayerDead;
class CityBattlePlayerRelive;
class CityBattleAttackRet;
class StartFarm;
class EnterScene;
class MakeVehicle;
class RankRet;
class AttackCD;
class StopFarm;
class BuyBuff;
class AttackEnemy;
class CityBattleEnd;
class CityBattleWood;
class CityBattleOpen;
class CityBattleClose;
}  // namespace battle
namespace copy {
class QianLiPassList;
class QianLiInfo;
class QianLiGetThree;
class QianLiReward;
class QianLiRaid;
class CopyCompetition;
class CopyCompetitor;
}  // namespace copy
namespace msg {
class MapPhaseRewardInfo;
}
namespace newmassive {
class ZhaoyunInfo;
class RetAddBattleNum;
class ResRebirth;
}  // namespace newmassive
namespace union_fb {
class union_copy_find;
}

class CopyCmdHandler : public SubCmdHandler {
  public:
    void init() override;

    bool on_stPassMapList(const Cmd::stPassMapList* cmd, uint32_t length);
    bool on_stPassMapOne(const Cmd::stPassMapOne* cmd, uint32_t length);
    bool on_stPassMapReward(const Cmd::stPassMapReward* cmd, uint32_t length);
    bool on_stNotifyActivityMap(const Cmd::stNotifyActivityMap* cmd, uint32_t length);
    bool on_stNotifyActivityEnd(const Cmd::stNotifyActivityEnd* cmd, uint32_t length);
    bool on_stRaidMapReward(const Cmd::stRaidMapReward* cmd, uint32_t length);
    bool on_stRaidNextTime(const Cmd::stRaidNextTime* cmd, uint32_t length);
    void on_MapPhaseRewardInfo(const msg::MapPhaseRewardInfo& message);
    bool on_stEliteMapCount(const Cmd::stEliteMapCount* cmd, uint32_t length);
    bool on_stMapPhaseReward(const Cmd::stMapPhaseReward* cmd, uint32_t length);
    void on_BattleVerifyFail(const battle::BattleVerifyFail& message);
    void on_BattleRoundLog(const battle::BattleRoundLog& message);

    // The Dav Ozedi and solo-challenge rows (CopyCmdHandlerRedBattle.cpp).
    void on_ChibiMapData(const battle::ChibiMapData& message);
    void on_ChibiBattleResult(const battle::ChibiBattleResult& message);
    void on_ChibiBattleDetailInfo(const battle::ChibiBattleDetailInfo& message);
    void on_CardRelive(const battle::CardRelive& message);
    void on_QianLiPassList(const copy::QianLiPassList& message);
    void on_QianLiInfo(const copy::QianLiInfo& message);
    void on_QianLiGetThree(const copy::QianLiGetThree& message);
    void on_QianLiReward(const copy::QianLiReward& message);
    void on_QianLiRaid(const copy::QianLiRaid& message);

    // The chapter race, guild treasure, rebirth and rob rows
    // (CopyCmdHandlerRob.cpp).
    void on_union_copy_find(const union_fb::union_copy_find& message);
    void on_CopyCompetition(const copy::CopyCompetition& message);
    void on_CopyCompetitor(const copy::CopyCompetitor& message);
    void on_ZhaoyunInfo(const newmassive::ZhaoyunInfo& message);
    void on_RetAddBattleNum(const newmassive::RetAddBattleNum& message);
    void on_ResRebirth(const newmassive::ResRebirth& message);

    // The castle-war rows (CopyCmdHandlerCastleWar.cpp).
    void on_GetCityBattleInfo(const battle::GetCityBattleInfo& message);
    void on_EnterCityBattle(const battle::EnterCityBattle& message);
    void on_CityBattleCityData(const battle::CityBattleCityData& message);
    void on_CityBattleUserData(const battle::CityBattleUserData& message);
    void on_CityBattlePlayerDead(const battle::CityBattlePlayerDead& message);
    void on_CityBattlePlayerRelive(const battle::CityBattlePlayerRelive& message);
    void on_CityBattleAttackRet(const battle::CityBattleAttackRet& message);
    void on_StartFarm(const battle::StartFarm& message);
    void on_EnterScene(const battle::EnterScene& message);
    void on_MakeVehicle(const battle::MakeVehicle& message);
    void on_RankRet(const battle::RankRet& message);
    void on_AttackCD(const battle::AttackCD& message);
    void on_StopFarm(const battle::StopFarm& message);
    void on_BuyBuff(const battle::BuyBuff& message);
    void on_AttackEnemy(const battle::AttackEnemy& message);
    void on_CityBattleEnd(const battle::CityBattleEnd& message);
    void on_CityBattleWood(const battle::CityBattleWood& message);
    void on_CityBattleOpen(const battle::CityBattleOpen& message);
    void on_CityBattleClose(const battle::CityBattleClose& message);
};
