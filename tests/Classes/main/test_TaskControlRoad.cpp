// The forbid and penalty-boss messages pushed by the loopback gateway over
// 127.0.0.1, each as its 2134 bytes: the two forbid lists (in order, then
// emptied with an open tip left standing), the account-ban notice, the
// penalty list into the treasure hunt's store with its signal, and the
// punishment start (refused, shown modal on the top UI layer, already open).
// The camp hub follows the penalty signal while on screen only.
#include <string>
#include <vector>

#include "Classes/activity/RecordingActivityPanels.h"
#include "Classes/app/PropertyRoadFixture.h"
#include "GuiManager.h"
#include "TopUILayer.h"
#include "XunBaoManager.h"
#include "engine/director/Director.h"
#include "engine/labels/LabelTTF.h"
#include "engine/nodes/LayerColor.h"
#include "newmassive.pb.h"
#include "taskControlManager.h"
#include "taskControlTipView.h"

namespace {

newmassive::FuncData* add(newmassive::FuncAllForbidInfo& message, uint32_t id, uint32_t mark, uint32_t time,
                          const char* tip) {
    newmassive::FuncData* info = message.add_info();
    info->set_funcid(id);
    info->set_funcmark(mark);
    info->set_functime(time);
    info->set_functip(tip);
    return info;
}

class TaskControlRoad : public PropertyRoadTest {
  protected:
    static void SetUpTestSuite() { setUpSuite(&recording::addActivityRecordings); }

