/*
 * Keeps the campaign's progress: a record per stage, the stage list of each chapter, chest
 * rewards, activities, and indexes from an item to the stages that give it. The constructor builds
 * the stages, chapters and indexes from the tables; the add and set methods then lay the player's
 * progress over them. Chapter questions are answered from the stage records on each call, so a
 * change to a stage's stars shows at once in completion, open chapters and star sums. The player's
 * level and stored choices come through the listener, which has to be in place before those
 * queries.
 */
#include "GamePassInfo.h"

#include <json/json.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "TableCatalogue.h"
#include "TableJson.h"
#include "TableLists.h"
#include "areadata.pb.h"
#include "droplistdata.pb.h"
#include "droplistgroup.pb.h"
#include "mapcopydata.pb.h"
#include "mapdata.pb.h"
#include "message.pb.h"
#include "monsterTypedata.pb.h"

namespace {

GamePassListener g_defaultListener;
// Points at the default or at a caller's listener and is never null, so gamePassListener
// dereferences it unchecked.
GamePassListener* g_listener = &g_defaultListener;

// An element of a JSON id list as an id; anything that is no whole number in
// the id range reads as 0.
uint32_t jsonId(const Json::Value& v) {
    return tbx::jsonNumber<uint32_t>(v).value_or(0u);
}

// The pattern must hold exactly one "%s". A result longer than 127 characters is cut to fit the
// buffer, so very long ids could share a key.
std::string keyFor(const char* pattern, const std::string& id) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, pattern, id.c_str());
    return buffer;
}

}  // namespace

GamePassListener& gamePassListener() {
    return *g_listener;
}

// The pointer is kept but not owned. A listener has to stay alive while it is set; passing null
// puts the default back.
void setGamePassListener(GamePassListener* listener) {
    g_listener = listener != nullptr ? listener : &g_defaultListener;
}

// One set for the whole program, made at first use, so connections do not depend on a particular
// GamePassInfo instance.
GamePassInfo::Signals& GamePassInfo::signals() {
    static Signals s;
    return s;
}

GamePassInfo::GamePassInfo() {
    for (const pb::mapdata_data& row : tbx::mapdata().datas()) {
        // The first row of an id makes the record. A repeated id does not replace it, but its
        // drops and rewards are still indexed. A stage without a predecessor starts open.
        if (passes.count(row.id()) == 0) {
            STPassInfo info;
            info.id = row.id();
            info.preId = row.pre_id();
            info.isOpen = row.pre_id() == 0;
            passes.emplace(row.id(), info);
        }
        indexDrops(row.id(), row.drop());
        indexRewards(row.id(), row.rewardinfo());
    }
    // Only neighbours in id order are linked: a chain is a run of ids.
    for (auto it = passes.begin(); it != passes.end(); ++it) {
        const auto next = std::next(it);
        // With stages 11 and 12, where 12 has preId 11, stage 11 gets nextId 12. If 12 named
        // another predecessor, 11 would get no link, even if a later stage named it.
        if (next != passes.end() && next->second.preId == it->second.id) {
            it->second.nextId = next->second.id;
        }
    }
    for (const pb::mapcopydata_data& row : tbx::mapcopydata().datas()) {
        // The chapter enters the order even if its stage list cannot be parsed. It then has no
        // entry in chapterStages, which stagesOf reports as null, unlike an empty list.
        chapterOrder.push_back(row.id());
        Json::Value list;
        if (tbx::parseJson(row.areaid(), &list) && list.isArray()) {
            std::vector<int32_t> stages;
            for (const Json::Value& v : list) {
                stages.push_back(static_cast<int32_t>(jsonId(v)));
            }
            chapterStages[row.id()] = std::move(stages);
        }
    }
}

void GamePassInfo::addTo(std::map<uint32_t, std::vector<uint32_t>>& index, uint32_t item, uint32_t stage) {
    std::vector<uint32_t>& stages = index[item];
    // A stage can give the same item through several drops or groups; it is listed once, in the
    // order first met.
    if (std::find(stages.begin(), stages.end(), stage) == stages.end()) {
        stages.push_back(stage);
    }
}

