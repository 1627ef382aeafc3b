// The small item cell built through the registry from "Header_item75": its
// count in plain decimal, item 0, the shard overlay, and the item details it
// opens only with long touch, on a tap and on every repeat of a held touch.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "GuiManager.h"
#include "HeaderItemSmall.h"
#include "TopUILayerBase.h"
#include "Trace.h"
#include "WidgetTestSupport.h"
#include "engine/labels/LabelTTF.h"
#include "engine/ui/ControlButton.h"
#include "support/PanelRecorders.h"

namespace {

// The table misses traced while a test runs (the table store traces a lookup of id 0).
std::vector<std::string>& tableMisses() {
    // The trace sink is a plain function pointer and can carry no state, so the lines live in this
    // static list. It outlasts a test and must be cleared before each use.
    static std::vector<std::string> lines;
    return lines;
}
// Other traces pass through the same sink, so only lines with the table store's error mark are
// kept.
void keepTableMiss(const char* text) {
    if (std::string(text).find("[tbx error]") != std::string::npos) {
        tableMisses().emplace_back(text);
    }
}

using widgettest::shows;

// The cell as the game builds it, keeping every node its layout bound.
class RecordingHeaderItemSmall : public HeaderItemSmall {
  public:
    // The node is noted before the base class decides on it, so even a refused node would be
    // listed. Nodes meant for another target are left out, and the base's answer is returned
    // unchanged.
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& name,
                                   engine::Node* node) override {
        if (target == this) {
            bound[name] = node;
        }
        return HeaderItemSmall::onAssignCCBMemberVariable(target, name, node);
    }
    // Gives null for a name that was not bound and also for a node of another type, so one null
    // check tests both.
    template <class T = engine::Node>
    T* member(const std::string& name) const {
        const auto found = bound.find(name);
        return found != bound.end() ? dynamic_cast<T*>(found->second) : nullptr;
    }
    // An unbound name counts as not visible. The binding test is what makes a false result here
    // mean hidden.
    bool visible(const std::string& name) const {
        return member(name) != nullptr && member(name)->isVisible();
    }

    std::map<std::string, engine::Node*> bound;  // children, not retained
};

class ItemInfoPanel : public CCBIPanel {
    ZOV_PANEL(ItemInfoPanel, CCBIPanel)
};

class HeaderItemSmallTest : public widgettest::WidgetFixture {
  protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        // The recording class is registered under the cell's own type name, so
        // createPanelOnly<HeaderItemSmall>() builds it without knowing.
        m_registry->registCreator(HeaderItemSmall::msClassTypeName,
                                  new ZovTest::RecordingLoader<RecordingHeaderItemSmall>(), "Header_item75",
                                  "");
        m_registry->registCreator("ItemInfoPanel", new ItemInfoPanel::Loader(), "", "");
    }
    // A cell on the scene at (100, 100), its button over (101.5 .. 172.5).
    RecordingHeaderItemSmall* cell() {
        // Helpers that return a value cannot use gtest's fatal ASSERT macros, so a failed cast is
        // reported here and callers check for null themselves.
        auto* made = dynamic_cast<RecordingHeaderItemSmall*>(GuiManager::createPanelOnly<HeaderItemSmall>());
        EXPECT_NE(nullptr, made);
        if (made != nullptr) {
            made->setPosition(100.0f, 100.0f);
            m_scene->addChild(made);
        }
        return made;
    }
    engine::Node* itemDetails() {
        return m_registry->getTopUILayer()->getChildByTag(GuiManager::kItemInfoTag);
    }
    // An open pop-up has to go before the next click can be seen to open one. Nothing happens when
    // none is open.
    void closeDetails() {
        if (engine::Node* details = itemDetails()) {
            details->removeFromParent();
        }
    }
};

TEST_F(HeaderItemSmallTest, BindsItsSevenMembersAndShowsAnItem) {
    RecordingHeaderItemSmall* c = cell();
    ASSERT_NE(nullptr, c);
    EXPECT_EQ("HeaderItemSmall", c->getTypeName());
    for (const char* name : {"iconSpriteS", "pinzhiSpriteS", "lieWenSpriteS", "enhanceLevelS", "daojuLayerS",
                             "numLabelS", "headerBtnSmall"}) {
        ASSERT_NE(nullptr, c->member(name)) << name;
        EXPECT_EQ(1u, widgettest::heldByOwners(c->member(name))) << name;
    }
    // The hero header's small variant would print this count as 25万, while this cell keeps all six
    // digits.
    c->loadDaoJuWithId(5001, 250000);
    EXPECT_EQ("250000", c->member<engine::LabelTTF>("numLabelS")->getString()) << "no 万 form";
    EXPECT_TRUE(shows(c->member<engine::Sprite>("iconSpriteS"), "item_5001_s.png"));
    EXPECT_TRUE(shows(c->member<engine::Sprite>("pinzhiSpriteS"), "qsmall_2.png"));
    EXPECT_EQ(5001u, c->getItemId());
    c->setNumsVisible(false);
    EXPECT_FALSE(c->visible("numLabelS"));
    c->setNumsVisible(true);
    EXPECT_TRUE(c->visible("numLabelS"));
    // A missing picture would raise a toast, so an empty list means every file was found.
    EXPECT_TRUE(widgettest::toasts().empty());
}

