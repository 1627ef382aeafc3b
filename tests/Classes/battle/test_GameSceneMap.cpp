// The battle's set-up from the server's map messages: a golden PvE load over
// fixed map data and random list, the script hooks over real Lua, the PvP and
// special modes, and the units added during the battle.
#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

#include "AreaTestSupport.h"
#include "BattleScripts.h"
#include "BattleTestSupport.h"

namespace {

using BattleTest::Spot;

// Builds a message from protobuf text. Text that does not parse records a test failure with the
// text itself, and the test still goes on with whatever was read before the error.
template <class T>
T message(const std::string& text) {
    T out;
    EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(text, &out)) << text;
    return out;
}

// Stage 101: areas 1001 (two NPCs, a boss, an obstacle element), 1002 (a
// slab; keeps the heroes' tiles, type 1), 1003 (re-forms them, type 3).
const char* kUnits =
    "datas { tbxid: 1 id: 1 scale: 1 actionType: 11111111 attackType: 11111111 }"
    "datas { tbxid: 2 id: 2 scale: 1 actionType: 11111111 attackType: 11111111 }"
    "datas { tbxid: 2001 id: 2001 scale: 1 }"
    "datas { tbxid: 2002 id: 2002 scale: 1 }"
    "datas { tbxid: 3001 id: 3001 scale: 2 isBoss: 1 }"
    "datas { tbxid: 4001 id: 4001 scale: 2 }"
    "datas { tbxid: 4003 id: 4003 scale: 3 }";

// Stage 101 walks through three areas and 102 reuses area 1001 under game type 7. The others share
// the empty area 1004, so nothing but the units of the test stands on their grid. Rows 999999 and
// 999997 differ in nothing but the id.
const char* kMaps =
    "datas { tbxid: 101 id: 101 level: 5 areaId: '[1001, 1002, 1003]' FuBen_type: 1 }"
    "datas { tbxid: 102 id: 102 areaId: '[1001]' FuBen_type: 7 }"
    "datas { tbxid: 103 id: 103 areaId: '[1004]' FuBen_type: 1 }"
    "datas { tbxid: 998 id: 998 areaId: '[1004]' FuBen_type: 11 }"
    "datas { tbxid: 999999 id: 999999 areaId: '[1004]' FuBen_type: 3 }"
    "datas { tbxid: 999997 id: 999997 areaId: '[1004]' FuBen_type: 3 }";

// Areas 1002 and 1003 use the same map file and differ in type, so a test can tell what the type
// alone does to the heroes' tiles. The obstacle's rate of 500 sits just above 499, the first value
// of stage 101's random list.
const char* kAreas =
    "datas { tbxid: 1001 id: 1001 type: 0 factor: 1000 tmx: 'map/a1001.tmx' hpPro: '[1,1,3]'"
    "  obstacleID: '[{\"id\": 7, \"num\": 2, \"rate\": 500}]' }"
    "datas { tbxid: 1002 id: 1002 type: 1 factor: 1000 tmx: 'map/a1002.tmx' }"
    "datas { tbxid: 1003 id: 1003 type: 3 factor: 1000 tmx: 'map/a1002.tmx' }"
    "datas { tbxid: 1004 id: 1004 type: 0 factor: 1000 tmx: 'map/empty.tmx' }";

// The random list's order is part of the golden log: one more or one fewer draw during the load
// shifts every value after it. Base id 1 appears both in atkteam (5000 HP) and in extra_team (700
// HP), so a unit's max HP shows which entry it was built from.
const char* kStage101 = R"(
mapid: 101 sceneid: 7 ownerid: 88
random_value: [499, 10, 700, 3, 8]
atkteam { baseid: 1 maxhp: 5000 thisid: 501 posx: 0 posy: 0 leader: true }
atkteam { baseid: 2 maxhp: 6000 thisid: 502 posx: 1 posy: 0 }
extra_team { baseid: 4001 maxhp: 900 }
extra_team { baseid: 4003 maxhp: 900 }
extra_team { baseid: 1 maxhp: 700 }
area { area: 1001
  npcdata { npcid: 1 money: 5 drop { objid: 1001 objnum: 2 } npcinfo { baseid: 2001 maxhp: 3000 posx: 0 posy: 0 } }
  npcdata { npcid: 2 npcinfo { baseid: 2002 maxhp: 3000 posx: 1 posy: 1 } }
  npcdata { npcid: 3 npcinfo { baseid: 3001 maxhp: 9000 posx: 2 posy: 2 } } }
