// Switching between the named scenes over the real registry and director:
// what each scene holds, the top UI layer carried over, the scene cache and
// its one purge, the requests left for the next frame, the GM view and the
// top UI layer's entries.
#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "CCBoxSizer.h"
#include "CmdHandler.h"
#include "GameState.h"
#include "LoadingLayer.h"
#include "RecordingGuiManager.h"
#include "RecordingServices.h"
#include "SessionListener.h"
#include "UiTestSupport.h"
#include "ZovScene.h"
#include "engine/core/EngineLog.h"

namespace {

using uitest::FixturePanel;
using uitest::RecordingServices;

// The scenes' main panels under their game names, each a counting fixture.
#define SCENE_PANEL(Name)              \
    class Name : public FixturePanel { \
        ZOV_PANEL(Name, FixturePanel)  \
    };
// These names double as registry keys: registerPanel<T>() registers under T::msClassTypeName and
// the case table below asks for the same strings, so a rename here must be made there too.
SCENE_PANEL(LogoSceneLayer)
SCENE_PANEL(SelectZoneLayer)
SCENE_PANEL(CreateRoleLayer)
SCENE_PANEL(GameMainUi)
SCENE_PANEL(CastleWarMapLayer)
SCENE_PANEL(ArmyMainUi)
SCENE_PANEL(MemTest)
#undef SCENE_PANEL

// The login screen notes the connection state it was built in.
class EnterGameLayer : public FixturePanel {
    ZOV_PANEL(EnterGameLayer, FixturePanel)

  public:
    void onCreate() override {
        FixturePanel::onCreate();
        // Sampled while the panel is being created, so a reset that came only after the panel was
        // built would be caught.
        stateAtCreate = GameState::get();
    }
    // Starts as Run, the opposite of what the test expects, so a panel whose onCreate() never ran
    // fails the check instead of passing by accident.
    GameState::State stateAtCreate = GameState::Run;
};

// The session's listener as the shell's: the registry answers.
struct RegistryListener : net::SessionListener {
    // May be called from a thread other than the main one, as the re-login test does, so it only
    // leaves a request with the registry; the pop-up itself appears in a later frame.
    void setIsShowReLogin(bool show) override { GuiManager::instance()->setIsShowReLogin(show); }
};

// Gives every test the registry with its services recorded and all scene panels registered. A test
// switches with switchToScene(), looks at the scene while it is still pending, then calls frame()
// to let the director make it the running one.
class SceneSwitchingTest : public uitest::UiFixture {
  protected:
    void SetUp() override {
        // Comes before the base SetUp(), so the recording manager is already in place when the
        // base prepares the registry.
        RecordingGuiManager::install();
        UiFixture::SetUp();
        m_registry->setServices(&m_services);
        // Has to run before the registrations below: the first registration of a name wins, so a
        // derived fixture can put its own class under a name only from here.
        registerFirst();
        registerPanel<LogoSceneLayer>();
        registerPanel<EnterGameLayer>();
        registerPanel<SelectZoneLayer>();
        registerPanel<CreateRoleLayer>();
        registerPanel<GameMainUi>();
        registerPanel<CastleWarMapLayer>();
        registerPanel<ArmyMainUi>();
        registerPanel<MemTest>();
    }
    void TearDown() override {
        // The registry was given the address of a member of this fixture, so the pointer is taken
        // back before the base tears down and the member goes away.
        m_registry->setServices(nullptr);
        UiFixture::TearDown();
    }
    // Registrations made before the scene panels' (the first one wins).
    virtual void registerFirst() {}
    template <class T>
    void registerPanel() {
        // The loader is created here and handed to the registry; nothing in the fixture deletes
        // it.
        m_registry->registCreator(T::msClassTypeName, new typename T::Loader(), "", "");
    }
    RecordingGuiManager* recorder() { return RecordingGuiManager::current(); }
    // Null when nothing is running or the running scene is of another class, so the result needs a
    // check before use wherever a scene is not certain.
    ZovScene* running() { return dynamic_cast<ZovScene*>(m_director->getRunningScene()); }
    // The tags of a node's children.
    static std::set<int> tagsOf(const engine::Node* node) {
        // A set folds equal tags together: comparing it shows which tags are present, not how many
        // children carry each one.
        std::set<int> tags;
        for (engine::Node* child : node->getChildren()) {
            tags.insert(child->getTag());
        }
        return tags;
    }
    // The box sizer holding a scene's main panel (the untagged child), or null.
    static CCBoxSizer* contentSizer(const engine::Node* scene) {
        for (engine::Node* child : scene->getChildren()) {
            if (auto* sizer = dynamic_cast<CCBoxSizer*>(child)) {
                // The class alone does not single out the content, because the pop-up sizer has to
                // be told apart by its tag. Without this test the pop-up sizer could be returned
                // as the holder of the main panel.
                if (sizer->getTag() != ZovScene::TAG_POPUP_SIZER) {
                    return sizer;
                }
            }
        }
        return nullptr;
    }

