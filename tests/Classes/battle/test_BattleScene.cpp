// The battle scene over stage 101 on the virtual clock, with the battle's
// fixture layouts and pictures: the map load's layers, backgrounds, floor,
// HUD and per-tile sprites on areas of 4 and 5 tiles; the move area and its
// markers; skill areas, the rules' preview and boss warnings; the combo
// display; flag stones and summoned units; the round banners and the ends;
// and the controller's effects that draw on the scene's layers.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "AnimateNodeKinds.h"
#include "AttackArrow.h"
#include "BattleAnimateKinds.h"
#include "BattleSceneTestSupport.h"
#include "FlagStoneObject.h"
#include "Panel.h"
#include "RoundRecords.h"
#include "SceneEvent.h"
#include "SceneUnit.h"
#include "SkillAreaAni.h"
#include "SkillRecords.h"
#include "engine/director/Scheduler.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/nodes/LayerColor.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteBatchNode.h"
#include "itemlistdata.pb.h"
#include "itemlistquality.pb.h"
#include "skillbody.pb.h"
#include "skilleffect.pb.h"
#include "unitdata.pb.h"

namespace {

using BattleTest::RecordingBattleSceneLayer;
using BattleTest::RecordingUnit;

// Stands for both tile coordinates and view points, since the two share one type. What is meant
// depends on the callee: tileCenterPoint and tileToTagByType take a tile, getPosition gives a
// point.
engine::Vec2 at(float x, float y) {
    return engine::Vec2(x, y);
}

// A HUD of a known width, to see where the scene puts it.
struct WideHud : RecordingBattleSceneLayer {
    // The size is set after the base's onCreate, so that whatever size the base gives itself
    // cannot replace the 600. The scene reads the width when it places the HUD, so it has to be
    // known by the end of creation.
    void onCreate() override {
        RecordingBattleSceneLayer::onCreate();
        setContentSize(engine::Size(600, 100));
    }
};

// What the battle pushes while a driver's sink is installed.
class CapturingSink : public ActionSink {
  public:
    // Takes ownership and only stores the record, so nothing pushed here runs by itself; a test
    // that wants the step's effect calls it by hand. The control holds a plain pointer to the
    // sink, so it must be set back to null before the sink goes out of scope.
    void pushActionCmd(std::unique_ptr<BaseActionCmd> cmd) override { records.push_back(std::move(cmd)); }
    std::vector<std::unique_ptr<BaseActionCmd>> records;
};

// The helpers find markers through the layer and its tags rather than through the scene's own
// members, so a map must be loaded before they are called.
class BattleSceneTest : public BattleViewTest::SceneFixture {
  protected:
    // The skill-area marker of a tile and kind, or null.
    SkillAreaAni* marker(BattleScene* scene, int x, int y, int kind) const {
        // The markers of the three kinds share one batch, child 1 of the layer, and the tag made
        // from tile and kind tells them apart. A tile outside the map has no child with its tag,
        // so the cast yields null instead of failing.
        engine::Node* batch = scene->getOrderLayer(BattleScene::kSkillAreaLayer)->getChildByTag(1);
        return dynamic_cast<SkillAreaAni*>(
            batch->getChildByTag(BattleControl::tileToTagByType(at(x, y), kind)));
    }
    // The tiles whose markers of a kind show, as "x,y".
    std::set<std::string> lit(BattleScene* scene, int kind) const {
        // A set makes the result independent of the scan order, so it can be compared with a plain
        // list of tiles. The scan covers the board of the current map only: 16 tiles on a side of
        // 4, 25 on a side of 5.
        std::set<std::string> out;
        const int n = static_cast<int>(control()->getBattleTileNum());
        for (int x = 0; x < n; ++x) {
            for (int y = 0; y < n; ++y) {
                SkillAreaAni* m = marker(scene, x, y, kind);
                if (m != nullptr && m->isVisible()) {
                    out.insert(std::to_string(x) + "," + std::to_string(y));
                }
            }
        }
        return out;
    }
    // The view is put at the same base centre that the markers use, so a test can compare its
    // position exactly with tileCenterPoint. A boss that covers several tiles is placed by hand
    // instead, as its centre is not a tile's.
    RecordingUnit* addUnitAt(int unitId, int kind, int x, int y) {
        RecordingUnit* unit = addUnit(unitId, kind);
        unit->setPosition(control()->tileCenterPoint(at(x, y), false));
        return unit;
    }
};

// --- the map ---------------------------------------------------------------------------

TEST_F(BattleSceneTest, TheMapLoadsItsLayersBackgroundsFloorHudAndTileSprites) {
    // The scale makes up for the number of tiles: 4 x 1.0 and 5 x 0.8 both come to 4 base tiles,
    // so the two boards span the same width.
    struct Case {
        int map;
        int tiles;
        float scale;
    } cases[] = {{104, 4, 1.0f}, {101, 5, 0.8f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.map);
        BattleScene* scene = enterBattleView(c.map);
        ASSERT_NE(scene, nullptr);
        // Checked before the scales and the sprite counts, because both follow from it; with a
        // wrong table row the loop would otherwise report many failures that have one cause.
        ASSERT_EQ(static_cast<int>(control()->getBattleTileNum()), c.tiles);

        // Eighteen order layers; the ten in the base geometry scaled; the store hidden.
        for (int tag = 10000; tag <= 10017; ++tag) {
            // The tag doubles as the z order, so the numbers also fix which layer draws over
            // which: the units at 10010 lie above the move areas at 10004 and 10005, and the
            // banners at 10016 above both.
            engine::Node* layer = scene->getOrderLayer(tag);
            ASSERT_NE(layer, nullptr) << tag;
            EXPECT_EQ(layer->getTag(), tag);
            EXPECT_EQ(layer->getZOrder(), tag);
            // Only layers whose content is laid out in tiles follow the board's scale. The dark
            // layer (10007), the banners (10016) and the store (10017) keep scale 1 on both maps.
            const bool scaled = tag == 10004 || tag == 10005 || tag == 10006 || tag == 10008 ||
                                (tag >= 10010 && tag <= 10015);
            EXPECT_FLOAT_EQ(layer->getScale(), scaled ? c.scale : 1.0f) << tag;
            // These three layers start hidden as well and are checked one by one further down; of
            // the others only the store, 10017, may be hidden.
            if (tag != 10004 && tag != 10005 && tag != 10007) {
                EXPECT_EQ(layer->isVisible(), tag != 10017) << tag;
            }
        }
        // The root's 248 is the part of the 1136 high screen left under the battle picture: 248 +
        // 888 = 1136. The HUD's own y of 888 and the offset it is told below follow from the same
        // sum.
        EXPECT_EQ(scene->getOrderLayer(10000)->getParent()->getPosition(), at(0, 248));
        EXPECT_FALSE(scene->getOrderLayer(10004)->isVisible()) << "the move area starts hidden";
        EXPECT_FALSE(scene->getOrderLayer(10005)->isVisible());

        // Two copies of each background, the second stopped, hidden, tag 2.
        for (int tag : {10000, 10001, 10003}) {
            // The layer holds one holder node with tag 1, and the copies are the holder's
            // children. The second copy is looked up by its tag 2, the first by its place, so the
            // order in which they are added matters.
            engine::Node* holder = scene->getOrderLayer(tag)->getChildByTag(1);
            ASSERT_NE(holder, nullptr) << tag;
            ASSERT_EQ(holder->getChildrenCount(), 2u) << tag;
            auto* first = dynamic_cast<AnimateNode*>(holder->getChildren()[0]);
            auto* second = dynamic_cast<AnimateNode*>(holder->getChildByTag(2));
            ASSERT_NE(first, nullptr);
            ASSERT_NE(second, nullptr);
            EXPECT_NE(first, second);
            EXPECT_EQ(first->getPosition(), at(0, 640));
            EXPECT_TRUE(first->isVisible());
            // A node that removes itself leaves once its timeline has played, as the round banners
            // do. A background has to stay for the whole battle, so the flag must be off.
            EXPECT_FALSE(first->m_bAutoRemove);
            // The second copy sits one screen width to the left, so its right edge at -640 + 640 =
            // 0 meets the left edge of the first copy without a gap.
            EXPECT_EQ(second->getPosition(), at(-640, 640));
            EXPECT_FALSE(second->isVisible());
            EXPECT_EQ(second->getNumberOfRunningActions(), 0u);
            EXPECT_EQ(second->getAnchorPoint(), at(0, 0));
        }
        // The lower edge is the last child of the layer, added after the holder of the copies. Its
        // anchor is the top left corner, so it hangs downwards from y 41.
        auto* down = dynamic_cast<engine::Sprite*>(scene->getOrderLayer(10003)->getChildren().back());
        ASSERT_NE(down, nullptr);
        EXPECT_EQ(down->getPosition(), at(0, 41));
        EXPECT_EQ(down->getAnchorPoint(), at(0, 1));

        ASSERT_NE(scene->getFrontFloor(), nullptr);
        EXPECT_EQ(scene->getFrontFloor()->getParent(), scene->getOrderLayer(10002));
        EXPECT_EQ(scene->getFrontFloor()->getPosition(), at(0, 0));
        EXPECT_TRUE(scene->getFrontFloor()->isVisible());
        // The floor comes as a pair in the same way as the backgrounds: the back one waits hidden,
        // one screen width to the left.
        EXPECT_EQ(scene->getBackFloor()->getPosition(), at(-640, 0));
        EXPECT_FALSE(scene->getBackFloor()->isVisible());

        // The HUD, its top at the screen's top, told the screen's offset
        // (entering the stage, it set the auto fight off first).
        RecordingBattleSceneLayer* head = hud();
        ASSERT_NE(head, nullptr);
        EXPECT_EQ(head->getTag(), 1);
        EXPECT_EQ(head->getAnchorPoint(), at(0, 1));
        // The anchor is the top left corner, so the x is half of what the width leaves free of
        // 640, and 888 is the HUD's top edge, not its bottom.
        EXPECT_EQ(head->getPosition(), at((640 - head->getContentSize().width) / 2, 888));
        EXPECT_EQ(head->getCalls(), (std::vector<std::string>{"setAutoFight 0 0", "ScreenPos 248"}));

        // The dark layer's colour layer, transparent, over twice the screen.
        auto* dark = dynamic_cast<engine::LayerColor*>(scene->getOrderLayer(10007)->getChildByTag(10007));
        ASSERT_NE(dark, nullptr);
        // From its lower left corner the colour covers x from -400 to 880, and with the root's 248
        // added y from -248 to 2024, so it reaches past the 640 x 1136 screen on each side.
        EXPECT_EQ(dark->getContentSize(), engine::Size(1280, 2272));
        EXPECT_EQ(dark->getPosition(), at(-400, -496));
        EXPECT_EQ(dark->getOpacity(), 0);
        EXPECT_FALSE(scene->getOrderLayer(10007)->isVisible());

        // A sprite per tile of each move batch at the tile's base centre.
        const size_t n = static_cast<size_t>(c.tiles);
        // Both batches of layer 10005 use the tags of kind 1. That causes no clash, because a tag
        // is looked up inside one batch and not across the layer.
        const struct { int layer, batch, kind; } batches[] = {{10005, 1, 1}, {10005, 2, 1}, {10004, 1, 2}};
        for (const auto& b : batches) {
            auto* batch =
                dynamic_cast<engine::SpriteBatchNode*>(scene->getOrderLayer(b.layer)->getChildByTag(b.batch));
            ASSERT_NE(batch, nullptr) << b.layer << " " << b.batch;
            // The capacity is a starting size and no limit: the smaller map puts 16 sprites in the
            // batch and the larger one 25, and both must be held in full.
            EXPECT_EQ(batch->getCapacity(), 20u);
            ASSERT_EQ(batch->getChildrenCount(), n * n);
            for (int x = 0; x < c.tiles; ++x) {
                for (int y = 0; y < c.tiles; ++y) {
                    engine::Node* sprite =
                        batch->getChildByTag(BattleControl::tileToTagByType(at(x, y), b.kind));
                    ASSERT_NE(sprite, nullptr);
                    EXPECT_EQ(sprite->getPosition(), control()->tileCenterPoint(at(x, y), false));
                }
            }
        }
        EXPECT_EQ(scene->getOrderLayer(10004)->getChildrenCount(), 1u);

        // Three hidden skill-area markers per tile.
        engine::Node* areas = scene->getOrderLayer(10012)->getChildByTag(1);
        ASSERT_NE(areas, nullptr);
        ASSERT_EQ(areas->getChildrenCount(), 3 * n * n);
        for (int kind = 1; kind <= 3; ++kind) {
            // The corner tile is taken because its x and y differ; with an equal pair such as (0,
            // 0), a mix-up of the two coordinates in the tag or the position would go unnoticed.
            SkillAreaAni* m = marker(scene, c.tiles - 1, 0, kind);
            ASSERT_NE(m, nullptr) << kind;
            EXPECT_EQ(m->getKind(), kind);
            EXPECT_FALSE(m->isVisible());
            EXPECT_EQ(m->getPosition(), control()->tileCenterPoint(at(c.tiles - 1, 0), false));
        }

        // Six preloaded animations and the hidden number label.
        const std::vector<engine::Node*>& store = scene->getOrderLayer(10017)->getChildren();
        ASSERT_EQ(store.size(), 7u);
        int battleNodes = 0;
        for (size_t i = 0; i < 6; ++i) {
            ASSERT_NE(dynamic_cast<AnimateNode*>(store[i]), nullptr) << i;
            // A battle animation also passes the cast to AnimateNode above, so it is counted among
            // the six and not in addition to them.
            battleNodes += dynamic_cast<BattleAnimateNode*>(store[i]) != nullptr ? 1 : 0;
            EXPECT_EQ(store[i]->getNumberOfRunningActions(), 0u) << "stopped";
        }
        EXPECT_EQ(battleNodes, 1) << "\"boos_show\" is a battle animation";
        auto* number = dynamic_cast<engine::LabelBMFont*>(store[6]);
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->getString(), "1");
        EXPECT_FALSE(number->isVisible());
    }
}

