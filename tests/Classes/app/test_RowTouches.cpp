// A finger on a list row: the row panels of the lists that answer a row's
// touch leave the touch to their table, so the scene's routing hands it to
// the table, which reports the tap on the row's cell. Each row is made the
// way the game makes it (its loader by class name) and put in a real table
// on a real scene; the touch goes in through the engine's dispatcher.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GuiManager.h"
#include "Panel.h"
#include "PanelMakers.h"
#include "ShellUiServices.h"
#include "TypeLoader.h"
#include "ZovScene.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/ui/TableView.h"
#include "support/EngineTestFixture.h"

namespace {

const engine::Size kRow(300, 100);

// One cell holding one row panel; the taps it hears, by cell index.
class OneRowList : public engine::TableViewDataSource, public engine::TableViewDelegate {
  public:
    explicit OneRowList(Panel* row) : _row(row) {}
    engine::Size cellSizeForTable(engine::TableView*) override { return kRow; }
    unsigned numberOfCellsInTableView(engine::TableView*) override { return 1; }
    engine::TableViewCell* tableCellAtIndex(engine::TableView*, unsigned) override {
        engine::TableViewCell* cell = engine::TableViewCell::create();
        if (_row->getParent() != nullptr) {
            _row->removeFromParentAndCleanup(false);
        }
        cell->addChild(_row);
        return cell;
    }
    void tableCellTouched(engine::TableView*, engine::TableViewCell* cell) override {
        taps.push_back(static_cast<int>(cell->getIdx()));
    }
    std::vector<int> taps;

  private:
    Panel* _row;
};

class RowTouches : public EngineTestFixture {
  protected:
    void SetUp() override {
        EngineTestFixture::SetUp();
        m_director->getOpenGLView()->setFrameSize(480, 320);
        m_director->getOpenGLView()->setDesignResolutionSize(480, 320, engine::ResolutionPolicy::SHOW_ALL);
        m_registry = GuiManager::instance();
        app::addAllPanelMakers(m_registry->panelMakers());
        m_registry->init();
        m_scene = ZovScene::create("TestScene");
        m_scene->retain();
        m_director->runWithScene(m_scene);
        m_director->mainLoop(0.0f);
    }
    void TearDown() override {
        GuiManager::destroy();
        m_scene->release();
        engine::AutoreleasePool::getCurrent()->clear();
        EngineTestFixture::TearDown();
    }

    // The row class as its maker's loader builds it, the size of a row, or null.
    Panel* makeRow(const std::string& name) {
        const ui::PanelMakers::Maker maker = m_registry->panelMakers().find(name);
        if (maker == nullptr) {
            return nullptr;
        }
        TypeLoader* loader = maker();
        auto* row = dynamic_cast<Panel*>(loader->loadNode(nullptr, nullptr));
        loader->release();
        if (row != nullptr) {
            row->setAnchorPoint(engine::Vec2(0, 0));
            row->setPosition(0, 0);
            row->setContentSize(kRow);
        }
        return row;
    }

    GuiManager* m_registry = nullptr;
    ZovScene* m_scene = nullptr;
};

TEST_F(RowTouches, ATapOnARowReachesItsListsTable) {
    const char* const rows[] = {
        "GuildMemberCell", "PvpRankCell",   "BattleRankBigCell", "BattleRankSmallCell",   "SoloBattleCell",
        "ArmyShopCellUI",  "ElitePassCell", "PveListCell",       "MonEvoMaterialGetCell", "Checkincell"};
    for (const char* name : rows) {
        SCOPED_TRACE(name);
        Panel* row = makeRow(name);
        ASSERT_NE(nullptr, row) << "no loader builds it";
        OneRowList list(row);
        engine::TableView* table = engine::TableView::create(&list, kRow);
        table->setTableDelegate(&list);
        table->setPosition(90, 60);
        m_scene->addChild(table, 10);
        table->reloadData();
        ASSERT_EQ(row, table->cellAtIndex(0)->getChildren().at(0));

        // The row's centre, (240, 110) in design points, as frame pixels.
        engine::TouchDispatcher* touches = engine::TouchDispatcher::getInstance();
        touches->handleTouchBegan(0, 240, 320 - 110);
        EXPECT_EQ(table, m_scene->getTouchTarget()) << "the scene hands the touch to the table";
        touches->handleTouchEnded(0, 240, 320 - 110);
        EXPECT_EQ(std::vector<int>{0}, list.taps) << "the tap reaches row 0";

        table->removeFromParentAndCleanup(true);
        engine::AutoreleasePool::getCurrent()->clear();
    }
}

}  // namespace
