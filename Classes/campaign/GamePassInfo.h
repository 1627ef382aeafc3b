#pragma once
// The dungeon-progress store: the chapters and their stages as the tables give
// them (built once, on first use, so the tables must be loaded by then), and
// the player's progress as the dungeon replies report it: stars, opened
// stages, attempts and purchases, event stages and the chapter star chests.
// It knows no screen: it says what changed through its signals.
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Signal.h"
#include "Singleton.h"

namespace msg {
class MapPhaseRewardInfo;
}

struct STPassInfo {
    uint32_t id = 0;    // stage id (the table row's id)
    uint32_t star = 0;  // best stars, 0 to 3; 0 until the stage is cleared
    bool isOpen = false;
    uint32_t preId = 0;   // the stage that opens this one; 0: open from the start
    uint32_t nextId = 0;  // the stage after it in its chain; 0: last of its chain
    uint32_t roundNum = 0;
    int32_t leftCount = 0;  // attempts left today
    int32_t leftBuy = 0;    // attempt purchases left today
    uint32_t addStar = 0;   // stars gained by the improvement awaiting its animation
    bool starAniPending = false;
    bool unlockAniPending = false;
    bool haveBuy = false;
};

// One chapter's two star chests.
struct STMapStarReward {
    uint32_t chapterId = 0;
    uint32_t star1 = 0;
    bool taken1 = false;
    uint32_t star2 = 0;
    bool taken2 = false;
};

namespace Cmd {
// An event stage as the server announces it (13 bytes on the wire).
struct stActivityData {
    uint32_t mapId = 0;
    uint8_t isOpen = 0;  // nonzero: open now
    uint32_t closeTime = 0;
    uint32_t openTime = 0;
};
}  // namespace Cmd

// The chapter kinds of the chapter table's Type.
enum CopyEnumType : int32_t { CopyNormal = 1, CopySecond = 2, CopyElite = 3 };

// What the store asks of the player data and the engine above it: the
// player's level and id, and the two values kept across runs in the stored
// key/value settings under keys that carry that id. The shell installs one;
// the defaults answer level 0, an empty id, and keep nothing.
class GamePassListener {
  public:
    virtual ~GamePassListener() = default;
    virtual uint32_t playerLevel() { return 0; }
    // The player's 64-bit id as decimal text.
    virtual std::string playerIdText() { return std::string(); }
    virtual uint32_t getStoredValue(const std::string& /*key*/) { return 0; }
    virtual void setStoredValue(const std::string& /*key*/, uint32_t /*value*/) {}
};
// The installed listener; one with the default answers until one is
// installed. Installing null restores it.
GamePassListener& gamePassListener();
void setGamePassListener(GamePassListener* listener);

class GamePassInfo : public Zov::Singleton<GamePassInfo> {
  public:
    // Class-wide, so a screen may connect before the store exists.
    struct Signals {
        // Stage progress changed (the progress, attempts or event-stage replies).
        Zov::Signal<> progressChanged;
        // The chapter star chests were stored.
        Zov::Signal<> starRewardsChanged;
        // A sweep's reward arrived (the attempts follow in their own replies).
        Zov::Signal<> sweepRewarded;
        // A stage battle's reward arrived: the list of timed modes redraws.
        Zov::Signal<> battleRewarded;
        // The stage-entry popup closed: the panels that list stages redraw.
        Zov::Signal<> stageEntryClosed;
    };
    static Signals& signals();

    GamePassInfo();
    ~GamePassInfo() override = default;

    // --- server updates; each setter creates a default record for an unknown stage ---
    void addToUnlocData(uint32_t stage, uint32_t stars, bool animate);
    void setRoundNumWithPassId(uint32_t stage, uint32_t rounds) { record(stage).roundNum = rounds; }
    void setLeftCount(uint32_t stage, int32_t n) { record(stage).leftCount = n; }
    void setLeftBuy(uint32_t stage, int32_t n) { record(stage).leftBuy = n; }
    void setHaveBuy(uint32_t stage, bool b) { record(stage).haveBuy = b; }
    // Stores each record under its stage id, replacing an older one whole.
    void setActibityData(const std::vector<Cmd::stActivityData>& records);
    // Erases each listed stage; unknown ids are ignored.
    void removeActivityData(const std::vector<uint32_t>& stages);
    void setMsgReward(const msg::MapPhaseRewardInfo& info);
    // The chapter screen's exchange flag: 0 and 1 are stored, others ignored.
    void setIsExchanged(uint32_t value);
    uint8_t getIsExchanged() const { return isExchanged; }

