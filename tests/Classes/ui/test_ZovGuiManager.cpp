// The panel registry: registrations, building panels from layout files and
// the failures of that, the open panels and their per-frame release, the
// z-ordered stack on the top UI layer, deferred switches, the widget loaders
// and the services of the areas above.
#include <gtest/gtest.h>

#include "CCBPParticleSystemExt.h"
#include "CCBoxSizer.h"
#include "CCCheckBox.h"
#include "CCSpriteExtend.h"
#include "CcbiHelper.h"
#include "RunNumberLabel.h"
#include "UiServices.h"
#include "UiTestSupport.h"
#include "ZovProcessBar.h"
#include "engine/actions/MoveTo.h"
#include "engine/layout/NodeLoaderLibrary.h"
#include "engine/ui/ControlSlider.h"

namespace {

using uitest::BarePanel;
using uitest::FixturePanel;
using uitest::OtherPanel;
using uitest::tracedLine;

// Tests work with two kinds of panel: create() gives one that the registry lists as open, loose()
// one that only the test and perhaps the stack hold.
class RegistryTest : public uitest::UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The layout has to be on disk before a panel is created, as the registration below only
        // names the file.
        writeRootOnly("fixture", "FixturePanel");
        m_registry->registCreator("FixturePanel", new FixturePanel::Loader(), "fixture", "");
    }
    FixturePanel* create(const std::string& name = "FixturePanel") {
        // The cast is unchecked, so another name passed here must be registered with a loader that
        // builds FixturePanel. Null passes through.
        return static_cast<FixturePanel*>(m_registry->createPanel(name));
    }
    // A stackable panel of its own (not among the open ones), kept by the test.
    FixturePanel* loose() {
        // Several panels of one class can exist this way; create() would hand back the same open
        // panel each time. The extra reference keeps them readable after they are popped.
        FixturePanel* panel = ZovGuiManager::createPanelOnly<FixturePanel>();
        panel->retain();
        m_loose.push_back(panel);
        return panel;
    }
    void TearDown() override {
        for (FixturePanel* panel : m_loose) {
            panel->release();
        }
        UiFixture::TearDown();
    }
    std::vector<FixturePanel*> m_loose;
};

TEST_F(RegistryTest, TheFirstRegistrationWinsAndTheIgnoredLoaderIsReleased) {
    auto* ignored = new OtherPanel::Loader();
    // The loader starts with one reference, which the registration takes over. This one makes two,
    // so a count of one afterwards means the ignored loader was released once and not leaked.
    ignored->retain();
    m_registry->registCreator("FixturePanel", ignored, "other", "");
    EXPECT_EQ(1u, ignored->getReferenceCount()) << "only the test's own reference is left";
    ignored->release();
    FixturePanel* panel = create();
    ASSERT_NE(nullptr, panel);
    EXPECT_EQ("fixture", panel->getCcbiName());
}

TEST_F(RegistryTest, CreatePanelReturnsTheOpenOneOrReplacesIt) {
    FixturePanel* first = create();
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(first, create());
    EXPECT_EQ(first, m_registry->getOrCreatePanel("FixturePanel"));
    EXPECT_EQ(first, ZovGuiManager::getPanel<FixturePanel>());
    // The filling hook ran once, so the repeated calls above found the open panel and did not
    // build or fill it again.
    EXPECT_EQ(1, first->_created);

    first->show(m_registry->getTopUILayer());
    // Keeps the replaced panel alive, so that its state can still be read once the registry has
    // dropped it.
    first->retain();
    FixturePanel* second = static_cast<FixturePanel*>(m_registry->createPanel("FixturePanel", true));
    ASSERT_NE(nullptr, second);
    EXPECT_NE(first, second);
    EXPECT_EQ(second, m_registry->getPanel("FixturePanel"));
    // The replaced panel was closed and is off the scene at once: no later
    // frame would take it off, since it left the dictionary.
    EXPECT_EQ(Panel::CLOSE_OFF_SCENE, first->getCloseState());
    EXPECT_EQ(nullptr, first->getParent());
    // One reference is the test's own. Those still pending in the autorelease pool are added
    // because they are given back only when the pool is cleared.
    EXPECT_EQ(1u + first->getAutoreleaseCount(), first->getReferenceCount()) << "the registry holds none";
    first->release();
}

