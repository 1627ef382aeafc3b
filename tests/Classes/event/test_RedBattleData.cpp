// The Dav Ozedi data: the stage graph read from the table, the stage states
// derived from the server's and the graph, change detection, and the rank
// reply read within its received length.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "RedBattleData.h"
#include "TableCatalogue.h"
#include "red_cliff_map.pb.h"
#include "support/TableLoad.h"

namespace {

// 9999 (the entrance) -> 101, 102 on level 1, which exclude each other;
// 101 -> 201, 202 and 102 -> 202 on level 2, which exclude each other; both
// lead to 301, the one last-level stage.
const char* const kMap = R"(
    datas { tbxid: 1 id: 9999 name: "" artIcon: "" sameLevel: "" way: "101,102" buff: "" buffWeight: "" drop: "" changeDrop: "" Lv: 0 enemyLevel: "" buffTarget: 0 }
    datas { tbxid: 2 id: 101 name: "" artIcon: "" sameLevel: "102" way: "201,202" buff: "" buffWeight: "" drop: "1,2;3" changeDrop: "50,7;40,2" Lv: 1 enemyLevel: "" buffTarget: 0 }
    datas { tbxid: 3 id: 102 name: "" artIcon: "" sameLevel: "101" way: "202" buff: "" buffWeight: "" drop: "1,2;1,5" changeDrop: "" Lv: 1 enemyLevel: "" buffTarget: 0 }
    datas { tbxid: 4 id: 201 name: "" artIcon: "" sameLevel: "202" way: "301,777" buff: "" buffWeight: "" drop: "101,2;205,1" changeDrop: "" Lv: 2 enemyLevel: "" buffTarget: 0 }
    datas { tbxid: 5 id: 202 name: "" artIcon: "" sameLevel: "201" way: "301" buff: "" buffWeight: "" drop: "" changeDrop: "" Lv: 2 enemyLevel: "" buffTarget: 0 }
    datas { tbxid: 6 id: 301 name: "" artIcon: "" sameLevel: "" way: "" buff: "" buffWeight: "" drop: "" changeDrop: "" Lv: 11 enemyLevel: "" buffTarget: 0 }
)";

// Builds one table row as text for useMap. The tbxid repeats the id and the drop fields stay
// empty, since callers vary only the links and the level. For example row(301, 11, "") is a stage
// on level 11 that leads nowhere.
std::string row(uint32_t id, uint32_t level, const std::string& way, const std::string& same = "") {
    return "datas { tbxid: " + std::to_string(id) + " id: " + std::to_string(id) +
           " name: \"\" artIcon: \"\" sameLevel: \"" + same + "\" way: \"" + way +
           "\" buff: \"\" buffWeight: \"\" drop: \"\" changeDrop: \"\" Lv: " + std::to_string(level) +
           " enemyLevel: \"\" buffTarget: 0 }\n";
}

// Each test starts from the kMap table and a data object made after that table was loaded, and
// leaves no object behind. Tests that need another graph call useMap again in their body.
class RedBattleDataTest : public ::testing::Test {
  protected:
    void SetUp() override { useMap(kMap); }
    void TearDown() override { RedBattleData::destroy(); }

    // The old object is destroyed before the table changes, so that the next data() call reads its
    // graph from the new rows. Pointers taken from data() before this call must not be used after
    // it.
    void useMap(const std::string& text) {
        RedBattleData::destroy();
        ZovTest::loadTable(tbx::red_cliff_map(), text);
    }
    RedBattleData& data() { return *RedBattleData::instance(); }

    // A map message of (stage, server state) pairs.
    static battle::ChibiMapData map(const std::vector<std::pair<uint32_t, uint32_t>>& stages, bool full) {
        battle::ChibiMapData message;
        // The flag separates a full map, which the tests hand to initRedInfo, from a partial
        // update, which they hand to refreshRedInfo.
        message.set_flag(full);
        for (const auto& s : stages) {
            battle::ChibiMap* stage = message.add_data();
            stage->set_mapid(s.first);
            stage->set_state(s.second);
        }
        return message;
    }
    // Reads through the pointer without a null check, so the id must be in the live map. For an id
    // that may be absent, getRedInfoState is the call to use.
    int state(uint32_t id) { return data().getRedInfoById(id)->state; }
    bool shown(uint32_t id) { return data().getRedInfoById(id)->linkShown; }
};

