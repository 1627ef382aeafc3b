// The result screen over a logged-in session against the loopback gateway:
// the gateway's sweep result 2047 and stage reward 2042 reach the screen
// through the real dungeon handler (a stage reward through the battle's
// action queue, 1023), the refused result through 1034 to the error dialog;
// the screen's timelines then run on the engine's virtual clock.
#include <google/protobuf/stubs/logging.h>

#include <functional>
#include <string>
#include <vector>

#include "BattleControl.h"
#include "BattleEndLayer.h"
#include "BattleErrorLayer.h"
#include "BattleScene.h"
#include "Classes/net/LoginRoadFixture.h"
#include "EnterBattleTips.h"
#include "FeatureCmds.h"
#include "GameScene.h"
#include "RobData.h"
#include "RoleLevelUp.h"
#include "RoundTestSupport.h"
#include "ShellUiServices.h"
#include "TableCatalogue.h"
#include "ZovGuiManager.h"
#include "battle.pb.h"
#include "characterdata.pb.h"
#include "engine/director/Director.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ControlButton.h"
#include "gamedata.h"
#include "itemlistdata.pb.h"
#include "sounddata.pb.h"
#include "support/HomeCityRows.h"
#include "support/PanelRecorders.h"
#include "support/TableLoad.h"

namespace {

using loopservers::RewardFields;

// The stage entry, told to redraw.
struct RecordingEnterBattleTips : EnterBattleTips {
    // Counts the call and draws nothing, so a test can read how often the stage entry was told to
    // redraw.
    void refreshData() override { ++refreshed; }
    int refreshed = 0;
};

// Handed to setUpSuite as a function pointer. The sweep test casts the panel named
// "EnterBattleTips" to the recording type, so this maker has to be the one that serves that name.
void addRecordings(ui::PanelMakers& makers) {
    ZovTest::addRecording<RecordingEnterBattleTips>(makers);
}

template <class T, class Row>
void rows(const tbx::table<T, Row>& table, const std::string& text) {
    // A null handler drops whatever protobuf logs while the short rows are parsed. The previous
    // handler is put back straight after, so messages from the tests themselves still come out.
    google::protobuf::LogHandler* previous = google::protobuf::SetLogHandler(nullptr);
    ZovTest::loadTable(table, text);
    google::protobuf::SetLogHandler(previous);
}

class BattleResultGatewayTest : public LoginRoadTest {
  protected:
    // Runs once for the suite: the panel makers are registered before init(), and the GUI manager
    // is then shared by all tests here, which is why SetUp and TearDown clear its panels.
    static void SetUpTestSuite() {
        setUpSuite(&addRecordings);
        app::addAllPanelMakers(GuiManager::instance()->panelMakers());
        GuiManager::instance()->init();
    }

    void SetUp() override {
        LoginRoadTest::SetUp();
        RoundTest::loadTables();
        ZovTest::loadHomeCityRows();  // the city a log-in lands on
        // A level's exp is what its bar is measured against: 50 points fill half of level 5's 100
        // but a quarter of level 6's 200.
        rows(tbx::characterdata(),
             "datas { tbxid: 5 level: 5 exp: 100 } datas { tbxid: 6 level: 6 exp: 200 }");
        rows(tbx::itemlistdata(),
             "datas { tbxid: 1001 item_id: 1001 type: 12 level: 1 }"
             "datas { tbxid: 3005 item_id: 3005 type: 5 id: 2001 level: 2 }");
        rows(tbx::sounddata(), "datas { tbxid: 2 id: 2 filename: 'main.mp3' }");
        useSignIn(SignIn::Platform);
        // The tables are loaded before this log-in. If it fails, SetUp ends here and the test body
        // is skipped, while TearDown still runs.
        ASSERT_TRUE(logIn());
        // Panels queued by the log-in or kept from an earlier test would otherwise be found by the
        // getPanel checks below.
        GuiManager::instance()->clearPanelQueue();
        for (const char* name : {"BattleEndLayer", "EnterBattleTips", "BattleErrorLayer"}) {
            GuiManager::instance()->closePanel(name);
        }
        gamedata::instance()->setOpenShopEntrance(false);
        // The panels go on the main screen, running.
        GuiManager::instance()->switchToScene("GameMainUi");
        // One pass of the main loop with no time added carries the requested scene switch out
        // before the test body starts.
        engine::Director::getInstance()->mainLoop(0.0f);
    }
    void TearDown() override {
        // The battle and the queued panels go first, while the session and engine state that the
        // base class takes down is still there.
        BattleControl::instance()->clearWhenNetError();
        GuiManager::instance()->clearPanelQueue();
        LoginRoadTest::TearDown();
    }

