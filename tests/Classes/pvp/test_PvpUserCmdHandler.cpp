// The arena's handler over loopback TCP: the gateway sends each arena command
// byte for byte to a logged-in client, which dispatches it on its frame to
// the real handler, the opponent store, the rank board, the player's rank,
// the arena screens, the top layer and the battle's action queue; and the
// arena requests built by the client arrive at the gateway byte for byte.
// Every reply is also sent one byte short (and the counted ones with a count
// past their bytes): no store changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ActionSink.h"
#include "ArenaScreens.h"
#include "BaseActionCmd.h"
#include "Classes/app/PropertyRoadFixture.h"
#include "Classes/pvp/RecordingPvpPanels.h"
#include "GameScene.h"
#include "HeroInfoPanel.h"
#include "PvpCmds.h"
#include "PvpMain.h"
#include "PvpMatchList.h"
#include "PvpMatchManager.h"
#include "PvpRandLayer.h"
#include "PvpReplies.h"
#include "PvpResultActions.h"
#include "PvpUserCmdHandler.h"
#include "RankData.h"
#include "RobCmds.h"
#include "RobReplies.h"
#include "SceneMainCharacter.h"
#include "ShellArenaScreens.h"
#include "ShellUiServices.h"
#include "SoloRankData.h"
#include "TopUILayer.h"
#include "engine/director/Director.h"
#include "support/PanelRecorders.h"

namespace {

using loopservers::Bytes;

// A constant device time. The battle request 2190 carries it, so a test can build the same record
// again and compare the bytes.
uint32_t fixedClock() {
    return 1712345678u;
}

// What the arena hands its screens.
class RecordingArenaScreens : public pvp::ArenaScreens {
  public:
    // Each of these keeps a copy of what it is handed, so a test can read the record long after
    // the handler's call has returned.
    void showRankTeam(const Cmd::stRetPvpTeamInfo& teams) override { rankTeams.push_back(teams); }
    void showHeroDetail(const Cmd::stRetCardDetailInfo& card) override { heroDetails.push_back(card); }
    void showHint(int kind, uint64_t charId) override { hints.emplace_back(kind, charId); }
    std::vector<Cmd::stRetPvpTeamInfo> rankTeams;
    std::vector<Cmd::stRetCardDetailInfo> heroDetails;
    std::vector<std::pair<int, uint64_t>> hints;
};

// The arena's panels, counting what the stores' signals ask of them.
class RecordingPvpMain : public PvpMain {
  public:
    // Stands in for the base method without calling it: the test wants to know which ranks were
    // passed on, not to draw them.
    void setMyRank(int rank) override { ranks.push_back(rank); }
    std::vector<int> ranks;
};

// Both calls go into one log, so their order among each other can be checked and not only how
// often each came.
class RecordingPvpMatchList : public PvpMatchList, public ZovTest::CallLog {
  public:
    void refreshView() override { record("refreshView"); }
    void loadDataFinish() override { record("loadDataFinish"); }
};

// updateRank carries no value, so a count is all there is to compare.
class RecordingPvpRandLayer : public PvpRandLayer {
  public:
    void updateRank() override { ++updates; }
    int updates = 0;
};

// The battle's actions as pushed.
class RecordingSink : public ActionSink {
  public:
    // Takes ownership and runs nothing, so the actions stay as they were created until the test
    // looks at them.
    void pushActionCmd(std::unique_ptr<BaseActionCmd> cmd) override { actions.push_back(std::move(cmd)); }
    std::vector<std::unique_ptr<BaseActionCmd>> actions;
};

// Everything the opponent store holds, to show that a reply changed nothing.
struct MatchSnapshot {
    // Copies every value at this moment, so the snapshot stays good when the store later replaces
    // its records. A store that has had no opponents yet leaves players empty, which differs from
    // a stored reply full of zeros.
    explicit MatchSnapshot(const PvpMatchManager& m)
        : current(m.getCurrentPlayer()),
          freeCount(m.getFreeRefreshCount()),
          payCount(m.getPayRefreshCount()),
          coldLeft(m.getColdLeftTime()),
          price(m.getChargePrice()),
          inMatch(m.getInPvpMatch()),
          payFight(m.getPayFightCound()) {
        if (const Cmd::stRetMatchPlayer* info = m.getMatchPlayerInfo()) {
            // Taken as raw bytes, which covers every field of the record without naming any.
            const auto* p = reinterpret_cast<const uint8_t*>(info);
            players.assign(p, p + sizeof(*info));
        }
        // The reports are appended one after the other, so a changed number of them changes the
        // length and the comparison fails.
        for (const Cmd::PvpLogData& log : m.getPvpLogData()) {
            const auto* p = reinterpret_cast<const uint8_t*>(&log);
            logs.insert(logs.end(), p, p + sizeof(log));
        }
    }
    // Compares field by field, so a value added to the snapshot has to be added here as well, or a
    // change to it passes unseen.
    bool operator==(const MatchSnapshot& o) const {
        return current == o.current && freeCount == o.freeCount && payCount == o.payCount &&
               coldLeft == o.coldLeft && price == o.price && inMatch == o.inMatch && payFight == o.payFight &&
               players == o.players && logs == o.logs;
    }
    int current;
    uint64_t freeCount, payCount;
    uint32_t coldLeft, price;
    bool inMatch;
    uint32_t payFight;
    std::vector<uint8_t> players, logs;
};

// The rank board's own entry and entries as bytes.
std::vector<uint8_t> boardBytes(const RankData& board) {
    const auto* own = reinterpret_cast<const uint8_t*>(&board.getRankInfo());
    // The own entry comes first, then the entries in index order. A board of three gives four
    // times sizeof(PvpBangData) bytes, so an entry more or less shows in the length alone.
    std::vector<uint8_t> bytes(own, own + sizeof(Cmd::PvpBangData));
    for (int i = 0; i < board.getRankInfoSize(); ++i) {
        const auto* e = reinterpret_cast<const uint8_t*>(&board.getRankInfoByIndex(i));
        bytes.insert(bytes.end(), e, e + sizeof(Cmd::PvpBangData));
    }
    return bytes;
}

// Builds a line-up whose values follow from two numbers. team(3001, 8800) has base ids 3001 to
// 3004, stars 1 to 4 and leader 3001. The card ids also use the top byte, 0x0400000000000000 +
// 3001 for the last hero, so one cut to 32 bits would show.
loopservers::PvpTeam team(uint32_t firstBaseId, uint32_t fightPoint) {
    loopservers::PvpTeam t;
    for (int h = 0; h < 4; ++h) {
        t.baseIds[h] = firstBaseId + static_cast<uint32_t>(h);
        t.stars[h] = static_cast<uint32_t>(h + 1);
        t.cardIds[h] = 0x0100000000000000ull * static_cast<uint64_t>(h + 1) + firstBaseId;
    }
    t.fightPoint = fightPoint;
    t.leaderBaseId = firstBaseId;
    return t;
}

// The tests either deliver replies from the gateway and read the stores, or send requests and read
// them back at the gateway. SetUp starts from fresh stores and counts their signals, so an ignored
// reply can be told from a stored one in two ways: by the state and by the count.
class PvpUserCmdHandlerTest : public PropertyRoadTest {
  protected:
    void SetUp() override {
        PropertyRoadTest::SetUp();
        // The stores are singletons and would carry over what an earlier test delivered. The
        // opponents test, for one, expects none at its start.
        PvpMatchManager::destroy();
        RankData::destroy();
        app::installAnimateNodes();
        // Has to be in place before a battle request is built; TearDown passes null to take it out
        // again.
        rob::setDeviceClock(fixedClock);
        logInRunning();
        pumpFor(60);
        ASSERT_NE(top(), nullptr);
        engine::Director::getInstance()->mainLoop(0.0f);
        // Clears an interlude and the layer's running actions, so that a cover counted later is
        // one the test itself started.
        top()->clearSceneReplace(false);
        top()->stopAllActions();
        // The recorder takes the place of the shell's screens. It is a member of this fixture, so
        // TearDown installs the shell's again before it goes.
        pvp::setArenaScreens(&_screens);
        // The slots capture this, so the connections are kept in order that TearDown can drop them
        // while the fixture still exists.
        _connections.push_back(
            PvpMatchManager::signals().rankChanged.connect([this](int rank) { _ranks.push_back(rank); }));
        _connections.push_back(
            PvpMatchManager::signals().opponentsChanged.connect([this] { ++_signals["opponents"]; }));
        _connections.push_back(
            PvpMatchManager::signals().reportsChanged.connect([this] { ++_signals["reports"]; }));
        _connections.push_back(
            PvpMatchManager::signals().coldTimeChanged.connect([this] { ++_signals["cold"]; }));
        _connections.push_back(RankData::signals().boardChanged.connect([this] { ++_signals["board"]; }));
    }
    void TearDown() override {
        // Dropped first, because the steps below can still touch the stores and the slots write to
        // this fixture's members.
        _connections.clear();
        app::installArenaScreens();
        // exists() is asked first, so a test without a battle does not call for the control here.
        // The sink is a local of the test body and is gone by now, so its pointer is cleared
        // before the scene is deleted.
        if (BattleControl::exists()) {
            BattleControl::instance()->setActionSink(nullptr);
            BattleControl::instance()->deleteGameScene();
        }
        rob::setDeviceClock(nullptr);
        PropertyRoadTest::TearDown();
        // The stores go after the base teardown, and what this test delivered does not reach the
        // next one.
        PvpMatchManager::destroy();
        RankData::destroy();
    }