area { area: 1002 haveboard: true }
area { area: 1003 }
)";

class GameSceneMapTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Rows 17 and 18 are HP factors in thousandths: 500 halves and 2000 doubles. The two
        // energy rows hold different values, 3 and 5, so a test can tell which table was read.
        BattleTest::loadTables({
            {"unitdata", kUnits},
            {"mapdata", kMaps},
            {"areadata", kAreas},
            {"battleconfigdata",
             "datas { tbxid: 17 id: 17 value: '500' } datas { tbxid: 18 id: 18 value: '2000' }"},
            {"pksettings", "datas { tbxid: 11 id: 11 value1: 3 }"},
            {"pk_All_Servers_settings", "datas { tbxid: 9 id: 9 value1: 5 }"},
        });
        // Spots are in pixels on 160-pixel tiles, and a spot's y lies one tile past its row: (640,
        // 160) is tile (640/160, 160/160 - 1) = (4, 0). In the same way the monster spots are (3,
        // 3) and (4, 4), and the slab of the next file is (2, 2).
        files.write(
            "map/a1001.tmx",
            BattleTest::tmx(
                5, 5,
                {{"zhangaiwu", {Spot{0, 800, "obstacleRate", 10}, Spot{640, 160, "obstacleRate", 30}}},
                 {"guaiwu", {Spot{480, 640, "monsterRate", 5}, Spot{640, 800, "monsterRate", 5}}}}));
        files.write("map/a1002.tmx", BattleTest::tmx(5, 5, {{"shiban", {Spot{320, 480, "shibanRate", 1}}}}));
        files.write("map/empty.tmx", BattleTest::tmx(5, 5, {}));
    }

    BattleTest::AreaFiles files;
};

// Collects log lines over all rounds in the order they were logged. A line is added once for each
// prefix it matches, so prefixes passed together must not be prefixes of one another, or lines
// come out twice.
std::vector<std::string> linesStarting(const GameSceneData& scene, const std::vector<std::string>& prefixes) {
    std::vector<std::string> out;
    for (const battle::BattleRoundLog& log : scene.getRoundLogs()) {
        for (const std::string& line : log.infos()) {
            for (const std::string& p : prefixes) {
                if (line.compare(0, p.size(), p) == 0) {
                    out.push_back(line);
                }
            }
        }
    }
    return out;
}

// An unknown id gives the off-grid tile (-9, -9) and not an empty list, because an empty list is
// what a unit that exists but is not placed returns.
PosList tilesOf(const GameSceneData& scene, uint32_t id) {
    SceneUnit* unit = scene.findEntryBaseById(id);
    return unit != nullptr ? unit->getPosList() : PosList{CPoint(-9, -9)};
}

