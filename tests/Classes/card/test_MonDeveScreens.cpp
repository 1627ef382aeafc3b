// The development panels and the star-up start list, warning and card
// material chooser in a session against the loopback gateway, over their
// fixture layouts in the main frame's host: the material chooser's ticks,
// warning and request 2016 (checked byte for byte at the gateway), its bars
// and counts; the start list's taps and returns; the result animation of
// reply 2017 on the virtual clock and its application to the card store at once;
// the star-up start list, its warning and the card-material counter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CardReplies.h"
#include "CardScreenSupport.h"
#include "Classes/app/PropertyRoadFixture.h"
#include "Classes/main/MainServicesFakes.h"
#include "Classes/main/RecordingMainPanels.h"
#include "GameMainUi.h"
#include "HeroInfoPanel.h"
#include "LabelDrawing.h"
#include "MonDeveAniPanel.h"
#include "MonDeveMainPanel.h"
#include "MonDeveStartPanel.h"
#include "MonDeveWarnPanel.h"
#include "MonEvoMainPanel.h"
#include "MonEvoMaterialSelectPanel.h"
#include "MonEvoStartPanel.h"
#include "MonEvoWarnPanel.h"
#include "MonsterBagLayer.h"
#include "MonsterCard.h"
#include "MonsterCardManager.h"
#include "MonsterCell.h"
#include "MonsterGrid.h"
#include "TableCatalogue.h"
#include "TaskManager.h"
#include "TaskPanels.h"
#include "ZovGuiManager.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/nodes/Scene.h"
#include "engine/sprites/ProgressTimer.h"
#include "notifymanager.h"
#include "support/TableLoad.h"
#include "unitdata.pb.h"
#include "unitevolution.pb.h"
#include "unitupgrade.pb.h"

namespace {

using cardscreen::text;

using loopservers::Bytes;

// Heroes: 101 with the star-up plan 1 and level plan 1; 102 a development
// material (25 experience, another element), without a star-up plan.
const char* const kHeroes = R"(
    datas { tbxid: 101 id: 101 name: "苍岚" quality: 3 levelExpPlan: 1 evolution: 1 wuxing: 1 }
    datas { tbxid: 102 id: 102 name: "华雄" quality: 1 levelExpPlan: 1 canBeTrainPart: 1 baseExp: 25 wuxing: 2 }
)";

// Level 5 needs 100, 6 200, 7 300. Star 1 of plan 1 takes three 1-star
// cards; star 2 takes no card (a next star, so card 1 may gain one).
const char* const kLevels = R"(
    datas { tbxid: 10005 planid: 1 exp: 100 }
    datas { tbxid: 10006 planid: 1 exp: 200 }
    datas { tbxid: 10007 planid: 1 exp: 300 }
)";
// The row ids join the plan and the star as plan * 10000 + star, so 10001 is star 1 of plan 1;
// kLevels does the same with the level, 10005 being level 5. In evolutionPart "1,3" the first
// number is the star of the cards wanted and the second how many, which the material counter test
// reads back as "0/3".
const char* const kStars = R"(
    datas { tbxid: 10001 id: 10001 evolutionType: 2 evolutionPart: "1,3" }
    datas { tbxid: 10002 id: 10002 evolutionType: 1 evolutionPart: "" }
    datas { tbxid: 10003 id: 10003 evolutionType: 0 evolutionPart: "" }
)";

// The developing card 1 (level 5, 80 of 100) and materials of 1, 3 and 2 stars.
const char* const kCards =
    "id=1 baseid=101 level=5 exp=80 star=1 hp=900 attack=80 defend=60\n"
    "id=2 baseid=102 level=1 star=1\n"
    "id=3 baseid=102 level=1 star=3\n"
    "id=4 baseid=102 level=1 star=2\n";

// Each test starts logged in with the four cards of kCards delivered, card 1 being developed and
// the main frame on the stage. The tests switch panels through _frame, call the panels' own click
// handlers and then look at three places: labels and nodes, the card store, and the requests the
// gateway received. The managers are singletons, so whatever a test marks or opens has to be
// undone in TearDown.
class DeveRoad : public PropertyRoadTest {
  protected:
    static void SetUpTestSuite() { setUpSuite(&MainTest::addMainRecordings); }

