// The castle-war panels in a session against the loopback gateway: the
// gateway sends the war's messages byte for byte, the real handlers, queue
// and panels (their layouts from assets/layout) show them, the timers run
// on the director's virtual clock and the death popup's throttles on a fixed
// seconds clock; what the panels send is read at the gateway.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <lua.hpp>
#include <set>
#include <string>
#include <vector>

#include "AnimateNodeKinds.h"
#include "CCBoxSizer.h"
#include "CardReplies.h"
#include "CastleHeadLayer.h"
#include "CastleRankList.h"
#include "CastleWarBattleLayer.h"
#include "CastleWarControl.h"
#include "CastleWarData.h"
#include "CastleWarDeadLayer.h"
#include "CastleWarEndLayer.h"
#include "CastleWarEnterLayer.h"
#include "CastleWarEnterTipLayer.h"
#include "CastleWarPopups.h"
#include "CastleWarReplies.h"
#include "CastleWarWaitLayer.h"
#include "Castle_War_settings.pb.h"
#include "Castle_War_talking.pb.h"
#include "Classes/app/PropertyRoadFixture.h"
#include "EventAnimateKinds.h"
#include "GameMainUi.h"
#include "PanelAnimation.h"
#include "PanelMultiplex.h"
#include "SceneMainCharacter.h"
#include "TableCatalogue.h"
#include "UnitArrowLayer.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/labels/LabelTTF.h"
#include "engine/lua/LuaEngine.h"
#include "engine/sprites/ProgressTimer.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "engine/ui/ControlButton.h"
#include "itemlistdata.pb.h"
#include "itemlistquality.pb.h"
#include "support/PngFixture.h"
#include "support/TableLoad.h"
#include "unitdata.pb.h"

namespace {

using loopservers::Bytes;
using loopservers::castleWarReply;

// A plain picture in the frame cache under the name.
void addFrame(const std::string& name) {
    engine::Image* image = fixtureImage(std::vector<std::string>(4, std::string(4, 'W')));
    engine::Texture2D* texture = engine::Texture2D::createWithImage(image, name);
    // The texture has been made from the image by now, so the reference from fixtureImage is given
    // up here.
    image->release();
    engine::SpriteFrame* frame = engine::SpriteFrame::create(texture, engine::Rect(0, 0, 4, 4), false,
                                                             engine::Vec2(), engine::Size(4, 4));
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(frame, name);
}

// Compares with the frame cached under that name, so the name must have been added before. A null
// sprite counts as not showing it.
bool shows(const engine::Sprite* sprite, const std::string& frame) {
    return sprite != nullptr &&
           sprite->isFrameDisplayed(engine::SpriteFrameCache::getInstance()->spriteFrameByName(frame));
}

// A null node also ends in "<no label>", because dynamic_cast of a null pointer gives null. A
// missing label therefore fails as a wrong text and does not crash the run.
std::string textOf(engine::Node* node) {
    if (auto* ttf = dynamic_cast<engine::LabelTTF*>(node)) {
        return ttf->getString();
    }
    if (auto* bitmap = dynamic_cast<engine::LabelBMFont*>(node)) {
        return bitmap->getString();
    }
    return "<no label>";
}

// The texts of a row's labels with tags 1..n.
std::vector<std::string> texts(engine::Node* row, int n = 3) {
    std::vector<std::string> out;
    // A missing row still yields n entries, so the comparison with the expected list shows what
    // was absent.
    for (int tag = 1; tag <= n; ++tag) {
        out.push_back(row != nullptr ? textOf(row->getChildByTag(tag)) : "<no row>");
    }
    return out;
}

// Returned by reference, so a test moves the time by assigning to it. The value lives as long as
// the process and is not reset between tests, so tests must count from the time they find, not
// from 1700000000.
int64_t& clockNow() {
    static int64_t now = 1700000000;
    return now;
}
int64_t fixedSeconds() {
    return clockNow();
}

// The design rows every test reads (the taunt count is read once a run).
constexpr const char* kSettings = R"(
    datas { tbxid: 5 id: 5 setName: "relive" setValue: 20 }
    datas { tbxid: 6 id: 6 setName: "cooldown" setValue: 3 }
    datas { tbxid: 7 id: 7 setName: "price" setValue: 10 }
    datas { tbxid: 8 id: 8 setName: "step" setValue: 5 }
    datas { tbxid: 20 id: 20 setName: "mu_icon.png" setValue: 0 }
    datas { tbxid: 21 id: 21 setName: "res_icon.png" setValue: 0 }
    datas { tbxid: 22 id: 22 setName: "jifen_icon.png" setValue: 0 }
    datas { tbxid: 26 id: 26 setName: "talks" setValue: 40 }
)";

// A test delivers messages as bytes, finds the resulting panel with shown(), moves the timers with
// advance() and reads the client's requests with sent(). The tables, pictures and login are made
// anew in SetUp; the layout directory serves the whole suite.
class CastleWarPanelsTest : public PropertyRoadTest {
  protected:
    static void SetUpTestSuite() {
        setUpSuite(nullptr);
        s_layouts = new TempDir();
        std::filesystem::create_directories(s_layouts->path() + "layout");
        // These names are the artRes values of the two unitdata rows below. Each layout holds
        // nothing but an AnimateNode, which is what the entry test looks for in the hero holders.
        for (const char* figure : {"hero_101", "hero_102"}) {
            std::ofstream(s_layouts->path() + "layout/" + figure + ".ccbi")
                << R"(<layout><node class="CCNode" customClass="AnimateNode"/></layout>)";
        }
        engine::FileUtils::getInstance()->addSearchPath(s_layouts->path());
        engine::FileUtils::getInstance()->addSearchPath(std::string(ZOV_BATTLE_LAYOUTS) + "/");  // the arrows
    }
    static void TearDownTestSuite() {
        PropertyRoadTest::TearDownTestSuite();
        // The directory goes after the base teardown, so its files still exist while the session
        // is taken down.
        delete s_layouts;
        s_layouts = nullptr;
    }