    // Lives as long as the fixture, which covers the whole time the registry points at it, from
    // SetUp() to TearDown().
    RecordingServices m_services;
};

// What a scene always holds besides its content: its own layers and the top UI layer.
const std::set<int> kFixedTags = {ZovScene::TAG_COVER, ZovScene::TAG_POPUP_SIZER, ZovScene::TAG_GUIDE,
                                  ZovScene::TAG_GUIDE_UPPER, GuiManager::kTopUILayerTag};

// All rows run in one registry, one after the other, so each row after the first is also a switch
// away from the scene before it.
TEST_F(SceneSwitchingTest, EachNameGetsItsContent) {
    struct Case {
        const char* scene;
        const char* panel;  // the panel in a box sizer, or null
        // True when the sizer must already be clean straight after the switch; false when its
        // layout is still due at that point.
        bool laidOutOnce;
        int directTag;  // a layer added without sizer, or 0
    };
    // The last two rows differ only in the case of their letters. Each must be reported back
    // exactly as it was asked for, and each holds nothing but the fixed layers.
    const Case cases[] = {
        {"LoginScene", "LogoSceneLayer", false, 0},
        {"EnterGame", "EnterGameLayer", false, 0},
        {"SelectZone", "SelectZoneLayer", false, 0},
        {"CreateRole", "CreateRoleLayer", false, 0},
        {"HelloWorld", nullptr, false, RecordingServices::kHelloWorldTag},
        {"gameMapScene", nullptr, false, RecordingServices::kBattleTag},
        {"GameMainUi", "GameMainUi", true, 0},
        {"CastleWar", "CastleWarMapLayer", true, 0},
        {"ArmyMainUi", "ArmyMainUi", true, 0},
        {"MemTest", "MemTest", true, 0},
        {"MainScene", nullptr, false, 0},
        {"mainscene", nullptr, false, 0},
    };
    const engine::Size visible = m_director->getVisibleSize();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        m_registry->switchToScene(c.scene);
        EXPECT_EQ(c.scene, m_registry->getCurSceneName());
        ZovScene* scene = m_registry->getSceen(c.scene);
        ASSERT_NE(nullptr, scene);
        EXPECT_EQ(c.scene, scene->getSceneName());
        // The new scene is only queued with the director here; the frame() at the end of the row
        // makes it the running scene.
        EXPECT_EQ(scene, m_director->getNextScene());
        TopUILayerBase* top = m_registry->getTopUILayer();
        // There is one top UI layer for all scenes, so after each switch its parent must be the
        // newest scene.
        EXPECT_EQ(scene, top->getParent());
        EXPECT_EQ(GuiManager::kTopUILayerZ, top->getZOrder());
        EXPECT_EQ(GuiManager::kTopUILayerTag, top->getTag());
        EXPECT_EQ(visible.width, top->getContentSize().width);
        EXPECT_EQ(visible.height, top->getContentSize().height);
        CCBoxSizer* sizer = contentSizer(scene);
        // Starts from the five fixed tags and adds what the row promises. LoginScene adds the tag
        // of its sizer, HelloWorld adds kHelloWorldTag, and MainScene adds nothing.
        std::set<int> want = kFixedTags;
        if (c.panel != nullptr) {
            ASSERT_NE(nullptr, sizer);
            EXPECT_EQ(CCBoxSizer::TYPE_COLUMN, sizer->getSizerType());
            EXPECT_EQ(CCBoxSizer::ALIGN_CENTER, sizer->getAlign());
            EXPECT_EQ(0.0f, sizer->getGap().width);
            EXPECT_EQ(visible.width, sizer->getContentSize().width);
            EXPECT_EQ(visible.height, sizer->getContentSize().height);
            ASSERT_EQ(1u, sizer->getChildren().size());
            auto* panel = dynamic_cast<Panel*>(sizer->getChildren().front());
            ASSERT_NE(nullptr, panel);
            EXPECT_EQ(c.panel, panel->getTypeName());
            EXPECT_EQ(panel, m_registry->getPanel(c.panel)) << "entered among the open panels";
            // The flag is inverted: GameMainUi has laidOutOnce true, so a clean sizer is expected,
            // while LoginScene has it false and the sizer must still be dirty.
            EXPECT_EQ(!c.laidOutOnce, sizer->isLayoutDirty()) << "laid out before the scene is shown";
            // The sizer's own tag is read rather than assumed, since contentSizer() has only made
            // sure that it is not the pop-up tag.
            want.insert(sizer->getTag());
        } else {
            EXPECT_EQ(nullptr, sizer);
        }
        if (c.directTag != 0) {
            want.insert(c.directTag);
        }
        // Equality works in both directions: a missing layer fails, and so does an extra one such
        // as content left over from the row before.
        EXPECT_EQ(want, tagsOf(scene));
        frame();
        EXPECT_EQ(scene, running());
    }
    // Counted after the whole walk through twelve scenes, so a service asked for by a wrong scene,
    // or twice by the right one, shows up as a number other than 1.
    EXPECT_EQ(1, m_services.count("updateCastleWarLayer(CastleWarMapLayer)"));
    EXPECT_EQ(1, m_services.count("createBattleScene"));
    EXPECT_EQ(1, m_services.count("createHelloWorld"));
}