TEST_F(RedBattleDataTest, GraphReadsLinksDropsAndPredecessors) {
    const BaseRedInfo* first = data().getBaseInfoById(101);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->level, 1u);
    EXPECT_EQ(first->way, (std::vector<uint32_t>{201, 202}));
    EXPECT_EQ(first->sameLevel, (std::vector<uint32_t>{102}));
    // The table cell is "1,2;3". The piece "3" has no count and is skipped, which leaves item 1
    // with count 2.
    EXPECT_EQ(first->drop, (std::map<uint32_t, uint32_t>{{1, 2}}));
    EXPECT_EQ(first->changeDrop, (std::map<uint32_t, uint32_t>{{40, 2}, {50, 7}}));
    // The cell "1,2;1,5" names item 1 twice and the first count, 2, is kept.
    EXPECT_EQ(data().getBaseInfoById(102)->drop, (std::map<uint32_t, uint32_t>{{1, 2}}));
    EXPECT_EQ(data().getBaseInfoById(201)->drop, (std::map<uint32_t, uint32_t>{{101, 2}, {205, 1}}));

    EXPECT_TRUE(first->preNodes.empty());
    EXPECT_EQ(data().getBaseInfoById(201)->preNodes, (std::vector<uint32_t>{101}));
    // Stage 202 is linked from both 101 and 102, and both appear, in the order in which the walk
    // from the roots reaches them.
    EXPECT_EQ(data().getBaseInfoById(202)->preNodes, (std::vector<uint32_t>{101, 102}));
    EXPECT_EQ(data().getBaseInfoById(301)->preNodes, (std::vector<uint32_t>{201, 202}));
    // The entrance is no root: it walks nothing and nothing walks to it.
    EXPECT_TRUE(data().getBaseInfoById(9999)->preNodes.empty());
    // Stage 201 names 777 in its way, but the table has no such row. A link alone creates no
    // stage.
    EXPECT_EQ(data().getBaseInfoById(777), nullptr);

    std::vector<uint32_t> level2;
    EXPECT_TRUE(data().getBaseInfoByLevel(level2, 2));
    EXPECT_EQ(level2, (std::vector<uint32_t>{201, 202}));
    std::vector<uint32_t> none;
    EXPECT_FALSE(data().getBaseInfoByLevel(none, 5));
}

TEST_F(RedBattleDataTest, FullMapOfZeroStatesOpensTheRoots) {
    data().initRedInfo(map({{202, 0}, {101, 0}, {102, 0}, {201, 0}, {301, 0}}, true));
    // 101 and 102 have no predecessors, so the sent 0 becomes 3, the fightable state. 201 stays 0
    // because its predecessor 101 is only open, not cleared (state 2).
    EXPECT_EQ(state(101), 3);
    EXPECT_EQ(state(102), 3);
    EXPECT_EQ(state(201), 0);
    EXPECT_EQ(state(301), 0);
    // Both 101 and 102 are fightable here, and the first of them is the one returned.
    EXPECT_EQ(data().getFightNodeID(), 101);
    // The preview reaches one step past the fightable stages, no further.
    EXPECT_TRUE(shown(101));
    EXPECT_TRUE(shown(201));
    EXPECT_TRUE(shown(202));
    EXPECT_FALSE(shown(301));
    EXPECT_EQ(data().getNewPassNode(), 0);
}

TEST_F(RedBattleDataTest, StagesOnOneLevelExcludeEachOther) {
    // The derived states in one table: 3 is open, 4 is reachable but shut by an engaged stage of
    // the same level, 5 is shut and not reachable either. Only a sent 0 is replaced. In the third
    // case 101 is cleared, so 201 is reachable, and 202 in state 1 turns it into 4.
    struct Case {
        std::vector<std::pair<uint32_t, uint32_t>> stages;
        uint32_t id;
        int expected;
    } cases[] = {
        {{{101, 1}, {102, 0}}, 102, 4},            // reachable, the other engaged
        {{{101, 0}, {201, 0}, {202, 1}}, 201, 5},  // not reachable, the other engaged
        {{{101, 2}, {201, 0}, {202, 1}}, 201, 4},  // its predecessor cleared
        {{{101, 2}, {201, 0}, {202, 0}}, 201, 3},  // open
        {{{101, 0}, {201, 7}}, 201, 7},            // server states stay as sent
        {{{555, 0}}, 555, 3},                      // a stage the table does not know
    };
    // The cases run on one data object without a destroy in between, so each full map also has to
    // replace what the case before it left.
    for (const Case& c : cases) {
        data().initRedInfo(map(c.stages, true));
        EXPECT_EQ(state(c.id), c.expected) << c.id;
        EXPECT_EQ(data().getRedInfoState(c.id), c.expected) << c.id;
    }
    // An id that is in no message reads as state 0.
    EXPECT_EQ(data().getRedInfoState(4242), 0);
}

