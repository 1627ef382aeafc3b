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

    // The values of one event as its handler reads them: a view of the
    // caller's list, valid for the length of the call, so that the short
    // forms can hand over values on their stack. A `Values` converts to it.
    class Args {
      public:
        Args(const Values& values) : m_data(values.data()), m_size(values.size()) {}
        Args(engine::BoxedValue* const* data, size_t size) : m_data(data), m_size(size) {}

        size_t size() const { return m_size; }
        const engine::BoxedValue* operator[](size_t index) const { return m_data[index]; }

      private:
        engine::BoxedValue* const* m_data;
        size_t m_size;
    };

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
    // Short forms for events with no value, one int, or two ints; their
    // values live on the stack for the call. (An empty list is `Values{}`: a
    // bare `{}` would pick the one-int form.)
    static int executeLuaScript(int event);
    static int executeLuaScript(int event, int value);
    static int executeLuaScript(int event, int x, int y);

    // Runs "require 'script.<name>'"; 0 on success. The name goes into Lua
    // text, so only letters, digits, '_' and '.' are taken (1 otherwise).
    static int executeScriptFile(const std::string& name);
    // Requires the tutorial module script/guide.lua.
    static int loadFiles();

    int dispatch(int event, Args values);

    // One handler per event; each answers the Lua result.
    int executeMoveFin(Args v);
    int executeUnitDead(Args v);
    int executeStoryStep(Args v);
    int executeLuaCallback(Args v);
    int executeVictory(Args v);
    int executeFunc(Args v);
    int executeTouchTile(Args v);
    int executeRound(Args v);
    int executeWin(Args v);
    int executeNpcRound(Args v);
    int executeMainUI(Args v);
    int executeNameOK(Args v);
    int executeCardOK(Args v);
    int executeCardLevelUp(Args v);
    int executePvp(Args v);
    int executeEvo(Args v);
    int executeStarRewardOk(Args v);
    int executeMapInit(Args v);
    int executeNpcRoundStart(Args v);
    int executeComeInCity(Args v);
    int executeTaxOver(Args v);
    int executeCopySceneAppear(Args v);
    int executeMaskOtherPlace(Args v);
    int executeGMCall(Args v);
    int executeJinJieCall(Args v);
    int executelackEquipMaterial(Args v);
    int executeMaskEventBegin(Args v);
    int executeMaskEventMove(Args v);
    int executeMaskEventEnd(Args v);
    int executeTreasureCombine(Args v);
    int executeRoleLevelUp(Args v);
    int executeRobCall(Args v);
    int executeInstanceWin(Args v);
    int executeIncreaseStarOK(Args v);
    int executeunitDoubleClickCall(Args v);
    int executeheroInfoClose(Args v);
    int executeGetCard(Args v);
    int executeHeroInfoOpen(Args v);
    int executeRobClickTest(Args v);
    int executeMissionComplete(Args v);
    int executeSaodangBegin(Args v);
    int executeChangeRormation(Args v);
    int executeSceneInitCall(Args v);
    int executeAreaInitCall(Args v);
    int executeDeadActionLuaCall(Args v);
    int executemapDoneLuaCall(Args v);
    int executecloseGetZhaoYunPanel(Args v);
    int executelevelVictoryMessage(Args v);
    int executeBeginCastleWar(Args v);
    int executeEnterCastleWar(Args v);
    int executeCastleWarFarmEnd(Args v);
    int executeJinJieOk(Args v);
    int executePvpOpen(Args v);
    int executeRedCliffOpen(Args v);
    int executeElitePass(Args v);
    int executeSoloBattle(Args v);
    int executeisFirstChargeOpen(Args v);
    int executeshowFirstChargePanel(Args v);
    int executeenterStoryMap(Args v);
    int executeClearActivity(Args v);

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
