// The panel base classes: type names and loaders, show and close with their
// animations on the virtual clock, the modal layer, the release rule, the
// owner chain, and a panel read from a real layout file with its members,
// its "in" and "out" timelines and the event-lock callbacks.
#include <gtest/gtest.h>

#include "CCBIPanel.h"
#include "PanelAnimation.h"
#include "UiTestSupport.h"
#include "engine/actions/MoveTo.h"
#include "engine/layout/AnimationManager.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/NodeLoaderLibrary.h"

namespace {

using uitest::BrokenPanel;
using uitest::FixturePanel;

// The fixture's scene measures 640 by 960 and a panel from make() 200 by 100, so the expected
// numbers below are worked out from these sizes. A centred panel has its lower left corner at
// ((640 - 200) / 2, (960 - 100) / 2) = (220, 430). Changing the size in make() shifts the
// positions in the pop-up and modal tests.
class PanelTest : public uitest::UiFixture {
  protected:
    // A panel of the class, kept by the test until release().
    template <class T>
    static T* make() {
        // create() leaves its one reference to the autorelease pool. The extra retain() keeps the
        // panel alive through frames that drain the pool and through removeFromParent(), so a test
        // can still read its state afterwards. Each caller has to pair this with one release().
        T* panel = T::create();
        panel->retain();
        panel->setContentSize(engine::Size(200, 100));
        return panel;
    }
};

TEST(PanelTypeNames, EachClassAnswersItsOwnNameAndItsBases) {
    // This object lives on the stack and must never be autoreleased, while the two made by
    // create() belong to the pool and go when it is cleared at the end of the test. The table
    // holds plain pointers, so nothing may read it after that clear.
    Panel plain;
    CCBIPanel* base = CCBIPanel::create();
    FixturePanel* derived = FixturePanel::create();
    struct Case {
        const Panel* panel;
        const char* name;
        bool panelName, ccbiName, ownName;
    } cases[] = {{&plain, "Panel", true, false, false},
                 {base, "CCBIPanel", true, true, false},
                 {derived, "FixturePanel", true, true, true}};
    // The flags in a row widen with the depth of the class: a FixturePanel is also a CCBIPanel and
    // a Panel, but a CCBIPanel is not a FixturePanel. An unknown name and an empty name have to
    // answer false for all three objects.
    for (const Case& c : cases) {
        EXPECT_EQ(c.name, c.panel->getTypeName());
        EXPECT_EQ(c.panelName, c.panel->_isKindOf("Panel")) << c.name;
        EXPECT_EQ(c.ccbiName, c.panel->_isKindOf("CCBIPanel")) << c.name;
        EXPECT_EQ(c.ownName, c.panel->_isKindOf("FixturePanel")) << c.name;
        EXPECT_TRUE(c.panel->_isKindOf(c.name));
        EXPECT_FALSE(c.panel->_isKindOf("OtherPanel"));
        EXPECT_FALSE(c.panel->_isKindOf(""));
        EXPECT_EQ(engine::Node::KIND_PANEL, c.panel->getNodeKind());
    }
    EXPECT_STREQ("Panel", Panel::msClassTypeName);
    EXPECT_STREQ("CCBIPanel", CCBIPanel::msClassTypeName);
    engine::AutoreleasePool::getCurrent()->clear();
}

TEST(PanelTypeNames, LoadersNameTheirClassAndBuildAFreshUnattachedObject) {
    FixturePanel::Loader* loader = FixturePanel::Loader::loader();
    std::string name = loader->getClassTypename();
    EXPECT_EQ("FixturePanel", name);
    name[0] = 'X';  // a copy
    EXPECT_STREQ("FixturePanel", FixturePanel::msClassTypeName);
    EXPECT_EQ("CCBIPanel", CCBIPanel::Loader::loader()->getClassTypename());

    engine::Node* parent = engine::Node::create();
    // The parent is passed in, but loadNode() does not attach the new node to it, which is why the
    // child count stays 0. Whoever loads a node has to add it to the tree, and has to do so or
    // retain it before the pool is drained.
    engine::Node* first = loader->loadNode(parent, nullptr);
    engine::Node* second = loader->loadNode(nullptr, nullptr);
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    EXPECT_NE(first, second);
    EXPECT_EQ(nullptr, first->getParent());
    EXPECT_EQ(0u, parent->getChildrenCount());
    EXPECT_NE(nullptr, dynamic_cast<FixturePanel*>(first));
    for (engine::Node* node : {first, second}) {
        // A reference count of 1 together with an autorelease count of 1 means that the loader
        // keeps no reference of its own. Clearing the pool therefore destroys both nodes, and the
        // live count drops to 0.
        EXPECT_EQ(1u, node->getReferenceCount());
        EXPECT_EQ(1u, node->getAutoreleaseCount()) << "the one reference belongs to the pool";
    }
    engine::AutoreleasePool::getCurrent()->clear();
    EXPECT_EQ(0, uitest::alive());
}

TEST(PanelTypeNames, AFailedInitDeletesTheObjectAndAnswersNull) {
    // The count is taken before either attempt, so an object whose init failed but which still
    // reached the pool would show up as a difference. Two builds fail here, one through create()
    // and one through the loader, and the pool grows by one entry, not by two or three.
    const size_t pooled = engine::AutoreleasePool::getCurrent()->getObjectCount();
    EXPECT_EQ(nullptr, BrokenPanel::create());
    EXPECT_EQ(nullptr, BrokenPanel::Loader::loader()->loadNode(nullptr, nullptr));
    EXPECT_EQ(pooled + 1, engine::AutoreleasePool::getCurrent()->getObjectCount()) << "only the loader";
    engine::AutoreleasePool::getCurrent()->clear();
}

TEST_F(PanelTest, ShowDoesNothingWithoutParentOrWhileAnimating) {
    FixturePanel* panel = make<FixturePanel>();
    // The state is set to a value that a successful show would not leave behind, so finding it
    // unchanged proves that show() returned before it touched anything. The same trick is used
    // again below for the call made during the animation.
    panel->setCloseState(Panel::CLOSE_REQUESTED);
    panel->show(nullptr);
    EXPECT_EQ(nullptr, panel->getParent());
    EXPECT_EQ(Panel::CLOSE_REQUESTED, panel->getCloseState());

    panel->setShowMode(Panel::SHOW_POPUP);
    // A start point other than zero is what makes a pop-up animate. The panel is now attached to
    // m_scene and growing, and until that ends another show() must not move it to a different
    // parent.
    panel->show(m_scene, true, engine::Vec2(100, 100));
    ASSERT_TRUE(panel->isAnimating());
    engine::Node* other = engine::Node::create();
    m_scene->addChild(other);
    panel->setCloseState(Panel::CLOSE_REQUESTED);
    panel->show(other);
    panel->close(false, true);
    EXPECT_EQ(m_scene, panel->getParent()) << "neither show nor close while it grows";
    EXPECT_EQ(Panel::CLOSE_REQUESTED, panel->getCloseState());
    panel->removeFromParent();
    panel->release();
}

TEST_F(PanelTest, APopUpGrowsToTheCentreThenFliesOutBelowTheScreen) {
    FixturePanel* panel = make<FixturePanel>();
    panel->setShowMode(Panel::SHOW_POPUP);
    // The point is where the middle of the panel starts, so the corner lies half a size away: (100
    // - 200 / 2, 100 - 100 / 2) = (0, 50). The pop-up ends in the centre of the screen although
    // the centre argument is false, because the animation picks the target itself.
    panel->show(m_scene, false, engine::Vec2(100, 100));
    EXPECT_EQ(0.0f, panel->getScale());
    EXPECT_EQ(engine::Vec2(0, 50), panel->getPosition()) << "its centre on the point";
    advance(0.1);
    EXPECT_TRUE(panel->isAnimating());
    // The virtual clock now stands at 0.21 s. The growth still ran at 0.1 s and has ended by now,
    // with the scale at exactly 1 and the corner at (220, 430).
    advance(0.11);
    EXPECT_FALSE(panel->isAnimating());
    EXPECT_EQ(1.0f, panel->getScale());
    EXPECT_EQ(engine::Vec2(220, 430), panel->getPosition());

    // To main: the registry closes the pop-up itself, with its animation.
    panel->close(true, true);
    EXPECT_EQ(Panel::CLOSE_REQUESTED, panel->getCloseState());
    EXPECT_TRUE(panel->isCloseAnimating());
    // The flight out takes longer than the growth: it is still running after 0.3 s and over after
    // 0.41 s. It keeps x at 220 and stops at y = -100, one panel height below the lower edge, so
    // no part of the panel remains visible. The panel stays attached, so the test removes it by
    // hand.
    advance(0.3);
    EXPECT_TRUE(panel->isCloseAnimating());
    advance(0.11);
    EXPECT_FALSE(panel->isCloseAnimating());
    EXPECT_FALSE(panel->isAnimating());
    EXPECT_EQ(engine::Vec2(220, -100), panel->getPosition());
    panel->removeFromParent();
    panel->release();
}

TEST_F(PanelTest, APopUpAtTheZeroPointIsAPlainPanel) {
    for (bool center : {true, false}) {
        FixturePanel* panel = make<FixturePanel>();
        panel->setShowMode(Panel::SHOW_POPUP);
        panel->setModal(true);
        // An odd position is set first, so that neither expected result can be a leftover.
        // Centred, the panel moves to (220, 430); otherwise show() puts it at the zero point that
        // was passed by default and does not keep (5, 5).
        panel->setPosition(5, 5);
        panel->show(m_scene, center);
        EXPECT_FALSE(panel->isAnimating());
        EXPECT_EQ(center ? engine::Vec2(220, 430) : engine::Vec2(0, 0), panel->getPosition());
        EXPECT_EQ(center, panel->getModalLayer() != nullptr)
            << "the modal layer only after a show completion";
        panel->removeFromParent();
        panel->release();
    }
}

TEST_F(PanelTest, TheModalLayerIsMadeOnceAndAddedAgainOnEveryShow) {
    FixturePanel* panel = make<FixturePanel>();
    panel->setModal(true);
    // With its default arguments show() centres the panel at (220, 430). The layer is a child of
    // the panel and so is placed relative to it: at (-220, -430) its corner falls on the scene's
    // origin, and its 640 by 960 then cover the whole screen. Z order -1 keeps it beneath the
    // panel's children of order 0.
    panel->show(m_scene);
    engine::LayerColor* modal = panel->getModalLayer();
    ASSERT_NE(nullptr, modal);
    EXPECT_EQ(panel, modal->getParent());
    EXPECT_EQ(-1, modal->getZOrder());
    EXPECT_EQ(engine::Color3B(0, 0, 0), modal->getColor());
    EXPECT_EQ(100, modal->getOpacity());
    EXPECT_EQ(engine::Size(640, 960), modal->getContentSize());
    EXPECT_EQ(engine::Vec2(-220, -430), modal->getPosition());
    EXPECT_EQ(engine::Node::EVENT_LOCK_ALL, panel->getEventLockMode());

    // close() takes the layer off at once but leaves the panel on the scene. No frame passes
    // before the next show(), so that call meets a panel which is still attached and has to put
    // back the same layer instead of making a second one.
    panel->close(false, true);
    EXPECT_EQ(nullptr, modal->getParent());
    EXPECT_EQ(modal, panel->getModalLayer()) << "kept for the next show";
    panel->show(m_scene);
    EXPECT_EQ(modal, panel->getModalLayer());
    EXPECT_EQ(panel, modal->getParent());
    panel->removeFromParent();
    panel->release();
}

TEST_F(PanelTest, ClosingAPlainPanelDoesNotAnimate) {
    FixturePanel* panel = make<FixturePanel>();
    panel->show(m_scene);
    panel->close(false, true);
    EXPECT_EQ(Panel::CLOSE_REQUESTED, panel->getCloseState());
    EXPECT_FALSE(panel->isCloseAnimating());
    EXPECT_EQ(m_scene, panel->getParent()) << "the registry takes it off on its next frame";
    // Closing records a request and nothing more; it is leaving the scene that moves the state on
    // from CLOSE_REQUESTED to CLOSE_OFF_SCENE. This panel keeps its default release settings, and
    // the result is the one for a panel that may be released.
    panel->removeFromParent();
    EXPECT_EQ(Panel::CLOSE_OFF_SCENE, panel->getCloseState());
    panel->release();
}

TEST(PanelRelease, CanReleaseFollowsTheModeThenTheFlag) {
    // Mode -1 hands the decision to the flag, and mode 1 releases whatever the flag says. Mode 0
    // refuses with either flag, and mode 2 refuses even when the flag is true. So {1, false} gives
    // true, while {2, true} gives false.
    struct Case {
        int mode;
        bool onClose;
        bool release;
    } cases[] = {{-1, true, true}, {-1, false, false}, {1, false, true}, {1, true, true},
                 {0, true, false}, {2, true, false},   {0, false, false}};
    for (const Case& c : cases) {
        Panel panel;
        panel.setReleaseMode(c.mode);
        panel.setReleaseOnClose(c.onClose);
        EXPECT_EQ(c.release, panel.canRelease()) << c.mode << " " << c.onClose;
    }
}

TEST_F(PanelTest, LeavingTheSceneSetsTheCloseStateByTheReleaseRule) {
    for (bool onClose : {true, false}) {
        FixturePanel* panel = make<FixturePanel>();
        panel->setReleaseOnClose(onClose);
        panel->show(m_scene);
        // The move lasts 5 s and the clock is not advanced, so the action is certainly unfinished
        // when the panel is removed. A count of 0 afterwards shows that leaving the scene stops
        // the panel's actions, whichever way the release flag stands.
        panel->runAction(engine::MoveTo::create(5.0f, engine::Vec2(0, 0)));
        panel->removeFromParent();
        EXPECT_EQ(onClose ? Panel::CLOSE_OFF_SCENE : Panel::CLOSE_NONE, panel->getCloseState());
        EXPECT_EQ(0u, panel->getNumberOfRunningActions());
        panel->release();
    }
}

TEST_F(PanelTest, RootAndParentPanelsFollowTheOwnerChain) {
    FixturePanel* popup = make<FixturePanel>();
    FixturePanel* plain = make<FixturePanel>();
    FixturePanel* sub = make<FixturePanel>();
    FixturePanel* subOfPlain = make<FixturePanel>();
    popup->setShowMode(Panel::SHOW_POPUP);
    popup->show(m_scene, true);
    plain->show(m_scene, true);
    // Passing an owner as the last argument turns the shown panel into a sub-panel. The root is
    // then found through the owner and has to be a pop-up: sub leads to popup, whereas subOfPlain
    // leads to a plain panel and so answers null.
    sub->show(popup, true, engine::Vec2(), popup);
    subOfPlain->show(plain, true, engine::Vec2(), plain);
    EXPECT_EQ(Panel::SHOW_SUB_PANEL, sub->getShowMode());
    EXPECT_EQ(popup, popup->getRootPanel());
    EXPECT_EQ(popup, sub->getRootPanel());
    EXPECT_EQ(nullptr, plain->getRootPanel());
    EXPECT_EQ(nullptr, subOfPlain->getRootPanel());

    engine::Node* inSub = engine::Node::create();
    sub->addChild(inSub);
    // The search climbs from the node to sub and goes on to its owner, so the answer is popup and
    // not sub. A plain panel is no answer even for itself, so callers have to be ready for null on
    // a node that does sit inside a panel.
    EXPECT_EQ(popup, Panel::getParentPanel(inSub)) << "a sub-panel answers its owner";
    EXPECT_EQ(popup, Panel::getParentPanel(popup));
    EXPECT_EQ(nullptr, Panel::getParentPanel(plain));
    EXPECT_EQ(nullptr, Panel::getParentPanel(m_scene));
    // Sub-panels come before the panels that own them, so each one leaves the tree while its
    // parent and owner still exist.
    for (FixturePanel* panel : {subOfPlain, sub, plain, popup}) {
        panel->removeFromParent();
        panel->release();
    }
}

// A panel with its members, its timelines and its callbacks, as a feature
// layout would have them.
const char* const kFixtureLayout = R"(<?xml version="1.0" encoding="UTF-8"?>
<layout>
  <sequence name="in" duration="1.0">
    <callback time="0.5" selector="alleventlock" target="root"/>
  </sequence>
  <sequence name="out" duration="0.3">
    <callback time="0.1" selector="alleventunlock" target="root"/>
  </sequence>
  <node class="CCLayer" customClass="FixturePanel" contentSize="200,100">
    <node class="CCNode" memberName="icon" position="10,20"/>
  </node>
</layout>
)";