    void SetUp() override {
        // The tables go in before the base SetUp and the login, so that no card arrives while its
        // hero, level or star rows are absent. TearDown empties them in the opposite order, after
        // the base has shut down.
        ZovTest::loadWholeTable(tbx::unitdata(), kHeroes);
        ZovTest::loadWholeTable(tbx::unitupgrade(), kLevels);
        ZovTest::loadWholeTable(tbx::unitevolution(), kStars);
        PropertyRoadTest::SetUp();
        configure(loopservers::Config());
        logInRunning();
        pumpFor(60);
        // A switch takes effect on a frame, so one mainLoop runs before the panel is looked up.
        GuiManager::instance()->switchToScene("GameMainUi");
        engine::Director::getInstance()->mainLoop(0.0f);
        // The cast gives null unless the registry built the recording variant of the frame. The
        // assertion is fatal, so gtest then skips the test body but still runs TearDown.
        _frame = dynamic_cast<MainTest::RecordingGameMainUi*>(ZovGuiManager::getPanel<GameMainUi>());
        ASSERT_NE(nullptr, _frame);
        ASSERT_TRUE(deliver(loopservers::cardListCommand(50, kCards)));
        // Card 1 must exist before it is named as the developing card, hence the order after the
        // card list.
        MonsterCardManager::instance()->setDevelopingId(1);
        // Login and card delivery may leave toasts waiting; tests that look at the queue need it
        // to start empty.
        notifymanager::instance()->clear();
    }
    void TearDown() override {
        MonsterCardManager* cards = MonsterCardManager::instance();
        // The ticks live on the cards in the shared manager, not in the panels, so removing the
        // panels would not clear them.
        for (MonsterCard* card : cards->getCardsVector()) {
            card->setIsUsedDeve(false);
            card->setIsUsedEvo(false);
        }
        cards->setDevelopingId(0);
        cards->setEvolvingId(0);
        TaskManager::instance()->setPanelType(0);
        // A test that opens a further panel by name needs it added here, or the panel can stay in
        // the registry and be found by the next test with its old state.
        static const char* const kPanels[] = {
            "MonDeveStartPanel", "MonDeveMainPanel",          "MonDeveAniPanel", "MonEvoStartPanel",
            "MonEvoWarnPanel",   "MonEvoMaterialSelectPanel", "HeroInfoPanel",   "TaskPanel",
            "MainHeroLayer",     "MonEvoMainPanel",           "MonEvoAniPanel",  "GameMainUi"};
        // Leaving the scene and running a frame comes first, so that the panels are off the stage
        // when removePanels drops them.
        GuiManager::instance()->switchToScene("gameCityScene");
        engine::Director::getInstance()->mainLoop(0.0f);
        removePanels(kPanels);
        PropertyRoadTest::TearDown();
        // Each lambda has a type of its own, and a braced list needs one common type. The unary
        // plus turns them into plain function pointers, which lets auto* deduce; without it the
        // loop does not compile.
        for (auto* unload : {+[] { ZovTest::loadTable(tbx::unitdata(), ""); },
                             +[] { ZovTest::loadTable(tbx::unitupgrade(), ""); },
                             +[] { ZovTest::loadTable(tbx::unitevolution(), ""); }}) {
            unload();
        }
    }

    static MonsterCardManager* cards() { return MonsterCardManager::instance(); }
    // Moves the scheduler on by virtual seconds without running a frame. Since settle passes zero
    // seconds, the tests move animation time by step and can stop at an exact point of a run.
    static void step(float seconds) { engine::Director::getInstance()->getScheduler()->update(seconds); }
    // One frame: the registry takes the panels a switch closed off the stage.
    static void settle() { engine::Director::getInstance()->mainLoop(0.0f); }

    // Opens the material chooser the way the frame does and hands back the panel, or null if it
    // was not made, which callers assert on. Ticks set on the cards before this call show in its
    // counts as soon as it opens.
    MonDeveMainPanel* chooser() {
        _frame->deveMonMainPanel();
        settle();
        return ZovGuiManager::getPanel<MonDeveMainPanel>();
    }
    // Gives null for a missing list or grid, so a failed lookup ends as a wrong id in an
    // expectation and not as a crash.
    static CCGridViewCell* cellAt(MonsterBagLayer* layer, unsigned idx) {
        return layer != nullptr && layer->getGridView() != nullptr
                   ? layer->getGridView()->gridCellAtIndex(idx)
                   : nullptr;
    }
    // The id a row of the list shows (a head or a wide row).
    static uint64_t idAt(MonsterBagLayer* layer, unsigned idx) {
        // A list draws a card either as a wide row or as a head, so the row is tried first and the
        // head second. An id of 0 means that the cell shows neither; no card in these tests uses
        // that id.
        CCGridViewCell* cell = cellAt(layer, idx);
        if (MonsterCell* row = MonsterBagLayer::rowOf(cell)) {
            return row->getCardId();
        }
        MonsterGrid* head = MonsterBagLayer::headOf(cell);
        return head != nullptr ? head->getCardId() : 0;
    }
    // Reads the list in display order, so comparing with a vector checks both the content and the
    // order. A null list gives an empty vector.
    static std::vector<uint64_t> ids(MonsterBagLayer* layer) {
        std::vector<uint64_t> out;
        const unsigned n = layer != nullptr ? layer->numberOfCellsInGird(layer->getGridView()) : 0;
        for (unsigned i = 0; i < n; ++i) {
            out.push_back(idAt(layer, i));
        }
        return out;
    }
    // Taps the row showing that card.
    static void tapCard(MonsterBagLayer* layer, uint64_t id) {
        // The row is looked up by card id, so tests do not depend on the sort order. Unlike ids,
        // this needs a list that is not null. It returns right after the tap, because the handler
        // may change the rows being walked.
        const unsigned n = layer->numberOfCellsInGird(layer->getGridView());
        for (unsigned i = 0; i < n; ++i) {
            if (idAt(layer, i) == id) {
                layer->gridCellTouched(layer->getGridView(), cellAt(layer, i));
                return;
            }
        }
        // This failure is not fatal: the test goes on, and later expectations may fail as a
        // consequence.
        ADD_FAILURE() << "no row shows card " << id;
    }
    // Looks at direct children and goes no deeper. The tests count with it, for example to show
    // that a refresh left one list and not two under the same parent.
    template <class T>
    static std::vector<T*> childrenOf(engine::Node* parent) {
        std::vector<T*> found;
        for (engine::Node* child : parent->getChildren()) {
            if (auto* t = dynamic_cast<T*>(child)) {
                found.push_back(t);
            }
        }
        return found;
    }
    // Counts the 2016 requests the gateway has recorded so far. Tests take the number before they
    // act and compare with it afterwards, so earlier requests do not matter.
    size_t developments() { return loopservers::compCardRequests(*_gateway).size(); }
    // The last 2016: 20 + 8n bytes (the batch's zero pad may follow), the
    // developing card at 10, n at 18, the materials from 20.
    void expectDevelopment(const std::vector<uint64_t>& materials) {
        // Checks the request twice: as the gateway decoded it, and byte by byte in the raw body,
        // so that a decoder sharing a wrong layout with the sender would not hide it. The fatal
        // assertions leave this helper, not the calling test.
        const std::vector<loopservers::CardIdsRequest> sent = loopservers::compCardRequests(*_gateway);
        ASSERT_FALSE(sent.empty());
        const loopservers::CardIdsRequest& r = sent.back();
        EXPECT_TRUE(r.ok);
        EXPECT_EQ(1u, r.target);
        EXPECT_EQ(materials, r.ids);
        // For the two materials 2 and 3 this is 20 + 16 = 36 bytes, so a body of 36 to 43 bytes
        // passes. The upper bound leaves no room for one more 8-byte id.
        const size_t size = 20 + 8 * materials.size();
        // Fatal because the lines below index the body up to this size.
        ASSERT_GE(r.body.size(), size);
        EXPECT_LE(r.body.size(), size + 7);
        // The command number is little-endian: 0xE0 + 0x07 * 256 = 224 + 1792 = 2016.
        EXPECT_EQ(0xE0, r.body[0]);
        EXPECT_EQ(0x07, r.body[1]);
        // This is the low byte of the developing card's id; the whole id was compared above
        // through r.target.
        EXPECT_EQ(1, r.body[10]);
        EXPECT_EQ(materials.size(), r.body[18] + 256u * r.body[19]);
        for (size_t m = 0; m < materials.size(); ++m) {
            for (size_t b = 0; b < 8; ++b) {
                // Takes byte b of the id, lowest first. Material 3 at m = 1 must give 3 at offset
                // 28 and zeros from 29 to 35.
                EXPECT_EQ(static_cast<uint8_t>(materials[m] >> (8 * b)), r.body[20 + 8 * m + b]) << m;
            }
        }
        for (size_t i = size; i < r.body.size(); ++i) {
            EXPECT_EQ(0, r.body[i]) << "pad byte " << i;
        }
    }

