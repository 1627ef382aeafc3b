/*
 * Plays the gateway's side of a battle: each command body goes in through answer and comes back as
 * the list of bodies to send. An entry handler picks a battlefield and makes it the current one,
 * and the result and skip handlers then judge the fight on it. Maps, ranks and progress are loaded
 * before the first command. Fights are replayed with _mutex released, while _replayLock, when set,
 * keeps table reads and replays in turn with other users. In the LogsFirst mode a finished answer
 * is held until roundLog or due releases it.
 */
#include "BattleMode.h"

#include <google/protobuf/text_format.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>

#include "BattleVerifier.h"
#include "CrossServerBattle.pb.h"
#include "FeatureCmds.h"
#include "FixtureLines.h"
#include "GameScene.h"
#include "GameSceneData.h"
#include "HeadlessBattleDriver.h"
#include "InnateSkillData.h"
#include "PvpReplies.h"
#include "RecordReader.h"
#include "RedBattleReplies.h"
#include "ReplayScripts.h"
#include "ResourceEngine.h"
#include "ResourceManager.h"
#include "RobReplies.h"
#include "SceneUnit.h"
#include "StageAmounts.h"
#include "StringTok.h"
#include "TableCatalogue.h"
#include "TableMgr.h"
#include "characterdata.pb.h"
#include "droplistdata.pb.h"
#include "mapcopydata.pb.h"
#include "mapdata.pb.h"
#include "massive.pb.h"
#include "union_fb.pb.h"