void GamePassInfo::indexDrops(uint32_t stage, uint32_t drop) {
    if (drop == 0) {
        return;
    }
    const pb::droplistdata_listdata& row = tbx::droplistdata(drop);
    for (const std::string& piece : tbx::listItems(row.dropitemid(), ";")) {
        // The pattern "%d,%d" without its overflow: the leading number as an
        // id (one past 32 bits names no row instead of wrapping), and the group
        // flag when a "," follows that number at once. The number ends where
        // strtoll's reading ends, which is the text "%d" takes.
        const uint32_t id = tbx::itemUnsigned(piece);
        const char* text = piece.c_str();
        char* end = nullptr;
        std::strtoll(text, &end, 10);
        // "12,1" is a group: reading stops at the comma and the number after it is not 0. "12,0"
        // and plain "12" are single items with id 12.
        const bool isGroup = end != text && *end == ',' && tbx::itemInt(end + 1) != 0;
        if (isGroup) {
            const pb::droplistgroup_groupdata& group = tbx::droplistgroup(id);
            for (const std::string& item : tbx::listItems(group.groupitemid(), ";")) {
                addTo(dropIndex, tbx::itemUnsigned(item), stage);
            }
        } else {
            addTo(dropIndex, id, stage);
        }
    }
}

void GamePassInfo::indexRewards(uint32_t stage, const std::string& rewardInfo) {
    Json::Value list;
    if (!tbx::parseJson(rewardInfo, &list) || !list.isArray()) {
        return;
    }
    for (const Json::Value& v : list) {
        addTo(rewardIndex, jsonId(v), stage);
    }
}

// Creates the record if the stage has none, so progress for a stage outside the table is kept too.
// The id is written each time because a new record does not have it yet.
STPassInfo& GamePassInfo::record(uint32_t stage) {
    STPassInfo& info = passes[stage];
    info.id = stage;
    return info;
}

// Applies a stage's result: opens the stage, raises its stars, settles its predecessor's
// animations and opens the stages that follow it. With animate off, the same progress is stored
// without marking anything new to be played.
void GamePassInfo::addToUnlocData(uint32_t stage, uint32_t stars, bool animate) {
    STPassInfo& info = record(stage);
    info.isOpen = true;
    // Stars only rise; an equal or lower result changes neither the count nor the flags. Going
    // from 1 to 3 with animate leaves addStar at 2, the gain to be shown.
    if (stars > info.star) {
        if (animate) {
            info.starAniPending = true;
            info.unlockAniPending = false;
            info.addStar = stars - info.star;
        }
        info.star = stars;
    }
    // News of this stage ends whatever was still waiting to be played on the one before it.
    if (info.preId != 0) {
        STPassInfo& pre = record(info.preId);
        pre.starAniPending = false;
        pre.unlockAniPending = false;
    }
    // Every record is checked, not just nextId, because several stages can share a predecessor and
    // nextId links only neighbours. Stages already open are skipped, so their unlock animation is
    // not marked again.
    for (auto& [id, next] : passes) {
        if (next.preId != stage || next.isOpen) {
            continue;
        }
        next.isOpen = true;
        if (animate) {
            next.unlockAniPending = true;
            const int32_t chapter = getChapterIdWithpassId(id);
            // If one call opens several elite stages, the last one met stays selected.
            if (chapter != 0 && tbx::mapcopydata(static_cast<uint32_t>(chapter)).type() == CopyElite) {
                lastSelectElite = id;
            }
        }
    }
}

// Merges by stage: a record replaces the one with the same mapId and the others stay until
// removeActivityData erases them.
void GamePassInfo::setActibityData(const std::vector<Cmd::stActivityData>& records) {
    for (const Cmd::stActivityData& r : records) {
        activities[r.mapId] = r;
    }
}

void GamePassInfo::removeActivityData(const std::vector<uint32_t>& stages) {
    for (uint32_t id : stages) {
        activities.erase(id);
    }
}

