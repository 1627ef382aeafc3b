// A hero's drop on the battle map: the simulation's checked move or, while
// the tutorial's scripted drag is armed, only its target, with the script's
// handler run once; the facade's automatic move reaches the same drop.
#include <gtest/gtest.h>

#include <lua.hpp>
#include <string>

#include "BaseUnit.h"
#include "BattleControl.h"
#include "BattleScene.h"
#include "BattleTestSupport.h"
#include "DataPool.h"
#include "GDController.h"
#include "RecordingBattleViews.h"
#include "ShellMainServices.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/lua/LuaEngine.h"

namespace {

// Sets one hero on tile (1, 1) of a five by five battle and ties a recording view unit to it
// through the hero's id. A test drops the unit somewhere, then compares two results that must
// agree: the tile list the simulation keeps for the hero and the position the view ends at. The
// battle sits in BattleControl and the armed drag in GDController, both reached through
// singletons, so state left there would reach the next test unless it is cleared.
class PlayerUnitTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Walks and strikes one step in every direction.
        BattleTest::loadTables({{"unitdata", "datas { tbxid: 1 id: 1 scale: 1 actionType: 11111111 }"}});
        BattleControl* control = BattleControl::instance();
        control->createSceneMap(3);
        _scene = control->getGameScene();
        ASSERT_NE(_scene, nullptr);
        _scene->setWidth(5);
        _scene->setHeight(5);
        _scene->setLoadFinish(true);
        _scene->setRoundCount(1);
        _hero = new ScenePlayerCharacter(_scene, 0, 0, 0, false, BattleTest::enemy("baseid: 1"), false, 0);
        _scene->getPlayerCharacters().insertPlayerCharacter(_hero);
        // A new hero holds no tiles, so it is moved onto (1, 1) before the scene takes it as an
        // entry.
        _hero->moveEntry(PosList{{1, 1}}, false, false);
        _scene->insertEntryData(_hero);
        _unit = BattleTest::makeUnit<BattleTest::RecordingPlayerUnit>(1, static_cast<int>(_hero->getId()),
                                                                      BaseUnit::kPlayerKind);
        // The fixture's own reference, given back in TearDown; except in the facade test the unit
        // has no parent to hold it.
        _unit->retain();
        // The same tile as the hero's, so a refused drop brings the view back to where the
        // simulation still has the hero.
        _unit->setStartTile(engine::Vec2(1, 1));
        // Leaves no drag armed by an earlier test, which would take the place of the simulation's
        // check.
        GDController::destroy();
    }
    void TearDown() override {
        _unit->release();
        BattleControl::instance()->clearWhenNetError();
        GDController::destroy();
        engine::AutoreleasePool::getCurrent()->clear();
    }

    static engine::Vec2 centre(float x, float y) {
        return DataPool::instance()->tileCenterPoint(engine::Vec2(x, y));
    }
    // A Lua function counting its calls in the global `dropped`; its reference.
    static int countingHandler() {
        // Running the chunk also sets the counter back to 0, so a test that arms this handler
        // starts counting afresh.
        engine::LuaEngine* lua = engine::LuaEngine::getInstance();
        EXPECT_EQ(lua->executeString("dropped = 0; function onDrop() dropped = dropped + 1 end"), 0);
        lua_State* L = lua->getLuaState();
        lua_getglobal(L, "onDrop");
        // The function is on top of the stack, so the top index names it; the pop that follows
        // leaves the stack as it was found, while the reference stays usable.
        const int handler = lua->referenceFunction(lua_gettop(L));
        lua_pop(L, 1);
        return handler;
    }
    static int dropped() {
        lua_State* L = engine::LuaEngine::getInstance()->getLuaState();
        lua_getglobal(L, "dropped");
        const int value = static_cast<int>(lua_tonumber(L, -1));
        lua_pop(L, 1);
        return value;
    }

    GameScene* _scene = nullptr;
    ScenePlayerCharacter* _hero = nullptr;
    BattleTest::RecordingPlayerUnit* _unit = nullptr;
};