namespace loopservers {

namespace {

constexpr uint16_t kReqIntoMap = 2036;
constexpr uint16_t kRaidMap = 2045;
// The requests 2045 and 2036 have the same shape: a 10-byte header and two 4-byte numbers, the
// first of them the stage. A shorter body is refused before anything is read from it.
constexpr size_t kRaidMapSize = 18;
constexpr size_t kReqIntoMapSize = 18;
constexpr uint16_t kArenaResult = 2200;
constexpr uint16_t kHighRankReward = 2198;
constexpr uint16_t kReqPvpBattle = 2190;
constexpr uint16_t kReqRobCityBattle = 2229;
constexpr uint16_t kCheckPvpBattle = 2191;
// The start notice's kind that opens the battle, and the arena's kind the
// client passes on in its 2190.
constexpr uint32_t kNoticeStartBattle = 9;
constexpr int32_t kArenaKind = 1;
constexpr size_t kArenaResultSize = 32;
// The reward's fixed part and one item pair: the most pairs one command holds.
constexpr size_t kMaxRewardItems = (0xFFFF - kPassMapRewardFixed) / 8;

// A file that cannot be opened and an empty file both give an empty string. Most callers refuse
// both alike; readArenaRanks, which tells them apart, tries to open the file first.
std::string readText(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        return std::string();
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Empty text is refused before parsing, because a protobuf text with nothing in it can otherwise
// pass as a message with nothing set.
bool readPvpMap(const std::string& path, msg::RefreshPvpMapData& map, std::string& error) {
    const std::string text = readText(path);
    if (text.empty() || !google::protobuf::TextFormat::ParseFromString(text, &map)) {
        error = path + " is not a readable msg.RefreshPvpMapData";
        return false;
    }
    return true;
}

// The first whole number of a table's list text ("[1001, 5]" -> 1001); 0 when a ':' comes first or none.
uint32_t leadingNumber(const std::string& list) {
    // In "[1001, 5]" the first digit is at 1 and the reading stops at the comma, giving 1001. In
    // "[a:3]" the ':' at 2 comes before the digit at 3, so the result is 0. A text without ':'
    // passes the test, since npos is never smaller than `at`.
    size_t at = list.find_first_of("0123456789");
    if (at == std::string::npos || list.find(':') < at) {
        return 0;
    }
    uint64_t value = 0;
    for (; at < list.size() && list[at] >= '0' && list[at] <= '9'; ++at) {
        value = value * 10 + static_cast<uint64_t>(list[at] - '0');
        // Checked after every digit, so `value` never grows far enough to wrap its 64 bits,
        // however long the number is. A number beyond 4 bytes gives 0, the same as no number.
        if (value > 0xFFFFFFFFull) {
            return 0;
        }
    }
    return static_cast<uint32_t>(value);
}

// `out` is written only when the value is accepted, so a refused setting keeps what it had. The
// largest number taken is 4294967295.
bool wholeSetting(const std::string& value, uint32_t& out) {
    uint64_t n = 0;
    if (!fixtureNumber(value, n) || n > 0xFFFFFFFFull) {
        return false;
    }
    out = static_cast<uint32_t>(n);
    return true;
}

}  // namespace

// Reads the stages in file order, one a line, with an optional count line ahead of them. When the
// file cannot be opened `stages` is left alone; after a bad line it holds the stages read up to
// there, so a caller must not use it when the result is false.
bool readStageProgress(const std::string& path, std::vector<StageProgress>& stages, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read the progress file " + path;
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    stages.clear();
    bool counted = false;
    uint64_t count = 0;
    FixtureError failure;
    const bool read = readFixtureLines(
        text.str(), "progress",
        [&](const std::string& line, std::string* why) {
            StageProgress stage;
            bool hasStage = false;
            bool hasCount = false;
            const bool words = readFixtureWords(
                line,
                [&](const std::string& key, uint64_t value, std::string& refused) {
                    // count is known only ahead of the first stage line and only while no count
                    // line has been read. Later it falls through to the stage words and is refused
                    // there as unknown.
                    if (key == "count" && stages.empty() && !counted) {
                        hasCount = true;
                        count = value;
                        return true;
                    }
                    if (!fixtureFits(value, 4)) {
                        refused = "'" + key + "' does not fit 4 bytes";
                        return false;
                    }
                    if (key == "stage") {
                        hasStage = true;
                        stage.passId = static_cast<uint32_t>(value);
                    } else if (key == "rounds") {
                        stage.roundNum = static_cast<uint32_t>(value);
                    } else if (key == "stars") {
                        stage.stars = static_cast<uint32_t>(value);
                    } else {
                        return false;
                    }
                    return true;
                },
                why);
            if (!words) {
                return false;
            }
            if (hasCount) {
                if (hasStage) {
                    *why = "count=N stands on a line of its own";
                    return false;
                }
                counted = true;
                return true;
            }
            if (!hasStage) {
                *why = "a stage line needs stage=";
                return false;
            }
            // Progress is kept by stage id later on, so a second line for the same stage would
            // silently replace the first one; it is refused here, where the line can still be
            // named.
            for (const StageProgress& seen : stages) {
                if (seen.passId == stage.passId) {
                    *why = "stage " + std::to_string(stage.passId) + " is listed twice";
                    return false;
                }
            }
            stages.push_back(stage);
            return true;
        },
        &failure);
    if (!read) {
        error = path + ":" + std::to_string(failure.line) + ": " + failure.message;
        return false;
    }
    // The count catches a file that was cut short: count=3 with two stage lines is refused.
    // Without a count line any number of stages passes, none included.
    if (counted && count != stages.size()) {
        error =
            path + ": count=" + std::to_string(count) + " but " + std::to_string(stages.size()) + " stage(s)";
        return false;
    }
    return true;
}

// Reads the own line and the opponents from a file that also holds the lines of other arena
// answers. Exactly one own line is needed, opponents are optional, and the order of the lines does
// not matter.
bool readArenaRanks(const std::string& path, ArenaRanks& ranks, std::string& error) {
    if (!std::ifstream(path)) {
        error = "cannot read the arena file " + path;
        return false;
    }
    const std::string text = readText(path);
    // Everything is gathered here and moved into `ranks` at the very end, so a refused file leaves
    // the caller's ranks as they were.
    ArenaRanks read;
    bool ownSeen = false;
    FixtureError failure;
    const bool whole = readFixtureLines(
        text, "arena",
        [&](const std::string& line, std::string* why) {
            std::vector<FixtureWord> words;
            if (!splitFixtureWords(line, words, why)) {
                return false;
            }
            // These point into `words` and are null for a word the line does not have. A word not
            // listed in the loop is passed over, and of a repeated word the last one counts.
            const FixtureWord* kind = nullptr;
            const FixtureWord* rank = nullptr;
            const FixtureWord* charId = nullptr;
            const FixtureWord* group = nullptr;
            // The own line's best so far and the new best's rewards.
            const FixtureWord* best = nullptr;
            const FixtureWord* bestGroup = nullptr;
            const FixtureWord* rankReward = nullptr;
            const FixtureWord* groupReward = nullptr;
            for (const FixtureWord& word : words) {
                if (word.key == "entry") {
                    kind = &word;
                } else if (word.key == "rank") {
                    rank = &word;
                } else if (word.key == "charid") {
                    charId = &word;
                } else if (word.key == "group") {
                    group = &word;
                } else if (word.key == "best") {
                    best = &word;
                } else if (word.key == "best_group") {
                    bestGroup = &word;
                } else if (word.key == "rank_reward") {
                    rankReward = &word;
                } else if (word.key == "group_reward") {
                    groupReward = &word;
                }
            }
            // The kind has to stand in quotes, while the numbers below have to stand without them:
            // rank=5 is read, rank="5" is refused.
            if (kind == nullptr || !kind->quoted) {
                *why = "a line needs entry=\"...\"";
                return false;
            }
            const std::string& entry = kind->value;
            if (entry == "report" || entry == "board" || entry == "attack" || entry == "defence") {
                return true;  // the arena answers' own lines
            }
            if (entry != "own" && entry != "opponent") {
                *why = "entry is own, opponent, report, board, attack or defence, not '" + entry + "'";
                return false;
            }
            uint64_t rankValue = 0;
            if (rank == nullptr || rank->quoted || !fixtureNumber(rank->value, rankValue) ||
                !fixtureFits(rankValue, 4)) {
                *why = "an " + entry + " line needs rank= a whole number of 4 bytes";
                return false;
            }
            // An optional word of 4 bytes; `fallback` without it.
            const auto word4 = [&why](const FixtureWord* word, const char* key, uint64_t fallback,
                                      uint32_t& value) {
                // The fallback is used only for an absent word. A word that is present but
                // unreadable is an error, never the fallback.
                uint64_t read = fallback;
                if (word != nullptr &&
                    (word->quoted || !fixtureNumber(word->value, read) || !fixtureFits(read, 4))) {
                    *why = std::string(key) + "= is a whole number of 4 bytes";
                    return false;
                }
                value = static_cast<uint32_t>(read);
                return true;
            };
            uint32_t groupValue = 0;
            if (!word4(group, "group", 0, groupValue)) {
                return false;
            }
            if (entry == "own") {
                if (ownSeen) {
                    *why = "a second own line";
                    return false;
                }
                ownSeen = true;
                read.own = static_cast<uint32_t>(rankValue);
                read.ownGroup = groupValue;
                // Without best= the best so far is the present rank, so any climb is a new best:
                // rank=5 gives best 5, and a win that leads to rank 3 is below it. The chain stops
                // at the first bad word, whose reason is then the one reported.
                return word4(best, "best", rankValue, read.best) &&
                       word4(bestGroup, "best_group", groupValue, read.bestGroup) &&
                       word4(rankReward, "rank_reward", 0, read.rankReward) &&
                       word4(groupReward, "group_reward", 0, read.groupReward);
            }
            uint64_t id = 0;
            if (charId == nullptr || charId->quoted || !fixtureNumber(charId->value, id)) {
                *why = "an opponent line needs charid= a whole number";
                return false;
            }
            // An opponent is known by charid alone; two opponents may share a rank. emplace leaves
            // the first entry in place and reports the duplicate. Rank 0 is accepted here, but
            // arenaResultAfter never lets a win climb to it.
            if (!read.opponents.emplace(id, static_cast<uint32_t>(rankValue)).second) {
                *why = "opponent " + std::to_string(id) + " is listed twice";
                return false;
            }
            read.opponentGroups[id] = groupValue;
            return true;
        },
        &failure);
    if (!whole) {
        error = path + ":" + std::to_string(failure.line) + ": " + failure.message;
        return false;
    }
    if (!ownSeen) {
        error = path + ": no own line (entry=\"own\")";
        return false;
    }
    // Tells arenaResultAfter that ranks were read at all. While it is unset, an arena result
    // carries the win and default figures only.
    read.given = true;
    ranks = std::move(read);
    return true;
}

// Names the same keys that applyBattleSetting has branches for. A new setting goes into both: a
// key listed only here would end in that method's "unknown setting".
bool isBattleSetting(const std::string& key) {
    return key == "battle_map" || key == "battle_data" || key == "battle_verdict" || key == "relive" ||
           key == "reward_star" || key == "logs_wait_ms" || key == "progress" || key == "map_first" ||
           key == "chest_order" || key == "attempts" || key == "purchases" || key == "short_reward" ||
           key == "rob_item" || key == "treasure_find" || key == "castle_cooldown" || key == "season" ||
           key == "season_score" || key == "arena_map" || key == "season_map" || key == "arena" ||
           key == "stage_maps";
}

// Checks the form of one value and stores it. File and folder names are taken as they stand and
// opened only later by load, so a wrong path shows up there and not here.
bool applyBattleSetting(BattleSettings& s, const std::string& key, const std::string& value,
                        std::string& error) {
    if (key == "battle_map") {
        s.mapFile = value;
    } else if (key == "stage_maps") {
        // A second stage_maps replaces the first one rather than adding to it. The order of the
        // files matters: maps of the same stage are used in this order, one for each entry.
        s.stageMapFiles.clear();
        Zov::stringtok(s.stageMapFiles, value, ",");
        if (s.stageMapFiles.empty()) {
            error = "stage_maps takes one or more map files, separated by ','";
            return false;
        }
    } else if (key == "battle_data") {
        s.dataDir = value;
    } else if (key == "battle_verdict") {
        if (value == "verify") {
            s.verdict = BattleVerdict::Verify;
        } else if (value == "refuse") {
            s.verdict = BattleVerdict::Refuse;
        } else if (value == "refuse_first") {
            s.verdict = BattleVerdict::RefuseFirst;
        } else if (value == "logs_first") {
            s.verdict = BattleVerdict::LogsFirst;
        } else if (value == "silent") {
            s.verdict = BattleVerdict::Silent;
        } else {
            error = "battle_verdict takes verify, refuse, refuse_first, logs_first or silent";
            return false;
        }
    } else if (key == "relive") {
        if (value != "grant" && value != "refuse") {
            error = "relive takes grant or refuse";
            return false;
        }
        s.grantRelive = value == "grant";
    } else if (key == "reward_star") {
        char* end = nullptr;
        const unsigned long n = std::strtoul(value.c_str(), &end, 10);
        if (value.empty() || *end != '\0' || n > 0xFFFFFFFFul) {
            error = "reward_star takes a whole number";
            return false;
        }
        s.rewardStar = static_cast<uint32_t>(n);
    } else if (key == "logs_wait_ms") {
        char* end = nullptr;
        const long n = std::strtol(value.c_str(), &end, 10);
        // strtol answers an overflow with the largest long, so the upper limit refuses such a
        // number too. 0 is allowed and makes a held answer due at once.
        if (value.empty() || *end != '\0' || n < 0 || n > 3600000) {
            error = "logs_wait_ms takes a whole number of milliseconds up to 3600000";
            return false;
        }
        s.logsWaitMs = static_cast<int>(n);
    } else if (key == "progress") {
        s.progressFile = value;
    } else if (key == "map_first") {
        if (value != "0" && value != "1") {
            error = "map_first takes 0 or 1";
            return false;
        }
        s.mapFirst = value == "1";
    } else if (key == "short_reward") {
        if (value != "0" && value != "1") {
            error = "short_reward takes 0 or 1";
            return false;
        }
        s.shortReward = value == "1";
    } else if (key == "chest_order") {
        if (value != "notice_first" && value != "state_first") {
            error = "chest_order takes notice_first or state_first";
            return false;
        }
        s.chestOrder = value == "notice_first" ? ChestOrder::NoticeFirst : ChestOrder::StateFirst;
    } else if (key == "rob_item" || key == "castle_cooldown" || key == "treasure_find") {
        // One check serves the three settings; the reference picks which of them receives the
        // number. It stays unchanged when the value is refused.
        uint32_t& target = key == "rob_item"          ? s.robItem
                           : key == "castle_cooldown" ? s.castleCooldown
                                                      : s.treasureFind;
        if (!wholeSetting(value, target)) {
            error = key + " takes a whole number";
            return false;
        }
    } else if (key == "season") {
        s.seasonFile = value;
    } else if (key == "arena_map") {
        s.arenaMapFiles.clear();
        Zov::stringtok(s.arenaMapFiles, value, ",");
        if (s.arenaMapFiles.empty()) {
            error = "arena_map takes FILE[,FILE...]";
            return false;
        }
    } else if (key == "season_map") {
        s.seasonMapFile = value;
    } else if (key == "arena") {
        s.arenaFile = value;
    } else if (key == "season_score") {
        if (!wholeSetting(value, s.seasonScore)) {
            error = "season_score takes a whole number";
            return false;
        }
    } else if (key == "attempts" || key == "purchases") {
        // These two are sent as they stand in each stage's 2040. They are not counted down as
        // stages are played.
        if (!wholeSetting(value, key == "attempts" ? s.attempts : s.purchases)) {
            error = key + " takes a whole number";
            return false;
        }
    } else {
        error = "unknown setting " + key;
        return false;
    }
    return true;
}

// Prepares what a replay reads. The order has to stay: the engine is set before init, the file
// reader before load, and the innate skills are initialised once the tables are loaded. The
// objects are shared by the whole process, so loading another folder affects every user of the
// tables in it. The index is tested first, so that a wrong folder is reported before any of them
// is touched.
bool loadBattleData(const std::string& dir, std::string& error) {
    const std::string index = dir + "/data/" + tbx::mgr::kIndexFile;
    if (!std::ifstream(index)) {
        error = "no table index " + index;
        return false;
    }
    Zov::ResourceManager* resources = Zov::ResourceManager::instance();
    resources->setEngine(std::make_unique<Zov::DirectoryResourceEngine>(dir, dir + "/writable"));
    resources->init();
    tbx::mgr* tables = tbx::mgr::instance();
    tables->setFileReader(tbx::mgr::plainFileReader(dir + "/data"));
    tables->load();
    InnateSkillData::instance()->initDataBase();
    return true;
}

// enterLocked passes the id of the battle's map as `reconnect`; the number stands at offset 10.
Bytes mapScreenCommand(uint32_t reconnect) {
    Bytes body = commandBody(2037, 14);
    putLE32(body, 10, reconnect);
    return body;
}

// The layout is the one enter reads back: the stage at 10. The time at 14 is carried but not
// looked at there.
Bytes reqIntoMapCommand(uint32_t stage, uint32_t deviceTime) {
    Bytes body = commandBody(kReqIntoMap, kReqIntoMapSize);
    putLE32(body, 10, stage);
    putLE32(body, 14, deviceTime);
    return body;
}

Bytes mapEnteredCommand() {
    return connectResultCommand(massive::CommNetConnectRet::REQ_INTO_MAP);
}

Bytes connectResultCommand(uint32_t result) {
    massive::CommNetConnectRet entered;
    // The cast does not check its number, so `result` has to be one of the enum's own values, as
    // the callers here pass.
    entered.set_result(static_cast<massive::CommNetConnectRet::Result>(result));
    return protoCommand(entered);
}

// Only copies the fields and turns the two flags into 1 or 0. The decision about ranks lies in
// arenaResultAfter, which leaves placesToNext at its default.
Bytes arenaResultCommand(const ArenaResultFields& fields) {
    PvpResult result;
    result.win = fields.win ? 1 : 0;
    result.oldRank = fields.oldRank;
    result.newRank = fields.newRank;
    result.oldGroup = fields.oldGroup;
    result.newGroup = fields.newGroup;
    result.placesNeeded = fields.placesToNext;
    result.follow = fields.follow ? 1 : 0;
    return pvpResultCommand(result);
}

namespace {

// A won climb's new best rank and new best group, against the best so far.
bool newBestRank(const ArenaRanks& ranks, const ArenaResultFields& fields) {
    // A smaller number is a better rank. From 20 to 12 with a best of 15 is a new best; with a
    // best of 10 it is a climb but no new best. Rank 0 is shut out, because it would otherwise
    // beat every real rank.
    return fields.win && fields.newRank != 0 && fields.newRank < fields.oldRank &&
           fields.newRank < ranks.best;
}

// Needs a new best rank as well, so a better group never comes alone. A group of 0 on either side
// leaves nothing to compare and gives no new best.
bool newBestGroup(const ArenaRanks& ranks, const ArenaResultFields& fields) {
    return newBestRank(ranks, fields) && fields.newGroup != 0 && ranks.bestGroup != 0 &&
           fields.newGroup < ranks.bestGroup;
}

}  // namespace

// A win over a better-placed opponent takes over that opponent's rank: own 20 against 12 gives old
// 20, new 12. A loss, a win over a lower-placed opponent or one not in the list leaves rank and
// group where they are. The group changes only when the opponent's group is known and not 0.
ArenaResultFields arenaResultAfter(const ArenaRanks& ranks, uint64_t opponent, bool win) {
    ArenaResultFields fields;
    fields.win = win;
    if (!ranks.given) {
        return fields;
    }
    fields.oldRank = fields.newRank = ranks.own;
    fields.oldGroup = fields.newGroup = ranks.ownGroup;
    const auto theirs = ranks.opponents.find(opponent);
    if (win && theirs != ranks.opponents.end() && theirs->second != 0 && theirs->second < ranks.own) {
        fields.newRank = theirs->second;
        const auto group = ranks.opponentGroups.find(opponent);
        if (group != ranks.opponentGroups.end() && group->second != 0) {
            fields.newGroup = group->second;
        }
    }
    // Set by the same test arenaBestAfter begins with, so the flag and the extra commands cannot
    // disagree as long as both are given the same ranks.
    fields.follow = newBestRank(ranks, fields);
    return fields;
}

// Gives no command, the rank's alone, or the rank's followed by the group's. `ranks` still has to
// hold the bests from before the fight; with the new best already stored the result would be
// empty.
std::vector<Bytes> arenaBestAfter(const ArenaRanks& ranks, const ArenaResultFields& fields) {
    std::vector<Bytes> after;
    if (!newBestRank(ranks, fields)) {
        return after;
    }
    const bool group = newBestGroup(ranks, fields);
    after.push_back(
        pvpHighRankRewardCommand(fields.newRank, ranks.rankReward, 0, fields.newGroup, group ? 1 : 0));
    if (group) {
        after.push_back(pvpHighGroupRewardCommand(fields.newGroup, ranks.groupReward));
    }
    return after;
}

BattleMode::BattleMode(BattleSettings settings) : _settings(std::move(settings)) {}

// Loads every file the settings name and stops at the first that fails, with the reason in
// `error`. At least one of battle_map, arena_map and season_map has to be given; stage_maps alone
// is not enough.
bool BattleMode::load(std::string& error) {
    if (_settings.mapFile.empty() && _settings.arenaMapFiles.empty() && _settings.seasonMapFile.empty()) {
        error = "no battle map";
        return false;
    }
    if (!_settings.mapFile.empty()) {
        const std::string text = readText(_settings.mapFile);
        if (text.empty()) {
            error = "cannot read the battle map " + _settings.mapFile;
            return false;
        }
        msg::RefreshMapData map;
        msg::RefreshPvpMapData pvp;
        // The text does not say which kind of map it holds, so both types are tried. The stage map
        // comes first and wins if a text should fit both.
        if (google::protobuf::TextFormat::ParseFromString(text, &map)) {
            setMap(map);
        } else if (google::protobuf::TextFormat::ParseFromString(text, &pvp)) {
            setPvpMap(pvp);
        } else {
            error = _settings.mapFile + " is neither a msg.RefreshMapData nor a msg.RefreshPvpMapData";
            return false;
        }
    }
    for (const std::string& file : _settings.stageMapFiles) {
        const std::string text = readText(file);
        msg::RefreshMapData map;
        if (text.empty() || !google::protobuf::TextFormat::ParseFromString(text, &map)) {
            error = file + " is not a readable msg.RefreshMapData";
            return false;
        }
        // Several files may carry the same map id. They are kept in the order of the setting, and
        // fieldFor moves through them one entry at a time.
        _stageMaps[map.mapid()].push_back(map);
    }
    for (const std::string& file : _settings.arenaMapFiles) {
        msg::RefreshPvpMapData pvp;
        if (!readPvpMap(file, pvp, error)) {
            return false;
        }
        // Arena maps are stored by opponent, so a second one would silently replace the first.
        if (_arenaMaps.count(pvp.enemyid()) != 0) {
            error = file + ": a second arena map against " + std::to_string(pvp.enemyid());
            return false;
        }
        setEntryMap(BattleEntry::Arena, pvp);
    }
    if (!_settings.seasonMapFile.empty()) {
        msg::RefreshPvpMapData pvp;
        if (!readPvpMap(_settings.seasonMapFile, pvp, error)) {
            return false;
        }
        setEntryMap(BattleEntry::Season, pvp);
    }
    if (!_settings.seasonFile.empty()) {
        const std::string seasonText = readText(_settings.seasonFile);
        csvrBattle::BattleMainInfo season;
        if (seasonText.empty() || !google::protobuf::TextFormat::ParseFromString(seasonText, &season)) {
            error = _settings.seasonFile + " is not a readable csvrBattle.BattleMainInfo";
            return false;
        }
        setSeason(season);
    }
    if (!_settings.arenaFile.empty()) {
        ArenaRanks ranks;
        if (!readArenaRanks(_settings.arenaFile, ranks, error)) {
            return false;
        }
        setArenaRanks(ranks);
    }
    if (!loadProgress(error)) {
        return false;
    }
    // The tables come last and are optional. Without a data folder the entries still work, but a
    // result that needs a replay is refused with "no battle data folder".
    return _settings.dataDir.empty() || loadBattleData(_settings.dataDir, error);
}

// The file is read before the lock is taken, and the old progress goes only after the whole file
// was accepted. Calling it again therefore drops what was earned since; without a progress file it
// leaves the player with none.
bool BattleMode::loadProgress(std::string& error) {
    std::vector<StageProgress> stages;
    if (!_settings.progressFile.empty() && !readStageProgress(_settings.progressFile, stages, error)) {
        return false;
    }
    std::lock_guard<std::mutex> lock(_mutex);
    _progress.clear();
    for (const StageProgress& stage : stages) {
        _progress[stage.passId] = stage;
    }
    return true;
}

// The list is copied under the lock, so a result judged at the same moment cannot change it
// halfway. The count sent is the length of that same copy.
Bytes BattleMode::logInCommand() const {
    std::lock_guard<std::mutex> lock(_mutex);
    std::vector<StageProgress> stages;
    for (const auto& entry : _progress) {
        stages.push_back(entry.second);
    }
    return passMapList(stages, static_cast<uint16_t>(stages.size()));
}

// Takes no lock: passStage and sweep call it with _mutex held, and a second lock on the same
// thread would never return. A stage without progress is answered with the default figures under
// its own id.
Bytes BattleMode::stageCommand(uint32_t stage) const {
    StageProgress progress;
    progress.passId = stage;
    const auto known = _progress.find(stage);
    if (known != _progress.end()) {
        progress = known->second;
    }
    return passMapOne(progress, _settings.attempts, _settings.purchases);
}

// _home is replaced as a whole, so nothing of an earlier line-up battle stays behind. The field
// also becomes the current one at once, which fills _map even before a first entry.
void BattleMode::setMap(const msg::RefreshMapData& map) {
    _home = Battlefield();
    _home.given = true;
    _home.map = map;
    fightOn(_home);
}

void BattleMode::setPvpMap(const msg::RefreshPvpMapData& map) {
    _home = Battlefield();
    _home.given = true;
    _home.pvp = true;
    _home.pvpMap = map;
    fightOn(_home);
}

// The arena can hold one map for each opponent. Any other entry has a single one, and a later call
// replaces it. The field being fought on does not change until an entry picks the map.
void BattleMode::setEntryMap(BattleEntry entry, const msg::RefreshPvpMapData& map) {
    if (entry == BattleEntry::Arena) {
        _arenaMaps[map.enemyid()] = map;
    } else {
        _entryMaps[entry] = map;
    }
}

// Picks the field for an entry without changing any state. A stage's own maps come first, then the
// arena map of the opponent, then the entry's single map, and last _home. As _home may be a stage
// map or not given at all, the callers for line-up battles test `pvp` before they use pvpMap.
BattleMode::Battlefield BattleMode::fieldFor(BattleEntry entry, uint32_t stage, uint64_t opponent) const {
    const auto staged = _stageMaps.find(stage);
    if (entry == BattleEntry::Stage && staged != _stageMaps.end()) {
        const auto entered = _stageEntries.find(stage);
        const size_t turn = entered == _stageEntries.end() ? 0 : entered->second;
        Battlefield field;
        field.given = true;
        // `turn` is the number of entries made before this one, and the last map repeats: with two
        // maps, the first three entries take maps 0, 1 and 1. The list is never empty, because
        // load creates it together with its first map; otherwise size() - 1 would wrap.
        field.map = staged->second[std::min(turn, staged->second.size() - 1)];
        return field;
    }
    Battlefield field;
    field.given = true;
    field.pvp = true;
    if (entry == BattleEntry::Arena && !_arenaMaps.empty()) {
        const auto theirs = _arenaMaps.find(opponent);
        // An opponent without a map gets the first one. The callers compare its enemyid with the
        // one asked for, so this ends in a refusal and not in a fight against somebody else.
        field.pvpMap = theirs != _arenaMaps.end() ? theirs->second : _arenaMaps.begin()->second;
        return field;
    }
    const auto own = _entryMaps.find(entry);
    if (own == _entryMaps.end()) {
        return _home;
    }
    field.pvpMap = own->second;
    return field;
}

// Copies the field into the members that the result, skip and reward code reads. A running battle
// is thereby cut off from later changes to the stored maps.
void BattleMode::fightOn(const Battlefield& field) {
    _pvp = field.pvp;
    _map = field.map;
    _pvpMap = field.pvpMap;
}

void BattleMode::setSeason(const csvrBattle::BattleMainInfo& season) {
    _season = season;
}

// The way in for every command. The binary ones are told apart by id, the protobuf ones by the
// name of the message inside. A command with no handler gets an empty list, yet it is still
// recorded and shows up in commands().
std::vector<Bytes> BattleMode::answer(const Bytes& body) {
    {
        // The lock ends with this block, because the handlers lock _mutex themselves and it cannot
        // be locked twice by one thread.
        std::lock_guard<std::mutex> lock(_mutex);
        _commands.push_back(body);
    }
    if (commandId(body) == kReqIntoMap) {
        return enter(body);
    }
    if (commandId(body) == kRaidMap) {
        return sweep(body);
    }
    if (commandId(body) == kCheckPvpBattle) {
        return arenaCheck(body);
    }
    if (commandId(body) == kReqPvpBattle || commandId(body) == kReqRobCityBattle) {
        const bool rob = commandId(body) == kReqRobCityBattle;
        const RobRequest request = readRobRequest(body);
        const std::string what =
            (rob ? "rob of " : "arena fight against ") + std::to_string(request.tarCharId);
        const Battlefield field = fieldFor(rob ? BattleEntry::Rob : BattleEntry::Arena, 0, request.tarCharId);
        // Three refusals in one: a body too short, no line-up battle for this entry, or an
        // opponent other than the one on the map. The note tells the short body from the other
        // two; the client gets no answer in any of them.
        if (!request.ok || !field.pvp || request.tarCharId != field.pvpMap.enemyid()) {
            std::lock_guard<std::mutex> lock(_mutex);
            note(request.ok ? what + " refused: not this battle's opponent"
                            : "short " + std::to_string(commandId(body)) + " of " +
                                  std::to_string(body.size()) + " bytes");
            return {};
        }
        // The connect result goes ahead of the map here and names the kind of fight, so
        // `connectResult` is false to keep a second one from being added at the end.
        return enterAs(rob ? BattleEntry::Rob : BattleEntry::Arena, what,
                       {connectResultCommand(rob ? massive::CommNetConnectRet::ENTER_BATTLE_ROB
                                                 : massive::CommNetConnectRet::ENTER_BATTLE_PVP)},
                       false, 0, request.tarCharId);
    }
    const std::string type = protoTypeOf(body);
    if (type == "union_fb.union_join_copy") {
        union_fb::union_join_copy join;
        const bool parsed = join.ParseFromString(protoMessageOf(body));
        const std::string what = "guild dungeon level " + std::to_string(join.level_id());
        // A guild dungeon has no map setting of its own. It is fought on the home map, which has
        // to be a stage map whose id is the level asked for.
        if (!parsed || !_home.given || _home.pvp || join.level_id() != _home.map.mapid()) {
            std::lock_guard<std::mutex> lock(_mutex);
            note(parsed ? what + " refused: not this battle's map" : "guild dungeon entry does not parse");
            return {};
        }
        union_fb::union_join_copy joined;
        joined.set_id(join.id());
        joined.set_level_id(join.level_id());
        joined.set_ret(0);
        return enterAs(BattleEntry::Guild, what, {protoCommand(joined)}, false, 0);
    }
    if (type == "battle.StartChibiBattle") {
        battle::StartChibiBattle start;
        const bool parsed = start.ParseFromString(protoMessageOf(body));
        const std::string what = "Dav Ozedi stage " + std::to_string(start.mapid()) + " with " +
                                 std::to_string(start.team_size()) + " card(s)";
        // Only the presence of a line-up is checked. The cards sent are counted for the note, but
        // the fight uses the teams of the loaded map.
        if (!parsed || !_home.pvp || _home.pvpMap.mapid() != GameSceneData::kDavOzediMapId ||
            start.team_size() == 0) {
            std::lock_guard<std::mutex> lock(_mutex);
            note(parsed ? what + " refused: not a Dav Ozedi battle with a line-up"
                        : "Dav Ozedi start does not parse");
            return {};
        }
        return enterAs(BattleEntry::DavOzedi, what,
                       {connectResultCommand(massive::CommNetConnectRet::ENTER_BATTLE_CHIBI)}, false, 0);
    }
    if (type == "csvrBattle.StartBattle") {
        return seasonChallenge(protoMessageOf(body));
    }
    if (type == "battle.AttackEnemy") {
        return castleAttack(protoMessageOf(body));
    }
    if (type == "battle.ReqLeaveMap") {
        return result(protoMessageOf(body));
    }
    if (type == "battle.SkipBattle") {
        return skip(protoMessageOf(body));
    }
    if (type == "battle.BattleRoundLog") {
        return roundLog(protoMessageOf(body));
    }
    if (type == "battle.CardRelive") {
        return relive();
    }
    // A chest needs the chapter's table rows alone, not a stage map: the
    // world's runs without one (the tour) claim chests too.
    if (type == "msg.GetMapPhaseReward" && !_home.pvp) {
        return chest(protoMessageOf(body));
    }
    return {};
}

namespace {

// The season's opponent of that id; null for none.
const csvrBattle::EnemyInfo* seasonOpponent(const csvrBattle::BattleMainInfo& season, uint64_t id) {
    for (const csvrBattle::EnemyInfo& enemy : season.enemys()) {
        if (enemy.charid() == id) {
            // Points into `season`, so it holds only while that message is left unchanged.
            return &enemy;
        }
    }
    return nullptr;
}

// A beaten opponent's state in the season's list.
constexpr uint32_t kOpponentBeaten = 2;

}  // namespace

// Answers a season challenge with either a StartBattle that carries the refusal or the battle
// itself. An accepted challenge changes nothing in the stored season: the fights left and the
// opponents' states stay as loaded.
std::vector<Bytes> BattleMode::seasonChallenge(const std::string& bytes) {
    csvrBattle::StartBattle start;
    if (!start.ParseFromString(bytes)) {
        std::lock_guard<std::mutex> lock(_mutex);
        note("season challenge does not parse");
        return {};
    }
    const std::string what = "season fight against " + std::to_string(start.enemyid());
    // The refusal the client reads from `ret`: 2 the opponent is not there
    // (not this battle's), then as the season holds it: 1 beaten, 3 the
    // season closed, 4 no fights left.
    uint32_t ret = 0;
    // The first matching rule decides: a beaten opponent in a closed season gives 1, not 3. An
    // empty opponent list restricts nobody, and a season that leaves out isopen or left_num is
    // taken as open and with fights left.
    const csvrBattle::EnemyInfo* opponent = seasonOpponent(_season, start.enemyid());
    const Battlefield field = fieldFor(BattleEntry::Season);
    if (!field.pvp || start.enemyid() != field.pvpMap.enemyid() ||
        (_season.enemys_size() > 0 && opponent == nullptr)) {
        ret = 2;
    } else if (opponent != nullptr && opponent->state() == kOpponentBeaten) {
        ret = 1;
    } else if (_season.has_isopen() && !_season.isopen()) {
        ret = 3;
    } else if (_season.has_left_num() && _season.left_num() == 0) {
        ret = 4;
    }
    if (ret != 0) {
        csvrBattle::StartBattle refused;
        refused.set_enemyid(start.enemyid());
        refused.set_ret(ret);
        std::lock_guard<std::mutex> lock(_mutex);
        note(what + " refused: ret " + std::to_string(ret));
        return {protoCommand(refused)};
    }
    // There is no StartBattle and no connect result here: the screen command and the map are the
    // whole answer.
    return enterAs(BattleEntry::Season, what, {}, false, 0);
}

// Enters no battle. It answers with a start notice that carries the opponent and the arena kind,
// and the fight begins only with the client's 2190, which is checked against the map once more.
std::vector<Bytes> BattleMode::arenaCheck(const Bytes& body) {
    const PvpRequest request = readPvpRequest(body);
    const Battlefield field = fieldFor(BattleEntry::Arena, 0, request.charId);
    std::lock_guard<std::mutex> lock(_mutex);
    if (!request.ok) {
        note("short 2191 of " + std::to_string(body.size()) + " bytes");
        return {};
    }
    // The bought-challenge flag changes nothing here: the gateway keeps no count.
    const std::string what = "arena check of " + std::to_string(request.charId);
    if (!field.pvp || request.charId != field.pvpMap.enemyid()) {
        note(what + " refused: not this battle's opponent");
        return {};
    }
    note(what + ", answer: 2033 start");
    return {serverNotifyCommand(kNoticeStartBattle, request.charId, kArenaKind)};
}

// Opens a stage by its id. It locks at the top and therefore goes on to enterLocked; enterAs would
// try to lock again.
std::vector<Bytes> BattleMode::enter(const Bytes& body) {
    std::lock_guard<std::mutex> lock(_mutex);
    if (body.size() < kReqIntoMapSize) {
        note("short 2036 of " + std::to_string(body.size()) + " bytes");
        return {};
    }
    Zov::RecordReader reader(body.data(), body.size());
    reader.skip(10);
    const uint32_t stage = reader.u32();
    const uint32_t mapId = _home.pvp ? _home.pvpMap.mapid() : _home.map.mapid();
    // Accepted are the home map's id and any id with maps of its own. The second holds even
    // without a home map, so the stage maps can serve a run whose home is an arena or season
    // fight.
    if ((!_home.given || stage != mapId) && _stageMaps.count(stage) == 0) {
        note("unknown stage " + std::to_string(stage));
        return {};
    }
    return enterLocked(BattleEntry::Stage, "stage " + std::to_string(stage), {}, true,
                       massive::CommNetConnectRet::REQ_INTO_MAP, stage);
}

// The way in for handlers that do not hold _mutex. It passes stage 0, since only enter opens a
// battle by a stage id.
std::vector<Bytes> BattleMode::enterAs(BattleEntry entry, const std::string& what, std::vector<Bytes> first,
                                       bool connectResult, uint32_t connectKind, uint64_t opponent) {
    std::lock_guard<std::mutex> lock(_mutex);
    return enterLocked(entry, what, std::move(first), connectResult, connectKind, 0, opponent);
}

// Starts a battle; _mutex must be held. The answer is `first`, then the screen command and the map
// in the order the settings ask for, then the connect result if wanted.
std::vector<Bytes> BattleMode::enterLocked(BattleEntry entry, const std::string& what,
                                           std::vector<Bytes> first, bool connectResult, uint32_t connectKind,
                                           uint32_t stage, uint64_t opponent) {
    note(what + " entered");
    // A new battle: its own entry, map, revives and logs.
    _entry = entry;
    // Has to come before the counter below goes up: fieldFor reads the counter to choose the map,
    // and the first entry must find it at 0.
    fightOn(fieldFor(entry, stage, opponent));
    if (entry == BattleEntry::Stage && _stageMaps.count(stage) != 0) {
        ++_stageEntries[stage];
    }
    _revives.clear();
    _logs.clear();
    // An answer still waiting for the last battle's logs is dropped with them. Otherwise the new
    // battle's round logs could release a result that belongs to the old one.
    _heldAnswer.clear();
    _logsFrom = 0;
    _logsAwaited = 0;
    const uint32_t mapId = _pvp ? _pvpMap.mapid() : _map.mapid();
    Bytes map = _pvp ? protoCommand(_pvpMap) : protoCommand(_map);
    // The 2037's value is what the client's transition hands the battle
    // scene as its map: the stage, whose row gives its field and backgrounds.
    // Alone it may leave the wait standing (after a log-in the client takes
    // the first transition for a guild battle's), so a stage entry's connect
    // result follows.
    std::vector<Bytes> answers = std::move(first);
    // The same two commands in either order; map_first=1 lets a run show that the client copes
    // with the map arriving before the screen change.
    if (_settings.mapFirst) {
        answers.push_back(std::move(map));
        answers.push_back(mapScreenCommand(mapId));
    } else {
        answers.push_back(mapScreenCommand(mapId));
        answers.push_back(std::move(map));
    }
    if (connectResult) {
        answers.push_back(connectResultCommand(connectKind));
    }
    return answers;
}

namespace {

// The replay's verdict on a result, with the battle's own scripts, never the
// defaults: a battle whose scripts do not load is refused (`scriptError` says why).
BattleVerifier::Verdict replayVerdict(const std::string& dataDir, bool pvp, const msg::RefreshMapData& map,
                                      const msg::RefreshPvpMapData& pvpMap,
                                      const battle::ReqLeaveMap& submitted, const std::vector<bool>& granted,
                                      std::string& scriptError) {
    // Every failure to get the scripts leaves a text in `scriptError`, and the last check turns
    // any such text into a verdict that does not pass, with the field "scripts". A caller can
    // therefore rely on `pass` alone and needs the text only for its note.
    BattleVerifier::Verdict verdict;
    ReplayScripts scripts(dataDir);
    if (dataDir.empty()) {
        scriptError = "no battle data folder";
    } else if (!scripts.load(scriptError)) {
        if (scriptError.empty()) {
            scriptError = "the script file did not load";
        }
    } else if (pvp) {
        verdict = BattleVerifier(pvpMap, &scripts).verify(submitted, granted);
    } else {
        verdict = BattleVerifier(map, &scripts).verify(submitted, granted);
    }
    if (!scriptError.empty()) {
        verdict.pass = false;
        verdict.field = "scripts";
    }
    return verdict;
}

}  // namespace

namespace {

// The season verdict's figures, as the victory screen shows them.
std::string seasonResultLine(const std::string& bytes) {
    // Reads back the bytes that are about to be sent, so the note shows what the client will get.
    // Two items appear as "items [900x5,901x1]", none as "items []".
    csvrBattle::BattleResult reply;
    reply.ParseFromString(bytes);
    std::string items;
    for (const csvrBattle::AwardInfo& item : reply.items()) {
        items +=
            (items.empty() ? "" : ",") + std::to_string(item.itemid()) + "x" + std::to_string(item.num());
    }
    return "season result: won " + std::to_string(reply.iswin() ? 1 : 0) + ", score " +
           std::to_string(reply.score()) + ", current score " + std::to_string(reply.current_score()) +
           ", items [" + items + "]";
}

}  // namespace

// Needs _mutex held. The stars only ever rise, while the rounds are those of the latest win: 3
// stars stay 3 after a pass worth 2. The first pass of a stage creates its progress. The text goes
// into `named` rather than straight into the notes, because the answer may still be held back.
Bytes BattleMode::passStage(const battle::ReqLeaveMap& submitted, std::vector<std::string>& named) {
    const uint32_t stage = _map.mapid();
    StageProgress& progress = _progress[stage];
    progress.passId = stage;
    progress.roundNum = submitted.round();
    progress.stars = std::max(progress.stars, _settings.rewardStar);
    named.push_back("answer: 2040 stage " + std::to_string(stage) + ", " + std::to_string(progress.roundNum) +
                    " rounds, " + std::to_string(progress.stars) + " stars");
    return stageCommand(stage);
}

// Works in three steps. The state is read under _mutex, the fight is replayed with _mutex released
// so that the getters and other commands are not blocked for its length, and then _mutex is taken
// again to write notes and progress. A result that does not parse is answered as failed, even in
// the Silent mode.
std::vector<Bytes> BattleMode::result(const std::string& bytes) {
    battle::ReqLeaveMap submitted;
    const bool parsed = submitted.ParseFromString(bytes);
    std::vector<bool> granted;
    BattleEntry entry = BattleEntry::Stage;
    bool refused = _settings.verdict == BattleVerdict::Refuse;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (!parsed) {
            note("result does not parse");
            return {protoCommand(battle::BattleVerifyFail())};
        }
        if (_settings.verdict == BattleVerdict::Silent) {
            note("result kept, no answer");
            return {};
        }
        granted = _revives;
        entry = _entry;
        // Refuses one result for the life of this object: the first from a stage that is not a
        // line-up battle. Other entries are judged as usual and do not use the refusal up.
        if (_settings.verdict == BattleVerdict::RefuseFirst && entry == BattleEntry::Stage && !_pvp &&
            !_firstStageRefused) {
            _firstStageRefused = true;
            refused = true;
        }
    }
    BattleVerifier::Verdict verdict;
    std::string scriptError;
    if (refused) {
        verdict.pass = false;
        verdict.field = "refused";
    } else {
        std::unique_lock<std::mutex> replay;
        // The lock is optional: without one set, `replay` stays empty and the replay runs
        // unguarded. It ends with this block, and it has to, because passAnswer below may take the
        // same lock again through stageAmounts.
        if (_replayLock != nullptr) {
            replay = std::unique_lock<std::mutex>(*_replayLock);
        }
        verdict = replayVerdict(_settings.dataDir, _pvp, _map, _pvpMap, submitted, granted, scriptError);
    }
    // The reply is built before _mutex is taken, so in this method _replayLock and _mutex are
    // never held together.
    const Bytes answer = verdict.pass ? passAnswer(verdict.gameType, entry, submitted)
                                      : protoCommand(battle::BattleVerifyFail());
    std::lock_guard<std::mutex> lock(_mutex);
    note("result: " + (scriptError.empty() ? verdict.text() : "scripts do not load: " + scriptError));
    if (verdict.pass && !submitted.win() && commandId(answer) == 2042) {
        // A lost dungeon stage earns no reward: the client shows its defeat
        // advice and waits for nothing (a 2042 would open the result screen).
        note("answer: none, the stage was lost");
        return {};
    }
    const std::string answerName = protoTypeOf(answer);
    const std::string answerNote =
        "answer: " + (answerName.empty() ? std::to_string(commandId(answer)) : answerName);
    std::vector<Bytes> answers = {answer};
    // The note lines are collected here and written only when the answers really go out. A held
    // answer thus leaves its "answer:" lines at the moment it is released.
    std::vector<std::string> named = {answerNote};
    if (answerName == "csvrBattle.BattleResult") {
        named.push_back(seasonResultLine(protoMessageOf(answer)));
    }
    // The figures are read back from the reply at offset 10, one byte and two 4-byte numbers, so
    // the note shows what was sent. The new bests, if there are any, follow the result.
    if (commandId(answer) == kArenaResult && answer.size() >= kArenaResultSize) {
        Zov::RecordReader reader(answer.data(), answer.size());
        reader.skip(10);
        const uint32_t won = reader.u8();
        const uint32_t oldRank = reader.u32();
        const uint32_t newRank = reader.u32();
        named.push_back("arena result: won " + std::to_string(won) + ", rank " + std::to_string(oldRank) +
                        " -> " + std::to_string(newRank));
        arenaBest(submitted.win(), answers, named);
    }
    if (verdict.pass && submitted.win() && commandId(answer) == 2042 && _settings.shortReward &&
        !_shortRewardSent) {
        // The fault asked for: the reward cut within its fixed part, and no
        // progress, which follows only a reward the client took.
        _shortRewardSent = true;
        answers[0].resize(kPassMapRewardFixed - 1);
        named[0] = "answer: 2042 cut to " + std::to_string(answers[0].size()) + " bytes";
    } else if (verdict.pass && submitted.win() && commandId(answer) == 2042) {
        // The dungeon stage passed: its new progress follows the reward.
        answers.push_back(passStage(submitted, named));
    }
    if (verdict.pass && submitted.win() && _settings.treasureFind != 0 &&
        verdict.gameType == kGameTypeGuildDungeon) {
        // The fight found the treasure hunt asked for.
        answers.push_back(unionCopyFindCommand(_settings.treasureFind));
        named.push_back("answer: union_fb.union_copy_find");
    }
    if (_settings.verdict != BattleVerdict::LogsFirst) {
        for (const std::string& line : named) {
            note(line);
        }
        return answers;
    }
    // The battle's logs first, one a round, as many as the replay plays at
    // most, and for a bounded time.
    const size_t rounds = std::min<size_t>(submitted.round(), kMaxAwaitedLogs);
    // A fight without rounds has no logs to wait for, so its answer goes out at once instead of
    // waiting for the time limit.
    if (rounds == 0) {
        for (const std::string& line : named) {
            note(line);
        }
        return answers;
    }
    _heldAnswer = answers;
    _heldNames = named;
    // Logs that came in before the result do not count. With 2 already stored and 5 rounds to wait
    // for, the answer goes out when the seventh log is in.
    _logsFrom = _logs.size();
    _logsAwaited = rounds;
    _logsDeadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(_settings.logsWaitMs);
    // An empty round log goes out in place of the result. The held answer follows later, from
    // roundLog or from due.
    return {protoCommand(battle::BattleRoundLog())};
}

// Needs _mutex held. It works the result out again from the same ranks the reply was made from, so
// it has to run before they change. Only the bests are updated: the own rank stays as loaded, and
// the next fight starts from it again.
void BattleMode::arenaBest(bool win, std::vector<Bytes>& answers, std::vector<std::string>& named) {
    const ArenaResultFields fields = arenaResultAfter(_arenaRanks, _pvpMap.enemyid(), win);
    for (Bytes& best : arenaBestAfter(_arenaRanks, fields)) {
        named.push_back(commandId(best) == kHighRankReward
                            ? "answer: 2198 new best rank " + std::to_string(fields.newRank)
                            : "answer: 2199 new best group " + std::to_string(fields.newGroup));
        answers.push_back(std::move(best));
    }
    // The server keeps the best it told of: the same climb again is no new best.
    if (newBestGroup(_arenaRanks, fields)) {
        _arenaRanks.bestGroup = fields.newGroup;
    }
    // Must follow the group's update. newBestGroup also asks whether the new rank beats the stored
    // best; with that already lowered to the new rank, the answer would be no.
    if (fields.follow) {
        _arenaRanks.best = fields.newRank;
    }
}

StageAmounts BattleMode::stageAmounts(const battle::ReqLeaveMap& result) const {
    // The stage's row and the level's, read as a replay reads the tables: in
    // turn with a client in the same process.
    std::unique_lock<std::mutex> tables;
    if (_replayLock != nullptr) {
        tables = std::unique_lock<std::mutex>(*_replayLock);
    }
    StageAmounts stage;
    // A map id or level of 0 names no table row, so the amounts that depend on it keep their
    // defaults. The values are copied out while the lock is held, since the row is only a
    // reference into the tables.
    if (_map.mapid() != 0) {
        const pb::mapdata_data& row = tbx::mapdata(_map.mapid());
        stage.money = row.money();
        stage.exp = row.exp();
    }
    if (_settings.level != 0) {
        stage.levelExp = tbx::characterdata(_settings.level).exp();
    }
    stage.flagstones = result.boardnum();
    return stage;
}

// Chooses the reply by entry, map and game type, and the order of the branches matters: rob, Dav
// Ozedi and season fights are line-up battles too and have to be sorted out before the arena takes
// all the rest. A plain stage falls through to the 2042 reward at the end. _mutex is not taken
// here; result calls this without it and skip with it.
Bytes BattleMode::passAnswer(GameType gameType, BattleEntry entry, const battle::ReqLeaveMap& result) const {
    const uint32_t score = result.chibi_res().score();
    if (_pvp && entry == BattleEntry::Rob) {
        RobResult rob;
        rob.isWin = result.win() ? 1 : 0;
        // The settings give a single item, so the item robbed and every card show the same one.
        rob.robItemId = _settings.robItem;
        rob.cardItemId = _settings.robItem;
        rob.cardItemNum = 1;
        for (std::pair<uint32_t, uint32_t>& other : rob.otherCards) {
            other = {_settings.robItem, 1};  // the cards not picked
        }
        rob.tarCharId = _pvpMap.enemyid();
        return robResultCommand(rob, 0, {});
    }
    if (!_pvp && gameType == kGameTypeSoloChallenge) {
        SoloStage stage;
        stage.mapId = _map.mapid();
        // A lost challenge is still answered, but with 0 stars. A lost plain stage, in contrast,
        // gets no reward command at all, which result sees to.
        stage.star = result.win() ? _settings.rewardStar : 0;
        std::vector<std::pair<uint32_t, uint32_t>> items;
        const int picks = result.pick_items_size();
        for (int i = 0; i < picks && items.size() < kMaxRewardItems; ++i) {
            items.emplace_back(result.pick_items(i).objid(), result.pick_items(i).objnum());
        }
        return qianLiRewardCommand(&stage, items, false);
    }
    if (_pvp && _pvpMap.mapid() == GameSceneData::kDavOzediMapId) {
        battle::ChibiBattleResult reply;
        // No earlier total is kept, so this fight's score serves as both figures. It is the score
        // the client submitted, and 0 when it sent none.
        reply.set_score(score);
        reply.set_total_score(score);
        reply.set_iswin(result.win());
        return protoCommand(reply);
    }
    if (_pvp && (entry == BattleEntry::Season || gameType == kGameTypeCrossServer)) {
        // The season's own figures: a win earns its points and the
        // opponent's rewards, on top of the score the player has.
        csvrBattle::BattleResult reply;
        reply.set_iswin(result.win());
        reply.set_score(result.win() ? _settings.seasonScore : 0);
        reply.set_current_score(_season.score());
        const csvrBattle::EnemyInfo* opponent = seasonOpponent(_season, _pvpMap.enemyid());
        // A won fight against an opponent the season does not list earns the score but no items.
        if (result.win() && opponent != nullptr) {
            *reply.mutable_items() = opponent->items();
        }
        reply.set_enemyid(_pvpMap.enemyid());
        return protoCommand(reply);
    }
    if (_pvp) {
        return arenaResultCommand(arenaResultAfter(_arenaRanks, _pvpMap.enemyid(), result.win()));
    }
    if (gameType == kGameTypeGuildDungeon || gameType == kGameTypeGuildTreasureHunt) {
        // The kind tells the client's result screens apart: 1 the guild
        // dungeon's, any other the treasure hunt's.
        union_fb::union_battle_res reply;
        reply.set_is_win(result.win() ? 1 : 0);
        // The damage shown is the submitted score. The finish percentages are fixed at 0, as no
        // progress of the dungeon is kept here.
        reply.set_damage_value(score);
        reply.set_old_finish_percent(0);
        reply.set_new_finish_percent(0);
        reply.set_type(gameType == kGameTypeGuildDungeon ? 1 : 2);
        const int picks = result.pick_items_size();
        for (int i = 0; i < picks && i < static_cast<int>(kMaxRewardItems); ++i) {
            union_fb::union_battle_res_item* item = reply.add_items();
            item->set_item_id(result.pick_items(i).objid());
            item->set_item_num(result.pick_items(i).objnum());
        }
        return protoCommand(reply);
    }
    RewardFields reward;
    reward.passId = _map.mapid();
    reward.stars = _settings.rewardStar;
    // The player's own level and stamina, as the sweep's reward carries:
    // the result screen reads the level's experience row.
    reward.oldLevel = reward.newLevel = _settings.level;
    reward.oldTili = reward.newTili = _settings.stamina;
    const int picks = result.pick_items_size();
    // Items past the limit are left out, because the command's length has to fit 16 bits. The same
    // limit makes the cast of the count below lossless.
    for (int i = 0; i < picks && reward.items.size() < kMaxRewardItems; ++i) {
        reward.items.emplace_back(result.pick_items(i).objid(), result.pick_items(i).objnum());
    }
    addStageAmounts(reward, _settings.money, 0, 0, stageAmounts(result));
    return passMapReward(reward, static_cast<uint16_t>(reward.items.size()));
}

namespace {

// The castle-war fight's clock: the fight is decided at once, at a fixed time.
class FightClock : public BattleClock {
  public:
    time_point now() const override { return time_point(std::chrono::seconds(1700000000)); }
};

// Stands between the fight and its driver: before each record goes on, the
// HP of every unit still on the field, by id. The field is cleared once the
// fight is decided, so the last look that found units holds what it left.
class HpWatch : public ActionSink {
  public:
    HpWatch(GameScene& scene, ActionSink& driver) : _scene(scene), _driver(driver) {}
    void pushActionCmd(std::unique_ptr<BaseActionCmd> cmd) override {
        // Built anew for every record, so a unit that has left the field drops out of the next
        // look. The map is ordered by id, which gives side() its order.
        std::map<uint32_t, std::pair<uint32_t, uint64_t>> now;  // id -> side, HP
        for (const auto& unit : _scene.getEntryMap()) {
            if (unit.second != nullptr) {
                now[unit.first] = {unit.second->getType(), unit.second->getCurrentHp()};
            }
        }
        if (!now.empty()) {
            _last = std::move(now);
        }
        _driver.pushActionCmd(std::move(cmd));
    }
    // One side's HP in the order of its units' ids.
    std::vector<uint64_t> side(uint32_t type) const {
        std::vector<uint64_t> hp;
        for (const auto& unit : _last) {
            if (unit.second.first == type) {
                hp.push_back(unit.second.second);
            }
        }
        return hp;
    }