    void SetUp() override {
        PropertyRoadTest::SetUp();
        app::installAnimateNodes();
        ASSERT_TRUE(
            engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("images/jiantou-a.plist"));
        // Pictures missing from the cache are reported as messages, and several tests expect none,
        // so the frames they show are registered here.
        for (const char* frame :
             {"hero_101.png", "hero_102.png", "frame_3.png", "mu_icon.png", "res_icon.png",
              CastleWarEnterTipLayer::kNotOpenImage, CastleWarEnterTipLayer::kTimeImage}) {
            addFrame(frame);
        }
        // The popup queue outlives a test; destroying it keeps a popup left waiting by one test
        // from opening in the next.
        CastleWarControl::destroy();
        CastleWarDeadLayer::setSecondsClock(&fixedSeconds);
        // A fixed seed makes the draws of the drand48 family repeat from run to run.
        srand48(115);
        ZovTest::loadTable(tbx::Castle_War_settings(), kSettings);
        std::string talks;
        for (int id = 1; id <= 40; ++id) {
            // The text of row n is "t" followed by n, so a taunt read from a bubble leads back to
            // its row. The 40 rows match the talks setting.
            talks += "datas { tbxid: " + std::to_string(id) + " id: " + std::to_string(id) + " txt: \"t" +
                     std::to_string(id) + "\" txtJinGong: \"\" }";
        }
        ZovTest::loadTable(tbx::Castle_War_talking(), talks);
        ZovTest::loadWholeTable(tbx::unitdata(), R"(
            datas { tbxid: 101 id: 101 name: "Guan Yu" quality: 3 artRes: "hero_101" actionType: 10000000 }
            datas { tbxid: 102 id: 102 name: "Zhang Fei" quality: 3 artRes: "hero_102" actionType: 10001000 }
        )");
        ZovTest::loadWholeTable(tbx::itemlistquality(),
                                R"(datas { tbxid: 3 id: 3 frameBig: "frame_3.png" })");
        configure(loopservers::Config());
        logInRunning();
        settleScene();
        // Messages raised during login are dropped, so toasts() reports only what the test itself
        // causes.
        notifymanager::instance()->clear();
    }
    void TearDown() override {
        // The clock, the queue and the war flag do not belong to the session and would carry over
        // into later tests, so they are put back before the base teardown.
        CastleWarDeadLayer::setSecondsClock(nullptr);
        CastleWarControl::destroy();
        getCastleWarData()->setInCastleWar(false);
        PropertyRoadTest::TearDown();
    }

    static void settleScene() {
        // The two frames also move the timers, by 2/64 s together.
        engine::Director::getInstance()->mainLoop(1.0f / 64.0f);
        engine::Director::getInstance()->mainLoop(1.0f / 64.0f);
    }
    // The director's clock on in frames of 1/64 s: at least `seconds`.
    static void advance(float seconds) {
        // The step of 1/64 s is exact in binary, so whole seconds are reached without drift.
        // Subtracting 0.001 keeps a product a hair above a whole number from costing an extra
        // frame: advance(1.0f) runs 64 frames, advance(3.2f) turns 204.8 into 205.
        for (int frames = static_cast<int>(std::ceil(seconds * 64.0f - 0.001f)); frames > 0; --frames) {
            engine::Director::getInstance()->mainLoop(1.0f / 64.0f);
        }
    }
    // Everything the client sent before has reached the gateway.
    void flushClient() {
        // One more ranking request than the gateway has seen so far is sent as a marker and waited
        // for, up to 3000 ms. Messages arrive in the order they were sent, so those before the
        // marker are there too. A failed ASSERT leaves only this helper; the calling test runs on.
        const size_t markers = _gateway->protoMessages("battle.GetRank").size() + 1;
        CmdHandler::instance()->send_protomsg(battle::GetRank());
        ASSERT_TRUE(_gateway->waitForProto("battle.GetRank", 3000, markers));
    }
    // Because of the flush an empty result means that nothing was sent, not that it is still under
    // way. The list covers all messages of the type the gateway has recorded, so counts add up
    // within a test.
    std::vector<Bytes> sent(const char* type) {
        flushClient();
        return _gateway->protoMessages(type);
    }
    // Reading also clears the waiting messages, so a second call reports only what came after the
    // first.
    static std::vector<std::string> toasts() {
        std::vector<std::string> out;
        for (const notifymanager::MessageInfo& info : notifymanager::instance()->waiting()) {
            out.push_back(info.text);
        }
        notifymanager::instance()->clear();
        return out;
    }
    template <class T>
    static T* shown() {
        // Gives null while no panel of the type is up, which the tests use to check that a popup
        // has closed.
        return castlewar::shownPanel<T>();
    }
    static engine::Touch* touch() { return engine::Touch::create(0, engine::Vec2(10, 10)); }
    // The touch has to be taken at the start even while the popup may not close yet; whether it
    // closes shows only after the touch has ended.
    static void tap(CastleWarBattleLayer* popup) {
        engine::Touch* t = touch();
        EXPECT_TRUE(popup->ccTouchBegan(t)) << "every touch is the popup's";
        popup->ccTouchEnded(t);
    }
    // A button of the panel's layout by tag, among its direct children.
    static engine::ControlButton* button(engine::Node* panel, int tag) {
        // Null when the tag is missing or belongs to something other than a button.
        return dynamic_cast<engine::ControlButton*>(panel->getChildByTag(tag));
    }
    static CastleWarControl& queue() { return *CastleWarControl::instance(); }
    static Bytes attack(const std::string& text) { return castleWarReply<battle::CityBattleAttackRet>(text); }

    static TempDir* s_layouts;
};

TempDir* CastleWarPanelsTest::s_layouts = nullptr;

