// The card list and the card bag's screens in a session against the loopback
// gateway, over their fixture layouts: the rows each bag function draws, the
// taps and what they send (2005, 2007, 2027 and the returns preview, checked
// at the gateway), the long press, the entry animation and the kept offset,
// the sort chooser, the sale chooser with its switches and back, the sale
// confirmation and the one-key marks, the rebirth chooser and the bag
// expansion with its reply 2008.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "CCCheckBox.h"
#include "CardReplies.h"
#include "CardTeamManager.h"
#include "ChoosePasscellInLayer.h"
#include "Classes/app/PropertyRoadFixture.h"
#include "Classes/main/RecordingMainPanels.h"
#include "Classes/ui/RecordingGuiManager.h"
#include "ConfirmSellPanel.h"
#include "HeroInfoPanel.h"
#include "HeroRebornPanel.h"
#include "HeroSellPanel.h"
#include "LabelDrawing.h"
#include "MonsterBag.h"
#include "MonsterBagLayer.h"
#include "MonsterCardManager.h"
#include "MonsterCell.h"
#include "MonsterGrid.h"
#include "OneKeySellPanel.h"
#include "PurchaseBag.h"
#include "RebornTipPanel.h"
#include "RecoverComfirm.h"
#include "RecoverMayGet.h"
#include "SceneMainCharacter.h"
#include "SortRule.h"
#include "StringUtil.h"
#include "TableCatalogue.h"
#include "TopUILayerBase.h"
#include "ZovGuiManager.h"
#include "ZovScene.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/labels/LabelTTF.h"
#include "engine/nodes/Scene.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ControlButton.h"
#include "itemlistquality.pb.h"
#include "notifymanager.h"
#include "support/TableLoad.h"
#include "unitdata.pb.h"
#include "unitquality.pb.h"
#include "unitupgrade.pb.h"

namespace {

// A null node counts as not shown, so a member that getMember can't find passes an
// EXPECT_FALSE(shown(...)) just as a hidden one does. Where the member's existence matters, assert
// the pointer separately.
bool shown(engine::Node* node) {
    return node != nullptr && node->isVisible();
}

// What a node and everything under it show, one line a node in child order;
// of a hidden node only that it is hidden.
void drawLook(const engine::Node* node, const std::string& path, std::string& look) {
    // snprintf cuts at 512 bytes, so a very long path loses the end of its line instead of
    // overrunning the buffer. Positions, scales and rotation are printed to two decimals, so a
    // smaller difference does not show up as a changed look.
    char line[512];
    // The early return leaves out the hidden node's own values and its whole subtree. A reused row
    // may keep stale stars or texts of its former card under a hidden node, and these must not
    // count as a difference.
    if (!node->isVisible()) {
        look += path + " " + typeid(*node).name() + " hidden\n";
        return;
    }
    const engine::Vec2& at = node->getPosition();
    std::snprintf(line, sizeof line,
                  "%s %s tag=%d shown=%d at=%.2f,%.2f z=%d scale=%.2f,%.2f rot=%.2f a=%u rgb=%u,%u,%u",
                  path.c_str(), typeid(*node).name(), node->getTag(), node->isVisible() ? 1 : 0, at.x, at.y,
                  node->getZOrder(), node->getScaleX(), node->getScaleY(), node->getRotation(),
                  static_cast<unsigned>(node->getOpacity()), static_cast<unsigned>(node->getColor().r),
                  static_cast<unsigned>(node->getColor().g), static_cast<unsigned>(node->getColor().b));
    look += line;
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(node)) {
        // A label draws into a texture of its own; its text stands for it.
        const void* texture =
            dynamic_cast<const engine::LabelTTF*>(node) == nullptr ? sprite->getTexture() : nullptr;
        // The rect is printed for labels too; just the texture is replaced by null there. For
        // other sprites the texture is compared by address, so two rows match when they share the
        // very same texture object, not merely equal pixels.
        const engine::Rect& rect = sprite->getTextureRect();
        std::snprintf(line, sizeof line, " texture=%p rect=%.1f,%.1f,%.1f,%.1f", texture, rect.origin.x,
                      rect.origin.y, rect.size.width, rect.size.height);
        look += line;
    }
    look += " text=" + ui::textOf(node) + "\n";
    int i = 0;
    for (const engine::Node* child : node->getChildren()) {
        // The path is built from child indices: "/0/2" is the third child of the root's first
        // child, and the root's own path is empty. Child order is therefore part of the look, and
        // two trees with the same nodes in another order differ.
        drawLook(child, path + "/" + std::to_string(i++), look);
    }
}

std::string lookOf(const engine::Node* node) {
    std::string look;
    if (node != nullptr) {
        drawLook(node, "", look);
    }
    return look;
}

// The lines where two looks differ ("-" the expected, "+" the other), or "".
std::string lookDiff(const std::string& expected, const std::string& actual) {
    // Lines are paired by position, not matched up. One additional node in either look shifts the
    // lines after it, so the first pair reported is the one to read. When one look is shorter, its
    // missing lines are compared as empty strings.
    const std::vector<std::string> want = StringUtil::split(expected, "\n");
    const std::vector<std::string> got = StringUtil::split(actual, "\n");
    std::string diff;
    for (size_t i = 0; i < std::max(want.size(), got.size()); ++i) {
        const std::string a = i < want.size() ? want[i] : std::string();
        const std::string b = i < got.size() ? got[i] : std::string();
        if (a != b) {
            diff += "- " + a + "\n+ " + b + "\n";
        }
    }
    return diff;
}

// Returns the waiting texts of one type but empties the whole queue, messages of other types
// included. Asking for a second type straight after gives an empty list, so each check gets one
// call, and a caller clears the queue before the action it wants to observe.
std::vector<std::string> toasts(notifymanager::eNotifyType type) {
    std::vector<std::string> texts;
    for (const notifymanager::MessageInfo& info : notifymanager::instance()->waiting()) {
        if (info.type == type) {
            texts.push_back(info.text);
        }
    }
    notifymanager::instance()->clear();
    return texts;
}

// Makes the sender for a button handler. The tests hand it to callbacks that choose their action
// by the sender's tag, so a bare node with the right tag does the work of the real control.
engine::Node* pressOn(int tag) {
    engine::Node* button = engine::Node::create();
    button->setTag(tag);
    return button;
}

// A host that notes what its list tells it.
struct Host : MonsterBagLayerDelegate {
    // Card id and row index of each reported tap, in order. The id is 0 when the row shows no
    // card, as in the line-up editor's empty heads.
    std::vector<std::pair<uint64_t, int>> taps;
    // Both picture names and the flag joined by single spaces. Two empty names with a true flag
    // give "  1", two spaces and the digit, which the sort test relies on.
    std::vector<std::string> headers;
    void bagTouchedIndex(uint64_t id, int index) override { taps.emplace_back(id, index); }
    void updateBtnView(const std::string& normal, const std::string& light, bool flag) override {
        headers.push_back(normal + " " + light + (flag ? " 1" : " 0"));
    }
};

// Frame and design alike, 640 x 960, while it lives (the earlier sizes come
// back after): a design point is a frame pixel with y turned over. Its taps
// go in through the engine's dispatcher, as a finger's do.
class FingerFrame {
  public:
    // The old sizes and policy are read in the initialiser list, before the body overwrites them.
    // Reading them in the body after the setters would save 640 x 960 as the size to restore.
    FingerFrame()
        : _view(engine::Director::getInstance()->getOpenGLView()),
          _frame(_view->getFrameSize()),
          _design(_view->getDesignResolutionSize()),
          _policy(_view->getResolutionPolicy()) {
        _view->setFrameSize(640, 960);
        _view->setDesignResolutionSize(640, 960, engine::ResolutionPolicy::SHOW_ALL);
    }
    ~FingerFrame() {
        _view->setFrameSize(_frame.width, _frame.height);
        _view->setDesignResolutionSize(_design.width, _design.height, _policy);
    }
    // A copy would restore the sizes a second time when it went out of scope, possibly while the
    // first frame was still in use.
    FingerFrame(const FingerFrame&) = delete;
    FingerFrame& operator=(const FingerFrame&) = delete;

    void tap(const engine::Vec2& design) {
        engine::TouchDispatcher* touches = engine::TouchDispatcher::getInstance();
        // Touch coordinates count y down from the top, design coordinates up from the bottom: a
        // design y of 900 goes in as 60. Both calls use the same touch id and the same point, so
        // there is no movement in between that could turn the tap into a scroll.
        touches->handleTouchBegan(0, design.x, 960.0f - design.y);
        touches->handleTouchEnded(0, design.x, 960.0f - design.y);
    }

  private:
    // Must stay the first member. Members are initialised in the order of their declaration, and
    // the three below are read through this pointer.
    engine::GLView* _view;
    engine::Size _frame;
    engine::Size _design;
    engine::ResolutionPolicy _policy;
};