    // The gateway's reward fields of a won stage 101.
    static RewardFields wonStage() {
        // The screen's gains are differences of these pairs: 250 - 100 gives 150 coins and 7 - 5
        // gives 2 stones, while the experience label takes expGain as "+50". Level 5 to 6 is what
        // makes confirming open the level-up popup.
        RewardFields r;
        r.passId = 101;
        r.stars = 3;
        r.oldGold = 100;
        r.newGold = 250;
        r.oldFlagstone = 5;
        r.newFlagstone = 7;
        r.oldExp = 40;
        r.newExp = 90;
        r.newExpMax = 100;
        r.expGain = 50;
        r.oldLevel = 5;
        r.newLevel = 6;
        r.items = {{1001, 2}, {3005, 1}};
        return r;
    }

    // The engine's virtual clock, a frame at a time.
    static void advance(double seconds) {
        engine::Director* director = engine::Director::getInstance();
        const double frame = 1.0 / 30;
        // The 1e-9 absorbs rounding in the summed frames: 0.5 s is meant to be 15 frames, and a
        // sum just under 0.5 would otherwise add a sixteenth.
        for (double t = 0; t < seconds - 1e-9; t += frame) {
            director->advance(frame);
        }
    }
    static BattleEndLayer* shownResult() {
        // The GUI manager can hold a panel that is not on screen, so existing is not enough:
        // without a parent it counts as not shown.
        BattleEndLayer* panel = ZovGuiManager::getPanel<BattleEndLayer>();
        return panel != nullptr && panel->getParent() != nullptr ? panel : nullptr;
    }
    static std::string text(BattleEndLayer* panel, const std::string& name) {
        if (auto* bitmap = dynamic_cast<engine::LabelBMFont*>(panel->getMember(name))) {
            return bitmap->getString();
        }
        auto* ttf = dynamic_cast<engine::LabelTTF*>(panel->getMember(name));
        return ttf != nullptr ? ttf->getString() : "<none>";
    }
    static void press(engine::Node* node) {
        auto* button = dynamic_cast<engine::ControlButton*>(node);
        // The assertion leaves only this helper; the calling test goes on after a failed press.
        ASSERT_NE(button, nullptr);
        button->sendActionsForControlEvents(engine::Control::TOUCH_UP_INSIDE);
    }

    // Stage 101 started on the battle scene, as the map message starts it.
    static void startStage() {
        GuiManager::instance()->switchToScene(GuiManager::kBattleScene);
        engine::Director::getInstance()->mainLoop(0.0f);
        BattleControl* control = BattleControl::instance();
        if (control->getBattleScene() == nullptr) {
            // The cached scene's node outlived the last battle's view.
            control->setBattleScene(BattleScene::create());
        }
        // createSceneMap has to come first, because the next line dereferences the game scene it
        // makes; the stage's data must be in before gameStart.
        control->createSceneMap(101);
        control->getGameScene()->initWithMapData(RoundTest::stage(101));
        control->gameStart();
        control->setMapId(101);
    }

