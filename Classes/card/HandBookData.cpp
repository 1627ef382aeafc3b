/*
 * Keeps heroes and shard exchanges in two maps by id, with two vectors of pointers into them for
 * display order. Construction fills both maps from the tables; server states then update the
 * heroes, and reloadExchangeCard fills the exchange list from the player's cards and bag. Each of
 * these two updates sorts its list before emitting its signal, so listeners read finished data.
 */
#include "HandBookData.h"

#include <algorithm>

#include "CmdHandler.h"
#include "MonsterCardManager.h"
#include "Package.h"
#include "RecordReader.h"
#include "TableCatalogue.h"
#include "Trace.h"
#include "message.pb.h"
#include "unitdata.pb.h"
#include "unithandbook.pb.h"

uint32_t ExchangeCard::getExchangeCardNum() const {
    return Package::instance()->checkItemNum(itemid);
}

// Reads the bag at the moment of the call, while `owned` dates from the last reloadExchangeCard.
bool ExchangeCard::canChange() const {
    return !owned && getExchangeCardNum() >= exchange;
}

float ExchangeCard::getPercentage() const {
    if (exchange == 0) {
        return 100.0f;
    }
    // Uses the stored count, not the bag: 20 held for a price of 50 gives 40, and 80 held gives
    // 160, cut to 100.
    const float percent = static_cast<float>(count) * 100.0f / static_cast<float>(exchange);
    return percent > 100.0f ? 100.0f : percent;
}

HandBookData::HandBookData() {
    TRACE("[data] %s built", "HandBookData");
    initHandBookData();
}

HandBookData::~HandBookData() {
    TRACE("[data] %s released", "HandBookData");
}

HandBookSignals& HandBookData::signals() {
    static HandBookSignals s;
    return s;
}

void HandBookData::initHandBookData() {
    // The vectors point into the maps, so all four are emptied together. The exchange list stays
    // empty until reloadExchangeCard runs.
    _cardList.clear();
    _exchangeList.clear();
    _cardsById.clear();
    _exchangeById.clear();
    for (const pb::unitdata_data& row : tbx::unitdata().datas()) {
        initDefaultData(row);
    }
    for (const pb::unithandbook_handbook& row : tbx::unithandbook().datas()) {
        initExchangeCardData(row);
    }
    for (auto& entry : _cardsById) {
        // Pointers are taken once the map is filled; map nodes don't move, so they hold until the
        // next clear.
        _cardList.push_back(&entry.second);
    }
    resortHandCard();
}

bool HandBookData::initDefaultData(const pb::unitdata_data& row) {
    // Only rows flagged 1 become handbook heroes, and the first row of an id wins. State 1 stands
    // until the server reports another.
    if (row.regardasmingjiang() == 1 && _cardsById.count(row.id()) == 0) {
        HandBookCard& card = _cardsById[row.id()];
        card.id = row.id();
        card.state = 1;
        card.nationality = row.nationality();
        card.starLevel = row.starlevel();
        card.quality = row.quality();
    }
    return true;
}

bool HandBookData::initExchangeCardData(const pb::unithandbook_handbook& row) {
    if (_exchangeById.count(row.id()) == 0) {
        // Star level and quality come from the hero's own row, because the exchange row only names
        // the hero; sortExchangeData needs both.
        const pb::unitdata_data& hero = tbx::unitdata(row.baseid());
        ExchangeCard& card = _exchangeById[row.id()];
        card.id = row.id();
        card.baseid = row.baseid();
        card.itemid = row.itemid();
        card.exchange = row.exchange();
        card.starLevel = hero.starlevel();
        card.quality = hero.quality();
    }
    return true;
}

bool HandBookData::reloadHandBookData(const void* cmd, size_t length) {
    Zov::RecordReader in(cmd, length);
    in.seek(10);
    const uint16_t n = in.u16();
    // The whole length is checked before any state is written: a count of 3 needs 15 more bytes.
    // That is what makes a refusal leave everything unchanged.
    if (!in.ok() || in.remaining() < size_t(n) * kBookInfoEntry) {
        return false;
    }
    for (uint16_t i = 0; i < n; ++i) {
        const uint32_t heroId = in.u32();
        const uint8_t state = in.u8();
        // Both fields are read before the lookup, so an unknown hero is skipped without shifting
        // the records after it.
        const auto it = _cardsById.find(heroId);
        if (it != _cardsById.end()) {
            it->second.state = state;
        }
    }
    resortHandCard();
    signals().statesApplied.emit();
    return true;
}