TEST_F(RedBattleDataTest, PartialUpdateReportsTheClearedStageUntilSaved) {
    // 101 is engaged and 201 waits behind it, so that clearing 101 in the next message has
    // something to open.
    battle::ChibiMapData full = map({{101, 1}, {102, 0}, {201, 0}}, true);
    full.set_score(30);
    full.set_left_count(2);
    full.set_pass_times(4);
    data().initRedInfo(full);
    EXPECT_EQ(data().getScore(), 30u);
    EXPECT_EQ(data().getLeftRefreshNum(), 2u);
    EXPECT_EQ(data().getPassNum(), 4);

    battle::ChibiMapData update = map({{101, 2}}, false);
    update.set_score(45);
    data().refreshRedInfo(update);
    EXPECT_EQ(data().getScore(), 45u);
    EXPECT_EQ(state(101), 2);
    // 201 is not in the update. Its state is derived again because its predecessor 101 is now
    // cleared, which moves it from 0 to 3.
    EXPECT_EQ(state(201), 3);
    EXPECT_EQ(data().getRedInfoById(101)->lastState, 1);
    // Asked twice on purpose: reading the newly cleared stage does not use it up. Only stateSave
    // below ends the report.
    EXPECT_EQ(data().getNewPassNode(), 101);
    EXPECT_EQ(data().getNewPassNode(), 101);
    data().stateSave();
    EXPECT_EQ(data().getNewPassNode(), 0);

    // A partial update adds stages it lists and removes none.
    data().refreshRedInfo(map({{202, 0}}, false));
    // 102 came with the full map and is missing from both updates, while 202 arrives only with the
    // second one.
    EXPECT_NE(data().getRedInfoById(102), nullptr);
    EXPECT_NE(data().getRedInfoById(202), nullptr);
}

TEST_F(RedBattleDataTest, FullMapNeverReportsAClearedStage) {
    data().initRedInfo(map({{101, 1}}, true));
    // The same step from 1 to 2 as in the partial update test, but sent as a full map, which
    // counts as a fresh start and not as a stage just won.
    data().initRedInfo(map({{101, 2}}, true));
    EXPECT_EQ(data().getNewPassNode(), 0);
}

TEST_F(RedBattleDataTest, NoFightableStageCentresOnTheEntrance) {
    EXPECT_EQ(data().getFightNodeID(), 9999);
    // The states 2, 5 and 2 include no 3, so the answer falls back to the entrance exactly as it
    // does before the first map.
    data().initRedInfo(map({{101, 2}, {102, 5}, {201, 2}}, true));
    EXPECT_EQ(data().getFightNodeID(), 9999);
}

TEST_F(RedBattleDataTest, ClearedOnlyWithOneLastStageCleared) {
    data().initRedInfo(map({{301, 1}}, true));
    EXPECT_FALSE(data().isRedBattleClear());
    data().initRedInfo(map({{301, 2}}, true));
    EXPECT_TRUE(data().isRedBattleClear());

    // Two stages on level 11, both cleared, do not count as a clear: there has to be exactly one
    // last-level stage.
    useMap(row(101, 1, "301") + row(301, 11, "") + row(302, 11, ""));
    data().initRedInfo(map({{301, 2}, {302, 2}}, true));
    EXPECT_FALSE(data().isRedBattleClear());

    // The last level is the fixed number 11, not the highest level in the table. With 301 on level
    // 10, clearing it is not enough.
    useMap(row(101, 1, "301") + row(301, 10, ""));
    data().initRedInfo(map({{301, 2}}, true));
    EXPECT_FALSE(data().isRedBattleClear());
}

