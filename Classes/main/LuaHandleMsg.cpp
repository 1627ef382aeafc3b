#include "LuaHandleMsg.h"

#include "engine/lua/LuaEngine.h"

void LuaHandleMsg::executeLuaScript(int event) {
    switch (event) {
        case kTaxOver:
            engine::LuaEngine::getInstance()->callGlobalFunction("taxOver", 0);
            break;
        default:
            break;
    }
}

int LuaHandleMsg::executeLuaScript(int event, int x, int y) {
    const char* name = nullptr;
    switch (event) {
        case kClickMaskOtherPlace:
            name = "clickMaskOtherPlace";
            break;
        case kMaskEventBegin:
            name = "maskEventBegin";
            break;
        case kMaskEventMove:
            name = "maskEventMove";
            break;
        case kMaskEventEnd:
            name = "maskEventEnd";
            break;
        default:
            return 0;
    }
    engine::LuaEngine* lua = engine::LuaEngine::getInstance();
    lua->pushInt(x);
    lua->pushInt(y);
    return lua->executeGlobalFunction(name, 2);
}

void LuaHandleMsg::executeLuaScript(int event, int value) {
    if (event != kLevelVictoryMessage) {
        return;
    }
    engine::LuaEngine* lua = engine::LuaEngine::getInstance();
    lua->pushInt(value);
    lua->executeGlobalFunction("levelVictoryMessage", 1);
}
