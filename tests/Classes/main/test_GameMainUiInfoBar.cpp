// The main frame's information bar over the loopback gateway, entered as the
// scene "GameMainUi" from the layout "MainUIBottom": the balances' texts,
// counts and their sound on the kit recorder, exp and stamina with the
// stamina countdown, the VIP picture and the member tags; the badges (the
// recruit, tasks and campaign points, the "new" badges, the mail badge after
// the gateway's mail list); the four top-bar buttons; and the flying coins of
// a resident's tribute from a seeded generator.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "ActivityReplies.h"
#include "AnimateNode.h"
#include "BagReplies.h"
#include "CardTeamManager.h"
#include "Classes/activity/RecordingActivityPanels.h"
#include "Classes/app/PropertyRoadFixture.h"
#include "Classes/shop/RecordingShopPanels.h"
#include "Config.h"
#include "FeatureCmds.h"
#include "GameActions.h"
#include "GameMainUi.h"
#include "KitSoundSystem.h"
#include "LockedTips.h"
#include "MailManager.h"
#include "Package.h"
#include "PanelMultiplex.h"
#include "RoleInfo.h"
#include "TableCatalogue.h"
#include "TaskManager.h"
#include "characterdata.pb.h"
#include "engine/director/Director.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "gachatype.pb.h"
#include "gamedata.h"
#include "itemlistdata.pb.h"
#include "mission_data.pb.h"
#include "newmassive.pb.h"
#include "platform/SoundKit.h"
#include "platform/SoundKitRecorder.h"
#include "sounddata.pb.h"
#include "support/HomeCityRows.h"
#include "support/TableLoad.h"
#include "unitdata.pb.h"
#include "unithandbook.pb.h"

namespace {

// Installs a loader that serves a single file. The lambda keeps its own copy of the XML because
// the parser is given a pointer into it whenever the config is read, long after this call has
// returned. The file name is held as a bare pointer, so pass a string literal or something that
// lives as long.
void loadConfig(const char* file, const std::string& xml) {
    config::init([file, xml](config::Doc& doc, const char* name) -> config::Node {
        // Wrapping the name in a string makes this a comparison of characters rather than of two
        // pointers. Other config files get a null node, so while this loader is installed they
        // read as absent.
        if (std::string(name) != file) {
            return nullptr;
        }
        return config::parse_document(doc, xml.data(), xml.size());
    });
}

// Replaces the whole loader, so the two settings cannot be mixed: the last call wins. The
// parentheses around the choice are needed, since + binds tighter than ?: and the condition would
// otherwise swallow the text before it.
void setPayment(bool on) {
    loadConfig("zov.xml", std::string("<zov><paymodel type=\"") + (on ? "ok" : "off") + "\"/></zov>");
}

// The rise sound's row: its event is the file name without its extension.
constexpr const char* kRiseEvent = "ui_coin_up";

// The managers, the session data and the tables are process-wide, so a test sees whatever the one
// before it left. SetUp therefore writes its starting values explicitly and TearDown empties what
// was filled. Tests start logged in, with top-up on and the main scene not yet entered; they call
// enter() when their own tables and records are ready.
class InfoBarTest : public PropertyRoadTest {
  protected:
    static void addRecordings(ui::PanelMakers& makers) {
        recording::addShopRecordings(makers);
        recording::addActivityRecordings(makers);
    }
    // Runs once for the suite and hands over the maker function, so the shop and activity panels
    // opened by a test are the recording ones, whose calls can be read back.
    static void SetUpTestSuite() { setUpSuite(&addRecordings); }

    // Functions locked at level 50 (the player is 12); none by default.
    virtual const char* lockedFunctions() const { return ""; }

    // The order matters: the tables are filled before the base SetUp and the log-in run, and the
    // old balances are zeroed before the log-in. lockedFunctions() is virtual and is called here
    // rather than in a constructor, where a derived class's override would not yet be reached.
    void SetUp() override {
        // Row 12 is the player's level and supplies the numbers the bars are checked against: an
        // exp need of 400 and a stamina cap of 100. Row 50 lists the functions that open only at
        // level 50, so naming one there locks it for this player.
        ZovTest::loadTable(tbx::characterdata(),
                           std::string("datas { tbxid: 12 level: 12 exp: 400 exp_sum: 0 MaxStrength: 100 "
                                       "leaderShip: 0 open_new: '' } "
                                       "datas { tbxid: 50 level: 50 exp: 0 exp_sum: 0 MaxStrength: 0 "
                                       "leaderShip: 0 open_new: \"") +
                               lockedFunctions() + "\" }");
        // The file name carries an extension while the posted event does not; rises() looks for
        // the id made from the bare name, so both must be built from kRiseEvent.
        ZovTest::loadTable(tbx::sounddata(), std::string("datas { tbxid: 1018 id: 1018 filename: \"") +
                                                 kRiseEvent + ".ogg\" }");
        // The itemAmount of 10 is the token threshold of the recruit point: 10 tokens light it and
        // 9 do not.
        ZovTest::loadTable(tbx::gachatype(),
                           "datas { tbxid: 1 id: 1 name: '' amount: 1 item: 0 itemName: '' "
                           "itemAmount: 10 time: 0 }");
        PropertyRoadTest::SetUp();
        setPayment(true);
        ZovTest::loadHomeCityRows();  // the city a log-in lands on
        // The recorder is cleared before the sound system starts, so posts of an earlier test
        // cannot be counted by rises().
        soundkit::SoundKitRecorder::instance().reset();
        ASSERT_TRUE(kitSoundSystem()->Initial());
        gamedata* session = gamedata::instance();
        // The old balances decide whether a refresh is a rise and whether it sounds. They live in
        // the session singleton and would otherwise carry over from the previous test, turning a
        // silent first refresh into a sounding one.
        session->setOldMoney(0);
        session->setOldGold(0);
        session->setOldGongXun(0);
        session->setOldFight(0);
        logInRunning();
        // Zero seconds left means a free recruit, which would light the recruit point in tests
        // about its other reasons.
        getMainCharacter()->setFreeGachaLeftTime(600);  // no free recruit unless a test says so
    }
    // The scene is left first, while the tables and the sound system are still in place. The
    // switch takes effect on the director's next frame, so a frame of zero length is run before
    // the panels are removed by name.
    void TearDown() override {
        GuiManager* gui = GuiManager::instance();
        gui->switchToScene("gameCityScene");
        engine::Director::getInstance()->mainLoop(0.0f);
        // These are panels the tests may leave open. A survivor would spoil later checks such as
        // the expectation that BuyStrength does not exist during a zero income period.
        for (const char* name : {"GameMainUi", "RoleInfo", "BuyStrength", "MakeMoneyTreeTips", "ChargeClose",
                                 "MakeMoneyTreePanel", "Recharge", "MailPanel", "LockedTips"}) {
            gui->removePanel(name);
        }
        gui->clearPanelQueue();
        kitSoundSystem()->Term();
        soundkit::SoundKitRecorder::instance().reset();
        setPayment(false);
        ZovTest::loadTable(tbx::characterdata(), "");
        ZovTest::loadTable(tbx::sounddata(), "");
        ZovTest::loadTable(tbx::gachatype(), "");
        PropertyRoadTest::TearDown();
    }

