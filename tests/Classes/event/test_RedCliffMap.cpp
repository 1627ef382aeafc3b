// The Dav Ozedi map view, map panel and ranking in a session against the
// loopback gateway: the gateway sends the event's messages byte for byte, the
// real handlers write the event store, the panels (their layouts and
// animation nodes from assets/layout) and the map read from the sample tile
// map "tmx/Red_Cliff.tmx" redraw, and what they send is read back at the
// gateway.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "AnimateNode.h"
#include "Classes/app/PropertyRoadFixture.h"
#include "Classes/main/RecordingMainPanels.h"
#include "GameMainUi.h"
#include "HeroHeader.h"
#include "LabelDrawing.h"
#include "RedBattleCell.h"
#include "RedBattleData.h"
#include "RedBattleReplies.h"
#include "RedBattleScene.h"
#include "RedBattleViewLayer.h"
#include "RedCliffBattleReady.h"
#include "RedCliffMapLayer.h"
#include "RedCliffRank.h"
#include "RedCliffRankCell.h"
#include "RedCliffRankRewardCell.h"
#include "RedRefreshTipLayer.h"
#include "TableCatalogue.h"
#include "battle.pb.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/input/Touch.h"
#include "engine/layout/AnimationManager.h"
#include "engine/nodes/Scene.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/Image.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "errorcode.pb.h"
#include "gamedata.h"
#include "newmassive.pb.h"
#include "red_cliff_map.pb.h"
#include "red_cliff_rank.pb.h"
#include "star_effect_data.pb.h"
#include "support/FileContents.h"
#include "support/FrameSheet.h"
#include "support/TableLoad.h"
#include "support/TempDir.h"
#include "unitdata.pb.h"
#include "unitquality.pb.h"

namespace {

using loopservers::Bytes;

// The sample map: 9999 (320, 100), 1 (160, 600), 2 (480, 600), 3 (160,
// 1200), 4 (480, 1200, mirrored), 21 (320, 2000), 22 (320, 2800).
std::string sampleMap() {
    // Read from the source tree on each call; tests see the copy that useMap writes into their own
    // directory, so a test can replace or remove the map without touching the sample.
    return ZovTest::readFile(std::string(ZOV_SOURCE_DIR) + "/assets/sample/data/tmx/Red_Cliff.tmx");
}

// One stage as the gateway sends it. Leader and buff default to 0, so {3, 0} is enough for a stage
// with neither. The state is the sent value, and the store may hold another: in the tap test stage
// 3 is sent as 0 and reads back as 3, because stage 1, which leads to it, is sent as 2.
struct Stage {
    uint32_t id;
    uint32_t state;
    uint32_t leader = 0;
    uint32_t buff = 0;
};

// With the flag true the message stands for a whole map and an open panel rebuilds its scene; with
// it false the listed stages are updated and the rest keep what they had. A test that needs a
// change, such as a clearing, therefore sends the full list first and the one changed stage after
// it.
Bytes mapCommand(const std::vector<Stage>& stages, bool flag, uint32_t score = 0, uint32_t left = 0) {
    battle::ChibiMapData message;
    for (const Stage& s : stages) {
        battle::ChibiMap* stage = message.add_data();
        stage->set_mapid(s.id);
        stage->set_state(s.state);
        stage->set_leaderid(s.leader);
        stage->set_buffid(s.buff);
    }
    message.set_flag(flag);
    message.set_score(score);
    message.set_left_count(left);
    return loopservers::protoCommand(message);
}

// A frame whose left half is opaque and right half transparent.
void halfFrame(const std::string& name, unsigned w, unsigned h) {
    // Zero in all four channels is a transparent pixel, so the loop below has to write the left
    // half alone.
    std::vector<unsigned char> rgba(size_t(w) * h * 4, 0);
    for (unsigned y = 0; y < h; ++y) {
        // For a ship 160 wide this fills x 0 to 79. The taps at x 40 and x 120 in the tap test lie
        // well inside either half, so they don't depend on the exact edge.
        for (unsigned x = 0; x < w / 2; ++x) {
            // Four bytes a pixel, rows one after another: with w 160, pixel (1, 2) starts at (2 *
            // 160 + 1) * 4 = 1284.
            unsigned char* p = &rgba[(size_t(y) * w + x) * 4];
            p[0] = p[1] = p[2] = p[3] = 255;
        }
    }
    auto* image = new engine::Image();
    image->initWithRawData(rgba.data(), w, h);
    engine::Texture2D* texture = engine::Texture2D::createWithImage(image);
    // Gives back the reference that came with new. It has to follow createWithImage, which still
    // reads the image.
    image->release();
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(
        engine::SpriteFrame::create(texture, engine::Rect(0, 0, float(w), float(h)), false,
                                    engine::Vec2(0, 0), engine::Size(float(w), float(h))),
        name);
}

// The texture is 2 by 2 opaque pixels while the frame reports w by h as its original size. That is
// enough for backgrounds and icons, where the tests look at sizes and presence and not at pixels.
void solidFrame(const std::string& name, float w, float h) {
    auto* image = new engine::Image();
    // Four pixels of four channels each, hence 16 bytes.
    const unsigned char rgba[16] = {255, 255, 255, 255, 255, 255, 255, 255,
                                    255, 255, 255, 255, 255, 255, 255, 255};
    image->initWithRawData(rgba, 2, 2);
    engine::Texture2D* texture = engine::Texture2D::createWithImage(image);
    image->release();
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(
        engine::SpriteFrame::create(texture, engine::Rect(0, 0, 2, 2), false, engine::Vec2(0, 0),
                                    engine::Size(w, h)),
        name);
}

// Gives the name of the sequence a node is playing. A null node, a node of another class or one
// without a manager gives "-", so a wrong node shows up as a readable mismatch in the test and not
// as a crash.
std::string running(const engine::Node* node) {
    const auto* animate = dynamic_cast<const AnimateNode*>(node);
    engine::AnimationManager* manager = animate != nullptr ? animate->getCCBAnimationManager() : nullptr;
    return manager != nullptr ? manager->getRunningSequenceName() : std::string("-");
}

// A null node counts as hidden, so EXPECT_FALSE(shown(x)) also passes when the member isn't there
// at all.
bool shown(const engine::Node* node) {
    return node != nullptr && node->isVisible();
}

// Fixture for a logged-in session with small tables, generated frames and a private copy of the
// map. Tests push state in with deliver(), let time pass with advance() and read the client's
// requests back with sent(). The event store and the panel manager are shared by the whole
// process, so both SetUp and TearDown clear them.
class RedCliffMapTest : public PropertyRoadTest {
  protected:
    // frame() relies on these recordings: it casts the panel named GameMainUi to its recording
    // class and would give null for the plain one.
    static void SetUpTestSuite() { setUpSuite(&MainTest::addMainRecordings); }