  private:
    // Both are only referred to, so the scene and the driver have to outlive the watch's last
    // record.
    GameScene& _scene;
    ActionSink& _driver;
    std::map<uint32_t, std::pair<uint32_t, uint64_t>> _last;
};

// One side's units of the fight: HP before from the map record (its last HP,
// per mille, when it carries one), after as the fight left them (0 for one it no longer
// holds: it fell).
void addFighters(google::protobuf::RepeatedPtrField<battle::CityBattleAttackRetData>& out,
                 const google::protobuf::RepeatedPtrField<msg::t_BattleEnemyData>& units,
                 const std::vector<uint64_t>& endHp) {
    for (int i = 0; i < units.size(); ++i) {
        const msg::t_BattleEnemyData& unit = units.Get(i);
        battle::CityBattleAttackRetData* row = out.Add();
        row->set_baseid(unit.baseid());
        // The full HP is cut to 32 bits first, so the product with 1000 below fits 64 bits. A unit
        // with maxhp 5000 and lefthp 250 starts at 1250, one with lefthp 0 starts at 5000, and a
        // lefthp above 1000 counts as 1000.
        const uint64_t full = std::min<uint64_t>(unit.maxhp(), 0xFFFFFFFFu);
        row->set_maxhp(static_cast<uint32_t>(full));
        // Its last HP in per mille of its full HP (none given: whole).
        row->set_orign_hp(static_cast<uint32_t>(
            unit.lefthp() != 0 ? full * std::min<uint32_t>(unit.lefthp(), 1000) / 1000 : full));
        // Units and HP are matched by position, so `endHp` has to be in the order of `units`. The
        // HP after the fight is capped at the HP before it: a unit healed beyond its start is
        // shown as unhurt.
        const uint64_t now = static_cast<size_t>(i) < endHp.size() ? endHp[static_cast<size_t>(i)] : 0;
        row->set_now_hp(static_cast<uint32_t>(std::min<uint64_t>(now, row->orign_hp())));
    }
}

uint32_t fightPoints(const google::protobuf::RepeatedPtrField<msg::t_BattleEnemyData>& units) {
    // Summed in 64 bits and capped, so a very strong line-up shows 4294967295 instead of wrapping
    // round to a small number.
    uint64_t sum = 0;
    for (const msg::t_BattleEnemyData& unit : units) {
        sum += unit.fightpoint();
    }
    return static_cast<uint32_t>(std::min<uint64_t>(sum, 0xFFFFFFFFu));
}

// A siege's fight as the server decides it.
struct SiegeFight {
    battle::ReqLeaveMap fought;
    BattleVerifier::Verdict verdict;
    // The HP the fight left: the player's units in the line-up's order (the
    // battle numbers them so), the others in the order of their ids, as the
    // map's enemy list made them; the losing side's all fell.
    std::vector<uint64_t> ownHp;
    std::vector<uint64_t> enemyHp;
};

// Both line-ups played by the rules' AI on the map, and the record replayed
// as any result is.
SiegeFight playSiege(const msg::RefreshPvpMapData& map, ReplayScripts& scripts) {
    // Everything the fight reports to has to be in place before the map is loaded: the sender, the
    // watch in front of the driver, and the scripts. Automatic play is switched on after the
    // loading, and run then plays the fight to its end.
    SiegeFight siege;
    FightClock clock;
    BattleSender none;
    GameScene scene(map.mapid(), &clock, &scripts);
    scene.setSender(&none);
    HeadlessBattleDriver driver(scene);
    HpWatch watch(scene, driver);
    scene.setActionSink(&watch);
    scripts.attachBattle(&scene);
    scene.initWithMapData(map);
    scene.setPlayerAutoMode(1);
    driver.run();
    siege.fought = scene.getStoredResult();
    siege.ownHp = watch.side(kSceneUnitPlayer);
    siege.enemyHp = watch.side(kSceneUnitNpc);
    // The watch looks before a record is passed on, so its last look may still show HP on the side
    // that lost. That side is therefore set to 0 as a whole.
    std::vector<uint64_t>& fallen = siege.fought.win() ? siege.enemyHp : siege.ownHp;
    std::fill(fallen.begin(), fallen.end(), 0);
    // The scripts belong to the caller and outlive this scene, so they must let go of it. The
    // verifier then replays the record with the same scripts.
    scripts.attachBattle(nullptr);
    siege.verdict = BattleVerifier(map, &scripts).verify(siege.fought);
    return siege;
}

}  // namespace

// The client plays nothing here: the server fights the whole battle and sends its outcome in one
// answer, with no map and no screen change. As in result, _mutex is let go during the fight and
// taken again for the notes.
std::vector<Bytes> BattleMode::castleAttack(const std::string& bytes) {
    battle::AttackEnemy attack;
    const bool parsed = attack.ParseFromString(bytes);
    const std::string what = "castle-war attack on " + std::to_string(attack.enemy().enemyid());
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (!parsed || !_home.pvp || attack.enemy().enemyid() != _home.pvpMap.enemyid()) {
            note(parsed ? what + " refused: not this battle's enemy" : "castle-war attack does not parse");
            return {};
        }
        note(what + " entered");
        _entry = BattleEntry::Castle;
        fightOn(_home);
        _revives.clear();
        _logs.clear();
    }
    // The server decides the siege's fights: both line-ups played by the
    // rules' AI, and the record replayed as any result is.
    std::unique_lock<std::mutex> replay;
    if (_replayLock != nullptr) {
        replay = std::unique_lock<std::mutex>(*_replayLock);
    }
    ReplayScripts scripts(_settings.dataDir);
    std::string scriptError;
    if (_settings.dataDir.empty()) {
        scriptError = "no battle data folder";
    } else if (!scripts.load(scriptError) && scriptError.empty()) {
        scriptError = "the script file did not load";
    }
    SiegeFight siege;
    if (scriptError.empty()) {
        siege = playSiege(_pvpMap, scripts);
    }
    const battle::ReqLeaveMap& fought = siege.fought;
    const BattleVerifier::Verdict& verdict = siege.verdict;
    // The tables are no longer needed once the fight is played. Letting go here means that _mutex
    // is never waited for with _replayLock held.
    if (replay.owns_lock()) {
        replay.unlock();
    }
    std::lock_guard<std::mutex> lock(_mutex);
    // Sends nothing unless the scripts loaded, the replay agreed and at least one round was
    // played. The note names the first of these that failed.
    if (!scriptError.empty() || !verdict.pass || fought.battleinfo().data_size() == 0) {
        note("result: " + (scriptError.empty()
                               ? (verdict.pass ? std::string("no round played") : verdict.text())
                               : "scripts do not load: " + scriptError));
        return {};
    }
    note("castle-war fight " + std::string(fought.win() ? "won" : "lost") + " in " +
         std::to_string(fought.round()) + " round(s)");
    note("result: " + verdict.text());
    battle::CityBattleAttackRet ret;
    ret.set_win_result(fought.win() ? 0 : 1);  // the attacker wins unless it is 1
    ret.set_att_or_def(true);
    addFighters(*ret.mutable_my_infos(), _pvpMap.atkteam(), siege.ownHp);
    addFighters(*ret.mutable_enemy_infos(), _pvpMap.enemy(), siege.enemyHp);
    // The spoils are those the request itself gave for the enemy. After a defeat both fields stay
    // unset.
    if (fought.win()) {
        ret.set_resource_num(attack.enemy().resource_num());
        ret.set_score(attack.enemy().score());
    }
    ret.set_my_fight_point(fightPoints(_pvpMap.atkteam()));
    ret.set_enemy_fight_point(fightPoints(_pvpMap.enemy()));
    ret.set_enemy_name(attack.enemy().name());
    battle::AttackEnemy accepted;
    accepted.set_ret(0);
    battle::AttackCD cooldown;
    cooldown.set_left_atk_time(_settings.castleCooldown);
    note("answer: battle.AttackEnemy, battle.CityBattleAttackRet, battle.AttackCD");
    return {protoCommand(accepted), protoCommand(ret), protoCommand(cooldown)};
}

