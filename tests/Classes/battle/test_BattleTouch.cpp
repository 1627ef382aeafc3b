// The battle field's touches on stage 101, through the engine's touch
// dispatcher on a 640 x 1136 screen: the lock and skip refusals, the tile
// events of the scripts (a recording Lua script), a hero's selection, drag,
// drop, swap preview and double tap on the injected device clock, the
// tutorial's two points, an enemy's move area and a cancelled drag.
#include <gtest/gtest.h>

#include <lua.hpp>
#include <string>
#include <vector>

#include "BattleSceneTestSupport.h"
#include "Classes/app/AllShellServices.h"
#include "UnitViewTestSupport.h"
#include "engine/director/GLView.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "errorcode.pb.h"
#include "notifymanager.h"
#include "rules/ScenePlayerCharacter.h"

namespace {

// Every handler appends its name and arguments to the global string events, closed by a semicolon,
// so a tap on tile (2,3) of area 101 leaves "begin(101,2,3);end(101,2,3);". Tests compare whole
// strings, so an extra, missing or reordered call shows up. The handlers must stay global to be
// found by name; only note is local, and they keep it as an upvalue.
const char* kRecordingScript =
    "events = ''\n"
    "local function note(text) events = events .. text .. ';' end\n"
    "function execEventOnTileBegin(area, x, y) note('begin(' .. area .. ',' .. x .. ',' .. y .. ')') end\n"
    "function execEventOnTileEnd(area, x, y) note('end(' .. area .. ',' .. x .. ',' .. y .. ')') end\n"
    "function unitDoubleClickCall() note('double') end\n";

// The device clock the double tap is measured on.
class FixedWallClock : public app::test::AllShellServices {
  public:
    // Time stands still until a test calls advanceMs; the director's advance does not move this
    // clock.
    mainscreen::WallClock now() override { return clock; }
    // Carries whole seconds out of the microseconds, which keeps them below 1000000. From 900000,
    // a step of 300 ms gives 1200000: one second is added and 200000 stays. The step must not be
    // negative, because division truncates towards zero and the remainder would be negative too.
    void advanceMs(int64_t ms) {
        int64_t micro = clock.microseconds + ms * 1000;
        clock.seconds += micro / 1000000;
        clock.microseconds = micro % 1000000;
    }
    // Starts 100 ms short of a full second, so even a short step crosses into the next one. A tap
    // gap worked out from the microseconds alone would then come out negative.
    mainscreen::WallClock clock{1700000000, 900000};
};

// Brings stage 101 to the point where the player may act, with sounds, script events, toasts and
// the device clock under the test's control. Tests send touches as frame points, then look at both
// sides: the simulation's SceneUnit for the tile, the scene's BaseUnit for where the picture
// stands.
class BattleTouchTest : public BattleViewTest::SceneFixture {
  protected:
    // The order matters: rows and services are in place before the scene is entered, and the
    // battle's opening is played out before anything is recorded. A failed ASSERT here makes
    // GoogleTest skip the test body, so tests can use view and battle without checking them.
    void SetUp() override {
        SceneFixture::SetUp();
        // Supplies the text that the unreachable drop's toast is compared with.
        loadRows(tbx::errorcode(), "datas { tbxid: 24001 alertCn: 'unreachable' }");
        GuiManager::instance()->setServices(&sounds);
        MainTest::installMainServices(&wallClock);
        ASSERT_EQ(0, engine::LuaEngine::getInstance()->executeString(kRecordingScript));
        notifymanager::instance()->clear();
        if (heroFeature() != 0) {
            // Works on a copy of the shared rows and changes only the first match. The length 16
            // is exactly that of "artRes: 'U_hero'", quotes included. If the text were no longer
            // in kUnits, find would return npos and replace would throw std::out_of_range.
            std::string units = RoundTest::kUnits;
            units.replace(units.find("artRes: 'U_hero'"), 16,
                          "artRes: 'U_hero' feature: " + std::to_string(heroFeature()));
            loadRows(tbx::unitdata(), units);
        }
        view = enterBattleView();
        ASSERT_NE(view, nullptr);
        battle = startBattle();
        ASSERT_NE(battle, nullptr);
        // The opening's queued work is played, one second of director time passes, and whatever
        // that second queued is played too. Only then must the action queue be unlocked; a lock
        // left over would make the scene refuse every test's first touch.
        drain();
        m_director->advance(1.0);
        drain();
        ASSERT_FALSE(control()->checkActionQueueLock());
        sounds.ids.clear();
        // Called only for its side effect: it empties the event string, so a test sees just its
        // own touches.
        luaEvents();
    }
    // The installed services are members of this fixture, so they are taken out before the base
    // class tears down the scene and before the members die. Otherwise the globals would keep
    // dangling pointers.
    void TearDown() override {
        MainTest::installMainServices(nullptr);
        GuiManager::instance()->setServices(nullptr);
        notifymanager::instance()->clear();
        SceneFixture::TearDown();
    }

