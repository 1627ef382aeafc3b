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