TEST_F(BattleSceneTest, TheHudIsCentredAcrossByItsWidth) {
    // The manager made by the fixture already has the game's makers, so a HUD added now would come
    // second and lose. Destroying it gives an empty list; the makers and the services then have to
    // be put in again before the battle is entered.
    GuiManager::destroy();
    // The first maker of a name wins: a wide HUD before the game's.
    ui::PanelMakers& makers = GuiManager::instance()->panelMakers();
    ZovTest::addRecording<WideHud>(makers);
    app::addAllPanelMakers(makers);
    app::installUiServices();
    enterBattleView();
    ASSERT_NE(dynamic_cast<WideHud*>(hud()), nullptr);
    // With a width of 600 the HUD starts at (640 - 600) / 2 = 20. The expected number is written
    // out, so it does not repeat the formula that the map test uses.
    EXPECT_EQ(hud()->getPosition(), at(20, 888));
}

TEST_F(BattleSceneTest, TableNamesThatLeaveTheLayoutFolderAreMissingLayouts) {
    // The escaping name names a real file: only the refusal keeps it out.
    loadRows(tbx::mapdata(),
             "datas { tbxid: 101 id: 101 areaId: '[1001]' FuBen_type: 1 BattleArea: 5"
             " bg_1: '../layout/bg_near' bg_2: '/etc/passwd' bg_3: 'bg_far'"
             " battle_bg: '../images/move.png' down_bg: 'no_such.png' }");
    BattleScene* scene = enterBattleView();
    // A refused layout still leaves its holder, tag 1, in the layer, only without the two copies.
    // Code that looks the holder up therefore needs no special case for a picture that did not
    // load.
    EXPECT_EQ(scene->getOrderLayer(10003)->getChildByTag(1)->getChildrenCount(), 0u);
    // The one child is the empty holder; a lower edge picture that cannot be found adds no sprite
    // beside it.
    EXPECT_EQ(scene->getOrderLayer(10003)->getChildrenCount(), 1u) << "no lower edge either";
    EXPECT_EQ(scene->getOrderLayer(10001)->getChildByTag(1)->getChildrenCount(), 0u);
    // Each name is judged by itself: the refusal of the first two does not stop the third
    // background, nor the HUD checked at the end.
    EXPECT_EQ(scene->getOrderLayer(10000)->getChildByTag(1)->getChildrenCount(), 2u) << "the rest loads";
    EXPECT_EQ(scene->getFrontFloor(), nullptr) << "a frame name, not a file";
    EXPECT_TRUE(logged("layout: file name ../layout/bg_near refused"));
    EXPECT_NE(hud(), nullptr);
}

