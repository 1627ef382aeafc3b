// The titled table cell: its container, the background that sizes it (and
// replaces the previous one), the title's place, and the size line it logs
// on entering the stage.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ZovTableViewCell.h"
#include "engine/labels/LabelTTF.h"
#include "engine/nodes/Node.h"
#include "support/EngineTestFixture.h"

using engine::Size;
using engine::Vec2;

namespace {

class ZovTableViewCellTest : public EngineTestFixture {
  protected:
    // A plain node that has nothing but a size, standing in for any background a cell may be
    // given.
    static engine::Node* sized(float w, float h) {
        engine::Node* node = engine::Node::create();
        node->setContentSize(Size(w, h));
        return node;
    }
};

TEST_F(ZovTableViewCellTest, TheBackgroundGoesIntoTheContainerAndSizesTheCell) {
    ZovTableViewCell* cell = ZovTableViewCell::create();
    ASSERT_NE(nullptr, cell);
    engine::Node* container = cell->getContainer();
    ASSERT_NE(nullptr, container);
    EXPECT_EQ(cell, container->getParent());
    EXPECT_TRUE(container->getChildren().empty()) << "empty at first";

    engine::Node* first = sized(300.0f, 80.0f);
    cell->setBackGroundView(first);
    EXPECT_EQ(container, first->getParent());
    EXPECT_EQ(ZovTableViewCell::kBackgroundZOrder, first->getZOrder());
    // The background's size is passed on to the container and to the cell, so all three agree
    // after each change.
    EXPECT_EQ(Size(300.0f, 80.0f), container->getContentSize());
    EXPECT_EQ(Size(300.0f, 80.0f), cell->getContentSize());

    // The test keeps its own reference, because removal from the container could otherwise free
    // the node before its parent is checked.
    first->retain();
    engine::Node* second = sized(520.0f, 120.0f);
    cell->setBackGroundView(second);
    EXPECT_EQ(nullptr, first->getParent()) << "the previous background is replaced";
    first->release();
    ASSERT_EQ(1u, container->getChildren().size());
    EXPECT_EQ(second, cell->getBackGroundView());
    EXPECT_EQ(Size(520.0f, 120.0f), cell->getContentSize());

    // Null is ignored and does not mean removal: the present background and the size both stay.
    cell->setBackGroundView(nullptr);
    EXPECT_EQ(second, cell->getBackGroundView()) << "no node changes nothing";
    EXPECT_EQ(Size(520.0f, 120.0f), cell->getContentSize());
}

TEST_F(ZovTableViewCellTest, TheTitleSitsAtAHundredAndHalfTheHeight) {
    ZovTableViewCell* cell = ZovTableViewCell::create();
    cell->setTitleString("无名");  // no label yet: nothing
    cell->setBackGroundView(sized(400.0f, 90.0f));
    engine::LabelTTF* title = engine::LabelTTF::create("", "HYb9gj.ttf", 20);
    // The label comes after the background here, so its height can be taken from the cell: 90 / 2
    // = 45. With the anchor at the left middle, x = 100 is where the text starts, however long it
    // is.
    cell->setTitleLabel(title);
    cell->setTitleString("第一关");
    EXPECT_EQ("第一关", title->getString());
    EXPECT_EQ(Vec2(0.0f, 0.5f), title->getAnchorPoint());
    EXPECT_EQ(Vec2(100.0f, 45.0f), title->getPosition());
}

TEST_F(ZovTableViewCellTest, EnteringTheStageLogsTheBackgroundsSize) {
    ZovTableViewCell* cell = ZovTableViewCell::create();
    cell->setBackGroundView(sized(588.0f, 109.0f));
    // onEnter is called by hand, with no scene. The matching onExit leaves the node as it was
    // before.
    cell->onEnter();
    cell->onExit();
    // Exactly one line is expected, with each size given to one decimal.
    EXPECT_EQ(1, std::count(m_log.begin(), m_log.end(), "ZovTableViewCell background: 588.0 x 109.0"));
}

}  // namespace
