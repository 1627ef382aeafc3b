// The world reader of the loopback gateway: the sample world reads whole in
// its index's order; each kind's body (the elite one's four parts among them)
// is its builder's own, byte for byte;
// and a fixture that does not read, a count past its entries, a cut protobuf
// text, an id without its table row or a file outside the folder stops the
// reading with the file, the line and the reason.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "ActivityReplies.h"
#include "BagReplies.h"
#include "CardReplies.h"
#include "CrossServerBattle.pb.h"
#include "FeatureCmds.h"
#include "NewEquipReplies.h"
#include "RecruitReplies.h"
#include "RedBattleReplies.h"
#include "RobReplies.h"
#include "World.h"
#include "battle.pb.h"
#include "copy.pb.h"
#include "friend.pb.h"
#include "support/TempDir.h"
#include "union.pb.h"

namespace {

using loopservers::Bytes;

// The table texts the small worlds below name.
const char* const kUnitdata = "datas { tbxid: 101 id: 101 } datas { tbxid: 102 id: 102 }";
const char* const kItems =
    "datas { tbxid: 900 item_id: 900 } datas { tbxid: 7001 item_id: 7001 } "
    "datas { tbxid: 7101 item_id: 7101 }";
const char* const kStages = "datas { tbxid: 101 id: 101 } datas { tbxid: 102 id: 102 }";

// A world folder named "world" beside its "tables" folder.
class WorldDir {
  public:
    WorldDir() {
        _dir.write("tables/unitdata.txt", kUnitdata);
        _dir.write("tables/itemlistdata.txt", kItems);
        _dir.write("tables/mapdata.txt", kStages);
    }
    void write(const std::string& file, const std::string& text) const { _dir.write("world/" + file, text); }
    std::string path() const { return _dir.str("world"); }
    // Reads the world; the error, empty when it read.
    std::string load(loopservers::World& world) const {
        std::string error;
        const bool read =
            loopservers::loadWorld(path(), loopservers::defaultWorldTables(path()), world, error);
        EXPECT_EQ(read, error.empty()) << error;
        return error;
    }