TEST_F(BattleSceneTest, ASecondMapLoadDropsTheFirstMapsLayers) {
    BattleScene* scene = enterBattleView(104);
    engine::Node* oldUnits = scene->getOrderLayer(BattleScene::kUnitLayer);
    // The extra reference keeps the old layer alive across the second load, which drops the
    // scene's own. Without it the pointer could not be read afterwards.
    oldUnits->retain();
    control()->enterBattleScene(101);
    // The first step up is the map's root, the second the node the root hung from. The load takes
    // away the whole root at once, so the layer itself still has its parent.
    EXPECT_EQ(oldUnits->getParent()->getParent(), nullptr) << "the old root left the scene";
    oldUnits->release();
    // The 25 sprites are those of the 5 x 5 map alone. Sprites kept from the 4 x 4 map would make
    // it 41.
    EXPECT_EQ(scene->getOrderLayer(10005)->getChildByTag(1)->getChildrenCount(), 25u);
    EXPECT_EQ(scene->getMapId(), 101);
}

// --- overlays ----------------------------------------------------------------------------

TEST_F(BattleSceneTest, TheMoveAreaShowsTheListedTilesOfOneSide) {
    BattleScene* scene = enterBattleView();
    engine::Node* own = scene->getOrderLayer(10005);
    engine::Node* enemy = scene->getOrderLayer(10004);
    // Counts the sprites' own flags and does not ask whether the layer or the batch shows. This
    // lets a test tell a hidden layer from a shown layer with no tile lit.
    auto shown = [&](engine::Node* layer, int batch) {
        size_t visible = 0;
        for (engine::Node* sprite : layer->getChildByTag(batch)->getChildren()) {
            visible += sprite->isVisible() ? 1 : 0;
        }
        return visible;
    };
    // An empty list is a valid request and not a request to hide: the side's layer comes on with
    // all its tiles dark.
    scene->showMoveArea({}, true);
    EXPECT_TRUE(own->isVisible());
    EXPECT_TRUE(own->getChildByTag(1)->isVisible());
    EXPECT_EQ(shown(own, 1), 0u) << "every tile hidden";
    EXPECT_EQ(shown(own, 2), 0u);
    EXPECT_FALSE(enemy->isVisible());

    PositionCloseInfo a;
    a.x = 1;
    a.y = 2;
    PositionCloseInfo b;
    b.x = 4;
    b.y = 4;
    // Showing one side takes the other side's layer away, so the two areas are not seen together.
    scene->showMoveArea({a, b}, false);
    EXPECT_FALSE(own->isVisible());
    EXPECT_TRUE(enemy->isVisible());
    EXPECT_EQ(shown(enemy, 1), 2u);
    // The enemy's tiles carry tags of kind 2 and the own ones kind 1, so the lookup must use the
    // kind that belongs to the layer.
    EXPECT_TRUE(
        enemy->getChildByTag(1)->getChildByTag(BattleControl::tileToTagByType(at(1, 2), 2))->isVisible());
    scene->showMoveArea({a}, true);
    EXPECT_EQ(shown(own, 1), 1u);
    EXPECT_EQ(shown(own, 2), 0u) << "the second batch is never shown";
    scene->hidenMoveArea();
    EXPECT_FALSE(own->isVisible());
    EXPECT_FALSE(enemy->isVisible());
}

