/*
 * Turns numbered game events into calls of Lua globals, and offers a signature-driven call on a
 * raw Lua state. An event enters through an executeLuaScript overload, dispatch picks its handler,
 * and the handler pushes its values and calls the global through LuaEngine. Values have to be
 * pushed in the order of the Lua function's parameters, right before the call. A missing value is
 * logged and replaced by a default, with m_event giving the event number for the log line.
 * luas_call takes a separate path: it reads argument and result kinds from a string of letters and
 * checks the results before storing them.
 */
#include "LuaHandleMsg.h"

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <lua.hpp>

#include "ZovUtil.h"
#include "engine/core/EngineLog.h"
#include "engine/lua/LuaEngine.h"

namespace {

using engine::BoxedValue;
using engine::EngineLog;
using engine::LuaEngine;
using Values = LuaHandleMsg::Values;
using Args = LuaHandleMsg::Args;

// Names taken from a value or a format go through a 64-byte buffer in the
// scripts' convention; a longer name would be cut and could call another
// global, so it is refused instead.
constexpr size_t kNameBuffer = 64;

LuaEngine* lua() {
    return LuaEngine::getInstance();
}

const BoxedValue* at(Args v, size_t index, int event) {
    // A null entry counts as missing, just like an index past the end. The log counts from one, so
    // index 0 is reported as value 1.
    if (index < v.size() && v[index] != nullptr) {
        return v[index];
    }
    EngineLog::log("Lua event %d: value %d missing, default used", event, static_cast<int>(index + 1));
    return nullptr;
}

// The readers from here to textAt share one rule: a missing value becomes 0, 0.0, false or an
// empty string, so a handler can go on with a short list.
int intAt(Args v, size_t index, int event) {
    const BoxedValue* value = at(v, index, event);
    return value != nullptr ? value->getIntValue() : 0;
}

float floatAt(Args v, size_t index, int event) {
    const BoxedValue* value = at(v, index, event);
    return value != nullptr ? value->getFloatValue() : 0.0f;
}

bool boolAt(Args v, size_t index, int event) {
    const BoxedValue* value = at(v, index, event);
    return value != nullptr && value->getBoolValue();
}

std::string textAt(Args v, size_t index, int event) {
    const BoxedValue* value = at(v, index, event);
    return value != nullptr ? value->getStringValue() : std::string();
}

int call(const char* name, int numArgs) {
    // The numArgs values must already be on the Lua stack, the first parameter pushed first.
    return lua()->executeGlobalFunction(name, numArgs);
}

int callNoArgs(const char* name) {
    return call(name, 0);
}

// Pushes the first `count` values as ints and calls `name` with them.
int callInts(const char* name, Args v, int count, int event) {
    LuaEngine* engine = lua();
    // The count is what the Lua function expects, not what the caller sent. With a count of 2, a
    // list holding just 5 calls the function with 5 and 0, and values beyond the count are
    // ignored.
    for (int i = 0; i < count; ++i) {
        engine->pushInt(intAt(v, static_cast<size_t>(i), event));
    }
    return engine->executeGlobalFunction(name, count);
}

// The global named by the first value; names too long for the buffer are
// refused (empty answer) when `bounded`.
std::string nameFromValue(Args v, int event, bool bounded) {
    std::string name = textAt(v, 0, event);
    // A 64-byte buffer has room for 63 characters and the terminator, so 63 bytes pass and 64 are
    // refused.
    if (bounded && name.size() >= kNameBuffer) {
        EngineLog::log("Lua event %d: function name of %d bytes refused", event,
                       static_cast<int>(name.size()));
        return std::string();
    }
    return name;
}

// "level%dOnTile"-style names with the first value's integer.
std::string levelName(const char* suffix, Args v, int event) {
    char buffer[kNameBuffer] = {};
    // Value 12 with "OnTile" gives "level12OnTile". The longest int takes 11 characters, so with
    // the suffixes used here the name cannot be cut.
    std::snprintf(buffer, sizeof buffer, "level%d%s", intAt(v, 0, event), suffix);
    return buffer;
}

// The name is put inside a single-quoted Lua string, where a quote or a backslash would change the
// statement; the accepted characters cannot end the string. An empty name is refused too.
bool scriptNameAllowed(const std::string& name) {
    if (name.empty()) {
        return false;
    }
    // Read as unsigned, because isalnum is undefined for negative values, which bytes above 127
    // can have as plain char.
    for (unsigned char c : name) {
        if (!(std::isalnum(c) != 0 || c == '_' || c == '.')) {
            return false;
        }
    }
    return true;
}

// Truncated toward zero and clamped, whatever the Lua build's own rounding.
int toInt(double value) {
    // The limits are one past the int range because the fraction is dropped: 2147483647.9 still
    // fits, as 2147483647. Written as a negated test so that NaN, which fails every comparison,
    // also lands in this branch.
    if (!(value > -2147483649.0 && value < 2147483648.0)) {
        // NaN is the one value unequal to itself and becomes 0; the others go to the nearest end
        // of the int range. The lowest int is written as a subtraction because 2147483648 does not
        // fit an int literal.
        return value != value ? 0 : (value > 0 ? 2147483647 : -2147483647 - 1);
    }
    return static_cast<int>(value);
}

using Handler = int (LuaHandleMsg::*)(Args);

// Maps the event number to its handler. The numbers are a contract with the code that raises
// events, so an existing one must keep its meaning. Events 3, 4 and 7 share a handler, and a
// number without a case, such as 62, gives null, which dispatch answers with 0.
Handler handlerFor(int event) {
    switch (event) {
        case 1:
            return &LuaHandleMsg::executeMoveFin;
        case 2:
            return &LuaHandleMsg::executeUnitDead;
        case 3:
        case 4:
        case 7:
            return &LuaHandleMsg::executeStoryStep;
        case 5:
            return &LuaHandleMsg::executeLuaCallback;
        case 6:
            return &LuaHandleMsg::executeVictory;
        case 8:
            return &LuaHandleMsg::executeFunc;
        case 9:
            return &LuaHandleMsg::executeTouchTile;
        case 10:
            return &LuaHandleMsg::executeRound;
        case 11:
            return &LuaHandleMsg::executeWin;
        case 12:
            return &LuaHandleMsg::executeNpcRound;
        case 13:
            return &LuaHandleMsg::executeMainUI;
        case 14:
            return &LuaHandleMsg::executeNameOK;
        case 15:
            return &LuaHandleMsg::executeCardOK;
        case 16:
            return &LuaHandleMsg::executeCardLevelUp;
        case 17:
            return &LuaHandleMsg::executePvp;
        case 18:
            return &LuaHandleMsg::executeEvo;
        case 19:
            return &LuaHandleMsg::executeStarRewardOk;
        case 20:
            return &LuaHandleMsg::executeMapInit;
        case 21:
            return &LuaHandleMsg::executeNpcRoundStart;
        case 22:
            return &LuaHandleMsg::executeComeInCity;
        case 23:
            return &LuaHandleMsg::executeTaxOver;
        case 24:
            return &LuaHandleMsg::executeCopySceneAppear;
        case 25:
            return &LuaHandleMsg::executeMaskOtherPlace;
        case 26:
            return &LuaHandleMsg::executeGMCall;
        case 27:
            return &LuaHandleMsg::executeJinJieCall;
        case 28:
            return &LuaHandleMsg::executelackEquipMaterial;
        case 29:
            return &LuaHandleMsg::executeMaskEventBegin;
        case 30:
            return &LuaHandleMsg::executeMaskEventMove;
        case 31:
            return &LuaHandleMsg::executeMaskEventEnd;
        case 32:
            return &LuaHandleMsg::executeTreasureCombine;
        case 33:
            return &LuaHandleMsg::executeRoleLevelUp;
        case 34:
            return &LuaHandleMsg::executeRobCall;
        case 35:
            return &LuaHandleMsg::executeInstanceWin;
        case 36:
            return &LuaHandleMsg::executeIncreaseStarOK;
        case 37:
            return &LuaHandleMsg::executeunitDoubleClickCall;
        case 38:
            return &LuaHandleMsg::executeheroInfoClose;
        case 39:
            return &LuaHandleMsg::executeGetCard;
        case 40:
            return &LuaHandleMsg::executeHeroInfoOpen;
        case 41:
            return &LuaHandleMsg::executeRobClickTest;
        case 42:
            return &LuaHandleMsg::executeMissionComplete;
        case 43:
            return &LuaHandleMsg::executeSaodangBegin;
        case 44:
            return &LuaHandleMsg::executeChangeRormation;
        case 45:
            return &LuaHandleMsg::executeSceneInitCall;
        case 46:
            return &LuaHandleMsg::executeAreaInitCall;
        case 47:
            return &LuaHandleMsg::executeDeadActionLuaCall;
        case 48:
            return &LuaHandleMsg::executemapDoneLuaCall;
        case 49:
            return &LuaHandleMsg::executecloseGetZhaoYunPanel;
        case 50:
            return &LuaHandleMsg::executelevelVictoryMessage;
        case 51:
            return &LuaHandleMsg::executeBeginCastleWar;
        case 52:
            return &LuaHandleMsg::executeEnterCastleWar;
        case 53:
            return &LuaHandleMsg::executeCastleWarFarmEnd;
        case 54:
            return &LuaHandleMsg::executeJinJieOk;
        case 55:
            return &LuaHandleMsg::executePvpOpen;
        case 56:
            return &LuaHandleMsg::executeRedCliffOpen;
        case 57:
            return &LuaHandleMsg::executeElitePass;
        case 58:
            return &LuaHandleMsg::executeSoloBattle;
        case 59:
            return &LuaHandleMsg::executeisFirstChargeOpen;
        case 60:
            return &LuaHandleMsg::executeshowFirstChargePanel;
        case 61:
            return &LuaHandleMsg::executeenterStoryMap;
        case 66:
            return &LuaHandleMsg::executeClearActivity;
        default:
            return nullptr;
    }
}

}  // namespace