// Heroes: 101 quality 1 (pieces "7-12"), 102 quality 2 (no '-'), 103 quality 3,
// 104 quality 1 and development material; plan 1 of returns and experience.
const char* const kHeroes = R"(
    datas { tbxid: 101 id: 101 name: "张角" quality: 1 artRes: "hero101" levelExpPlan: 1 hireReturnItems: "7-12" canBeTrainPart: 1 }
    datas { tbxid: 102 id: 102 name: "华雄" quality: 2 artRes: "hero102" levelExpPlan: 1 hireReturnItems: "5" canBeTrainPart: 1 }
    datas { tbxid: 103 id: 103 name: "吕布" quality: 3 artRes: "hero103" levelExpPlan: 1 }
    datas { tbxid: 104 id: 104 name: "貂蝉" quality: 1 artRes: "hero104" levelExpPlan: 1 canBeTrainPart: 1 }
)";

// Logs a session in against the loopback gateway with small tables of its own, then lets each test
// fill the card store through cards() and put lists or panels on the running scene. The card
// store, the panel manager and the message queue are singletons, so whatever a test leaves in them
// would reach the next one; SetUp and TearDown both reset them.
class CardBagRoad : public PropertyRoadTest {
  protected:
    // The recording panels must be registered before a panel is created by name: SetUp casts the
    // created GameMainUi to its recording kind and fails if the plain one comes back.
    static void SetUpTestSuite() { setUpSuite(&MainTest::addMainRecordings); }

    void SetUp() override {
        ZovTest::loadWholeTable(tbx::unitdata(), kHeroes);
        // The advancement number takes its colour from row equiplevel / 2 + 1 with integer
        // division: 0 and 1 use row 1, 2 and 3 row 2, 4 and 5 row 3. The fixtures stay within
        // equiplevel 0 to 4, so three rows are enough.
        ZovTest::loadWholeTable(tbx::itemlistquality(), R"(
            datas { tbxid: 1 id: 1 txtColour: "1:2:3" }
            datas { tbxid: 2 id: 2 txtColour: "10:20:30" }
            datas { tbxid: 3 id: 3 txtColour: "40:50:60" }
        )");
        // The two levels that the price checks use, on plan 1: 10001 for level 1 and 10005 for
        // level 5. A sale at level 1 shows 100 and 0; a rebirth from level 5 shows the
        // differences, 900 - 100 = 800 and 400 - 0 = 400.
        ZovTest::loadWholeTable(tbx::unitupgrade(), R"(
            datas { tbxid: 10001 planid: 10001 totalexp: 0 returnmoney: 100 }
            datas { tbxid: 10005 planid: 10005 totalexp: 400 returnmoney: 900 }
        )");
        ZovTest::loadTable(tbx::unitquality(), "");
        PropertyRoadTest::SetUp();
        configure(loopservers::Config());
        logInRunning();
        pumpFor(60);
        engine::Director::getInstance()->mainLoop(0.0f);
        // The sale state lives in the store and outlasts a panel. It also decides what the bag's
        // clickAdd opens, so a leftover true would send the capacity test to the wrong panel.
        MonsterCardManager::instance()->setIsSellState(false);
        _frame = dynamic_cast<MainTest::RecordingGameMainUi*>(
            GuiManager::instance()->createPanel(GameMainUi::msClassTypeName, false));
        // A fatal failure in SetUp keeps gtest from running the test body, so the tests use _frame
        // without checking it again.
        ASSERT_NE(nullptr, _frame);
        // Drops the messages raised while logging in and building the panels, so that a test
        // starts with an empty queue.
        notifymanager::instance()->clear();
    }
    void TearDown() override {
        for (engine::Node* node : _onScene) {
            // Detach first, release second. The release gives back the hold taken in onScene and
            // may be the last one, after which the node must not be touched.
            node->removeFromParent();
            node->release();
        }
        _onScene.clear();
        // The sale warning is added to the top layer and is not among the panel names below, so it
        // has to be cleared here.
        if (TopUILayerBase* top = GuiManager::instance()->getTopUILayer()) {
            top->removeAllChildrenWithCleanup(true);
        }
        // Panels are also known to the manager by name. One left behind would be found by getPanel
        // in the next test and break checks that a panel, such as RecoverMayGet, has not been
        // opened yet.
        static const char* const kPanels[] = {"MonsterBag",      "HeroSellPanel", "HeroRebornPanel",
                                              "SortRule",        "RecoverMayGet", "RebornTipPanel",
                                              "HeroInfoPanel",   "PurchaseBag",   "ConfirmSellPanel",
                                              "OneKeySellPanel", "GameMainUi"};
        removePanels(kPanels);
        MonsterCardManager::instance()->clearSellstate();
        MonsterCardManager::instance()->setIsSellState(false);
        PropertyRoadTest::TearDown();
        // The unary plus turns each captureless lambda into a plain function pointer. Without it
        // the three would have three different types and the braced list could not be deduced. The
        // tables go last, after the panels and the session that read them.
        for (auto* unload : {+[] { ZovTest::loadTable(tbx::unitdata(), ""); },
                             +[] { ZovTest::loadTable(tbx::itemlistquality(), ""); },
                             +[] { ZovTest::loadTable(tbx::unitupgrade(), ""); }}) {
            unload();
        }
    }

    static engine::Node* scene() { return engine::Director::getInstance()->getRunningScene(); }

    // Delivers a whole card list as the server would, replacing the store's cards. The fixture
    // holds one card a line as key=value pairs, and an empty string means no cards. Capacity is
    // separate from the number of cards: the bag ignores it when counting rows, the line-up editor
    // lists capacity + 1.
    bool cards(uint16_t capacity, const std::string& fixture) {
        return deliver(loopservers::cardListCommand(capacity, fixture));
    }
    // A node on the running scene until the test ends.
    template <class T>
    T* onScene(T* node) {
        // Null is passed through so that the caller can assert on the result. The retain keeps the
        // node alive even when the test or the node itself takes it off the scene, and TearDown
        // releases it. A node that already has a parent stays where it is.
        if (node != nullptr) {
            node->retain();
            _onScene.push_back(node);
            if (node->getParent() == nullptr) {
                scene()->addChild(node);
            }
        }
        return node;
    }
    MonsterBagLayer* list(int function, Host& host, float height = 700.0f) {
        // The function number chooses the kind of list. The tests use 2 for the line-up editor, 4
        // for development material, 9 for the card bag and 10 for the sale list; 2 and 4 draw bare
        // heads, 9 and 10 full rows.
        MonsterBagLayer* layer = MonsterBagLayer::createWithHeight(height, function);
        EXPECT_NE(nullptr, layer);
        if (layer != nullptr) {
            // The host is attached before the layer enters the scene. The check above is an EXPECT
            // because an ASSERT can't be used in a function that returns a value; on failure the
            // caller gets null.
            layer->setMyDelegate(&host);
            onScene(layer);
        }
        return layer;
    }
    template <class T>
    T* open() {
        // Creates through the manager by class name, so getPanel finds the same object afterwards.
        // The cast gives null when the manager made another class, and onScene hands that null on.
        auto* panel = dynamic_cast<T*>(GuiManager::instance()->createPanel(T::msClassTypeName, false));
        EXPECT_NE(nullptr, panel);
        return onScene(panel);
    }
    static CCGridViewCell* cellAt(MonsterBagLayer* layer, unsigned idx) {
        // A row scrolled out of sight has no cell, so null is an ordinary answer here and means
        // "not drawn now". Loops over all card indices depend on it, and a test that needs a far
        // row scrolls there first.
        return layer->getGridView() != nullptr ? layer->getGridView()->gridCellAtIndex(idx) : nullptr;
    }
    static MonsterCell* rowAt(MonsterBagLayer* layer, unsigned idx) {
        return MonsterBagLayer::rowOf(cellAt(layer, idx));
    }
    static void tap(MonsterBagLayer* layer, unsigned idx) {
        // Calls the list's grid callback directly, leaving out the touch dispatcher and the
        // scene's routing; FingerFrame::tap goes through both. The cell is not checked for null,
        // so the row must be in sight.
        layer->gridCellTouched(layer->getGridView(), cellAt(layer, idx));
    }
    // The child of that class, or null.
    template <class T>
    static T* childOf(engine::Node* parent) {
        // Looks at direct children only and returns the first match in child order. A panel nested
        // deeper is not found, which lets the tests check whose child a dialog is.
        for (engine::Node* child : parent->getChildren()) {
            if (auto* found = dynamic_cast<T*>(child)) {
                return found;
            }
        }
        return nullptr;
    }
    // Moves scheduled callbacks and actions on by the given time at once, without waiting. The
    // waits for requests at the gateway use pumpFor and pumpUntil instead.
    static void step(float seconds) { engine::Director::getInstance()->getScheduler()->update(seconds); }
    static std::string text(engine::Node* node) { return ui::textOf(node); }