TEST_F(BattleSceneTest, TheDragsEndMarkBlinksOnlyWhenReachable) {
    BattleScene* scene = enterBattleView();
    engine::Node* marks = scene->getOrderLayer(10008);
    scene->showMoveTarget(at(0, 0), at(2, 3), true);
    // Tag 99 is the mark on the tile where the drag starts, 98 the one on the tile where it would
    // end. Both nodes are kept and reused by later calls, which is why these pointers stay good to
    // the end of the test.
    engine::Node* from = marks->getChildByTag(99);
    engine::Node* to = marks->getChildByTag(98);
    ASSERT_NE(from, nullptr);
    ASSERT_NE(to, nullptr);
    EXPECT_EQ(from->getPosition(), control()->tileCenterPoint(at(0, 0), false));
    EXPECT_EQ(to->getPosition(), control()->tileCenterPoint(at(2, 3), false));
    EXPECT_TRUE(from->isVisible());
    EXPECT_TRUE(to->isVisible());
    EXPECT_EQ(to->getOpacity(), 255);
    m_director->advance(0.5);
    // The fade covers 155 steps in 0.5 s, about 5 per frame at 60 frames a second, so a tolerance
    // of 6 allows for roughly one frame.
    EXPECT_NEAR(to->getOpacity(), 100, 6) << "faded to 100 in 0.5 s";
    m_director->advance(0.5);
    EXPECT_NEAR(to->getOpacity(), 255, 6) << "and back in 0.5 s";
    m_director->advance(0.5);
    EXPECT_NEAR(to->getOpacity(), 100, 6) << "for ever";
    scene->showMoveTarget(at(0, 0), at(2, 3), true);
    // A second call for the same target must replace the running blink. Two of them would both set
    // the opacity and the mark would flicker.
    EXPECT_EQ(to->getNumberOfRunningActions(), 1u) << "one blink, not two";

    // An end tile out of reach hides the end mark and stops its blink, while the start mark stays.
    // The count of 2 shows that the marks were moved and not made anew.
    scene->showMoveTarget(at(1, 1), at(3, 3), false);
    EXPECT_EQ(marks->getChildrenCount(), 2u);
    EXPECT_TRUE(from->isVisible());
    EXPECT_FALSE(to->isVisible());
    EXPECT_EQ(to->getNumberOfRunningActions(), 0u);
    // The end mark is brought back first, so that the hiding has a visible mark and a running
    // blink to end.
    scene->showMoveTarget(at(1, 1), at(3, 3), true);
    scene->hidenMoveTarget();
    EXPECT_FALSE(from->isVisible());
    EXPECT_FALSE(to->isVisible());
    EXPECT_EQ(to->getNumberOfRunningActions(), 0u);
}

// --- skill areas ---------------------------------------------------------------------------

class SkillAreaTest : public BattleSceneTest {
  protected:
    // Skill 300 shows effect 950 (hit units only), 301 shows 951 (empty
    // tiles hidden), 302 shows 952 (every tile), 303 names no effect of its
    // record; 310's effect row has a second id unlike its key.
    void SetUp() override {
        // The fixture's own tables and services come first, then the rows for skills, and the
        // scene last, so the battle is entered with the rows already in place.
        BattleSceneTest::SetUp();
        loadTables(
            {{"skillbody",
              "datas { tbxid: 300 id: 300 effect: '950' warningAreaID: 950 }"
              "datas { tbxid: 301 id: 301 effect: '951' warningAreaID: 951 }"
              "datas { tbxid: 302 id: 302 effect: '952' warningAreaID: 952 }"
              "datas { tbxid: 303 id: 303 effect: '952' warningAreaID: 999 }"
              "datas { tbxid: 310 id: 310 effect: '960' warningAreaID: 960 }"},
             {"skilleffect",
              "datas { tbxid: 950 id: 950 ballisticAnimationShowType: 2 }"
              "datas { tbxid: 951 id: 951 showPos: 2 }"
              "datas { tbxid: 952 id: 952 }"
              "datas { tbxid: 960 id: 61 center: 1 targetPosition: '2,2;3,2;2,3' targetFaction: 3"
              " targetType: 1 targetNumber: 9 effect: '[{\"type\":\"damage\",\"percent\":1000,\"times\":1},"
              "{\"type\":\"summon\",\"id\":2001}]' }"}});
        _scene = enterBattleView();
    }

    // A record of one effect over (tile, unit) entries.
    static stClientSkillEffect record(uint32_t skill, uint32_t effect,
                                      const std::vector<std::pair<CPoint, uint32_t>>& entries) {
        // The entries keep the order they are given in, which matters for a boss, where only the
        // first tile counts. A unit id of 0 stands for an empty tile, and one record holds exactly
        // one effect.
        stClientSkillEffect out;
        out.skillId = skill;
        stEffectData data;
        data.effectId = effect;
        for (const auto& [tile, unit] : entries) {
            stEffectSingleData entry;
            entry.pos = tile;
            entry.unitId = unit;
            data.targets.push_back(entry);
        }
        out.effects.push_back(data);
        return out;
    }

    // Not owned here; it is set at the end of SetUp and stays null until then.
    BattleScene* _scene = nullptr;
};

// Skill 303 asks for effect 999 while the record carries 952, so nothing matches. The call then
// returns without lighting 2,2 and also without clearing the 1,1 of the call before.
TEST_F(SkillAreaTest, ASkillWhoseBodyNamesNoItemShowsNothingAndKeepsWhatShows) {
    _scene->showSkillArea(record(302, 952, {{CPoint(1, 1), 0}}), true, false);
    _scene->showSkillArea(record(303, 952, {{CPoint(2, 2), 0}}), true, false);
    EXPECT_EQ(lit(_scene, 1), std::set<std::string>{"1,1"});
    EXPECT_TRUE(lit(_scene, 2).empty());
}

TEST_F(SkillAreaTest, ShowTypeTwoLightsShownUnitsAndABosssFirstTileOnly) {
    addUnitAt(7, BaseUnit::kEnemyKind, 1, 1);
    addUnitAt(8, BaseUnit::kBossKind, 3, 3);
    // Traced by entry: 0,0 has no unit, 1,1 has a unit with a view and lights, 2,2 names unit 9,
    // which has no view, and of the boss's four tiles only 3,3, the first listed, lights.
    _scene->showSkillArea(record(300, 950,
                                 {{CPoint(0, 0), 0},
                                  {CPoint(1, 1), 7},
                                  {CPoint(2, 2), 9},  // a unit without a view
                                  {CPoint(3, 3), 8},
                                  {CPoint(4, 3), 8},
                                  {CPoint(3, 4), 8},
                                  {CPoint(4, 4), 8}}),
                          false, false);
    // The first flag of showSkillArea picks the side: false lights the markers of kind 2, true
    // those of kind 1.
    EXPECT_EQ(lit(_scene, 2), (std::set<std::string>{"1,1", "3,3"}));
    EXPECT_TRUE(lit(_scene, 1).empty()) << "the enemies' markers";
    SkillAreaAni* m = marker(_scene, 1, 1, 2);
    EXPECT_FLOAT_EQ(m->getScale(), 1.0f);
    // The clock has not moved since the call, so this is the value the pulse starts from.
    EXPECT_EQ(m->getOpacity(), 50) << "the enemies' marker pulses from 50";
    EXPECT_GT(m->getNumberOfRunningActions(), 0u);
}

