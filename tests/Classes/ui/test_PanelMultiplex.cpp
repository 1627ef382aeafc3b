// The sub-panel host over the real registry: switching, history, going back,
// cleaning, leaving the scene, and a pop-up panel flying out of the host.
#include <gtest/gtest.h>

#include "PanelMultiplex.h"
#include "UiTestSupport.h"

namespace {

using uitest::FixturePanel;

// Fixture with three registered names that share one layout, each with a loader of its own, and a
// host of 640 x 800 standing on the scene. m_host is a plain pointer: the scene's reference keeps
// the host alive, so a test that takes it off the scene and goes on using it has to retain it
// first.
class PanelMultiplexTest : public uitest::UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        writeRootOnly("fixture", "FixturePanel");
        for (const char* name : {"A", "B", "C"}) {
            m_registry->registCreator(name, new FixturePanel::Loader(), "fixture", "");
        }
        // The typed null ends the list of names and is not itself a name: getPanelNames gives back
        // just A, B and C.
        m_host = PanelMultiplex::create(0, CCBoxSizer::ALIGN_CENTER, engine::Size(640, 800), "A", "B", "C",
                                        static_cast<const char*>(nullptr));
        ASSERT_NE(nullptr, m_host);
        m_scene->addChild(m_host);
    }
    // Asks for a panel without making one, so null means that the name has no open panel. The
    // static_cast holds because the three names used here are registered with FixturePanel's
    // loader.
    FixturePanel* open(const std::string& name) {
        return static_cast<FixturePanel*>(m_registry->getPanel(name));
    }

    PanelMultiplex* m_host = nullptr;
};

TEST_F(PanelMultiplexTest, CreateAddsTheExpandBitOnlyForAZeroSize) {
    EXPECT_EQ(CCBoxSizer::ALIGN_CENTER, m_host->getAlign());
    EXPECT_EQ((std::set<std::string>{"A", "B", "C"}), m_host->getPanelNames());
    // A default Size is zero in both directions, the case in which create ORs ALIGN_EXPAND into
    // the alignment. The fixture's host has a real size and keeps plain ALIGN_CENTER.
    PanelMultiplex* stretching =
        PanelMultiplex::create(0, CCBoxSizer::ALIGN_CENTER, engine::Size(), std::vector<std::string>{"A"});
    ASSERT_NE(nullptr, stretching);
    EXPECT_EQ(CCBoxSizer::ALIGN_CENTER | CCBoxSizer::ALIGN_EXPAND, stretching->getAlign());
    // The result tells whether the name was new: "A" is in the list since create, "B" is not.
    EXPECT_FALSE(stretching->addPanel("A"));
    EXPECT_TRUE(stretching->addPanel("B"));
}

TEST_F(PanelMultiplexTest, SwitchingToTheCurrentPanelChangesNothing) {
    Panel* a = m_host->switchToPanel("A", 5);
    ASSERT_NE(nullptr, a);
    EXPECT_EQ(m_host, a->getParent());
    EXPECT_EQ("A", m_host->getCurrentPanel());
    // The second call returns the panel already shown and drops its parameter: the one history
    // entry still holds 5, not 6.
    EXPECT_EQ(a, m_host->switchToPanel("A", 6));
    ASSERT_EQ(1u, m_host->getHistory().size());
    EXPECT_EQ(5, m_host->getHistory()[0].param);
    EXPECT_EQ(0, m_host->getHistoryIndex());
    EXPECT_TRUE(uitest::tracedLine("PanelMultiplex if ( newPanelname == mCurPanel ) :A"));
}

TEST_F(PanelMultiplexTest, GoBackAndThePreviousPanel) {
    m_host->switchToPanel("A", 1);
    EXPECT_FALSE(m_host->goBack()) << "one entry";
    // With nothing before the current entry the previous name is an empty string.
    EXPECT_EQ("", m_host->getPrePanel());
    m_host->switchToPanel("B", 2);
    frame();
    m_host->switchToPanel("C", 3);
    frame();
    EXPECT_EQ("B", m_host->getPrePanel());
    // The frame run after a switch matters: the panel left behind is looked for after it, not
    // straight after switchToPanel.
    EXPECT_EQ(nullptr, open("A")) << "a panel that may go leaves the registry";

    EXPECT_TRUE(m_host->goBack());
    EXPECT_EQ("B", m_host->getCurrentPanel());
    // A, B, C at index 2 becomes A, B at index 1: the entry that was left is dropped, so there is
    // no way forward to C again.
    ASSERT_EQ(2u, m_host->getHistory().size());
    EXPECT_EQ(1, m_host->getHistoryIndex());
    ASSERT_NE(nullptr, open("B"));
    EXPECT_EQ(m_host, open("B")->getParent());
    frame();
    EXPECT_EQ(nullptr, open("C"));
}