// Replaces the chest state of each chapter in the message and leaves other chapters alone. Only
// the first two rewards of an entry are read. The signal goes out once, after all entries are
// stored, so listeners see the complete state.
void GamePassInfo::setMsgReward(const msg::MapPhaseRewardInfo& info) {
    for (const msg::t_MapPhaseReward& entry : info.mapreward()) {
        STMapStarReward r;
        r.chapterId = entry.mapid();
        // A chest the entry does not carry reads as threshold 0, not taken.
        if (entry.reward_size() > 0) {
            r.star1 = entry.reward(0).star();
            r.taken1 = entry.reward(0).getflag();
        }
        if (entry.reward_size() > 1) {
            r.star2 = entry.reward(1).star();
            r.taken2 = entry.reward(1).getflag();
        }
        starRewards[entry.mapid()] = r;
    }
    signals().starRewardsChanged.emit();
}

void GamePassInfo::setIsExchanged(uint32_t value) {
    // Other values are ignored and the earlier state stays.
    if (value == 0 || value == 1) {
        isExchanged = static_cast<uint8_t>(value);
    }
}

// Returns a copy, with default values for an unknown stage, so changing it does not touch the
// stored progress. getPassInfoById gives the stored record itself, or null.
STPassInfo GamePassInfo::getPassInfoWithId(uint32_t stage) const {
    const auto it = passes.find(stage);
    return it == passes.end() ? STPassInfo() : it->second;
}

STPassInfo* GamePassInfo::getPassInfoById(uint32_t stage) {
    const auto it = passes.find(stage);
    return it == passes.end() ? nullptr : &it->second;
}

const std::vector<int32_t>* GamePassInfo::stagesOf(int32_t chapter) const {
    const auto it = chapterStages.find(static_cast<uint32_t>(chapter));
    return it == chapterStages.end() ? nullptr : &it->second;
}

std::vector<int32_t> GamePassInfo::getallPassWithChapter(int32_t chapter) const {
    const std::vector<int32_t>* stages = stagesOf(chapter);
    return stages == nullptr ? std::vector<int32_t>() : *stages;
}

std::vector<int32_t> GamePassInfo::getPassWithChapter(int32_t chapter, bool onlyOpen) const {
    std::vector<int32_t> result;
    for (int32_t stage : getallPassWithChapter(chapter)) {
        const auto it = passes.find(static_cast<uint32_t>(stage));
        // Listed stages without a record are dropped here, whereas getallPassWithChapter returns
        // them as well.
        if (it != passes.end() && (!onlyOpen || it->second.isOpen)) {
            result.push_back(stage);
        }
    }
    return result;
}

int32_t GamePassInfo::getChapterIdWithpassId(uint32_t stage) const {
    for (const auto& [chapter, stages] : chapterStages) {
        if (std::find(stages.begin(), stages.end(), static_cast<int32_t>(stage)) != stages.end()) {
            return static_cast<int32_t>(chapter);
        }
    }
    return 0;
}

int32_t GamePassInfo::getPreChapter(int32_t chapter) const {
    const auto it = std::find(chapterOrder.begin(), chapterOrder.end(), static_cast<uint32_t>(chapter));
    // The order is that of the table rows, whatever their type. The first chapter and an unknown
    // one both give 0.
    if (it == chapterOrder.end() || it == chapterOrder.begin()) {
        return 0;
    }
    return static_cast<int32_t>(*std::prev(it));
}

// Passed means at least one star on every listed stage. A chapter without a parsed list is not
// passed, while one with an empty list is.
bool GamePassInfo::chapterAllPassWithId(uint32_t chapter) const {
    const std::vector<int32_t>* stages = stagesOf(static_cast<int32_t>(chapter));
    if (stages == nullptr) {
        return false;
    }
    for (int32_t stage : *stages) {
        if (getPassInfoWithId(static_cast<uint32_t>(stage)).star == 0) {
            return false;
        }
    }
    return true;
}

bool GamePassInfo::chapterIsOpen(uint32_t chapter) const {
    const int32_t pre = getPreChapter(static_cast<int32_t>(chapter));
    // A chapter with no predecessor in the table order, such as the first, reads as not open here.
    return pre != 0 && chapterAllPassWithId(static_cast<uint32_t>(pre));
}