TEST_F(CastleWarPanelsTest, EntryShowsTheSidesTheCommandersAndTheHeroesOfLineUpZero) {
    ASSERT_EQ(0, engine::LuaEngine::getInstance()->executeString(
                     "entered = 0 function enterCityWarSelectHero() entered = entered + 1 return 0 end"));
    // The cards and the line-up must be known before the battle info arrives, because that message
    // opens the panel and fills it. Card 1001 is hero 101 and card 1002 hero 102; the middle place
    // is 0, no card.
    ASSERT_TRUE(
        deliver({loopservers::cardListCommand(60, "id=1001 baseid=101\nid=1002 baseid=102"),
                 loopservers::cardReply("card.TeamInfo", "data { team_id: 0 card_id: [1001, 0, 1002] }")}));
    ASSERT_TRUE(deliver(castleWarReply<battle::GetCityBattleInfo>(
        "ret: 0 first_name: \"Cao\" second_name: \"Liu\" team_name: \"Wei\" icon1: 101 icon2: 102")));
    CastleWarEnterLayer* entry = shown<CastleWarEnterLayer>();
    ASSERT_NE(nullptr, entry);
    EXPECT_EQ(engine::Node::EVENT_LOCK_ALL, entry->getEventLockMode());
    lua_State* L = engine::LuaEngine::getInstance()->getLuaState();
    lua_getglobal(L, "entered");
    EXPECT_EQ(1, static_cast<int>(lua_tonumber(L, -1))) << "script event 51 on entering";
    // lua_getglobal pushed one value; popping it leaves the Lua stack as it was.
    lua_pop(L, 1);
    EXPECT_EQ(
        (std::vector<std::string>{"Wei", "Cao", "Liu"}),
        (std::vector<std::string>{textOf(entry->getMember("selfArmy")), textOf(entry->getMember("selfName")),
                                  textOf(entry->getMember("enemyName"))}))
        << "the player's side, then the two commanders";

    struct Case {
        int slot;
        int arrows;  // -1: an empty holder
    };
    // The arrow values are the actionType of heroes 101 and 102. Slot 1 holds card id 0 and slot 3
    // lies past the three ids sent, so both stay empty.
    for (const Case& c : {Case{0, 10000000}, Case{1, -1}, Case{2, 10001000}, Case{3, -1}}) {
        engine::Node* holder = entry->getHeroHolder(c.slot);
        ASSERT_NE(nullptr, holder) << c.slot;
        if (c.arrows < 0) {
            EXPECT_TRUE(holder->getChildren().empty()) << c.slot;
            continue;
        }
        ASSERT_EQ(1u, holder->getChildren().size()) << c.slot;
        auto* figure = dynamic_cast<AnimateNode*>(holder->getChildren().front());
        ASSERT_NE(nullptr, figure) << c.slot;
        EXPECT_FLOAT_EQ(0.8f, figure->getScale());
        EXPECT_TRUE(figure->isCameraMirrored()) << "mirrored";
        UnitArrowLayer* arrows = nullptr;
        for (engine::Node* child : figure->getChildren()) {
            // Keeps the first arrow layer found among the figure's children; later children do not
            // replace it.
            arrows = arrows != nullptr ? arrows : dynamic_cast<UnitArrowLayer*>(child);
        }
        ASSERT_NE(nullptr, arrows) << c.slot;
        EXPECT_EQ(c.arrows, arrows->getArrowDir());
        EXPECT_EQ(engine::Vec2(-70, -70), arrows->getPosition());
    }
    for (const bool first : {true, false}) {
        CastleHeadLayer* head = entry->getHead(first);
        ASSERT_NE(nullptr, head);
        // getHead(true) belongs to icon1 and getHead(false) to icon2.
        EXPECT_TRUE(shows(head->getIconSprite(), first ? "hero_101.png" : "hero_102.png"));
        EXPECT_TRUE(shows(head->getFrameSprite(), "frame_3.png"));
        ASSERT_NE(nullptr, head->getHpBar());
        EXPECT_FALSE(head->getHpBar()->isVisible()) << "no hit points on the entry";
        EXPECT_FALSE(head->getHpFrame()->isVisible());
    }
    EXPECT_TRUE(toasts().empty()) << "every picture was there";

    // A second answer refills the same panel; a line-up without cards empties it.
    ASSERT_TRUE(
        deliver(loopservers::cardReply("card.TeamInfo", "data { team_id: 0 card_id: [0, 0, 0, 0] }")));
    // Hero 7 has no row in unitdata, so its art name is empty and the picture name becomes just
    // ".png". That is the text the message has to carry.
    ASSERT_TRUE(deliver(castleWarReply<battle::GetCityBattleInfo>("ret: 0 team_name: \"Shu\" icon1: 7")));
    // The same pointer comes back, so figures from the first answer would still hang in the
    // holders if filling did not clear them.
    EXPECT_EQ(entry, shown<CastleWarEnterLayer>());
    for (int slot = 0; slot < 4; ++slot) {
        EXPECT_TRUE(entry->getHeroHolder(slot)->getChildren().empty()) << slot;
    }
    const std::vector<std::string> missing = toasts();
    EXPECT_NE(missing.end(), std::find(missing.begin(), missing.end(), ".png"))
        << "a missing portrait is named";
}

TEST_F(CastleWarPanelsTest, AHeadShowsItsHitPointsOnlyWhenAskedAndAnItemWithout) {
    CastleHeadLayer* head = ZovGuiManager::createPanelOnly<CastleHeadLayer>();
    ASSERT_NE(nullptr, head);
    engine::ProgressTimer* bar = head->getHpBar();
    ASSERT_NE(nullptr, bar);
    EXPECT_FALSE(head->getMember("m_pHpSp")->isVisible()) << "the bar stands in for its sprite";
    // The bar has to sit under the same parent as the hidden sprite, or it would not follow the
    // head's layout.
    EXPECT_EQ(head->getMember("m_pHpSp")->getParent(), bar->getParent());
    EXPECT_FLOAT_EQ(100.0f, bar->getPercentage());
    struct Case {
        int current;
        int maximum;
        float shown;
    };
    // 700 of 1000 is 70 %. A maximum of 0 must give an empty bar and not a division by zero.
    for (const Case& c : {Case{700, 1000, 70.0f}, Case{0, 1000, 0.0f}, Case{500, 0, 0.0f}}) {
        // The hit points are set first; updateHero() with true then shows the bar.
        head->setBloodInfo(c.current, c.maximum);
        head->updateHero(102, true);
        EXPECT_TRUE(bar->isVisible());
        EXPECT_TRUE(head->getHpFrame()->isVisible());
        EXPECT_FLOAT_EQ(c.shown, bar->getPercentage()) << c.current << " of " << c.maximum;
        EXPECT_TRUE(shows(head->getIconSprite(), "hero_102.png"));
    }
    ZovTest::loadWholeTable(tbx::itemlistdata(),
                            R"(datas { tbxid: 900 id: 900 itemPic: "res_icon.png" level: 3 })");
    // Item 900 has level 3, which leads to quality row 3 and its frame_3.png. An item has no hit
    // points, so the bar shown by the hero before it must go.
    head->updateItem(900);
    EXPECT_TRUE(shows(head->getIconSprite(), "res_icon.png"));
    EXPECT_TRUE(shows(head->getFrameSprite(), "frame_3.png"));
    EXPECT_FALSE(bar->isVisible());
    // Item 901 has no row, so its picture name is empty. The message names that empty string,
    // unlike a hero's, which would end in ".png".
    head->updateItem(901);
    EXPECT_TRUE(shows(head->getIconSprite(), "res_icon.png")) << "a missing picture keeps the old one";
    const std::vector<std::string> missing = toasts();
    EXPECT_NE(missing.end(), std::find(missing.begin(), missing.end(), "")) << "and is named";
}