TEST_F(RegistryTest, TheTypedLookupChecksTheTypeName) {
    OtherPanel* other = OtherPanel::create();
    // Stores a panel under a name that is not its type, so the typed lookup finds an entry and
    // must still refuse it. The second typed lookup fails for another reason: nothing is stored
    // under OtherPanel.
    m_registry->registerPanel(FixturePanel::msClassTypeName, other);
    EXPECT_EQ(other, m_registry->getPanel("FixturePanel"));
    EXPECT_EQ(nullptr, ZovGuiManager::getPanel<FixturePanel>());
    EXPECT_EQ(nullptr, ZovGuiManager::getPanel<OtherPanel>());
}

TEST_F(RegistryTest, AnUnknownClassAMissingFileOrAWrongRootGivesNullAndLeavesNothingBehind) {
    writeRootOnly("wrongroot", "OtherPanel");
    m_registry->registCreator("Missing", new FixturePanel::Loader(), "nosuchfile", "");
    m_registry->registCreator("WrongRoot", new FixturePanel::Loader(), "wrongroot", "");
    engine::NodeLoaderLibrary* library = m_registry->getLoaderLibrary();
    // The flag says whether the build got as far as producing no node. An unregistered name stops
    // earlier, so it leaves only the general failure line.
    struct Case {
        const char* name;
        bool nullNodeLine;
    } cases[] = {{"Nope", false}, {"Missing", true}, {"WrongRoot", true}};
    for (const Case& c : cases) {
        // Cleared for each case, so that a line left by the one before cannot satisfy the check.
        uitest::traced().clear();
        EXPECT_EQ(nullptr, m_registry->createPanel(c.name)) << c.name;
        EXPECT_TRUE(tracedLine(std::string("创建Panel  ") + c.name + " 失败")) << c.name;
        EXPECT_EQ(c.nullNodeLine, tracedLine(std::string("new node is null ") + c.name)) << c.name;
        // A class's loader is in the library only while its file is being read. It has to be
        // withdrawn on failure too, or a later layout could build the class.
        EXPECT_EQ(nullptr, library->getNodeLoader("FixturePanel")) << c.name;
        EXPECT_EQ(nullptr, library->getNodeLoader("OtherPanel")) << c.name;
        // Nothing half built may wait in the autorelease pool either.
        EXPECT_EQ(0, uitest::panelsInPool()) << c.name;
        EXPECT_EQ(nullptr, m_registry->getPanel(c.name));
    }
    EXPECT_EQ(nullptr, ZovGuiManager::createPanelOnly<OtherPanel>());
    EXPECT_EQ(nullptr, m_registry->newPanel("Nope"));
    uitest::traced().clear();
    m_registry->pushPanel(std::string("Nope"), 3, nullptr);
    m_registry->pushPanel(std::string("Nope"), true, nullptr, 7);
    // Each of the two pushes by name logs the failure once and leaves the stack as it was.
    EXPECT_EQ(2, std::count(uitest::traced().begin(), uitest::traced().end(),
                            std::string("push panel fall , can't create panel:Nope")));
    EXPECT_TRUE(m_registry->getPanelStack().empty());
}

TEST_F(RegistryTest, AFileWhoseRootIsAnotherKnownClassIsRefused) {
    writeRootOnly("wrongroot", "OtherPanel");
    // Now the file's root can really be built, unlike in the test before, so the refusal has to
    // come from comparing the finished root with the class asked for. The wrong panel must then be
    // discarded, as the pool check shows.
    m_registry->registCreator(new OtherPanel::Loader());  // any layout may hold it
    m_registry->registCreator("WrongRoot", new FixturePanel::Loader(), "wrongroot", "");
    EXPECT_EQ(nullptr, m_registry->createPanel("WrongRoot"));
    EXPECT_TRUE(tracedLine("new node is null WrongRoot"));
    EXPECT_EQ(0, uitest::panelsInPool());
    EXPECT_EQ(nullptr, m_registry->getLoaderLibrary()->getNodeLoader("FixturePanel"));
}