    // The heroes' swap feature (the `unitdata` row's), 0 for none.
    virtual int heroFeature() const { return 0; }

    // Reads and empties the record in one go, so each call returns what happened since the one
    // before, and a second call in a row returns an empty string.
    static std::string luaEvents() {
        lua_State* L = engine::LuaEngine::getInstance()->getLuaState();
        lua_getglobal(L, "events");
        // The pointer from lua_tostring is only good while the value is on the Lua stack, so the
        // text is copied before the pop. A nil events gives a null pointer and is read as empty.
        std::string out = lua_tostring(L, -1) != nullptr ? lua_tostring(L, -1) : "";
        lua_pop(L, 1);
        lua_pushstring(L, "");
        lua_setglobal(L, "events");
        return out;
    }

    // The frame point over a tile's centre (area geometry) or any field point.
    engine::Vec2 frameOf(const engine::Vec2& fieldPoint) const {
        // The common parent of the order layers is the field's coordinate space, so its transform
        // takes in any offset or scale of the field on the screen.
        engine::Node* root = view->getOrderLayer(BattleScene::kFirstOrderLayer)->getParent();
        const engine::Vec2 design = root->convertToWorldSpace(fieldPoint);
        const engine::GLView* gl = m_director->getOpenGLView();
        const engine::Rect& port = gl->getViewPortRect();
        const float scale = gl->getScaleX() > 0.0f ? gl->getScaleX() : 1.0f;
        // Undoes the view's mapping from frame to design points. Frame y grows downwards and
        // design y upwards, hence the flip: with a height of 1136, scale 1 and no viewport offset,
        // design y 900 becomes frame y 236. The x scale serves both axes, so this holds for
        // uniform scaling only.
        return engine::Vec2(port.origin.x + design.x * scale,
                            port.origin.y + (m_director->getWinSize().height - design.y) * scale);
    }
    // Where a unit view stands on a tile: the base geometry's cell, counted
    // in the area's rows (five on this stage).
    engine::Vec2 baseCentre(const engine::Vec2& tile) const {
        return control()->tileCenterPoint(tile, false);
    }
    // For aiming a finger. It passes true for the area geometry, while baseCentre passes false, so
    // compare a resting unit's position with baseCentre and never with this point.
    engine::Vec2 tileFrame(float x, float y) const {
        return frameOf(control()->tileCenterPoint(engine::Vec2(x, y), true));
    }
    // All four helpers use touch id 0, so together they act as one finger: a begin has to come
    // first, and an end or a cancel closes it.
    void begin(const engine::Vec2& frame) {
        engine::TouchDispatcher::getInstance()->handleTouchBegan(0, frame.x, frame.y);
    }
    void move(const engine::Vec2& frame) {
        engine::TouchDispatcher::getInstance()->handleTouchMoved(0, frame.x, frame.y);
    }
    void end(const engine::Vec2& frame) {
        engine::TouchDispatcher::getInstance()->handleTouchEnded(0, frame.x, frame.y);
    }
    void cancel(const engine::Vec2& frame) {
        engine::TouchDispatcher::getInstance()->handleTouchCancelled(0, frame.x, frame.y);
    }
    // No device time passes inside a tap or after it. A test that touches the same unit again must
    // advance wallClock first unless it wants a double tap.
    void tap(float x, float y) {
        begin(tileFrame(x, y));
        end(tileFrame(x, y));
    }

