// The new-equipment screens from their layouts over the loopback gateway's
// pieces and assignment: the page (selection, entry guard, positions, tiers,
// swipes, bonuses, floating texts), the list (rows of each use, change
// labels, fragments, wearing), strengthening and refining (costs, refusals,
// one-key gain, swipes, the highest star), the reply effects of the top-up
// handler's four rows on the open screens, and the tips.
#include <cmath>
#include <string>
#include <vector>

#include "AnimateNode.h"
#include "CardItemQueries.h"
#include "Classes/app/PropertyRoadFixture.h"
#include "Classes/card/CardTestSupport.h"
#include "GameMainUi.h"
#include "GuiManager.h"
#include "HeroHeader.h"
#include "MakeMoneyTreePanel.h"
#include "MonEvoMaterialInfo.h"
#include "NewEquipCell.h"
#include "NewEquipDrawing.h"
#include "NewEquipGetPanel.h"
#include "NewEquipInfoPanel.h"
#include "NewEquipList.h"
#include "NewEquipMainPanel.h"
#include "NewEquipManager.h"
#include "NewEquipRefinePanel.h"
#include "NewEquipReplies.h"
#include "NewEquipStrengthPanel.h"
#include "Package.h"
#include "PanelAnimation.h"
#include "QianLi_data.pb.h"
#include "SoloPassData.h"
#include "TaskManager.h"
#include "TaskPanels.h"
#include "ViewHero.h"
#include "ZovGuiManager.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/labels/LabelTTF.h"
#include "engine/layout/AnimationManager.h"
#include "engine/nodes/Node.h"
#include "engine/ui/Control.h"
#include "engine/ui/ControlButton.h"
#include "errorcode.pb.h"
#include "globalSettingSata.pb.h"
#include "itemlistNewEquip.pb.h"
#include "itemlistNewEquipGroup.pb.h"
#include "itemlistNewEquipJingLian.pb.h"
#include "itemlistNewEquipStar.pb.h"
#include "itemlistNewEquipUpgrade.pb.h"
#include "itemlistdata.pb.h"
#include "itemlistquality.pb.h"
#include "mapdata.pb.h"
#include "support/TableLoad.h"
#include "unitNewEquip.pb.h"
#include "unitdata.pb.h"
#include "zObject.h"

