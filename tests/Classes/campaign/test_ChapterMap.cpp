// The chapter map read from a real tile-map file over the real table store
// and dungeon store, with the hand-written building, sword and star layouts:
// where the backgrounds, buildings, stage nodes and dots go, the drag and the
// glide, centring on a stage, a map that cannot be read, and the animations
// after a battle (a new chapter, stars and a new stage, a cleared chapter)
// with the Lua events they raise.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <lua.hpp>
#include <map>
#include <string>
#include <vector>

#include "AnimateNode.h"
#include "BattleTogether.h"
#include "CopyMainFun.h"
#include "CopySceneCell.h"
#include "CopySceneLayer.h"
#include "DataPool.h"
#include "EnterBattleTips.h"
#include "GamePassInfo.h"
#include "GuiManager.h"
#include "MapPass.h"
#include "ShellUiServices.h"
#include "StarRewardLayer.h"
#include "TableCatalogue.h"
#include "TopUILayerBase.h"
#include "copy.pb.h"
#include "engine/core/EngineLog.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/input/Touch.h"
#include "engine/labels/LabelTTF.h"
#include "engine/layout/AnimationManager.h"
#include "engine/lua/LuaEngine.h"
#include "engine/nodes/Scene.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteBatchNode.h"
#include "engine/textures/Image.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "mapcopydata.pb.h"
#include "mapdata.pb.h"
#include "support/EngineTestFixture.h"
#include "support/FrameSheet.h"
#include "support/TableLoad.h"
#include "support/TempDir.h"

namespace {

// 640 x 1500 pixels; file y = 1500 - the map's y. Backgrounds by gids 1-6
// with a gid 8 whose frame is missing between them; stages 101-104 (gid 7,
// a 100 x 80 house); the lines 101-102 and 102-103.
const char* const kChapterMap = R"(<?xml version="1.0" encoding="UTF-8"?>
<map orientation="orthogonal" width="20" height="50" tilewidth="32" tileheight="30">
 <tileset firstgid="1" name="chapter" tilewidth="32" tileheight="30">
  <tile id="0"><properties><property name="picture" value="bg_1"/></properties></tile>
  <tile id="1"><properties><property name="picture" value="bg_2"/></properties></tile>
  <tile id="2"><properties><property name="picture" value="bg_3"/></properties></tile>
  <tile id="3"><properties><property name="picture" value="bg_4"/></properties></tile>
  <tile id="4"><properties><property name="picture" value="bg_5"/></properties></tile>
  <tile id="5"><properties><property name="picture" value="bg_6"/></properties></tile>
  <tile id="6"><properties><property name="picture" value="house"/></properties></tile>
  <tile id="7"><properties><property name="picture" value="nowhere"/></properties></tile>
 </tileset>
 <objectgroup name="map">
  <object gid="1" x="0" y="1500"/>
  <object gid="8" x="5" y="900"/>
  <object gid="2" x="10" y="700"/>
  <object gid="3" x="20" y="600"/>
  <object gid="4" x="30" y="500"/>
  <object gid="5" x="40" y="400"/>
  <object gid="6" x="50" y="300"/>
 </objectgroup>
 <objectgroup name="level">
  <object name="101" gid="7" x="100" y="1300"/>
  <object name="102" gid="7" x="300" y="600"/>
  <object name="103" gid="7" x="200" y="100"/>
  <object name="104" gid="7" x="400" y="400"/>
  <object name="101" gid="7" x="9" y="9"/>
 </objectgroup>
 <objectgroup name="line">
  <properties><property name="line_an" value="dot_dim.png"/><property name="line_liang" value="dot_lit.png"/></properties>
  <object name="101-102" x="100" y="700"><polyline points="0,0 20,30 40,60"/></object>
  <object name="102-103" x="300" y="550"><polyline points="0,0 -20,100"/></object>
 </objectgroup>
</map>
)";

// The player's settings as the shell keeps them: which chapters were shown.
struct RememberingSettings : GamePassListener {
    // Reading a key that was not stored inserts and returns 0, so an unknown chapter counts as not
    // yet shown. The map belongs to the fixture and survives GamePassInfo::destroy(), so a test
    // that wants a first showing must clear it as well.
    std::map<std::string, uint32_t> values;
    uint32_t getStoredValue(const std::string& key) override { return values[key]; }
    void setStoredValue(const std::string& key, uint32_t value) override { values[key] = value; }
};

