/*
 * Owns the player's cards and keeps them in step with the server's records. The map owns each card
 * under its id, while the list holds plain pointers to the same cards in display order, so
 * additions and removals must touch both. A full list replaces the store and a single update adds
 * or overwrites one card; both copy fields through applyRecord and then signal listeners. Sorting
 * rearranges the list alone, so an index holds only until the next sort, reload or removal,
 * whereas an id stays good while the card exists.
 */
#include "MonsterCardManager.h"

#include <algorithm>
#include <cstdio>

#include "CardStoreListener.h"
#include "CardTeamManager.h"
#include "Package.h"
#include "RecordReader.h"
#include "TableCatalogue.h"
#include "Trace.h"
#include "red_cliff_settings.pb.h"
#include "unitdata.pb.h"
#include "unitevolution.pb.h"
#include "unithandbook.pb.h"

MonsterCardManager::MonsterCardManager() {
    TRACE("[data] %s built", "MonsterCardManager");
}

MonsterCardManager::~MonsterCardManager() {
    TRACE("[data] %s released", "MonsterCardManager");
}

MonsterCardSignals& MonsterCardManager::signals() {
    // Built on first use and shared by all callers, so the connections do not live in the manager
    // object and clear() leaves them alone.
    static MonsterCardSignals all;
    return all;
}

void MonsterCardManager::clear() {
    // The list goes first because its pointers would dangle once the map destroys the cards. Card
    // pointers handed out earlier are invalid after this.
    _cardList.clear();
    _cardMap.clear();
}

bool MonsterCardManager::initData(const void* command, size_t length) {
    Zov::RecordReader in(command, length);
    in.seek(11);
    const uint16_t maxsize = in.u16();
    const uint16_t count = in.u16();
    // Dividing the bytes left avoids a product and counts whole records only: with 250 bytes left
    // and records of 100, two fit and a count of 3 is refused. This comes before the count is used
    // to allocate.
    if (!in.ok() || in.remaining() / Cmd::CardData::kSize < count) {
        TRACE("[card] card list refused: %zu bytes for %u cards", length, unsigned(count));
        return false;
    }
    std::vector<Cmd::CardData> records(count);
    for (Cmd::CardData& record : records) {
        record.read(in);
    }

    // The old cards go only after the message has passed its check, so a refused list leaves the
    // store as it was.
    clear();
    _maxsize = maxsize;
    _cardList.reserve(records.size());
    for (const Cmd::CardData& record : records) {
        // A new id gets an empty slot, filled just below; a known id leaves its slot untouched.
        const auto [slot, added] = _cardMap.try_emplace(record.thisid);
        if (!added) {
            // The first record of an id keeps its card, so that map and list
            // hold the same cards, each once.
            TRACE("[card] card list repeats card %llu", static_cast<unsigned long long>(record.thisid));
            continue;
        }
        // In the store before its record is reported, so a listener finds it.
        slot->second = std::make_unique<MonsterCard>();
        MonsterCard* card = slot->second.get();
        _cardList.push_back(card);
        // This signals once per card while the store is still filling; listeners that need the
        // whole list should wait for the changed signal after the loop.
        setMonsterData(card, record);
    }
    signals().changed.emit();
    return true;
}

bool MonsterCardManager::refreshData(const void* command, size_t length, bool showGains) {
    Zov::RecordReader in(command, length);
    in.seek(10);
    Cmd::CardData record;
    if (!record.read(in)) {
        TRACE("[card] card update refused: %zu bytes", length);
        return false;
    }
    MonsterCard* card = getCardById(record.thisid);
    if (card == nullptr) {
        // An unknown id becomes a new card at the end of the list, whatever order was last sorted,
        // and shows no gain messages.
        std::unique_ptr<MonsterCard>& slot = _cardMap[record.thisid];
        slot = std::make_unique<MonsterCard>();
        card = slot.get();
        _cardList.push_back(card);
    } else if (showGains) {
        struct Gain {
            const char* format;
            uint32_t before;
            uint32_t after;
        };
        // The old values must be read here, before setMonsterData overwrites the card.
        const Gain gains[] = {
            {"生命%+d", card->getMaxHp(), record.maxhp},
            {"攻击%+d", card->getAttack(), record.attack},
            {"防御%+d", card->getDefend(), record.defend},
            {"暴击%+d%%", card->getCritical(), record.critical},
            {"韧性%+d%%", card->getTough(), record.tough},
            {"命中%+d%%", card->getAcc(), record.acc},
            {"闪避%+d%%", card->getDodge(), record.dodge},
        };
        for (const Gain& gain : gains) {
            // The unsigned difference read as signed gives the direction: 100 to 130 is 30 and is
            // shown, 130 to 100 becomes -30 and is skipped.
            const int rise = static_cast<int>(gain.after - gain.before);
            if (rise > 0) {
                char text[64];
                std::snprintf(text, sizeof(text), gain.format, rise);
                cardStoreListener().showmsg(text, 2, 0);
            }
        }
    }
    // Listeners hear twice about one update: cardRecordApplied from inside this call, then
    // cardUpdated.
    setMonsterData(card, record);
    signals().cardUpdated.emit(record.thisid);
    return true;
}

