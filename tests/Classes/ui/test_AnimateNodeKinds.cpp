// The animation-node kinds and the ready-made action sequences, built from
// real layout files with the shell's kinds, services and tables, played on
// the virtual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ActionNode.h"
#include "AnimateActionManager.h"
#include "AnimateNodeKinds.h"
#include "BattleEndLayer.h"
#include "GuiManager.h"
#include "ReadyActions.h"
#include "ShellUiServices.h"
#include "TableCatalogue.h"
#include "animatebase.pb.h"
#include "channels_main.pb.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/SkewBy.h"
#include "engine/core/NotificationCenter.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/labels/LabelTTF.h"
#include "engine/nodes/Scene.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ScrollView.h"
#include "gameconfig.h"
#include "support/EngineTestFixture.h"
#include "support/PngFixture.h"
#include "support/TableLoad.h"
#include "support/TempDir.h"

namespace {

class ActionListener : public ActionNodeEventDelegate {
  public:
    // Keeps just the name; the list and loop flags are not looked at in these tests.
    void completedAnimationSequenceNamed(ActionNode*, const char* name, bool, bool) override {
        heard.push_back(name);
    }
    std::vector<std::string> heard;
};

// The battle-result panel, watched.
class WatchedBattleEnd : public BattleEndLayer {
  public:
    // The first reference goes to the pool, so a test that reads the counter after the registry
    // has dropped the panel must retain it.
    static WatchedBattleEnd* make() {
        auto* panel = new WatchedBattleEnd();
        panel->init();
        panel->autorelease();
        return panel;
    }
    // Replaces the real card detail, so the panel needs no content, and the counter tells whether
    // the callback reached it.
    void cardDetail() override { ++details; }
    int details = 0;
};

// The tests wait on these lengths: come is over after 0.3 seconds and idle, which starts by
// itself, after 0.5. A longer sequence would break the steps of 0.5 and 1.0 seconds used below.
const char* const kTimelines = R"(<layout>
  <sequence name="come" duration="0.3"/>
  <sequence name="idle" duration="0.5" autoPlay="true"/>
  <node class="CCNode" customClass="AnimateNode">
    <node class="CCNode" memberName="defaultNode"/>
  </node>
</layout>)";

// Works on a temporary folder on the search path and a running scene. Tables, game configuration
// and ready-made actions are process-wide, so a test sets what it needs itself and TearDown drops
// the singletons.
class AnimateKindsTest : public EngineTestFixture {
  protected:
    void SetUp() override {
        EngineTestFixture::SetUp();
        engine::FileUtils::getInstance()->addSearchPath(m_dir.path());
        app::installUiServices();
        m_manager = AnimateActionManager::instance();
        m_scene = engine::Scene::create();
        m_director->runWithScene(m_scene);
        // A pass with no time makes the scene the running one while the timelines' clock stands
        // still.
        m_director->mainLoop(0.0f);
    }
    // The singletons go before the pool is cleared, and the engine after it, so pooled objects are
    // destroyed while the engine is up. Dropping gameconfig and ActionManager keeps a channel or a
    // factor set by one test from reaching the next.
    void TearDown() override {
        app::releaseAnimateNodes();
        GuiManager::destroy();
        gameconfig::destroy();
        ActionManager::destroy();
        engine::AutoreleasePool::getCurrent()->clear();
        EngineTestFixture::TearDown();
    }
    // The parent folders are made from the name, so it may hold a path such as
    // images/particleStars.png. The stream closes at the end of the statement, so the file can be
    // read at once.
    void writeFile(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(std::filesystem::path(m_dir.path() + name).parent_path());
        std::ofstream(m_dir.path() + name) << text;
    }
    // Tests use the bare name both here and with the manager; the folder and the ending are added
    // on this side.
    void writeLayout(const std::string& name, const std::string& text) {
        writeFile("layout/" + name + ".ccbi", text);
    }
    void frame() { m_director->mainLoop(1.0f / 60.0f); }

    TempDir m_dir;
    AnimateActionManager* m_manager = nullptr;
    engine::Scene* m_scene = nullptr;
};