    // Tables, frames and the map file are put in place before the login, so that whatever opens or
    // loads once the session runs already finds them.
    void SetUp() override {
        PropertyRoadTest::SetUp();
        // The stage graph: way names the stages that follow, sameLevel the alternative on the same
        // row. It has nine links (9999 to 1 and 2; 1 and 2 to 3 and 4; 3 and 4 to 21; 21 to 22),
        // the same number of paths the loading test expects from the map file.
        ZovTest::loadWholeTable(tbx::red_cliff_map(), R"(
            datas { tbxid: 9999 id: 9999 artIcon: "UI_chibi_door" way: "1,2" Lv: 0 }
            datas { tbxid: 1 id: 1 artIcon: "UI_chibi_ship" sameLevel: "2" way: "3,4" Lv: 1 }
            datas { tbxid: 2 id: 2 artIcon: "UI_chibi_ship" sameLevel: "1" way: "3,4" Lv: 1 }
            datas { tbxid: 3 id: 3 artIcon: "UI_chibi_ship" sameLevel: "4" way: "21" Lv: 2 }
            datas { tbxid: 4 id: 4 artIcon: "UI_chibi_ship" sameLevel: "3" way: "21" Lv: 2 }
            datas { tbxid: 21 id: 21 artIcon: "UI_chibi_ship" way: "22" Lv: 10 }
            datas { tbxid: 22 id: 22 artIcon: "UI_chibi_ship" Lv: 11 })");
        // Rewards are id,count pairs parted by semicolons. The first row has more items than a
        // cell shows and the second ends in a bare id; the ranking test depends on both, so keep
        // them when changing the ids.
        ZovTest::loadWholeTable(tbx::red_cliff_rank(), R"(
            datas { tbxid: 1 id: 1 red_rank_txt: "第1名" red_rank_reward: "900,5;901,3;902,1;903,9" }
            datas { tbxid: 2 id: 2 red_rank_txt: "第2-10名" red_rank_reward: "900,3;901" })");
        // A leader id is resolved in steps: 101 has artRes hero101, which gives the head
        // hero101_s.png, and quality 3, which gives the frame quality_3_s.png through the next
        // table. The frames made below must carry these names.
        ZovTest::loadWholeTable(tbx::unitdata(), R"(
            datas { tbxid: 101 id: 101 quality: 3 artRes: "hero101" }
            datas { tbxid: 103 id: 103 quality: 2 artRes: "hero103" })");
        ZovTest::loadWholeTable(tbx::unitquality(), R"(
            datas { tbxid: 2 id: 2 frameS: "quality_2_s.png" }
            datas { tbxid: 3 id: 3 frameS: "quality_3_s.png" })");
        ZovTest::loadWholeTable(tbx::star_effect_data(), R"(
            datas { tbxid: 501 id: 501 red_buff_icon: "red_buff_501.png" })");
        // The texts are what toasts() compares: 17001 for a reset with none left, 17002 for a tap
        // on a locked stage.
        ZovTest::loadWholeTable(tbx::errorcode(), R"(
            datas { tbxid: 17001 id: 17001 alertCn: "no reset left" }
            datas { tbxid: 17002 id: 17002 alertCn: "stage locked" })");
        // These two need real pixels, since a tap is decided by the pixel under it. Their size is
        // also the content size the loading test expects of the cells.
        halfFrame("chibi_ship.png", 160, 120);
        halfFrame("chibi_door.png", 160, 120);
        for (int i = 1; i <= 6; ++i) {
            solidFrame("chibi_bg_" + std::to_string(i) + ".png", 640, 541);
        }
        for (const char* name :
             {"hero101_s.png", "hero103_s.png", "quality_2_s.png", "quality_3_s.png", "red_buff_501.png"}) {
            solidFrame(name, 40, 40);
        }
        useMap(sampleMap());
        // Makes "tmx/Red_Cliff.tmx" and the sheets that some tests write under images/ resolve to
        // this test's directory.
        engine::FileUtils::getInstance()->addSearchPath(_dir.path());
        // Drops the store an earlier test may have left. This comes before the login, so that
        // messages of the new session land in a fresh one.
        RedBattleData::destroy();
        configure(loopservers::Config());
        logInRunning();
        GuiManager* gui = GuiManager::instance();
        // Panels left open from before are closed, so that open() gives the tests newly built ones
        // that read this test's map and state.
        for (const char* name : {"RedCliffMapLayer", "RedCliffRank", "RedRefreshTipLayer", "GameMainUi"}) {
            gui->closePanel(name);
        }
        advance(2.0f / 60.0f);  // the scene switched to runs
        // Puts the "new" mark back to 0. Without it the first entry of the map panel might find
        // the mark already cleared and send no RedCliffNew.
        gamedata::instance()->updateFunEffectState(RedCliffMapLayer::kNewFlagKind, 0);
        // Leaves out whatever the login queued, so that toasts() returns what the test itself
        // caused.
        notifymanager::instance()->clear();
    }
    void TearDown() override {
        if (_scene != nullptr) {
            // Leaving the parent first lets the node exit while it is still alive; the release
            // then gives back the reference scene() took.
            _scene->removeFromParent();
            _scene->release();
        }
        // The stage view and the line-up come before the map panel because they are its children;
        // they are taken off while their parent still exists.
        for (const char* name : {"RedBattleViewLayer", "RedCliffBattleReady", "RedCliffMapLayer",
                                 "RedCliffRank", "RedRefreshTipLayer", "GameMainUi"}) {
            Panel* panel = GuiManager::instance()->getPanel(name);
            if (panel != nullptr && panel->getParent() != nullptr) {
                panel->removeFromParent();
            }
            GuiManager::instance()->closePanel(name);
        }
        // Looked-up paths may point into this test's directory, which goes away with the fixture.
        engine::FileUtils::getInstance()->purgeCachedEntries();
        PropertyRoadTest::TearDown();
        // Comes after the base tear-down, so that nothing the closing session writes into the
        // store reaches the next test.
        RedBattleData::destroy();
    }

