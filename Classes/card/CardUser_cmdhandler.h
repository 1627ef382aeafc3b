#pragma once
// The card and line-up replies: the card list, capacity and single cards,
// the development and star-up results and preview, the handbook states and
// counters, the general stars, the line-ups with the bonds a change
// activates, the new equipment's red points and the recycling previews and
// result. Its place in the registry order and its registration table are
// fixed. It keeps no state: it writes the card, line-up, handbook, bag and
// new-equipment stores and calls the open panels directly; the panels that
// only redraw follow the stores' signals.
#include <cstdint>

#include "CardCmds.h"
#include "SubCmdHandler.h"

namespace card {
class TeamInfo;
class SingleTeamInfo;
class CardNumber;
class ResponseBlueCollect;
class ResponsePurpleCollect;
class ResponseCardStar;
class ResponseIllumeCard;
class EquipRedPoint;
class AddObjEquRed;
}  // namespace card
namespace equip {
class ResponsePreCardCmd;
class ResponsePreEquipCmd;
class ResponseDecomposeCmd;
}  // namespace equip

class CardUser_cmdhandler : public SubCmdHandler {
  public:
    static constexpr int kEvolveSound = 1022;  // sound-table row of a successful star-up

    void init() override;

    bool on_stRefreshCardList(const Cmd::stRefreshCardList* cmd, uint32_t length);
    bool on_stUpdateCardData(const Cmd::stUpdateCardData* cmd, uint32_t length);
    bool on_stRefreshCardMaxNum(const Cmd::stRefreshCardMaxNum* cmd, uint32_t length);
    bool on_stCompCardRes(const Cmd::stCompCardRes* cmd, uint32_t length);
    bool on_stEvolutionRet(const Cmd::stEvolutionRet* cmd, uint32_t length);
    bool on_stRetEvolutionProp(const Cmd::stRetEvolutionProp* cmd, uint32_t length);
    bool on_stBookInfoRes(const Cmd::stBookInfoRes* cmd, uint32_t length);

    void on_TeamInfo(const card::TeamInfo& message);
    void on_SingleTeamInfo(const card::SingleTeamInfo& message);
    void on_CardNumber(const card::CardNumber& message);
    void on_ResponseBlueCollect(const card::ResponseBlueCollect& message);
    void on_ResponsePurpleCollect(const card::ResponsePurpleCollect& message);
    void on_ResponseCardStar(const card::ResponseCardStar& message);
    void on_ResponseIllumeCard(const card::ResponseIllumeCard& message);
    void on_EquipRedPoint(const card::EquipRedPoint& message);
    void on_AddObjEquRed(const card::AddObjEquRed& message);
    void on_ResponsePreCardCmd(const equip::ResponsePreCardCmd& message);
    void on_ResponsePreEquipCmd(const equip::ResponsePreEquipCmd& message);
    void on_ResponseDecomposeCmd(const equip::ResponseDecomposeCmd& message);
};