TEST_F(AnimateKindsTest, WrappingASecondNodeRemovesTheFirst) {
    writeLayout("timelines", kTimelines);
    AnimateNode* first = m_manager->createAnimateNode("timelines");
    AnimateNode* second = m_manager->createAnimateNode("timelines");
    // Wrapping switches the inner node's auto-removal off. Otherwise the first completed timeline
    // would take the inner node out and leave the wrapper empty.
    ActionNode* action = m_manager->createActionNode(first);
    ASSERT_NE(nullptr, action);
    EXPECT_EQ(first, action->getAniNode());
    EXPECT_FALSE(first->m_bAutoRemove) << "the wrapper keeps its inner node";
    // The wrapper holds one inner node at a time: the first loses its parent, the second gets
    // INNER_TAG, and the child count stays at 1.
    action->setAniNode(second);
    EXPECT_EQ(nullptr, first->getParent());
    EXPECT_EQ(second, action->getAniNode());
    EXPECT_EQ(ActionNode::INNER_TAG, second->getTag());
    EXPECT_EQ(1u, action->getChildrenCount());
    // The wrapper hands this setting on to its inner node and so undoes what wrapping switched
    // off.
    action->setAnimateAutoRemove(true);
    EXPECT_TRUE(second->m_bAutoRemove);
    // A null node and a missing file both end in null, not in a wrapper without an inner node.
    EXPECT_EQ(nullptr, ActionNode::createActionNode(nullptr));
    EXPECT_EQ(nullptr, m_manager->createActionNode("missing"));
}

TEST_F(AnimateKindsTest, RunLastActionRunsOnlyARememberedTimeline) {
    writeLayout("timelines", kTimelines);
    ActionNode* action = m_manager->createActionNode("timelines");
    ASSERT_NE(nullptr, action);
    m_scene->addChild(action);
    engine::AnimationManager* timelines = action->getAniNode()->getCCBAnimationManager();
    // One second is more than the 0.5 seconds of idle, so no timeline is running and a name found
    // later must come from the call under test.
    m_director->advance(1.0);  // the auto-play timeline is over
    ASSERT_EQ("", timelines->getRunningSequenceName());
    action->runLastAction(0.0f);
    EXPECT_EQ("", timelines->getRunningSequenceName()) << "nothing before any run";
    // An unknown name sets the remembered id to -1, and runLastAction takes that as nothing to
    // run.
    action->runAniAction("absent", 0.0f);
    EXPECT_EQ(-1, action->getLastSequenceId());
    action->runLastAction(0.0f);
    EXPECT_EQ("", timelines->getRunningSequenceName()) << "nothing after a missing name";
    // The timeline come is played to its end first, so finding it running again after
    // runLastAction shows a fresh start and not the old run.
    action->runAniAction("come", 0.0f);
    m_director->advance(1.0);
    action->runLastAction(0.0f);
    EXPECT_EQ("come", timelines->getRunningSequenceName());
    // Goes by the autoPlay mark in the file and not by the remembered timeline, so idle replaces
    // come.
    action->runAutoAnimate(0.0f);
    EXPECT_EQ("idle", timelines->getRunningSequenceName());
    EXPECT_FLOAT_EQ(0.5f, action->getDefaultRunTime());
    EXPECT_FLOAT_EQ(0.3f, action->getRunTimeByName("come"));
    EXPECT_TRUE(action->isAnimateSeqExist("come"));
}