TEST_F(GameSceneMapTest, PveLoadGolden) {
    BattleTest::FixedClock clock;
    GameScene scene(101, &clock);
    // The list comes from the stage row when the scene is built, before any server message
    // arrives.
    EXPECT_EQ((std::vector<uint32_t>{1001, 1002, 1003}), scene.areaList());
    BattleTest::RecordingSink sink;
    scene.setActionSink(&sink);
    scene.initWithMapData(message<msg::RefreshMapData>(kStage101));

    EXPECT_TRUE(scene.getLoadFinish());
    EXPECT_EQ(1001u, scene.getAreaId());
    EXPECT_EQ(7u, scene.getSceneid());
    EXPECT_EQ(88u, scene.getOwnerid());
    EXPECT_EQ(2u, scene.getInitPlayerCount());
    EXPECT_EQ(2u, scene.playerCards().size());
    EXPECT_EQ("战斗版本1.0.0", scene.getRoundLogs().front().infos(0));
    // Heroes 1 and 2 in formation; the obstacle roll and its spot, the free
    // server tile (no draw), a blocked server tile replaced by a monster spot,
    // the boss's four tiles (one spot, then the free-tile scan); after the
    // area's tile objects, the heart chance of the area start cycling back to
    // the list's first value.
    EXPECT_EQ(
        (std::vector<std::string>{"random:0,499", "random:1,10", "random:2,700", "random:3,3", "random:4,8",
                                  "场景物件,tag:400,id:3,x:4,y:0,obstacleid:7,type:2", "random:0,499"}),
        linesStarting(scene, {"random:", "场景物件"}));
    // Heroes stand at their server position plus (1, 1): (0, 0) becomes (1, 1) and (1, 0) becomes
    // (2, 1). NPC positions get no such offset, so unit 4 stands on (0, 0) itself.
    EXPECT_EQ((PosList{CPoint(1, 1)}), tilesOf(scene, 1));
    EXPECT_EQ((PosList{CPoint(2, 1)}), tilesOf(scene, 2));
    EXPECT_EQ((PosList{CPoint(0, 0)}), tilesOf(scene, 4));
    // The server's tile (1, 1) is held by hero 1, so this NPC gets the monster spot (3, 3). Ids
    // follow creation: heroes 1 and 2, obstacle 3, then the NPCs from 4.
    EXPECT_EQ((PosList{CPoint(3, 3)}), tilesOf(scene, 5));
    // The 2 x 2 block at (2, 2) would need (2, 1), where hero 2 stands. The boss takes the
    // remaining monster spot (4, 4) and fills up from the free-tile scan, which runs through y
    // within each x and skips (0, 0), held by unit 4. Its tiles need not touch each other.
    EXPECT_EQ((PosList{CPoint(0, 1), CPoint(0, 2), CPoint(0, 3), CPoint(4, 4)}), tilesOf(scene, 6));
    // The boss is left out of the monster count but is still part of the enemy id list.
    EXPECT_EQ(2, scene.getLogInfo().monster_count());
    EXPECT_EQ(1, scene.getLogInfo().boss_count());
    EXPECT_EQ("2001,2002,3001", scene.getLogInfo().enemyid_list());
    EXPECT_EQ(1u, scene.getHeartFactor());
    auto* npc = dynamic_cast<SceneNpc*>(scene.findEntryBaseById(4));
    ASSERT_NE(nullptr, npc);
    EXPECT_EQ(5u, npc->getMoney());
    ASSERT_EQ(1u, npc->drops().size());
    EXPECT_EQ(1001u, npc->drops()[0].objid());
    EXPECT_EQ(kSceneUnitNpc, scene.chibiUnitMap()[6].side);
    EXPECT_EQ(3001u, scene.chibiUnitMap()[6].baseid);
    // Loading reports nothing to the action sink, even though it creates and places units.
    EXPECT_TRUE(sink.records.empty());

    // Area 1002 keeps the heroes' tiles (type 1) and lays the slab.
    scene.findEntryBaseById(1)->moveEntry(PosList{CPoint(1, 2)}, false, false);
    EXPECT_FALSE(scene.nextMapArea());  // not over yet
    scene.setAreaOver(true);
    ASSERT_TRUE(scene.nextMapArea());
    EXPECT_EQ(1002u, scene.getAreaId());
    // The units of the area left behind are gone, while the heroes stay under their ids.
    EXPECT_EQ(nullptr, scene.findEntryBaseById(4));
    EXPECT_EQ((PosList{CPoint(1, 2)}), tilesOf(scene, 1));
    const std::vector<std::string> lines = linesStarting(scene, {"random:", "场景物件"});
    // The logs cover the whole battle, so just the last two lines belong to this area. The random
    // list goes on from index 1 instead of starting over, and so do the ids: the slab gets 7 after
    // the boss's 6.
    EXPECT_EQ((std::vector<std::string>{"random:1,10", "场景物件,tag:202,id:7,x:2,y:2,obstacleid:0,type:3"}),
              std::vector<std::string>(lines.end() - 2, lines.end()));
    // The slab picked up counts for the area, then for the battle.
    ASSERT_TRUE(scene.findEntryBaseById(1)->moveEntry(PosList{CPoint(2, 2)}, false, true));
    EXPECT_EQ(1u, scene.getTmpBoardNum());
    // Area 1003 (type 3) re-forms them; it is the last area.
    scene.setAreaOver(true);
    ASSERT_TRUE(scene.nextMapArea());
    EXPECT_EQ((PosList{CPoint(1, 1)}), tilesOf(scene, 1));
    // Changing the area moves the slab from the area's count into the battle's, which leaves the
    // area's count at 0.
    EXPECT_EQ(1u, scene.getBoardNum());
    EXPECT_EQ(0u, scene.getTmpBoardNum());
    scene.setAreaOver(true);
    // On the last area the call is refused even though the area is over, and the current area
    // stays as it is.
    EXPECT_FALSE(scene.nextMapArea());
    EXPECT_EQ(1003u, scene.getAreaId());
}

