// The pop-ups any feature may show on the top UI layer: the item information
// dispatch by item type, the one item details pop-up at a time, the lock tip
// reused and refilled, the merchant tip once, and the refresh hook.
#include <gtest/gtest.h>

#include "LockedTips.h"
#include "RecordingServices.h"
#include "TableCatalogue.h"
#include "UiTestSupport.h"
#include "itemlistdata.pb.h"
#include "support/TableLoad.h"

namespace {

using uitest::FixturePanel;
using uitest::RecordingServices;

#define POPUP_PANEL(Name)              \
    class Name : public FixturePanel { \
        ZOV_PANEL(Name, FixturePanel)  \
    };
// These panels do nothing themselves. The tests need only their names and classes, since the
// services are what fills them, and that is recorded.
POPUP_PANEL(TreasureInfoPanel)
POPUP_PANEL(CardInfoLayer)
POPUP_PANEL(ItemChoosePanel)
POPUP_PANEL(ItemInfoPanel)
POPUP_PANEL(OpenShopTip)
POPUP_PANEL(NewPvpShopPanel)
POPUP_PANEL(GachaPanel)
#undef POPUP_PANEL

// A panel that counts its refreshes.
class RefreshingPanel : public FixturePanel {
    ZOV_PANEL(RefreshingPanel, FixturePanel)

  public:
    // Replaces the refresh with a count, so a test can see whether the registry's refresh reached
    // the panel.
    void refreshView() override { ++refreshes; }
    int refreshes = 0;
};

// Prepares the registry with the pop-up panels and a small item table, so each test can ask for a
// pop-up and then compare the recorded fill calls with the panels that are open.
class SharedPopupsTest : public uitest::UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        m_registry->setServices(&m_services);
        registerPanel<TreasureInfoPanel>();
        registerPanel<CardInfoLayer>();
        registerPanel<ItemChoosePanel>();
        registerPanel<ItemInfoPanel>();
        registerPanel<OpenShopTip>();
        registerPanel<NewPvpShopPanel>();
        registerPanel<GachaPanel>();
        registerPanel<RefreshingPanel>();
        registerPanel<LockedTips>();
        // A panel of another class under the arena shop's name is not the shop.
        m_registry->registCreator("NotTheShop", new FixturePanel::Loader(), "", "");
        // The type column steers the choice of pop-up. The id column is what the hero details are
        // filled with: item 200 leads to 3001 and item 201 to 3002, while the other pop-ups are
        // filled by item id.
        ZovTest::loadTable(tbx::itemlistdata(), R"(
            datas { tbxid: 100 item_id: 100 type: 9 id: 4001 }
            datas { tbxid: 200 item_id: 200 type: 5 id: 3001 }
            datas { tbxid: 201 item_id: 201 type: 12 id: 3002 }
            datas { tbxid: 300 item_id: 300 type: 33 id: 0 }
            datas { tbxid: 400 item_id: 400 type: 1 id: 0 }
        )");
    }
    void TearDown() override {
        // The table is reached through a global accessor, so the rows loaded in SetUp() would
        // otherwise still be there for other tests.
        ZovTest::loadTable(tbx::itemlistdata(), "");
        m_registry->setServices(nullptr);
        UiFixture::TearDown();
    }
    template <class T>
    void registerPanel() {
        m_registry->registCreator(T::msClassTypeName, new typename T::Loader(), "", "");
    }
    TopUILayerBase* top() { return m_registry->getTopUILayer(); }
    // Closes every pop-up this test opened, so the next case starts clean.
    void closeAll() {
        for (const char* name : {"TreasureInfoPanel", "CardInfoLayer", "ItemChoosePanel", "ItemInfoPanel",
                                 "NewPvpShopPanel", "GachaPanel"}) {
            if (Panel* panel = m_registry->getPanel(name)) {
                // Taken off its parent first, then forgotten by the registry below; doing only the
                // second would leave the node among the top layer's children.
                panel->removeFromParentAndCleanup(true);
            }
            m_registry->removePanel(name);
        }
        // Hero details sit on the panel stack, so closing by name is not enough for the next case,
        // which expects exactly one entry there.
        m_registry->clearPanelQueue();
        // Emptied last, so that calls made during the closing are not counted for the next case.
        m_services.calls.clear();
    }

    RecordingServices m_services;
};

TEST_F(SharedPopupsTest, TheItemTypeDecidesThePopup) {
    struct Case {
        unsigned int itemId;
        const char* openShop;  // a panel open before, or null
        const char* popup;     // the class that shows the item
        std::string fill;      // what fills it
    };
    // The same item can give different pop-ups: 200 opens the hero details while the arena shop is
    // open, but the plain item information when no shop is. Item 201 does the same with
    // GachaPanel.
    const Case cases[] = {
        {100, nullptr, "TreasureInfoPanel", "fillTreasureInfo(100)"},
        {200, "NewPvpShopPanel", "CardInfoLayer", "fillCardInfo(3001,2)"},
        {201, "GachaPanel", "CardInfoLayer", "fillCardInfo(3002,2)"},
        {200, nullptr, "ItemInfoPanel", "fillItemInfo(200)"},
        {201, "NotTheShop", "ItemInfoPanel", "fillItemInfo(201)"},
        {300, nullptr, "ItemChoosePanel", "fillItemChoose(300)"},
        {400, nullptr, "ItemInfoPanel", "fillItemInfo(400)"},
        {999, nullptr, "ItemInfoPanel", "fillItemInfo(999)"},  // no row: a plain item
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.itemId);
        closeAll();
        if (c.openShop != nullptr && std::string(c.openShop) == "NotTheShop") {
            // Stored under the arena shop's name, but of another class.
            m_registry->registerPanel("NewPvpShopPanel", m_registry->newPanel("NotTheShop"));
        } else if (c.openShop != nullptr) {
            ASSERT_NE(nullptr, m_registry->createPanel(c.openShop));
        }
        m_registry->addItemInfoPanel(c.itemId);
        // The recorded calls must be exactly this one, so filling a second pop-up as well would
        // fail.
        EXPECT_EQ(std::vector<std::string>{c.fill}, m_services.calls);
        Panel* popup = m_registry->getPanel(c.popup);
        ASSERT_NE(nullptr, popup);
        EXPECT_EQ(c.popup, popup->getTypeName());
        if (std::string(c.popup) == "CardInfoLayer") {
            ASSERT_EQ(1u, m_registry->getPanelStack().size()) << "hero details go on the panel stack";
            EXPECT_EQ(popup, m_registry->getPanelStack().front());
        } else {
            EXPECT_EQ(top(), popup->getParent());
        }
        if (std::string(c.popup) == "ItemInfoPanel") {
            // The tag matters beyond this test: it is how the details already on the top layer can
            // be found when a second item is asked for.
            EXPECT_EQ(GuiManager::kItemInfoTag, popup->getTag());
            EXPECT_EQ(GuiManager::kItemInfoZ, popup->getZOrder());
        }
    }
}