int LuaHandleMsg::executeLuaScript(int event, const Values& values) {
    return instance()->dispatch(event, values);
}

int LuaHandleMsg::executeLuaScript(int event) {
    // An empty list is valid: handlers that read values get the defaults, and those that need a
    // bounded name return 0 without calling Lua.
    return instance()->dispatch(event, Args(nullptr, 0));
}

int LuaHandleMsg::executeLuaScript(int event, int value) {
    // The boxes live on this stack frame and are gone when the call returns, so a handler must not
    // keep pointers to them.
    BoxedValue box(value);
    BoxedValue* const list[] = {&box};
    return instance()->dispatch(event, Args(list, 1));
}

int LuaHandleMsg::executeLuaScript(int event, int x, int y) {
    BoxedValue first(x);
    BoxedValue second(y);
    // The order matters: x becomes the handler's value 0 and y its value 1.
    BoxedValue* const list[] = {&first, &second};
    return instance()->dispatch(event, Args(list, 2));
}

int LuaHandleMsg::dispatch(int event, Args values) {
    const Handler handler = handlerFor(event);
    if (handler == nullptr) {
        return 0;
    }
    const int outer = m_event;  // a script may raise another event from inside
    m_event = event;
    const int result = (this->*handler)(values);
    // Puts the outer event back. If event 9 runs a script that raises event 33, m_event goes from
    // 9 to 33 and back to 9, so the outer handler's log lines carry the right number.
    m_event = outer;
    return result;
}

