// The hero handbook and the general stars in a session against the loopback
// gateway over their fixture layouts: the main panel's tabs and pages, the
// handbook page's countries, masks and hero touches (its 2022 request), the
// collection rewards and their claims, the general-star page with its lists,
// the lighting panel and the bonus summaries. The requests are checked at the
// gateway byte for byte; the gateway's answers (the star state, the lighting
// answer, the new progress) redraw the open screens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BagReplies.h"
#include "CardInfoLayer.h"
#include "CardScreenSupport.h"
#include "CardStarAdjust.h"
#include "CardStarAdjustSmall.h"
#include "CardStarBtn.h"
#include "CardStarCell.h"
#include "CardStarDrawing.h"
#include "CardStarPage.h"
#include "CardStarPropAdd.h"
#include "CardStarPropAddCell.h"
#include "CardStarReplies.h"
#include "CardStarSamllCell.h"
#include "CardStarTips.h"
#include "Classes/app/PropertyRoadFixture.h"
#include "Classes/main/RecordingMainPanels.h"
#include "GamePassInfo.h"
#include "GuiManager.h"
#include "HandBookBtn.h"
#include "HandBookCollectPanel.h"
#include "HandBookData.h"
#include "HandBookGrid.h"
#include "HandBookMainPanel.h"
#include "HandBookManager.h"
#include "HandBookPage.h"
#include "HeroHeader.h"
#include "LabelDrawing.h"
#include "LockedTips.h"
#include "MonsterCardManager.h"
#include "RecruitReplies.h"
#include "RelationData.h"
#include "SceneMainCharacter.h"
#include "TableCatalogue.h"
#include "TopUILayerBase.h"
#include "ViewCardStarPropAdd.h"
#include "ZovGuiManager.h"
#include "characterdata.pb.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/sprites/ProgressTimer.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/Image.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "itemlistdata.pb.h"
#include "itemlistquality.pb.h"
#include "jiangxingcollect.pb.h"
#include "jiangxingdata.pb.h"
#include "jiangxingtype.pb.h"
#include "notifymanager.h"
#include "star_effect_data.pb.h"
#include "support/TableLoad.h"
#include "unitdata.pb.h"
#include "unitquality.pb.h"

namespace {

using cardscreen::addFrames;
using cardscreen::displays;
using cardscreen::pressOn;
using cardscreen::shown;
using cardscreen::text;

using loopservers::Bytes;
using loopservers::StarRecord;

// A 2134 the game sent ends with the carried message, and at most the batch
// pad of zeros follows when it was the last of its batch.
void expectProtoBody(const Bytes& body, const google::protobuf::Message& message) {
    // The expected bytes come from wrapping the same message in the test support's own command
    // builder, so a caller only has to fill in the fields it expects on the wire.
    const Bytes expected = loopservers::protoCommand(message);
    // This has to hold before the indexed reads and iterator ranges below, which would run past a
    // shorter body. An ASSERT leaves only this helper, so the calling test carries on with its
    // remaining checks after such a failure.
    ASSERT_GE(body.size(), expected.size());
    EXPECT_LE(body.size(), expected.size() + 7);
    // The id, then (past the header the session stamps) the type name, the
    // length and the message.
    EXPECT_EQ(expected[0], body[0]);
    // Two bytes of id are compared, then bytes 2 to 9 are skipped because the session fills them
    // in. From byte 10 onwards the body has to match exactly.
    EXPECT_EQ(expected[1], body[1]);
    EXPECT_EQ(Bytes(expected.begin() + 10, expected.end()),
              Bytes(body.begin() + 10, body.begin() + static_cast<long>(expected.size())));
    // The bytes past the expected length, seven at most, must be zero. Stray content after the
    // message would otherwise pass the comparison above, which stops at the expected size.
    for (size_t i = expected.size(); i < body.size(); ++i) {
        EXPECT_EQ(0, body[i]) << "pad byte " << i;
    }
}

// The toasts of one kind waiting.
size_t toasts(notifymanager::eNotifyType type) {
    // The count covers only what is in the waiting queue at this moment, so a test clears the
    // queue before the action it measures. Toasts left from an earlier step would otherwise be
    // counted too.
    size_t n = 0;
    for (const notifymanager::MessageInfo& info : notifymanager::instance()->waiting()) {
        n += info.type == type ? 1 : 0;
    }
    return n;
}

// Famous generals 201-206: 201, 202 Wei (nationality 1), 203 Shu (3), 204 Wu
// (2), 205 of the warlords (0), 206 not a famous general. The general stars:
// heroes 201, 202 and 203, three each, in categories 1 to 4.
const char* const kHeroes = R"(
    datas { tbxid: 201 id: 201 name: "苍岚" quality: 5 artRes: "hero201" nationality: 1 regardAsMingJiang: 1 }
    datas { tbxid: 202 id: 202 name: "赤霄" quality: 4 artRes: "hero202" nationality: 1 regardAsMingJiang: 1 }
    datas { tbxid: 203 id: 203 name: "青芒" quality: 4 artRes: "hero203" nationality: 3 regardAsMingJiang: 1 }
    datas { tbxid: 204 id: 204 name: "白澜" quality: 3 artRes: "hero204" nationality: 2 regardAsMingJiang: 1 }
    datas { tbxid: 205 id: 205 name: "玄甲" quality: 3 artRes: "hero205" nationality: 0 regardAsMingJiang: 1 }
    datas { tbxid: 206 id: 206 name: "紫电" quality: 2 nationality: 1 }
)";

// Builds one star row as text. The id carries both hero and position: 2013 / 10 gives hero 201 by
// integer division, and the last digit 3 is the third star. The type is the category, buff names
// the star_effect_data row holding the percentage, and item lists the cost as "item,count" pairs
// split by semicolons.
std::string star(int id, int type, int buff, const std::string& item) {
    const std::string n = std::to_string(id);
    // The description is the id behind a fixed character, so a cell showing "星2013" proves which
    // star row it was filled from.
    return "datas { tbxid: " + n + " id: " + n + " unitId: " + std::to_string(id / 10) +
           " buffId: " + std::to_string(buff) + " dec: \"星" + n + "\" type: " + std::to_string(type) +
           " item: \"" + item + "\" }\n";
}

// Fixture for the tests below: it loads small tables, resets the singletons, scripts the gateway's
// answers and logs a session in. The helpers push server states, open the panels and pick out
// rows, so that a test reads as a sequence of touches and results.
class HandBookRoad : public PropertyRoadTest {
  protected:
    static void SetUpTestSuite() { setUpSuite(&MainTest::addMainRecordings); }

    // The level rows of the unlocks (none: every feature open).
    virtual const char* characterRows() const { return ""; }

