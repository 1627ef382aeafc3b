// The arena's result panels over stage 101 on the virtual clock, on the
// fixture layouts "PvpEnd", "PvpEndLose", "PvpHighRank" and "PvpHighGroup":
// the results as the gateway sends them become the battle's actions, the
// shell opens their panels one at a time, and each confirm gives its lock
// back; only the last leaves the battle for the opponent list.
#include <google/protobuf/stubs/logging.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/battle/BattleViewTestSupport.h"
#include "GuiManager.h"
#include "PanelAnimation.h"
#include "PvpHighGroup.h"
#include "PvpHighRank.h"
#include "PvpLose.h"
#include "PvpReplies.h"
#include "PvpResultActions.h"
#include "PvpWin.h"
#include "ShellBattleServices.h"
#include "ShellUiServices.h"
#include "TopUILayerBase.h"
#include "ZovGuiManager.h"
#include "engine/core/NotificationCenter.h"
#include "engine/labels/LabelTTF.h"
#include "engine/layout/AnimationManager.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/ui/ControlButton.h"
#include "gamedata.h"
#include "notifymanager.h"
#include "pkgroup_reward.pb.h"
#include "support/TableLoad.h"

namespace {

using engine::ControlButton;

// The sound effects the panels ask the shell for.
class RecordingSounds : public app::ShellUiServices {
  public:
    // Records the id without calling the base, so nothing is played.
    void playEffect(int soundId) override { ids.push_back(soundId); }
    // In the order of the requests. The battle adds its own sounds, so a test that expects an
    // exact list has to clear this first.
    std::vector<int> ids;
};

// Lets a test set the two answers that decide whether sharing is offered, and change them between
// panels. Everything else keeps the shell's behaviour through the base class.
class SwitchableServices : public app::ShellBattleServices {
  public:
    bool isReview() override { return review; }
    int loginPlatform() override { return platform; }
    bool review = false;
    int platform = 0;
};

// Depth-first search that skips hidden subtrees, so of two buttons with the same tag the one on
// screen is found. The root's own visibility is not tested, and a button with another tag is still
// searched for children. Null when there is no match.
ControlButton* visibleButton(engine::Node* node, int tag) {
    if (auto* button = dynamic_cast<ControlButton*>(node)) {
        if (button->getTag() == tag) {
            return button;
        }
    }
    for (engine::Node* child : node->getChildren()) {
        if (child->isVisible()) {
            if (ControlButton* found = visibleButton(child, tag)) {
                return found;
            }
        }
    }
    return nullptr;
}

// The assertion only leaves this helper: the failure is recorded and the calling test goes on. The
// panel itself is not checked, so callers assert it first. Tag -1 is the confirm button, and the
// sharing test passes 2 for the share button.
void press(engine::Node* panel, int tag = -1) {
    ControlButton* button = visibleButton(panel, tag);
    ASSERT_NE(button, nullptr) << tag;
    button->sendActionsForControlEvents(engine::Control::TOUCH_UP_INSIDE);
}

std::string text(engine::Node* node) {
    auto* label = dynamic_cast<engine::LabelTTF*>(node);
    return label != nullptr ? label->getString() : "<none>";
}

// Runs the panels on the battle view without a gateway. push plays the part of the network
// handler, frames moves the director on until the action queue has opened the next panel, top
// tells which one is up, and press confirms it.
class PvpResultPanelsTest : public BattleViewTest::ViewFixture {
  protected:
    void SetUp() override {
        ViewFixture::SetUp();
        // Comes before the sheet is loaded, because images/items.plist is a relative name that is
        // looked up through the search paths.
        engine::FileUtils::getInstance()->addSearchPath(std::string(ZOV_GENERATED_ASSETS) + "/");
        engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
        ASSERT_TRUE(frames->addSpriteFramesWithFile("images/items.plist"));
        // Held as a sheet in use elsewhere holds them: a closing panel drops
        // the frames nothing shows.
        for (const char* name : {"item_1.png", "item_2.png", "item_3.png"}) {
            engine::SpriteFrame* frame = frames->findSpriteFrame(name);
            ASSERT_NE(frame, nullptr) << name;
            frame->retain();
            _heldFrames.push_back(frame);
        }
        // Null silences protobuf's log during the load; the handler in force before is put back
        // after it.
        google::protobuf::LogHandler* previous = google::protobuf::SetLogHandler(nullptr);
        // Rows 3, 4 and 5 only. The tests count on 0, 2 and 9 having no row, so adding one of
        // these changes what they check.
        ZovTest::loadTable(tbx::pkgroup_reward(),
                           "datas { tbxid: 3 id: 3 group_name: '白银组' group_art: 'item_1.png' }"
                           "datas { tbxid: 4 id: 4 group_name: '黄金组' group_art: 'item_2.png' }"
                           "datas { tbxid: 5 id: 5 group_name: '青铜组' group_art: 'item_3.png' }");
        google::protobuf::SetLogHandler(previous);
        BattleControl::setServices(&_services);
        GuiManager::instance()->setServices(&_sounds);
        // The waiting toasts and the pass panel name belong to singletons that outlive a test, so
        // both are emptied before anything is checked against them.
        notifymanager::instance()->clear();
        gamedata::instance()->setPassPanelName("");
        enterBattleView();
        startBattle();
        // The battle's opening holds the queue for its scene events; the
        // results come after it, as they do after a fight.
        drain();
    }
    void TearDown() override {
        for (engine::SpriteFrame* frame : _heldFrames) {
            frame->release();
        }
        // The battle holds the address of _services, a member of this fixture, so it is taken back
        // before the fixture goes.
        BattleControl::setServices(nullptr);
        ViewFixture::TearDown();
    }

