// The treasure strip in its robbing mode, built by the registry from its
// layout with its real cells, in a session whose 2235 the loopback gateway
// sent: the rob flag handed to every cell, the touch that selects a cell and
// opens the combine panel on its treasure, the chosen treasure, and the cell
// rectangles the robbing panel points its tutorial at.
#include <vector>

#include "ArtifactsCombine.h"
#include "LabelDrawing.h"
#include "RobTreasureCell.h"
#include "TreasureListLayer.h"
#include "TreasureStripFixture.h"
#include "engine/ui/TableView.h"

namespace {

bool shown(const engine::Node* node) {
    return node != nullptr && node->isVisible();
}

class TreasureListLayerTest : public TreasureStripTest {
  protected:
    TreasureListLayer* strip(bool inRob) {
        auto* made = dynamic_cast<TreasureListLayer*>(
            ZovGuiManager::createPanelOnly(TreasureListLayer::msClassTypeName));
        EXPECT_NE(nullptr, made);
        if (made != nullptr) {
            // As the robbing panel builds its strip: the flag, then a fill.
            made->setIsInRob(inRob);
            made->updateTreasure();
            _stage->addChild(made);
        }
        return made;
    }
    static RobTreasureCell* cellAt(TreasureListLayer* layer, unsigned index) {
        engine::TableViewCell* cell = layer->getTableView()->cellAtIndex(index);
        return dynamic_cast<RobTreasureCell*>(TreasureListLayer::cellOf(cell));
    }
    static void touch(TreasureListLayer* layer, unsigned index) {
        layer->tableCellTouched(layer->getTableView(), layer->getTableView()->cellAtIndex(index));
    }
};

TEST_F(TreasureListLayerTest, EveryCellOfTheRobbingStripCarriesItsFlag) {
    TreasureListLayer* robbing = strip(true);
    TreasureListLayer* combining = strip(false);
    ASSERT_TRUE(robbing != nullptr && combining != nullptr);
    ASSERT_NE(nullptr, robbing->getTableView());
    EXPECT_TRUE(robbing->getIsInRob());
    EXPECT_EQ(1, robbing->getType()) << "the first type with something to assemble";
    ASSERT_EQ(2u, robbing->numberOfCellsInTableView(robbing->getTableView()));
    const uint32_t ids[] = {7001, 7002};
    for (unsigned i = 0; i < 2; ++i) {
        RobTreasureCell* cell = cellAt(robbing, i);
        ASSERT_NE(nullptr, cell) << i;
        EXPECT_TRUE(cell->getIsInRob()) << i;
        EXPECT_EQ(ids[i], cell->getTreasureId());
        EXPECT_FALSE(cell->isSelected());
        RobTreasureCell* plain = cellAt(combining, i);
        ASSERT_NE(nullptr, plain);
        EXPECT_FALSE(plain->getIsInRob()) << i;
        EXPECT_EQ(ids[i], plain->getTreasureId());
    }
    // The badges: two of type 1 and one of type 2 can be assembled.
    EXPECT_TRUE(shown(robbing->getMember("tipIcon1")));
    EXPECT_EQ("2", ui::textOf(robbing->getMember("tipIconLabel1")));
    EXPECT_EQ("1", ui::textOf(robbing->getMember("tipIconLabel2")));
    EXPECT_FALSE(shown(robbing->getMember("tipIcon3")));

    // The flag is handed on with every fill.
    robbing->setIsInRob(false);
    robbing->updateTreasure();
    EXPECT_FALSE(cellAt(robbing, 0)->getIsInRob());
    robbing->setIsInRob(true);
    robbing->clickTab(2);
    ASSERT_EQ(1u, robbing->numberOfCellsInTableView(robbing->getTableView()));
    EXPECT_TRUE(cellAt(robbing, 0)->getIsInRob());
    EXPECT_EQ(7004u, cellAt(robbing, 0)->getTreasureId());
}

TEST_F(TreasureListLayerTest, ATouchSelectsOnlyThatCellAndOpensTheCombinePanelOnItsTreasure) {
    GameMainUi* main = frame();
    ASSERT_NE(nullptr, main);
    ASSERT_NE(nullptr, main->getMainPanel());
    TreasureListLayer* robbing = strip(true);
    ASSERT_NE(nullptr, robbing);
    ASSERT_EQ(-1, robbing->getTouchIndex());

    touch(robbing, 1);
    EXPECT_EQ(1, robbing->getTouchIndex());
    EXPECT_TRUE(cellAt(robbing, 1)->isSelected());
    EXPECT_FALSE(cellAt(robbing, 0)->isSelected());
    ASSERT_TRUE(pumpUntil([&] { return main->getCurGameMainUiPanel() == "ArtifactsCombine"; }, 1000));
    auto* combine = ZovGuiManager::getPanel<ArtifactsCombine>();
    ASSERT_NE(nullptr, combine);
    EXPECT_EQ(7002u, combine->getTreasureId());

    touch(robbing, 0);
    EXPECT_EQ(0, robbing->getTouchIndex());
    EXPECT_TRUE(cellAt(robbing, 0)->isSelected());
    EXPECT_FALSE(cellAt(robbing, 1)->isSelected()) << "the cell touched before lets go";
    EXPECT_EQ(7001u, combine->getTreasureId());

    // A new tab forgets the touched cell.
    robbing->clickTab(2);
    EXPECT_EQ(-1, robbing->getTouchIndex());
}

TEST_F(TreasureListLayerTest, TheChosenTreasureIsTheSelectedCell) {
    TreasureListLayer* robbing = strip(true);
    ASSERT_NE(nullptr, robbing);
    robbing->chooseItem(7002);
    EXPECT_FALSE(cellAt(robbing, 0)->isSelected());
    EXPECT_TRUE(cellAt(robbing, 1)->isSelected());
    EXPECT_TRUE(shown(cellAt(robbing, 1)->getMember("selectSprite")));
    robbing->chooseItem(0);
    EXPECT_FALSE(cellAt(robbing, 1)->isSelected()) << "no choice: nothing selected";
}

TEST_F(TreasureListLayerTest, CellRectanglesOnScreenAreTheCellsSideBySide) {
    TreasureListLayer* robbing = strip(true);
    ASSERT_NE(nullptr, robbing);
    const engine::Rect first = robbing->getCellRectInScreen(0);
    const engine::Rect second = robbing->getCellRectInScreen(1);
    EXPECT_FLOAT_EQ(116.0f, first.size.width);
    EXPECT_FLOAT_EQ(116.0f, first.size.height);
    EXPECT_FLOAT_EQ(116.0f, second.size.width);
    EXPECT_FLOAT_EQ(116.0f, second.origin.x - first.origin.x) << "a horizontal strip of 116-wide cells";
    EXPECT_FLOAT_EQ(first.origin.y, second.origin.y);
    // The strip is moved on the screen: the rectangles follow it.
    robbing->setPosition(robbing->getPosition() + engine::Vec2(30.0f, 40.0f));
    const engine::Rect moved = robbing->getCellRectInScreen(0);
    EXPECT_FLOAT_EQ(first.origin.x + 30.0f, moved.origin.x);
    EXPECT_FLOAT_EQ(first.origin.y + 40.0f, moved.origin.y);
    for (int index : {2, -1}) {
        const engine::Rect none = robbing->getCellRectInScreen(index);
        EXPECT_FLOAT_EQ(0.0f, none.size.width) << index;
        EXPECT_FLOAT_EQ(0.0f, none.origin.x) << index;
        EXPECT_FLOAT_EQ(0.0f, none.origin.y) << index;
    }
}

}  // namespace