int LuaHandleMsg::executeScriptFile(const std::string& name) {
    if (!scriptNameAllowed(name)) {
        EngineLog::log("Lua script name refused: only letters, digits, '_' and '.' are taken");
        // A refused name gives 1 and no Lua code is run.
        return 1;
    }
    // The name "guide.lua" becomes the statement require 'script.guide.lua'. Lua's require
    // remembers modules it has loaded, so repeating the call does not run a loaded script again.
    return lua()->executeString(formatString("require 'script.%s'", name.c_str()));
}

int LuaHandleMsg::loadFiles() {
    return executeScriptFile("guide.lua");
}

int LuaHandleMsg::executeMoveFin(Args v) {
    const std::string name = levelName("OnTile", v, m_event);
    // Value 0 went into the function's name, so the arguments start at 1: the values 4, 10, 2, 3
    // become level4OnTile(10, 2, 3).
    for (size_t i = 1; i <= 3; ++i) {
        lua()->pushInt(intAt(v, i, m_event));
    }
    return call(name.c_str(), 3);
}

int LuaHandleMsg::executeUnitDead(Args v) {
    return callInts("unitOnDead", v, 1, m_event);
}

int LuaHandleMsg::executeStoryStep(Args v) {
    // Here the name is used at its full length, without the 64-byte limit that executeFunc
    // applies.
    return callNoArgs(nameFromValue(v, m_event, false).c_str());
}

