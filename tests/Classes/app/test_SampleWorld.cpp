// The sample player's world (assets/sample/world) over the loopback gateway,
// as the running program gets it: the client on the sample set's tables logs
// in, the gateway sends the world after the main record, and every store it
// names equals its fixture (counts and spot values). A second log-in after
// the link drops sends the world again and leaves no card, item or mail
// twice; the requests the stores send later get the world's answers.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "CardTeamManager.h"
#include "CastleWarData.h"
#include "ChatManager.h"
#include "CheckinManager.h"
#include "Classes/app/PropertyRoadFixture.h"
#include "FriendManager.h"
#include "GamePassInfo.h"
#include "HandBookData.h"
#include "LegionData.h"
#include "MailManager.h"
#include "MakeMoneyTreeManager.h"
#include "MonsterCardManager.h"
#include "NewEquipManager.h"
#include "Package.h"
#include "PvpShopManager.h"
#include "RankData.h"
#include "RedBattleData.h"
#include "RobCmds.h"
#include "RobData.h"
#include "SceneMainCharacter.h"
#include "SoloPassData.h"
#include "TableMgr.h"
#include "TaskManager.h"
#include "TreasureData.h"
#include "VipManager.h"
#include "World.h"
#include "XunBaoManager.h"
#include "battle.pb.h"
#include "copy.pb.h"
#include "equip.pb.h"
#include "friend.pb.h"
#include "gamedata.h"
#include "massive.pb.h"
#include "message.pb.h"
#include "newmassive.pb.h"
#include "union.pb.h"

namespace {

class SampleWorld : public PropertyRoadTest {
  protected:
    // The gateway's record, one "request -> answers" line an exchange, in order.
    std::vector<std::string> exchangeLines() const {
        std::vector<std::string> lines;
        for (const loopservers::Exchange& e : _gateway->exchanges()) {
            std::string answer;
            for (const loopservers::Bytes& reply : e.replies) {
                answer += " " + loopservers::describeBody(reply);
            }
            lines.push_back(loopservers::describeBody(e.request) + " ->" + answer);
        }
        return lines;
    }

    static void SetUpTestSuite() {
        // The tables the client reads, as the sample set lays them; the
        // stores built from the tables on first use find them loaded.
        tbx::mgr* tables = tbx::mgr::instance();
        tables->setFileReader(tbx::mgr::plainFileReader(std::string(ZOV_SAMPLE_ROOT) + "/data"));
        tables->load();
        PropertyRoadTest::SetUpTestSuite();
    }

    void SetUp() override {
        PropertyRoadTest::SetUp();
        const std::string dir = std::string(ZOV_SOURCE_DIR) + "/assets/sample/world";
        std::string error;
        ASSERT_TRUE(loopservers::loadWorld(dir, loopservers::defaultWorldTables(dir), _world, error))
            << error;
        loopservers::Config config;
        config.heartbeatMs = 200;
        config.push = _world.push;
        config.pushFirstLogInOnly = _world.pushFirstLogInOnly;
        // Counted once the client has handled everything before it.
        config.push.push_back(loopservers::commandBody(kProbeId, 10));
        config.scripts = _world.scripts;
        _config = config;
    }

    void TearDown() override {
        PropertyRoadTest::TearDown();
        Package::destroy();
        NewEquipManager::destroy();
        CardTeamManager::destroy();
        MonsterCardManager::destroy();
        MailManager::destroy();
        ChatManager::destroy();
        FriendManager::destroy();
        TaskManager::destroy();
        CheckinManager::destroy();
        MakeMoneyTreeManager::destroy();
        PvpShopManager::destroy();
    }

    // Logs in and waits until the client has handled the whole world.
    void logInAndReceive() {
        configure(_config);
        const unsigned before = probes();
        logInRunning();
        ASSERT_TRUE(pumpUntil([before] { return probes() > before; }));
    }

    static size_t countOf(uint64_t id, const std::vector<uint64_t>& ids) {
        return static_cast<size_t>(std::count(ids.begin(), ids.end(), id));
    }
    static std::vector<uint64_t> cardIds() {
        std::vector<uint64_t> ids;
        for (const MonsterCard* card : MonsterCardManager::instance()->getCardsVector()) {
            ids.push_back(card->getThisId());
        }
        return ids;
    }