    // Enters the main scene (on the director's next frame) and answers the frame.
    GameMainUi* enter() {
        // The zero-length frame carries out the switch without moving time forward, so a count
        // started on entering is still at its beginning when the caller gets the frame. The result
        // can be null, which is why the tests assert on it first.
        GuiManager::instance()->switchToScene("GameMainUi");
        engine::Director::getInstance()->mainLoop(0.0f);
        return ZovGuiManager::getPanel<GameMainUi>();
    }
    // Time passes in steps of 1/64 second, a value a float holds exactly, so the steps do not
    // gather rounding errors. The frame count is rounded to the nearest whole: 2.6 seconds is
    // 166.4, hence 166 frames or about 2.594 seconds. Leave a margin of more than half a frame
    // around a boundary under test.
    static void advance(float seconds) {
        for (int frames = static_cast<int>(seconds * 64.0f + 0.5f); frames > 0; --frames) {
            engine::Director::getInstance()->mainLoop(1.0f / 64.0f);
        }
    }

    // Starts from a copy of the current main data, so fields a test does not name keep their
    // present values and the redraw shows just the intended change. It needs a logged-in
    // character. The default stamina of 49 lies just under half of the cap of 100.
    static Cmd::CharacterMainData record(uint32_t money, uint32_t strength = 49) {
        Cmd::CharacterMainData data = *getMainData();
        data.money = money;
        data.strength = strength;
        return data;
    }
    // Builds the command as raw bytes: a body of the command's full size, with the record copied
    // over its data part. The record must stay a plain, trivially copyable struct for this memcpy
    // to be valid.
    static loopservers::Bytes mainCommand(const Cmd::CharacterMainData& data) {
        loopservers::Bytes body = loopservers::commandBody(2142, Cmd::stDataCharacterMain::kSize);
        std::memcpy(body.data() + Cmd::stDataCharacterMain::kDataOffset, &data, sizeof data);
        return body;
    }
    // The gateway sends a main record of these coins (the frame redraws from it).
    bool coins(uint32_t money) { return deliver(mainCommand(record(money))); }