    // The tile map the next load reads ("" for none).
    void useMap(const std::string& text) {
        // Removing a file that isn't there is no error, so "" may be given twice in a row.
        if (text.empty()) {
            std::filesystem::remove(_dir.str("tmx/Red_Cliff.tmx"));
        } else {
            _dir.write("tmx/Red_Cliff.tmx", text);
        }
        // A lookup may already be cached, found or not; without the purge the next load could
        // still go by the state before this change.
        engine::FileUtils::getInstance()->purgeCachedEntries();
    }
    // A map scene on the running scene, loaded and centred.
    RedBattleScene* scene() {
        // Meant for one call a test: a second would overwrite _scene, and TearDown would release
        // the later scene alone.
        _scene = RedBattleScene::create();
        // Keeps the scene alive for the test and for TearDown even if the running scene lets go of
        // it.
        _scene->retain();
        engine::Director::getInstance()->getRunningScene()->addChild(_scene);
        _scene->showRedBattleScene();
        return _scene;
    }
    // 0 shows the bottom of the map and the value falls as the view moves up. With a map 3240 high
    // and a view of 960, the lowest value is 960 - 3240 = -2280.
    static float scrollY(RedBattleScene* s) { return s->getScrollLayer()->getPosition().y; }
    static engine::Touch* touchAt(engine::Node* node, float x, float y) {
        // Counts up so that each touch made here has an id of its own and isn't taken for a
        // continued one.
        static int id = 0;
        return engine::Touch::create(++id, node->convertToWorldSpace(engine::Vec2(x, y)));
    }
    // A tap on the ship's own point (x, y): began, then ended when taken.
    static bool tap(RedBattleCell* cell, float x, float y) {
        engine::Touch* touch = touchAt(cell, x, y);
        // The begin phase decides everything: a refused touch gets no end. A taken tap need not
        // send a request, though, since a locked stage takes it too and answers with a toast.
        if (!cell->ccTouchBegan(touch)) {
            return false;
        }
        cell->ccTouchEnded(touch);
        return true;
    }
    // The gateway's copies of a message type the client sent, after a probe
    // that follows them on the link.
    template <class Message>
    std::vector<Message> sent(const char* type) {
        // One more than the probes that have arrived so far. Messages keep their order on the
        // link, so once this probe is in, whatever the client sent before it is in as well, and an
        // empty result really means nothing was sent.
        const size_t probes = _gateway->protoMessages("newmassive.ReqExpeditionPoint").size() + 1;
        CmdHandler::instance()->send_protomsg(newmassive::ReqExpeditionPoint());
        EXPECT_TRUE(_gateway->waitForProto("newmassive.ReqExpeditionPoint", 3000, probes));
        std::vector<Message> out;
        // The gateway keeps the messages of the whole session, so the result grows from call to
        // call. An unchanged count after some action means that the action sent nothing.
        for (const Bytes& body : _gateway->protoMessages(type)) {
            Message message;
            EXPECT_TRUE(message.ParseFromArray(body.data(), static_cast<int>(body.size())));
            out.push_back(message);
        }
        return out;
    }
    std::vector<Bytes> sentCommands(uint16_t id) {
        // Called for its probe alone and the result is dropped: after it, the plain commands sent
        // earlier have arrived too.
        sent<newmassive::ReqExpeditionPoint>("newmassive.ReqExpeditionPoint");
        std::vector<Bytes> out;
        for (const loopservers::Received& r : _gateway->gameCommands()) {
            if (loopservers::commandId(r.body) == id) {
                out.push_back(r.body);
            }
        }
        return out;
    }
    // Reading also empties the queue, so each call returns the texts queued since the last one.
    static std::vector<std::string> toasts() {
        std::vector<std::string> out;
        for (const notifymanager::MessageInfo& info : notifymanager::instance()->waiting()) {
            out.push_back(info.text);
        }
        notifymanager::instance()->clear();
        return out;
    }
    // Gives null when the name yields no panel or one of another class. A panel without a parent
    // is put on the running scene, which makes it enter; one that already has a parent stays where
    // it is.
    template <class T>
    static T* open(const char* name) {
        auto* panel = dynamic_cast<T*>(GuiManager::instance()->createPanel(name));
        if (panel != nullptr && panel->getParent() == nullptr) {
            engine::Director::getInstance()->getRunningScene()->addChild(panel);
        }
        return panel;
    }
    static MainTest::RecordingGameMainUi* frame() {
        return open<MainTest::RecordingGameMainUi>("GameMainUi");
    }
    // Runs fixed steps of 1/60 s, rounded up to whole frames, without waiting in real time.
    // advance(1.0f / 60.0f) is exactly one frame, which the glide test counts on, and 0.1 s is
    // six.
    static void advance(float seconds) {
        for (int frames = static_cast<int>(std::ceil(seconds * 60.0f)); frames > 0; --frames) {
            engine::Director::getInstance()->mainLoop(1.0f / 60.0f);
        }
    }
    static RedBattleData& red() { return *getRedBattleData(); }
    static TopUILayerBase* top() { return GuiManager::instance()->getTopUILayer(); }