    static TopUILayer* top() { return dynamic_cast<TopUILayer*>(GuiManager::instance()->getTopUILayer()); }
    static PvpMatchManager& match() { return *PvpMatchManager::instance(); }
    // Runs the director's clock on in frames of 1/64 s: at least `seconds`.
    static void advance(float seconds) {
        // 0.5 s makes 32 frames and 3 s makes 192. A part frame is rounded up, and the 0.001 taken
        // off keeps rounding noise just above a whole number from adding a frame.
        for (int frames = static_cast<int>(std::ceil(seconds * 64.0f - 0.001f)); frames > 0; --frames) {
            engine::Director::getInstance()->mainLoop(1.0f / 64.0f);
        }
    }

    // Copies of the matching bodies in order of arrival, so the n-th request with an id is at
    // index n - 1.
    std::vector<Bytes> sent(uint16_t id) const {
        std::vector<Bytes> found;
        for (const loopservers::Received& r : _gateway->gameCommands()) {
            if (loopservers::commandId(r.body) == id) {
                found.push_back(r.body);
            }
        }
        return found;
    }
    // n counts from 1 over the whole session, not from this call: a test that sends the same id
    // again has to ask for the next n, or it gets the earlier body. An empty result means the n-th
    // did not arrive in time, and the callers' size checks then fail.
    Bytes waitForSent(uint16_t id, size_t n = 1) {
        if (!pumpUntil([&] { return sent(id).size() >= n; }, 3000)) {
            return Bytes();
        }
        return sent(id)[n - 1];
    }

