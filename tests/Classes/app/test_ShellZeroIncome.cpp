// The shell's answer for the zero-income countdown: the time left of the
// player's period on the server clock, and the countdown the top UI layer
// shows with it.
#include <gtest/gtest.h>

#include <cstdint>

#include "Classes/ui/UiTestSupport.h"
#include "GameTime.h"
#include "NoRewardView.h"
#include "SceneMainCharacter.h"
#include "ShellUiServices.h"
#include "TopUILayer.h"
#include "engine/labels/LabelTTF.h"

namespace {

// Holds a fake clock still and checks what is left of a period, first as milliseconds from the
// shell services and then as the text of the view's label. The period helper sets length and load
// time relative to the fake time, so the clock has to be set before it is called.
uint64_t g_localMs = 0;
uint64_t fakeClock() {
    return g_localMs;
}

class ShellZeroIncomeTest : public uitest::UiFixture {
  protected:
    void SetUp() override {
        GameTime::setClock(fakeClock);
        // Larger than the longest "ago" in the tests, 900000, so the unsigned subtraction in
        // period does not wrap.
        g_localMs = 5000000;
        GuiManager::instance()->setServices(&m_services);
        UiFixture::SetUp();
        writeLayout("NoRewards", R"(<layout>
  <node class="CCLayer" customClass="NoRewardView" contentSize="400,200">
    <node class="CCLabelTTF" memberName="timeout" string="" fontSize="24"/>
  </node>
</layout>)");
        m_registry->registCreator("NoRewardView", new NoRewardView::Loader(), "NoRewards", "");
    }
    void TearDown() override {
        UiFixture::TearDown();
        SceneMainCharacter::destroy();
        GameTime::setClock(nullptr);
    }
    // A period of `length` ms that arrived `ago` ms before now.
    void period(uint32_t length, uint64_t ago) {
        SceneMainCharacter::instance()->setZeroInfo(length);
        SceneMainCharacter::instance()->setLoadTime(g_localMs - ago);
    }

    app::ShellUiServices m_services;
};

TEST_F(ShellZeroIncomeTest, TimeLeftRunsFromThePeriodsArrivalOnTheServerClock) {
    struct Case {
        uint32_t length;
        uint64_t ago;
        int64_t left;
    };
    // What is left is length less ago, but not below zero: 600000 after 599500 gives 500, and
    // after 900000 gives 0. The UINT32_MAX row needs a 64-bit answer, since 32 signed bits would
    // make it -1.
    for (const Case& c :
         {Case{3725000, 0, 3725000}, Case{3725000, 1000, 3724000}, Case{600000, 599500, 500},
          Case{600000, 600000, 0}, Case{600000, 900000, 0}, Case{0, 0, 0}, Case{UINT32_MAX, 0, UINT32_MAX}}) {
        period(c.length, c.ago);
        EXPECT_EQ(c.left, m_services.noRewardMsLeft()) << c.length << " after " << c.ago;
    }
    SceneMainCharacter::destroy();
    EXPECT_EQ(0, m_services.noRewardMsLeft()) << "no player";
}

TEST_F(ShellZeroIncomeTest, TheCountdownStartsFromTheShellsAnswer) {
    period(3725000, 0);
    TopUILayer::ShowNoRewardView();
    auto* view =
        dynamic_cast<NoRewardView*>(m_registry->getTopUILayer()->getChildByTag(TopUILayer::kNoRewardViewTag));
    ASSERT_NE(nullptr, view);
    // 3725000 ms are 1 h 2 min 5 s, yet the first text is one second lower. The clock stands
    // still, so that second is not time passing.
    EXPECT_EQ("01:02:04", view->getTimeoutLabel()->getString());
}

}  // namespace