TEST_F(PanelTest, APanelReadFromItsLayoutRunsItsTimelinesAndLocks) {
    // The layout is written before the class is registered under the same file name, and
    // createPanel() then reads it. The first node of the layout becomes the panel itself, and both
    // timelines aim their callbacks at that root.
    writeLayout("fixturepanel", kFixtureLayout);
    m_registry->registCreator("FixturePanel", new FixturePanel::Loader(), "fixturepanel", "");
    auto* panel = static_cast<FixturePanel*>(m_registry->createPanel("FixturePanel"));
    ASSERT_NE(nullptr, panel);
    EXPECT_TRUE(panel->_iconBoundAtCreate) << "members are bound before onCreate";
    EXPECT_EQ(1, panel->_created);
    EXPECT_EQ("fixturepanel", panel->getCcbiName());
    EXPECT_EQ("FixturePanel", panel->getPanelName());
    ASSERT_NE(nullptr, panel->_manager);
    EXPECT_EQ(panel->_manager, panel->getPanelAnimation()->GetAnimationMgr());
    EXPECT_TRUE(panel->isSequenceExist("in"));
    EXPECT_FALSE(panel->isSequenceExist("idle"));

    panel->show(m_registry->getTopUILayer());
    EXPECT_EQ("in", panel->_manager->getRunningSequenceName()) << "\"in\" runs on enter";
    EXPECT_EQ(panel->getPanelAnimation(), panel->_manager->getDelegate());
    // The steps stop on either side of the callback and of the end: 0.45 s is before the lock at
    // 0.5 s, 0.55 s is after it, and 1.05 s is past the timeline's length of 1.0 s. Landing
    // exactly on a boundary would make the result depend on rounding.
    advance(0.45);
    EXPECT_EQ(engine::Node::EVENT_LOCK_NORMAL, panel->getEventLockMode());
    advance(0.1);
    EXPECT_EQ(engine::Node::EVENT_LOCK_ALL, panel->getEventLockMode()) << "the callback at 0.5 s";
    advance(0.5);
    EXPECT_EQ("in", panel->_manager->getLastCompletedSequenceName());
    EXPECT_EQ(0, panel->_closeActions) << "\"in\" ending closes nothing";

    // The closing timeline starts from zero again. At 0.15 s the unlock at 0.1 s has run, but the
    // timeline has not ended, so there is no close action yet; at 0.35 s it has passed its 0.3 s
    // and the action has run once.
    panel->runCloseAnimation();
    advance(0.15);
    EXPECT_EQ(engine::Node::EVENT_LOCK_NORMAL, panel->getEventLockMode());
    EXPECT_EQ(0, panel->_closeActions);
    advance(0.2);
    EXPECT_EQ(1, panel->_closeActions) << "\"out\" ends in closePanelAction";

    // Off the stage the panel hears no more of its timelines.
    panel->retain();
    // The close takes effect in the registry's next frame, hence the frame() call after it. The
    // reference taken just before lets the test read the panel and its manager after the registry
    // has taken it off.
    panel->close(false, false);
    frame();
    EXPECT_EQ(nullptr, panel->getParent());
    EXPECT_EQ(nullptr, panel->_manager->getDelegate());
    panel->release();
}