    static std::string text(const GameMainUi* frame, const char* member) {
        engine::Node* node = frame->getMember(member);
        if (auto* bitmap = dynamic_cast<engine::LabelBMFont*>(node)) {
            return bitmap->getString();
        }
        if (auto* ttf = dynamic_cast<engine::LabelTTF*>(node)) {
            return ttf->getString();
        }
        return "<none>";
    }
    // An unknown member reads as hidden. A check that something is hidden is therefore stronger
    // when the same test also sees it shown, or first makes it visible through getMember().
    static bool shown(const GameMainUi* frame, const char* member) {
        engine::Node* node = frame->getMember(member);
        return node != nullptr && node->isVisible();
    }
    // A count runs as an action on the label itself, so a running action is the sign of one; a
    // balance written at once leaves none.
    static bool counting(const GameMainUi* frame, const char* member) {
        engine::Node* node = frame->getMember(member);
        return node != nullptr && node->getNumberOfRunningActions() != 0;
    }
    // Posts are recorded as text with the event's id rather than its name, so the name is turned
    // into the id first. The comparison covers just the beginning of the recorded call and ignores
    // whatever follows the id.
    static size_t rises() {
        const std::string post = "sound.postEvent #" + std::to_string(soundkit::idFromString(kRiseEvent));
        size_t n = 0;
        for (const std::string& call : soundkit::SoundKitRecorder::instance().calls()) {
            n += call.compare(0, post.size(), post) == 0 ? 1 : 0;
        }
        return n;
    }
    static std::vector<std::string> toasts() {
        std::vector<std::string> texts;
        for (const notifymanager::MessageInfo& info : notifymanager::instance()->waiting()) {
            texts.push_back(info.text);
        }
        return texts;
    }
    static bool toasted(const std::string& text) {
        const std::vector<std::string> seen = toasts();
        return std::find(seen.begin(), seen.end(), text) != seen.end();
    }
    // Counts instead of asking for one panel, so that a second copy of the same panel on the top
    // layer is noticed, as in the check that two clicks give one notice.
    static size_t onTop(const char* typeName) {
        size_t n = 0;
        for (engine::Node* child : GuiManager::instance()->getTopUILayer()->getChildren()) {
            auto* panel = dynamic_cast<Panel*>(child);
            n += panel != nullptr && panel->getTypeName() == typeName ? 1 : 0;
        }
        return n;
    }
};

// --- the balances --------------------------------------------------------------

TEST_F(InfoBarTest, TheFirstRefreshCountsFromZeroInSilence) {
    // The record arrives before the frame exists, so the draw on entering is the first to compare
    // 95,000 with the old value of 0. That is a rise and is counted up, but without the sound.
    ASSERT_TRUE(coins(95000));
    GameMainUi* frame = enter();
    ASSERT_NE(nullptr, frame);
    EXPECT_TRUE(counting(frame, "jinBiBmFont"));
    advance(2.6f);
    EXPECT_EQ("95000", text(frame, "jinBiBmFont"));
    EXPECT_EQ(0u, rises()) << "an old value of 0 never sounds";
    // The refresh stores what it showed as the new old value. The next record is measured against
    // it, which is how a later rise becomes audible.
    EXPECT_EQ(95000u, gamedata::instance()->getOldMoney());
}

// Follows one balance through the three ways of showing it. From 95,000 to 99,950 it rises within
// the plain range and is counted; to 100,050 it rises into units and is written at once; back to
// 95,000 it falls and is written at once. The sound depends on the rise, not on whether there is a
// count.
TEST_F(InfoBarTest, RisingCoinsCountUpOverTwoAndAHalfSecondsAndSoundOncePerRise) {
    ASSERT_TRUE(coins(95000));
    GameMainUi* frame = enter();
    ASSERT_NE(nullptr, frame);
    advance(2.6f);
    ASSERT_TRUE(coins(99950));
    // The sound is posted as the record is handled, before any frame has run; the later check that
    // it is still 1 shows that the steps of the count do not post it again.
    EXPECT_EQ(1u, rises());
    // This is 147 frames, about 2.297 seconds into a count of 2.5. The 19 frames after it bring
    // the total to about 2.594 and so past the end.
    advance(2.3f);
    EXPECT_NE("99950", text(frame, "jinBiBmFont")) << "still counting";
    advance(0.3f);
    EXPECT_EQ("99950", text(frame, "jinBiBmFont"));
    EXPECT_EQ(1u, rises());
    // Past 100,000 the rise shows in 万 at once, and still sounds.
    ASSERT_TRUE(coins(100050));
    EXPECT_EQ("10万", text(frame, "jinBiBmFont"));
    EXPECT_FALSE(counting(frame, "jinBiBmFont"));
    EXPECT_EQ(2u, rises());
    // Falling: the new value at once, silent.
    ASSERT_TRUE(coins(95000));
    EXPECT_EQ("95000", text(frame, "jinBiBmFont"));
    EXPECT_FALSE(counting(frame, "jinBiBmFont"));
    EXPECT_EQ(2u, rises());
}

// The fall comes one second into the count from 0 to 1,000. Writing 500 is not enough: the running
// count has to be stopped as well, or it would go on and put 1,000 on the label at its end. The
// further three seconds run well past that moment.
TEST_F(InfoBarTest, AFallDuringACountEndsOnTheFallenValue) {
    ASSERT_TRUE(coins(1000));
    GameMainUi* frame = enter();
    ASSERT_NE(nullptr, frame);
    advance(1.0f);
    ASSERT_TRUE(counting(frame, "jinBiBmFont"));
    ASSERT_TRUE(coins(500));
    EXPECT_EQ("500", text(frame, "jinBiBmFont"));
    advance(3.0f);
    EXPECT_EQ("500", text(frame, "jinBiBmFont")) << "the old count does not write its end over it";
}

// An empty text means that the value is small enough to be shown as a plain, counted number. The
// limits are strict: 100,000 is still plain and 100,001 becomes 10万. Division drops the remainder,
// so 250,000,001 diamonds give 2亿. Coins and diamonds change to 亿 above 100,000,000, whereas merit
// and fight at 100,000,001 are still 10000万.
TEST_F(InfoBarTest, TheUnitsOfEachCounter) {
    GameMainUi* frame = enter();
    ASSERT_NE(nullptr, frame);
    const struct {
        GameMainUi::Counter counter;
        int64_t value;
        const char* want;  // empty: counted
    } cases[] = {
        {GameMainUi::Counter::Coins, 100000, ""},
        {GameMainUi::Counter::Coins, 100001, "10万"},
        {GameMainUi::Counter::Coins, 100000000, "10000万"},
        {GameMainUi::Counter::Coins, 100000001, "1亿"},
        {GameMainUi::Counter::Diamonds, 100000, ""},
        {GameMainUi::Counter::Diamonds, 100001, "10万"},
        {GameMainUi::Counter::Diamonds, 250000001, "2亿"},
        {GameMainUi::Counter::Merit, 100000001, "10000万"},
        {GameMainUi::Counter::Merit, 100001, "10万"},
        {GameMainUi::Counter::Fight, 100000001, "10000万"},
        {GameMainUi::Counter::Fight, 99999, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.want, GameMainUi::counterText(c.counter, c.value)) << c.value;
    }
    // On the bar: coins at or below 100,000 that did not rise show at once.
    gamedata::instance()->setOldMoney(100000);
    // The old value was set to the same 100,000, so this is no rise and the text can be checked
    // without running any frames.
    ASSERT_TRUE(coins(100000));
    EXPECT_EQ("100000", text(frame, "jinBiBmFont"));
    ASSERT_TRUE(coins(100001));
    EXPECT_EQ("10万", text(frame, "jinBiBmFont"));
    ASSERT_TRUE(coins(100000001));
    EXPECT_EQ("1亿", text(frame, "jinBiBmFont"));
}

// Coins count only when they rise; diamonds count in both directions, which the second value, a
// fall from 100,000 to 40, shows. The player's value is set directly, so reloadPlayerInfo() has to
// be called for the bar to notice it.
TEST_F(InfoBarTest, DiamondsCountHalfASecondEitherWay) {
    GameMainUi* frame = enter();
    ASSERT_NE(nullptr, frame);
    SceneMainCharacter* player = getMainCharacter();
    for (uint32_t value : {100000u, 40u}) {
        player->setUserGold(value);
        frame->reloadPlayerInfo();
        EXPECT_TRUE(counting(frame, "baoShiBmFont")) << value;
        // 26 frames are about 0.406 seconds, short of the half second; the 13 that follow make it
        // about 0.609.
        advance(0.4f);
        EXPECT_NE(std::to_string(value), text(frame, "baoShiBmFont")) << value;
        advance(0.2f);
        EXPECT_EQ(std::to_string(value), text(frame, "baoShiBmFont")) << value;
    }
    player->setUserGold(100001);
    frame->reloadPlayerInfo();
    EXPECT_EQ("10万", text(frame, "baoShiBmFont"));
    // Of the three changes, 0 to 100,000 starts from zero and is silent, and 100,000 to 40 is a
    // fall, which leaves one sound.
    EXPECT_EQ(1u, rises()) << "40 -> 100,001 rose from a non-zero value";
}

// The value divided by 10,000 and cut to a whole number is 10000, written at once on entering, so
// no frames need to pass before the check.
TEST_F(InfoBarTest, MeritAboveAHundredMillionStaysInWan) {
    Cmd::CharacterMainData data = record(5000);
    data.exploit = 100000001;
    ASSERT_TRUE(deliver(mainCommand(data)));
    GameMainUi* frame = enter();
    ASSERT_NE(nullptr, frame);
    EXPECT_EQ("10000万", text(frame, "gongxunBMFont"));
}

// --- exp and stamina -----------------------------------------------------------

TEST_F(InfoBarTest, StaminaBarTextAndCountdownVisibility) {
    // The countdown is shown below half of the cap: 49 of 100 shows it and 50 hides it. The bar's
    // scale is stamina divided by the cap, 49 / 100 = 0.49, and is held at 1 when stamina goes
    // beyond the cap, as with 150.
    GameMainUi* frame = enter();
    ASSERT_NE(nullptr, frame);
    auto* bar = dynamic_cast<engine::Scale9Sprite*>(frame->getMember("tiliSprite"));
    ASSERT_NE(nullptr, bar);
    ASSERT_TRUE(deliver(mainCommand(record(5000, 49))));
    EXPECT_EQ("49/100", text(frame, "tiliBMFont"));
    EXPECT_FLOAT_EQ(0.49f, bar->getScaleX());
    EXPECT_TRUE(shown(frame, "_cd_time_text_"));
    EXPECT_FALSE(shown(frame, "_max_"));
    ASSERT_TRUE(deliver(mainCommand(record(5000, 50))));
    EXPECT_FALSE(shown(frame, "_cd_time_text_")) << "50 is half of 100";
    ASSERT_TRUE(deliver(mainCommand(record(5000, 150))));
    EXPECT_FLOAT_EQ(1.0f, bar->getScaleX()) << "never past full";

    // A level without its cap counts as 100 for the bar; the text shows the 0.
    ZovTest::loadTable(tbx::characterdata(), "");
    // With the table empty the cap reads as 0. Using 100 in its place for the bar avoids a
    // division by zero and gives 0.49 again, and 49 still counts as under half, so the countdown
    // comes back.
    ASSERT_TRUE(deliver(mainCommand(record(5000, 49))));
    EXPECT_EQ("49/0", text(frame, "tiliBMFont"));
    EXPECT_FLOAT_EQ(0.49f, bar->getScaleX());
    EXPECT_TRUE(shown(frame, "_cd_time_text_"));
}

// Level 12 needs 400 exp, so 150 gives 150 / 400 = 0.375, 400 fills the bar exactly, and 900 is
// held at full instead of stretching the sprite to 2.25.
TEST_F(InfoBarTest, TheExpBarIsTheShareOfTheNextLevelsNeed) {
    GameMainUi* frame = enter();
    ASSERT_NE(nullptr, frame);
    auto* bar = dynamic_cast<engine::Scale9Sprite*>(frame->getMember("expSprite"));
    ASSERT_NE(nullptr, bar);
    for (const auto& c : {std::pair<uint32_t, float>{150, 0.375f}, {400, 1.0f}, {900, 1.0f}}) {
        Cmd::CharacterMainData data = record(5000);
        data.exp = c.first;
        ASSERT_TRUE(deliver(mainCommand(data)));
        EXPECT_TRUE(bar->isVisible());
        EXPECT_FLOAT_EQ(c.second, bar->getScaleX()) << c.first;
    }
    ZovTest::loadTable(tbx::characterdata(), "");
    // Emptying a table sends no command, so the redraw is asked for directly. With no need to
    // divide by, the bar is full.
    frame->refreshExpData();
    EXPECT_FLOAT_EQ(1.0f, bar->getScaleX()) << "no requirement: a full bar";
}

// The command reports 90 seconds. What is left is that number less the time since the report, so
// the test moves the report's time back instead of waiting: 30,000 ms ago leaves 60 seconds,
// 01:00. After 200,000 ms the result stops at zero, and a report 5 seconds in the future counts as
// no time passed.
TEST_F(InfoBarTest, TheCountdownRunsFromTheReportAndStopsAtZero) {
    GameMainUi* frame = enter();
    ASSERT_NE(nullptr, frame);
    ASSERT_TRUE(deliver(command32(2157, 90)));
    SceneMainCharacter* player = getMainCharacter();
    const uint64_t now = GameTime::instance()->GetServerMSTime();
    const struct {
        int64_t since;
        const char* want;
    } cases[] = {{0, "01:30"}, {30000, "01:00"}, {89000, "00:01"}, {200000, "00:00"}, {-5000, "01:30"}};
    for (const auto& c : cases) {
        // The subtraction is done on signed numbers so that the negative case adds to the time;
        // the result is turned back into the unsigned form the setter takes.
        player->setRefreshStrengthTime(static_cast<uint64_t>(static_cast<int64_t>(now) - c.since));
        // Calls the tick's own handler, so the label is redrawn without running a frame.
        frame->scheduleCDTime(1.0f);
        EXPECT_EQ(c.want, text(frame, "_cd_time_text_")) << c.since;
    }
    std::string out;
    GameMainUi::getCDTime(3599, out);
    EXPECT_EQ("59:59", out);
}

// The profile is hung on the frame as an open one would be, and the report is then moved back a
// minute without telling either of them. Any change of the profile's label must come from the
// frame's own tick, which 1.1 seconds of frames is enough to reach.
TEST_F(InfoBarTest, TheSecondTickRedrawsAnOpenProfile) {
    ASSERT_TRUE(deliver({mainCommand(record(5000, 49)), command32(2157, 120)}));
    GameMainUi* frame = enter();
    ASSERT_NE(nullptr, frame);
    auto* profile = dynamic_cast<RoleInfo*>(GuiManager::instance()->getOrCreatePanel("RoleInfo"));
    ASSERT_NE(nullptr, profile);
    frame->addChild(profile, GameMainUi::kRoleInfoZOrder);
    auto* time = dynamic_cast<engine::LabelTTF*>(profile->getMember("m_pTimeLabel"));
    ASSERT_NE(nullptr, time);
    const std::string before = time->getString();
    getMainCharacter()->setRefreshStrengthTime(GameTime::instance()->GetServerMSTime() - 60000);
    advance(1.1f);
    EXPECT_NE(before, time->getString()) << "the frame's second redraws the profile";
    profile->removeFromParent();
}

TEST_F(InfoBarTest, TheVipPictureAndTheMemberTags) {
    GameMainUi* frame = enter();
    ASSERT_NE(nullptr, frame);
    // Redrawn last, so the home city's missing pictures, toasted on entering,
    // do not push its toast out of the three shown.
    frame->reloadPlayerInfo();
    EXPECT_TRUE(toasted("VIPv_v3.png")) << "the VIP level 3 picture is asked for";
    // State 1 shows the SVIP tag, 2 the VIP tag and 3 neither. Both tags are made visible before
    // each case, so a hidden one was hidden by the refresh and not left over from the case before.
    const struct {
        uint32_t state;
        bool vip;
        bool svip;
    } cases[] = {{1, false, true}, {2, true, false}, {3, false, false}};
    for (const auto& c : cases) {
        Cmd::CharacterMainData data = record(5000);
        data.mirraVipState = c.state;
        getMainCharacter()->setMirraVipOn(true);
        frame->getMember("m_pVipTagSp")->setVisible(true);
        frame->getMember("m_pSVipTagSp")->setVisible(true);
        ASSERT_TRUE(deliver(mainCommand(data)));
        getMainCharacter()->setMirraVipOn(true);  // the record's platform check turned it off
        frame->reloadPlayerInfo();
        EXPECT_EQ(c.vip, shown(frame, "m_pVipTagSp")) << c.state;
        EXPECT_EQ(c.svip, shown(frame, "m_pSVipTagSp")) << c.state;
    }
    getMainCharacter()->setMirraVipOn(false);
    // The last case, state 3, left both tags hidden. Showing just the VIP tag by hand and
    // refreshing with the entry off leaves one visible and one hidden, which proves that the
    // refresh touches neither.
    frame->getMember("m_pVipTagSp")->setVisible(true);
    frame->reloadPlayerInfo();
    EXPECT_TRUE(shown(frame, "m_pVipTagSp")) << "with the entry off the tags keep their state";
    EXPECT_FALSE(shown(frame, "m_pSVipTagSp"));
}

// --- badges --------------------------------------------------------------------

// The same with the badges' functions locked (level 50; the player is 12).
class LockedInfoBarTest : public InfoBarTest {
  protected:
    // These ids go into the level 50 row through SetUp. Among them are 5, 28, 7, 16 and 22, the
    // functions behind the "new" badges, and 12, the daily missions.
    const char* lockedFunctions() const override { return "4,5,7,8,10,12,16,22,24,28,45"; }
};

// A point that has not been created counts as unlit. Code that goes on to read the node, such as
// its position, needs its own null check.
static bool pointShown(AnimateNode* point) {
    return point != nullptr && point->isVisible();
}

// Tests the token and free recruit reasons one at a time, switching the previous one off first, so
// each is seen to light the point alone and to clear it again. The shards, the third reason, need
// tables of their own and have a separate test.
TEST_F(InfoBarTest, TheRecruitPointHasThreeReasons) {
    GameMainUi* frame = enter();
    ASSERT_NE(nullptr, frame);
    SceneMainCharacter* player = getMainCharacter();
    frame->reloadPlayerInfo();
    EXPECT_FALSE(pointShown(frame->getGachaPoint())) << "no reason";
    EXPECT_FALSE(shown(frame, "m_pGachaSp")) << "the anchor stays hidden";
    player->setUserRecruitNum(10);
    frame->reloadPlayerInfo();
    EXPECT_TRUE(pointShown(frame->getGachaPoint())) << "ten recruit tokens, gachatype row 1's amount";
    ASSERT_NE(nullptr, frame->getGachaPoint());
    // The layout's sprite serves only as a place marker: the point is a node of its own, put at
    // the same position under the same parent, while the sprite stays hidden.
    EXPECT_EQ(frame->getMember("m_pGachaSp")->getPosition(), frame->getGachaPoint()->getPosition());
    EXPECT_EQ(frame->getMember("m_pGachaSp")->getParent(), frame->getGachaPoint()->getParent());
    player->setUserRecruitNum(9);
    frame->reloadPlayerInfo();
    EXPECT_FALSE(pointShown(frame->getGachaPoint()));
    player->setFreeGachaLeftTime(0);
    frame->reloadPlayerInfo();
    EXPECT_TRUE(pointShown(frame->getGachaPoint())) << "a free recruit";
    player->setFreeGachaLeftTime(600);
    frame->reloadPlayerInfo();
    EXPECT_FALSE(pointShown(frame->getGachaPoint()));
    EXPECT_FALSE(shown(frame, "m_pGachaSp"));
}

TEST_F(InfoBarTest, TheRecruitPointLightsForEnoughShardsOfAnUnownedHeroAbovePurple) {
    // Hero 602 (quality 4, above purple) takes 10 of its shards 931.
    ZovTest::loadTable(tbx::itemlistdata(), "datas { tbxid: 931 type: 12 addMax: 999 level: 4 biaoQian: 4 }");
    ZovTest::loadTable(tbx::unithandbook(), "datas { tbxid: 931 id: 931 baseid: 602 exchange: 10 }");
    ZovTest::loadTable(tbx::unitdata(), "datas { tbxid: 602 quality: 4 }");
    // Done after the tables are filled and before the frame is entered, so the package that the
    // frame then uses builds its list from these rows.
    Package::destroy();  // its shard list is read from the handbook once
    GameMainUi* frame = enter();
    ASSERT_NE(nullptr, frame);
    const struct {
        const char* bag;
        bool shown;
    } cases[] = {{"thisid=41 baseid=931 num=9", false}, {"thisid=41 baseid=931 num=10", true}};
    // Nine shards against an exchange of 10 leave the point dark and the tenth lights it. No
    // tokens or free recruit are given here, so the shards are the sole reason.
    for (const auto& c : cases) {
        ASSERT_TRUE(deliver(loopservers::refreshObjectCommand(c.bag))) << c.bag;
        frame->reloadPlayerInfo();
        EXPECT_EQ(c.shown, pointShown(frame->getGachaPoint())) << c.bag;
        EXPECT_FALSE(shown(frame, "m_pGachaSp"));
    }
    // Dropped again so that a later test does not inherit the shards or the list made from these
    // rows.
    Package::destroy();
    ZovTest::loadTable(tbx::itemlistdata(), "");
    ZovTest::loadTable(tbx::unithandbook(), "");
    ZovTest::loadTable(tbx::unitdata(), "");
}

TEST_F(LockedInfoBarTest, TheRecruitPointNeedsItsFunctions) {
    GameMainUi* frame = enter();
    ASSERT_NE(nullptr, frame);
    SceneMainCharacter* player = getMainCharacter();
    // Two reasons hold at once, ten tokens and a free recruit, so the point can be dark only
    // because of the locked functions.
    player->setUserRecruitNum(10);
    player->setFreeGachaLeftTime(0);
    frame->reloadPlayerInfo();
    EXPECT_FALSE(pointShown(frame->getGachaPoint()));
}

TEST_F(InfoBarTest, TheCampaignPointFollowsTheExpeditionRedPoint) {
    GameMainUi* frame = enter();
    ASSERT_NE(nullptr, frame);
    // Each of the first four reports sets one field and lights the point by itself. The empty
    // report comes last on purpose: the point is lit by then, so the check shows that a report
    // without reasons clears it.
    const char* const fields[] = {"token: 1", "red_cliff: 2", "is_attack_castle: true",
                                  "is_server_battle: true", ""};
    for (const char* field : fields) {
        ASSERT_TRUE(deliver(loopservers::protoTextCommand("newmassive.ResExpeditionPoint", field))) << field;
        EXPECT_EQ(std::string(field) != "", pointShown(frame->getZhengZhanPoint())) << field;
    }
}

TEST_F(LockedInfoBarTest, ALockedCampaignShowsNoPoint) {
    GameMainUi* frame = enter();
    ASSERT_NE(nullptr, frame);
    ASSERT_TRUE(deliver(loopservers::protoTextCommand("newmassive.ResExpeditionPoint", "token: 1")));
    EXPECT_FALSE(pointShown(frame->getZhengZhanPoint()));
}

// A state of 0 is one that still waits to be seen and 1 is one already seen. Types 1 and 2 light
// fubenNew, and 3, 4 and 5 light zhengzhanNew. No refresh is called, because updating a state
// reaches the badges by itself.
TEST_F(InfoBarTest, TheNewBadgesFollowTheEffectStatesOfOpenFunctions) {
    GameMainUi* frame = enter();
    ASSERT_NE(nullptr, frame);
    gamedata* session = gamedata::instance();
    const struct {
        int type;
        bool fuben;
    } cases[] = {{1, true}, {2, true}, {3, false}, {4, false}, {5, false}};
    for (const auto& c : cases) {
        for (int type = 1; type <= 5; ++type) {
            // All five states are rewritten for every case, so exactly one is waiting when the
            // badges are checked.
            session->updateFunEffectState(type, type == c.type ? 0 : 1);
        }
        EXPECT_EQ(c.fuben, shown(frame, "fubenNew")) << c.type;
        EXPECT_EQ(!c.fuben, shown(frame, "zhengzhanNew")) << c.type;
    }
    for (int type = 1; type <= 5; ++type) {
        session->updateFunEffectState(type, 1);
    }
    EXPECT_FALSE(shown(frame, "fubenNew"));
    EXPECT_FALSE(shown(frame, "zhengzhanNew"));
}

TEST_F(LockedInfoBarTest, NoNewBadgeForALockedFunction) {
    GameMainUi* frame = enter();
    ASSERT_NE(nullptr, frame);
    for (int type = 1; type <= 5; ++type) {
        gamedata::instance()->updateFunEffectState(type, 0);
    }
    EXPECT_FALSE(shown(frame, "fubenNew"));
    EXPECT_FALSE(shown(frame, "zhengzhanNew"));
}

// One badge function locked at a time: its own effect state waiting lights
// nothing, so each state pairs with its function and no other.
struct OneLocked {
    const char* function;
    int type;  // its effect state
    const char* badge;
};

class OneLockedInfoBarTest : public InfoBarTest, public ::testing::WithParamInterface<OneLocked> {
  protected:
    // The test framework sets the parameter before it creates the fixture, so GetParam() is
    // already valid when SetUp asks for the list.
    const char* lockedFunctions() const override { return GetParam().function; }
};

TEST_P(OneLockedInfoBarTest, AWaitingStateOfALockedFunctionLightsNoBadge) {
    GameMainUi* frame = enter();
    ASSERT_NE(nullptr, frame);
    gamedata* session = gamedata::instance();
    for (int type = 1; type <= 5; ++type) {
        session->updateFunEffectState(type, type == GetParam().type ? 0 : 1);
    }
    EXPECT_FALSE(shown(frame, "fubenNew"));
    EXPECT_FALSE(shown(frame, "zhengzhanNew"));
    // Every other state waiting too: the badge lights through another function.
    for (int type = 1; type <= 5; ++type) {
        // With function 5 locked, for example, type 1 lights nothing, but type 2 belongs to the
        // open function 28 and lights the same fubenNew. This rules out that the badge was dark
        // for some other reason.
        session->updateFunEffectState(type, 0);
    }
    EXPECT_TRUE(shown(frame, GetParam().badge));
}

// Each entry pairs a function with its effect state and its badge. A new badge function needs a
// row here, an id in the LockedInfoBarTest list and wider type loops.
INSTANTIATE_TEST_SUITE_P(EachBadgeFunction, OneLockedInfoBarTest,
                         ::testing::Values(OneLocked{"5", 1, "fubenNew"}, OneLocked{"28", 2, "fubenNew"},
                                           OneLocked{"7", 3, "zhengzhanNew"},
                                           OneLocked{"16", 4, "zhengzhanNew"},
                                           OneLocked{"22", 5, "zhengzhanNew"}));

TEST_F(InfoBarTest, TheTasksPointFollowsTheDailyAndTargetRewards) {
    GameMainUi* frame = enter();
    ASSERT_NE(nullptr, frame);
    // With no daily settings every chest is due: daily rewards wait.
    frame->updateTaskRedTipState();
    EXPECT_TRUE(pointShown(frame->getTaskPoint()));
    EXPECT_FALSE(shown(frame, "hasFinishTask"));
}

TEST_F(LockedInfoBarTest, TheTasksPointNeedsItsFunctions) {
    GameMainUi* frame = enter();
    ASSERT_NE(nullptr, frame);
    frame->updateTaskRedTipState();
    EXPECT_FALSE(pointShown(frame->getTaskPoint()));
    EXPECT_FALSE(shown(frame, "hasFinishTask"));
}

// Daily missions locked, target tasks open.
class DailyLockedInfoBarTest : public InfoBarTest {
  protected:
    // Locks a single function, so the daily rewards that would otherwise light the point are shut
    // out and a target task has to light it alone.
    const char* lockedFunctions() const override { return "12"; }
};

// Task 101 is a target task with a goal of 2. Progress 1 in state 2 is still running and leaves
// the point dark; progress 2 in state 3 is finished and lights it. The updates arrive as gateway
// messages, and the point follows them without a refresh call.
TEST_F(DailyLockedInfoBarTest, TheTasksPointLightsForAFinishedTargetTask) {
    ZovTest::loadTable(
        tbx::mission_data(),
        "datas { tbxid: 101 id: 101 name: '' missionDesc: '' dailyOrTarget: 1 getWay: 0 getWayValue: 0 "
        "missionPush: 0 missionType: 0 missionTypeValue: 0 goalNum: 2 reward: '' easyGo: 0 "
        "actOrStatus: 0 viewLevel: 0 price: 0 canGo: 0 }");
    GameMainUi* frame = enter();
    ASSERT_NE(nullptr, frame);
    EXPECT_FALSE(pointShown(frame->getTaskPoint())) << "daily rewards wait, but daily missions are locked";
    ASSERT_TRUE(deliver(loopservers::protoTextCommand(
        "msg.MissionUpdate",
        "infos { missionid: 9 mission_baseid: 101 mission_process: 1 mission_state: 2 }")));
    EXPECT_FALSE(pointShown(frame->getTaskPoint())) << "running";
    ASSERT_TRUE(deliver(loopservers::protoTextCommand(
        "msg.MissionUpdate",
        "infos { missionid: 9 mission_baseid: 101 mission_process: 2 mission_state: 3 }")));
    EXPECT_TRUE(pointShown(frame->getTaskPoint())) << "finished: its reward waits";
    // Drops the stored mission 9, which would otherwise still be finished when a later test looks
    // at the tasks point, and does so before its table row goes.
    TaskManager::destroy();
    ZovTest::loadTable(tbx::mission_data(), "");
}

TEST_F(InfoBarTest, TheMailBadgeFollowsTheGatewaysMailList) {
    GameMainUi* frame = enter();
    ASSERT_NE(nullptr, frame);
    loopservers::MailFields mail;
    mail.id = 8;
    mail.state = 0;  // read
    mail.fname = "系统";
    mail.title = "欢迎";
    mail.text = "主公";
    // Made visible by hand first, so that the read mail has something to switch off; a badge that
    // was hidden from the start would prove nothing.
    frame->getMember("hasNewMail")->setVisible(true);
    ASSERT_TRUE(deliver(loopservers::refreshMailList({mail}, 1)));
    EXPECT_FALSE(shown(frame, "hasNewMail")) << "only a read mail";
    mail.id = 7;
    mail.state = 1;  // unread
    ASSERT_TRUE(deliver(loopservers::refreshMailList({mail}, 1)));
    EXPECT_TRUE(shown(frame, "hasNewMail"));
    MailManager::destroy();
}

// --- the top bar's buttons ------------------------------------------------------

TEST_F(InfoBarTest, BuyStrengthWithPurchasesLeftPushesThePanelElseTheMoneyTreeTip) {
    // Purchases left decide between two panels that are placed differently. BuyStrength goes on
    // the panel stack, with its corner at half of the space left over in the visible area. The tip
    // goes on the top layer, with its anchor in its middle and placed at the window's centre.
    GameMainUi* frame = enter();
    ASSERT_NE(nullptr, frame);
    Cmd::CharacterMainData data = record(5000);
    data.buyStrengthTimes = 2;
    ASSERT_TRUE(deliver(mainCommand(data)));
    frame->clickBuyStrength(nullptr);
    Panel* buy = GuiManager::instance()->getPanel("BuyStrength");
    ASSERT_NE(nullptr, buy);
    const std::vector<Panel*>& stack = GuiManager::instance()->getPanelStack();
    EXPECT_NE(std::find(stack.begin(), stack.end(), buy), stack.end()) << "pushed on the panel stack";
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Size size = buy->getContentSize();
    EXPECT_EQ(engine::Vec2((visible.width - size.width) / 2, (visible.height - size.height) / 2),
              buy->getPosition());
    EXPECT_EQ(0u, onTop("MakeMoneyTreeTips"));

    data.buyStrengthTimes = 0;
    // The number of purchases comes from the main record, so it has to be delivered again before
    // the click; changing the local copy has no effect on the player.
    ASSERT_TRUE(deliver(mainCommand(data)));
    frame->clickBuyStrength(nullptr);
    ASSERT_EQ(1u, onTop("MakeMoneyTreeTips"));
    Panel* tips = GuiManager::instance()->getPanel("MakeMoneyTreeTips");
    ASSERT_NE(nullptr, tips);
    EXPECT_EQ(200, tips->getZOrder());
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    EXPECT_EQ(engine::Vec2(win.width / 2, win.height / 2), tips->getPosition());
    EXPECT_EQ(engine::Vec2(0.5f, 0.5f), tips->getAnchorPoint());
}

// Purchases are left on purpose, so without the zero income period the first click would open
// BuyStrength. The period starts at the load time, set to the present server time in milliseconds,
// and its length of 3,600,000 easily covers the three clicks.
TEST_F(InfoBarTest, AZeroIncomePeriodStopsTheTopBar) {
    GameMainUi* frame = enter();
    ASSERT_NE(nullptr, frame);
    Cmd::CharacterMainData data = record(5000);
    data.buyStrengthTimes = 2;
    ASSERT_TRUE(deliver(mainCommand(data)));
    SceneMainCharacter* player = getMainCharacter();
    player->setZeroInfo(3600u * 1000u);
    player->setLoadTime(GameTime::instance()->GetServerMSTime());
    frame->clickBuyStrength(nullptr);
    frame->clickBuyGem(nullptr);
    frame->clickAddMoney(nullptr);
    EXPECT_EQ(nullptr, GuiManager::instance()->getPanel("BuyStrength"));
    EXPECT_EQ(0u, onTop("MakeMoneyTreeTips"));
    EXPECT_EQ(0u, onTop("MakeMoneyTreePanel"));
    // Ends the period so that it does not reach beyond this test.
    player->setZeroInfo(0);
}

TEST_F(InfoBarTest, BuyGemOpensTheTopUpPanelOrItsClosedNotice) {
    GameMainUi* frame = enter();
    ASSERT_NE(nullptr, frame);
    frame->clickBuyGem(nullptr);
    EXPECT_EQ("Recharge", frame->getCurGameMainUiPanel());
    auto* topUp = ZovTest::recorded<recording::Recharge>();
    ASSERT_NE(nullptr, topUp);
    // The panel was entered once, with type 0; the recording keeps one entry per call, so a second
    // entering would show up as a longer list.
    EXPECT_EQ((std::vector<int>{0}), topUp->getEnterTypes());
    EXPECT_EQ(engine::Vec2(0, GameMainUi::kNormalY), frame->getMainPanel()->getPosition()) << "normal mode";

    // Swaps the config while the frame is open. The next click already gives the notice, so the
    // setting is looked up on the click and not kept from entering.
    setPayment(false);
    frame->clickBuyGem(nullptr);
    frame->clickBuyGem(nullptr);
    EXPECT_EQ(1u, onTop("ChargeClose")) << "one notice";
}

TEST_F(LockedInfoBarTest, BuyGemLockedShowsTheLockTip) {
    GameMainUi* frame = enter();
    ASSERT_NE(nullptr, frame);
    frame->clickBuyGem(nullptr);
    LockedTips* tip = GuiManager::instance()->getLockedTips();
    ASSERT_NE(nullptr, tip);
    // The 50 in the text is the level of the table row that lists the function, not a fixed
    // number; moving the locked functions to another row changes this text.
    EXPECT_EQ("等级达到 50 级解锁", tip->getText());
    EXPECT_NE("Recharge", frame->getCurGameMainUiPanel());
}

// The two buttons open their panels in different ways: the money tree lies centred on the top
// layer above the frame, while the mail becomes the frame's current panel and moves the main panel
// to the origin.
TEST_F(InfoBarTest, TheMoneyTreeAndTheMail) {
    GameMainUi* frame = enter();
    ASSERT_NE(nullptr, frame);
    frame->clickAddMoney(nullptr);
    ASSERT_EQ(1u, onTop("MakeMoneyTreePanel"));
    Panel* tree = GuiManager::instance()->getPanel("MakeMoneyTreePanel");
    const engine::Size layer = GuiManager::instance()->getTopUILayer()->getContentSize();
    EXPECT_EQ(engine::Vec2(layer.width / 2, layer.height / 2), tree->getPosition());
    frame->clickMail(nullptr, 0);
    EXPECT_EQ("MailPanel", frame->getCurGameMainUiPanel());
    EXPECT_EQ(engine::Vec2(0, 0), frame->getMainPanel()->getPosition()) << "full screen";
}

// --- the flying coins -----------------------------------------------------------

class CoinsTest : public InfoBarTest {
  protected:
    static constexpr int kSourceTag = 77;
    // The frame with the tribute's source and the two targets.
    GameMainUi* frameWithTargets(bool diamondTarget = true) {
        // Coins fly from the node with the source's tag to the node with tag 3, and diamonds to
        // the one with tag 4. Marks at known places stand under those tags, so the expected
        // positions do not depend on the layout.
        GameMainUi* frame = enter();
        if (frame == nullptr) {
            return nullptr;
        }
        addMark(frame, kSourceTag, engine::Vec2(320, 480));
        addMark(frame, 3, engine::Vec2(300, 930));
        if (diamondTarget) {
            addMark(frame, 4, engine::Vec2(470, 930));
        } else if (engine::Node* layouts = frame->getChildByTag(4)) {
            // Leaving out the mark is not enough, since a node with tag 4 already on the frame
            // would serve as the target.
            layouts->removeFromParent();
        }
        // A fixed seed makes the random parts of the flights the same on every run.
        frame->seedCoins(7);
        return frame;
    }
    // An older child with the same tag is removed first, because a lookup by tag could otherwise
    // return it instead of the mark.
    static void addMark(GameMainUi* frame, int tag, const engine::Vec2& at) {
        if (engine::Node* old = frame->getChildByTag(tag)) {
            old->removeFromParent();
        }
        engine::Node* mark = engine::Node::create();
        mark->setTag(tag);
        mark->setPosition(at);
        frame->addChild(mark);
    }
    // The flying sprites and diamond holders on the frame.
    static std::vector<engine::Node*> flying(GameMainUi* frame) {
        std::vector<engine::Node*> out;
        for (engine::Node* child : frame->getChildren()) {
            // A flying node has a running action and no tag. The marks are left out by their tags
            // and resting children by having no action, and a flight that is over no longer
            // counts.
            if (child->getNumberOfRunningActions() != 0 && child->getTag() == engine::Node::INVALID_TAG) {
                out.push_back(child);
            }
        }
        return out;
    }
    static size_t sprites(const std::vector<engine::Node*>& nodes, bool visible) {
        return static_cast<size_t>(std::count_if(nodes.begin(), nodes.end(), [visible](engine::Node* n) {
            return dynamic_cast<engine::Sprite*>(n) != nullptr && n->isVisible() == visible;
        }));
    }
    // A diamond's holder is a plain node, not a sprite, with one animation as its single child.
    // Checking the shape keeps it apart from the coins, which are sprites.
    static size_t holders(const std::vector<engine::Node*>& nodes) {
        return static_cast<size_t>(std::count_if(nodes.begin(), nodes.end(), [](engine::Node* n) {
            return dynamic_cast<engine::Sprite*>(n) == nullptr && n->getChildren().size() == 1 &&
                   dynamic_cast<AnimateNode*>(n->getChildren().front()) != nullptr;
        }));
    }
};

TEST_F(CoinsTest, OneRewardFliesTwentyFourCoinsTwoAlsoADiamond) {
    GameMainUi* frame = frameWithTargets();
    ASSERT_NE(nullptr, frame);
    frame->showResidentAct(kSourceTag, 0, 1);
    std::vector<engine::Node*> now = flying(frame);
    EXPECT_EQ(24u, sprites(now, true));
    EXPECT_EQ(0u, sprites(now, false));
    EXPECT_EQ(0u, holders(now));
    // No frame has run since the launch, so the coins must still be exactly at the source.
    for (engine::Node* coin : now) {
        EXPECT_EQ(engine::Vec2(320, 480), coin->getPosition()) << "from the source";
    }
    // The longest flight is 0.5 + 0.4 + 0.3 for the jumps, 0.2 for the move, 0.2 for the wait, 0.8
    // for the curve and 0.2 for the fade, 2.6 seconds together. 2.7 is run as 173 frames, just
    // over that.
    advance(2.7f);
    EXPECT_TRUE(flying(frame).empty()) << "none left after the longest flight";

    frame->showResidentAct(kSourceTag, 0, 2);
    now = flying(frame);
    EXPECT_EQ(24u, sprites(now, true));
    EXPECT_EQ(1u, sprites(now, false)) << "the diamond's own sprite flies hidden";
    EXPECT_EQ(1u, holders(now)) << "one UI_city_diamond holder";
    advance(2.7f);
    EXPECT_TRUE(flying(frame).empty());
}

// Plans 200 flights, alternating the two kinds, and checks the random values against their limits;
// no action is run. Kind 1 goes left and kind 2 right, so multiplying by d turns both into
// positive distances that share one set of limits.
TEST_F(CoinsTest, EachFlightKeepsItsStepsWithinTheirRanges) {
    GameMainUi* frame = frameWithTargets();
    ASSERT_NE(nullptr, frame);
    const engine::Vec2 from(320, 480);
    const engine::Vec2 to(300, 930);
    for (int i = 0; i < 200; ++i) {
        const int kind = 1 + i % 2;
        const float d = kind == 1 ? -1.0f : 1.0f;
        const GameMainUi::CoinFlight f = frame->planCoinFlight(kind, from, to);
        // One column per jump, each lower and shorter than the one before. The first lasts 0.4 to
        // 0.5 seconds, goes up to 40 sideways, ends 25 lower and rises 150 to 210, which is 180
        // give or take 30.
        const float lo[3] = {0.4f, 0.3f, 0.2f};
        const float dy[3] = {-25, 0, 5};
        const float width[3] = {20, 15, 10};
        const float height[3] = {180, 60, 25};
        const float spread[3] = {30, 15, 10};
        for (int j = 0; j < 3; ++j) {
            EXPECT_GE(f.jumps[j].seconds, lo[j]);
            EXPECT_LE(f.jumps[j].seconds, lo[j] + 0.1f);
            EXPECT_EQ(dy[j], f.jumps[j].by.y);
            EXPECT_GE(f.jumps[j].by.x * d, 0.0f) << "towards the side of its kind";
            EXPECT_LE(f.jumps[j].by.x * d, 2 * width[j]);
            EXPECT_GE(f.jumps[j].height, height[j] - spread[j]);
            EXPECT_LE(f.jumps[j].height, height[j] + spread[j]);
        }
        EXPECT_EQ(engine::Vec2(5 * d, 0), f.moveBy);
        EXPECT_TRUE(f.bezierSeconds == 0.6f || f.bezierSeconds == 0.7f || f.bezierSeconds == 0.8f)
            << f.bezierSeconds;
        // The curve bends around the middle between source and target: (480 + 930) / 2 = 705 is
        // fixed, while x is (320 + 300) / 2 = 310 moved by -99 to 100. The small extra allowance
        // covers float rounding.
        EXPECT_EQ(705.0f, f.control.y) << "the midpoint's height";
        EXPECT_GE(f.control.x, 310.0f - 99.0f - 0.001f);
        EXPECT_LE(f.control.x, 310.0f + 100.0f + 0.001f);
        EXPECT_EQ(to, f.to);
    }
    // The whole sequence: three jumps, the move, the wait, the curve, the fade.
    frame->seedCoins(11);
    const GameMainUi::CoinFlight f = frame->planCoinFlight(1, from, to);
    // Planning a flight uses up random numbers, so the generator is set back to the same seed; the
    // action is then built from the same plan and its length can be compared with the sum.
    frame->seedCoins(11);
    engine::FiniteTimeAction* action = frame->getGoldAction(1, from, to);
    EXPECT_FLOAT_EQ(
        f.jumps[0].seconds + f.jumps[1].seconds + f.jumps[2].seconds + 0.2f + 0.2f + f.bezierSeconds + 0.2f,
        action->getDuration());
}

TEST_F(CoinsTest, OneSeedOnePath) {
    GameMainUi* frame = frameWithTargets();
    ASSERT_NE(nullptr, frame);
    // Reseeds, launches, lets time pass and notes where everything is. The last three seconds let
    // the flights end, so the second call does not find nodes of the first among its own.
    auto pathAfter = [&](float seconds) {
        frame->seedCoins(21);
        frame->showResidentAct(kSourceTag, 0, 2);
        advance(seconds);
        std::vector<engine::Vec2> at;
        for (engine::Node* node : flying(frame)) {
            at.push_back(node->getPosition());
        }
        advance(3.0f);
        return at;
    };
    const std::vector<engine::Vec2> first = pathAfter(1.0f);
    const std::vector<engine::Vec2> second = pathAfter(1.0f);
    // 24 coins, the diamond's hidden sprite and its holder. The shortest possible flight takes 2.1
    // seconds, so after one second all 26 are still in the air.
    ASSERT_EQ(25u + 1u, first.size());
    EXPECT_EQ(first, second);
}

TEST_F(CoinsTest, WithoutASourceOrATargetNothingFlies) {
    GameMainUi* frame = frameWithTargets(false);
    ASSERT_NE(nullptr, frame);
    // The coins' target is present, yet nothing flies at all: with two rewards the lack of the
    // diamond's target stops the whole launch and not just the diamond.
    frame->showResidentAct(kSourceTag, 0, 2);
    EXPECT_TRUE(flying(frame).empty()) << "a diamond without tag 4";
    frame->getChildByTag(3)->removeFromParent();
    frame->showResidentAct(kSourceTag, 0, 1);
    EXPECT_TRUE(flying(frame).empty()) << "coins without tag 3";
    // Puts the coins' target back, so that the unknown source tag is the one reason left for
    // nothing to fly.
    addMark(frame, 3, engine::Vec2(300, 930));
    frame->showResidentAct(12345, 0, 1);
    EXPECT_TRUE(flying(frame).empty()) << "no source";
}

}  // namespace