    // --- queries ---
    STPassInfo getPassInfoWithId(uint32_t stage) const;
    STPassInfo* getPassInfoById(uint32_t stage);
    std::vector<int32_t> getallPassWithChapter(int32_t chapter) const;
    std::vector<int32_t> getPassWithChapter(int32_t chapter, bool onlyOpen) const;
    int32_t getChapterIdWithpassId(uint32_t stage) const;
    int32_t getPreChapter(int32_t chapter) const;
    bool chapterAllPassWithId(uint32_t chapter) const;
    bool chapterIsOpen(uint32_t chapter) const;
    uint32_t getChapterStarNum(int32_t chapter, bool withPending) const;
    int32_t getChapterState(int32_t chapter) const;
    int32_t getNewOpenPass(int32_t chapter) const;
    int32_t getStarUpPass(int32_t chapter) const;
    std::vector<uint32_t> getChapterVector(int32_t kind) const;
    int32_t getLastOpenChapter(int32_t kind) const;
    int32_t getNextChapter(int32_t chapter) const;
    bool isLastOpenPassInChapter(uint32_t chapter, uint32_t stage) const;
    bool isBossPassInfo(int32_t stage, int32_t& monsterId) const;
    // The stage's opening level when it lies above the player's level, else 0.
    uint32_t getUnlockLevel(uint32_t stage) const;
    STMapStarReward getRewardMapWithId(uint32_t chapter) const;
    Cmd::stActivityData getActivityDataWithId(uint32_t stage) const;
    std::vector<uint32_t> getPassListWithId(uint32_t item) const;
    std::vector<uint32_t> getPassListWithRewardCaiLiaoId(uint32_t item) const;
    const std::vector<uint32_t>& getChapterOrder() const { return chapterOrder; }

    // --- animations played ---
    void setPassStarPlayed(uint32_t stage) { record(stage).starAniPending = false; }
    void setPassUnlickPlayed(uint32_t stage) { record(stage).unlockAniPending = false; }

    // --- selection memory ---
    void setLastSelectElite(uint32_t stage) { lastSelectElite = stage; }
    uint32_t getLastSelectElite() const { return lastSelectElite; }
    void setLastSelectChapter(uint32_t chapter);
    uint32_t getLastSelectChapter();
    void setChapterPlay(int32_t chapter);
    bool getChapterPlay(int32_t chapter) const;

  private:
    STPassInfo& record(uint32_t stage);
    const std::vector<int32_t>* stagesOf(int32_t chapter) const;
    void indexDrops(uint32_t stage, uint32_t drop);
    void indexRewards(uint32_t stage, const std::string& rewardInfo);
    static void addTo(std::map<uint32_t, std::vector<uint32_t>>& index, uint32_t item, uint32_t stage);

    std::vector<uint32_t> chapterOrder;
    std::map<uint32_t, std::vector<int32_t>> chapterStages;
    std::map<uint32_t, STPassInfo> passes;
    uint32_t lastSelectElite = 0;
    std::map<uint32_t, Cmd::stActivityData> activities;
    std::map<uint32_t, STMapStarReward> starRewards;
    std::map<uint32_t, std::vector<uint32_t>> dropIndex;
    std::map<uint32_t, std::vector<uint32_t>> rewardIndex;
    uint8_t isExchanged = 0;
    // The boss check's JSON texts as parsed, keyed on the texts themselves
    // (a stage's area list; a monster group's list: whether it names a
    // monster, and the last one): the chapter map asks for every stage on
    // every showing, and a table loaded anew simply brings other keys.
    struct AreaList {
        bool valid = false;
        std::vector<uint32_t> areas;
    };
    mutable std::unordered_map<std::string, AreaList> parsedAreas;
    mutable std::unordered_map<std::string, std::pair<bool, int32_t>> parsedMonsters;
};