    // Borrowed from the panel registry and looked up again for each test. Its switches and
    // wholeScreens lists record what the frame was asked to show; tests clear them just before the
    // action they examine, so index 0 is the first switch that action caused.
    MainTest::RecordingGameMainUi* _frame = nullptr;
};

// The cards are tapped in the order 3, 2 but expected on the wire as 2, 3: the request follows the
// list and not the taps.
TEST_F(DeveRoad, AThreeStarTickGoesThroughTheWarningAndEveryTickIsSentInListOrder) {
    MonDeveMainPanel* page = chooser();
    ASSERT_NE(nullptr, page);
    EXPECT_TRUE(cards()->getIsDeveState());
    MonsterBagLayer* list = page->getBagLayer();
    ASSERT_NE(nullptr, list);
    EXPECT_EQ((std::vector<uint64_t>{2, 3, 4}), ids(list)) << "every card but the developing one";
    tapCard(list, 3);
    tapCard(list, 2);
    EXPECT_EQ("2", text(page->getMember("chooseNum")));

    const size_t before = developments();
    // Card 3 has three stars, so this click must open the warning and hold the request back.
    page->clickDevelop(nullptr, 0);
    std::vector<MonDeveWarnPanel*> warns = childrenOf<MonDeveWarnPanel>(page);
    ASSERT_EQ(1u, warns.size());
    EXPECT_EQ(MonDeveMainPanel::kWarnZ, warns[0]->getZOrder());
    ASSERT_NE(nullptr, warns[0]->getBagLayer());
    EXPECT_EQ((std::vector<uint64_t>{3}), ids(warns[0]->getBagLayer())) << "only the 3-star material";
    EXPECT_EQ(1, warns[0]->getBagLayer()->getSituation());
    warns[0]->clickCancel(nullptr, 0);
    EXPECT_TRUE(childrenOf<MonDeveWarnPanel>(page).empty());
    // An absence can only be shown after some time, so the gateway gets a while in which a wrongly
    // sent request would arrive.
    pumpFor(100);
    EXPECT_EQ(before, developments()) << "cancel sends nothing";

    // Nothing is ticked again here: that the warning returns shows that cancelling kept both
    // ticks.
    page->clickDevelop(nullptr, 0);
    warns = childrenOf<MonDeveWarnPanel>(page);
    ASSERT_EQ(1u, warns.size());
    warns[0]->clickSure(nullptr, 0);
    EXPECT_TRUE(childrenOf<MonDeveWarnPanel>(page).empty());
    // The wait is given the total count, so an earlier 2016 cannot stand in for the one expected
    // now.
    ASSERT_TRUE(_gateway->waitForCommand(2016, 3000, before + 1));
    EXPECT_EQ(before + 1, developments());
    expectDevelopment({2, 3});
}

