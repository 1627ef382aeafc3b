#pragma once
// General stars and the handbook's navigation: the star catalogue of
// `jiangxingdata` (stars per hero and per bonus category), the player's own
// stars and those of the player viewed last, the collection progress, the
// handbook's hero lists per country tab, and the tabs the handbook panels
// have selected. A star id is hero id × 10 + its place (1 to 3).
//
// It knows no screen: after each server push it emits its signals, which the
// star pages, the collection and main panels and the city screen connect to
// while on screen. Main thread.
#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

#include "Signal.h"
#include "Singleton.h"
#include "card.pb.h"

enum HBPanelType : int { kHBPanelHandBook = 1, kHBPanelCardStar = 2 };

struct HandBookManagerSignals {
    Zov::Signal<> cardStarChanged;  // own stars replaced (star page, star tips)
    Zov::Signal<> progressChanged;  // collection progress replaced (collect panel, main panel)
    Zov::Signal<> redPointChanged;  // after either (city screen, handbook page, main panel)
};

class HandBookManager : public Zov::Singleton<HandBookManager> {
  public:
    static constexpr int kHandBookFeature = 38;
    static constexpr uint32_t kAllTiersDone = 999;

    HandBookManager();
    ~HandBookManager() override = default;
    HandBookManager(const HandBookManager&) = delete;
    HandBookManager& operator=(const HandBookManager&) = delete;

    static HandBookManagerSignals& signals();

    virtual int getCurrentPanelIndex() const { return _currentPanelIndex; }
    virtual void setCurrentPanelIndex(int value) { _currentPanelIndex = value; }
    virtual int getHandBookIndex() const { return _handBookIndex; }
    virtual void setHandBookIndex(int value) { _handBookIndex = value; }
    virtual int getCardStarIndex() const { return _cardStarIndex; }
    virtual void setCardStarIndex(int value) { _cardStarIndex = value; }
    const std::vector<HBPanelType>& getPanelTypes() const { return _panelTypes; }

    void updateResponseCardStar(const card::ResponseCardStar& message);
    void updateCardProgress(const card::CardNumber& message);
    void updateOthersResponseCardStar(const card::ResponseCardStar& message);
    void updateRedPoint();

    const card::ResponseCardStar* getCardStarInfo() const { return &_cardStarInfo; }
    const card::ResponseCardStar* getOthersCardStarInfo() const { return &_othersCardStarInfo; }
    const card::CardNumber* getCardProgress() const { return &_cardProgress; }
    int getCardStarTypeNum() const { return static_cast<int>(_starIdsByType.size()); }
    std::vector<int> getCardStarDataByType(int type) const;
    const std::vector<int>& getStarUnitIds() const { return _starUnitIds; }
    const std::vector<int>* getStarIdsOfUnit(int heroId) const;

    int getActiveStarNum() const { return activeStars(_cardStarInfo); }
    int getOthersActiveStarNum() const { return activeStars(_othersCardStarInfo); }
    int getAddPropNum(int type) const { return addProp(_cardStarInfo, type); }
    int getOthersAddPropNum(int type) const { return addProp(_othersCardStarInfo, type); }
    int getActiveAddPropNum() const { return activeProps(_cardStarInfo); }
    int getOthersActiveAddPropNum() const { return activeProps(_othersCardStarInfo); }
    int getPropTypeByIndex(int index) const { return propType(_cardStarInfo, index); }
    int getOthersPropTypeByIndex(int index) const { return propType(_othersCardStarInfo, index); }
    bool isOwnOneCard(int heroId) const;
    // The star id the lighting request names: h × 10 + lit + 1, 0 without a record.
    uint32_t getNextStarId(int heroId) const;

    int getHandBookCardNum();
    int getCardBaseIdByIndex(int index);
    const std::vector<int>& getHandbookCards() const { return _handbookCards; }

    bool handbookRedPoint() const;
    bool collectRedPoint() const { return false; }
    uint32_t getBlueCardMaxTableId() const { return maxCollectId(1); }
    uint32_t getPurpleCardMaxTableId() const { return maxCollectId(2); }

    void initCardStarTable();
    void updateCardsInfo();
    void sortHandBook();
    void sortCardCell();
    void sortSmallCell();
    static bool sortCard(int a, int b);
    static bool sortForCardCell(int a, int b);
    static bool sortForSmallCell(int a, int b);

    // The own record of a hero (the first with its id), or the empty record.
    const card::CardStar& ownRecord(int heroId) const { return findRecord(_cardStarInfo, _ownIndex, heroId); }

  private:
    using RecordIndex = std::unordered_map<uint32_t, int>;
    static RecordIndex indexOf(const card::ResponseCardStar& stars);
    static const card::CardStar& findRecord(const card::ResponseCardStar& stars, const RecordIndex& index,
                                            int heroId);

    static int activeStars(const card::ResponseCardStar& stars);
    int addProp(const card::ResponseCardStar& stars, int type) const;
    int activeProps(const card::ResponseCardStar& stars) const;
    int propType(const card::ResponseCardStar& stars, int index) const;
    uint32_t maxCollectId(uint32_t type) const;
    const std::vector<int>* tabList() const;

    std::vector<HBPanelType> _panelTypes;
    std::map<int, std::vector<int>> _starIdsByUnit;
    std::vector<int> _starUnitIds;
    std::map<int, std::vector<int>> _starIdsByType;
    int _currentPanelIndex = 0;
    int _handBookIndex = 0;
    int _cardStarIndex = -1;
    std::vector<int> _handbookCards;
    std::vector<int> _countryCards[4];  // tabs 1 to 4
    card::CardNumber _cardProgress;
    card::ResponseCardStar _cardStarInfo;
    card::ResponseCardStar _othersCardStarInfo;
    // Hero id to record position, so the sorts look records up in constant time.
    RecordIndex _ownIndex;
    RecordIndex _othersIndex;
};