TEST_F(RegistryTest, AClassWithoutLayoutIsBuiltByItsLoaderAndItsLoaderIsWithdrawn) {
    m_registry->registCreator("BarePanel", new BarePanel::Loader());
    // Starts as null and stays so: with no layout file there are no animations to hand out.
    engine::AnimationManager* manager = nullptr;
    engine::Node* node = m_registry->newNode("BarePanel", &manager, "");
    ASSERT_NE(nullptr, dynamic_cast<BarePanel*>(node));
    EXPECT_EQ(nullptr, manager);
    EXPECT_EQ(nullptr, m_registry->getLoaderLibrary()->getNodeLoader("BarePanel"))
        << "a later file naming the class cannot build it";
    // Withdrawing the loader from the library does not undo the registration, so the class can be
    // built again by name.
    EXPECT_NE(nullptr, m_registry->createPanel("BarePanel"));
}

TEST_F(RegistryTest, CreatePanelOnlyBuildsAndFillsWithoutStoring) {
    FixturePanel* cell = ZovGuiManager::createPanelOnly<FixturePanel>();
    ASSERT_NE(nullptr, cell);
    EXPECT_EQ(1, cell->_created);
    EXPECT_NE(nullptr, cell->_manager);
    // The name is given when a panel is stored under it, and this one never is.
    EXPECT_TRUE(cell->getPanelName().empty());
    EXPECT_EQ(nullptr, m_registry->getPanel("FixturePanel"));
    // Three levels of work: newPanel builds, createPanelOnly also runs the filling hook, and
    // createPanel also stores the result among the open panels.
    FixturePanel* plain = dynamic_cast<FixturePanel*>(m_registry->newPanel("FixturePanel"));
    ASSERT_NE(nullptr, plain);
    EXPECT_EQ(0, plain->_created) << "newPanel only builds";
}

TEST_F(RegistryTest, CreatePanelOnlyByNameGivesThatClassOrNothing) {
    // A row whose loader builds another class: the name alone must not hand
    // a caller that knows only the name a panel of some other type.
    writeRootOnly("alias", "OtherPanel");
    m_registry->registCreator("Alias", new OtherPanel::Loader(), "alias", "");
    // The layout builds without trouble, but the panel's type name is OtherPanel and not Alias, so
    // the result is withheld.
    EXPECT_EQ(nullptr, ZovGuiManager::createPanelOnly("Alias"));
    EXPECT_EQ(nullptr, m_registry->getPanel("Alias"));
    Panel* named = ZovGuiManager::createPanelOnly("FixturePanel");
    ASSERT_NE(nullptr, named);
    EXPECT_EQ("FixturePanel", named->getTypeName());
    EXPECT_EQ(1, static_cast<FixturePanel*>(named)->_created) << "filled as the typed form fills";
    EXPECT_EQ(nullptr, ZovGuiManager::createPanelOnly("Nope"));
}

TEST_F(RegistryTest, AClosedPanelLeavesOnTheNextRunAndIsFreedUnlessCached) {
    FixturePanel* panel = create();
    panel->show(m_registry->getTopUILayer());
    // Counted while the panel is open, so that one less after the frame means it was destroyed and
    // not merely detached.
    const int before = uitest::alive();
    panel->close(true, false);
    // Closing only marks the panel. It keeps its parent until the registry's next run, so code
    // later in the same frame still finds it on the layer.
    EXPECT_EQ(m_registry->getTopUILayer(), panel->getParent());
    frame();
    EXPECT_EQ(nullptr, m_registry->getPanel("FixturePanel"));
    EXPECT_EQ(before - 1, uitest::alive()) << "freed";

    FixturePanel* cached = create();
    // Turns the panel into a cached one: the next run takes it off the scene and resets its close
    // state, but leaves it among the open panels for reuse.
    cached->setReleaseOnClose(false);
    cached->show(m_registry->getTopUILayer());
    cached->close(false, false);
    frame();
    EXPECT_EQ(cached, m_registry->getPanel("FixturePanel"));
    EXPECT_EQ(nullptr, cached->getParent());
    EXPECT_EQ(Panel::CLOSE_NONE, cached->getCloseState());
    EXPECT_EQ(cached, m_registry->getOrCreatePanel("FixturePanel")) << "shown again from the cache";
}

