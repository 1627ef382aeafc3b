// The dialog box with its owner, the two lacking-resource prompts and the
// zero-income countdown, built through the registry from fixture layouts on
// a running scene that holds the top UI layer.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "DialogBox.h"
#include "DialogBoxOwner.h"
#include "NoMoneyBuyStr.h"
#include "NoRewardView.h"
#include "NoTimeBuyStr.h"
#include "UiServices.h"
#include "UiTestSupport.h"
#include "engine/input/Touch.h"
#include "engine/labels/LabelTTF.h"
#include "engine/ui/ControlButton.h"

namespace {

using engine::Control;
using engine::ControlButton;

const char* const kDialogLayout = R"(<layout>
  <node class="CCLayer" customClass="DialogBox" contentSize="540,300">
    <node class="CCLabelTTF" memberName="attention" string="提示" fontSize="28" position="270,220"/>
    <node class="CCControlButton" memberName="p_firstBtn" tag="1" position="150,60">
      <prop name="title|1" type="string" value="确定"/>
    </node>
    <node class="CCControlButton" memberName="p_secondBtn" tag="2" position="390,60">
      <prop name="title|1" type="string" value="取消"/>
    </node>
  </node>
</layout>)";

// These buttons have no member names, so the tests find them by tag: 1 is cancel, 2 is sure and 3
// is close. The selectors name handlers on the root, the prompt itself, so renaming a handler
// means renaming it here too.
const char* const kGemsLayout = R"(<layout>
  <node class="CCLayer" customClass="NoMoneyBuyStr" contentSize="500,300">
    <node class="CCControlButton" tag="1"><selector kind="control" name="clickCancel" target="root"/></node>
    <node class="CCControlButton" tag="2"><selector kind="control" name="clickSure" target="root"/></node>
    <node class="CCControlButton" tag="3"><selector kind="control" name="clickClose" target="root"/></node>
  </node>
</layout>)";

// The tags run differently from the gems layout: 1 is sure and 2 is close, and there is no cancel.
const char* const kStaminaLayout = R"(<layout>
  <node class="CCLayer" customClass="NoTimeBuyStr" contentSize="500,300">
    <node class="CCControlButton" tag="1"><selector kind="control" name="clickSure" target="root"/></node>
    <node class="CCControlButton" tag="2"><selector kind="control" name="clickClose" target="root"/></node>
  </node>
</layout>)";

// The size of 400 by 200 decides which touches hit the panel in the touch test: (100, 100) falls
// inside it and (600, 600) outside.
const char* const kCountdownLayout = R"(<layout>
  <node class="CCLayer" customClass="NoRewardView" contentSize="400,200">
    <node class="CCLabelTTF" memberName="timeout" string="" fontSize="24" position="200,100"/>
  </node>
</layout>)";

// Counts calls instead of setting flags, so a handler wired twice would show up as 2 and not pass
// unnoticed.
class Owner : public DialogBoxOwner {
  public:
    void firstBtnHandler() override { ++first; }
    void secondBtnHandler() override { ++second; }
    int first = 0;
    int second = 0;
};

class ZeroIncome : public ui::UiServices {
  public:
    int64_t noRewardMsLeft() override { return msLeft; }
    int64_t msLeft = 0;
};

// Gives null when no child has the tag or the child is some other kind of node. press uses the
// button without a check, so pass a tag that the layout really has.
ControlButton* buttonTagged(engine::Node* panel, int tag) {
    return dynamic_cast<ControlButton*>(panel->getChildByTag(tag));
}

// Sends the event straight to the button's handlers, with no touch or hit test involved. The
// prompts answer to touch up inside; the dialog box answers to touch down, so its tests send their
// events themselves.
void press(ControlButton* button) {
    button->sendActionsForControlEvents(Control::TOUCH_UP_INSIDE);
}

