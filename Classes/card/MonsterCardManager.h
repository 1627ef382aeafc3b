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
#include <memory>
#include <vector>

#include "CardData.h"
#include "EvolutionMaterial.h"
#include "MonsterCard.h"
#include "Signal.h"
#include "Singleton.h"
#include "card.pb.h"

// What the card store reports; panels connect while on screen.
struct MonsterCardSignals {
    // A record was applied to a card by setMonsterData (the card id).
    Zov::Signal<uint64_t> cardRecordApplied;
    // A single card record was applied (command 2015, and updateMonsterData:
    // the star-up result 2021, development and evolution; the card id).
    Zov::Signal<uint64_t> cardUpdated;
    // The card list was replaced (command 2003) or lost a card.
    Zov::Signal<> changed;
    // The card capacity changed (command 2008: bag slots bought).
    Zov::Signal<> capacityChanged;
    // A rebirth's returns arrived: the rebirth candidates are rebuilt.
    Zov::Signal<> rebirthReturned;
    // Heroes were resolved (command 2028): the selling panel reloads them.
    Zov::Signal<> heroesResolved;
    // The mercenary (assist) card was replaced or dropped.
    Zov::Signal<> zhuzhenChanged;
    // A level-up answer arrived: the hero panel's level-up layer shows it.
    Zov::Signal<card::CardLevelUpInfo> levelUpAnswered;
    // A gear advancement was answered (the card before and after): the hero
    // panel shows the change.
    Zov::Signal<Cmd::CardData, Cmd::CardData> gearAdvanced;
    // An evolution was answered (the card after it): the open evolution page
    // shows it.
    Zov::Signal<Cmd::CardData> evolved;
    // A development was answered (the card after it, the reply's value): the
    // open development page animates it and applies it when the animation
    // ends. With nobody listening the handler applies it at once.
    Zov::Signal<Cmd::CardData, uint16_t> developed;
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
    // Reports the new capacity (capacityChanged).
    virtual void setMaxsize(int value) {
        _maxsize = value;
        signals().capacityChanged.emit();
    }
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
    // Applies the record's fields only and reports the card (cardUpdated).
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

    MonsterCard* getZhuzhenCard() const { return _zhuzhenCard.get(); }
    // Takes the mercenary card over (none with null), deleting the one it replaces.
    void updataZhuzhenCard(std::unique_ptr<MonsterCard> card);

    std::vector<MonsterCard*> getCardsForChibi();
    // The hero swap's candidates (bag function 12), in list order: the cards
    // that neither stand in the first eight places of the current line-up nor
    // share a hero with a card standing there; built afresh on each call.
    std::vector<MonsterCard*> getCardsForChangeHero() const;
    int getChangeHeroNum() const { return static_cast<int>(getCardsForChangeHero().size()); }
    MonsterCard* getChangeHeroByIndex(int index) const { return atIndex(getCardsForChangeHero(), index); }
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
    // evolution step (true when there is none).
    bool hasEnoughEvoMaterial(uint64_t id) const;
    // Whether some hero fragment of the bag, in the bag's fragment order, can
    // be exchanged for a hero not owned yet; a fragment id the bag no longer
    // holds ends the walk with false.
    bool haveEnoughHeroSoul() const;

    // ---- selections for selling, development, evolution and rebirth
    // (MonsterCardSelections.cpp). Ticks live on the cards; the ByIndex
    // answers count the qualifying cards in list order, null past the end.
    void clearSellstate();
    void updateOneKindCardSellState(int quality, bool value);
    // Applies each toggle that changed, black (quality 4), white (2), green (3).
    void updateAfterOneKeySelect(bool black, bool white, bool green);
    int getSellingCardsNum() const;
    int getSellingCardsByQuality(int quality) const;
    int getSellingCardQualityOverBlueNum() const;
    uint32_t getSellingCardsPrice() const;
    uint32_t getSellingCardsGold() const;
    uint32_t getFlourNumBySelling() const;
    int isAnySellEquip() const;
    // Command 2027 with the ticked cards; the reply is a new card list.
    bool sendMsgToSellCards();
    // Asks what selling the ticked cards returns (equip::RequestPreCardCmd).
    bool getSellCardsItem();
    // The cards in no line-up and never invested in.
    void updateSellData();
    int getSellHeroNum() const { return static_cast<int>(_sellHeroes.size()); }
    MonsterCard* getSellHeroByIndex(int index) const;