void MonsterCardManager::setMonsterData(MonsterCard* card, const Cmd::CardData& data) {
    if (card == nullptr) {
        return;
    }
    applyRecord(card, data);
    // The line-up flags are copied here and not in applyRecord, so updateMonsterData leaves them
    // as they are.
    card->setInteam(data.inteam);
    signals().cardRecordApplied.emit(card->getThisId());
}

// Differs from setMonsterData in two ways: the line-up flags stay, and cardUpdated is sent instead
// of cardRecordApplied. The record is taken by value, so the caller's copy is independent.
void MonsterCardManager::updateMonsterData(MonsterCard* card, Cmd::CardData data) {
    if (card == nullptr) {
        return;
    }
    applyRecord(card, data);
    signals().cardUpdated.emit(card->getThisId());
}

// Copies the record's fields but leaves the client's own marks, such as selling, development,
// evolution and current hit points, so an update does not reset them. A field added to the record
// has to be added here to reach the card.
void MonsterCardManager::applyRecord(MonsterCard* card, const Cmd::CardData& data) {
    // The id is overwritten too, so a stored card must be given a record with its own id;
    // otherwise the map key and the card's id would disagree.
    card->setThisId(data.thisid);
    card->setBaseId(data.baseid);
    card->setGetTime(data.getTime);
    card->setExp(data.exp);
    card->setLevel(data.level);
    card->setMaxHp(data.maxhp);
    card->setAttack(data.attack);
    card->setDefend(data.defend);
    card->setNewflag(data.newflag != 0);
    card->setLock(data.lock != 0);
    card->setAcc(data.acc);
    card->setAttacktimes(data.attacktimes);
    card->setCritical(data.critical);
    card->setDodge(data.dodge);
    card->setStar(data.star);
    card->setState(data.state);
    card->setTough(data.tough);
    card->setAcuexp(data.acuexp);
    card->setSp(data.sp);
    card->setUpgradeSkill(data.upgradeSkill);
    card->setmaxhpEquip(data.maxhpEquip);
    card->setattackEquip(data.attackEquip);
    card->setdefendEquip(data.defendEquip);
    card->setcriticalEquip(data.criticalEquip);
    card->setdodgeEquip(data.dodgeEquip);
    card->settoughEquip(data.toughEquip);
    card->setaccEquip(data.accEquip);
    card->setmaxhpBody(data.maxhpBody);
    card->setattackBody(data.attackBody);
    card->setdefendBody(data.defendBody);
    card->setcriticalBody(data.criticalBody);
    card->setdodgeBody(data.dodgeBody);
    card->settoughBody(data.toughBody);
    card->setaccBody(data.accBody);
    card->setMaxhpSkill(data.maxhpSkill);
    card->setAttackSkill(data.attackSkill);
    card->setDefenseSkill(data.defenseSkill);
    card->setCriticalSkill(data.criticalSkill);
    card->setDodgeSkill(data.dodgeSkill);
    card->setToughSkill(data.toughSkill);
    card->setAccSkill(data.accSkill);
    card->setSpSkill(data.spSkill);
    card->setAttacktimeSkill(data.attacktimeSkill);
    card->setFightingCapacity(data.fightingCapacity);
    card->setEquipLevel(data.equipLevel);
    card->setnewequipatk(data.newequipatk);
    card->setnewequipdef(data.newequipdef);
    card->setnewequiphp(data.newequiphp);
    card->setGearWorn(data.gearWorn);
}