// Fights out a line-up battle the player does not want to watch, then answers with the fight's
// summary and the result of the mode. It works only on the current battle, so one has to be
// entered first; stage battles are refused.
std::vector<Bytes> BattleMode::skip(const std::string& bytes) {
    battle::SkipBattle request;
    const bool parsed = request.ParseFromString(bytes);
    msg::RefreshPvpMapData map;
    BattleEntry entry = BattleEntry::Stage;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (!parsed || !_pvp) {
            note(parsed ? "skip refused: not a battle against a line-up" : "skip does not parse");
            return {};
        }
        // Copied, so that another entry made while the fight is being played cannot change the map
        // under it.
        map = _pvpMap;
        entry = _entry;
    }
    // The server finishes a skipped battle itself: both line-ups played by
    // the rules' AI from the map, as a siege's fight is.
    std::unique_lock<std::mutex> replay;
    if (_replayLock != nullptr) {
        replay = std::unique_lock<std::mutex>(*_replayLock);
    }
    ReplayScripts scripts(_settings.dataDir);
    std::string scriptError;
    if (_settings.dataDir.empty()) {
        scriptError = "no battle data folder";
    } else if (!scripts.load(scriptError) && scriptError.empty()) {
        scriptError = "the script file did not load";
    }
    SiegeFight fight;
    if (scriptError.empty()) {
        fight = playSiege(map, scripts);
    }
    if (replay.owns_lock()) {
        replay.unlock();
    }
    std::lock_guard<std::mutex> lock(_mutex);
    if (!scriptError.empty() || !fight.verdict.pass || fight.fought.battleinfo().data_size() == 0) {
        note("skip: " + (scriptError.empty()
                             ? (fight.verdict.pass ? std::string("no round played") : fight.verdict.text())
                             : "scripts do not load: " + scriptError));
        return {};
    }
    note("skip: fought " + std::string(fight.fought.win() ? "won" : "lost") + " in " +
         std::to_string(fight.fought.round()) + " round(s)");
    // The fight's result as the rules made it: its units' summary lists each
    // unit's HP left.
    battle::SkillBattleRet ret;
    *ret.mutable_info() = fight.fought;
    std::vector<Bytes> answers = {protoCommand(ret)};
    // A lost skill battle the client ends itself; any other goes on to the
    // mode's result, which the unlocked queue takes.
    if (fight.verdict.gameType == kGameTypeSkillBattle && !fight.fought.win()) {
        note("answer: battle.SkillBattleRet");
        return answers;
    }
    // _mutex is held here. For a line-up battle passAnswer returns before it comes to
    // stageAmounts, so it does not wait for _replayLock under _mutex.
    answers.push_back(passAnswer(fight.verdict.gameType, entry, fight.fought));
    const std::string name = protoTypeOf(answers.back());
    note("answer: battle.SkillBattleRet, " +
         (name.empty() ? std::to_string(commandId(answers.back())) : name));
    // The arena's new bests are worked out as after a played fight, so skipping a battle moves
    // them in the same way.
    if (commandId(answers.back()) == kArenaResult) {
        std::vector<std::string> named;
        arenaBest(fight.fought.win(), answers, named);
        for (const std::string& line : named) {
            note(line);
        }
    }
    return answers;
}

