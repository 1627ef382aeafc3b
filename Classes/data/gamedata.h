#pragma once
// The session data: what one screen leaves for another during a session. The
// panel the main frame reopens after a battle with its stage context, the
// balances last shown on the top bar, one-shot display flags, the eat-buns
// counters, the city's resident list with its one-second countdown and levy
// reminder, stored copies of three server messages, the per-zone save file
// with its snapshot, and the reminders scheduled when the game goes to the
// background. Deleted whenever the login screen is entered, so every session
// starts from the initial values. Main thread only.
#include <array>
#include <cstdint>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "DataProperty.h"
#include "LocalReminder.h"
#include "ResidentCmds.h"
#include "Signal.h"
#include "Singleton.h"
#include "ZoneConfig.h"
#include "engine/core/Ref.h"
#include "newmassive.pb.h"
#include "serialize.pb.h"

namespace pb {
class chi_bao_zi_main_main;
}

// The current base record (three 32-bit words).
struct FirstShowDetailData {
    uint32_t word0 = 0;
    uint32_t word1 = 0;
    uint32_t word2 = 0;
};

class gamedata : public Zov::Singleton<gamedata, Zov::SingletonFactory<gamedata>>, public engine::Ref {
  public:
    using Resident = Cmd::stRefreshResidentList::Resident;

    static constexpr float kNoOffsetY = 10000.0f;
    static constexpr int kLevyNotificationId = 2;
    static constexpr unsigned int kLevyPushRow = 2;
    // The script event run once every resident is levied (LuaHandleMsg::kTaxOver).
    static constexpr int kTaxOverScript = 23;

    gamedata();
    ~gamedata() override;

    // The save file (directory, name, snapshot).
    void setpath(const std::string& path) { mPath = path; }
    const std::string& getpath() const { return mPath; }
    void setfilename(const std::string& name) { mFileName = name; }
    const std::string& getfilename() const { return mFileName; }
    Proto::Serialize& getSerialize() { return mSerialize; }
    // Sets the name to "zone_%d.dat" from the stored setting "zone" (0 when absent).
    void initSaveFileName();
    // Whether a file name in the writable folder is a save file: "zone_%d.dat"
    // for any zone, or the name used before the zone is known.
    static bool isSaveFileName(const std::string& name);
    // Reads the save file into the snapshot and loads the base-value store.
    bool init();
    // Writes the snapshot to the save file; whether serialising succeeded.
    bool flush();
    // Nothing is saved on the way to the background or at teardown.
    bool save() { return true; }
    bool has_maindata() const { return mSerialize.has_maindata(); }
    bool has_battleinfo() const { return mSerialize.has_battleinfo(); }

    void addToShowObjs(const Cmd::ShowDetailData& entry) { mShowObjs.push_back(entry); }
    bool isInHavesObjWith(uint32_t first, uint32_t second) const;
    void setCurBaseData(const FirstShowDetailData& data) { mCurBaseData = data; }
    FirstShowDetailData getCurBaseData() const { return mCurBaseData; }