// Covers the ways past the warning: with no tick nothing is sent and no warning appears, and with
// materials of one and two stars the request leaves on the first click.
TEST_F(DeveRoad, LowStarTicksSendAtOnceNoTickSendsNothingAndTheAutomaticChoiceRedraws) {
    MonDeveMainPanel* page = chooser();
    ASSERT_NE(nullptr, page);
    MonsterBagLayer* list = page->getBagLayer();
    ASSERT_NE(nullptr, list);

    const size_t before = developments();
    page->clickDevelop(nullptr, 0);
    pumpFor(100);
    EXPECT_EQ(before, developments()) << "nothing ticked";
    EXPECT_TRUE(childrenOf<MonDeveWarnPanel>(page).empty());

    // Of the materials 2, 3 and 4 with 1, 3 and 2 stars, this ticks 2 and 4. Each gives 25
    // experience, so gainExp reads 50.
    page->clickAutoSelete(nullptr, 0);
    EXPECT_TRUE(cards()->getCardById(2)->getIsUsedDeve());
    EXPECT_FALSE(cards()->getCardById(3)->getIsUsedDeve()) << "the automatic choice takes 2 stars or fewer";
    EXPECT_TRUE(cards()->getCardById(4)->getIsUsedDeve());
    EXPECT_EQ("2", text(page->getMember("chooseNum")));
    EXPECT_EQ("50", text(page->getMember("gainExp")));
    EXPECT_EQ("100", text(page->getMember("needGold")));

    page->clickDevelop(nullptr, 0);
    EXPECT_TRUE(childrenOf<MonDeveWarnPanel>(page).empty()) << "no warning for 1 and 2 stars";
    ASSERT_TRUE(_gateway->waitForCommand(2016, 3000, before + 1));
    expectDevelopment({2, 4});
}

TEST_F(DeveRoad, TheChooserDrawsTheBarsAndCountsAndReenteringKeepsOneListAndOnePairOfBars) {
    // Ticking on the cards before the page exists checks that the page builds its counts and
    // preview from the card store and not from taps it has seen.
    cards()->getCardById(2)->setIsUsedDeve(true);
    cards()->getCardById(4)->setIsUsedDeve(true);
    MonDeveMainPanel* page = chooser();
    ASSERT_NE(nullptr, page);
    ASSERT_NE(nullptr, page->getCurrentBar());
    ASSERT_NE(nullptr, page->getPreviewBar());
    // Card 1 has 80 of the 100 that level 5 needs, so the bar stands at 80 percent. With 25 + 25
    // from the ticks the preview would reach 130, and it is held at 100.
    EXPECT_FLOAT_EQ(80.0f, page->getCurrentBar()->getPercentage());
    EXPECT_FLOAT_EQ(100.0f, page->getPreviewBar()->getPercentage()) << "80 + 50 held at the need";
    // The preview is the longer bar and has to lie underneath, or it would cover the current one.
    EXPECT_GT(page->getCurrentBar()->getZOrder(), page->getPreviewBar()->getZOrder());
    EXPECT_EQ("80/100", text(page->getMember("experience")));
    EXPECT_EQ("100", text(page->getMember("needGold")));
    EXPECT_EQ("5", text(page->getMember("level")));
    EXPECT_EQ("900", text(page->getMember("blood")));

    // Untick one: the preview follows.
    tapCard(page->getBagLayer(), 4);
    EXPECT_FLOAT_EQ(100.0f, page->getPreviewBar()->getPercentage()) << "80 + 25 still over the need";
    EXPECT_EQ("1", text(page->getMember("chooseNum")));
    EXPECT_EQ("25", text(page->getMember("gainExp")));

    // Away and back: one list, one pair of bars.
    _frame->deveMonPanel();
    settle();
    settle();
    // The develop state belongs to the chooser being on the stage: opening the page sets it and
    // leaving clears it.
    EXPECT_FALSE(cards()->getIsDeveState());
    page = chooser();
    ASSERT_NE(nullptr, page);
    page->refreshView();  // a second refresh on the stage adds nothing either
    ASSERT_NE(nullptr, page->getBagLayer());
    EXPECT_EQ(1u, childrenOf<MonsterBagLayer>(page->getBagLayer()->getParent()).size());
    // The two timers are the current and the preview bar; a refresh that built them anew without
    // removing the old pair would give four.
    EXPECT_EQ(2u, childrenOf<engine::ProgressTimer>(page).size());
    EXPECT_TRUE(cards()->getIsDeveState());

    // Without a developing card: the counts, but the card's labels and bars stay.
    cards()->setDevelopingId(0);
    tapCard(page->getBagLayer(), 4);
    EXPECT_EQ("2", text(page->getMember("chooseNum")));
    EXPECT_EQ("5", text(page->getMember("level")));
    EXPECT_EQ("80/100", text(page->getMember("experience")));
    EXPECT_FLOAT_EQ(80.0f, page->getCurrentBar()->getPercentage());
}