TEST_F(SceneSwitchingTest, TheLoginScreenIsBuiltWithTheConnectionStateReset) {
    // Starting from Run makes the reset visible; from Null both checks below would pass without
    // any reset.
    GameState::set(GameState::Run);
    m_registry->switchToScene("EnterGame");
    auto* login = dynamic_cast<EnterGameLayer*>(m_registry->getPanel("EnterGameLayer"));
    ASSERT_NE(nullptr, login);
    // This is the check on order: the state must be Null already when the panel is created. The
    // next one only shows that it stays so afterwards.
    EXPECT_EQ(GameState::Null, login->stateAtCreate);
    EXPECT_EQ(GameState::Null, GameState::get());
}

// Runs the scene switch with a login panel that cannot be built, by means of the registerFirst()
// hook.
class BrokenSceneTest : public SceneSwitchingTest {
  protected:
    void registerFirst() override {
        // Takes the name before SetUp() registers the counting LogoSceneLayer, so that later
        // registration has no effect.
        m_registry->registCreator("LogoSceneLayer", new uitest::BrokenPanel::Loader(), "", "");
    }
};

TEST_F(BrokenSceneTest, APanelThatFailsStillSwitches) {
    m_registry->switchToScene("LoginScene");
    frame();
    ASSERT_NE(nullptr, running());
    EXPECT_EQ("LoginScene", running()->getSceneName());
    // Exact equality means that no empty content sizer is left in the scene when its panel could
    // not be made.
    EXPECT_EQ(kFixedTags, tagsOf(running())) << "the top UI layer alone";
    EXPECT_TRUE(uitest::tracedLine("创建Panel  LogoSceneLayer 失败"));
}

TEST_F(SceneSwitchingTest, SwitchingToTheCurrentNameDoesNothing) {
    m_registry->switchToScene("MemTest");
    frame();
    Panel* stacked = m_registry->createPanel("ArmyMainUi");
    // The stacked panel is a witness: a real switch empties the stack, so finding it still there
    // proves that the repeated switch returned before doing any work.
    m_registry->pushPanel(stacked, false, m_registry->getTopUILayer());
    ASSERT_EQ(1u, m_registry->getPanelStack().size());
    const unsigned purges = m_director->getPurgeCount();
    m_registry->switchToScene("MemTest");
    // An empty name is ignored in the same way as the current one.
    m_registry->switchToScene("");
    EXPECT_EQ(1u, m_registry->getPanelStack().size()) << "the panel stack is not even cleared";
    // Nothing was queued with the director, so the scene is not even replaced by a new one of the
    // same name.
    EXPECT_EQ(nullptr, m_director->getNextScene());
    frame();
    EXPECT_EQ("MemTest", running()->getSceneName());
    EXPECT_EQ(purges, m_director->getPurgeCount());
    // The counterpart of the check above: without it, a stack that no switch ever clears would
    // pass as well.
    m_registry->switchToScene("ArmyMainUi");
    EXPECT_TRUE(m_registry->getPanelStack().empty()) << "a real switch closes the stack";
}