class ChapterMapTest : public EngineTestFixture {
  protected:
    // The settings listener goes in before the store is made, because the store remembers through
    // it which chapters were shown.
    void SetUp() override {
        EngineTestFixture::SetUp();
        setGamePassListener(&_settings);
        engine::FileUtils::getInstance()->addSearchPath(ZOV_GENERATED_ASSETS);
        // The table rows name the map without a folder, while the file is written under tmx/ in a
        // temporary folder on the search path, so the lookup has to add tmx/ itself.
        _dir.write("tmx/chapter101.tmx", kChapterMap);
        engine::FileUtils::getInstance()->addSearchPath(_dir.path());
        app::installUiServices();
        app::installAnimateNodes();
        ZovTest::loadTable(tbx::mapdata(), R"(
            datas { tbxid: 101 id: 101 name: "一" pre_id: 0 }
            datas { tbxid: 102 id: 102 name: "二" pre_id: 101 }
            datas { tbxid: 103 id: 103 name: "三" pre_id: 102 }
            datas { tbxid: 104 id: 104 name: "四" pre_id: 103 }
        )");
        // Row 101 is the readable map. Row 102 climbs out of the folder with ".." and row 103
        // names a file that is not written; both have an empty stage list and serve the test of
        // maps that show no groups.
        ZovTest::loadTable(tbx::mapcopydata(), R"(
            datas { tbxid: 101 id: 101 Type: 1 tmx: "chapter101.tmx" areaId: "[101,102,103,104]" }
            datas { tbxid: 102 id: 102 Type: 1 tmx: "../chapter101.tmx" areaId: "[]" }
            datas { tbxid: 103 id: 103 Type: 1 tmx: "gone.tmx" areaId: "[]" }
        )");
        GamePassInfo::destroy();
        GamePassInfo* store = GamePassInfo::instance();
        // 101 has three stars and 102 is open with none, so the player stands at 102. Nothing is
        // pending and the chapter is marked as shown, so a plain showing starts without the
        // build-up or star animations. Tests that want those destroy the store and fill it anew.
        store->addToUnlocData(101, 3, false);
        store->addToUnlocData(102, 0, false);
        store->setChapterPlay(101);
        // The tile properties give a picture without its extension, so the frames are cached with
        // ".png" added. No frame is made for "nowhere", the picture of gid 8.
        for (const char* name : {"bg_1", "bg_2", "bg_3", "bg_4", "bg_5", "bg_6"}) {
            frame(std::string(name) + ".png", engine::Size(640, 751));
        }
        frame("house.png", engine::Size(100, 80));
        frame("dot_dim.png", engine::Size(8, 8));
        frame("dot_lit.png", engine::Size(8, 8));
        _scene = engine::Scene::create();
        _scene->retain();
        engine::Director::getInstance()->runWithScene(_scene);
        // The flying stars cross the top layer.
        if (engine::Node* top = GuiManager::instance()->getTopUILayer()) {
            if (top->getParent() == nullptr) {
                _scene->addChild(top);
            }
        }
        engine::Director::getInstance()->mainLoop(0.0f);
    }
    void TearDown() override {
        // The debug switch is global, so it is turned off here too, in case a test ended before
        // doing so itself.
        engine::EngineLog::setDebugEnabled(false);
        _scene->removeAllChildrenWithCleanup(true);
        _scene->release();
        GamePassInfo::destroy();
        ZovTest::loadTable(tbx::mapdata(), "");
        ZovTest::loadTable(tbx::mapcopydata(), "");
        GuiManager::destroy();
        // The listener points at `_settings`, which dies with the fixture, so the pointer must not
        // outlive this call.
        setGamePassListener(nullptr);
        EngineTestFixture::TearDown();
    }
    // The texture is a white 2 x 2 square, but the frame's original size is `size`, so a picture
    // measures 100 x 80 without any such image on disk.
    static engine::SpriteFrame* frame(const std::string& name, const engine::Size& size) {
        auto* image = new engine::Image();
        const unsigned char rgba[16] = {255, 255, 255, 255, 255, 255, 255, 255,
                                        255, 255, 255, 255, 255, 255, 255, 255};
        image->initWithRawData(rgba, 2, 2);
        engine::Texture2D* texture = engine::Texture2D::createWithImage(image);
        // The texture has been made from the pixels, so the reference held since `new` is given up
        // here.
        image->release();
        engine::SpriteFrame* made =
            engine::SpriteFrame::create(texture, engine::Rect(0, 0, 2, 2), false, engine::Vec2(0, 0), size);
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(made, name);
        return made;
    }
    // The layer joins the scene before the chapter is shown, so that its animations run with the
    // scene's frames from the start.
    CopySceneLayer* shown(int chapter) {
        CopySceneLayer* layer = CopySceneLayer::create();
        _scene->addChild(layer);
        layer->showCopyLayer(chapter, false);
        return layer;
    }
    // The content's y runs from 0, with the map's bottom in view, down to 865 - 1500 = -635, with
    // its top in view. The scroll tests compare against these two ends.
    static float contentY(CopySceneLayer* layer) { return layer->getContentLayer()->getPosition().y; }
    // In the tests below, 32 is the mode while an animation holds back the touches and 2 the mode
    // once they are free again.
    static uint32_t lockMode() { return GuiManager::instance()->getTopUILayer()->getEventLockMode(); }
    // The scripts' globals of the chapter map's two events, recording their calls.
    static void recordLuaEvents() {
        // The calls are strung together in one global string, such as "enterStoryMap(101,1)", so a
        // single comparison checks name, arguments, order and count. The chunk also empties the
        // string, so it has to run before the showing that is to be recorded.
        ASSERT_EQ(0, engine::LuaEngine::getInstance()->executeString(R"lua(
            events = ""
            local function record(name, ...)
                events = events .. name .. "(" .. table.concat({...}, ",") .. ")"
            end
            function enterStoryMap(...) record("enterStoryMap", ...) end
            function mapFirstTimeUnLock(...) record("mapFirstTimeUnLock", ...) end
        )lua"));
    }
    static std::string luaEvents() {
        lua_State* L = engine::LuaEngine::getInstance()->getLuaState();
        lua_getglobal(L, "events");
        // The text is copied into the std::string before the pop, since Lua may free its own copy
        // afterwards. The pop leaves the stack as it was found.
        std::string text = lua_isstring(L, -1) ? lua_tostring(L, -1) : "(none)";
        lua_pop(L, 1);
        return text;
    }
    static bool lit(CopySceneLayer* layer, uint32_t tag) {
        // The dots are children of the batch under the tags that getPathLines() lists. A missing
        // dot counts as unlit.
        auto* dot = dynamic_cast<engine::Sprite*>(layer->getDotsBatch()->getChildByTag(int(tag)));
        return dot != nullptr &&
               dot->isFrameDisplayed(engine::SpriteFrameCache::getInstance()->findSpriteFrame("dot_lit.png"));
    }
    // Frames of 1/100 s until `done` holds (at most `limit` seconds); the time taken.
    template <class Done>
    static float runUntil(Done done, float limit) {
        // `done` is asked before each frame, so a condition that already holds costs no time.
        // Reaching the limit is not reported as a failure, so the caller has to check the
        // condition again. With a `done` that stays false, this simply runs the given time.
        float now = 0.0f;
        while (!done() && now < limit) {
            engine::Director::getInstance()->mainLoop(0.01f);
            now += 0.01f;
        }
        return now;
    }

    RememberingSettings _settings;
    TempDir _dir;
    engine::Scene* _scene = nullptr;
};

TEST_F(ChapterMapTest, LoadsBackgroundsBuildingsStageNodesAndDotsFromTheTileMap) {
    CopySceneLayer* layer = shown(101);
    engine::Layer* content = layer->getContentLayer();
    ASSERT_NE(nullptr, content);
    // The pieces by x, which grows in file order.
    std::map<float, engine::Node*> pieces;
    // The two inner layers are no background pieces and are left out. Keying by x puts the pieces
    // back into file order, whatever order the children are kept in; this works because the x
    // values 0, 10, 20, 30, 40 and 50 all differ.
    for (engine::Node* child : content->getChildren()) {
        if (child != layer->getDotsBatch() && child != layer->getBuildingsLayer()) {
            pieces.emplace(child->getPosition().x, child);
        }
    }
    std::vector<int> zs;
    std::vector<engine::Vec2> places;
    for (const auto& piece : pieces) {
        zs.push_back(piece.second->getZOrder());
        places.push_back(piece.second->getPosition());
    }
    // The z order starts at 5 and falls by one per piece but not below 1, so the fifth and sixth
    // share 1. Had the gid without a frame used up a step, the list would read 5, 3, 2, 1, 1, 1.
    EXPECT_EQ((std::vector<int>{5, 4, 3, 2, 1, 1}), zs) << "the missing frame takes no z order";
    ASSERT_EQ(6u, places.size());
    EXPECT_EQ(engine::Vec2(0, 0), places[0]) << "y 0 stays 0";
    // The file's 700 turns into 1500 - 700 = 800, yet the piece is put at 749. Together with the
    // frame's height of 751 that makes 1500, the map's height.
    EXPECT_EQ(engine::Vec2(10, 749), places[1]) << "any y above 0 is 749";
    EXPECT_EQ(CopySceneLayer::kBuildingsZ, layer->getBuildingsLayer()->getZOrder());
    EXPECT_EQ(CopySceneLayer::kDotsZ, layer->getDotsBatch()->getZOrder());

    struct Stage {
        int id;
        float x, y;
    };
    // The y values are 1500 minus those in the file: 1300 gives 200 for stage 101, and 100 gives
    // 1400 for stage 103.
    for (const Stage& s :
         {Stage{101, 100, 200}, Stage{102, 300, 900}, Stage{103, 200, 1400}, Stage{104, 400, 1100}}) {
        SCOPED_TRACE(s.id);
        engine::Node* building = layer->getBuildingsLayer()->getChildByTag(s.id);
        ASSERT_NE(nullptr, building);
        // Half of the 100 x 80 picture is added to the object's position, so 101 stands at (150,
        // 240). The cell's own offset of (-50, -40) takes the same half off again.
        EXPECT_EQ(engine::Vec2(s.x + 50, s.y + 40), building->getPosition());
        CopySceneCell* cell = layer->getCopySceneCell(s.id);
        ASSERT_NE(nullptr, cell);
        EXPECT_EQ(engine::Vec2(-50, -40), cell->getPosition());
        EXPECT_EQ(engine::Size(100, 80), cell->getContentSize());
        EXPECT_TRUE(cell->isVisible());
        EXPECT_EQ(s.id, cell->getStage());
    }
    // The fifth child comes from the second object named 101 at the end of the group. It builds as
    // well, but the lookup by tag above finds the first one at (150, 240).
    EXPECT_EQ(5u, layer->getBuildingsLayer()->getChildrenCount()) << "every stage object builds";
    EXPECT_EQ(layer->getCopySceneCell(101)->getHitImage(), layer->getCopySceneCell(104)->getHitImage())
        << "one hit image per picture";
    // Centring puts the stage at half the view's height: 865 / 2 - 200 = 232.5, which is above the
    // upper bound and becomes 0. Had the second 101, at y 1500 - 9 = 1491, replaced the first, the
    // result would be the lower bound of -635.
    layer->scrollToPassMid(101, 0);
    EXPECT_FLOAT_EQ(232.5f > 0 ? 0.0f : 232.5f, contentY(layer)) << "the first object's position is kept";

    const auto& lines = layer->getPathLines();
    ASSERT_EQ(1u, lines.count("101-102"));
    // A dot's tag is its y times 1000 plus its x. The line starts at (100, 800), and its points
    // count downwards in the file, so the second point, (20, 30), gives x 120 and y 770, hence
    // 770120. The third, (40, 60), gives 740140.
    EXPECT_EQ((std::vector<uint32_t>{800100, 770120, 740140}), lines.at("101-102"));
    engine::Node* dot = layer->getDotsBatch()->getChildByTag(770120);
    ASSERT_NE(nullptr, dot);
    EXPECT_EQ(engine::Vec2(120, 770), dot->getPosition()) << "object (100, 800) with point (20, 30)";
    EXPECT_EQ(5u, layer->getDotsBatch()->getChildrenCount());

    EXPECT_TRUE(layer->isClipOn());
    EXPECT_EQ(engine::Size(640, 865), layer->getClipSize());
    EXPECT_EQ(engine::Size(640, 865), layer->getContentSize());
    // Showing a chapter also records it as the last one selected.
    EXPECT_EQ(101u, GamePassInfo::instance()->getLastSelectChapter());
}

// Background pieces whose sheet is in the frame index but not loaded yet are
// loaded through it: every piece is built, as with the frames cached before.
TEST_F(ChapterMapTest, BackgroundsNotYetLoadedComeThroughTheFrameIndex) {
    const std::vector<std::string> names = {"bg_1.png", "bg_2.png", "bg_3.png",
                                            "bg_4.png", "bg_5.png", "bg_6.png"};
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    // SetUp has cached these frames; without the removal the showing would find them and not turn
    // to the index.
    for (const std::string& name : names) {
        cache->removeSpriteFrameByName(name);
    }
    // The sheet lies at the path the hook gives for the six names. The picture of gid 8 is not
    // indexed, so it finds no frame this way either.
    _dir.write("images/chapterbg.plist", frameSheetList("chapterbg.png", names));
    _dir.write("images/chapterbg.png", frameSheetPng(names.size()));
    IndexedDiskHook hook;
    for (const std::string& name : names) {
        hook.index(name, "images/chapterbg.plist");
    }
    engine::FileUtils* files = engine::FileUtils::getInstance();
    engine::ResourceHook* before = files->getResourceHook();
    files->setResourceHook(&hook);
    CopySceneLayer* layer = shown(101);
    // The hook is a local object, so the one before it must be back in place before the test
    // returns.
    files->setResourceHook(before);

    size_t pieces = 0;
    for (engine::Node* child : layer->getContentLayer()->getChildren()) {
        pieces += child != layer->getDotsBatch() && child != layer->getBuildingsLayer() ? 1 : 0;
    }
    EXPECT_EQ(6u, pieces) << "the gid without a frame anywhere still builds nothing";
    EXPECT_TRUE(cache->isLoaded("images/chapterbg.plist"));
}

// The showing's own debug lines, in order: each background piece drawn, each
// path line's name and place, and each of its points, in printf's "%f" form;
// none while debug lines are off (as they are by default).
TEST_F(ChapterMapTest, AShowingLogsItsPiecesLinesAndPointsAsDebugLines) {
    // Picks the showing's own lines out of whatever else is logged. rfind with position 0 tests
    // for a prefix; the points have none, so a leading digit or minus sign marks them. The cast is
    // needed because isdigit is undefined for negative char values.
    const auto coordinatesOf = [](const std::vector<std::string>& log) {
        std::vector<std::string> coordinates;
        for (const std::string& line : log) {
            if (line.rfind("Bkg ", 0) == 0 || line.rfind("name:", 0) == 0 ||
                (!line.empty() && (std::isdigit(static_cast<unsigned char>(line[0])) || line[0] == '-'))) {
                coordinates.push_back(line);
            }
        }
        return coordinates;
    };
    ASSERT_FALSE(engine::EngineLog::isDebugEnabled()) << "off by default";
    // Drops what SetUp may have logged, so that the lines compared come from this showing.
    m_log.clear();
    shown(101);
    EXPECT_EQ(std::vector<std::string>(), coordinatesOf(m_log));

    engine::EngineLog::setDebugEnabled(true);
    m_log.clear();
    shown(101);
    engine::EngineLog::setDebugEnabled(false);
    const std::vector<std::string> coordinates = coordinatesOf(m_log);
    // The pieces are logged where they were put, at y 749, and the lines with their y turned over:
    // 1500 - 700 = 800 and 1500 - 550 = 950. The points keep the file's downward y, so (20, 30)
    // appears unchanged. The piece without a frame logs nothing.
    const std::vector<std::string> expected = {"Bkg x:0.000000 y:0.000000",
                                               "Bkg x:10.000000 y:749.000000",
                                               "Bkg x:20.000000 y:749.000000",
                                               "Bkg x:30.000000 y:749.000000",
                                               "Bkg x:40.000000 y:749.000000",
                                               "Bkg x:50.000000 y:749.000000",
                                               "name:101-102 100.000000 800.000000",
                                               "0.000000 0.000000",
                                               "20.000000 30.000000",
                                               "40.000000 60.000000",
                                               "name:102-103 300.000000 950.000000",
                                               "0.000000 0.000000",
                                               "-20.000000 100.000000"};
    EXPECT_EQ(expected, coordinates);
}

TEST_F(ChapterMapTest, TheLinesBetweenOpenStagesAreLit) {
    CopySceneLayer* layer = shown(101);
    auto* lit = engine::SpriteFrameCache::getInstance()->findSpriteFrame("dot_lit.png");
    for (uint32_t tag : layer->getPathLines().at("101-102")) {
        auto* dot = dynamic_cast<engine::Sprite*>(layer->getDotsBatch()->getChildByTag(int(tag)));
        ASSERT_NE(nullptr, dot);
        EXPECT_TRUE(dot->isFrameDisplayed(lit)) << "101 and 102 are open, 102 is no new stage";
    }
    for (uint32_t tag : layer->getPathLines().at("102-103")) {
        auto* dot = dynamic_cast<engine::Sprite*>(layer->getDotsBatch()->getChildByTag(int(tag)));
        ASSERT_NE(nullptr, dot);
        // The expected colour is read from the store's answer for 103 instead of being fixed, so
        // the check ties the line to the stage it leads to.
        EXPECT_EQ(GamePassInfo::instance()->getPassInfoWithId(103).isOpen, dot->isFrameDisplayed(lit))
            << "lit exactly when 103 is open";
    }
    CopySceneCell* first = layer->getCopySceneCell(101);
    ASSERT_NE(nullptr, first->getStarNode());
    EXPECT_TRUE(first->getStarNode()->isVisible());
}

TEST_F(ChapterMapTest, DraggingStopsAtTheMapsEndsAndTheGlideSlowsByAFifth) {
    CopySceneLayer* layer = shown(101);
    engine::Touch* touch = engine::Touch::create(1, engine::Vec2(300, 100));
    ASSERT_TRUE(layer->ccTouchBegan(touch));
    // Going from y 100 to 2100 would lift the content by 2000, but it is held at 0. The way back
    // would take it to -2000, and it is held at 865 - 1500 = -635.
    touch->moveTo(engine::Vec2(300, 2100));
    layer->ccTouchMoved(touch);
    EXPECT_FLOAT_EQ(0.0f, contentY(layer)) << "dragging up 2000";
    touch->moveTo(engine::Vec2(300, 100));
    layer->ccTouchMoved(touch);
    EXPECT_FLOAT_EQ(-635.0f, contentY(layer)) << "dragging down 2000";
    layer->ccTouchEnded(touch);

    // Gives the glide a known start away from both ends: 432.5 - 900 = -467.5, where 432.5 is half
    // the view's height.
    layer->scrollToPassMid(102, 0);
    ASSERT_FLOAT_EQ(-467.5f, contentY(layer));
    touch = engine::Touch::create(2, engine::Vec2(300, 100));
    layer->ccTouchBegan(touch);
    touch->moveTo(engine::Vec2(300, 140));
    layer->ccTouchMoved(touch);
    layer->ccTouchEnded(touch);
    // The drag of 40 pixels from -467.5.
    float want = -427.5f;
    EXPECT_FLOAT_EQ(want, contentY(layer));
    float step = 40.0f;
    // After the release the last drag step carries on. The first frame still moves the full 40,
    // and a step then keeps 95 percent of the one before: 40, 38, 36.1. The content passes -387.5,
    // -349.5 and about -313.4.
    for (int frame = 0; frame < 3; ++frame) {
        engine::Director::getInstance()->mainLoop(1.0f / 60.0f);
        want += step;
        step *= 0.95f;
        EXPECT_NEAR(want, contentY(layer), 0.01f) << "frame " << frame;
    }
    // Left alone, the steps would add up to 40 / 0.05 = 800, more than the 427.5 left to the bound
    // when the touch ended, so the glide reaches it after about 15 frames and has to stay there.
    for (int frame = 0; frame < 200; ++frame) {
        engine::Director::getInstance()->mainLoop(1.0f / 60.0f);
    }
    EXPECT_FLOAT_EQ(0.0f, contentY(layer)) << "the glide stops at the bottom bound";
}

TEST_F(ChapterMapTest, CentringOnAStageClampsToTheMap) {
    CopySceneLayer* layer = shown(101);
    struct Case {
        int a, b;
        float y;
    };
    // The wanted y is 432.5 minus the stage's y, or minus the mean of two stages: 102 with 104
    // gives 432.5 - (900 + 1100) / 2 = -567.5. 103 would give -967.5 and is clamped to -635. A
    // second stage of 0, or one not on the map, is left out of the mean. An unknown first stage
    // gives 0 and does not keep the -467.5 of the case before.
    for (const Case& c : {Case{101, 0, 0.0f}, Case{102, 0, -467.5f}, Case{103, 0, -635.0f},
                          Case{102, 104, -567.5f}, Case{102, 999, -467.5f}, Case{999, 0, 0.0f}}) {
        layer->scrollToPassMid(c.a, c.b);
        EXPECT_FLOAT_EQ(c.y, contentY(layer)) << c.a << " " << c.b;
    }
}

TEST_F(ChapterMapTest, AMapThatClimbsOrIsMissingShowsNoGroups) {
    for (int chapter : {102, 103}) {
        SCOPED_TRACE(chapter);
        CopySceneLayer* layer = shown(chapter);
        // A map that cannot be read still leaves the content layer and its two inner layers in
        // place, so later calls on them meet no null pointer.
        ASSERT_NE(nullptr, layer->getContentLayer());
        EXPECT_EQ(2u, layer->getContentLayer()->getChildrenCount()) << "only the buildings and dots layers";
        EXPECT_TRUE(layer->getPathLines().empty());
        // The content rests at the same y as the top of the readable map, although no stage was
        // found to centre on.
        EXPECT_FLOAT_EQ(-635.0f, contentY(layer));
    }
}

TEST_F(ChapterMapTest, StageNodeStarsLockAndOpaqueHits) {
    CopySceneLayer* layer = shown(101);
    CopySceneCell* first = layer->getCopySceneCell(101);
    ASSERT_NE(nullptr, first);
    // showStar returns the moment its animation ends: the delay passed in plus the length of the
    // timeline. Two stars give 0.3 + 0.3, no stars play nothing and give back the delay alone, and
    // three stars with the second argument true take 0.6 s from a delay of 0.5.
    EXPECT_FLOAT_EQ(0.3f + 0.3f, first->showStar(2, false, 0.3f)) << "\"2starcopy\" runs 0.3 s";
    EXPECT_EQ("2starcopy", first->getStarNode()->getCCBAnimationManager()->getRunningSequenceName());
    EXPECT_FLOAT_EQ(0.3f, first->showStar(0, false, 0.3f));
    EXPECT_FLOAT_EQ(0.5f + 0.6f, first->showStar(3, true, 0.5f));

    ASSERT_NE(nullptr, first->getHitImage());
    // The hit image has the frame's original size, not the 2 x 2 pixels of its texture, so a point
    // in the cell corresponds to a pixel of the image.
    EXPECT_EQ(100u, first->getHitImage()->getWidth());
    EXPECT_EQ(80u, first->getHitImage()->getHeight());
    const engine::Vec2 origin = first->convertToWorldSpace(engine::Vec2(0, 0));
    // The cell is 100 wide and 80 high, so (50, 40) is its middle and x 150 lies beyond its right
    // edge.
    engine::Touch* middle = engine::Touch::create(1, engine::Vec2(origin.x + 50, origin.y + 40));
    engine::Touch* outside = engine::Touch::create(2, engine::Vec2(origin.x + 150, origin.y + 40));
    EXPECT_TRUE(first->isTouchInside(middle)) << "an opaque pixel";
    EXPECT_FALSE(first->isTouchInside(outside));

    // Loading replaces the whole table, so the four rows are given again. The difference that
    // matters is the open_level of 99 on 102, which is above the player's level; the cell takes it
    // up in the updateCell below.
    ZovTest::loadTable(tbx::mapdata(), R"(
        datas { tbxid: 101 id: 101 pre_id: 0 }
        datas { tbxid: 102 id: 102 pre_id: 101 open_level: 99 }
        datas { tbxid: 103 id: 103 pre_id: 102 }
        datas { tbxid: 104 id: 104 pre_id: 103 }
    )");
    CopySceneCell* locked = layer->getCopySceneCell(102);
    locked->updateCell(102, 0);
    EXPECT_TRUE(locked->getLockLabel()->isVisible());
    EXPECT_EQ("99级解锁", locked->getLockLabel()->getString());
    EXPECT_FALSE(locked->getStarNode()->isVisible());
    // This is the middle point that counted as inside on stage 101, so the refusal comes from the
    // lock and not from the pixel.
    const engine::Vec2 at = locked->convertToWorldSpace(engine::Vec2(50, 40));
    EXPECT_FALSE(locked->isTouchInside(engine::Touch::create(3, at))) << "error 10703 instead";
}

TEST_F(ChapterMapTest, AFirstShowingBuildsFromTheLastStageAndScrollsDownUnderTheLock) {
    // Both have to go: the store holds the stages from SetUp, and the settings hold the mark that
    // chapter 101 was shown.
    GamePassInfo::destroy();
    _settings.values.clear();
    GamePassInfo::instance()->addToUnlocData(101, 0, false);  // never shown, no stars: state 16
    ASSERT_EQ(16, GamePassInfo::instance()->getChapterState(101));
    recordLuaEvents();
    CopySceneLayer* layer = shown(101);
    // The chapter is marked as shown when the build-up starts, not when it ends.
    EXPECT_TRUE(GamePassInfo::instance()->getChapterPlay(101));
    EXPECT_EQ(32u, lockMode());
    EXPECT_EQ("", luaEvents()) << "no story-map event on a first showing";
    // The dots start hidden and appear line by line as the build-up reaches them.
    for (engine::Node* dot : layer->getDotsBatch()->getChildren()) {
        EXPECT_FALSE(dot->isVisible()) << dot->getTag();
    }
    engine::Director::getInstance()->mainLoop(0.0f);
    // 104 is left out because the build-up begins with the last stage, which appears at once.
    for (int stage : {101, 102, 103}) {
        EXPECT_FALSE(layer->getCopySceneCell(stage)->isVisible()) << stage;
    }
    EXPECT_FLOAT_EQ(-635.0f, contentY(layer)) << "the top first";

    // "buildin" runs 0.4 s: 104 at 0, 103 at 0.4, the line 102-103 (two dots)
    // to 0.9, 102 then, the line 101-102 (three dots) to 1.45, 101 then; the
    // sword, the scroll's end and the event at 1.85.
    std::map<int, float> shownAt;
    float now = 0.0f;
    while (now < 2.5f) {
        for (int stage : {101, 102, 103, 104}) {
            // Keeps the first moment at which a cell is seen visible; later frames do not
            // overwrite it.
            if (shownAt.count(stage) == 0 && layer->getCopySceneCell(stage)->isVisible()) {
                shownAt[stage] = now;
            }
        }
        // The window stops short of 1.85, when the lock is lifted, so that small errors in the
        // summed frame times cannot tip the check.
        if (now > 0.5f && now < 1.8f) {
            EXPECT_EQ(32u, lockMode()) << "at " << now;
        }
        engine::Director::getInstance()->mainLoop(0.01f);
        now += 0.01f;
    }
    ASSERT_EQ(4u, shownAt.size());
    // The tolerance of 0.02 allows for two frames of 0.01 s.
    EXPECT_NEAR(0.0f, shownAt[104], 0.02f);
    EXPECT_NEAR(0.4f, shownAt[103], 0.02f);
    EXPECT_NEAR(0.9f, shownAt[102], 0.02f);
    EXPECT_NEAR(1.45f, shownAt[101], 0.02f);
    for (engine::Node* dot : layer->getDotsBatch()->getChildren()) {
        EXPECT_TRUE(dot->isVisible()) << dot->getTag();
    }
    EXPECT_TRUE(layer->getCopySceneCell(101)->getSwordNode()->isVisible()) << "the sword on the first stage";
    EXPECT_FLOAT_EQ(0.0f, contentY(layer)) << "scrolled down to the bottom";
    EXPECT_EQ(2u, lockMode());
    EXPECT_EQ("mapFirstTimeUnLock(101)", luaEvents());
}

TEST_F(ChapterMapTest, StarsFlyIntoTheScreensCounterThenTheNewLineLightsDotByDot) {
    GamePassInfo::destroy();
    GamePassInfo* store = GamePassInfo::instance();
    store->setChapterPlay(101);
    // The true leaves the stars of 101 waiting to be played. Because the chapter is already marked
    // as shown, the state is 3 and not the 16 of a first showing.
    store->addToUnlocData(101, 2, true);  // two stars won, 102 opened: state 3
    ASSERT_EQ(3, store->getChapterState(101));
    recordLuaEvents();
    auto* screen = dynamic_cast<CopyMainFun*>(GuiManager::instance()->createPanel("CopyMainFun", false));
    ASSERT_NE(nullptr, screen);
    _scene->addChild(screen);  // its entry shows chapter 101
    CopySceneLayer* layer = screen->getSceneLayer();
    StarRewardLayer* widget = screen->getStarWidget();
    ASSERT_NE(nullptr, layer);
    ASSERT_NE(nullptr, widget);
    // The map is centred between the won stage and the one it opened: 432.5 - 550 = -117.5.
    EXPECT_FLOAT_EQ(432.5f - (900.0f + 200.0f) / 2, contentY(layer)) << "centred on 102 and 101";
    EXPECT_EQ("enterStoryMap(101,1)", luaEvents());
    // The pending flags fall when the animations are scheduled, not when they end, so they cannot
    // tell whether an animation is still running.
    EXPECT_FALSE(store->getPassInfoWithId(101).starAniPending) << "acknowledged as scheduled";
    EXPECT_FALSE(store->getPassInfoWithId(102).unlockAniPending);
    EXPECT_EQ(32u, lockMode());
    EXPECT_EQ(0u, widget->getShownStars()) << "the won stars count in as they land";

    const std::vector<uint32_t> line = layer->getPathLines().at("101-102");
    ASSERT_EQ(3u, line.size());
    for (uint32_t tag : line) {
        EXPECT_FALSE(lit(layer, tag)) << "the new stage's line waits for the stars";
    }
    const float landed = runUntil([&] { return widget->getShownStars() == 2; }, 5.0f);
    // runUntil also returns at its limit, so the count is checked again here.
    EXPECT_EQ(2u, widget->getShownStars());
    EXPECT_FALSE(lit(layer, line[0])) << "after " << landed;
    float litAt[3];
    float total = landed;
    // `total` adds up the waits, so the entries of `litAt` are times on one scale. When dot j
    // lights up, the dots after it must still be dark, which fixes the order from 101 towards 102.
    for (int j = 0; j < 3; ++j) {
        total += runUntil([&] { return lit(layer, line[size_t(j)]); }, 2.0f);
        litAt[j] = total;
        for (int k = j + 1; k < 3; ++k) {
            EXPECT_FALSE(lit(layer, line[size_t(k)])) << j << " before " << k;
        }
    }
    // The dots follow each other by 0.1 s; 0.025 leaves room for two frames of 0.01 s.
    EXPECT_NEAR(0.1f, litAt[1] - litAt[0], 0.025f);
    EXPECT_NEAR(0.1f, litAt[2] - litAt[1], 0.025f);
    // Lets the last dot's own step pass before the lock is read.
    runUntil([] { return false; }, 0.1f);
    EXPECT_EQ(2u, lockMode()) << "unlocked when the last dot is lit";
    // The sword has moved on from 101 to the newly opened stage.
    EXPECT_TRUE(layer->getCopySceneCell(102)->getSwordNode()->isVisible());
    EXPECT_FALSE(layer->getCopySceneCell(101)->getSwordNode()->isVisible());
    EXPECT_EQ("2/12", widget->getMember("StarInfoLabel") != nullptr
                          ? dynamic_cast<engine::LabelTTF*>(widget->getMember("StarInfoLabel"))->getString()
                          : "(none)");
}

TEST_F(ChapterMapTest, AClearedChapterOpensTheRaceResultForOneOfItsStagesElseTheClearedPanel) {
    struct Case {
        bool raceWaits;
        uint32_t raceStage;
        const char* opened;
    };
    // A race result is shown here when it is waiting and belongs to a stage of this chapter, as
    // 103 does. 2001 is not in the chapter's stage list, so that result stays waiting and the
    // cleared panel opens, just as when none waits.
    for (const Case& c :
         {Case{false, 0, "MapPass"}, Case{true, 103, "BattleTogether"}, Case{true, 2001, "MapPass"}}) {
        SCOPED_TRACE(c.raceStage);
        GamePassInfo::destroy();
        GamePassInfo* store = GamePassInfo::instance();
        store->setChapterPlay(101);
        for (uint32_t stage : {101u, 102u, 103u}) {
            store->addToUnlocData(stage, 3, false);
        }
        // With this stage all four have stars, which clears the chapter, while the true keeps the
        // last stage's stars still to be played.
        store->addToUnlocData(104, 2, true);  // the last stage's first stars: state 2 + 4
        ASSERT_EQ(6, store->getChapterState(101));
        DataPool::instance()->setShowCompetitor(c.raceWaits);
        DataPool::instance()->getCopyCompetitor().set_mapid(c.raceStage);
        engine::Node* top = GuiManager::instance()->getTopUILayer();
        // Panels left by the case before would otherwise be found by opened() below.
        top->removeAllChildrenWithCleanup(true);
        CopySceneLayer* layer = shown(101);
        // Searches the top layer's children by type name. The cast gives both returns the same
        // type, which a lambda without a stated return type needs.
        auto opened = [top](const std::string& type) {
            for (engine::Node* child : top->getChildren()) {
                auto* panel = dynamic_cast<Panel*>(child);
                if (panel != nullptr && panel->getTypeName() == type) {
                    return panel;
                }
            }
            return static_cast<Panel*>(nullptr);
        };
        EXPECT_EQ(nullptr, opened(c.opened)) << "only once the stars have played";
        runUntil([&] { return opened(c.opened) != nullptr; }, 3.0f);
        Panel* panel = opened(c.opened);
        ASSERT_NE(nullptr, panel);
        EXPECT_EQ(nullptr, opened(std::string(c.opened) == "MapPass" ? "BattleTogether" : "MapPass"));
        if (auto* race = dynamic_cast<BattleTogether*>(panel)) {
            EXPECT_EQ(BattleTogether::RESULT, race->getShown());
            EXPECT_EQ(101, race->getChapter());
        }
        // The flag has to fall in the 103 case, stay true for 2001, and stay false where nothing
        // was waiting.
        EXPECT_EQ(c.raceWaits && c.raceStage == 103 ? false : c.raceWaits,
                  DataPool::instance()->getShowCompetitor())
            << "the waiting result is taken by its own chapter only";
        layer->removeFromParent();
        top->removeAllChildrenWithCleanup(true);
    }
    // DataPool is a singleton that TearDown does not reset, so the test puts it back itself.
    DataPool::instance()->setShowCompetitor(false);
    DataPool::instance()->getCopyCompetitor().Clear();
}

TEST_F(ChapterMapTest, ATapOpensTheStageEntryOnlyOnTheOpaquePictureAndABoxStageOnce) {
    // A 100 x 80 house whose left half is transparent.
    std::vector<unsigned char> rgba(100 * 80 * 4, 255);
    // Four bytes make a pixel, and the fourth is its alpha. pixel % 100 is the column, so columns
    // 0 to 49 become transparent and 50 to 99 stay opaque.
    for (size_t pixel = 0; pixel < 100 * 80; ++pixel) {
        if (pixel % 100 < 50) {
            rgba[pixel * 4 + 3] = 0;
        }
    }
    auto* image = new engine::Image();
    image->initWithRawData(rgba.data(), 100, 80);
    engine::Texture2D* texture = engine::Texture2D::createWithImage(image);
    image->release();
    // Unlike the frames made by frame(), this one has as many pixels as its stated size, so a
    // column of the cell is a column of the picture.
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(
        engine::SpriteFrame::create(texture, engine::Rect(0, 0, 100, 80), false, engine::Vec2(0, 0),
                                    engine::Size(100, 80)),
        "half.png");
    frame("levelbox.png", engine::Size(100, 80));
    frame("levelbox_open.png", engine::Size(100, 80));
    // The FuBen_type of 10 makes 101 a box stage; 102 has none and stays an ordinary one.
    ZovTest::loadTable(tbx::mapdata(), R"(
        datas { tbxid: 101 id: 101 pre_id: 0 FuBen_type: 10 }
        datas { tbxid: 102 id: 102 pre_id: 101 }
        datas { tbxid: 103 id: 103 pre_id: 102 }
    )");
    GamePassInfo::destroy();
    GamePassInfo::instance()->addToUnlocData(101, 2, false);
    GamePassInfo::instance()->addToUnlocData(102, 0, false);
    auto tap = [this](CopySceneCell* cell, float x, float y) {
        _scene->addChild(cell);
        const engine::Vec2 at = cell->convertToWorldSpace(engine::Vec2(x, y));
        engine::Touch* touch = engine::Touch::create(1, at);
        // A touch that ccTouchBegan refuses gets no ccTouchEnded. The returned flag says whether
        // the cell took the touch, which is not the same as a stage entry having opened.
        const bool taken = cell->ccTouchBegan(touch);
        if (taken) {
            cell->ccTouchEnded(touch);
        }
        return taken;
    };
    // The panel is looked up by name at each call, so null means that the manager holds no stage
    // entry at that moment.
    auto entry = [] {
        return dynamic_cast<EnterBattleTips*>(GuiManager::instance()->getPanel("EnterBattleTips"));
    };

    CopySceneCell* house = CopySceneCell::createSceneCell(101, 102, "half.png");
    ASSERT_NE(nullptr, house);
    house->updateCell(102, 0);
    // x 25 falls in the transparent half of the picture, and the 75 used below in the opaque half.
    EXPECT_FALSE(tap(house, 25, 40)) << "a transparent pixel";
    EXPECT_EQ(nullptr, entry());
    EXPECT_TRUE(tap(house, 75, 40)) << "an opaque one";
    ASSERT_NE(nullptr, entry());
    EXPECT_EQ(102u, entry()->getPassId());
    EXPECT_FALSE(entry()->isJingYing());
    entry()->removeFromParent();
    // Taking the panel off the stage is not enough: entry() asks the manager, so the panel has to
    // leave there too, or the box check below would find it.
    GuiManager::instance()->removePanel("EnterBattleTips");

    // The box stage 101 has its stars and lies behind the frontier 102.
    CopySceneCell* box = CopySceneCell::createSceneCell(101, 101, "house.png");
    ASSERT_NE(nullptr, box);
    EXPECT_TRUE(box->isBoxCopy());
    box->updateCell(101, 0);
    // The cell was made with "house.png", but a box stage shows its own pictures, here the open
    // one because 101 already has its stars.
    EXPECT_TRUE(box->getPicture()->isFrameDisplayed(
        engine::SpriteFrameCache::getInstance()->findSpriteFrame("levelbox_open.png")));
    // The box takes the touch, so the tap reports true, yet no stage entry opens.
    EXPECT_TRUE(tap(box, 50, 40));
    EXPECT_EQ(nullptr, entry()) << "此关卡只能通关一次 instead";
}

TEST_F(ChapterMapTest, TheRacePortraitStandsOneStageBeyondThePlayer) {
    // Seven chained stages with one-digit ids replace the four from SetUp, so the string of ids
    // built below stays readable.
    ZovTest::loadTable(tbx::mapdata(), R"(
        datas { tbxid: 1 id: 1 pre_id: 0 }
        datas { tbxid: 2 id: 2 pre_id: 1 }
        datas { tbxid: 3 id: 3 pre_id: 2 }
        datas { tbxid: 4 id: 4 pre_id: 3 }
        datas { tbxid: 5 id: 5 pre_id: 4 }
        datas { tbxid: 6 id: 6 pre_id: 5 }
        datas { tbxid: 7 id: 7 pre_id: 6 }
    )");
    ZovTest::loadTable(tbx::mapcopydata(), R"(
        datas { tbxid: 9 id: 9 Type: 1 areaId: "[1,2,3,4,5,6,7]" }
    )");
    // Stage 7 is the race's last one, which bounds where the portrait can stand.
    DataPool::instance()->getCopyCompetition().set_end_mapid(7);
    struct Case {
        int starred;  // stages 1 .. starred have stars
        int portrait;
    };
    // With three stages starred the player stands on 4 and the portrait on 5. With six the player
    // stands on 7, the end of the race, and the portrait is on 6.
    for (const Case& c : {Case{3, 5}, Case{6, 6}}) {
        SCOPED_TRACE(c.starred);
        GamePassInfo::destroy();
        GamePassInfo* store = GamePassInfo::instance();
        for (int stage = 1; stage <= 7; ++stage) {
            store->addToUnlocData(uint32_t(stage), stage <= c.starred ? 2u : 0u, false);
        }
        // Collects the ids of the cells whose portrait is visible. Two portraits would read as
        // "56" and none as an empty string, so both would fail the comparison.
        std::string shownOn;
        for (int stage = 1; stage <= 7; ++stage) {
            CopySceneCell* cell = CopySceneCell::createSceneCell(9, stage, "house.png");
            ASSERT_NE(nullptr, cell);
            cell->updateCell(stage, 0);
            cell->showCopyCompetition();
            ASSERT_NE(nullptr, cell->getRaceHead());
            if (cell->getRaceHead()->isVisible()) {
                shownOn += std::to_string(stage);
            }
        }
        EXPECT_EQ(std::to_string(c.portrait), shownOn);
    }
    // The race data sits in a singleton that outlives the test, so it is emptied for the tests
    // that follow.
    DataPool::instance()->getCopyCompetition().Clear();
}

}  // namespace
