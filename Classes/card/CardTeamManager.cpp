/*
 * Keeps a copy of the server's line-ups and answers questions about them. The line-ups hold card
 * ids; the cards behind them are looked up in MonsterCardManager when asked, so an answer can
 * change without a new line-up. Questions without a line-up index go to the selected one, through
 * current(). The whole set has to arrive through setCardTeamData before updateCardTeamData can
 * replace a single line-up; until then reads find nothing.
 */
#include "CardTeamManager.h"

#include <set>

#include "MonsterCardManager.h"
#include "NewEquipManager.h"
#include "RelationData.h"
#include "Trace.h"

namespace {

// The card at a position of a line-up, null when the entry is absent, 0 or
// unknown to the card store.
MonsterCard* cardAt(const card::SingleTeamInfo* team, int position) {
    if (team == nullptr || position < 0 || position >= team->card_id_size()) {
        return nullptr;
    }
    const uint64_t id = team->card_id(position);
    return id == 0 ? nullptr : MonsterCardManager::instance()->getCardById(id);
}

// Bounds a scan by both the limit and the message: with a limit of 4, a line-up of 3 entries gives
// 3 and one of 8 gives 4.
int battleEntries(const card::SingleTeamInfo& team, int limit) {
    return team.card_id_size() < limit ? team.card_id_size() : limit;
}

}  // namespace

CardTeamManager::CardTeamManager() {
    TRACE("[data] %s built", "CardTeamManager");
}
CardTeamManager::~CardTeamManager() {
    TRACE("[data] %s released", "CardTeamManager");
}

CardTeamSignals& CardTeamManager::signals() {
    // Kept apart from the instance, so connecting to a signal does not build the store.
    static CardTeamSignals all;
    return all;
}

// The message object is made once and then overwritten, so the pointer from getCardTeams stays
// good. One from getCardTeamInfo should not be kept across this call, as its line-up may change or
// go.
void CardTeamManager::setCardTeamData(const card::TeamInfo& teams) {
    if (!_teams) {
        _teams = std::make_unique<card::TeamInfo>();
    }
    _teams->CopyFrom(teams);
    signals().changed.emit();
}

// The message's team_id is the index itself: with four line-ups stored, 3 replaces the last and 4
// is dropped. The old content is overwritten, so a caller that compares old and new has to do so
// first, as on_SingleTeamInfo does.
void CardTeamManager::updateCardTeamData(const card::SingleTeamInfo& team, bool announce) {
    if (!_teams || team.team_id() >= static_cast<uint32_t>(_teams->data_size())) {
        return;  // no such line-up to replace
    }
    _teams->mutable_data(static_cast<int>(team.team_id()))->CopyFrom(team);
    if (announce) {
        signals().changed.emit();
    }
}

const card::SingleTeamInfo* CardTeamManager::getCardTeamInfo(int index) const {
    if (!_teams || index < 0 || index >= _teams->data_size()) {
        return nullptr;
    }
    return &_teams->data(index);
}

// Swaps two entries of the selected line-up in the stored copy. Nothing is sent or emitted, so
// redrawing is up to the caller. A position outside the list leaves both entries alone.
bool CardTeamManager::ExchangeTeamPos(int a, int b) {
    if (!_teams || _curSelectedTeam < 0 || _curSelectedTeam >= _teams->data_size()) {
        return true;
    }
    card::SingleTeamInfo* team = _teams->mutable_data(_curSelectedTeam);
    if (a >= 0 && b >= 0 && a < team->card_id_size() && b < team->card_id_size()) {
        const uint64_t held = team->card_id(a);
        team->set_card_id(a, team->card_id(b));
        team->set_card_id(b, held);
    }
    return true;
}

bool CardTeamManager::posHaveGeneral(int position) const {
    return cardAt(current(), position) != nullptr;
}

// Returns the raw id, even one the card store does not know; posHaveGeneral counts such a position
// as empty.
uint64_t CardTeamManager::getCurTeamIdxId(int position) const {
    const card::SingleTeamInfo* team = current();
    if (team == nullptr || position < 0 || position >= team->card_id_size()) {
        return 0;
    }
    return team->card_id(position);
}

