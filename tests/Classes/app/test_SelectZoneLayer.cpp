/*
 * Runs the zone selection screen, its cells, its tip and the list variant against three made-up
 * zones, and checks what each leaves in the shared state. The fixture feeds the zones in as config
 * text before entering the scene, and a test then usually stores a zone id, opens a panel and
 * presses a button or calls a handler directly. Results are read back from the gameconfig
 * singleton (zone and notice id), from GameState and from whether the panel still has a parent.
 * Because the screen reads the stored zone as it opens, a test that needs one must set it before
 * calling open().
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChooseZoneLayer.h"
#include "Config.h"
#include "ScreenFixture.h"
#include "SelectZoneLayer.h"
#include "chooseserviceTips.h"
#include "choosezonecell.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ControlButton.h"

namespace {

// Supplies the zone data and the scene, and takes the zones away again afterwards. The helpers
// build on the m_gui and enterScene() of the base fixture, so they work only after its SetUp() has
// run.
class SelectZoneLayerTest : public ScreenFixture {
  protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // The ids skip from 2 to 5, so an id cannot pass for a grid index: zone 5 sits at index 0
        // and zone 2 at index 1. Each notice id is the zone id plus 10, which shows whose notice
        // was stored. The three states differ, so one set of zones covers every marker case.
        useZones(
            "<zone id=\"1\" name=\"桃园\" noticeid=\"11\" state=\"0\"/>"
            "<zone id=\"2\" name=\"虎牢\" noticeid=\"12\" state=\"2\"/>"
            "<zone id=\"5\" name=\"赤壁\" noticeid=\"15\" state=\"1\"/>");
        enterScene("CreateRole");
    }
    void TearDown() override {
        // Replaces the loader with one that yields an empty zone map, so these zones do not stay
        // configured for later tests.
        useZones("");
        ScreenFixture::TearDown();
    }
    // Wraps the zone elements in a zov.xml document and installs a loader that parses it on
    // request. An empty argument gives a valid document with no zones.
    static void useZones(const std::string& zones) {
        const std::string text = "<zov><map var=\"zone\" key=\"id\">" + zones + "</map></zov>";
        // The text is captured by value because the local string is gone once this function
        // returns, while the loader may still be called. For any other config name it returns a
        // null node.
        config::init([text](config::Doc& doc, const char* name) -> config::Node {
            if (std::string(name) != "zov.xml") {
                return nullptr;
            }
            doc.load_from_string(text.c_str());
            return doc.root();
        });
    }
    // Fetches the panel from the manager and attaches it to the top UI layer. A fatal ASSERT needs
    // a function returning void, so a failure here is recorded with EXPECT and null is returned;
    // callers therefore assert on the result before using it.
    SelectZoneLayer* open() {
        auto* layer = dynamic_cast<SelectZoneLayer*>(m_gui->getOrCreatePanel("SelectZoneLayer"));
        EXPECT_NE(nullptr, layer);
        if (layer != nullptr) {
            m_gui->getTopUILayer()->addChild(layer);
        }
        return layer;
    }
    // Being on screen means having a parent. The pointer is dereferenced even after closing, so
    // the layer must still be alive then.
    static bool onScreen(SelectZoneLayer* layer) { return layer->getParent() != nullptr; }
    // The zone cell of the grid's index, or null when its line is not shown.
    static choosezonecell* gridZone(SelectZoneLayer* layer, unsigned index) {
        CCGridViewCell* cell = layer->getGrid()->gridCellAtIndex(index);
        return cell != nullptr
                   ? dynamic_cast<choosezonecell*>(cell->getChildByTag(SelectZoneLayer::kZoneCellTag))
                   : nullptr;
    }
};

TEST_F(SelectZoneLayerTest, AStoredZoneIsTheCurrentCellAndTheDefaultChoosesItAgain) {
    // Must precede open(). In the grid order 5, 2, 1 the stored zone 2 is at index 1, which is the
    // chosen index expected below.
    gameconfig::instance()->setzone(2);
    SelectZoneLayer* layer = open();
    ASSERT_NE(nullptr, layer);
    EXPECT_EQ(engine::Node::EVENT_LOCK_ALL, layer->getEventLockMode());
    std::vector<int> order;
    for (const ZoneData& zone : SelectZoneLayer::zonesInGridOrder()) {
        order.push_back(zone.id);
    }
    EXPECT_EQ((std::vector<int>{5, 2, 1}), order) << "newest first";
    for (unsigned i = 0; i < 3; ++i) {
        choosezonecell* cell = gridZone(layer, i);
        ASSERT_NE(nullptr, cell) << i;
        EXPECT_EQ(order[i], cell->getZoneId());
        EXPECT_TRUE(cell->isVisible());
    }
    EXPECT_EQ("赤壁", gridZone(layer, 0)->getNameLabel()->getString());
    EXPECT_EQ(1, layer->getChosenIndex());
    // Fatal, because the next line reads element 0.
    ASSERT_EQ(1u, layer->getCurrentCells().size());
    choosezonecell* current = layer->getCurrentCells()[0];
    EXPECT_EQ(2, current->getZoneId());
    EXPECT_EQ("虎牢", current->getNameLabel()->getString());
    EXPECT_EQ(engine::Vec2(70.0f, 603.0f), current->getPosition());
    EXPECT_FALSE(current->getcanHighLight());
    EXPECT_TRUE(layer->getDefaultBtn()->isVisible()) << "the grid had a zone to show";

    // Both values are moved away from the expected outcome first, so notice 12 and state Null can
    // only come from the press.
    GameState::set(GameState::Run);
    gameconfig::instance()->setNoticeId(0);
    ASSERT_TRUE(press(layer, 2));  // the default button
    EXPECT_EQ(2, gameconfig::instance()->getzone());
    EXPECT_EQ(12, gameconfig::instance()->getNoticeId());
    EXPECT_EQ(GameState::Null, GameState::get()) << "the connection is reset for the next login";
    EXPECT_FALSE(onScreen(layer));
}

// Storing and choosing differ here: opening stores zone 1 with notice 11, yet the chosen index
// stays 0, which is zone 5 in newest-first order, and so the default button switches to 5.
TEST_F(SelectZoneLayerTest, WithoutAStoredZoneTheLowestIsStoredButTheDefaultTakesTheNewest) {
    SelectZoneLayer* layer = open();
    ASSERT_NE(nullptr, layer);
    EXPECT_EQ(1, gameconfig::instance()->getzone());
    EXPECT_EQ(11, gameconfig::instance()->getNoticeId());
    EXPECT_TRUE(layer->getCurrentCells().empty());
    EXPECT_EQ(0, layer->getChosenIndex());
    EXPECT_TRUE(logged("NoticeId 11"));
    layer->clickDefaultBtn(nullptr, 32);
    EXPECT_EQ(5, gameconfig::instance()->getzone());
    EXPECT_EQ(15, gameconfig::instance()->getNoticeId());
}

TEST_F(SelectZoneLayerTest, AStaleZoneShowsNoCurrentCellAndTheDefaultDoesNothing) {
    // No configured zone has id 7, so the search ends at index 3, one past the valid indices 0 to
    // 2. The default button must then leave the zone, the connection and the screen as they are.
    gameconfig::instance()->setzone(7);
    SelectZoneLayer* layer = open();
    ASSERT_NE(nullptr, layer);
    EXPECT_TRUE(layer->getCurrentCells().empty());
    EXPECT_EQ(3, layer->getChosenIndex()) << "past the last zone";
    GameState::set(GameState::Run);
    layer->clickDefaultBtn(nullptr, 32);
    EXPECT_EQ(7, gameconfig::instance()->getzone());
    EXPECT_EQ(GameState::Run, GameState::get());
    EXPECT_TRUE(onScreen(layer));
}

TEST_F(SelectZoneLayerTest, AZoneUnderMaintenanceCanBeChosenAndCloseChangesNothing) {
    gameconfig::instance()->setzone(5);
    SelectZoneLayer* layer = open();
    ASSERT_NE(nullptr, layer);
    GameState::set(GameState::Run);
    ASSERT_TRUE(press(layer, SelectZoneLayer::kCloseTag));
    EXPECT_FALSE(onScreen(layer));
    EXPECT_EQ(5, gameconfig::instance()->getzone());
    EXPECT_EQ(GameState::Run, GameState::get()) << "closing keeps the connection";

    layer = open();
    ASSERT_NE(nullptr, layer);
    // Index 1 is zone 2, the one with state 2. GameState is still Run from before the close, so
    // the Null below comes from this touch.
    CCGridViewCell* cell = layer->getGrid()->gridCellAtIndex(1);
    ASSERT_NE(nullptr, cell);
    layer->gridCellTouched(layer->getGrid(), cell);
    EXPECT_EQ(2, gameconfig::instance()->getzone()) << "state 2 is refused only by the login screen";
    EXPECT_EQ(GameState::Null, GameState::get());
}

TEST_F(SelectZoneLayerTest, TheGridsGeometryAndMarkers) {
    SelectZoneLayer* layer = open();
    ASSERT_NE(nullptr, layer);
    CCGridView* grid = layer->getGrid();
    ASSERT_NE(nullptr, grid);
    EXPECT_EQ(layer, grid->getParent());
    EXPECT_EQ(SelectZoneLayer::kGridZ, grid->getZOrder());
    EXPECT_EQ(engine::Vec2(70.0f, 260.0f), grid->getPosition());
    EXPECT_EQ(engine::Size(500.0f, 300.0f), grid->getViewSize());
    EXPECT_EQ(engine::ScrollView::VERTICAL, grid->getDirection());
    EXPECT_EQ(engine::TableView::TOP_DOWN, grid->getVerticalFillOrder());
    EXPECT_EQ(2u, grid->numberOfCellsInTableView(grid)) << "3 zones in rows of 2";
    // Two cells of 250 fill the view's width of 500, and five rows of 60 fill its height of 300.
    EXPECT_EQ(engine::Size(250.0f, 60.0f), layer->cellSizeForGrid(grid));
    choosezonecell* cell = gridZone(layer, 0);
    ASSERT_NE(nullptr, cell);
    EXPECT_EQ(engine::Vec2(0.0f, 0.0f), cell->getPosition());
    EXPECT_EQ(engine::Vec2(0.0f, 0.0f), cell->getAnchorPoint());
    // Zone 5 is new, zone 2 under maintenance, zone 1 neither.
    EXPECT_TRUE(gridZone(layer, 0)->getStateNew()->isVisible());
    EXPECT_FALSE(gridZone(layer, 0)->getStateMaintain()->isVisible());
    EXPECT_FALSE(gridZone(layer, 1)->getStateNew()->isVisible());
    EXPECT_TRUE(gridZone(layer, 1)->getStateMaintain()->isVisible());
    EXPECT_FALSE(gridZone(layer, 2)->getStateNew()->isVisible());
    EXPECT_FALSE(gridZone(layer, 2)->getStateMaintain()->isVisible());
    EXPECT_FALSE(gridZone(layer, 2)->getAreaLabel()->isVisible());
    // The fourth place of the last row has no zone: the grid hides it.
    CCGridViewCell* empty = grid->gridCellAtIndex(3);
    ASSERT_NE(nullptr, empty);
    EXPECT_FALSE(empty->isVisible());
}

TEST_F(SelectZoneLayerTest, ACellLightsUpOnATouchUnlessLightingIsOff) {
    choosezonecell* cell = ZovGuiManager::createPanelOnly<choosezonecell>();
    ASSERT_NE(nullptr, cell);
    EXPECT_TRUE(cell->getcanHighLight()) << "on after creation";
    m_gui->getTopUILayer()->addChild(cell);
    cell->setPosition(100.0f, 100.0f);
    // With the cell at (100, 100) this point lies 50 right and 20 up inside it, while the later
    // touch at (10, 10) misses it.
    engine::Touch* touch = engine::Touch::create(1, engine::Vec2(150.0f, 120.0f));
    EXPECT_FALSE(cell->ccTouchBegan(touch)) << "the touch goes on to the grid";
    EXPECT_TRUE(cell->getHightLight());
    EXPECT_EQ(1, cell->getBg()->getShaderEffect());
    // The light is put out first, so the check after the outside touch shows that a miss does not
    // light the cell.
    cell->setHightLight(false);
    EXPECT_EQ(0, cell->getBg()->getShaderEffect());
    engine::Touch* outside = engine::Touch::create(2, engine::Vec2(10.0f, 10.0f));
    cell->ccTouchBegan(outside);
    EXPECT_FALSE(cell->getHightLight());
    cell->setcanHighLight(false);
    // With lighting off, a request to light is ignored: both the flag and the background's shader
    // effect stay off.
    cell->setHightLight(true);
    EXPECT_EQ(0, cell->getBg()->getShaderEffect());
    EXPECT_FALSE(cell->getHightLight());
    cell->removeFromParent();
}

TEST_F(SelectZoneLayerTest, TheTipSwallowsAtPriorityOneAndItsButtonChooses) {
    gameconfig::instance()->setzone(1);
    // The zone screen has to be open before the tip's button is pressed, since the choice is made
    // through that screen.
    SelectZoneLayer* layer = open();
    ASSERT_NE(nullptr, layer);
    auto* tip = dynamic_cast<chooseserviceTips*>(m_gui->getOrCreatePanel("chooseserviceTips"));
    ASSERT_NE(nullptr, tip);
    m_gui->getTopUILayer()->addChild(tip);
    EXPECT_EQ(chooseserviceTips::kTouchPriority, tip->getTouchPriority());
    EXPECT_TRUE(tip->isSwallowsTouches());
    EXPECT_TRUE(engine::TouchDispatcher::getInstance()->isRegistered(tip));
    ASSERT_TRUE(press(tip, 1));
    EXPECT_FALSE(engine::TouchDispatcher::getInstance()->isRegistered(tip)) << "unregistered on leaving";
    EXPECT_EQ(nullptr, tip->getParent());
    // The stored zone was 1 already, so this only shows it was kept; the closed screen below is
    // the evidence that a choice was made.
    EXPECT_EQ(1, gameconfig::instance()->getzone());
    EXPECT_FALSE(onScreen(layer)) << "the open zone screen chose its index";
}

TEST_F(SelectZoneLayerTest, TheListVariantShowsZonesAscendingInTwoColumnsAndStoresATouchedOne) {
    ChooseZoneLayer* list = ChooseZoneLayer::create();
    ASSERT_NE(nullptr, list);
    m_gui->getTopUILayer()->addChild(list);
    std::vector<int> ids;
    for (const ZoneData& zone : list->getZones()) {
        ids.push_back(zone.id);
    }
    EXPECT_EQ((std::vector<int>{1, 2, 5}), ids);
    ZovTableView* table = list->getTable();
    ASSERT_NE(nullptr, table);
    EXPECT_EQ(engine::Size(640.0f, ChooseZoneLayer::kHeight), table->getViewSize());
    EXPECT_EQ(2u, table->getColCount());
    EXPECT_EQ(engine::Vec2(0.0f, 0.0f), table->getPosition());
    // The index counts zones in ascending order, so 1 is zone 2, whereas index 0 would be zone 1.
    engine::TableViewCell* cell = table->cellAtIndex(1);
    ASSERT_NE(nullptr, cell);
    auto* label = dynamic_cast<engine::LabelTTF*>(cell->getChildByTag(ChooseZoneLayer::kLabelTag));
    ASSERT_NE(nullptr, label);
    EXPECT_EQ("虎牢", label->getString());
    // Two columns share the width of 640, giving 320 each, and 160 is the middle of one.
    EXPECT_EQ(engine::Vec2(160.0f, 40.0f), label->getPosition());
    ASSERT_NE(nullptr, cell->getChildByTag(ChooseZoneLayer::kButtonTag));
    EXPECT_TRUE(list->isSwallowsTouches());

    GameState::set(GameState::Run);
    list->tableCellTouched(table, cell);
    EXPECT_EQ(2, gameconfig::instance()->getzone());
    EXPECT_EQ(12, gameconfig::instance()->getNoticeId());
    EXPECT_EQ(GameState::Run, GameState::get()) << "the list keeps the connection";
    EXPECT_EQ(m_gui->getTopUILayer(), list->getParent()) << "and stays open";
    // A touch does not close the list, so the test detaches it itself.
    list->removeFromParent();
}

}  // namespace