    // A reply as the arena's handler turns it into its action: by size
    // (2200: 32 bytes, 2198: 27, 2199: 18).
    void push(const loopservers::Bytes& body) {
        std::unique_ptr<BaseActionCmd> action;
        // The size takes the place of the command id. Whatever is neither 32 nor 27 bytes long
        // goes to stPvpHighGroup, so another kind of reply would need a branch of its own.
        if (body.size() == 32) {
            action = stPvpEnd::create(body.data(), body.size());
        } else if (body.size() == 27) {
            action = stPvpHighRank::create(body.data(), body.size());
        } else {
            action = stPvpHighGroup::create(body.data(), body.size());
        }
        control()->pushActionCmd(std::move(action));
    }
    // Looks at direct children only and compares type names, so a panel that was added deeper down
    // or only to the panel stack is not found.
    static bool hasChild(engine::Node* node, const std::string& typeName) {
        for (engine::Node* child : node->getChildren()) {
            if (auto* panel = dynamic_cast<Panel*>(child);
                panel != nullptr && panel->getTypeName() == typeName) {
                return true;
            }
        }
        return false;
    }
    // By default four frames of 1/30 s, about 0.13 s in all. In these tests that is enough for a
    // confirmed panel to close and for the queue to open the next one.
    void frames(int n = 4) {
        for (int i = 0; i < n; ++i) {
            m_director->mainLoop(1.0f / 30.0f);
        }
    }
    // Null on an empty stack, and a dynamic_cast of null is null again, so tests cast the result
    // directly and assert once.
    static Panel* top() {
        const auto& stack = GuiManager::instance()->getPanelStack();
        return stack.empty() ? nullptr : stack.back();
    }
    // The texts of the notices still waiting, in queue order. A test that expects a certain list
    // must have cleared the manager before.
    static std::vector<std::string> toasts() {
        std::vector<std::string> texts;
        for (const auto& t : notifymanager::instance()->waiting()) {
            texts.push_back(t.text);
        }
        return texts;
    }
    // Compares with the frame the cache holds under that name. Null or a node that is not a sprite
    // counts as not showing it.
    static bool shows(engine::Node* node, const char* frame) {
        auto* sprite = dynamic_cast<engine::Sprite*>(node);
        return sprite != nullptr &&
               sprite->isFrameDisplayed(engine::SpriteFrameCache::getInstance()->findSpriteFrame(frame));
    }