// Every log that parses is kept, whether an answer waits for it or not. The log that completes the
// awaited number brings the held answer back as its own reply.
std::vector<Bytes> BattleMode::roundLog(const std::string& bytes) {
    battle::BattleRoundLog log;
    std::lock_guard<std::mutex> lock(_mutex);
    if (!log.ParseFromString(bytes)) {
        note("round log does not parse");
        return {};
    }
    _logs.push_back(log);
    if (_heldAnswer.empty() || _logs.size() - _logsFrom < _logsAwaited) {
        return {};
    }
    std::vector<Bytes> answer;
    // The swap empties _heldAnswer, so the answer goes out once: further logs and due then find
    // nothing to send.
    answer.swap(_heldAnswer);
    for (const std::string& line : _heldNames) {
        note(line);
    }
    note("logs in, answered");
    return answer;
}

// Has to be called from time to time, as nothing here runs on its own. It lets the answer go when
// the client sends fewer logs than its result has rounds; the note tells how many came, such as
// "logs: 3 of 5 in, answered".
std::vector<Bytes> BattleMode::due() {
    std::lock_guard<std::mutex> lock(_mutex);
    if (_heldAnswer.empty() || std::chrono::steady_clock::now() < _logsDeadline) {
        return {};
    }
    std::vector<Bytes> answer;
    answer.swap(_heldAnswer);
    for (const std::string& line : _heldNames) {
        note(line);
    }
    note("logs: " + std::to_string(_logs.size() - _logsFrom) + " of " + std::to_string(_logsAwaited) +
         " in, answered");
    return answer;
}