TEST_F(RegistryTest, APanelShownAgainWhileOnTheSceneStaysOpen) {
    FixturePanel* panel = create();
    panel->show(m_registry->getTopUILayer());
    // Leaving the old parent looks like leaving the scene. If that mark were not cleared by the
    // second show, the next frame would drop a panel that is in plain view.
    panel->show(m_scene);  // re-parenting passes through the exit hook
    EXPECT_EQ(Panel::CLOSE_NONE, panel->getCloseState());
    frame();
    EXPECT_EQ(panel, m_registry->getPanel("FixturePanel"));
    EXPECT_EQ(m_scene, panel->getParent());
}

TEST_F(RegistryTest, TheEndOfADisappearanceTakesThePanelOrItsSizerAway) {
    // The second round gets a new panel from create(), because the first round ends with the
    // registry having let go of its own.
    for (bool inSizer : {false, true}) {
        FixturePanel* panel = create();
        panel->retain();
        CCBoxSizer* sizer = CCBoxSizer::create();
        engine::Node* holder = inSizer ? static_cast<engine::Node*>(sizer) : m_registry->getTopUILayer();
        if (inSizer) {
            m_registry->getTopUILayer()->addChild(sizer);
        }
        holder->addChild(panel);
        // Runs for five seconds, far longer than the test, so a count of zero afterwards means the
        // action was stopped and did not just finish.
        panel->runAction(engine::MoveTo::create(5.0f, engine::Vec2(0, 0)));
        panel->panelDisAppearAniFin();
        EXPECT_EQ(0u, panel->getNumberOfRunningActions());
        // Gone at once, without a frame in between, unlike a panel that was only marked by
        // close().
        EXPECT_EQ(nullptr, m_registry->getPanel("FixturePanel"));
        if (inSizer) {
            EXPECT_EQ(nullptr, sizer->getParent()) << "the sizer goes with its panel";
            EXPECT_EQ(sizer, panel->getParent());
            // The panel is still the child of the detached sizer; parting them here leaves the
            // test with the last say over the panel's reference.
            sizer->removeChild(panel);
        } else {
            EXPECT_EQ(nullptr, panel->getParent());
        }
        panel->release();
    }
}

TEST_F(RegistryTest, APanelFlyingOutWaitsForItsAnimation) {
    FixturePanel* panel = create();
    panel->setShowMode(Panel::SHOW_POPUP);
    panel->show(m_registry->getTopUILayer(), true);
    panel->close(false, true);
    // While the animation runs, the registry's run has to pass the panel over. Taking it off now
    // would cut the flight short.
    ASSERT_TRUE(panel->isCloseAnimating());
    frame();
    EXPECT_EQ(panel, m_registry->getPanel("FixturePanel"));
    EXPECT_NE(nullptr, panel->getParent());
    // Long enough for the flight to end; the frame after it lets the registry collect the panel.
    advance(0.5);
    frame();
    EXPECT_EQ(nullptr, m_registry->getPanel("FixturePanel"));
}

TEST_F(RegistryTest, ReleaseCloseAndPurgeRemoveOpenPanels) {
    FixturePanel* onStage = create();
    onStage->show(m_registry->getTopUILayer());
    // Takes the panel out of the registry immediately, where closePanel further down only sets the
    // request that a later run carries out.
    m_registry->releasePanel("FixturePanel");
    EXPECT_EQ(nullptr, m_registry->getPanel("FixturePanel"));

    FixturePanel* shown = create();
    shown->show(m_registry->getTopUILayer());
    // Never shown, so it is open for the registry but not on the running scene: this is the kind
    // purgeCaches() removes.
    m_registry->registerPanel("Cached", OtherPanel::create());
    m_registry->getPanel("Cached")->setReleaseOnClose(false);
    m_registry->purgeCaches();
    EXPECT_EQ(shown, m_registry->getPanel("FixturePanel")) << "on the running scene: kept";
    EXPECT_EQ(nullptr, m_registry->getPanel("Cached"));
    m_registry->closePanel("FixturePanel");
    EXPECT_EQ(Panel::CLOSE_REQUESTED, shown->getCloseState());
}