TEST_F(GameSceneMapTest, RevivePlacesNpcsAndLivingHeroes) {
    GameScene scene(101);
    scene.initWithMapData(message<msg::RefreshMapData>(kStage101));
    ASSERT_TRUE(scene.findEntryBaseById(4)->moveEntry(PosList{CPoint(3, 1)}, false, false));
    ASSERT_TRUE(scene.findEntryBaseById(5)->moveEntry(PosList{CPoint(3, 2)}, false, false));
    // The boss has to leave (4, 4) here, since hero 2 moves onto that tile next.
    ASSERT_TRUE(scene.findEntryBaseById(6)->moveEntry(
        PosList{CPoint(1, 3), CPoint(1, 4), CPoint(2, 3), CPoint(2, 4)}, false, false));
    // The boss's spawn tile (4, 4) is taken: it gets monster-spot tiles anew
    // (every spot is used: the free-tile scan).
    ASSERT_TRUE(scene.findEntryBaseById(2)->moveEntry(PosList{CPoint(4, 4)}, false, false));
    scene.resetNpcPos();
    EXPECT_EQ((PosList{CPoint(0, 0)}), tilesOf(scene, 4));
    // The NPC returns to the tile it was given at load, (3, 3), and not to the server's (1, 1),
    // which hero 1 still holds.
    EXPECT_EQ((PosList{CPoint(3, 3)}), tilesOf(scene, 5));
    // At load the boss had one spot and three scanned tiles. With (4, 4) taken all four come from
    // the scan, so (0, 4) joins the list; (0, 0) is skipped because unit 4 has already returned to
    // it.
    EXPECT_EQ((PosList{CPoint(0, 1), CPoint(0, 2), CPoint(0, 3), CPoint(0, 4)}), tilesOf(scene, 6));
    // A dead hero is not placed again; the living one goes back into formation.
    scene.findEntryBaseById(1)->setCurrentHp(0);
    // The test clears the tiles by hand, so any tile found after the call below could only come
    // from a new placement.
    scene.findEntryBaseById(1)->posList().clear();
    scene.initPlayerCharacter();
    EXPECT_TRUE(scene.findEntryBaseById(1)->getPosList().empty());
    EXPECT_EQ((PosList{CPoint(2, 1)}), tilesOf(scene, 2));  // back in formation (area type 0)
}

TEST_F(GameSceneMapTest, AreaListFromTheStageRow) {
    BattleTest::loadTables(
        {{"mapdata", "datas { tbxid: 5 areaId: '' } datas { tbxid: 6 areaId: '{\"a\": 1}' }"}});
    // Row 6 holds a JSON object where an array is expected, and 404 has no row at all. Each case
    // must end in an empty list and a load that still finishes.
    for (uint32_t map : {5u, 6u, 404u}) {
        GameScene scene(map);
        EXPECT_TRUE(scene.areaList().empty()) << map;
        scene.initWithMapData(message<msg::RefreshMapData>("mapid: 5 atkteam { baseid: 1 maxhp: 10 }"));
        EXPECT_EQ(0u, scene.getAreaId());  // no area loaded
        EXPECT_TRUE(scene.getLoadFinish());
    }
    // A stage without a row: game type 1, no revive.
    GameScene none(404);
    EXPECT_EQ(1u, none.getGameType());
    EXPECT_FALSE(none.checkCanRelive());
}

// The battle's scripts over a real Lua state: the test binds `random` and
// `addUnit` itself, as the controller does: the point rounded (+ 0.5), and
// the script's side 1 the player's.
class LuaScripts : public BattleScripts {
  public:
    // The callbacks carry this object's address as a light userdata upvalue, so it must stay at
    // the same address for as long as the Lua state lives. The state belongs to this object and is
    // closed by the destructor.
    explicit LuaScripts(const std::string& source) : _source(source) {
        L = luaL_newstate();
        luaL_openlibs(L);
        lua_pushlightuserdata(L, this);
        lua_pushcclosure(L, &LuaScripts::random, 1);
        lua_setglobal(L, "random");
        lua_pushlightuserdata(L, this);
        lua_pushcclosure(L, &LuaScripts::addUnit, 1);
        lua_setglobal(L, "addUnit");
    }
    ~LuaScripts() override { lua_close(L); }

