#pragma once
// The hero handbook: every hero that counts as a famous general with the
// collection state the server reports for it (command 2023), and the shard
// exchanges, the heroes the player can have for enough shards of an item.
// Built from `unitdata` and `unithandbook` when it is made; the shell makes it
// with the other per-mode data after the tables and releases it at teardown
// (traced "[data] HandBookData built" / "released").
//
// It knows no screen: after a 2023 is applied it emits "states applied"
// (the handbook page redraws), after the exchange list is rebuilt "exchange
// changed" (the recruit panel redraws its grid and red point). Main thread.
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "Signal.h"
#include "Singleton.h"

namespace pb {
class unitdata_data;
class unithandbook_handbook;
}  // namespace pb

struct HandBookCard {
    uint32_t id = 0;
    uint8_t state = 1;  // 1 not collected; anything else the server's collected state
    uint32_t nationality = 0;
    uint32_t starLevel = 0;
    uint32_t quality = 0;
};

struct ExchangeCard {
    uint32_t id = 0;
    uint32_t baseid = 0;
    uint32_t itemid = 0;
    uint32_t exchange = 0;  // shards the exchange costs
    uint32_t count = 0;     // shards held at the last reload
    uint32_t starLevel = 0;
    uint32_t quality = 0;
    bool owned = false;

    // Shards of `itemid` in the bag now.
    uint32_t getExchangeCardNum() const;
    // Not owned and enough shards in the bag now.
    bool canChange() const;
    // count × 100 / exchange, at most 100; a zero price counts as met (100),
    // as canChange says, and keeps the exchange order strict.
    float getPercentage() const;
};

struct HandBookSignals {
    Zov::Signal<> statesApplied;
    Zov::Signal<> exchangeChanged;
};

class HandBookData : public Zov::Singleton<HandBookData> {
  public:
    // Command 2023: header, n at 10, then n records of hero id (4) and state (1).
    static constexpr uint16_t kBookInfoRes = 2023;
    static constexpr size_t kBookInfoHeader = 12;
    static constexpr size_t kBookInfoEntry = 5;
    static constexpr uint32_t kExchangeFailCode = 10902;

    HandBookData();
    ~HandBookData() override;
    HandBookData(const HandBookData&) = delete;
    HandBookData& operator=(const HandBookData&) = delete;

    static HandBookSignals& signals();

    void initHandBookData();
    bool initDefaultData(const pb::unitdata_data& row);
    bool initExchangeCardData(const pb::unithandbook_handbook& row);

    // Applies the states of a 2023 and re-sorts; a command shorter than its
    // count says is refused whole (false, nothing changed).
    bool reloadHandBookData(const void* cmd, size_t length);
    void resortHandCard();
    static void sortHandBook(std::vector<HandBookCard*>& list);
    static bool sortHandBookDefault(const HandBookCard* a, const HandBookCard* b);
    static bool sortExchangeData(const ExchangeCard* a, const ExchangeCard* b);
    // Marks owned heroes and rebuilds the list of the others, in exchange order.
    void reloadExchangeCard();

    size_t getCardInfoSize() const { return _cardList.size(); }
    HandBookCard* getCardInfoByIndex(int index) const;
    HandBookCard* getCardInfoByID(int heroId);
    size_t getExchangeCardSize() const { return _exchangeList.size(); }
    ExchangeCard* getExchangeCardByIndex(int index) const;
    ExchangeCard* getExchangeCardById(int exchangeId);
    // The first exchange of a hero; 0 when none, or when skipOwned and it is owned.
    uint32_t getExchangeCardIDbyBaseID(int heroId, bool skipOwned) const;
    // Sends msg::ExchangeHero when the exchange is allowed; true when sent.
    bool exchangeCard(int exchangeId);

  private:
    std::map<uint32_t, HandBookCard> _cardsById;
    std::vector<HandBookCard*> _cardList;
    std::map<uint32_t, ExchangeCard> _exchangeById;
    std::vector<ExchangeCard*> _exchangeList;
};

// The one HandBookData, created on first use.
HandBookData* getHandBookData();
