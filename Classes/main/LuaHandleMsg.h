#pragma once
// The one bridge from game code to the Lua scripts: a numbered game event
// with a short list of boxed values becomes a call of a Lua global, its
// result answered as an integer (0 for an id without a handler, a missing
// global or a failing call). Main thread only.
#include <string>
#include <vector>

#include "Singleton.h"
#include "engine/layout/BoxedValue.h"

struct lua_State;

class LuaHandleMsg : public Zov::Singleton<LuaHandleMsg> {
  public:
    using Values = std::vector<engine::BoxedValue*>;

    enum Event {
        kTaxOver = 23,              // every resident levied: "taxOver"
        kClickMaskOtherPlace = 25,  // inside the guide layer: "clickMaskOtherPlace"
        kMaskEventBegin = 29,       // touch began outside it: "maskEventBegin"
        kMaskEventMove = 30,        // moved: "maskEventMove"
        kMaskEventEnd = 31,         // ended: "maskEventEnd"
        kGetCard = 39,              // a card was recruited: "GetCard"
        kLevelVictoryMessage = 50,  // a stage battle was won, with its stage: "levelVictoryMessage"
    };

    // Raises the event with its values (null entries count as missing; a
    // handler reading past the list gets 0, 0.0, false or "" and logs it).
    static int executeLuaScript(int event, const Values& values);
    // Short forms for events with no value, one int, or two ints. (An empty
    // list is `Values{}`: a bare `{}` would pick the one-int form.)
    static int executeLuaScript(int event);
    static int executeLuaScript(int event, int value);
    static int executeLuaScript(int event, int x, int y);

    // Runs "require 'script.<name>'"; 0 on success. The name goes into Lua
    // text, so only letters, digits, '_' and '.' are taken (1 otherwise).
    static int executeScriptFile(const std::string& name);
    // Requires the tutorial module script/guide.lua.
    static int loadFiles();

    int dispatch(int event, const Values& values);

    // One handler per event; each answers the Lua result.
    int executeMoveFin(const Values& v);
    int executeUnitDead(const Values& v);
    int executeStoryStep(const Values& v);
    int executeLuaCallback(const Values& v);
    int executeVictory(const Values& v);
    int executeFunc(const Values& v);
    int executeTouchTile(const Values& v);
    int executeRound(const Values& v);
    int executeWin(const Values& v);
    int executeNpcRound(const Values& v);
    int executeMainUI(const Values& v);
    int executeNameOK(const Values& v);
    int executeCardOK(const Values& v);
    int executeCardLevelUp(const Values& v);
    int executePvp(const Values& v);
    int executeEvo(const Values& v);
    int executeStarRewardOk(const Values& v);
    int executeMapInit(const Values& v);
    int executeNpcRoundStart(const Values& v);
    int executeComeInCity(const Values& v);
    int executeTaxOver(const Values& v);
    int executeCopySceneAppear(const Values& v);
    int executeMaskOtherPlace(const Values& v);
    int executeGMCall(const Values& v);
    int executeJinJieCall(const Values& v);
    int executelackEquipMaterial(const Values& v);
    int executeMaskEventBegin(const Values& v);
    int executeMaskEventMove(const Values& v);
    int executeMaskEventEnd(const Values& v);
    int executeTreasureCombine(const Values& v);
    int executeRoleLevelUp(const Values& v);
    int executeRobCall(const Values& v);
    int executeInstanceWin(const Values& v);
    int executeIncreaseStarOK(const Values& v);
    int executeunitDoubleClickCall(const Values& v);
    int executeheroInfoClose(const Values& v);
    int executeGetCard(const Values& v);
    int executeHeroInfoOpen(const Values& v);
    int executeRobClickTest(const Values& v);
    int executeMissionComplete(const Values& v);
    int executeSaodangBegin(const Values& v);
    int executeChangeRormation(const Values& v);
    int executeSceneInitCall(const Values& v);
    int executeAreaInitCall(const Values& v);
    int executeDeadActionLuaCall(const Values& v);
    int executemapDoneLuaCall(const Values& v);
    int executecloseGetZhaoYunPanel(const Values& v);
    int executelevelVictoryMessage(const Values& v);
    int executeBeginCastleWar(const Values& v);
    int executeEnterCastleWar(const Values& v);
    int executeCastleWarFarmEnd(const Values& v);
    int executeJinJieOk(const Values& v);
    int executePvpOpen(const Values& v);
    int executeRedCliffOpen(const Values& v);
    int executeElitePass(const Values& v);
    int executeSoloBattle(const Values& v);
    int executeisFirstChargeOpen(const Values& v);
    int executeshowFirstChargePanel(const Values& v);
    int executeenterStoryMap(const Values& v);
    int executeClearActivity(const Values& v);

  private:
    friend class Zov::SingletonFactory<LuaHandleMsg>;
    LuaHandleMsg() = default;

    int m_event = 0;  // the event being dispatched, for the missing-value log
};

// Calls the Lua global `func` with arguments and results described by `sig`
// ("ud:d": push an unsigned and a signed int, read one int back). Push
// letters: d int, u unsigned, f double, b int as boolean, s C text,
// S (const char*, size_t) text of that length. Result letters take pointers:
// b int*, d int*, f double*, s const char** (valid until the next call into
// Lua). 0 on success (results stay on the stack); -1 on failure with the
// stack as before and nothing stored.
int luas_call(lua_State* L, const char* func, const char* sig, ...);