TEST_F(RegistryTest, ThreePushesStackAboveEachOtherAndHideTheOnesBelow) {
    FixturePanel* a = loose();
    FixturePanel* b = loose();
    FixturePanel* c = loose();
    for (FixturePanel* panel : {a, b, c}) {
        // The false means the panel takes the place of the one below, which gets hidden; true
        // would lay it on top and leave the other visible.
        m_registry->pushPanel(panel, false, nullptr);
    }
    TopUILayerBase* top = m_registry->getTopUILayer();
    const std::vector<Panel*> want = {a, b, c};
    EXPECT_EQ(want, m_registry->getPanelStack());
    // The z indexes count from 1 in push order and the z order is one higher, so a, b and c end at
    // 1, 2, 3 with z orders 2, 3, 4.
    int z = 1;
    for (FixturePanel* panel : {a, b, c}) {
        EXPECT_EQ(z, panel->getZIndex());
        EXPECT_EQ(z + 1, panel->getZOrder());
        EXPECT_EQ(top, panel->getParent());
        EXPECT_EQ(1, panel->_appear);
        ++z;
    }
    EXPECT_FALSE(a->isVisible());
    EXPECT_FALSE(b->isVisible());
    EXPECT_TRUE(c->isVisible());
    // Each covered panel was told once that it is hidden. a is not told again when c covers b,
    // since it was hidden already.
    EXPECT_EQ(1, a->_hidden);
    EXPECT_EQ(1, b->_hidden);
    EXPECT_EQ(0, c->_hidden);

    // The update reaches the whole stack: a is hidden at this point and still gets the value 7.
    m_registry->updatePanel(7);
    EXPECT_EQ(7, a->_updated);
    EXPECT_EQ(7, c->_updated);

    // Pushing a stacked panel moves it to the top.
    m_registry->pushPanel(a, false, nullptr);
    EXPECT_EQ((std::vector<Panel*>{b, c, a}), m_registry->getPanelStack());
    // 3 and not 4, because moving a panel up leaves the stack at three entries; its z order
    // follows as 4.
    EXPECT_EQ(3, a->getZIndex());
    EXPECT_EQ(4, a->getZOrder());
    EXPECT_TRUE(a->isVisible());
    EXPECT_FALSE(c->isVisible());
    EXPECT_FALSE(tracedLine("push exist panel error"));
    // b sits on the top layer, so asking for the scene as its parent is a conflict. It is logged
    // and the parent is left alone, yet the move to the top still takes place.
    m_registry->pushPanel(b, false, m_scene);
    EXPECT_TRUE(tracedLine("push exist panel error"));
    EXPECT_EQ(top, b->getParent()) << "not re-parented";
    EXPECT_EQ(b, m_registry->getPanelStack().back());
}

TEST_F(RegistryTest, PoppingShowsThePanelBeneathOnlyWhenItWasHidden) {
    // Popping an empty stack is allowed and has no effect.
    m_registry->popPanel();  // empty: nothing
    FixturePanel* a = loose();
    FixturePanel* b = loose();
    FixturePanel* c = loose();
    m_registry->pushPanel(a, false, nullptr);
    m_registry->pushPanel(b, false, nullptr);
    m_registry->pushPanel(c, true, nullptr);  // added: b stays visible
    EXPECT_TRUE(b->isVisible());
    m_registry->popPanel();
    // The shown hook runs only for a panel that had been hidden. b was left visible by the added
    // c, so it must not be told; a, hidden by b, is told once on the next pop.
    EXPECT_EQ(0, b->_shown) << "it was visible";
    EXPECT_EQ(nullptr, c->getParent());
    EXPECT_EQ(1, c->_disappear);
    m_registry->popPanel();
    EXPECT_EQ(1, a->_shown);
    EXPECT_TRUE(a->isVisible());
    EXPECT_EQ(1u, m_registry->getPanelStack().size());
}

TEST_F(RegistryTest, APanelThatLeavesByItselfStaysOnTheSceneAndOpen) {
    FixturePanel* panel = create();
    // The panel now reports that it will see to its own leaving, so popping must not take it off
    // its parent.
    panel->_leavesAtOnce = false;
    m_registry->pushPanel(panel, false, nullptr);
    // Taken after the push, so it includes the stack's reference. One less after the pop means
    // that the registry's own reference to the open panel was not touched.
    const unsigned held = panel->getReferenceCount();
    m_registry->popPanel();
    EXPECT_TRUE(m_registry->getPanelStack().empty());
    EXPECT_EQ(held - 1, panel->getReferenceCount()) << "the stack's reference went";
    EXPECT_EQ(m_registry->getTopUILayer(), panel->getParent());
    EXPECT_EQ(panel, m_registry->getPanel("FixturePanel"));
}