uint32_t GamePassInfo::getChapterStarNum(int32_t chapter, bool withPending) const {
    uint32_t sum = 0;
    for (int32_t stage : getallPassWithChapter(chapter)) {
        const STPassInfo info = getPassInfoWithId(static_cast<uint32_t>(stage));
        // A waiting stage is left out with all its stars, not just the new ones. With 3 stars on
        // one stage and 2 waiting on another, the sum is 3, or 5 when withPending is set.
        if (!info.starAniPending || withPending) {
            sum += info.star;
        }
    }
    return sum;
}

// Packs the chapter's state into bits: 1 for an unlock waiting to be shown, 2 for waiting stars, 4
// for the first stars of the last stage waiting with all stages open, 8 for full stars. Three
// stages at 3 stars, the last just won from 0, give 2 + 4 + 8 = 14.
int32_t GamePassInfo::getChapterState(int32_t chapter) const {
    const std::vector<int32_t>* stages = stagesOf(chapter);
    if (stages == nullptr) {
        return 0;
    }
    int32_t state = 0;
    uint32_t stars = 0;
    bool allOpen = true;
    const STPassInfo* last = nullptr;
    for (int32_t stage : *stages) {
        const auto it = passes.find(static_cast<uint32_t>(stage));
        if (it == passes.end()) {
            continue;
        }
        const STPassInfo& info = it->second;
        if (info.starAniPending) {
            state |= 2;
        }
        if (info.unlockAniPending) {
            state |= 1;
        }
        stars += info.star;
        allOpen = allOpen && info.isOpen;
        last = &info;
    }
    // An unplayed chapter without stars returns 16 alone; bits gathered above are dropped.
    if (!getChapterPlay(chapter) && stars == 0) {
        return 16;
    }
    // addStar equal to star means the stage had no stars before this gain, so a later improvement,
    // say from 1 to 3, does not set this bit.
    if (allOpen && last != nullptr && last->addStar == last->star && last->starAniPending) {
        state += 4;
    }
    if (stars == 3 * stages->size()) {
        state += 8;
    }
    return state;
}

// The first match in list order is returned, so several waiting stages are dealt with one at a
// time as their flags are cleared.
int32_t GamePassInfo::getNewOpenPass(int32_t chapter) const {
    for (int32_t stage : getallPassWithChapter(chapter)) {
        const STPassInfo info = getPassInfoWithId(static_cast<uint32_t>(stage));
        if (info.isOpen && info.unlockAniPending) {
            return stage;
        }
    }
    return 0;
}

int32_t GamePassInfo::getStarUpPass(int32_t chapter) const {
    for (int32_t stage : getallPassWithChapter(chapter)) {
        if (getPassInfoWithId(static_cast<uint32_t>(stage)).starAniPending) {
            return stage;
        }
    }
    return 0;
}

std::vector<uint32_t> GamePassInfo::getChapterVector(int32_t kind) const {
    // The fixed first entry means the list is never empty, which getLastOpenChapter needs for its
    // call to back().
    std::vector<uint32_t> result{kind == CopyNormal ? 101u : kind == CopySecond ? 999u : 501u};
    for (uint32_t chapter : chapterOrder) {
        if (!chapterAllPassWithId(chapter)) {
            continue;
        }
        const pb::mapcopydata_data& row = tbx::mapcopydata(chapter);
        // The type tested is that of the finished chapter, not of the one it opens.
        if (row.openid() != 0 && static_cast<int32_t>(row.type()) == kind) {
            result.push_back(row.openid());
        }
    }
    return result;
}

// Gives the first open chapter still lacking a star on some stage or, when all are passed, the
// last one in the list.
int32_t GamePassInfo::getLastOpenChapter(int32_t kind) const {
    const std::vector<uint32_t> chapters = getChapterVector(kind);
    for (uint32_t chapter : chapters) {
        if (!chapterAllPassWithId(chapter)) {
            return static_cast<int32_t>(chapter);
        }
    }
    return static_cast<int32_t>(chapters.back());
}