    ZOV_DATA_PROPERTY(int32_t, Round)
    ZOV_DATA_PROPERTY(bool, IsOldRaid)
    ZOV_DATA_PROPERTY(int32_t, StrengthCd)
    ZOV_DATA_PROPERTY(bool, IsNewRaid)
    ZOV_DATA_PROPERTY(int32_t, LastPassMapId)
    ZOV_DATA_PROPERTY(bool, M_nCurRound)
    ZOV_DATA_PROPERTY(bool, IsUpdateGold)
    ZOV_DATA_PROPERTY(bool, IsOpenGM)
    ZOV_DATA_PROPERTY(bool, IsOpenSystem)
    ZOV_DATA_PROPERTY(bool, IsInBattleEndLayer)
    ZOV_DATA_PROPERTY(int32_t, ChapterType)
    ZOV_DATA_PROPERTY(int32_t, ChapterId)
    ZOV_DATA_PROPERTY(int32_t, TypeEnum)
    ZOV_DATA_PROPERTY(float, OffsetY)
    ZOV_DATA_PROPERTY(uint64_t, OwnerId)
    ZOV_DATA_PROPERTY(uint32_t, DaoJuId)
    ZOV_DATA_PROPERTY(uint64_t, ThisId)
    ZOV_DATA_PROPERTY(uint32_t, PassID)
    ZOV_DATA_PROPERTY(uint32_t, Back2Equip)
    ZOV_DATA_PROPERTY(std::vector<Resident>, ResidentData)
    ZOV_DATA_PROPERTY(int32_t, GainIndex)
    ZOV_DATA_PROPERTY(bool, OpenShopEntrance)
    ZOV_DATA_PROPERTY(int32_t, openType)
    ZOV_DATA_PROPERTY(bool, ShowFirstConsume)
    ZOV_DATA_PROPERTY(bool, ShowVipLevelUp)
    ZOV_DATA_PROPERTY(bool, ShowAutoRefresh)
    ZOV_DATA_PROPERTY(int32_t, RefreshShopIndex)
    ZOV_DATA_PROPERTY(uint64_t, OldMoney)
    ZOV_DATA_PROPERTY(uint64_t, OldGongXun)
    ZOV_DATA_PROPERTY(uint64_t, OldGold)
    ZOV_DATA_PROPERTY(uint64_t, OldFight)
    ZOV_DATA_PROPERTY(int32_t, RechargeId)
    ZOV_DATA_PROPERTY(int32_t, MapId)
    ZOV_DATA_PROPERTY(int32_t, SelfMaxEat)
    ZOV_DATA_PROPERTY(int32_t, MoreSeverEat)
    // Raises `canEatChanged`.
    virtual bool getCanEat() const { return mCanEat; }
    virtual void setCanEat(bool value) {
        mCanEat = value;
        canEatChanged().emit();
    }
    ZOV_DATA_PROPERTY(bool, RefreshXunLock)
    ZOV_DATA_PROPERTY(int32_t, PushActLeftTime)
    ZOV_DATA_PROPERTY(uint32_t, MaxEatBuns)
    ZOV_DATA_PROPERTY(uint32_t, EatBunsNum)
    ZOV_DATA_PROPERTY(uint32_t, EatBunsRank)

    // Return panel and stage context.
    void setPassPanelName(const std::string& name) { mPassPanelName = name; }
    std::string getPassPanelName() const { return mPassPanelName; }
    void resetPassData();

    // Resident list, from the received commands (bytes and received length).
    // A list command shorter than its count field, or a single-resident command
    // shorter than its fields or with an index outside the list, is dropped.
    // A list that was taken raises `residentsChanged`.
    bool initResidentData(const void* cmd, size_t length);
    bool updateResidentDataOne(const void* cmd, size_t length);
    void beginTimeCount();
    void updateTimeCount(float dt);
    uint32_t getLevyDelay() const { return mLevyDelay; }

    // Stored messages and markers.
    // Raises `zhengZhanRedPointChanged`.
    void updateZhengZhanRedPoint(const newmassive::ResExpeditionPoint& message) {
        mZhengZhan.CopyFrom(message);
        zhengZhanRedPointChanged().emit();
    }
    const newmassive::ResExpeditionPoint& getZhengzhanRedPointData() const { return mZhengZhan; }
    // Raises `caiwenjiChanged`.
    void updateCaiwenJiInfo(const newmassive::CaiwenjiInfo& message) {
        mCaiwenji.CopyFrom(message);
        caiwenjiChanged().emit();
    }
    const newmassive::CaiwenjiInfo& getCaiwenjiInfo() const { return mCaiwenji; }
    // Kinds 1 to 6, then `funEffectChanged` with the kind; other kinds
    // change nothing and raise nothing.
    void updateFunEffectState(int kind, uint32_t value);
    const std::array<uint32_t, 6>& getFunEffectState() const { return mFunEffect; }

    bool initEatBunsData(const pb::chi_bao_zi_main_main& row);
    uint32_t getEatBunsReward(uint32_t count) const;

    // The record store in the stored settings ("UserRecord_%s").
    void setUserRecord(const std::string& name, bool value);
    bool getUserRecord(const std::string& name) const;

    std::map<uint32_t, config::zov_t::zone_t>& getUseZonMap() { return mZoneMap; }