TEST_F(AnimateKindsTest, TurnsAndBezierMoves) {
    writeLayout("timelines", kTimelines);
    ActionNode* action = m_manager->createActionNode("timelines");
    ASSERT_NE(nullptr, action);
    // Mode 2 turns the wrapper by 30 and its default node by -30, so the two cancel and the
    // content keeps its upright look while the wrapper points elsewhere.
    action->translationActionNode(2, 30.0f);
    EXPECT_FLOAT_EQ(30.0f, action->getRotation());
    EXPECT_FLOAT_EQ(-30.0f, action->getDefaultNode()->getRotation());
    // Mode 1 turns the wrapper alone; the default node keeps the -30 of the call before.
    action->translationActionNode(1, 45.0f);
    EXPECT_FLOAT_EQ(45.0f, action->getRotation());
    EXPECT_FLOAT_EQ(-30.0f, action->getDefaultNode()->getRotation());
    // Mode 3 is not known and changes nothing, so the wrapper stays at 45 and does not go to 90.
    action->translationActionNode(3, 90.0f);
    EXPECT_FLOAT_EQ(45.0f, action->getRotation());

    m_scene->addChild(action);
    bool called = false;
    // The move lasts 0.5 seconds and the test advances 0.6, so the end point must be met exactly
    // and the closing action must have run. The flag is captured by reference, so the move has to
    // be over before the test returns.
    action->runBezierTo(0.5f, engine::Vec2(100, 50), engine::Vec2(10, 40), engine::Vec2(90, 60),
                        engine::CallFunc::create([&called] { called = true; }));
    m_director->advance(0.6);
    EXPECT_EQ(engine::Vec2(100, 50), action->getPosition());
    EXPECT_TRUE(called);
}

TEST_F(AnimateKindsTest, OffTheStageTheWrapperNoLongerForwards) {
    writeLayout("timelines", kTimelines);
    ActionNode* action = m_manager->createActionNode("timelines");
    ASSERT_NE(nullptr, action);
    ActionListener listener;
    action->setEventDelegate(&listener);
    m_scene->addChild(action);
    action->runAniAction("come", 0.0f);
    m_director->advance(0.5);
    EXPECT_EQ(std::vector<std::string>{"come"}, listener.heard);
    // Holds the wrapper while it has no parent; once the scene holds it again the reference is
    // given back.
    action->retain();
    action->removeFromParentAndCleanup(false);
    m_scene->addChild(action);
    action->release();
    // The timeline plays again after the return, but the listener must not hear it: the list still
    // has the one entry from before the removal. Setting the listener once is therefore not enough
    // for a wrapper that leaves and comes back.
    action->runAniAction("come", 0.0f);
    m_director->advance(0.5);
    EXPECT_EQ(std::vector<std::string>{"come"}, listener.heard) << "the chain is cut for good";
    EXPECT_NE(nullptr, action->getParent()) << "the inner node stays (auto-removal off)";
}

TEST_F(AnimateKindsTest, NameAndAttachedData) {
    writeLayout("timelines", kTimelines);
    ActionNode* action = m_manager->createActionNode("timelines");
    ASSERT_NE(nullptr, action);
    EXPECT_EQ(nullptr, action->getActionDataByKey("hp"));
    action->setActionName("hit");
    action->setActionName(nullptr);
    EXPECT_EQ("hit", action->getActionName()) << "a null name is refused";
    engine::Node* first = engine::Node::create();
    engine::Node* second = engine::Node::create();
    action->setAciontData("hp", first);
    // One reference belongs to the pool and one to the data store, so 2 shows that the store
    // retains what it is given.
    EXPECT_EQ(2u, first->getReferenceCount());
    // The same key replaces the entry, and the store must give back its reference to the old
    // object: the count falls from 2 to 1.
    action->setAciontData("hp", second);
    EXPECT_EQ(1u, first->getReferenceCount()) << "a replaced object is released";
    EXPECT_EQ(second, action->getActionDataByKey("hp"));
    EXPECT_EQ(nullptr, action->getActionDataByKey("mp"));
}