    // The first unit of a side and its tile.
    SceneUnit* firstOf(uint32_t side) const {
        // Takes the first valid unit in the map's own order, so repeated calls give the same unit
        // while the map is unchanged. Null means the side has no valid unit left.
        for (const auto& [id, unit] : battle->getEntryMap()) {
            if (!unit->isInvalid() && unit->getType() == side) {
                return unit;
            }
        }
        return nullptr;
    }
    // Reads the simulation's tile, not the view's. The position list must not be empty, as front()
    // needs an element. Small whole numbers are exact as floats, so tiles can be compared with ==.
    static engine::Vec2 tileOf(const SceneUnit* unit) {
        const CPoint& p = unit->getPosList().front();
        return engine::Vec2(static_cast<float>(p.x), static_cast<float>(p.y));
    }
    // A free tile the hero can reach, and one it cannot (off its reach, free).
    bool findTiles(SceneUnit* hero, engine::Vec2& reachable, engine::Vec2& unreachable) const {
        // Scans the 5 x 5 field row by row and keeps the first tile of each kind. With the hero on
        // (0,0), a reach list of (1,0) and (0,1) and nobody else about, it yields (1,0) as
        // reachable and (2,0) as unreachable.
        std::vector<PositionCloseInfo> tiles;
        hero->getDisplayPosWithLockInfoList(tiles);
        bool haveReach = false;
        bool haveOff = false;
        const engine::Vec2 own = tileOf(hero);
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < 5; ++x) {
                const engine::Vec2 t(static_cast<float>(x), static_cast<float>(y));
                // Occupied tiles count as neither kind, since a drop on a unit may mean a swap
                // instead of a plain move.
                if (t == own || battle->findEntryBaseByPos(CPoint(x, y)) != nullptr) {
                    continue;
                }
                bool in = false;
                for (const PositionCloseInfo& info : tiles) {
                    in = in || (info.x == x && info.y == y);
                }
                if (in && !haveReach) {
                    reachable = t;
                    haveReach = true;
                } else if (!in && !haveOff) {
                    unreachable = t;
                    haveOff = true;
                }
            }
        }
        // When this is false, one of the outputs may still hold the caller's old value, so callers
        // assert the result before using either.
        return haveReach && haveOff;
    }
    size_t childrenOf(int layer) const { return view->getOrderLayer(layer)->getChildrenCount(); }
    // Only looks at the waiting messages and leaves them in place; a test that expects none after
    // an earlier toast has to clear the manager itself.
    std::vector<std::string> toasts() const {
        std::vector<std::string> out;
        for (const notifymanager::MessageInfo& info : notifymanager::instance()->waiting()) {
            out.push_back(info.text);
        }
        return out;
    }

    UnitViewTest::RecordingSounds sounds;
    FixedWallClock wallClock;
    // Both pointers are filled by SetUp and are not deleted by this fixture.
    BattleScene* view = nullptr;
    GameScene* battle = nullptr;
};

TEST_F(BattleTouchTest, TheHudPassesAFieldTouchOnToTheScene) {
    SceneUnit* hero = firstOf(kSceneUnitPlayer);
    const engine::Vec2 at = tileOf(hero);
    begin(tileFrame(at.x, at.y));
    // Has to be checked while the finger is still down, because lifting it clears the touched
    // unit.
    EXPECT_EQ(view->getTouchedUnit(), view->getBaseUnitByID(hero->getId()));
    end(tileFrame(at.x, at.y));
}