void HandBookData::resortHandCard() {
    sortHandBook(_cardList);
}

void HandBookData::sortHandBook(std::vector<HandBookCard*>& list) {
    std::sort(list.begin(), list.end(), sortHandBookDefault);
}

bool HandBookData::sortHandBookDefault(const HandBookCard* a, const HandBookCard* b) {
    if (a->quality != b->quality) {
        return a->quality > b->quality;
    }
    if (a->starLevel != b->starLevel) {
        return a->starLevel > b->starLevel;
    }
    // Ids are unique map keys, so the last comparison leaves no ties and the order is the same on
    // each run.
    return a->id > b->id;
}

bool HandBookData::sortExchangeData(const ExchangeCard* a, const ExchangeCard* b) {
    // The percentages rest on counts stored before the sort, so a pair compares the same way
    // throughout it, as std::sort requires.
    const float pa = a->getPercentage();
    const float pb = b->getPercentage();
    if (pa != pb) {
        return pa > pb;
    }
    if (a->quality != b->quality) {
        return a->quality > b->quality;
    }
    if (a->starLevel != b->starLevel) {
        return a->starLevel > b->starLevel;
    }
    return a->id > b->id;
}

void HandBookData::reloadExchangeCard() {
    _exchangeList.clear();
    const MonsterCardManager* cards = MonsterCardManager::instance();
    for (auto& entry : _exchangeById) {
        ExchangeCard& card = entry.second;
        if (cards->getCardNumByBaseId(card.baseid) > 0) {
            card.owned = true;
        } else {
            // Only heroes not owned are counted and listed; an owned one keeps its older count,
            // which canChange never reads.
            card.owned = false;
            card.count = card.getExchangeCardNum();
            _exchangeList.push_back(&card);
        }
    }
    std::sort(_exchangeList.begin(), _exchangeList.end(), sortExchangeData);
    signals().exchangeChanged.emit();
}

HandBookCard* HandBookData::getCardInfoByIndex(int index) const {
    // A negative index becomes a huge unsigned number, so one comparison refuses both ends of the
    // range.
    const auto i = static_cast<unsigned int>(index);
    return i < _cardList.size() ? _cardList[i] : nullptr;
}

HandBookCard* HandBookData::getCardInfoByID(int heroId) {
    const auto it = _cardsById.find(static_cast<uint32_t>(heroId));
    return it == _cardsById.end() ? nullptr : &it->second;
}

ExchangeCard* HandBookData::getExchangeCardByIndex(int index) const {
    const auto i = static_cast<unsigned int>(index);
    return i < _exchangeList.size() ? _exchangeList[i] : nullptr;
}

ExchangeCard* HandBookData::getExchangeCardById(int exchangeId) {
    const auto it = _exchangeById.find(static_cast<uint32_t>(exchangeId));
    return it == _exchangeById.end() ? nullptr : &it->second;
}

uint32_t HandBookData::getExchangeCardIDbyBaseID(int heroId, bool skipOwned) const {
    for (const auto& entry : _exchangeById) {
        const ExchangeCard& card = entry.second;
        if (card.baseid == static_cast<uint32_t>(heroId)) {
            // The search ends at the hero's first exchange, even when that one is skipped as
            // owned.
            return skipOwned && card.owned ? 0 : card.id;
        }
    }
    return 0;
}

bool HandBookData::exchangeCard(int exchangeId) {
    const ExchangeCard* card = getExchangeCardById(exchangeId);
    // Sending alters nothing locally: bag, ownership and list stay as they were until their own
    // updates arrive.
    if (card == nullptr || !card->canChange()) {
        return false;
    }
    msg::ExchangeHero request;
    request.set_exchangeid(card->id);
    CmdHandler::instance()->send_protomsg(request);
    return true;
}

HandBookData* getHandBookData() {
    return HandBookData::instance();
}