    void SetUp() override {
        PropertyRoadTest::SetUp();
        configure(loopservers::Config());
        logInRunning();
    }
    void TearDown() override {
        GuiManager::instance()->removePanel("CampXingBuPlay");
        GuiManager::instance()->removePanel("CampPanel");
        GuiManager::instance()->removePanel("taskControlTipView");
        taskControlManager::destroy();
        XunBaoManager* store = XunBaoManager::instance();
        for (auto set :
             {&XunBaoManager::setXingBuIndex, &XunBaoManager::setXingBuTimes, &XunBaoManager::setXingBuGold,
              &XunBaoManager::setXingBuReward, &XunBaoManager::setXingBuAllAtk}) {
            (store->*set)(0);
        }
        PropertyRoadTest::TearDown();
    }
    static taskControlTipView* tip() {
        TopUILayerBase* top = GuiManager::instance()->getTopUILayer();
        return top != nullptr
                   ? dynamic_cast<taskControlTipView*>(top->getChildByTag(TopUILayer::kForbidTipTag))
                   : nullptr;
    }
    static size_t onTop(const char* type) {
        size_t n = 0;
        for (engine::Node* child : GuiManager::instance()->getTopUILayer()->getChildren()) {
            auto* panel = dynamic_cast<Panel*>(child);
            n += panel != nullptr && panel->getTypeName() == type ? 1 : 0;
        }
        return n;
    }
};

TEST_F(TaskControlRoad, TheForbidListsArriveInOrderAndAnEmptyOneLeavesTheTip) {
    newmassive::FuncAllForbidInfo all;
    add(all, 4, 0, 0, "竞技场维护");
    add(all, 99, 1, 7, "其余开放");
    ASSERT_TRUE(deliver(loopservers::protoCommand(all)));
    const std::vector<FuncFibdenData>& list = taskControlManager::instance()->allList();
    ASSERT_EQ(2u, list.size());
    EXPECT_EQ(4u, list[0].funcid);
    EXPECT_EQ("竞技场维护", list[0].functip);
    EXPECT_EQ(99u, list[1].funcid);
    EXPECT_EQ(1u, list[1].funcmark);
    EXPECT_EQ(7u, list[1].functime);
    EXPECT_EQ(nullptr, tip()) << "a list shows nothing by itself";

    newmassive::FuncForbidInfo single;
    newmassive::FuncData* info = single.add_info();
    info->set_funcid(28);
    info->set_functip("关卡关闭");
    ASSERT_TRUE(deliver(loopservers::protoCommand(single)));
    ASSERT_EQ(1u, taskControlManager::instance()->singleList().size());
    EXPECT_FALSE(taskControlManager::instance()->getForbidAllFuncDataById(28)) << "the allowing 99 entry";
    EXPECT_TRUE(taskControlManager::instance()->getForbidSingleFuncDataById(28));
    ASSERT_NE(nullptr, tip());

    ASSERT_TRUE(deliver(loopservers::protoCommand(newmassive::FuncAllForbidInfo())));
    EXPECT_TRUE(taskControlManager::instance()->allList().empty());
    EXPECT_NE(nullptr, tip()) << "an open tip stays";
}

TEST_F(TaskControlRoad, TheBanNoticeShowsItsTipOnce) {
    newmassive::RetForbidInfo ban;
    ban.set_info("账号异常,暂时封停");
    ban.set_endtime(90);
    ASSERT_TRUE(deliver({loopservers::protoCommand(ban), loopservers::protoCommand(ban)}));
    taskControlTipView* view = tip();
    ASSERT_NE(nullptr, view);
    auto* title = dynamic_cast<engine::LabelTTF*>(view->getMember("title"));
    ASSERT_NE(nullptr, title);
    EXPECT_EQ("封号提醒", title->getString());
    EXPECT_EQ(90, view->getSecondsLeft());
    EXPECT_EQ(1u, onTop("taskControlTipView")) << "one tip at most";
}

TEST_F(TaskControlRoad, ThePenaltyListIsStoredInOrderAndSignalledOnce) {
    std::vector<std::vector<int>> seen;
    Zov::Connection watch = XunBaoManager::signals().penaltyChanged.connect([&seen] {
        XunBaoManager* store = XunBaoManager::instance();
        seen.push_back({store->getXingBuIndex(), store->getXingBuTimes(), store->getXingBuGold()});
    });
    newmassive::ResPenaltyList penalty;
    penalty.set_copy_id(3);
    penalty.set_times(2);
    penalty.set_gold(50);
    ASSERT_TRUE(deliver(loopservers::protoCommand(penalty)));
    EXPECT_EQ((std::vector<std::vector<int>>{{3, 2, 50}}), seen);
}

TEST_F(TaskControlRoad, TheCampHubRefreshesOnThePenaltyListWhileOnScreen) {
    auto* camp = dynamic_cast<recording::CampPanel*>(GuiManager::instance()->createPanel("CampPanel"));
    ASSERT_NE(nullptr, camp);
    camp->onEnter();
    const int before = camp->getRefreshCount();
    newmassive::ResPenaltyList penalty;
    penalty.set_copy_id(1);
    ASSERT_TRUE(deliver(loopservers::protoCommand(penalty)));
    EXPECT_EQ(before + 1, camp->getRefreshCount());
    camp->onExit();
    ASSERT_TRUE(deliver(loopservers::protoCommand(penalty)));
    EXPECT_EQ(before + 1, camp->getRefreshCount()) << "off the screen: not followed";
}

TEST_F(TaskControlRoad, ThePunishmentStartShowsItsPanelOnce) {
    XunBaoManager* store = XunBaoManager::instance();
    newmassive::ResStartPunish start;
    start.set_ret(false);
    start.set_hp(900);
    start.set_number(4);
    ASSERT_TRUE(deliver(loopservers::protoCommand(start)));
    EXPECT_EQ(0, store->getXingBuReward());
    EXPECT_EQ(0, store->getXingBuAllAtk());
    EXPECT_EQ(0u, onTop("CampXingBuPlay"));

    start.set_ret(true);
    ASSERT_TRUE(deliver(loopservers::protoCommand(start)));
    EXPECT_EQ(4, store->getXingBuReward());
    EXPECT_EQ(900, store->getXingBuAllAtk());
    ASSERT_EQ(1u, onTop("CampXingBuPlay"));
    Panel* fight = GuiManager::instance()->getPanel("CampXingBuPlay");
    ASSERT_NE(nullptr, fight);
    EXPECT_TRUE(fight->isModal());
    // Shown centred, so its modal backdrop is put behind it.
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    EXPECT_EQ(engine::Size(640, 960), fight->getContentSize());
    EXPECT_EQ(engine::Vec2((visible.width - 640) * 0.5f, (visible.height - 960) * 0.5f),
              fight->getPosition());
    ASSERT_NE(nullptr, fight->getModalLayer());
    EXPECT_EQ(fight, fight->getModalLayer()->getParent());

    start.set_hp(1200);
    start.set_number(5);
    ASSERT_TRUE(deliver(loopservers::protoCommand(start)));
    EXPECT_EQ(5, store->getXingBuReward());
    EXPECT_EQ(1200, store->getXingBuAllAtk());
    EXPECT_EQ(1u, onTop("CampXingBuPlay")) << "already open: only the values";
    EXPECT_EQ(fight, GuiManager::instance()->getPanel("CampXingBuPlay"));
}

}  // namespace