TEST_F(BattleTouchTest, UnderALockATouchIsRefusedAndItsEndRaisesNothing) {
    SceneUnit* hero = firstOf(kSceneUnitPlayer);
    ASSERT_NE(hero, nullptr);
    const engine::Vec2 at = tileOf(hero);
    // Locks the queue by hand, as a running move would. The same tap is sent again after the
    // unlock to show that the lock alone caused the refusal.
    control()->LockActionQueue(ACTION_TYPE_MOVE);
    tap(at.x, at.y);
    EXPECT_EQ(luaEvents(), "");
    EXPECT_EQ(view->getTouchedUnit(), nullptr);
    EXPECT_TRUE(sounds.ids.empty());
    control()->unLockActionQueue(ACTION_TYPE_MOVE);
    // No device time has passed since the refused tap, yet the exact event string below has no
    // "double" in it: a refused touch does not count as the first of two taps.
    tap(at.x, at.y);
    const std::string area = std::to_string(battle->getAreaId());
    const std::string xy =
        std::to_string(static_cast<int>(at.x)) + "," + std::to_string(static_cast<int>(at.y));
    EXPECT_EQ(luaEvents(), "begin(" + area + "," + xy + ");end(" + area + "," + xy + ");");
}

TEST_F(BattleTouchTest, AfterASkipADragIsRefused) {
    SceneUnit* hero = firstOf(kSceneUnitPlayer);
    engine::Vec2 reach, off;
    ASSERT_TRUE(findTiles(hero, reach, off));
    const engine::Vec2 at = tileOf(hero);
    // The skip comes before the finger goes down, so the whole gesture must be refused: the hero
    // keeps its tile and not even a begin event is raised.
    control()->skipBattle();
    begin(tileFrame(at.x, at.y));
    move(tileFrame(reach.x, reach.y));
    end(tileFrame(reach.x, reach.y));
    EXPECT_EQ(tileOf(hero), at) << "nothing moved";
    EXPECT_EQ(luaEvents(), "");
}

TEST_F(BattleTouchTest, OutsideTheGridATouchIsTakenAndDoesNothing) {
    // Above the field's top row: a negative row.
    const engine::Vec2 above = frameOf(engine::Vec2(100.0f, 900.0f));
    begin(above);
    EXPECT_EQ(view->getTouchedUnit(), nullptr);
    end(above);
    EXPECT_EQ(luaEvents(), "");
    EXPECT_TRUE(sounds.ids.empty());
}

TEST_F(BattleTouchTest, AHeroTapShowsItsPreviewsAndTheDropMovesIt) {
    SceneUnit* hero = firstOf(kSceneUnitPlayer);
    engine::Vec2 reach, off;
    ASSERT_TRUE(findTiles(hero, reach, off));
    const engine::Vec2 at = tileOf(hero);
    auto* unit = dynamic_cast<PlayerUnit*>(view->getBaseUnitByID(hero->getId()));
    ASSERT_NE(unit, nullptr);

    begin(tileFrame(at.x, at.y));
    EXPECT_EQ(view->getTouchedUnit(), unit);
    // Comparing the whole list checks that selecting plays this sound once and no other.
    EXPECT_EQ(sounds.ids, std::vector<int>{22001});
    EXPECT_EQ(unit->getStartTile(), at);
    EXPECT_GT(childrenOf(BattleScene::kMoveMarkLayer), 0u) << "the markers and the click mark";

    sounds.ids.clear();
    // Half-way into the next tile: the view follows the finger, unscaled.
    const engine::Vec2 fieldPoint = control()->tileCenterPoint(reach, true);
    move(frameOf(fieldPoint));
    const float scale = control()->getTileScale();
    // A unit's position is in the unscaled base geometry, so the finger's field point is divided
    // by the tile scale: at a scale of 0.8, field x 320 means unit x 400. The tolerance absorbs
    // float rounding on the way through frame coordinates and back.
    EXPECT_NEAR(unit->getPosition().x, fieldPoint.x / scale, 0.5f);
    EXPECT_NEAR(unit->getPosition().y, fieldPoint.y / scale, 0.5f);
    EXPECT_EQ(sounds.ids, std::vector<int>{22002});
    EXPECT_EQ(unit->getLastTile(), reach);

    sounds.ids.clear();
    const size_t ranBefore = runs.size();
    end(frameOf(fieldPoint));
    // Only the first sound is fixed, as the round that the drop sets off may add others behind it.
    EXPECT_EQ(sounds.ids.front(), 22003);
    // Checked before drain: the simulation has moved the hero by the time the touch call returns,
    // while the round's records still wait to be played.
    EXPECT_EQ(tileOf(hero), reach) << "the simulation moved the hero";
    EXPECT_EQ(unit->getPosition(), baseCentre(reach)) << "the view stands on its new tile";
    EXPECT_EQ(control()->unitPosToTile(unit->getPosition()), reach);
    EXPECT_EQ(view->getTouchedUnit(), nullptr);
    EXPECT_EQ(view->getLastReleasedUnit(), unit);
    EXPECT_TRUE(toasts().empty());
    drain();
    EXPECT_GT(runs.size(), ranBefore) << "the round's records were played";
}