int32_t GamePassInfo::getNextChapter(int32_t chapter) const {
    const auto it = std::find(chapterOrder.begin(), chapterOrder.end(), static_cast<uint32_t>(chapter));
    if (it == chapterOrder.end()) {
        return 0;
    }
    const uint32_t type = tbx::mapcopydata(static_cast<uint32_t>(chapter)).type();
    // Chapters of other types in between are skipped, so the result stays within the same kind.
    for (auto next = std::next(it); next != chapterOrder.end(); ++next) {
        if (tbx::mapcopydata(*next).type() == type) {
            return static_cast<int32_t>(*next);
        }
    }
    return 0;
}

// Tells whether an open stage is the furthest one reached: the stage after it must still be
// closed. Within a run of ids that is nextId; at the end of a run it is the first stage of the
// next open chapter.
bool GamePassInfo::isLastOpenPassInChapter(uint32_t chapter, uint32_t stage) const {
    const auto it = passes.find(stage);
    if (it == passes.end() || !it->second.isOpen) {
        return false;
    }
    if (it->second.nextId != 0) {
        const auto next = passes.find(it->second.nextId);
        return next != passes.end() && !next->second.isOpen;
    }
    const std::vector<uint32_t> open =
        getChapterVector(static_cast<int32_t>(tbx::mapcopydata(chapter).type()));
    const auto at = std::find(open.begin(), open.end(), chapter);
    // With no open chapter after this one, nothing lies beyond the stage, so it is the last.
    if (at == open.end() || std::next(at) == open.end()) {
        return true;
    }
    const uint32_t n = *std::next(at);
    if (n == 0) {
        return true;
    }
    const std::vector<int32_t>* stages = stagesOf(static_cast<int32_t>(n));
    if (stages == nullptr || stages->empty()) {
        return false;
    }
    const auto first = passes.find(static_cast<uint32_t>(stages->front()));
    return first != passes.end() && !first->second.isOpen;
}

// Returns whether the stage has an area of type 0 and, where one can be read, puts a monster id
// from it in monsterId. The result can be true with monsterId untouched, so the caller should give
// it a value first. Parsed texts are cached by their content, so stages with equal texts share one
// parse.
bool GamePassInfo::isBossPassInfo(int32_t stage, int32_t& monsterId) const {
    // Bounded whatever the tables hold: past this many texts they start again.
    constexpr size_t kMaxParsed = 4096;
    const std::string& areaText = tbx::mapdata(static_cast<uint32_t>(stage)).areaid();
    auto areaIt = parsedAreas.find(areaText);
    if (areaIt == parsedAreas.end()) {
        AreaList list;
        Json::Value areas;
        if (tbx::parseJson(areaText, &areas) && areas.isArray()) {
            list.valid = true;
            for (const Json::Value& area : areas) {
                list.areas.push_back(jsonId(area));
            }
        }
        // The clear comes before the insert, so areaIt points at an entry that survives it. Texts
        // that fail to parse are cached too and are not tried again.
        if (parsedAreas.size() >= kMaxParsed) {
            parsedAreas.clear();
        }
        areaIt = parsedAreas.emplace(areaText, std::move(list)).first;
    }
    const AreaList& list = areaIt->second;
    if (!list.valid) {
        return false;
    }
    bool found = false;
    for (const uint32_t area : list.areas) {
        const pb::areadata_data& row = tbx::areadata(area);
        if (row.type() != 0) {
            continue;
        }
        found = true;
        const std::string& group = row.monstergroup();
        // "[id:...]": too short a text names no group.
        if (group.size() < 2) {
            continue;
        }
        // Cuts off the brackets: "[7:1]" becomes "7:1", whose leading number gives group 7.
        const std::string inner = group.substr(1, group.size() - 2);
        const uint32_t groupId = tbx::itemUnsigned(inner);
        const std::string& monsterText = tbx::monsterTypedata(groupId).monstertype();
        auto monsterIt = parsedMonsters.find(monsterText);
        if (monsterIt == parsedMonsters.end()) {
            std::pair<bool, int32_t> last{false, 0};
            Json::Value monsters;
            if (tbx::parseJson(monsterText, &monsters) && monsters.isArray()) {
                for (const Json::Value& m : monsters) {
                    const std::optional<uint32_t> id =
                        m.isObject() ? tbx::jsonNumber<uint32_t>(m["id"]) : std::nullopt;
                    // Later ids overwrite earlier ones, so monsters 4 and 9 give 9. If none can be
                    // read, the flag stays false and monsterId is left alone. Across several areas
                    // of type 0, the last one with an id decides.
                    if (id) {
                        last = {true, static_cast<int32_t>(*id)};
                    }
                }
            }
            if (parsedMonsters.size() >= kMaxParsed) {
                parsedMonsters.clear();
            }
            monsterIt = parsedMonsters.emplace(monsterText, last).first;
        }
        if (monsterIt->second.first) {
            monsterId = monsterIt->second.second;
        }
    }
    return found;
}