TEST_F(DeveRoad, TheStartListOpensTheLevelUpPageAndReturnsToTheTaskTabOrTheHeroHome) {
    _frame->deveMonPanel();
    settle();
    auto* list = ZovGuiManager::getPanel<MonDeveStartPanel>();
    ASSERT_NE(nullptr, list);
    ASSERT_NE(nullptr, list->getBagLayer());
    EXPECT_EQ(4u, ids(list->getBagLayer()).size()) << "every card";
    EXPECT_EQ(MonDeveStartPanel::kBackZ, list->getMember("backBtn")->getZOrder());

    _frame->switches.clear();
    // The first argument is the id of the touched card, here 4, and not its position in the list.
    list->bagTouchedIndex(4, 0);
    ASSERT_FALSE(_frame->switches.empty());
    EXPECT_EQ("HeroInfoPanel", _frame->switches[0].first);
    auto* details = ZovGuiManager::getPanel<HeroInfoPanel>();
    ASSERT_NE(nullptr, details);
    EXPECT_EQ(HeroInfoPanel::kLevelUpPage, details->getCurrentPage());

    // The entry type goes whenever the list leaves the stage.
    _frame->deveMonPanel();
    settle();
    list = ZovGuiManager::getPanel<MonDeveStartPanel>();
    // Sets the entry type by panel name through the feature interface. The list has to be on the
    // stage already, because leaving the stage puts the type back to 0, as the next switch shows.
    mainscreen::featureScreens().featureSetEnterType("MonDeveStartPanel", 3);
    EXPECT_EQ(3, list->getEnterType());
    _frame->deveMonMainPanel();
    settle();
    ASSERT_EQ(list, ZovGuiManager::getPanel<MonDeveStartPanel>()) << "kept off the stage";
    EXPECT_EQ(0, list->getEnterType());

    // Entered from the task panel's third type (set as the go-to sets it).
    _frame->deveMonPanel();
    settle();
    mainscreen::featureScreens().featureSetEnterType("MonDeveStartPanel", 3);
    EXPECT_EQ(3, list->getEnterType());
    // The task panel's types count from one and its tabs from zero: type 3 comes back as tab 2,
    // and in the star-up test type 2 as tab 1.
    TaskManager::instance()->setPanelType(3);
    _frame->switches.clear();
    list->clickClose(nullptr, 0);
    settle();
    ASSERT_FALSE(_frame->switches.empty());
    EXPECT_EQ("TaskPanel", _frame->switches[0].first);
    auto* tasks = ZovGuiManager::getPanel<TaskPanel>();
    ASSERT_NE(nullptr, tasks);
    EXPECT_EQ(2, tasks->getTab());
    // Closing differs from switching away: a switch kept the same list object, while the back
    // button removes it from the registry, so the old list pointer must not be used from here on.
    EXPECT_EQ(nullptr, ZovGuiManager::getPanel<MonDeveStartPanel>()) << "back lets it go";

    _frame->deveMonPanel();
    settle();
    // This list is a new one for which no entry type was set, so closing it leads to the hero home
    // and not to the tasks.
    list = ZovGuiManager::getPanel<MonDeveStartPanel>();
    _frame->switches.clear();
    list->clickClose(nullptr, 0);
    ASSERT_FALSE(_frame->switches.empty());
    EXPECT_EQ("MainHeroLayer", _frame->switches[0].first);
}

TEST_F(DeveRoad, TheStartListKeepsItsOffsetAndItsSort) {
    // Twelve more cards, 100 to 111, make the list sixteen long before its offset is moved.
    for (int i = 0; i < 12; ++i) {
        const std::string id = std::to_string(100 + i);
        ASSERT_TRUE(deliver(loopservers::updateCardCommand("id=" + id + " baseid=102 level=1 star=1")));
    }
    _frame->deveMonPanel();
    settle();
    auto* list = ZovGuiManager::getPanel<MonDeveStartPanel>();
    ASSERT_NE(nullptr, list);
    MonsterBagLayer* bag = list->getBagLayer();
    ASSERT_NE(nullptr, bag);
    const int sort = cards()->getSortTypeByCase(MonDeveStartPanel::kBagFunction);
    bag->setGridOffset(engine::Vec2(0.0f, bag->getGridOffset().y + 300.0f));
    // The offset is read back and not computed, so the comparison holds even if the layer adjusts
    // the value it was given.
    const engine::Vec2 offset = bag->getGridOffset();
    _frame->deveMonMainPanel();
    settle();
    _frame->deveMonPanel();
    settle();
    ASSERT_EQ(list, ZovGuiManager::getPanel<MonDeveStartPanel>());
    // The same layer object must survive the round trip; a rebuilt one would begin with an offset
    // of its own.
    EXPECT_EQ(bag, list->getBagLayer());
    EXPECT_FLOAT_EQ(offset.y, list->getBagLayer()->getGridOffset().y);
    EXPECT_EQ(sort, cards()->getSortTypeByCase(MonDeveStartPanel::kBagFunction));
}

// The segments of the run, by the Part's table.
TEST(DeveSegments, EachLevelTakesItsShareOfTheFiveSeconds) {
    // This is a plain TEST without the fixture, so it loads the two tables segments needs and
    // empties them again at its end.
    ZovTest::loadWholeTable(tbx::unitdata(), kHeroes);
    ZovTest::loadWholeTable(tbx::unitupgrade(), kLevels);
    struct Case {
        // A run goes from level l0 with e0 experience to level l1 with e1. Each wanted segment
        // lists the level, the bar's percentages, the counter's values, the experience covered and
        // the seconds.
        uint32_t l0;
        int64_t e0;
        uint32_t l1;
        int64_t e1;
        std::vector<MonDeveAniPanel::Segment> want;
    };
    // From level 5 with 40 to level 7 with 30 the run covers 60 + 200 + 30 = 290 experience. Each
    // part gets its share of five seconds, such as 5 * 60 / 290 = 1.03, and the last bar ends at
    // 30 of 300, which is 10 percent. A gain inside one level takes the whole five seconds, and no
    // gain gives no segments.
    const Case cases[] = {
        {5, 40, 5, 90, {{5, 40.0f, 90.0f, 40, 90, 50, 5.0f}}},
        {5,
         40,
         7,
         30,
         {{5, 40.0f, 100.0f, 40, 100, 60, 5.0f * 60 / 290},
          {6, 0.0f, 100.0f, 0, 200, 200, 5.0f * 200 / 290},
          {7, 0.0f, 10.0f, 0, 30, 30, 5.0f * 30 / 290}}},
        {5, 40, 5, 40, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.l1);
        const std::vector<MonDeveAniPanel::Segment> got =
            MonDeveAniPanel::segments(101, c.l0, c.e0, c.l1, c.e1);
        // Fatal, since the loop below indexes both vectors with the same i.
        ASSERT_EQ(c.want.size(), got.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(c.want[i].level, got[i].level);
            EXPECT_FLOAT_EQ(c.want[i].barFrom, got[i].barFrom);
            EXPECT_FLOAT_EQ(c.want[i].barTo, got[i].barTo);
            EXPECT_EQ(c.want[i].countFrom, got[i].countFrom);
            EXPECT_EQ(c.want[i].countTo, got[i].countTo);
            EXPECT_EQ(c.want[i].length, got[i].length);
            EXPECT_NEAR(c.want[i].seconds, got[i].seconds, 1e-5);
        }
    }
    // The same run in rounded seconds, written out as numbers so that they do not depend on the
    // formula used in the table above; 1.03 + 3.45 + 0.52 gives the five seconds.
    EXPECT_NEAR(1.03f, MonDeveAniPanel::segments(101, 5, 40, 7, 30)[0].seconds, 0.005f);
    EXPECT_NEAR(3.45f, MonDeveAniPanel::segments(101, 5, 40, 7, 30)[1].seconds, 0.005f);
    EXPECT_NEAR(0.52f, MonDeveAniPanel::segments(101, 5, 40, 7, 30)[2].seconds, 0.005f);
    ZovTest::loadTable(tbx::unitdata(), "");
    ZovTest::loadTable(tbx::unitupgrade(), "");
}