TEST_F(BattleTouchTest, AnUnreachableDropSnapsBackWithAToastAndTheStartTileWithout) {
    SceneUnit* hero = firstOf(kSceneUnitPlayer);
    engine::Vec2 reach, off;
    ASSERT_TRUE(findTiles(hero, reach, off));
    const engine::Vec2 at = tileOf(hero);
    BaseUnit* unit = view->getBaseUnitByID(hero->getId());
    const engine::Vec2 home = baseCentre(at);

    begin(tileFrame(at.x, at.y));
    // Drops the selection's own sound, so that the list shows only what the drag adds.
    sounds.ids.clear();
    move(tileFrame(off.x, off.y));
    EXPECT_TRUE(sounds.ids.empty()) << "no reach sound off the reachable tiles";
    EXPECT_FALSE(view->getOrderLayer(BattleScene::kMoveMarkLayer)
                     ->getChildByTag(BattleScene::kMoveToTag)
                     ->isVisible());
    end(tileFrame(off.x, off.y));
    EXPECT_EQ(tileOf(hero), at);
    EXPECT_EQ(unit->getPosition(), home);
    EXPECT_EQ(toasts(), std::vector<std::string>{"unreachable"});

    notifymanager::instance()->clear();
    // Puts the next touch outside the double tap's time; without it the begin would count as a
    // second tap and start no drag.
    wallClock.advanceMs(1000);
    begin(tileFrame(at.x, at.y));
    move(tileFrame(reach.x, reach.y));
    // The drag really leaves the start tile and returns, so this covers a drop at home after a
    // move and not just a tap.
    move(tileFrame(at.x, at.y));
    end(tileFrame(at.x, at.y));
    EXPECT_EQ(unit->getPosition(), home);
    EXPECT_TRUE(toasts().empty()) << "back on its start tile: no toast";

    // In auto mode a reachable drop goes back too.
    wallClock.advanceMs(1000);
    battle->setPlayerAutoMode(1);
    begin(tileFrame(at.x, at.y));
    move(tileFrame(reach.x, reach.y));
    end(tileFrame(reach.x, reach.y));
    EXPECT_EQ(tileOf(hero), at);
    EXPECT_EQ(unit->getPosition(), home);
}