    // The order counts here: the tables are filled first, then the singletons are dropped, so an
    // instance created from here on is built over these rows. The gateway's scripts are configured
    // before the login that starts the traffic.
    void SetUp() override {
        ZovTest::loadWholeTable(tbx::unitdata(), kHeroes);
        // SetUp runs on the fully constructed object, so this virtual call reaches the override of
        // a derived fixture. That is how a subclass changes the unlock rows without repeating the
        // rest of the set-up.
        ZovTest::loadTable(tbx::characterdata(), characterRows());
        // Qualities 4 and 3 share the same frame pictures, and quality 5 has its own, so only a
        // hero of quality 5 can prove the frame choice. Quality 2 has no row; its only hero, 206,
        // is not a famous general and does not reach the grid.
        ZovTest::loadWholeTable(tbx::unitquality(), R"(
            datas { tbxid: 3 id: 3 frame: "q_3.png" frameS: "q_3_s.png" }
            datas { tbxid: 4 id: 4 frame: "q_3.png" frameS: "q_3_s.png" }
            datas { tbxid: 5 id: 5 frame: "q_5.png" frameS: "q_5_s.png" })");
        // Both items have level 2, which leads to the single quality row loaded next and so to the
        // picture "iq_2.png" that the collection panel's frame is checked for.
        ZovTest::loadWholeTable(tbx::itemlistdata(), R"(
            datas { tbxid: 301 item_id: 301 id: 301 name: "星石" itemPicS: "item_301_s.png" level: 2 }
            datas { tbxid: 302 item_id: 302 id: 302 name: "星辉" itemPicS: "item_302_s.png" level: 2 })");
        ZovTest::loadWholeTable(tbx::itemlistquality(), R"(datas { tbxid: 2 id: 2 frameSmall: "iq_2.png" })");
        // The des texts end in a plus sign because the bonus lines append the percentage to them:
        // "生命+" and 15 % become "生命+15%".
        ZovTest::loadWholeTable(tbx::jiangxingtype(), R"(
            datas { tbxid: 1 typeId: 1 icon: "jx_1.png" des: "攻击+" }
            datas { tbxid: 2 typeId: 2 icon: "jx_2.png" des: "生命+" }
            datas { tbxid: 3 typeId: 3 icon: "jx_3.png" des: "防御+" }
            datas { tbxid: 4 typeId: 4 icon: "jx_4.png" des: "暴击+" })");
        // 2011: 5 %, 2012: 10 %, 2013: the cost of two entries; 2021 one
        // entry; 2031 an entry without its count; the categories of 202 and
        // 203's stars: 2 and 4 only.
        ZovTest::loadWholeTable(
            tbx::jiangxingdata(),
            star(2011, 1, 1, "301,1") + star(2012, 1, 2, "301,2") + star(2013, 3, 1, "301,5;302,10") +
                star(2021, 2, 1, "301,5") + star(2022, 2, 2, "301,5;302,1;301,9") + star(2023, 4, 3, "") +
                star(2031, 4, 1, "301") + star(2032, 2, 2, "302,1") + star(2033, 3, 3, ""));
        // The effects are fractions, not percentages. Two lit stars of one category with buffs 1
        // and 2 add up as 0.05 + 0.1 and are shown as 15%.
        ZovTest::loadWholeTable(tbx::star_effect_data(), R"(
            datas { tbxid: 1 id: 1 num: 0.05 } datas { tbxid: 2 id: 2 num: 0.1 } datas { tbxid: 3 id: 3 num: 0.2 })");
        // Blue 11 (10 heroes) then 12 (0, the table's fault); purple 21 (5).
        ZovTest::loadWholeTable(tbx::jiangxingcollect(), R"(
            datas { tbxid: 11 id: 11 type: 1 num: 10 item: "301,3" }
            datas { tbxid: 12 id: 12 type: 1 num: 0 item: "302,1" }
            datas { tbxid: 21 id: 21 type: 2 num: 5 item: "302,2" })");
        // These singletons outlive a single test, so they are dropped before use as well as in
        // TearDown. Otherwise the selected tab, the star records or the collection progress of an
        // earlier test could decide what the panels draw first.
        GamePassInfo::destroy();
        RelationData::destroy();
        HandBookData::destroy();
        HandBookManager::destroy();
        SceneMainCharacter::destroy();
        // These are the picture names the tables and the panels refer to. The displays() checks
        // tell pictures apart by such names, so a table row that names a new picture needs its
        // name added here.
        addFrames({"tj_tujian.png",
                   "tj_jiangxing.png",
                   "tj_jiangxing_hui.png",
                   "hero201.png",
                   "hero202.png",
                   "hero203.png",
                   "hero204.png",
                   "hero205.png",
                   "q_3.png",
                   "q_5.png",
                   "q_3_s.png",
                   "q_5_s.png",
                   "hero201_s.png",
                   "hero202_s.png",
                   "hero203_s.png",
                   "item_301_s.png",
                   "item_302_s.png",
                   "iq_2.png",
                   "jx_1.png",
                   "jx_2.png",
                   "jx_3.png",
                   "jx_4.png",
                   "tj_all_an.png",
                   "tj_all_liang.png",
                   "tj_weiguo_an.png",
                   "tj_weiguo_liang.png",
                   "tj_shuguo_an.png",
                   "tj_shuguo_liang.png",
                   "tj_wuguo_an.png",
                   "tj_wuguo_liang.png",
                   "tj_qunxiong_an.png",
                   "tj_qunxiong_liang.png"});
        PropertyRoadTest::SetUp();
        loopservers::Config config;
        // A script pairs a request with its replies: by command number here, by message type name
        // in the two entries with number 0. This one answers the book request with 201 and 203 in
        // state 2 and 202 in state 1; 204 and 205 are left out on purpose to test heroes the
        // answer does not name.
        config.scripts.push_back({2022, "", {loopservers::bookInfoCommand({{201, 2}, {202, 1}, {203, 2}})}});
        // One lighting request gets two replies in this order: the new star state, then the
        // lighting answer. The state is computed once, here, from _stars with 2013 lit, so it does
        // not follow the id a test asks for or the stars it pushed in between.
        config.scripts.push_back({0,
                                  "card.RequestIllumeCard",
                                  {loopservers::cardStarCommand(loopservers::lightStar(_stars, 2013)),
                                   loopservers::illumeCardCommand()}});
        // A blue claim is answered with 12 heroes towards tier 11 and 1 towards tier 21. The
        // purple claim has no script, so a test that wants new progress after one pushes it
        // itself.
        config.scripts.push_back(
            {0, "card.RequestBlueCollect", {loopservers::cardNumberCommand(12, 11, 1, 21)}});
        configure(config);
        logInRunning();
        // Lets the traffic that follows the login settle and then runs one frame, so the panels
        // are created on a scene that is already running.
        pumpFor(60);
        engine::Director::getInstance()->mainLoop(0.0f);
        // The cast gives a non-null result only if the suite's recordings replaced the class
        // registered under this name. The check below therefore also catches a suite set-up that
        // did not take effect.
        _frame = dynamic_cast<MainTest::RecordingGameMainUi*>(
            GuiManager::instance()->createPanel(GameMainUi::msClassTypeName, false));
        ASSERT_NE(nullptr, _frame);
        // Drops whatever the login put in the queue, so the toast counts in the tests start from
        // zero.
        notifymanager::instance()->clear();
    }

