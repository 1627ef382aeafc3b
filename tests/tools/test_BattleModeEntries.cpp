// Each mode's own entry and answer in the gateway's battle mode, on the battle
// fixture's files, byte for byte: the guild dungeon's union_join_copy, Dav
// Ozedi's StartChibiBattle, the arena's 2190 and the rob's 2229 each answered
// with their acknowledgement, 2037 and the map; the rob's result 2230, the solo
// challenge's copy.QianLiReward and the arena's 2200 by the entry; a castle-war
// attack fought by the gateway and answered with the fight and the cooldown;
// the season's StartBattle answered over the gateway's link with 2037 and the
// map, its result with the season's verdict and figures, a challenge the
// season does not allow with its refusal; and an entry naming another battle
// left unanswered.
#include <arpa/inet.h>
#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "BattleMode.h"
#include "CrossServerBattle.pb.h"
#include "GameScene.h"
#include "HeadlessBattleDriver.h"
#include "LinkPeer.h"
#include "ReplayScripts.h"
#include "copy.pb.h"
#include "massive.pb.h"
#include "support/TempDir.h"
#include "union_fb.pb.h"

namespace {

using loopservers::BattleMode;
using loopservers::BattleSettings;
using loopservers::Bytes;

template <class Map>
Map fixture(const std::string& file) {
    std::ifstream in(std::string(ZOV_BATTLE_DATA) + "/" + file);
    std::ostringstream text;
    text << in.rdbuf();
    Map map;
    EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(text.str(), &map)) << file;
    return map;
}

class FixedClock : public BattleClock {
  public:
    time_point now() const override { return time_point(std::chrono::seconds(1700000000)); }
};

// The battle played at once in auto mode, as the client plays it.
template <class Map>
battle::ReqLeaveMap playAuto(const Map& map) {
    FixedClock clock;
    BattleSender none;
    loopservers::ReplayScripts scripts(ZOV_BATTLE_DATA);
    std::string error;
    EXPECT_TRUE(scripts.load(error)) << error;
    GameScene scene(map.mapid(), &clock, &scripts);
    scripts.attachBattle(&scene);
    scene.setSender(&none);
    HeadlessBattleDriver driver(scene);
    scene.initWithMapData(map);
    scene.setPlayerAutoMode(1);
    driver.run();
    scripts.attachBattle(nullptr);
    return scene.getStoredResult();
}

// A command body written out byte by byte: the 10-byte header with its id,
// then the fields.
Bytes header(uint16_t id, size_t size) {
    Bytes body(size, 0);
    body[0] = static_cast<uint8_t>(id & 0xFF);
    body[1] = static_cast<uint8_t>(id >> 8);
    return body;
}
void put(Bytes& body, size_t at, uint64_t value, size_t width) {
    for (size_t i = 0; i < width; ++i) {
        body[at + i] = static_cast<uint8_t>(value >> (8 * i));
    }
}

// A 2134 of the message as the gateway frames it: the header, the type name
// in 33 bytes, the length, the message.
Bytes carrying(const google::protobuf::Message& message) {
    const std::string name = message.GetTypeName();
    const std::string bytes = message.SerializeAsString();
    Bytes body = header(2134, 47 + bytes.size());
    std::copy(name.begin(), name.end(), body.begin() + 10);
    put(body, 43, bytes.size(), 4);
    std::copy(bytes.begin(), bytes.end(), body.begin() + 47);
    return body;
}

Bytes mapScreen(uint32_t map) {
    Bytes body = header(2037, 14);
    put(body, 10, map, 4);
    return body;
}

Bytes connectResult(massive::CommNetConnectRet::Result result) {
    massive::CommNetConnectRet ret;
    ret.set_result(result);
    return carrying(ret);
}

// A client's link to the gateway: the version and the log-in under the
// initial key, then the session key both ways; the log-in's answer read and
// set aside.
class GatewayLink {
  public:
    GatewayLink(uint16_t port, const loopservers::Config& config) {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) {
            return;
        }
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            ::close(fd);
            return;
        }
        _link = std::make_unique<linkpeer::Connection>(fd);
        _link->in().useInitialKey();
        _link->out().useInitialKey();
        if (!_link->sendCommands({loopservers::commandBody(1, 14)}) ||
            !_link->sendCommands({loopservers::commandBody(2, 70)})) {
            _link.reset();
            return;
        }
        _link->in().useSessionKey(config.sessionKey);
        _link->out().useSessionKey(config.sessionKey);
        // The log-in's answer: the time, its sync, the main record.
        if (commands(3, 5000).size() < 3) {
            _link.reset();
        }
    }
    bool ok() const { return _link != nullptr; }
    // Sends one command and returns the commands that came back, as many as
    // awaited or those that came within the time.
    std::vector<Bytes> ask(const Bytes& body, size_t awaited, int timeoutMs) {
        if (!_link || !_link->sendCommands({body}, false)) {
            return {};
        }
        return commands(awaited, timeoutMs);
    }

  private:
    // The commands received, the cipher's pads (each body's own empty
    // packet) left out.
    std::vector<Bytes> commands(size_t awaited, int timeoutMs) {
        std::vector<Bytes> got;
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (got.size() < awaited && std::chrono::steady_clock::now() < until) {
            for (const linkpeer::Packet& packet : _link->readPackets(1, 50)) {
                if (packet.body.size() >= 10) {
                    got.push_back(packet.body);
                }
            }
        }
        return got;
    }
    std::unique_ptr<linkpeer::Connection> _link;
};

