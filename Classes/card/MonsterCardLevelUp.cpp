// The client-side level-up: one level at a time, paid in coins and exploit,
// applied to the card at once so the numbers move without waiting, and told
// to the server with one request per level. The server's next card record
// overwrites the card with its own values.
#include "CardCmds.h"
#include "CardStoreListener.h"
#include "CardTeamManager.h"
#include "CmdHandler.h"
#include "MonsterCardManager.h"
#include "NumberCast.h"
#include "RecordReader.h"
#include "SceneMainCharacter.h"
#include "TableCatalogue.h"
#include "unitdata.pb.h"
#include "unitlevelability.pb.h"
#include "unitstar.pb.h"
#include "unitupgrade.pb.h"

namespace {

constexpr int kPlayerLevelReached = 10605;  // error code: the hero may not pass the player
constexpr int kLineUpPositions = 8;

const pb::unitupgrade_upgrade& planRow(const MonsterCard* card) {
    return tbx::unitupgrade(tbx::unitdata(card->getBaseId()).levelexpplan() * 10000 + card->getLevel());
}

uint32_t playerLevel() {
    const SceneMainCharacter* player = getMainCharacter();
    return player == nullptr ? 0 : player->getUserLevel();
}

// A gain of d × growth × the star's multiplier, in single precision, each
// product formed left to right and truncated. The factors come from tables:
// a negative product gains nothing, one past the range (or not a number)
// gains the largest value (or nothing).
uint32_t gain(float d, float growth, float star) {
    return Zov::truncatedTo<uint32_t>(d * growth * star);
}

// A stat after its gain, held at the largest value rather than wrapping.
uint32_t grown(uint32_t stat, uint32_t gained) {
    return Zov::clampedTo<uint32_t>(static_cast<uint64_t>(stat) + gained);
}

}  // namespace

bool MonsterCardManager::isCardFullLevel(uint64_t id) const {
    const MonsterCard* card = getCardById(id);
    return card == nullptr || card->getLevel() == tbx::unitdata(card->getBaseId()).maxlevel();
}

bool MonsterCardManager::cardCanLevelUp(uint64_t id) const {
    const MonsterCard* card = getCardById(id);
    if (card == nullptr || isCardFullLevel(id) || card->getLevel() == playerLevel()) {
        return false;
    }
    const SceneMainCharacter* player = getMainCharacter();
    const pb::unitupgrade_upgrade& plan = planRow(card);
    return player != nullptr && player->getUserMoney() >= plan.money() &&
           player->getUserExploit() >= plan.exp();
}

bool MonsterCardManager::clientUpTheCard(uint64_t id) {
    MonsterCard* card = getCardById(id);
    if (card == nullptr) {
        return false;
    }
    CardStoreListener& screens = cardStoreListener();
    if (isCardFullLevel(id)) {
        screens.showmsg("武将等级已满", 2, 0.0f);
        return false;
    }
    if (card->getLevel() == playerLevel()) {
        screens.showMsgErrorCode(kPlayerLevelReached, 2);
        return false;
    }
    SceneMainCharacter* player = getMainCharacter();
    const pb::unitupgrade_upgrade& plan = planRow(card);
    if (player == nullptr || player->getUserMoney() < plan.money()) {
        if (!screens.offerMoneyTree()) {
            screens.showmsg("铜钱不足", 2, 0.0f);
        }
        return false;
    }
    if (player->getUserExploit() < plan.exp()) {
        screens.showmsg("功勋不足", 2, 0.0f);
        return false;
    }
    player->setUserMoney(player->getUserMoney() - plan.money());
    player->setUserExploit(player->getUserExploit() - plan.exp());

    const uint32_t level = card->getLevel();
    const pb::unitdata_data& row = tbx::unitdata(card->getBaseId());
    // A signed difference: a table whose value falls from one level to the
    // next gives no gain rather than an unsigned wrap into billions.
    const int64_t rise = static_cast<int64_t>(tbx::unitlevelability(level + 1).value()) -
                         static_cast<int64_t>(tbx::unitlevelability(level).value());
    const float d = rise > 0 ? static_cast<float>(rise) : 0.0f;
    const float star = tbx::unitstar(card->getStar() + 1).grow_value();
    card->setLevel(level + 1);
    card->setMaxHp(grown(card->getMaxHp(), gain(d, row.maxhpgrowth(), star)));
    card->setAttack(grown(card->getAttack(), gain(d, row.attackgrowth(), star)));
    card->setDefend(grown(card->getDefend(), gain(d, row.defencegrowth(), star)));

    Zov::RecordWriter out(Cmd::kAcuLevelupCardSize);
    out.u8(0, Cmd::kAcuLevelupCard & 0xff).u8(1, Cmd::kAcuLevelupCard >> 8);
    out.u64(10, id).u16(18, static_cast<uint16_t>(level + 1));
    CmdHandler::instance()->sendcmd(out.data().data(), static_cast<int>(out.size()));
    return true;
}

uint32_t MonsterCardManager::getLevelUpExp(uint64_t id, int /*unused*/) const {
    const MonsterCard* card = getCardById(id);
    return card == nullptr ? 0 : planRow(card).exp();
}

bool MonsterCardManager::checkHeroTeamHaveLevelUp() const {
    const card::SingleTeamInfo* team = CardTeamManager::instance()->getCardTeamInfo(0);
    if (team == nullptr) {
        return false;
    }
    for (int p = 0; p < kLineUpPositions && p < team->card_id_size(); ++p) {
        if (getCardById(team->card_id(p)) != nullptr && cardCanLevelUp(team->card_id(p))) {
            return true;
        }
    }
    return false;
}