    // Records the screen switches that the panels ask for. The manager creates it in SetUp and
    // TearDown removes it by name; no hold is taken on it here.
    MainTest::RecordingGameMainUi* _frame = nullptr;
    // Each entry stands for one retain to be given back in TearDown. A node put in twice would be
    // retained twice and released twice.
    std::vector<engine::Node*> _onScene;
};

// One hero of each quality from 1 to 3. Heroes 101 and 102 are development material, 103 is not,
// so the same three cards give three rows in the bag and two in the material list.
const char* const kThree =
    "id=1 baseid=101 level=1\n"
    "id=2 baseid=102 level=1\n"
    "id=3 baseid=103 level=1\n";

TEST_F(CardBagRoad, EachBagFunctionListsItsRowsAtItsSize) {
    ASSERT_TRUE(cards(50, kThree));
    Host host;
    MonsterBagLayer* bag = list(9, host);
    ASSERT_NE(nullptr, bag->getGridView());
    // Three rows for three cards, although the capacity is 50: the bag has no rows for free
    // places.
    EXPECT_EQ(3u, bag->numberOfCellsInGird(bag->getGridView()));
    EXPECT_FLOAT_EQ(588.0f, bag->cellSizeForGrid(nullptr).width);
    EXPECT_FLOAT_EQ(142.0f, bag->cellSizeForGrid(nullptr).height);
    EXPECT_FLOAT_EQ(600.0f, bag->getGridView()->getViewSize().width);
    EXPECT_FLOAT_EQ(700.0f, bag->getGridView()->getViewSize().height);
    ASSERT_NE(nullptr, rowAt(bag, 0));
    EXPECT_NE("", text(rowAt(bag, 0)->getMember("nameLabel")));

    // An empty store: the line-up editor still lists capacity + 1 empty heads.
    ASSERT_TRUE(cards(4, ""));
    Host editorHost;
    MonsterBagLayer* editor = list(2, editorHost);
    EXPECT_EQ(5u, editor->numberOfCellsInGird(editor->getGridView()));
    EXPECT_FLOAT_EQ(110.0f, editor->cellSizeForGrid(nullptr).width);
    // Four heads of 110 side by side make the 440.
    EXPECT_FLOAT_EQ(440.0f, editor->getGridView()->getViewSize().width);
    MonsterGrid* head = MonsterBagLayer::headOf(cellAt(editor, 1));
    ASSERT_NE(nullptr, head);
    EXPECT_TRUE(shown(head->getMember("unVisibleLayer")));
    // An empty head still reports its tap, with card id 0 and its own index, so the host can tell
    // an empty place from a card.
    tap(editor, 1);
    ASSERT_EQ(1u, editorHost.taps.size());
    EXPECT_EQ(0u, editorHost.taps[0].first);
    EXPECT_EQ(1, editorHost.taps[0].second);
}

TEST_F(CardBagRoad, TheLineUpEditorKeepsRowZeroForTakingOffAndShowsTheCardsAfterIt) {
    // Capacity and card count are both 3, so all capacity + 1 = 4 rows are accounted for: one
    // empty and three with cards. Row n shows the store's card n - 1.
    ASSERT_TRUE(cards(3, kThree));
    Host host;
    MonsterBagLayer* editor = list(2, host);
    ASSERT_EQ(4u, editor->numberOfCellsInGird(editor->getGridView()));
    const struct {
        unsigned row;
        uint64_t card;
    } rows[] = {{0, 0},
                {1, MonsterCardManager::instance()->getCardByIndex(0)->getThisId()},
                {2, MonsterCardManager::instance()->getCardByIndex(1)->getThisId()},
                {3, MonsterCardManager::instance()->getCardByIndex(2)->getThisId()}};
    for (const auto& r : rows) {
        MonsterGrid* head = MonsterBagLayer::headOf(cellAt(editor, r.row));
        ASSERT_NE(nullptr, head) << r.row;
        EXPECT_EQ(r.card, head->getCardId()) << r.row;
        EXPECT_EQ(r.card == 0, shown(head->getMember("unVisibleLayer"))) << r.row;
    }
}

TEST_F(CardBagRoad, DevelopmentMaterialRowsShowTheirHeadsAndATapMarksUntilTwentyAreMarked) {
    ASSERT_TRUE(cards(50, "id=1 baseid=101 level=1\nid=2 baseid=102 level=1\nid=3 baseid=103 level=1\n"));
    Host host;
    MonsterBagLayer* material = list(4, host);
    ASSERT_EQ(2u, material->numberOfCellsInGird(material->getGridView())) << "103 is no material";
    MonsterGrid* head = MonsterBagLayer::headOf(cellAt(material, 0));
    ASSERT_NE(nullptr, head);
    EXPECT_TRUE(shown(head->getMember("contentLayer")));
    MonsterCard* first = MonsterCardManager::instance()->getCardById(head->getCardId());
    ASSERT_NE(nullptr, first);
    tap(material, 0);
    EXPECT_TRUE(first->getIsUsedDeve());
    ASSERT_EQ(1u, host.taps.size());
    EXPECT_EQ(first->getThisId(), host.taps[0].first);

    // Twenty marked elsewhere: the second row is refused, silently; the
    // first may still be unmarked.
    std::string many;
    // One card more than the limit of twenty, with ids 100 to 120. The loop below marks 100 to 119
    // and leaves 120 as the one card whose tap must be refused.
    for (int i = 0; i < 21; ++i) {
        many += "id=" + std::to_string(100 + i) + " baseid=101 level=1\n";
    }
    ASSERT_TRUE(cards(50, many));
    for (int i = 0; i < 20; ++i) {
        MonsterCardManager::instance()->getCardById(100 + static_cast<uint64_t>(i))->setIsUsedDeve(true);
    }
    Host fullHost;
    MonsterBagLayer* full = list(4, fullHost);
    const unsigned last = full->numberOfCellsInGird(full->getGridView()) - 1;
    // Brings the last row into sight; without this cellAt has no cell to give for it. The offset
    // is set back to the minimum below for the same reason, to reach row 0.
    full->getGridView()->setContentOffset(full->getGridView()->maxContainerOffset());
    MonsterGrid* unmarked = MonsterBagLayer::headOf(cellAt(full, last));
    ASSERT_NE(nullptr, unmarked);
    MonsterCard* spare = MonsterCardManager::instance()->getCardById(unmarked->getCardId());
    ASSERT_NE(nullptr, spare);
    // The row order is the store's, so the test makes sure that the last row really is the
    // unmarked card before relying on a refusal.
    ASSERT_FALSE(spare->getIsUsedDeve());
    tap(full, last);
    EXPECT_FALSE(spare->getIsUsedDeve());
    EXPECT_TRUE(fullHost.taps.empty()) << "a tap that changes nothing is not reported";
    full->getGridView()->setContentOffset(full->getGridView()->minContainerOffset());
    MonsterGrid* marked = MonsterBagLayer::headOf(cellAt(full, 0));
    ASSERT_NE(nullptr, marked);
    tap(full, 0);
    // The limit holds for adding marks. Taking one away at twenty goes through and is reported to
    // the host, since it changes something.
    EXPECT_FALSE(MonsterCardManager::instance()->getCardById(marked->getCardId())->getIsUsedDeve());
    EXPECT_EQ(1u, fullHost.taps.size());
}