TEST_F(PlayerUnitTest, TheSimulationsCheckedMoveDecides) {
    EXPECT_EQ(_unit->getUnitType(), PlayerUnit::kPlayerType);
    _unit->dragToPos(engine::Vec2(3, 1));  // two steps: refused
    EXPECT_EQ(_unit->getPosition(), centre(1, 1)) << "back on its start tile";
    EXPECT_EQ(_hero->getPosList(), (PosList{{1, 1}}));
    // 0.4 rounds to 0 and 1.4 to 1, which is one step left of (1, 1) and so within the hero's
    // reach.
    _unit->dragToPos(engine::Vec2(0.4f, 1.4f));
    EXPECT_EQ(_hero->getPosList(), (PosList{{0, 1}})) << "the tile rounded";
    EXPECT_EQ(_unit->getPosition(), centre(0, 1));
}

TEST_F(PlayerUnitTest, AScriptedDragMovesOnlyToItsTargetAndRunsTheHandlerOnce) {
    GDController::instance()->setDragPoints(engine::Vec2(1, 1), engine::Vec2(2, 1), countingHandler());
    // Differs from the script's start (1, 1), so the position after the refused drop tells which
    // of the two start tiles was used.
    _unit->setStartTile(engine::Vec2(4, 4));
    _unit->dragToPos(engine::Vec2(0, 1));  // a move the simulation would take
    EXPECT_EQ(_hero->getPosList(), (PosList{{1, 1}})) << "not the script's target";
    EXPECT_EQ(_unit->getPosition(), centre(1, 1)) << "back on the script's start tile";
    EXPECT_EQ(dropped(), 0);
    _unit->dragToPos(engine::Vec2(2, 1));
    EXPECT_EQ(_hero->getPosList(), (PosList{{2, 1}}));
    EXPECT_EQ(_unit->getPosition(), centre(2, 1));
    EXPECT_EQ(dropped(), 1);
}

TEST_F(PlayerUnitTest, AScriptedDragWithoutAHandlerOnlyMoves) {
    // No counting handler is made here, so the global is set by hand; otherwise it could still
    // hold another test's count.
    ASSERT_EQ(engine::LuaEngine::getInstance()->executeString("dropped = 0"), 0);
    // A handler of 0 means there is none to run; the move itself must still take place.
    GDController::instance()->setDragPoints(engine::Vec2(1, 1), engine::Vec2(2, 1), 0);
    _unit->dragToPos(engine::Vec2(2, 1));
    EXPECT_EQ(_hero->getPosList(), (PosList{{2, 1}}));
    EXPECT_EQ(_unit->getPosition(), centre(2, 1));
    EXPECT_EQ(dropped(), 0);
}

TEST_F(PlayerUnitTest, WithoutABattleADropDoesNothing) {
    // A position set by hand: going to the dropped tile or back to the start tile would both
    // replace it.
    _unit->setPosition(engine::Vec2(7, 7));
    // Ends the battle while the unit lives on; TearDown makes the same call again, so it has to
    // bear being repeated.
    BattleControl::instance()->clearWhenNetError();
    _unit->dragToPos(engine::Vec2(0, 1));
    EXPECT_EQ(_unit->getPosition(), engine::Vec2(7, 7));
}

TEST_F(PlayerUnitTest, TheFacadesMoveIsADropOnTheTileUnderThePoint) {
    app::installMainServices();
    BattleScene* view = BattleScene::create();
    view->loadGameMap(3);
    view->getOrderLayer(BattleScene::kUnitLayer)->addChild(_unit, 0, _unit->getUnitId());
    BattleControl::instance()->setBattleScene(view);
    // The point rounds to tile (2, 2), one diagonal step from (1, 1), which the row's actionType
    // lets the hero take. Cutting off the fractions would give (2, 1) instead.
    GDController::instance()->gameplayerMoveTo(static_cast<int>(_hero->getId()), engine::Vec2(2.4f, 1.6f));
    // Stops the test here if no move was recorded, since the next line reads the first element.
    ASSERT_EQ(_unit->moves.size(), 1u);
    EXPECT_EQ(_unit->moves[0], centre(2, 2)) << "the whole tile's centre";
    EXPECT_EQ(_hero->getPosList(), (PosList{{2, 2}}));
    EXPECT_EQ(_unit->getPosition(), centre(2, 2));
}

}  // namespace