namespace {

using ZovTest::loadTable;

// These ids tie three kinds of test data together: the cards loaded by loadCards, the places of a
// team, and the "owner=1001" or "owner=1002" written into the piece texts. The texts hold them as
// plain digits, so changing a constant here means changing those strings too, or the pieces belong
// to no loaded card.
constexpr uint64_t kCardA = 1001;
constexpr uint64_t kCardB = 1002;

// The colours the panels are expected to use for their states: green for a tier reached or a stat
// raised, grey for a tier not reached, red for a loss or a shortage. The floating text of a gain
// has its own green, 0/216/20, and is compared with that instead.
const engine::Color3B kGreen(0, 255, 0);
const engine::Color3B kGrey(143, 143, 143);
const engine::Color3B kRed(255, 0, 0);

// The order of cardIds is the order of the places in the team, and 0 stands for an empty place.
// The tests rely on this index being the hero index: {0, kCardA, kCardB, 0} puts kCardA at hero
// index 1.
card::SingleTeamInfo team(uint32_t id, std::vector<uint64_t> cardIds) {
    card::SingleTeamInfo t;
    t.set_team_id(id);
    for (uint64_t c : cardIds) {
        t.add_card_id(c);
    }
    return t;
}

// Compares the three colour channels and nothing else, so a node's opacity or visibility has to be
// checked separately.
bool sameColour(const engine::Node* node, const engine::Color3B& c) {
    const engine::Color3B& have = node->getColor();
    return have.r == c.r && have.g == c.g && have.b == c.b;
}

std::string text(const engine::Node* node) {
    return item::textOf(node);
}

// The labels the panel added itself, in order.
std::vector<engine::LabelTTF*> ownLabels(engine::Node* panel) {
    // Looks at direct children only, in child order, so back() is the label that comes last among
    // them. The layout may place labels at the same depth, which is why the tests take the count
    // before an action and compare against it instead of expecting a fixed number.
    std::vector<engine::LabelTTF*> labels;
    for (engine::Node* child : panel->getChildren()) {
        if (auto* label = dynamic_cast<engine::LabelTTF*>(child)) {
            labels.push_back(label);
        }
    }
    return labels;
}

// Counts the direct children that are of class T or derived from it. Deeper descendants are not
// searched, so the node passed in must be the exact parent the panel is expected to be added to.
template <class T>
size_t childrenOf(engine::Node* node) {
    size_t n = 0;
    for (engine::Node* child : node->getChildren()) {
        n += dynamic_cast<T*>(child) != nullptr ? 1 : 0;
    }
    return n;
}

// Gives the name of the sequence now running. A panel without an animation manager gives the empty
// text, so an expectation on a named animation fails there instead of reading through a null
// pointer.
std::string running(Panel* panel) {
    engine::AnimationManager* manager = panel->getPanelAnimation()->GetAnimationMgr();
    return manager != nullptr ? manager->getRunningSequenceName() : std::string();
}

// Plays one whole horizontal touch, began, moved and ended, straight into the panel's handlers; a
// positive dx goes to the right. The ASSERT leaves this helper alone and not the test that called
// it, so after a refused touch the caller's own expectations still run.
void touchSwipe(engine::Node* panel, engine::Vec2 from, float dx) {
    engine::Touch* touch = engine::Touch::create(1, from);
    ASSERT_TRUE(panel->ccTouchBegan(touch));
    touch->moveTo(engine::Vec2(from.x + dx, from.y));
    panel->ccTouchMoved(touch);
    panel->ccTouchEnded(touch);
}

// Each test sets up tables, cards and teams, sends pieces and an assignment through the loopback
// gateway, then opens a panel and reads its members. The tables here are the common base: a test
// that needs other rows loads that table again after SetUp, and the cards and teams are left to
// each test.
class NewEquipScreens : public PropertyRoadTest {
  protected:
    void SetUp() override {
        PropertyRoadTest::SetUp();
        // Pieces 810 (attack, slot 0), 820 (defence, slot 1), 830 (life,
        // slot 2), 843 (life, slot 3) of set 7; 845 life in slot 0; 846 no
        // stat in slot 0; fragments 850 (of 810, five make one) and 851 (of
        // 847, whose NE_part names no count); item 900 a material.
        loadTable(tbx::itemlistdata(), R"(
            datas { tbxid: 810 item_id: 810 id: 810 name: "破军枪" type: 25 addMax: 1 level: 3 description: "枪" }
            datas { tbxid: 820 item_id: 820 id: 820 name: "玄武铠" type: 25 addMax: 1 level: 3 }
            datas { tbxid: 830 item_id: 830 id: 830 name: "追风驹" type: 25 addMax: 1 level: 3 }
            datas { tbxid: 843 item_id: 843 id: 843 name: "凌霄佩" type: 25 addMax: 1 level: 3 }
            datas { tbxid: 845 item_id: 845 id: 845 name: "护心镜" type: 25 addMax: 1 level: 3 }
            datas { tbxid: 846 item_id: 846 id: 846 name: "空白符" type: 25 addMax: 1 level: 3 }
            datas { tbxid: 850 item_id: 850 id: 810 name: "破军枪碎片" type: 26 addMax: 99 level: 3 }
            datas { tbxid: 851 item_id: 851 id: 847 name: "残片" type: 26 addMax: 99 level: 3 }
            datas { tbxid: 900 item_id: 900 id: 900 name: "精铁" type: 1 addMax: 99 level: 2 })");
        // Piece 810 carries the worked numbers: attack 10 plus 2 for each unit of the upgrade
        // factor, so factor 9 gives 10 + 9 x 2 = 28. Its planId 1 selects the upgrade rows 10000 +
        // level, and its NE_part "850,5" is where the need of five fragments comes from. Row 847
        // has no itemlistdata row and exists for fragment 851 alone.
        loadTable(tbx::itemlistNewEquip(), R"(
            datas { tbxid: 810 NE_type: 0 NE_class: 3 NE_group: 7 NE_atk: 10 NE_atkGrowth: 2 planId: 1 costFactor: "1,1" NE_part: "850,5" NE_typeName: "武器" }
            datas { tbxid: 820 NE_type: 1 NE_class: 3 NE_group: 7 NE_def: 20 }
            datas { tbxid: 830 NE_type: 2 NE_class: 3 NE_group: 7 NE_hp: 30 }
            datas { tbxid: 843 NE_type: 3 NE_class: 2 NE_group: 7 NE_hp: 1 }
            datas { tbxid: 845 NE_type: 0 NE_class: 2 NE_hp: 30 }
            datas { tbxid: 846 NE_type: 0 NE_class: 1 }
            datas { tbxid: 847 NE_type: 1 NE_class: 1 NE_def: 4 NE_part: "" })");
        // The key is the group times 1000 plus the number of pieces worn: 7002 is set 7 with two
        // pieces. The tips' rows follow the same keys, so their first row shows 7002's attack of 2
        // and their second 7003's attack of 3.
        loadTable(tbx::itemlistNewEquipGroup(), R"(
            datas { tbxid: 7002 NE_atk: 2 } datas { tbxid: 7003 NE_atk: 3 } datas { tbxid: 7004 NE_atk: 4 })");
        // The highest tbxid here is the highest star, so three rows make star 3 the top that the
        // page and the refining panel stop at. The three factors of a row differ so that a stat
        // shown with another stat's percentage is noticed.
        loadTable(tbx::itemlistNewEquipStar(), R"(
            datas { tbxid: 1 atk_factor: 10 def_factor: 11 hp_factor: 12 }
            datas { tbxid: 2 atk_factor: 20 def_factor: 21 hp_factor: 22 }
            datas { tbxid: 3 atk_factor: 30 def_factor: 31 hp_factor: 32 })");
        loadTable(tbx::unitdata(), R"(
            datas { tbxid: 101 id: 101 name: "赵云" quality: 3 artRes: "hero101" naturalGift: 15 }
            datas { tbxid: 102 id: 102 name: "张飞" quality: 3 artRes: "hero102" naturalGift: 14 }
            datas { tbxid: 103 id: 103 name: "关羽" quality: 3 artRes: "hero103" })");
        // Only unit 101 has level tiers, so the tests of the tier rows use a card of that unit.
        // The thresholds 10, 20 and 30 pair by position with the values of each stat: a set whose
        // weakest piece is at 25 reaches the second, worth 10 attack, 12 defence and 14 life.
        loadTable(tbx::unitNewEquip(), R"(
            datas { tbxid: 101 id: 101 level: "10,20,30" NE_initatk: "5,10,15" NE_initdef: "6,12,18" NE_inithp: "7,14,21" })");
        loadTable(tbx::errorcode(), R"(datas { tbxid: 11301 alertCn: "已达强化上限" })");
        // The tests build their line-up as team 0, so that team must be the selected one. The team
        // selection and the waiting toasts live in singletons, and a toast left by an earlier test
        // would otherwise be found by the toast checks here.
        teams()->setCurSelectedTeam(0);
        notifymanager::instance()->clear();
        // A created node is autoreleased and would go with the next frame a test advances. The
        // extra reference keeps it until TearDown releases it.
        _kept = engine::Node::create();
        _kept->retain();
    }
    void TearDown() override {
        // The registered panels go before the stores are destroyed, so that no open panel is left
        // reacting to a store that is gone. Destroying the stores makes the next test start from
        // new ones, since pieces, assignment, teams and cards would otherwise carry over.
        removePanels({"NewEquipMainPanel", "NewEquipList", "NewEquipInfoPanel", "NewEquipStrengthPanel",
                      "NewEquipRefinePanel", "MakeMoneyTreePanel", "GameMainUi"});
        notifymanager::instance()->clear();
        Package::destroy();
        NewEquipManager::destroy();
        CardTeamManager::destroy();
        MonsterCardManager::destroy();
        _kept->release();
        PropertyRoadTest::TearDown();
    }
    // A panel built alone (autoreleased) kept for the test.
    template <class T>
    T* kept(T* panel) {
        // Being a child of _kept gives the panel an owner, so it survives the frames that
        // advance() runs. Null is passed through unchanged, which lets the caller's ASSERT_NE
        // report a panel that could not be built. A node has one parent at a time, so a panel that
        // needs another parent must not be passed here.
        if (panel != nullptr) {
            _kept->addChild(panel);
        }
        return panel;
    }
    static CardTeamManager* teams() { return CardTeamManager::instance(); }
    static NewEquipManager* store() { return NewEquipManager::instance(); }
    static void setTeams(std::initializer_list<card::SingleTeamInfo> list) {
        card::TeamInfo info;
        for (const card::SingleTeamInfo& t : list) {
            *info.add_data() = t;
        }
        teams()->setCardTeamData(info);
    }
    static void loadCards(const std::vector<CardTest::Card>& list) {
        const std::vector<uint8_t> bytes = CardTest::cardList(50, list);
        // A card list that cannot be read is reported here, but as a fatal check inside a helper
        // it ends this helper and not the test.
        ASSERT_TRUE(MonsterCardManager::instance()->initData(bytes.data(), bytes.size()));
    }
    // A registered panel of the class, built from its layout and entered.
    template <class T>
    static T* open() {
        // getOrCreatePanel hands back the registered panel if there is one, so opening a panel
        // twice in one test gives the same object. The isRunning check keeps onEnter from being
        // run a second time on it. The result is null if the panel is missing or of another class,
        // so callers assert on it.
        auto* panel = dynamic_cast<T*>(GuiManager::instance()->getOrCreatePanel(T::msClassTypeName));
        if (panel != nullptr && !panel->isRunning()) {
            panel->onEnter();
        }
        return panel;
    }
    // Runs one frame with the given time step, so the guards and delays are tested on exact times
    // without waiting: 0.999 and then 0.001 reach one second.
    static void advance(float seconds) { engine::Director::getInstance()->mainLoop(seconds); }
    // The gateway's copies of the client's messages of that type.
    std::vector<loopservers::Bytes> sent(const char* type) {
        // The messages are collected over the whole test and reading them does not remove them.
        // Callers therefore compare with a count taken earlier, or expect a total that stays the
        // same when nothing more should have been sent.
        EXPECT_TRUE(deliver(std::vector<loopservers::Bytes>{}));  // anything sent before has arrived
        return _gateway->protoMessages(type);
    }
    // pieces is one piece per line in key=value form, and each inner list of sets is the four
    // slots of one hero place, with 0 for an empty slot. The pieces are sent before the
    // assignment, so that the ids in the assignment already name pieces in the bag when it
    // arrives.
    void logInWith(const std::string& pieces, const std::vector<std::vector<uint64_t>>& sets,
                   const std::vector<uint32_t>& defendIndex = {}) {
        configure(loopservers::Config());
        logInRunning();
        ASSERT_TRUE(deliver(loopservers::newEquipPiecesCommand(pieces)));
        ASSERT_TRUE(deliver(loopservers::newEquipDataCommand(sets, defendIndex)));
    }