    RecordingArenaScreens _screens;
    std::vector<Zov::Connection> _connections;
    std::vector<int> _ranks;
    // operator[] adds an unknown key with 0, so a signal that was never raised reads as 0.
    std::map<std::string, int> _signals;
};

// The record as sent matches the built one but for the header's order and
// time, which the send path writes.
void expectSameRecord(const Bytes& sent, const std::vector<uint8_t>& built, const char* what) {
    // Keeps the comparisons below inside the arrived body. The built record must have at least 10
    // bytes, or the length in the second one would wrap around; the shortest requests have just
    // 10, and then only the two id bytes are compared.
    ASSERT_GE(sent.size(), built.size()) << what;
    EXPECT_EQ(0, std::memcmp(sent.data(), built.data(), 2)) << what;
    EXPECT_EQ(0, std::memcmp(sent.data() + 10, built.data() + 10, built.size() - 10)) << what;
}

// The record arrived at its length: the body holds it, and past it only the
// zeros of a batch pad (at most 7), which the last packet of a batch carries.
void expectRecordOnWire(const Bytes& body, size_t size, const char* what) {
    // Comes first, because on a shorter body the iterators below would run past its end and the
    // unsigned difference would wrap.
    ASSERT_GE(body.size(), size) << what;
    // A record of 10 bytes may thus arrive as a body of 10 to 17.
    EXPECT_LE(body.size(), size + 7) << what;
    EXPECT_EQ(std::vector<uint8_t>(body.begin() + static_cast<std::ptrdiff_t>(size), body.end()),
              std::vector<uint8_t>(body.size() - size, 0))
        << what << ": nothing past the record but the pad";
}

TEST_F(PvpUserCmdHandlerTest, RegistersTheFifteenArenaCommandsAtTheirRecordSizes) {
    // Pairs of command id and smallest length accepted. For counted replies this is the fixed part
    // alone: 2193 has 69 bytes and 57 more for each board entry, 2202 has 12 and 129 more for each
    // report.
    const std::pair<uint32_t, uint32_t> rows[] = {
        {2185, 14},  {2193, 69}, {2195, 199}, {2187, 330}, {2200, 32}, {2198, 27}, {2205, 22}, {2196, 14},
        {2204, 336}, {2202, 12}, {2189, 131}, {2206, 10},  {2033, 26}, {2199, 18}, {2207, 14}};
    const CmdHandler::CmdDispatcher& dispatcher = CmdHandler::instance()->cmd_dispatcher();
    for (const auto& row : rows) {
        EXPECT_TRUE(dispatcher.has(row.first)) << row.first;
        EXPECT_EQ(dispatcher.minSize(row.first), row.second) << row.first;
    }
    // Neighbouring ids that must stay without a handler. All but 2203 are requests that the client
    // itself sends in the tests below.
    for (uint32_t id : {2184u, 2186u, 2188u, 2190u, 2191u, 2192u, 2194u, 2197u, 2201u, 2203u, 2208u}) {
        EXPECT_FALSE(dispatcher.has(id)) << id << " is never received";
    }
}

// Each request is checked three times: as built, as it arrived, and as the gateway's reader takes
// its fields apart.
TEST_F(PvpUserCmdHandlerTest, RequestsArriveAsBuilt) {
    struct Case {
        const char* what;
        std::vector<uint8_t> built;
        size_t size;
        // Low and high byte of the command id: 138 and 8 make 8 * 256 + 138 = 2186.
        uint8_t first, second;
        // Expected from the gateway's reader, as are the id and the flag; 0 for requests that
        // carry no such field.
        uint8_t kind;
        uint64_t charId;
        uint8_t flag;
    };
    // Eight different bytes, so a swapped, lost or repeated one shows.
    const uint64_t id = 0x8877665544332211ull;
    const Case cases[] = {
        {"2184", pvp::reqPvpInfo(), 10, 136, 8, 0, 0, 0},
        {"2192", pvp::reqPvpBangInfo(), 10, 144, 8, 0, 0, 0},
        {"2197", pvp::clearBattleCold(), 10, 149, 8, 0, 0, 0},
        {"2201", pvp::reqPvpLog(), 10, 153, 8, 0, 0, 0},
        {"2186 fetch", pvp::reqMatchPlayer(pvp::kFetchOpponents), 11, 138, 8, 0, 0, 0},
        {"2186 free", pvp::reqMatchPlayer(pvp::kFreeRefresh), 11, 138, 8, 1, 0, 0},
        {"2186 buy", pvp::reqMatchPlayer(pvp::kBuyRefresh), 11, 138, 8, 2, 0, 0},
        {"2188", pvp::reqMatchPlayerInfo(id), 18, 140, 8, 0, id, 0},
        {"2194", pvp::reqPvpTeamInfo(id), 18, 146, 8, 0, id, 0},
        {"2208", pvp::reqObserveUserInfo(id), 18, 160, 8, 0, id, 0},
        {"2191 plain", pvp::checkPvpBattle(id, false), 19, 143, 8, 0, id, 0},
        {"2191 buy", pvp::checkPvpBattle(id, true), 19, 143, 8, 0, id, 1},
    };
    // Sends so far for each id. 2186 goes out three times and 2191 twice, so each wait has to ask
    // for its own copy instead of getting the first one again.
    std::map<uint16_t, size_t> seen;
    for (const Case& c : cases) {
        ASSERT_EQ(c.built.size(), c.size) << c.what;
        EXPECT_EQ(c.built[0], c.first) << c.what;
        EXPECT_EQ(c.built[1], c.second) << c.what;
        EXPECT_EQ(std::vector<uint8_t>(c.built.begin() + 2, c.built.begin() + 10), std::vector<uint8_t>(8, 0))
            << c.what;
        // A charId of 0 marks the cases without an id. The guard also keeps index 17 away from
        // their records, which are only 10 or 11 bytes long.
        if (c.charId != 0) {
            EXPECT_EQ(c.built[10], 0x11) << c.what << ": lowest byte first";
            EXPECT_EQ(c.built[17], 0x88) << c.what << ": highest byte at 17";
        }
        ASSERT_TRUE(CmdHandler::instance()->sendcmd(c.built.data(), static_cast<int>(c.built.size())))
            << c.what;
        // Puts the id together again from the record; the shift binds tighter than the or, so 138
        // | 8 << 8 is 2186.
        const uint16_t cmd = static_cast<uint16_t>(c.built[0] | c.built[1] << 8);
        const Bytes body = waitForSent(cmd, ++seen[cmd]);
        expectRecordOnWire(body, c.size, c.what);
        expectSameRecord(body, c.built, c.what);
        const loopservers::PvpRequest request = loopservers::readPvpRequest(body);
        ASSERT_TRUE(request.ok) << c.what;
        // The reader gives the length of the record itself, so this holds even when the body
        // carries a pad.
        EXPECT_EQ(request.size, c.size) << c.what;
        EXPECT_EQ(request.kind, c.kind) << c.what;
        EXPECT_EQ(request.charId, c.charId) << c.what;
        EXPECT_EQ(request.flag, c.flag) << c.what;
        EXPECT_TRUE(request.restZero) << c.what;
    }

    // The challenge screen's rob-mode requests.
    const std::vector<uint8_t> rob2226 = rob::reqRobCityPlayer(id);
    const std::vector<uint8_t> rob2228 = rob::checkRobCityBattle(id, false);
    ASSERT_EQ(rob2226.size(), 18u);
    ASSERT_EQ(rob2228.size(), 24u);
    // The id fills bytes 10 to 17, and with the flag false the six bytes after it, 18 to 23, are
    // all zero.
    EXPECT_EQ(std::vector<uint8_t>(rob2228.begin() + 18, rob2228.end()), std::vector<uint8_t>(6, 0));
    for (const std::vector<uint8_t>* built : {&rob2226, &rob2228}) {
        EXPECT_EQ(std::vector<uint8_t>(built->begin() + 2, built->begin() + 10), std::vector<uint8_t>(8, 0));
        EXPECT_EQ((*built)[10], 0x11);
        EXPECT_EQ((*built)[17], 0x88);
        ASSERT_TRUE(CmdHandler::instance()->sendcmd(built->data(), static_cast<int>(built->size())));
        const uint16_t cmd = static_cast<uint16_t>((*built)[0] | (*built)[1] << 8);
        const Bytes body = waitForSent(cmd);
        expectRecordOnWire(body, built->size(), "rob mode");
        expectSameRecord(body, *built, "rob mode");
        const loopservers::RobRequest request = loopservers::readRobRequest(body);
        ASSERT_TRUE(request.ok);
        EXPECT_EQ(request.tarCharId, id);
        EXPECT_TRUE(request.restZero);
        EXPECT_EQ(body[10], 0x11);
        EXPECT_EQ(body[17], 0x88);
    }
}

// Goes through the board's own send methods, where the test before used the builders and sendcmd,
// and expects the same records at the gateway.
TEST_F(PvpUserCmdHandlerTest, RankBoardRequestsSendTheirExactRecords) {
    RankData* board = getRankData();
    board->sendGetRankData();
    const Bytes all = waitForSent(pvp::kReqPvpBangInfo);
    expectRecordOnWire(all, 10, "2192");
    expectSameRecord(all, pvp::reqPvpBangInfo(), "2192");
    EXPECT_EQ(loopservers::readPvpRequest(all).size, 10u);

    board->sendGetPvpTeamInfo(0x0807060504030201ull);
    const Bytes teams = waitForSent(pvp::kReqPvpTeamInfo);
    expectRecordOnWire(teams, 18, "2194");
    // Guards the indexes below: when nothing arrived, waitForSent gives an empty body.
    ASSERT_GE(teams.size(), 18u);
    EXPECT_EQ(teams[10], 0x01);
    EXPECT_EQ(teams[17], 0x08);
    EXPECT_EQ(loopservers::readPvpRequest(teams).charId, 0x0807060504030201ull);

    // This request travels as a protobuf message, not as a fixed record. The arguments 4242, 2 and
    // 3001 arrive as userid, type and cardtbxid.
    board->sendGetCardDetail(4242, 2, 3001);
    ASSERT_TRUE(_gateway->waitForProto("massive.GetOtherUserInfo", 3000));
    massive::GetOtherUserInfo asked;
    ASSERT_TRUE(asked.ParseFromString(std::string(
        reinterpret_cast<const char*>(_gateway->protoMessages("massive.GetOtherUserInfo")[0].data()),
        _gateway->protoMessages("massive.GetOtherUserInfo")[0].size())));
    // Presence is asked for apart from the values, since an unset field would read as its default
    // without any error.
    EXPECT_TRUE(asked.has_type() && asked.has_userid() && asked.has_cardtbxid());
    EXPECT_EQ(asked.type(), 2u);
    EXPECT_EQ(asked.userid(), 4242u);
    EXPECT_EQ(asked.cardtbxid(), 3001u);
}

TEST_F(PvpUserCmdHandlerTest, TheSoloRankingAsksForALineUpWithTheArenasRecord) {
    // Called on the class, so asking for a line-up needs no solo ranking data beforehand.
    SoloRankData::sendGetSoloPvpTeamInfo(0x0807060504030201ull);
    const Bytes sent = waitForSent(pvp::kReqPvpTeamInfo);
    expectRecordOnWire(sent, 18, "solo 2194");
    // 2194 low byte first; bytes 2-9 are the session's order and time; the id
    // low byte first.
    ASSERT_GE(sent.size(), 18u);
    // 0x92 + 0x08 * 256 = 146 + 2048 = 2194.
    EXPECT_EQ(std::vector<uint8_t>(sent.begin(), sent.begin() + 2), (std::vector<uint8_t>{0x92, 0x08}));
    EXPECT_EQ(std::vector<uint8_t>(sent.begin() + 10, sent.begin() + 18),
              (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}));
    expectSameRecord(sent, pvp::reqPvpTeamInfo(0x0807060504030201ull), "the arena board's record");
}