    loopservers::World _world;
};

// What the stores hold once the world arrived, against its fixtures.
void expectTheWorld() {
    // cards.txt: 40 cards in a bag of 60; lineups.txt.
    MonsterCardManager* cards = MonsterCardManager::instance();
    EXPECT_EQ(40u, cards->getCardsVector().size());
    EXPECT_EQ(60, cards->getMaxsize());
    ASSERT_NE(nullptr, cards->getCardById(1001));
    EXPECT_EQ(101u, cards->getCardById(1001)->getBaseId());
    EXPECT_EQ(60u, cards->getCardById(1001)->getLevel());
    EXPECT_EQ(1u, cards->getCardById(1001)->getState()) << "deployed in line-up 0";
    ASSERT_NE(nullptr, cards->getCardById(1040));
    EXPECT_EQ(120u, cards->getCardById(1040)->getBaseId());
    const card::SingleTeamInfo* team = CardTeamManager::instance()->getCardTeamInfo(0);
    ASSERT_NE(nullptr, team);
    ASSERT_EQ(8, team->card_id_size());
    EXPECT_EQ(1009u, team->card_id(1));
    EXPECT_EQ(0u, team->card_id(3)) << "an empty place";

    // bag.txt and pieces.txt: 24 items and 7 pieces; a treasure worn by 1001.
    Package* bag = Package::instance();
    EXPECT_EQ(32u, bag->getItems().size());
    ASSERT_NE(nullptr, bag->getItemById(1));
    EXPECT_EQ(25u, bag->getItemById(1)->info.num());
    ASSERT_NE(nullptr, bag->getItemById(21));
    EXPECT_EQ(1001u, bag->getItemById(21)->info.ownerid());
    ASSERT_NE(nullptr, bag->getItemById(57));
    EXPECT_EQ(8003u, bag->getItemById(57)->baseid());
    // newequip.txt: card 1001's set, then card 1009's.
    const equip::NewEquipData& sets = NewEquipManager::instance()->getNewEquipData();
    ASSERT_EQ(2, sets.data_size());
    EXPECT_EQ(54u, sets.data(0).index(3).itemid());
    EXPECT_EQ(6, sets.defendindex_size());
    // fragments.txt.
    EXPECT_EQ(2u, getTreasureData()->getTreaSherdNum(7102));
    EXPECT_EQ(3u, getTreasureData()->getTreaSherdNum(7105));
    EXPECT_EQ(0u, getTreasureData()->getTreaSherdNum(7106));

    // handbook.txt: 8 of the 12 famous generals collected.
    HandBookData* book = getHandBookData();
    EXPECT_EQ(12u, book->getCardInfoSize());
    size_t collected = 0;
    for (size_t i = 0; i < book->getCardInfoSize(); ++i) {
        collected += book->getCardInfoByIndex(static_cast<int>(i))->state != 1 ? 1 : 0;
    }
    EXPECT_EQ(8u, collected);
    EXPECT_EQ(2, book->getCardInfoByID(112)->state);
    EXPECT_EQ(1, book->getCardInfoByID(107)->state);

    // stages.txt: chapter 101's stages 101 and 102 starred, 103 open.
    const GamePassInfo* pass = GamePassInfo::instance();
    EXPECT_EQ(3u, pass->getPassInfoWithId(101).star);
    EXPECT_EQ(6u, pass->getPassInfoWithId(102).roundNum);
    EXPECT_TRUE(pass->getPassInfoWithId(103).isOpen);
    EXPECT_EQ(0u, pass->getPassInfoWithId(103).star);
    EXPECT_EQ(5u, pass->getChapterStarNum(101, false));

    // mails.txt: five mails, 5 unread with 5 of item 900.
    MailManager* mail = MailManager::instance();
    EXPECT_EQ(5, mail->getMailNum());
    EXPECT_TRUE(mail->hasUnreadMail());
    ASSERT_NE(nullptr, mail->getMailById(5));
    EXPECT_TRUE(mail->getMailById(5)->getIsNewMail());
    EXPECT_EQ((std::vector<uint32_t>{900}), mail->getMailById(5)->getItemIds());
    ASSERT_NE(nullptr, mail->getMailById(3));
    EXPECT_EQ(500u, mail->getMailById(3)->getMoney());

    // friends.txt and friend_gifts.txt.
    FriendManager* friends = FriendManager::instance();
    ASSERT_EQ(4u, friends->getfriendListInfo()->size());
    const FriendInfomation* second = friends->getFriendInfoByOpenId("sample-open-9002");
    ASSERT_NE(nullptr, second);
    EXPECT_EQ("林渊", second->data.main().name());
    EXPECT_FALSE(second->energy);
    ASSERT_EQ(2u, friends->getFriendSendList()->size());
    EXPECT_EQ(3, friends->getEnergyTimes());

    // guild.txt, guild_members.txt, guild_self.txt, guild_applicants.txt.
    const LegionData* guild = getLegionData();
    EXPECT_EQ("青云营", guild->getArmyInfo().union_name());
    EXPECT_EQ(77u, guild->getArmyInfoId());
    EXPECT_EQ(6, guild->getUnionMembers().members_size());
    EXPECT_EQ(3u, guild->getUnionMemberById(9004).title());
    EXPECT_EQ(1u, guild->getArmyMemberInfo().title());
    EXPECT_EQ(2, guild->getUnionApplyList().infos_size());
    // guild_mercenary.txt and guild_hire.txt: one dispatched hero, two to hire.
    LegionData* mercenaries = getLegionData();
    ASSERT_EQ(1u, mercenaries->getUnionMercenaryList().size());
    EXPECT_EQ(1007u, mercenaries->getUnionMercenaryList()[0].mercenary.card_id());
    EXPECT_EQ(std::vector<int32_t>{0}, mercenaries->getPositionList());
    ASSERT_EQ(2u, mercenaries->getMercenaryList().size());
    EXPECT_EQ("沈月", mercenaries->getMercenaryList()[1].name());

    // signin.txt, acculogin.txt, tasks.txt, daily_left.txt, hunt.txt, moneytree.txt.
    CheckinManager* signIn = CheckinManager::instance();
    EXPECT_EQ(3, signIn->getSignDay());
    EXPECT_EQ(4, gamedata::instance()->getGainIndex()) << "the fourth login day is due";
    EXPECT_EQ(5, signIn->getAmountDay());
    EXPECT_FALSE(signIn->getCanSignIn());
    TaskManager* tasks = TaskManager::instance();
    EXPECT_EQ(6u, tasks->getTaskCount());
    ASSERT_NE(nullptr, tasks->getTaskById(2));
    EXPECT_EQ(3u, tasks->getTaskById(2)->getTask().mission_state());
    EXPECT_EQ(2, tasks->getDailyLeftNum());
    XunBaoManager* hunt = XunBaoManager::instance();
    EXPECT_EQ(3u, hunt->getSearchDataCount());
    EXPECT_EQ(2, hunt->getSearchDataByIndex(1));
    EXPECT_EQ(2, hunt->getSearchState());
    MakeMoneyTreeManager* tree = MakeMoneyTreeManager::instance();
    EXPECT_EQ(5, tree->getLeftTime());
    EXPECT_EQ(3, tree->getHaveMakeTime());
    // The sample tables' next shake, row 4, at level 12 and residence level 2.
    EXPECT_EQ(40, tree->getCostGem());
    EXPECT_EQ(8470, tree->getGainMoney()) << "(6500 + 1200) x 1.1";
    // residents.txt.
    const std::vector<gamedata::Resident>& residents = gamedata::instance()->getResidentData();
    ASSERT_EQ(3u, residents.size());
    EXPECT_EQ(2, residents[0].state);
    EXPECT_EQ(0, residents[1].state);
    EXPECT_EQ(2, residents[2].state);
    const uint32_t left = residents[2].leftTime;  // a packed record's field
    EXPECT_EQ(3600u, left);

    // rob_time.txt, rob_power.txt, rob_counter.txt, rob_reports.txt.
    const RobData* rob = getRobData();
    EXPECT_EQ(3600u, rob->getProtectTime());
    EXPECT_EQ(7u, rob->getPower());
    EXPECT_EQ(10u, rob->getMaxPower());
    EXPECT_EQ(2u, rob->getRefreshCounter());
    EXPECT_EQ(3, rob->getRobLogInfoSize());
    EXPECT_EQ(1, rob->getUnReadLogInfoSize());

    // castle_city.txt, castle_user.txt, castle_rank.txt.
    const CastleWarData* war = getCastleWarData();
    EXPECT_EQ(4, war->getCityInfo().city_data_size());
    EXPECT_TRUE(war->getCityInfo().activity_state());
    EXPECT_EQ(1u, war->getUserInfo().team());
    EXPECT_EQ(5, war->getRankInfo().infos_size());
    EXPECT_EQ(260u, war->getRankInfo().my_info().score());

    // chibi_rank.txt: the player fifth, four on the board.
    const RedBattleData* chibi = getRedBattleData();
    ASSERT_EQ(4u, chibi->getChibiRank().size());
    ASSERT_NE(nullptr, chibi->getMyChibiRank());
    // Copies: the packed records' fields cannot be bound to references.
    const uint32_t best = chibi->getChibiRank().front().score;
    const uint32_t mine = chibi->getMyChibiRank()->rank;
    EXPECT_EQ(4210u, best);
    EXPECT_EQ(5u, mine);

    // vipbags.txt: VIP 1's gift bag bought.
    EXPECT_EQ(std::vector<int>{1}, VipManager::instance()->gainedVipBags());
}

TEST_F(SampleWorld, EveryStoreHoldsTheWorldAndASecondLogInDuplicatesNothing) {
    // The gateway drops the link once after the world was handled; the client
    // logs in again and the world comes a second time.
    _config.drop = loopservers::Drop::GwAfterRunningMs;
    _config.dropMs = 1500;
    _config.dropCount = 1;
    logInAndReceive();
    {
        SCOPED_TRACE("the first log-in");
        expectTheWorld();
    }
    // chat.txt: three world lines (the second a system line) and one guild line.
    ChatManager* chat = ChatManager::instance();
    EXPECT_EQ(3, chat->getMsgNumOfChannel(ChatManager::World));
    EXPECT_EQ(1, chat->getMsgNumOfChannel(ChatManager::Guild));
    EXPECT_EQ(0, chat->getMsgNumOfChannel(ChatManager::Private));
    EXPECT_FALSE(chat->getHasUnreadPM());
    chat->setCurrentChatType(ChatManager::World);
    EXPECT_EQ("苏清", chat->getChatDataByIndex(0).talkerName);
    EXPECT_TRUE(chat->getChatDataByIndex(1).isSystem());

    CmdHandler::instance()->setReconn(FlCmdHandler::Reconn{0, 0, 3});
    const unsigned before = probes();
    ASSERT_TRUE(pumpUntil([this] { return _gateway->connections() == 2; }, 8000));
    ASSERT_TRUE(
        pumpUntil([before] { return GameState::get() == GameState::Run && probes() > before; }, 8000));
    SCOPED_TRACE("the second log-in");
    expectTheWorld();
    const std::vector<uint64_t> ids = cardIds();
    EXPECT_EQ(1u, countOf(1001, ids));
    EXPECT_EQ(1u, countOf(1040, ids));
    EXPECT_EQ(1u, Package::instance()->getItems().count(21));
    size_t mails = 0;
    for (int i = 0; i < MailManager::instance()->getMailNum(); ++i) {
        mails += MailManager::instance()->getMailByIndex(i)->getId() == 5 ? 1 : 0;
    }
    EXPECT_EQ(1u, mails);
    // Chat lines are deliveries: a reconnect keeps the history (only a
    // log-out empties it) and the world does not deliver them again.
    EXPECT_EQ(3, chat->getMsgNumOfChannel(ChatManager::World));
    EXPECT_EQ(1, chat->getMsgNumOfChannel(ChatManager::Guild));
}

TEST_F(SampleWorld, TheStoresLaterRequestsGetTheWorldsAnswers) {
    logInAndReceive();

    // The calendar asks for the month; the world answers with its days.
    CheckinManager::instance()->sendRequestInfo();
    ASSERT_TRUE(pumpUntil([] { return CheckinManager::instance()->getSignInBoxSize() == 5; }));
    ASSERT_NE(nullptr, CheckinManager::instance()->getSignInDataByIndex(5));
    EXPECT_EQ(7101u, CheckinManager::instance()->getSignInDataByIndex(5)->item_id());
    // Today's sign-in, as the calendar's button sends it.
    massive::SignInCmd sign;
    sign.set_day(4);
    CmdHandler::instance()->send_protomsg(sign);
    ASSERT_TRUE(pumpUntil([] { return CheckinManager::instance()->getCanSignIn(); }));
    EXPECT_EQ(4, CheckinManager::instance()->getSignDay());
    // The daily sign-in mission (task 4) reaches its goal with it.
    ASSERT_TRUE(pumpUntil([] {
        const Task* signIn = TaskManager::instance()->getTaskById(4);
        return signIn != nullptr && signIn->getTask().mission_process() == 1;
    }));
    EXPECT_EQ(3u, TaskManager::instance()->getTaskById(4)->getTask().mission_state());

    // Reading the unread mail sends the read notice; the server's copy comes back.
    unsigned stored = 0;
    Zov::Connection seen =
        MailManager::signals().mailChanged.connect([&stored](uint32_t id) { stored += id == 5 ? 1 : 0; });
    MailManager::instance()->clickNewMail(5);
    ASSERT_TRUE(pumpUntil([&stored] { return stored == 1; }));
    EXPECT_FALSE(MailManager::instance()->hasUnreadMail());
    EXPECT_EQ(5, MailManager::instance()->getMailNum());

    // The money tree's state, then one shake.
    MakeMoneyTreeManager* tree = MakeMoneyTreeManager::instance();
    tree->setLeftTime(0);
    tree->sendMakeMoneyReqInfo();
    ASSERT_TRUE(pumpUntil([tree] { return tree->getLeftTime() == 5; }));
    tree->sendBuyMsg();
    ASSERT_TRUE(pumpUntil([tree] { return tree->getHaveMakeTime() == 4; }));
    EXPECT_EQ(4, tree->getLeftTime());

    // Collecting the daily VIP benefit: the world answers that it is taken.
    VipManager::instance()->setGainedBenefit(false);
    CmdHandler::instance()->send_protomsg(massive::GetDailyVipAward());
    ASSERT_TRUE(pumpUntil([] { return VipManager::instance()->getGainedBenefit(); }));

    // The gateway's record shows each request with its answer.
    const std::vector<std::string> exchanges = exchangeLines();
    for (const char* want : {"2134 massive.RequestSignInInfoCmd -> 2134 massive.ResponseSignInDataCmd 2134 "
                             "massive.RefreshSignInCmd",
                             "2134 massive.SignInCmd -> 2134 massive.RefreshSignInCmd 2134 msg.MissionUpdate",
                             "2079 -> 2077", "2179 -> 2180", "2181 -> 2180",
                             "2134 newmassive.ReqExpeditionPoint -> 2134 newmassive.ResExpeditionPoint"}) {
        EXPECT_NE(exchanges.end(), std::find(exchanges.begin(), exchanges.end(), want)) << want;
    }
}

// The sign-in's make-up offer, a gift code and the treasure hunt, as the
// tour's blocks meet them: after today's sign-in day 5 is a make-up, and the
// offer leaves one; box 2 was bought once, so VIP 3 cannot buy it again; a
// gift code gets the server's notice of type 5; the hunt given up runs none,
// a new one runs, and the request its end sends finds its rewards waiting.
TEST_F(SampleWorld, TheSignInGiftCodeAndHuntAnswersFollowOneAnother) {
    logInAndReceive();
    CheckinManager* signIn = CheckinManager::instance();
    CmdHandler* link = CmdHandler::instance();
    signIn->sendRequestInfo();
    ASSERT_TRUE(pumpUntil([signIn] { return signIn->getSignInBoxSize() == 5; }));
    EXPECT_EQ(CheckinManager::kSignToday, signIn->dayState(4));
    ASSERT_NE(nullptr, signIn->getSignInBoxByIndex(2));
    EXPECT_EQ(1u, signIn->getSignInBoxByIndex(2)->times());
    EXPECT_EQ(4u, signIn->buyBox(2, 3)) << "box 2's second purchase needs VIP 4";
    massive::SignInCmd sign;
    sign.set_day(4);
    link->send_protomsg(sign);
    ASSERT_TRUE(pumpUntil([signIn] { return signIn->getCanSignIn(); }));
    EXPECT_EQ(4, signIn->getSignDay());
    EXPECT_EQ(CheckinManager::kMakeUp, signIn->dayState(5));
    // The make-up offer: one make-up left.
    signIn->setBuQianNum(0);
    link->send_protomsg(massive::RequestSignInTimesCmd());
    ASSERT_TRUE(pumpUntil([signIn] { return signIn->getBuQianNum() == 1; }));

    // A gift code.
    massive::UseActivationCode code;
    code.set_codecs("ABCD1234");
    link->send_protomsg(code);

    // The hunt given up, the place choice's request, a hunt started, its end.
    XunBaoManager* hunt = XunBaoManager::instance();
    ASSERT_EQ(XunBaoManager::kSearching, hunt->getSearchState()) << "hunt.txt";
    link->send_protomsg(massive::StopSearch());
    ASSERT_TRUE(pumpUntil([hunt] { return hunt->getSearchState() == XunBaoManager::kNoSearch; }));
    ASSERT_TRUE(pumpUntil([hunt] { return hunt->getSearchStrData().empty(); })) << "hunt_log_none.txt";
    link->send_protomsg(massive::ReqSearchData());
    massive::StartSearch start;
    start.set_id(1);
    link->send_protomsg(start);
    ASSERT_TRUE(pumpUntil([hunt] { return hunt->getSearchState() == XunBaoManager::kSearching; }));
    EXPECT_EQ(2, hunt->getSearchColdDown());
    ASSERT_TRUE(pumpUntil([hunt] { return hunt->getSearchStrData().size() == 2; }));
    link->send_protomsg(massive::ReqSearchData());
    ASSERT_TRUE(pumpUntil([hunt] { return hunt->getSearchState() == XunBaoManager::kRewardWaits; }));
    link->send_protomsg(massive::ReqSearchRewardInfo());
    ASSERT_TRUE(pumpUntil([hunt] { return hunt->getSearchRewardData().size() == 2; }));
    EXPECT_EQ(900u, hunt->getSearchRewardData()[0].id());
    EXPECT_EQ(3u, hunt->getSearchRewardData()[0].num());
    EXPECT_EQ(903u, hunt->getSearchRewardData()[1].id());
    EXPECT_EQ(2u, hunt->getSearchRewardData()[1].num());

    // The gateway's record: each request with its answer, in order.
    const std::vector<std::string> exchanges = exchangeLines();
    const std::vector<std::string> wanted = {
        "2134 massive.RequestSignInTimesCmd -> 2134 massive.ResponseSignInTimesCmd",
        "2134 massive.UseActivationCode -> 2032",
        "2134 massive.StopSearch -> 2134 massive.SearchDataInfo 2134 massive.SearchNotify",
        "2134 massive.ReqSearchData -> 2134 massive.SearchDataInfo",
        "2134 massive.StartSearch -> 2134 massive.SearchDataInfo 2134 massive.SearchNotify",
        "2134 massive.ReqSearchData -> 2134 massive.SearchDataInfo 2134 massive.SearchNotify",
        "2134 massive.ReqSearchRewardInfo -> 2134 massive.RetSearchReward"};
    auto from = exchanges.begin();
    for (const std::string& want : wanted) {
        from = std::find(from, exchanges.end(), want);
        ASSERT_NE(exchanges.end(), from) << want;
        ++from;
    }
}

// The buttons inside the screens send their commands; the world answers each
// as the tour checks it on the screen, and the stores take the answers.
TEST_F(SampleWorld, TheScreensButtonsGetTheWorldsAnswers) {
    logInAndReceive();
    // gold.txt: the diamond balance the paid buttons need.
    EXPECT_EQ(3000u, SceneMainCharacter::instance()->getUserGold());
    EXPECT_EQ(4, gamedata::instance()->getGainIndex()) << "acculogin.txt: day 4 to collect";
    CmdHandler* link = CmdHandler::instance();
    // A header-only binary command: the id, the rest stamped by the session.
    const auto header = [link](uint16_t id) {
        uint8_t bytes[10] = {static_cast<uint8_t>(id & 0xff), static_cast<uint8_t>(id >> 8)};
        return link->sendcmd(bytes, sizeof bytes);
    };

    // The seven-day reward's collect button clears its day and sends 2176;
    // the answer (checked at the end, after later round trips) names no day.
    gamedata::instance()->setGainIndex(0);
    ASSERT_TRUE(header(2176));
    // The purchase of card-bag room (2007): 65 places.
    ASSERT_TRUE(header(2007));
    ASSERT_TRUE(pumpUntil([] { return MonsterCardManager::instance()->getMaxsize() == 65; }));
    // The star-up page's button (2020 naming card 1005 at 10): card 1005 at its fifth star.
    uint8_t starUp[18] = {2020 & 0xff, 2020 >> 8, 0, 0, 0, 0, 0, 0, 0, 0, 1005 & 0xff, 1005 >> 8};
    ASSERT_TRUE(link->sendcmd(starUp, sizeof starUp));
    ASSERT_TRUE(pumpUntil([] { return MonsterCardManager::instance()->getCardById(1005)->getStar() == 5; }));
    // The mail's collect button (2078 with mail 5): its attachment collected.
    uint8_t collect[14] = {2078 & 0xff, 2078 >> 8, 0, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0};
    ASSERT_TRUE(link->sendcmd(collect, sizeof collect));
    ASSERT_TRUE(pumpUntil([] {
        const MailData* mail = MailManager::instance()->getMailById(5);
        return mail != nullptr && mail->getHasGainItem();
    }));
    // A task's claim: goal 302 (task 2) leaves the list, the others stay.
    msg::MissionFinish claim;
    *claim.mutable_info() = TaskManager::instance()->getTaskById(2)->getTask();
    link->send_protomsg(claim);
    ASSERT_TRUE(pumpUntil([] { return TaskManager::instance()->getTaskById(2) == nullptr; }));
    EXPECT_NE(nullptr, TaskManager::instance()->getTaskById(1));
    // The daily tasks' paid refresh: both missions anew, one refresh left.
    massive::RefreshDailyMission fresh;
    fresh.set_type(0);
    link->send_protomsg(fresh);
    ASSERT_TRUE(pumpUntil([] { return TaskManager::instance()->getDailyLeftNum() == 1; }));
    EXPECT_EQ(0u, TaskManager::instance()->getTaskById(4)->getTask().mission_process());
    // The merchant's refresh: two new rows; then a purchase of row 101 of
    // the first list, sold out in the answer's list.
    msg::RefreshPvpShopInfo refresh;
    refresh.set_shop_type(1);
    link->send_protomsg(refresh);
    ASSERT_TRUE(pumpUntil([] { return PvpShopManager::instance()->getShopItemNum() == 2; }));
    EXPECT_EQ(111u, PvpShopManager::instance()->getItemIdByIndex(0));
    msg::BuyPvpItem buy;
    buy.set_tmpid(101);
    buy.set_shop_type(1);
    link->send_protomsg(buy);
    ASSERT_TRUE(pumpUntil([] { return PvpShopManager::instance()->getShopItemNum() == 3; }));
    EXPECT_TRUE(PvpShopManager::instance()->getVisibleByItemId(101)) << "row 101 sold";
    // Friends: a gift, then the collection of every gift, whose answer asks
    // for the progress: five collected.
    friends::ReqFriendEnergy gift;
    gift.set_to_char_id(9001);
    link->send_protomsg(gift);
    link->send_protomsg(friends::ReqGetAllEnergy());
    ASSERT_TRUE(pumpUntil([] { return FriendManager::instance()->getFriendAchieveList()->times == 5; }));
    // A world chat line comes back on the channel with the sender's name.
    ChatManager* chat = ChatManager::instance();
    chat->setCurrentChatType(ChatManager::World);
    const int lines = chat->getMsgNumOfChannel(ChatManager::World);
    uint8_t line[10] = {2030 & 0xff, 2030 >> 8};
    ASSERT_TRUE(link->sendcmd(line, sizeof line));
    ASSERT_TRUE(
        pumpUntil([chat, lines] { return chat->getMsgNumOfChannel(ChatManager::World) == lines + 1; }));
    bool mine = false;
    for (int i = 0; i < lines + 1; ++i) {
        mine = mine || (chat->getChatDataByIndex(i).talkerName == "loopback" &&
                        chat->getChatDataByIndex(i).content == "大家好");
    }
    EXPECT_TRUE(mine);
    // The guild: 云起's application accepted, 方舟's left; a mercenary hired.
    Union::union_apply_handle accept;
    accept.set_member_id(9021);
    accept.set_type(1);
    link->send_protomsg(accept);
    ASSERT_TRUE(pumpUntil([] { return getLegionData()->getUnionApplyList().infos_size() == 1; }));
    EXPECT_EQ("方舟", getLegionData()->getUnionApplyList().infos(0).name());
    Union::reqHireMercenary hire;
    hire.set_char_id(9001);
    link->send_protomsg(hire);
    // The solo ride's purchase of a fight: two bought today.
    EXPECT_EQ(1u, getSoloPassData()->getBuyNum()) << "solo_counts.txt";
    link->send_protomsg(copy::QianLiBuy());
    ASSERT_TRUE(pumpUntil([] { return getSoloPassData()->getBuyNum() == 2; }));
    // The dismissal's preview of what two cards return.
    equip::RequestPreCardCmd preview;
    preview.add_this_id(1030);
    preview.add_this_id(1031);
    link->send_protomsg(preview);
    // Seven recruits: the first brings a hero, the next is refused with the
    // bag full, the third brings two heroes (an eleven-draw's answer), the
    // fourth a hero soul, the fifth is refused for the jade seals, the later
    // ones for the gems.
    msg::RecruitReq recruit;
    recruit.set_recruitnum(1);
    for (int i = 0; i < 7; ++i) {
        link->send_protomsg(recruit);
    }

    std::vector<std::string> exchanges;
    ASSERT_TRUE(pumpUntil([this, &exchanges] {
        exchanges.clear();
        for (const loopservers::Exchange& e : _gateway->exchanges()) {
            std::string answer;
            for (const loopservers::Bytes& reply : e.replies) {
                answer += " " + loopservers::describeBody(reply);
            }
            exchanges.push_back(loopservers::describeBody(e.request) + " ->" + answer);
        }
        return std::count_if(exchanges.begin(), exchanges.end(), [](const std::string& exchange) {
                   return exchange.rfind("2134 msg.RecruitReq -> 2134 msg.RecruitRes", 0) == 0;
               }) == 7;
    }));
    // The eleven-draw's answer also finds the wealthy merchant.
    EXPECT_NE(exchanges.end(), std::find(exchanges.begin(), exchanges.end(),
                                         "2134 msg.RecruitReq -> 2134 msg.RecruitRes 2134 msg.CopyOpenShop"));
    std::vector<uint32_t> recruitFailures;
    std::vector<int> recruitCards;
    for (const loopservers::Exchange& e : _gateway->exchanges()) {
        if (loopservers::protoTypeOf(e.request) == "msg.RecruitReq") {
            msg::RecruitRes answer;
            const loopservers::Bytes& body = e.replies.at(0);
            ASSERT_TRUE(answer.ParseFromString(loopservers::protoMessageOf(body)));
            recruitFailures.push_back(answer.failtype());
            recruitCards.push_back(answer.cardinfos_size());
        }
    }
    EXPECT_EQ((std::vector<uint32_t>{0, 1, 0, 0, 3, 5, 5}), recruitFailures)
        << "recruit_res.txt, recruit_full.txt, recruit_eleven.txt, recruit_soul.txt, recruit_yuxi.txt, then "
           "recruit_nocash.txt";
    EXPECT_EQ((std::vector<int>{1, 0, 2, 1, 0, 0, 0}), recruitCards);
    EXPECT_EQ(0, gamedata::instance()->getGainIndex()) << "the 2175 leaves no day to collect";
    for (const char* want :
         {"2176 -> 2175", "2007 -> 2008", "2020 -> 2021", "2078 -> 2077",
          "2134 msg.MissionFinish -> 2134 msg.MissionFinishRes 2134 massive.RemoveMission",
          "2134 massive.RefreshDailyMission -> 2134 msg.MissionUpdate 2134 "
          "massive.RefreshDailyMissionLeft 2134 massive.RefreshDailyMissionCold",
          "2134 msg.RefreshPvpShopInfo -> 2134 msg.PvpShopInfo",
          "2134 msg.BuyPvpItem -> 2134 msg.BuyPvpItem 2134 msg.PvpShopInfo 2134 massive.RetGoldInfo",
          "2134 friends.ReqFriendEnergy -> 2134 friends.ResFriendEnergy",
          "2134 friends.ReqGetAllEnergy -> 2134 friends.ResGetEnergy",
          "2134 friends.ReqEneAchieve -> 2134 friends.EnergyAchieve", "2030 -> 2030",
          "2134 Union.union_apply_handle -> 2134 Union.union_apply_handle 2134 Union.union_apply_list",
          "2134 Union.reqHireMercenary -> 2134 Union.ResHireMercenary"}) {
        EXPECT_NE(exchanges.end(), std::find(exchanges.begin(), exchanges.end(), want)) << want;
    }
}

// The rows the tour touches send their commands, in their exact bytes; the
// world answers each: the merchant's row bought (the row sold, 2980 diamonds
// left), a member made a plain member, a guild shop row bought (330 medals
// left), a ranked player's line-ups in their 2195.
TEST_F(SampleWorld, TheRowsTouchesGetTheWorldsAnswers) {
    logInAndReceive();
    const auto hex = [](const loopservers::Bytes& bytes) {
        std::string out;
        char two[3];
        for (uint8_t b : bytes) {
            std::snprintf(two, sizeof two, "%02x", b);
            out += two;
        }
        return out;
    };

    // The purchase popup's buy button: row 101 (tmpid 101, field 1).
    PvpShopManager* shop = PvpShopManager::instance();
    ASSERT_FALSE(shop->getVisibleByItemId(101)) << "shop.txt: row 101 for sale";
    shop->sendBuyItemMsg(101);
    ASSERT_TRUE(pumpUntil([shop] { return shop->getVisibleByItemId(101); })) << "row 101 sold";
    ASSERT_TRUE(pumpUntil([] { return SceneMainCharacter::instance()->getUserGold() == 2980u; }));
    ASSERT_EQ(1u, _gateway->protoMessages("msg.BuyPvpItem").size());
    EXPECT_EQ("0865", hex(_gateway->protoMessages("msg.BuyPvpItem")[0]));

    // The appointment's plain-member button: member 9004 (field 1), title 4.
    ASSERT_EQ(3u, getLegionData()->getUnionMemberById(9004).title());
    Union::union_appoint appoint;
    appoint.set_member_id(9004);
    appoint.set_title(4);
    CmdHandler::instance()->send_protomsg(appoint);
    ASSERT_TRUE(pumpUntil([] { return getLegionData()->getUnionMemberById(9004).title() == 4u; }));
    ASSERT_EQ(1u, _gateway->protoMessages("Union.union_appoint").size());
    EXPECT_EQ("08ac461004", hex(_gateway->protoMessages("Union.union_appoint")[0]));
    EXPECT_EQ(2u, getLegionData()->getUnionMemberById(9001).title()) << "the others as before";

    // The guild shop's buy button: goods 1 (field 1); the medals' stack
    // comes first, then the purchase's answer.
    ASSERT_EQ(350, Package::instance()->checkItemNum(8));
    Union::union_buy_good good;
    good.set_good_id(1);
    CmdHandler::instance()->send_protomsg(good);
    ASSERT_TRUE(pumpUntil([] { return Package::instance()->checkItemNum(8) == 330; }));
    ASSERT_EQ(1u, _gateway->protoMessages("Union.union_buy_good").size());
    EXPECT_EQ("0801", hex(_gateway->protoMessages("Union.union_buy_good")[0]));

    // A rank board row: 2194 with the player's id (500001) at 10.
    RankData::instance()->sendGetPvpTeamInfo(500001);
    ASSERT_TRUE(_gateway->waitForCommand(2194, 3000));
    loopservers::Bytes request;
    loopservers::Bytes lineUps;
    ASSERT_TRUE(pumpUntil([this, &request, &lineUps] {
        for (const loopservers::Exchange& e : _gateway->exchanges()) {
            if (loopservers::commandId(e.request) == 2194 && e.replies.size() == 1) {
                request = e.request;
                lineUps = e.replies[0];
                return true;
            }
        }
        return false;
    }));
    ASSERT_GE(request.size(), 18u);
    EXPECT_EQ("9208", hex(loopservers::Bytes(request.begin(), request.begin() + 2)));
    EXPECT_EQ("21a1070000000000", hex(loopservers::Bytes(request.begin() + 10, request.begin() + 18)));
    // 2195, 199 bytes: the id at 10, the name at 18, the rank at 51, the
    // attack from 55 and the defence from 127 (base ids every 16 bytes, the
    // fighting capacity at 64 and the leader at 68 of each).
    ASSERT_EQ(199u, lineUps.size());
    const auto word = [&lineUps](size_t at) {
        return static_cast<uint32_t>(lineUps[at] | lineUps[at + 1] << 8 | lineUps[at + 2] << 16 |
                                     lineUps[at + 3] << 24);
    };
    EXPECT_EQ(2195u, word(0) & 0xffffu);
    EXPECT_EQ(500001u, word(10));
    EXPECT_EQ(0u, word(14));
    EXPECT_EQ("上官策", std::string(reinterpret_cast<const char*>(&lineUps[18])));
    EXPECT_EQ(1u, word(51));
    EXPECT_EQ((std::vector<uint32_t>{103, 105, 0, 0, 98000, 103}),
              (std::vector<uint32_t>{word(55), word(71), word(87), word(103), word(119), word(123)}));
    EXPECT_EQ((std::vector<uint32_t>{106, 107, 0, 0, 91000, 106}),
              (std::vector<uint32_t>{word(127), word(143), word(159), word(175), word(191), word(195)}));
}

// The camp's, the castle war's and the rob's answers the tour's blocks meet:
// the running search's two log lines; two penalty attempts, each accepted
// with its reward, leaving one attempt and then none; the first place
// entered is the enemy town, the next the own town, the third the own yard
// with the town's two players; a vehicle built; a city's holder, 柳烟 of the
// player's guild.
TEST_F(SampleWorld, TheCampCastleAndRobAnswersFollowOneAnother) {
    logInAndReceive();
    XunBaoManager* hunt = XunBaoManager::instance();
    EXPECT_EQ((std::vector<int>{1, 2}), hunt->getSearchStrData()) << "hunt_log.txt";
    CmdHandler* link = CmdHandler::instance();
    for (int left : {1, 0}) {
        link->send_protomsg(newmassive::ReqStartPunish());
        ASSERT_TRUE(pumpUntil([hunt, left] { return hunt->getXingBuTimes() == left; })) << left;
        EXPECT_EQ(2600, hunt->getXingBuReward());
    }
    CastleWarData* war = getCastleWarData();
    for (uint32_t place : {4u, 2u, 1u}) {
        battle::EnterScene enter;
        enter.set_place(place);
        link->send_protomsg(enter);
        ASSERT_TRUE(pumpUntil([war, place] { return war->getUserInfo().place() == place; })) << place;
    }
    const battle::CityBattleUserData& yard = war->getUserInfo();
    ASSERT_EQ(2, yard.enemy_size());
    EXPECT_EQ("霍川", yard.enemy(0).name());
    EXPECT_EQ(1u, yard.enemy(0).in_farm());
    EXPECT_EQ("柳烟", yard.enemy(1).name());
    EXPECT_EQ(40u, yard.wood_num()) << "the town's figures";
    for (const battle::CityBattleEnemyData& enemy : yard.enemy()) {
        EXPECT_NE(0u, enemy.refresh_type()) << "a yard holds players only";
    }
    battle::MakeVehicle make;
    make.set_id(1);
    link->send_protomsg(make);
    const std::vector<uint8_t> ask = rob::reqRobCityPlayer(9202);
    link->sendcmd(ask.data(), static_cast<int>(ask.size()));

    loopservers::Bytes holder;
    bool built = false;
    ASSERT_TRUE(pumpUntil([this, &holder, &built] {
        for (const loopservers::Exchange& e : _gateway->exchanges()) {
            if (loopservers::commandId(e.request) == 2226 && e.replies.size() == 1) {
                holder = e.replies[0];
            }
            built = built || loopservers::describeBody(e.request) == "2134 battle.MakeVehicle";
        }
        return !holder.empty() && built;
    }));
    // 2227, 131 bytes: the holder at 10, the name at 18, the level at 51, the
    // rob power at 127.
    ASSERT_EQ(131u, holder.size());
    const auto word = [&holder](size_t at) {
        return static_cast<uint32_t>(holder[at] | holder[at + 1] << 8 | holder[at + 2] << 16 |
                                     holder[at + 3] << 24);
    };
    EXPECT_EQ(2227u, word(0) & 0xffffu);
    EXPECT_EQ(9202u, word(10));
    EXPECT_EQ("柳烟", std::string(reinterpret_cast<const char*>(&holder[18])));
    EXPECT_EQ(12u, word(51));
    EXPECT_EQ(7u, word(127));
    for (const loopservers::Exchange& e : _gateway->exchanges()) {
        if (loopservers::describeBody(e.request) == "2134 battle.MakeVehicle") {
            ASSERT_EQ(1u, e.replies.size());
            battle::MakeVehicle answer;
            ASSERT_TRUE(answer.ParseFromString(loopservers::protoMessageOf(e.replies[0])));
            EXPECT_EQ(1u, answer.id());
            EXPECT_EQ(0u, answer.ret());
        }
    }
}

}  // namespace
