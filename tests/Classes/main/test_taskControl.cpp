// The feature forbids on the registry's top UI layer, on an injected server
// clock: the question over the all and single lists (ids, the every-function
// entry, marks, end times), and the tip read from the layout "Banned" (its
// countdown texts, the ban notice, asking again while it is open, the close
// button, its touch mode, a layout without the text label, one tip at most).
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Classes/ui/UiTestSupport.h"
#include "GameTime.h"
#include "TopUILayer.h"
#include "UiServices.h"
#include "engine/labels/LabelTTF.h"
#include "taskControlManager.h"
#include "taskControlTipView.h"

namespace {

constexpr uint64_t kNow = 1700000000;  // server seconds
// Milliseconds, while kNow is in seconds, hence the factor of 1000. The product, 1700000000000,
// needs the 64 bits.
std::atomic<uint64_t> g_localMs{kNow * 1000};
uint64_t fakeClock() {
    return g_localMs.load();
}

class MainScreenServices : public ui::UiServices {
  public:
    TopUILayerBase* createTopUILayer() override { return TopUILayer::create(); }
};

// One row of a forbid list in the order the tests write it: id, mark, end time in server seconds
// (0 for none), text. In the lists below, mark 0 forbids, 1 allows and 2 is passed over.
struct Entry {
    uint32_t funcid;
    uint32_t funcmark;
    uint64_t functime;
    const char* functip;
};

// The messages for the all list and the single list are different types with the same entries, so
// one template fills both. An empty vector gives an empty message.
template <class Message>
Message listOf(const std::vector<Entry>& entries) {
    Message message;
    for (const Entry& e : entries) {
        newmassive::FuncData* info = message.add_info();
        info->set_funcid(e.funcid);
        info->set_funcmark(e.funcmark);
        // The message field is 32 bits wide. The end times used here, such as 1700003725, fit
        // below its limit of 4294967295.
        info->set_functime(static_cast<uint32_t>(e.functime));
        info->set_functip(e.functip);
    }
    return message;
}

class TaskControlTest : public uitest::UiFixture {
  protected:
    // The clock and the services are set first, because the layer taken from the registry at the
    // end is made through createTopUILayer(). Without these services the cast to TopUILayer would
    // have nothing to find.
    void SetUp() override {
        g_localMs = kNow * 1000;
        GameTime::setClock(fakeClock);
        GuiManager::instance()->setServices(&m_services);
        UiFixture::SetUp();
        // The game's layout "Banned", read from where the tests find it.
        std::ifstream source(std::string(ZOV_GENERATED_ASSETS) + "/layout/Banned.ccbi");
        // Copies the whole file into the fixture's layouts. A source that cannot be opened would
        // give an empty string here and no error, and the tests would fail later for want of a
        // tip.
        writeLayout("Banned", std::string(std::istreambuf_iterator<char>(source), {}));
        m_registry->registCreator("taskControlTipView", new taskControlTipView::Loader(), "Banned", "");
        m_top = dynamic_cast<TopUILayer*>(m_registry->getTopUILayer());
        ASSERT_NE(nullptr, m_top);
    }
    void TearDown() override {
        // Drops the manager with both of its lists, so a forbid set by one test does not answer in
        // the next.
        taskControlManager::destroy();
        UiFixture::TearDown();
        GameTime::setClock(nullptr);
    }

    taskControlTipView* tip() const {
        return dynamic_cast<taskControlTipView*>(m_top->getChildByTag(TopUILayer::kForbidTipTag));
    }
    static std::string text(taskControlTipView* view, const char* member) {
        auto* label = view != nullptr ? dynamic_cast<engine::LabelTTF*>(view->getMember(member)) : nullptr;
        // The marker keeps a label that is missing apart from one whose text is empty.
        return label != nullptr ? label->getString() : "<none>";
    }
    static bool shown(taskControlTipView* view, const char* member) {
        engine::Node* node = view != nullptr ? view->getMember(member) : nullptr;
        return node != nullptr && node->isVisible();
    }
    // Counts by type and not by tag, so a second tip would be seen even under another tag.
    int tipsOnTop() const {
        int count = 0;
        for (engine::Node* child : m_top->getChildren()) {
            count += dynamic_cast<taskControlTipView*>(child) != nullptr ? 1 : 0;
        }
        return count;
    }
    // One second of the scheduler, the server clock along.
    void second() {
        // The clock goes on before the scheduler runs, so a step that reads the server time
        // already sees the new second.
        g_localMs += 1000;
        m_director->getScheduler()->update(1.0f);
    }
    // Does nothing when there is no tip, so it can follow a case that was allowed as well as one
    // that was forbidden.
    void dropTip() {
        if (taskControlTipView* view = tip()) {
            view->removeFromParentAndCleanup(true);
        }
    }