TEST_F(SharedPopupsTest, OpenHeroDetailsAreRefilledInPlace) {
    // An open GachaPanel is what makes items 200 and 201 lead to the hero details here.
    m_registry->createPanel("GachaPanel");
    m_registry->addItemInfoPanel(200);
    Panel* first = m_registry->getPanel("CardInfoLayer");
    m_registry->addItemInfoPanel(201);
    // The second item must not push another panel: the pointer and the stack size stay the same,
    // and only the fill is repeated, with 3002 in place of 3001.
    EXPECT_EQ(first, m_registry->getPanel("CardInfoLayer"));
    EXPECT_EQ(1u, m_registry->getPanelStack().size());
    EXPECT_EQ((std::vector<std::string>{"fillCardInfo(3001,2)", "fillCardInfo(3002,2)"}), m_services.calls);
}

TEST_F(SharedPopupsTest, ASecondItemWhileTheDetailsAreUpShowsNothing) {
    m_registry->addItemInfoPanel(400);
    ASSERT_NE(nullptr, top()->getChildByTag(GuiManager::kItemInfoTag));
    // Item 999 has no row and would open the same details by itself, so the missing second call
    // comes from the pop-up that is already up.
    m_registry->addItemInfoPanel(999);
    EXPECT_EQ(std::vector<std::string>{"fillItemInfo(400)"}, m_services.calls);
    // Counts every child with the tag, because a lookup by tag returns just one node and would
    // hide a duplicate.
    size_t tagged = 0;
    for (engine::Node* child : top()->getChildren()) {
        tagged += child->getTag() == GuiManager::kItemInfoTag ? 1 : 0;
    }
    EXPECT_EQ(1u, tagged);
}

TEST_F(SharedPopupsTest, TheLockTipIsOneObjectShowingTheLastValues) {
    m_registry->setLockedTips(12, 0);
    LockedTips* first = m_registry->getLockedTips();
    ASSERT_NE(nullptr, first);
    EXPECT_EQ("等级达到 12 级解锁", first->getText());
    // Only the level changes, so a new text on the same pointer shows that the tip was refilled
    // and not replaced.
    m_registry->setLockedTips(20, 0);
    LockedTips* second = m_registry->getLockedTips();
    EXPECT_EQ(first, second) << "the same panel, reused";
    EXPECT_EQ("等级达到 20 级解锁", second->getText());
    // Asking twice must not add the panel to the top layer twice.
    size_t tips = 0;
    for (engine::Node* child : top()->getChildren()) {
        tips += child == second ? 1 : 0;
    }
    EXPECT_EQ(1u, tips);
    EXPECT_EQ(top(), second->getParent());
    EXPECT_EQ(GuiManager::kLockedTipsZ, second->getZOrder());
    const engine::Size visible = m_director->getVisibleSize();
    EXPECT_EQ(visible.width * 0.5f, second->getPosition().x);
    EXPECT_EQ(visible.height * 0.5f, second->getPosition().y);
    EXPECT_EQ(0.5f, second->getAnchorPoint().y);
    // If the anchor were ignored for positioning, the tip would sit with its corner, not its
    // middle, at the centre of the screen.
    EXPECT_FALSE(second->isIgnoreAnchorPointForPosition());
}

TEST_F(SharedPopupsTest, TheMerchantTipIsShownOnce) {
    m_registry->addOpenShopPanel();
    // The second request finds the tip open and must neither build nor fill it again.
    m_registry->addOpenShopPanel();
    EXPECT_EQ(1, m_services.count("fillOpenShopTip"));
    Panel* tip = m_registry->getPanel("OpenShopTip");
    ASSERT_NE(nullptr, tip);
    EXPECT_EQ(top(), tip->getParent());
}

TEST_F(SharedPopupsTest, RefreshReachesOnlyAnOpenPanel) {
    // The panel is registered but not yet created. A refresh must then do nothing, and above all
    // must not build it.
    m_registry->refreshMainSceneLayer("RefreshingPanel");
    m_registry->refreshHeroMainLayer();
    auto* panel = dynamic_cast<RefreshingPanel*>(m_registry->createPanel("RefreshingPanel"));
    ASSERT_NE(nullptr, panel);
    // Creating the panel does not refresh it, and the earlier request was not kept for later.
    EXPECT_EQ(0, panel->refreshes);
    m_registry->refreshMainSceneLayer("RefreshingPanel");
    EXPECT_EQ(1, panel->refreshes);
}

}  // namespace