    engine::Node* _kept = nullptr;  // retained
};

// The page: an empty selected place selects the first filled one; a tap on
// a position does nothing for 999 ms after entering and acts at 1,000 ms; a
// worn piece opens its tips once; an empty one asks the list for that
// position with nothing to replace.
TEST_F(NewEquipScreens, PageSelectsGuardsTapsAndOpensTheTips) {
    // The team's places are empty, kCardA, kCardB, empty, and the sets in logInWith follow the
    // same places, so piece 31 is in slot 0 of place 1. Starting from hero index 0, the page must
    // move to index 1. The card carries attack 100 and no defence, hence "+100" in one label and
    // an empty text in the other.
    CardTest::Card a{kCardA, 101};
    a.level = 30, a.newAtk = 100;
    loadCards({a, CardTest::Card{kCardB, 102}});
    setTeams({team(0, {0, kCardA, kCardB, 0})});
    logInWith("thisid=31 baseid=810 owner=1001 level=3", {{0, 0, 0, 0}, {31, 0, 0, 0}, {0, 0, 0, 0}});
    store()->setHeroIndex(0);

    auto* page = open<NewEquipMainPanel>();
    ASSERT_NE(page, nullptr);
    page->updateBaseInfo();
    EXPECT_EQ(store()->getHeroIndex(), 1);
    EXPECT_EQ(text(page->getMember("name")), "赵云");
    EXPECT_EQ(text(page->getMember("level")), "30");
    EXPECT_EQ(text(page->getMember("talent")), "资质：15");
    EXPECT_EQ(text(page->getMember("addAtt")), "+100");
    EXPECT_EQ(text(page->getMember("addDef")), "") << "no defence bonus";
    ASSERT_NE(page->positionCell(0), nullptr);
    // Cells are counted from 0 while clickEquip counts positions from 1: clickEquip(1) opens the
    // tips of the piece in positionCell(0), and clickEquip(2) later stores position 1.
    EXPECT_EQ(page->positionCell(0)->getThisId(), 31u);
    EXPECT_EQ(page->heroCell(1)->getThisId(), kCardA);

    // The page was entered without any time passing since, so the guard is tested from both sides
    // of its limit: the tap at 999 ms is dropped, and 1 ms later the same tap opens the tips.
    advance(0.999f);
    page->clickEquip(1);
    EXPECT_EQ(ZovGuiManager::getPanel<NewEquipInfoPanel>(), nullptr) << "within the guard";
    advance(0.001f);
    page->clickEquip(1);
    auto* tips = ZovGuiManager::getPanel<NewEquipInfoPanel>();
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(tips->getParent(), page);
    EXPECT_EQ(tips->getThisId(), 31u);
    page->clickEquip(1);
    EXPECT_EQ(childrenOf<NewEquipInfoPanel>(page), 1u) << "a second tap while open does nothing";

    // An empty position: the main frame shows the list for it, wearing, with
    // nothing to replace.
    ASSERT_NE(GuiManager::instance()->getOrCreatePanel(GameMainUi::msClassTypeName), nullptr);
    // Values that differ from the expected ones are set first. Without the leftover 77 and the
    // show usage, the checks below would pass even if the tap changed nothing.
    store()->setOriEquipId(77);
    store()->setPanelUsage(NEWEQUIP_SHOW);
    page->clickEquip(2);
    EXPECT_EQ(store()->getPosition(), 1);
    EXPECT_EQ(store()->getOriEquipId(), 0u);
    EXPECT_EQ(store()->getPanelUsage(), NEWEQUIP_WEAR) << "set with the main frame there";
}

// The strengthening-set and refining-set rows for the tiers reached.
TEST_F(NewEquipScreens, PageTiersAndRefineStars) {
    loadCards({CardTest::Card{kCardA, 101}});
    setTeams({team(0, {kCardA, 0, 0, 0})});
    configure(loopservers::Config());
    logInRunning();
    auto* page = open<NewEquipMainPanel>();
    ASSERT_NE(page, nullptr);
    // One state of the whole set. The tiers go by the weakest piece, so all four pieces get the
    // same level and star and the case's numbers are the set's numbers.
    struct Case {
        const char* name;
        int level;  // of all four pieces
        int star;   // of all four pieces
        const char* level1;
        bool row1Green;
        const char* level2;  // null: the next row hidden
        const char* star1;
        const char* star2;
        bool starsGreen;
    };
    // Level 5 is below the first threshold, so the rows show 10 and 20 in grey. Level 25 has
    // reached 10 and 20, so the first row shows 20 in green and the second the coming 30. At 30
    // nothing is left to reach and the second row goes. The star rows move the same way, except
    // that at the top star they show 2 and 3, both green, instead of hiding one.
    const Case cases[] = {
        {"no tier", 5, 0, "LV 10", false, "LV 20", "1", "2", false},
        {"two of three", 25, 1, "LV 20", true, "LV 30", "1", "2", true},
        {"all tiers, top star", 30, 3, "LV 30", true, nullptr, "2", "3", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        char pieces[512];
        std::snprintf(pieces, sizeof pieces,
                      "thisid=31 baseid=810 owner=1001 level=%d star=%d\n"
                      "thisid=32 baseid=820 owner=1001 level=%d star=%d\n"
                      "thisid=33 baseid=830 owner=1001 level=%d star=%d\n"
                      "thisid=34 baseid=843 owner=1001 level=%d star=%d\n",
                      c.level, c.star, c.level, c.star, c.level, c.star, c.level, c.star);
        // The same four ids are sent again with new levels and stars, and the page stays open
        // through all the cases. A label or a hidden row left over from the case before would
        // therefore show up as a failure.
        ASSERT_TRUE(deliver(loopservers::newEquipPiecesCommand(pieces)));
        ASSERT_TRUE(deliver(loopservers::newEquipDataCommand({{31, 32, 33, 34}})));
        page->updateBaseInfo();
        EXPECT_EQ(text(page->getMember("level1")), c.level1);
        EXPECT_TRUE(sameColour(page->getMember("attack1"), c.row1Green ? kGreen : kGrey));
        EXPECT_EQ(page->getMember("level2")->isVisible(), c.level2 != nullptr);
        if (c.level2 != nullptr) {
            EXPECT_EQ(text(page->getMember("level2")), c.level2);
        }
        EXPECT_EQ(text(page->getMember("starlevel1")), c.star1);
        EXPECT_EQ(text(page->getMember("starlevel2")), c.star2);
        EXPECT_TRUE(sameColour(page->getMember("refineatt1"), c.starsGreen ? kGreen : kGrey));
        EXPECT_TRUE(sameColour(page->getMember("refineatt2"), c.star == 3 ? kGreen : kGrey));
    }
    // Reads what the last case left on the page: star 3 has the attack factor 30.
    EXPECT_EQ(text(page->getMember("refineatt2")), "攻击+30%");
}

// The portrait's swipe: exactly 100 returns it home, more goes to the
// neighbour hero, and past the last hero plays "out".
TEST_F(NewEquipScreens, PageSwipesBetweenHeroes) {
    loadCards({CardTest::Card{kCardA, 101}, CardTest::Card{kCardB, 102}});
    // kCardB is at place 2 with an empty place between, so a swipe to the next hero must step over
    // place 1: the index goes from 0 to 2 and back from 2 to 0.
    setTeams({team(0, {kCardA, 0, kCardB, 0})});
    logInWith("", {{0, 0, 0, 0}});
    store()->setHeroIndex(0);
    auto* page = open<NewEquipMainPanel>();
    ASSERT_NE(page, nullptr);
    page->updateBaseInfo();
    engine::Node* portrait = page->getMember("heroImg");
    ASSERT_NE(portrait, nullptr);
    // The resting position is read once, before the first swipe, so each return is measured
    // against the same point.
    const engine::Vec2 home = page->portraitHome();
    struct Case {
        const char* name;
        float dx;
        int place;
        const char* animation;
    };
    // The cases run in order on one page, and each starts from the place the one before it left.
    // The distance must be more than 100 to count, so 100 itself changes nothing in either
    // direction. The third case swipes back from the first hero and the fifth forward from the
    // last; both keep the place and play "out".
    const Case cases[] = {
        {"exactly 100 left", -100, 0, ""},   {"exactly 100 right", 100, 0, ""},
        {"before the first", 150, 0, "out"}, {"to the next hero", -150, 2, "right"},
        {"past the last", -150, 2, "out"},   {"back", 150, 0, "left"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        touchSwipe(page, home, c.dx);
        EXPECT_EQ(store()->getHeroIndex(), c.place);
        if (*c.animation != '\0') {
            EXPECT_EQ(running(page), c.animation);
        }
        if (std::string(c.animation) != "right" && std::string(c.animation) != "left") {
            EXPECT_EQ(portrait->getPosition().x, home.x) << "back home";
        }
    }
}

// The floating change texts: one every 0.5 s in list order, a loss red.
TEST_F(NewEquipScreens, PageFloatsTheChangesOneByOne) {
    loadCards({CardTest::Card{kCardA, 101}});
    setTeams({team(0, {kCardA, 0, 0, 0})});
    configure(loopservers::Config());
    logInRunning();
    auto* page = open<NewEquipMainPanel>();
    ASSERT_NE(page, nullptr);
    // The count of labels before the texts start is the base for the rest, so labels that belong
    // to the layout do not matter.
    const size_t before = ownLabels(page).size();
    page->playPropChangeAni({"攻击  -5", "生命  +20"}, {-1, 1});
    // The first text also waits its half second: nothing is there at 0.4 s, one label at 0.5 s and
    // the second at 1.0 s. The labels already shown are still children then, so the count grows by
    // one each time and stays at two once the list has ended.
    advance(0.4f);
    EXPECT_EQ(ownLabels(page).size(), before);
    advance(0.1f);
    std::vector<engine::LabelTTF*> labels = ownLabels(page);
    ASSERT_EQ(labels.size(), before + 1);
    EXPECT_EQ(labels.back()->getString(), "攻击  -5");
    EXPECT_TRUE(sameColour(labels.back(), kRed));
    advance(0.5f);
    labels = ownLabels(page);
    ASSERT_EQ(labels.size(), before + 2);
    EXPECT_EQ(labels.back()->getString(), "生命  +20");
    // The marker 1 gives this green and the marker -1 gives red. The colour comes from the marker
    // that stands at the same index as the text.
    EXPECT_TRUE(sameColour(labels.back(), engine::Color3B(0, 216, 20)));
    advance(0.5f);
    EXPECT_EQ(ownLabels(page).size(), before + 2) << "the list has ended";
}

// The list: wearing lists the position's pieces less the one replaced; a
// row that would lower attack and raise life shows both changes; a piece
// without a stat shows "0"; a touch wears the piece.
TEST_F(NewEquipScreens, ListRowsOfWearing) {
    loadCards({CardTest::Card{kCardA, 101}});
    setTeams({team(0, {kCardA, 0, 0, 0})});
    // Pieces 31, 41 and 42 are for slot 0 and piece 43, of base 820, is for slot 1. The list for
    // position 0 therefore holds three pieces while nothing is being replaced and two once piece
    // 31 is.
    logInWith(R"(
        thisid=31 baseid=810 owner=1001
        thisid=41 baseid=845
        thisid=42 baseid=846
        thisid=43 baseid=820
    )",
              {{31, 0, 0, 0}});
    store()->setHeroIndex(0);
    store()->setPosition(0);
    store()->setPanelUsage(NEWEQUIP_WEAR);
    auto* list = open<NewEquipList>();
    ASSERT_NE(list, nullptr);
    list->updateBaseInfo();
    store()->setOriEquipId(0);
    list->refreshTableView();
    ASSERT_NE(list->getTableView(), nullptr);
    EXPECT_EQ(list->numberOfCellsInTableView(list->getTableView()), 3u);
    store()->setOriEquipId(31);
    list->refreshTableView();
    EXPECT_EQ(list->numberOfCellsInTableView(list->getTableView()), 2u) << "the piece replaced is left out";
    EXPECT_FALSE(list->getMember("line1")->isVisible()) << "no tabs in wearing";

    // The row is built without the table, so it shows whatever id it is given. The comparison
    // comes from the store: position 0 and the piece to replace, 31, both set above.
    auto* row = kept(ZovGuiManager::createPanelOnly<NewEquipListCell>());
    ASSERT_NE(row, nullptr);
    row->setThisId(41);  // life 30 instead of attack 10
    row->updateBaseInfo();
    // Changed stats fill the labels from the first one, and an unchanged stat takes none. Going
    // from attack 10 to life 30 gives -10 attack in the first label and +30 life in the second;
    // defence is 0 on both sides and is skipped, so the third label stays hidden.
    engine::Node* first = row->getMember("changeProp1");
    engine::Node* second = row->getMember("changeProp2");
    EXPECT_EQ(text(first), "攻-10");
    EXPECT_TRUE(sameColour(first, kRed));
    EXPECT_EQ(text(second), "血+30");
    EXPECT_TRUE(sameColour(second, kGreen));
    EXPECT_FALSE(row->getMember("changeProp3")->isVisible());
    EXPECT_FALSE(row->getMember("btn")->isVisible());
    row->setThisId(42);
    row->updateBaseInfo();
    EXPECT_EQ(text(row->getMember("prop")), "0");

    engine::TableView* table = list->getTableView();
    engine::TableViewCell* cell = kept(list->tableCellAtIndex(table, 0));  // as the table would hold it
    ASSERT_NE(cell, nullptr);
    // The row panel sits inside the table's cell under kRowTag. Its id is read back from it
    // further down, so the test does not depend on which of the two pieces the list sorts first.
    auto* shown = dynamic_cast<NewEquipListCell*>(cell->getChildByTag(NewEquipList::kRowTag));
    ASSERT_NE(shown, nullptr);
    // The same touch is made twice. The first comes before any time has passed since the list was
    // entered and must send nothing; the second comes a full second later and must send exactly
    // one request.
    list->tableCellTouched(table, cell);  // within the guard
    EXPECT_TRUE(sent("equip.NewEquipWear").empty());
    advance(1.0f);
    list->tableCellTouched(table, cell);
    const std::vector<loopservers::Bytes> wears = sent("equip.NewEquipWear");
    ASSERT_EQ(wears.size(), 1u);
    // The request names the card at the shown hero's place and the piece of the touched row. The
    // slot is not checked in it.
    equip::NewEquipWear wear;
    ASSERT_TRUE(wear.ParseFromArray(wears[0].data(), static_cast<int>(wears[0].size())));
    EXPECT_EQ(wear.cardid(), kCardA);
    EXPECT_EQ(wear.itemid(), shown->getThisId());
}

// Back from the list reached from a task: the main frame shows its top and
// bottom bars again and the task panel shows the tab it was left on (the
// task store's type less one).
TEST_F(NewEquipScreens, ListBackReturnsToTheTabOfTheTaskPanel) {
    loadCards({CardTest::Card{kCardA, 101}});
    setTeams({team(0, {kCardA, 0, 0, 0})});
    logInWith("thisid=31 baseid=810 owner=1001", {{31, 0, 0, 0}});
    auto* frame = ZovGuiManager::registry()->showCentredPanel<GameMainUi>();
    ASSERT_NE(frame, nullptr);
    frame->refreshView();  // with its panel host
    ASSERT_NE(frame->getMainPanel(), nullptr);
    ASSERT_TRUE(frame->getMember("_normLayer") != nullptr && frame->getMember("_topUiLayer") != nullptr);
    auto* tasks = dynamic_cast<TaskPanel*>(GuiManager::instance()->getOrCreatePanel("TaskPanel"));
    ASSERT_NE(tasks, nullptr);
    store()->setPanelUsage(NEWEQUIP_SHOW);
    auto* list = open<NewEquipList>();
    ASSERT_NE(list, nullptr);
    // shown is the tab the panel is put on before going back, type is what the task store holds,
    // and back is the tab expected after it. shown and back differ in both cases, so a back button
    // that leaves the tab alone fails.
    const struct {
        int shown;
        int type;
        int back;
    } cases[] = {{0, 2, 1}, {1, 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        tasks->click(c.shown);
        ASSERT_EQ(tasks->getTab(), c.shown);
        TaskManager::instance()->setPanelType(c.type);
        // Both bars are hidden first, so that finding them visible after clickBack proves that
        // going back showed them.
        frame->showTopAndBottom(false, false);
        list->clickBack();
        EXPECT_EQ(tasks->getTab(), c.back);
        EXPECT_TRUE(frame->getMember("_normLayer")->isVisible());
        EXPECT_TRUE(frame->getMember("_topUiLayer")->isVisible());
    }
    // TearDown neither resets the task store nor removes the task panel, so this test undoes both
    // itself.
    TaskManager::instance()->setPanelType(0);
    removePanels({"TaskPanel"});
}

// The list's show and fragment rows: a piece shows its stat, level, wearer
// and star; a fragment its count, grey frames when short, and combines
// either way; a fragment whose piece names no count combines nothing.
TEST_F(NewEquipScreens, ListRowsOfPiecesAndFragments) {
    loadCards({CardTest::Card{kCardA, 101}});
    setTeams({team(0, {kCardA, 0, 0, 0})});
    logInWith(R"(
        thisid=31 baseid=810 owner=1001 level=3 star=2
        thisid=61 baseid=850 num=3
        thisid=62 baseid=851 num=3
    )",
              {{31, 0, 0, 0}});
    auto* row = kept(ZovGuiManager::createPanelOnly<NewEquipListCell>());
    ASSERT_NE(row, nullptr);
    store()->setPanelUsage(NEWEQUIP_SHOW);
    row->setThisId(31);
    row->updateBaseInfo();
    // The expected texts are built from the store's own figures. This checks that the row shows
    // the right value in the right form, and leaves the arithmetic to the tests of the store.
    EXPECT_EQ(text(row->getMember("prop")), "攻击+" + std::to_string(store()->getEquipPropValue(31, 0)));
    EXPECT_EQ(text(row->getMember("level")), "LV:3/" + std::to_string(store()->getMaxStrLevel()));
    EXPECT_EQ(text(row->getMember("heroName")), "(赵云)");
    EXPECT_EQ(text(row->getMember("starlevel")), "2");
    EXPECT_EQ(text(row->getMember("btnWriting")), "强化");
    EXPECT_EQ(text(row->getMember("type")), "武器");

    store()->setPanelUsage(NEWEQUIP_CHIPS);
    // requests is how many compose messages one tap should add. pieces is null where the bag stays
    // as the case before left it.
    struct Case {
        const char* name;
        const char* pieces;  // the fragment's new count, or null
        uint64_t id;
        const char* num;
        const char* frame;
        size_t requests;
    };
    // The need is read from the NE_part of the piece the fragment makes. 850 makes 810, whose
    // "850,5" gives 5: with 3 the frame is grey, yet the tap still sends a request. 851 makes 847,
    // whose NE_part is empty, so the need reads 0: the frame is the normal one because 3 covers 0,
    // but no request is sent.
    const Case cases[] = {
        {"short of the need", nullptr, 61, "数量：3/5", "hui.png", 1},
        {"need met", "thisid=61 baseid=850 num=5", 61, "数量：5/5", "huang_s_putong.png", 1},
        {"no count named", nullptr, 62, "数量：3/0", "huang_s_putong.png", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.pieces != nullptr) {
            ASSERT_TRUE(deliver(loopservers::newEquipPiecesCommand(c.pieces)));
        }
        const size_t before = sent("equip.NewEquipCompose").size();
        row->setThisId(c.id);
        row->updateBaseInfo();
        EXPECT_EQ(text(row->getMember("num")), c.num);
        EXPECT_EQ(row->buttonFrame(), c.frame);
        EXPECT_EQ(text(row->getMember("btnWriting")), "合成");
        row->clickBtn();
        const std::vector<loopservers::Bytes> composes = sent("equip.NewEquipCompose");
        ASSERT_EQ(composes.size(), before + c.requests);
        if (c.requests != 0) {
            equip::NewEquipCompose compose;
            ASSERT_TRUE(
                compose.ParseFromArray(composes.back().data(), static_cast<int>(composes.back().size())));
            // The request carries the base id of the finished piece, 810, and not the id of
            // fragment 850 or its id in the bag.
            EXPECT_EQ(compose.baseid(), 810u);
        }
    }
}

// Strengthening: the costs of the next level in the two slots, the cap,
// too little money and the requests.
TEST_F(NewEquipScreens, StrengthCostsRefusalsAndRequests) {
    // Plan 1: level 4 costs money only, level 5 costs 0 of item 5 and 2 of
    // 900, level 6 more money than the player has, level 7 nothing.
    loadTable(tbx::itemlistNewEquipUpgrade(), R"(
        datas { tbxid: 10004 factor: 4 NE_item: "9999,100" }
        datas { tbxid: 10005 factor: 5 NE_item: "5,0;900,2" }
        datas { tbxid: 10006 factor: 6 NE_item: "9999,999999" })");
    loadTable(tbx::globalSettingSata(),
              R"(datas { tbxid: 1013 id: 1013 value: "18" })");  // cap 12 x 2 - 18 = 6
    loadCards({CardTest::Card{kCardA, 101}});
    setTeams({team(0, {kCardA, 0, 0, 0})});
    // Costs are read from the row of the level to be reached, 10000 + level + 1 for plan 1. A
    // piece at level 3 shows row 10004 and one at level 4 shows row 10005. The one 精铁 in the bag
    // is deliberately short of the two that level 5 asks for.
    logInWith("thisid=31 baseid=810 owner=1001 level=3\nthisid=71 baseid=900 num=1", {{31, 0, 0, 0}});
    auto* panel = open<NewEquipStrengthPanel>();
    ASSERT_NE(panel, nullptr);
    panel->setThisId(31);
    panel->updateBaseInfo();
    // The store keeps the id of the piece on the strengthening panel, which is the bag id 31 and
    // not a hero's card id.
    EXPECT_EQ(store()->getStrengthCardId(), 31u);
    EXPECT_EQ(text(panel->getMember("level")), "LV:3/6");
    EXPECT_EQ(text(panel->getMember("own1")), "5000") << "the player's money";
    EXPECT_EQ(text(panel->getMember("need1")), "/100");
    ASSERT_NE(panel->materialIcon(0), nullptr);
    EXPECT_EQ(panel->materialIcon(0)->getItemId(), 9999u);
    EXPECT_FALSE(panel->getMember("own2")->isVisible()) << "one entry: slot 2 hidden";
    EXPECT_FALSE(panel->materialIcon(1)->isVisible());

    // For level 5 the row "5,0;900,2" has two entries, but the one with count 0 is dropped before
    // the slots are filled. Item 900 therefore moves up to the first slot and the second stays
    // hidden. One is owned against two needed, so the owned count is red.
    ASSERT_TRUE(deliver(loopservers::newEquipPiecesCommand("thisid=31 baseid=810 owner=1001 level=4")));
    panel->updateBaseInfo();
    EXPECT_EQ(panel->materialIcon(0)->getItemId(), 900u) << "the count-0 entry gives way";
    EXPECT_EQ(text(panel->getMember("own1")), "1");
    EXPECT_EQ(text(panel->getMember("need1")), "/2");
    EXPECT_TRUE(sameColour(panel->getMember("own1"), kRed));
    EXPECT_FALSE(panel->getMember("own2")->isVisible());

    // The tap sends the request although the panel shows 1 of 2. A shortage of materials is not
    // refused here, unlike a shortage of money or the level cap, which the later steps test.
    panel->clickOneTime();
    EXPECT_EQ(sent("equip.NewEquipEnhance").size(), 1u) << "the bag is not checked";
    // This test delivers no reply to the request, so the loading panel is taken down by hand
    // before the next taps.
    GuiManager::instance()->removeLoadingPanel(true);

    // Level 6 costs 999,999 and the player has 5,000. The one-key tap must offer the money panel
    // and send nothing.
    ASSERT_TRUE(deliver(loopservers::newEquipPiecesCommand("thisid=31 baseid=810 owner=1001 level=5")));
    panel->clickOneKey();
    EXPECT_NE(ZovGuiManager::getPanel<MakeMoneyTreePanel>(), nullptr) << "short of money";
    EXPECT_EQ(sent("equip.NewEquipAutoEnhance").size(), 0u);

    // At level 6 the piece is exactly at the cap, which must already count as reached. The total
    // of enhance requests stays at the one sent earlier.
    ASSERT_TRUE(deliver(loopservers::newEquipPiecesCommand("thisid=31 baseid=810 owner=1001 level=6")));
    notifymanager::instance()->clear();
    panel->clickOneTime();
    bool capped = false;
    for (const notifymanager::MessageInfo& toast : notifymanager::instance()->waiting()) {
        capped = capped || toast.text == "已达强化上限";
    }
    EXPECT_TRUE(capped) << "11301 at the cap";
    EXPECT_EQ(sent("equip.NewEquipEnhance").size(), 1u);

    // Levels past int from the wire are past the cap too, not below it.
    for (const char* level : {"2147483648", "4294967295"}) {
        SCOPED_TRACE(level);
        // As a signed 32-bit number 2147483648 would be negative and 4294967295 would be -1, both
        // below the cap of 6. The refusal shows that the level is not compared in that form.
        ASSERT_TRUE(deliver(loopservers::newEquipPiecesCommand(
            std::string("thisid=31 baseid=810 owner=1001 level=") + level)));
        notifymanager::instance()->clear();
        panel->clickOneTime();
        capped = false;
        for (const notifymanager::MessageInfo& toast : notifymanager::instance()->waiting()) {
            capped = capped || toast.text == "已达强化上限";
        }
        EXPECT_TRUE(capped);
        EXPECT_EQ(sent("equip.NewEquipEnhance").size(), 1u);
    }
}

// One-key from level 4 to 9 floats the stat gained; the replies' effects on
// the open panel: "暴击X3" on the critical node's tag-10 label, "UI_levelup"
// without a multiple, nothing for a refusal.
TEST_F(NewEquipScreens, StrengthRepliesPlayTheirEffects) {
    loadTable(tbx::itemlistNewEquipUpgrade(), R"(
        datas { tbxid: 10004 factor: 4 } datas { tbxid: 10005 factor: 5 NE_item: "9999,1" }
        datas { tbxid: 10009 factor: 9 } datas { tbxid: 10010 factor: 10 NE_item: "9999,1" })");
    loadCards({CardTest::Card{kCardA, 101}});
    setTeams({team(0, {kCardA, 0, 0, 0})});
    logInWith("thisid=31 baseid=810 owner=1001 level=4", {{31, 0, 0, 0}});
    auto* panel = open<NewEquipStrengthPanel>();
    ASSERT_NE(panel, nullptr);
    panel->setThisId(31);
    panel->updateBaseInfo();
    // The tap stores the level before the request is sent. The gain is worked out when the reply
    // comes, from this level and the one the piece has by then, so the new piece has to be
    // delivered before the reply. In the other order both levels would be 4 and the gain 0.
    panel->clickOneKey();
    EXPECT_EQ(panel->levelBeforeOneKey(), 4);
    EXPECT_EQ(sent("equip.NewEquipAutoEnhance").size(), 1u);
    ASSERT_TRUE(deliver(loopservers::newEquipPiecesCommand("thisid=31 baseid=810 owner=1001 level=9")));

    // Builds the reply of either kind. The two messages have the same three fields, so one helper
    // serves the one-key gain and the single strengthening below.
    auto reply = [](bool oneKey, bool res, uint32_t crit) {
        if (oneKey) {
            equip::NewEquipAutoEnhance m;
            m.set_itemid(31), m.set_res(res), m.set_critnum(crit);
            return loopservers::protoCommand(m);
        }
        equip::NewEquipEnhance m;
        m.set_itemid(31), m.set_res(res), m.set_critnum(crit);
        return loopservers::protoCommand(m);
    };
    const size_t labelsBefore = ownLabels(panel).size();
    ASSERT_TRUE(deliver(reply(true, true, 0)));
    std::vector<engine::LabelTTF*> labels = ownLabels(panel);
    ASSERT_EQ(labels.size(), labelsBefore + 1);
    // (10 + 9 x 2) - (10 + 4 x 2) = 10
    EXPECT_EQ(labels.back()->getString(), "攻击+10");

    struct Case {
        const char* name;
        bool res;
        uint32_t crit;
        size_t nodes;
        const char* critText;  // null: none
    };
    // A successful reply adds one effect node whatever the multiple is, and the multiple decides
    // whether that node carries the critical text. A refusal adds no node at all.
    const Case cases[] = {
        {"critical 3", true, 3, 1, "暴击X3"},
        {"plain", true, 0, 1, nullptr},
        {"refused", false, 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = childrenOf<AnimateNode>(panel);
        ASSERT_TRUE(deliver(reply(false, c.res, c.crit)));
        ASSERT_EQ(childrenOf<AnimateNode>(panel), before + c.nodes);
        if (c.critText != nullptr) {
            // The effect node is the child added last, so the last child is the one this reply
            // created and not one from an earlier case.
            AnimateNode* node = dynamic_cast<AnimateNode*>(panel->getChildren().back());
            ASSERT_NE(node, nullptr);
            EXPECT_EQ(text(node->getChildByTag(NewEquipStrengthPanel::kCritLabelTag)), c.critText);
        }
    }
}

// The one-key gain over hostile growths: both values are the store's
// bounded figures and their difference is taken wide, so a gain past int32
// shows int32's bound. From level 4 (factor 0) to level 9 (factor 9).
TEST_F(NewEquipScreens, OneKeyGainOverHostileGrowths) {
    loadTable(tbx::itemlistNewEquipUpgrade(), R"(
        datas { tbxid: 10004 factor: 0 } datas { tbxid: 10005 NE_item: "9999,1" }
        datas { tbxid: 10009 factor: 9 } datas { tbxid: 10010 NE_item: "9999,1" })");
    loadCards({CardTest::Card{kCardA, 101}});
    setTeams({team(0, {kCardA, 0, 0, 0})});
    logInWith("thisid=31 baseid=810 owner=1001 level=4", {{31, 0, 0, 0}});
    auto* panel = open<NewEquipStrengthPanel>();
    ASSERT_NE(panel, nullptr);
    panel->setThisId(31);
    panel->updateBaseInfo();
    // Stores level 4 once for all the growths below. The piece then stays at level 9, so each case
    // replays the same step with another growth.
    panel->clickOneKey();
    ASSERT_EQ(panel->levelBeforeOneKey(), 4);
    ASSERT_TRUE(deliver(loopservers::newEquipPiecesCommand("thisid=31 baseid=810 owner=1001 level=9")));
    // The prefix "攻击+" is fixed, so a loss reads "+-27". With growth 1e10 the value before is 10,
    // because factor 0 removes the growth, and the value after is held at 2147483647, so the gain
    // is 2147483637. With infinity the value before is 0 instead of 10, so the whole of 2147483647
    // is shown.
    const struct {
        float growth;
        const char* text;
    } cases[] = {
        {-3.0f, "攻击+-27"},  // 10 + 9 x -3 less 10
        {std::nanf(""), "攻击+0"},
        {HUGE_VALF, "攻击+2147483647"},  // before: 10 + 0 x inf is NaN, 0
        {-HUGE_VALF, "攻击+-2147483648"},
        {1e10f, "攻击+2147483637"},
        {-1e10f, "攻击+-2147483648"},  // int32's bottom less 10, clamped
        {2147483648.0f, "攻击+2147483637"},
        {9223372036854775808.0f, "攻击+2147483637"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.growth);
        // The growth is set on the loaded row as a float instead of being written into a table
        // text, so NaN and both infinities reach the calculation exactly as given.
        ZovTest::editRow(tbx::itemlistNewEquip(), 810,
                         [&](pb::itemlistNewEquip_NewEquip& row) { row.set_ne_atkgrowth(c.growth); });
        panel->playPropChangeAni();
        ASSERT_FALSE(ownLabels(panel).empty());
        EXPECT_EQ(ownLabels(panel).back()->getString(), c.text);
    }
}

// The strengthening panel's swipe over the hero's pieces.
TEST_F(NewEquipScreens, StrengthSwipesBetweenTheHerosPieces) {
    loadCards({CardTest::Card{kCardA, 101}});
    setTeams({team(0, {kCardA, 0, 0, 0})});
    logInWith("thisid=31 baseid=810 owner=1001\nthisid=33 baseid=830 owner=1001", {{31, 0, 33, 0}});
    store()->setHeroIndex(0);
    auto* panel = open<NewEquipStrengthPanel>();
    ASSERT_NE(panel, nullptr);
    // The hero's set is 31, empty, 33, empty. Starting from 33, a swipe to the right goes back to
    // the nearest piece before it and has to step over the empty slot 1.
    panel->setThisId(33);
    panel->updateBaseInfo();
    engine::Node* layer = panel->getMember("moveLayer");
    ASSERT_NE(layer, nullptr);
    const engine::Vec2 home = layer->getPosition();
    touchSwipe(panel, home, 150);
    EXPECT_EQ(panel->getThisId(), 31u) << "the second piece shows the first";
    EXPECT_EQ(running(panel), "left");
    // Piece 31 is the first, so the same swipe again finds nothing before it: the piece stays,
    // "clash" plays and the layer returns to where it started.
    touchSwipe(panel, home, 150);
    EXPECT_EQ(panel->getThisId(), 31u);
    EXPECT_EQ(running(panel), "clash");
    EXPECT_EQ(layer->getPosition().x, home.x);
}

// Refining: the star table, the refine view and the highest-star view, the
// request and the replies' toasts.
TEST_F(NewEquipScreens, RefineViewsRequestAndReplies) {
    // The key is the base id times 100 plus the star to be reached, so a piece of base 810 at star
    // 0 pays the cost of row 81001. The three rows are also the three lines of the star table on
    // the panel.
    loadTable(tbx::itemlistNewEquipJingLian(), R"(
        datas { tbxid: 81001 cost: "900,2;9999,50" des: "一星" }
        datas { tbxid: 81002 cost: "900,3" des: "二星" }
        datas { tbxid: 81003 cost: "900,4" des: "三星" })");
    // The piece's quality (level 3) has a text colour and an outline.
    loadTable(tbx::itemlistquality(),
              R"(datas { tbxid: 3 txtColour: "80:191:232" miaoBianColour: "0:27:54" })");
    // The quality row holds a text colour and an outline colour. The expected colour is the first,
    // so a name drawn with the outline's 0/27/54 fails.
    const engine::Color3B qualityText(80, 191, 232);
    // The three names take the text colour only, never the outline.
    const auto nameInTextColour = [&](NewEquipRefinePanel* shown, const char* member) {
        // Returns an assertion result instead of a bool, so that a failure names the member and
        // shows its text. The label has to be of the TTF class, because the outline can be asked
        // of that class.
        auto* label = dynamic_cast<engine::LabelTTF*>(shown->getMember(member));
        if (label == nullptr) {
            return ::testing::AssertionFailure() << member << " is no TTF label";
        }
        if (label->getString() != "破军枪" || !sameColour(label, qualityText) || label->isStrokeEnabled()) {
            return ::testing::AssertionFailure() << member << " " << label->getString();
        }
        return ::testing::AssertionSuccess();
    };
    loadCards({CardTest::Card{kCardA, 101}});
    setTeams({team(0, {kCardA, 0, 0, 0})});
    logInWith("thisid=31 baseid=810 owner=1001 star=0\nthisid=71 baseid=900 num=2", {{31, 0, 0, 0}});
    auto* panel = open<NewEquipRefinePanel>();
    ASSERT_NE(panel, nullptr);
    panel->setThisId(31);
    panel->updataBaseInfo();
    EXPECT_EQ(store()->getRefineCardId(), 31u);
    ASSERT_NE(panel->getTableView(), nullptr);
    EXPECT_EQ(panel->numberOfCellsInTableView(panel->getTableView()), 3u);
    EXPECT_TRUE(panel->getMember("refinenode")->isVisible());
    EXPECT_EQ(text(panel->getMember("materallabel1")), "2/2");
    EXPECT_EQ(text(panel->getMember("materallabel2")), "5000/50");
    EXPECT_EQ(text(panel->getMember("heroname1")), "赵云");
    EXPECT_TRUE(nameInTextColour(panel, "name1"));
    EXPECT_TRUE(nameInTextColour(panel, "name2"));
    ASSERT_NE(panel->equipCell(1), nullptr);
    EXPECT_EQ(text(panel->equipCell(1)->getMember("starlevel")), "1") << "the next star";

    auto* line = kept(ZovGuiManager::createPanelOnly<NewEquipRefineCell>());
    ASSERT_NE(line, nullptr);
    // The arguments are the row's index, the piece's base id and its star. Index 0 stands for star
    // 1, which a piece at star 1 has reached, so the line is green; index 1 stands for star 2 and
    // is grey.
    line->updateCell(0, 810, 1);
    EXPECT_EQ(text(line->getMember("_tip")), "一星");
    EXPECT_TRUE(sameColour(line->getMember("_tip"), kGreen));
    line->updateCell(1, 810, 1);
    EXPECT_EQ(text(line->getMember("startlevel")), "2");
    EXPECT_TRUE(sameColour(line->getMember("_tip"), kGrey));

    // A material button opens the material pop-up centred in the panel, on
    // that material; a second button reuses it.
    struct Material {
        int tag;
        unsigned item;
    };
    // Holds the pop-up of the button before, so that each further button can be checked to show
    // the same object. Tag 7 belongs to no material: the pop-up still opens, on item 0 with a
    // count of 0, and the tap on button 1 after it shows that the count is read anew.
    MonEvoMaterialInfo* info = nullptr;
    for (const Material m : {Material{1, 900}, Material{2, 9999}, Material{7, 0}}) {
        SCOPED_TRACE(m.tag);
        panel->clickMateral(m.tag);
        auto* shown = ZovGuiManager::getPanel<MonEvoMaterialInfo>();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->getParent(), panel);
        EXPECT_EQ(shown->getItemId(), m.item);
        EXPECT_TRUE(info == nullptr || info == shown) << "reused";
        info = shown;
    }
    EXPECT_EQ(text(info->getMember("ownNum")), "0");
    panel->clickMateral(1);
    EXPECT_EQ(text(info->getMember("ownNum")), "2") << "the first material's count in the bag";
    // The pop-up was added to the panel as a child, so it is taken off before the panel is used
    // further.
    info->removeFromParent();

    panel->clickRefine();
    EXPECT_EQ(sent("equip.NewEquipRefine").size(), 1u);
    auto refine = [](uint32_t ret) {
        equip::NewEquipRefine m;
        m.set_objid(31), m.set_ret(ret);
        return loopservers::protoCommand(m);
    };
    struct Case {
        uint32_t ret;
        const char* toast;  // null: none
    };
    // Codes 1 and 2 each have their own text, and a code without one must stay silent. The toasts
    // are cleared before each reply, so the comparison is with the complete list and an extra
    // toast fails as well.
    const Case cases[] = {{1, "主公您的材料不足"}, {2, "主公装备已经精炼到最高等级了"}, {3, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ret);
        notifymanager::instance()->clear();
        ASSERT_TRUE(deliver(refine(c.ret)));
        std::vector<std::string> toasts;
        for (const notifymanager::MessageInfo& toast : notifymanager::instance()->waiting()) {
            toasts.push_back(toast.text);
        }
        EXPECT_EQ(toasts,
                  c.toast != nullptr ? std::vector<std::string>{c.toast} : std::vector<std::string>{});
    }

    // Star 3 is the last row of the star table. The panel changes to its highest-star view: the
    // third cell stands alone, and the cost layer and the button are hidden. clickRefine is called
    // directly afterwards, so the refusal is tested apart from the hidden button.
    ASSERT_TRUE(deliver(loopservers::newEquipPiecesCommand("thisid=31 baseid=810 owner=1001 star=3")));
    panel->updataBaseInfo();
    EXPECT_TRUE(panel->getMember("maxlevelnode")->isVisible());
    EXPECT_FALSE(panel->getMember("refinebtn")->isVisible());
    EXPECT_FALSE(panel->getMember("costlayer")->isVisible());
    ASSERT_NE(panel->equipCell(2), nullptr);
    EXPECT_TRUE(panel->equipCell(2)->isVisible());
    EXPECT_FALSE(panel->equipCell(1)->isVisible());
    EXPECT_FALSE(panel->getMember("refinenode")->isVisible()) << "one cell: the refine view's two go with it";
    EXPECT_TRUE(nameInTextColour(panel, "name3"));
    notifymanager::instance()->clear();
    panel->clickRefine();
    EXPECT_EQ(sent("equip.NewEquipRefine").size(), 1u) << "nothing sent at the highest star";
    ASSERT_FALSE(notifymanager::instance()->waiting().empty());
    EXPECT_EQ(notifymanager::instance()->waiting().back().text, "已强化至最大等级");
    // This class's SetUp does not load the quality table, so it is emptied here to keep these
    // colours out of the tests that follow.
    loadTable(tbx::itemlistquality(), "");
}

// The material sources: a material a solo stage drops shows its source
// button and its icon takes no touch; one that none drops hides the button
// and its icon takes the touch and the long touch. A redraw after the drops
// change follows them.
TEST_F(NewEquipScreens, RefineMaterialsWithStagesShowTheirSourceButton) {
    loadTable(tbx::itemlistNewEquipJingLian(), R"(datas { tbxid: 81001 cost: "900,2;9999,50" des: "一星" })");
    loadCards({CardTest::Card{kCardA, 101}});
    setTeams({team(0, {kCardA, 0, 0, 0})});
    logInWith("thisid=31 baseid=810 owner=1001 star=0\nthisid=71 baseid=900 num=2", {{31, 0, 0, 0}});
    struct Case {
        const char* drops;   // the solo stage's rewardInfo
        bool first, second;  // the material that the stage drops
    };
    // The refining cost lists item 900 first and 9999 second, so first and second stand for the
    // two material places. "[9999, 5]" also lists an item that is no material here, and "[5]"
    // lists nothing else, so neither button shows for it.
    const Case cases[] = {{"[900]", true, false}, {"[9999, 5]", false, true}, {"[5]", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drops);
        // A drop is found in two steps: the QianLi_data row names a map, and that map's rewardInfo
        // lists the items. Both tables are replaced whole, so the one stage here is the only
        // source of drops.
        ZovTest::loadWholeTable(tbx::QianLi_data(), "datas { tbxid: 1 MapId: 3001 }");
        ZovTest::loadWholeTable(tbx::mapdata(),
                                std::string("datas { tbxid: 3001 id: 3001 rewardInfo: '") + c.drops + "' }");
        SoloPassData::destroy();  // read again from the tables
        // From the second case on this is the same panel, still registered and already entered.
        // updataBaseInfo must therefore also undo what the case before it set, both on the source
        // buttons and on the icons.
        auto* panel = open<NewEquipRefinePanel>();
        ASSERT_NE(panel, nullptr);
        panel->setThisId(31);
        panel->updataBaseInfo();
        const bool dropped[2] = {c.first, c.second};
        for (int m = 0; m < 2; ++m) {
            SCOPED_TRACE(m);
            EXPECT_EQ(dropped[m], panel->getMember(m == 0 ? "materialbtn1" : "materialbtn2")->isVisible());
            HeroHeader* icon = panel->materialIcon(m);
            ASSERT_NE(icon, nullptr);
            // The button and the icon are opposites: with a source the icon lets the touch go and
            // its own button is hidden, and without one the icon's button is visible and takes
            // long touches.
            EXPECT_EQ(dropped[m], icon->getIsTouchBeginFalse());
            auto* button = dynamic_cast<engine::ControlButton*>(icon->getMember("headerBtnBig"));
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(!dropped[m], button->isVisible()) << "the icon's own button";
            EXPECT_EQ(!dropped[m], button->isLongTouchMode());
        }
    }
    // Drops the stage data read from this test's tables, so that the next user reads its own.
    SoloPassData::destroy();
}

// A combined piece while the list is open shows the obtained popup on the
// top layer; with the list closed nothing shows.
TEST_F(NewEquipScreens, ComposedPieceShowsTheObtainedPopupOnlyWithTheListOpen) {
    configure(loopservers::Config());
    logInRunning();
    engine::Node* top = GuiManager::instance()->getTopUILayer();
    ASSERT_NE(top, nullptr);
    equip::NewEquipCompose reply;
    reply.set_baseid(810), reply.set_res(true);
    // The top layer is shared and may hold other nodes, so popups are counted before and after
    // instead of being expected in a fixed number.
    const size_t before = childrenOf<NewEquipGetPanel>(top);
    ASSERT_TRUE(deliver(loopservers::protoCommand(reply)));
    // The same reply is sent twice, first without the list and then with it. The second time
    // nothing but the open list has changed, apart from the usage it needs.
    EXPECT_EQ(childrenOf<NewEquipGetPanel>(top), before) << "the list is closed";

    store()->setPanelUsage(NEWEQUIP_CHIPS);
    auto* list = open<NewEquipList>();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(deliver(loopservers::protoCommand(reply)));
    ASSERT_EQ(childrenOf<NewEquipGetPanel>(top), before + 1);
    NewEquipGetPanel* popup = nullptr;
    for (engine::Node* child : top->getChildren()) {
        if (auto* p = dynamic_cast<NewEquipGetPanel*>(child)) {
            popup = p;
        }
    }
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getBaseId(), 810u);
    // The popup hangs on the shared top layer and is not among the panels TearDown removes, so the
    // test closes it.
    popup->clickClose();
}

// The tips: buttons by wearing, the star badge, the set rows by the other
// pieces worn, the other player's variant, change on a gone piece, take off.
TEST_F(NewEquipScreens, TipsOfBagAndOtherPlayersPieces) {
    loadCards({CardTest::Card{kCardA, 101}, CardTest::Card{kCardB, 102}});
    setTeams({team(0, {kCardA, kCardB, 0, 0})});
    logInWith(R"(
        thisid=31 baseid=810 owner=1001 star=2
        thisid=32 baseid=820 owner=1001
        thisid=33 baseid=830 owner=1001
        thisid=34 baseid=843 owner=1001
        thisid=41 baseid=810 owner=1002
        thisid=42 baseid=820 owner=1002
        thisid=51 baseid=810
    )",
              {{31, 32, 33, 34}, {41, 42, 0, 0}});
    // The tips need a parent of their own, because the take-off step is judged by their leaving
    // it. The holder is kept by the fixture and the tips are its child.
    engine::Node* holder = kept(engine::Node::create());
    auto* tips = ZovGuiManager::createPanelOnly<NewEquipInfoPanel>();
    ASSERT_NE(tips, nullptr);
    holder->addChild(tips);
    struct Case {
        const char* name;
        uint64_t id;
        bool enabled;
        bool star;
        int greenRows;
    };
    // The rows count the other pieces of the set worn by the same hero, not the piece itself.
    // Piece 41 has 42 beside it, so one row is green; piece 31 has three beside it, so all three
    // are; piece 51 is worn by nobody, so none is and both buttons are disabled.
    const Case cases[] = {
        {"unworn, star 0", 51, false, false, 0},
        {"one other of the set", 41, true, false, 1},
        {"three others", 31, true, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new panel, so the buttons, the star badge and the row colours come from
        // this piece alone.
        auto* fresh = kept(ZovGuiManager::createPanelOnly<NewEquipInfoPanel>());
        ASSERT_NE(fresh, nullptr);
        fresh->setThisId(c.id);
        fresh->updateBaseInfo();
        EXPECT_EQ(dynamic_cast<engine::Control*>(fresh->getMember("downBtn"))->isEnabled(), c.enabled);
        EXPECT_EQ(dynamic_cast<engine::Control*>(fresh->getMember("changeBtn"))->isEnabled(), c.enabled);
        EXPECT_EQ(fresh->getMember("starnode")->isVisible(), c.star);
        for (int k = 1; k <= NewEquipInfoPanel::kSetRows; ++k) {
            EXPECT_EQ(sameColour(fresh->getMember("attack" + std::to_string(k)), kGreen), k <= c.greenRows)
                << k;
        }
        EXPECT_EQ(text(fresh->getMember("attack1")), "攻击+2");
        EXPECT_EQ(text(fresh->getMember("prop")), "攻击+");
    }

    const zObject* other = Package::instance()->getItemById(41);
    ASSERT_NE(other, nullptr);
    // These overloads take the object itself and the number of other set pieces instead of looking
    // the piece up by id, as is needed for a piece that is not in the player's own bag. The number
    // 2 colours the first two rows, and the second reads row 7003.
    tips->updateBaseInfo(other);
    tips->updateSuitInfo(other, 2);
    for (const char* name : {"downBtn", "changeBtn", "strengthBtn", "downLabel", "changeLabel",
                             "strengthLabel", "m_pRefineNode"}) {
        EXPECT_FALSE(tips->getMember(name)->isVisible()) << name;
    }
    EXPECT_EQ(text(tips->getMember("level")), "0") << "no cap";
    EXPECT_EQ(text(tips->getMember("attack2")), "攻击+3");
    EXPECT_TRUE(sameColour(tips->getMember("attack2"), kGreen));
    // A suit row past int32 shows int32's top, not a wrapped negative figure.
    loadTable(tbx::itemlistNewEquipGroup(), R"(datas { tbxid: 7003 NE_atk: 4294967295 })");
    tips->updateSuitInfo(other, 2);
    EXPECT_EQ(text(tips->getMember("attack2")), "攻击+2147483647");

    // Change on a piece that has left the bag keeps the tips; take off closes them.
    tips->retain();  // outlives its removal below
    // Id 99 is in no bag. The id to replace is still stored, but the tips stay under their holder,
    // so a change that cannot go on does not close them.
    tips->setThisId(99);
    tips->clickChange();
    EXPECT_EQ(store()->getOriEquipId(), 99u);
    EXPECT_EQ(tips->getParent(), holder);
    tips->setThisId(31);
    tips->clickDown();
    EXPECT_EQ(tips->getParent(), nullptr);
    const std::vector<loopservers::Bytes> unwears = sent("equip.NewEquipUnwear");
    ASSERT_EQ(unwears.size(), 1u);
    // The whole message is one field: 0x08 is the protobuf tag of field 1 as a varint, and 31 is
    // the id of the piece taken off. Comparing the raw bytes also shows that nothing else is sent.
    EXPECT_EQ(unwears[0], (loopservers::Bytes{0x08, 31}));
    tips->release();
}

// Another player's hero: its new-equipment button shows the tips of the
// piece in that position on the top layer, its set rows coloured by the
// other pieces of the set the card wears, without the buttons.
TEST_F(NewEquipScreens, OtherPlayersHeroShowsItsPieceInTheTips) {
    configure(loopservers::Config());
    logInRunning();
    // These pieces are handed straight to the view and are not put in the player's bag, and no
    // card 5555 is loaded. The tips must therefore be filled from the objects alone.
    std::vector<msg::t_Object> worn(3);
    const uint32_t bases[3] = {810, 820, 845};  // 845 is of no set
    for (size_t i = 0; i < worn.size(); ++i) {
        worn[i].set_thisid(900 + i), worn[i].set_baseid(bases[i]), worn[i].set_num(1);
        worn[i].set_ne_ownerid(5555), worn[i].set_newequiplv(40);
    }
    auto* view = kept(ZovGuiManager::createPanelOnly<ViewHero>());
    ASSERT_NE(view, nullptr);
    // The positions here count from 0 and are matched by the piece's own slot, not by its index in
    // the list: 810 and 845 belong to slot 0 and 820 to slot 1. The list has three entries, yet
    // position 3 has no piece and opens nothing.
    view->showNewEquipTips(worn, 3);
    EXPECT_EQ(ZovGuiManager::getPanel<NewEquipInfoPanel>(), nullptr) << "nothing worn in position 3";
    view->showNewEquipTips(worn, 1);
    auto* tips = ZovGuiManager::getPanel<NewEquipInfoPanel>();
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(tips->getParent(), GuiManager::instance()->getTopUILayer());
    EXPECT_EQ(text(tips->getMember("level")), "40");
    EXPECT_EQ(text(tips->getMember("prop")), "防御+");
    EXPECT_FALSE(tips->getMember("strengthBtn")->isVisible());
    // Of the two other pieces only 810 is in set 7, because 845 has no NE_group. One other piece
    // colours the first row and leaves the second, which would need two.
    EXPECT_TRUE(sameColour(tips->getMember("attack1"), kGreen)) << "one other piece of set 7";
    EXPECT_FALSE(sameColour(tips->getMember("attack2"), kGreen));
    // The tips were added to the shared top layer, so they are closed here instead of being left
    // for the next test.
    tips->clickClose();
}

}  // namespace