    SwitchableServices _services;
    RecordingSounds _sounds;
    // Each entry carries one retain from SetUp, which TearDown gives back with one release.
    std::vector<engine::SpriteFrame*> _heldFrames;
};

// Bytes of a won result: win is fixed at 1 and the rest comes from the caller. With follow true,
// confirming the panel gives its lock back and leaves the battle up.
loopservers::Bytes win(uint32_t oldRank, uint32_t newRank, uint32_t oldGroup, uint32_t newGroup,
                       uint32_t places, bool follow) {
    loopservers::PvpResult r;
    r.win = 1;
    r.oldRank = oldRank;
    r.newRank = newRank;
    r.oldGroup = oldGroup;
    r.newGroup = newGroup;
    r.placesNeeded = places;
    r.follow = follow ? 1 : 0;
    return loopservers::pvpResultCommand(r);
}

TEST_F(PvpResultPanelsTest, VictoryShowsTheRanksTheClimbAndTheGroupChange) {
    // Equal ranks (150 and 150) show the unchanged mark instead of the numbers. The line about the
    // next group names row newGroup - 1: 4 gives 白银组 from row 3, 5 gives 黄金组 from row 4. With 0
    // places the line is hidden. A rise in group number plays "change"; a group kept or lowered
    // plays "unchange".
    const struct {
        uint32_t oldRank, newRank, oldGroup, newGroup, places;
        bool numbers;
        std::string next;  // "<hidden>" when not shown
        const char* timeline;
    } cases[] = {
        {150, 150, 3, 4, 12, false, "(再提高12名即可进入白银组)", "change"},
        {200, 150, 4, 4, 0, true, "<hidden>", "unchange"},
        {200, 150, 4, 5, 12, true, "(再提高12名即可进入黄金组)", "change"},
        {200, 150, 4, 1, 7, true, "(继续努力)", "unchange"},  // no row 0: the layout's text
        {200, 150, 4, 3, 7, true, "(继续努力)", "unchange"},  // no row 2
    };
    // All rows run in the same battle, so a row can only open its panel if the confirm of the row
    // before gave the lock back.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.oldGroup) + " -> " + std::to_string(c.newGroup));
        _sounds.ids.clear();  // the battle's own sounds
        // Followed: confirming only gives the lock back, the battle stays up.
        push(win(c.oldRank, c.newRank, c.oldGroup, c.newGroup, c.places, true));
        frames();
        auto* panel = dynamic_cast<PvpWin*>(top());
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->getMember("_not_change_")->isVisible(), !c.numbers);
        for (const char* name : {"_rank_label_", "_currank_", "_historyrank_", "_arrow_"}) {
            EXPECT_EQ(panel->getMember(name)->isVisible(), c.numbers) << name;
        }
        if (c.numbers) {
            EXPECT_EQ(text(panel->getMember("_currank_")), std::to_string(c.newRank));
            EXPECT_EQ(text(panel->getMember("_historyrank_")), std::to_string(c.oldRank));
        }
        engine::Node* next = panel->getMember("nextGroupInfo");
        if (c.next == "<hidden>") {
            EXPECT_FALSE(next->isVisible());
        } else {
            EXPECT_TRUE(next->isVisible());
            EXPECT_EQ(text(next), c.next);
        }
        EXPECT_EQ(panel->getPanelAnimation()->GetAnimationMgr()->getRunningSequenceName(), c.timeline);
        // The list was emptied at the top of the row, so a single entry shows that the effect is
        // asked for once for each panel.
        EXPECT_EQ(_sounds.ids, std::vector<int>{4}) << "the victory's effect as it enters";
        press(panel);
        frames();
        // Only the pointers are compared. The confirmed panel may be gone after these frames, so
        // it must not be used through this one any more.
        EXPECT_NE(top(), panel);
        EXPECT_EQ(gamedata::instance()->getPassPanelName(), "");
        EXPECT_NE(control()->getGameScene(), nullptr);
    }
    EXPECT_FALSE(logged("unlock error"));
}