TEST_F(DeveRoad, TheResultRunsLevelByLevelOnTheClockAndIsAppliedAtOnce) {
    // Lowers card 1 from 80 to 40 experience, so that the run to level 7 with 30 is the
    // three-segment case of the segments test.
    ASSERT_TRUE(deliver(loopservers::updateCardCommand("id=1 baseid=101 level=5 exp=40 star=1 hp=900")));
    // The ticked card is the material this result uses up; its leaving the store is how the test
    // sees that the reply was applied.
    cards()->getCardById(2)->setIsUsedDeve(true);
    ASSERT_NE(nullptr, chooser());
    ASSERT_TRUE(deliver(loopservers::compCardResCommand("id=1 baseid=101 level=7 exp=30 star=1 hp=1200", 9)));
    auto* run = ZovGuiManager::getPanel<MonDeveAniPanel>();
    ASSERT_NE(nullptr, run);
    EXPECT_TRUE(run->isRunning()) << "the frame shows it";
    EXPECT_EQ(engine::Vec2(0.0f, -300.0f), run->getPosition());
    ASSERT_NE(nullptr, run->getExpBar());
    // The need shown is that of the level reached: level 7 takes 300.
    EXPECT_EQ("300", text(run->getMember("levelUpExp")));
    EXPECT_EQ(nullptr, cards()->getCardById(2)) << "applied before the animations finish";
    ASSERT_NE(nullptr, cards()->getCardById(1));
    EXPECT_EQ(7u, cards()->getCardById(1)->getLevel());
    EXPECT_EQ(30u, cards()->getCardById(1)->getExp());

    const float seg1 = 5.0f * 60 / 290;
    const float seg2 = 5.0f * 200 / 290;
    // Half of the first segment adds 30 of its 60 experience: 40 + 30 = 70, of 100, so the bar and
    // the counter both read 70.
    step(seg1 / 2);
    EXPECT_NEAR(70.0f, run->getExpBar()->getPercentage(), 0.5f);
    EXPECT_EQ("70", text(run->getMember("currentExp")));
    // Ends in the middle of the second segment: 100 of the 200 for level 6, which is 50 percent.
    step(seg1 / 2 + seg2 / 2);
    EXPECT_NEAR(50.0f, run->getExpBar()->getPercentage(), 0.5f);
    EXPECT_EQ("100", text(run->getMember("currentExp")));
    // A refresh of the card during the run stays: the older result is not
    // written over it when the run ends.
    ASSERT_TRUE(deliver(loopservers::updateCardCommand("id=1 baseid=101 level=8 exp=5 star=1 hp=1300")));
    // Goes 0.2 seconds into the third segment, which lasts about 0.52. The bar must have started
    // again from zero and stand near 4 percent, still short of its end at 10.
    step(seg2 / 2 + 0.2f);
    EXPECT_LT(run->getExpBar()->getPercentage(), 10.0f);
    // Longer than what is left of the run, so the bar has to stop at its target and not run past
    // it.
    step(1.0f);
    EXPECT_NEAR(10.0f, run->getExpBar()->getPercentage(), 0.01f);
    EXPECT_EQ("30", text(run->getMember("currentExp")));
    // The panel keeps showing the result it was opened with, level 7, although the store already
    // holds level 8.
    EXPECT_EQ("7", text(run->getMember("level")));
    EXPECT_EQ("1200", text(run->getMember("blood")));
    EXPECT_EQ(nullptr, cards()->getCardById(2)) << "the material is gone";
    EXPECT_EQ(8u, cards()->getCardById(1)->getLevel()) << "the later refresh holds";

    // The closing touch after the end applies nothing again.
    const int cardsNow = cards()->getOwnCardNum();
    run->ccTouchBegan(nullptr);
    EXPECT_EQ(cardsNow, cards()->getOwnCardNum());
    EXPECT_EQ("MonDeveMainPanel", _frame->getCurGameMainUiPanel());
}