// The predecessors as a walk of every path from the roots finds them.
std::map<uint32_t, std::vector<uint32_t>> pathWalk(const std::map<uint32_t, std::vector<uint32_t>>& ways,
                                                   const std::vector<uint32_t>& roots) {
    // A plain reference to compare the graph with. It follows every path again, however often a
    // stage is shared, and so costs more than needed but is easy to check by eye.
    std::map<uint32_t, std::vector<uint32_t>> pre;
    std::vector<uint32_t> path;
    std::function<void(uint32_t)> walk = [&](uint32_t id) {
        // A stage already on the current path ends the walk, so a loop in the links cannot recurse
        // without end.
        if (std::find(path.begin(), path.end(), id) != path.end()) {
            return;
        }
        path.push_back(id);
        for (uint32_t child : ways.at(id)) {
            if (ways.count(child) == 0) {
                continue;
            }
            walk(child);
            std::vector<uint32_t>& p = pre[child];
            // A shared link is walked once per path that leads to it, but its source is listed
            // only the first time. The order of the list is therefore the order of first visits.
            if (std::find(p.begin(), p.end(), id) == p.end()) {
                p.push_back(id);
            }
        }
        path.pop_back();
    };
    for (uint32_t root : roots) {
        walk(root);
    }
    return pre;
}

TEST_F(RedBattleDataTest, PredecessorsMatchAWalkOfEveryPath) {
    // Four levels of three stages, every stage linked to several of the next
    // level in mixed orders, so sub-graphs are shared many times over.
    const std::map<uint32_t, std::vector<uint32_t>> ways = {
        {11, {23, 21}}, {12, {22, 21, 23}}, {13, {23}},     {21, {32, 31}},
        {22, {31, 33}}, {23, {33, 32, 31}}, {31, {42, 41}}, {32, {41}},
        {33, {43, 41}}, {41, {}},           {42, {}},       {43, {}},
    };
    std::string text;
    for (const auto& node : ways) {
        std::string way;
        for (uint32_t id : node.second) {
            way += (way.empty() ? "" : ",") + std::to_string(id);
        }
        // The level is the tens digit of the id, so 23 lies on level 2.
        text += row(node.first, node.first / 10, way);
    }
    useMap(text);
    // The order of the roots matters, because the lists are compared in order. Stage 31 is reached
    // first through 11 and 23, then through 11 and 21, then through 12 and 22, which gives 23, 21,
    // 22 and not an ascending list.
    const auto expected = pathWalk(ways, {11, 12, 13});
    for (const auto& node : ways) {
        const auto it = expected.find(node.first);
        // The roots have no entry in the walk's result, and for them an empty list is expected.
        const std::vector<uint32_t> want = it == expected.end() ? std::vector<uint32_t>() : it->second;
        EXPECT_EQ(data().getBaseInfoById(node.first)->preNodes, want) << node.first;
    }
}

// A rank entry as on the wire.
std::string entry(const std::string& name, uint32_t rank, uint32_t score) {
    // An entry is 57 bytes: the name takes 33 bytes from offset 8, the rank sits at 41, the score
    // at 45 and one more number at 49. The bytes not written stay zero.
    std::string bytes(57, '\0');
    // At most 33 bytes of the name are copied. A name of exactly that length leaves no terminating
    // zero inside its field.
    std::memcpy(&bytes[8], name.data(), std::min<size_t>(name.size(), 33));
    std::memcpy(&bytes[41], &rank, 4);
    std::memcpy(&bytes[45], &score, 4);
    const uint32_t head = 7;
    std::memcpy(&bytes[49], &head, 4);
    return bytes;
}

// Lays out a reply as 10 leading bytes, a 2-byte count with the low byte first, the own entry and
// then the list. The list thus starts at 10 + 2 + 57 = 69, the number the tests below reckon with.
// The count is free to disagree with the entries given.
std::string rankReply(uint16_t count, const std::string& own, const std::vector<std::string>& entries) {
    std::string bytes(10, '\0');
    bytes[0] = char(243);
    bytes[1] = 7;
    bytes += char(count & 0xff);
    bytes += char(count >> 8);
    bytes += own;
    for (const std::string& e : entries) {
        bytes += e;
    }
    return bytes;
}

void initRank(const std::string& bytes) {
    // An exact-size copy, so that a read past the length is caught.
    std::vector<uint8_t> copy(bytes.begin(), bytes.end());
    // An empty reply is passed as a null pointer with length 0.
    RedBattleData::instance()->initChibiRank(
        reinterpret_cast<const Cmd::stRetChibiRankInfo*>(copy.empty() ? nullptr : copy.data()),
        static_cast<uint32_t>(copy.size()));
}