TEST_F(SkillAreaTest, ShowPosTwoHidesEmptyTiles) {
    _scene->showSkillArea(record(301, 951, {{CPoint(0, 0), 0}, {CPoint(1, 0), 5}}), true, false);
    EXPECT_EQ(lit(_scene, 1), std::set<std::string>{"1,0"});
    // A tile that is left out must not be pulsing unseen either; its marker has no action at all.
    EXPECT_EQ(marker(_scene, 0, 0, 1)->getNumberOfRunningActions(), 0u);
    // The same two entries go through effect 952, whose row has no showPos. The empty 0,0 now
    // lights too, so the difference comes from the row and not from the record.
    _scene->showSkillArea(record(302, 952, {{CPoint(0, 0), 0}, {CPoint(1, 0), 5}}), true, false);
    EXPECT_EQ(lit(_scene, 1), (std::set<std::string>{"0,0", "1,0"})) << "other rows light every tile";
}

TEST_F(SkillAreaTest, ABossWarningOutlastsTheHidingUntilItIsCleared) {
    // The last flag marks 1,1 as a boss warning. The plain area shown next adds 2,2 and leaves the
    // warning alone.
    _scene->showSkillArea(record(302, 952, {{CPoint(1, 1), 0}}), false, true);
    _scene->showSkillArea(record(302, 952, {{CPoint(2, 2), 0}}), false, false);
    // Sets the marker as if it were caught in the middle of its pulse. The hiding has to put the
    // scale back to 1, or the next area would start with a tile of the wrong size.
    marker(_scene, 2, 2, 2)->setScale(1.05f);
    _scene->hidenSkillArea();
    EXPECT_EQ(lit(_scene, 2), std::set<std::string>{"1,1"});
    EXPECT_FLOAT_EQ(marker(_scene, 2, 2, 2)->getScale(), 1.0f);
    _scene->hidenSkillAreaAndCleanUp(false);
    EXPECT_EQ(lit(_scene, 2), std::set<std::string>{"1,1"});
    // Only true ends a warning. It clears the flag on the marker as well as hiding it; with the
    // flag left on, the next plain area on this tile would survive its own hiding.
    _scene->hidenSkillAreaAndCleanUp(true);
    EXPECT_TRUE(lit(_scene, 2).empty());
    EXPECT_FALSE(marker(_scene, 1, 1, 2)->getBossWarning());
}

TEST_F(SkillAreaTest, TheDelayedHidingWaitsHalfASecondWhateverItIsGiven) {
    _scene->showSkillArea(record(302, 952, {{CPoint(1, 1), 0}}), true, false);
    // The two checks fall at 0.45 s and 0.55 s, close on either side of the half second and far
    // short of the 2 s asked for.
    _scene->delayHidenSkillArea(2.0f);
    m_director->advance(0.45);
    EXPECT_EQ(lit(_scene, 1).size(), 1u);
    m_director->advance(0.1);
    EXPECT_TRUE(lit(_scene, 1).empty());
}

TEST_F(SkillAreaTest, ThePreviewShowsWhatTheRulesWouldHitAndChangesNothing) {
    GameScene* battle = startBattle();
    const SceneUnit* hero = nullptr;
    // Takes the first player unit in the order of the map. Any one will do, since the skill is
    // given to it by hand next.
    for (const auto& [id, unit] : battle->getEntryMap()) {
        if (unit->getType() == kSceneUnitPlayer) {
            hero = unit;
            break;
        }
    }
    ASSERT_NE(hero, nullptr);
    battle->getSkillManager(kSceneUnitPlayer).insertSkillElment(310, hero->getId(), 0, kSceneUnitPlayer);
    // Holds what a skill could change on a unit. The comparison covers the id too, so a unit added
    // or removed shows up as well as one that was moved or hurt.
    struct State {
        uint32_t id;
        PosList tiles;
        uint64_t hp;
        int32_t energy;
        bool operator==(const State& o) const {
            return id == o.id && tiles == o.tiles && hp == o.hp && energy == o.energy;
        }
    };
    auto state = [&] {
        std::vector<State> out;
        for (const auto& [id, unit] : battle->getEntryMap()) {
            out.push_back(State{id, unit->getPosList(), unit->getCurrentHp(), unit->getEnergyPoint()});
        }
        return out;
    };
    // The state is taken after the skill has been handed to the hero, so that this change by the
    // test itself does not count against the preview.
    const std::vector<State> before = state();
    const std::map<uint32_t, SceneUnit*> tiles = battle->getEntryPosMap();
    // Asking for an id uses it up. If this call returns 11, nextId is 12, and the call after the
    // preview must give exactly 12; a summon that had taken an id would make it 13.
    const uint32_t nextId = battle->dispatchId() + 1;
    // Records left from the battle's start are played out and forgotten, so that whatever turns up
    // in runs later can only come from the preview.
    drain();
    runs.clear();

    // The touched point is not a whole tile: 0.4 and 0.6 go to the nearest one, (0, 1), which is
    // the tile handed to the rules below.
    _scene->showSkillArea(310, hero->getId(), at(0.4f, 0.6f), true, false);
    // The effect's tiles from the map origin, mirrored for the player's side.
    std::set<std::string> expected;
    stClientSkillEffect preview;
    // Asks the rules directly with an output record, so the expected tiles are not copied out by
    // hand. This call comes before the state checks and has to leave the battle untouched in the
    // same way.
    battle->getSkillManager(kSceneUnitPlayer).releaseSkill(310, hero->getId(), &preview, CPoint(0, 1), false);
    ASSERT_EQ(preview.effects.size(), 1u);
    for (const stEffectSingleData& entry : preview.effects[0].targets) {
        // An effect may reach past the board's edge, where there is no marker to light, so such
        // tiles are left out of the expectation.
        if (control()->checkTileInScreen(at(entry.pos.x, entry.pos.y))) {
            expected.insert(std::to_string(entry.pos.x) + "," + std::to_string(entry.pos.y));
        }
    }
    // Without this the comparison would also pass when neither the rules nor the scene gave a
    // single tile.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(lit(_scene, 1), expected);

    EXPECT_TRUE(state() == before) << "units, tiles, HP and energy as they were";
    EXPECT_EQ(battle->getEntryPosMap(), tiles);
    EXPECT_EQ(battle->dispatchId(), nextId) << "the summon took no id";
    drain();
    EXPECT_TRUE(runs.empty()) << "no record was pushed";
}

// --- the combo display --------------------------------------------------------------------

