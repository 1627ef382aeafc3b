/*
 * Builds node trees from layout texts and checks everything a caller can see of them. A reader
 * takes a file through the resource hook or from disk, picks a loader for each node's class from a
 * library, hands it the properties, and binds members and selectors on the root panel or the
 * owner; animation tracks go to an animation manager kept as the root's user object. The panel,
 * loader, owner and hook classes here write down each call in journals that the tests compare.
 * Later tests compare repeated reads, which may use kept parses, with fresh ones, and labels and
 * buttons with hand-built ones.
 */
#include <gtest/gtest.h>
#include <stdio.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TouchTestSupport.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/files/FileUtils.h"
#include "engine/labels/LabelTTF.h"
#include "engine/layout/AnimationManager.h"
#include "engine/layout/LayoutFixture.h"
#include "engine/layout/LayoutHooks.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/NodeLoader.h"
#include "engine/layout/NodeLoaderLibrary.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/Image.h"
#include "engine/textures/Texture2D.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "support/EngineTestFixture.h"
#include "support/PngFixture.h"
#include "support/RecordingResourceHook.h"
#include "support/TempDir.h"

using namespace engine;

namespace {
// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string and no error here; the test then fails further on, when the text is read as a layout.
std::string fixture(const std::string& name) {
    std::ifstream in(std::string(ZOV_TEST_DATA_DIR) + "/layout/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A widget of a custom class with typed properties.
class Gauge : public Node {
  public:
    // The factories in this file hand out autoreleased objects: the caller does not own the
    // result, and whoever wants to keep it has to retain it or add it to a parent.
    static Gauge* create() {
        auto* g = new Gauge();
        g->init();
        g->autorelease();
        return g;
    }
    int maxValue = 0;
    Color3B fill;
    float ratio = 0.0f;
};

// Loader for the gauge class. It first tells the reader the type an attribute's text should be
// parsed as, and later receives the parsed value. Names it does not know go to the base loader in
// both steps, so common node properties such as rotation keep working on a gauge.
class GaugeLoader : public NodeLoader {
  public:
    static GaugeLoader* create() {
        auto* l = new GaugeLoader();
        l->autorelease();
        return l;
    }
    // Only maxValue is given a type here. Because it is an integer, a text such as 1.5 is reported
    // as a bad value and never reaches onHandleProp.
    bool propertyType(const std::string& name, PropValue::Type* type) const override {
        if (name == "maxValue") {
            *type = PropValue::Type::Integer;
            return true;
        }
        return NodeLoader::propertyType(name, type);
    }
    bool onHandleProp(Node* node, Node* parent, const std::string& name, const PropValue& value,
                      LayoutReader* reader) override {
        // The cast is unchecked and relies on createNodeInstance below, which makes nothing but
        // gauges for this loader.
        auto* gauge = static_cast<Gauge*>(node);
        if (name == "maxValue") {
            gauge->maxValue = value.asInt();
        } else if (name == "fill") {
            gauge->fill = value.asColor();
        } else if (name == "ratio") {
            gauge->ratio = value.asFloat();
        } else {
            return NodeLoader::onHandleProp(node, parent, name, value, reader);
        }
        return true;
    }

  protected:
    Node* createNodeInstance(Node*, LayoutReader*) override { return Gauge::create(); }
};

class SubPanel : public Layer, public MemberVariableAssigner {
  public:
    static SubPanel* create() {
        auto* p = new SubPanel();
        p->init();
        p->setNodeKind(Node::KIND_PANEL);
        p->autorelease();
        return p;
    }
    // Returns whether the member was really bound. A node of another type leaves the icon null and
    // gives false.
    bool onAssignCCBMemberVariable(Ref* target, const std::string& name, Node* node) override {
        if (target == this && name == "subIcon") {
            icon = dynamic_cast<Sprite*>(node);
            return icon != nullptr;
        }
        return false;
    }
    void onCreate() { ++created; }
    Sprite* icon = nullptr;
    int created = 0;
};

// The panel under test: binds its members and selectors only for itself.
class TestPanel : public Layer,
                  public MemberVariableAssigner,
                  public SelectorResolver,
                  public NodeLoaderListener {
  public:
    // Marks itself as a panel by its node kind, as the sub-panel does. Code that receives a bare
    // node uses that mark to decide whether it may treat it as a panel.
    static TestPanel* create() {
        auto* p = new TestPanel();
        p->init();
        p->setNodeKind(Node::KIND_PANEL);
        p->autorelease();
        return p;
    }
    bool onAssignCCBMemberVariable(Ref* target, const std::string& name, Node* node) override {
        // The reader passes the object it is binding for. Refusing any other target keeps names
        // meant for the owner, or for another panel, from being taken by this one.
        if (target != this) {
            return false;
        }
        // The name is noted before it is looked up, so the journal also holds names that turn out
        // not to be members.
        journal.push_back("member:" + name);
        if (name == "container")
            container = node;
        else if (name == "icon")
            icon = dynamic_cast<Sprite*>(node);
        else if (name == "title")
            title = dynamic_cast<LabelTTF*>(node);
        else if (name == "okButton")
            okButton = dynamic_cast<ControlButton*>(node);
        else if (name == "ownerButton")
            ownerButton = dynamic_cast<ControlButton*>(node);
        else if (name == "menu")
            menu = dynamic_cast<Menu*>(node);
        else if (name == "menuItem")
            menuItem = dynamic_cast<MenuItem*>(node);
        else if (name == "gauge")
            gauge = dynamic_cast<Gauge*>(node);
        else if (name == "sub")
            sub = dynamic_cast<SubPanel*>(node);
        else
            return false;
        // A known name counts as bound even when the cast to its type gave null. A node of the
        // wrong type is therefore not seen here but in onCreate, where each pointer is tested.
        return true;
    }
    MenuHandler onResolveCCBCCMenuItemSelector(Ref* target, const std::string& name) override {
        if (target == this && name == "onMenu") {
            // The handler captures the panel by its address without holding it, so the panel has
            // to live as long as the menu item that may call it. The empty handler below means
            // that the selector is not resolved here.
            return [this](Ref*) { journal.push_back("onMenu"); };
        }
        return MenuHandler();
    }
    ControlHandler onResolveCCBCCControlSelector(Ref* target, const std::string& name) override {
        if (target == this && name == "onOk") {
            // The event number goes into the journal with the name, so a test can tell which
            // control event led to the call.
            return [this](Ref*, unsigned e) { journal.push_back("onOk:" + std::to_string(e)); };
        }
        // A name the owner should resolve is not ours to bind.
        return ControlHandler();
    }
    CallFuncHandler onResolveCCBCCCallFuncSelector(Ref* target, const std::string& name) override {
        if (target == this && name == "onHalf") {
            return [this](Node*) { journal.push_back("onHalf"); };
        }
        return CallFuncHandler();
    }
    void onNodeLoaded(Node* node, NodeLoader*) override {
        // The number of children at the time of the call shows whether the hook ran before or
        // after they were attached.
        journal.push_back("loaded:" + std::to_string(node->getChildrenCount()));
    }
    void onSubPanelNodeLoaded(Node* node, NodeLoader*) override {
        journal.push_back("subPanel");
        subRoot = node;
        // The node kind is the only check before the unchecked cast. That is enough because the
        // panel's one sub-file has a SubPanel as its root; a TestPanel carries the same kind and
        // must not arrive here.
        if (node->getNodeKind() == Node::KIND_PANEL) {
            static_cast<SubPanel*>(node)->onCreate();
        }
    }
    // Takes one snapshot of all nine pointers at the moment of the call, so a member that is bound
    // later cannot hide that it was missing here.
    void onCreate() {
        allBoundAtCreate =
            container && icon && title && okButton && ownerButton && menu && menuItem && gauge && sub;
    }
    std::vector<std::string> journal;
    Node* container = nullptr;
    Sprite* icon = nullptr;
    LabelTTF* title = nullptr;
    ControlButton* okButton = nullptr;
    ControlButton* ownerButton = nullptr;
    Menu* menu = nullptr;
    MenuItem* menuItem = nullptr;
    Gauge* gauge = nullptr;
    SubPanel* sub = nullptr;
    Node* subRoot = nullptr;
    bool allBoundAtCreate = false;
};

// Loader for any layer class with a static create. Only the making of the node differs from a
// plain layer; its properties go through the base loader unchanged.
template <class T>
class TypedLoader : public LayerLoader {
  public:
    static TypedLoader* create() {
        auto* l = new TypedLoader();
        l->autorelease();
        return l;
    }

  protected:
    Node* createNodeInstance(Node*, LayoutReader*) override { return T::create(); }
};

// Stands for the code that opens a panel. It resolves one control selector and notes each control
// name it was asked for, which lets the tests see that the panel's own selectors never came here.
// It is made with new, so the fixture holds one reference to it and releases it in TearDown.
class Owner : public Ref, public SelectorResolver {
  public:
    Owner() = default;
    MenuHandler onResolveCCBCCMenuItemSelector(Ref*, const std::string&) override { return MenuHandler(); }
    ControlHandler onResolveCCBCCControlSelector(Ref* target, const std::string& name) override {
        asked.push_back(name);
        if (target == this && name == "onOwner") {
            return [this](Ref*, unsigned) { ++calls; };
        }
        return ControlHandler();
    }
    std::vector<std::string> asked;
    int calls = 0;
};

// Receives the animated properties that the engine does not know itself. A value that applies at
// once goes to setAnimatedProperty, a stretch between two keyframes asks for an action, and sounds
// come in by name; each call leaves a line in the journal.
class Hook : public KeyframeExtensionHook {
  public:
    void setAnimatedProperty(const std::string& name, Node*, const PropValue& value, float) override {
        journal.push_back("set:" + name + "=" + value.text);
        setTypes.push_back(value.type);
    }
    Action* getAction(const Keyframe* start, const Keyframe& end, const std::string& name, Node*) override {
        // Without a start keyframe the stretch is counted from time 0. A first key at 0.4, for
        // example, gives a delay of 0.4.
        const float span = end.time - (start != nullptr ? start->time : 0.0f);
        journal.push_back("span:" + name + ":" + end.value.text);
        // The action writes into this hook when the stretch ends, some frames after getAction has
        // returned, so the hook has to outlive the animations that run with it.
        return engine::Sequence::create({DelayTime::create(span), CallFunc::create([this, name] {
                                             journal.push_back("spanEnd:" + name);
                                         })});
    }
    void playEffect(const std::string& sound) override { journal.push_back("sound:" + sound); }
    std::vector<std::string> journal;
    std::vector<PropValue::Type> setTypes;  // of each value set at once
};

class Completions : public AnimationManagerDelegate {
  public:
    void completedAnimationSequenceNamed(const char* name) override { names.push_back(name); }
    std::vector<std::string> names;
};

bool has(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// Serves the panel fixtures from memory under layout/, registers the three custom classes in a
// default library and runs an empty scene for panels to be added to. Each test starts with empty
// journals, since the hooks are members made anew for it.
class LayoutReaderTest : public EngineTestFixture {
  protected:
    void SetUp() override {
        EngineTestFixture::SetUp();
        scene = touchtest::runScene(m_director);
        // A fixed interval of 1/60 s makes the director's steps the same on each run, on which the
        // timing checks depend.
        m_director->setAnimationInterval(1.0 / 60.0);
        for (const char* name : {"panel.ccbi", "sub.ccbi", "unbound.ccbi", "loop_a.ccbi", "loop_b.ccbi"}) {
            files.addFile(std::string("layout/") + name, fixture(name));
        }
        FileUtils::getInstance()->setResourceHook(&files);
        AnimationManager::setExtensionHook(&hook);
        library = NodeLoaderLibrary::createDefault();
        library->registerNodeLoader("TestPanel", TypedLoader<TestPanel>::create());
        library->registerNodeLoader("SubPanel", TypedLoader<SubPanel>::create());
        library->registerNodeLoader("Gauge", GaugeLoader::create());
        owner = new Owner();
    }
    void TearDown() override {
        // The hook is a member of this fixture, so the file utilities must let go of it before the
        // fixture is destroyed.
        FileUtils::getInstance()->setResourceHook(nullptr);
        owner->release();
        EngineTestFixture::TearDown();
    }
    // Gives a new reader for each call. The report and the animation manager belong to a reader,
    // so a test that needs either of them has to keep the pointer.
    LayoutReader* reader() {
        LayoutReader* r = LayoutReader::create(library);
        r->setResourceRoot("images/");
        r->setLayoutDirectory("layout/");
        return r;
    }
    Scene* scene = nullptr;
    RecordingResourceHook files;
    Hook hook;
    NodeLoaderLibrary* library = nullptr;
    Owner* owner = nullptr;
};

TEST_F(LayoutReaderTest, FixturePanelBindsEverythingBeforeOnCreate) {
    LayoutReader* r = reader();
    auto* panel = dynamic_cast<TestPanel*>(r->readNodeGraphFromFile("panel", owner, "TestPanel"));
    ASSERT_NE(nullptr, panel);
    EXPECT_TRUE(has(files.requests, "layout/panel.ccbi"));
    EXPECT_TRUE(has(files.requests, "layout/sub.ccbi"));
    // An empty report means that no member, selector, class or property was left over. On failure
    // the first unbound member is printed, if there is one.
    EXPECT_TRUE(r->getReport().empty())
        << (r->getReport().unboundMembers.empty() ? "" : r->getReport().unboundMembers[0]);
    panel->onCreate();  // what the panel registry calls after the read
    EXPECT_TRUE(panel->allBoundAtCreate);
    // Typed properties reached their nodes.
    EXPECT_EQ(10, panel->gauge->maxValue);
    EXPECT_EQ(Color3B(255, 0, 0), panel->gauge->fill);
    EXPECT_FLOAT_EQ(0.5f, panel->gauge->ratio);
    EXPECT_EQ("标题", panel->title->getString());
    EXPECT_EQ(Color3B(255, 200, 0), panel->title->getColor());
    EXPECT_EQ(7, panel->okButton->getTag());
    EXPECT_FALSE(panel->icon->isVisible());
    EXPECT_EQ(Vec2(40, 60), panel->sub->getPosition());
    // The root's own node-loaded hook runs after its children.
    EXPECT_EQ("loaded:8", panel->journal.back());
    // The sub-file's root reached the sub-panel hook, built and bound by its own read.
    EXPECT_EQ(panel->sub, panel->subRoot);
    // The sub-panel's onCreate was called once, by the panel's sub-panel hook during the read. The
    // outer panel's own onCreate is left to the caller, as above.
    EXPECT_EQ(1, panel->sub->created);
    EXPECT_NE(nullptr, panel->sub->icon);
    auto* subManager = dynamic_cast<AnimationManager*>(panel->sub->getUserObject());
    ASSERT_NE(nullptr, subManager);
    // The sub-file is read with a manager of its own, stored on its root. Its sequences can
    // therefore run without touching those of the outer panel.
    EXPECT_NE(r->getAnimationManager(), subManager);
    EXPECT_EQ(r->getAnimationManager(), panel->getUserObject());
}

TEST_F(LayoutReaderTest, SelectorsResolveOnlyForTheirTarget) {
    LayoutReader* r = reader();
    auto* panel = dynamic_cast<TestPanel*>(r->readNodeGraphFromFile("panel", owner, "TestPanel"));
    // The taps below go through the scene's touch handling, so their coordinates have to fall
    // inside the buttons as the panel fixture places them.
    ASSERT_NE(nullptr, panel);
    // The owner was asked for its selector only, with itself as the target.
    EXPECT_EQ((std::vector<std::string>{"onOwner"}), owner->asked);
    scene->addChild(panel);
    touchtest::tap(350, 70);   // okButton
    touchtest::tap(350, 170);  // ownerButton: touch-down is its event
    touchtest::tap(220, 220);  // menu item
    EXPECT_TRUE(has(panel->journal, "onOk:32"));
    EXPECT_TRUE(has(panel->journal, "onMenu"));
    EXPECT_EQ(1, owner->calls);
    // Without an owner the owner's selector stays unresolved.
    LayoutReader* lonely = reader();
    // With no owner the read still succeeds and gives the whole tree; the selector that found
    // nobody appears in the report with its kind in front.
    ASSERT_NE(nullptr, lonely->readNodeGraphFromFile("panel", nullptr, "TestPanel"));
    EXPECT_EQ((std::vector<std::string>{"control:onOwner"}), lonely->getReport().unresolvedSelectors);
}

// The hooks found for one class serve every later node of it, each reached
// at its own address: reads of several panels of one class, with and without
// an owner, bind members, selectors and the loaded hook on the panel read.
TEST_F(LayoutReaderTest, EachReadReachesTheHooksOfTheNodesItBuilds) {
    std::vector<TestPanel*> panels;
    for (int i = 0; i < 3; ++i) {
        // The middle read has no owner while the other two do, so a selector or hook carried over
        // from one read to the next would show up as a wrong count.
        auto* panel = dynamic_cast<TestPanel*>(
            reader()->readNodeGraphFromFile("panel", i == 1 ? nullptr : owner, "TestPanel"));
        ASSERT_NE(nullptr, panel) << i;
        // The panels come back autoreleased. Holding each one keeps all three alive together, at
        // three different addresses, until the checks are done.
        panel->retain();
        panels.push_back(panel);
    }
    // Walks up the parents to tell whether a node belongs to a given panel. A member bound to the
    // wrong panel would be a valid pointer and could not be told apart by a null check.
    auto within = [](const Node* node, const Node* root) {
        for (; node != nullptr; node = node->getParent()) {
            if (node == root) {
                return true;
            }
        }
        return false;
    };
    for (TestPanel* panel : panels) {
        panel->onCreate();
        EXPECT_TRUE(panel->allBoundAtCreate);
        EXPECT_TRUE(within(panel->title, panel) && within(panel->gauge, panel) && within(panel->sub, panel));
        EXPECT_EQ("loaded:8", panel->journal.back());
        EXPECT_TRUE(has(panel->journal, "subPanel"));
        ASSERT_NE(nullptr, panel->sub);
        EXPECT_TRUE(within(panel->sub->icon, panel->sub));
        EXPECT_EQ(1, panel->sub->created);
    }
    // Two questions for three reads: the one without an owner asked nobody.
    EXPECT_EQ((std::vector<std::string>{"onOwner", "onOwner"}), owner->asked);
    for (TestPanel* panel : panels) {
        panel->release();
    }
}

TEST_F(LayoutReaderTest, AutoPlayRunsWithCallbackSoundAndCustomSpansAndEachChainedRunCompletes) {
    LayoutReader* r = reader();
    auto* panel = dynamic_cast<TestPanel*>(r->readNodeGraphFromFile("panel", owner, "TestPanel"));
    ASSERT_NE(nullptr, panel);
    AnimationManager* manager = r->getAnimationManager();
    Completions done;
    manager->setDelegate(&done);
    // The sequence marked for autoplay is already running when the read returns, before the panel
    // is in a scene. The custom track has by then set its first value and asked for the action of
    // its one stretch.
    EXPECT_EQ("in", manager->getRunningSequenceName());
    EXPECT_EQ(manager->getSequenceId("in"), manager->getAutoPlaySequenceId());
    EXPECT_TRUE(has(hook.journal, "set:customRed=0,0"));
    EXPECT_TRUE(has(hook.journal, "span:customRed:0.2,0.8"));
    scene->addChild(panel);
    m_director->advance(0.2);
    // The steps close in on each keyframe from both sides: the sound is absent at 0.2 s and
    // present at 0.3 s, the callback is absent at 0.45 s and present at 0.55 s.
    EXPECT_FALSE(has(hook.journal, "sound:hit"));
    m_director->advance(0.1);
    EXPECT_TRUE(has(hook.journal, "sound:hit"));
    m_director->advance(0.15);  // 0.45 s
    EXPECT_FALSE(has(panel->journal, "onHalf"));
    EXPECT_NEAR(55.0f, panel->container->getPosition().x, 2.0f);  // halfway through the move
    m_director->advance(0.1);                                     // 0.55 s
    EXPECT_TRUE(has(panel->journal, "onHalf"));
    m_director->advance(0.5);  // 1.05 s
    // At 1.05 s the first sequence is over and the next one has begun by itself, so one name has
    // been reported and another sequence is running.
    EXPECT_EQ((std::vector<std::string>{"in"}), done.names);
    EXPECT_TRUE(has(hook.journal, "spanEnd:customRed"));
    // "idle" does not animate the position: it is back at the file's value.
    EXPECT_FLOAT_EQ(10.0f, panel->container->getPosition().x);
    EXPECT_EQ("idle", manager->getRunningSequenceName());
    m_director->advance(1.0);  // idle chains to itself every 0.5 s
    // The idle sequence began at about 1.0 s and lasts 0.5 s, so by 2.05 s it has ended twice, at
    // about 1.5 s and 2.0 s. Each round is reported, although it is followed by the same sequence.
    EXPECT_EQ((std::vector<std::string>{"in", "idle", "idle"}), done.names);
    // A sequence may be started by name; its end is reported like the others.
    manager->runAnimationsForSequenceNamed("out");
    // The sequence started by name cuts into the idle loop. After 0.35 s it has finished: the
    // container is fully transparent and the last name reported is its own.
    m_director->advance(0.35);
    EXPECT_EQ(0, panel->container->getOpacity());
    EXPECT_EQ("out", done.names.back());
}

TEST_F(LayoutReaderTest, MissingFileWrongRootAndOtherFormsGiveNullWithALogLine) {
    EXPECT_EQ(nullptr, reader()->readNodeGraphFromFile("nothere"));
    EXPECT_TRUE(logged("layout/nothere.ccbi: cannot be read"));
    // The root's class is compared with the one the caller expects. A caller that casts the result
    // to its panel type thus gets null and not a panel of another class.
    EXPECT_EQ(nullptr, reader()->readNodeGraphFromFile("panel", owner, "SubPanel"));
    EXPECT_TRUE(logged("root class TestPanel is not SubPanel"));
    files.addFile("layout/plist.ccbi", "<plist><dict/></plist>");
    EXPECT_EQ(nullptr, reader()->readNodeGraphFromFile("plist"));
    EXPECT_TRUE(logged("not a layout file"));
    // The root's class must have its loader.
    NodeLoaderLibrary* plain = NodeLoaderLibrary::createDefault();
    LayoutReader* r = LayoutReader::create(plain);
    // The folder is given without its slash and the file with its extension, unlike in the other
    // tests. That the root class is reported below shows that the file was found all the same.
    r->setLayoutDirectory("layout");
    EXPECT_EQ(nullptr, r->readNodeGraphFromFile("sub.ccbi"));
    EXPECT_EQ((std::vector<std::string>{"SubPanel"}), r->getReport().unknownClasses);
}

TEST_F(LayoutReaderTest, ReportListsWhatNobodyBoundResolvedOrKnew) {
    LayoutReader* r = reader();
    // None of the leftovers stops the read: the tree is returned, and the report is where the
    // caller learns what is missing.
    ASSERT_NE(nullptr, r->readNodeGraphFromFile("unbound", owner));
    const LayoutReport& report = r->getReport();
    EXPECT_EQ((std::vector<std::string>{"notAMember"}), report.unboundMembers);
    // The prefix tells which kind of selector failed, since a control and a callback may share a
    // name. Unknown properties are listed in the same spirit as class, dot, name.
    EXPECT_EQ((std::vector<std::string>{"control:noSuchButton", "callback:noSuchCallback"}),
              report.unresolvedSelectors);
    EXPECT_EQ((std::vector<std::string>{"Missing", "CCTileMap"}), report.unknownClasses);
    EXPECT_EQ((std::vector<std::string>{"CCNode.glow"}), report.unknownProperties);
    EXPECT_TRUE(logged("sub-file name ../outside refused"));
}

TEST_F(LayoutReaderTest, ARepeatedReadBuildsAndReportsAnewAndAReplacedFileIsReadAnew) {
    // The same text read twice: two trees, each with the whole report.
    for (int pass = 0; pass < 2; ++pass) {
        // The log is emptied for each pass; otherwise a line left by the first read would satisfy
        // the check of the second.
        m_log.clear();
        LayoutReader* r = reader();
        Node* root = r->readNodeGraphFromFile("unbound", owner);
        ASSERT_NE(nullptr, root) << pass;
        EXPECT_EQ(3u, root->getChildrenCount()) << pass;
        EXPECT_EQ((std::vector<std::string>{"notAMember"}), r->getReport().unboundMembers) << pass;
        EXPECT_EQ((std::vector<std::string>{"Missing", "CCTileMap"}), r->getReport().unknownClasses) << pass;
        EXPECT_TRUE(logged("sub-file name ../outside refused")) << pass;
    }
    // A file replaced under the same name (an update) is read as it now is,
    // also when it no longer parses, and the old text still reads as before.
    const std::string one = R"(<layout><node class="CCNode"><node class="CCNode"/></node></layout>)";
    const std::string three = R"(<layout><node class="CCNode"><node class="CCNode"/><node class="CCNode"/>)"
                              R"(<node class="CCNode"/></node></layout>)";
    struct Case {
        const std::string* text;
        int children;  // -1: no tree
    };
    const std::string broken = "<layout><node class=";
    // The broken text is read twice in a row, so a failure that was remembered must fail and log
    // again the second time. The last step goes back to a text that has already been read and must
    // not find the failure in its place.
    const Case cases[] = {{&one, 1}, {&three, 3}, {&broken, -1}, {&broken, -1}, {&one, 1}};
    for (const Case& c : cases) {
        m_log.clear();
        // Adding a file under a name that exists replaces its text, as an update would.
        files.addFile("layout/replaced.ccbi", *c.text);
        Node* root = reader()->readNodeGraphFromFile("replaced");
        if (c.children < 0) {
            EXPECT_EQ(nullptr, root);
            EXPECT_TRUE(logged("not XML"));
        } else {
            ASSERT_NE(nullptr, root);
            EXPECT_EQ(static_cast<size_t>(c.children), root->getChildrenCount());
        }
    }
    // Dropping the kept forms changes nothing a read gives.
    LayoutReader::purgeParsedLayouts();
    // After the purge the reader has to parse the text again; the last one written has a single
    // child.
    Node* root = reader()->readNodeGraphFromFile("replaced");
    ASSERT_NE(nullptr, root);
    EXPECT_EQ(1u, root->getChildrenCount());
}

// From disk, the file's kept bytes, its parsed form and its kept keyframe
// tracks all serve repeated reads; a file rewritten in place (same size) or
// replaced by a rename is read, parsed and animated as it now is.
TEST_F(LayoutReaderTest, ADiskLayoutRewrittenOrReplacedIsReadAnewWithItsTracks) {
    // The memory hook is taken off and the resource path set to a temporary folder, so this test
    // goes through real files and their times and sizes.
    FileUtils::getInstance()->setResourceHook(nullptr);
    TempDir dir;
    FileUtils::getInstance()->setResourcePath(dir.path());
    // Both keys of the track carry the same value, so the position tells which text was read,
    // without regard to how far the animation has run. Values of one digit each keep texts with
    // the same number of children equally long.
    auto text = [](const char* value, int children) {
        std::string nodes;
        for (int i = 0; i < children; ++i) {
            nodes += "<node class=\"CCNode\"/>";
        }
        return std::string(
                   "<layout><sequence name=\"in\" duration=\"1\" autoPlay=\"true\"/>"
                   "<node class=\"CCNode\"><track sequence=\"in\" property=\"position\">"
                   "<key time=\"0\" value=\"") +
               value + "\"/><key time=\"1\" value=\"" + value + "\"/></track>" + nodes + "</node></layout>";
    };
    const std::string path = dir.write("layout/disk.ccbi", text("1,2", 1));
    // Kept from the first read on: every step below must still read the file as it is.
    struct Step {
        std::string write;  // empty: the file as it is
        bool rename;
        const char* value;
        size_t children;
        float x, y;
    };
    // The first two steps read the file untouched, the third changes it without changing its size,
    // the fourth also gives it another size, and the last restores the first text. A kept form
    // that was matched by name or size alone would give old values in one of them.
    const Step steps[] = {
        {"", false, "1,2", 1, 1, 2},
        {"", false, "1,2", 1, 1, 2},
        {text("3,4", 1), false, "3,4", 1, 3, 4},  // same size, in place
        {text("5,6", 2), true, "5,6", 2, 5, 6},
        {text("1,2", 1), true, "1,2", 1, 1, 2},  // back to a text parsed before
    };
    for (const Step& step : steps) {
        if (!step.write.empty()) {
            if (step.rename) {
                dir.write("layout/disk.ccbi.part", step.write);
                // A rename puts a different file under the old name in one step, whereas the other
                // branch writes into the file that is already there. Both ways of updating have to
                // be noticed.
                ASSERT_EQ(0, ::rename((path + ".part").c_str(), path.c_str()));
            } else {
                dir.write("layout/disk.ccbi", step.write);
            }
        }
        Node* root = reader()->readNodeGraphFromFile("disk");
        ASSERT_NE(nullptr, root) << step.value;
        EXPECT_EQ(step.children, root->getChildrenCount()) << step.value;
        // No frame has run yet. The position comes from the autoplay sequence, which sets the key
        // at time 0 during the read, and so from the track and not from an attribute of the node.
        EXPECT_FLOAT_EQ(step.x, root->getPosition().x) << step.value;
        EXPECT_FLOAT_EQ(step.y, root->getPosition().y) << step.value;
    }
}

TEST_F(LayoutReaderTest, FontFileNamesStayUnderTheResourceRoot) {
    const std::string text =
        "<layout><node class=\"CCNode\">"
        "<node class=\"CCLabelBMFont\" fntFile=\"fonts/digits.fnt\"/>"
        "<node class=\"CCLabelBMFont\" fntFile=\"../secret.fnt\"/>"
        "<node class=\"CCLabelBMFont\" fntFile=\"/etc/secret.fnt\"/>"
        "</node></layout>";
    LayoutReader* r = reader();
    // The read succeeds although two font names are refused and the third font does not exist: a
    // label without its font does not take the rest of the layout with it.
    ASSERT_NE(nullptr, r->readNodeGraphFromData(text.data(), text.size()));
    EXPECT_TRUE(has(files.requests, "images/fonts/digits.fnt"));
    // A refusal counts only if it comes before the file is looked for, so no request may contain
    // the name, not even one that would have failed.
    for (const std::string& request : files.requests) {
        EXPECT_EQ(std::string::npos, request.find("secret")) << request;
    }
    EXPECT_TRUE(logged("font file name ../secret.fnt refused"));
    EXPECT_TRUE(logged("font file name /etc/secret.fnt refused"));
}

// A layout's picture is a frame of the cache, else the file under the
// resource root; a name already given from the data folder ("images/...", as
// the code names its pictures) is that file, not one under the root twice.
// Only a picture found nowhere is logged, once, as the layout's.
TEST_F(LayoutReaderTest, APictureIsAFrameOrItsFileUnderTheRootAndOnlyAMissingOneIsLogged) {
    // The picture is 3 x 2 and the frame cut from it 1 x 1, so the size of each sprite tells which
    // of the two it was given.
    files.addFile("images/box.png", fixturePng({"RRR", "RRR"}));
    files.addFile("images/sheet.plist",
                  R"(<plist><dict><key>frames</key><dict>)"
                  R"(<key>cell.png</key><dict><key>x</key><integer>0</integer>)"
                  R"(<key>y</key><integer>0</integer><key>width</key><integer>1</integer>)"
                  R"(<key>height</key><integer>1</integer><key>originalWidth</key><integer>1</integer>)"
                  R"(<key>originalHeight</key><integer>1</integer></dict></dict>)"
                  R"(<key>metadata</key><dict><key>format</key><integer>0</integer>)"
                  R"(<key>textureFileName</key><string>box.png</string></dict></dict></plist>)");
    // Tells the frame cache which list file holds the frame, so that cell.png can be found
    // although no list has been loaded by this test.
    files.setFrameIndex("cell.png", "images/sheet.plist");
    const std::string text =
        "<layout><node class=\"CCNode\">"
        "<node class=\"CCSprite\" tag=\"1\" displayFrame=\"box.png\"/>"
        "<node class=\"CCSprite\" tag=\"2\" displayFrame=\"images/box.png\"/>"
        "<node class=\"CCSprite\" tag=\"3\" displayFrame=\"cell.png\"/>"
        "<node class=\"CCSprite\" tag=\"4\" displayFrame=\"gone.png\"/>"
        "</node></layout>";
    LayoutReader* r = reader();
    Node* root = r->readNodeGraphFromData(text.data(), text.size());
    ASSERT_NE(nullptr, root);
    const Size sizes[] = {Size(3, 2), Size(3, 2), Size(1, 1)};
    for (int tag = 1; tag <= 3; ++tag) {
        auto* sprite = dynamic_cast<Sprite*>(root->getChildByTag(tag));
        ASSERT_NE(nullptr, sprite) << tag;
        ASSERT_NE(nullptr, sprite->getTexture()) << tag;
        EXPECT_EQ(sizes[tag - 1], sprite->getContentSize()) << tag;
    }
    // The short and the long name lead to one texture: both must come down to the same file path,
    // or the picture would be held twice.
    EXPECT_EQ(dynamic_cast<Sprite*>(root->getChildByTag(1))->getTexture(),
              dynamic_cast<Sprite*>(root->getChildByTag(2))->getTexture());
    EXPECT_FALSE(has(files.requests, "images/images/box.png"));
    EXPECT_TRUE(logged("layout: picture gone.png not found"));
    // Looking for a name first as a frame and then as a file involves a miss that is quite normal.
    // No line may be left over from it for pictures that were found in the end.
    for (const std::string& line : m_log) {
        EXPECT_EQ(std::string::npos, line.find("box.png")) << line;
        EXPECT_EQ(std::string::npos, line.find("cell.png")) << line;
        EXPECT_EQ(std::string::npos, line.find("sprite frame")) << line;
    }
}

TEST_F(LayoutReaderTest, ColourAndOpacityOfAnyTypedValueAreClampedToBytes) {
    // A prop names its own type, so colour and opacity may come as any numbers.
    const std::string text =
        "<layout><node class=\"CCNode\">"
        "<node class=\"CCNode\">"
        "<prop name=\"color\" type=\"point\" value=\"-5,300\"/>"
        "<prop name=\"opacity\" type=\"int\" value=\"-3\"/></node>"
        "<node class=\"CCNode\">"
        "<prop name=\"color\" type=\"float\" value=\"1000000\"/>"
        "<prop name=\"opacity\" type=\"float\" value=\"300.5\"/></node>"
        "</node></layout>";
    Node* root = reader()->readNodeGraphFromData(text.data(), text.size());
    ASSERT_NE(nullptr, root);
    ASSERT_EQ(2u, root->getChildrenCount());
    const Node* low = root->getChildren()[0];
    const Node* high = root->getChildren()[1];
    // The point gives two channels: -5 is raised to 0 and 300 lowered to 255, and the missing blue
    // is 0. Without the clamping, turning such numbers into bytes would wrap them round to some
    // other colour.
    EXPECT_EQ(Color3B(0, 255, 0), low->getColor());
    EXPECT_EQ(0, low->getOpacity());
    // A single number fills only the red channel, here 1000000 lowered to 255. The opacity of
    // 300.5 is likewise lowered to 255.
    EXPECT_EQ(Color3B(255, 0, 0), high->getColor());
    EXPECT_EQ(255, high->getOpacity());
}

TEST_F(LayoutReaderTest, AFileThatFailsAfterTheRootIsAnimatedLeavesTheRootToItsOwners) {
    // The root gets a track, then a child fails the read.
    const std::string text =
        "<layout><sequence name=\"in\" duration=\"1\"/>"
        "<node class=\"CCNode\">"
        "<track sequence=\"in\" property=\"position\"><key time=\"0\" value=\"1,2\"/></track>"
        "<node class=\"CCNode\"><unexpected/></node>"
        "</node></layout>";
    LayoutReader* r = reader();
    // The reader is held past the clearing of the pool. Its animation manager, which was given the
    // root before the read failed, is thus still there when the root is destroyed and goes only
    // with the release at the end.
    r->retain();
    EXPECT_EQ(nullptr, r->readNodeGraphFromData(text.data(), text.size()));
    EXPECT_TRUE(logged("unexpected element in <node>"));
    // The half-built root goes with the pool; the manager must not release it again.
    AutoreleasePool::getCurrent()->clear();
    r->release();
}

TEST_F(LayoutReaderTest, SubFilesThatIncludeThemselvesStop) {
    LayoutReader* r = reader();
    Node* root = r->readNodeGraphFromFile("loop_a");
    // The read is not given up as a whole: only the include that would close the circle is left
    // out, with a log line, and the root is returned.
    ASSERT_NE(nullptr, root);
    EXPECT_TRUE(logged("includes itself"));
}

TEST_F(LayoutReaderTest, FixtureToolWritesARootOnlyLayoutThatBuilds) {
    TempDir dir;
    ASSERT_TRUE(LayoutFixture::writeRootOnly(dir.path(), "subpanel", "SubPanel"));
    // The tool refuses a name that would place the file outside the folder it was given.
    EXPECT_FALSE(LayoutFixture::writeRootOnly(dir.path(), "../x", "SubPanel"));
    FileUtils::getInstance()->setResourceHook(nullptr);
    FileUtils::getInstance()->setResourcePath(dir.path());
    LayoutReader* r = reader();
    // The file just written is read back through the normal path with its class checked. It has no
    // members, selectors or properties that could end up in the report.
    Node* root = r->readNodeGraphFromFile("subpanel", nullptr, "SubPanel");
    ASSERT_NE(nullptr, dynamic_cast<SubPanel*>(root));
    EXPECT_TRUE(r->getReport().empty());
    EXPECT_EQ(0u, root->getChildrenCount());
}

// Each type has its own idea of a full text: a point needs exactly two numbers and a size takes no
// third, a byte ends at 255, and a trailing comma spoils a single number. Words such as nan and
// numbers too large for a float are refused, so later arithmetic does not have to expect them from
// here. An empty text is a valid string.
TEST(PropValueTest, ParsesEachTypeAndRefusesBadText) {
    struct Case {
        PropValue::Type type;
        const char* text;
        bool ok;
    } cases[] = {
        {PropValue::Type::Point, "1.5,-2", true}, {PropValue::Type::Point, "1", false},
        {PropValue::Type::Size, "3,4,5", false},  {PropValue::Type::Scale, "2", true},
        {PropValue::Type::Float, "nan", false},   {PropValue::Type::Float, "1e40", false},
        {PropValue::Type::Integer, "3.5", false}, {PropValue::Type::Byte, "256", false},
        {PropValue::Type::Bool, "yes", false},    {PropValue::Type::Bool, "true", true},
        {PropValue::Type::Color, "1,2,3", true},  {PropValue::Type::Color, "1,2,300", false},
        {PropValue::Type::String, "", true},      {PropValue::Type::Float, "1,", false},
    };
    for (const Case& c : cases) {
        PropValue value;
        EXPECT_EQ(c.ok, PropValue::parse(c.type, c.text, &value)) << c.text;
    }
    PropValue scale;
    ASSERT_TRUE(PropValue::parse(PropValue::Type::Scale, "2", &scale));
    // One number is accepted for a scale and used for both axes.
    EXPECT_EQ(Vec2(2, 2), scale.asScale());
}
}  // namespace

// Six files of under 1 KB, each including the next twelve times: unbounded,
// one read would build 12^5 sub-files. The read budget stops it after 256
// sub-file reads, so no more than 257 files are ever asked for.
TEST_F(LayoutReaderTest, FanOutOfSubFilesFailsWithinTheReadBudget) {
    // The file names are numbered in the order of inclusion, fan0 at the top. All six have to be
    // present, since a missing one would end the fan-out early and hide the budget.
    for (int k = 0; k <= 5; ++k) {
        const std::string name = "fan" + std::to_string(k) + ".ccbi";
        files.addFile("layout/" + name, fixture(name));
    }
    LayoutReader* r = reader();
    EXPECT_EQ(LayoutReader::DEFAULT_MAX_SUB_FILE_READS, r->getMaxSubFileReads());
    EXPECT_EQ(LayoutReader::DEFAULT_MAX_NODES, r->getMaxNodes());
    // The bound below counts requests, so those made before this read are dropped. The root file
    // and 256 sub-files make the 257.
    files.requests.clear();
    EXPECT_EQ(nullptr, r->readNodeGraphFromFile("fan0"));
    EXPECT_TRUE(logged("read stopped: more than 256 sub-files"));
    EXPECT_LE(files.requests.size(), 257u);

    // The node bound, and the exact edge of both bounds: fan4 is its root
    // and twelve sub-files of four nodes each, 49 nodes in all.
    struct Case {
        unsigned subFiles;
        unsigned nodes;
        bool builds;
        const char* log;
    };
    // The first case meets both bounds exactly, 12 sub-files and 1 + 12 x 4 = 49 nodes, and must
    // build. The next two lower one bound by one each and must fail on that bound. The last leaves
    // plenty of room.
    const Case cases[] = {
        {12, 49, true, nullptr},
        {11, 49, false, "more than 11 sub-files"},
        {12, 48, false, "more than 48 nodes"},
        {1000, 100, true, nullptr},
    };
    for (const Case& c : cases) {
        m_log.clear();
        LayoutReader* bounded = reader();
        // The budget belongs to the reader and holds for the reads that follow, so it has to be
        // set before the read.
        bounded->setReadBudget(c.subFiles, c.nodes);
        Node* root = bounded->readNodeGraphFromFile("fan4");
        EXPECT_EQ(c.builds, root != nullptr) << c.subFiles << "/" << c.nodes;
        if (c.builds) {
            ASSERT_NE(nullptr, root);
            EXPECT_EQ(12u, root->getChildrenCount());
        } else {
            EXPECT_TRUE(logged(c.log)) << c.log;
        }
        // Each read has its own budget: the same reader reads again in full.
        bounded->setReadBudget(12, 49);
        // After a failed or a full read the same reader gets through with the exact budget. Counts
        // carried over from the read before would exceed it at once.
        EXPECT_NE(nullptr, bounded->readNodeGraphFromFile("fan4"));
    }
    LayoutReader* tight = reader();
    tight->setReadBudget(1000, 100);
    // Here the node bound is the one that stops the read: 12 x 49 + 1 = 589 nodes against 100,
    // while the 12 + 144 sub-files stay far below 1000.
    EXPECT_EQ(nullptr, tight->readNodeGraphFromFile("fan3"));  // 12 x 49 + 1 nodes
    EXPECT_TRUE(logged("more than 100 nodes"));
}

TEST_F(LayoutReaderTest, TheFileNameItselfMustStayInTheLayoutFolder) {
    // A real layout is placed just outside the folder. If the first name were followed, the read
    // would find a good file and succeed, so null cannot be mistaken for a file that is not there.
    files.addFile("secret.ccbi", fixture("sub.ccbi"));
    for (const char* name : {"../secret", "/etc/passwd", "a/../../secret", ".."}) {
        m_log.clear();
        files.requests.clear();
        EXPECT_EQ(nullptr, reader()->readNodeGraphFromFile(name)) << name;
        EXPECT_TRUE(logged("file name")) << name;
        // Nothing was asked of the file system at all: the name is judged before a path is built
        // from it.
        EXPECT_TRUE(files.requests.empty()) << name;
    }
}

TEST_F(LayoutReaderTest, AttributeValuesAreReadFromTheAttributeInHand) {
    // The first attribute contains entities, which are shorter once they are decoded than in the
    // text. The attributes behind it show whether the reader still takes each value from its own
    // place.
    const std::string text =
        "<layout><node class=\"CCNode\">"
        "<node class=\"CCLabelTTF\" string=\"a &amp; b &#x66f9;\" fontSize=\"12\" tag=\"7\" "
        "position=\"1,2\"/>"
        "</node></layout>";
    Node* root = reader()->readNodeGraphFromData(text.data(), text.size());
    ASSERT_NE(nullptr, root);
    auto* label = dynamic_cast<LabelTTF*>(root->getChildByTag(7));
    ASSERT_NE(nullptr, label);
    EXPECT_EQ("a & b 曹", label->getString());
    EXPECT_EQ(Vec2(1, 2), label->getPosition());
}

// Tags with many attributes are split before parsing; the node must get every
// attribute, in order, whatever surrounds it.
TEST_F(LayoutReaderTest, LongAttributeListsReadInFullAndInOrder) {
    std::string attributes;
    for (int i = 0; i < 200; ++i) {
        // The names a0 to a199 belong to no property and so end up in the report one by one. That
        // makes them a record of what the reader got and in which order.
        attributes += " a" + std::to_string(i) + "='" + std::to_string(i) + "'";
    }
    struct Case {
        const char* name;
        std::string text;
        bool builds;
    };
    const std::string node = "<node class=\"CCNode\" position=\"1,2\"" + attributes + " tag=\"5\"";
    // The second case surrounds the long tag with things that only look like tags, a comment and a
    // CDATA section, and gives the class after all the other attributes. The third repeats the
    // name a3 at the end, far from its first use; the repeat has to be seen across the split,
    // since XML forbids it. The last ends in the middle of the tag.
    const Case cases[] = {
        {"self-closing", "<layout><node class=\"CCNode\">" + node + "/></node></layout>", true},
        {"with children and a class given last",
         "<layout><!-- <node a='1'> --><node class=\"CCNode\"><node position=\"1,2\"" + attributes +
             " tag=\"5\" class=\"CCNode\"><node class=\"CCNode\"/></node><![CDATA[<x "
             "y='1'>]]></node></layout>",
         true},
        {"a name given twice across the split",
         "<layout><node class=\"CCNode\">" + node + " a3=\"again\"/></node></layout>", false},
        {"cut short", "<layout><node class=\"CCNode\">" + node, false},
    };
    for (const Case& c : cases) {
        LayoutReader* r = reader();
        Node* root = r->readNodeGraphFromData(c.text.data(), c.text.size());
        ASSERT_EQ(c.builds, root != nullptr) << c.name;
        if (!c.builds) {
            continue;
        }
        Node* child = root->getChildByTag(5);
        ASSERT_NE(nullptr, child) << c.name;
        EXPECT_EQ(Vec2(1, 2), child->getPosition()) << c.name;
        const auto& unknown = r->getReport().unknownProperties;
        // With 200 entries, a0 in front and a199 at the back, no attribute can have been lost or
        // doubled where the tag was split.
        ASSERT_EQ(200u, unknown.size()) << c.name;
        EXPECT_EQ("CCNode.a0", unknown.front()) << c.name;
        EXPECT_EQ("CCNode.a199", unknown.back()) << c.name;
    }
}

TEST_F(LayoutReaderTest, ParticleLayoutWithEveryNewValueTypeBuildsWithTheRightValues) {
    files.addFile("layout/particles.ccbi", fixture("particles.ccbi"));
    // The texture named in the layout is served as a 2 x 2 picture, whose width is checked below
    // to show that this file was the one loaded.
    files.addFile("images/particles/star.png", fixturePng({"WW", "WW"}));
    LayoutReader* r = reader();
    Node* root = r->readNodeGraphFromFile("particles");
    ASSERT_NE(nullptr, root);
    EXPECT_TRUE(r->getReport().unknownProperties.empty());
    auto* p = dynamic_cast<ParticleSystemQuad*>(root->getChildByTag(1));
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(ParticleSystemQuad::Mode::RADIUS, p->getEmitterMode());
    EXPECT_EQ(ParticleSystemQuad::PositionType::GROUPED, p->getPositionType());
    EXPECT_EQ(Vec2(3, 4), p->getPosVar());
    EXPECT_EQ(Vec2(0, -10), p->getGravity());
    EXPECT_EQ(25.0f, p->getEmissionRate());
    EXPECT_EQ(1.5f, p->getDuration());
    EXPECT_EQ(40u, p->getTotalParticles());
    // Gathers each value with its variance in the order of the list below, so a layout attribute
    // that was given to the wrong setter shows as a difference at one position.
    const std::vector<std::pair<float, float>> pairs = {
        {p->getLife(), p->getLifeVar()},
        {p->getStartSize(), p->getStartSizeVar()},
        {p->getEndSize(), p->getEndSizeVar()},
        {p->getStartSpin(), p->getStartSpinVar()},
        {p->getEndSpin(), p->getEndSpinVar()},
        {p->getAngle(), p->getAngleVar()},
        {p->getSpeed(), p->getSpeedVar()},
        {p->getTangentialAccel(), p->getTangentialAccelVar()},
        {p->getRadialAccel(), p->getRadialAccelVar()},
        {p->getStartRadius(), p->getStartRadiusVar()},
        {p->getEndRadius(), p->getEndRadiusVar()},
        {p->getRotatePerSecond(), p->getRotatePerSecondVar()},
    };
    const std::vector<std::pair<float, float>> expected = {{2, 0.5f}, {8, 2},    {1, 0},   {10, 5},
                                                           {90, 15},  {90, 360}, {60, 10}, {5, 1},
                                                           {-80, 0},  {30, 2},   {0, 0},   {45, 9}};
    EXPECT_EQ(expected, pairs);
    // Turns a colour into a list, so that its four channels are compared, and printed on failure,
    // as one value.
    auto rgba = [](const Color4F& c) { return std::vector<float>{c.r, c.g, c.b, c.a}; };
    EXPECT_EQ((std::vector<float>{1, 0.5f, 0.25f, 1}), rgba(p->getStartColor()));
    EXPECT_EQ((std::vector<float>{0, 0.1f, 0.2f, 0}), rgba(p->getStartColorVar()));
    EXPECT_EQ((std::vector<float>{0, 0, 0, 0.5f}), rgba(p->getEndColor()));
    EXPECT_EQ((std::vector<float>{0, 0, 0, 0.25f}), rgba(p->getEndColorVar()));
    EXPECT_EQ(BlendFunc(770, 1), p->getBlendFunc());
    ASSERT_NE(nullptr, p->getTexture());
    EXPECT_EQ(2u, p->getTexture()->getPixelsWide());
    EXPECT_TRUE(p->getRotationIsDir());

    // Values outside their type are unknown properties, not half-applied.
    const std::string bad =
        "<layout><node class=\"CCNode\"><node class=\"CCParticleSystemQuad\" tag=\"1\" life=\"2\""
        " startColor=\"1,1,1,1\" blendFunc=\"770,1.5\" emitterMode=\"7\" texture=\"../x.png\""
        " endColor=\"2,0,0,0,0,0,0,0\" totalParticles=\"999999999\"/></node></layout>";
    LayoutReader* strict = reader();
    Node* other = strict->readNodeGraphFromData(bad.data(), bad.size());
    ASSERT_NE(nullptr, other);
    // Of the attributes above only the tag and life are good. The six others fail each in their
    // own way: four numbers where a colour and its variance need eight, a fraction in the blend
    // function, a mode that does not exist, a texture outside the folder, a channel above 1 and
    // too many particles. The node is built even so.
    EXPECT_EQ(6u, strict->getReport().unknownProperties.size());
    EXPECT_TRUE(logged("texture name ../x.png refused"));

    // The galaxy preset.
    ParticleSystemQuad* galaxy = ParticleSystemQuad::createGalaxy();
    EXPECT_EQ(ParticleSystemQuad::GALAXY_TOTAL_PARTICLES, galaxy->getTotalParticles());
    EXPECT_EQ(ParticleSystemQuad::DURATION_INFINITY, galaxy->getDuration());
    EXPECT_EQ(BlendFunc(BLEND_SRC_ALPHA, BLEND_ONE), galaxy->getBlendFunc());
    EXPECT_FLOAT_EQ(50.0f, galaxy->getEmissionRate());
    scene->addChild(galaxy);
    // At 50 particles a second, one second should bring about 50. The check asks for more than 40,
    // which leaves room for the step in which the emission starts.
    m_director->advance(1.0);
    EXPECT_GT(galaxy->getParticleCount(), 40u);
}

namespace {
// Everything a read gives that a build could get wrong: each node's kind,
// common properties, label text and children, the report and the log.
void dumpNode(const Node* node, int depth, std::ostringstream* out) {
    *out << std::string(static_cast<size_t>(depth) * 2, ' ') << typeid(*node).name() << " p"
         << node->getPosition().x << "," << node->getPosition().y << " a" << node->getAnchorPoint().x << ","
         << node->getAnchorPoint().y << " s" << node->getContentSize().width << ","
         << node->getContentSize().height << " k" << node->getScaleX() << "," << node->getScaleY() << " r"
         << node->getRotation() << " t" << node->getTag() << " v" << node->isVisible() << " o"
         << int(node->getOpacity()) << " c" << int(node->getColor().r) << "," << int(node->getColor().g)
         << "," << int(node->getColor().b) << " z" << node->getZOrder();
    // The casts pick out what only some kinds of node have. Other nodes add nothing here, so a
    // node that was built as another kind also shows by the missing part.
    if (const auto* label = dynamic_cast<const LabelTTF*>(node)) {
        *out << " '" << label->getString() << "'";
    }
    if (const auto* gauge = dynamic_cast<const Gauge*>(node)) {
        *out << " gauge " << gauge->maxValue << " " << gauge->ratio << " " << int(gauge->fill.r);
    }
    // Only the root of a file carries a manager as its user object, so this part also shows where
    // sub-files were put in.
    if (const auto* manager = dynamic_cast<const AnimationManager*>(node->getUserObject())) {
        *out << " sequences " << manager->getSequences().size() << " autoplay "
             << manager->getAutoPlaySequenceId() << " running '" << manager->getRunningSequenceName() << "'";
    }
    *out << "\n";
    // The children follow in their stored order, indented by depth, so a change of order or of
    // parent changes the text.
    for (const Node* child : node->getChildren()) {
        dumpNode(child, depth + 1, out);
    }
}

// Writes a whole read as one text, so that two reads can be compared with a single check and a
// failure prints both. A read that gave no tree still gets its report and log written.
std::string dumpRead(LayoutReader* reader, const Node* root, const std::vector<std::string>& log) {
    std::ostringstream out;
    if (root == nullptr) {
        out << "no tree\n";
    } else {
        dumpNode(root, 0, &out);
    }
    const LayoutReport& report = reader->getReport();
    // The four lists get the same heading and are told apart by their order. An empty list still
    // writes its line, so the later ones do not move up.
    for (const auto* list : {&report.unboundMembers, &report.unresolvedSelectors, &report.unknownClasses,
                             &report.unknownProperties}) {
        out << "report:";
        for (const std::string& entry : *list) {
            out << " " << entry;
        }
        out << "\n";
    }
    for (const std::string& line : log) {
        out << "log: " << line << "\n";
    }
    return out.str();
}
}  // namespace

// Each document is digested once and every later read builds from that
// digest: the trees, reports and logs must be those of a read that parses
// and digests the text anew, also when libraries that type the same
// attributes differently take turns on one kept document.
TEST_F(LayoutReaderTest, TreesBuiltFromAKeptDigestEqualTreesBuiltFromAFreshParse) {
    files.addFile("layout/particles.ccbi", fixture("particles.ccbi"));
    files.addFile(
        "layout/typed.ccbi",
        R"(<layout><sequence name="in" duration="1" autoPlay="true"/>)"
        R"(<node class="CCNode" tag="4"><node class="CCNode" customClass="Gauge" maxValue="12" rotation="30">)"
        R"(<prop name="fill" type="color" value="9,8,7"/><prop name="fill" type="color" value="bad"/>)"
        R"(<node class="CCSprite" tag="x" opacity="300" memberName="nobody"/>)"
        R"(<track sequence="in" property="rotation"><key time="0" value="0"/><key time="1" value="90"/>)"
        R"(</track></node><node class="CCNode" customClass="Gauge" maxValue="1.5"/></node></layout>)");
    // The plain library does not know the gauge either by class or by its property types. Reading
    // the same file with both libraries in turn tests whether types found for one are wrongly used
    // for the other.
    NodeLoaderLibrary* plain =
        NodeLoaderLibrary::createDefault();  // no Gauge: built as CCNode, texts as strings
    struct Case {
        const char* file;
        const char* rootClass;
        bool plainLibrary;
    };
    // The positions matter: the checks at the end take 5 and 6 to be the typed file, read with the
    // full and with the plain library.
    const Case cases[] = {
        {"panel", "TestPanel", false}, {"sub", "", false},    {"unbound", "", false},
        {"particles", "", false},      {"loop_a", "", false}, {"typed", "", false},
        {"typed", "", true},           {"unbound", "", true}, {"panel", "TestPanel", true},
    };
    auto read = [&](const Case& c) {
        // The log becomes part of the dump, so it has to start empty for each read.
        m_log.clear();
        LayoutReader* r = LayoutReader::create(c.plainLibrary ? plain : library);
        r->setResourceRoot("images/");
        r->setLayoutDirectory("layout/");
        Node* root = r->readNodeGraphFromFile(c.file, owner, c.rootClass);
        return dumpRead(r, root, m_log);
    };
    std::vector<std::string> fresh;
    for (const Case& c : cases) {
        // Emptying the kept documents before each read makes these results independent of one
        // another; they are the standard for the passes below.
        LayoutReader::purgeParsedLayouts();
        fresh.push_back(read(c));
    }
    // Twice over the kept digests, in a different order from the fresh reads.
    for (int pass = 0; pass < 2; ++pass) {
        // Counts down with an unsigned index: the comparison uses the value before the decrement,
        // so the body still runs for 0 and the loop then stops. Going backwards makes the two
        // libraries meet the typed file in the other order.
        for (size_t i = sizeof(cases) / sizeof(cases[0]); i-- > 0;) {
            EXPECT_EQ(fresh[i], read(cases[i])) << cases[i].file << " pass " << pass;
        }
    }
    EXPECT_NE(fresh[5], fresh[6]);  // the two libraries do build the typed file differently
    // The parts are the maximum, the ratio and the red of the fill. The ratio is 0 because the
    // file does not set it, and the fill is still 9 because the second, unreadable value does not
    // overwrite the first.
    EXPECT_NE(std::string::npos, fresh[5].find("gauge 12 0 9")) << fresh[5];
    EXPECT_NE(std::string::npos, fresh[5].find("bad value for property tag of CCSprite")) << fresh[5];
    EXPECT_NE(std::string::npos, fresh[6].find("no loader for class Gauge")) << fresh[6];
    // One text, two types: a whole number for the gauge, any text for a plain node.
    EXPECT_NE(std::string::npos, fresh[5].find("bad value for property maxValue of Gauge")) << fresh[5];
    EXPECT_NE(std::string::npos, fresh[6].find("unknown property maxValue of CCNode")) << fresh[6];
}

// A file changed on disk is digested anew: attribute values, prop values,
// member names and sequences all come from the text as it now is.
TEST_F(LayoutReaderTest, AChangedFileIsDigestedAnew) {
    FileUtils::getInstance()->setResourceHook(nullptr);
    TempDir dir;
    FileUtils::getInstance()->setResourcePath(dir.path());
    // Each argument feeds a different part of the document: an attribute, a prop element, a member
    // name and a sequence. If one of these came from an old digest, its own check would fail.
    auto text = [](const char* rotation, const char* tag, const char* member, const char* duration) {
        return std::string("<layout><sequence name=\"in\" duration=\"") + duration +
               "\"/><node class=\"CCNode\" rotation=\"" + rotation +
               "\"><prop name=\"tag\" type=\"int\" value=\"" + tag +
               "\"/><node class=\"CCNode\" memberName=\"" + member + "\"/></node></layout>";
    };
    struct Step {
        std::string text;
        float rotation;
        int tag;
        const char* member;
        float duration;
    };
    const Step steps[] = {
        {text("10", "1", "a", "1"), 10, 1, "a", 1},
        {text("10", "1", "a", "1"), 10, 1, "a", 1},  // unchanged: from the kept digest
        {text("20", "2", "b", "2"), 20, 2, "b", 2},  // same size, rewritten in place
        {text("30", "3", "c", "3"), 30, 3, "c", 3},
        {text("10", "1", "a", "1"), 10, 1, "a", 1},  // back to a text digested before
    };
    dir.write("layout/changing.ccbi", steps[0].text);
    for (const Step& step : steps) {
        // The file is written in each step, also when the text is the same as before, so an
        // unchanged text with a fresh write must work as well.
        dir.write("layout/changing.ccbi", step.text);
        LayoutReader* r = reader();
        Node* root = r->readNodeGraphFromFile("changing");
        ASSERT_NE(nullptr, root) << step.tag;
        EXPECT_FLOAT_EQ(step.rotation, root->getRotation());
        EXPECT_EQ(step.tag, root->getTag());
        // Nobody binds the member, so its name comes back in the report, which is the only place
        // where this test can see which name was read.
        EXPECT_EQ((std::vector<std::string>{step.member}), r->getReport().unboundMembers);
        ASSERT_NE(nullptr, r->getAnimationManager());
        EXPECT_FLOAT_EQ(step.duration, r->getAnimationManager()->getSequenceDuration("in"));
    }
}

namespace {
// A loader that gives "maxValue" the type it was made with and keeps what it
// was handed.
class KindLoader : public NodeLoader {
  public:
    explicit KindLoader(PropValue::Type type) : m_type(type) {}
    bool propertyType(const std::string& name, PropValue::Type* type) const override {
        if (name != "maxValue") {
            return NodeLoader::propertyType(name, type);
        }
        // Counts the questions about this one property. The counter is mutable because the reader
        // asks through a const method.
        ++asked;
        *type = m_type;
        return true;
    }
    bool onHandleProp(Node* node, Node* parent, const std::string& name, const PropValue& value,
                      LayoutReader* reader) override {
        if (name == "maxValue") {
            // Keeps the type that arrives here, so the test can compare it with the type the
            // loader had asked for.
            handled.push_back(value.type);
            return true;
        }
        return NodeLoader::onHandleProp(node, parent, name, value, reader);
    }
    mutable int asked = 0;
    std::vector<PropValue::Type> handled;

  private:
    PropValue::Type m_type;
};
}  // namespace

// Property types are kept per loader: the same loader reads a kept file
// without being asked again, and another loader (in the same library or
// another, also one made where a released one was) is always asked.
TEST_F(LayoutReaderTest, PropertyTypesAreKeptPerLoaderAndNoOtherLoaderReusesThem) {
    using T = PropValue::Type;
    files.addFile(
        "layout/kind.ccbi",
        R"(<layout><sequence name="in" duration="1" autoPlay="true"/>)"
        R"(<node class="CCNode" customClass="Kind" maxValue="7">)"
        R"(<track sequence="in" property="maxValue"><key time="0" value="7"/></track></node></layout>)");
    // Both the attribute and the track's keyframe take the loader's type.
    auto readWith = [&](NodeLoaderLibrary* with, KindLoader* loader, T expected, const std::string& step) {
        hook.setTypes.clear();
        loader->handled.clear();
        LayoutReader* r = LayoutReader::create(with);
        r->setLayoutDirectory("layout/");
        ASSERT_NE(nullptr, r->readNodeGraphFromFile("kind")) << step;
        // Exactly one value reached the loader, the attribute, with the type this loader names.
        EXPECT_EQ(std::vector<T>{expected}, loader->handled) << step;
        // The track's key at time 0 is set at once when the sequence starts by itself during the
        // read, and reaches the fixture's hook with its type.
        EXPECT_EQ(std::vector<T>{expected}, hook.setTypes) << step;
        EXPECT_TRUE(r->getReport().empty()) << step;
    };
    auto* integer = new KindLoader(T::Integer);
    library->registerNodeLoader("Kind", integer);
    readWith(library, integer, T::Integer, "first");
    // How often the reader asks on the first read is left open; what counts is that it asks at
    // least once, and not again on the second read.
    const int askedOnce = integer->asked;
    EXPECT_GT(askedOnce, 0);
    readWith(library, integer, T::Integer, "again");
    EXPECT_EQ(askedOnce, integer->asked);  // kept: not asked again
    // Another loader under the same name of the same library.
    auto* decimal = new KindLoader(T::Float);
    // Registering under a name that is taken replaces the loader there. The test still holds the
    // integer loader, so the new one cannot have been made at its address and the two are told
    // apart in any case.
    library->registerNodeLoader("Kind", decimal);
    readWith(library, decimal, T::Float, "replaced");
    // Another library with a loader of its own; then the first again.
    NodeLoaderLibrary* other = NodeLoaderLibrary::createDefault();
    auto* text = new KindLoader(T::String);
    other->registerNodeLoader("Kind", text);
    readWith(other, text, T::String, "other library");
    readWith(library, decimal, T::Float, "first library again");
    // Loaders made and released in turn, more of them than a node keeps:
    // each is asked, whatever address it gets.
    std::vector<uint64_t> serials;
    for (int round = 0; round < 10; ++round) {
        // The types alternate, so a type kept from the loader of the round before would be wrong
        // in each round.
        const T type = round % 2 == 0 ? T::Integer : T::String;
        auto* passing = new KindLoader(type);
        serials.push_back(passing->serial());
        other->registerNodeLoader("Kind", passing);
        readWith(other, passing, type, "round " + std::to_string(round));
        EXPECT_GT(passing->asked, 0) << round;
        // The library drops its reference here and the test drops the last one on the next line.
        other->unregisterNodeLoader("Kind");
        passing->release();  // freed: the next may be made at its address
    }
    std::sort(serials.begin(), serials.end());
    // In the sorted list two equal serials would stand side by side, so finding no such pair
    // proves that all ten differ. The serial thus tells loaders apart even where their addresses
    // are the same.
    EXPECT_EQ(serials.end(), std::adjacent_find(serials.begin(), serials.end()));
    readWith(library, decimal, T::Float, "after the rounds");
    integer->release();
    decimal->release();
    text->release();
}

// A keyframe list is shared, not copied: managers given the same list each
// run it, in time order, on their own nodes, and the list stays as it was.
TEST_F(LayoutReaderTest, SharedKeyframeListsRunInTimeOrderOnEachManagersOwnNodes) {
    // Only x varies; the text is built from the number and parsed as a point, the same way a
    // layout's keys are.
    auto keyframe = [](float time, float x) {
        Keyframe key;
        key.time = time;
        PropValue::parse(PropValue::Type::Point, std::to_string(x) + ",0", &key.value);
        return key;
    };
    // Given out of time order: the manager runs a sorted copy.
    const SharedKeyframes moving = std::make_shared<const std::vector<Keyframe>>(
        std::vector<Keyframe>{keyframe(1.0f, 10.0f), keyframe(0.0f, 0.0f)});
    const SharedKeyframes standing = std::make_shared<const std::vector<Keyframe>>(
        std::vector<Keyframe>{keyframe(0.0f, 5.0f), keyframe(1.0f, 5.0f)});
    struct Case {
        bool replaced;  // the moving list, then the standing one for the same property
        float x;
    };
    // The moving list is given to all three managers, and in the second it is replaced at once by
    // the standing one. The third then shows that neither the replacing nor the earlier use
    // changed the list that is shared.
    const Case cases[] = {{false, 10.0f}, {true, 5.0f}, {false, 10.0f}};
    std::vector<Node*> roots;
    for (const Case& c : cases) {
        Node* root = Node::create();
        AnimationManager* manager = AnimationManager::create();
        root->setUserObject(manager);
        manager->setRootNode(root);
        AnimationManager::Sequence sequence;
        sequence.id = 0;
        sequence.name = "in";
        sequence.duration = 1.0f;
        manager->addSequence(sequence);
        manager->addTrack(root, 0, "position", moving);
        if (c.replaced) {
            manager->addTrack(root, 0, "position", standing);
        }
        scene->addChild(root);
        manager->runAnimationsForSequenceNamed("in");
        roots.push_back(root);
    }
    m_director->advance(0.5);
    // Halfway between 0 and 10 the node should be near 5. Run in the order given, with the key of
    // time 1 first, the animation would not pass through there.
    EXPECT_NEAR(5.0f, roots[0]->getPosition().x, 1.0f);
    m_director->advance(0.6);
    for (size_t i = 0; i < roots.size(); ++i) {
        EXPECT_FLOAT_EQ(cases[i].x, roots[i]->getPosition().x) << i;
    }
    // The list is still in the order it was given, its first key at time 1, so the sorting was
    // done on a copy.
    EXPECT_FLOAT_EQ(1.0f, moving->front().time);
}

// A node's tracks added as one prepared set run exactly as the same tracks
// added one by one, each after reading its property's base value: the same
// spans, the same replaced lists, the same values put back by a sequence
// that does not animate them; also on a node that already has tracks.
TEST_F(LayoutReaderTest, APreparedTrackSetRunsAsItsTracksAddedOneByOne) {
    // The type is given once for the whole list. An empty list gives a list without keys and not a
    // null pointer, which the case with no keyframes depends on.
    auto keys = [](PropValue::Type type, std::vector<std::pair<float, const char*>> list) {
        std::vector<Keyframe> out;
        for (const auto& key : list) {
            Keyframe keyframe;
            keyframe.time = key.first;
            PropValue::parse(type, key.second, &keyframe.value);
            out.push_back(keyframe);
        }
        return std::make_shared<const std::vector<Keyframe>>(out);
    };
    using T = PropValue::Type;
    struct TrackList {
        int sequence;
        const char* property;
        SharedKeyframes keyframes;
    };
    // The list mixes what could go wrong when the tracks are added as a set: two sequences in
    // turn, keys out of order, a property given twice in one sequence, one that only the hook
    // knows and one without keys.
    const std::vector<TrackList> lists = {
        {1, "position", keys(T::Point, {{0.0f, "0,0"}, {1.0f, "40,20"}})},
        {0, "visible", keys(T::Bool, {{0.0f, "false"}})},
        {0, "position", keys(T::Point, {{0.0f, "10,10"}, {1.0f, "30,10"}})},
        {0, "rotation", keys(T::Float, {{1.0f, "90"}, {0.0f, "0"}})},      // out of time order
        {0, "visible", keys(T::Bool, {{0.0f, "true"}, {0.5f, "false"}})},  // replaces the first
        {1, "opacity", keys(T::Byte, {{0.0f, "0"}, {1.0f, "100"}})},
        {1, "mark", keys(T::String, {{0.0f, "a"}})},  // the hook's: no base value
        {0, "scale", keys(T::Scale, {})},             // empty: left out
    };
    struct Case {
        const char* name;
        bool earlier;  // the node has a track of its own first
    };
    const Case cases[] = {{"a node without tracks", false}, {"a node with a track", true}};
    for (const Case& c : cases) {
        Node* roots[2] = {nullptr, nullptr};
        Node* nodes[2] = {nullptr, nullptr};
        AnimationManager* managers[2] = {nullptr, nullptr};
        AnimationManager::TrackSet set;
        for (const TrackList& list : lists) {
            set.add(list.sequence, list.property, list.keyframes);
        }
        // Way 0 adds the tracks singly and way 1 adds them as a set; everything else is done alike
        // to two separate trees. The checks below compare the two nodes after each step.
        for (int way = 0; way < 2; ++way) {
            Node* root = Node::create();
            AnimationManager* manager = AnimationManager::create();
            root->setUserObject(manager);
            manager->setRootNode(root);
            for (int id = 0; id < 2; ++id) {
                AnimationManager::Sequence sequence;
                sequence.id = id;
                sequence.name = id == 0 ? "first" : "second";
                sequence.duration = 1.0f;
                manager->addSequence(sequence);
            }
            Node* node = Node::create();
            node->setPosition(Vec2(3, 4));
            node->setRotation(15.0f);
            node->setOpacity(200);
            root->addChild(node);
            if (c.earlier) {
                // Gives the second sequence a rotation, which it does not have in the list. This
                // decides the final rotation: the last key, 60, and not the base value.
                manager->addTrack(node, 1, "rotation", keys(T::Float, {{0.0f, "45"}, {1.0f, "60"}}));
            }
            if (way == 0) {
                for (const TrackList& list : lists) {
                    if (list.keyframes->empty()) {
                        continue;  // as the reader: no keyframes, no base value
                    }
                    PropValue base;
                    // The base value is read before the track is added and only for properties the
                    // engine can read. The hook's own property has none and gets just its track.
                    if (AnimationManager::readKnownProperty(node, list.property, &base)) {
                        manager->setBaseValue(node, list.property, base);
                    }
                    manager->addTrack(node, list.sequence, list.property, list.keyframes);
                }
            } else {
                manager->addTracks(node, set);
            }
            // The node is moved after its tracks were added. A base value that was read too late
            // would now be -7 and would come back later in place of 15.
            node->setPosition(Vec2(-7, -7));  // the bases were read before this
            node->setRotation(-7.0f);
            scene->addChild(root);
            roots[way] = root;
            nodes[way] = node;
            managers[way] = manager;
        }
        int step = 0;
        // Each sequence runs twice and follows the other, so each must put back what the other had
        // changed and it does not animate itself.
        for (const char* sequence : {"first", "second", "first", "second"}) {
            for (AnimationManager* manager : managers) {
                manager->runAnimationsForSequenceNamed(sequence);
            }
            // The first step of 0 compares the values set at the start, before any time has
            // passed. The steps add up to 1.85 s, beyond the second that each sequence lasts, so
            // the ends are compared too.
            for (double advance : {0.0, 0.25, 0.5, 1.1}) {
                m_director->advance(advance);
                const std::string at = std::string(c.name) + " step " + std::to_string(step++);
                EXPECT_EQ(nodes[0]->getPosition(), nodes[1]->getPosition()) << at;
                EXPECT_FLOAT_EQ(nodes[0]->getRotation(), nodes[1]->getRotation()) << at;
                EXPECT_EQ(nodes[0]->getOpacity(), nodes[1]->getOpacity()) << at;
                EXPECT_EQ(nodes[0]->isVisible(), nodes[1]->isVisible()) << at;
                EXPECT_EQ(nodes[0]->getScaleX(), nodes[1]->getScaleX()) << at;
            }
        }
        // The sequence without rotation put the value read at adding back;
        // the second one moved the node to its last key.
        EXPECT_EQ(Vec2(40, 20), nodes[1]->getPosition()) << c.name;
        // The second sequence ran last. Without a track of its own for the rotation it restores
        // the base value of 15; with the earlier track it ends on that track's last key, 60.
        EXPECT_FLOAT_EQ(c.earlier ? 60.0f : 15.0f, nodes[1]->getRotation()) << c.name;
        EXPECT_EQ(100, nodes[1]->getOpacity()) << c.name;
        // The trees leave the scene before the next case, so that their animations do not go on
        // running beside it.
        for (Node* root : roots) {
            root->removeFromParent();
        }
    }
}

namespace {
// What a caller sees of a label: its size, anchor, lines and picture.
void expectSameLabel(const LabelTTF& expected, const LabelTTF& actual, const std::string& name) {
    // Expected comes first and actual second, as in the checks inside. A failed ASSERT ends only
    // this helper and not the test that called it; it is there to keep the lines and images below
    // from being read where they do not exist.
    EXPECT_EQ(expected.getContentSize(), actual.getContentSize()) << name;
    EXPECT_EQ(expected.getAnchorPointInPoints(), actual.getAnchorPointInPoints()) << name;
    ASSERT_EQ(expected.getLineCount(), actual.getLineCount()) << name;
    for (size_t i = 0; i < expected.getLineCount(); ++i) {
        EXPECT_EQ(expected.getLines()[i].text, actual.getLines()[i].text) << name << " line " << i;
        EXPECT_EQ(expected.getLines()[i].origin, actual.getLines()[i].origin) << name << " line " << i;
        EXPECT_EQ(expected.getLines()[i].width, actual.getLines()[i].width) << name << " line " << i;
    }
    // Both labels have a picture or neither has one. After this it is enough to test one of the
    // two for null.
    ASSERT_EQ(expected.getTexture() == nullptr, actual.getTexture() == nullptr) << name;
    if (expected.getTexture() != nullptr) {
        const Image* a = expected.getTexture()->getImage();
        const Image* b = actual.getTexture()->getImage();
        ASSERT_NE(nullptr, a);
        ASSERT_NE(nullptr, b);
        EXPECT_EQ(a->getWidth(), b->getWidth()) << name;
        EXPECT_EQ(a->getHeight(), b->getHeight()) << name;
        // The lengths are compared first, because std::equal reads as many bytes from the second
        // picture as the first one has.
        EXPECT_TRUE(a->getDataLen() == b->getDataLen() &&
                    std::equal(a->getData(), a->getData() + a->getDataLen(), b->getData()))
            << name;
    }
    EXPECT_EQ(expected.getTextureRect().size, actual.getTextureRect().size) << name;
}
}  // namespace

// A label read from a layout lays out once its text properties are set; it
// must look exactly like one given the same properties one at a time, in the
// same order, whatever other properties come between them.
TEST_F(LayoutReaderTest, ALabelReadFromALayoutEqualsOneBuiltPropertyByProperty) {
    using Props = std::vector<std::pair<std::string, std::string>>;
    // Order is the point of these cases. A content size or an anchor means something different
    // before and after the text has been laid out, so the same properties appear in several
    // orders, and text properties are mixed with others.
    const std::vector<std::pair<std::string, Props>> cases = {
        {"usual",
         {{"string", "Gold 120"}, {"fontName", "HYb9gj.ttf"}, {"fontSize", "22"}, {"position", "210,220"}}},
        {"wrapped and aligned",
         {{"string", "a long line that wraps into a box"},
          {"fontSize", "14"},
          {"dimensions", "60,80"},
          {"horizontalAlignment", "2"},
          {"verticalAlignment", "1"}}},
        {"content size between", {{"string", "abc"}, {"contentSize", "90,40"}, {"fontSize", "30"}}},
        {"content size last", {{"string", "abc"}, {"fontSize", "30"}, {"contentSize", "90,40"}}},
        {"anchor between", {{"string", "abcd"}, {"anchorPoint", "1,1"}, {"fontSize", "18"}}},
        {"empty text", {{"string", ""}, {"fontSize", "18"}, {"dimensions", "50,0"}}},
        {"content size first", {{"contentSize", "90,40"}, {"string", "abc"}, {"fontSize", "30"}}},
        {"place and anchor first",
         {{"position", "5,6"}, {"anchorPoint", "0,1"}, {"string", "xy"}, {"fontSize", "16"}}},
        {"no text properties", {{"position", "5,6"}}},
    };
    for (const auto& [name, props] : cases) {
        std::string attributes;
        LabelTTF* byHand = LabelTTF::create();
        // One pass builds both sides: each property is added to the layout's attributes and set on
        // the label by hand, which keeps the two orders the same.
        for (const auto& [prop, text] : props) {
            attributes += " " + prop + "=\"" + text + "\"";
            PropValue value;
            value.text = text;
            if (prop == "string") {
                byHand->setString(text);
            } else if (prop == "fontName") {
                byHand->setFontName(text);
            } else if (prop == "fontSize") {
                byHand->setFontSize(std::stof(text));
            } else if (prop == "dimensions") {
                ASSERT_TRUE(PropValue::parse(PropValue::Type::Size, text, &value)) << name;
                byHand->setDimensions(value.asSize());
            } else if (prop == "horizontalAlignment") {
                // The layout gives the alignment as a number, which is cast to the enum here in
                // the same way for both directions.
                byHand->setHorizontalAlignment(static_cast<TextAlignment>(std::stoi(text)));
            } else if (prop == "verticalAlignment") {
                byHand->setVerticalAlignment(static_cast<VerticalTextAlignment>(std::stoi(text)));
            } else if (prop == "contentSize") {
                ASSERT_TRUE(PropValue::parse(PropValue::Type::Size, text, &value)) << name;
                byHand->setContentSize(value.asSize());
            } else if (prop == "anchorPoint") {
                ASSERT_TRUE(PropValue::parse(PropValue::Type::Point, text, &value)) << name;
                byHand->setAnchorPoint(value.asPoint());
            } else if (prop == "position") {
                ASSERT_TRUE(PropValue::parse(PropValue::Type::Point, text, &value)) << name;
                byHand->setPosition(value.asPoint());
            }
        }
        const std::string layout = "<layout><node class=\"CCNode\"><node class=\"CCLabelTTF\" tag=\"3\"" +
                                   attributes + "/></node></layout>";
        Node* root = reader()->readNodeGraphFromData(layout.data(), layout.size());
        ASSERT_NE(nullptr, root) << name;
        auto* read = dynamic_cast<LabelTTF*>(root->getChildByTag(3));
        ASSERT_NE(nullptr, read) << name;
        // The reader must let go of the label at the end. One that stayed held would not lay
        // itself out on later changes.
        EXPECT_FALSE(read->isLayoutHeld()) << name;
        EXPECT_EQ(byHand->getPosition(), read->getPosition()) << name;
        expectSameLabel(*byHand, *read, name);
    }
}

// A label whose layout is held still answers every query with the layout its
// properties give so far.
TEST_F(LayoutReaderTest, AQueryWhileALabelsLayoutIsHeldSeesTheLayoutSoFar) {
    LabelTTF* held = LabelTTF::create();
    LabelTTF* plain = LabelTTF::create();
    // From here on the label may put off its layout until it is asked for something, while the
    // plain one goes on as usual. The two get the same calls, so they can be compared at each
    // point.
    held->holdLayout();
    held->setString("two words");
    plain->setString("two words");
    // The query comes between two changes. It must give the size for the text so far, and the
    // layout made for it must not stick when the dimensions change on the next line.
    EXPECT_EQ(plain->getContentSize(), held->getContentSize());
    held->setDimensions(Size(40, 0));
    plain->setDimensions(Size(40, 0));
    ASSERT_EQ(plain->getLineCount(), held->getLineCount());
    EXPECT_EQ(plain->getLines()[1].origin, held->getLines()[1].origin);
    held->setFontSize(20);
    plain->setFontSize(20);
    held->setHorizontalAlignment(TextAlignment::RIGHT);
    plain->setHorizontalAlignment(TextAlignment::RIGHT);
    EXPECT_EQ(plain->getContentSize(), held->getContentSize());
    // The font size and the alignment were changed while the label was held; the release has to
    // bring the lines and the picture up to date with them.
    held->releaseLayout();
    EXPECT_FALSE(held->isLayoutHeld());
    expectSameLabel(*plain, *held, "released");
    held->setString("changed after");  // no longer held: laid out at once
    plain->setString("changed after");
    expectSameLabel(*plain, *held, "after release");
}

// A button read from a layout lays out once its properties are set; it must
// look exactly like one given the same properties one at a time, in the same
// order (the title, its label and the button's size and place).
TEST_F(LayoutReaderTest, AButtonReadFromALayoutEqualsOneBuiltPropertyByProperty) {
    struct Prop {
        // The type is kept as a name here, because a prop element states it in the text, unlike
        // the attributes of the label test.
        std::string name, type, value;
    };
    // The cases cover what moves a button's layout: a preferred size, a title longer than that, a
    // title for another state, and a content size set before or after the text properties. The
    // empty one compares two buttons with nothing set.
    const std::vector<std::pair<std::string, std::vector<Prop>>> cases = {
        {"row button",
         {{"position", "point", "470,105"},
          {"preferedSize", "size", "100,44"},
          {"title|1", "string", "use"}}},
        {"own size",
         {{"title|1", "string", "a longer title"},
          {"fontSize", "float", "26"},
          {"titleColor|1", "color", "10,20,30"},
          {"anchorPoint", "point", "0,0"}}},
        {"disabled",
         {{"title|3", "string", "off"}, {"title|1", "string", "on"}, {"isEnabled", "bool", "false"}}},
        {"content size between",
         {{"title|1", "string", "abc"}, {"contentSize", "size", "90,40"}, {"fontSize", "float", "30"}}},
        {"content size last", {{"title|1", "string", "abc"}, {"contentSize", "size", "90,40"}}},
        {"nothing set", {}},
    };
    for (const auto& [name, props] : cases) {
        std::string elements;
        ControlButton* byHand = ControlButton::create();
        for (const Prop& prop : props) {
            elements +=
                "<prop name=\"" + prop.name + "\" type=\"" + prop.type + "\" value=\"" + prop.value + "\"/>";
            PropValue::Type type;
            // The value is turned from text into its type by the same parser for the hand-built
            // button, so a difference below comes from the order of the layout and not from
            // reading the numbers.
            ASSERT_TRUE(PropValue::typeFromName(prop.type, &type)) << name;
            PropValue value;
            ASSERT_TRUE(PropValue::parse(type, prop.value, &value)) << name;
            // The part behind the bar names the state of the control: 1 is the normal state and 3
            // the disabled one.
            if (prop.name == "title|1") {
                byHand->setTitleForState(value.text, Control::STATE_NORMAL);
            } else if (prop.name == "title|3") {
                byHand->setTitleForState(value.text, Control::STATE_DISABLED);
            } else if (prop.name == "titleColor|1") {
                byHand->setTitleColorForState(value.asColor(), Control::STATE_NORMAL);
            } else if (prop.name == "fontSize") {
                // The font size is set on the title's label directly and not on the button, so the
                // button has to follow a change that was not made through it.
                byHand->getTitleLabel()->setFontSize(value.asFloat());
            } else if (prop.name == "preferedSize") {
                byHand->setPreferredSize(value.asSize());
            } else if (prop.name == "isEnabled") {
                byHand->setEnabled(value.asBool());
            } else if (prop.name == "contentSize") {
                byHand->setContentSize(value.asSize());
            } else if (prop.name == "anchorPoint") {
                byHand->setAnchorPoint(value.asPoint());
            } else if (prop.name == "position") {
                byHand->setPosition(value.asPoint());
            }
        }
        const std::string layout =
            "<layout><node class=\"CCNode\"><node class=\"CCControlButton\" tag=\"3\">" + elements +
            "</node></node></layout>";
        Node* root = reader()->readNodeGraphFromData(layout.data(), layout.size());
        ASSERT_NE(nullptr, root) << name;
        auto* read = dynamic_cast<ControlButton*>(root->getChildByTag(3));
        ASSERT_NE(nullptr, read) << name;
        EXPECT_FALSE(read->isLayoutHeld()) << name;
        // The button and its title are held separately, and the read must have released both.
        EXPECT_FALSE(read->getTitleLabel()->isLayoutHeld()) << name;
        EXPECT_EQ(byHand->getContentSize(), read->getContentSize()) << name;
        EXPECT_EQ(byHand->getAnchorPointInPoints(), read->getAnchorPointInPoints()) << name;
        EXPECT_EQ(byHand->getPosition(), read->getPosition()) << name;
        EXPECT_EQ(byHand->isEnabled(), read->isEnabled()) << name;
        EXPECT_EQ(byHand->getTitleLabel()->getString(), read->getTitleLabel()->getString()) << name;
        EXPECT_EQ(byHand->getTitleLabel()->getPosition(), read->getTitleLabel()->getPosition()) << name;
        EXPECT_EQ(byHand->getTitleLabel()->getColor(), read->getTitleLabel()->getColor()) << name;
        // The size and place checks above cover the button; this one goes on to the lines and
        // pixels of its title.
        expectSameLabel(*byHand->getTitleLabel(), *read->getTitleLabel(), name);
    }
}

// A held button answers its size with the layout its properties give so far.
TEST_F(LayoutReaderTest, AHeldButtonsSizeIsItsLayoutSoFar) {
    ControlButton* held = ControlButton::createHeld();
    ControlButton* plain = ControlButton::create();
    for (ControlButton* button : {held, plain}) {
        button->setTitleForState("title", Control::STATE_NORMAL);
    }
    EXPECT_EQ(plain->getContentSize(), held->getContentSize());
    // Asking for the size does not end the hold. The preferred size set next is therefore still
    // part of the held layout and takes effect with the release.
    EXPECT_TRUE(held->isLayoutHeld());
    for (ControlButton* button : {held, plain}) {
        button->setPreferredSize(Size(80, 30));
    }
    held->releaseLayout();
    EXPECT_EQ(plain->getContentSize(), held->getContentSize());
    // The title stands inside the button, so its place depends on the final size: it shows that
    // the release laid out the label as well as the frame around it.
    EXPECT_EQ(plain->getTitleLabel()->getPosition(), held->getTitleLabel()->getPosition());
    expectSameLabel(*plain->getTitleLabel(), *held->getTitleLabel(), "released");
}
