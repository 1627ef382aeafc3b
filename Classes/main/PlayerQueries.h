#pragma once
// What the main screen and the scripting facade ask of the player's stores in
// the feature areas: items, tasks, cards, line-ups and the campaign's
// chapters. The shell installs its answers; without them each is the
// default (0, false, -1 or empty, as noted).
#include <cstdint>
#include <vector>

namespace mainscreen {

// A chapter's star rewards: the two taken flags.
struct ChapterRewards {
    bool taken1 = false;
    bool taken2 = false;
};

class PlayerQueries {
  public:
    virtual ~PlayerQueries() = default;
    virtual int checkItemNum(int) { return 0; }
    virtual bool hasFinishedTargetTask() { return false; }
    virtual bool haveEnoughHeroSoul() { return false; }
    // The player's card of a base id: its id (0 for none) and level.
    virtual uint64_t cardIdByBaseId(int) { return 0; }
    virtual int cardLevel(uint64_t) { return 0; }
    // The base id of a card, -1 when it does not exist.
    virtual int cardBaseId(uint64_t) { return -1; }
    virtual int xzbStatus(uint64_t, int) { return -1; }
    // A line-up's card ids (CardTeamManager::getCardTeamInfo), empty for none.
    virtual std::vector<uint64_t> teamCardIds(int) { return {}; }
    // Campaign: chapters and their stars.
    virtual int getNextChapter(int) { return 0; }
    virtual int getLastOpenChapter(int) { return 0; }
    virtual ChapterRewards getRewardMapWithId(int) { return ChapterRewards(); }
    virtual int getChapterStarNum(int, bool) { return 0; }
};

PlayerQueries& playerQueries();
void setPlayerQueries(PlayerQueries* queries);

}  // namespace mainscreen
