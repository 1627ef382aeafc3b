#pragma once
// The treasure hunt as the server last reported it: the offered places, the
// search state and the seconds left, the running search's log lines and its
// rewards. It counts the seconds down and asks the server again when they run
// out, wants the end-of-search reminder, and keeps two invented notice lines
// (somebody found something somewhere) redrawn every 180 seconds. It also
// carries the camp hub's selected tab and the penalty-boss numbers that other
// handlers write. An engine object so that it can own its timers. Main thread
// only.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "DataProperty.h"
#include "Signal.h"
#include "Singleton.h"
#include "engine/core/Ref.h"
#include "massive.pb.h"

class XunBaoManager : public Zov::Singleton<XunBaoManager, Zov::SingletonFactory<XunBaoManager>>,
                      public engine::Ref {
  public:
    enum SearchState {
        kNoSearch = 0,     // the offered places can be chosen
        kRewardWaits = 1,  // the search is over, its rewards wait
        kSearching = 2,    // a search is running
    };
    static constexpr int kSearchEndNotification = 13;
    static constexpr unsigned int kSearchEndPushRow = 8;
    static constexpr float kNoticeInterval = 180.0f;
    // The platform takes reminder texts of at most this many bytes.
    static constexpr size_t kPushTextLimit = 1022;

    XunBaoManager();
    ~XunBaoManager() override;

    ZOV_DATA_PROPERTY(int, SearchColdDown)
    ZOV_DATA_PROPERTY(int, SearchState)
    ZOV_DATA_PROPERTY(std::vector<int>, SearchStrData)
    ZOV_DATA_PROPERTY(std::vector<massive::SearchRewardObj>, SearchRewardData)
    ZOV_DATA_PROPERTY(int, YingDiType)
    ZOV_DATA_PROPERTY(int, XingBuIndex)
    ZOV_DATA_PROPERTY(int, XingBuTimes)
    ZOV_DATA_PROPERTY(int, XingBuGold)
    ZOV_DATA_PROPERTY(int, XingBuReward)
    ZOV_DATA_PROPERTY(int, XingBuAllAtk)

    // The offered place at index, 0 outside the list.
    int getSearchDataByIndex(int index) const;
    size_t getSearchDataCount() const { return _searchData.size(); }
    std::string getRandName() const;
    std::string getRandPlace() const;
    std::string getRandItem() const;
    void randNoticeString();
    const std::string& getNoticeName(int line) const { return _names[static_cast<size_t>(line & 1)]; }
    const std::string& getNoticePlace(int line) const { return _places[static_cast<size_t>(line & 1)]; }
    const std::string& getNoticeItem(int line) const { return _items[static_cast<size_t>(line & 1)]; }

    void initSearchData(const massive::SearchDataInfo& message);
    void initSearchStrData(const massive::SearchNotify& message);
    void initSearchRewardData(const massive::RetSearchReward& message);
    void giveUpSearch();
    // One second of the search countdown.
    void updateTimeCold();

    // The reminder text: the push text with its one "%s" replaced by the place
    // name. It is downloaded data, so it is never a format: a second "%s" or
    // any other "%" stays as written. Cut to the platform's limit at a
    // character boundary.
    static std::string searchEndText(const std::string& pushText, const std::string& place);

    struct Signals {
        // The offered places and the state changed (the main panel, the city).
        Zov::Signal<> searchDataChanged;
        // The log lines changed (the in-progress panel, the camp hub).
        Zov::Signal<> searchTextChanged;
        // The rewards changed (the reward popup).
        Zov::Signal<> rewardChanged;
        // The countdown reached 0 (the in-progress panel closes).
        Zov::Signal<> searchEnded;
        // The penalty boss's stage, fights left and gold cost were written
        // (the camp hub).
        Zov::Signal<> penaltyChanged;
    };
    static Signals& signals();

  private:
    int mSearchColdDown = 0;
    int mSearchState = 0;
    std::vector<int> _searchData;
    std::vector<int> mSearchStrData;
    std::vector<massive::SearchRewardObj> mSearchRewardData;
    int mYingDiType = 0;
    int mXingBuIndex = 0;
    int mXingBuTimes = 0;
    int mXingBuGold = 0;
    int mXingBuReward = 0;
    int mXingBuAllAtk = 0;
    std::array<std::string, 2> _names;
    std::array<std::string, 2> _places;
    std::array<std::string, 2> _items;
};
