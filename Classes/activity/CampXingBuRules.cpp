/*
 * Gathers the lookups and the one request that the penalty boss's panels share. It keeps no state:
 * each call asks the managers again, so a result follows the stage and line-up of that moment.
 */
#include "CampXingBuRules.h"

#include <cstdarg>
#include <cstdio>

#include "CampXingBu.h"
#include "CardTeamManager.h"
#include "CmdHandler.h"
#include "MonsterCardManager.h"
#include "TableCatalogue.h"
#include "XingBu_data.pb.h"
#include "XunBaoManager.h"
#include "card.pb.h"
#include "newmassive.pb.h"

const pb::XingBu_data_data& currentXingBuRow() {
    const int stage = XunBaoManager::instance()->getXingBuIndex();
    return tbx::XingBu_data(stage > 0 ? static_cast<unsigned int>(stage) : 1u);
}

namespace xingbu {

std::string format(const char* pattern, ...) {
    // Room for 31 characters and the terminator; vsnprintf cuts off longer text.
    char text[32];
    va_list values;
    va_start(values, pattern);
    std::vsnprintf(text, sizeof(text), pattern, values);
    va_end(values);
    return text;
}

std::vector<MonsterCard*> firstFour() {
    std::vector<MonsterCard*> cards;
    const card::SingleTeamInfo* team = CardTeamManager::instance()->getCardTeamInfo(0);
    // Checked before the loop so that card_id(k) stays in range; a line-up of three gives no
    // cards, not three.
    if (team == nullptr || team->card_id_size() < CampXingBu::kSlots) {
        return cards;
    }
    for (int k = 0; k < CampXingBu::kSlots; ++k) {
        cards.push_back(MonsterCardManager::instance()->getCardById(team->card_id(k)));
    }
    return cards;
}

void sendStart() {
    CmdHandler::instance()->send_protomsg(newmassive::ReqStartPunish());
}

}  // namespace xingbu