// The first reply repeats level 5 with 80 experience, so there are no bar segments and the ticked
// material is kept. The second brings a real gain and is closed before its run is over.
TEST_F(DeveRoad, AnUnchangedResultCountsOnlyAndATouchMidwayKeepsTheAppliedResult) {
    cards()->getCardById(2)->setIsUsedDeve(true);
    MonDeveMainPanel* page = chooser();
    ASSERT_NE(nullptr, page);
    ASSERT_TRUE(deliver(loopservers::compCardResCommand("id=1 baseid=101 level=5 exp=80 star=1 hp=950", 1)));
    auto* run = ZovGuiManager::getPanel<MonDeveAniPanel>();
    ASSERT_NE(nullptr, run);
    // Half of the five seconds: the counters must be moving although the bar has nothing to run.
    step(2.5f);
    EXPECT_NE("", text(run->getMember("blood"))) << "the counters run";
    EXPECT_EQ("", text(run->getMember("levelUpExp")));
    // Brings the total to 5.5 seconds, past the end of the run, so blood must show its final
    // value.
    step(3.0f);
    EXPECT_EQ("950", text(run->getMember("blood")));
    ASSERT_NE(nullptr, cards()->getCardById(2));
    EXPECT_TRUE(cards()->getCardById(2)->getIsUsedDeve()) << "the ticks stay";
    run->ccTouchBegan(nullptr);
    EXPECT_NE(nullptr, cards()->getCardById(2));

    // A real result, closed mid-way: already applied, and the chooser shows it.
    settle();
    page = ZovGuiManager::getPanel<MonDeveMainPanel>();
    ASSERT_NE(nullptr, page);
    // Card 2 still carries its tick from before the unchanged reply, and this result now uses it
    // up.
    ASSERT_TRUE(deliver(loopservers::compCardResCommand("id=1 baseid=101 level=6 exp=20 star=1 hp=990", 1)));
    EXPECT_EQ(nullptr, cards()->getCardById(2)) << "applied at once";
    step(1.0f);
    // The pointer from the first reply is used again, so the second result has to run in the same
    // panel object.
    run->ccTouchBegan(nullptr);
    settle();
    page = ZovGuiManager::getPanel<MonDeveMainPanel>();
    ASSERT_NE(nullptr, page);
    EXPECT_FALSE(run->isRunning());
    EXPECT_EQ(nullptr, cards()->getCardById(2));
    EXPECT_EQ(6u, cards()->getCardById(1)->getLevel());
    EXPECT_EQ("MonDeveMainPanel", _frame->getCurGameMainUiPanel());
    EXPECT_EQ("6", text(page->getMember("level")));
    // Level 6 needs 200, so 20 experience reads "20/200"; the only ticked card has gone, which
    // brings the count to 0.
    EXPECT_EQ("20/200", text(page->getMember("experience")));
    EXPECT_EQ("0", text(page->getMember("chooseNum")));
    EXPECT_EQ((std::vector<uint64_t>{3, 4}), ids(page->getBagLayer()));
    // Its bar was stopped with the panel: nothing applies the result again.
    const int cardsNow = cards()->getOwnCardNum();
    // Five seconds cover a whole run, so a bar action left alive after the touch would reach its
    // end within this step.
    step(5.0f);
    EXPECT_EQ(cardsNow, cards()->getOwnCardNum());
}

TEST_F(DeveRoad, TheStarUpListOpensTheStarUpPageOrShowsTheErrorAndReturnsToTheTaskTab) {
    _frame->evoStartPanel();
    settle();
    auto* list = ZovGuiManager::getPanel<MonEvoStartPanel>();
    ASSERT_NE(nullptr, list);
    ASSERT_NE(nullptr, list->getBagLayer());
    EXPECT_EQ((std::vector<uint64_t>{1}), ids(list->getBagLayer())) << "only hero 101 has a plan";

    // The error toasts (kind 2); the rows' missing pictures toast kind 4.
    const auto errors = [] {
        // Counts one kind of toast, because the list's rows add toasts of their own and the size
        // of the whole queue would say nothing.
        size_t n = 0;
        for (const notifymanager::MessageInfo& info : notifymanager::instance()->waiting()) {
            n += info.type == notifymanager::Notify2 ? 1 : 0;
        }
        return n;
    };
    notifymanager::instance()->clear();
    _frame->switches.clear();
    // Card 2 is in the store but its hero has no star-up plan: one error toast, no switch, and the
    // evolving id stays 0.
    list->bagTouchedIndex(2, 0);
    EXPECT_TRUE(_frame->switches.empty()) << "hero 102 has no plan";
    EXPECT_EQ(1u, errors()) << "error 10903";
    EXPECT_EQ(0u, cards()->getEvolvingId());
    EXPECT_EQ(nullptr, ZovGuiManager::getPanel<HeroInfoPanel>());
    notifymanager::instance()->clear();

    // An id that is not in the store is ignored without a toast, unlike the card without a plan.
    list->bagTouchedIndex(99, 0);
    EXPECT_TRUE(_frame->switches.empty()) << "no such card";
    EXPECT_EQ(0u, errors());

    list->bagTouchedIndex(1, 0);
    ASSERT_FALSE(_frame->switches.empty());
    EXPECT_EQ("HeroInfoPanel", _frame->switches[0].first);
    EXPECT_EQ(1u, cards()->getEvolvingId());
    EXPECT_EQ(HeroInfoPanel::kStarUpPage, cards()->getLastHeroInfoPanel());
    auto* details = ZovGuiManager::getPanel<HeroInfoPanel>();
    ASSERT_NE(nullptr, details);
    ASSERT_NE(nullptr, details->getShengXingPanel()) << "its star-up page";
    EXPECT_TRUE(details->getShengXingPanel()->isVisible());

    // Back while the daily task panel is open (over the scene): its tab comes back.
    _frame->evoStartPanel();
    settle();
    list = ZovGuiManager::getPanel<MonEvoStartPanel>();
    ASSERT_NE(nullptr, list);
    auto* tasks = dynamic_cast<TaskPanel*>(GuiManager::instance()->getOrCreatePanel("TaskPanel"));
    ASSERT_NE(nullptr, tasks);
    // The task panel is put on the scene by hand because it lies over the main frame and is not
    // one of the panels the frame switches to here.
    engine::Director::getInstance()->getRunningScene()->addChild(tasks);
    // Starts on tab 0, so that finding tab 1 after the close can only come from the return.
    tasks->click(0);
    TaskManager::instance()->setPanelType(2);
    _frame->wholeScreens.clear();
    list->clickClose(nullptr, 0);
    EXPECT_EQ(1, tasks->getTab());
    // Wants at least one record with the last one false. The empty test comes first, because
    // back() on an empty vector is undefined.
    EXPECT_FALSE(_frame->wholeScreens.empty() || _frame->wholeScreens.back());
    tasks->removeFromParent();
}