uint32_t GamePassInfo::getUnlockLevel(uint32_t stage) const {
    const uint32_t level = tbx::mapdata(stage).open_level();
    // Gives the level still to be reached, or 0 if level is no obstacle: a stage needing 20 gives
    // 20 to a player at 18 and 0 at 20.
    return level > gamePassListener().playerLevel() ? level : 0;
}

STMapStarReward GamePassInfo::getRewardMapWithId(uint32_t chapter) const {
    const auto it = starRewards.find(chapter);
    return it == starRewards.end() ? STMapStarReward() : it->second;
}

Cmd::stActivityData GamePassInfo::getActivityDataWithId(uint32_t stage) const {
    const auto it = activities.find(stage);
    return it == activities.end() ? Cmd::stActivityData() : it->second;
}

std::vector<uint32_t> GamePassInfo::getPassListWithId(uint32_t item) const {
    const auto it = dropIndex.find(item);
    return it == dropIndex.end() ? std::vector<uint32_t>() : it->second;
}

std::vector<uint32_t> GamePassInfo::getPassListWithRewardCaiLiaoId(uint32_t item) const {
    const auto it = rewardIndex.find(item);
    return it == rewardIndex.end() ? std::vector<uint32_t>() : it->second;
}

void GamePassInfo::setChapterPlay(int32_t chapter) {
    GamePassListener& settings = gamePassListener();
    const std::string key = keyFor("%s_copyid_play", settings.playerIdText());
    // One number per player, the highest chapter id played, is stored, so it is only ever raised.
    if (settings.getStoredValue(key) < static_cast<uint32_t>(chapter)) {
        settings.setStoredValue(key, static_cast<uint32_t>(chapter));
    }
}

bool GamePassInfo::getChapterPlay(int32_t chapter) const {
    GamePassListener& settings = gamePassListener();
    // Every id up to the stored one counts as played: with 103 stored, 101 is played and 104 is
    // not.
    return settings.getStoredValue(keyFor("%s_copyid_play", settings.playerIdText())) >=
           static_cast<uint32_t>(chapter);
}

void GamePassInfo::setLastSelectChapter(uint32_t chapter) {
    GamePassListener& settings = gamePassListener();
    settings.setStoredValue(keyFor("LastSelectChapter_%s", settings.playerIdText()), chapter);
}

// Returns the stored choice or, when there is none, makes one and stores it, so the first call can
// write settings. With first chapter 101, last open chapter 104 and nothing played, 104 is marked
// as played, stored and returned. If 101 has been played or is itself the last open one, 101 is
// chosen.
uint32_t GamePassInfo::getLastSelectChapter() {
    GamePassListener& settings = gamePassListener();
    const uint32_t stored = settings.getStoredValue(keyFor("LastSelectChapter_%s", settings.playerIdText()));
    if (stored != 0) {
        return stored;
    }
    const uint32_t first = chapterOrder.empty() ? 0 : chapterOrder.front();
    const uint32_t lastOpen = static_cast<uint32_t>(getLastOpenChapter(CopyNormal));
    uint32_t choice = first;
    if (first != lastOpen && !getChapterPlay(static_cast<int32_t>(first))) {
        setChapterPlay(static_cast<int32_t>(lastOpen));
        choice = lastOpen;
    }
    setLastSelectChapter(choice);
    return choice;
}