int CardTeamManager::getMemberNumInTeam() const {
    const card::SingleTeamInfo* team = current();
    if (team == nullptr) {
        return 0;
    }
    int members = 0;
    for (int p = 0; p < battleEntries(*team, kBattlePositions); ++p) {
        members += cardAt(team, p) != nullptr ? 1 : 0;
    }
    return members;
}

bool CardTeamManager::teamContainCard(uint64_t id) const {
    const card::SingleTeamInfo* team = current();
    // An empty position holds 0, so without this check id 0 would be found in a line-up with a
    // gap.
    if (team == nullptr || id == 0) {
        return false;
    }
    for (int p = 0; p < battleEntries(*team, kBattlePositions); ++p) {
        if (team->card_id(p) == id) {
            return true;
        }
    }
    return false;
}

// Tells whether a hero can stand at a position without appearing twice among the battle positions.
// The position itself is left out, since its card would be replaced: with hero 7 at position 2,
// asking for 7 at 2 gives true and at 0 gives false.
bool CardTeamManager::baseIdOK(int heroId, int position) const {
    const card::SingleTeamInfo* team = current();
    if (team == nullptr) {
        return true;
    }
    for (int p = 0; p < battleEntries(*team, kBattlePositions); ++p) {
        const MonsterCard* card = cardAt(team, p);
        if (p != position && card != nullptr && card->getBaseId() == static_cast<uint32_t>(heroId)) {
            return false;
        }
    }
    return true;
}

// Reads the card's own mark for the line-up, not the stored message, and is true when that mark is
// set. A team of -1 means the selected line-up.
bool CardTeamManager::canChooseCard(uint64_t id, int team) const {
    const MonsterCard* card = MonsterCardManager::instance()->getCardById(id);
    const int index = team == -1 ? _curSelectedTeam : team;
    if (card == nullptr || index < 0 || index >= 4) {
        return false;
    }
    return card->getInteam()[index] != 0;
}

// Looks through the assists and the whole card list, not just the battle positions that baseIdOK
// checks.
bool CardTeamManager::hasGeneralWithBaseId(unsigned heroId) const {
    const card::SingleTeamInfo* team = current();
    if (team == nullptr) {
        return false;
    }
    MonsterCardManager* cards = MonsterCardManager::instance();
    const auto isHero = [&](uint64_t id) {
        const MonsterCard* card = id == 0 ? nullptr : cards->getCardById(id);
        return card != nullptr && card->getBaseId() == heroId;
    };
    for (uint64_t id : team->assist_id()) {
        if (isHero(id)) {
            return true;
        }
    }
    for (uint64_t id : team->card_id()) {
        if (isHero(id)) {
            return true;
        }
    }
    return false;
}

// Assists unknown to the card store are left out, so an entry's place here need not match its
// assist position; getAssistCardVect keeps the places.
std::vector<uint32_t> CardTeamManager::getAssistCardIDVect(int index) const {
    std::vector<uint32_t> heroes;
    const card::SingleTeamInfo* team = getCardTeamInfo(index);
    if (team == nullptr) {
        return heroes;
    }
    for (uint64_t id : team->assist_id()) {
        if (const MonsterCard* card = MonsterCardManager::instance()->getCardById(id)) {
            heroes.push_back(card->getBaseId());
        }
    }
    return heroes;
}

// An unknown id gives a record with no field set, which callers use as the mark of an empty place.
card::CardBaseInfo CardTeamManager::getCardBaseInfo(uint64_t id) const {
    card::CardBaseInfo info;
    const MonsterCard* card = MonsterCardManager::instance()->getCardById(id);
    if (card != nullptr) {
        info.set_baseid(card->getBaseId());
        info.set_id(card->getThisId());
        info.set_hp(card->getMaxHp());
        info.set_attack(card->getAttack());
        info.set_defence(card->getDefend());
        info.set_fightcapacity(card->getFightingCapacity());
    }
    return info;
}

std::vector<card::CardBaseInfo> CardTeamManager::getAllCardVect() const {
    std::vector<card::CardBaseInfo> records;
    for (const MonsterCard* card : MonsterCardManager::instance()->getCardsVector()) {
        records.push_back(getCardBaseInfo(card->getThisId()));
    }
    return records;
}