TEST_F(PvpUserCmdHandlerTest, RankIsStoredAndAnnounced) {
    ASSERT_TRUE(deliver(loopservers::pvpInfoCommand(345)));
    EXPECT_EQ(SceneMainCharacter::instance()->getRank(), 345);
    EXPECT_EQ(_ranks, std::vector<int>{345});
    // 13 of the 14 bytes this reply needs. deliver still succeeds, because the bytes do arrive;
    // they are only not acted on, so neither the stored rank nor the signal changes.
    ASSERT_TRUE(deliver(loopservers::pvpInfoCommand(7, 13)));
    EXPECT_EQ(SceneMainCharacter::instance()->getRank(), 345) << "one byte short";
    EXPECT_EQ(_ranks, std::vector<int>{345});
}

TEST_F(PvpUserCmdHandlerTest, OpponentsAreSortedForDisplayAndReplacedWhole) {
    EXPECT_EQ(match().getMatchPlayerInfo(), nullptr);
    // Out of order on purpose. The store puts the highest number first, keeps the two 95s in the
    // order of the reply and ends with the unused slots.
    const uint32_t ranks[] = {120, 0, 95, 130, 95, 0};
    std::vector<loopservers::PvpOpponent> players;
    for (int i = 0; i < 6; ++i) {
        loopservers::PvpOpponent p;
        p.charId = ranks[i] == 0 ? 0 : 100u + static_cast<uint64_t>(i);  // unused slots carry 0
        // Leader, name and fight points all carry the slot's number, so a sort that moved only
        // some of the fields would show.
        p.leaderBaseId = 3000u + static_cast<uint32_t>(i);
        p.name = "p" + std::to_string(i);
        p.fightPoint = 1000u * static_cast<uint32_t>(i + 1);
        p.rank = ranks[i];
        players.push_back(p);
    }
    // One byte short first: nothing stored.
    ASSERT_TRUE(deliver(loopservers::matchPlayerCommand(4, players, 329)));
    EXPECT_EQ(match().getMatchPlayerInfo(), nullptr);
    EXPECT_EQ(_signals["opponents"], 0);

    ASSERT_TRUE(deliver(loopservers::matchPlayerCommand(4, players)));
    const Cmd::stRetMatchPlayer* info = match().getMatchPlayerInfo();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->id(), 2187u);
    // The unary plus reads the field out as a plain value, so the macro does not bind a reference
    // to a member inside the record.
    EXPECT_EQ(+info->challengesLeft, 4u);
    // 130, 120, 95 (reply slot 2), 95 (slot 4), then the empty slots 1 and 5.
    const int expected[] = {3, 0, 2, 4, 1, 5};
    // expected[i] is the slot in the reply that belongs at place i. Place 0 takes slot 3, with
    // rank 130, leader 3003, name p3 and 4000 fight points.
    for (int i = 0; i < 6; ++i) {
        const Cmd::stPvpMatchData& p = info->players[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(+p.rank, ranks[expected[i]]);
        EXPECT_EQ(+p.leaderBaseId, 3000u + static_cast<uint32_t>(expected[i]));
        EXPECT_EQ(pvp::nameText(p.name), "p" + std::to_string(expected[i]));
        EXPECT_EQ(+p.fightPoint, 1000u * static_cast<uint32_t>(expected[i] + 1));
    }
    EXPECT_EQ(_signals["opponents"], 1);

    loopservers::PvpOpponent only;
    only.charId = 9;
    only.name = std::string(40, 'z');  // fills its field with no NUL
    only.rank = 1;
    ASSERT_TRUE(deliver(loopservers::matchPlayerCommand(0, {only})));
    info = match().getMatchPlayerInfo();
    EXPECT_EQ(+info->challengesLeft, 0u);
    EXPECT_EQ(+info->players[0].charId, 9u);
    // 33 of the 40 characters arrive, the full width of the field. With no NUL among them,
    // nameText has to stop at the end of the field.
    EXPECT_EQ(pvp::nameText(info->players[0].name), std::string(33, 'z'));
    // The slots this reply did not fill are empty; none of the six earlier opponents is left.
    for (int i = 1; i < 6; ++i) {
        EXPECT_EQ(+info->players[i].charId, 0u) << i;
        EXPECT_EQ(+info->players[i].rank, 0u) << i;
    }
    EXPECT_EQ(_signals["opponents"], 2);
}

