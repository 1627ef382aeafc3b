// One treasure cell of the robbing strip, built by the registry from its
// layout in a session whose 2235 the loopback gateway sent: what it shows of
// each treasure, its selection, and where a touch leads from the robbing
// strip and from elsewhere.
#include <string>

#include "ArtifactsCombine.h"
#include "Classes/item/TreasureStripFixture.h"
#include "HeroHeader.h"
#include "LabelDrawing.h"
#include "RobTreasureCell.h"

namespace {

bool shown(const engine::Node* node) {
    return node != nullptr && node->isVisible();
}

class RobTreasureCellTest : public TreasureStripTest {
  protected:
    RobTreasureCell* cell() {
        RobTreasureCell* made = build<RobTreasureCell>();
        EXPECT_NE(nullptr, made);
        return made;
    }
    static std::string text(const RobTreasureCell* cell, const char* member) {
        return ui::textOf(cell->getMember(member));
    }
};

TEST_F(RobTreasureCellTest, ATreasureShowsWhatCanBeAssembledOrTheKindsMissing) {
    RobTreasureCell* strip = cell();
    ASSERT_NE(nullptr, strip);
    HeroHeader* head = strip->getHead();
    ASSERT_NE(nullptr, head);
    EXPECT_EQ(strip->getMember("itemNode"), head->getParent());
    EXPECT_EQ(engine::Vec2(1.0f, 1.0f), head->getAnchorPoint());
    struct Case {
        int index;
        int type;
        uint32_t id;
        bool missing;       // "countLabel" shown, "numLabel" and "numBkg" hidden
        const char* count;  // its text when shown
        const char* num;    // the number that can be assembled, when shown
    };
    const Case cases[] = {
        {0, 1, 7001, false, "", "2"},
        {1, 1, 7002, true, "缺2种", ""},
        {0, 2, 7004, false, "", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        strip->updateCellByIndex(c.index, c.type);
        EXPECT_EQ(c.id, strip->getTreasureId());
        EXPECT_EQ(c.id, head->getItemId()) << "the head shows the treasure";
        EXPECT_EQ(c.missing, shown(strip->getMember("countLabel")));
        EXPECT_EQ(!c.missing, shown(strip->getMember("numLabel")));
        EXPECT_EQ(!c.missing, shown(strip->getMember("numBkg")));
        if (c.missing) {
            EXPECT_EQ(c.count, text(strip, "countLabel"));
        } else {
            EXPECT_EQ(c.num, text(strip, "numLabel"));
        }
    }
    // By item id: the same drawing.
    strip->updateCell(7002u);
    EXPECT_EQ(7002u, strip->getTreasureId());
    EXPECT_EQ("缺2种", text(strip, "countLabel"));
}

TEST_F(RobTreasureCellTest, WithoutATreasureOnlyTheSelectionIsRedrawn) {
    RobTreasureCell* strip = cell();
    ASSERT_NE(nullptr, strip);
    strip->setSelect(true);
    EXPECT_TRUE(strip->isSelected());
    EXPECT_TRUE(shown(strip->getMember("selectSprite")));
    strip->setSelect(false);
    EXPECT_FALSE(shown(strip->getMember("selectSprite")));

    strip->updateCellByIndex(1, 1);
    ASSERT_EQ(7002u, strip->getTreasureId());
    strip->setSelect(true);
    strip->getMember("selectSprite")->setVisible(false);
    for (int index : {2, -1}) {
        strip->updateCellByIndex(index, 1);  // past the type's list
    }
    strip->updateCellByIndex(0, 3);  // a type with none
    strip->updateCell(9999u);        // no such treasure
    EXPECT_EQ(7002u, strip->getTreasureId());
    EXPECT_EQ("缺2种", text(strip, "countLabel"));
    EXPECT_TRUE(shown(strip->getMember("countLabel")));
    EXPECT_EQ(7002u, strip->getHead()->getItemId());
    EXPECT_TRUE(shown(strip->getMember("selectSprite"))) << "drawn as selected again";
}

TEST_F(RobTreasureCellTest, ATouchFromTheRobbingStripOpensTheCombinePanelOnItsTreasure) {
    GameMainUi* main = frame();
    ASSERT_NE(nullptr, main);
    ASSERT_NE(nullptr, main->getMainPanel());
    const std::string before = main->getCurGameMainUiPanel();
    ASSERT_NE("ArtifactsCombine", before);

    // An empty cell does nothing, robbing or not.
    RobTreasureCell* empty = cell();
    ASSERT_NE(nullptr, empty);
    empty->setIsInRob(true);
    empty->executeTouchEvent();
    pumpFor(50);
    EXPECT_EQ(before, main->getCurGameMainUiPanel());

    // Outside the robbing strip a touch opens nothing.
    RobTreasureCell* strip = cell();
    ASSERT_NE(nullptr, strip);
    strip->updateCellByIndex(1, 1);
    ASSERT_FALSE(strip->getIsInRob());
    strip->executeTouchEvent();
    pumpFor(50);
    EXPECT_EQ(before, main->getCurGameMainUiPanel());
    EXPECT_EQ(nullptr, ZovGuiManager::getPanel<ArtifactsCombine>());

    // From the robbing strip: the combine panel, on this cell's treasure (not
    // the first of the type, which it shows by itself).
    strip->setIsInRob(true);
    strip->executeTouchEvent();
    ASSERT_TRUE(pumpUntil([&] { return main->getCurGameMainUiPanel() == "ArtifactsCombine"; }, 1000));
    auto* combine = ZovGuiManager::getPanel<ArtifactsCombine>();
    ASSERT_NE(nullptr, combine);
    EXPECT_EQ(7002u, combine->getTreasureId());

    // With the combine panel open, any cell's touch shows its treasure there.
    RobTreasureCell* other = cell();
    ASSERT_NE(nullptr, other);
    other->updateCellByIndex(0, 2);
    other->executeTouchEvent();
    EXPECT_EQ(7004u, combine->getTreasureId());
}

TEST_F(RobTreasureCellTest, ATreasureTheStoreNoLongerKnowsOpensNothing) {
    GameMainUi* main = frame();
    ASSERT_NE(nullptr, main);
    ASSERT_NE(nullptr, main->getMainPanel());
    const std::string before = main->getCurGameMainUiPanel();
    RobTreasureCell* strip = cell();
    ASSERT_NE(nullptr, strip);
    strip->setIsInRob(true);
    strip->updateCellByIndex(1, 1);
    ASSERT_EQ(7002u, strip->getTreasureId());
    ASSERT_TRUE(holding({{7401, 2}}));  // 7002's fragment is gone
    strip->executeTouchEvent();
    pumpFor(50);
    EXPECT_EQ(before, main->getCurGameMainUiPanel());
    EXPECT_EQ(nullptr, ZovGuiManager::getPanel<ArtifactsCombine>());
}

}  // namespace