int LuaHandleMsg::executeLuaCallback(Args v) {
    return callNoArgs(nameFromValue(v, m_event, false).c_str());
}

int LuaHandleMsg::executeVictory(Args v) {
    // The level number is used up by the name, so value 7 calls level7OnVictory with no arguments.
    return callNoArgs(levelName("OnVictory", v, m_event).c_str());
}

int LuaHandleMsg::executeFunc(Args v) {
    const std::string name = nameFromValue(v, m_event, true);
    // Empty covers both a missing name and one refused for its length; neither reaches Lua.
    return name.empty() ? 0 : callNoArgs(name.c_str());
}

int LuaHandleMsg::executeTouchTile(Args v) {
    const std::string name = nameFromValue(v, m_event, true);
    // Checked before anything is pushed; returning after the pushes would leave arguments on the
    // Lua stack with no call to consume them.
    if (name.empty()) {
        return 0;
    }
    // Value 0 was the name. The arguments follow as one int and two floats, so the last two keep
    // their fractions.
    lua()->pushInt(intAt(v, 1, m_event));
    lua()->pushFloat(floatAt(v, 2, m_event));
    lua()->pushFloat(floatAt(v, 3, m_event));
    return call(name.c_str(), 3);
}

int LuaHandleMsg::executeRound(Args v) {
    const std::string name = nameFromValue(v, m_event, true);
    if (name.empty()) {
        return 0;
    }
    lua()->pushInt(intAt(v, 1, m_event));
    lua()->pushInt(intAt(v, 2, m_event));
    return call(name.c_str(), 2);
}

int LuaHandleMsg::executeWin(Args v) {
    // In this and the similar handlers below, the global's name is fixed and the number is how
    // many ints it receives; changing either means changing the script function as well.
    return callInts("Win", v, 2, m_event);
}
int LuaHandleMsg::executeNpcRound(Args v) {
    return callInts("NpcRound", v, 2, m_event);
}
int LuaHandleMsg::executeMainUI(Args) {
    return callNoArgs("GameMainUI");
}
int LuaHandleMsg::executeNameOK(Args) {
    return callNoArgs("roleNameOK");
}
int LuaHandleMsg::executeCardOK(Args) {
    return callNoArgs("getCardOK");
}

int LuaHandleMsg::executeCardLevelUp(Args v) {
    EngineLog::log("Card Level Up Call lua");
    return callInts("heroCardLevelUp", v, 2, m_event);
}

int LuaHandleMsg::executePvp(Args) {
    return callNoArgs("PvpMain");
}
int LuaHandleMsg::executeEvo(Args) {
    return callNoArgs("EvoMain");
}
int LuaHandleMsg::executeStarRewardOk(Args) {
    return callNoArgs("getStarRewardOk");
}

int LuaHandleMsg::executeMapInit(Args v) {
    EngineLog::log("MAP INIT BEGIN");
    return callInts("mapInitCallBack", v, 1, m_event);
}

int LuaHandleMsg::executeNpcRoundStart(Args v) {
    return callInts("NpcRoundStart", v, 2, m_event);
}
int LuaHandleMsg::executeComeInCity(Args) {
    return callNoArgs("comeInCity");
}
int LuaHandleMsg::executeTaxOver(Args) {
    return callNoArgs("taxOver");
}
int LuaHandleMsg::executeCopySceneAppear(Args v) {
    return callInts("mapFirstTimeUnLock", v, 1, m_event);
}
int LuaHandleMsg::executeMaskOtherPlace(Args v) {
    return callInts("clickMaskOtherPlace", v, 2, m_event);
}

int LuaHandleMsg::executeGMCall(Args v) {
    return callNoArgs(nameFromValue(v, m_event, false).c_str());
}