TEST_F(CastleWarPanelsTest, EntryButtonsAskToEnterOrOpenTheLineUpInTheMainFrame) {
    ASSERT_TRUE(deliver(castleWarReply<battle::GetCityBattleInfo>("ret: 0")));
    CastleWarEnterLayer* entry = shown<CastleWarEnterLayer>();
    ASSERT_NE(nullptr, entry);
    ASSERT_NE(nullptr, button(entry, CastleWarEnterLayer::kEnterTag));
    entry->buttonCallback(button(entry, CastleWarEnterLayer::kEnterTag), 0);
    // One request with no bytes in it: the message carries no set field.
    EXPECT_EQ(std::vector<Bytes>{Bytes()}, sent("battle.EnterCityBattle")) << "an empty request";
    EXPECT_EQ(entry, shown<CastleWarEnterLayer>()) << "it stays until the answer";

    // A refused entry shows the tip over it; asked again with the other
    // picture while up, the tip keeps its own.
    ASSERT_TRUE(deliver(castleWarReply<battle::EnterCityBattle>("ret: 1")));
    CastleWarEnterTipLayer* tip = shown<CastleWarEnterTipLayer>();
    ASSERT_NE(nullptr, tip);
    EXPECT_TRUE(shows(tip->getTitle(), CastleWarEnterTipLayer::kTimeImage));
    EXPECT_EQ(tip, CastleWarEnterTipLayer::showCastleWarEnterTipLayer(true));
    EXPECT_TRUE(shows(tip->getTitle(), CastleWarEnterTipLayer::kTimeImage));
    tip->buttonCallback(button(tip, 1), 0);
    EXPECT_EQ(nullptr, shown<CastleWarEnterTipLayer>());
    EXPECT_EQ(engine::Node::EVENT_LOCK_NORMAL, tip->getEventLockMode()) << "touches back when it leaves";

    // Without a main frame the line-up button only closes the panel.
    entry->buttonCallback(button(entry, CastleWarEnterLayer::kLineUpTag), 0);
    EXPECT_EQ(nullptr, shown<CastleWarEnterLayer>());
    frame();
    // With the main frame open, its feature host goes to the line-up page.
    auto* mainFrame = dynamic_cast<GameMainUi*>(GuiManager::instance()->getOrCreatePanel("GameMainUi"));
    ASSERT_NE(nullptr, mainFrame);
    // The host knows one page, OrgTeams, the one the line-up button has to switch to.
    PanelMultiplex* host = PanelMultiplex::create(0, CCBoxSizer::ALIGN_CENTER, engine::Size(640, 800),
                                                  std::vector<std::string>{"OrgTeams"});
    ASSERT_NE(nullptr, host);
    // The frame is told about its host and also gets it as a child; these are two separate steps.
    mainFrame->setMainPanel(host);
    mainFrame->addChild(host);
    ASSERT_TRUE(deliver(castleWarReply<battle::GetCityBattleInfo>("ret: 0")));
    entry = shown<CastleWarEnterLayer>();
    ASSERT_NE(nullptr, entry);
    entry->buttonCallback(button(entry, CastleWarEnterLayer::kLineUpTag), 0);
    EXPECT_EQ(nullptr, shown<CastleWarEnterLayer>());
    // The page change is waited for, up to 1000 ms, and not expected within the button call.
    EXPECT_TRUE(pumpUntil([&] { return mainFrame->getCurGameMainUiPanel() == "OrgTeams"; }, 1000));
    // Takes this test's host out of the main frame again before the session is torn down.
    mainFrame->setMainPanel(nullptr);
    // Still the single request from the start: the line-up button must not ask to enter.
    EXPECT_EQ(1u, sent("battle.EnterCityBattle").size());
}

TEST_F(CastleWarPanelsTest, FightResultShowsEachHerosHitPointsTheRewardsAndTheBuffs) {
    // The team is stored before the fight arrives, because it decides on which side the buffs are
    // shown.
    ASSERT_TRUE(deliver(castleWarReply<battle::CityBattleUserData>("team: 1")));
    ASSERT_TRUE(deliver(
        attack("att_or_def: true win_result: 0 my_name: \"me\" enemy_name: \"them\" my_fight_point: 900"
               " enemy_fight_point: 800 resource_num: 30 score: 0 wood_num: 12"
               " my_infos { baseid: 101 orign_hp: 500 now_hp: 333 maxhp: 1000 }"
               " my_infos { baseid: 102 orign_hp: 995 now_hp: 0 maxhp: 1000 }"
               " up_buff { buffid: 2 num: 3 }")));
    CastleWarBattleLayer* popup = shown<CastleWarBattleLayer>();
    ASSERT_NE(nullptr, popup);
    engine::Node* mine = popup->getMember("rightInfoLayer");
    ASSERT_NE(nullptr, mine);
    // The columns are name, hit points before and hit points after: 500 of 1000 is 50 %, and 333
    // of 1000 is 33.3 %, shown as 33.
    EXPECT_EQ((std::vector<std::string>{"Guan Yu", "50%", "33%"}), texts(mine->getChildByTag(1)));
    // 995 of 1000 is 99.5 % and shows as 100, so the labels round to the nearest whole number and
    // do not cut off.
    EXPECT_EQ((std::vector<std::string>{"Zhang Fei", "100%", "0%"}), texts(mine->getChildByTag(2)));
    // Two heroes were sent, so the row for a third is hidden instead of showing old or placeholder
    // text.
    EXPECT_FALSE(mine->getChildByTag(3)->isVisible());
    // Before the fight (500 + 995) / 2000 = 74.75 %, shown as 75; after it (333 + 0) / 2000 =
    // 16.65 %, shown as 17.
    EXPECT_EQ((std::vector<std::string>{"总计", "75%", "17%"}), texts(popup->getMember("rightTeamInfo")));
    // The enemy sent no heroes: its side shows 0 %, and its bar too.
    EXPECT_EQ((std::vector<std::string>{"总计", "0%", "0%"}), texts(popup->getMember("leftTeamInfo")));
    EXPECT_FALSE(popup->getMember("leftInfoLayer")->getChildByTag(1)->isVisible());
    EXPECT_EQ("me", textOf(popup->getMember("myName")));
    EXPECT_EQ("900", textOf(popup->getMember("myFight")));
    EXPECT_EQ("them", textOf(popup->getMember("enemyName")));
    EXPECT_EQ("800", textOf(popup->getMember("enemyFight")));
    EXPECT_EQ("点击任意位置关闭界面（10）", textOf(popup->getMember("closeTIme")));

    // Wood before resource in the byte order of their pictures; no score.
    engine::Node* reward = popup->getMember("reward");
    // The score was sent as 0, so it gets no icon, and the remaining two are spread evenly about
    // the middle at x = -58 and 58.
    ASSERT_EQ(2u, reward->getChildren().size());
    const std::vector<std::pair<const char*, const char*>> icons = {{"mu_icon.png", "12"},
                                                                    {"res_icon.png", "30"}};
    for (size_t i = 0; i < icons.size(); ++i) {
        auto* icon = dynamic_cast<engine::Sprite*>(reward->getChildren()[i]);
        ASSERT_NE(nullptr, icon);
        EXPECT_TRUE(shows(icon, icons[i].first)) << i;
        EXPECT_EQ(engine::Vec2(i == 0 ? -58.0f : 58.0f, 0.0f), icon->getPosition()) << i;
        ASSERT_EQ(1u, icon->getChildren().size());
        EXPECT_EQ(icons[i].second, textOf(icon->getChildren().front()));
    }
    EXPECT_TRUE(reward->isVisible());

    // The attacker's bar A is the player's, B the enemy's; team 1's buffs are
    // the down-side ones, the up-side ones the other team's.
    CastleWarAnimate* fight = popup->getFightAnimation();
    ASSERT_NE(nullptr, fight);
    // The bars work with the unrounded totals, 74.75 and 16.65, while the labels beside them show
    // 75 and 17.
    EXPECT_FLOAT_EQ(74.75f, fight->getBefore(true));
    EXPECT_FLOAT_EQ(16.65f, fight->getAfter(true));
    EXPECT_FLOAT_EQ(0.0f, fight->getBefore(false));
    EXPECT_FLOAT_EQ(74.75f, fight->getBar(true)->getPercentage());
    // Slots 1 and 2 take the player's two heroes. Slot 5 takes the first enemy hero, and none was
    // sent here.
    EXPECT_EQ(1u, fight->getSlots()->getChildByTag(1)->getChildren().size());
    EXPECT_EQ(1u, fight->getSlots()->getChildByTag(2)->getChildren().size());
    EXPECT_TRUE(fight->getSlots()->getChildByTag(5)->getChildren().empty());
    // Buff id 2 with number 3 lands in the second of the three labels; the ids that were not sent
    // read 0.
    EXPECT_EQ((std::vector<std::string>{"0", "3", "0"}), texts(fight->getBuffs(false)));
    EXPECT_EQ((std::vector<std::string>{"0", "0", "0"}), texts(fight->getBuffs(true)));

    // The bars and the totals run down on the timelines.
    advance(3.2f);
    // After 3.2 s the label must end on the same figure it is due to show and not on a value from
    // the run down.
    EXPECT_EQ("17%", texts(popup->getMember("rightTeamInfo"))[2]);
    EXPECT_FLOAT_EQ(16.65f, fight->getBar(true)->getPercentage());
    EXPECT_TRUE(toasts().empty());
}