TEST_F(CardBagRoad, ARowDrawsItsStarsAdvancementAndSaleBlock) {
    ASSERT_TRUE(cards(50,
                      "id=1 baseid=101 level=1 star=6\n"
                      "id=2 baseid=102 level=1 star=0 equiplevel=3\n"));
    Host host;
    MonsterBagLayer* bag = list(9, host);
    // The list has already drawn both rows and named the missing star picture once. Clearing here
    // and calling updateData again below makes the message checked belong to that one redraw.
    notifymanager::instance()->clear();
    const char* const kStars[] = {"oneStar", "twoStar", "threeStar", "fourStar", "fiveStar"};
    // The store's sort decides which card is in which row, so the branch below goes by the card's
    // stars, not by the row index.
    for (unsigned i = 0; i < 2; ++i) {
        MonsterCell* row = rowAt(bag, i);
        ASSERT_NE(nullptr, row);
        MonsterCard* card = MonsterCardManager::instance()->getCardById(row->getCardId());
        ASSERT_NE(nullptr, card);
        row->updateData(card, kCellBag);
        // Neither card lights the five single stars: zero stars have nothing to show, and six are
        // shown by the tooManyStar picture in their place.
        for (const char* star : kStars) {
            EXPECT_FALSE(shown(row->getMember(star))) << card->getStar() << " " << star;
        }
        if (card->getStar() == 6) {
            EXPECT_TRUE(shown(row->getMember("tooManyStar")));
            const std::vector<std::string> named = toasts(notifymanager::Notify4);
            EXPECT_NE(named.end(), std::find(named.begin(), named.end(), "mix_star6.png"))
                << "the star picture is the store's (not loaded here, so named)";
            EXPECT_FALSE(shown(row->getMember("m_pJinjieNum")));
        } else {
            EXPECT_FALSE(shown(row->getMember("tooManyStar")));
            EXPECT_TRUE(shown(row->getMember("m_pJinjieNum")));
            EXPECT_EQ("+3", text(row->getMember("m_pJinjieNum")));
            auto* label = dynamic_cast<engine::LabelTTF*>(row->getMember("m_pJinjieNum"));
            ASSERT_NE(nullptr, label);
            EXPECT_EQ(10, label->getColor().r) << "row 3 / 2 + 1 of itemlistquality";
            EXPECT_EQ(20, label->getColor().g);
            EXPECT_EQ(30, label->getColor().b);
        }
    }

    // Sale rows: the pieces after the '-', "0" without one; the returns of the level.
    for (const auto& c : {std::make_pair(1u, std::string("12")), std::make_pair(2u, std::string("0"))}) {
        // The same row object is redrawn for both cards and switched from bag to sale drawing.
        // Hero 101 has "7-12", which gives "12"; hero 102 has "5", where no '-' is found, which
        // gives "0". Card 2 coming second also shows that the "12" does not linger.
        MonsterCell* row = rowAt(bag, 0);
        MonsterCard* card = MonsterCardManager::instance()->getCardById(c.first);
        row->updateData(card, kCellSell);
        EXPECT_TRUE(shown(row->getMember("sellLayer")));
        EXPECT_EQ(c.second, text(row->getMember("m_pHeroPiece"))) << c.first;
        EXPECT_EQ("100", text(row->getMember("moneyLabel")));
        EXPECT_EQ("0", text(row->getMember("recruitLabel")));
    }
}

TEST_F(CardBagRoad, AMissingPortraitIsNamedAndTheOldPictureKept) {
    ASSERT_TRUE(cards(50, "id=1 baseid=101 level=1\n"));
    MonsterGrid* head = onScene(ZovGuiManager::createPanelOnly<MonsterGrid>());
    ASSERT_NE(nullptr, head);
    notifymanager::instance()->clear();
    // A head drawn on its own, outside any list. The comparison with a one-element list also shows
    // that nothing but the portrait is reported, and the card id is set even though the picture
    // could not be loaded.
    head->updateData(MonsterCardManager::instance()->getCardById(1), MonsterGrid::kCardRow);
    EXPECT_EQ(std::vector<std::string>{"hero101.png"}, toasts(notifymanager::Notify4));
    EXPECT_EQ(1u, head->getCardId());
}

TEST_F(CardBagRoad, ANewCardsFirstTapSendsOneClearOfItsFlag) {
    ASSERT_TRUE(cards(50, "id=7 baseid=101 level=1 newflag=1\n"));
    Host host;
    MonsterBagLayer* bag = list(9, host);
    MonsterGrid* head = rowAt(bag, 0)->getHeadGrid();
    ASSERT_NE(nullptr, head);
    EXPECT_TRUE(shown(head->getMember("newMonster")));
    tap(bag, 0);
    // The flag and its picture go at the tap itself, before the gateway has been pumped, so the
    // screen does not wait for the server.
    EXPECT_FALSE(MonsterCardManager::instance()->getCardById(7)->getNewflag());
    EXPECT_FALSE(shown(head->getMember("newMonster")));
    ASSERT_TRUE(pumpUntil([this] { return !loopservers::clearNewFlagRequests(*_gateway).empty(); }, 3000));
    tap(bag, 0);
    // The second tap must send nothing. The pause gives a wrong second request time to arrive;
    // counting at once could pass before it got there. Both taps still reach the host.
    pumpFor(100);
    const std::vector<loopservers::CardIdRequest> sent = loopservers::clearNewFlagRequests(*_gateway);
    ASSERT_EQ(1u, sent.size());
    EXPECT_TRUE(sent[0].ok);
    EXPECT_EQ(7u, sent[0].id);
    EXPECT_EQ(18u, sent[0].size);
    EXPECT_EQ(2u, host.taps.size());
}

TEST_F(CardBagRoad, SaleTapsRefuseLineUpAndLockedCardsAndALockedCardDrawnLosesItsMark) {
    ASSERT_TRUE(cards(50,
                      "id=1 baseid=101 level=1 state=1\n"
                      "id=2 baseid=102 level=1 lock=1\n"
                      "id=3 baseid=104 level=1\n"));
    MonsterCardManager* store = MonsterCardManager::instance();
    // Sets a mark that a tap would refuse, to see the drawing remove it. The sale count of 3
    // includes the line-up card and the locked one: they are listed, just not markable.
    store->getCardById(2)->setIsGoingSell(true);
    store->updateSellData();
    ASSERT_EQ(3, store->getSellHeroNum());
    Host host;
    MonsterBagLayer* sale = list(10, host);
    EXPECT_FALSE(store->getCardById(2)->getIsGoingSell()) << "a locked card drawn loses its mark";
    notifymanager::instance()->clear();
    const struct {
        uint64_t card;
        const char* toast;
    } cases[] = {{1, "上阵状态的武将不可以解雇噢~"}, {2, "上锁状态的武将不可以解雇噢~"}, {3, nullptr}};
    for (const auto& c : cases) {
        unsigned row = 0;
        // Finds the row by its card, since the sort decides the order. Past the last row drawn
        // rowAt gives null, which ends the loop and is caught by the assert.
        while (rowAt(sale, row) != nullptr && rowAt(sale, row)->getCardId() != c.card) {
            ++row;
        }
        ASSERT_NE(nullptr, rowAt(sale, row)) << c.card;
        tap(sale, row);
        if (c.toast != nullptr) {
            EXPECT_EQ(std::vector<std::string>{c.toast}, toasts(notifymanager::Notify2));
            EXPECT_FALSE(store->getCardById(c.card)->getIsGoingSell());
        } else {
            EXPECT_TRUE(toasts(notifymanager::Notify2).empty());
            EXPECT_TRUE(store->getCardById(c.card)->getIsGoingSell());
            EXPECT_TRUE(rowAt(sale, row)->isSelect());
        }
    }
    // One tap for three cards: a refused tap shows its message but is not passed to the host.
    ASSERT_EQ(1u, host.taps.size());
    EXPECT_EQ(3u, host.taps[0].first);
}

// A finger on a row's head, through the engine's dispatcher and the scene's
// routing, which offers a touch to the deepest node first: the head and its
// row-sized button leave it to the list's grid, which reports the tap. A
// development material's head (the whole row of a narrow list) is ticked;
// the card bag's row is opened from its portrait.
TEST_F(CardBagRoad, AFingerOnARowsHeadReachesTheListThroughTheScenesRouting) {
    ASSERT_TRUE(cards(50, "id=1 baseid=101 level=1\nid=2 baseid=102 level=1\n"));
    // The routing under test belongs to ZovScene, so the test stops here if another kind of scene
    // is running.
    ASSERT_NE(nullptr, dynamic_cast<ZovScene*>(scene()));
    FingerFrame frame;
    for (const int function : {4, 9}) {
        SCOPED_TRACE(function);
        Host host;
        MonsterBagLayer* layer = list(function, host);
        // Puts the list on the 640 x 960 frame. It hangs down from y = 900, 700 high, and a bag
        // list 600 wide runs from x = 20 to 620, so the first row lies where a touch can land.
        layer->setPosition(20.0f, 900.0f);
        CCGridViewCell* cell = cellAt(layer, 0);
        ASSERT_NE(nullptr, cell);
        MonsterCell* row = MonsterBagLayer::rowOf(cell);
        // The two functions nest differently: the bag's cell holds a MonsterCell with a head
        // inside it, while the material list's cell holds the head alone and rowOf gives null.
        MonsterGrid* head = row != nullptr ? row->getHeadGrid() : MonsterBagLayer::headOf(cell);
        ASSERT_NE(nullptr, head);
        MonsterCard* card = MonsterCardManager::instance()->getCardById(head->getCardId());
        ASSERT_NE(nullptr, card);
        engine::Node* button = head->getMember("buttonLong");
        ASSERT_NE(nullptr, button);
        ASSERT_TRUE(button->isVisible());
        // The button's centre: the portrait's middle in both kinds of row.
        frame.tap(button->convertToWorldSpace(
            engine::Vec2(button->getContentSize().width * 0.5f, button->getContentSize().height * 0.5f)));
        ASSERT_EQ(1u, host.taps.size()) << "the tap reaches the list";
        EXPECT_EQ(card->getThisId(), host.taps[0].first);
        EXPECT_EQ(0, host.taps[0].second);
        EXPECT_EQ(function == 4, card->getIsUsedDeve()) << "a material is ticked, a bag card is not";
        // The same cards are listed again in the next round, which expects an unticked card. A
        // tick left over from function 4 would fail it.
        card->setIsUsedDeve(false);
    }
}