    MainScreenServices m_services;
    TopUILayer* m_top = nullptr;
};

// The first entry that matches the id decides, where id 99 matches every function and mark 2 is
// skipped. So {5, allow} before {99, forbid} lets function 5 through. A countdown is shown when
// the end is now or later; an end in the past, or 0, still forbids but shows none.
TEST_F(TaskControlTest, TheQuestionWalksItsListInOrder) {
    const struct {
        const char* why;
        std::vector<Entry> list;
        int asked;
        bool forbidden;
        const char* tip;      // the tip's text, when forbidden
        bool countdown;       // the countdown shown
        int32_t secondsLeft;  // when counting
    } cases[] = {
        {"every function, id 1", {{99, 0, 0, "全部关闭"}}, 1, true, "全部关闭", false, 0},
        {"every function, id 5", {{99, 0, 0, "全部关闭"}}, 5, true, "全部关闭", false, 0},
        {"every function, id 28", {{99, 0, 0, "全部关闭"}}, 28, true, "全部关闭", false, 0},
        {"an allowing entry first", {{5, 1, 0, "a"}, {99, 0, 0, "b"}}, 5, false, "", false, 0},
        {"mark 2 skipped, a later match decides",
         {{5, 2, 0, "a"}, {5, 0, 0, "later"}},
         5,
         true,
         "later",
         false,
         0},
        {"a past end still forbids", {{5, 0, kNow - 10, "past"}}, 5, true, "past", false, 0},
        {"an end equal to now counts from 0", {{5, 0, kNow, "now"}}, 5, true, "now", true, 0},
        {"a future end counts down", {{5, 0, kNow + 3725, "future"}}, 5, true, "future", true, 3725},
        {"no match", {{4, 0, 0, "x"}, {6, 0, 0, "y"}}, 5, false, "", false, 0},
    };
    for (const auto& c : cases) {
        taskControlManager* manager = taskControlManager::instance();
        manager->setForbidAllInfo(listOf<newmassive::FuncAllForbidInfo>(c.list));
        // Asking is also what puts up the tip, so the answer and the tip on the layer are checked
        // together.
        EXPECT_EQ(c.forbidden, manager->getForbidAllFuncDataById(c.asked)) << c.why;
        taskControlTipView* view = tip();
        EXPECT_EQ(c.forbidden, view != nullptr) << c.why;
        if (c.forbidden && view != nullptr) {
            EXPECT_EQ(c.tip, text(view, "_tip")) << c.why;
            EXPECT_EQ(c.countdown, shown(view, "timeout")) << c.why;
            EXPECT_EQ(c.countdown, shown(view, "timeouttip")) << c.why;
            if (c.countdown) {
                EXPECT_EQ(c.secondsLeft, view->getSecondsLeft()) << c.why;
            }
        }
        // A tip left from this case would make the next allowed one look forbidden.
        dropTip();
    }
}

// With the end equal to now the count starts at 0, and the first step takes it to -1, which
// removes the tip. By the second question the clock is one second past the end, so the same entry
// forbids as an ended one.
TEST_F(TaskControlTest, AnEndEqualToNowTakesTheTipOffAfterOneSecondAndTheAnswerStays) {
    taskControlManager* manager = taskControlManager::instance();
    manager->setForbidAllInfo(listOf<newmassive::FuncAllForbidInfo>({{7, 0, kNow, "攻城暂停"}}));
    EXPECT_TRUE(manager->getForbidAllFuncDataById(7));
    ASSERT_NE(nullptr, tip());
    second();
    EXPECT_EQ(nullptr, tip()) << "the count passed below zero";
    EXPECT_TRUE(manager->getForbidAllFuncDataById(7)) << "forbidden until a new list comes";
    ASSERT_NE(nullptr, tip());
    EXPECT_FALSE(shown(tip(), "timeout")) << "now without a countdown";
}

TEST_F(TaskControlTest, EachQuestionReadsOnlyItsOwnList) {
    taskControlManager* manager = taskControlManager::instance();
    manager->setForbidAllInfo(listOf<newmassive::FuncAllForbidInfo>({{3, 0, 0, "all"}}));
    manager->setForbidSigleInfo(listOf<newmassive::FuncForbidInfo>({{4, 0, 0, "single"}}));
    EXPECT_TRUE(manager->getForbidAllFuncDataById(3));
    // Takes the first tip off, so that the null check below shows that the two questions answered
    // with false put none up.
    dropTip();
    EXPECT_FALSE(manager->getForbidAllFuncDataById(4));
    EXPECT_FALSE(manager->getForbidSingleFuncDataById(3));
    EXPECT_EQ(nullptr, tip());
    EXPECT_TRUE(manager->getForbidSingleFuncDataById(4));
    EXPECT_EQ("single", text(tip(), "_tip"));
    // A new message replaces its list whole.
    manager->setForbidSigleInfo(newmassive::FuncForbidInfo());
    EXPECT_TRUE(manager->singleList().empty());
    // Replacing the single list leaves the all list as it was.
    EXPECT_EQ(1u, manager->allList().size());
}

// For the ban notice the second argument is the seconds left, not an end time. One step takes 3725
// to 3724, which is 1 h 2 min 4 s. 360005 becomes 100 hours and 4 s, so the hours may grow to
// three digits and do not wrap into days.
TEST_F(TaskControlTest, TheCountdownTextsAfterOneStep) {
    const struct {
        uint64_t left;
        const char* want;
    } cases[] = {{3725, "01:02:04"}, {360005, "100:00:04"}, {61, "00:01:00"}, {1, "00:00:00"}};
    bool first = true;
    for (const auto& c : cases) {
        TopUILayer::ShowControlTaskTipView("封停", c.left, taskControlTipView::kBanNotice);
        ASSERT_NE(nullptr, tip());
        if (first) {
            EXPECT_EQ("00:00:00", text(tip(), "timeout")) << "the layout's text for the first second";
            first = false;
        }
        second();
        EXPECT_EQ(c.want, text(tip(), "timeout")) << c.left;
        dropTip();
    }
}

// The label shows 89 s after the first step and 0 after the 90th. The tip leaves only when the
// count passes below zero, which takes the 91st.
TEST_F(TaskControlTest, TheBanNoticeCountsItsSecondsAndGoes91SecondsAfterItWasFilled) {
    TopUILayer::ShowControlTaskTipView("账号异常", 90, taskControlTipView::kBanNotice);
    taskControlTipView* view = tip();
    ASSERT_NE(nullptr, view);
    EXPECT_EQ("封号提醒", text(view, "title"));
    EXPECT_EQ("账号异常", text(view, "_tip"));
    EXPECT_TRUE(shown(view, "timeout"));
    EXPECT_TRUE(shown(view, "timeouttip"));
    EXPECT_EQ(engine::Node::EVENT_LOCK_ALL, view->getEventLockMode()) << "it takes every touch";
    second();
    EXPECT_EQ("00:01:29", text(view, "timeout"));
    // Keeps the view alive after it takes itself off the layer, so that its parent and touch mode
    // can still be read.
    view->retain();
    // Starts at 2 because one second has already run above, so the loop ends 90 s after the notice
    // was filled.
    for (int i = 2; i <= 90; ++i) {
        second();
    }
    EXPECT_EQ(m_top, view->getParent()) << "90 s after";
    EXPECT_EQ("00:00:00", text(view, "timeout"));
    second();
    EXPECT_EQ(nullptr, view->getParent()) << "91 s after";
    EXPECT_EQ(engine::Node::EVENT_LOCK_NORMAL, view->getEventLockMode()) << "normal once off the screen";
    view->release();
}

// One tip serves both lists. Whether the count restarts depends on the kind of forbid asked about,
// not on the list it came from.
TEST_F(TaskControlTest, AskingAgainReusesTheOpenTip) {
    taskControlManager* manager = taskControlManager::instance();
    manager->setForbidAllInfo(listOf<newmassive::FuncAllForbidInfo>({{4, 0, kNow + 100, "竞技场维护"}}));
    manager->setForbidSigleInfo(
        listOf<newmassive::FuncForbidInfo>({{5, 0, kNow + 500, "抢夺维护"}, {6, 0, 0, "地图关闭"}}));
    ASSERT_TRUE(manager->getForbidAllFuncDataById(4));
    taskControlTipView* view = tip();
    ASSERT_NE(nullptr, view);
    second();
    EXPECT_EQ(99, view->getSecondsLeft());
    // Type 0 again: the text replaced, the count restarted from the new end.
    ASSERT_TRUE(manager->getForbidSingleFuncDataById(5));
    EXPECT_EQ(view, tip());
    EXPECT_EQ("抢夺维护", text(view, "_tip"));
    // The end is kNow + 500 and the clock already stands at kNow + 1, so 499 are left. The count
    // comes from the server time and not from the old 99.
    EXPECT_EQ(499, view->getSecondsLeft());
    // Type 1: the text replaced, the running count goes on and stays shown.
    ASSERT_TRUE(manager->getForbidSingleFuncDataById(6));
    EXPECT_EQ("地图关闭", text(view, "_tip"));
    EXPECT_EQ(499, view->getSecondsLeft());
    second();
    // The running count took its step as if the entry without an end had not been asked about.
    EXPECT_EQ(498, view->getSecondsLeft());
    EXPECT_TRUE(shown(view, "timeout"));
    EXPECT_EQ(1, tipsOnTop()) << "one tip at most";
}

TEST_F(TaskControlTest, TheCloseButtonTakesTheTipOffAndTheTouchModeGoesBack) {
    // Unlike the ban notice, a running forbid takes an end time in server seconds, so 60 s are
    // left to count.
    TopUILayer::ShowControlTaskTipView("x", kNow + 60, taskControlTipView::kRunningForbid);
    taskControlTipView* view = tip();
    ASSERT_NE(nullptr, view);
    view->retain();
    // A bare node carrying the tag is enough, since the callback is called directly and no touch
    // is played.
    engine::Node* button = engine::Node::create();
    button->setTag(1);
    view->buttonCallback(button, 0);
    EXPECT_EQ(nullptr, view->getParent());
    EXPECT_EQ(engine::Node::EVENT_LOCK_NORMAL, view->getEventLockMode());
    second();  // the count stopped with it
    EXPECT_EQ(60, view->getSecondsLeft()) << "no step ran after it left";
    // Shown again, it keeps the normal mode it left with.
    TopUILayer::ShowControlTaskTipView("y", 0, taskControlTipView::kEndedForbid);
    // The very same object comes back onto the layer, although it had been taken off, which is why
    // its touch mode carries over.
    EXPECT_EQ(view, tip());
    EXPECT_EQ(engine::Node::EVENT_LOCK_NORMAL, view->getEventLockMode());
    EXPECT_FALSE(shown(view, "timeout")) << "entering hides the countdown";
    EXPECT_FALSE(shown(view, "timeouttip"));
    view->release();
}

// The top UI layer goes from one scene to the next with the tip on it: the tip
// leaves the screen and enters again, and the new scene's touches go by.
TEST_F(TaskControlTest, ATipCarriedOverASceneChangeTakesNoTouchesThere) {
    TopUILayer::ShowControlTaskTipView("x", kNow + 60, taskControlTipView::kRunningForbid);
    taskControlTipView* view = tip();
    ASSERT_NE(nullptr, view);
    ASSERT_TRUE(view->isRunning());
    EXPECT_EQ(engine::Node::EVENT_LOCK_ALL, view->getEventLockMode()) << "built to take every touch";
    engine::Node* scene = m_top->getParent();
    ASSERT_NE(nullptr, scene);
    m_top->retain();
    // Cleanup is off, so this is a move and not an end: the tip stays a child of the layer and
    // leaves the screen with it.
    m_top->removeFromParentAndCleanup(false);
    EXPECT_FALSE(view->isRunning());
    scene->addChild(m_top);
    m_top->release();
    ASSERT_TRUE(view->isRunning());
    EXPECT_EQ(view, tip());
    // Leaving the screen set the mode back to normal, and entering again does not turn the lock
    // on, so the tip stays visible without blocking the new scene.
    EXPECT_EQ(engine::Node::EVENT_LOCK_NORMAL, view->getEventLockMode());
}

// The layout written here replaces the game's own and lacks the label "_tip". Filling the tip has
// to pass over the missing member and still set the title and run the countdown, from 5 to 4 after
// one step.
TEST_F(TaskControlTest, ALayoutWithoutTheTextLabelSetsNoText) {
    writeLayout("Banned", R"(<layout>
  <node class="CCLayer" customClass="taskControlTipView" contentSize="520,360">
    <node class="CCLabelTTF" memberName="title" string="" fontName="HYb9gj.ttf" fontSize="30" position="260,320"/>
    <node class="CCLabelTTF" memberName="timeouttip" string="" fontName="HYb9gj.ttf" fontSize="22" position="180,150"/>
    <node class="CCLabelTTF" memberName="timeout" string="" fontName="HYb9gj.ttf" fontSize="22" position="330,150"/>
  </node>
</layout>)");
    TopUILayer::ShowControlTaskTipView("no label", 5, taskControlTipView::kBanNotice);
    ASSERT_NE(nullptr, tip());
    EXPECT_EQ("<none>", text(tip(), "_tip"));
    EXPECT_EQ("封号提醒", text(tip(), "title"));
    second();
    EXPECT_EQ("00:00:04", text(tip(), "timeout"));
}

}  // namespace