TEST_F(CastleWarPanelsTest, AnAttackerWithResultOneLosesADefenderWinsAndSeesNoRewards) {
    struct Case {
        bool attacked;
        const char* ending;
    };
    for (const Case& c :
         {Case{true, CastleWarAnimate::kFailSequence}, Case{false, CastleWarAnimate::kWinSequence}}) {
        // Both cases send the same result and the same amounts and differ only in att_or_def, so
        // the differences below come from the player's role.
        ASSERT_TRUE(deliver(attack(std::string("win_result: 1 resource_num: 30 wood_num: 12 att_or_def: ") +
                                   (c.attacked ? "true" : "false"))));
        CastleWarBattleLayer* popup = shown<CastleWarBattleLayer>();
        ASSERT_NE(nullptr, popup) << c.attacked;
        // Result 1 is a win for the defender: the attacker gets the fail ending, the defender the
        // win ending.
        EXPECT_EQ(!c.attacked, popup->isWon());
        engine::AnimationManager* timelines = popup->getFightAnimation()->getCCBAnimationManager();
        ASSERT_NE(nullptr, timelines);
        EXPECT_EQ(CastleWarAnimate::kStartSequence, timelines->getRunningSequenceName());
        // The start sequence has run out by 3.1 s and the ending must have followed without
        // another call.
        advance(3.1f);
        EXPECT_EQ(CastleWarAnimate::kStartSequence, timelines->getLastCompletedSequenceName());
        EXPECT_EQ(c.ending, timelines->getRunningSequenceName()) << c.attacked;
        advance(0.6f);
        // After another 0.6 s the animation must still hang in its node, so the popup keeps a
        // picture until it is closed.
        EXPECT_EQ(popup->getFightAnimation(), popup->getMember("fightAniNode")->getChildren().front())
            << "the ending stays";
        EXPECT_EQ(c.attacked, popup->getMember("reward")->isVisible());
        EXPECT_EQ(c.attacked, popup->getMember("rewardTipLabel")->isVisible());
        // The attacker gets the wood and resource icons; the defender gets none although the
        // message names both amounts.
        EXPECT_EQ(c.attacked ? 2u : 0u, popup->getMember("reward")->getChildren().size());
        // The popup is closed and a frame is run, so the message of the next case is shown and
        // does not wait behind this one.
        popup->closeBattleLayer();
        frame();
    }
}

TEST_F(CastleWarPanelsTest, AFightResultClosesOnATouchFromCountdownFourOrByItself) {
    // The cooldown arrives while the fight is shown, so it waits in the queue and can serve as
    // proof that closing moves the queue on.
    ASSERT_TRUE(deliver({attack("att_or_def: true"), castleWarReply<battle::AttackCD>("left_atk_time: 9")}));
    CastleWarBattleLayer* popup = shown<CastleWarBattleLayer>();
    ASSERT_NE(nullptr, popup);
    // The closing touch takes the popup off the stage while its own method is still running; the
    // extra reference keeps it alive until the release below.
    popup->retain();
    tap(popup);
    advance(5.0f);
    // Five ticks bring the countdown from 10 to 5, the last number at which a touch is refused; at
    // 4 it closes the popup.
    EXPECT_EQ(5, popup->getCountdown());
    tap(popup);
    EXPECT_EQ(popup, shown<CastleWarBattleLayer>()) << "the first five seconds take no touch";
    EXPECT_EQ(nullptr, shown<CastleWarWaitLayer>());
    advance(1.0f);
    EXPECT_EQ("点击任意位置关闭界面（4）", textOf(popup->getMember("closeTIme")));
    tap(popup);
    EXPECT_EQ(nullptr, shown<CastleWarBattleLayer>());
    EXPECT_NE(nullptr, shown<CastleWarWaitLayer>()) << "the next popup opens";
    popup->release();

    CastleWarWaitLayer::closeCastleWarWaitLayer();
    // The cooldown popup was closed by hand, so the queue is told separately that it is done. Only
    // then can the next fight open at once.
    queue().CastleMsgFinish();
    frame();
    ASSERT_TRUE(deliver(attack("att_or_def: false")));
    ASSERT_NE(nullptr, shown<CastleWarBattleLayer>());
    // The countdown reaches 0 after 10 s and the popup goes with the next tick. 10.9 s runs 698
    // frames, just short of that tick; the 13 frames after it pass it.
    advance(10.9f);
    EXPECT_NE(nullptr, shown<CastleWarBattleLayer>()) << "0 shown for a second";
    advance(0.2f);
    EXPECT_EQ(nullptr, shown<CastleWarBattleLayer>()) << "about 11 s after opening";
    // Nothing else was queued, so the queue must come to rest.
    EXPECT_FALSE(queue().getIsRunning());
}