TEST_F(AnimateKindsTest, LabelKindBindsItsLabelsAndAnswersByIndex) {
    writeLayout("labels", R"(<layout>
  <node class="CCNode" customClass="LabelAnimateNode">
    <node class="CCLabelBMFont" memberName="_LabelBMFont"/>
    <node class="CCLabelBMFont" memberName="_LabelBMFont1"/>
    <node class="CCLabelTTF" memberName="_LabelTTF" string="x"/>
  </node>
</layout>)");
    LabelAnimateNode* node = m_manager->createAniNode<LabelAnimateNode>("labels");
    ASSERT_NE(nullptr, node);
    ASSERT_NE(nullptr, node->getLabelBMFont(0));
    // The getter answers for index 0 alone, while the setter knows 0 and 1. Index 1 can therefore
    // be written but not read through the getter.
    EXPECT_EQ(nullptr, node->getLabelBMFont(1)) << "even with the second label bound";
    ASSERT_NE(nullptr, node->getLabelTTF(0));
    EXPECT_EQ(nullptr, node->getLabelTTF(1));
    node->setBMFontString("12", 0);
    node->setBMFontString("34", 1);
    // An index beyond the labels must be ignored, as must index 1 of the TTF setter below; the
    // strings are read back to show that no label took the value.
    node->setBMFontString("56", 2);
    node->setTTFString("78", 0);
    node->setTTFString("90", 1);
    EXPECT_EQ("12", node->getLabelBMFont(0)->getString());
    EXPECT_EQ("78", node->getLabelTTF(0)->getString());
    // The second label is fetched as a child, in file order, because the getter gives null for it.
    auto* second = dynamic_cast<engine::LabelBMFont*>(node->getChildren()[1]);
    ASSERT_NE(nullptr, second);
    EXPECT_EQ("34", second->getString()) << "index 2 touched nothing";

    // Here the file binds a sprite to a label member. The member must stay null and the mismatch
    // must be logged, not cast blindly.
    writeLayout("mislabelled", R"(<layout>
  <node class="CCNode" customClass="LabelAnimateNode">
    <node class="CCSprite" memberName="_LabelTTF"/>
  </node>
</layout>)");
    LabelAnimateNode* wrong = m_manager->createAniNode<LabelAnimateNode>("mislabelled");
    ASSERT_NE(nullptr, wrong);
    EXPECT_EQ(nullptr, wrong->getLabelTTF(0));
    EXPECT_TRUE(logged("onAssignCCBMemberVariable"));
}

TEST_F(AnimateKindsTest, ChannelNoticeShowsTheTitleAndTheTextTopFirst) {
    // Row 10000 is the one shown when the channel gives no row of its own; row 7 is there so that
    // a real match can be told from the fallback.
    ZovTest::loadTable(tbx::channels_main(), R"(
        datas { tbxid: 10000 id: 10000 name: "main" title: "公告" content: "第一行\n第二行\n第三行\n第四行" }
        datas { tbxid: 7 id: 7 name: "seven" title: "七" content: "短" })");
    writeLayout("notice", R"(<layout>
  <node class="CCNode" customClass="ActiveAnimateNode">
    <node class="CCNode" tag="4">
      <node class="CCLabelTTF" tag="1" string="?"/>
    </node>
    <node class="CCLayer" memberName="bkgLayer" contentSize="560,60"/>
  </node>
</layout>)");
    struct Case {
        const char* channel;
        const char* title;
    };
    // Just the plain 7 finds its row. The others fall back to 10000: no number, a number without a
    // row, digits followed by a letter, a number too large for 32 bits, and a negative one.
    for (const Case& c : {Case{"", "公告"}, Case{"0", "公告"}, Case{"7", "七"}, Case{"7x", "公告"},
                          Case{"99999999999", "公告"}, Case{"-7", "公告"}}) {
        // The channel has to be set before the node is created, because the title and text are
        // checked straight after the read.
        gameconfig::instance()->setChannelID(c.channel);
        AnimateNode* node = m_manager->createAniNode<ActiveAnimateNode>("notice");
        auto* notice = dynamic_cast<ActiveAnimateNode*>(node);
        ASSERT_NE(nullptr, notice);
        // The title label is found by tags, 4 and then 1, and not by a member name, so the layout
        // must keep this nesting.
        auto* title = dynamic_cast<engine::LabelTTF*>(notice->getChildByTag(4)->getChildByTag(1));
        EXPECT_EQ(c.title, title->getString()) << "channel " << c.channel;
        engine::ScrollView* scroll = notice->getScrollView();
        ASSERT_NE(nullptr, scroll);
        EXPECT_EQ(engine::ScrollView::VERTICAL, scroll->getDirection());
        // The view takes its size from bkgLayer in the layout, 560 by 60; the text below takes the
        // same width, so it wraps and scrolls in one direction.
        EXPECT_EQ(engine::Size(560, 60), scroll->getViewSize());
        ASSERT_EQ(1u, scroll->getContainer()->getChildrenCount());
        auto* text = dynamic_cast<engine::LabelTTF*>(scroll->getContainer()->getChildren()[0]);
        ASSERT_NE(nullptr, text);
        EXPECT_EQ(560.0f, text->getContentSize().width);
        EXPECT_EQ(560.0f, scroll->getContentSize().width);
        EXPECT_EQ(text->getContentSize().height, scroll->getContentSize().height);
        // An offset of view height minus text height brings the upper edges together. A text 100
        // high in the view of 60 gives -40; one 20 high gives 40, which puts a short text at the
        // top as well.
        EXPECT_FLOAT_EQ(60.0f - text->getContentSize().height, scroll->getContentOffset().y)
            << "the top shows first";
    }
    EXPECT_TRUE(m_manager->createAniNode<ActiveAnimateNode>("notice")->_isKindOf("AnimateNode"));
}