// A host's list lies over its placeholder, whose place is the list's top
// left: the grid hangs from there (not a list's height lower, under the
// bag), so its first row is on the bag, where a finger on its name opens the
// card's details.
TEST_F(CardBagRoad, TheBagsListHangsFromItsPlaceholderAndItsFirstRowTakesAFinger) {
    ASSERT_TRUE(cards(50, kThree));
    FingerFrame frame;
    MonsterBag* bag = open<MonsterBag>();
    ASSERT_NE(nullptr, bag);
    engine::Node* place = bag->getMember("adjustLayer");
    ASSERT_NE(nullptr, place);
    ASSERT_NE(nullptr, bag->getBagLayer());
    CCGridView* grid = bag->getBagLayer()->getGridView();
    ASSERT_NE(nullptr, grid);
    const float height = grid->getViewSize().height;
    ASSERT_FLOAT_EQ(place->getContentSize().height, height);
    // A node's position is given in its parent's coordinates, so it is converted through the
    // parent. The grid's own origin below is converted through the grid, and is its lower left
    // corner, hence the height taken off the top.
    const engine::Vec2 top = place->getParent()->convertToWorldSpace(place->getPosition());
    const engine::Vec2 bottom = grid->convertToWorldSpace(engine::Vec2(0.0f, 0.0f));
    EXPECT_FLOAT_EQ(top.x, bottom.x);
    EXPECT_FLOAT_EQ(top.y - height, bottom.y);
    const engine::Vec2 bagOrigin = bag->convertToWorldSpace(engine::Vec2(0.0f, 0.0f));
    EXPECT_GE(bottom.y, bagOrigin.y) << "the list is on the bag";
    EXPECT_LE(top.y, bagOrigin.y + bag->getContentSize().height);

    MonsterCell* row = rowAt(bag->getBagLayer(), 0);
    ASSERT_NE(nullptr, row);
    engine::Node* name = row->getMember("nameLabel");
    ASSERT_NE(nullptr, name);
    // Opening the bag may have made calls of its own; the comparison below is with the complete
    // list of calls.
    _frame->clearCalls();
    frame.tap(name->convertToWorldSpace(
        engine::Vec2(name->getContentSize().width * 0.5f, name->getContentSize().height * 0.5f)));
    // A tap passes 1 as the last value. The held press on the portrait opens the same panel with
    // 0.
    EXPECT_EQ(std::vector<std::string>{"mainUISwitchToWithName HeroInfoPanel 1"}, _frame->getCalls());
}

TEST_F(CardBagRoad, AHeldPressOfOneSecondOnTheHeadOpensTheHeroDetails) {
    ASSERT_TRUE(cards(50, "id=5 baseid=101 level=1\n"));
    Host host;
    MonsterBagLayer* bag = list(9, host);
    MonsterCell* row = rowAt(bag, 0);
    ASSERT_NE(nullptr, row);
    engine::Node* avatar = row->getMember("avatarSp");
    ASSERT_NE(nullptr, avatar);
    // The portrait's position is in the row's coordinates; five points up and right of it is still
    // on the picture.
    const engine::Vec2 inside = row->convertToWorldSpace(avatar->getPosition() + engine::Vec2(5.0f, 5.0f));
    engine::Touch* touch = engine::Touch::create(0, inside);
    // Just under the limit and exactly on it. At 0.9 s the press is still waiting and the release
    // must open nothing; at 1.0 s the details open while the finger is still down.
    for (const float held : {0.9f, 1.0f}) {
        _frame->clearCalls();
        bag->gridCellTouchHighlight(bag->getGridView(), cellAt(bag, 0), touch);
        EXPECT_TRUE(row->isLongTouchPending());
        step(held);
        // Read before the release, so that only the elapsed time can have ended the wait.
        const bool opened = !row->isLongTouchPending();
        EXPECT_EQ(held >= 1.0f, opened) << held;
        bag->gridCellTouchUnHighlight(bag->getGridView(), cellAt(bag, 0), touch);
        if (opened) {
            EXPECT_EQ(std::vector<std::string>{"mainUISwitchToWithName HeroInfoPanel 0"}, _frame->getCalls());
            HeroInfoPanel* details = ZovGuiManager::getPanel<HeroInfoPanel>();
            ASSERT_NE(nullptr, details);
            EXPECT_EQ(5u, details->getMyId());
        } else {
            EXPECT_TRUE(_frame->getCalls().empty());
        }
    }
    // Outside the head nothing is scheduled.
    bag->gridCellTouchHighlight(
        bag->getGridView(), cellAt(bag, 0),
        engine::Touch::create(1, row->convertToWorldSpace(engine::Vec2(580.0f, 130.0f))));
    // The point (580, 130) is inside the 588 x 142 row, near its upper right corner, so the finger
    // is on the row but off the portrait.
    EXPECT_FALSE(row->isLongTouchPending());
}

TEST_F(CardBagRoad, APressOnARowScrolledAwayDoesNotOpenTheCardItShowsNext) {
    std::string many;
    for (int i = 0; i < 12; ++i) {
        many += "id=" + std::to_string(10 + i) + " baseid=101 level=1\n";
    }
    ASSERT_TRUE(cards(50, many));
    Host host;
    // A view of 300 holds little more than two rows of 142, so the twelve cards need scrolling and
    // their row objects are used again.
    MonsterBagLayer* bag = list(9, host, 300.0f);
    CCGridView* grid = bag->getGridView();
    // Lets the entry animation finish first; the touch point below is computed from where the row
    // rests.
    step(1.0f);
    MonsterCell* row = rowAt(bag, 0);
    ASSERT_NE(nullptr, row);
    engine::Node* avatar = row->getMember("avatarSp");
    ASSERT_NE(nullptr, avatar);
    engine::Touch* touch =
        engine::Touch::create(0, row->convertToWorldSpace(avatar->getPosition() + engine::Vec2(5.0f, 5.0f)));
    _frame->clearCalls();
    bag->gridCellTouchHighlight(grid, cellAt(bag, 0), touch);
    ASSERT_TRUE(row->isLongTouchPending());
    // To the far end: the row comes back, kept, for a later card.
    grid->setContentOffset(engine::Vec2(0.0f, grid->maxContainerOffset().y), false);
    // The ids run from 10 to 21 and the pressed row showed 10. The two asserts make sure that the
    // same object now shows another card and is in use, not lying idle, otherwise the wait below
    // would prove nothing.
    ASSERT_NE(10u, row->getCardId());
    ASSERT_NE(nullptr, row->getParent());
    // Longer than the one second a held press needs. Had the press outlived the scrolling, it
    // would now open the details of the card that took over the row.
    step(1.5f);
    EXPECT_FALSE(row->isLongTouchPending());
    EXPECT_TRUE(_frame->getCalls().empty());
}

TEST_F(CardBagRoad, RowsSlideInOneAfterAnotherAndAReloadStartsAgain) {
    ASSERT_TRUE(cards(50, kThree));
    Host host;
    MonsterBagLayer* bag = list(9, host);
    // Row i waits 0.2 + 0.05 * i seconds, so the third row starts at 0.3.
    const float expected[] = {0.2f, 0.25f, 0.3f};
    auto delays = [bag, &expected] {
        for (unsigned i = 0; i < 3; ++i) {
            auto* wrapper = dynamic_cast<ChoosePasscellInLayer*>(
                cellAt(bag, i)->getChildByTag(MonsterBagLayer::kWrapperTag));
            // A fatal assert needs a function returning void, which this lambda is. It leaves the
            // lambda alone, not the test.
            ASSERT_NE(nullptr, wrapper);
            EXPECT_NEAR(expected[i], wrapper->getDelay(), 1e-5f) << i;
        }
    };
    delays();
    // The entry animation is spent once the rows are drawn: reloadGridView then sets no delay,
    // while refreshGridView switches it on again and gives the same three delays.
    EXPECT_FALSE(bag->getCellEnterAnimate());
    bag->reloadGridView();
    auto* first =
        dynamic_cast<ChoosePasscellInLayer*>(cellAt(bag, 0)->getChildByTag(MonsterBagLayer::kWrapperTag));
    EXPECT_FLOAT_EQ(0.0f, first->getDelay()) << "a plain reload does not animate";
    bag->refreshGridView();
    delays();
}