TEST_F(RegistryTest, AddPanelTakesTheTopsZIndexAndLeavesItVisible) {
    FixturePanel* a = loose();
    FixturePanel* b = loose();
    FixturePanel* c = loose();
    m_registry->pushPanel(a, false, nullptr);
    m_registry->pushPanel(b, false, nullptr);
    // Works like a push that leaves the panel below visible: a and b hold 1 and 2, so c comes next
    // with index 3, and b is not hidden.
    m_registry->addPanel(c);
    EXPECT_EQ((std::vector<Panel*>{a, b, c}), m_registry->getPanelStack());
    EXPECT_EQ(3, c->getZIndex()) << "equal z indexes keep their stacking order";
    EXPECT_EQ(4, c->getZOrder());
    EXPECT_TRUE(b->isVisible());
    EXPECT_EQ(1, c->_appear);
}

TEST_F(RegistryTest, PopSubPanelKeepsOrRemovesTheGivenZ) {
    struct Case {
        bool inclusive;
        size_t left;
    } cases[] = {{false, 2}, {true, 1}};
    for (const Case& c : cases) {
        // The four get z indexes 1 to 4, and panels[1] has 2. Without it in the removal 1 and 2
        // stay; with it only 1 stays, which gives the two sizes in the table.
        std::vector<FixturePanel*> panels = {loose(), loose(), loose(), loose()};
        for (FixturePanel* panel : panels) {
            m_registry->pushPanel(panel, true, nullptr);
        }
        m_registry->popSubPanel(panels[1], c.inclusive);
        ASSERT_EQ(c.left, m_registry->getPanelStack().size());
        EXPECT_EQ(1, panels[3]->_disappear);
        EXPECT_EQ(c.inclusive ? 1 : 0, panels[1]->_disappear);
        EXPECT_EQ(static_cast<int>(c.left), m_registry->getPanelStack().back()->getZIndex());
        // A copy, because clearing empties the stack and the panels that were on it are still to
        // be checked.
        const std::vector<Panel*> staying = m_registry->getPanelStack();
        m_registry->clearPanelQueue();
        EXPECT_TRUE(m_registry->getPanelStack().empty());
        for (Panel* panel : staying) {
            EXPECT_EQ(nullptr, panel->getParent()) << "clearing takes them off";
        }
        for (FixturePanel* panel : panels) {
            // Takes off what is still on the layer, so that the second case starts from an empty
            // stage.
            if (panel->getParent() != nullptr) {
                panel->removeFromParent();
            }
        }
    }
    uitest::traced().clear();
    // A null panel is refused with a trace line and is not looked up on the stack.
    m_registry->popSubPanel(static_cast<Panel*>(nullptr), true);
    EXPECT_TRUE(tracedLine("pop fail, panel unexist"));
}

TEST_F(RegistryTest, PushToThePreviousPanelAndByName) {
    FixturePanel* a = loose();
    m_registry->pushPanel(a, false, nullptr);
    FixturePanel* child = loose();
    // The child is placed inside the panel that was on top until now, not on the top layer, and
    // still counts as an entry of the stack.
    m_registry->pushPanelToPre(child, true);
    EXPECT_EQ(a, child->getParent());
    m_registry->pushPanel(std::string("FixturePanel"), true, nullptr, 50);
    Panel* named = m_registry->getPanel("FixturePanel");
    ASSERT_NE(nullptr, named);
    EXPECT_EQ(named, m_registry->getPanelStack().back());
    // The panel was created by name and so is among the open ones. Popping it removes it from
    // there too, with no frame needed, and leaves a and its child stacked.
    m_registry->popPanel(std::string("FixturePanel"));
    EXPECT_EQ(nullptr, m_registry->getPanel("FixturePanel"));
    EXPECT_EQ(2u, m_registry->getPanelStack().size());
}

