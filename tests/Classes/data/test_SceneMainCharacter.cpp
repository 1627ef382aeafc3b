// The player's main data: the 105-byte record with its balances, the VIP
// popup, the zero-reward period, the top-up state, the stamina reminder, the
// balance request and the GBK text filter.
#include <cstring>

#include "Classes/card/RecordingCardPanels.h"
#include "Classes/main/RecordingMainPanels.h"
#include "Classes/shop/RecordingShopPanels.h"
#include "Config.h"
#include "GameCity.h"
#include "GameDataTestSupport.h"
#include "HeroInfoPanel.h"
#include "NewPvpShopPanel.h"
#include "NoRewardView.h"
#include "RewardMainPanel.h"
#include "TopUILayer.h"
#include "Trace.h"
#include "VipLevelUpPanel.h"
#include "characterdata.pb.h"
#include "engine/files/UserDefault.h"
#include "engine/layout/LayoutFixture.h"
#include "message.pb.h"
#include "push_main.pb.h"

namespace {

using GameDataTest::mainRecord;

class SceneMainCharacterTest : public GameDataTest::GameDataFixture {
  protected:
    // The VIP popup is read from its layout through the panel registry.
    void SetUp() override {
        // The base fixture runs first because the layouts are written into its m_dir, which then
        // has to be on the search path for the registry to find them by name.
        GameDataFixture::SetUp();
        ASSERT_TRUE(engine::LayoutFixture::writeRootOnly(m_dir.path(), "vipConfirm", "VipLevelUpPanel"));
        ASSERT_TRUE(engine::LayoutFixture::writeRootOnly(m_dir.path(), "heroInfoLevelUp", "HeroInfoLevelUp"));
        ASSERT_TRUE(engine::LayoutFixture::writeRootOnly(m_dir.path(), "NoRewards", "NoRewardView"));
        engine::FileUtils::getInstance()->addSearchPath(m_dir.path());
        GuiManager* gui = GuiManager::instance();
        gui->init();
        // The recording loaders make the registry build the test subclasses, and the dynamic_casts
        // to those classes further down rely on that.
        gui->registCreator("VipLevelUpPanel", new ZovTest::RecordingLoader<recording::VipLevelUpPanel>(),
                           "vipConfirm", "");
        gui->registCreator("HeroInfoLevelUp",
                           new ZovTest::RecordingLoader<CardTest::RecordingHeroInfoLevelUp>(),
                           "heroInfoLevelUp", "");
        gui->registCreator("NoRewardView", new NoRewardView::Loader(), "NoRewards", "");
    }
    SceneMainCharacter* player() { return SceneMainCharacter::instance(); }