TEST_F(PanelMultiplexTest, CleanHistoryMarksTheOpenOnesForRelease) {
    m_host->switchToPanel("A", 0);
    // Turned off first so that cleanHistory's change to true can be seen.
    open("A")->setReleaseOnClose(false);
    // B gets a history entry without being switched to, so cleaning also meets a name that no
    // switch has opened.
    m_host->addPanelToHisList("B", 0);
    m_host->cleanHistory();
    EXPECT_TRUE(open("A")->getReleaseOnClose());
    EXPECT_TRUE(m_host->getHistory().empty());
    // An empty history has index -1; the first entry then gets 0.
    EXPECT_EQ(-1, m_host->getHistoryIndex());

    m_host->switchToPanelAndCleanHistory("B", 4);
    ASSERT_EQ(1u, m_host->getHistory().size());
    EXPECT_EQ("B", m_host->getHistory()[0].panelName);
}

TEST_F(PanelMultiplexTest, LeavingTheSceneReleasesEveryName) {
    m_host->switchToPanel("A", 0);
    // B comes straight from the registry and is not shown by the host. Being among the host's
    // names is enough for it to be released with A, and no frame has to run in between.
    FixturePanel* b = static_cast<FixturePanel*>(m_registry->createPanel("B"));
    ASSERT_NE(nullptr, b);
    m_host->removeFromParent();
    EXPECT_EQ(nullptr, open("A"));
    EXPECT_EQ(nullptr, open("B"));
}

TEST_F(PanelMultiplexTest, BackOnTheStageTheLastPanelShowsAgain) {
    // As the main frame's host does around a battle: the scene left, then
    // entered again, and the panel the battle started from switched to.
    m_host->switchToPanel("A", 0);
    // removeFromParent gives up the scene's reference, so the test holds one of its own until the
    // host has been added again.
    m_host->retain();
    m_host->removeFromParent();
    EXPECT_EQ(nullptr, open("A"));
    m_scene->addChild(m_host);
    m_host->release();
    // The same name as before the scene was left. The switch must not stop at its check for the
    // current panel, because A has left the registry and has to be made anew.
    Panel* a = m_host->switchToPanel("A", 0);
    ASSERT_NE(nullptr, a);
    EXPECT_EQ(a, open("A"));
    EXPECT_EQ(m_host, a->getParent());
    EXPECT_TRUE(a->isRunning());
    // One child: nothing of the earlier A stays beside the new one.
    EXPECT_EQ(1u, m_host->getChildren().size());
    EXPECT_EQ("A", m_host->getCurrentPanel());
}

TEST_F(PanelMultiplexTest, LeavingTheSceneAfterTheRegistryWentMakesNoNewOne) {
    m_host->switchToPanel("A", 0);
    m_host->retain();
    m_host->removeFromParent();  // its names released while the registry is there
    m_scene->addChild(m_host);
    m_host->release();
    // The registry goes while the host is still on the scene, so the host's leaving has no
    // registry to release names in.
    GuiManager::destroy();
    m_host->removeFromParent();  // as the director's teardown does after the registry's
    // exists() asks without making a registry. instance() makes one when there is none, so using
    // it for this check would hide what the test looks for.
    EXPECT_FALSE(GuiManager::exists());
    m_registry = GuiManager::instance();  // the fixture's teardown expects one
}

TEST_F(PanelMultiplexTest, APopUpFlyingOutCompletesItsSwitchIntoTheHost) {
    for (bool cached : {false, true}) {
        SCOPED_TRACE(cached ? "cached" : "released");
        FixturePanel* a = static_cast<FixturePanel*>(m_host->switchToPanel("A", 0));
        ASSERT_NE(nullptr, a);
        a->setShowMode(Panel::SHOW_POPUP);
        // Release on close decides what is left of A once it has flown out: gone from the registry
        // when true, still found there when false.
        a->setReleaseOnClose(!cached);
        m_host->switchToPanel("B", 0);
        ASSERT_TRUE(a->isCloseAnimating()) << "a pop-up leaving the host flies out";
        EXPECT_EQ("A", m_host->getCurrentPanel()) << "until the leaving one has gone";
        EXPECT_EQ(1u, m_registry->getDelaySwitchCount());
        // The loop ends after at most 120 frames, two seconds of virtual time, so a switch that
        // never completes fails the count below instead of hanging.
        for (int i = 0; i < 120 && m_registry->getDelaySwitchCount() > 0; ++i) {
            advance(1.0 / 60.0);
            frame();
        }
        EXPECT_EQ(0u, m_registry->getDelaySwitchCount());
        EXPECT_EQ("B", m_host->getCurrentPanel());
        ASSERT_NE(nullptr, open("B"));
        EXPECT_EQ(m_host, open("B")->getParent());
        EXPECT_EQ(cached, open("A") != nullptr);
        // Back to a clean host for the next round.
        m_host->cleanHistory();
        m_registry->releasePanel("A");
        m_registry->releasePanel("B");
        m_host->removeAllChildren();
        frame();
        // Going through C leaves the host with neither A nor B as its current name, so the
        // switches of the next round are real changes and not early exits.
        m_host->switchToPanel("C", 0);
        frame();
        m_registry->releasePanel("C");
        m_host->removeAllChildren();
        frame();
    }
}

}  // namespace