TEST_F(CardBagRoad, ARecycledRowShowingAnotherCardLooksExactlyLikeAFreshRowOfIt) {
    // Twelve cards that differ in all a row draws: hero, level, stars (6 uses
    // the star picture), advancement, new flag, lock, line-up state.
    std::string many;
    for (int i = 0; i < 12; ++i) {
        // The fields repeat with different periods, so neighbouring cards differ in several at
        // once. For i = 6 the line is id=16 baseid=103 level=43 star=6 equiplevel=1 newflag=0
        // lock=1 state=0, and this is the one card with six stars.
        many += "id=" + std::to_string(10 + i) + " baseid=" + std::to_string(101 + i % 4) +
                " level=" + std::to_string(1 + i * 7) + " star=" + std::to_string(i % 7) +
                " equiplevel=" + std::to_string(i % 5) + " newflag=" + std::to_string(i % 2) +
                " lock=" + std::to_string(i % 3 == 0 ? 1 : 0) +
                " state=" + std::to_string(i % 4 == 1 ? 1 : 0) + "\n";
    }
    ASSERT_TRUE(cards(50, many));
    Host host;
    MonsterBagLayer* bag = list(9, host, 300.0f);
    CCGridView* grid = bag->getGridView();
    ASSERT_NE(nullptr, grid);
    // The first screen, its slide-in over.
    step(1.0f);
    // Each row object with the card it showed first. Rows are recognised later by their address,
    // so a pair tells whether an object has been reused for another card.
    std::vector<std::pair<MonsterCell*, uint64_t>> firstScreen;
    for (unsigned i = 0; i < 12; ++i) {
        if (MonsterCell* row = rowAt(bag, i)) {
            firstScreen.emplace_back(row, row->getCardId());
        }
    }
    ASSERT_FALSE(firstScreen.empty());
    ASSERT_LT(firstScreen.size(), 12u) << "the view shows only some of the rows";

    // Scrolled a row at a time to the far end and back: every row drawn on
    // the way came in recycled and must look as a row made for its card.
    const float low = grid->minContainerOffset().y;
    const float high = grid->maxContainerOffset().y;
    ASSERT_LT(low + 142.0f * 3.0f, high);
    std::vector<float> offsets;
    // One row's height a step, with the exact end added afterwards. A range of 1404, for instance,
    // gives ten offsets from 0 to 1278 above the low end and then the end itself, eleven in all.
    for (float y = low; y < high; y += 142.0f) {
        offsets.push_back(y);
    }
    offsets.push_back(high);
    // Appends the same offsets backwards. The index starts from the size before the loop, so the
    // growing vector does not prolong it, and an index stays valid when push_back moves the
    // storage. The far end comes twice in a row.
    for (size_t i = offsets.size(); i-- > 0;) {
        offsets.push_back(offsets[i]);
    }
    ChoosePasscellInLayer* restingWrapper = onScene(ZovGuiManager::createPanelOnly<ChoosePasscellInLayer>());
    ASSERT_NE(nullptr, restingWrapper);
    // A wrapper without entry animation, given a moment to settle, as the model of one at rest for
    // the comparisons below.
    restingWrapper->setFirstEnter(false, 0.0f);
    step(0.1f);
    // Counts sightings, not objects: a row that shows a foreign card at three offsets counts three
    // times.
    size_t recycledOther = 0;
    size_t madeLater = 0;
    for (const float y : offsets) {
        grid->setContentOffset(engine::Vec2(0.0f, y), false);
        step(0.1f);
        for (unsigned i = 0; i < 12; ++i) {
            CCGridViewCell* cell = cellAt(bag, i);
            MonsterCell* row = MonsterBagLayer::rowOf(cell);
            if (row == nullptr) {
                continue;
            }
            // In the bag, row i shows the store's card at index i. This is checked first, since a
            // row with the wrong card would make the comparison of looks meaningless.
            MonsterCard* card = MonsterCardManager::instance()->getCardByIndex(static_cast<int>(i));
            ASSERT_NE(nullptr, card);
            ASSERT_EQ(card->getThisId(), row->getCardId()) << i;
            auto first = std::find_if(firstScreen.begin(), firstScreen.end(),
                                      [row](const auto& seen) { return seen.first == row; });
            if (first == firstScreen.end()) {
                // A row half in sight on either edge may add one to the screen.
                ++madeLater;
                firstScreen.emplace_back(row, card->getThisId());
                first = firstScreen.end() - 1;
            }
            if (first->second != card->getThisId()) {
                ++recycledOther;
            }
            MonsterCell* fresh = onScene(ZovGuiManager::createPanelOnly<MonsterCell>());
            ASSERT_NE(nullptr, fresh);
            // Tag and position come from the list, not from the card, and both are printed in the
            // look's first line. They are copied so that the remaining differences come from
            // drawing the card.
            fresh->setTag(row->getTag());
            fresh->setPosition(row->getPosition());
            fresh->updateData(card, kCellBag);
            EXPECT_EQ("", lookDiff(lookOf(fresh), lookOf(row)))
                << "card " << card->getThisId() << " at " << y;
            // The wrapper at rest, as a fresh one brought to rest.
            auto* wrapper =
                dynamic_cast<ChoosePasscellInLayer*>(cell->getChildByTag(MonsterBagLayer::kWrapperTag));
            ASSERT_NE(nullptr, wrapper);
            // The wrapper is checked separately because lookOf starts at the row inside it. An
            // animation still running would show in the action count.
            EXPECT_EQ(restingWrapper->isVisible(), wrapper->isVisible()) << i;
            EXPECT_EQ(restingWrapper->getNumberOfRunningActions(), wrapper->getNumberOfRunningActions()) << i;
        }
    }
    EXPECT_LE(madeLater, 1u) << "no row is made after the first screen";
    EXPECT_GE(recycledOther, 6u) << "rows came back showing other cards";
}

TEST_F(CardBagRoad, AKeptOffsetBeyondAShrunkenListIsClampedOnReturn) {
    std::string many;
    for (int i = 0; i < 12; ++i) {
        many += "id=" + std::to_string(10 + i) + " baseid=101 level=1\n";
    }
    ASSERT_TRUE(cards(50, many));
    MonsterBag* bag = open<MonsterBag>();
    ASSERT_NE(nullptr, bag);
    ASSERT_NE(nullptr, bag->getBagLayer());
    CCGridView* grid = bag->getBagLayer()->getGridView();
    ASSERT_NE(nullptr, grid);
    // Scrolled to the far end of twelve rows (1,704 high in a view of 740).
    grid->setContentOffset(grid->minContainerOffset());
    const engine::Vec2 far = grid->getContentOffset();
    // Keeps the bag alive between the two scenes' holds and is given back once it has been added
    // again. Leaving the scene is what stores the offset; coming back applies it to the list as it
    // is by then.
    bag->retain();
    bag->removeFromParent();
    EXPECT_FLOAT_EQ(far.y, bag->getKeptOffset().y);
    std::string seven;
    // Seven rows are 7 * 142 = 994 high, still more than the view's 740. The list can still
    // scroll, but over a shorter range, so the kept offset must be brought back to the new limit
    // and not simply to zero.
    for (int i = 0; i < 7; ++i) {
        seven += "id=" + std::to_string(10 + i) + " baseid=101 level=1\n";
    }
    ASSERT_TRUE(cards(50, seven));
    scene()->addChild(bag);
    bag->release();
    EXPECT_LT(far.y, grid->minContainerOffset().y) << "the kept offset is out of the shorter list's range";
    EXPECT_FLOAT_EQ(grid->minContainerOffset().y, grid->getContentOffset().y);
}