TEST_F(DeveRoad, TheStarUpWarningListsTheMarkedMaterialsAboveLevelZero) {
    ASSERT_TRUE(deliver(loopservers::updateCardCommand("id=5 baseid=102 level=0 star=1")));
    // Both cards are marked, so the level alone decides that card 2 is listed and card 5, at level
    // 0, is not.
    for (uint64_t id : {2, 5}) {
        cards()->getCardById(id)->setIsUsedEvo(true);
    }
    // Creates the panel without putting it on the stage, so the test adds it to the scene itself.
    // The list is a separate step, addMonsterBag, and is null until then.
    auto* warn = ZovGuiManager::createPanelOnly<MonEvoWarnPanel>();
    ASSERT_NE(nullptr, warn);
    engine::Director::getInstance()->getRunningScene()->addChild(warn);
    EXPECT_EQ(nullptr, warn->getBagLayer()) << "only addMonsterBag shows the list";
    warn->addMonsterBag();
    ASSERT_NE(nullptr, warn->getBagLayer());
    EXPECT_EQ((std::vector<uint64_t>{2}), ids(warn->getBagLayer()));
    warn->clickCanel(nullptr, 0);
    EXPECT_EQ(nullptr, warn->getParent());
}

TEST_F(DeveRoad, TheMaterialCounterCountsUpToTheNeedAndShowsNoneForAStarWithoutCardMaterials) {
    // With card 2 these make four 1-star cards against a need of three, so one is left over to try
    // past the limit. Card 1 has one star too but is the evolving card, and the list leaves it
    // out.
    for (const std::string id : {"6", "7", "8"}) {
        ASSERT_TRUE(deliver(loopservers::updateCardCommand("id=" + id + " baseid=102 level=1 star=1")));
    }
    cards()->setEvolvingId(1);
    _frame->evoSelectPanel();
    settle();
    auto* select = ZovGuiManager::getPanel<MonEvoMaterialSelectPanel>();
    ASSERT_NE(nullptr, select);
    MonsterBagLayer* list = select->getBagLayer();
    ASSERT_NE(nullptr, list);
    EXPECT_EQ((std::vector<uint64_t>{2, 6, 7, 8}), ids(list)) << "the 1-star cards";
    EXPECT_EQ("0/3", text(select->getMember("selectedNum")));
    // The fourth tap leaves the text at "3/3": a tap beyond the need is refused and does not
    // replace an earlier mark.
    const char* const counts[] = {"1/3", "2/3", "3/3", "3/3"};
    const uint64_t order[] = {2, 6, 7, 8};
    for (int i = 0; i < 4; ++i) {
        tapCard(list, order[i]);
        EXPECT_EQ(counts[i], text(select->getMember("selectedNum"))) << i;
    }
    EXPECT_FALSE(cards()->getCardById(8)->getIsUsedEvo()) << "no mark past the need";

    // Away and back: the marks stay, one list.
    _frame->evoMainPanel();
    settle();
    _frame->evoSelectPanel();
    settle();
    select = ZovGuiManager::getPanel<MonEvoMaterialSelectPanel>();
    ASSERT_NE(nullptr, select);
    EXPECT_EQ("3/3", text(select->getMember("selectedNum")));
    // Refreshes while the panel is on the stage, where a second list could be added next to the
    // first.
    select->refreshView();
    ASSERT_NE(nullptr, select->getBagLayer());
    EXPECT_EQ(1u, childrenOf<MonsterBagLayer>(select->getBagLayer()->getParent()).size())
        << "a refresh reloads its one list";

    // Star 2 takes no card.
    ASSERT_TRUE(deliver(loopservers::updateCardCommand("id=1 baseid=101 level=5 exp=80 star=2")));
    // The three marks from before are still on the cards, so they are cleared first; the counter
    // then has neither a mark nor a need to show.
    for (MonsterCard* card : cards()->getCardsVector()) {
        card->setIsUsedEvo(false);
    }
    // Recounts on the open panel, without a switch away and back, from the card as it is now at
    // star 2.
    select->updateSelectNum();
    EXPECT_EQ("0/0", text(select->getMember("selectedNum")));

    _frame->switches.clear();
    // Confirming with nothing marked still leads back to the star-up page.
    select->clickSure(nullptr, 0);
    ASSERT_FALSE(_frame->switches.empty());
    EXPECT_EQ("MonEvoMainPanel", _frame->switches[0].first);
}

}  // namespace