TEST_F(RegistryTest, DeferredSwitchesWaitForTheLeavingPanel) {
    FixturePanel* leaving = create();
    leaving->show(m_registry->getTopUILayer());
    m_registry->registerPanel("Arriving", OtherPanel::create());
    std::vector<std::pair<Panel*, Panel*>> calls;
    // Writes into the local list by reference, so the list has to live as long as a switch is
    // pending.
    auto record = [&](Panel* from, Panel* to) { calls.emplace_back(from, to); };
    m_registry->delaySwitchPanel("FixturePanel", "Arriving", record);
    // The panel to leave does not exist, so this switch can never have a valid pair to report. The
    // next run drops it, and the count goes from two to one.
    m_registry->delaySwitchPanel("Gone", "Arriving", record);
    frame();
    EXPECT_TRUE(calls.empty()) << "the gone one completes without its callback";
    EXPECT_EQ(1u, m_registry->getDelaySwitchCount());

    // Without this, taking the panel off its parent would mark it closed, and the registry would
    // drop it before the callback could receive it.
    leaving->setReleaseOnClose(false);  // off the scene but still open
    leaving->removeFromParent();
    ASSERT_EQ(Panel::CLOSE_NONE, leaving->getCloseState());
    // Set by hand to give exactly the state the switch waits for, while the panel is still
    // registered and its pointer valid.
    leaving->setCloseState(Panel::CLOSE_OFF_SCENE);
    frame();
    ASSERT_EQ(1u, calls.size());
    EXPECT_EQ(leaving, calls[0].first);
    EXPECT_EQ(m_registry->getPanel("Arriving"), calls[0].second);
    EXPECT_EQ(0u, m_registry->getDelaySwitchCount());
}

TEST_F(RegistryTest, CloseForMainPanelClosesThePopUpChain) {
    FixturePanel* popup = create();
    popup->setShowMode(Panel::SHOW_POPUP);
    popup->show(m_registry->getTopUILayer());
    m_registry->closeForMainPanel(popup, false);
    EXPECT_EQ(Panel::CLOSE_REQUESTED, popup->getCloseState()) << "the pop-up itself closes";
    // With no panel given there is nothing to close, and the call must simply return.
    m_registry->closeForMainPanel(nullptr, true);
}

TEST_F(RegistryTest, DeviceTypeByVisibleHeight) {
    // Only the listed heights are recognised: 960 and 640 give 1, 1136 gives 2, 768 and 1536 give
    // 3. Another value, such as 1000, gives 0.
    struct Case {
        float height;
        int type;
    } cases[] = {{960, 1}, {640, 1}, {1136, 2}, {768, 3}, {1536, 3}, {1000, 0}};
    for (const Case& c : cases) {
        // With this policy the whole design area is visible, so the visible height is the height
        // set here.
        m_director->getOpenGLView()->setDesignResolutionSize(640, c.height,
                                                             engine::ResolutionPolicy::SHOW_ALL);
        EXPECT_EQ(c.type, m_registry->getDeviceType()) << c.height;
    }
}

TEST_F(RegistryTest, InitRegistersTheWidgetLoaders) {
    engine::NodeLoaderLibrary* library = m_registry->getLoaderLibrary();
    // Gives null when no loader has the name. The casts below turn a wrong class into null as
    // well, so one check covers both failures.
    auto builds = [&](const char* name) -> engine::Node* {
        engine::NodeLoader* loader = library->getNodeLoader(name);
        return loader != nullptr ? loader->loadNode(nullptr, nullptr) : nullptr;
    };
    EXPECT_NE(nullptr, dynamic_cast<CCCheckBox*>(builds("CCCheckBox")));
    EXPECT_NE(nullptr, dynamic_cast<ZovProcessBar*>(builds("ZovProcessBar")));
    EXPECT_NE(nullptr, dynamic_cast<engine::ControlSlider*>(builds("CCControlSlider")));
    // The name used in layouts and the class it builds differ here, so the registration must keep
    // the layout name.
    EXPECT_NE(nullptr, dynamic_cast<CCBPParticleSystemExt*>(builds("CCParticleSystemQuadExt")));
    EXPECT_NE(nullptr, dynamic_cast<CCSpriteExtend*>(builds("CCSpriteExtend")));
    EXPECT_NE(nullptr, library->getNodeLoader("CCLayer")) << "over the engine's default set";

    // A widget by loader only: any layout may then contain it.
    m_registry->registCreator(new OtherPanel::Loader());
    EXPECT_NE(nullptr, dynamic_cast<OtherPanel*>(builds("OtherPanel")));
}