    // Works from the screen inwards: stacked panels, the top layer's children and the named panels
    // go first, then the session, then the singletons, and the tables last. Panels read the
    // singletons and the singletons read the tables, so nothing is removed while something above
    // it may still use it.
    void TearDown() override {
        ZovGuiManager* registry = ZovGuiManager::registry();
        // The stack is looked up again on each pass because popPanel changes it.
        while (!registry->getPanelStack().empty()) {
            registry->popPanel();
        }
        if (TopUILayerBase* top = GuiManager::instance()->getTopUILayer()) {
            top->removeAllChildren();
        }
        // A panel that a test opens and that is not named here has to be removed by that test, as
        // the last one does with ViewCardStarPropAdd.
        static const char* const kPanels[] = {"HandBookMainPanel", "HandBookPage",    "CardStarPage",
                                              "CardStarTips",      "CardStarPropAdd", "HandBookCollectPanel",
                                              "CardInfoLayer",     "GameMainUi"};
        removePanels(kPanels);
        PropertyRoadTest::TearDown();
        MonsterCardManager::destroy();
        GamePassInfo::destroy();
        RelationData::destroy();
        HandBookData::destroy();
        HandBookManager::destroy();
        SceneMainCharacter::destroy();
        // The unary plus turns each captureless lambda into a plain function pointer. Without it
        // every lambda has a type of its own and the braced list would have no common type for the
        // loop to deduce. The list has to name each table that SetUp fills, or its rows leak into
        // later suites.
        for (auto* unload : {+[] { ZovTest::loadTable(tbx::unitdata(), ""); },
                             +[] { ZovTest::loadTable(tbx::characterdata(), ""); },
                             +[] { ZovTest::loadTable(tbx::unitquality(), ""); },
                             +[] { ZovTest::loadTable(tbx::itemlistdata(), ""); },
                             +[] { ZovTest::loadTable(tbx::itemlistquality(), ""); },
                             +[] { ZovTest::loadTable(tbx::jiangxingtype(), ""); },
                             +[] { ZovTest::loadTable(tbx::jiangxingdata(), ""); },
                             +[] { ZovTest::loadTable(tbx::star_effect_data(), ""); },
                             +[] { ZovTest::loadTable(tbx::jiangxingcollect(), ""); }}) {
            unload();
        }
    }

    static engine::Scene* scene() { return engine::Director::getInstance()->getRunningScene(); }
    static TopUILayerBase* top() { return GuiManager::instance()->getTopUILayer(); }
    // One frame: the registry lets the panels that left the stage go.
    static void frame() { engine::Director::getInstance()->mainLoop(0.0f); }

    // Collects the raw bodies the gateway received under one command number, in its order of
    // receipt, so back() is the latest. Requests carried as protobuf messages share one command
    // number and are looked up by type name instead.
    std::vector<Bytes> sent(uint16_t id) const {
        std::vector<Bytes> out;
        for (const loopservers::Received& r : _gateway->gameCommands()) {
            if (loopservers::commandId(r.body) == id) {
                out.push_back(r.body);
            }
        }
        return out;
    }
    // Pushes a star state as the server would. The push replaces the previous state: a hero left
    // out of the list has no record afterwards, which several tests rely on.
    bool stars(const std::vector<StarRecord>& records) {
        return deliver(loopservers::cardStarCommand(records));
    }
    // The targets are ids of tier rows, not hero counts. For example progress(7, 11, 12, 21) means
    // 7 heroes towards tier 11, which needs 10, and 12 towards tier 21, which needs 5.
    bool progress(uint32_t blue, uint32_t blueTarget, uint32_t purple, uint32_t purpleTarget) {
        return deliver(loopservers::cardNumberCommand(blue, blueTarget, purple, purpleTarget));
    }

    // The main panel made from its layout and put on the scene.
    HandBookMainPanel* openMain() {
        auto* panel =
            dynamic_cast<HandBookMainPanel*>(GuiManager::instance()->getOrCreatePanel("HandBookMainPanel"));
        EXPECT_NE(nullptr, panel);
        // getOrCreatePanel hands back a panel that already exists, and a node can have only one
        // parent, so it is added to the scene only when it is not on a parent yet. Entering the
        // scene is also what makes the handbook page send its 2022 request.
        if (panel != nullptr && panel->getParent() == nullptr) {
            scene()->addChild(panel);
        }
        return panel;
    }
    // The general-star page, on the main panel's second tab.
    CardStarPage* openStarPage() {
        HandBookMainPanel* main = openMain();
        if (main == nullptr) {
            return nullptr;
        }
        // The star page is created by the first touch of this tab. With the feature locked the
        // touch is refused and the getter below still gives null, so callers check the result.
        main->tabTouched(1);
        return main->getCardStarPage();
    }
    template <class Cell>
    static Cell* rowOf(engine::TableView* table, unsigned i) {
        // The table, the cell and the tagged child may each be absent, and the child may be of
        // another class; all of these give null. Tests can therefore assert on the pointer rather
        // than crash on an index that is not laid out.
        engine::TableViewCell* cell = table != nullptr ? table->cellAtIndex(i) : nullptr;
        return cell != nullptr ? dynamic_cast<Cell*>(cell->getChildByTag(cardstar::kCellTag)) : nullptr;
    }
    static HandBookGrid* heroAt(HandBookPage* page, unsigned i) {
        // The same lookup for the grid, which has its own cell class and its own child tag.
        CCGridViewCell* cell = page->getGrid() != nullptr ? page->getGrid()->gridCellAtIndex(i) : nullptr;
        return cell != nullptr ? dynamic_cast<HandBookGrid*>(cell->getChildByTag(HandBookPage::kCellTag))
                               : nullptr;
    }
    // The order comes from the manager, not from the cells, so a check on it shows how the heroes
    // are sorted but not that the rows were redrawn.
    static std::vector<int> overviewOrder() { return HandBookManager::instance()->getStarUnitIds(); }

    // The server's stars: 201 owned with two lit, 202 owned without a star and
    // new, 203 not owned.
    std::vector<StarRecord> _stars = {{201, 2, true, false}, {202, 0, true, true}, {203, 0, false, false}};
    MainTest::RecordingGameMainUi* _frame = nullptr;
};

// --- the main panel and the handbook page ---------------------------------------------------