  private:
    TempDir _dir;
};

std::string sampleWorld() {
    return std::string(ZOV_SOURCE_DIR) + "/assets/sample/world";
}

TEST(World, TheSampleWorldReadsWholeInItsIndexOrder) {
    loopservers::World world;
    std::string error;
    ASSERT_TRUE(
        loopservers::loadWorld(sampleWorld(), loopservers::defaultWorldTables(sampleWorld()), world, error))
        << error;

    // One body a "send" line (those of one log-in apart), one script an "on"
    // line, in the index's order.
    std::ifstream index(sampleWorld() + "/index.txt");
    size_t sends = 0;
    size_t oneLogIn = 0;
    size_t answers = 0;
    for (std::string line; std::getline(index, line);) {
        const bool send = line.rfind("send ", 0) == 0;
        const bool once = send && line.find(" login=") != std::string::npos;
        sends += send && !once ? 1 : 0;
        oneLogIn += once ? 1 : 0;
        answers += line.rfind("on ", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(sends, world.push.size());
    EXPECT_EQ(oneLogIn, world.pushAtLogIn.size());
    EXPECT_EQ(answers, world.scripts.size());
    ASSERT_EQ(sends + oneLogIn + answers, world.contents.size());
    EXPECT_EQ("2003 cards.txt", world.contents.front());
    EXPECT_EQ("2134 card.TeamInfo lineups.txt", world.contents[1]) << "the line-ups after the cards";
    // The 40 cards of 230 bytes after the 15-byte head; the card bag of 60.
    ASSERT_EQ(15u + 40 * 230, world.push.front().size());
    EXPECT_EQ(60, world.push.front()[11] | world.push.front()[12] << 8);

    const loopservers::Script& read = world.scripts.front();
    EXPECT_EQ(2079, read.commandId);
    EXPECT_EQ(-1, read.times);
    ASSERT_EQ(1u, read.replies.size());
    EXPECT_EQ(2077, loopservers::commandId(read.replies.front()));
    const auto signIn =
        std::find_if(world.scripts.begin(), world.scripts.end(),
                     [](const loopservers::Script& s) { return s.protoType == "massive.SignInCmd"; });
    ASSERT_NE(world.scripts.end(), signIn);
    EXPECT_EQ(1, signIn->times);
}

// The campaign list's entries the sample world answers: the season's zone
// check (ret 0, so the client switches to the season panel), its free
// refresh (the season state with the refresh spent), its fights' purchase
// (the season's end, once), the Dav Ozedi map asked
// for on entry (as the map's first data: flag true, its seven stages) and a
// stage's detail.
TEST(World, TheSampleWorldAnswersTheCampaignListsEntries) {
    loopservers::World world;
    std::string error;
    ASSERT_TRUE(
        loopservers::loadWorld(sampleWorld(), loopservers::defaultWorldTables(sampleWorld()), world, error))
        << error;
    auto answerTo = [&world](const std::string& request, const std::string& reply) -> std::string {
        for (const loopservers::Script& script : world.scripts) {
            if (script.protoType == request && script.replies.size() == 1 &&
                loopservers::protoTypeOf(script.replies.front()) == reply) {
                return loopservers::protoMessageOf(script.replies.front());
            }
        }
        ADD_FAILURE() << request << " is not answered with " << reply;
        return {};
    };
    csvrBattle::CSvrCheckInSync checkIn;
    ASSERT_TRUE(
        checkIn.ParseFromString(answerTo("csvrBattle.CSvrCheckInSync", "csvrBattle.CSvrCheckInSync")));
    EXPECT_TRUE(checkIn.has_ret());
    EXPECT_EQ(0u, checkIn.ret());

    csvrBattle::BattleMainInfo entered;
    csvrBattle::BattleMainInfo refreshed;
    ASSERT_TRUE(entered.ParseFromString(answerTo("csvrBattle.EnterCSvrBattle", "csvrBattle.BattleMainInfo")));
    ASSERT_TRUE(refreshed.ParseFromString(answerTo("csvrBattle.RefreshEnemy", "csvrBattle.BattleMainInfo")));
    EXPECT_EQ(1u, entered.refresh_num());
    EXPECT_EQ(0u, refreshed.refresh_num());

    // The season's fights bought meet, once only, the season's close: its
    // end notice (season 3, rank 12, 345 points) in place of a purchase.
    const auto bought =
        std::find_if(world.scripts.begin(), world.scripts.end(),
                     [](const loopservers::Script& s) { return s.protoType == "csvrBattle.BuyBattleTime"; });
    ASSERT_NE(world.scripts.end(), bought);
    EXPECT_EQ(1, bought->times);
    csvrBattle::ActivityEnd ended;
    ASSERT_TRUE(ended.ParseFromString(answerTo("csvrBattle.BuyBattleTime", "csvrBattle.ActivityEnd")));
    EXPECT_EQ(3u, ended.race_id());
    EXPECT_EQ(12u, ended.rank());
    EXPECT_EQ(345u, ended.score());
    EXPECT_EQ(101u, ended.leaderid());
    EXPECT_TRUE(refreshed.isopen());
    EXPECT_EQ(entered.race_id(), refreshed.race_id());
    EXPECT_EQ(entered.enemys_size(), refreshed.enemys_size());

    battle::ChibiMapData map;
    ASSERT_TRUE(map.ParseFromString(answerTo("battle.ChibiMapData", "battle.ChibiMapData")));
    EXPECT_TRUE(map.flag());
    EXPECT_EQ(7, map.data_size());
    EXPECT_EQ(1320u, map.score());
    battle::ChibiBattleDetailInfo detail;
    EXPECT_TRUE(
        detail.ParseFromString(answerTo("battle.ChibiBattleDetailInfo", "battle.ChibiBattleDetailInfo")));
}

// The castle war's answers the sample world gives: the war's information
// open at the first request, not open (ret 1) at the second, open from the
// third on; a place entered the first to third time: the enemy town, the own
// town and the own yard; a cut's report answered with the yard lost and the
// player dead; an attack refused as the war is over (ret
// 7), followed by the war's end.
TEST(World, TheSampleWorldAnswersTheCastleWarsRequestsInTurn) {
    loopservers::World world;
    std::string error;
    ASSERT_TRUE(
        loopservers::loadWorld(sampleWorld(), loopservers::defaultWorldTables(sampleWorld()), world, error))
        << error;
    struct Answer {
        int times;
        int after;
        std::string type;
        std::string body;
    };
    auto answersTo = [&world](const std::string& request) {
        std::vector<Answer> answers;
        for (const loopservers::Script& script : world.scripts) {
            if (script.protoType != request) {
                continue;
            }
            for (const loopservers::Bytes& reply : script.replies) {
                answers.push_back({script.times, script.after, loopservers::protoTypeOf(reply),
                                   loopservers::protoMessageOf(reply)});
            }
        }
        return answers;
    };
    const std::vector<Answer> info = answersTo("battle.GetCityBattleInfo");
    ASSERT_EQ(3u, info.size());
    const std::vector<std::pair<int, int>> infoTurns = {{1, 0}, {1, 1}, {-1, 2}};
    for (size_t i = 0; i < info.size(); ++i) {
        EXPECT_EQ(infoTurns[i], std::make_pair(info[i].times, info[i].after)) << i;
        battle::GetCityBattleInfo answer;
        ASSERT_TRUE(answer.ParseFromString(info[i].body)) << i;
        EXPECT_EQ(i == 1 ? 1u : 0u, answer.ret()) << i;
    }

    const std::vector<Answer> places = answersTo("battle.EnterScene");
    ASSERT_EQ(3u, places.size());
    const std::vector<uint32_t> placeOf = {4, 2, 1};
    for (size_t i = 0; i < places.size(); ++i) {
        EXPECT_EQ(1, places[i].times) << i;
        EXPECT_EQ(static_cast<int>(i), places[i].after) << i;
        battle::CityBattleUserData user;
        ASSERT_TRUE(user.ParseFromString(places[i].body)) << i;
        EXPECT_EQ(placeOf[i], user.place()) << i;
        EXPECT_EQ(1u, user.team()) << i;
    }

    const std::vector<Answer> stop = answersTo("battle.StopFarm");
    ASSERT_EQ(2u, stop.size());
    EXPECT_EQ("battle.StopFarm", stop[0].type);
    EXPECT_EQ("battle.CityBattlePlayerDead", stop[1].type);
    battle::StopFarm lost;
    ASSERT_TRUE(lost.ParseFromString(stop[0].body));
    EXPECT_EQ(2u, lost.ret()) << "the yard lost";
    EXPECT_TRUE(lost.attack());

    const std::vector<Answer> attack = answersTo("battle.AttackEnemy");
    ASSERT_EQ(2u, attack.size());
    battle::AttackEnemy refused;
    ASSERT_EQ("battle.AttackEnemy", attack[0].type);
    ASSERT_TRUE(refused.ParseFromString(attack[0].body));
    EXPECT_EQ(7u, refused.ret()) << "the war is over";
    ASSERT_EQ("battle.CityBattleEnd", attack[1].type);
    battle::CityBattleEnd end;
    ASSERT_TRUE(end.ParseFromString(attack[1].body));
    EXPECT_EQ("西军", end.win_team());
    EXPECT_FALSE(end.win_result());
}

// Each kind's body against its builder given the same records.
TEST(World, EachKindBuildsItsBuildersOwnBytes) {
    loopservers::MailFields mail;
    mail.id = 5;
    mail.state = 1;
    mail.fname = "系统";
    mail.title = "奖励 #1";
    mail.text = "say \"hi\"";
    mail.createtime = 1699990000;
    mail.itemgot = 1;
    mail.slots[0] = {900, 5};
    loopservers::ChibiRankEntry own{"loopback", 5, 1320, 101, 3};
    std::vector<loopservers::ChibiRankEntry> board = {{"a", 1, 4210, 102, 5}, {"b", 2, 3880, 101, 0}};
    loopservers::RobLog log;
    log.charId = 9101;
    log.name = "霍川";
    log.heroIds[0] = 101;
    log.fightPoint = 8200;
    log.result = 1;
    log.itemId = 7101;
    loopservers::RobTarget target;
    target.charId = 9202;
    target.name = "柳烟";
    target.level = 12;
    target.heroIds[0] = 101;
    target.heroStars[0] = 2;
    target.heroIds[2] = 101;
    target.teamFightPoint = 9800;
    target.power = 7;
    Union::union_member members;
    members.add_members()->set_user_id(4242);
    members.mutable_members(0)->set_name("loopback");

    const std::string cards = "id=1001 baseid=101 level=5 star=2\nid=1002 baseid=102 inteam0=1 state=1\n";
    const std::string elite =
        "entry=\"stage\" stage=101 rounds=5 stars=3 left=2 buy=1\nentry=\"stage\" stage=102 left=0 buy=1 "
        "bought=1\nentry=\"race\" charid=9 name=\"赵子龙\" openid=\"f9\" stage=102\n"
        "entry=\"result\" stage=102 won=0 time=119";
    copy::CopyCompetition race;
    race.set_charid(9);
    race.set_name("赵子龙");
    race.set_start_mapid(102);
    race.set_end_mapid(102);
    race.set_openid("f9");
    copy::CopyCompetitor result;
    result.set_mapid(102);
    result.set_result(false);
    result.set_time(119);
    struct Case {
        std::string entry;  // the index line, its file "f.txt"
        std::string fixture;
        Bytes want;
    };
    const Case cases[] = {
        {"send cards f.txt max=60", cards, loopservers::cardListCommand(60, cards)},
        {"send bag f.txt", "thisid=1 baseid=900 num=5 owner=1001",
         loopservers::refreshObjectCommand("thisid=1 baseid=900 num=5 owner=1001")},
        {"send handbook f.txt", "hero=101 state=2\nhero=102 state=1",
         loopservers::bookInfoCommand({{101, 2}, {102, 1}})},
        {"send stages f.txt", "count=2\nstage=101 rounds=4 stars=3\nstage=102 rounds=6 stars=2",
         loopservers::passMapList({{101, 4, 3}, {102, 6, 2}}, 2)},
        {"send mails f.txt",
         "id=5 state=1 sender=\"系统\" title=\"奖励 #1\" text=\"say \\\"hi\\\"\" time=1699990000 itemgot=1 "
         "item1=900 "
         "num1=5 # a comment",
         loopservers::refreshMailList({mail}, 1)},
        {"send mail f.txt",
         "id=5 state=1 sender=\"系统\" title=\"奖励 #1\" text=\"say \\\"hi\\\"\" time=1699990000 itemgot=1 "
         "item1=900 "
         "num1=5",
         loopservers::showMailDetail(mail)},
        {"send fragments f.txt", "fragment=7101 num=2",
         loopservers::composeTreasureDataCommand(1, {{7101, 2}})},
        {"send composed f.txt", "treasure=7001 thisid=25", loopservers::composeTreasureCommand(7001, 25)},
        {"send moneytree f.txt", "left=5 made=3", loopservers::moneyTreeCommand(5, 3)},
        {"send cardmax f.txt", "max=65", loopservers::cardMaxNumCommand(65)},
        {"send evoret f.txt", "id=1005 baseid=101 level=56 star=5",
         loopservers::evolutionRetCommand(1, "id=1005 baseid=101 level=56 star=5")},
        {"send acculogin f.txt", "day1=0 day2=1 day3=1",
         loopservers::accuLoginCommand({0, 1, 1, 0, 0, 0, 0})},
        {"send chibirank f.txt",
         "count=2\nname=\"loopback\" rank=5 score=1320 head=101 vip=3 own=1\nname=\"a\" rank=1 score=4210 "
         "head=102 "
         "vip=5\nname=\"b\" rank=2 score=3880 head=101",
         loopservers::chibiRankCommand(2, own, board)},
        {"send notice f.txt", "type=3 text=\"维护公告\"", loopservers::serverNotice(3, 0, "维护公告")},
        {"send robtime f.txt", "protect=3600", loopservers::robCityTimeCommand(3600)},
        {"send robpower f.txt", "max=10 power=7 free=600", loopservers::robCityBattleDataCommand(10, 7, 600)},
        {"send robcounter f.txt", "refresh=2", loopservers::refreshCounterDataCommand(2)},
        {"send roblog f.txt", "count=1\ncharid=9101 name=\"霍川\" hero1=101 fight=8200 result=1 item=7101",
         loopservers::robLogCommand(1, {log})},
        {"send robplayer f.txt",
         "charid=9202 name=\"柳烟\" level=12 hero1=101 star1=2 hero3=101 fight=9800 power=7",
         loopservers::robCityPlayerCommand(target)},
        // The elite parts: the starred stages, every stage's attempts, the race.
        {"send elite f.txt part=stages", elite, loopservers::passMapList({{101, 5, 3}}, 1)},
        {"send elite f.txt part=counts", elite,
         loopservers::eliteMapCount({{101, 2, 1, 0}, {102, 0, 1, 1}}, 2)},
        {"send elite f.txt part=race", elite, loopservers::protoCommand(race)},
        {"send elite f.txt part=result", elite, loopservers::protoCommand(result)},
        {"send proto Union.union_member f.txt", "members { user_id: 4242 name: \"loopback\" }",
         loopservers::protoCommand(members)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        ASSERT_FALSE(c.want.empty());
        WorldDir dir;
        dir.write("index.txt", c.entry + "\n");
        dir.write("f.txt", "# what it holds\n" + c.fixture + "\n");
        loopservers::World world;
        ASSERT_EQ("", dir.load(world));
        ASSERT_EQ(1u, world.push.size());
        EXPECT_EQ(c.want, world.push.front());
    }
}

TEST(World, AnswersGoToTheirRequestInIndexOrder) {
    WorldDir dir;
    dir.write("index.txt",
              "on 2179 moneytree tree.txt\n"
              "on massive.SignInCmd times=1 proto massive.RefreshSignInCmd signed.txt\n"
              "on massive.SignInCmd after=1 proto massive.RefreshSignInCmd signed.txt\n");
    dir.write("tree.txt", "left=5 made=3\n");
    dir.write("signed.txt", "days: 4 amount: 5 is_sign_in: true\n");
    loopservers::World world;
    ASSERT_EQ("", dir.load(world));
    EXPECT_TRUE(world.push.empty());
    ASSERT_EQ(3u, world.scripts.size());
    EXPECT_EQ(2179, world.scripts[0].commandId);
    EXPECT_EQ(-1, world.scripts[0].times);
    EXPECT_EQ((std::vector<Bytes>{loopservers::moneyTreeCommand(5, 3)}), world.scripts[0].replies);
    EXPECT_EQ("massive.SignInCmd", world.scripts[1].protoType);
    EXPECT_EQ(1, world.scripts[1].times);
    EXPECT_EQ("massive.RefreshSignInCmd", loopservers::protoTypeOf(world.scripts[1].replies.front()));
    EXPECT_EQ(0, world.scripts[1].after);
    EXPECT_EQ(-1, world.scripts[2].times);
    EXPECT_EQ(1, world.scripts[2].after);
}

// A world's "set" entries are the servers' settings, in the index's order;
// the given ones (the program's flags, a config file) are laid over them,
// the rest of the config left as the world sets it.
TEST(World, TheWorldsSettingsAreLaidUnderTheGivenOnes) {
    WorldDir dir;
    dir.write("index.txt",
              "set bu_quan_equip_lv=2 money=900\n"
              "on 2179 moneytree tree.txt\n"
              "set fl_refusal=6 fl_refusal_at=2\n");
    dir.write("tree.txt", "left=5 made=3\n");
    dir.write("given.conf", "fl_refusal_at=3\n");
    loopservers::World world;
    ASSERT_EQ("", dir.load(world));
    EXPECT_EQ((std::vector<std::pair<std::string, std::string>>{
                  {"bu_quan_equip_lv", "2"}, {"money", "900"}, {"fl_refusal", "6"}, {"fl_refusal_at", "2"}}),
              world.settings);
    EXPECT_EQ(1u, world.scripts.size()) << "the settings build no answer";
    EXPECT_EQ(1u, world.contents.size());

    loopservers::Config config;
    std::string error;
    ASSERT_TRUE(loopservers::settingsOverWorld(world, {}, config, error)) << error;
    EXPECT_EQ(2u, config.buQuanEquipLv);
    EXPECT_EQ(900u, config.money);
    EXPECT_EQ(6, config.flRefusal);
    EXPECT_EQ(2, config.flRefusalAt);
    ASSERT_TRUE(loopservers::settingsOverWorld(
        world, {{"money", "123456"}, {"config", dir.path() + "/given.conf"}, {"strength", "48"}}, config,
        error))
        << error;
    EXPECT_EQ(123456u, config.money);
    EXPECT_EQ(3, config.flRefusalAt);
    EXPECT_EQ(48u, config.strength);
    EXPECT_EQ(2u, config.buQuanEquipLv) << "the world's, not given";
    EXPECT_EQ(6, config.flRefusal);

    loopservers::Config kept;
    kept.money = 7;
    EXPECT_FALSE(loopservers::settingsOverWorld(world, {{"money", "x"}}, kept, error));
    EXPECT_EQ("bad value for money", error);
    EXPECT_EQ(7u, kept.money) << "a failed laying leaves the config";
}

// The card bag's room bought (2007) is answered with 2008 as the client
// reads it: the 10-byte header, the new capacity as 32 bits at 10; 14 bytes.
// A star-up (2020) with 2021.
TEST(World, TheCardRoomAndTheStarUpAreAnsweredInTheirBytes) {
    WorldDir dir;
    dir.write("index.txt", "on 2007 cardmax room.txt\n");
    dir.write("room.txt", "# the bag after the purchase\nmax=65\n");
    loopservers::World world;
    ASSERT_EQ("", dir.load(world));
    ASSERT_EQ(1u, world.scripts.size());
    EXPECT_EQ(2007, world.scripts[0].commandId);
    EXPECT_EQ((std::vector<loopservers::Bytes>{{0xD8, 0x07, 0, 0, 0, 0, 0, 0, 0, 0, 65, 0, 0, 0}}),
              world.scripts[0].replies);
    EXPECT_EQ((std::vector<std::string>{"on 2007: 2008 room.txt"}), world.contents);

    // A star-up done (2020): 2021 with the success flag 1 at 10 and the card
    // (its id first) from 11; 241 bytes.
    WorldDir star;
    star.write("index.txt", "on 2020 evoret done.txt\n");
    star.write("done.txt", "id=1005 baseid=101 level=56 star=5\n");
    loopservers::World starred;
    ASSERT_EQ("", star.load(starred));
    ASSERT_EQ(1u, starred.scripts.size());
    ASSERT_EQ(1u, starred.scripts[0].replies.size());
    const loopservers::Bytes& done = starred.scripts[0].replies[0];
    ASSERT_EQ(241u, done.size());
    EXPECT_EQ(2021, done[0] | done[1] << 8);
    EXPECT_EQ(1, done[10]);
    EXPECT_EQ(1005u, static_cast<uint32_t>(done[11] | done[12] << 8 | done[13] << 16 | done[14] << 24));

    // A capacity past 32 bits, or a second line, is refused with its line.
    const std::pair<const char*, const char*> refused[] = {
        {"max=4294967296", "world/room.txt:1: 'max' does not fit 4 byte(s)"},
        {"max=65\nmax=70", "world/room.txt:2: "},
    };
    for (const auto& [text, error] : refused) {
        SCOPED_TRACE(text);
        WorldDir bad;
        bad.write("index.txt", "on 2007 cardmax room.txt\n");
        bad.write("room.txt", std::string(text) + "\n");
        loopservers::World none;
        EXPECT_EQ(0u, bad.load(none).rfind(error, 0)) << bad.load(none);
    }
}

// A development (2016) is answered with 2017 as the client reads it: the
// 10-byte header, the developed card's record from 10 (its id first, its
// level at 28 of the record), the reply's value as 16 bits at 240; 242 bytes.
// An entry without its value, or one past 16 bits, is refused.
TEST(World, TheDevelopmentIsAnsweredInItsBytes) {
    WorldDir dir;
    dir.write("index.txt", "on 2016 compres done.txt value=7\n");
    dir.write("done.txt", "# the card after its development\nid=1036 baseid=101 level=11 star=1 exp=40\n");
    loopservers::World world;
    ASSERT_EQ("", dir.load(world));
    ASSERT_EQ(1u, world.scripts.size());
    EXPECT_EQ(2016, world.scripts[0].commandId);
    ASSERT_EQ(1u, world.scripts[0].replies.size());
    const loopservers::Bytes& done = world.scripts[0].replies[0];
    ASSERT_EQ(242u, done.size());
    EXPECT_EQ((loopservers::Bytes{0xE1, 0x07, 0, 0, 0, 0, 0, 0, 0, 0, 0x0C, 0x04, 0, 0, 0, 0, 0, 0}),
              loopservers::Bytes(done.begin(), done.begin() + 18));
    EXPECT_EQ(11, done[10 + 28] | done[10 + 29] << 8);
    EXPECT_EQ(7, done[240]);
    EXPECT_EQ(0, done[241]);
    EXPECT_EQ(loopservers::compCardResCommand("id=1036 baseid=101 level=11 star=1 exp=40\n", 7), done);
    EXPECT_EQ((std::vector<std::string>{"on 2016: 2017 done.txt"}), world.contents);

    for (const char* line : {"on 2016 compres done.txt", "on 2016 compres done.txt value=65536"}) {
        SCOPED_TRACE(line);
        WorldDir bad;
        bad.write("index.txt", std::string(line) + "\n");
        bad.write("done.txt", "id=1036 baseid=101\n");
        loopservers::World none;
        EXPECT_EQ("world/index.txt:1: compres takes value=N, the development's value (at most 65535) in \"" +
                      std::string(line) + "\"",
                  bad.load(none));
    }
}

// A gear advancement (msg.levelupXZB) is answered with 2029 as the client
// reads it, 470 bytes: the hero's card record before it at 10 and after it
// at 240, each as the card builder writes it (the gear rank at 82 of the
// record). A file without exactly those two cards is refused, naming it.
TEST(World, TheGearAdvanceIsAnsweredWithTheHeroBeforeAndAfter) {
    const std::string before = "id=1003 baseid=101 level=58 capacity=1907 critical=5 equiplevel=0";
    const std::string after = "id=1003 baseid=101 level=58 capacity=2107 critical=8 equiplevel=1";
    WorldDir dir;
    dir.write("index.txt", "on msg.levelupXZB advance adv.txt\n");
    dir.write("adv.txt", "# the hero before and after\n" + before + "\n" + after + "\n");
    loopservers::World world;
    ASSERT_EQ("", dir.load(world));
    ASSERT_EQ(1u, world.scripts.size());
    ASSERT_EQ(1u, world.scripts[0].replies.size());
    const loopservers::Bytes& done = world.scripts[0].replies[0];
    ASSERT_EQ(470u, done.size());
    EXPECT_EQ(2029, done[0] | done[1] << 8);
    const loopservers::Bytes first = loopservers::updateCardCommand(before);
    const loopservers::Bytes second = loopservers::updateCardCommand(after);
    ASSERT_EQ(240u, first.size());
    EXPECT_EQ(loopservers::Bytes(first.begin() + 10, first.end()),
              loopservers::Bytes(done.begin() + 10, done.begin() + 240));
    EXPECT_EQ(loopservers::Bytes(second.begin() + 10, second.end()),
              loopservers::Bytes(done.begin() + 240, done.end()));
    EXPECT_EQ(1003u, done[240] | done[241] << 8);
    EXPECT_EQ(0, done[10 + 82]);
    EXPECT_EQ(1, done[240 + 82]);
    EXPECT_EQ((std::vector<std::string>{"on msg.levelupXZB: 2029 adv.txt"}), world.contents);

    for (const std::string& cards : {before + "\n", before + "\n" + after + "\n" + after + "\n"}) {
        SCOPED_TRACE(cards);
        WorldDir bad;
        bad.write("index.txt", "on msg.levelupXZB advance adv.txt\n");
        bad.write("adv.txt", cards);
        loopservers::World none;
        const std::string error = bad.load(none);
        EXPECT_EQ(0u, error.rfind("world/adv.txt", 0)) << error;
        EXPECT_NE(std::string::npos, error.find("two card lines")) << error;
    }
}

// The bun meal's state asked for (2170; login=1: after the first log-in
// only) is answered with 2171 as the client reads it, 19 bytes: the can-eat byte at 10, the best count at 11,
// the share out-eaten at 15; a meal's result (2173) with 2174, 23 bytes: the stamina gained at 10, the
// top-eater flag at 14, the buns eaten at 15, the share beaten at 19. A key of another kind's form is refused
// with its file.
TEST(World, TheBunMealIsAnsweredWithItsStateAndItsResult) {
    WorldDir dir;
    dir.write("index.txt", "on 2170 times=1 login=1 meal open.txt\non 2173 mealresult result.txt\n");
    dir.write("open.txt", "# a meal open\neat=1 best=36 share=8000\n");
    dir.write("result.txt", "tili=10 top=1 eaten=12 share=6500\n");
    loopservers::World world;
    ASSERT_EQ("", dir.load(world));
    ASSERT_EQ(2u, world.scripts.size());
    const auto le32 = [](const loopservers::Bytes& b, size_t at) {
        return static_cast<uint32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | b[at + 3] << 24);
    };
    EXPECT_EQ(1, world.scripts[0].times);
    EXPECT_EQ(1, world.scripts[0].logIn) << "answered after the first log-in only";
    EXPECT_EQ(0, world.scripts[1].logIn) << "answered after each";
    ASSERT_EQ(1u, world.scripts[0].replies.size());
    const loopservers::Bytes& state = world.scripts[0].replies[0];
    ASSERT_EQ(19u, state.size());
    EXPECT_EQ(2171, state[0] | state[1] << 8);
    EXPECT_EQ(1, state[10]);
    EXPECT_EQ(36u, le32(state, 11));
    EXPECT_EQ(8000u, le32(state, 15));
    ASSERT_EQ(1u, world.scripts[1].replies.size());
    const loopservers::Bytes& result = world.scripts[1].replies[0];
    ASSERT_EQ(23u, result.size());
    EXPECT_EQ(2174, result[0] | result[1] << 8);
    EXPECT_EQ(10u, le32(result, 10));
    EXPECT_EQ(1, result[14]);
    EXPECT_EQ(12u, le32(result, 15));
    EXPECT_EQ(6500u, le32(result, 19));
    EXPECT_EQ((std::vector<std::string>{"on 2170: 2171 open.txt", "on 2173: 2174 result.txt"}),
              world.contents);

    WorldDir bad;
    bad.write("index.txt", "on 2173 mealresult result.txt\n");
    bad.write("result.txt", "tili=10 top=1 eaten=12 best=6500\n");
    loopservers::World none;
    const std::string error = bad.load(none);
    EXPECT_EQ(0u, error.rfind("world/result.txt", 0)) << error;
}

// A send entry with login=N follows that answered log-in only: it is kept
// apart from the bodies every log-in gets, with its number; a number out of
// 1 to 1000 is refused, and so is the key on an answer.
TEST(World, ASendOfOneLogInIsKeptWithItsNumber) {
    WorldDir dir;
    dir.write("index.txt", "send moneytree tree.txt\nsend moneytree tree.txt login=2\n");
    dir.write("tree.txt", "left=5 made=3\n");
    loopservers::World world;
    ASSERT_EQ("", dir.load(world));
    ASSERT_EQ(1u, world.push.size());
    ASSERT_EQ(1u, world.pushAtLogIn.size());
    EXPECT_EQ(2, world.pushAtLogIn[0].first);
    EXPECT_EQ(world.push[0], world.pushAtLogIn[0].second);
    EXPECT_EQ((std::vector<std::string>{"2180 tree.txt", "2180 tree.txt (log-in 2 only)"}), world.contents);
    for (const std::string& line :
         {std::string("send moneytree tree.txt login=0"), std::string("send moneytree tree.txt login=1001"),
          std::string("on 2179 moneytree tree.txt login=2")}) {
        SCOPED_TRACE(line);
        WorldDir bad;
        bad.write("index.txt", line + "\n");
        bad.write("tree.txt", "left=5 made=3\n");
        loopservers::World none;
        const std::string error = bad.load(none);
        EXPECT_EQ(0u, error.rfind("world/index.txt:1: ", 0)) << error;
    }
}

// A player card asked for (2208, the player's id at 10) is answered with
// 2209 as the client reads it, 166 bytes: the id at 10, the name at 18, the
// guild rank at 50, the arena rank at 54, the level at 58, the guild's name
// at 62, the line-up's heroes and stars every 16 bytes from 94 and its
// fighting capacity at 158; each line answers only the request naming its
// player. A hero without its row, a player given twice and an empty file are
// refused with the file's line.
TEST(World, APlayerCardIsAnsweredForThePlayerItNames) {
    WorldDir dir;
    dir.write("index.txt", "on 2208 observe cards.txt\n");
    dir.write("cards.txt",
              "# two players\n"
              "charid=9003 name=\"赵云飞\" level=25 guild=\"青云营\" guildrank=2 pkrank=58 hero1=101 star1=3 "
              "hero2=102 fight=12800\n"
              "charid=9001 name=\"苏清\" level=20\n");
    loopservers::World world;
    ASSERT_EQ("", dir.load(world));
    ASSERT_EQ(1u, world.scripts.size());
    const loopservers::Script& script = world.scripts[0];
    EXPECT_EQ(2208, script.commandId);
    EXPECT_EQ(10u, script.keyAt);
    EXPECT_EQ((std::vector<uint64_t>{9003, 9001}), script.keys);
    ASSERT_EQ(2u, script.replies.size());
    const loopservers::Bytes& card = script.replies[0];
    ASSERT_EQ(166u, card.size());
    const auto at32 = [&card](size_t at) {
        return static_cast<uint32_t>(card[at] | card[at + 1] << 8 | card[at + 2] << 16 | card[at + 3] << 24);
    };
    EXPECT_EQ(2209, card[0] | card[1] << 8);
    EXPECT_EQ(9003u, at32(10));
    EXPECT_EQ("赵云飞", std::string(reinterpret_cast<const char*>(card.data() + 18)));
    EXPECT_EQ(2u, at32(50));
    EXPECT_EQ(58u, at32(54));
    EXPECT_EQ(25u, at32(58));
    EXPECT_EQ("青云营", std::string(reinterpret_cast<const char*>(card.data() + 62)));
    EXPECT_EQ(101u, at32(94));
    EXPECT_EQ(3u, at32(98));
    EXPECT_EQ(102u, at32(110));
    EXPECT_EQ(0u, at32(114));
    EXPECT_EQ(0u, at32(126));
    EXPECT_EQ(12800u, at32(158));
    loopservers::ObservedCardFields second;
    second.charId = 9001;
    second.name = "苏清";
    second.level = 20;
    EXPECT_EQ(loopservers::observeUserInfo(second), script.replies[1]);
    EXPECT_EQ((std::vector<std::string>{"on 2208: 2209 cards.txt (the player asked for)"}), world.contents);

    const std::pair<const char*, const char*> refused[] = {
        {"charid=9003 name=\"a\" hero1=105", "world/cards.txt:1: hero1 105 "},
        {"charid=9003 name=\"a\"\ncharid=9003 name=\"b\"", "world/cards.txt:2: "},
        {"# nobody", "world/cards.txt: holds no player card"},
    };
    for (const auto& [text, error] : refused) {
        SCOPED_TRACE(text);
        WorldDir bad;
        bad.write("index.txt", "on 2208 observe cards.txt\n");
        bad.write("cards.txt", std::string(text) + "\n");
        loopservers::World none;
        const std::string why = bad.load(none);
        EXPECT_EQ(0u, why.rfind(error, 0)) << why;
    }
}

// A rank board row's request (2194) is answered with the ranked player's
// line-ups (2195) as the client reads them, 199 bytes: the player's id at 10,
// the name at 18, the rank at 51, the attack from 55 and the defence from 127,
// each with its four base ids every 16 bytes, its fighting capacity at 64
// and its leader at 68.
TEST(World, ARankedPlayersLineUpsAreAnsweredInTheirBytes) {
    WorldDir dir;
    dir.write("index.txt", "on 2194 arena arena.txt part=team\n");
    dir.write("arena.txt",
              "entry=\"own\" rank=4 challenges=5 charid=4242 leader=101 fight=61000\n"
              "entry=\"attack\" charid=500001 name=\"ab\" rank=3 leader=102 fight=98000 hero1=102 "
              "hero2=101\n"
              "entry=\"defence\" leader=101 fight=91000 hero4=101\n");
    loopservers::World world;
    ASSERT_EQ("", dir.load(world));
    ASSERT_EQ(1u, world.scripts.size());
    EXPECT_EQ(2194, world.scripts[0].commandId);
    Bytes want(199, 0);
    const auto put = [&want](size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i) {
            want[at + i] = static_cast<uint8_t>(value >> (8 * i));
        }
    };
    put(0, 2195);
    put(10, 500001);
    want[18] = 'a';
    want[19] = 'b';
    put(51, 3);
    put(55, 102);
    put(71, 101);
    put(119, 98000);
    put(123, 102);
    put(127 + 48, 101);
    put(191, 91000);
    put(195, 101);
    EXPECT_EQ((std::vector<Bytes>{want}), world.scripts[0].replies);
    EXPECT_EQ((std::vector<std::string>{"on 2194: 2195 arena.txt"}), world.contents);
}

// Twelve lines of cards, the last with a word no card has.
std::string cardsWithAStrayKey() {
    std::string text = "# The cards.\n";
    for (int i = 1; i <= 10; ++i) {
        text += "id=" + std::to_string(1000 + i) + " baseid=101 star=1\n";
    }
    return text + "id=1011 baseid=101 stra=2\n";
}

TEST(World, AFixtureThatDoesNotReadNamesItsFileLineAndReason) {
    struct Case {
        const char* what;
        std::string index;
        std::string file;
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"a key no card has", "send cards cards.txt max=60", "cards.txt", cardsWithAStrayKey(),
         "world/cards.txt:12: unknown key 'stra'"},
        {"a value that is no number", "send cards cards.txt max=60", "cards.txt",
         "id=1001 baseid=101 level=five", "world/cards.txt:1: 'level' takes a whole number, not 'five'"},
        {"a value wider than its field", "send cards cards.txt max=60", "cards.txt",
         "id=1001 baseid=101 lock=300", "world/cards.txt:1: 'lock' does not fit 1 byte(s)"},
        {"a word without '='", "send bag bag.txt", "bag.txt", "\n\nthisid=1 baseid=900 num",
         "world/bag.txt:3: no key=value in 'num'"},
        {"an item without its id", "send bag bag.txt", "bag.txt", "thisid=1 baseid=900\nbaseid=900 num=2",
         "world/bag.txt:2: no thisid"},
        {"a card id twice", "send cards cards.txt max=60", "cards.txt",
         "id=1001 baseid=101\nid=1002 baseid=101\n\nid=1001 baseid=102",
         "world/cards.txt:4: id 1001 again (first on line 1)"},
        {"a count past its entries", "send mails mails.txt", "mails.txt",
         "# five promised\ncount=5\nid=1 title=\"a\"\nid=2 title=\"b\"\nid=3 title=\"c\"\nid=4 title=\"d\"",
         "world/mails.txt:2: count 5 but 4 mail entries follow"},
        {"a count after the entries", "send stages stages.txt", "stages.txt", "stage=101 stars=3\ncount=1",
         "world/stages.txt:2: the count comes once, before the entries"},
        {"a title longer than its field", "send mails mails.txt", "mails.txt",
         "id=1 title=\"" + std::string(33, 'x') + "\"",
         "world/mails.txt:1: text of 'title' is longer than 32 bytes"},
        {"a text without quotes", "send mails mails.txt", "mails.txt", "id=1 title=hello",
         "world/mails.txt:1: 'title' takes a text in double quotes"},
        {"an unclosed text", "send mails mails.txt", "mails.txt", "id=1 title=\"hello",
         "world/mails.txt:1: text of 'title' has no closing quote"},
        {"a cut protobuf text", "send proto Union.union_member members.txt", "members.txt",
         "# the members\nmembers { user_id: 4242\n  name: \"loopback\"\n",
         "world/members.txt:4: column 1: Expected identifier, got: "},
        {"a field no message has", "send proto Union.union_member members.txt", "members.txt",
         "members { user_id: 4242 }\nleader: 1\n",
         "world/members.txt:2: column 7: Message type \"Union.union_member\" has no field named \"leader\"."},
        {"a card of no unitdata row", "send cards cards.txt max=60", "cards.txt",
         "id=1001 baseid=101\nid=1002 baseid=999", "world/cards.txt:2: baseid 999 has no row in unitdata"},
        {"a stage of no mapdata row", "send stages stages.txt", "stages.txt", "count=1\nstage=103 stars=1",
         "world/stages.txt:2: stage 103 has no row in mapdata"},
        {"an attachment of no item row", "send mails mails.txt", "mails.txt", "id=1 item2=901 num2=1",
         "world/mails.txt:1: item2 901 has no row in itemlistdata"},
        {"a protobuf id of no row", "send proto msg.MissionUpdate tasks.txt rows=mission_baseid:mission_data",
         "tasks.txt", "infos { missionid: 1 mission_baseid: 301 }",
         "world/tasks.txt:1: mission_baseid 301 cannot be checked: "},
        {"a one-record fixture without its record", "send moneytree tree.txt", "tree.txt", "# nothing yet\n",
         "world/tree.txt: holds 0 records, not one"},
        {"a one-record fixture with two", "send robtime time.txt", "time.txt", "protect=1\n\nprotect=2",
         "world/time.txt:3: holds 2 records, not one"},
        {"a ranking without the player's own entry", "send chibirank rank.txt", "rank.txt",
         "name=\"a\" rank=1 score=9 head=101", "world/rank.txt: no own entry (own=1)"},
        {"line-ups without the defence", "on 2194 arena arena.txt part=team", "arena.txt",
         "entry=\"own\" rank=4\nentry=\"attack\" charid=9 name=\"a\" rank=1 hero1=101",
         "world/arena.txt: part=team needs an entry=\"attack\" and an entry=\"defence\" line"},
        {"a missing file", "send bag bag.txt", "other.txt", "",
         "world/bag.txt: no such file (named on world/index.txt:2)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WorldDir dir;
        dir.write("index.txt", "# the world\n" + c.index + "\n");
        dir.write(c.file, c.text);
        loopservers::World world;
        world.push.push_back(Bytes{1, 2});
        const std::string error = dir.load(world);
        EXPECT_EQ(c.error, error.substr(0, c.error.size()));
        EXPECT_EQ(1u, world.push.size()) << "nothing is half-read";
    }
}

TEST(World, AnIndexLineThatDoesNotReadIsNamedToo) {
    struct Case {
        std::string line;
        std::string error;
    };
    const Case cases[] = {
        {"send cards ../cards.txt max=60",
         "world/index.txt:2: '../cards.txt' is not a file of the world folder"},
        {"send cards /etc/passwd max=60",
         "world/index.txt:2: '/etc/passwd' is not a file of the world folder"},
        {"send cards cards.txt", "world/index.txt:2: cards takes max=N, the card bag's size (at most 65535)"},
        {"send cards cards.txt max=60 colour=red", "world/index.txt:2: unknown key 'colour' for cards"},
        {"send gifts cards.txt", "world/index.txt:2: unknown kind 'gifts'"},
        {"post cards cards.txt", "world/index.txt:2: unknown entry 'post' (send, on or set)"},
        {"set", "world/index.txt:2: set takes KEY=VALUE settings"},
        {"set money", "world/index.txt:2: set takes KEY=VALUE settings, not 'money'"},
        {"set =5", "world/index.txt:2: set takes KEY=VALUE settings, not '=5'"},
        {"set colour=red", "world/index.txt:2: unknown setting colour"},
        {"set bu_quan_equip_lv=-1", "world/index.txt:2: bad value for bu_quan_equip_lv"},
        {"on 0 mail cards.txt",
         "world/index.txt:2: on takes a command id (1 to 65535) or a message type name"},
        {"on massive.NoSuchCmd mail cards.txt", "world/index.txt:2: on takes a command id"},
        {"on 2079 times=0 mail cards.txt", "world/index.txt:2: times= takes a number from 1 to 1000000"},
        {"on 2079 after=x mail cards.txt", "world/index.txt:2: after= takes a number from 0 to 1000000"},
        {"send proto msg.NoSuchMessage cards.txt", "world/index.txt:2: no message type 'msg.NoSuchMessage'"},
        {"send bag", "world/index.txt:2: bag takes a file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        WorldDir dir;
        dir.write("index.txt", "send bag bag.txt\n" + c.line + "\n");
        dir.write("bag.txt", "thisid=1 baseid=900\n");
        dir.write("cards.txt", "id=1 baseid=101\n");
        loopservers::World world;
        const std::string error = dir.load(world);
        EXPECT_EQ(c.error, error.substr(0, c.error.size()));
        EXPECT_TRUE(world.push.empty());
    }
    WorldDir empty;
    loopservers::World world;
    EXPECT_EQ("world/index.txt: no such file", empty.load(world));
}

// A refused line is shown whole in its error, quoted, with control bytes (a
// NUL among them), DEL and bytes that are not UTF-8 escaped, and cut past a
// sane length; the reason's words are escaped alike.
TEST(World, ARefusedLineIsShownWholeAndEscaped) {
    using namespace std::string_literals;
    struct Case {
        const char* what;
        std::string index;
        std::string bag;
        std::string error;
    };
    const Case cases[] = {
        {"a NUL in an index word", "send gi\0fts bag.txt"s, "thisid=1 baseid=900",
         "world/index.txt:1: unknown kind 'gi\\x00fts' in \"send gi\\x00fts bag.txt\""},
        {"a terminal escape and a byte that is no UTF-8", "send \x1b[31mred\xff bag.txt",
         "thisid=1 baseid=900",
         "world/index.txt:1: unknown kind '\\x1B[31mred\\xFF' in \"send \\x1B[31mred\\xFF bag.txt\""},
        {"quotes, a backslash and Chinese text", "send 礼\"物\\ bag.txt", "thisid=1 baseid=900",
         "world/index.txt:1: unknown kind '礼\"物\\\\' in \"send 礼\\\"物\\\\ bag.txt\""},
        {"a long line", "send gifts bag.txt " + std::string(300, 'x'), "thisid=1 baseid=900",
         "world/index.txt:1: unknown kind 'gifts' in \"send gifts bag.txt " + std::string(181, 'x') +
             "\"... (319 bytes)"},
        {"a NUL in a fixture word", "send bag bag.txt", "thisid=1 baseid=900\nthisid=2 n\0um=1\r"s,
         "world/bag.txt:2: unknown key 'n\\x00um' in \"thisid=2 n\\x00um=1\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WorldDir dir;
        dir.write("index.txt", c.index + "\n");
        dir.write("bag.txt", c.bag);
        loopservers::World world;
        EXPECT_EQ(c.error, dir.load(world));
    }
}

// The program: a world that does not read stops it before it listens.
TEST(World, TheGatewayStopsAtStartOnAFixtureThatDoesNotRead) {
    WorldDir dir;
    dir.write("index.txt", "send cards cards.txt max=60\n");
    dir.write("cards.txt", cardsWithAStrayKey());
    const std::string ports = dir.path() + "/../ports";
    const std::string command =
        std::string(ZOV_LOOPSERVERS_BINARY) + " --world=" + dir.path() + " --ports-file=" + ports + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(nullptr, pipe);
    std::string out;
    char buf[1024];
    for (size_t n; (n = fread(buf, 1, sizeof buf, pipe)) > 0;) {
        out.append(buf, n);
    }
    const int status = pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status)) << out;
    EXPECT_EQ(2, WEXITSTATUS(status)) << out;
    EXPECT_EQ("zov_loopservers: world/cards.txt:12: unknown key 'stra' in \"id=1011 baseid=101 stra=2\"\n",
              out);
    EXPECT_FALSE(std::filesystem::exists(ports)) << "it never listened";
}

}  // namespace