// Each decision is stored in the order of the requests, refusals included, and result hands the
// list to the replay, which needs to know which revives were granted. The same setting decides
// every request, and their number is not limited.
std::vector<Bytes> BattleMode::relive() {
    std::lock_guard<std::mutex> lock(_mutex);
    _revives.push_back(_settings.grantRelive);
    note(_settings.grantRelive ? "revive granted" : "revive refused");
    battle::CardRelive reply;
    reply.set_ret(_settings.grantRelive ? 0 : 1);
    return {protoCommand(reply)};
}

// Grants a sweep only for a stage held at 3 stars or more; an unknown stage is refused in the same
// way. The number of times goes into the note alone: one reward command and the unchanged progress
// are the answer to any number.
std::vector<Bytes> BattleMode::sweep(const Bytes& body) {
    std::lock_guard<std::mutex> lock(_mutex);
    if (body.size() < kRaidMapSize) {
        note("short 2045 of " + std::to_string(body.size()) + " bytes");
        return {};
    }
    Zov::RecordReader reader(body.data(), body.size());
    reader.skip(10);
    const uint32_t stage = reader.u32();
    const uint32_t times = reader.u32();
    const auto known = _progress.find(stage);
    if (known == _progress.end() || known->second.stars < 3) {
        note("sweep of stage " + std::to_string(stage) + " refused: not at 3 stars");
        return {};
    }
    note("sweep of stage " + std::to_string(stage) + " x" + std::to_string(times) + ", answer: 2047, 2040");
    RewardFields reward;
    reward.passId = stage;
    reward.stars = known->second.stars;
    reward.oldLevel = reward.newLevel = _settings.level;
    reward.oldTili = reward.newTili = _settings.stamina;
    return {raidMapReward(reward, 0), stageCommand(stage)};
}