TEST_F(CardBagRoad, TheSortChooserSortsByTheTagLessOneAndHandsTheHeaderToTheHost) {
    ASSERT_TRUE(cards(50, kThree));
    MonsterCardManager* store = MonsterCardManager::instance();
    // The buttons carry tags 1 to 5 and stand for sort types 0 to 4: tag 5 stores type 4. Each
    // round takes a new list and host, so exactly one header is expected.
    for (int tag = 1; tag <= 5; ++tag) {
        Host host;
        MonsterBagLayer* bag = list(9, host);
        bag->clickSort(nullptr, 0);
        SortRule* chooser = bag->getSortRulePanel();
        ASSERT_NE(nullptr, chooser);
        EXPECT_NE(nullptr, chooser->getParent());
        EXPECT_EQ(102, chooser->getTag());
        EXPECT_EQ(32u, chooser->getEventLockMode());
        chooser->chooseSortRule(pressOn(tag), 0);
        // The type is stored separately for each bag function; 9 is the one this list was made
        // with.
        EXPECT_EQ(tag - 1, store->getSortTypeByCase(9)) << tag;
        EXPECT_EQ(nullptr, chooser->getParent()) << "it closes";
        ASSERT_EQ(1u, host.headers.size());
        if (tag == 5) {
            EXPECT_EQ("rushou_putong_zhong.png rushou_liang_zhong.png 0", host.headers[0]);
        }
    }
    // Confirming without a choice applies 0; closing sorts nothing.
    Host host;
    MonsterBagLayer* bag = list(9, host);
    bag->clickSort(nullptr, 0);
    bag->getSortRulePanel()->clickSure(nullptr, 0);
    EXPECT_EQ(0, store->getSortTypeByCase(9));
    EXPECT_EQ(std::vector<std::string>{"pinzhisheng_putong_zhong.png pinzhisheng_liang_zhong.png 1"},
              host.headers);
    // Puts a type other than 0 in the store first. If closing sorted like confirming without a
    // choice does, the type would fall back to 0 and the host would get a second header.
    store->sortVector(3, true, 9);
    const uint64_t top = store->getCardByIndex(0)->getThisId();
    bag->clickSort(nullptr, 0);
    bag->getSortRulePanel()->clickCloseBtn(nullptr, 0);
    EXPECT_EQ(3, store->getSortTypeByCase(9));
    EXPECT_EQ(top, store->getCardByIndex(0)->getThisId());
    EXPECT_EQ(1u, host.headers.size());
    // A type outside 0-4 hands empty names.
    bag->updateSortMethod(7);
    EXPECT_EQ("  1", host.headers.back());
}

TEST_F(CardBagRoad, TheQualitySwitchMarksAndUnmarksEveryFreeQualityOneCard) {
    ASSERT_TRUE(cards(50,
                      "id=1 baseid=101 level=1\n"
                      "id=2 baseid=104 level=1 lock=1\n"
                      "id=3 baseid=104 level=1\n"
                      "id=4 baseid=102 level=1\n"));
    MonsterCardManager* store = MonsterCardManager::instance();
    HeroSellPanel* sale = open<HeroSellPanel>();
    ASSERT_NE(nullptr, sale);
    // A mark of another quality, set beforehand, which neither press of the quality 1 switch may
    // touch.
    store->getCardById(4)->setIsGoingSell(true);
    sale->buttonCallback(pressOn(HeroSellPanel::kQualityOne), 0);
    EXPECT_TRUE(shown(sale->getMember("oneWhite")));
    EXPECT_TRUE(store->getCardById(1)->getIsGoingSell());
    EXPECT_FALSE(store->getCardById(2)->getIsGoingSell()) << "locked";
    EXPECT_TRUE(store->getCardById(3)->getIsGoingSell());
    store->getCardById(1)->setIsGoingSell(false);
    store->getCardById(1)->setIsGoingSell(true);  // marked by hand as well
    // The second press unmarks by quality and not by who set the mark: card 1, marked again by
    // hand in between, loses its mark along with card 3.
    sale->buttonCallback(pressOn(HeroSellPanel::kQualityOne), 0);
    EXPECT_FALSE(store->getCardById(1)->getIsGoingSell());
    EXPECT_FALSE(store->getCardById(3)->getIsGoingSell());
    EXPECT_TRUE(store->getCardById(4)->getIsGoingSell()) << "quality 2 is the other switch";

    // Back clears every mark and returns to the hero's star-up page.
    sale->setIsFormHeroInfo(true);
    sale->setOriCardId(3);
    // The details panel has to exist before back is pressed, because the check reads the card id
    // that back hands to it: 3, the one set as the original card.
    HeroInfoPanel* details = open<HeroInfoPanel>();
    ASSERT_NE(nullptr, details);
    sale->buttonCallback(pressOn(HeroSellPanel::kBack), 0);
    EXPECT_EQ(0, store->getSellingCardsNum());
    EXPECT_EQ(3u, details->getMyId());
}

TEST_F(CardBagRoad, SellingWithNothingMarkedSaysSoAndAMarkedCardGoesToThePreview) {
    ASSERT_TRUE(cards(50, "id=1 baseid=101 level=1\nid=2 baseid=102 level=1\n"));
    HeroSellPanel* sale = open<HeroSellPanel>();
    ASSERT_NE(nullptr, sale);
    notifymanager::instance()->clear();
    // Nothing is marked, so the press ends in a message and the preview panel is not even created.
    sale->buttonCallback(pressOn(HeroSellPanel::kSell), 0);
    EXPECT_EQ(std::vector<std::string>{"请主公选择想解雇的武将~"}, toasts(notifymanager::Notify2));
    EXPECT_EQ(nullptr, ZovGuiManager::getPanel<RecoverMayGet>());

    // Qualities 1 and 2 only: no warning, the preview at once and its request.
    MonsterCardManager::instance()->getCardById(1)->setIsGoingSell(true);
    MonsterCardManager::instance()->getCardById(2)->setIsGoingSell(true);
    sale->buttonCallback(pressOn(HeroSellPanel::kSell), 0);
    RecoverMayGet* preview = ZovGuiManager::getPanel<RecoverMayGet>();
    ASSERT_NE(nullptr, preview);
    EXPECT_NE(nullptr, preview->getParent());
    ASSERT_TRUE(pumpUntil([this] { return !loopservers::preCardRequests(*_gateway).empty(); }, 3000));
    // Both marked cards travel in one request, not one request a card.
    EXPECT_EQ((std::vector<uint64_t>{1, 2}), loopservers::preCardRequests(*_gateway)[0]);
}

TEST_F(CardBagRoad, SellingAQualityThreeCardWarnsThenPreviewsAndTheConfirmationSendsIt) {
    ASSERT_TRUE(cards(50, "id=3 baseid=103 level=1\nid=1 baseid=101 level=1\n"));
    HeroSellPanel* sale = open<HeroSellPanel>();
    ASSERT_NE(nullptr, sale);
    // Card 1 stays unmarked, so the ids checked below also show that the requests carry the marked
    // cards and not the whole list.
    MonsterCardManager::instance()->getCardById(3)->setIsGoingSell(true);
    sale->buttonCallback(pressOn(HeroSellPanel::kSell), 0);
    // The warning sits in the top layer, not in the sale panel, so it is looked for there.
    RecoverComfirm* warning = childOf<RecoverComfirm>(GuiManager::instance()->getTopUILayer());
    ASSERT_NE(nullptr, warning);
    EXPECT_EQ(RECOVER_HERO, warning->getRecoverType());
    EXPECT_EQ(nullptr, ZovGuiManager::getPanel<RecoverMayGet>()) << "the warning comes first";
    warning->buttonCallback(3);
    RecoverMayGet* preview = ZovGuiManager::getPanel<RecoverMayGet>();
    ASSERT_NE(nullptr, preview);
    ASSERT_TRUE(pumpUntil([this] { return !loopservers::preCardRequests(*_gateway).empty(); }, 3000));
    EXPECT_EQ(std::vector<uint64_t>{3}, loopservers::preCardRequests(*_gateway)[0]);
    // Even an empty reply sets the preview's type. It is awaited before the confirmation, and the
    // assert stops the test if the preview is not in the state for selling cards.
    ASSERT_TRUE(deliver(loopservers::cardReply("equip.ResponsePreCardCmd", "")));
    ASSERT_EQ(RecoverMayGet::kCardsPreview, preview->getPreviewType());
    preview->buttonCallback(2);
    ASSERT_TRUE(pumpUntil([this] { return !loopservers::decomposeCardRequests(*_gateway).empty(); }, 3000));
    const std::vector<loopservers::CardIdsRequest> sent = loopservers::decomposeCardRequests(*_gateway);
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(std::vector<uint64_t>{3}, sent[0].ids);
    EXPECT_EQ(20u, sent[0].size);
}

TEST_F(CardBagRoad, TheBagsSaleConfirmationSendsTheMarkedCardsOrNothing) {
    ASSERT_TRUE(cards(50, "id=1 baseid=101 level=1\nid=2 baseid=102 level=1\n"));
    MonsterBag* bag = open<MonsterBag>();
    ASSERT_NE(nullptr, bag);
    MonsterCardManager* store = MonsterCardManager::instance();
    // The sale state is set by hand here. Confirming ends it, even with no card marked, so the
    // second half of the test has to switch it on again.
    store->setIsSellState(true);
    bag->clickSellCard(nullptr, 0);
    auto* confirm = childOf<ConfirmSellPanel>(bag);
    ASSERT_NE(nullptr, confirm);
    EXPECT_EQ(bag, confirm->getParent());
    EXPECT_EQ("0", text(confirm->getMember("cardsNum")));
    EXPECT_EQ("0", text(confirm->getMember("price")));
    notifymanager::instance()->clear();
    confirm->clickSure(nullptr, 0);
    EXPECT_EQ(std::vector<std::string>{"请主公选择想解雇的武将~"}, toasts(notifymanager::Notify2));
    EXPECT_EQ(nullptr, confirm->getParent());
    EXPECT_FALSE(store->getIsSellState());

    store->setIsSellState(true);
    store->getCardById(2)->setIsGoingSell(true);
    bag->clickSellCard(nullptr, 0);
    confirm = childOf<ConfirmSellPanel>(bag);
    ASSERT_NE(nullptr, confirm);
    EXPECT_EQ("1", text(confirm->getMember("cardsNum")));
    confirm->clickSure(nullptr, 0);
    ASSERT_TRUE(pumpUntil([this] { return !loopservers::decomposeCardRequests(*_gateway).empty(); }, 3000));
    const std::vector<loopservers::CardIdsRequest> sent = loopservers::decomposeCardRequests(*_gateway);
    // The single request also covers the first confirmation: had the empty one sent anything,
    // there would be two.
    ASSERT_EQ(1u, sent.size());
    EXPECT_TRUE(sent[0].ok);
    EXPECT_EQ(std::vector<uint64_t>{2}, sent[0].ids);
    EXPECT_EQ(20u, sent[0].size);
}