TEST_F(PvpUserCmdHandlerTest, ReportsAreReplacedAndACountPastTheBytesChangesNothing) {
    loopservers::PvpLog a;
    a.charId = 55;
    a.name = "rival";
    a.team = team(3001, 8800);
    a.fightTime = 1700000100;
    a.reportType = 3;
    a.rank = 77;
    a.rankTrend = 2;
    // Differs from a only in the id and the report type, which is enough to tell the two apart and
    // to see their order.
    loopservers::PvpLog b = a;
    b.charId = 56;
    b.reportType = 0;
    ASSERT_TRUE(deliver(loopservers::pvpLogCommand(2, {a, b})));
    std::vector<Cmd::PvpLogData> logs = match().getPvpLogData();
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_EQ(+logs[0].charId, 55u);
    EXPECT_EQ(pvp::nameText(logs[0].name), "rival");
    // Hero 2 of team(3001, 8800): base id 3001 + 2 = 3003 and star 2 + 1 = 3.
    EXPECT_EQ(+logs[0].team.heroes[2].baseId, 3003u);
    EXPECT_EQ(+logs[0].team.heroes[2].star, 3u);
    EXPECT_EQ(+logs[0].team.heroes[3].cardId, 0x0400000000000000ull + 3001);
    EXPECT_EQ(+logs[0].team.fightPoint, 8800u);
    EXPECT_EQ(+logs[0].team.leaderBaseId, 3001u);
    EXPECT_EQ(+logs[0].fightTime, 1700000100u);
    EXPECT_EQ(+logs[0].reportType, 3u);
    EXPECT_EQ(+logs[0].rank, 77u);
    EXPECT_EQ(+logs[0].rankTrend, 2u);
    EXPECT_EQ(+logs[1].charId, 56u);
    EXPECT_EQ(_signals["reports"], 1);

    // A count one past the bytes, one byte short, the fixed part short.
    const MatchSnapshot before(match());
    // In turn: a count of 3 with the bytes of two reports, 269 of the 12 + 2 * 129 = 270 bytes
    // that two reports need, and 11 of the 12 bytes of the fixed part.
    ASSERT_TRUE(deliver({loopservers::pvpLogCommand(3, {a, b}),
                         loopservers::pvpLogCommand(2, {a, b}, 12 + 2 * 129 - 1),
                         loopservers::pvpLogCommand(0, {}, 11)}));
    EXPECT_TRUE(MatchSnapshot(match()) == before);
    EXPECT_EQ(_signals["reports"], 1);

    // A count of 0 at full length is a valid reply: unlike the short ones above, it empties the
    // list and raises the signal.
    ASSERT_TRUE(deliver(loopservers::pvpLogCommand(0, {})));
    EXPECT_TRUE(match().getPvpLogData().empty());
    EXPECT_EQ(_signals["reports"], 2);
}

TEST_F(PvpUserCmdHandlerTest, CountersAreStoredAndShortOnesChangeNothing) {
    ASSERT_TRUE(deliver({loopservers::matchRefreshCountCommand(3, 2, 50),
                         loopservers::pvpChargeCountCommand(4), loopservers::battleColdTimeCommand(600)}));
    EXPECT_EQ(match().getFreeRefreshCount(), 3u);
    EXPECT_EQ(match().getPayRefreshCount(), 2u);
    EXPECT_EQ(match().getChargePrice(), 50u);
    EXPECT_EQ(match().getPayFightCound(), 4u);
    EXPECT_EQ(match().getColdLeftTime(), 600u);
    // Only the cooldown reply raises this signal; the two counters delivered with it do not.
    EXPECT_EQ(_signals["cold"], 1);

    // Values that use all 32 bits are widened, not cut.
    ASSERT_TRUE(deliver(loopservers::matchRefreshCountCommand(0xFFFFFFFFu, 0x80000000u, 7)));
    EXPECT_EQ(match().getFreeRefreshCount(), 0xFFFFFFFFull);
    // Had the value passed through a signed 32-bit type, it would have been widened to
    // 0xFFFFFFFF80000000.
    EXPECT_EQ(match().getPayRefreshCount(), 0x80000000ull);

    const MatchSnapshot before(match());
    // The counters come with 21 of 22, 13 of 14 and 13 of 14 bytes. 2206 arrives at its full
    // length and is accepted, but has no effect on the store.
    ASSERT_TRUE(
        deliver({loopservers::pvpRankChangeCommand(), loopservers::matchRefreshCountCommand(9, 9, 9, 21),
                 loopservers::pvpChargeCountCommand(9, 13), loopservers::battleColdTimeCommand(9, 13)}));
    EXPECT_TRUE(MatchSnapshot(match()) == before);
    EXPECT_EQ(_signals["cold"], 1);
    EXPECT_TRUE(_ranks.empty()) << "2206 changes nothing";
}