int LuaHandleMsg::executeJinJieCall(Args) {
    return callNoArgs("introJinJie");
}

int LuaHandleMsg::executelackEquipMaterial(Args v) {
    for (size_t i = 0; i < 4; ++i) {
        // Truncated toward zero, as the script expects whole points.
        lua()->pushInt(static_cast<long>(floatAt(v, i, m_event)));
    }
    // Four pushes above, so four here: this number has to match the loop, or the call would take
    // the wrong stack slots.
    return call("lackEquipMaterial", 4);
}

int LuaHandleMsg::executeMaskEventBegin(Args v) {
    return callInts("maskEventBegin", v, 2, m_event);
}
int LuaHandleMsg::executeMaskEventMove(Args v) {
    return callInts("maskEventMove", v, 2, m_event);
}
int LuaHandleMsg::executeMaskEventEnd(Args v) {
    return callInts("maskEventEnd", v, 2, m_event);
}

int LuaHandleMsg::executeTreasureCombine(Args v) {
    for (size_t i = 0; i < 4; ++i) {
        // Pushed as floats, unlike in executelackEquipMaterial: 3.75 reaches this script as 3.75,
        // while there it would arrive as 3.
        lua()->pushFloat(floatAt(v, i, m_event));
    }
    return call("introTreasureCombine", 4);
}

int LuaHandleMsg::executeRoleLevelUp(Args) {
    return callNoArgs("levelUpOk");
}
int LuaHandleMsg::executeRobCall(Args) {
    return callNoArgs("introADCC2");
}
int LuaHandleMsg::executeInstanceWin(Args v) {
    return callInts("instanceWin", v, 1, m_event);
}
int LuaHandleMsg::executeIncreaseStarOK(Args v) {
    return callInts("IncreaseStarOK", v, 2, m_event);
}
int LuaHandleMsg::executeunitDoubleClickCall(Args) {
    return callNoArgs("unitDoubleClickCall");
}
int LuaHandleMsg::executeheroInfoClose(Args) {
    return callNoArgs("heroInfoPanelClose");
}
int LuaHandleMsg::executeGetCard(Args v) {
    return callInts("GetCard", v, 1, m_event);
}
int LuaHandleMsg::executeHeroInfoOpen(Args v) {
    // Seven ints are expected; a caller that sends five gets two zeros at the end and a log line
    // for each.
    return callInts("heroInfoPanelOpen", v, 7, m_event);
}
int LuaHandleMsg::executeRobClickTest(Args) {
    return callNoArgs("testADCCstatus");
}

int LuaHandleMsg::executeMissionComplete(Args v) {
    lua()->pushInt(intAt(v, 0, m_event));
    // Pushed as a real boolean because Lua treats the number 0 as true, so an int would make a
    // false flag look set.
    lua()->pushBoolean(boolAt(v, 1, m_event));
    return call("getMissionReward", 2);
}

int LuaHandleMsg::executeSaodangBegin(Args v) {
    return callInts("instantLevelWin", v, 1, m_event);
}
int LuaHandleMsg::executeChangeRormation(Args v) {
    return callInts("changeRormation", v, 2, m_event);
}
int LuaHandleMsg::executeSceneInitCall(Args v) {
    return callInts("levelInitOver", v, 1, m_event);
}
int LuaHandleMsg::executeAreaInitCall(Args v) {
    return callInts("areaInitOver", v, 1, m_event);
}
int LuaHandleMsg::executeDeadActionLuaCall(Args v) {
    return callInts("unitOnDeadBegin", v, 2, m_event);
}
int LuaHandleMsg::executemapDoneLuaCall(Args v) {
    return callInts("mapDone", v, 1, m_event);
}
int LuaHandleMsg::executecloseGetZhaoYunPanel(Args) {
    return callNoArgs("closeGetZhaoYunPanel");
}
int LuaHandleMsg::executelevelVictoryMessage(Args v) {
    return callInts("levelVictoryMessage", v, 1, m_event);
}
int LuaHandleMsg::executeBeginCastleWar(Args) {
    return callNoArgs("enterCityWarSelectHero");
}
int LuaHandleMsg::executeEnterCastleWar(Args) {
    return callNoArgs("enterCityWarBegin");
}
int LuaHandleMsg::executeCastleWarFarmEnd(Args) {
    return callNoArgs("farmOver");
}
int LuaHandleMsg::executeJinJieOk(Args v) {
    return callInts("rankUpOK", v, 1, m_event);
}
int LuaHandleMsg::executePvpOpen(Args) {
    return callNoArgs("openJJCPanel");
}
int LuaHandleMsg::executeRedCliffOpen(Args) {
    return callNoArgs("openRedCliffPanel");
}
int LuaHandleMsg::executeElitePass(Args) {
    return callNoArgs("openElitePassLayer");
}
int LuaHandleMsg::executeSoloBattle(Args) {
    return callNoArgs("openSoloBattleLayer");
}
int LuaHandleMsg::executeisFirstChargeOpen(Args) {
    return callNoArgs("isFirstChargeOpen");
}
int LuaHandleMsg::executeshowFirstChargePanel(Args) {
    return callNoArgs("showFirstChargePanel");
}