TEST_F(BattleTouchTest, TwoTapsWithin250MsAreADoubleTap) {
    SceneUnit* hero = firstOf(kSceneUnitPlayer);
    const engine::Vec2 at = tileOf(hero);
    BaseUnit* unit = view->getBaseUnitByID(hero->getId());
    struct Case {
        int gapMs;
        bool doubleTap;
        bool autoMode;  // a double tap acts in auto mode too
    };
    // The gap runs from a full tap to the next begin. 300 ms selects again, 200 ms is a double
    // tap, and the last case repeats the 200 ms in auto mode.
    for (const Case c : {Case{300, false, false}, Case{200, true, false}, Case{200, true, true}}) {
        SCOPED_TRACE(c.gapMs);
        SCOPED_TRACE(c.autoMode);
        battle->setPlayerAutoMode(c.autoMode ? 1 : 0);
        // Separates the cases, so that a case's first tap cannot pair with the touch that ended
        // the one before.
        wallClock.advanceMs(1000);
        tap(at.x, at.y);
        luaEvents();
        sounds.ids.clear();
        wallClock.advanceMs(c.gapMs);
        begin(tileFrame(at.x, at.y));
        if (c.doubleTap) {
            EXPECT_EQ(view->getTouchedUnit(), nullptr) << "a double tap starts no drag";
            EXPECT_NE(luaEvents().find("double"), std::string::npos);
        } else {
            EXPECT_EQ(view->getTouchedUnit(), unit) << "selected again";
            EXPECT_EQ(sounds.ids, std::vector<int>{22001});
            EXPECT_EQ(luaEvents().find("double"), std::string::npos);
        }
        // Sent after a double tap as well, so the dispatcher has no open touch when the next case
        // begins.
        end(tileFrame(at.x, at.y));
        drain();
    }
}

TEST_F(BattleTouchTest, TheTutorialsTwoPointsAllowOnlyTheirTarget) {
    SceneUnit* hero = firstOf(kSceneUnitPlayer);
    engine::Vec2 reach, off;
    ASSERT_TRUE(findTiles(hero, reach, off));
    const engine::Vec2 at = tileOf(hero);
    BaseUnit* unit = view->getBaseUnitByID(hero->getId());
    ASSERT_EQ(0, engine::LuaEngine::getInstance()->executeString(
                     "handled = 0 function onGuideDrop() handled = handled + 1 end"));
    lua_State* L = engine::LuaEngine::getInstance()->getLuaState();
    // referenceFunction takes a stack index, so the function is pushed first and popped once the
    // reference is held. The returned number is what the tutorial calls back through.
    lua_getglobal(L, "onGuideDrop");
    const int handler = engine::LuaEngine::getInstance()->referenceFunction(lua_gettop(L));
    lua_pop(L, 1);
    GDController::instance()->setDragPoints(at, reach, handler);

    // Another reachable tile than the target: back to the tutorial's source.
    std::vector<PositionCloseInfo> tiles;
    hero->getDisplayPosWithLockInfoList(tiles);
    // The hero's own tile stands for "none found". The loop does not stop at a match, so the last
    // fitting tile wins, and the wrong drop is left out if there is none.
    engine::Vec2 other = at;
    for (const PositionCloseInfo& info : tiles) {
        const engine::Vec2 t(static_cast<float>(info.x), static_cast<float>(info.y));
        if (t != reach && t != at && battle->findEntryBaseByPos(CPoint(info.x, info.y)) == nullptr) {
            other = t;
        }
    }
    if (other != at) {
        begin(tileFrame(at.x, at.y));
        move(tileFrame(other.x, other.y));
        end(tileFrame(other.x, other.y));
        EXPECT_EQ(tileOf(hero), at);
        EXPECT_EQ(unit->getPosition(), baseCentre(at));
    }
    wallClock.advanceMs(1000);
    begin(tileFrame(at.x, at.y));
    move(tileFrame(reach.x, reach.y));
    end(tileFrame(reach.x, reach.y));
    EXPECT_EQ(tileOf(hero), reach);
    lua_getglobal(L, "handled");
    // Exactly one call: the drop on the wrong tile must not have run the handler, and the drop on
    // the target runs it once.
    EXPECT_EQ(lua_tointeger(L, -1), 1);
    lua_pop(L, 1);
}