// Pays out a chapter's star chest once. The table part comes first, under _replayLock alone; the
// claims are then checked under _mutex, so the two locks are never held together.
std::vector<Bytes> BattleMode::chest(const std::string& bytes) {
    msg::GetMapPhaseReward asked;
    const bool parsed = asked.ParseFromString(bytes);
    const uint32_t chapter = asked.mapid();
    const uint32_t star = asked.star();
    // The chapter's row and the chest's drop list, read as a replay reads the
    // tables: in turn with a client in the same process.
    bool known = false;
    uint32_t thresholds[2] = {0, 0};
    uint32_t item = 0;
    uint32_t count = 0;
    if (parsed) {
        std::unique_lock<std::mutex> tables;
        if (_replayLock != nullptr) {
            tables = std::unique_lock<std::mutex>(*_replayLock);
        }
        const pb::mapcopydata_data& row = tbx::mapcopydata(chapter);
        thresholds[0] = row.starnum1();
        thresholds[1] = row.starnum2();
        // The row's own id is compared, so that a row which is not the chapter's is not taken for
        // it. A star of 0 is refused even when a threshold is 0. If both thresholds are equal, the
        // first chest's rewards are used.
        known = row.id() == chapter && star != 0 && (star == thresholds[0] || star == thresholds[1]);
        if (known) {
            const pb::droplistdata_listdata& drop =
                tbx::droplistdata(star == thresholds[0] ? row.rewards1() : row.rewards2());
            // Only the first item of the drop list and the first count are shown. A list whose
            // first number follows a ':' gives 0 for that figure.
            item = leadingNumber(drop.dropitemid());
            count = leadingNumber(drop.dropitemnum());
        }
    }
    std::lock_guard<std::mutex> lock(_mutex);
    if (!parsed) {
        note("chest request does not parse");
        return {};
    }
    const std::string chestName = "chest " + std::to_string(chapter) + "/" + std::to_string(star);
    if (!known) {
        note(chestName + " refused: no such threshold");
        return {};
    }
    if (_chestsClaimed[chapter].count(star) != 0) {
        note(chestName + " refused: already claimed");
        return {};
    }
    // Stored before the state message is built, so the chest just claimed already shows as taken
    // in it. The claims are kept as long as this object lives, so a second request for the same
    // chest is refused.
    _chestsClaimed[chapter].insert(star);
    const Bytes notice = mapPhaseReward(star, item, count);
    msg::MapPhaseRewardInfo info;
    msg::t_MapPhaseReward* phases = info.add_mapreward();
    phases->set_mapid(chapter);
    // The state names both chests of the chapter, each with its own flag: after only the first is
    // claimed, the flags are true and false.
    for (const uint32_t threshold : thresholds) {
        msg::t_MapStarReward* reward = phases->add_reward();
        reward->set_star(threshold);
        reward->set_getflag(_chestsClaimed[chapter].count(threshold) != 0);
    }
    const Bytes state = protoCommand(info);
    if (_settings.chestOrder == ChestOrder::NoticeFirst) {
        note(chestName + " claimed, answer: 2048, msg.MapPhaseRewardInfo");
        return {notice, state};
    }
    note(chestName + " claimed, answer: msg.MapPhaseRewardInfo, 2048");
    return {state, notice};
}

// Takes no lock, because its callers hold _mutex already; locking here would block them for good.
void BattleMode::note(const std::string& line) {
    _notes.push_back(line);
}

// Returns a copy made under the lock, so the caller can read it while further commands arrive. The
// getters below do the same.
std::vector<std::string> BattleMode::notes() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _notes;
}

// Holds the logs of the present battle alone: each new entry empties the list, and the list of
// revives with it.
std::vector<battle::BattleRoundLog> BattleMode::roundLogs() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _logs;
}

std::vector<bool> BattleMode::revives() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _revives;
}

// Holds every body given to answer since the start, in order, with refused and unknown ones among
// them. Entering a battle does not clear it.
std::vector<Bytes> BattleMode::commands() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _commands;
}

std::vector<StageProgress> BattleMode::progress() const {
    std::lock_guard<std::mutex> lock(_mutex);
    std::vector<StageProgress> stages;
    for (const auto& entry : _progress) {
        stages.push_back(entry.second);
    }
    return stages;
}

}  // namespace loopservers