TEST_F(BattleSceneTest, TheComboDisplayPointsEachPartnersSwordsAtItsTarget) {
    BattleScene* scene = enterBattleView();
    RecordingUnit* target = addUnitAt(7, BaseUnit::kEnemyKind, 2, 2);
    RecordingUnit* left = addUnitAt(1, BaseUnit::kPlayerKind, 1, 2);
    RecordingUnit* below = addUnitAt(2, BaseUnit::kPlayerKind, 2, 3);
    stCombData single;
    single.unitId = 7;
    single.attackTimes = 1;
    // The partners are keyed by unit id, and each entry gives the partner's tile, then the
    // target's, then the facing. The record counts the facing from 0 and the sword from 1, so 2
    // here is read back as 3.
    single.partners[1] = {CombPos{1, 2, 2, 2, 2}};  // from the left, facing right (direction 3)
    scene->showComboInfo({single});
    engine::Node* combo = scene->getOrderLayer(10013);
    // The label's tag is the id of the target unit, which is how showComboChange later finds the
    // label to move.
    auto* label = dynamic_cast<LabelAnimateNode*>(combo->getChildByTag(7));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getPosition(), target->getPosition());
    EXPECT_EQ(label->getCCBAnimationManager()->getRunningSequenceName(), "attack_loop");
    EXPECT_EQ(label->getLabelBMFont(0)->getString(), "1");
    EXPECT_EQ(target->getCalls().back(), "lockTarget");
    for (RecordingUnit* unit : {target, left, below}) {
        // Old locks are taken off the views before the target is locked, so the order of the calls
        // matters: the other way round, the target would lose the lock it had just been given.
        EXPECT_EQ(unit->getCalls().front(), "stopLockTarget");
    }
    std::vector<AttackArrow*> swords;
    // The swords share the layer with the label and have no known tag, so they are picked out by
    // type.
    for (engine::Node* child : combo->getChildren()) {
        if (auto* sword = dynamic_cast<AttackArrow*>(child)) {
            swords.push_back(sword);
        }
    }
    ASSERT_EQ(swords.size(), 1u);
    EXPECT_EQ(swords[0]->getUnitId(), 1u);
    EXPECT_EQ(swords[0]->getDirection(), 3u);
    // The sword starts 60 to the right of its owner, on the side towards the target, and not at
    // the owner's centre.
    EXPECT_EQ(swords[0]->getStartPoint(), left->getPosition() + at(60, 0));
    EXPECT_EQ(swords[0]->getEndPoint(), target->getPosition());

    stCombData pair;
    pair.unitId = 7;
    pair.attackTimes = 5;
    pair.partners[1] = {CombPos{1, 2, 2, 2, 2}};
    // Each entry makes a sword of its own, even when two are equal: one from partner 1, two from
    // partner 2 and none from partner 3 make three.
    pair.partners[2] = {CombPos{2, 3, 2, 2, 0}, CombPos{2, 3, 2, 2, 0}};
    pair.partners[3] = {CombPos{3, 3, 2, 2, 7}};  // no view: no sword
    scene->showComboInfo({pair});
    // Each call builds the layer's content anew, so the earlier label is gone and has to be looked
    // up again.
    label = dynamic_cast<LabelAnimateNode*>(combo->getChildByTag(7));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getCCBAnimationManager()->getRunningSequenceName(), "combo_combo6_loop");
    EXPECT_EQ(label->getLabelBMFont(0)->getString(), "5");
    EXPECT_EQ(combo->getChildrenCount(), 4u) << "three swords and the label; the old ones gone";

    const struct {
        uint32_t times;
        const char* timeline;
    } totals[] = {{2, "combo_combo2_loop"}, {3, "combo_combo4_loop"},  {4, "combo_combo4_loop"},
                  {5, "combo_combo6_loop"}, {6, "combo_combo6_loop"},  {7, "combo_combo8_loop"},
                  {8, "combo_combo8_loop"}, {9, "combo_combo10_loop"}, {14, "combo_combo10_loop"}};
    // Odd totals go up to the next even timeline, so 3 plays combo4 and 7 plays combo8. From 9 on
    // it stays at combo10, as the 14 shows.
    for (const auto& t : totals) {
        pair.attackTimes = t.times;
        scene->showComboInfo({pair});
        label = dynamic_cast<LabelAnimateNode*>(combo->getChildByTag(7));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getCCBAnimationManager()->getRunningSequenceName(), t.timeline) << t.times;
    }

    scene->showComboChange(7, at(10, 20));
    EXPECT_EQ(combo->getChildByTag(7)->getPosition(), at(10, 20));
    target->clearCalls();
    scene->hidenComboInfo();
    EXPECT_EQ(combo->getChildrenCount(), 0u);
    EXPECT_EQ(target->getCalls(), std::vector<std::string>{"stopLockTarget"});
}

TEST_F(BattleSceneTest, ABossTargetsSwordsFlyToItsCentre) {
    BattleScene* scene = enterBattleView();
    RecordingUnit* boss = addUnit(7, BaseUnit::kBossKind);
    // The record names tile (1, 1) as the target, yet the sword must end at the view's own
    // position. The boss is therefore placed at a point set by hand and not through a tile.
    boss->setPosition(at(240, 400));
    addUnitAt(1, BaseUnit::kPlayerKind, 0, 1);
    stCombData comb;
    comb.unitId = 7;
    comb.attackTimes = 1;
    comb.partners[1] = {CombPos{0, 1, 1, 1, 2}};
    scene->showComboInfo({comb});
    // The first child is a sword because the swords are added before the label.
    auto* sword = dynamic_cast<AttackArrow*>(scene->getOrderLayer(10013)->getChildren()[0]);
    ASSERT_NE(sword, nullptr);
    EXPECT_EQ(sword->getEndPoint(), at(240, 400));
}

TEST_F(BattleSceneTest, TheSwapIconsGoToTheListedViewsAndAllLeave) {
    BattleScene* scene = enterBattleView();
    RecordingUnit* a = addUnit(1, BaseUnit::kPlayerKind);
    RecordingUnit* b = addUnit(2, BaseUnit::kPlayerKind);
    // Id 99 has no view and is passed over without stopping the rest of the list.
    scene->showExchangeIcon({2, 99}, 2);
    EXPECT_TRUE(a->getCalls().empty());
    EXPECT_EQ(b->getCalls(), std::vector<std::string>{"showExchangeIcon 2"});
    // The hiding goes to views that never showed an icon, so it must do no harm when repeated on a
    // view without one.
    scene->hidenExchangeIcon();
    EXPECT_EQ(a->getCalls(), std::vector<std::string>{"hidenExchangeIcon"});
}

// --- flag stones and summons ------------------------------------------------------------------