TEST_F(PvpUserCmdHandlerTest, BoardReplacesEveryEntryAndRefusesACountPastItsBytes) {
    loopservers::PvpBangEntry own;
    own.charId = 7;
    own.name = "me";
    own.rank = 321;
    own.fightPoint = 4567;
    own.mirraVipState = 2;
    std::vector<loopservers::PvpBangEntry> first;
    for (uint32_t i = 1; i <= 3; ++i) {
        loopservers::PvpBangEntry e;
        e.charId = 1000 + i;
        e.leaderBaseId = 3000 + i;
        e.name = "top" + std::to_string(i);
        e.rank = i;
        // Falls as the rank number rises: entry 3 has 90000 - 3 = 89997, the value checked at
        // index 2 below.
        e.fightPoint = 90000 - i;
        e.mirraVipState = i;
        first.push_back(e);
    }
    // Count 0: no entries, the own entry updated.
    ASSERT_TRUE(deliver(loopservers::bangInfoCommand(own, 0, {})));
    // The reference is kept across all later replies, which relies on the store being refilled in
    // place and not made anew.
    RankData& board = *getRankData();
    EXPECT_EQ(board.getRankInfoSize(), 0);
    EXPECT_EQ(+board.getRankInfo().rank, 321u);
    EXPECT_EQ(+board.getRankInfo().fightPoint, 4567u);
    EXPECT_EQ(+board.getRankInfo().mirraVipState, 2u);
    EXPECT_EQ(pvp::nameText(board.getRankInfo().name), "me");

    ASSERT_TRUE(deliver(loopservers::bangInfoCommand(own, 3, first)));
    ASSERT_EQ(board.getRankInfoSize(), 3);
    EXPECT_EQ(+board.getRankInfoByIndex(2).charId, 1003u);
    EXPECT_EQ(+board.getRankInfoByIndex(2).leaderBaseId, 3003u);
    EXPECT_EQ(+board.getRankInfoByIndex(2).rank, 3u);
    EXPECT_EQ(+board.getRankInfoByIndex(2).fightPoint, 89997u);
    EXPECT_EQ(+board.getRankInfoByIndex(2).mirraVipState, 3u);
    // Two, because the reply with a count of 0 was announced as well.
    EXPECT_EQ(_signals["board"], 2);

    // A count one past, one byte short, the fixed part short: the board stays.
    const std::vector<uint8_t> kept = boardBytes(board);
    // In turn: a count of 4 with three entries, 239 of the 69 + 3 * 57 = 240 bytes that three
    // need, and 68 of the 69 bytes of the fixed part.
    ASSERT_TRUE(deliver({loopservers::bangInfoCommand(own, 4, first),
                         loopservers::bangInfoCommand(own, 3, first, 69 + 3 * 57 - 1),
                         loopservers::bangInfoCommand(own, 0, {}, 68)}));
    EXPECT_EQ(boardBytes(board), kept);
    EXPECT_EQ(_signals["board"], 2);

    // A second board replaces every entry; nothing is merged.
    std::vector<loopservers::PvpBangEntry> second(1, first[0]);
    // A new id, so that an entry kept from the first board, 1001 for example, could not pass for
    // this one.
    second[0].charId = 2001;
    ASSERT_TRUE(deliver(loopservers::bangInfoCommand(own, 1, second)));
    ASSERT_EQ(board.getRankInfoSize(), 1);
    EXPECT_EQ(+board.getRankInfoByIndex(0).charId, 2001u);
}

// Fills a board of its own by a direct call, without the gateway, because only then can the
// address of the record be chosen. Every field holds different bytes, so a wrong offset or byte
// order shows.
TEST_F(PvpUserCmdHandlerTest, BoardFieldsReadRightFromAnUnalignedBuffer) {
    loopservers::PvpBangEntry e;
    e.charId = 0x1122334455667788ull;
    e.leaderBaseId = 0xA1A2A3A4u;
    e.rank = 0x01020304u;
    e.fightPoint = 0x05060708u;
    e.mirraVipState = 0x090A0B0Cu;
    const Bytes body = loopservers::bangInfoCommand(e, 1, {e});
    // One byte longer than the reply, so the record can begin at offset 1. The vector's storage
    // begins at an aligned address, which makes that one odd.
    std::vector<uint8_t> buffer(body.size() + 1);
    std::memcpy(buffer.data() + 1, body.data(), body.size());  // odd address
    RankData board;
    // The length goes along with the pointer, since the record alone cannot tell how many bytes of
    // entries follow it.
    ASSERT_TRUE(board.initDefaultData(reinterpret_cast<const Cmd::stRetPvpBangInfo*>(buffer.data() + 1),
                                      body.size()));
    // The own entry and the single counted one were built from the same values, so one list of
    // checks serves both offsets.
    for (const Cmd::PvpBangData* entry : {&board.getRankInfo(), &board.getRankInfoByIndex(0)}) {
        EXPECT_EQ(+entry->charId, 0x1122334455667788ull);
        EXPECT_EQ(+entry->leaderBaseId, 0xA1A2A3A4u);
        EXPECT_EQ(+entry->rank, 0x01020304u);
        EXPECT_EQ(+entry->fightPoint, 0x05060708u);
        EXPECT_EQ(+entry->mirraVipState, 0x090A0B0Cu);
    }
}