TEST_F(RegistryTest, UninitReleasesEverythingAndTheRegistryCanStartAgain) {
    // One panel that is both open and stacked, and on the next line one that only the autorelease
    // pool holds, so that uninit() meets both kinds.
    m_registry->pushPanel(create(), false, nullptr);
    ZovGuiManager::createPanelOnly<FixturePanel>();
    m_registry->uninit();
    EXPECT_EQ(nullptr, m_registry->getTopUILayer());
    EXPECT_EQ(nullptr, m_registry->getLoaderLibrary());
    EXPECT_TRUE(m_registry->getPanelStack().empty());
    EXPECT_TRUE(m_registry->getOpenPanels().empty());
    EXPECT_FALSE(m_registry->isRegistered("FixturePanel"));
    // The same object is used again; init() has to build the layer and the library anew, as
    // uninit() left both null.
    m_registry->init();
    EXPECT_NE(nullptr, m_registry->getTopUILayer());
}

// Services of the areas above: the top UI layer they make.
class TestTopLayer : public TopUILayerBase {
  public:
    // Autoreleased, so whoever asks for the layer must take a reference to keep it.
    static TestTopLayer* create() {
        TestTopLayer* layer = new TestTopLayer();
        layer->init();
        layer->autorelease();
        return layer;
    }
};
struct TestServices : ui::UiServices {
    TopUILayerBase* createTopUILayer() override { return TestTopLayer::create(); }
};

TEST(RegistryServices, TheTopUILayerComesFromTheInstalledServices) {
    // This test has no fixture, so it brings up the director itself and destroys it at the end,
    // after the pool is cleared.
    engine::Director::getInstance();
    {
        // The block ends the first registry before the second one is made.
        ZovGuiManager registry;
        registry.init();
        ASSERT_NE(nullptr, registry.getTopUILayer());
        EXPECT_EQ(nullptr, dynamic_cast<TestTopLayer*>(registry.getTopUILayer())) << "the default";
    }
    // Declared before the registry that points to it, so it is destroyed after that registry.
    TestServices services;
    ZovGuiManager registry;
    // Has to come before init(), which is where the layer is made; installed later, the services
    // would not affect it.
    registry.setServices(&services);
    registry.init();
    EXPECT_NE(nullptr, dynamic_cast<TestTopLayer*>(registry.getTopUILayer()));
    // Null does not leave the registry without services: it goes back to the defaults.
    registry.setServices(nullptr);
    EXPECT_EQ(ui::UiServices::defaults(), registry.getServices());
    registry.uninit();
    engine::AutoreleasePool::getCurrent()->clear();
    engine::Director::destroyInstance();
}

TEST_F(RegistryTest, CcbiHelperReadsWithTheNumberLabelAndTheCallersLoader) {
    writeLayout("withlabel", R"(<layout><node class="CCLayer" customClass="OtherPanel">
        <node class="CCNode" customClass="RunNumberLabel"/></node></layout>)");
    // The helper is given bare file names, so the folder must be on the search path before the
    // first read.
    engine::FileUtils::getInstance()->addSearchPath(m_dir.path() + "layout/");
    engine::Node* root = CcbiHelper::readCCBFile("withlabel", "OtherPanel", OtherPanel::Loader::loader());
    ASSERT_NE(nullptr, dynamic_cast<OtherPanel*>(root));
    ASSERT_EQ(1u, root->getChildrenCount());
    // The caller passed a loader only for the root, so the helper itself must supply the one for
    // the number label.
    EXPECT_NE(nullptr, dynamic_cast<RunNumberLabel*>(root->getChildren()[0]));
    // The loader from the first call is not remembered: without one for OtherPanel the same file
    // gives null.
    EXPECT_EQ(nullptr, CcbiHelper::readCCBFile("withlabel", nullptr, nullptr)) << "no loader for the root";

    // One of the sixteen first-screen layouts is read from "layout/".
    writeRootOnly("starup", "OtherPanel");
    EXPECT_NE(nullptr, CcbiHelper::readCCBFile("starup", "OtherPanel", OtherPanel::Loader::loader()));
}

}  // namespace