int LuaHandleMsg::executeenterStoryMap(Args v) {
    lua()->pushInt(intAt(v, 0, m_event));
    // Only the bit worth 2 is passed on, as 1 or 0: a value of 3 gives 1 and a value of 5 gives 0.
    // It arrives as a number, so the script has to compare it, since 0 counts as true in Lua.
    lua()->pushInt((intAt(v, 1, m_event) & 2) != 0 ? 1 : 0);
    return call("enterStoryMap", 2);
}

int LuaHandleMsg::executeClearActivity(Args) {
    return callNoArgs("clearActivityLayer");
}

namespace {

// One argument of the signature's kind from the list onto the stack; false
// for a kind it does not know.
bool pushArgument(lua_State* L, char kind, va_list* args) {
    // The list comes by pointer so that each read moves the caller's own position and the next
    // letter gets the next argument. C's promotions set the types read here: a float arrives as
    // double and a bool as int.
    switch (kind) {
        case 'd':
            lua_pushnumber(L, va_arg(*args, int));
            return true;
        case 'u':
            lua_pushnumber(L, va_arg(*args, unsigned int));
            return true;
        case 'f':
            lua_pushnumber(L, va_arg(*args, double));
            return true;
        case 'b':
            lua_pushboolean(L, va_arg(*args, int));
            return true;
        case 's': {
            const char* text = va_arg(*args, const char*);
            // A null pointer is sent as an empty string. Lua makes its own copy, so the caller's
            // buffer need not outlive the call.
            lua_pushstring(L, text != nullptr ? text : "");
            return true;
        }
        // One letter that takes two C arguments, the pointer and then its length. The length must
        // be passed as size_t, as an int may be read wrongly here. The explicit length lets the
        // text contain zero bytes.
        case 'S': {
            const char* text = va_arg(*args, const char*);
            const size_t length = va_arg(*args, size_t);
            // With a null pointer the length is dropped too, so Lua does not read past the empty
            // literal.
            lua_pushlstring(L, text != nullptr ? text : "", text != nullptr ? length : 0);
            return true;
        }
        default:
            return false;
    }
}

// Every result on top of the stack is of its kind; the first that is not
// is logged.
bool resultsFit(lua_State* L, const char* func, const char* results, int numResults) {
    for (int i = 0; i < numResults; ++i) {
        // Results lie in signature order with the last on top: for three results the indexes are
        // -3, -2 and -1.
        const int index = -numResults + i;
        bool fits = false;
        switch (results[i]) {
            case 'b':
                // Strict, since only a real boolean passes. The number and string tests below
                // follow Lua's conversions: the string "12" passes as a number, and a number
                // passes as a string.
                fits = lua_isboolean(L, index);
                break;
            case 'd':
            case 'f':
                fits = lua_isnumber(L, index) != 0;
                break;
            case 's':
                fits = lua_isstring(L, index) != 0;
                break;
            default:
                // An unknown result letter also fails the call, without a log line.
                return false;
        }
        if (!fits) {
            EngineLog::log("lua call function [%s] error : return need '%c'#%d", func, results[i], i + 1);
            return false;
        }
    }
    return true;
}

// Relies on resultsFit having accepted the same results. The caller's pointers must match the
// letters: int for 'b' and 'd', double for 'f', and const char* for 's'.
void storeResults(lua_State* L, const char* results, int numResults, va_list* args) {
    for (int i = 0; i < numResults; ++i) {
        const int index = -numResults + i;
        switch (results[i]) {
            case 'b':
                *va_arg(*args, int*) = lua_toboolean(L, index) != 0 ? 1 : 0;
                break;
            // Fractions are dropped and large values clamped: 2.9 is stored as 2, and 3000000000
            // as 2147483647.
            case 'd':
                *va_arg(*args, int*) = toInt(lua_tonumber(L, index));
                break;
            case 'f':
                *va_arg(*args, double*) = lua_tonumber(L, index);
                break;
            // The caller receives a pointer into Lua's own string, not a copy. It holds as long as
            // the value stays on the stack, so it must be used or copied before the result is
            // popped.
            case 's':
                *va_arg(*args, const char**) = lua_tostring(L, index);
                break;
            default:
                break;
        }
    }
}

// The call with the function already pushed: the arguments, the call, the
// results. -1 on any failure, the stack left for the caller to restore.
int callWithSignature(lua_State* L, const char* func, const char* sig, va_list* args) {
    int numArgs = 0;
    const char* p = sig;
    // Reads the letters up to the colon as arguments: "ds:b" pushes an int and a string and leaves
    // one boolean to be returned.
    for (; *p != '\0' && *p != ':'; ++p) {
        // Room is reserved before each push, as Lua does not grow its stack by itself for C code.
        if (lua_checkstack(L, 1) == 0 || !pushArgument(L, *p, args)) {
            return -1;
        }
        // Counts Lua arguments, so 'S' adds one although it read two from the C list.
        ++numArgs;
    }
    // Without a colon p stands on the terminator, which makes the result list empty and asks Lua
    // for no results.
    const char* results = (*p == ':') ? p + 1 : p;
    const int numResults = static_cast<int>(std::strlen(results));
    // More than 200 result letters, or no room for the results, ends the attempt before the Lua
    // function runs.
    if (numResults > 200 || lua_checkstack(L, numResults) == 0) {
        return -1;
    }
    // The protected call takes the function and its arguments off the stack. On success exactly
    // numResults values remain, filled up with nil if the function returned fewer, so a missing
    // result then fails the kind check. On failure one error value remains.
    if (lua_pcall(L, numArgs, numResults, 0) != 0) {
        // An error value need not be text; for a table, say, lua_tostring gives null, which the
        // log line replaces.
        const char* message = lua_tostring(L, -1);
        EngineLog::log("lua call function [%s] error : %s", func,
                       message != nullptr ? message : "(no message)");
        return -1;
    }
    // Every result is checked before any is stored, so a failure leaves the
    // caller's defaults in place.
    if (!resultsFit(L, func, results, numResults)) {
        return -1;
    }
    storeResults(L, results, numResults, args);
    return 0;
}

}  // namespace

// Calls a global by name with a signature: for a function that adds two numbers, luas_call(L,
// "add", "dd:d", 2, 3, &sum) stores 5 in sum. Returns 0 on success and -1 on failure.
int luas_call(lua_State* L, const char* func, const char* sig, ...) {
    if (L == nullptr || func == nullptr || sig == nullptr) {
        return -1;
    }
    // The stack height is taken before anything is pushed, so a failure at any later step can be
    // undone in one go.
    const int base = lua_gettop(L);
    if (lua_checkstack(L, 1) == 0) {
        return -1;
    }
    // A name that is not defined pushes nil; the protected call then fails and is logged, and the
    // result is -1.
    lua_getglobal(L, func);
    va_list args;
    va_start(args, sig);
    const int result = callWithSignature(L, func, sig, &args);
    va_end(args);
    if (result != 0) {
        // Drops whatever the failed attempt left behind: the function, some arguments, an error
        // value or unfit results. After a success the results stay on the stack, which keeps 's'
        // pointers valid, and the caller has to pop them.
        lua_settop(L, base);
    }
    return result;
}
