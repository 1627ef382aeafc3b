// The main screen's top UI layer as the registry's layer on a running scene:
// its notice banner (made once, placed, attached again after the layer was
// emptied, dropped on request) and the zero-income countdown shown once.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "Classes/ui/UiTestSupport.h"
#include "NoRewardView.h"
#include "NoticeTips.h"
#include "TopUILayer.h"
#include "UiServices.h"

namespace {

const char* const kBannerLayout = R"(<layout>
  <node class="CCLayer" customClass="NoticeTips" contentSize="520,40"/>
</layout>)";

// The main screen's layer, and a zero-income period that has time left.
class MainScreenServices : public ui::UiServices {
  public:
    TopUILayerBase* createTopUILayer() override { return TopUILayer::create(); }
    int64_t noRewardMsLeft() override { return 60000; }
};

class TopUILayerNoticesTest : public uitest::UiFixture {
  protected:
    void SetUp() override {
        GuiManager::instance()->setServices(&m_services);
        UiFixture::SetUp();
        writeLayout("NoticeTips", kBannerLayout);
        writeRootOnly("NoRewards", "NoRewardView");
        m_registry->registCreator("NoticeTips", new NoticeTips::Loader(), "NoticeTips", "");
        m_registry->registCreator("NoRewardView", new NoRewardView::Loader(), "NoRewards", "");
        m_top = dynamic_cast<TopUILayer*>(m_registry->getTopUILayer());
        ASSERT_NE(nullptr, m_top);
    }
    int childrenOf(const std::string& type) const {
        int count = 0;
        for (engine::Node* child : m_top->getChildren()) {
            auto* panel = dynamic_cast<Panel*>(child);
            count += panel != nullptr && panel->getTypeName() == type ? 1 : 0;
        }
        return count;
    }

    MainScreenServices m_services;
    TopUILayer* m_top = nullptr;
};

TEST_F(TopUILayerNoticesTest, OneBannerPlacedOverThePanelsAndBackAfterTheLayerWasEmptied) {
    m_top->pushTipString("<text>a</text>", false);
    m_top->pushTipString("<text>b</text>", true);
    EXPECT_EQ(1, childrenOf("NoticeTips"));
    NoticeTips* banner = m_top->getNoticeTips();
    ASSERT_NE(nullptr, banner);
    EXPECT_EQ(m_top, banner->getParent());
    EXPECT_EQ(1000, banner->getZOrder());
    EXPECT_EQ(engine::Vec2(60, 930), banner->getPosition()) << "centred across the 640-wide layer";
    frame();
    EXPECT_EQ("<text>b</text>", banner->getCurrentText()) << "the front one first";

    m_top->removeAllChildren();  // as the login screen and the main frame's tabs do
    m_top->pushTipString("<text>c</text>", false);
    EXPECT_EQ(banner, m_top->getNoticeTips());
    EXPECT_EQ(m_top, banner->getParent());
    EXPECT_EQ(1000, banner->getZOrder());
    frame();
    EXPECT_EQ("<text>a</text>", banner->getCurrentText()) << "the queue goes on after the cut";
}

TEST_F(TopUILayerNoticesTest, ClearingDropsTheBannerAndTheNextNoticeMakesAnother) {
    m_top->pushTipString("<text>a</text>", false);
    NoticeTips* banner = m_top->getNoticeTips();
    banner->retain();
    m_top->clearNoticeTip();
    EXPECT_EQ(nullptr, m_top->getNoticeTips());
    EXPECT_EQ(nullptr, banner->getParent());
    EXPECT_EQ(0, childrenOf("NoticeTips"));
    banner->release();
    m_top->clearNoticeTip();  // nothing to drop

    // The scene drops it through the base layer when a touch ends.
    m_top->pushTipString("<text>b</text>", false);
    static_cast<TopUILayerBase*>(m_top)->clearNoticeTip();
    EXPECT_EQ(0, childrenOf("NoticeTips"));
    m_top->pushTipString("<text>c</text>", false);
    EXPECT_EQ(1, childrenOf("NoticeTips"));
}

TEST_F(TopUILayerNoticesTest, TheCountdownIsShownOnceCentred) {
    TopUILayer::ShowNoRewardView();
    TopUILayer::ShowNoRewardView();
    EXPECT_EQ(1, childrenOf("NoRewardView"));
    engine::Node* view = m_top->getChildByTag(TopUILayer::kNoRewardViewTag);
    ASSERT_NE(nullptr, view);
    EXPECT_EQ(1000, view->getZOrder());
    EXPECT_EQ(engine::Vec2(320, 480), view->getPosition());
    EXPECT_EQ(engine::Vec2(0.5f, 0.5f), view->getAnchorPoint());
    EXPECT_FALSE(view->isIgnoreAnchorPointForPosition()) << "its centre on the layer's";

    view->removeFromParent();  // the countdown closed
    TopUILayer::ShowNoRewardView();
    EXPECT_EQ(1, childrenOf("NoRewardView")) << "shown again once closed";
}

}  // namespace