    void loadFiles() override {
        // A script that fails to load fails the test at once. The error message is popped so that
        // the Lua stack stays balanced.
        if (luaL_dostring(L, _source.c_str()) != 0) {
            ADD_FAILURE() << lua_tostring(L, -1);
            lua_pop(L, 1);
        }
    }
    void init(uint32_t sceneId, uint32_t zero) override {
        lua_getglobal(L, "init");
        lua_pushnumber(L, sceneId);
        lua_pushnumber(L, zero);
        call("init", 0);
    }
    // Returns the script's number, or 1 if the call fails or gives something other than a number.
    // With 1 the scene places the server's heroes; with 0 it leaves the player's side to the
    // script.
    int32_t mapInitCallBack(uint32_t mapId) override {
        lua_getglobal(L, "mapInitCallBack");
        lua_pushnumber(L, mapId);
        if (!call("mapInitCallBack", 1)) {
            return 1;
        }
        // The result must be read before the pop. The type check comes first because lua_tointeger
        // would turn a non-number into 0, which has a meaning of its own here.
        const int32_t result = lua_isnumber(L, -1) ? static_cast<int32_t>(lua_tointeger(L, -1)) : 1;
        lua_pop(L, 1);
        return result;
    }
    // A global that was never set reads as 0, since lua_tonumber turns nil into 0.
    double global(const char* name) {
        lua_getglobal(L, name);
        const double v = lua_tonumber(L, -1);
        lua_pop(L, 1);
        return v;
    }

    // Not owned. The scene takes the scripts in its constructor, so the test can set this just
    // afterwards, and must do so before initWithMapData, during which the callbacks use it without
    // a null check.
    GameSceneData* scene = nullptr;
    std::vector<std::string> errors;

  private:
    // The argument count is derived from the result count: 0 results means 2 arguments (init), 1
    // result means 1 argument (mapInitCallBack). A callback of another shape needs its own count.
    // On failure the message is stored and popped, so nothing is left on the stack.
    bool call(const char* name, int results) {
        if (lua_pcall(L, 2 - (results == 1 ? 1 : 0), results, 0) != 0) {
            errors.push_back(std::string("lua call function [") + name + "] error : " + lua_tostring(L, -1));
            lua_pop(L, 1);
            return false;
        }
        return true;
    }
    static LuaScripts* self(lua_State* L) {
        return static_cast<LuaScripts*>(lua_touserdata(L, lua_upvalueindex(1)));
    }
    static int random(lua_State* L) {
        GameSceneData* scene = self(L)->scene;
        // Without an argument this is the plain draw, otherwise the argument is passed on. An
        // argument that is not an integer raises a Lua error, which the lua_pcall in call catches.
        lua_pushnumber(L, lua_gettop(L) == 0 ? scene->random()
                                             : scene->random(static_cast<uint32_t>(luaL_checkinteger(L, 1))));
        return 1;
    }
    static int addUnit(lua_State* L) {
        const auto id = static_cast<uint32_t>(luaL_checkinteger(L, 1));
        // The cast drops the fraction, so adding 0.5 rounds to the nearest tile for points that
        // are not negative: (0.4, 0.6) becomes (0.9, 1.1) and then (0, 1).
        const CPoint tile(static_cast<int32_t>(luaL_checknumber(L, 2) + 0.5),
                          static_cast<int32_t>(luaL_checknumber(L, 3) + 0.5));
        const int side = static_cast<int>(luaL_checkinteger(L, 4));
        // The script gets the new unit's id, or 0 when the tile is refused.
        lua_pushnumber(L, self(L)->scene->addUnit(id, tile, side != 1));
        return 1;
    }

    std::string _source;
    lua_State* L;
};

TEST_F(GameSceneMapTest, ScriptAddsThePlayersUnits) {
    LuaScripts lua(R"(
        function init(scene, zero) initScene = scene; initZero = zero end
        function mapInitCallBack(map) drawn = random(); added = addUnit(1, 0.4, 0.6, 1); return 0 end
    )");
    GameScene scene(101, nullptr, &lua);
    lua.scene = &scene;
    scene.initWithMapData(message<msg::RefreshMapData>(kStage101));
    // The script's init gets the message's scene id, 7, and not the map id, 101.
    EXPECT_EQ(7, lua.global("initScene"));
    EXPECT_EQ(0, lua.global("initZero"));
    EXPECT_EQ(0, lua.global("drawn"));  // the list is filled after the call
    EXPECT_TRUE(lua.errors.empty());
    // Only the script's hero, placed by the formation offset: (0, 1) + (1, 1).
    ASSERT_EQ(1u, scene.getPlayerCharacters().characters().size());
    const uint32_t id = static_cast<uint32_t>(lua.global("added"));
    EXPECT_EQ(1u, id);
    EXPECT_EQ((PosList{CPoint(1, 2)}), tilesOf(scene, id));
    // 700 is the HP of the extra_team entry; the atkteam entry with the same base id has 5000.
    EXPECT_EQ(700u, scene.findEntryBaseById(id)->getMaxHp());
    EXPECT_EQ(1u, scene.getSummonPlayerCount());
    // The initial count still reports the server's two heroes, although neither was placed.
    EXPECT_EQ(2u, scene.getInitPlayerCount());
}