TEST_F(AnimateKindsTest, ShowPanelCallbackPostsAndReachesAnOpenBattleResult) {
    writeLayout("E_newcard", R"(<layout>
  <sequence name="reveal" duration="0.4" autoPlay="true">
    <callback time="0.2" selector="Key_ShowPanel" target="root"/>
  </sequence>
  <node class="CCNode" customClass="DurationAnimateNode"/>
</layout>)");
    int posted = 0;
    engine::Node* observer = engine::Node::create();
    // The notification centre calls back through this observer, so it is kept until
    // removeAllObservers has run.
    observer->retain();  // observes for the whole test
    engine::NotificationCenter::getInstance()->addObserver(observer, "show_panel",
                                                           [&posted](engine::Ref*) { ++posted; });
    WatchedBattleEnd* battleEnd = WatchedBattleEnd::make();
    battleEnd->retain();  // watched after the registry lets it go
    GuiManager::instance()->registerPanel("BattleEndLayer", battleEnd);

    AnimateNode* node = m_manager->createAniNode<DurationAnimateNode>("E_newcard");
    ASSERT_NE(nullptr, node);
    m_scene->addChild(node);
    // The callback at 0.2 seconds falls within this step, so one post and one call of cardDetail
    // are due.
    m_director->advance(0.5);
    EXPECT_EQ(1, posted);
    EXPECT_EQ(1, battleEnd->details);

    // With the panel out of the registry the callback must still post, but find no panel to tell.
    GuiManager::instance()->removePanel("BattleEndLayer");
    // This node is not added to the scene, so its timeline does not run and the count of 2 comes
    // from the direct call alone.
    auto* again =
        dynamic_cast<DurationAnimateNode*>(m_manager->createAniNode<DurationAnimateNode>("E_newcard"));
    again->showPanel();
    EXPECT_EQ(2, posted);
    EXPECT_EQ(1, battleEnd->details) << "no battle result open";
    // The callback writes to a local of this test through a reference, so it must be gone before
    // the test returns.
    engine::NotificationCenter::getInstance()->removeAllObservers(observer);
    observer->release();
    battleEnd->release();
}

TEST_F(AnimateKindsTest, BoneAnimationLoopsWave) {
    writeLayout("bone", R"(<layout>
  <sequence name="wave" duration="0.2"/>
  <node class="CCNode" customClass="AnimateNode"/>
</layout>)");
    AnimateNode* holder = m_manager->createAnimateNode("bone");
    ASSERT_NE(nullptr, holder);
    engine::AnimationManager* timelines = holder->getCCBAnimationManager();
    m_scene->addChild(holder);  // its timelines run as the file's root's actions
    BoneAnimation* bone = BoneAnimation::create();
    // The kind check goes by name: this class answers to its own name but not to AnimateNode.
    EXPECT_TRUE(bone->_isKindOf("BoneAnimation"));
    EXPECT_FALSE(bone->_isKindOf("AnimateNode"));
    bone->setAnimationManager(timelines);
    // A second call has to replace the delegate of the first, or one completion could start the
    // loop twice.
    bone->setAnimationManager(timelines);  // replaces the first delegate
    // Adding it to the scene is what starts wave; no timeline was asked for by the test.
    m_scene->addChild(bone);
    EXPECT_EQ("wave", timelines->getRunningSequenceName());
    // Three rounds of 0.2 seconds end at 0.6, so 0.7 lies inside the fourth. A timeline played
    // once would have stopped long before.
    m_director->advance(0.7);
    EXPECT_EQ("wave", timelines->getRunningSequenceName()) << "still waving after three rounds";
    EXPECT_EQ("wave", timelines->getLastCompletedSequenceName());
}