TEST_F(SceneSwitchingTest, ATimerPendingOnTheTopLayerFiresAfterASwitch) {
    int fired = 0;
    // The timer belongs to the top UI layer, not to a scene. It must survive that layer being
    // moved to a new parent twice, which would fail if the move cleaned up the layer's schedules.
    m_registry->getTopUILayer()->scheduleOnce(
        "later", [&fired](float) { ++fired; }, 0.5f);
    m_registry->switchToScene("HelloWorld");
    frame();
    m_registry->switchToScene("MemTest");
    frame();
    // The two frames together take less than the half second delay, so a timer fired by the move
    // itself would be noticed here.
    EXPECT_EQ(0, fired);
    // One second is well past the 0.5 s delay, and a count of exactly 1 also shows that the timer
    // was not duplicated by the switches.
    advance(1.0);
    EXPECT_EQ(1, fired);
}

TEST_F(SceneSwitchingTest, ALeftSceneStaysCachedUntilTheDirectorLetsItGoAndOnePurgeFollows) {
    m_registry->switchToScene("MemTest");
    frame();
    ZovScene* first = m_registry->getSceen("MemTest");
    ASSERT_NE(nullptr, first);
    m_registry->switchToScene("HelloWorld");
    // Two switches without a frame between them: HelloWorld is replaced while still pending and
    // never runs, yet it has to leave the cache like a scene that did.
    m_registry->switchToScene("ArmyMainUi");
    const unsigned purges = m_director->getPurgeCount();
    EXPECT_EQ(3u, m_registry->getSceneCache()->size()) << "nothing leaves before the director lets go";
    // Runs the registry's own step without letting the director advance. MemTest is still running,
    // so neither the cache nor the purge count may change.
    m_registry->run();
    EXPECT_EQ(first, m_registry->getSceen("MemTest")) << "still the running scene";
    EXPECT_EQ(purges, m_director->getPurgeCount());
    frame();
    EXPECT_EQ(nullptr, m_registry->getSceen("MemTest"));
    EXPECT_EQ(nullptr, m_registry->getSceen("HelloWorld")) << "replaced before it ever ran";
    EXPECT_NE(nullptr, m_registry->getSceen("ArmyMainUi"));
    // Two scenes left in this frame, but the count goes from n to n + 1, not n + 2.
    EXPECT_EQ(purges + 1, m_director->getPurgeCount()) << "one purge however many left";
    // A further frame in which no scene leaves must not purge again.
    frame();
    EXPECT_EQ(purges + 1, m_director->getPurgeCount());
}

TEST_F(SceneSwitchingTest, ASceneHeldElsewhereLeavesWithinASecondOfItsRelease) {
    m_registry->switchToScene("MemTest");
    frame();
    ZovScene* held = m_registry->getSceen("MemTest");
    // Stands in for another owner; it must be paired with the release() below, or the scene could
    // never leave the cache.
    held->retain();
    m_registry->switchToScene("ArmyMainUi");
    for (int i = 0; i < 5; ++i) {
        frame();
    }
    EXPECT_EQ(held, m_registry->getSceen("MemTest")) << "still held by another";
    // From here on the pointer may dangle, so the checks that follow look the scene up by name and
    // do not use it.
    held->release();
    // Runs kCacheWalkInterval + 1 frames, so a cache walk falls inside the loop wherever the
    // interval happened to stand when it began.
    for (int i = 0; i <= GuiManager::kCacheWalkInterval; ++i) {
        frame();
    }
    EXPECT_EQ(nullptr, m_registry->getSceen("MemTest"));
    EXPECT_NE(nullptr, m_registry->getSceen("ArmyMainUi"));
}

TEST_F(SceneSwitchingTest, TheMainFrameComesBackAsTheSamePanelWithItsHistoryCleared) {
    m_registry->switchToScene("GameMainUi");
    frame();
    Panel* mainFrame = m_registry->getPanel("GameMainUi");
    ASSERT_NE(nullptr, mainFrame);
    running()->setTag(4242);  // marks the first scene (its address may be reused)
    EXPECT_EQ(0, m_services.count("cleanMainFrameHistory")) << "not open before the first switch";
    m_registry->switchToScene("gameMapScene");
    frame();
    // The clean-up happens on each switch made while the main frame is open: once on leaving for
    // the map and once more on coming back, hence 1 here and 2 below.
    EXPECT_EQ(1, m_services.count("cleanMainFrameHistory"));
    m_registry->switchToScene("GameMainUi");
    frame();
    EXPECT_EQ(2, m_services.count("cleanMainFrameHistory"));
    EXPECT_NE(4242, running()->getTag()) << "a fresh scene";
    EXPECT_EQ(mainFrame, m_registry->getPanel("GameMainUi"));
    CCBoxSizer* sizer = contentSizer(running());
    ASSERT_NE(nullptr, sizer);
    ASSERT_EQ(1u, sizer->getChildren().size());
    // The same pointer in a new sizer means the panel outlived its first scene and was given a new
    // parent, not built again.
    EXPECT_EQ(mainFrame, sizer->getChildren().front());
    EXPECT_EQ(mainFrame, m_registry->getCurScenePanel());
}