    // Being a member, it outlives TearDown, so the files are still there while panels and scene
    // are taken down.
    TempDir _dir;
    // Set by scene() and holding one reference; null in tests that use the panel's own scene.
    RedBattleScene* _scene = nullptr;
};

// Checks what the map file alone decides: cell places and depth, path points and mirroring, and
// the background pieces. Stage states matter in the later tests.
TEST_F(RedCliffMapTest, LoadingPlacesShipsPathsAndBackgroundAsTheFileSays) {
    ASSERT_TRUE(deliver(mapCommand({{9999, 2}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {21, 0}, {22, 0}}, false)));
    RedBattleScene* s = scene();
    const std::map<int, engine::Vec2> want = {{9999, {320, 100}}, {1, {160, 600}},  {2, {480, 600}},
                                              {3, {160, 1200}},   {4, {480, 1200}}, {21, {320, 2000}},
                                              {22, {320, 2800}}};
    EXPECT_EQ(want, s->getCellPositions()) << "a repeated id keeps its first position";
    size_t ships = 0;
    for (engine::Node* child : s->getCellLayer()->getChildren()) {
        ships += dynamic_cast<RedBattleCell*>(child) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(7u, ships) << "and its one ship";
    for (const auto& [id, at] : want) {
        RedBattleCell* cell = s->getCell(id);
        ASSERT_NE(nullptr, cell) << id;
        EXPECT_EQ(at, cell->getPosition()) << id;
        // Things higher on the map are drawn further back: the door at y 100 gets z 3140, stage 22
        // at y 2800 gets 440.
        EXPECT_EQ(static_cast<int>(3240.0f - at.y), cell->getZOrder()) << id;
        EXPECT_EQ(engine::Size(160, 120), cell->getContentSize());
        EXPECT_EQ(id == 4, cell->getShip()->isCameraMirrored()) << id;
    }
    // Paths are keyed "from-to" by stage id. The two end points checked here are also what the
    // chain's place and angle are worked out from in the chain test.
    const RedBattlePathInfo& link = s->getPaths().at("9999-1");
    ASSERT_EQ(2u, link.points.size());
    EXPECT_EQ(engine::Vec2(400, 220), link.points[0]) << "(x + px, y - py)";
    EXPECT_EQ(engine::Vec2(240, 600), link.points[1]);
    EXPECT_FALSE(link.flip);
    EXPECT_EQ("UI_chibi_chain", link.artIcon);
    EXPECT_TRUE(s->getPaths().at("4-21").flip);
    EXPECT_EQ(9u, s->getPaths().size());
    // Background: the scroll layer's sprites, by z, one unit lowered above 0.
    std::vector<std::pair<int, float>> pieces;
    for (engine::Node* child : s->getScrollLayer()->getChildren()) {
        if (dynamic_cast<engine::Sprite*>(child) != nullptr) {
            pieces.emplace_back(child->getZOrder(), child->getPosition().y);
        }
    }
    // Sorted by height because two pieces share z 1, so the z order alone would not fix their
    // sequence.
    std::sort(pieces.begin(), pieces.end(), [](auto a, auto b) { return a.second < b.second; });
    // The pieces stand 540 apart: piece k lies at 540 * k - 1 for k from 1 to 5, so the last is at
    // 2699, and the first stays at 0.
    const std::vector<std::pair<int, float>> wantPieces = {{5, 0},    {4, 539},  {3, 1079},
                                                           {2, 1619}, {1, 2159}, {1, 2699}};
    EXPECT_EQ(wantPieces, pieces);
    EXPECT_EQ(engine::Size(640, 960), s->getContentSize());
}

// The background's sheet in the frame index but not loaded: the map loads it
// through the index and builds every piece.
TEST_F(RedCliffMapTest, ABackgroundNotYetLoadedComesThroughTheFrameIndex) {
    std::vector<std::string> names;
    for (int i = 1; i <= 6; ++i) {
        names.push_back("chibi_bg_" + std::to_string(i) + ".png");
    }
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    // SetUp put these frames into the cache; they have to go, or the map would find them there and
    // never ask the index. The next SetUp adds them again.
    for (const std::string& name : names) {
        cache->removeSpriteFrameByName(name);
    }
    _dir.write("images/chibibg.plist", frameSheetList("chibibg.png", names));
    _dir.write("images/chibibg.png", frameSheetPng(names.size()));
    IndexedDiskHook hook;
    for (const std::string& name : names) {
        hook.index(name, "images/chibibg.plist");
    }
    engine::FileUtils* files = engine::FileUtils::getInstance();
    engine::ResourceHook* before = files->getResourceHook();
    files->setResourceHook(&hook);
    // Kept as a bool and not asserted here: a failing ASSERT leaves the test at once, and the file
    // utilities would go on pointing at a hook that lived on this stack.
    const bool delivered =
        deliver(mapCommand({{9999, 2}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {21, 0}, {22, 0}}, false));
    RedBattleScene* s = delivered ? scene() : nullptr;
    // Restored before the first assertion that can end the test.
    files->setResourceHook(before);
    ASSERT_NE(nullptr, s);
    size_t pieces = 0;
    for (engine::Node* child : s->getScrollLayer()->getChildren()) {
        pieces += dynamic_cast<engine::Sprite*>(child) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(6u, pieces);
    EXPECT_TRUE(cache->isLoaded("images/chibibg.plist"));
}

// The leader's head, its quality frame and the buff icon only in a sheet of
// the frame index, not yet loaded: the ship's cell loads the sheet through
// the index and makes its three sprites from it.
TEST_F(RedCliffMapTest, AShipsHeadFrameAndBuffNotYetLoadedComeThroughTheFrameIndex) {
    const std::vector<std::string> names = {"hero101_s.png", "quality_3_s.png", "red_buff_501.png"};
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    for (const std::string& name : names) {
        cache->removeSpriteFrameByName(name);
    }
    _dir.write("images/chibiship.plist", frameSheetList("chibiship.png", names));
    _dir.write("images/chibiship.png", frameSheetPng(names.size()));
    IndexedDiskHook hook;
    for (const std::string& name : names) {
        hook.index(name, "images/chibiship.plist");
    }
    engine::FileUtils* files = engine::FileUtils::getInstance();
    engine::ResourceHook* before = files->getResourceHook();
    files->setResourceHook(&hook);
    const bool delivered = deliver(mapCommand({{9999, 2}, {1, 1, 101, 501}, {2, 0}}, true));
    RedBattleScene* s = delivered ? scene() : nullptr;
    // The redraw has to happen while the hook is still set, since this is when the cell asks for
    // its pictures.
    if (s != nullptr) {
        s->updateSceneLayer();
    }
    files->setResourceHook(before);
    ASSERT_NE(nullptr, s);
    RedBattleCell* cell = s->getCell(1);
    ASSERT_NE(nullptr, cell);
    EXPECT_NE(nullptr, cell->getHeadSprite());
    EXPECT_NE(nullptr, cell->getFrameSprite());
    EXPECT_NE(nullptr, cell->getBuffIcon());
    EXPECT_TRUE(cache->isLoaded("images/chibiship.plist"));
}

TEST_F(RedCliffMapTest, AMissingOrRefusedMapBuildsAnEmptySceneAndThePanelStillWorks) {
    // The first text removes the file and the second leaves one that can't be parsed; both must
    // end in the same empty scene.
    for (const std::string& text : {std::string(), std::string("not a map at all")}) {
        useMap(text);
        ASSERT_TRUE(deliver(mapCommand({{9999, 2}, {1, 3}, {2, 0}}, true, 70, 1)));
        auto* map = open<RedCliffMapLayer>("RedCliffMapLayer");
        ASSERT_NE(nullptr, map);
        RedBattleScene* s = map->getScene();
        ASSERT_NE(nullptr, s);
        EXPECT_TRUE(s->getCellPositions().empty());
        EXPECT_TRUE(s->getPaths().empty());
        EXPECT_TRUE(s->getCellLayer()->getChildren().empty());
        EXPECT_EQ(1u, s->getScrollLayer()->getChildren().size()) << "only the cell layer";
        EXPECT_EQ("70", ui::textOf(map->getMember("scoreLabel")));
        EXPECT_EQ("1", ui::textOf(map->getMember("restartLabel")));
        // Stage 1 has no position here, so there is nothing to scroll to and the layer stays at
        // the bottom.
        s->scrollToPassMid(1);
        EXPECT_EQ(0.0f, scrollY(s));
        // The panel keeps its scene, so it must be gone before the second round for that one to
        // load the other file.
        map->removeFromParent();
        GuiManager::instance()->closePanel("RedCliffMapLayer");
    }
}

TEST_F(RedCliffMapTest, DragsAndTheGlideStopAtBothEnds) {
    RedBattleScene* s = scene();
    struct Case {
        int stage;
        float y;
    };
    // Stage 21 at y 2000 comes to rest 320 above the lower edge: 320 - 2000 = -1680. For 9999 the
    // same sum gives 220 and for 22 it gives -2480, which are held to 0 and -2280. Stage 77 isn't
    // on the map and brings the scroll back to 0 even though the case before left it at -2280.
    for (const Case& c : {Case{9999, 0.0f}, Case{21, -1680.0f}, Case{22, -2280.0f}, Case{77, 0.0f}}) {
        s->scrollToPassMid(c.stage);
        EXPECT_EQ(c.y, scrollY(s)) << c.stage;
    }
    s->scrollToPassMid(21);
    engine::Touch* touch = engine::Touch::create(1, engine::Vec2(300, 500));
    ASSERT_TRUE(s->ccTouchBegan(touch));
    // 2000 up from -1680 would be 320, which is above the limit of 0.
    s->ccTouchMoved(engine::Touch::create(1, engine::Vec2(300, 2500)));
    EXPECT_EQ(0.0f, scrollY(s)) << "dragged past the bottom";
    s->ccTouchMoved(engine::Touch::create(1, engine::Vec2(300, -2000)));
    EXPECT_EQ(-2280.0f, scrollY(s)) << "dragged past the top";
    // A slow drag down glides on, each frame 0.95 of the last step.
    s->scrollToPassMid(21);
    touch = engine::Touch::create(2, engine::Vec2(300, 500));
    s->ccTouchBegan(touch);
    // A step of 20, small enough to stay clear of both ends, so the following numbers show the
    // glide and no limit.
    s->ccTouchMoved(engine::Touch::create(2, engine::Vec2(300, 520)));
    EXPECT_EQ(-1660.0f, scrollY(s));
    s->ccTouchEnded(touch);
    // The first frame still moves by the full 20, from -1660 to -1640, and then cuts the speed to
    // 20 * 0.95 = 19.
    advance(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(-1640.0f, scrollY(s));
    EXPECT_FLOAT_EQ(19.0f, s->getSpeed());
    // From 19 the speed falls to 1 or less after about 58 frames, so 120 frames are ample.
    advance(2.0f);
    EXPECT_LE(std::fabs(s->getSpeed()), 1.0f);
    const float rest = scrollY(s);
    EXPECT_GT(rest, -1640.0f + 19.0f * 10.0f) << "it glided on";
    // The steps 19, 19 * 0.95 and so on add up to at most 19 / 0.05 = 380. Stopping near speed 1
    // leaves out about the last 20, so the layer comes to rest roughly 360 further on.
    EXPECT_LT(rest, -1640.0f + 20.0f * 19.0f + 1.0f) << "0.95 a frame: at most 20 x 19 further";
    advance(0.5f);
    EXPECT_EQ(rest, scrollY(s)) << "the glide stopped";
    // A fast flick up glides into the top and stops there.
    touch = engine::Touch::create(3, engine::Vec2(300, 500));
    s->ccTouchBegan(touch);
    // A step of -200 could glide for up to 200 / 0.05 = 4000, far more than the way that is left,
    // so the limit is certain to be reached.
    s->ccTouchMoved(engine::Touch::create(3, engine::Vec2(300, 300)));
    s->ccTouchEnded(touch);
    advance(3.0f);
    EXPECT_EQ(-2280.0f, scrollY(s));
}

// Follows one session through three clearings. Each is seen by comparing the store with the states
// saved at the last updateSceneLayer(), so the order of deliver and update matters: two messages
// without an update between them would count as one change.
TEST_F(RedCliffMapTest, ShipsAndChainsFollowTheStagesAndAClearingPlaysOnce) {
    // 9999 cleared, 1 engaged, 2 not chosen; 3 and 4 locked; 21, 22 locked.
    ASSERT_TRUE(deliver(mapCommand(
        {{9999, 2}, {1, 1, 101, 501}, {2, 0, 103}, {3, 0, 101, 501}, {4, 0}, {21, 0, 103, 501}, {22, 0}},
        true)));
    RedBattleScene* s = scene();
    s->updateSceneLayer();
    struct Want {
        int id;
        const char* sequence;
        bool select;
    };
    for (const Want& w :
         {Want{9999, "door_loop", false}, Want{1, "normal_loop", true}, Want{2, "unselect_loop", false},
          Want{3, "normal_loop", false}, Want{21, "normal_loop", false}}) {
        RedBattleCell* cell = s->getCell(w.id);
        ASSERT_NE(nullptr, cell);
        EXPECT_EQ(w.sequence, running(cell->getShip())) << w.id;
        EXPECT_EQ(w.select, shown(cell->getSelectMark())) << w.id;
    }
    EXPECT_EQ("normal_loop", running(s->getCell(22)->getShip())) << "the last stage keeps its loaded look";
    // The previews: on the fightable stage and one step past it.
    EXPECT_TRUE(shown(s->getCell(1)->getHeadNode()));
    EXPECT_TRUE(shown(s->getCell(1)->getBuffIcon()));
    EXPECT_TRUE(shown(s->getCell(3)->getHeadNode()));
    EXPECT_FALSE(shown(s->getCell(21)->getHeadNode()));
    ASSERT_NE(nullptr, s->getCell(1)->getHeadSprite());
    ASSERT_NE(nullptr, s->getCell(1)->getFrameSprite());
    engine::Layer* links = s->getCellLayer();
    // Chains are children of the cell layer tagged from * 10000 + to, so the one from 9999 to 1
    // has tag 99990001. An unknown pair gives null.
    auto chain = [&](int from, int to) {
        return dynamic_cast<AnimateNode*>(links->getChildByTag(from * 10000 + to));
    };
    ASSERT_NE(nullptr, chain(9999, 1));
    EXPECT_TRUE(chain(9999, 1)->isVisible());
    EXPECT_EQ("chainnormal", running(chain(9999, 1)));
    EXPECT_TRUE(chain(9999, 2)->isVisible()) << "the to-state 4 shows";
    EXPECT_EQ("chaindestory_loop", running(chain(9999, 2)));
    EXPECT_FALSE(chain(1, 3)->isVisible()) << "from-state not 2";
    // The path runs from (400, 220) to (240, 600), a step of (-160, 380). Its angle is about 112.8
    // degrees, so the rotation is about -22.8; 57.29578 turns radians into degrees.
    EXPECT_FLOAT_EQ(90.0f - std::atan2(380.0f, -160.0f) * 57.29578f, chain(9999, 1)->getRotation());
    // Halfway between the two path points: (400 + 240) / 2 and (220 + 600) / 2.
    EXPECT_EQ(engine::Vec2(320, 410), chain(9999, 1)->getPosition());
    EXPECT_EQ(static_cast<int>(3240 - 410), chain(9999, 1)->getZOrder());

    // 1 cleared: 3 and 4 open; the chains 1-3, 1-4 lock, 2's are closed.
    ASSERT_TRUE(deliver(mapCommand({{1, 2, 101, 501}}, false)));
    EXPECT_EQ(1, red().getNewPassNode());
    s->updateSceneLayer();
    // The update saves the current states, so a further redraw finds no new clearing and plays no
    // second explosion.
    EXPECT_EQ(0, red().getNewPassNode()) << "the states were saved";
    EXPECT_EQ("destroy_loop", running(s->getCell(1)->getShip()));
    EXPECT_TRUE(chain(1, 3)->isVisible());
    EXPECT_EQ("chainlock", running(chain(1, 3)));
    EXPECT_FALSE(chain(2, 3)->isVisible());
    RedBattleCell* one = s->getCell(1);
    AnimateNode* bomb = nullptr;
    // The explosion has no member of its own to ask for and is known by its z order among the
    // cell's children.
    for (engine::Node* child : one->getChildren()) {
        if (child->getZOrder() == RedBattleScene::kExplosionZ) {
            bomb = dynamic_cast<AnimateNode*>(child);
        }
    }
    ASSERT_NE(nullptr, bomb);
    EXPECT_FLOAT_EQ(0.8f, bomb->getDefaultRunTime()) << "the ship's explosion";
    // Two links ahead (21) fades in after the explosion and the chain lock.
    RedBattleCell* far = s->getCell(21);
    // The three waits add up to 0.1, 1.0 and 1.4 s. The preview is due at 1.3 s, so it must still
    // be hidden at the second check and shown at the third.
    advance(0.1f);
    EXPECT_FALSE(far->getBuffIcon()->isVisible());
    EXPECT_FALSE(far->getHeadNode()->isVisible());
    advance(0.9f);
    EXPECT_EQ("chainlock", running(chain(1, 4))) << "locked again after the explosion";
    EXPECT_FALSE(far->getBuffIcon()->isVisible());
    advance(0.4f);
    EXPECT_TRUE(far->getBuffIcon()->isVisible()) << "after 0.8 + 0.5 s";
    EXPECT_TRUE(far->getHeadNode()->isVisible());

    // The boss stage gets its own explosion.
    ASSERT_TRUE(deliver(mapCommand({{3, 2}, {21, 1, 103, 501}}, false)));
    // Saves 21 as engaged, so that the next message is a clearing of 21 by itself.
    s->updateSceneLayer();
    ASSERT_TRUE(deliver(mapCommand({{21, 2, 103, 501}}, false)));
    s->updateSceneLayer();
    float boss = 0.0f;
    for (engine::Node* child : s->getCell(21)->getChildren()) {
        if (child->getZOrder() == RedBattleScene::kExplosionZ) {
            boss = static_cast<AnimateNode*>(child)->getDefaultRunTime();
        }
    }
    EXPECT_FLOAT_EQ(1.2f, boss) << "UI_chibi_shipbossbomb";
}

// Two checks stand between a tap and a request: the pixel under the finger and the state of the
// stage. The first half varies the point on open stages, the second half keeps a point on the ship
// and varies the state.
TEST_F(RedCliffMapTest, OnlyFightableShipsAskForTheirDetailAndOnlyOpaquePixelsTakeATap) {
    ASSERT_TRUE(deliver(mapCommand({{9999, 2}, {1, 2}, {2, 0}, {3, 0}, {4, 0}, {21, 0}, {22, 5}}, true)));
    RedBattleScene* s = scene();
    s->updateSceneLayer();
    // Fixes the states the store has worked out, since 3 and 21 were both sent as 0 and what
    // follows depends on the difference.
    ASSERT_EQ(3, red().getRedInfoById(3)->state);
    ASSERT_EQ(0, red().getRedInfoById(21)->state);
    // 3 open: the left half is the ship, the right half transparent.
    EXPECT_FALSE(tap(s->getCell(3), 120, 60)) << "a transparent pixel";
    EXPECT_TRUE(tap(s->getCell(3), 40, 60));
    // The picture has rows 0 to 119 counted from the top, which fits a row of 120 - y: y 120 is
    // row 0 and y 0 would be row 120, one too far.
    EXPECT_FALSE(tap(s->getCell(3), 40, 0)) << "y 0 lies outside the picture";
    EXPECT_TRUE(tap(s->getCell(3), 0, 120)) << "the top row";
    // The ship must be back at its full size once the tap has ended.
    EXPECT_EQ(1.0f, s->getCell(3)->getShip()->getScale());
    // 4 is mirrored: the ship is on its right half.
    EXPECT_TRUE(tap(s->getCell(4), 120, 60));
    EXPECT_FALSE(tap(s->getCell(4), 40, 60));
    std::vector<battle::ChibiBattleDetailInfo> asked =
        sent<battle::ChibiBattleDetailInfo>("battle.ChibiBattleDetailInfo");
    // The three taps that were taken were on 3, 3 and 4, so the last entry is the one for stage 4.
    ASSERT_EQ(3u, asked.size()) << "one request per tap";
    EXPECT_EQ(3u, asked[0].mapid());
    EXPECT_EQ(4u, asked[2].mapid());
    EXPECT_EQ(std::string("mapid: 3"), asked[0].ShortDebugString()) << "only the stage id";
    // Locked: the toast, nothing sent. Cleared, not chosen, closed: refused.
    notifymanager::instance()->clear();
    EXPECT_TRUE(tap(s->getCell(21), 40, 60));
    EXPECT_EQ(std::vector<std::string>{"stage locked"}, toasts());
    // In this order: cleared, not chosen and closed. Their begin phase already says no, unlike the
    // locked stage, so there is no toast either.
    for (int id : {1, 2, 22}) {
        EXPECT_FALSE(tap(s->getCell(id), 40, 60)) << id;
    }
    EXPECT_EQ(3u, sent<battle::ChibiBattleDetailInfo>("battle.ChibiBattleDetailInfo").size());
}

TEST_F(RedCliffMapTest, ThePanelRedrawsOnTheMapAndItsButtonsGoWhereTheySay) {
    // The main frame is opened before the map panel, so that what the panel asks of it on entering
    // is recorded.
    MainTest::RecordingGameMainUi* main = frame();
    ASSERT_NE(nullptr, main);
    ASSERT_TRUE(
        deliver(mapCommand({{9999, 2}, {1, 2}, {2, 0}, {3, 0}, {4, 0}, {21, 0}, {22, 0}}, true, 300, 0)));
    auto* map = open<RedCliffMapLayer>("RedCliffMapLayer");
    ASSERT_NE(nullptr, map);
    EXPECT_EQ("300", ui::textOf(map->getMember("scoreLabel")));
    EXPECT_EQ("0", ui::textOf(map->getMember("restartLabel")));
    EXPECT_EQ("RedCliffMapLayer", gamedata::instance()->getPassPanelName());
    ASSERT_FALSE(main->wholeScreens.empty());
    EXPECT_TRUE(main->wholeScreens.back());
    // The first entry clears the "new" mark once.
    std::vector<newmassive::RedCliffNew> marks = sent<newmassive::RedCliffNew>("newmassive.RedCliffNew");
    ASSERT_EQ(1u, marks.size());
    EXPECT_EQ(2u, marks[0].red_cliff());
    // Leaves and enters by hand: the entry runs again on the same panel, and the count of one
    // shows that the mark isn't sent twice.
    map->onExit();
    map->onEnter();
    EXPECT_EQ(1u, sent<newmassive::RedCliffNew>("newmassive.RedCliffNew").size());

    // A refresh redraws; a whole map rebuilds the scene (scroll back to 0).
    RedBattleScene* s = map->getScene();
    s->scrollToPassMid(22);
    ASSERT_EQ(-2280.0f, scrollY(s));
    // Kept for its address alone: the same pointer after a refresh means the cells were kept,
    // another after a whole map means they were built anew.
    RedBattleCell* before = s->getCell(3);
    ASSERT_TRUE(deliver(mapCommand({{3, 1}}, false, 320, 0)));
    EXPECT_EQ(before, s->getCell(3));
    EXPECT_EQ(-2280.0f, scrollY(s));
    EXPECT_EQ("320", ui::textOf(map->getMember("scoreLabel")));
    EXPECT_TRUE(shown(s->getCell(3)->getSelectMark()));
    ASSERT_TRUE(deliver(mapCommand({{9999, 2}, {1, 0}, {2, 0}}, true, 0, 2)));
    EXPECT_NE(before, s->getCell(3)) << "rebuilt";
    EXPECT_EQ(0.0f, scrollY(s));
    EXPECT_EQ("2", ui::textOf(map->getMember("restartLabel")));

    // Reset: none left → 17001; else the prompt, once, locking input.
    red().setLeftRefreshNum(0);
    notifymanager::instance()->clear();
    map->pressButton(2);
    EXPECT_EQ(std::vector<std::string>{"no reset left"}, toasts());
    EXPECT_EQ(nullptr, GuiManager::instance()->getPanel("RedRefreshTipLayer"));
    red().setLeftRefreshNum(2);
    map->pressButton(2);
    auto* tip = dynamic_cast<RedRefreshTipLayer*>(GuiManager::instance()->getPanel("RedRefreshTipLayer"));
    ASSERT_NE(nullptr, tip);
    EXPECT_EQ(top(), tip->getParent());
    // The top layer's lock mode is 32 while the prompt is up and goes back to 2 when it closes, by
    // either button.
    EXPECT_EQ(32u, top()->getEventLockMode());
    const size_t children = top()->getChildren().size();
    RedRefreshTipLayer::showRedRefreshTipLayer();
    EXPECT_EQ(children, top()->getChildren().size()) << "does not stack";
    // Button 2 closes the prompt without a request; button 1, further down, is the one that sends
    // the reset.
    tip->pressButton(2);
    EXPECT_EQ(nullptr, tip->getParent());
    EXPECT_EQ(2u, top()->getEventLockMode());
    EXPECT_TRUE(sent<battle::ChibiReset>("battle.ChibiReset").empty());
    // The prompt shown again is the same object, so tip stays valid after closing, which takes it
    // off its parent without destroying it.
    RedRefreshTipLayer::showRedRefreshTipLayer();
    tip->pressButton(1);
    EXPECT_EQ(1u, sent<battle::ChibiReset>("battle.ChibiReset").size());
    EXPECT_EQ(2u, top()->getEventLockMode());

    // Back: through the history from a task, else to the dungeon list.
    main->switches.clear();
    map->pressButton(1);
    map->setFromTask(true);
    map->pressButton(1);
    map->pressButton(3);
    map->pressButton(4);
    // Four presses make three entries: the first goes to the list, the second, with the task flag
    // set, goes back through the history and records no switch, and the other two open the ranking
    // and the shop.
    const std::vector<std::pair<std::string, bool>> want = {
        {"PVEList2", false}, {"RedCliffRank", false}, {"NewPvpShopPanel", false}};
    EXPECT_EQ(want, main->switches);
    // Leaving drops the task flag, so a later visit by another way uses the list again.
    map->onExit();
    EXPECT_FALSE(map->getFromTask());
}

TEST_F(RedCliffMapTest, AStageDetailOpensTheStageViewOnThePanelAndTheLineUpTakesTheStage) {
    ASSERT_TRUE(deliver(mapCommand({{9999, 2}, {1, 2}, {2, 0}, {3, 1}, {4, 1}}, true)));
    auto* map = open<RedCliffMapLayer>("RedCliffMapLayer");
    ASSERT_NE(nullptr, map);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 centre = engine::Director::getInstance()->getVisibleOrigin() +
                                engine::Vec2(visible.width * 0.5f, visible.height * 0.5f);
    // The stage view isn't opened by the test: the handler of the detail message creates it and
    // puts it on the map panel.
    ASSERT_TRUE(deliver(loopservers::chibiDetailCommand(3, {})));
    auto* view = dynamic_cast<RedBattleViewLayer*>(GuiManager::instance()->getPanel("RedBattleViewLayer"));
    ASSERT_NE(nullptr, view);
    EXPECT_EQ(map, view->getParent());
    EXPECT_EQ(3u, view->getStageId());
    EXPECT_EQ(1000, view->getZOrder());
    EXPECT_EQ(centre, view->getPosition());
    EXPECT_EQ(engine::Vec2(0.5f, 0.5f), view->getAnchorPoint());
    EXPECT_FALSE(view->isIgnoreAnchorPointForPosition());
    // The next stage reuses the view; one on another parent comes back.
    const size_t children = map->getChildren().size();
    ASSERT_TRUE(deliver(loopservers::chibiDetailCommand(4, {})));
    EXPECT_EQ(view, GuiManager::instance()->getPanel("RedBattleViewLayer"));
    EXPECT_EQ(4u, view->getStageId());
    EXPECT_EQ(children, map->getChildren().size());
    // Holds the view while it has no parent; without this, removeFromParent could destroy it
    // before it is added again.
    view->retain();
    view->removeFromParent();
    engine::Director::getInstance()->getRunningScene()->addChild(view);
    view->release();
    ASSERT_TRUE(deliver(loopservers::chibiDetailCommand(3, {})));
    EXPECT_EQ(map, view->getParent());
    EXPECT_EQ(3u, view->getStageId());

    // The fight button's line-up: under the panel, on top, with its stage.
    for (uint32_t stage : {3u, 4u}) {
        // Called for two stages in a row: the second call must find the same line-up, give it the
        // new stage and leave it as one child. Its z of 9999 puts it above the stage view at 1000.
        map->showBattleReady(stage);
        auto* ready =
            dynamic_cast<RedCliffBattleReady*>(GuiManager::instance()->getPanel("RedCliffBattleReady"));
        ASSERT_NE(nullptr, ready);
        EXPECT_EQ(map, ready->getParent());
        EXPECT_EQ(static_cast<int>(stage), ready->getMapId());
        EXPECT_EQ(9999, ready->getZOrder());
    }
    EXPECT_EQ(children + 1, map->getChildren().size()) << "moved, not added twice";
}

TEST_F(RedCliffMapTest, TheVictoryPlaysOnceAfterTheLastStageAndTheClearEffectNeedsAReset) {
    // Two messages before the panel exists: the first makes 22 engaged, the second clears it, so
    // the panel finds a fresh clearing of the last stage when it opens.
    ASSERT_TRUE(deliver(mapCommand({{9999, 2}, {21, 2}, {22, 1}}, true, 0, 1)));
    ASSERT_TRUE(deliver(mapCommand({{22, 2}}, false, 0, 1)));
    auto* map = open<RedCliffMapLayer>("RedCliffMapLayer");
    ASSERT_NE(nullptr, map);
    // The victory node has no member either, so it is picked out by its z of 999 together with its
    // run time of 2 s.
    auto victories = [&] {
        int n = 0;
        for (engine::Node* child : map->getChildren()) {
            auto* node = dynamic_cast<AnimateNode*>(child);
            n += node != nullptr && child->getZOrder() == 999 && node->getDefaultRunTime() == 2.0f ? 1 : 0;
        }
        return n;
    };
    EXPECT_EQ(1, victories());
    EXPECT_TRUE(shown(map->getMember("clear_effect_node")));
    // Set by hand so that the step back to 2 can be seen; the end of the animation, after 2.0 s,
    // is what changes it.
    top()->setEventLockMode(32);
    advance(2.2f);
    EXPECT_EQ(0, victories()) << "removed when finished";
    EXPECT_EQ(2u, top()->getEventLockMode()) << "input unlocked at its end";
    map->onExit();
    map->onEnter();
    EXPECT_EQ(0, victories()) << "the states were saved";
    // The clear effect depends on a reset being left, so the same cleared map hides it once the
    // number is 0.
    red().setLeftRefreshNum(0);
    map->updateLayer(false);
    EXPECT_FALSE(shown(map->getMember("clear_effect_node")));
}

// Goes through the three tabs of one page, which share a single table: the tab decides the row
// count, the cell class and the cell size.
TEST_F(RedCliffMapTest, TheRankingAsksOnEachEntryAndShowsTheReply) {
    auto* page = open<RedCliffRank>("RedCliffRank");
    ASSERT_NE(nullptr, page);
    std::vector<Bytes> asked = sentCommands(2034);
    ASSERT_EQ(1u, asked.size());
    // The id, then 1 and 20 after the header (whose other bytes the session
    // fills); sent last in its batch, the command also carries the batch pad.
    ASSERT_GE(asked[0].size(), 18u);
    ASSERT_LT(asked[0].size(), 18u + 8u);
    EXPECT_EQ(2034, loopservers::commandId(asked[0]));
    const Bytes body(asked[0].begin() + 10, asked[0].begin() + 18);
    // The numbers 1 and 20 with the low byte first.
    EXPECT_EQ((Bytes{1, 0, 0, 0, 20, 0, 0, 0}), body);
    EXPECT_TRUE(std::all_of(asked[0].begin() + 18, asked[0].end(), [](uint8_t b) { return b == 0; }));
    // Before any reply: the layout's texts, no rows.
    EXPECT_EQ("无", ui::textOf(page->getMember("m_pNameLabel")));
    EXPECT_EQ("0", ui::textOf(page->getMember("m_pMyScore")));
    EXPECT_FALSE(shown(page->getMember("m_pNoRankLabel")));
    EXPECT_EQ(0u, page->numberOfCellsInTableView(page->getTable()));

    // The player's own entry has rank 0, which means unranked: the label for that is shown while
    // the three rows below are ranked as usual.
    ASSERT_TRUE(deliver(loopservers::chibiRankCommand(
        3, {"自己", 0, 90, 101, 0},
        {{"甲", 1, 900, 101, 1}, {"乙", 2, 800, 103, 2}, {"丙", 3, 700, 101, 0}})));
    EXPECT_EQ("自己", ui::textOf(page->getMember("m_pNameLabel")));
    EXPECT_EQ("90", ui::textOf(page->getMember("m_pMyScore")));
    EXPECT_EQ("0", ui::textOf(page->getMember("m_pMyRank")));
    EXPECT_TRUE(shown(page->getMember("m_pNoRankLabel")));
    ASSERT_EQ(3u, page->numberOfCellsInTableView(page->getTable()));
    std::vector<std::string> names;
    // The rows are asked for through the table's own data source calls, so they are checked
    // whether or not they would be in view.
    for (unsigned i = 0; i < 3; ++i) {
        engine::TableViewCell* cell = page->tableCellAtIndex(page->getTable(), i);
        auto* row = dynamic_cast<RedCliffRankCell*>(cell->getChildByTag(RedCliffRank::kCellTag));
        ASSERT_NE(nullptr, row);
        names.push_back(ui::textOf(row->getMember("m_pNameLabel")) + " " +
                        ui::textOf(row->getMember("m_pRankLabel")) + " " +
                        ui::textOf(row->getMember("m_pScoreLabel")));
        EXPECT_NE(nullptr, row->getHeader());
    }
    EXPECT_EQ((std::vector<std::string>{"甲 1 900", "乙 2 800", "丙 3 700"}), names);
    EXPECT_TRUE(shown(page->getMember("m_pHeroSp")));

    // Rewards: four items show three; an item without a count stays empty.
    page->pressButton(2);
    EXPECT_TRUE(shown(page->getMember("m_pRewardSp")));
    EXPECT_FALSE(shown(page->getMember("m_pHeroSp")));
    ASSERT_EQ(2u, page->numberOfCellsInTableView(page->getTable()));
    EXPECT_EQ(engine::Size(550, 110), page->cellSizeForTable(page->getTable()));
    // Fetches the row afresh for each index; the cast gives null if the reward tab isn't the one
    // showing.
    auto reward = [&](unsigned i) {
        return dynamic_cast<RedCliffRankRewardCell*>(
            page->tableCellAtIndex(page->getTable(), i)->getChildByTag(RedCliffRank::kCellTag));
    };
    RedCliffRankRewardCell* first = reward(0);
    ASSERT_NE(nullptr, first);
    EXPECT_EQ("第1名", ui::textOf(first->getMember("m_pRankLabel")));
    for (int k = 0; k < 3; ++k) {
        ASSERT_NE(nullptr, first->getHeader(k)) << k;
    }
    EXPECT_EQ(900u, first->getHeader(0)->getItemId());
    EXPECT_EQ(902u, first->getHeader(2)->getItemId());
    // The third item sits on the third marker of the layout, so moving a marker there moves the
    // item without a change here.
    EXPECT_EQ(first->getMember("m_pSpritePos3")->getPosition(), first->getHeader(2)->getPosition());
    RedCliffRankRewardCell* second = reward(1);
    ASSERT_NE(nullptr, second->getHeader(1));
    EXPECT_EQ(0u, second->getHeader(1)->getItemId()) << "no count: left empty";
    EXPECT_EQ(nullptr, second->getHeader(2));

    // Rules: no rows, the rules layer.
    page->pressButton(3);
    EXPECT_EQ(0u, page->numberOfCellsInTableView(page->getTable()));
    EXPECT_TRUE(shown(page->getMember("m_pRuleLayer")));
    EXPECT_EQ(engine::Size(530, 145), page->cellSizeForTable(page->getTable()));

    // Each entry asks again.
    page->onExit();
    page->onEnter();
    // The count covers the whole session: one request from the first entry and one from this.
    EXPECT_EQ(2u, sentCommands(2034).size());
}

// A tag is from * 10000 + to and must fit an int. 214748 with 3647 gives 2147483647, the largest
// one, and a to of 3648 is one too many. With 214749 the product 2147490000 is already too large,
// so the multiplication has to be guarded as well as the sum.
TEST(RedBattleScene, LinkTagsThatDoNotFitAnIntAreRefused) {
    EXPECT_EQ(10002, RedBattleScene::linkTag(1, 2));
    EXPECT_EQ(99990001, RedBattleScene::linkTag(9999, 1));
    EXPECT_EQ(-1, RedBattleScene::linkTag(214749, 1)) << "the int product would overflow";
    EXPECT_EQ(2147480000 + 3647, RedBattleScene::linkTag(214748, 3647));
    EXPECT_EQ(-1, RedBattleScene::linkTag(214748, 3648));
}

}  // namespace