BattleSettings withData() {
    BattleSettings settings;
    settings.dataDir = ZOV_BATTLE_DATA;
    settings.robItem = 900;
    settings.castleCooldown = 3;
    return settings;
}

class BattleModeEntriesTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        std::string error;
        ASSERT_TRUE(loopservers::loadBattleData(ZOV_BATTLE_DATA, error)) << error;
    }
};

TEST_F(BattleModeEntriesTest, EachModesEntryIsAnsweredWithItsAcknowledgementAndTheMap) {
    const auto guild = fixture<msg::RefreshMapData>("stage108.txt");
    const auto chibi = fixture<msg::RefreshPvpMapData>("stage999997.txt");
    const auto arena = fixture<msg::RefreshPvpMapData>("arena301.txt");
    const auto rob = fixture<msg::RefreshPvpMapData>("rob303.txt");

    union_fb::union_join_copy join;
    join.set_id(0x100000007ull);
    join.set_level_id(108);
    union_fb::union_join_copy joined = join;
    joined.set_ret(0);
    battle::StartChibiBattle start;
    msg::t_BattleCardData* card = start.add_team();
    card->set_thisid(501);
    card->set_posx(3);
    card->set_posy(1);
    start.set_mapid(4);
    start.set_client_time(1700000000);
    Bytes pvp = header(2190, 23);
    put(pvp, 10, 77, 8);
    pvp[18] = 1;
    put(pvp, 19, 1700000000, 4);
    Bytes robbing = header(2229, 22);
    put(robbing, 10, 77, 8);
    put(robbing, 18, 1700000000, 4);
    struct Case {
        const char* name;
        bool pvp;
        Bytes entry;
        std::vector<Bytes> answers;
        const char* note;
    };
    const Case cases[] = {
        {"guild dungeon",
         false,
         carrying(join),
         {carrying(joined), mapScreen(108), carrying(guild)},
         "guild dungeon level 108 entered"},
        {"Dav Ozedi",
         true,
         carrying(start),
         {connectResult(massive::CommNetConnectRet::ENTER_BATTLE_CHIBI), mapScreen(999997), carrying(chibi)},
         "Dav Ozedi stage 4 with 1 card(s) entered"},
        {"arena",
         true,
         pvp,
         {connectResult(massive::CommNetConnectRet::ENTER_BATTLE_PVP), mapScreen(301), carrying(arena)},
         "arena fight against 77 entered"},
        {"rob",
         true,
         robbing,
         {connectResult(massive::CommNetConnectRet::ENTER_BATTLE_ROB), mapScreen(303), carrying(rob)},
         "rob of 77 entered"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BattleMode mode(withData());
        if (c.name == std::string("guild dungeon")) {
            mode.setMap(guild);
        } else {
            mode.setPvpMap(c.name == std::string("Dav Ozedi") ? chibi
                           : c.name == std::string("arena")   ? arena
                                                              : rob);
        }
        EXPECT_EQ(c.answers, mode.answer(c.entry));
        const std::vector<std::string> notes = mode.notes();
        EXPECT_NE(std::find(notes.begin(), notes.end(), c.note), notes.end());
    }
}

TEST_F(BattleModeEntriesTest, AnEntryForAnotherBattleIsNotAnswered) {
    const auto rob = fixture<msg::RefreshPvpMapData>("rob303.txt");
    const auto guild = fixture<msg::RefreshMapData>("stage108.txt");
    Bytes otherTarget = header(2229, 22);
    put(otherTarget, 10, 78, 8);
    Bytes shortRob = header(2229, 21);
    put(shortRob, 10, 77, 8);
    union_fb::union_join_copy otherLevel;
    otherLevel.set_level_id(107);
    battle::AttackEnemy otherEnemy;
    otherEnemy.mutable_enemy()->set_enemyid(78);
    struct Case {
        const char* name;
        bool pvp;
        Bytes entry;
        const char* note;
    };
    const Case cases[] = {
        {"another target", true, otherTarget, "rob of 78 refused: not this battle's opponent"},
        {"a short 2229", true, shortRob, "short 2229 of 21 bytes"},
        {"another level", false, carrying(otherLevel),
         "guild dungeon level 107 refused: not this battle's map"},
        {"a castle attack on another enemy", true, carrying(otherEnemy),
         "castle-war attack on 78 refused: not this battle's enemy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BattleMode mode(withData());
        if (c.pvp) {
            mode.setPvpMap(rob);
        } else {
            mode.setMap(guild);
        }
        EXPECT_TRUE(mode.answer(c.entry).empty());
        const std::vector<std::string> notes = mode.notes();
        EXPECT_NE(std::find(notes.begin(), notes.end(), c.note), notes.end()) << notes.back();
    }
}

TEST_F(BattleModeEntriesTest, TheResultIsAnsweredAsTheEntrysMode) {
    // The rob's 2230: won, the fragment and the flipped card, the three other
    // cards, the target, no pursuit items; the arena's 2200 on the same map
    // entered by 2190.
    const auto rob = fixture<msg::RefreshPvpMapData>("rob303.txt");
    const battle::ReqLeaveMap robbed = playAuto(rob);
    ASSERT_TRUE(robbed.win());
    Bytes robbing = header(2229, 22);
    put(robbing, 10, 77, 8);
    Bytes pvp = header(2190, 23);
    put(pvp, 10, 77, 8);
    Bytes robResult = header(2230, 63);
    robResult[10] = 1;
    put(robResult, 17, 900, 4);
    put(robResult, 21, 900, 4);
    put(robResult, 25, 1, 4);
    for (size_t other = 0; other < 3; ++other) {
        put(robResult, 29 + 8 * other, 900, 4);
        put(robResult, 33 + 8 * other, 1, 4);
    }
    put(robResult, 53, 77, 8);
    Bytes arenaResult = header(2200, 32);
    arenaResult[10] = 1;
    for (const auto& [entry, answer] : {std::pair<Bytes, Bytes>{robbing, robResult}, {pvp, arenaResult}}) {
        SCOPED_TRACE(loopservers::commandId(entry));
        BattleMode mode(withData());
        mode.setPvpMap(rob);
        ASSERT_EQ(3u, mode.answer(entry).size());
        EXPECT_EQ(std::vector<Bytes>{answer}, mode.answer(carrying(robbed)));
    }

    // The solo challenge's stage: copy.QianLiReward with the stage, its stars
    // and the picked items.
    const auto solo = fixture<msg::RefreshMapData>("solo401.txt");
    const battle::ReqLeaveMap fought = playAuto(solo);
    ASSERT_TRUE(fought.win());
    BattleMode mode(withData());
    mode.setMap(solo);
    Bytes entry = header(2036, 18);
    put(entry, 10, 401, 4);
    ASSERT_EQ(3u, mode.answer(entry).size());
    copy::QianLiReward reward;
    reward.mutable_data()->set_mapid(401);
    reward.mutable_data()->set_star(3);
    reward.mutable_data()->set_getthree(false);
    for (const msg::t_NpcDropData& item : fought.pick_items()) {
        copy::QianLiRewardItem* won = reward.add_items();
        won->set_objid(item.objid());
        won->set_objnum(item.objnum());
    }
    reward.set_is_double(false);
    EXPECT_EQ(std::vector<Bytes>{carrying(reward)}, mode.answer(carrying(fought)));
}

// csvrBattle.StartBattle written out byte by byte: the 2134 with its type
// name, the enemy id (field 1) and, in a reply, the refusal (field 2).
Bytes startBattle(uint64_t enemy, uint8_t ret = 0) {
    Bytes message = {0x08};
    for (; enemy >= 0x80; enemy >>= 7) {
        message.push_back(static_cast<uint8_t>(0x80 | (enemy & 0x7F)));
    }
    message.push_back(static_cast<uint8_t>(enemy));
    if (ret != 0) {
        message.push_back(0x10);
        message.push_back(ret);
    }
    Bytes body = header(2134, 47);
    const std::string name = "csvrBattle.StartBattle";
    std::copy(name.begin(), name.end(), body.begin() + 10);
    put(body, 43, message.size(), 4);
    body.insert(body.end(), message.begin(), message.end());
    return body;
}

TEST_F(BattleModeEntriesTest, TheSeasonsChallengeIsAnsweredOverTheLinkWithTheMapAndTheSeasonsVerdict) {
    const auto season = fixture<msg::RefreshPvpMapData>("season302.txt");
    ASSERT_EQ(300001u, season.enemyid());
    // As the opponent detail's challenge sends it: the sample world's first
    // season opponent.
    const Bytes challenge = startBattle(300001);
    csvrBattle::StartBattle asked;
    asked.set_enemyid(300001);
    ASSERT_EQ(carrying(asked), challenge);

    BattleSettings settings = withData();
    settings.mapFile = std::string(ZOV_BATTLE_DATA) + "/season302.txt";
    settings.seasonFile = std::string(ZOV_SOURCE_DIR) + "/assets/sample/world/season.txt";
    settings.seasonScore = 25;
    BattleMode mode(settings);
    std::string error;
    ASSERT_TRUE(mode.load(error)) << error;
    loopservers::Config config;
    config.heartbeatMs = 0;
    loopservers::Gateway gateway(config);
    gateway.setResponder(&mode);
    ASSERT_TRUE(gateway.ok());
    gateway.start();
    GatewayLink link(gateway.port(), config);
    ASSERT_TRUE(link.ok());

    // Accepted: no reply of its own, the map screen of the season map and the map.
    EXPECT_EQ((std::vector<Bytes>{mapScreen(302), carrying(season)}), link.ask(challenge, 2, 5000));

    // Won: the season's points, the score before them (season.txt: 320) and
    // the opponent's rewards as the season lists them, its duplicate id too.
    const battle::ReqLeaveMap fought = playAuto(season);
    ASSERT_TRUE(fought.win());
    csvrBattle::BattleResult verdict;
    verdict.set_iswin(true);
    verdict.set_score(25);
    verdict.set_current_score(320);
    for (const auto& [id, count] :
         {std::pair<uint32_t, uint32_t>{900, 20}, {901, 2}, {902, 1}, {903, 5}, {900, 9}}) {
        csvrBattle::AwardInfo* item = verdict.add_items();
        item->set_itemid(id);
        item->set_num(count);
    }
    verdict.set_enemyid(300001);
    EXPECT_EQ(std::vector<Bytes>{carrying(verdict)}, link.ask(carrying(fought), 1, 30000));
    gateway.setResponder(nullptr);
    gateway.stop();
    const std::vector<std::string> notes = mode.notes();
    for (const char* note :
         {"season fight against 300001 entered", "result: pass", "answer: csvrBattle.BattleResult",
          "season result: won 1, score 25, current score 320, items "
          "[900x20,901x2,902x1,903x5,900x9]"}) {
        EXPECT_NE(std::find(notes.begin(), notes.end(), note), notes.end()) << note;
    }
}

TEST_F(BattleModeEntriesTest, AChallengeTheSeasonDoesNotAllowIsRefusedWithItsReason) {
    auto season = fixture<msg::RefreshPvpMapData>("season302.txt");
    csvrBattle::BattleMainInfo world;
    {
        std::ifstream in(std::string(ZOV_SOURCE_DIR) + "/assets/sample/world/season.txt");
        std::ostringstream text;
        text << in.rdbuf();
        ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(text.str(), &world));
    }
    csvrBattle::BattleMainInfo closed = world;
    closed.set_isopen(false);
    csvrBattle::BattleMainInfo spent = world;
    spent.set_left_num(0);
    struct Case {
        const char* name;
        uint64_t mapEnemy;  // the season map's opponent
        uint64_t challenged;
        const csvrBattle::BattleMainInfo* season;
        uint8_t ret;
    };
    const Case cases[] = {
        {"another opponent than the map's", 300001, 300002, &world, 2},
        {"an opponent the season does not list", 77, 77, &world, 2},
        {"an opponent already beaten", 300003, 300003, &world, 1},
        {"a season closed", 300001, 300001, &closed, 3},
        {"no fights left", 300001, 300001, &spent, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        season.set_enemyid(c.mapEnemy);
        BattleMode mode(withData());
        mode.setPvpMap(season);
        mode.setSeason(*c.season);
        // StartBattle with the opponent and the reason.
        EXPECT_EQ(std::vector<Bytes>{startBattle(c.challenged, c.ret)},
                  mode.answer(startBattle(c.challenged)));
        const std::vector<std::string> notes = mode.notes();
        const std::string note =
            "season fight against " + std::to_string(c.challenged) + " refused: ret " + std::to_string(c.ret);
        EXPECT_NE(std::find(notes.begin(), notes.end(), note), notes.end())
            << (notes.empty() ? "no note" : notes.back());
    }
}

TEST_F(BattleModeEntriesTest, ACastleWarAttackIsFoughtByTheGatewayAndAnsweredWithItsPopups) {
    const auto castle = fixture<msg::RefreshPvpMapData>("castle304.txt");
    BattleMode mode(withData());
    mode.setPvpMap(castle);
    battle::AttackEnemy attack;
    attack.mutable_enemy()->set_enemyid(66);
    attack.mutable_enemy()->set_name("north gate");
    attack.mutable_enemy()->set_score(12);
    attack.mutable_enemy()->set_resource_num(30);
    const std::vector<Bytes> answers = mode.answer(carrying(attack));
    ASSERT_EQ(3u, answers.size());

    // The fight as the client would have played it with both sides' AI.
    const battle::ReqLeaveMap fought = playAuto(castle);
    ASSERT_TRUE(fought.win());
    battle::AttackEnemy accepted;
    accepted.set_ret(0);
    EXPECT_EQ(carrying(accepted), answers[0]);
    battle::CityBattleAttackRet ret;
    ASSERT_TRUE(ret.ParseFromArray(answers[1].data() + 47, static_cast<int>(answers[1].size() - 47)));
    EXPECT_EQ("battle.CityBattleAttackRet",
              std::string(reinterpret_cast<const char*>(answers[1].data() + 10)));
    EXPECT_EQ(0u, ret.win_result());  // the attacker won
    EXPECT_TRUE(ret.att_or_def());
    EXPECT_EQ(30u, ret.resource_num());
    EXPECT_EQ(12u, ret.score());
    EXPECT_EQ("north gate", ret.enemy_name());
    EXPECT_EQ(6200u, ret.my_fight_point());
    EXPECT_EQ(3900u, ret.enemy_fight_point());
    ASSERT_EQ(2, ret.my_infos_size());
    ASSERT_EQ(2, ret.enemy_infos_size());
    for (const auto& r : fought.battleinfo().data()) {
        std::string l;
        for (const auto& i : r.infos()) l += " " + std::to_string(i.entryid()) + ":" + std::to_string(i.hp());
    }
    // Before: each unit's last HP (per mille of its full HP); after: the
    // fight's last round as its record holds it (the line-up numbered from
    // 1), the beaten side all fallen.
    const auto& last = *fought.battleinfo().data().rbegin();
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(1u, ret.my_infos(i).baseid());
        EXPECT_EQ(castle.atkteam(i).maxhp(), ret.my_infos(i).maxhp());
        EXPECT_EQ(castle.atkteam(i).maxhp() * castle.atkteam(i).lefthp() / 1000, ret.my_infos(i).orign_hp());
        uint64_t now = 0;
        for (const battle::BattleEntryInfo& info : last.infos()) {
            now = info.entryid() == static_cast<uint32_t>(i + 1) ? info.hp() : now;
        }
        EXPECT_GT(now, 0u);
        EXPECT_EQ(now, ret.my_infos(i).now_hp());
        EXPECT_EQ(2001u, ret.enemy_infos(i).baseid());
        EXPECT_EQ(castle.enemy(i).maxhp() * castle.enemy(i).lefthp() / 1000, ret.enemy_infos(i).orign_hp());
        EXPECT_EQ(0u, ret.enemy_infos(i).now_hp());
    }
    EXPECT_EQ(6000u, ret.my_infos(1).orign_hp());     // 750 per mille of 8000
    EXPECT_EQ(2000u, ret.enemy_infos(0).orign_hp());  // 500 per mille of 4000
    battle::AttackCD cooldown;
    cooldown.set_left_atk_time(3);
    EXPECT_EQ(carrying(cooldown), answers[2]);
    const std::vector<std::string> notes = mode.notes();
    EXPECT_NE(std::find(notes.begin(), notes.end(), "result: pass"), notes.end());
    EXPECT_NE(std::find(notes.begin(), notes.end(),
                        "castle-war fight won in " + std::to_string(fought.round()) + " round(s)"),
              notes.end());
}

}  // namespace