TEST_F(SceneSwitchingTest, TheReLoginRequestShowsTheOfferOnceOnTheNextFrame) {
    m_registry->registCreator("LoadingLayer", new LoadingLayer::Loader(), "", "");
    RegistryListener listener;
    // The listener is a local object and the session keeps its address, so it must be unset at the
    // end of the test, before the object goes out of scope.
    net::setSessionListener(&listener);
    m_registry->setIsShowReLogin(true);
    // Makes the request from a second thread, as a session might. The join ends that thread before
    // the frame, so the outcome does not depend on timing.
    std::thread([] { net::sessionListener().setIsShowReLogin(true); }).join();
    m_registry->setIsShowReLogin(true);
    EXPECT_FALSE(recorder()->called("showLoadingConnect(0)")) << "not before the frame";
    frame();
    // The second frame shows that the request was used up: three requests and two frames still
    // give one offer.
    frame();
    int shown = 0;
    for (const std::string& call : recorder()->calls()) {
        shown += call == "showLoadingConnect(0)" ? 1 : 0;
    }
    EXPECT_EQ(1, shown);
    EXPECT_TRUE(m_registry->isReconnectShown());
    EXPECT_FALSE(m_registry->getIsShowReLogin());
    net::setSessionListener(nullptr);
}

TEST_F(SceneSwitchingTest, AFailedResourceCheckEndsTheSessionOnTheNextFrame) {
    GameState::set(GameState::Run);
    // A false value works as a request: it stays readable until the next frame, which reports the
    // failure and sets the flag back to true. Without that reset the following frame would open
    // the dialog again.
    m_registry->setCheckCrc(false);
    EXPECT_FALSE(m_registry->getCheckCrc());
    EXPECT_FALSE(m_services.called("showQuitGameLayer(8)"));
    frame();
    EXPECT_EQ(1, m_services.count("showQuitGameLayer(8)"));
    EXPECT_TRUE(m_registry->getCheckCrc());
    EXPECT_EQ(GameState::Null, GameState::get()) << "the connection was dropped";
    frame();
    EXPECT_EQ(1, m_services.count("showQuitGameLayer(8)"));
    // Ends the command handler so that it is not carried over to the next test. The checks above
    // are all EXPECT, so this line is reached even when one fails.
    CmdHandler::destroy();
}

TEST_F(SceneSwitchingTest, TheRedirectTipOpensQuitDialogFourAndItsOkOpensThePage) {
    m_registry->showLocationUrl("http://portal.example/new");
    EXPECT_TRUE(m_registry->getLocationUrlMode());
    frame();
    EXPECT_EQ(1, m_services.count("showQuitGameLayer(4)"));
    // The mode flag is cleared once the dialog has been asked for, which keeps the second frame
    // from opening another one.
    EXPECT_FALSE(m_registry->getLocationUrlMode());
    frame();
    EXPECT_EQ(1, m_services.count("showQuitGameLayer(4)"));
    // The address must outlive the flag: the frame cleared the mode, yet the dialog's OK still has
    // to find the page to open.
    m_registry->openLocationUrl();
    EXPECT_TRUE(m_services.called("openLocationUrl(http://portal.example/new)"));
}