TEST_F(RedBattleDataTest, RankReplyKeepsWholeEntriesAndTheOwnEntry) {
    EXPECT_EQ(data().getMyChibiRank(), nullptr);
    initRank(rankReply(0, entry("me", 0, 12), {}));
    EXPECT_TRUE(data().getChibiRank().empty());
    ASSERT_NE(data().getMyChibiRank(), nullptr);
    // The conversion makes a temporary value, so the macro's reference parameter does not bind to
    // the field inside the wire struct.
    EXPECT_EQ(uint32_t(data().getMyChibiRank()->rank), 0u);  // not ranked
    EXPECT_EQ(uint32_t(data().getMyChibiRank()->score), 12u);

    // Three promised, two and a half sent.
    std::string reply =
        rankReply(3, entry("me", 4, 90), {entry("a", 1, 300), entry("b", 2, 200), entry("c", 3, 100)});
    // 69 + 114 + 30 = 213 bytes: two whole entries and 30 of the third one's 57 bytes.
    reply.resize(69 + 57 * 2 + 30);
    initRank(reply);
    ASSERT_EQ(data().getChibiRank().size(), 2u);
    EXPECT_STREQ(data().getChibiRank()[0].name, "a");
    EXPECT_EQ(uint32_t(data().getChibiRank()[1].score), 200u);
    EXPECT_EQ(uint32_t(data().getMyChibiRank()->rank), 4u);

    // Below the own entry: the list empties, the own entry stays.
    initRank(rankReply(1, entry("me", 9, 1), {entry("x", 1, 1)}).substr(0, 68));
    EXPECT_TRUE(data().getChibiRank().empty());
    EXPECT_EQ(uint32_t(data().getMyChibiRank()->rank), 4u);

    // A name filling all of its bytes is still read within them.
    initRank(rankReply(1, entry("me", 1, 1), {entry(std::string(33, 'N'), 1, 1)}));
    ASSERT_EQ(data().getChibiRank().size(), 1u);
    // The name has no terminating zero, so strnlen limits the read to 33 bytes where a plain
    // string comparison would run on into the rank.
    EXPECT_EQ(std::string(data().getChibiRank()[0].name, strnlen(data().getChibiRank()[0].name, 33)),
              std::string(33, 'N'));
}

TEST_F(RedBattleDataTest, RankReplyOfEveryLengthIsReadWithinIt) {
    // The count promises 65535 entries, so in every round only the received length can limit the
    // list.
    const std::string full =
        rankReply(0xffff, entry("me", 1, 1), {entry("a", 1, 1), entry("b", 2, 2), entry("c", 3, 3)});
    int signals = 0;
    Zov::Connection c = RedBattleData::signals().rankChanged.connect([&] { ++signals; });
    for (size_t length = 0; length <= full.size(); ++length) {
        initRank(full.substr(0, length));
        // Entries that fit whole behind the first 69 bytes: 69 gives 0, 125 still 0, 126 gives 1
        // and the full 240 gives 3.
        const size_t whole = length < 69 ? 0 : (length - 69) / 57;
        EXPECT_EQ(data().getChibiRank().size(), whole) << length;
    }
    // One signal for each length from 0 to 240, which is 241. Replies too short to be used
    // announce a change as well.
    EXPECT_EQ(signals, static_cast<int>(full.size()) + 1);
}

TEST_F(RedBattleDataTest, AnotherCharacterStartsFromNoMap) {
    data().noteCharacter(5);
    data().setInitData(true);
    data().initRedInfo(map({{101, 1}}, true));
    initRank(rankReply(0, entry("me", 1, 1), {}));
    // The same character again keeps the map, the init mark and the rank. Only a different id, as
    // below, clears them.
    data().noteCharacter(5);
    EXPECT_TRUE(data().getInitData());
    EXPECT_NE(data().getRedInfoById(101), nullptr);

    data().noteCharacter(6);
    EXPECT_FALSE(data().getInitData());
    EXPECT_TRUE(data().getAllRedInfo().empty());
    EXPECT_EQ(data().getMyChibiRank(), nullptr);
    // The graph is the table's and stays.
    EXPECT_NE(data().getBaseInfoById(101), nullptr);
}

}  // namespace