TEST_F(CardBagRoad, TheOneKeyBoxesStoreTheirStatesOnlyWhenConfirmed) {
    ASSERT_TRUE(cards(50, "id=1 baseid=102 level=1\n"));
    MonsterBag* bag = open<MonsterBag>();
    MonsterCardManager* store = MonsterCardManager::instance();
    // In the sale state the bag's clickAdd opens the one-key boxes; outside it the same button
    // opens the capacity purchase.
    store->setIsSellState(true);
    // The cancelled round comes first. The second round then finds the box unticked, which shows
    // that cancelling forgets the tick.
    for (const bool confirm : {false, true}) {
        bag->clickAdd(nullptr, 0);
        auto* boxes = childOf<OneKeySellPanel>(bag);
        ASSERT_NE(nullptr, boxes);
        auto* white = dynamic_cast<CCCheckBox*>(boxes->getMember("whiteCard"));
        ASSERT_NE(nullptr, white);
        EXPECT_FALSE(white->isChecked());
        white->setChecked(true);
        if (confirm) {
            boxes->clickSure(nullptr, 0);
        } else {
            boxes->clickCancel(nullptr, 0);
        }
        EXPECT_EQ(nullptr, boxes->getParent());
        EXPECT_EQ(confirm, store->getWhiteCardSelected());
        // Card 1 is hero 102 of quality 2, the quality that the whiteCard box marks. The mark is
        // set on confirming, not when the box is ticked.
        EXPECT_EQ(confirm, store->getCardById(1)->getIsGoingSell());
    }
}

TEST_F(CardBagRoad, TheRebirthChooserReusesOneConfirmationCentredInIt) {
    ASSERT_TRUE(cards(50, "id=1 baseid=101 level=5\nid=2 baseid=102 level=5\n"));
    HeroRebornPanel* reborn = open<HeroRebornPanel>();
    ASSERT_NE(nullptr, reborn);
    MonsterBagLayer* list = reborn->getBagLayer();
    ASSERT_NE(nullptr, list);
    ASSERT_EQ(2u, list->numberOfCellsInGird(list->getGridView()));
    MonsterCell* row = rowAt(list, 0);
    ASSERT_NE(nullptr, row);
    EXPECT_EQ("800", text(row->getMember("moneyLabel"))) << "900 at level 5 less 100 at level 1";
    EXPECT_EQ("400", text(row->getMember("recruitLabel")));
    tap(list, 0);
    RebornTipPanel* tip = ZovGuiManager::getPanel<RebornTipPanel>();
    ASSERT_NE(nullptr, tip);
    EXPECT_EQ(reborn, tip->getParent());
    EXPECT_EQ(row->getCardId(), tip->getCardId());
    // Half of what the panel leaves free on each axis; a tip 400 wide in a panel of 600 would be
    // placed at x = 100.
    const engine::Vec2 centred((reborn->getContentSize().width - tip->getContentSize().width) * 0.5f,
                               (reborn->getContentSize().height - tip->getContentSize().height) * 0.5f);
    EXPECT_FLOAT_EQ(centred.x, tip->getPosition().x);
    EXPECT_FLOAT_EQ(centred.y, tip->getPosition().y);
    tap(list, 1);
    EXPECT_EQ(tip, ZovGuiManager::getPanel<RebornTipPanel>());
    EXPECT_EQ(rowAt(list, 1)->getCardId(), tip->getCardId());
    // getPanel returning the same pointer does not rule out a second tip hanging in the panel, so
    // the children are counted as well.
    size_t tips = 0;
    for (engine::Node* child : reborn->getChildren()) {
        tips += dynamic_cast<RebornTipPanel*>(child) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(1u, tips);
}

TEST_F(CardBagRoad, BuyingCapacityAsksWithTwentyGoldAndOffersTheTopUpBelow) {
    ASSERT_TRUE(cards(50, kThree));
    MonsterBag* bag = open<MonsterBag>();
    ASSERT_NE(nullptr, bag);
    // One below the price of 20 and exactly the price, so the comparison must let equality
    // through.
    for (const uint32_t gold : {19u, 20u}) {
        SceneMainCharacter::instance()->setUserGold(gold);
        // The recorder keeps its calls across rounds; cleared here, the loading panel found below
        // belongs to this purchase.
        RecordingGuiManager::current()->clearCalls();
        bag->clickAdd(nullptr, 0);
        PurchaseBag* dialog = bag->getPurchaseBagPanel();
        ASSERT_NE(nullptr, dialog);
        EXPECT_EQ(bag, dialog->getParent());
        EXPECT_EQ(101, dialog->getTag());
        EXPECT_EQ(32u, dialog->getEventLockMode());
        dialog->clickSure(nullptr, 0);
        EXPECT_EQ(nullptr, dialog->getParent());
        if (gold == 19) {
            size_t hints = 0;
            for (engine::Node* child : bag->getChildren()) {
                // The pop-up is recognised by its type name, as a Panel child of the bag. Children
                // that are not panels give a null cast and count as 0.
                auto* panel = dynamic_cast<Panel*>(child);
                hints += panel != nullptr && panel->getTypeName() == "gachaHintCash" ? 1 : 0;
            }
            EXPECT_EQ(1u, hints) << "the top-up pop-up sits in the bag";
            // Gives a wrong request time to reach the gateway before its absence is checked.
            pumpFor(100);
            EXPECT_TRUE(loopservers::addCardMaxNumRequests(*_gateway).empty());
        } else {
            ASSERT_TRUE(
                pumpUntil([this] { return !loopservers::addCardMaxNumRequests(*_gateway).empty(); }, 3000));
            const std::vector<loopservers::CardIdRequest> sent =
                loopservers::addCardMaxNumRequests(*_gateway);
            ASSERT_EQ(1u, sent.size());
            EXPECT_TRUE(sent[0].ok);
            EXPECT_EQ(10u, sent[0].size);
            const std::vector<std::string>& calls = RecordingGuiManager::current()->calls();
            // The loading panel is raised along with the request, while the answer is still
            // outstanding.
            EXPECT_NE(calls.end(), std::find(calls.begin(), calls.end(), "addLoadingPanel(false)"));
        }
        GuiManager::instance()->removePanel("PurchaseBag");
    }
    // Cancel and close send nothing.
    for (int way = 0; way < 2; ++way) {
        bag->clickAdd(nullptr, 0);
        PurchaseBag* dialog = bag->getPurchaseBagPanel();
        way == 0 ? dialog->clickCancel(nullptr, 0) : dialog->clickCloseBtn(nullptr, 0);
        EXPECT_EQ(nullptr, dialog->getParent());
        GuiManager::instance()->removePanel("PurchaseBag");
    }
    pumpFor(100);
    // The one request is that of the round with 20 gold; cancel and close have added none.
    EXPECT_EQ(1u, loopservers::addCardMaxNumRequests(*_gateway).size());

    // The reply: the new capacity shows, the list is not rebuilt.
    MonsterBagLayer* list = bag->getBagLayer();
    auto* wrapper =
        dynamic_cast<ChoosePasscellInLayer*>(cellAt(list, 0)->getChildByTag(MonsterBagLayer::kWrapperTag));
    // Brings the first row's delay to 0. A rebuild with entry animation would set it to 0.2 again,
    // so a delay that is still 0 after the reply shows that the list was left alone.
    list->reloadGridView();
    ASSERT_FLOAT_EQ(0.0f, wrapper->getDelay());
    ASSERT_TRUE(deliver(loopservers::cardMaxNumCommand(60)));
    EXPECT_EQ("60", text(bag->getMember("allGridsNum")));
    EXPECT_EQ("3", text(bag->getMember("hasMonNum")));
    EXPECT_FLOAT_EQ(0.0f, wrapper->getDelay()) << "no rebuild with its entry animation";
}

}  // namespace