// The world run's battle mode: the campaign's stage as its battle map, the
// arena's and the season's maps for their entries (the sample world's
// opponents 魏文长 and 吕奉先), over the gateway's link. The arena list's
// check is answered with the start notice, its challenge, the season's and
// the stage's each with their own map, and each result verified and answered
// on the map of the entry before it.
TEST_F(BattleModeEntriesTest, AWorldRunFightsTheArenasAndTheSeasonsChallengesOnTheirOwnMaps) {
    const std::string arenaFile = std::string(ZOV_SOURCE_DIR) + "/assets/sample/battle/arena301.txt";
    msg::RefreshPvpMapData arena;
    {
        std::ifstream in(arenaFile);
        std::ostringstream text;
        text << in.rdbuf();
        ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(text.str(), &arena));
    }
    ASSERT_EQ(400003u, arena.enemyid());
    const auto season = fixture<msg::RefreshPvpMapData>("season302.txt");
    const auto stage = fixture<msg::RefreshMapData>("stage101.txt");

    BattleSettings settings = withData();
    settings.mapFile = std::string(ZOV_BATTLE_DATA) + "/stage101.txt";
    settings.arenaMapFiles = {arenaFile};
    settings.seasonMapFile = std::string(ZOV_BATTLE_DATA) + "/season302.txt";
    settings.seasonFile = std::string(ZOV_SOURCE_DIR) + "/assets/sample/world/season.txt";
    settings.seasonScore = 25;
    settings.arenaFile = std::string(ZOV_SOURCE_DIR) + "/assets/sample/world/arena.txt";
    BattleMode mode(settings);
    std::string error;
    ASSERT_TRUE(mode.load(error)) << error;
    loopservers::Config config;
    config.heartbeatMs = 0;
    loopservers::Gateway gateway(config);
    gateway.setResponder(&mode);
    ASSERT_TRUE(gateway.ok());
    gateway.start();
    GatewayLink link(gateway.port(), config);
    ASSERT_TRUE(link.ok());

    // The opponent row's fight button: 2191 on 魏文长, no challenge bought;
    // answered 2033: kind 9 (start), the opponent, the arena kind 1.
    Bytes check = header(2191, 19);
    put(check, 10, 400003, 8);
    Bytes notice = header(2033, 26);
    put(notice, 10, 9, 4);
    put(notice, 14, 400003, 8);
    put(notice, 22, 1, 4);
    EXPECT_EQ(std::vector<Bytes>{notice}, link.ask(check, 1, 5000));
    // Another opponent has no map: no notice.
    Bytes other = header(2191, 19);
    put(other, 10, 400001, 8);
    EXPECT_TRUE(link.ask(other, 1, 300).empty());

    // The interlude's 2190 with the notice's kind: the arena's connect
    // result, 2037 of map 301 and the arena's map; the win answered 2200.
    Bytes challenge = header(2190, 23);
    put(challenge, 10, 400003, 8);
    challenge[18] = 1;
    put(challenge, 19, 1700000000, 4);
    EXPECT_EQ((std::vector<Bytes>{connectResult(massive::CommNetConnectRet::ENTER_BATTLE_PVP), mapScreen(301),
                                  carrying(arena)}),
              link.ask(challenge, 3, 5000));
    const battle::ReqLeaveMap arenaFought = playAuto(arena);
    ASSERT_TRUE(arenaFought.win());
    // The world's ranks: the player's own 4 before and after, 魏文长 at 21
    // being placed below; the own group 2 before and after; no new best, so
    // nothing follows.
    Bytes arenaResult = header(2200, 32);
    arenaResult[10] = 1;
    put(arenaResult, 11, 4, 4);
    put(arenaResult, 15, 4, 4);
    put(arenaResult, 19, 2, 4);
    put(arenaResult, 23, 2, 4);
    EXPECT_EQ(std::vector<Bytes>{arenaResult}, link.ask(carrying(arenaFought), 1, 30000));

    // The season's challenge of 吕奉先: 2037 of map 302 and the season's map;
    // the win answered with the season's figures.
    EXPECT_EQ((std::vector<Bytes>{mapScreen(302), carrying(season)}), link.ask(startBattle(300001), 2, 5000));
    const battle::ReqLeaveMap seasonFought = playAuto(season);
    ASSERT_TRUE(seasonFought.win());
    csvrBattle::BattleResult verdict;
    verdict.set_iswin(true);
    verdict.set_score(25);
    verdict.set_current_score(320);
    for (const auto& [id, count] :
         {std::pair<uint32_t, uint32_t>{900, 20}, {901, 2}, {902, 1}, {903, 5}, {900, 9}}) {
        csvrBattle::AwardInfo* item = verdict.add_items();
        item->set_itemid(id);
        item->set_num(count);
    }
    verdict.set_enemyid(300001);
    EXPECT_EQ(std::vector<Bytes>{carrying(verdict)}, link.ask(carrying(seasonFought), 1, 30000));

    // The campaign's stage still enters on the battle map after them.
    Bytes entry = header(2036, 18);
    put(entry, 10, 101, 4);
    put(entry, 14, 1700000000, 4);
    EXPECT_EQ((std::vector<Bytes>{mapScreen(101), carrying(stage),
                                  connectResult(massive::CommNetConnectRet::REQ_INTO_MAP)}),
              link.ask(entry, 3, 5000));
    gateway.setResponder(nullptr);
    gateway.stop();
    const std::vector<std::string> notes = mode.notes();
    for (const char* note :
         {"arena check of 400003, answer: 2033 start",
          "arena check of 400001 refused: not this battle's opponent", "arena fight against 400003 entered",
          "answer: 2200", "arena result: won 1, rank 4 -> 4", "season fight against 300001 entered",
          "answer: csvrBattle.BattleResult", "stage 101 entered"}) {
        EXPECT_NE(std::find(notes.begin(), notes.end(), note), notes.end()) << note;
    }
    EXPECT_EQ(2, std::count(notes.begin(), notes.end(), std::string("result: pass")));
}