    // Ticks up to 20 cards of 2 stars or fewer as development material.
    void selectCardsAsDeveMaterial();
    int getAbleUseToDeveCardNum() const;
    MonsterCard* getAbleUseToDeveCardByIndex(int index) const;
    int getSelectedDeveNum() const;
    int getDeveWarnCardNum() const;
    MonsterCard* getDeveWarnCardByIndex(int index) const;
    uint32_t getDeveGainExp() const;
    uint32_t getDeveCostGold() const;
    // Command 2016: the developing card and the ticked materials.
    bool sendDeveCardMsg();
    // Removes the ticked materials and applies the result to its card.
    void resetDataAfterDeve(const Cmd::CardData& result);

    uint32_t getCardEvoType(uint64_t id) const;
    bool isHasNextEvo(uint64_t id) const { return getCardEvoType(id) != 0; }
    // The item materials of the card's next step: ids and counts, paired.
    std::vector<int> getEvoMaterialId(uint64_t id) const;
    std::vector<int> getEvoMaterialNum(uint64_t id) const;
    bool ableToEvo(uint64_t id) const;
    bool checkHeroInTeamHaveEvo() const;
    bool hasCardAbleEvo() const;
    int getHasNextEvoNum() const;
    MonsterCard* getHasNextEvoCardByIndex(int index) const;
    // The card-kind materials of the card's current evolution row.
    std::vector<EvolutionMaterial> getEvoMaterial(uint64_t id) const;
    // The count and the hero id or star of the evolving card's first
    // card-kind material; 0 when it has none.
    int getEvoMaterialNum() const;
    int getEvoMaterialStar() const;
    std::vector<MonsterCard*> getCardsByStar(uint32_t star) const;
    int getCardNumByStar(uint32_t star) const;
    // Among the cards of the star of the evolving card's first material;
    // null when it has none.
    MonsterCard* getCardByIndexAndStar(int index) const;
    int getUsedEvoCardNum() const;
    MonsterCard* getUsedEvoCardByIndex(int index) const;
    int getEvoWarnCardNum() const;
    MonsterCard* getEvoWarnCardByIndex(int index) const;
    void clearUsedEvoData();
    static uint32_t getBaseIdAfterEvo(uint32_t heroId);
    // Command 2018: the stats after the evolving card's next step.
    bool sendMsgToGetEvoData();
    // Command 2020: the step itself, with wait 7 and the wait overlay.
    bool sendMsgToEvoMon();
    void resetDataAfterEvo(const Cmd::CardData& result);

    // Whether the card has been invested in (level, stars, gear, equipment).
    bool ableReborn(const MonsterCard* card) const;
    // The invested cards, after sorting the list for rebirth.
    void updateRebornData();
    int getRebornHeroNum() const { return static_cast<int>(_rebornHeroes.size()); }
    MonsterCard* getRebornHeroByIndex(int index) const;

    // ---- the client-side level-up (MonsterCardLevelUp.cpp) ----
    bool isCardFullLevel(uint64_t id) const;
    bool cardCanLevelUp(uint64_t id) const;
    // One level: checks, charges the player, raises the card and sends 2024.
    bool clientUpTheCard(uint64_t id);
    uint32_t getLevelUpExp(uint64_t id, int unused) const;
    bool checkHeroTeamHaveLevelUp() const;

  private:
    // Every field of the record into the card, through its setters; no signal.
    static void applyRecord(MonsterCard* card, const Cmd::CardData& data);

    void clear();
    // The cards that pass the test, in list order.
    template <class Test>
    std::vector<MonsterCard*> cardsWhere(Test test) const {
        std::vector<MonsterCard*> found;
        for (MonsterCard* card : _cardList) {
            if (test(card)) {
                found.push_back(card);
            }
        }
        return found;
    }
    static MonsterCard* atIndex(const std::vector<MonsterCard*>& cards, int index) {
        return index >= 0 && static_cast<size_t>(index) < cards.size() ? cards[static_cast<size_t>(index)]
                                                                       : nullptr;
    }
    // Removes each card that the test picks, keeping the order of the rest.
    template <class Test>
    void removeCardsWhere(Test test);

    int _maxsize = 0;
    // The map owns the cards; the list orders the same cards for the grids.
    std::map<uint64_t, std::unique_ptr<MonsterCard>> _cardMap;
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
    std::unique_ptr<MonsterCard> _zhuzhenCard;
    std::vector<uint64_t> _rebornHeroes;
    std::vector<uint64_t> _sellHeroes;
};