TEST_F(AnimateKindsTest, FrameContainerLoadsTheListAndPlaysTheNumberedFrames) {
    // The picture is 8 by 2 pixels and holds four frames of 2 by 2 side by side.
    writeFile("fx.png", fixturePng({"RRGGBBWW", "RRGGBBWW"}));
    std::string frames;
    for (int i = 0; i < 4; ++i) {
        // Frame i starts at x = 2 * i, so the frames have origins 0, 2, 4 and 6 and the origin
        // alone tells which one is shown.
        frames += "<key>fx/000" + std::to_string(i) + ".tga</key><dict><key>frame</key><string>{{" +
                  std::to_string(i * 2) + ",0},{2,2}}</string><key>offset</key><string>{0,0}</string>" +
                  "<key>rotated</key><false/><key>sourceSize</key><string>{2,2}</string></dict>";
    }
    writeFile("fx.plist",
              R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict><key>frames</key><dict>)" +
                  frames +
                  R"(</dict><key>metadata</key><dict><key>format</key><integer>2</integer>)"
                  R"(<key>textureFileName</key><string>fx.png</string></dict></dict></plist>)");
    AnimationContainer* container = AnimationContainer::createAniContainer();
    m_scene->addChild(container);
    // Three frames are asked for although the list holds four; the count given here, not the list,
    // limits the animation.
    container->addAnimationWithFrame("fx", 3, 0.1f);
    engine::Sprite* sprite = container->getSprite();
    ASSERT_NE(nullptr, sprite);
    // The container takes the size of a frame, not that of the whole picture.
    EXPECT_EQ(engine::Size(2, 2), container->getContentSize());
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    for (const char* name : {"fx/0000.tga", "fx/0001.tga", "fx/0002.tga"}) {
        EXPECT_NE(nullptr, cache->spriteFrameByName(name)) << name;
    }
    std::vector<float> origins;
    // Twelve steps of 0.05 seconds are 0.6 seconds, two rounds of three frames at 0.1 each, so
    // each frame should be sampled more than once and a fourth one would show.
    for (int i = 0; i < 12; ++i) {
        m_director->advance(0.05);
        origins.push_back(sprite->getTextureRect().origin.x);
    }
    for (float x : origins) {
        EXPECT_NE(6.0f, x) << "a fourth frame is never played";
    }
    // Together with the loop above these checks say that origins 0, 2 and 4 were shown and 6 was
    // not.
    EXPECT_NE(origins.end(), std::find(origins.begin(), origins.end(), 0.0f));
    EXPECT_NE(origins.end(), std::find(origins.begin(), origins.end(), 2.0f));
    EXPECT_NE(origins.end(), std::find(origins.begin(), origins.end(), 4.0f));
    // Another call changes the animation on the same sprite, so a pointer from getSprite stays
    // valid between calls.
    container->addAnimationWithFrame("fx", 2, 0.1f);
    EXPECT_EQ(sprite, container->getSprite()) << "one sprite for the container's life";
}