// Feature 2 trades places with an ally beside it, 3 with an enemy beside it.
class BattleSwapTouchTest : public BattleTouchTest, public ::testing::WithParamInterface<int> {
  protected:
    // SetUp calls this on the finished object, so the override is the one used and the parameter
    // reaches the hero's row before the battle starts.
    int heroFeature() const override { return GetParam(); }
};

TEST_P(BattleSwapTouchTest, ASwapHeroOverACandidatePushesItAsideUntilTheFingerMovesOn) {
    SceneUnit* hero = firstOf(kSceneUnitPlayer);
    auto* unit = dynamic_cast<PlayerUnit*>(view->getBaseUnitByID(hero->getId()));
    ASSERT_NE(unit, nullptr);
    const std::vector<uint32_t> candidates = battle->getExchangeEntryList(hero->getId());
    ASSERT_FALSE(candidates.empty());
    SceneUnit* partner = battle->findEntryBaseById(candidates.front());
    const engine::Vec2 at = tileOf(hero);
    const engine::Vec2 partnerAt = tileOf(partner);
    BaseUnit* partnerView = view->getBaseUnitByID(partner->getId());
    ASSERT_NE(partnerView, nullptr);
    // Taken before the drag, as the partner's view is about to be pushed off this spot.
    const engine::Vec2 partnerHome = partnerView->getPosition();

    begin(tileFrame(at.x, at.y));
    move(tileFrame(partnerAt.x, partnerAt.y));
    EXPECT_EQ(unit->getExchangePartner(), partner->getId());
    // Gives the partner's slide time to finish; the position is compared exactly, so a view still
    // on its way would fail.
    m_director->advance(0.6);
    EXPECT_EQ(partnerView->getPosition(), baseCentre(at)) << "on the hero's start tile";

    engine::Vec2 reach, off;
    // Can be asked in mid-drag, because the simulation still has both units on their old tiles;
    // only the views have moved.
    ASSERT_TRUE(findTiles(hero, reach, off));
    move(tileFrame(off.x, off.y));
    // Zero means no partner. It is cleared by the move itself, while the slide back again needs
    // director time.
    EXPECT_EQ(unit->getExchangePartner(), 0u);
    m_director->advance(0.6);
    EXPECT_EQ(partnerView->getPosition(), partnerHome) << "back on its own tile";
    end(tileFrame(off.x, off.y));
    EXPECT_EQ(tileOf(partner), partnerAt);
    EXPECT_EQ(tileOf(hero), at);
}

TEST_P(BattleSwapTouchTest, ADropOnACandidateTradesPlacesAndBothStandOnTheirTiles) {
    ASSERT_EQ(control()->getBattleTileNum(), 5u);
    SceneUnit* hero = firstOf(kSceneUnitPlayer);
    BaseUnit* unit = view->getBaseUnitByID(hero->getId());
    const std::vector<uint32_t> candidates = battle->getExchangeEntryList(hero->getId());
    ASSERT_FALSE(candidates.empty());
    SceneUnit* partner = battle->findEntryBaseById(candidates.front());
    BaseUnit* partnerView = view->getBaseUnitByID(partner->getId());
    ASSERT_NE(partnerView, nullptr);
    const engine::Vec2 at = tileOf(hero);
    const engine::Vec2 partnerAt = tileOf(partner);

    begin(tileFrame(at.x, at.y));
    move(tileFrame(partnerAt.x, partnerAt.y));
    m_director->advance(0.6);  // the partner's slide aside
    end(tileFrame(partnerAt.x, partnerAt.y));
    // The simulation's trade and the views' places are checked separately, since either could be
    // right without the other.
    EXPECT_EQ(tileOf(hero), partnerAt);
    EXPECT_EQ(tileOf(partner), at);
    // Before the round's records play (an enemy partner may fall in them).
    EXPECT_EQ(unit->getPosition(), baseCentre(partnerAt));
    EXPECT_EQ(partnerView->getPosition(), baseCentre(at));
    // Turns each view's position back into a tile. A view that stands on the wrong cell would
    // mislead later code that reads a tile from its position.
    EXPECT_EQ(control()->unitPosToTile(unit->getPosition()), tileOf(hero));
    EXPECT_EQ(control()->unitPosToTile(partnerView->getPosition()), tileOf(partner));
    drain();
}