// The emblems of groups 3 and 4 shown; a group without a row (0, or 2 here)
// names no emblem, so none is looked up or toasted and the layout's stays.
TEST_F(PvpResultPanelsTest, VictoryShowsTheEmblemsOfTheGroupsThatHaveRows) {
    const struct {
        uint32_t oldGroup, newGroup;
        const char* oldArt;  // nullptr: the layout's sprite, without a picture
        const char* newArt;
    } cases[] = {
        {3, 4, "item_1.png", "item_2.png"},
        {0, 0, nullptr, nullptr},
        {2, 4, nullptr, "item_2.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.oldGroup) + " -> " + std::to_string(c.newGroup));
        // Log and toasts are emptied for each row, so the checks at its end speak of this panel
        // alone.
        m_log.clear();
        notifymanager::instance()->clear();
        push(win(200, 150, c.oldGroup, c.newGroup, 0, true));
        frames();
        auto* panel = dynamic_cast<PvpWin*>(top());
        ASSERT_NE(panel, nullptr);
        // Tag 110 is the emblem of the old group and 111 that of the new one, both direct children
        // of the panel. For 2 -> 4 the first stays without a picture while the second shows
        // item_2.png.
        for (const auto& [tag, art] : {std::pair{110, c.oldArt}, std::pair{111, c.newArt}}) {
            auto* emblem = dynamic_cast<engine::Sprite*>(panel->getChildByTag(tag));
            ASSERT_NE(emblem, nullptr) << tag;
            if (art != nullptr) {
                EXPECT_TRUE(shows(emblem, art)) << tag;
            } else {
                EXPECT_EQ(emblem->getTexture(), nullptr) << tag;
            }
        }
        EXPECT_TRUE(toasts().empty());
        EXPECT_FALSE(logged("sprite frame  not found"));
        press(panel);
        frames();
    }
}

TEST_F(PvpResultPanelsTest, TheChainShowsOneAtATimeAndOnlyTheLastLeavesTheBattle) {
    // All three actions are queued before the first frame runs, so it is the locks, not the time
    // of arrival, that keep the later panels back.
    push(win(200, 150, 3, 4, 12, true));
    push(loopservers::pvpHighRankRewardCommand(150, 300, 0, 4, 1));
    push(loopservers::pvpHighGroupRewardCommand(4, 500));
    frames();
    auto* victory = dynamic_cast<PvpWin*>(top());
    ASSERT_NE(victory, nullptr);
    EXPECT_EQ(GuiManager::instance()->getPanel("PvpHighRank"), nullptr) << "waits for the victory";
    press(victory);
    // No frame has run since the first press, so the panel still stands and its button can be
    // found again.
    press(victory);  // a second press gives nothing back again
    frames();
    EXPECT_EQ(gamedata::instance()->getPassPanelName(), "");
    EXPECT_NE(control()->getGameScene(), nullptr);

    auto* rank = dynamic_cast<PvpHighRank*>(top());
    ASSERT_NE(rank, nullptr);
    EXPECT_EQ(GuiManager::instance()->getPanel("PvpHighGroup"), nullptr) << "waits for the best rank";
    EXPECT_EQ(text(rank->getMember("_high_rank_")), "150");
    EXPECT_EQ(text(rank->getMember("_gold_")), "300");
    // Group 4, the fourth argument of the reward above, picks the row whose art is item_2.png.
    EXPECT_TRUE(shows(rank->getMember("levelIcon"), "item_2.png"));
    press(rank);
    press(rank);
    frames();
    EXPECT_EQ(gamedata::instance()->getPassPanelName(), "");
    EXPECT_NE(control()->getGameScene(), nullptr);

    auto* group = dynamic_cast<PvpHighGroup*>(top());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(text(group->getMember("group")), "黄金组");
    EXPECT_EQ(text(group->getMember("num")), "500");
    // Set while the last panel is up, and false again below once the battle has been left.
    EXPECT_TRUE(gamedata::instance()->getIsInBattleEndLayer());
    press(group);
    press(group);
    // The press sets the name at once, before a frame runs; the frames after it leave the battle
    // and reopen the list under that name.
    EXPECT_EQ(gamedata::instance()->getPassPanelName(), "PvpMatchList");
    frames();
    EXPECT_EQ(control()->getGameScene(), nullptr) << "left the battle";
    EXPECT_NE(GuiManager::instance()->getPanel("PvpMatchList"), nullptr) << "the panel reopened";
    EXPECT_FALSE(gamedata::instance()->getIsInBattleEndLayer());
    EXPECT_FALSE(logged("unlock error"));
}

TEST_F(PvpResultPanelsTest, DefeatShowsTheEmblemAndHandsOverToTheAdviceOnce) {
    loopservers::PvpResult lost;
    // win keeps its default, which makes this a defeat; the new group alone decides the emblem.
    lost.newGroup = 4;
    push(loopservers::pvpResultCommand(lost));
    frames();
    auto* panel = dynamic_cast<PvpLose*>(top());
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(shows(panel->getMember("levelIcon"), "item_2.png"));
    press(panel);
    press(panel);
    frames();
    // The 1027 in the message is the type of stPvpEnd, the action whose lock the panel held.
    EXPECT_TRUE(heldLocks().empty()) << "1027 given back";
    // Counted over the whole stack and not just its top, so a second advice panel from the second
    // press would show.
    size_t tips = 0;
    for (Panel* open : GuiManager::instance()->getPanelStack()) {
        tips += open->getTypeName() == "LoseBattleTip" ? 1 : 0;
    }
    EXPECT_EQ(tips, 1u);
    EXPECT_FALSE(logged("unlock error")) << "one release";
}

// Here the defeat panel differs from the victory panel, which raises no toast for a group without
// a row. Group 9 is not among the loaded rows 3, 4 and 5, so one notice is left waiting.
TEST_F(PvpResultPanelsTest, AGroupWithoutARowToastsAndKeepsTheLaidOutEmblem) {
    loopservers::PvpResult lost;
    lost.newGroup = 9;
    push(loopservers::pvpResultCommand(lost));
    frames();
    auto* panel = dynamic_cast<PvpLose*>(top());
    ASSERT_NE(panel, nullptr);
    auto* icon = dynamic_cast<engine::Sprite*>(panel->getMember("levelIcon"));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getTexture(), nullptr) << "the layout's sprite, without a picture";
    EXPECT_EQ(toasts(), std::vector<std::string>{""});
}