TEST_F(PanelTest, TheLockCallbacksResolveOnlyForThePanelItself) {
    CCBIPanel* panel = make<CCBIPanel>();
    CCBIPanel* other = make<CCBIPanel>();
    EXPECT_TRUE(static_cast<bool>(panel->onResolveCCBCCCallFuncSelector(panel, "alleventlock")));
    EXPECT_TRUE(static_cast<bool>(panel->onResolveCCBCCCallFuncSelector(panel, "alleventunlock")));
    EXPECT_FALSE(static_cast<bool>(panel->onResolveCCBCCCallFuncSelector(other, "alleventlock")));
    EXPECT_FALSE(static_cast<bool>(panel->onResolveCCBCCCallFuncSelector(panel, "startSceneShake")));
    EXPECT_FALSE(static_cast<bool>(panel->onResolveCCBCCMenuItemSelector(panel, "alleventlock")));
    EXPECT_FALSE(panel->onAssignCCBMemberVariable(panel, "icon", other));
    // The resolver returns a callable and runs nothing itself; the lock is set when that callable
    // is invoked. The second panel stays at EVENT_LOCK_NORMAL, so the callable is tied to the
    // panel that resolved it and does not act on shared state.
    panel->onResolveCCBCCCallFuncSelector(panel, "alleventlock")(nullptr);
    EXPECT_EQ(engine::Node::EVENT_LOCK_ALL, panel->getEventLockMode());
    EXPECT_EQ(engine::Node::EVENT_LOCK_NORMAL, other->getEventLockMode());

    panel->release();
    other->release();
}