TEST_F(PvpUserCmdHandlerTest, LineUpsAndTheCardDetailReachTheArenaScreens) {
    // The challenge screen on stage shows the opponent's line-up.
    auto* challenge = ZovTest::make<recording::PvpMatchListBattle>();
    ASSERT_NE(challenge, nullptr);
    // No parent holds this panel, so the test keeps it alive itself until the release at the end.
    // onEnter is called by hand in place of a scene, and from then on the panel listens.
    challenge->retain();
    challenge->onEnter();
    // Three replies, two ways: the opponent's line-up reaches the challenge panel, while the
    // ranked team and the card detail go to the arena screens, here the recorder.
    ASSERT_TRUE(deliver({loopservers::matchPlayerInfoCommand(71, "foe", 15, 40, team(3101, 7700)),
                         loopservers::pvpTeamInfoCommand(72, "ace", 2, team(3201, 9100), team(3301, 9200)),
                         loopservers::cardDetailCommand()}));
    ASSERT_EQ(challenge->getOpponentTeams().size(), 1u);
    const Cmd::stRetMatchPlayerInfo foe = challenge->getOpponentTeams()[0];
    EXPECT_EQ(+foe.charId, 71u);
    EXPECT_EQ(pvp::nameText(foe.name), "foe");
    EXPECT_EQ(+foe.rank, 15u);
    EXPECT_EQ(+foe.level, 40u);
    EXPECT_EQ(+foe.team.heroes[1].baseId, 3102u);
    EXPECT_EQ(+foe.team.heroes[1].star, 2u);
    EXPECT_EQ(+foe.team.fightPoint, 7700u);
    ASSERT_EQ(_screens.rankTeams.size(), 1u);
    const Cmd::stRetPvpTeamInfo& ace = _screens.rankTeams[0];
    EXPECT_EQ(+ace.charId, 72u);
    EXPECT_EQ(+ace.rank, 2u);
    // Attack and defence start from different base ids, 3201 and 3301, so a mix-up would show. The
    // last hero of the defence is 3301 + 3 = 3304.
    EXPECT_EQ(+ace.attack.heroes[0].baseId, 3201u);
    EXPECT_EQ(+ace.defence.heroes[3].baseId, 3304u);
    EXPECT_EQ(+ace.defence.fightPoint, 9200u);
    EXPECT_EQ(+ace.defence.leaderBaseId, 3301u);
    ASSERT_EQ(_screens.heroDetails.size(), 1u);
    const Bytes card = loopservers::cardDetailCommand();
    // The card is what follows the 10 bytes of the header: 10 + 326 = 336, the size registered for
    // 2204.
    EXPECT_EQ(0, std::memcmp(_screens.heroDetails[0].card, card.data() + 10, 326));

    // One byte short: nothing handed on.
    ASSERT_TRUE(
        deliver({loopservers::matchPlayerInfoCommand(71, "foe", 15, 40, team(3101, 7700), 130),
                 loopservers::pvpTeamInfoCommand(72, "ace", 2, team(3201, 9100), team(3301, 9200), 198),
                 loopservers::cardDetailCommand(335)}));
    // The replies had 130 of 131, 198 of 199 and 335 of 336 bytes, so each list still holds just
    // the entry from the first delivery.
    EXPECT_EQ(challenge->getOpponentTeams().size(), 1u);
    EXPECT_EQ(_screens.rankTeams.size(), 1u);
    EXPECT_EQ(_screens.heroDetails.size(), 1u);

    // Off stage it no longer listens.
    challenge->onExit();
    // Complete this time, so only the ended listening can keep it from the panel.
    ASSERT_TRUE(deliver(loopservers::matchPlayerInfoCommand(73, "next", 16, 41, team(3101, 7800))));
    EXPECT_EQ(challenge->getOpponentTeams().size(), 1u);
    challenge->release();
}

TEST_F(PvpUserCmdHandlerTest, ShellShowsTheCardDetailOnTheTopLayer) {
    // Replaces the recorder from SetUp, so the reply runs through the shell's own screens.
    app::installArenaScreens();
    // A panel left over from before would let the look-up below succeed without this reply.
    GuiManager::instance()->removePanel(HeroInfoPanel::msClassTypeName);
    ASSERT_TRUE(deliver(loopservers::cardDetailCommand()));
    auto* panel =
        dynamic_cast<HeroInfoPanel*>(GuiManager::instance()->getPanel(HeroInfoPanel::msClassTypeName));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getParent(), top());
    // Centred: the panel's middle is its anchor, and that point lies at half the layer's width and
    // height.
    EXPECT_EQ(panel->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    const engine::Size& size = top()->getContentSize();
    EXPECT_EQ(panel->getPosition(), engine::Vec2(size.width / 2, size.height / 2));
    const Bytes card = loopservers::cardDetailCommand();
    EXPECT_EQ(0, std::memcmp(panel->getOtherCard(), card.data() + 10, 326));
    // The manager outlives this test, so the panel is taken out by hand.
    GuiManager::instance()->removePanel(HeroInfoPanel::msClassTypeName);
}

TEST_F(PvpUserCmdHandlerTest, PanelsOnScreenFollowTheStoresAndStopWhenTheyLeave) {
    auto* home = ZovTest::make<RecordingPvpMain>();
    auto* list = ZovTest::make<RecordingPvpMatchList>();
    auto* board = ZovTest::make<RecordingPvpRandLayer>();
    ASSERT_TRUE(home != nullptr && list != nullptr && board != nullptr);
    const std::vector<engine::Node*> panels = {home, list, board};
    // Without a parent the panels need a retain to live on, and onEnter by hand to begin
    // listening.
    for (engine::Node* panel : panels) {
        panel->retain();
        panel->onEnter();
    }
    loopservers::PvpBangEntry own;
    own.rank = 9;
    // One reply for each signal the panels follow, kept in a variable so the very same bytes can
    // be sent again once the panels have left.
    const std::vector<Bytes> replies = {
        loopservers::pvpInfoCommand(88), loopservers::matchPlayerCommand(1, {}),
        loopservers::pvpLogCommand(0, {}), loopservers::battleColdTimeCommand(30),
        loopservers::bangInfoCommand(own, 0, {})};
    ASSERT_TRUE(deliver(replies));
    EXPECT_EQ(home->ranks, std::vector<int>{88});
    // Entering gives one call, the opponents two, the reports two and the cooldown one: 1 + 2 + 2
    // + 1 = 6, the number that must still stand after the panels have left.
    EXPECT_EQ(list->getCalls(), (std::vector<std::string>{"refreshView", "refreshView", "loadDataFinish",
                                                          "refreshView", "loadDataFinish", "refreshView"}))
        << "entering redraws; opponents and reports end the wait; a cooldown only redraws";
    EXPECT_EQ(board->updates, 1);

    for (engine::Node* panel : panels) {
        panel->onExit();
    }
    // The stores still take these replies; it is only the panels that must no longer hear of them.
    ASSERT_TRUE(deliver(replies));
    EXPECT_EQ(home->ranks.size(), 1u);
    EXPECT_EQ(list->getCalls().size(), 6u);
    EXPECT_EQ(board->updates, 1);
    for (engine::Node* panel : panels) {
        panel->release();
    }
}