// A fight queued right behind another: closing the first runs the second in
// the same call, before any frame, and the popup it gets back starts at 10
// with only its own figures.
TEST_F(CastleWarPanelsTest, AFightRightBehindAnotherStartsItsOwnCountdownAndFigures) {
    ASSERT_TRUE(
        deliver({attack("att_or_def: true"
                        " my_infos { baseid: 101 orign_hp: 10 now_hp: 5 maxhp: 10 }"
                        " my_infos { baseid: 102 orign_hp: 10 now_hp: 5 maxhp: 10 }"
                        " enemy_infos { baseid: 101 orign_hp: 10 now_hp: 5 maxhp: 10 }"),
                 attack("att_or_def: true my_infos { baseid: 102 orign_hp: 10 now_hp: 9 maxhp: 10 }")}));
    CastleWarBattleLayer* first = shown<CastleWarBattleLayer>();
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, first->getFightAnimation());
    engine::Node* slots = first->getFightAnimation()->getSlots();
    // Slots 2 and 5 are filled by the first fight and not by the second, so figures left behind
    // would be seen there.
    EXPECT_EQ(1u, slots->getChildByTag(2)->getChildren().size());
    EXPECT_EQ(1u, slots->getChildByTag(5)->getChildren().size());
    // Six ticks bring the countdown to 4, the first number at which a tap closes the popup.
    advance(6.0f);
    ASSERT_EQ(4, first->getCountdown());
    tap(first);
    CastleWarBattleLayer* second = shown<CastleWarBattleLayer>();
    ASSERT_NE(nullptr, second) << "the queued fight opens at once";
    EXPECT_EQ(10, second->getCountdown());
    EXPECT_EQ("点击任意位置关闭界面（10）", textOf(second->getMember("closeTIme")));
    ASSERT_NE(nullptr, second->getFightAnimation());
    // The slots are fetched again from the second popup's animation; the pointer taken from the
    // first fight must not be used any further.
    slots = second->getFightAnimation()->getSlots();
    EXPECT_EQ(1u, slots->getChildByTag(1)->getChildren().size()) << "one figure, not two stacked";
    EXPECT_TRUE(slots->getChildByTag(2)->getChildren().empty());
    EXPECT_TRUE(slots->getChildByTag(5)->getChildren().empty());
    // Only the second fight's hero counts: 10 of 10 before is 100 %, 9 of 10 after is 90 %.
    EXPECT_EQ((std::vector<std::string>{"总计", "100%", "90%"}), texts(second->getMember("rightTeamInfo")));
    // This is 11 s after the first popup opened, when that one's countdown would have run out. A
    // timer carried over from it would close the second popup here.
    advance(5.0f);
    EXPECT_EQ(second, shown<CastleWarBattleLayer>()) << "it lives its own ten seconds";
    EXPECT_EQ(5, second->getCountdown());
    second->closeBattleLayer();
    frame();
}

TEST_F(CastleWarPanelsTest, DeathPopupPricesTheRevivalAndSendsAtMostOneEveryFourSeconds) {
    ASSERT_TRUE(deliver(castleWarReply<battle::CityBattleUserData>("relive_count: 2")));
    // One diamond short of the price of 20, so the tap has to end in a message and not in a
    // request.
    SceneMainCharacter::instance()->setUserGold(19);
    ASSERT_TRUE(deliver(castleWarReply<battle::CityBattlePlayerDead>()));
    CastleWarDeadLayer* popup = shown<CastleWarDeadLayer>();
    ASSERT_NE(nullptr, popup);
    // Two revivals so far make the price 10 + 2 x 5 = 20, from the price and step rows of the
    // settings.
    EXPECT_EQ("20", textOf(popup->getMember("castLabel")));
    EXPECT_EQ("19", textOf(popup->getMember("totalLabel")));
    EXPECT_EQ("（20）", textOf(popup->getMember("waitTime")));
    popup->buttonCallback(nullptr, 0);
    EXPECT_EQ((std::vector<std::string>{"钻石不足"}), toasts());
    EXPECT_TRUE(sent("battle.CityBattlePlayerRelive").empty()) << "nothing sent";

    // Exactly the price must be enough.
    SceneMainCharacter::instance()->setUserGold(20);
    // On the wire 0x08 is field 1 as a varint and 0x02 its value, the paid kind. The free revival
    // of the next test carries 0x01 instead.
    const Bytes paid = {0x08, 0x02};
    struct Tap {
        int64_t at;
        size_t requests;
    };
    const int64_t start = clockNow();
    // The counts are totals. The first tap sends, those 2 s and 3 s later are held back, and the
    // one 5 s later sends the second request.
    for (const Tap& t : {Tap{start, 1}, Tap{start + 2, 1}, Tap{start + 3, 1}, Tap{start + 5, 2}}) {
        clockNow() = t.at;
        popup->buttonCallback(nullptr, 0);
        const std::vector<Bytes> requests = sent("battle.CityBattlePlayerRelive");
        EXPECT_EQ(t.requests, requests.size()) << t.at - start;
        EXPECT_EQ(paid, requests.back());
    }
    EXPECT_TRUE(toasts().empty());
    EXPECT_EQ(popup, shown<CastleWarDeadLayer>()) << "up until the answer";
}

TEST_F(CastleWarPanelsTest, DeathPopupCountsDownThenAsksForTheFreeRevivalAndTheQueueGoesOn) {
    ASSERT_TRUE(deliver({castleWarReply<battle::CityBattlePlayerDead>(),
                         castleWarReply<battle::AttackCD>("left_atk_time: 9")}));
    CastleWarDeadLayer* popup = shown<CastleWarDeadLayer>();
    ASSERT_NE(nullptr, popup);
    advance(1.0f);
    EXPECT_EQ("（19）", textOf(popup->getMember("waitTime")));
    // At 20 s the popup shows 0 and is still up with nothing sent. The tick after that closes it
    // and sends the request.
    advance(19.0f);
    EXPECT_EQ("（0）", textOf(popup->getMember("waitTime")));
    EXPECT_EQ(popup, shown<CastleWarDeadLayer>());
    EXPECT_TRUE(sent("battle.CityBattlePlayerRelive").empty());
    advance(1.0f);
    EXPECT_EQ(nullptr, shown<CastleWarDeadLayer>());
    // Exactly one request, with value 1 in field 1, the free kind.
    EXPECT_EQ(std::vector<Bytes>{Bytes({0x08, 0x01})}, sent("battle.CityBattlePlayerRelive"));
    EXPECT_NE(nullptr, shown<CastleWarWaitLayer>()) << "the queue goes on";
}