TEST_F(HeaderItemSmallTest, ItemZeroHidesPictureFrameAndEnhanceLabelButKeepsTheDecorations) {
    RecordingHeaderItemSmall* c = cell();
    // The count layer is hidden by hand first, so that finding it visible below proves the load
    // showed it.
    c->member("daojuLayerS")->setVisible(false);
    tableMisses().clear();
    Zov::setTraceSink(&keepTableMiss);
    c->loadDaoJuWithId(0, 12);
    // The sink is taken off right after the load, so only that call is watched.
    Zov::setTraceSink(nullptr);
    // gtest evaluates the streamed message only on failure, so front() is not reached while the
    // list is empty.
    EXPECT_TRUE(tableMisses().empty()) << "an empty cell looks up no row: " << tableMisses().front();
    EXPECT_FALSE(c->visible("iconSpriteS"));
    EXPECT_FALSE(c->visible("pinzhiSpriteS"));
    EXPECT_FALSE(c->visible("enhanceLevelS"));
    EXPECT_FALSE(c->visible("lieWenSpriteS"));
    EXPECT_TRUE(c->visible("daojuLayerS"));
    EXPECT_EQ("12", c->member<engine::LabelTTF>("numLabelS")->getString());
    // The next item shows its pictures again.
    c->loadDaoJuWithId(5001, 1);
    EXPECT_TRUE(c->visible("iconSpriteS"));
    EXPECT_TRUE(c->visible("pinzhiSpriteS"));
}

TEST_F(HeaderItemSmallTest, ShardOverlayByItemType) {
    struct Case {
        unsigned int item;
        const char* overlay;  // null: none
    };
    RecordingHeaderItemSmall* c = cell();
    // The order matters: 5005 and 5001 each follow an item with an overlay, so they must hide one
    // that is showing. 5026 then has to swap the picture left by 5021.
    for (const Case& k : {Case{5012, "HH_bolizha_xiao.png"}, Case{5005, nullptr},
                          Case{5015, "HH_bolizha_bao_xiao.png"}, Case{5001, nullptr},
                          Case{5021, "HH_bolizha_zhuang_xiao.png"}, Case{5026, "HH_bolizha_dao_xiao.png"}}) {
        SCOPED_TRACE(k.item);
        c->loadDaoJuWithId(k.item, 1);
        EXPECT_EQ(k.overlay != nullptr, c->visible("lieWenSpriteS"));
        if (k.overlay != nullptr) {
            EXPECT_TRUE(shows(c->member<engine::Sprite>("lieWenSpriteS"), k.overlay));
        }
    }
}

TEST_F(HeaderItemSmallTest, TheDetailsOpenOnlyWithLongTouchOnEveryClick) {
    // Frames of 1/60 s are shorter than the 0.05 s between repeats, so the steps below can
    // separate one repeat from the next.
    m_director->setAnimationInterval(1.0 / 60.0);
    RecordingHeaderItemSmall* c = cell();
    c->loadDaoJuWithId(5001, 1);
    // The button spans 101.5 to 172.5 on the scene, so 137 is its middle.
    widgettest::down(137.0f, 137.0f);
    advance(1.2);
    widgettest::up(137.0f, 137.0f);
    EXPECT_EQ(nullptr, itemDetails()) << "a plain cell opens nothing";

    c->setButtonLongTouch(true);
    EXPECT_TRUE(c->member<engine::ControlButton>("headerBtnSmall")->isLongTouchMode());
    widgettest::down(137.0f, 137.0f);
    widgettest::up(137.0f, 137.0f);
    ASSERT_NE(nullptr, itemDetails()) << "a tap";
    closeDetails();
    // A held touch: each repeat opens them again once the last one is closed.
    widgettest::down(137.0f, 137.0f);
    // The first repeat comes after 0.8 s of holding. The 0.05 s added below brings the hold to
    // 0.86 s, just past the second repeat at 0.85 s.
    advance(0.81);
    ASSERT_NE(nullptr, itemDetails()) << "the first repeat";
    closeDetails();
    advance(0.05);
    ASSERT_NE(nullptr, itemDetails()) << "the next repeat";
    widgettest::up(137.0f, 137.0f);
    // One tap and two repeats make three openings, and the final release adds none.
    EXPECT_EQ(3, m_services.count("fillItemInfo(5001)"));

    closeDetails();
    c->setButtonLongTouch(false);
    widgettest::down(137.0f, 137.0f);
    widgettest::up(137.0f, 137.0f);
    EXPECT_EQ(nullptr, itemDetails()) << "switched off again";
}

}  // namespace