// Both swap tests run once per feature. Zero does not belong here, as the tests assert that the
// hero has at least one exchange candidate.
INSTANTIATE_TEST_SUITE_P(Features, BattleSwapTouchTest, ::testing::Values(2, 3));

TEST_F(BattleTouchTest, TheScriptsMoveLandsOnTheTileItNames) {
    // gameplayerMoveTo hands the view its tile's base centre; on this 5 x 5
    // area the view reads the same tile back and stands on it.
    ASSERT_EQ(control()->getBattleTileNum(), 5u);
    SceneUnit* hero = firstOf(kSceneUnitPlayer);
    engine::Vec2 reach, off;
    ASSERT_TRUE(findTiles(hero, reach, off));
    BaseUnit* unit = view->getBaseUnitByID(hero->getId());
    // Moves the hero without any touch. Simulation and view are both checked at once, with no
    // drain, so the move must be complete when the call returns.
    GDController::instance()->gameplayerMoveTo(static_cast<int>(hero->getId()), reach);
    EXPECT_EQ(tileOf(hero), reach);
    EXPECT_EQ(unit->getPosition(), baseCentre(reach));
    EXPECT_EQ(control()->unitPosToTile(unit->getPosition()), reach);
}

TEST_F(BattleTouchTest, TouchingAnEnemyShowsItsMoveAreaUntilTheFingerLifts) {
    SceneUnit* enemy = firstOf(kSceneUnitNpc);
    ASSERT_NE(enemy, nullptr);
    const engine::Vec2 at = tileOf(enemy);
    // The layer is fetched once and its visibility read twice, since the same node is shown and
    // hidden again.
    engine::Node* area = view->getOrderLayer(BattleScene::kEnemyMoveLayer);
    begin(tileFrame(at.x, at.y));
    EXPECT_TRUE(area->isVisible());
    end(tileFrame(at.x, at.y));
    EXPECT_FALSE(area->isVisible());
}

TEST_F(BattleTouchTest, ACancelledDragMovesNobodyAndTheNextTouchSelects) {
    SceneUnit* hero = firstOf(kSceneUnitPlayer);
    engine::Vec2 reach, off;
    ASSERT_TRUE(findTiles(hero, reach, off));
    const engine::Vec2 at = tileOf(hero);
    BaseUnit* unit = view->getBaseUnitByID(hero->getId());
    begin(tileFrame(at.x, at.y));
    move(tileFrame(reach.x, reach.y));
    // Throws away the begin event, so that the check after the cancel sees only what the cancel
    // itself raised.
    luaEvents();
    cancel(tileFrame(reach.x, reach.y));
    EXPECT_EQ(luaEvents(), "") << "no script event for a cancel";
    EXPECT_EQ(view->getTouchedUnit(), nullptr);
    EXPECT_EQ(tileOf(hero), at);
    // A cancel on a reachable tile must not act as a drop: the view returns to its start tile
    // although an end at this point would have moved the hero.
    EXPECT_EQ(unit->getPosition(), baseCentre(at));
    EXPECT_FALSE(view->getOrderLayer(BattleScene::kPlayerMoveLayer)->isVisible());

    // Within the double tap's time, and still a selection: the cancel ended the first.
    wallClock.advanceMs(100);
    sounds.ids.clear();
    begin(tileFrame(at.x, at.y));
    EXPECT_EQ(view->getTouchedUnit(), unit);
    EXPECT_EQ(sounds.ids, std::vector<int>{22001});
    // Lifts the finger on the hero's own tile, which closes the touch without a move.
    end(tileFrame(at.x, at.y));
    EXPECT_EQ(tileOf(hero), at);
}

}  // namespace