TEST_F(HandBookRoad, TheMainPanelHostsThePagesAndTheSameTabChangesNothing) {
    // Counted before the panel opens, because the session may already have sent this command. Only
    // the difference says what opening the panel did.
    const size_t asked = sent(2022).size();
    HandBookMainPanel* main = openMain();
    ASSERT_NE(nullptr, main);
    ASSERT_NE(nullptr, main->getTableView());
    EXPECT_EQ(2u, main->numberOfCellsInTableView(main->getTableView()));
    HandBookBtn* first = rowOf<HandBookBtn>(main->getTableView(), 0);
    HandBookBtn* second = rowOf<HandBookBtn>(main->getTableView(), 1);
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(displays(first->getMember("icon"), "tj_tujian.png"));
    EXPECT_TRUE(shown(first->getMember("bg")));
    EXPECT_TRUE(displays(second->getMember("icon"), "tj_jiangxing.png"));
    EXPECT_FALSE(shown(second->getMember("bg")));
    HandBookPage* page = main->getHandBookPage();
    ASSERT_NE(nullptr, page);
    EXPECT_TRUE(shown(page));
    // The star page does not exist until its tab is first chosen; only the handbook page is made
    // with the panel.
    EXPECT_EQ(nullptr, main->getCardStarPage());

    // Entering the page asks for the states once: the header alone.
    ASSERT_TRUE(pumpUntil([&] { return sent(2022).size() > asked; }, 3000));
    // The wait above ends with the first request. Pumping on gives a second one time to arrive, so
    // the equality below really means exactly one.
    pumpFor(100);
    ASSERT_EQ(asked + 1, sent(2022).size());
    const Bytes request = sent(2022).back();
    ASSERT_GE(request.size(), 10u);
    // The id is little-endian: 7 * 256 + 230 = 2022.
    EXPECT_EQ(230, request[0]);
    EXPECT_EQ(7, request[1]);
    // Past the ten header bytes only padding may follow, so it must be zero; with at most seven
    // such bytes the whole request is no longer than 17.
    for (size_t i = 10; i < request.size(); ++i) {
        EXPECT_EQ(0, request[i]) << "byte " << i;
    }
    EXPECT_LE(request.size(), 17u);

    // The selected tab again: nothing changes, nothing is sent.
    const size_t commands = _gateway->gameCommands().size();
    main->tableCellTouched(main->getTableView(), main->getTableView()->cellAtIndex(0));
    EXPECT_EQ(0, HandBookManager::instance()->getCurrentPanelIndex());
    EXPECT_EQ(nullptr, main->getCardStarPage());
    pumpFor(100);
    EXPECT_EQ(commands, _gateway->gameCommands().size());

    // To the general stars: the page shown, the handbook hidden; the bonus
    // summary opened there stays when switching to it and closes on the way back.
    main->tableCellTouched(main->getTableView(), main->getTableView()->cellAtIndex(1));
    EXPECT_EQ(1, HandBookManager::instance()->getCurrentPanelIndex());
    ASSERT_NE(nullptr, main->getCardStarPage());
    EXPECT_TRUE(shown(main->getCardStarPage()));
    EXPECT_FALSE(shown(page));
    EXPECT_TRUE(shown(rowOf<HandBookBtn>(main->getTableView(), 1)->getMember("bg")));
    main->getCardStarPage()->clickAccount();
    CardStarPropAdd* bonus = ZovGuiManager::getPanel<CardStarPropAdd>();
    ASSERT_NE(nullptr, bonus);
    // The summary is a child of the star page rather than of the top layer, so hiding the page
    // alone would hide it without closing it. The parent check after the tab change tells the two
    // apart.
    EXPECT_EQ(main->getCardStarPage(), bonus->getParent());
    main->tabTouched(0);
    EXPECT_EQ(nullptr, bonus->getParent()) << "the handbook tab closes the bonus summary";
    EXPECT_TRUE(shown(page));
    EXPECT_FALSE(shown(main->getCardStarPage()));
    // The frame lets the registry forget the closed summary. Without it the next lookup could
    // return the old panel instead of the one the second press opens.
    frame();
    // Opened while the handbook tab is selected and the star page is hidden, so the touch that
    // follows is a real change to tab 1 and not a repeat of the selected tab.
    main->getCardStarPage()->clickAccount();
    bonus = ZovGuiManager::getPanel<CardStarPropAdd>();
    ASSERT_NE(nullptr, bonus);
    main->tabTouched(1);
    EXPECT_NE(nullptr, bonus->getParent()) << "the general-star tab keeps it";
}

// The same session with one unlock row added, which keeps the general stars closed for the
// session's hero until level 30.
class LockedStarsRoad : public HandBookRoad {
  protected:
    const char* characterRows() const override { return R"(datas { tbxid: 30 level: 30 open_new: "39" })"; }
};

TEST_F(LockedStarsRoad, ALockedStarTabIsGreyWithoutARedPointAndShowsTheTip) {
    // 12 heroes reach the 10 of blue tier 11, while 0 of 5 leaves purple unclaimed, so the red
    // point comes from the blue tier alone. The push comes before the panel opens, so its first
    // drawing already has to include it.
    ASSERT_TRUE(progress(12, 11, 0, 21)) << "a claimable blue tier: the handbook tab's red point";
    HandBookMainPanel* main = openMain();
    ASSERT_NE(nullptr, main);
    HandBookBtn* handbook = rowOf<HandBookBtn>(main->getTableView(), 0);
    HandBookBtn* stars = rowOf<HandBookBtn>(main->getTableView(), 1);
    ASSERT_TRUE(handbook && stars);
    EXPECT_TRUE(shown(handbook->getMember("redPoint")));
    EXPECT_TRUE(displays(stars->getMember("icon"), "tj_jiangxing_hui.png"));
    EXPECT_FALSE(shown(stars->getMember("redPoint")));
    // The refused touch must leave everything as it was: the index stays 0 and no star page is
    // created. Only the tip appears, and its 30 is the level of the unlock row.
    main->tabTouched(1);
    EXPECT_EQ(0, HandBookManager::instance()->getCurrentPanelIndex());
    EXPECT_EQ(nullptr, main->getCardStarPage());
    LockedTips* tip = GuiManager::instance()->getLockedTips();
    ASSERT_NE(nullptr, tip);
    EXPECT_EQ("等级达到 30 级解锁", tip->getText());
}

TEST_F(HandBookRoad, ThePageFiltersByCountryMasksTheUncollectedAndOpensOneInformationLayer) {
    HandBookMainPanel* main = openMain();
    ASSERT_NE(nullptr, main);
    HandBookPage* page = main->getHandBookPage();
    ASSERT_NE(nullptr, page);
    // The masks depend on the scripted answer to the page's own request, so the test waits until
    // the data has arrived before it reads any cell.
    ASSERT_TRUE(pumpUntil([&] { return getHandBookData()->getCardInfoByID(201)->state == 2; }, 3000));
    frame();
    // All heroes by quality then id; 202 (state 1) and 204, 205 (unnamed) masked.
    ASSERT_NE(nullptr, page->getGrid());
    // Five of the six heroes: 206 is not marked as a famous general and is left out.
    ASSERT_EQ(5u, page->getGrid()->getCellCount());
    const std::vector<std::pair<std::string, bool>> all = {
        {"苍岚", false}, {"赤霄", true}, {"青芒", false}, {"白澜", true}, {"玄甲", true}};
    for (unsigned i = 0; i < all.size(); ++i) {
        HandBookGrid* hero = heroAt(page, i);
        ASSERT_NE(nullptr, hero) << i;
        EXPECT_EQ(all[i].first, text(hero->getMember("name"))) << i;
        EXPECT_EQ(all[i].second, shown(hero->getMember("maskLayer"))) << i;
    }
    EXPECT_TRUE(displays(heroAt(page, 0)->getMember("icon"), "hero201.png"));
    EXPECT_TRUE(displays(heroAt(page, 0)->getMember("qualityImg"), "q_5.png"));
    EXPECT_TRUE(page->getTab(0)->isVisible());

    // Country tabs: Wei, Shu, Wu, the warlords.
    const std::vector<std::vector<std::string>> countries = {{"苍岚", "赤霄"}, {"青芒"}, {"白澜"}, {"玄甲"}};
    // Tab numbers are not nationality numbers: tabs 1 to 4 stand for nationalities 1, 3, 2 and 0.
    // Tab 2 therefore shows hero 203 of nationality 3, and tab 4 the hero whose nationality is 0.
    for (int tab = 1; tab <= 4; ++tab) {
        page->click(tab);
        EXPECT_EQ(tab, HandBookManager::instance()->getHandBookIndex());
        const std::vector<std::string>& names = countries[static_cast<size_t>(tab - 1)];
        ASSERT_EQ(names.size(), page->getGrid()->getCellCount()) << tab;
        for (unsigned i = 0; i < names.size(); ++i) {
            EXPECT_EQ(names[i], text(heroAt(page, i)->getMember("name"))) << tab;
        }
        // The chosen tab is recognised by its z-order: it is raised to the pressed value, while
        // tab 0, no longer chosen, sits at 6.
        EXPECT_EQ(CoverBtn::kPressedZOrder, page->getTab(tab)->getZOrder()) << tab;
        EXPECT_EQ(6, page->getTab(0)->getZOrder());
    }

    // A 2023 naming 202 collected redraws it unmasked on the open page.
    page->click(1);
    // With the first country selected, cell 1 is hero 202. Checking that the mask is there before
    // the push makes its absence afterwards mean something.
    EXPECT_TRUE(shown(heroAt(page, 1)->getMember("maskLayer")));
    ASSERT_TRUE(deliver(loopservers::bookInfoCommand({{202, 2}})));
    EXPECT_FALSE(shown(heroAt(page, 1)->getMember("maskLayer")));

    // A hero touch pushes the information layer; another updates it in place.
    const size_t stacked = ZovGuiManager::registry()->getPanelStack().size();
    // The index refers to the filtered grid, not to the whole list. On this tab 0 is hero 201 and
    // 1 is hero 202, which the base ids below confirm.
    page->heroTouched(0);
    CardInfoLayer* info = ZovGuiManager::getPanel<CardInfoLayer>();
    ASSERT_NE(nullptr, info);
    EXPECT_EQ(201u, info->getBaseId());
    EXPECT_EQ(CardInfoLayer::kCatalogueMode, info->getKind());
    EXPECT_EQ(stacked + 1, ZovGuiManager::registry()->getPanelStack().size());
    page->heroTouched(1);
    // The same pointer and an unchanged stack depth together show that the second touch reused the
    // layer and did not push another on top.
    EXPECT_EQ(info, ZovGuiManager::getPanel<CardInfoLayer>());
    EXPECT_EQ(202u, info->getBaseId());
    EXPECT_EQ(stacked + 1, ZovGuiManager::registry()->getPanelStack().size());
}