TEST_F(AnimateKindsTest, AContainersFrameFileNameMustStayInsideAndWhole) {
    // One picture and a frame list of one frame, under each file name below.
    writeFile("fx.png", fixturePng({"RRGG", "RRGG"}));
    // The key is the one part that varies. Each file lists a frame name of its own, so finding
    // that name in the cache tells which file was read.
    auto frameList = [](const std::string& frame) {
        return R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict><key>frames</key><dict>)"
               "<key>" +
               frame +
               "</key><dict><key>frame</key><string>{{0,0},{2,2}}</string><key>offset</key>"
               "<string>{0,0}</string><key>rotated</key><false/><key>sourceSize</key><string>{2,2}</string>"
               R"(</dict></dict><key>metadata</key><dict><key>format</key><integer>2</integer>)"
               R"(<key>textureFileName</key><string>fx.png</string></dict></dict></plist>)";
    };
    // Found from a second search folder by going up out of it.
    writeFile("up.plist", frameList("up/0000.tga"));
    // With inner/ on the search path, ../up points back to up.plist in the temporary folder. The
    // file really exists there, so a null result comes from the name being refused and not from a
    // missing file.
    std::filesystem::create_directories(m_dir.path() + "inner");
    engine::FileUtils::getInstance()->addSearchPath(m_dir.path() + "inner/");
    // What a 26-letter name becomes when "NAME.plist" is cut to 31 characters.
    const std::string letters = "abcdefghijklmnopqrstuvwxyz";
    // Twenty-six letters and the six characters of .plist make 32, one more than 31. A file under
    // the shortened name exists, so a silent cut would load it and the check would fail.
    writeFile(letters + ".plis", frameList("cut/0000.tga"));
    writeFile("ok.plist", frameList("ok/0000.tga"));

    struct Case {
        std::string name;
        const char* frame;  // a frame only that file lists
        bool loaded;
    };
    const Case cases[] = {
        {"../up", "up/0000.tga", false},
        {m_dir.path() + "ok", "ok/0000.tga", false},  // absolute
        {letters, "cut/0000.tga", false},
        {"ok", "ok/0000.tga", true},
    };
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    for (const Case& c : cases) {
        // Adds the file name to a failure message, since the checks are the same for each case.
        SCOPED_TRACE(c.name);
        AnimationContainer* container = AnimationContainer::createAniContainer();
        m_scene->addChild(container);
        container->addAnimationWithFrame(c.name.c_str(), 1, 0.1f);
        // A refused name must leave no trace on either side: no frames in the cache and no sprite
        // in the container. The last case shows that a plain name passes the same path.
        EXPECT_EQ(c.loaded, cache->spriteFrameByName(c.frame) != nullptr);
        EXPECT_EQ(c.loaded, container->getSprite() != nullptr);
    }
}

TEST_F(AnimateKindsTest, AnimateBaseRowsNameTheFilesAndStampTheId) {
    // A single row, 31, points to the layout written below; its other fields are filled with zero
    // because they play no part here.
    ZovTest::loadTable(tbx::animatebase(), R"(
        datas { tbxid: 31 animateID: 31 type: 0 fileName: "timelines" rotate: 0 category: 0 offsetX: 0 offsetY: 0
                moveType: 0 speed: 0 movetime: 0 moveOffsetX: 0 moveOffsetY: 0 shaketype: 0 shaketime: 0
                shakestrengX: 0 shakestrengY: 0 looptype: 0 loop: 0 intervaltime: 0 last: 0 })");
    writeLayout("timelines", kTimelines);
    ActionNode* action = m_manager->createActionNode(31);
    ASSERT_NE(nullptr, action);
    // The wrapper's way stamps the table id on the inner node; createAnimateNode with the same id
    // reads the same file but leaves the id at 0.
    EXPECT_EQ(31, action->getAniNode()->getAnimateID());
    AnimateNode* node = m_manager->createAnimateNode(31);
    ASSERT_NE(nullptr, node);
    EXPECT_EQ(0, node->getAnimateID());
    EXPECT_EQ(nullptr, m_manager->createAnimateNode(32)) << "a missing row names no file";
    // Row 31 exists, so this null does not come from a missing row: this getter does not build a
    // node from the table.
    EXPECT_EQ(nullptr, m_manager->getActionNode(31));
}