TEST_F(PanelTest, ASubLayoutPanelIsFilledWhenItsFileIsRead) {
    writeLayout("subcell", R"(<layout><node class="CCLayer" customClass="FixturePanel"/></layout>)");
    writeLayout("host", R"(<layout><node class="CCLayer" customClass="OtherPanel">
        <node class="CCBFile" ccbFile="subcell"/></node></layout>)");
    // This test reads the files without the registry, so both classes have to be registered by
    // hand under the customClass names used in the layouts. With one missing, the reader would
    // have no loader for that class.
    engine::NodeLoaderLibrary* library = engine::NodeLoaderLibrary::createDefault();
    library->registerNodeLoader("FixturePanel", FixturePanel::Loader::loader());
    library->registerNodeLoader("OtherPanel", uitest::OtherPanel::Loader::loader());
    engine::LayoutReader* reader = engine::LayoutReader::create(library);
    reader->setLayoutDirectory("layout/");
    engine::Node* host = reader->readNodeGraphFromFile("host");
    ASSERT_NE(nullptr, host);
    ASSERT_EQ(1u, host->getChildrenCount());
    // The CCBFile node leaves no wrapper behind: the root of the inner layout is itself the host's
    // direct child, so the cast succeeds on child 0. Its onCreate() has run once, although it was
    // read as part of another layout.
    auto* cell = dynamic_cast<FixturePanel*>(host->getChildren()[0]);
    ASSERT_NE(nullptr, cell);
    EXPECT_EQ(1, cell->_created);
}

}  // namespace