TEST_F(SceneSwitchingTest, TheGmViewIsAddedOncePerSceneWhenTheSwitchIsOn) {
    m_services.gm = true;
    m_registry->switchToScene("MemTest");
    ZovScene* scene = m_registry->getSceen("MemTest");
    engine::Node* view = scene->getChildByTag(GuiManager::kDebugViewTag);
    ASSERT_NE(nullptr, view);
    EXPECT_EQ(GuiManager::kDebugViewZ, view->getZOrder());
    EXPECT_EQ(50.0f, view->getPosition().x);
    EXPECT_EQ(m_director->getVisibleSize().height - 20.0f, view->getPosition().y);
    EXPECT_FALSE(engine::EngineLog::isEnabled()) << "the GM view switches the engine log off";
    // The log switch is global, and adding the view turned it off. It is turned on again after
    // each step so that later steps and other tests start with it on.
    engine::EngineLog::setEnabled(true);
    // Called once without a scene and once with it. Both must find the view already there, so the
    // count of created views stays at 1.
    m_registry->adddebugView();
    m_registry->adddebugView(scene);
    EXPECT_EQ(1, m_services.count("createGmView"));
    EXPECT_TRUE(m_registry->hasDebugView());
    m_registry->switchToScene("ArmyMainUi");
    EXPECT_EQ(2, m_services.count("createGmView")) << "every new scene gets its own";
    engine::EngineLog::setEnabled(true);
    // From here the service fails to make a view; the switch has to go on without one, and the
    // registry must not claim to have it.
    m_services.gmViewFails = true;
    m_registry->switchToScene("HelloWorld");
    EXPECT_EQ("HelloWorld", m_registry->getCurSceneName()) << "a scene without its GM view still opens";
    EXPECT_FALSE(m_registry->hasDebugView());
    engine::EngineLog::setEnabled(true);
}

TEST_F(SceneSwitchingTest, TheTopLayersEntriesAreForwarded) {
    m_registry->switchUserAlert(3);
    m_registry->forceSwitchToLogin();
    m_registry->errorGuiWithCode(-7);
    m_registry->startSceneReplace(1203);
    // The id is larger than 32 bits can hold (at most 4294967295), so an entry that narrowed it on
    // the way would record a different number.
    m_registry->startPvpSceneReplace(9000000000ull, 2);
    m_registry->finishSceneReplace(5);
    m_registry->clearSceneReplace();
    const std::vector<std::string> want = {"diffAccountView(3)",
                                           "diffForceLoginAct",
                                           "scheduleerrorWithCode(-7)",
                                           "startSceneReplace(1203)",
                                           "startPvpSceneReplace(9000000000,2)",
                                           "finishSceneReplace(5)",
                                           "clearSceneReplace(false)"};
    // Compares the whole record, so the order counts and an additional call fails. The last entry
    // also shows that clearSceneReplace() without an argument passes on false.
    EXPECT_EQ(want, m_services.calls);
    EXPECT_TRUE(uitest::tracedLine("switchUserAlert begin"));
    EXPECT_TRUE(uitest::tracedLine("switchUserAlert exist"));
}

TEST_F(SceneSwitchingTest, TheTimelineShakeMovesTheCurrentSceneAndStopPutsItBack) {
    m_registry->switchToScene("MemTest");
    frame();
    ZovScene* scene = m_registry->getSceen("MemTest");
    ASSERT_EQ(scene, running());
    m_registry->startShakeScene(0, 3, 0, 6, 8);
    EXPECT_NE(nullptr, scene->getActionByTag(GuiManager::SCENE_SHAKE_TAG));
    // Starts a second shake over the first. The later null check on the tag then covers both: no
    // shake action may be left after the stop.
    m_registry->startShakeScene(2, 3, 0, 6, 8);
    advance(0.5);
    EXPECT_NE(0.0f, scene->getPosition().x) << "moved by the shake";
    m_registry->stopShakeScene();
    EXPECT_EQ(nullptr, scene->getActionByTag(GuiManager::SCENE_SHAKE_TAG));
    // Stopping must also restore the position, since removing the action alone would leave the
    // scene wherever the shake had last moved it.
    EXPECT_EQ(0.0f, scene->getPosition().x);
    EXPECT_EQ(0.0f, scene->getPosition().y);
}

TEST_F(SceneSwitchingTest, TheMainSceneHasNoSubPanelHost) {
    m_registry->switchToScene("MainScene");
    frame();
    // MemTest is registered in SetUp(), so the null result comes from the scene having no host for
    // sub-panels, not from an unknown name.
    EXPECT_EQ(nullptr, m_registry->switchToMainSubPanel("MemTest", 1));
    // Going back with no earlier sub-panel must simply return.
    m_registry->backToLastSubPanel();
    EXPECT_EQ(nullptr, m_registry->getPanel("MemTest")) << "nothing was built";
    EXPECT_EQ(nullptr, m_registry->getMainSceneLayer());
    EXPECT_EQ(nullptr, m_registry->getGameMapScene());
}

}  // namespace