    // Being a member, it is constructed before SetUp runs and destroyed after TearDown.
    RoundTest::StageFiles _files;
};

TEST_F(BattleResultGatewayTest, AWonStagesRewardOpensTheResultOverTheBattleAndConfirmLeavesIt) {
    startStage();
    _gateway->send({loopservers::passMapReward(wonStage(), 2)});
    ASSERT_TRUE(pumpUntil([] { return shownResult() != nullptr; }));
    BattleEndLayer* panel = shownResult();
    panel->retain();  // the scene switch lets it go
    EXPECT_EQ(GuiManager::instance()->getCurSceneName(), GuiManager::kBattleScene) << "over the battle";
    EXPECT_EQ(panel->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    EXPECT_EQ(panel->getPosition(), engine::Vec2(visible.width / 2, visible.height / 2)) << "centred";
    EXPECT_EQ(text(panel, "_user_gold_label_"), "100");
    EXPECT_EQ(text(panel, "user_award_gold_label"), "150");
    EXPECT_EQ(text(panel, "_user_lagstone_label"), "5");
    EXPECT_EQ(text(panel, "_award_flagstone_label_"), "2");
    EXPECT_EQ(text(panel, "_award_exp_label"), "+50");
    EXPECT_EQ(panel->getGridView()->getCellCount(), 2u);
    EXPECT_TRUE(panel->isEventLocked());
    press(panel->getMember("ensureBtn"));
    EXPECT_NE(BattleControl::instance()->getGameScene(), nullptr) << "locked: confirm does nothing";

    // The coins finish counting at 1.0 s; the extra frame makes sure their last step has been
    // taken.
    advance(1.0 + 1.0 / 30);
    EXPECT_EQ(text(panel, "_user_gold_label_"), "250");
    EXPECT_EQ(text(panel, "user_award_gold_label"), "0");
    advance(0.5);
    EXPECT_EQ(text(panel, "_user_lagstone_label"), "7");
    // The bar ends at 90 of 100. Measured against level 6's 200 it would stand at 0.45.
    EXPECT_FLOAT_EQ(dynamic_cast<engine::Sprite*>(panel->getMember("_exp_progress_bar_"))->getScaleX(), 0.9f);
    // This brings the clock to about 2.03 s, just past the 2.0 s at which the timeline frees the
    // buttons.
    advance(0.5);
    ASSERT_FALSE(panel->isEventLocked());

    // Level 5 -> 6: the level-up popup on the top UI layer, then the main screen.
    press(panel->getMember("ensureBtn"));
    EXPECT_NE(RoleLevelUp::findOn(GuiManager::instance()->getTopUILayer()), nullptr);
    frame();
    engine::Director::getInstance()->mainLoop(0.0f);
    EXPECT_EQ(GuiManager::instance()->getCurSceneName(), "GameMainUi");
    EXPECT_EQ(BattleControl::instance()->getGameScene(), nullptr);
    panel->release();
    // The top UI layer outlives the scene switch and is shared with later tests, so a popup left
    // on it would be found by them.
    if (RoleLevelUp* popup = RoleLevelUp::findOn(GuiManager::instance()->getTopUILayer())) {
        popup->removeFromParent();
    }
}

TEST_F(BattleResultGatewayTest, ARewardShorterThanItsFixedPartShowsNothing) {
    startStage();
    loopservers::Bytes reward = loopservers::passMapReward(wonStage(), 0);
    // The 101 here is a length in bytes, unrelated to the stage's id. The message starts out well
    // formed and is only cut short.
    reward.resize(101);
    _gateway->send({reward});
    // That nothing appears cannot be waited for with a condition, so the session is pumped for a
    // fixed span before the checks.
    pumpFor(300);
    EXPECT_EQ(shownResult(), nullptr);
    EXPECT_NE(BattleControl::instance()->getGameScene(), nullptr);
}

TEST_F(BattleResultGatewayTest, ARefusedResultOpensTheErrorDialogWhichLeavesTheBattle) {
    startStage();
    // Both values are set to something recognisable first: leaving must reset the 42 to 0 and keep
    // the list's name.
    getRobData()->setTarCharId(42);
    gamedata::instance()->setPassPanelName("PVEList2");
    battle::BattleVerifyFail fail;
    // The message goes out with no field set, which is enough to open the dialog.
    _gateway->send({loopservers::protoMessage("battle.BattleVerifyFail", fail.SerializeAsString())});
    ASSERT_TRUE(pumpUntil([] {
        BattleErrorLayer* dialog = ZovGuiManager::getPanel<BattleErrorLayer>();
        return dialog != nullptr && dialog->getParent() != nullptr;
    }));
    BattleErrorLayer* dialog = ZovGuiManager::getPanel<BattleErrorLayer>();
    dialog->retain();
    EXPECT_EQ(GuiManager::instance()->getCurSceneName(), GuiManager::kBattleScene) << "laid over the battle";
    engine::Node* button = nullptr;
    // Searches depth first and does not stop at a match, so the last button in tree order is kept.
    // It is a std::function because a lambda cannot call itself by name. With no button found,
    // press() fails on the null.
    std::function<void(engine::Node*)> find = [&](engine::Node* node) {
        for (engine::Node* child : node->getChildren()) {
            if (dynamic_cast<engine::ControlButton*>(child) != nullptr) {
                button = child;
            }
            find(child);
        }
    };
    find(dialog);
    press(button);
    // Read before the main loop runs: the press itself settles which list is reopened, the scene
    // switch follows in the next pass.
    EXPECT_EQ(gamedata::instance()->getPassPanelName(), "PVEList2") << "a normal stage keeps the list";
    engine::Director::getInstance()->mainLoop(0.0f);
    EXPECT_EQ(GuiManager::instance()->getCurSceneName(), "GameMainUi");
    EXPECT_EQ(BattleControl::instance()->getGameScene(), nullptr);
    EXPECT_EQ(getRobData()->getTarCharId(), 0u);
    dialog->release();
}

TEST_F(BattleResultGatewayTest, ASweepShowsTheFinalStateAndConfirmsBackToTheStageEntry) {
    auto* tips =
        dynamic_cast<RecordingEnterBattleTips*>(GuiManager::instance()->getOrCreatePanel("EnterBattleTips"));
    ASSERT_NE(tips, nullptr);
    GuiManager::instance()->pushPanel(tips, true, nullptr);
    tips->retain();
    // With a shop opened, confirming must also close the stage entry and bring up the shop tip.
    gamedata::instance()->setOpenShopEntrance(true);
    RewardFields sweep = wonStage();
    // Chosen so that the bar tells the levels apart: 50 / 200 is 0.25, while level 5's 100 would
    // give 0.5.
    sweep.newExp = 50;
    _gateway->send({loopservers::raidMapReward(sweep, 2)});
    ASSERT_TRUE(pumpUntil([] { return shownResult() != nullptr; }));
    BattleEndLayer* panel = shownResult();
    panel->retain();
    auto* bar = dynamic_cast<engine::Sprite*>(panel->getMember("_exp_progress_bar_"));
    ASSERT_NE(bar, nullptr);
    // Checked before any time has passed, so the value comes from filling the screen and not from
    // a timeline.
    EXPECT_FLOAT_EQ(bar->getScaleX(), 0.25f) << "the final 50 of level 6's 200";
    EXPECT_FALSE(panel->getMember("m_pShareNode")->isVisible()) << "a sweep never offers sharing";
    EXPECT_EQ(panel->getGridView()->getCellCount(), 2u);
    EXPECT_TRUE(panel->isEventLocked());
    advance(2.1);
    EXPECT_EQ(text(panel, "_user_gold_label_"), "250") << "\"none\" counts too";
    ASSERT_FALSE(panel->isEventLocked());
    press(panel->getMember("ensureBtn"));
    EXPECT_EQ(tips->refreshed, 1) << "the stage entry redraws";
    EXPECT_EQ(tips->getParent(), nullptr) << "and leaves for the shop tip";
    EXPECT_NE(GuiManager::instance()->getPanel("OpenShopTip"), nullptr);
    // The entry has lost its parent as soon as the press returns, but the result screen is checked
    // only after a frame.
    frame();
    EXPECT_EQ(panel->getParent(), nullptr) << "popped";
    panel->release();
    tips->release();
}

}  // namespace