TEST_F(AnimateKindsTest, ReadyMadeLeanTakesTheFactorIntoAccount) {
    ActionManager* ready = ActionManager::instance();
    // The factor divides the time: 0.4 seconds at factor 1 and 0.2 at factor 2.
    for (unsigned factor : {1u, 2u}) {
        ready->setFactor(factor);
        engine::ActionInterval* lean = ready->getAttackEnymy();
        EXPECT_FLOAT_EQ(0.4f / factor, lean->getDuration()) << factor;
        engine::Node* unit = engine::Node::create();
        m_scene->addChild(unit);
        unit->runAction(lean);
        // This is half the duration for either factor, 0.2 or 0.1 seconds, where the lean is
        // greatest. The tolerance of 1 degree allows for the frame steps.
        m_director->advance(0.2 / factor);
        EXPECT_NEAR(-15.0f, unit->getSkewX(), 1.0f);
        EXPECT_NEAR(15.0f, unit->getSkewY(), 1.0f);
        // At most 0.2 seconds are left, so 0.3 finishes the action and the skew must be back at
        // exactly 0.
        m_director->advance(0.3);
        EXPECT_FLOAT_EQ(0.0f, unit->getSkewX()) << "and back";
    }
}

TEST_F(AnimateKindsTest, ReadyMadeActionsById) {
    ActionManager* ready = ActionManager::instance();
    // An id without an action gives null, so a caller has to check before running the result.
    EXPECT_EQ(nullptr, ready->getActionById(1));
    EXPECT_NE(nullptr, ready->getActionById(0));
    EXPECT_NE(nullptr, ready->getActionById(100));
    const engine::Size visible = m_director->getVisibleSize();
    struct Case {
        unsigned id;
        double wait;
        float height;
    };
    // The two ids differ in their wait and in how high they rise: 500 waits 0.5 seconds and goes
    // to the full height, 501 waits 1 second and goes to nine tenths. Both then move for 2
    // seconds, which gives 2.5 and 3.0 in all.
    for (const Case& c : {Case{500, 0.5, visible.height}, Case{501, 1.0, visible.height * 0.9f}}) {
        engine::ActionInterval* rise = ready->getActionById(c.id);
        ASSERT_NE(nullptr, rise);
        EXPECT_FLOAT_EQ(static_cast<float>(c.wait) + 2.0f, rise->getDuration());
        engine::Sprite* message = engine::Sprite::create();
        m_scene->addChild(message);
        message->runAction(rise);
        // Stops 0.05 seconds before the wait is over, so any movement seen here would have begun
        // too early.
        m_director->advance(c.wait - 0.05);
        EXPECT_EQ(engine::Vec2(0, 0), message->getPosition()) << "still waiting, id " << c.id;
        // For id 500 the clock reaches 0.45 + 2.2 = 2.65, past 2.5; for 501 it reaches 3.15, past
        // 3.0. Both have ended, centred across the screen and fully faded.
        m_director->advance(2.2);
        EXPECT_EQ(engine::Vec2(visible.width * 0.5f, c.height), message->getPosition());
        EXPECT_EQ(0, message->getOpacity());
    }
    engine::Node* popped = engine::Node::create();
    // The action takes the node out of the scene at its end, and the scene's reference goes with
    // it; this one keeps the parent check below valid.
    popped->retain();  // watched after it leaves
    m_scene->addChild(popped);
    popped->runAction(ready->ShowPopedValue());
    m_director->advance(0.5);
    EXPECT_EQ(nullptr, popped->getParent());
    popped->release();
}

TEST_F(AnimateKindsTest, StarBurstNeedsItsPicture) {
    // Without the picture there is no burst at all, and the result is null instead of an empty
    // system. The file is written after this call, so the second call must look for it again.
    EXPECT_EQ(nullptr, ActionManager::instance()->getOpSuccessAnimation());
    writeFile("images/particleStars.png", fixturePng({"WW", "WW"}));
    engine::ParticleSystemQuad* stars = ActionManager::instance()->getOpSuccessAnimation();
    ASSERT_NE(nullptr, stars);
    EXPECT_EQ(100u, stars->getTotalParticles());
    EXPECT_FLOAT_EQ(300.0f, stars->getSpeed());
    EXPECT_FLOAT_EQ(1.0f, stars->getDuration());
    EXPECT_EQ(50, stars->getZOrder());
    // The burst takes itself out of its parent when it ends, so a caller adds it and need not
    // remove it.
    EXPECT_TRUE(stars->isAutoRemoveOnFinish());
}

}  // namespace