// --- the collection rewards -----------------------------------------------------------------

TEST_F(HandBookRoad, TheCollectionShowsEachTierAndItsClaimsAsk) {
    // Pushed before the panel opens, so the first drawing shows one tier below its target and one
    // above it.
    ASSERT_TRUE(progress(7, 11, 12, 21));
    ASSERT_TRUE(deliver(
        loopservers::refreshObjectCommand("thisid=71 baseid=301 num=7\nthisid=72 baseid=302 num=3\n")));
    HandBookMainPanel* main = openMain();
    ASSERT_NE(nullptr, main);
    HandBookPage* page = main->getHandBookPage();
    ASSERT_NE(nullptr, page);
    // Pressed twice without a frame in between, so the second press meets the panel the first one
    // has just opened.
    page->clickCollect();
    page->clickCollect();
    auto* collect = ZovGuiManager::getPanel<HandBookCollectPanel>();
    ASSERT_NE(nullptr, collect);
    EXPECT_EQ(top(), collect->getParent());
    int opened = 0;
    for (engine::Node* child : top()->getChildren()) {
        opened += dynamic_cast<HandBookCollectPanel*>(child) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(1, opened) << "the second press opens no second panel";

    // Blue 7 of 10: no claim; purple 12 of 5: claim, a full bar.
    EXPECT_EQ("7/10", text(collect->getMember("progress1")));
    ASSERT_NE(nullptr, collect->getBar(1));
    // 7 of 10 is 70 %. The fill is read from the progress timer; the layout's own "bar1" stays
    // hidden.
    EXPECT_FLOAT_EQ(70.0f, collect->getBar(1)->getPercentage());
    EXPECT_FALSE(shown(collect->getMember("bar1")));
    EXPECT_FALSE(shown(collect->getMember("btn1")));
    EXPECT_FALSE(shown(collect->getMember("finishImg1")));
    EXPECT_EQ("收集10个蓝色品质武将", text(collect->getMember("desc1")));
    // This is the reward count from the tier's "301,3", not the 7 pieces of item 301 held in the
    // bag.
    EXPECT_EQ("3", text(collect->getMember("num1")));
    EXPECT_TRUE(displays(collect->getMember("icon1"), "item_301_s.png"));
    EXPECT_TRUE(displays(collect->getMember("frame1"), "iq_2.png"));
    EXPECT_EQ("12/5", text(collect->getMember("progress2")));
    // 12 of 5 would be 240 %; the bar is capped at 100 while the text keeps the real numbers.
    EXPECT_FLOAT_EQ(100.0f, collect->getBar(2)->getPercentage());
    EXPECT_TRUE(shown(collect->getMember("btn2")));
    EXPECT_EQ("收集5个紫色以上品质武将", text(collect->getMember("desc2")));

    // Two presses before any answer: two requests, each exactly the message.
    collect->clickGain(pressOn(HandBookCollectPanel::kPurpleTag));
    collect->clickGain(pressOn(HandBookCollectPanel::kPurpleTag));
    collect->clickGain(pressOn(7));
    ASSERT_TRUE(_gateway->waitForProto("card.RequestPurpleCollect", 3000, 2));
    // The wait is satisfied by two requests. The extra time would let a third one, or a blue one
    // from the foreign tag, show up before the lists are read.
    pumpFor(100);
    const auto purple = loopservers::purpleCollectRequests(*_gateway);
    ASSERT_EQ(2u, purple.size());
    for (const auto& r : purple) {
        expectProtoBody(r.body, card::RequestPurpleCollect());
    }
    EXPECT_TRUE(loopservers::blueCollectRequests(*_gateway).empty()) << "another tag asks nothing";

    // The server's new progress redraws the open panel: purple done (999)
    // shows its last tier, full; blue on the tier of num 0, a full bar.
    ASSERT_TRUE(progress(3, 12, 6, HandBookManager::kAllTiersDone));
    // Tier 12 needs 0 heroes, so a plain 3 / 0 has no usable percentage. The panel has to count
    // the tier as reached: a full bar and a claim button.
    EXPECT_EQ("3/0", text(collect->getMember("progress1")));
    EXPECT_FLOAT_EQ(100.0f, collect->getBar(1)->getPercentage()) << "a tier of no hero is reached";
    EXPECT_TRUE(shown(collect->getMember("btn1")));
    EXPECT_FALSE(shown(collect->getMember("btn2")));
    // The finished mark replaces the claim button even though 6 of 5 would otherwise be claimable.
    // The numbers and the reward still come from tier 21, the last purple row.
    EXPECT_TRUE(shown(collect->getMember("finishImg2")));
    EXPECT_EQ("6/5", text(collect->getMember("progress2")));
    EXPECT_EQ("2", text(collect->getMember("num2")));
    EXPECT_FLOAT_EQ(100.0f, collect->getBar(2)->getPercentage());

    // A blue claim: the gateway's new progress redraws it.
    collect->clickGain(pressOn(HandBookCollectPanel::kBlueTag));
    // Before the claim blue stood at 3, so reading 12 here can only come from the scripted reply.
    // That reply also returns the target to tier 11, hence "12/10" below.
    ASSERT_TRUE(
        pumpUntil([] { return HandBookManager::instance()->getCardProgress()->blue_number() == 12; }, 3000));
    const auto blue = loopservers::blueCollectRequests(*_gateway);
    ASSERT_EQ(1u, blue.size());
    expectProtoBody(blue[0].body, card::RequestBlueCollect());
    EXPECT_EQ("12/10", text(collect->getMember("progress1")));
    EXPECT_FLOAT_EQ(100.0f, collect->getBar(1)->getPercentage());
    EXPECT_TRUE(shown(collect->getMember("btn1")));
    collect->clickClose();
    frame();
    EXPECT_EQ(nullptr, ZovGuiManager::getPanel<HandBookCollectPanel>());
}

// --- the general-star page and its lists ----------------------------------------------------

TEST_F(HandBookRoad, ThePageSwitchesCategoriesAndClearsTheNewMarksOnLeaving) {
    ASSERT_TRUE(stars(_stars));
    CardStarPage* page = openStarPage();
    ASSERT_NE(nullptr, page);
    ASSERT_NE(nullptr, page->getOverview());
    EXPECT_TRUE(shown(page->getOverview()));
    EXPECT_EQ(nullptr, page->getCategoryList());
    ASSERT_NE(nullptr, page->getTableView());
    // One button per category, counted from the star rows: the stars use categories 1 to 4. Button
    // i stands for category i + 1, so button 1 shows the picture of category 2.
    EXPECT_EQ(4u, page->numberOfCellsInTableView(page->getTableView()));
    CardStarBtn* category = rowOf<CardStarBtn>(page->getTableView(), 1);
    ASSERT_NE(nullptr, category);
    EXPECT_TRUE(displays(category->getMember("icon"), "jx_2.png"));
    EXPECT_FALSE(shown(category->getMember("bg")));

    // "clickAll" on the overview reloads nothing.
    const int reloads = page->getOverview()->getReloads();
    page->clickAll();
    EXPECT_EQ(reloads, page->getOverview()->getReloads());

    // The overview: 202 (new, no star) before 201 (two), 203 (not owned) last.
    EXPECT_EQ((std::vector<int>{202, 201, 203}), overviewOrder());
    // Row 1 is hero 201 with two of three stars lit, which shows both states in one cell: stars 1
    // and 2 with lit text, star 3 without.
    CardStarCell* cell = rowOf<CardStarCell>(page->getOverview()->getTableView(), 1);
    ASSERT_NE(nullptr, cell);
    EXPECT_TRUE(shown(cell->getMember("star1")));
    EXPECT_TRUE(shown(cell->getMember("star2")));
    EXPECT_FALSE(shown(cell->getMember("star3")));
    EXPECT_EQ("星2013", text(cell->getMember("buff3")));
    EXPECT_EQ(cardstar::kLit, cell->getMember("buff2")->getColor());
    EXPECT_EQ(cardstar::kUnlit, cell->getMember("buff3")->getColor());
    EXPECT_TRUE(shown(cell->getMember("addImg")));
    EXPECT_FALSE(shown(cell->getMember("blackFrame")));
    // Row 0 is hero 202, whose record is marked new; row 2 is hero 203, not owned, under the black
    // frame.
    EXPECT_TRUE(shown(rowOf<CardStarCell>(page->getOverview()->getTableView(), 0)->getMember("isNewCard")));
    EXPECT_TRUE(shown(rowOf<CardStarCell>(page->getOverview()->getTableView(), 2)->getMember("blackFrame")));

    // Category 2 (button 1): stars 2021, 2022, 2032; the same one again reloads nothing.
    page->tableCellTouched(page->getTableView(), page->getTableView()->cellAtIndex(1));
    EXPECT_EQ(1, HandBookManager::instance()->getCardStarIndex());
    ASSERT_NE(nullptr, page->getCategoryList());
    EXPECT_TRUE(shown(page->getCategoryList()));
    EXPECT_FALSE(shown(page->getOverview()));
    EXPECT_TRUE(shown(rowOf<CardStarBtn>(page->getTableView(), 1)->getMember("bg")));
    // The category list is created by the first category touch, so its reload count can only be
    // taken now. The repeated touch must leave it unchanged.
    const int small = page->getCategoryList()->getReloads();
    page->categoryTouched(1);
    EXPECT_EQ(small, page->getCategoryList()->getReloads());
    // Three of the nine stars are in category 2: two of hero 202 and one of hero 203.
    ASSERT_EQ(3u, page->getCategoryList()->numberOfCellsInTableView(page->getCategoryList()->getTableView()));
    // Order: the unlit stars of the owned 202, the next one first, then 203's (not owned).
    const std::vector<int> order = HandBookManager::instance()->getCardStarDataByType(2);
    EXPECT_EQ((std::vector<int>{2021, 2022, 2032}), order);
    // Row 1 is star 2022. Its last digit makes it the hero's second star, so of the three arrows
    // only the second is shown.
    CardStarSamllCell* second = rowOf<CardStarSamllCell>(page->getCategoryList()->getTableView(), 1);
    ASSERT_NE(nullptr, second);
    EXPECT_FALSE(shown(second->getMember("arrow1")));
    EXPECT_TRUE(shown(second->getMember("arrow2")));
    EXPECT_FALSE(shown(second->getMember("arrow3")));
    EXPECT_EQ(cardstar::kUnlit, second->getMember("buff")->getColor());
    EXPECT_TRUE(displays(second->getMember("icon"), "hero202_s.png"));
    // Hero 202 with two stars: 203's unlit star first, then the lit 2021 and
    // 2022; position 2 in the lit colour.
    std::vector<StarRecord> lit = _stars;
    // Works on a copy, so _stars keeps the first state. With two stars lit, 2021 and 2022 move
    // behind 2032, and 2022 is then found in row 2 instead of row 1.
    lit[1].lit = 2;
    lit[1].isNew = false;
    ASSERT_TRUE(stars(lit));
    EXPECT_EQ((std::vector<int>{2032, 2021, 2022}), HandBookManager::instance()->getCardStarDataByType(2));
    CardStarSamllCell* third = rowOf<CardStarSamllCell>(page->getCategoryList()->getTableView(), 2);
    ASSERT_NE(nullptr, third);
    EXPECT_EQ(cardstar::kLit, third->getMember("buff")->getColor());
    EXPECT_TRUE(shown(third->getMember("arrow2")));
    EXPECT_FALSE(shown(third->getMember("arrow1")));
    EXPECT_TRUE(shown(third->getMember("star2")));

    // Back to the overview; leaving without new marks sends nothing, with two one clear.
    page->clickAll();
    // An index of -1 stands for the overview; categories count from 0.
    EXPECT_EQ(-1, HandBookManager::instance()->getCardStarIndex());
    EXPECT_TRUE(shown(page->getOverview()));
    HandBookMainPanel* main = ZovGuiManager::getPanel<HandBookMainPanel>();
    ASSERT_NE(nullptr, main);
    // Leaving the stage is what triggers the request to clear the new marks. The last pushed state
    // holds no new hero, so nothing may be sent this time.
    main->removeFromParent();
    pumpFor(100);
    EXPECT_TRUE(loopservers::clearNewCardRequests(*_gateway).empty());
    lit[0].isNew = true;
    lit[1].isNew = true;
    ASSERT_TRUE(stars(lit));
    // Put back and removed again, now with two heroes marked new. One request covers both, so the
    // count below is one and not two.
    scene()->addChild(main);
    main->removeFromParent();
    ASSERT_TRUE(_gateway->waitForProto("card.RequestClearNewCard", 3000));
    pumpFor(100);
    const auto clears = loopservers::clearNewCardRequests(*_gateway);
    ASSERT_EQ(1u, clears.size());
    // A protobuf field that is set to 0 is written, while one left unset is not. The two messages
    // differ in their bytes, although id() reads 0 for both.
    EXPECT_TRUE(clears[0].message.has_id()) << "the id is set explicitly";
    EXPECT_EQ(0u, clears[0].message.id());
    card::RequestClearNewCard expected;
    // Needed even though 0 is the default value: without it the expected message would lack the
    // field and the byte comparison would fail.
    expected.set_id(0);
    expectProtoBody(clears[0].body, expected);
}

TEST_F(HandBookRoad, TouchesOpenTheLightingPanelOrRefuse) {
    // Three different cases in one state: 201 has all its stars, 203 has a star but is not owned,
    // and 202 is left out and so has no record at all.
    ASSERT_TRUE(stars({{201, 3, true, false}, {203, 1, false, false}}));
    CardStarPage* page = openStarPage();
    ASSERT_NE(nullptr, page);
    // Overview order: 202 (no record), 203 (not owned), 201 (all lit).
    ASSERT_EQ((std::vector<int>{202, 203, 201}), overviewOrder());
    CardStarAdjust* overview = page->getOverview();
    notifymanager::instance()->clear();
    // A hero with nothing left to light is ignored silently, with neither a panel nor a toast. The
    // refusal of an unowned hero in the next step does give a toast.
    overview->rowTouched(2);
    EXPECT_EQ(nullptr, ZovGuiManager::getPanel<CardStarTips>()) << "all three lit";
    EXPECT_EQ(0u, toasts(notifymanager::Notify2));
    overview->rowTouched(1);
    EXPECT_EQ(nullptr, ZovGuiManager::getPanel<CardStarTips>());
    EXPECT_EQ(1u, toasts(notifymanager::Notify2)) << "not owned: 10905";
    notifymanager::instance()->clear();
    overview->rowTouched(0);
    CardStarTips* tips = ZovGuiManager::getPanel<CardStarTips>();
    ASSERT_NE(nullptr, tips) << "a hero without a record opens the lighting panel";
    EXPECT_EQ(202, tips->getCardId());
    EXPECT_EQ(top(), tips->getParent());
    // Confirming without a record sends nothing and says why.
    tips->clickSure();
    EXPECT_EQ(1u, toasts(notifymanager::Notify2));
    pumpFor(100);
    EXPECT_TRUE(loopservers::illumeCardRequests(*_gateway).empty()) << "no id 0 asked for";
    notifymanager::instance()->clear();
    tips->clickClose();
    frame();

    // In a category list a star of a hero without a record refuses (10905).
    page->categoryTouched(1);  // category 2: 2021, 2022 (hero 202), 2032 (hero 203)
    CardStarAdjustSmall* list = page->getCategoryList();
    ASSERT_NE(nullptr, list);
    notifymanager::instance()->clear();
    // Row 0 is star 2021 of hero 202, the same hero whose overview row opened the panel a moment
    // ago. The category list is stricter and refuses at the touch.
    list->rowTouched(0);
    EXPECT_EQ(nullptr, ZovGuiManager::getPanel<CardStarTips>());
    EXPECT_EQ(1u, toasts(notifymanager::Notify2)) << "no record: 10905";

    // 0 categories: an empty row.
    ZovTest::loadWholeTable(tbx::jiangxingdata(), "");
    // The manager is dropped so that a new one is built over the emptied star table. The index is
    // then set to the overview, because a category index would point at a button that no longer
    // exists.
    HandBookManager::destroy();
    HandBookManager::instance()->setCardStarIndex(-1);
    page->updateBaseInfo();
    // The category type table still has its four rows, so this 0 shows that the categories are
    // counted from the stars.
    EXPECT_EQ(0, HandBookManager::instance()->getCardStarTypeNum());
    EXPECT_EQ(0u, page->numberOfCellsInTableView(page->getTableView()));
    EXPECT_EQ(nullptr, page->getTableView()->cellAtIndex(0));
}

// --- the lighting panel and the bonus summaries ---------------------------------------------

TEST_F(HandBookRoad, TheLightingPanelShowsTheNextStarItsCostAndLightsIt) {
    ASSERT_TRUE(stars(_stars));
    ASSERT_TRUE(deliver(
        loopservers::refreshObjectCommand("thisid=71 baseid=301 num=7\nthisid=72 baseid=302 num=3\n")));
    CardStarPage* page = openStarPage();
    ASSERT_NE(nullptr, page);
    ASSERT_EQ((std::vector<int>{202, 201, 203}), overviewOrder());
    // Row 1 is hero 201 with two stars lit, so the panel has to offer the third one, 2013.
    page->getOverview()->rowTouched(1);
    CardStarTips* tips = ZovGuiManager::getPanel<CardStarTips>();
    ASSERT_NE(nullptr, tips);
    EXPECT_EQ(201, tips->getCardId());
    EXPECT_TRUE(shown(tips->getMember("star1")));
    EXPECT_TRUE(shown(tips->getMember("star2")));
    EXPECT_FALSE(shown(tips->getMember("star3")));
    EXPECT_EQ(cardstar::kLit, tips->getMember("buff2")->getColor());
    EXPECT_EQ(cardstar::kUnlit, tips->getMember("buff3")->getColor());
    ASSERT_NE(nullptr, tips->getStarAnimation());
    EXPECT_TRUE(shown(tips->getStarAnimation()));
    // The animation marks the star that would be lit next, so it stands on the first unlit one:
    // star 3 here, and star 1 for hero 202 further down.
    EXPECT_EQ(tips->getMember("star3")->getPosition(), tips->getStarAnimation()->getPosition());
    EXPECT_TRUE(shown(tips->getMember("sureBtn")));
    // Star 2013's cost "301,5;302,10" with 7 and 3 held.
    EXPECT_EQ("7", text(tips->getMember("own1")));
    // The held amount is white when it covers the cost, as 7 does for 5, and red when it falls
    // short, as 3 does for 10.
    EXPECT_EQ(engine::Color3B(255, 255, 255), tips->getMember("own1")->getColor());
    EXPECT_EQ("/5", text(tips->getMember("need1")));
    EXPECT_EQ("3", text(tips->getMember("own2")));
    EXPECT_EQ(engine::Color3B(255, 0, 0), tips->getMember("own2")->getColor());
    EXPECT_EQ("/10", text(tips->getMember("need2")));
    // The layout's own pictures are hidden and the item heads are shown in their place.
    EXPECT_FALSE(shown(tips->getMember("icon1")));
    EXPECT_FALSE(shown(tips->getMember("qualityIcon2")));
    ASSERT_TRUE(tips->getItemHead(1) && tips->getItemHead(2));
    EXPECT_TRUE(shown(tips->getItemHead(1)));
    EXPECT_TRUE(shown(tips->getItemHead(2)));

    // Hero 202 (none lit): star 2021 "301,5" has one entry, slot 2 hidden.
    CardStarPage::openTips(202);
    EXPECT_EQ(tips, ZovGuiManager::getPanel<CardStarTips>()) << "the open panel is reused";
    EXPECT_EQ("/5", text(tips->getMember("need1")));
    EXPECT_FALSE(shown(tips->getMember("own2")));
    EXPECT_FALSE(shown(tips->getMember("need2")));
    EXPECT_FALSE(shown(tips->getItemHead(2)));
    EXPECT_EQ(tips->getMember("star1")->getPosition(), tips->getStarAnimation()->getPosition());

    // Hero 203 (none lit): star 2031 "301" names its item without a count,
    // so slot 1 is hidden as a missing entry is.
    CardStarPage::openTips(203);
    EXPECT_FALSE(shown(tips->getMember("own1")));
    EXPECT_FALSE(shown(tips->getMember("need1")));
    EXPECT_FALSE(shown(tips->getItemHead(1)));
    EXPECT_FALSE(shown(tips->getItemHead(2)));

    // Confirm on 201: one request for 2013; the gateway's new stars (three
    // lit) close the panel, the page re-sorts once it is gone.
    CardStarPage::openTips(201);
    tips->clickSure();
    EXPECT_TRUE(GuiManager::instance()->isLoadingShown()) << "the lighting waits for its answer";
    // Either condition means closed: the registry may already have dropped the panel, or it may
    // still list it although it has left the stage.
    ASSERT_TRUE(pumpUntil(
        [] {
            return ZovGuiManager::getPanel<CardStarTips>() == nullptr ||
                   !ZovGuiManager::getPanel<CardStarTips>()->isRunning();
        },
        3000));
    const auto lights = loopservers::illumeCardRequests(*_gateway);
    ASSERT_EQ(1u, lights.size());
    card::RequestIllumeCard expected;
    expected.set_id(2013);
    expectProtoBody(lights[0].body, expected);
    EXPECT_EQ(nullptr, tips->getParent()) << "the third star closes it";
    EXPECT_EQ(3u, HandBookManager::instance()->ownRecord(201).card_star());
    // With all three stars lit, 201 now comes last, even behind 203, which is not owned.
    EXPECT_EQ((std::vector<int>{202, 203, 201}), overviewOrder()) << "re-sorted after the panel closed";
    // The toast belongs to the second scripted reply, the lighting answer, while the panel closes
    // on the first. It therefore needs a wait of its own.
    ASSERT_TRUE(pumpUntil([] { return !notifymanager::instance()->waiting().empty(); }, 3000));
    EXPECT_EQ("点亮成功", notifymanager::instance()->waiting().back().text);
    EXPECT_FALSE(GuiManager::instance()->isLoadingShown()) << "its answer lets the touches through again";
}

TEST_F(HandBookRoad, AStarPushWhileTheLightingPanelIsOpenKeepsTheOrder) {
    ASSERT_TRUE(stars(_stars));
    CardStarPage* page = openStarPage();
    ASSERT_NE(nullptr, page);
    // Keeps the lighting panel open during the push that follows, which is the condition under
    // which the order must not change.
    page->getOverview()->rowTouched(0);  // 202
    CardStarTips* tips = ZovGuiManager::getPanel<CardStarTips>();
    ASSERT_NE(nullptr, tips);
    const int reloads = page->getOverview()->getReloads();
    // 202 gets all three stars elsewhere; 201 keeps two.
    ASSERT_TRUE(stars({{201, 2, true, false}, {202, 2, true, false}, {203, 0, false, false}}));
    // Compared with greater-than because the number of redraws one push causes is not what is
    // being tested.
    EXPECT_GT(page->getOverview()->getReloads(), reloads) << "the page redraws";
    // Hero 202 now has two stars like 201, and a fresh sort would put the lower id first. Keeping
    // 202 in row 0 stops the rows from moving under the open panel.
    EXPECT_EQ((std::vector<int>{202, 201, 203}), overviewOrder()) << "but keeps its order";
    EXPECT_NE(nullptr, tips->getParent());
    // The open panel follows the push as well: star 2 of hero 202 was unlit when it opened.
    EXPECT_TRUE(shown(tips->getMember("star2")));
    // Closing the panel runs the sort that was held back, and the tie at two stars now puts 201
    // before 202.
    tips->clickClose();
    EXPECT_EQ((std::vector<int>{201, 202, 203}), overviewOrder()) << "closing re-sorts";
}

TEST_F(HandBookRoad, TheBonusSummariesListTheLitCategoriesOfEachPlayer) {
    // Own: 202's stars 1 and 2 (categories 2: 5 % + 10 %), 203's star 1 (4: 5 %).
    ASSERT_TRUE(stars({{202, 2, true, false}, {203, 1, true, false}}));
    // The other player's stars go to the manager through a separate update call and never pass
    // through the gateway here. Own and viewed records must not mix, which the two panels check
    // side by side.
    card::ResponseCardStar others;
    card::CardStar* viewed = others.add_card_star();
    viewed->set_card_id(201);
    viewed->set_card_star(3);
    HandBookManager::instance()->updateOthersResponseCardStar(others);

    auto* bonus = dynamic_cast<CardStarPropAdd*>(GuiManager::instance()->getOrCreatePanel("CardStarPropAdd"));
    ASSERT_NE(nullptr, bonus);
    scene()->addChild(bonus);
    // The number is the count of lit stars, 2 + 1, not the count of categories, of which there are
    // two.
    EXPECT_EQ("3", text(bonus->getMember("num")));
    ASSERT_EQ(2u, bonus->numberOfCellsInTableView(bonus->getTableView()));
    // Stars 2021 and 2022 are both in category 2, so 5 % and 10 % are summed into one line.
    // Categories without a lit star get no line at all, which is why row 1 is already category 4.
    EXPECT_EQ("生命+15%", text(rowOf<CardStarPropAddCell>(bonus->getTableView(), 0)->getMember("desc")));
    EXPECT_EQ("暴击+5%", text(rowOf<CardStarPropAddCell>(bonus->getTableView(), 1)->getMember("desc")));
    EXPECT_TRUE(
        displays(rowOf<CardStarPropAddCell>(bonus->getTableView(), 0)->getMember("icon"), "jx_2.png"));

    // The viewed player's: 201's three stars, categories 1 (15 %) and 3 (5 %).
    auto* view =
        dynamic_cast<ViewCardStarPropAdd*>(GuiManager::instance()->getOrCreatePanel("ViewCardStarPropAdd"));
    ASSERT_NE(nullptr, view);
    scene()->addChild(view);
    view->updateBaseInfo();
    EXPECT_EQ("3", text(view->getMember("num")));
    ASSERT_EQ(2u, view->numberOfCellsInTableView(view->getTableView()));
    // Stars 2011 and 2012 share category 1 and give 5 % + 10 %, while the third star, 2013,
    // belongs to category 3 and gives its 5 % on a line of its own.
    EXPECT_EQ("攻击+15%", text(rowOf<CardStarPropAddCell>(view->getTableView(), 0)->getMember("desc")));
    EXPECT_EQ("防御+5%", text(rowOf<CardStarPropAddCell>(view->getTableView(), 1)->getMember("desc")));

    // No lit stars: no lines and "0"; the viewed player's stay.
    ASSERT_TRUE(stars({}));
    // Redraws the panel explicitly, so the check does not depend on whether an open summary
    // follows a star push by itself.
    bonus->updateBaseInfo();
    EXPECT_EQ("0", text(bonus->getMember("num")));
    EXPECT_EQ(0u, bonus->numberOfCellsInTableView(bonus->getTableView()));
    // Redrawn after the player's own stars were emptied: the two lines that stay show that the
    // push did not touch the viewed player's records.
    view->updateBaseInfo();
    EXPECT_EQ(2u, view->numberOfCellsInTableView(view->getTableView()));
    view->removeFromParent();
    bonus->clickBack();
    EXPECT_EQ(nullptr, bonus->getParent());
    frame();
    // TearDown's list does not name this panel, so it is removed here, after a frame has let the
    // registry release it.
    GuiManager::instance()->removePanel("ViewCardStarPropAdd");
}

}  // namespace