TEST_F(CastleWarPanelsTest, TauntsComeFromTheLeadingTwentySevenRowsAndTwoTapsAtOnceSpeakOnce) {
    struct Case {
        float r;
        int count;
        int id;
    };
    // The id is r x count cut to a whole number and kept within 1 and 27. 0.674 x 40 = 26.96 gives
    // 26, 0.675 x 40 reaches 27, and 0.9999 x 40 = 39.996 is held at 27. With no rows at all, 0.7
    // x 0 = 0 is raised to 1.
    for (const Case& c : {Case{0.0f, 40, 1}, Case{0.5f, 40, 20}, Case{0.674f, 40, 26}, Case{0.675f, 40, 27},
                          Case{0.9999f, 40, 27}, Case{0.99f, 10, 9}, Case{0.7f, 0, 1}, Case{0.05f, 10, 1}}) {
        EXPECT_EQ(c.id, CastleWarDeadLayer::tauntId(c.r, c.count)) << c.r << " of " << c.count;
    }

    ASSERT_TRUE(deliver(castleWarReply<battle::CityBattlePlayerDead>()));
    CastleWarDeadLayer* popup = shown<CastleWarDeadLayer>();
    ASSERT_NE(nullptr, popup);
    LabelAnimateNode* left = popup->getBubble(true);
    LabelAnimateNode* right = popup->getBubble(false);
    ASSERT_NE(nullptr, left);
    ASSERT_NE(nullptr, right);
    EXPECT_FALSE(left->isVisible());
    // The bubbles stand where the two head buttons are, so moving a button in the layout must move
    // its bubble.
    EXPECT_EQ(popup->getMember("leftBtn")->getPosition(), left->getPosition());
    EXPECT_EQ(popup->getMember("rightBtn")->getPosition(), right->getPosition());

    // Both speak on the first tick, each again 3 or 4 s later; every text is
    // one of rows 1..27 of the 40.
    std::set<std::string> said;
    // Eighteen ticks stay within the countdown of 20, so the popup and both bubbles are still
    // there at the end of the loop.
    for (int tick = 0; tick < 18; ++tick) {
        advance(1.0f);
        for (LabelAnimateNode* bubble : {left, right}) {
            // A hidden bubble may still hold an earlier text, so only visible ones are read.
            if (bubble->isVisible()) {
                said.insert(bubble->getLabelTTF(0)->getString());
            }
        }
    }
    ASSERT_FALSE(said.empty());
    for (const std::string& text : said) {
        // Skips the leading "t", so "t27" gives 27. atoi returns 0 for text that is no number,
        // which the range below rejects.
        const int id = std::atoi(text.c_str() + 1);
        EXPECT_TRUE(id >= 1 && id <= 27) << text;
    }

    // Taps on the left head: the second within the cooldown says nothing.
    advance(1.6f);
    // An action still running could show or hide the bubble later, so it is stopped before the
    // bubble is reset by hand.
    left->stopAllActions();
    left->setVisible(false);
    left->setTTFString("", 0);
    engine::Node* head = popup->getMember("leftBtn");
    popup->headClick(head, 0);
    EXPECT_TRUE(left->isVisible());
    EXPECT_NE("", left->getLabelTTF(0)->getString());
    left->setVisible(false);
    // The text is emptied once more, so an empty string after the second tap proves that no new
    // line was put in.
    left->setTTFString("", 0);
    popup->headClick(head, 0);
    EXPECT_FALSE(left->isVisible()) << "one taunt for two taps in a second";
    EXPECT_EQ("", left->getLabelTTF(0)->getString());
}

// A tapped head speaks at most once in 2 s of time, however the popup's
// once-a-second ticks fall: taps 1.1 s apart with two ticks between them draw
// one line, taps 2 s apart two.
TEST_F(CastleWarPanelsTest, AHeadSpeaksAtMostOnceInTwoSecondsWhateverTheTicks) {
    ASSERT_TRUE(deliver(castleWarReply<battle::CityBattlePlayerDead>()));
    CastleWarDeadLayer* popup = shown<CastleWarDeadLayer>();
    ASSERT_NE(nullptr, popup);
    LabelAnimateNode* left = popup->getBubble(true);
    ASSERT_NE(nullptr, left);
    engine::Node* head = popup->getMember("leftBtn");
    ASSERT_NE(nullptr, head);
    // A tap on a silent bubble: whether it drew a line.
    auto tapSpeaks = [&] {
        // The bubble is silenced first and no frame runs before it is read, so a line seen
        // afterwards was drawn by this tap and not by the popup's own ticks.
        left->stopAllActions();
        left->setVisible(false);
        left->setTTFString("", 0);
        popup->headClick(head, 0);
        return left->isVisible() && !left->getLabelTTF(0)->getString().empty();
    };
    // The countdown moves on each tick: wait for one, then stand 1/16 s
    // before the next.
    const int opened = popup->getSecondsLeft();
    // Goes on by single frames, 2 s at most, and stops on the very frame in which the countdown
    // moves; the times below are counted from that frame.
    for (int frame = 0; frame < 128 && popup->getSecondsLeft() == opened; ++frame) {
        advance(1.0f / 64.0f);
    }
    ASSERT_EQ(opened - 1, popup->getSecondsLeft());
    // 0.9375 s is 60 of the 64 frames in a second, which leaves four frames to the next tick.
    advance(0.9375f);
    ASSERT_EQ(opened - 1, popup->getSecondsLeft()) << "still before the second tick";

    EXPECT_TRUE(tapSpeaks()) << "the first tap";
    // 1.109375 s is 71 frames. Ticks fall on the 4th and the 68th of them, so the countdown drops
    // by two although little more than a second has passed.
    advance(1.109375f);
    EXPECT_EQ(opened - 3, popup->getSecondsLeft()) << "two ticks between the taps";
    EXPECT_FALSE(tapSpeaks()) << "1.1 s after the line";
    // 57 more frames make 71 + 57 = 128, exactly 2 s after the line, and at that point a tap must
    // be answered again.
    advance(0.890625f);
    EXPECT_TRUE(tapSpeaks()) << "2 s after the line";
    advance(0.5f);
    EXPECT_FALSE(tapSpeaks()) << "0.5 s after the second line";
    // 0.5 s and 1.5 s make 2 s since the second line. The tap refused in between must not have
    // started the wait again.
    advance(1.5f);
    EXPECT_TRUE(tapSpeaks()) << "2 s after the second line";
}