// The world run's climb: the arena's second map, against 孟获, ranked above
// the player (rank 3 in group 1; the player 4 in group 2, its best so far).
// Its check and its challenge enter that map, not 魏文长's; the won battle is
// answered 2200 from rank 4 in group 2 to rank 3 in group 1 with its follow
// flag, then the new best rank 2198 (3, 200 diamonds, group 1, followed) and
// the new best group 2199 (1, 500 diamonds). The same climb again is no new
// best: the 2200 alone. 魏文长 still fights on his own map.
TEST_F(BattleModeEntriesTest, AClimbPastABetterPlacedOpponentIsANewBestRankAndGroup) {
    const std::string battle = std::string(ZOV_SOURCE_DIR) + "/assets/sample/battle/";
    msg::RefreshPvpMapData climb;
    {
        std::ifstream in(battle + "arena301climb.txt");
        std::ostringstream text;
        text << in.rdbuf();
        ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(text.str(), &climb));
    }
    ASSERT_EQ(500003u, climb.enemyid());
    BattleSettings settings = withData();
    settings.arenaMapFiles = {battle + "arena301.txt", battle + "arena301climb.txt"};
    settings.arenaFile = std::string(ZOV_SOURCE_DIR) + "/assets/sample/world/arena.txt";
    BattleMode mode(settings);
    std::string error;
    ASSERT_TRUE(mode.load(error)) << error;
    loopservers::Config config;
    config.heartbeatMs = 0;
    loopservers::Gateway gateway(config);
    gateway.setResponder(&mode);
    ASSERT_TRUE(gateway.ok());
    gateway.start();
    GatewayLink link(gateway.port(), config);
    ASSERT_TRUE(link.ok());

    const auto notice = [](uint64_t opponent) {
        Bytes body = header(2033, 26);
        put(body, 10, 9, 4);
        put(body, 14, opponent, 8);
        put(body, 22, 1, 4);
        return body;
    };
    const auto check = [](uint64_t opponent) {
        Bytes body = header(2191, 19);
        put(body, 10, opponent, 8);
        return body;
    };
    const auto challenge = [](uint64_t opponent) {
        Bytes body = header(2190, 23);
        put(body, 10, opponent, 8);
        body[18] = 1;
        put(body, 19, 1700000000, 4);
        return body;
    };
    Bytes climbed = header(2200, 32);
    climbed[10] = 1;
    put(climbed, 11, 4, 4);
    put(climbed, 15, 3, 4);
    put(climbed, 19, 2, 4);
    put(climbed, 23, 1, 4);
    climbed[31] = 1;
    Bytes bestRank = header(2198, 27);
    put(bestRank, 10, 3, 4);
    put(bestRank, 14, 200, 4);
    put(bestRank, 22, 1, 4);
    bestRank[26] = 1;
    Bytes bestGroup = header(2199, 18);
    put(bestGroup, 10, 1, 4);
    put(bestGroup, 14, 500, 4);

    EXPECT_EQ(std::vector<Bytes>{notice(500003)}, link.ask(check(500003), 1, 5000));
    EXPECT_EQ((std::vector<Bytes>{connectResult(massive::CommNetConnectRet::ENTER_BATTLE_PVP), mapScreen(301),
                                  carrying(climb)}),
              link.ask(challenge(500003), 3, 5000));
    const battle::ReqLeaveMap won = playAuto(climb);
    ASSERT_TRUE(won.win());
    EXPECT_EQ((std::vector<Bytes>{climbed, bestRank, bestGroup}), link.ask(carrying(won), 3, 30000));

    // Again: rank 3 is the best now, so no popup follows the result.
    link.ask(challenge(500003), 3, 5000);
    climbed[31] = 0;
    EXPECT_EQ(std::vector<Bytes>{climbed}, link.ask(carrying(playAuto(climb)), 2, 3000));

    // 魏文长's check is answered for his own map.
    EXPECT_EQ(std::vector<Bytes>{notice(400003)}, link.ask(check(400003), 1, 5000));
    gateway.setResponder(nullptr);
    gateway.stop();
}