class PromptPanelsTest : public uitest::UiFixture {
  protected:
    // The base class runs first, since the director and registry used below come from it. Frame
    // and design size are equal, so expected positions can be worked out in plain layout units.
    void SetUp() override {
        UiFixture::SetUp();
        m_director->getOpenGLView()->setFrameSize(720, 1280);
        m_director->getOpenGLView()->setDesignResolutionSize(720, 1280, engine::ResolutionPolicy::SHOW_ALL);
        writeLayout("DialogBox", kDialogLayout);
        writeLayout("gemBuy", kGemsLayout);
        writeLayout("StrengthLack", kStaminaLayout);
        writeLayout("NoRewards", kCountdownLayout);
        writeRootOnly("other", "FixturePanel");
        // The first name is the key that createPanel looks up and the third is the layout written
        // above. The two may differ, as with NoMoneyBuyStr, which reads gemBuy, so a layout has to
        // be renamed in both places.
        m_registry->registCreator("DialogBox", new DialogBox::Loader(), "DialogBox", "");
        m_registry->registCreator("NoMoneyBuyStr", new NoMoneyBuyStr::Loader(), "gemBuy", "");
        m_registry->registCreator("NoTimeBuyStr", new NoTimeBuyStr::Loader(), "StrengthLack", "");
        m_registry->registCreator("NoRewardView", new NoRewardView::Loader(), "NoRewards", "");
        m_registry->registCreator("FixturePanel", new uitest::FixturePanel::Loader(), "other", "");
        m_registry->setServices(&m_zeroIncome);
    }
    void TearDown() override {
        // The registry was given the address of a member of this fixture, so it is cleared before
        // the base class takes the rest down.
        m_registry->setServices(nullptr);
        UiFixture::TearDown();
    }
    // A countdown with that much left, on the top UI layer.
    NoRewardView* countdown(int64_t msLeft) {
        // Set before the view joins the layer, because the view acts on the time left as it
        // arrives: with 0 it is already off the layer when this method returns.
        m_zeroIncome.msLeft = msLeft;
        NoRewardView* view = ZovGuiManager::createPanelOnly<NoRewardView>();
        EXPECT_NE(nullptr, view);
        m_registry->getTopUILayer()->addChild(view);
        return view;
    }
    std::string shown(const NoRewardView* view) const { return view->getTimeoutLabel()->getString(); }

    ZeroIncome m_zeroIncome;
};

TEST_F(PromptPanelsTest, OwnerHearsBothButtonsOnTouchDownAndTitlesThem) {
    Owner owner;
    ASSERT_TRUE(owner.init());
    DialogBox* dialog = owner.getdialogBox();
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ(dialog, ZovGuiManager::getPanel<DialogBox>()) << "made and kept by the registry";
    EXPECT_EQ(&owner, dialog->getowner());
    EXPECT_EQ("提示", dialog->getattention()->getString());
    // Centred across, (720 - 540) / 2 = 90, with y at a third of the height, 1280 / 3 or about
    // 426.67.
    EXPECT_EQ(engine::Vec2(90, 1280.0f / 3.0f), dialog->getPosition());
    EXPECT_EQ(dialog->getp_firstBtn(), owner.getFirstBtn());

    dialog->initButtonListener();  // a second wiring adds no second call
    dialog->getp_firstBtn()->sendActionsForControlEvents(Control::TOUCH_DOWN);
    EXPECT_EQ(1, owner.first);
    EXPECT_EQ(0, owner.second);
    dialog->getp_secondBtn()->sendActionsForControlEvents(Control::TOUCH_DOWN);
    dialog->getp_secondBtn()->sendActionsForControlEvents(Control::TOUCH_UP_INSIDE);
    EXPECT_EQ(1, owner.second) << "touch down only";

    owner.setContent("购买", 1);
    owner.setContent("放弃", 2);
    EXPECT_EQ("购买", dialog->getp_firstBtn()->getTitleLabel()->getString());
    EXPECT_EQ("放弃", dialog->getp_secondBtn()->getTitleLabel()->getString());
    // Highlighting makes the button lay its title out again; a text put on the label alone would
    // fall back to the layout's 确定 here.
    dialog->getp_firstBtn()->setHighlighted(true);
    EXPECT_EQ("购买", dialog->getp_firstBtn()->getTitleLabel()->getString()) << "kept through a relayout";

    Owner second;
    ASSERT_TRUE(second.init());
    EXPECT_EQ(dialog, second.getdialogBox()) << "the open dialog is taken";
}

TEST_F(PromptPanelsTest, AnOwnerGoneFirstLeavesTheDialogWithNoOwner) {
    DialogBox* dialog = nullptr;
    {
        auto owner = std::make_unique<Owner>();
        ASSERT_TRUE(owner->init());
        dialog = owner->getdialogBox();
        // Taken before releasePanel, since the registry's reference may be the last one and the
        // checks below still read the dialog. It is paired with the release at the end.
        dialog->retain();
        m_registry->releasePanel("DialogBox");
    }
    EXPECT_EQ(nullptr, dialog->getowner());
    dialog->getp_firstBtn()->sendActionsForControlEvents(Control::TOUCH_DOWN);  // calls nothing
    dialog->getp_secondBtn()->sendActionsForControlEvents(Control::TOUCH_DOWN);
    dialog->release();
}