TEST_F(PvpUserCmdHandlerTest, StartNoticeTwiceInOneInterludeSendsOneBattleWithTheLatestOpponent) {
    // A fresh store has the flag set, and the start notices below clear it.
    ASSERT_TRUE(match().getInPvpMatch());
    // Kind 9 starts the battle. Both notices come in one delivery, so the second finds the
    // interlude of the first still up and must update it instead of adding another.
    ASSERT_TRUE(deliver(
        {loopservers::serverNotifyCommand(9, 41, 0x0203), loopservers::serverNotifyCommand(9, 42, 0x0305)}));
    EXPECT_FALSE(match().getInPvpMatch());
    const std::vector<engine::Node*>& children = top()->getChildren();
    // Counted by hand, because getChildByTag gives a single child and would not reveal a second
    // cover.
    EXPECT_EQ(std::count_if(children.begin(), children.end(),
                            [](const engine::Node* n) { return n->getTag() == TopUILayer::kCoverTag; }),
              1)
        << "one interlude";
    // Half a second on the director's clock is enough for the request to go out. The three seconds
    // and the pumping after it give a second request time to appear.
    advance(0.5f);
    ASSERT_FALSE(waitForSent(rob::kReqPvpBattle).empty());
    advance(3.0f);
    pumpFor(100);
    const std::vector<Bytes> battles = sent(rob::kReqPvpBattle);
    ASSERT_EQ(battles.size(), 1u) << "one interlude, one battle request";
    // The opponent is 42 from the later notice, and 0x0305 is cut to its low byte 0x05, which
    // stands at byte 18, right behind the id in bytes 10 to 17.
    expectSameRecord(battles[0], rob::reqPvpBattle(42, 0x05, fixedClock()), "2190");
    EXPECT_EQ(battles[0][18], 0x05) << "the low byte of the latest value";

    // The flag is clear: a refusal now is ignored.
    ASSERT_TRUE(deliver(loopservers::serverNotifyCommand(6, 42, 0)));
    EXPECT_TRUE(_screens.hints.empty());

    // Once the list set it again, a refusal clears the interlude and opens the popup.
    match().setInPvpMatch(true);
    // Started directly and not through a notice of kind 9, which would have cleared the flag set
    // just above.
    GuiManager::instance()->startPvpSceneReplace(43, 1);
    // Makes sure there is a cover, so that its absence after the refusal means something.
    ASSERT_NE(top()->getChildByTag(TopUILayer::kCoverTag), nullptr);
    ASSERT_TRUE(deliver(loopservers::serverNotifyCommand(5, 43, 0)));
    ASSERT_EQ(_screens.hints.size(), 1u);
    EXPECT_EQ(_screens.hints[0], (std::pair<int, uint64_t>(5, 43)));
    EXPECT_EQ(top()->getChildByTag(TopUILayer::kCoverTag), nullptr);
    // A refusal leaves the flag set, unlike a start.
    EXPECT_TRUE(match().getInPvpMatch());

    // One byte short: nothing.
    ASSERT_TRUE(deliver(
        {loopservers::serverNotifyCommand(7, 44, 0, 25), loopservers::serverNotifyCommand(9, 44, 0, 25)}));
    // Both notices had 25 of 26 bytes. A complete one of kind 9 would have cleared the flag
    // checked next.
    EXPECT_EQ(_screens.hints.size(), 1u);
    EXPECT_TRUE(match().getInPvpMatch());
}

TEST_F(PvpUserCmdHandlerTest, ResultsBecomeTheirBattleActionsWithOrderAndTimeZero) {
    RecordingSink sink;
    BattleControl* control = BattleControl::instance();
    // The sink takes the place of the battle's own queue, so the actions are kept for inspection
    // and none opens a panel.
    control->setActionSink(&sink);
    // The clean state belongs to the game scene, so one has to exist before the replies come.
    control->createSceneMap(3);
    ASSERT_EQ(control->getGameScene()->getCleanState(), GameScene::CleanRunning);

    loopservers::PvpResult result;
    result.win = 1;
    result.oldRank = 200;
    result.newRank = 150;
    result.oldGroup = 3;
    result.newGroup = 4;
    result.placesNeeded = 12;
    result.follow = 1;
    std::vector<Bytes> replies = {loopservers::pvpResultCommand(result),
                                  loopservers::pvpHighRankRewardCommand(150, 300, 0xDEAD, 4, 1),
                                  loopservers::pvpHighGroupRewardCommand(4, 500)};
    // Bytes 2-9 as a server sends them: the copy zeroes them.
    for (Bytes& reply : replies) {
        // Fills the header's order and time with 0xF2 to 0xF9. None of these is zero, so a copy
        // that kept even one of them would differ.
        for (size_t i = 2; i < 10; ++i) {
            reply[i] = static_cast<uint8_t>(0xF0 + i);
        }
    }
    // One byte short first: nothing pushed, the battle still running.
    ASSERT_TRUE(deliver({loopservers::pvpResultCommand(result, 31),
                         loopservers::pvpHighRankRewardCommand(1, 1, 1, 1, 1, 26),
                         loopservers::pvpHighGroupRewardCommand(1, 1, 17)}));
    EXPECT_TRUE(sink.actions.empty());
    EXPECT_EQ(control->getGameScene()->getCleanState(), GameScene::CleanRunning);

    ASSERT_TRUE(deliver(replies));
    // Read after all three replies: the short ones left the state at running, the complete ones
    // moved it on.
    EXPECT_EQ(control->getGameScene()->getCleanState(), GameScene::CleanAnswered);
    ASSERT_EQ(sink.actions.size(), 3u);
    // Types and names follow the order of the replies, and the sizes are the full lengths
    // registered for 2200, 2198 and 2199.
    const struct {
        uint32_t type;
        const char* name;
        size_t size;
    } expected[] = {{1027, "stPvpEnd", 32}, {1028, "stPvpHighRank", 27}, {1029, "stPvpHighGroup", 18}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(sink.actions[i]->getType(), expected[i].type);
        EXPECT_EQ(sink.actions[i]->getName(), expected[i].name);
        // The reply as sent still holds the bytes filled in above, so the expected copy has 2 to 9
        // zeroed; all the rest must match it byte for byte.
        Bytes want = replies[i];
        std::fill(want.begin() + 2, want.begin() + 10, 0);
        Bytes kept;
        // Each action class has its own record behind data(), hence the three casts. An action of
        // any other class leaves kept empty and fails the size check.
        if (auto* end = dynamic_cast<stPvpEnd*>(sink.actions[i].get())) {
            kept.assign(end->data().bytes().begin(), end->data().bytes().end());
        } else if (auto* high = dynamic_cast<stPvpHighRank*>(sink.actions[i].get())) {
            kept.assign(high->data().bytes().begin(), high->data().bytes().end());
        } else if (auto* group = dynamic_cast<stPvpHighGroup*>(sink.actions[i].get())) {
            kept.assign(group->data().bytes().begin(), group->data().bytes().end());
        }
        ASSERT_EQ(kept.size(), expected[i].size);
        EXPECT_EQ(kept, want);
    }
    const auto* end = dynamic_cast<stPvpEnd*>(sink.actions[0].get());
    ASSERT_NE(end, nullptr);
    EXPECT_TRUE(end->isWin());
    // secondRank gives the new rank, 150, not the old one of 200.
    EXPECT_EQ(end->secondRank(), 150u);
    EXPECT_EQ(end->placesToNextGroup(), 12u);
    EXPECT_TRUE(end->followUp());
}

}  // namespace