// Gives one record per entry, blank for an empty one, so a record's index is its position.
std::vector<card::CardBaseInfo> CardTeamManager::getMainCardVect(int index) const {
    std::vector<card::CardBaseInfo> records;
    const card::SingleTeamInfo* team = getCardTeamInfo(index);
    if (team == nullptr) {
        return records;
    }
    const bool attackTeam = index == 0;
    const NewEquipManager* equipment = NewEquipManager::instance();
    for (int p = 0; p < team->card_id_size(); ++p) {
        card::CardBaseInfo info;
        if (const MonsterCard* card = cardAt(team, p)) {
            info.set_baseid(card->getBaseId());
            info.set_id(card->getThisId());
            info.set_fightcapacity(card->getFightingCapacity());
            // Equipment is asked for by position and line-up, not by card. Its properties 1, 2 and
            // 3 are added to attack, defence and hp: a main attack of 100 with 20 from equipment
            // gives 120. The fighting capacity set above stays without equipment.
            info.set_attack(card->getMainAtk() + equipment->getEquipPropForTeam(p, attackTeam, 1));
            info.set_defence(card->getMainDef() + equipment->getEquipPropForTeam(p, attackTeam, 2));
            info.set_hp(card->getMainHp() + equipment->getEquipPropForTeam(p, attackTeam, 3));
        }
        records.push_back(info);
    }
    return records;
}

std::vector<card::CardBaseInfo> CardTeamManager::getAssistCardVect(int index) const {
    std::vector<card::CardBaseInfo> records;
    const card::SingleTeamInfo* team = getCardTeamInfo(index);
    if (team == nullptr) {
        return records;
    }
    for (uint64_t id : team->assist_id()) {
        records.push_back(id == 0 ? card::CardBaseInfo() : getCardBaseInfo(id));
    }
    return records;
}

uint32_t CardTeamManager::getFightWith(int index, int position) const {
    const MonsterCard* card = cardAt(getCardTeamInfo(index), position);
    return card == nullptr ? 0 : card->getFightingCapacity() + card->getEquipFighting();
}

// Adds the capacity of the bonds to that of the battle positions, equipment included: bonds of 50
// and positions of 100, 200, 0 and 150 give 500. The bonds are worked out from the full card list
// and the assists, while the sum covers just the battle positions.
uint32_t CardTeamManager::getFightingCapacityWith(int index) const {
    std::vector<RelationEffect> effects;
    RelationData* bonds = getRelationData();
    bonds->getRelationEffect(getMainCardVect(index), getAssistCardVect(index), effects);
    uint32_t total = bonds->getTotalFightCapacity(effects);
    for (int p = 0; p < kBattlePositions; ++p) {
        total += getFightWith(index, p);
    }
    return total;
}

// The highest capacity of a single owned card, not a sum; 0 when there are no cards.
uint32_t CardTeamManager::getUserFightWithoutEquip() const {
    uint32_t best = 0;
    for (const MonsterCard* card : MonsterCardManager::instance()->getCardsVector()) {
        best = card->getFightingCapacity() > best ? card->getFightingCapacity() : best;
    }
    return best;
}

// Returns the bonds that `after` completes and `before` did not, in ascending id order: {3, 5}
// before and {5, 8, 9} after give 8 and 9. Bonds that were lost are not reported, so the order of
// the arguments matters.
std::vector<uint32_t> CardTeamManager::getChangeRelation(const std::vector<uint32_t>& before,
                                                         const std::vector<uint32_t>& after) const {
    RelationData* bonds = getRelationData();
    const auto completed = [bonds](const std::vector<uint32_t>& heroes) {
        // Each hero is checked against the whole list, so a bond may turn up once for each of its
        // heroes; the set keeps it once.
        std::set<uint32_t> ids;
        for (uint32_t hero : heroes) {
            std::vector<const HeroBaseRelation*> found;
            bonds->getBaseRelationByHeros(hero, heroes, found);
            for (const HeroBaseRelation* bond : found) {
                ids.insert(bond->id);
            }
        }
        return ids;
    };
    const std::set<uint32_t> had = completed(before);
    std::vector<uint32_t> gained;
    for (uint32_t id : completed(after)) {
        if (had.count(id) == 0) {
            gained.push_back(id);
        }
    }
    return gained;
}