TEST_F(PromptPanelsTest, GemsPromptCancelAndCloseTakeItOff) {
    for (int tag : {1, 3}) {
        Panel* prompt = ZovGuiManager::createPanelOnly("NoMoneyBuyStr");
        ASSERT_NE(nullptr, prompt);
        m_registry->getTopUILayer()->addChild(prompt);
        press(buttonTagged(prompt, 2));
        EXPECT_NE(nullptr, prompt->getParent()) << "sure does nothing";
        press(buttonTagged(prompt, tag));
        EXPECT_EQ(nullptr, prompt->getParent()) << tag;
    }
}

TEST_F(PromptPanelsTest, StaminaPromptLocksTouchesAndPopsTheTopOfTheStack) {
    Panel* prompt = m_registry->createPanel("NoTimeBuyStr");
    ASSERT_NE(nullptr, prompt);
    m_registry->pushPanel(prompt, true, nullptr);
    EXPECT_EQ(engine::Node::EVENT_LOCK_ALL, prompt->getEventLockMode());
    // A second panel goes over the prompt so that popping the top and removing oneself give
    // different results. With the prompt alone on the stack the two could not be told apart.
    Panel* other = m_registry->createPanel("FixturePanel");
    m_registry->pushPanel(other, true, nullptr);
    ASSERT_EQ(2u, m_registry->getPanelStack().size());

    press(buttonTagged(prompt, 2));  // close: the panel on top goes, not the prompt
    ASSERT_EQ(1u, m_registry->getPanelStack().size());
    EXPECT_EQ(prompt, m_registry->getPanelStack().back());
    press(buttonTagged(prompt, 1));  // sure: now the prompt is on top
    frame();
    EXPECT_TRUE(m_registry->getPanelStack().empty());
}

TEST_F(PromptPanelsTest, CountdownShowsHoursMinutesAndSecondsLeft) {
    // 3,725 s is 1 h, 2 min and 5 s; the second taken on arrival turns 01:02:05 into 01:02:04.
    NoRewardView* view = countdown(3725000);  // 3,725 s, just arrived
    EXPECT_EQ("01:02:04", shown(view)) << "one second taken at once";
    advance(1.0);
    EXPECT_EQ("01:02:03", shown(view));

    // 360,001 s less the second taken on arrival is 360,000 s, exactly 100 hours, the first value
    // that needs a third digit.
    NoRewardView* long_ = countdown(360001000);
    EXPECT_EQ("100:00:00", shown(long_)) << "hours past 99 in full";
    EXPECT_EQ("00:00:59", NoRewardView::countdownText(59));
}

TEST_F(PromptPanelsTest, CountdownLeavesWhenThePeriodEnds) {
    // 500 ms becomes 1 s, and the second taken on arrival leaves 0. The view stays up showing zero
    // until the next tick, which takes it off.
    NoRewardView* almost = countdown(500);  // rounded up to a second
    almost->retain();
    EXPECT_EQ("00:00:00", shown(almost));
    EXPECT_NE(nullptr, almost->getParent());
    advance(1.05);
    EXPECT_EQ(nullptr, almost->getParent()) << "gone a second later";
    EXPECT_EQ(engine::Node::EVENT_LOCK_NORMAL, almost->getEventLockMode());
    EXPECT_FALSE(almost->isScheduled("NoRewardView.refreshTimeOut"));
    almost->release();

    NoRewardView* over = countdown(0);
    EXPECT_EQ(nullptr, over->getParent()) << "an expired period: gone at once";
}

TEST_F(PromptPanelsTest, ATouchOnTheCountdownClosesIt) {
    NoRewardView* view = countdown(60000);
    view->retain();
    engine::Touch* outside = engine::Touch::create(0, engine::Vec2(600, 600));
    EXPECT_FALSE(view->ccTouchBegan(outside));
    engine::Touch* on = engine::Touch::create(1, engine::Vec2(100, 100));
    ASSERT_TRUE(view->ccTouchBegan(on));
    view->ccTouchEnded(on);
    EXPECT_EQ(nullptr, view->getParent());
    EXPECT_FALSE(view->isScheduled("NoRewardView.refreshTimeOut")) << "leaving stops the count";
    view->release();
}

}  // namespace
