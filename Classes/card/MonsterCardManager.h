#pragma once
// The card store: the client's copy of the player's hero cards. The whole
// list arrives once after log-in (command 2003) and single cards whenever one
// changes (2015); the store keeps each card in a map by id and in a display
// list, sorts the list for the card grids and answers their questions. It owns
// every card of the map and the list, and the Dav Ozedi mercenary card handed
// to it. Main thread only.
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "CardData.h"
#include "MonsterCard.h"
#include "Signal.h"
#include "Singleton.h"

// What the card store reports; panels connect while on screen.
struct MonsterCardSignals {
    // A record was applied to a card by setMonsterData (the card id).
    Zov::Signal<uint64_t> cardRecordApplied;
    // The card list was replaced (command 2003) or lost a card.
    Zov::Signal<> changed;
    // A hired assist hero arrived (the Dav Ozedi line-up shows it).
    Zov::Signal<> zhuzhenChanged;
    // A rebirth's returns arrived: the rebirth candidates are rebuilt.
    Zov::Signal<> rebirthReturned;
};

class MonsterCardManager
    : public Zov::Singleton<MonsterCardManager, Zov::SingletonFactory<MonsterCardManager>> {
  public:
    // Bag functions with a sort memory slot (the grid asking).
    enum BagFunction { kHeroSwap = 12, kSellList = 10, kCardBag = 9, kDevelopStart = 13, kEvolveStart = 6 };
    static constexpr int kSortSlots = 5;
    static constexpr size_t kCardListHeader = 15;  // command 2003: header, 1 byte, capacity, count
    static constexpr size_t kCardUpdateSize = 10 + Cmd::CardData::kSize;  // command 2015

    // Traced as "[data] MonsterCardManager built" / "[data] MonsterCardManager released".
    MonsterCardManager();
    ~MonsterCardManager() override;
    MonsterCardManager(const MonsterCardManager&) = delete;
    MonsterCardManager& operator=(const MonsterCardManager&) = delete;

    static MonsterCardSignals& signals();

    virtual int getMaxsize() const { return _maxsize; }
    virtual void setMaxsize(int value) { _maxsize = value; }
    virtual bool getIsSellState() const { return _isSellState; }
    virtual void setIsSellState(bool value) { _isSellState = value; }
    virtual bool getIsDeveState() const { return _isDeveState; }
    virtual void setIsDeveState(bool value) { _isDeveState = value; }
    virtual uint64_t getDevelopingId() const { return _developingId; }
    virtual void setDevelopingId(uint64_t value) { _developingId = value; }
    virtual uint64_t getEvolvingId() const { return _evolvingId; }
    virtual void setEvolvingId(uint64_t value) { _evolvingId = value; }
    virtual bool getBlackCardSelected() const { return _blackCardSelected; }
    virtual void setBlackCardSelected(bool value) { _blackCardSelected = value; }
    virtual bool getWhiteCardSelected() const { return _whiteCardSelected; }
    virtual void setWhiteCardSelected(bool value) { _whiteCardSelected = value; }
    virtual bool getGreenCardSelected() const { return _greenCardSelected; }
    virtual void setGreenCardSelected(bool value) { _greenCardSelected = value; }
    virtual int getLastHeroInfoPanel() const { return _lastHeroInfoPanel; }
    virtual void setLastHeroInfoPanel(int value) { _lastHeroInfoPanel = value; }

    // Replaces the whole store from command 2003 (the whole command, header
    // included). A command shorter than its declared records is refused
    // whole and changes nothing; returns whether it was applied.
    bool initData(const void* command, size_t length);
    // Adds or updates one card from command 2015; with showGains each stat
    // that rises on a known card is toasted first. A command shorter than 240
    // bytes is refused; returns whether it was applied.
    bool refreshData(const void* command, size_t length, bool showGains);
    // Applies a record's fields and line-up flags and reports the card.
    void setMonsterData(MonsterCard* card, const Cmd::CardData& data);
    // Applies the record's fields only.
    void updateMonsterData(MonsterCard* card, Cmd::CardData data);
    void removeCard(uint64_t id);

    MonsterCard* getCardById(uint64_t id) const;
    MonsterCard* getCardByIndex(int index) const;
    int getIndexByCardId(uint64_t id) const;
    int getOwnCardNum() const { return static_cast<int>(_cardList.size()); }
    std::vector<MonsterCard*> getCardsVector() const { return _cardList; }
    MonsterCard* getCardByBaseId(int baseId) const;
    bool isOwnCardByBaseId(uint32_t baseId) const;
    uint32_t getCardFightByBaseId(uint32_t baseId) const;
    std::vector<MonsterCard*> getCardsByBaseId(uint32_t baseId) const;
    int getCardNumByBaseId(uint32_t baseId) const;
    uint32_t getCardQulity(uint64_t id) const;
    static const char* getResByStarNum(int stars);

    MonsterCard* getZhuzhenCard() const { return _zhuzhenCard; }
    // Takes the mercenary card over, deleting the one it replaces.
    void updataZhuzhenCard(MonsterCard* card);
    // Called by a card being destroyed: forgets it if it is the mercenary.
    void forgetZhuzhenCard(const MonsterCard* card);

    std::vector<MonsterCard*> getCardsForChibi();
    std::vector<MonsterCard*> getAssitCards() const;

    // Sort orders of the card grids.
    void sortVector(int type, bool flag, int bagFunction);
    int getSortTypeByCase(int bagFunction) const;
    static int getIndexByCase(int bagFunction);
    int getSortTypeByScene(int slot) const;
    void sortVectorBySceneIndex(int) {}
    void sortForReborn();
    void sortCardsByEvo();
    // Evolution readiness: the highest star the hero reaches (-1 for none).
    static int getCardAbleMaxStar(uint32_t heroId);
    // Whether the item bag holds every item material of the card's next
    // evolution step. The bag's item counts are not here yet, so this answers
    // false for every card (no card sorts first in the evolution order).
    bool hasEnoughEvoMaterial(uint64_t id) const;
    // Whether some hero fragment of the bag, in the bag's fragment order, can
    // be exchanged for a hero not owned yet; a fragment id the bag no longer
    // holds ends the walk with false.
    bool haveEnoughHeroSoul() const;

  private:
    void clear();

    int _maxsize = 0;
    std::map<uint64_t, MonsterCard*> _cardMap;
    std::vector<MonsterCard*> _cardList;
    int _sortTypes[kSortSlots] = {1, 0, 1, 1, 1};
    bool _isSellState = false;
    bool _isDeveState = false;
    uint64_t _developingId = 0;
    uint64_t _evolvingId = 0;
    bool _blackCardSelected = false;
    bool _whiteCardSelected = false;
    bool _greenCardSelected = false;
    int _lastHeroInfoPanel = 0;
    MonsterCard* _zhuzhenCard = nullptr;
    std::vector<uint64_t> _rebornHeroes;
    std::vector<uint64_t> _sellHeroes;
};