// What follows an arena result: a new best rank's 2198 after a win to a rank
// better than the best so far (its follow flag set when a better group than
// the best follows, as 2199), nothing otherwise.
TEST(ArenaRanks, ANewBestRankAndGroupFollowTheResult) {
    loopservers::ArenaRanks ranks;
    ranks.given = true;
    ranks.own = 14;
    ranks.ownGroup = 2;
    ranks.best = 12;
    ranks.bestGroup = 2;
    ranks.rankReward = 200;
    ranks.groupReward = 500;
    ranks.opponents = {{400001, 2}, {400002, 13}, {400003, 11}, {400004, 21}};
    ranks.opponentGroups = {{400001, 1}, {400002, 2}, {400003, 2}, {400004, 2}};
    struct Case {
        const char* what;
        uint64_t opponent;
        bool win;
        bool follow;        // the 2200's follow flag
        uint32_t bestRank;  // the 2198's rank, 0 for none
        bool bestGroup;     // a 2199 for group 1
    } cases[] = {
        {"won to a better rank and group", 400001, true, true, 2, true},
        {"won to a better rank, not past the best", 400002, true, false, 0, false},
        {"won past the best rank in the same group", 400003, true, true, 11, false},
        {"won over a worse rank", 400004, true, false, 0, false},
        {"lost to a better rank", 400001, false, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const loopservers::ArenaResultFields fields = loopservers::arenaResultAfter(ranks, c.opponent, c.win);
        EXPECT_EQ(c.follow, fields.follow);
        const std::vector<Bytes> after = loopservers::arenaBestAfter(ranks, fields);
        std::vector<Bytes> expected;
        if (c.bestRank != 0) {
            Bytes rank = header(2198, 27);
            put(rank, 10, c.bestRank, 4);
            put(rank, 14, 200, 4);
            put(rank, 22, c.bestGroup ? 1 : 2, 4);
            rank[26] = c.bestGroup ? 1 : 0;
            expected.push_back(rank);
        }
        if (c.bestGroup) {
            Bytes group = header(2199, 18);
            put(group, 10, 1, 4);
            put(group, 14, 500, 4);
            expected.push_back(group);
        }
        EXPECT_EQ(expected, after);
    }
}

// The arena result's ranks: the own rank before; after, the opponent's only
// for a win over a better-placed one. The groups go with the ranks.
TEST(ArenaRanks, TheNewRankIsABetterPlacedOpponentsWhenBeaten) {
    loopservers::ArenaRanks ranks;
    ranks.given = true;
    ranks.own = 14;
    ranks.ownGroup = 2;
    ranks.opponents = {{400001, 2}, {400003, 21}, {400004, 9}};
    ranks.opponentGroups = {{400001, 1}, {400003, 2}, {400004, 0}};
    struct Case {
        const char* what;
        uint64_t opponent;
        bool win;
        uint32_t newRank;
        uint32_t newGroup;
    } cases[] = {
        {"won over a better rank", 400001, true, 2, 1},
        {"won over a worse rank", 400003, true, 14, 2},
        {"lost to a better rank", 400001, false, 14, 2},
        {"won over one not listed", 400009, true, 14, 2},
        {"won over a better rank without a group", 400004, true, 9, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const loopservers::ArenaResultFields fields = loopservers::arenaResultAfter(ranks, c.opponent, c.win);
        EXPECT_EQ(c.win, fields.win);
        EXPECT_EQ(14u, fields.oldRank);
        EXPECT_EQ(c.newRank, fields.newRank);
        EXPECT_EQ(2u, fields.oldGroup);
        EXPECT_EQ(c.newGroup, fields.newGroup);
        EXPECT_EQ(0u, fields.placesToNext);
    }
    // No arena fixture: no ranks or groups at all.
    const loopservers::ArenaResultFields none = loopservers::arenaResultAfter({}, 400001, true);
    EXPECT_EQ(0u, none.oldRank);
    EXPECT_EQ(0u, none.newRank);
    EXPECT_EQ(0u, none.oldGroup);
    EXPECT_EQ(0u, none.newGroup);
}

// The arena fixture is refused with its file and line, and the mode with it.
TEST(ArenaRanks, ABadArenaFileIsRefusedWithItsLine) {
    TempDir dir;
    struct Case {
        const char* text;
        const char* error;  // empty: read
    } cases[] = {
        {"# the arena\nentry=\"own\" rank=4 challenges=5 group=1\nentry=\"opponent\" charid=400003 "
         "name=\"魏文长\" rank=21 group=2\nentry=\"board\" charid=1 rank=1\n",
         ""},
        {"entry=\"own\" rank=4\nentry=\"opponent\" charid=400003 rank=x\n",
         ":2: an opponent line needs rank= a whole number of 4 bytes"},
        {"entry=\"own\" rank=4 group=x\n", ":1: group= is a whole number of 4 bytes"},
        {"entry=\"own\" rank=4\nentry=\"opponent\" charid=7 rank=9 group=\"1\"\n",
         ":2: group= is a whole number of 4 bytes"},
        {"entry=\"own\" rank=4 group=4294967296\n", ":1: group= is a whole number of 4 bytes"},
        {"entry=\"own\" rank=4 best=x\n", ":1: best= is a whole number of 4 bytes"},
        {"entry=\"own\" rank=4 best_group=\"2\"\n", ":1: best_group= is a whole number of 4 bytes"},
        {"entry=\"own\" rank=4 rank_reward=4294967296\n", ":1: rank_reward= is a whole number of 4 bytes"},
        {"entry=\"own\" rank=4 group_reward=-1\n", ":1: group_reward= is a whole number of 4 bytes"},
        {"entry=\"own\" rank=4\n\nentry=\"rival\" charid=1 rank=2\n",
         ":3: entry is own, opponent, report, board, attack or defence, not 'rival'"},
        {"entry=\"own\" rank=4\nentry=\"own\" rank=5\n", ":2: a second own line"},
        {"entry=\"own\" rank=4294967296\n", ":1: an own line needs rank= a whole number of 4 bytes"},
        {"entry=\"own\" rank=4\nentry=\"opponent\" rank=9\n",
         ":2: an opponent line needs charid= a whole number"},
        {"entry=\"own\" rank=4\nentry=\"opponent\" charid=7 rank=9\nentry=\"opponent\" charid=7 rank=8\n",
         ":3: opponent 7 is listed twice"},
        {"rank=4\n", ":1: a line needs entry=\"...\""},
        {"entry=\"own rank=4\n", ":1: text of 'entry' has no closing quote"},
        {"entry=\"opponent\" charid=7 rank=9\n", ": no own line (entry=\"own\")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string path = dir.path() + "arena.txt";
        std::ofstream(path) << c.text;
        loopservers::ArenaRanks ranks;
        std::string error;
        const bool read = loopservers::readArenaRanks(path, ranks, error);
        EXPECT_EQ(std::string(c.error).empty(), read) << error;
        if (read) {
            EXPECT_TRUE(ranks.given);
            EXPECT_EQ(4u, ranks.own);
            EXPECT_EQ((std::map<uint64_t, uint32_t>{{400003, 21}}), ranks.opponents);
            EXPECT_EQ(1u, ranks.ownGroup);
            EXPECT_EQ((std::map<uint64_t, uint32_t>{{400003, 2}}), ranks.opponentGroups);
            // Without best= and best_group=, the own rank and group are the best.
            EXPECT_EQ(4u, ranks.best);
            EXPECT_EQ(1u, ranks.bestGroup);
            EXPECT_EQ(0u, ranks.rankReward);
            EXPECT_EQ(0u, ranks.groupReward);
            continue;
        }
        EXPECT_EQ(path + c.error, error);
        BattleSettings settings;
        settings.arenaMapFiles = {std::string(ZOV_SOURCE_DIR) + "/assets/sample/battle/arena301.txt"};
        settings.arenaFile = path;
        BattleMode mode(settings);
        std::string loadError;
        EXPECT_FALSE(mode.load(loadError));
        EXPECT_EQ(path + c.error, loadError);
    }
    // The setting names the file.
    BattleSettings settings;
    std::string error;
    EXPECT_TRUE(loopservers::isBattleSetting("arena"));
    EXPECT_TRUE(loopservers::applyBattleSetting(settings, "arena", "world/arena.txt", error));
    EXPECT_EQ("world/arena.txt", settings.arenaFile);
}