void MonsterCardManager::removeCard(uint64_t id) {
    const auto it = _cardMap.find(id);
    if (it == _cardMap.end()) {
        return;
    }
    // The list entry must go while the map still owns the card, since the search needs its pointer
    // and erasing the map entry destroys it.
    const auto entry = std::find(_cardList.begin(), _cardList.end(), it->second.get());
    if (entry != _cardList.end()) {
        _cardList.erase(entry);
    }
    _cardMap.erase(it);  // the card goes with its entry
    signals().changed.emit();
}

MonsterCard* MonsterCardManager::getCardById(uint64_t id) const {
    // find is used because indexing the map would add an empty entry for an unknown id.
    const auto it = _cardMap.find(id);
    return it == _cardMap.end() ? nullptr : it->second.get();
}

MonsterCard* MonsterCardManager::getCardByIndex(int index) const {
    if (index < 0 || index >= getOwnCardNum()) {
        return nullptr;
    }
    return _cardList[static_cast<size_t>(index)];
}

int MonsterCardManager::getIndexByCardId(uint64_t id) const {
    // A linear search in the present list order, so the result changes with each sort.
    for (size_t i = 0; i < _cardList.size(); ++i) {
        if (_cardList[i]->getThisId() == id) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// With several copies of a hero the last one in the list wins, so the answer depends on the
// current order. getCardFightByBaseId below takes the first one instead.
MonsterCard* MonsterCardManager::getCardByBaseId(int baseId) const {
    MonsterCard* last = nullptr;
    for (MonsterCard* card : _cardList) {
        if (card->getBaseId() == static_cast<uint32_t>(baseId)) {
            last = card;
        }
    }
    return last;
}

bool MonsterCardManager::isOwnCardByBaseId(uint32_t baseId) const {
    return std::any_of(_cardList.begin(), _cardList.end(),
                       [baseId](const MonsterCard* card) { return card->getBaseId() == baseId; });
}

uint32_t MonsterCardManager::getCardFightByBaseId(uint32_t baseId) const {
    for (const MonsterCard* card : _cardList) {
        if (card->getBaseId() == baseId) {
            return card->getFightingCapacity();
        }
    }
    return 0;
}

std::vector<MonsterCard*> MonsterCardManager::getCardsByBaseId(uint32_t baseId) const {
    std::vector<MonsterCard*> cards;
    for (MonsterCard* card : _cardList) {
        // The card being evolved is left out, so it is not offered as its own material: of three
        // copies with one evolving, two are returned. isOwnCardByBaseId still counts it.
        if (card->getBaseId() == baseId && card->getThisId() != _evolvingId) {
            cards.push_back(card);
        }
    }
    return cards;
}

int MonsterCardManager::getCardNumByBaseId(uint32_t baseId) const {
    return static_cast<int>(getCardsByBaseId(baseId).size());
}

uint32_t MonsterCardManager::getCardQulity(uint64_t id) const {
    const MonsterCard* card = getCardById(id);
    return card == nullptr ? 0 : card->getQuality();
}

const char* MonsterCardManager::getResByStarNum(int stars) {
    static const char* const kImages[] = {"mix_star1.png", "mix_star2.png", "mix_star3.png",
                                          "mix_star4.png", "mix_star5.png", "mix_star6.png",
                                          "mix_star7.png", "mix_star8.png", "mix_star9.png"};
    // Star 1 reads index 0 and star 9 index 8; anything outside gives an empty name.
    if (stars < 1 || stars > 9) {
        return "";
    }
    return kImages[stars - 1];
}

void MonsterCardManager::updataZhuzhenCard(std::unique_ptr<MonsterCard> card) {
    // The previous card is destroyed by this assignment, so pointers to it end here; passing null
    // leaves none.
    _zhuzhenCard = std::move(card);
    signals().zhuzhenChanged.emit();
}

std::vector<MonsterCard*> MonsterCardManager::getCardsForChibi() {
    const uint32_t minLevel = tbx::red_cliff_settings(4).settings_value();
    // Only the pointers are copied: sorting them leaves the store's order alone, while the flag
    // set below lands on the store's own cards.
    std::vector<MonsterCard*> cards = _cardList;
    for (MonsterCard* card : cards) {
        if (card->getLevel() >= minLevel) {
            card->setCanChiBi(true);
        }
    }
    // Each rule decides only when the ones before it tie: high enough level, hit points left, not
    // yet used, then greater fighting capacity. A living card of capacity 100 thus precedes a dead
    // one of 9000 at a sufficient level. Cards equal in all four may come in any order.
    std::sort(cards.begin(), cards.end(), [minLevel](const MonsterCard* a, const MonsterCard* b) {
        const bool lowA = a->getLevel() < minLevel;
        const bool lowB = b->getLevel() < minLevel;
        if (lowA != lowB) {
            return lowB;
        }
        const bool deadA = a->getCurrentHp() == 0;
        const bool deadB = b->getCurrentHp() == 0;
        if (deadA != deadB) {
            return deadB;
        }
        if (a->getOnChiBi() != b->getOnChiBi()) {
            return b->getOnChiBi();
        }
        return a->getFightingCapacity() > b->getFightingCapacity();
    });
    return cards;
}

std::vector<MonsterCard*> MonsterCardManager::getAssitCards() const {
    CardTeamManager* teams = CardTeamManager::instance();
    std::vector<MonsterCard*> cards;
    for (MonsterCard* card : _cardList) {
        const uint32_t quality = card->getQuality();
        // Qualities 1 and 2 are left out, as is a card that already stands in a team.
        if (!teams->teamContainCard(card->getThisId()) && quality != 1 && quality != 2) {
            cards.push_back(card);
        }
    }
    return cards;
}

namespace {

// The keys of one card for the grid orders, read once per card.
struct SortKey {
    MonsterCard* card;
    bool deployed;
    uint32_t quality;
    uint32_t level;
    uint64_t time;
    uint64_t id;
};

// Type 0: not deployed, then lower quality, lower level, earlier time first.
bool qualityUp(const SortKey& a, const SortKey& b) {
    if (a.deployed != b.deployed) {
        return b.deployed;
    }
    if (a.quality != b.quality) {
        return a.quality < b.quality;
    }
    if (a.level != b.level) {
        return a.level < b.level;
    }
    // Cards equal in all four keys keep their earlier order, because the caller uses a stable
    // sort.
    return a.time < b.time;
}

// Type 2: lower level, lower quality, later time, larger id first.
bool levelUp(const SortKey& a, const SortKey& b) {
    if (a.level != b.level) {
        return a.level < b.level;
    }
    if (a.quality != b.quality) {
        return a.quality < b.quality;
    }
    if (a.time != b.time) {
        return a.time > b.time;
    }
    // Ids are unique in the store, so this last key leaves no ties.
    return a.id > b.id;
}

// Type 4: earlier time, higher level, higher quality first.
bool acquisition(const SortKey& a, const SortKey& b) {
    if (a.time != b.time) {
        return a.time < b.time;
    }
    if (a.level != b.level) {
        return a.level > b.level;
    }
    return a.quality > b.quality;
}

}  // namespace

void MonsterCardManager::sortVector(int type, bool flag, int bagFunction) {
    // Another type leaves the order unchanged but is still remembered for the screen below.
    if (type >= 0 && type <= 4) {
        std::vector<SortKey> keys;
        keys.reserve(_cardList.size());
        for (MonsterCard* card : _cardList) {
            keys.push_back({card, card->getState() == 1, card->getQuality(), card->getLevel(),
                            card->getGetTime(), card->getThisId()});
        }
        // Types 1 and 3 are the exact reverses of 0 and 2; flag false swaps
        // each of the four with its reverse.
        const bool reversed = (type == 1 || type == 3) == flag;
        const auto pick = [&](auto less) {
            if (reversed) {
                // Swapping the arguments keeps the order strict. Negating the result would call
                // equal cards smaller than each other, which the sort does not allow.
                std::stable_sort(keys.begin(), keys.end(),
                                 [&](const SortKey& a, const SortKey& b) { return less(b, a); });
            } else {
                std::stable_sort(keys.begin(), keys.end(), less);
            }
        };
        // The acquisition order has no reverse, so flag has no effect on it.
        if (type == 4) {
            std::stable_sort(keys.begin(), keys.end(), acquisition);
        } else if (type <= 1) {
            pick(qualityUp);
        } else {
            pick(levelUp);
        }
        for (size_t i = 0; i < keys.size(); ++i) {
            _cardList[i] = keys[i].card;
        }
    }
    const int slot = getIndexByCase(bagFunction);
    if (slot >= 0) {
        _sortTypes[slot] = type;
    }
}

// Each listed screen has its own slot in _sortTypes, and -1 means the screen's choice is not
// remembered. A new slot number must stay below kSortSlots.
int MonsterCardManager::getIndexByCase(int bagFunction) {
    switch (bagFunction) {
        case kHeroSwap:
            return 0;
        case kSellList:
            return 1;
        case kCardBag:
            return 2;
        case kDevelopStart:
            return 3;
        case kEvolveStart:
            return 4;
        default:
            return -1;
    }
}

int MonsterCardManager::getSortTypeByCase(int bagFunction) const {
    const int slot = getIndexByCase(bagFunction);
    return slot < 0 ? -1 : _sortTypes[slot];
}

// Takes the slot number itself, unlike getSortTypeByCase, which translates a screen first.
int MonsterCardManager::getSortTypeByScene(int slot) const {
    return slot >= 0 && slot < kSortSlots ? _sortTypes[slot] : -1;
}

void MonsterCardManager::sortForReborn() {
    // Rearranges the store's own list, highest level first, without changing the remembered sort
    // types. Equal levels keep their previous order.
    std::stable_sort(_cardList.begin(), _cardList.end(), [](const MonsterCard* a, const MonsterCard* b) {
        return a->getLevel() > b->getLevel();
    });
}

int MonsterCardManager::getCardAbleMaxStar(uint32_t heroId) {
    const uint32_t evolution = tbx::unitdata(heroId).evolution();
    if (evolution == 0) {
        return -1;  // no star-up plan: its rows would be looked up as ids 0 to 9
    }
    // Searching downwards makes the first row found the highest: for plan 12 it tries 120009,
    // 120008 and so on, and returns 5 if 120005 is the first with a non-zero id.
    for (int n = 9; n >= 0; --n) {
        if (tbx::unitevolution(evolution * 10000 + static_cast<uint32_t>(n)).id() != 0) {
            return n;
        }
    }
    return -1;
}

bool MonsterCardManager::haveEnoughHeroSoul() const {
    Package* bag = Package::instance();
    const int count = bag->getChipsNum();
    for (int i = 0; i < count; ++i) {
        const zObject* chip = bag->getItemById(bag->getChipIdByIndex(i));
        // An index without an item ends the whole search with false.
        if (chip == nullptr) {
            return false;
        }
        const pb::unithandbook_handbook& row = tbx::unithandbook(chip->baseid());
        // True needs enough chips for the exchange and a hero the player does not own yet; one
        // such chip is enough.
        if (chip->info.num() >= row.exchange() && !isOwnCardByBaseId(row.baseid())) {
            return true;
        }
    }
    return false;
}

void MonsterCardManager::sortCardsByEvo() {
    struct EvoKey {
        MonsterCard* card;
        bool ready;
        uint32_t quality;
    };
    std::vector<EvoKey> keys;
    keys.reserve(_cardList.size());
    for (MonsterCard* card : _cardList) {
        // Readiness is worked out once per card, since the sort would otherwise repeat these
        // lookups at each comparison. The star count is cast to int because the maximum can be -1,
        // which an unsigned comparison would turn into the largest value.
        const bool ready = hasEnoughEvoMaterial(card->getThisId()) &&
                           static_cast<int>(card->getStar()) < getCardAbleMaxStar(card->getBaseId());
        keys.push_back({card, ready, card->getQuality()});
    }
    // Ready cards come first, then higher quality; the stable sort keeps the earlier order among
    // equals.
    std::stable_sort(keys.begin(), keys.end(), [](const EvoKey& a, const EvoKey& b) {
        if (a.ready != b.ready) {
            return a.ready;
        }
        return a.quality > b.quality;
    });
    for (size_t i = 0; i < keys.size(); ++i) {
        _cardList[i] = keys[i].card;
    }
}