TEST_F(GameSceneMapTest, MissingScriptFunctionCountsAsOne) {
    LuaScripts lua("function init() end");
    GameScene scene(101, nullptr, &lua);
    lua.scene = &scene;
    scene.initWithMapData(message<msg::RefreshMapData>(kStage101));
    ASSERT_EQ(1u, lua.errors.size());
    // rfind from position 0 returns 0 exactly when the text starts with the prefix. What follows
    // is Lua's own wording, so it is not compared.
    EXPECT_EQ(0u, lua.errors[0].rfind("lua call function [mapInitCallBack] error : ", 0));
    EXPECT_EQ(2u, scene.getPlayerCharacters().characters().size());
}

TEST_F(GameSceneMapTest, PvpScalesHpAndAddsEnergy) {
    BattleTest::FixedClock clock;
    struct Bonds : BattleBonds {
        void getRelationEffect(const std::vector<card::CardBaseInfo>& cards,
                               const std::vector<card::CardBaseInfo>& assists,
                               std::vector<RelationEffect>& effects) override {
            // Records how many cards and assistants each call brings, and answers with one effect
            // per call, so the test can check both the calls and where the effects end up.
            sizes.push_back({cards.size(), assists.size()});
            RelationEffect effect;
            effect.relationId = static_cast<uint32_t>(cards.size());
            effects.push_back(effect);
        }
        std::vector<std::pair<size_t, size_t>> sizes;
    } bonds;
    GameScene scene(999999, &clock);
    scene.setBonds(&bonds);
    scene.initWithMapData(message<msg::RefreshPvpMapData>(R"(
        mapid: 999999 type: 2 random_value: [1]
        atkteam { baseid: 1 maxhp: 10000 posx: 0 posy: 0 fightpoint: 40 lefthp: 1000 anger: 2 }
        enemy { baseid: 2001 maxhp: 8000 posx: 0 posy: 0 fightpoint: 30 }
        team_info { assist_info { baseid: 1 } }
        enemy_team_info { assist_info { baseid: 2 } assist_info { baseid: 3 } card_star: [9] })"));
    EXPECT_TRUE(scene.getIsPvp());
    EXPECT_FALSE(scene.getIsChibi());
    EXPECT_TRUE(scene.getPvpType());
    SceneUnit* hero = scene.findEntryBaseById(1);
    ASSERT_NE(nullptr, hero);
    // Both sides are scaled by row 17 here: 10000 x 500 / 1000 = 5000, and 8000 gives 4000. Row 18
    // would have doubled the enemy to 16000.
    EXPECT_EQ(5000u, hero->getMaxHp());
    EXPECT_EQ(5000u, hero->getCurrentHp());
    SceneUnit* enemy = scene.findEntryBaseById(2);
    ASSERT_NE(nullptr, enemy);
    EXPECT_EQ(4000u, enemy->getMaxHp());
    EXPECT_EQ(4000u, enemy->getCurrentHp());
    // The setting decides the energy; the hero's anger of 2 is neither kept nor added.
    EXPECT_EQ(3, hero->getEnergyPoint());  // pksettings row 11
    EXPECT_EQ(3, enemy->getEnergyPoint());
    EXPECT_EQ((std::vector<uint32_t>{9}), enemy->getThirdSkills());
    // One call for each side, the player's first: one card with one assistant, then one card with
    // two.
    EXPECT_EQ((std::vector<std::pair<size_t, size_t>>{{1, 1}, {1, 2}}), bonds.sizes);
    EXPECT_EQ(1u, scene.playerRelationEffects().size());
    EXPECT_EQ(kSceneUnitPlayer, scene.chibiUnitMap()[1].side);
    EXPECT_EQ(1u, scene.chibiUnitMap()[1].baseid) << "an own card's unit-table id, as an enemy's";
    const std::vector<std::string> lines = linesStarting(scene, {"npc战斗力", "玩家总战斗力"});
    EXPECT_EQ((std::vector<std::string>{"npc战斗力:30", "玩家总战斗力:40,npc总战斗力:30"}), lines);

    // Cross-server (game type 11): the other energy setting.
    GameScene cross(998, &clock);
    cross.initWithMapData(message<msg::RefreshPvpMapData>(
        "mapid: 998 atkteam { baseid: 1 maxhp: 10000 } enemy { baseid: 2001 maxhp: 10 }"));
    EXPECT_EQ(5, cross.findEntryBaseById(1)->getEnergyPoint());
    EXPECT_EQ(5, cross.findEntryBaseById(2)->getEnergyPoint());
}

TEST_F(GameSceneMapTest, DavOzediReadsNoAssistants) {
    GameScene scene(999997);
    scene.initWithMapData(message<msg::RefreshPvpMapData>(R"(
        mapid: 999997 buffid: 61 bufftarget: 2
        atkteam { baseid: 1 maxhp: 10000 lefthp: 500 anger: 4 }
        enemy { baseid: 2001 maxhp: 1000 lefthp: 250 }
        team_info { assist_info { baseid: 1 } } enemy_team_info { assist_info { baseid: 2 } })"));
    // This stage has the same game type, 3, as stage 999999, yet it is Chibi and not PvP, so the
    // game type alone does not tell the modes apart.
    EXPECT_TRUE(scene.getIsChibi());
    EXPECT_FALSE(scene.getIsPvp());
    EXPECT_EQ(61u, scene.getExtraBuff());
    EXPECT_EQ(2u, scene.getExtraBuffTarget());
    EXPECT_TRUE(scene.playerAssistCards().empty());
    EXPECT_TRUE(scene.enemyAssistCards().empty());
    // Heroes by row 17, enemies by row 18; carried-over HP and energy.
    SceneUnit* hero = scene.findEntryBaseById(1);
    EXPECT_EQ(5000u, hero->getMaxHp());
    // lefthp is in thousandths of the max HP after scaling: 5000 x 500 / 1000 = 2500. For the
    // enemy, 1000 is doubled to 2000 first, and 250 of that leaves 500.
    EXPECT_EQ(2500u, hero->getCurrentHp());
    EXPECT_EQ(4, hero->getEnergyPoint());
    SceneUnit* enemy = scene.findEntryBaseById(2);
    EXPECT_EQ(2000u, enemy->getMaxHp());
    EXPECT_EQ(500u, enemy->getCurrentHp());
}

TEST_F(GameSceneMapTest, CastleWarCarriesHpOver) {
    GameScene scene(102);
    scene.initWithMapData(message<msg::RefreshMapData>(R"(
        mapid: 102 random_value: [1]
        area { area: 1001 npcdata { npcid: 1 npcinfo { baseid: 2001 maxhp: 8000 posx: 2 posy: 2 lefthp: 250 } } })"));
    // Looked up by base id because the area's obstacles take ids too, so the NPC's own id depends
    // on how many were laid.
    SceneUnit* npc = scene.findEntryBaseByBaseId(2001, kSceneUnitNpc);
    ASSERT_NE(nullptr, npc);
    // The max HP is not scaled in this mode; just the current HP follows lefthp, 8000 x 250 / 1000
    // = 2000.
    EXPECT_EQ(8000u, npc->getMaxHp());
    EXPECT_EQ(2000u, npc->getCurrentHp());
}

// A loaded stage-103 battle on an empty 5 x 5 area with the extra units.
class SummonTest : public GameSceneMapTest {
  protected:
    // No heroes and no NPCs are sent, so the grid starts empty and each unit on it comes from the
    // test's own calls.
    void load(GameScene& scene) {
        scene.initWithMapData(message<msg::RefreshMapData>(
            "mapid: 103 random_value: [1] extra_team { baseid: 4001 maxhp: 900 } extra_team { baseid: 4003 }"
            "extra_team { baseid: 2001 maxhp: 50 }"));
    }
    // Returns 0 for a free tile; unit ids start at 1, so 0 cannot be mistaken for a unit.
    uint32_t unitAt(GameScene& scene, int x, int y) {
        SceneUnit* unit = scene.findEntryBaseByPos(CPoint(x, y));
        return unit != nullptr ? unit->getId() : 0;
    }
};

TEST_F(SummonTest, SummonTilesAndRefusals) {
    GameScene scene(103);
    load(scene);
    // The given tile is the block's low-x, high-y corner: scale 2 at (3, 3) covers x 3 to 4 and y
    // 2 to 3.
    const uint32_t summoned = scene.summonNpc(4001, PosList{CPoint(3, 3)});
    ASSERT_NE(0u, summoned);
    EXPECT_EQ((PosList{CPoint(3, 2), CPoint(3, 3), CPoint(4, 2), CPoint(4, 3)}), tilesOf(scene, summoned));
    EXPECT_EQ(900u, scene.findEntryBaseById(summoned)->getMaxHp());

    // One held tile becomes the first free tile in scan order.
    GameScene one(103);
    load(one);
    const uint32_t holder = one.addUnit(2001, CPoint(3, 2), true);
    ASSERT_NE(0u, holder);
    const uint32_t id = one.summonNpc(4001, PosList{CPoint(3, 3)});
    ASSERT_NE(0u, id);
    // Just the held tile (3, 2) is replaced, so the unit no longer stands on one connected block.
    EXPECT_EQ((PosList{CPoint(0, 0), CPoint(3, 3), CPoint(4, 2), CPoint(4, 3)}), tilesOf(one, id));
    EXPECT_EQ(holder, unitAt(one, 3, 2));
}

TEST_F(SummonTest, StackedTilesCreateNothing) {
    GameScene scene(103);
    load(scene);
    scene.addUnit(2001, CPoint(3, 2), true);
    scene.addUnit(2001, CPoint(4, 2), true);
    const size_t units = scene.getEntryMap().size();
    // dispatchId uses up an id itself, so the next call must return exactly one more unless the
    // refused summon took an id in between.
    const uint32_t next = scene.dispatchId() + 1;
    // Two blocked tiles would both become (0, 0).
    EXPECT_EQ(0u, scene.summonNpc(4001, PosList{CPoint(3, 3)}));
    EXPECT_EQ(units, scene.getEntryMap().size());
    EXPECT_EQ(next, scene.dispatchId());  // no id spent

    // A full grid: every fallback is (0, 0).
    GameScene full(103);
    load(full);
    for (int x = 0; x < 5; ++x) {
        for (int y = 0; y < 5; ++y) {
            ASSERT_NE(0u, full.addUnit(2001, CPoint(x, y), true));
        }
    }
    EXPECT_EQ(0u, full.summonNpc(4001, PosList{CPoint(3, 3)}));
    // The same holds for a unit of one tile: its fallback (0, 0) is held, so it is refused as
    // well.
    EXPECT_EQ(0u, full.summonNpc(2001, PosList{CPoint(3, 3)}));
    EXPECT_EQ(25u, full.getEntryMap().size());
}

TEST_F(SummonTest, AddUnitBlocks) {
    GameScene scene(103);
    load(scene);
    const uint32_t holder = scene.addUnit(2001, CPoint(3, 2), true);
    // The 2 x 2 block from (2, 3) covers (3, 2).
    EXPECT_EQ(0u, scene.addUnit(4001, CPoint(2, 3), true));
    // Scale 3 would stand on no tile.
    EXPECT_EQ(0u, scene.addUnit(4003, CPoint(1, 4), true));
    // Off the grid.
    EXPECT_EQ(0u, scene.addUnit(4001, CPoint(4, 4), true));
    // The block reaches down to y 3 and right to x 1, so it just fits in the corner. Unlike
    // summonNpc, addUnit never swaps a blocked tile for a free one in the cases here; it refuses
    // the unit.
    const uint32_t id = scene.addUnit(4001, CPoint(0, 4), true);
    ASSERT_NE(0u, id);
    EXPECT_EQ((PosList{CPoint(0, 3), CPoint(0, 4), CPoint(1, 3), CPoint(1, 4)}), tilesOf(scene, id));
    EXPECT_EQ(holder, unitAt(scene, 3, 2));
    // A unit of the extra team that is missing: the log line, an empty record.
    EXPECT_EQ(0u, scene.getExtraUnitInfo(77).maxhp());
    EXPECT_FALSE(linesStarting(scene, {"没有找到对应的unit数据unit:77,mapid:103"}).empty());
}

}  // namespace