TEST_F(PvpResultPanelsTest, SharingHidesInReviewAndOnPlatformThreeAndASuccessDisablesOnce) {
    // Each condition is switched alone: the first flag on platform 1, then platform 3 with the
    // flag off. Either one is enough to hide sharing.
    const struct {
        bool review;
        int platform;
        bool share;
    } cases[] = {{false, 1, true}, {true, 1, false}, {false, 3, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.platform);
        // Set before the panel is created, so it reads this row's answers whenever it asks for
        // them.
        _services.review = c.review;
        _services.platform = c.platform;
        // Made directly and filled through setData, with no action, queue or lock involved, so the
        // services alone decide what is shown.
        auto* group = ZovGuiManager::createPanelOnly<PvpHighGroup>();
        ASSERT_NE(group, nullptr);
        GuiManager::instance()->getTopUILayer()->addChild(group);
        group->setData(4, 500);
        // The members xuanyao and normal are alternatives: in each row one of them is visible and
        // the other hidden.
        EXPECT_EQ(group->getMember("xuanyao")->isVisible(), c.share);
        EXPECT_EQ(group->getMember("normal")->isVisible(), !c.share);
        if (c.share) {
            auto* share = dynamic_cast<ControlButton*>(group->getMember("m_pShareBtn"));
            ASSERT_NE(share, nullptr);
            press(group, 2);
            EXPECT_TRUE(hasChild(group, "SharePvp"));
            // Posted by hand in place of a finished share. The second post must leave the button
            // disabled, so the handler may not toggle it.
            engine::NotificationCenter::getInstance()->postNotification("GAME_SHARE_OK");
            EXPECT_FALSE(share->isEnabled());
            engine::NotificationCenter::getInstance()->postNotification("GAME_SHARE_OK");
            EXPECT_FALSE(share->isEnabled());
        }
        // Taken off for each row, so an earlier panel does not stay on the layer beneath the next
        // one.
        group->removeFromParent();
    }
}

}  // namespace