    // Reminders scheduled when the game goes to the background.
    void pushEatBunsMsg();
    void pushEatBuns(const struct tm& day, int firstId, int secondId, bool today);
    void pushPvpMsg();
    void pushCastleWarMsg();

    // A local reminder is wanted (the levy, meal, arena and castle-war ones).
    // The signal belongs to the class, so it outlives a new session's instance.
    static Zov::Signal<const LocalReminder&>& reminderWanted();
    // The expedition red point was stored (the main frame's and the dungeon
    // list's marks redraw), and a mode's "new" flag of a kind (1 to 6) was set.
    static Zov::Signal<>& zhengZhanRedPointChanged();
    static Zov::Signal<int>& funEffectChanged();
    // The resident list was replaced (the city and the money tree's residence
    // clock), the can-eat flag was set (the camp hub's reward button), the
    // timed-gift state was stored (the city and the gift panel).
    static Zov::Signal<>& residentsChanged();
    static Zov::Signal<>& canEatChanged();
    static Zov::Signal<>& caiwenjiChanged();
    // The server sent the first top-up gift: the shell puts its panel up.
    static Zov::Signal<>& firstConsumeGiftWanted();
    // A resident's countdown ended (the city redraws; with no one listening
    // the countdown asks again the next second); the bun-eating times
    // arrived; the activities' news arrived (the city's activity badge).
    static Zov::Signal<>& residentReady();
    static Zov::Signal<>& mealTimesChanged();
    static Zov::Signal<>& activitiesChanged();
    // A resident's reward was collected (its index in the list, the reward
    // amounts): the city plays its reward. The bun-eating state arrived (can
    // eat, the best count, the shared count): the meal screen shows it.
    static Zov::Signal<uint16_t, std::vector<uint32_t>>& residentRewarded();
    static Zov::Signal<bool, uint32_t, uint32_t>& mealStateArrived();

  private:
    std::string mPath;
    std::string mFileName = "gamedata.dat";
    Proto::Serialize mSerialize;
    std::vector<Cmd::ShowDetailData> mShowObjs;
    FirstShowDetailData mCurBaseData;
    int32_t mRound = 0;
    bool mIsOldRaid = false;
    int32_t mStrengthCd = 0;
    bool mIsNewRaid = false;
    int32_t mLastPassMapId = 0;
    bool mM_nCurRound = false;
    bool mIsUpdateGold = true;
    bool mIsOpenGM = false;
    bool mIsOpenSystem = true;
    bool mIsInBattleEndLayer = false;
    int32_t mChapterType = 0;
    int32_t mChapterId = 0;
    int32_t mTypeEnum = 0;
    float mOffsetY = kNoOffsetY;
    std::string mPassPanelName;
    uint64_t mOwnerId = 0;
    uint32_t mDaoJuId = 0;
    uint64_t mThisId = 0;
    uint32_t mPassID = 0;
    uint32_t mBack2Equip = 0;
    std::vector<Resident> mResidentData;
    int32_t mGainIndex = 0;
    bool mOpenShopEntrance = false;
    int32_t mopenType = 0;
    bool mShowFirstConsume = false;
    bool mShowVipLevelUp = false;
    bool mShowAutoRefresh = false;
    int32_t mRefreshShopIndex = 0;
    uint64_t mOldMoney = 0;
    uint64_t mOldGongXun = 0;
    uint64_t mOldGold = 0;
    uint64_t mOldFight = 0;
    int32_t mRechargeId = 0;
    int32_t mMapId = 0;
    uint32_t mLevyDelay = 0;
    int32_t mSelfMaxEat = 0;
    int32_t mMoreSeverEat = 0;
    bool mCanEat = false;
    bool mRefreshXunLock = false;
    newmassive::ResExpeditionPoint mZhengZhan;
    newmassive::CaiwenjiInfo mCaiwenji;
    std::array<uint32_t, 6> mFunEffect{};
    int32_t mPushActLeftTime = 0;
    uint32_t mMaxEatBuns = 0;
    uint32_t mEatBunsNum = 0;
    uint32_t mEatBunsRank = 0;
    std::map<uint32_t, uint32_t> mEatBunsRewards;  // threshold -> reward
    std::map<uint32_t, config::zov_t::zone_t> mZoneMap;
};