TEST_F(BattleSceneTest, AScriptsStoneIsPlacedBrokenOrTaken) {
    BattleScene* scene = enterBattleView();
    // The start of the battle puts records and locks of its own into the queue. They are drained
    // first, so that a lock seen later belongs to the stone.
    startBattle();
    drain();
    engine::Node* stones = scene->getOrderLayer(10011);
    const int tag = BattleControl::tileToTagByType(at(2, 3), 4);
    // The number after the tile chooses what happens: 2 places a stone of the kind that follows, 0
    // breaks the one there and 1 takes it.
    scene->pickFlagStone(at(2, 3), 2, 3, false, 0);
    auto* board = dynamic_cast<FlagStoneObject*>(stones->getChildByTag(tag));
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->getKind(), 3u);
    EXPECT_EQ(board->getPosition(), control()->tileCenterPoint(at(2, 3), false));
    EXPECT_FALSE(control()->checkActionQueueLock());

    expectHeld(heldFor([&] { scene->pickFlagStone(at(2, 3), 0, 0, false, 0); }), 0.5);
    // The lock is given back at 0.5 s and the node leaves a moment later, so the clock moves a
    // little further before the layer is checked.
    m_director->advance(0.1);
    EXPECT_EQ(stones->getChildByTag(tag), nullptr) << "broken";

    loadRows(tbx::itemlistdata(), "datas { tbxid: 77 item_id: 77 itemPic: 'item_big_1.png' }");
    scene->pickFlagStone(at(1, 1), 2, 6, false, 77);
    auto* box =
        dynamic_cast<FlagStoneObject*>(stones->getChildByTag(BattleControl::tileToTagByType(at(1, 1), 4)));
    ASSERT_NE(box, nullptr);
    engine::Sprite* picture = box->getFlagStoneNode()->getDefaultSprite();
    ASSERT_NE(picture, nullptr);
    // The box shows the picture named by the item's row and not one fixed to its kind, so the row
    // has to be loaded before the stone is placed.
    EXPECT_TRUE(picture->isFrameDisplayed(
        engine::SpriteFrameCache::getInstance()->findSpriteFrame("item_big_1.png")));

    hud()->clearCalls();
    scene->pickFlagStone(at(1, 1), 1, 0, false, 0);
    EXPECT_FALSE(control()->checkActionQueueLock()) << "the hero's pick-up passes no lock";
    EXPECT_EQ(hud()->getCalls(), std::vector<std::string>{"updatePickItem"});
    m_director->advance(0.5);
    EXPECT_EQ(stones->getChildByTag(BattleControl::tileToTagByType(at(1, 1), 4)), nullptr) << "eaten";

    scene->pickFlagStone(at(0, 0), 2, 4, false, 0);
    // With the flag set, taking a stone holds the queue for 0.4 s, unlike the hero's pick-up
    // above.
    expectHeld(heldFor([&] { scene->pickFlagStone(at(0, 0), 1, 0, true, 0); }), 0.4);
    // With no stone there is no animation whose end could give a lock back, so none may be taken;
    // otherwise the queue would stand still.
    scene->pickFlagStone(at(4, 4), 1, 0, true, 0);  // no stone there
    EXPECT_FALSE(control()->checkActionQueueLock());
}

TEST_F(BattleSceneTest, ASummonWithoutAUnitMakesNoView) {
    loadRows(tbx::unitdata(),
             "datas { tbxid: 2001 id: 2001 scale: 1 artRes: 'U_enemy' }"
             "datas { tbxid: 3001 id: 3001 scale: 2 isBoss: 1 artRes: 'U_boss' }");
    BattleScene* scene = enterBattleView();
    engine::Node* units = scene->getOrderLayer(10010);
    // The call is made once through the control and once on the scene itself, so the refusal of id
    // 0 holds on both ways in.
    control()->addUnitBySkill(0, 2001, PosList{{1, 1}});
    scene->addUnitBySkill(0, 3001, PosList{{2, 2}});
    EXPECT_EQ(units->getChildrenCount(), 0u) << "id 0: the summon placed no unit";
    // The view's tag is the unit id, and its place is worked out from the whole list of tiles,
    // which for a boss of 2 x 2 is the middle of the four.
    control()->addUnitBySkill(9, 3001, PosList{{1, 1}, {2, 1}, {1, 2}, {2, 2}});
    BaseUnit* boss = scene->getBaseUnitByID(9);
    ASSERT_NE(boss, nullptr);
    EXPECT_NE(dynamic_cast<BossUnit*>(boss), nullptr);
    EXPECT_EQ(boss->getTag(), 9);
    EXPECT_EQ(boss->getPosition(), control()->positionAt(PosList{{1, 1}, {2, 1}, {1, 2}, {2, 2}}, false));
    control()->addUnitBySkill(10, 2001, PosList{{0, 0}});
    EXPECT_EQ(scene->getBaseUnitByID(10)->getUnitType(), BaseUnit::kEnemyKind);
    // Id 9 already has a view, so no second one is made and the pointer taken above stays good.
    // The count is 2: this boss and unit 10.
    control()->addUnitBySkill(9, 3001, PosList{{3, 3}});
    EXPECT_EQ(units->getChildrenCount(), 2u) << "an existing view is moved";
    EXPECT_EQ(boss->getPosition(), control()->tileCenterPoint(at(3, 3), false));
}

// --- banners and ends -------------------------------------------------------------------------

TEST_F(BattleSceneTest, TheRoundBannersHoldTheirLocksForTheirLength) {
    BattleScene* scene = enterBattleView();
    startBattle();
    drain();
    engine::Node* top = scene->getOrderLayer(10016);
    const struct {
        // The method to call is kept as a pointer to member, so both banners run through the same
        // checks and differ only in lock and HUD calls.
        void (BattleScene::*show)();
        const char* lock;
        std::vector<std::string> hud;
    } banners[] = {{&BattleScene::showPlayerRound, "ACTION_TYPE_NPC_ROUNDEND", {"updateBattle"}},
                   {&BattleScene::showNpcRound, "ACTION_TYPE_NPC_ROUNDSTART", {}}};
    for (const auto& b : banners) {
        SCOPED_TRACE(b.lock);
        hud()->clearCalls();
        // The checks inside run straight after the banner is shown, while its lock is still held;
        // the time is measured from there until the queue is free.
        expectHeld(heldFor([&] {
                       (scene->*b.show)();
                       ASSERT_EQ(top->getChildrenCount(), 1u);
                       auto* banner = dynamic_cast<AnimateNode*>(top->getChildren()[0]);
                       ASSERT_NE(banner, nullptr);
                       EXPECT_EQ(banner->getPosition(), at(320, 320));
                       EXPECT_EQ(banner->getCCBAnimationManager()->getRunningSequenceName(), "turn");
                       EXPECT_EQ(heldLocks(),
                                 std::vector<std::string>{"lock name:" + std::string(b.lock) + " lockNum:1"});
                   }),
                   1.0);
        // Only the player's round refreshes the HUD; the other banner must leave it alone, hence
        // the empty list.
        EXPECT_EQ(hud()->getCalls(), b.hud);
        m_director->advance(0.1);
        EXPECT_EQ(top->getChildrenCount(), 0u) << "the banner leaves once it has played";
    }
}