TEST_F(CastleWarPanelsTest, CooldownCountsDownFromTheTableAndClosesOnTheFourthTick) {
    // The message says 30, but the popup counts from the cooldown row of the settings, which is 3.
    // The fight behind it shows when the queue moves on.
    ASSERT_TRUE(deliver({castleWarReply<battle::AttackCD>("left_atk_time: 30"), attack("att_or_def: true")}));
    CastleWarWaitLayer* popup = shown<CastleWarWaitLayer>();
    ASSERT_NE(nullptr, popup);
    std::vector<std::string> seen = {textOf(popup->getTimeLabel())};
    for (int tick = 1; tick <= 3; ++tick) {
        advance(1.0f);
        seen.push_back(textOf(popup->getTimeLabel()));
        EXPECT_EQ(popup, shown<CastleWarWaitLayer>()) << tick;
    }
    EXPECT_EQ((std::vector<std::string>{"攻击冷却中（3）", "攻击冷却中（2）", "攻击冷却中（1）",
                                        "攻击冷却中（0）"}),
              seen);
    EXPECT_EQ(nullptr, shown<CastleWarBattleLayer>());
    // The label already stood at 0 for a second; the fourth tick closes the popup and lets the
    // fight open.
    advance(1.0f);
    EXPECT_EQ(nullptr, shown<CastleWarWaitLayer>());
    EXPECT_NE(nullptr, shown<CastleWarBattleLayer>()) << "the next popup opens";
}

// The popup leaves the stage before the queue goes on, and the panel put
// back on stage in that frame stays: a second cooldown gets the popup afresh
// with its own countdown, where one refilled and removed right after, or
// dropped at the frame's end, would leave the queue waiting for good.
TEST_F(CastleWarPanelsTest, TwoCooldownsInTurnEachCountTheirOwnSeconds) {
    const Bytes cooldown = castleWarReply<battle::AttackCD>("left_atk_time: 30");
    // Queued behind a fight result, so that neither finds a cooldown shown.
    ASSERT_TRUE(deliver({attack("att_or_def: true"), cooldown, cooldown}));
    // The fight is on show and does not count as queued; the two cooldowns behind it do.
    ASSERT_EQ(2u, queue().getQueuedCount());
    ASSERT_NE(nullptr, shown<CastleWarBattleLayer>());
    shown<CastleWarBattleLayer>()->closeBattleLayer();
    for (int popup = 1; popup <= 2; ++popup) {
        CastleWarWaitLayer* wait = shown<CastleWarWaitLayer>();
        ASSERT_NE(nullptr, wait) << popup;
        EXPECT_EQ("攻击冷却中（3）", textOf(wait->getTimeLabel())) << popup;
        // 4.05 s is rounded up to 260 frames, four more than the four ticks need. The second popup
        // is then up but has not had its first tick, so it still reads 3.
        advance(4.05f);  // its fourth tick, and the next popup set up
    }
    EXPECT_EQ(nullptr, shown<CastleWarWaitLayer>());
    EXPECT_FALSE(queue().getIsRunning());
    EXPECT_EQ(0u, queue().getQueuedCount());
}

TEST_F(CastleWarPanelsTest, EndPanelShowsTheWinnerOpensTheRankingOnceAndLeadsOutOfTheWar) {
    ASSERT_TRUE(deliver(castleWarReply<battle::EnterCityBattle>("ret: 0")));
    settleScene();
    // Being in the war has to hold first, or the check after the back button would prove nothing.
    ASSERT_TRUE(getCastleWarData()->isInCastleWar());
    struct Case {
        bool won;
        const char* sequence;
    };
    // The panel is not closed between the cases, so the second message also shows that a panel
    // already up takes new figures and starts the other sequence.
    for (const Case& c : {Case{true, "in"}, Case{false, "lost"}}) {
        ASSERT_TRUE(deliver(castleWarReply<battle::CityBattleEnd>(
            std::string("win_team: \"A\" score: 30 rank: 4 win_result: ") + (c.won ? "true" : "false"))));
        CastleWarEndLayer* end = shown<CastleWarEndLayer>();
        ASSERT_NE(nullptr, end);
        EXPECT_EQ(
            (std::vector<std::string>{"A获胜", "30", "4"}),
            (std::vector<std::string>{textOf(end->getMember("winName")), textOf(end->getMember("scoreLabel")),
                                      textOf(end->getMember("rankLabel"))}));
        EXPECT_EQ(c.sequence, end->getPanelAnimation()->GetAnimationMgr()->getRunningSequenceName());
    }
    CastleWarEndLayer* end = shown<CastleWarEndLayer>();
    end->buttonCallback(button(end, CastleWarEndLayer::kRankTag), 0);
    CastleRankList* ranks = shown<CastleRankList>();
    ASSERT_NE(nullptr, ranks);
    // The cast gives both sides of the comparison the same pointer type.
    EXPECT_EQ(static_cast<engine::Node*>(GuiManager::instance()->getTopUILayer()), ranks->getParent());
    end->buttonCallback(button(end, CastleWarEndLayer::kRankTag), 0);
    size_t lists = 0;
    // The children are counted because shown() returns a single panel and would not reveal a
    // second ranking.
    for (engine::Node* child : GuiManager::instance()->getTopUILayer()->getChildren()) {
        lists += dynamic_cast<CastleRankList*>(child) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(1u, lists) << "one ranking";
    EXPECT_EQ(end, shown<CastleWarEndLayer>()) << "the end panel stays";

    // The way back pauses the war's sound through the UI services.
    struct PauseRecorder : RecordingUiServices {
        void pauseEffect(unsigned int playingId) override { paused.push_back(playingId); }
        std::vector<unsigned int> paused;
    } services;
    // The recorder is in place only for the back button. It is a local object, so the fixture's
    // own services are put back before it goes out of scope.
    GuiManager::instance()->setServices(&services);
    end->buttonCallback(button(end, CastleWarEndLayer::kBackTag), 0);
    GuiManager::instance()->setServices(&uiServices());
    EXPECT_EQ(std::vector<unsigned int>{CastleWarEndLayer::kWarEffect}, services.paused);
    EXPECT_EQ(nullptr, shown<CastleWarEndLayer>());
    EXPECT_FALSE(getCastleWarData()->isInCastleWar());
    EXPECT_EQ("GameMainUi", GuiManager::instance()->getCurSceneName());
    // The entries into scenes are counted before 400 more frames. The flush after them makes sure
    // that a late request would be counted too.
    const size_t before = loopservers::enterScenePlaces(*_gateway).size();
    for (int i = 0; i < 400; ++i) {
        frame();
    }
    flushClient();
    EXPECT_EQ(before, loopservers::enterScenePlaces(*_gateway).size()) << "no refresh after leaving";
}

}  // namespace