    // The VIP popups on the panel stack, by level.
    std::vector<int> vipPopups() const {
        // The cast result is used unchecked, so each panel with this type name must come from the
        // recording loader registered in SetUp. The levels are listed in stack order.
        std::vector<int> levels;
        for (Panel* panel : GuiManager::instance()->getPanelStack()) {
            if (std::string(panel->getTypeName()) == VipLevelUpPanel::msClassTypeName) {
                levels.push_back(dynamic_cast<recording::VipLevelUpPanel*>(panel)->getVipLevel());
            }
        }
        return levels;
    }
};

void put32(std::string& bytes, size_t at, uint32_t v) {
    // Writes the lowest byte first: 300 is 0x012C and becomes 2C 01 00 00. The string must already
    // reach at + 4, as operator[] does not grow it.
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(v >> (8 * i));
}
void put64(std::string& bytes, size_t at, uint64_t v) {
    // The low half goes first, so all eight bytes are little-endian. 5000000000 is 0x12A05F200:
    // 0x2A05F200 is written at the offset and 1 four bytes later.
    put32(bytes, at, static_cast<uint32_t>(v));
    put32(bytes, at + 4, static_cast<uint32_t>(v >> 32));
}

TEST_F(SceneMainCharacterTest, CommandRecordIsStoredWithItsBalances) {
    // Command 2142 as the gateway sends it: 10-byte header, then the record.
    std::string cmd(115, '\0');
    // Offsets below are relative to the record: 10 header bytes plus 105 record bytes give the 115
    // of the buffer. The record has no padding, which is why fields after the name sit at odd
    // offsets such as 41 and 45.
    const size_t r = 10;
    put64(cmd, r + 0, 81234567890123ULL);
    // Copies the UTF-8 bytes without a terminator; the zero-filled buffer supplies it. The name
    // has the space from offset 8 up to the level at 41.
    std::memcpy(&cmd[r + 8], "张飞", std::strlen("张飞"));
    put32(cmd, r + 41, 27);             // level
    put32(cmd, r + 45, 300);            // exp
    put32(cmd, r + 53, 123456);         // money
    // A non-zero value here makes the later getUserGold check meaningful: if this field were taken
    // for the diamonds, the result would be 999 instead of 0.
    put32(cmd, r + 57, 999);            // spare2, not the diamonds
    put32(cmd, r + 61, 48);             // strength
    put64(cmd, r + 73, 5000000000ULL);  // exploit
    put32(cmd, r + 81, 12);             // recruitNum
    put32(cmd, r + 89, 3);              // buyStrengthTimes
    put32(cmd, r + 93, 5);              // vipLevel
    put32(cmd, r + 97, 40);             // buQuanEquipLv
    put32(cmd, r + 101, 2);             // mirraVipState

    Cmd::CharacterMainData record;
    // The reader needs the whole command: 114 bytes are refused, 115 are accepted.
    ASSERT_FALSE(Cmd::stDataCharacterMain::read(cmd.data(), cmd.size() - 1, record)) << "one byte short";
    ASSERT_TRUE(Cmd::stDataCharacterMain::read(cmd.data(), cmd.size(), record));

    // Before the first record the pointer is null and the level getter answers 0, so callers can
    // ask for the level without checking for a record.
    EXPECT_EQ(nullptr, getMainData());
    EXPECT_EQ(0u, player()->getUserLevel());
    player()->SetMainData(&record);

    const Cmd::CharacterMainData* stored = getMainData();
    ASSERT_NE(nullptr, stored);
    EXPECT_EQ(0, std::memcmp(stored, cmd.data() + 10, 105)) << "all 105 bytes are copied";
    // The unary plus makes a plain value out of the field. EXPECT_EQ takes its arguments by
    // reference, and a reference cannot bind to a packed, possibly misaligned member.
    EXPECT_EQ(81234567890123ULL, +stored->charid);
    EXPECT_EQ("张飞", stored->nameText());
    EXPECT_EQ(123456u, player()->getUserMoney());
    EXPECT_EQ(5000000000ULL, player()->getUserExploit());
    EXPECT_EQ(27u, player()->getUserLevel());
    EXPECT_EQ(5u, player()->getUserVipLevel());
    EXPECT_EQ(0u, player()->getUserGold()) << "diamonds arrive only through RetGoldInfo";
    EXPECT_EQ(12u, player()->getUserRecruitNum());
    EXPECT_EQ(48u, +stored->strength);
    EXPECT_EQ(3u, +stored->buyStrengthTimes);
    EXPECT_EQ(40u, +stored->buQuanEquipLv);

    // A local change of a balance stays until the next record.
    player()->setUserMoney(100);
    EXPECT_EQ(100u, player()->getUserMoney());
    EXPECT_EQ(123456u, +getMainData()->money);
    player()->SetMainData(&record);
    EXPECT_EQ(123456u, player()->getUserMoney());
    // Pointers obtained earlier from getMainData stay valid over later records, because each is
    // copied into the same object.
    EXPECT_EQ(stored, getMainData()) << "the record object is reused";
}

TEST_F(SceneMainCharacterTest, InitialValuesAndTheRecordlessPaths) {
    SceneMainCharacter* p = player();
    EXPECT_EQ(p, getMainCharacter());
    EXPECT_EQ(1u, p->getGachaPurpleOrOrange());
    EXPECT_EQ(0u, p->getZeroInfo());
    EXPECT_FALSE(p->getVnGoldInfo());
    EXPECT_EQ(0.0f, p->getVnGoldInfoDelay());
    EXPECT_EQ(0u, p->getUserRecruitNum());
    // The recruit number lives in the record, so without one the setter has nowhere to store it
    // and the getter goes on answering 0.
    p->setUserRecruitNum(9);
    EXPECT_EQ(0u, p->getUserRecruitNum()) << "no record: no effect";
    // Without a record there is no stamina to measure against the cap, so no reminder is queued.
    p->pushStrengthMsg();
    EXPECT_TRUE(m_delayed.empty());
    // getMainCharacter reads a global pointer that the constructor sets and destroy clears. Unlike
    // instance(), it does not bring the object back.
    SceneMainCharacter::destroy();
    EXPECT_EQ(nullptr, getMainCharacter()) << "the global pointer is cleared and never creates";
}

TEST_F(SceneMainCharacterTest, VipPopupOnlyForALaterRecordWithANewNonZeroLevel) {
    // Level 10 with VIP level 3. The first record has nothing to be compared with, so its VIP
    // level counts as the starting point and not as a rise.
    Cmd::CharacterMainData record = mainRecord(7, 10, 3);
    player()->SetMainData(&record);
    EXPECT_TRUE(vipPopups().empty()) << "the first record shows no popup";
    EXPECT_FALSE(gamedata::instance()->getShowVipLevelUp());

    // Registration lets the shop be found by its type name, and onEnter makes it listen; the
    // request count shows how often a VIP change reached it.
    auto* shop = ZovTest::make<recording::NewPvpShopPanel>();
    GuiManager::instance()->registerPanel(NewPvpShopPanel::msClassTypeName, shop);
    shop->onEnter();  // opened: it listens while it is on screen

    // From 3 to 4 is a change to a non-zero level on a later record, so all three effects appear:
    // the popup, the session flag and one shop request.
    record.vipLevel = 4;
    player()->SetMainData(&record);
    EXPECT_EQ(std::vector<int>{4}, vipPopups());
    EXPECT_TRUE(gamedata::instance()->getShowVipLevelUp());
    EXPECT_EQ(1, shop->getRequestCount());

    player()->SetMainData(&record);
    EXPECT_EQ(std::vector<int>{4}, vipPopups()) << "same level: nothing";

    record.vipLevel = 0;
    // The flag is still true from the popup for level 4. Clearing it first lets the check below
    // show that a drop to 0 does not set it.
    gamedata::instance()->setShowVipLevelUp(false);
    player()->SetMainData(&record);
    EXPECT_EQ(std::vector<int>{4}, vipPopups()) << "a drop to 0 shows nothing";
    EXPECT_FALSE(gamedata::instance()->getShowVipLevelUp());

    // While the first-top-up gift waits the popup is kept for later.
    gamedata::instance()->setShowFirstConsume(true);
    record.vipLevel = 6;
    player()->SetMainData(&record);
    EXPECT_EQ(std::vector<int>{4}, vipPopups());
    EXPECT_TRUE(gamedata::instance()->getShowVipLevelUp());
    // Of the three records since the first count, with levels 4, 0 and 6, just one led to a
    // request.
    EXPECT_EQ(2, shop->getRequestCount());
}

TEST_F(SceneMainCharacterTest, OpenScreensAreRefreshedByEachRecord) {
    auto* hall = ZovTest::make<recording::RewardMainPanel>();
    auto* city = ZovTest::make<MainTest::RecordingGameCity>();
    HeroInfoPanel* hero = HeroInfoPanel::create();
    GuiManager::instance()->registerPanel(RewardMainPanel::msClassTypeName, hall);
    GuiManager::instance()->registerPanel(GameCity::msClassTypeName, city);
    GuiManager::instance()->registerPanel(HeroInfoPanel::msClassTypeName, hero);
    // Registration alone is not enough: a panel gets the refresh from SetMainData only between
    // onEnter and onExit.
    for (Panel* open : std::initializer_list<Panel*>{hall, city, hero}) {
        open->onEnter();  // opened: each listens while it is on screen
    }
    // A panel registered under another class's name is not that class.
    GuiManager::instance()->registerPanel(NewPvpShopPanel::msClassTypeName, GameCity::create());

    const Cmd::CharacterMainData record = mainRecord(7, 10, 0);
    player()->SetMainData(&record);
    // One record updates the hall's base information and table once each and the city's red points
    // once. The city's full refresh is not part of it and stays at 0 below.
    EXPECT_EQ(1, hall->getBaseInfoCount());
    EXPECT_EQ(1, hall->getTableCount());
    EXPECT_EQ(1, city->redPoints);
    // The layer is built through the registry, so it is the recording class from SetUp. It opens
    // after the first record and therefore counts from the second one on.
    hero->openLevelUpLayer();
    auto* layer = dynamic_cast<CardTest::RecordingHeroInfoLevelUp*>(hero->getLevelUpLayer());
    ASSERT_NE(nullptr, layer);
    player()->SetMainData(&record);
    EXPECT_EQ(1, layer->count("updateLayer"));
    EXPECT_EQ(0, city->refreshes);

    // A screen that has left listens no more; the others still do.
    hall->onExit();
    // This is the third record. The hall stopped at 2 when it left, the city has seen all three,
    // and the layer has seen the two since it was opened.
    player()->SetMainData(&record);
    EXPECT_EQ(2, hall->getBaseInfoCount());
    EXPECT_EQ(3, city->redPoints);
    EXPECT_EQ(2, layer->count("updateLayer"));
    // The remaining listeners leave before the test ends, so that no later record is delivered to
    // these panels.
    city->onExit();
    hero->onExit();
}

TEST_F(SceneMainCharacterTest, MirraMembershipShownOnlyOnItsPlatformWithInformation) {
    struct Case {
        uint32_t state;
        int platform;
        bool on;
    };
    // Both conditions must hold. On platform 1, states 1 and 2 switch the membership on and 16
    // does not; state 2 on platform 2 stays off although the same state is on for platform 1.
    for (const Case& c : {Case{16, 1, false}, Case{16, 2, false}, Case{2, 1, true}, Case{2, 2, false},
                          Case{1, 1, true}, Case{0, 3, false}}) {
        // The platform is set anew for each row and before its record, so each result comes from
        // the row's own pair of state and platform.
        userLogoManager::instance()->add_Vn_ThirdPlatdata(c.platform, "", "", "", "", 0, "", "", "", "", "");
        Cmd::CharacterMainData record = mainRecord(7, 10, 0);
        record.mirraVipState = c.state;
        player()->SetMainData(&record);
        EXPECT_EQ(c.on, player()->getMirraVipOn()) << c.state << " on platform " << c.platform;
    }
}

TEST_F(SceneMainCharacterTest, ZeroRewardPeriodRunsForItsLengthOfServerTime) {
    EXPECT_FALSE(player()->checkZeroInfo()) << "no period";
    // The length is in milliseconds, 600000 being ten minutes, and it is counted from the load
    // time in server milliseconds. The end is exclusive: at 599999 ms the period still runs, at
    // 600000 ms it is over.
    player()->setZeroInfo(600000);
    player()->setLoadTime(m_serverMs);
    // The countdown panels on the top UI layer.
    auto views = [] {
        // Children of the layer need not be panels, so the cast may give null and is tested before
        // the type name is read.
        int count = 0;
        for (engine::Node* child : GuiManager::instance()->getTopUILayer()->getChildren()) {
            auto* panel = dynamic_cast<Panel*>(child);
            count += panel != nullptr && panel->getTypeName() == NoRewardView::msClassTypeName ? 1 : 0;
        }
        return count;
    };
    // The count before the first check is the baseline, so the assertion holds whatever the layer
    // already contains.
    const int shown = views();
    m_serverMs += 599999;
    EXPECT_TRUE(player()->checkZeroInfo());
    // The check is called repeatedly while the period runs and also opens the countdown panel. The
    // second call finds it there and must not add another.
    EXPECT_TRUE(player()->checkZeroInfo());
    EXPECT_EQ(shown + 1, views()) << "shown once while it is shown";
    m_serverMs += 1;
    EXPECT_FALSE(player()->checkZeroInfo()) << "ten minutes after arrival";
}

TEST_F(SceneMainCharacterTest, TopUpStateAndMonthCard) {
    msg::RechargeInfo info;
    info.set_rechargenum(680);
    info.add_itembought(3);
    info.add_itembought(5);
    // The time left is the end time minus the server time of the same message. Here 1000 - 2000
    // would be negative and is stored as 0.
    info.set_servertime(2000);
    info.set_monthcardendtime(1000);
    info.set_canbuy(true);
    player()->setRechargeData(info);
    EXPECT_EQ(0, player()->getMonthCardLeft()) << "an ended month card is 0, not negative";
    EXPECT_EQ(680, player()->getRechargeNum());
    EXPECT_EQ(1, player()->getCanbuy());
    // The receive time is taken from the local system clock, not from the server time 2000 in the
    // message.
    EXPECT_EQ(static_cast<uint32_t>(m_systemSeconds), player()->getReceiveTime());
    EXPECT_TRUE(player()->hasBuyWithId(5));
    EXPECT_FALSE(player()->hasBuyWithId(4));

    info.clear_itembought();
    // The server time is still 2000 from above, so what is left is exactly three days, 259200
    // seconds.
    info.set_monthcardendtime(2000 + 86400 * 3);
    info.set_canbuy(false);
    player()->setRechargeData(info);
    EXPECT_EQ(86400 * 3, player()->getMonthCardLeft());
    EXPECT_FALSE(player()->hasBuyWithId(5)) << "the list is replaced";
    EXPECT_EQ(0, player()->getCanbuy());
}

TEST_F(SceneMainCharacterTest, TopUpFiguresPastTheIntRangeKeepItsBound) {
    // The message fields are unsigned 32-bit and the getters return int. The difference is
    // limited, not the end time: 4294967295 - 2147483649 gives 2147483646 and passes unchanged,
    // while 4294967295 - 2147483647 gives 2147483648 and is held at 2147483647. In the last row, 0
    // - 4294967295 would wrap to 1 in unsigned arithmetic, but the expected result is 0.
    const struct {
        uint32_t recharge;
        uint32_t end;
        uint32_t server;
        int rechargeNum;
        int monthCardLeft;
    } cases[] = {{2147483647u, 2147483647u, 0u, 2147483647, 2147483647},
                 {2147483648u, 2147483648u, 0u, 2147483647, 2147483647},
                 {4294967295u, 4294967295u, 0u, 2147483647, 2147483647},
                 {4294967295u, 4294967295u, 2147483647u, 2147483647, 2147483647},
                 {4294967295u, 4294967295u, 2147483648u, 2147483647, 2147483647},
                 {7u, 4294967295u, 2147483649u, 7, 2147483646},
                 {0u, 0u, 4294967295u, 0, 0}};
    for (const auto& c : cases) {
        msg::RechargeInfo info;
        info.set_rechargenum(c.recharge);
        info.set_monthcardendtime(c.end);
        info.set_servertime(c.server);
        player()->setRechargeData(info);
        EXPECT_EQ(c.rechargeNum, player()->getRechargeNum()) << c.recharge;
        EXPECT_EQ(c.monthCardLeft, player()->getMonthCardLeft()) << c.end << " - " << c.server;
    }
}

TEST_F(SceneMainCharacterTest, MissionStatesAndLevelRows) {
    // Id 101 is listed twice to fix the lookup order: state 2 is found first and the later 4 is
    // ignored. An id that is not listed answers 0.
    player()->setZhaoyunMissState({{101, 2}, {102, 3}, {101, 4}});
    EXPECT_EQ(2u, player()->getZhaoyunMissStateById(101)) << "the first pair wins";
    EXPECT_EQ(3u, player()->getZhaoyunMissStateById(102));
    EXPECT_EQ(0u, player()->getZhaoyunMissStateById(103));

    GameDataTest::loadTable(tbx::characterdata(),
                            "datas { tbxid: 10 level: 10 exp: 900 MaxStrength: 60 open_new: '' }");
    Cmd::CharacterMainData record = mainRecord(7, 10, 0);
    player()->SetMainData(&record);
    // Despite the method names, the row read is the one for the player's own level: at level 10
    // the values come from row 10. Level 11 has no row, which gives 0 for the experience.
    EXPECT_EQ(900u, player()->getNextLevelExp());
    EXPECT_EQ(60u, player()->getNextLevelTiLiZhi());
    record.level = 11;
    player()->SetMainData(&record);
    EXPECT_EQ(0u, player()->getNextLevelExp()) << "a missing row reads as 0";
}

TEST_F(SceneMainCharacterTest, StaminaReminderCountsTheMissingPoints) {
    GameDataTest::loadTable(tbx::characterdata(),
                            "datas { tbxid: 10 level: 10 exp: 900 MaxStrength: 60 open_new: '' }");
    GameDataTest::loadTable(tbx::push_main(),
                            "datas { tbxid: 1 id: 1 pushTxt: '体力已满' pushTime: 0 tips: '' }");
    // The loader is asked for files by name. Only globalset.xml is supplied, and null stands for a
    // file that is not there.
    config::init([](config::Doc& doc, const char* name) -> config::Node {
        if (std::string(name) != "globalset.xml")
            return nullptr;
        static const char xml[] = "<globalset tilizhiinterval=\"360\"/>";
        // The size leaves out the literal's terminating zero, so the parser sees only the text.
        return config::parse_document(doc, xml, sizeof(xml) - 1);
    });
    Cmd::CharacterMainData record = mainRecord(7, 10, 0);
    // Ten points are missing to the cap of 60, and the interval is 360 seconds for each, so the
    // delay is 10 * 360 = 3600 seconds.
    record.strength = 50;
    player()->SetMainData(&record);
    player()->pushStrengthMsg();
    ASSERT_EQ(1u, m_delayed.size());
    EXPECT_EQ("体力已满", m_delayed[0].text);
    EXPECT_EQ(3600, m_delayed[0].delay);
    // The reminder carries the id of its push_main row, from which its text is taken as well.
    EXPECT_EQ(1, m_delayed[0].id);

    // 61 is the case to watch: the values are unsigned, so 60 - 61 would wrap to a huge number of
    // missing points if the cap were not compared first.
    for (uint32_t full : {60u, 61u}) {
        record.strength = full;
        player()->SetMainData(&record);
        player()->pushStrengthMsg();
    }
    EXPECT_EQ(1u, m_delayed.size()) << "nothing at or above the cap";
}

// Serialised bytes written out by hand from the schema's field numbers.
std::string hex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    // The unsigned type matters: with a signed char, bytes from 0x80 up would be negative and
    // index outside the digit table.
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

TEST_F(SceneMainCharacterTest, BalanceRequestBytesAndNoSecretInTheLog) {
    // The sink is a lambda without captures, so it can reach only a variable of static duration.
    // Because that outlives the test, it is emptied before use.
    static std::vector<std::string> traced;
    traced.clear();
    Zov::setTraceSink([](const char* text) { traced.push_back(text); });

    // The app id and key arrive with the platform's login data and are kept in
    // the login cache (the key in protected storage).
    userLogoManager::instance()->add_Vn_ThirdPlatdata(1, "tok", "pay", "", "oid", 0, "pf", "pfk", "app",
                                                      "key", "");
    // This id is expected as the last field of the first request, where it appears as 1007: tag 10
    // for field 2, then the value 7.
    gamedata::instance()->setRechargeId(7);

    // 1 type, 2 openid, 3 openkey, 4 pay_token, 5 appid, 6 appkey, 7 pk, 8 pfkey, 9 refresh.
    const std::string info =
        "0801"
        "12036f6964"
        "1a03746f6b"
        "2203706179"
        "2a03617070"
        "32036b6579"
        "3a027066"
        "420370666b";
    ASSERT_TRUE(player()->reqGoldInfo(0));
    ASSERT_EQ(1u, m_sent.size());
    EXPECT_EQ("massive.ChargeReqGoldInfo", m_sent[0].type);
    // 0a opens nested field 1 and 26 is its length in hex, 38 bytes: 36 for the shared part and 2
    // for the refresh field. Kind 0 sends refresh as 4800, present even though it is false, so it
    // has to be set explicitly.
    EXPECT_EQ("0a26" + info +
                  "4800"
                  "1007",
              hex(m_sent[0].bytes));

    ASSERT_TRUE(player()->reqGoldInfo(1));
    ASSERT_EQ(2u, m_sent.size());
    // Kind 1 goes out as a different message with the same login fields. Refresh is 4801, and no
    // recharge id follows.
    EXPECT_EQ("newmassive.RetRefreshPayToken", m_sent[1].type);
    EXPECT_EQ("0a26" + info + "4801", hex(m_sent[1].bytes));

    // The kind is checked before anything is built or sent: values other than 0 and 1 answer false
    // on either side of the range.
    EXPECT_FALSE(player()->reqGoldInfo(2));
    EXPECT_FALSE(player()->reqGoldInfo(-1));
    EXPECT_EQ(2u, m_sent.size()) << "unknown kinds send nothing";

    // The sink is taken off before the lines are examined, so tracing from later tests does not
    // reach this list.
    Zov::setTraceSink(nullptr);
    for (const std::string& line : traced) {
        // The values are searched for as plain substrings, so a trace line fails even if the
        // secret is embedded in longer text.
        for (const char* secret : {"tok", "pay", "key", "oid", "pfk"}) {
            EXPECT_EQ(std::string::npos, line.find(secret)) << line;
        }
    }
    for (const std::string& line : m_log) {
        EXPECT_EQ(std::string::npos, line.find("tok")) << line;
    }
}

TEST_F(SceneMainCharacterTest, TextFilterKeepsGbkTextAndRefusesTheRest) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Text is kept whole or refused whole. "hi " in front of the emoji is not saved, because one
    // character without a GBK code empties the result, and so does a byte that is invalid in
    // UTF-8.
    for (const Case& c : {Case{"曹操 and 刘备 123", "曹操 and 刘备 123"}, Case{"", ""},
                          Case{"hi \xF0\x9F\x98\x80", ""}, Case{"bad \xFF utf8", ""}}) {
        EXPECT_EQ(c.out, player()->AfilterString(c.in)) << c.in;
    }
    // A null source charset means no conversion, and the input comes back unchanged. A charset
    // name that cannot be opened gives an empty string and not a null pointer.
    EXPECT_STREQ("as is", stringConv("as is", nullptr, "GBK"));
    EXPECT_STREQ("", stringConv("text", "NO-SUCH-SET", "GBK"));
    // Longer than the buffer: refused whole, never cut.
    const std::string longText(200000, 'a');
    EXPECT_STREQ("", stringConv(longText.c_str(), "UTF-8", "GBK"));
}

}  // namespace