TEST_F(BattleSceneTest, ALostStageShowsTheDefeatThenItsTipsAndAnArenaOnlyTheDefeat) {
    engine::FileUtils::getInstance()->addSearchPath(ZOV_GENERATED_ASSETS);
    BattleScene* scene = enterBattleView();
    startBattle();
    drain();
    CapturingSink sink;
    // From here on the records go to the sink and not to the queue, so the step after the defeat
    // can be looked at before it has any effect.
    control()->setActionSink(&sink);
    expectHeld(heldFor([&] {
                   scene->gameLost();
                   EXPECT_EQ(heldLocks(),
                             std::vector<std::string>{"lock name:ACTION_TYPE_GAMELOST lockNum:1"});
               }),
               2.0);
    // The scene forgets its map when the battle ends, so a map id of 0 means that no battle is
    // loaded.
    EXPECT_EQ(scene->getMapId(), 0);
    ASSERT_EQ(sink.records.size(), 1u);
    auto* tips = dynamic_cast<SceneEvent*>(sink.records[0].get());
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(tips->getType(), 1020u);
    EXPECT_EQ(tips->getName(), "SceneEvent");
    EXPECT_EQ(tips->getSceneType(), 0u);
    // The record carries a pointer to the scene's method, so comparing it shows which step would
    // run without running it.
    ASSERT_TRUE(tips->step == &BattleScene::gameLostAnifinish);
    scene->gameLostAnifinish();  // what the queue runs for the step
    ASSERT_EQ(GuiManager::instance()->getPanelStack().size(), 1u);
    EXPECT_EQ(GuiManager::instance()->getPanelStack()[0]->getTypeName(), "LoseBattleTip");

    sink.records.clear();
    // The sink is taken off while the arena starts, because drain needs the start's records to
    // reach the real queue. It goes back on just before the defeat.
    control()->setActionSink(nullptr);
    BattleScene* arena = enterBattleView(103);
    startBattle(103);
    drain();
    control()->setActionSink(&sink);
    // Taken as a base line, so the check counts only what the defeat adds to the layer.
    const size_t shown = arena->getOrderLayer(10016)->getChildrenCount();
    arena->gameLost();
    EXPECT_EQ(arena->getOrderLayer(10016)->getChildrenCount(), shown + 1) << "\"lose\"";
    EXPECT_TRUE(sink.records.empty()) << "no tips in an arena battle";
    control()->setActionSink(nullptr);
}

TEST_F(BattleSceneTest, AWinPutsTheBattleBackAtSpeedOne) {
    BattleScene* scene = enterBattleView();
    // The fight speed works on the scheduler's time scale. Left at 3, everything that follows the
    // battle would also run three times as fast.
    control()->setFightSpeed(3.0f);
    scene->gameWin();
    EXPECT_FLOAT_EQ(m_director->getScheduler()->getTimeScale(), 1.0f);
}

TEST_F(BattleSceneTest, AWaitGivesBackTheSceneEventsLock) {
    BattleScene* scene = enterBattleView();
    startBattle();
    drain();
    expectHeld(heldFor([&] {
                   // The lock is taken here by hand under type 1020, the type a SceneEvent
                   // carries. The wait must release that same lock; one of another type would be
                   // logged as an unlock error.
                   control()->LockActionQueue(1020);
                   scene->actionWaitTime(0.7f);
               }),
               0.7);
    EXPECT_FALSE(logged("unlock error"));
}

// --- the controller's effects on the scene's layers ------------------------------------------------

TEST_F(BattleSceneTest, AnItemDropPutsAnItemBoxOnItsTileAndHoldsTheQueue) {
    loadRows(tbx::itemlistdata(), "datas { tbxid: 1 item_id: 1 itemPicS: 'item_1.png' level: 1 }");
    loadRows(tbx::itemlistquality(), "datas { tbxid: 1 id: 1 frameSmall: 'quality_1.png' }");
    BattleScene* scene = enterBattleView();
    startBattle();
    drain();
    hud()->clearCalls();
    stItemCollect drop;
    drop.x = 3;
    drop.y = 1;
    drop.items.emplace(1, 2);
    // The lock lasts 0.6 s, and the box itself leaves shortly after, which is why the clock is
    // moved on once more before the layer is counted.
    expectHeld(heldFor([&] { control()->itemDrop(drop); }), 0.6);
    EXPECT_EQ(hud()->getCalls(), std::vector<std::string>{"updatePickItem"});
    m_director->advance(0.1);
    EXPECT_EQ(scene->getOrderLayer(10011)->getChildrenCount(), 0u)
        << "the box leaves once \"itembox\" has played";
    // The same drop is made again, only to look at the box while it is still there; the first one
    // was gone by the time its lock ended.
    control()->itemDrop(drop);
    auto* box = dynamic_cast<FlagStoneObject*>(
        scene->getOrderLayer(10011)->getChildByTag(BattleControl::tileToTagByType(at(3, 1), 4)));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getKind(), 5u);
    EXPECT_EQ(box->getPosition(), control()->tileCenterPoint(at(3, 1), false));
    EXPECT_EQ(box->getFlagStoneNode()->getCCBAnimationManager()->getRunningSequenceName(), "itembox");
    // The second box's lock has to be gone before the next part, which checks that no lock is
    // held.
    drain();

    hud()->clearCalls();
    stItemCollect reward;
    reward.setSceneType(10);
    // The reward has no tile set, so its box appears at (0, 0). It is still shown, but neither the
    // queue nor the HUD hears of it.
    control()->itemDrop(reward);
    EXPECT_FALSE(control()->checkActionQueueLock()) << "a reward battle's drop holds nothing";
    EXPECT_TRUE(hud()->getCalls().empty());
    EXPECT_NE(scene->getOrderLayer(10011)->getChildByTag(BattleControl::tileToTagByType(at(0, 0), 4)),
              nullptr);
}

TEST_F(BattleSceneTest, TheBossTransformationAndTheDarkLayerUseTheirLayers) {
    BattleScene* scene = enterBattleView();
    startBattle();
    drain();
    expectHeld(heldFor([&] { control()->bossTransfrom(); }), 0.8);
    ASSERT_EQ(scene->getOrderLayer(10016)->getChildrenCount(), 1u);
    // The point is the middle of the 640 x 1136 screen, unlike the round banners, which sit at
    // (320, 320).
    EXPECT_EQ(scene->getOrderLayer(10016)->getChildren()[0]->getPosition(), at(320, 568));
    engine::Node* dark = scene->getOrderLayer(10007);
    control()->showDarkLayer();
    EXPECT_TRUE(dark->isVisible());
    EXPECT_NE(dark->getChildByTag(10007), nullptr);
    // Hiding switches the whole layer off, so the colour layer inside it can stay for the next
    // time.
    control()->hidenDarkLayer();
    EXPECT_FALSE(dark->isVisible());
}

}  // namespace
