#pragma once
// What the generated binding module (ZovJadri.pkg) compiles against: the
// scripts' names of the engine's types, the value structures the engine
// stand-in lacks, the constants, the boxes "BYTE" and "DWORD", and the hooks
// the build substitutes into the generated code:
//
// - zov_pushusertype: an engine object goes through the engine's
//   reference-counted push, so the Lua value holds a reference;
// - zovLuaDelete: `delete` and the collector of a Lua-owned value release the
//   reference of an engine object (the scene may still hold it) and delete a
//   plain object, except the live instance of a singleton;
// - zov_isfunction / zov_tofunction: a function argument becomes a reference;
// - zov_tointeger / zov_tointegervar: a number becomes an integer parameter or
//   field by a defined rule, or the wrapper's argument error;
// - zov_function / zov_isself / zov_isnumber / zov_isnoobj /
//   zov_installFastIndex: quick answers for the common checks and member
//   lookups, the rest left to tolua++.
//
// Included only by the generated file.
#include <tolua++.h>

#include <cstdint>
#include <limits>
#include <lua.hpp>
#include <type_traits>

#include "ActionNode.h"
#include "AnimateNode.h"
#include "Audiomanager.h"
#include "BaseUnit.h"
#include "CCBoxSizer.h"
#include "CCGridView.h"
#include "CmdHandler.h"
#include "GDController.h"
#include "GameActions.h"
#include "GameInfo.h"
#include "GuideLayer.h"
#include "LuaListViews.h"
#include "NumberCast.h"
#include "Panel.h"
#include "PlatformMsgManager.h"
#include "ResourceManager.h"
#include "Singleton.h"
#include "TopUILayer.h"
#include "ZovScene.h"
#include "engine/actions/Action.h"
#include "engine/actions/ActionInterval.h"
#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/labels/LabelTTF.h"
#include "engine/layout/AnimationManager.h"
#include "engine/layout/LayoutHooks.h"
#include "engine/lua/LuaEngine.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "engine/render/GLProgram.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TableView.h"
#include "rules/GameScene.h"

// Marks a function bound as an operation of a class it is not a member of.
#define tolua_outside

// --- the scripts' names of the engine's kinds ---------------------------------
using CCObject = engine::Ref;
using CCNode = engine::Node;
using CCScene = engine::Scene;
using CCLayer = engine::Layer;
using CCScrollView = engine::ScrollView;
using CCScrollViewDelegate = engine::ScrollViewDelegate;
using CCTableView = engine::TableView;
using CCTableViewCell = engine::TableViewCell;
using CCTableViewDataSource = engine::TableViewDataSource;
using CCAction = engine::Action;
using CCActionInterval = engine::ActionInterval;
using CCGLProgram = engine::GLProgram;
using CCBAnimationManager = engine::AnimationManager;
using CCNodeLoaderListener = engine::NodeLoaderListener;
using CCBMemberVariableAssigner = engine::MemberVariableAssigner;
using CCBSelectorResolver = engine::SelectorResolver;
using CCPoint = engine::Vec2;
using CCSize = engine::Size;
using CCRect = engine::Rect;
using ccColor3B = engine::Color3B;
using ccColor4B = engine::Color4B;
using ccColor4F = engine::Color4F;
using ccBlendFunc = engine::BlendFunc;
using ResourceManager = Zov::ResourceManager;

// The engine's vertex, texture-coordinate and quad structures: values the
// scripts build and read (the stand-in draws without them).
struct ccVertex2F {
    float x = 0.0f;
    float y = 0.0f;
};
struct ccVertex3F {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};
struct ccTex2F {
    float u = 0.0f;
    float v = 0.0f;
};
struct ccPointSprite {
    ccVertex2F pos;
    ccColor4B color;
    float size = 0.0f;
};
struct ccQuad2 {
    ccVertex2F tl, tr, bl, br;
};
struct ccQuad3 {
    ccVertex3F bl, br, tl, tr;
};
struct ccV2F_C4B_T2F {
    ccVertex2F vertices;
    ccColor4B colors;
    ccTex2F texCoords;
};
struct ccV2F_C4F_T2F {
    ccVertex2F vertices;
    ccColor4F colors;
    ccTex2F texCoords;
};
struct ccV3F_C4B_T2F {
    ccVertex3F vertices;
    ccColor4B colors;
    ccTex2F texCoords;
};
struct ccV2F_C4B_T2F_Quad {
    ccV2F_C4B_T2F bl, br, tl, tr;
};
struct ccV3F_C4B_T2F_Quad {
    ccV3F_C4B_T2F tl, bl, tr, br;
};
struct ccV2F_C4F_T2F_Quad {
    ccV2F_C4F_T2F bl, br, tl, tr;
};
struct ccT2F_Quad {
    ccTex2F bl, br, tl, tr;
};
struct ccAnimationFrameData {
    ccT2F_Quad texCoords;
    float delay = 0.0f;
    CCSize size;
};
inline ccVertex2F vertex2(float x, float y) {
    return ccVertex2F{x, y};
}
inline ccVertex3F vertex3(float x, float y, float z) {
    return ccVertex3F{x, y, z};
}
inline ccTex2F tex2(float u, float v) {
    return ccTex2F{u, v};
}
// Engine kinds the module names without binding them.
struct CCArray {};
struct CCCamera {};
struct CCGridBase {};
struct CCActionManager {};
struct CCScheduler {};
struct CCAffineTransform {};
struct CCTouch {};
struct CCEvent {};
struct CCSet {};
struct CCDictionary {};
struct CCTexture2D {};

// One unsigned byte and one unsigned 32-bit value, carried as user values.
using BYTE = unsigned char;
using DWORD = unsigned int;
// A Lua function argument, as a reference (see zov_tofunction).
using LUA_FUNCTION = int;

// --- constants ------------------------------------------------------------------
enum ZovLuaConstants {
    kEventModeNone = 1,
    kEventModeNormal = 2,
    kEventModeIgnoreEvent = 4,
    kEventModeBackGround = 8,
    kEventModePassDrag = 16,
    kEventModeModel = 32,
    kEventMaskModel = 64,
    Audio_Background = 0,
    Audio_UIEffect = 1,
    Audio_SkillEffect = 2,
    Audio_Max = 3,
    HORIZIONAL = 1,
    VERTICLE = 2,
    GRID = 4,
    ALIGN_NULL = 0,
    ALIGN_LEFT = 1,
    ALIGN_TOP = 2,
    ALIGN_RIGHT = 4,
    ALIGN_BOTTOM = 8,
    ALIGN_CENTER = 16,
    ALIGN_EXPAND = 32,
    kCCGridViewDirectionHorizontal = 0,
    kCCGridViewDirectionVertical = 1,
};

// --- hooks ------------------------------------------------------------------------
template <class T>
void zov_pushusertype(lua_State* L, T* object, const char* type) {
    if constexpr (std::is_base_of_v<engine::Ref, T>) {
        engine::LuaEngine* engineLua = engine::LuaEngine::getInstanceIfExists();
        if (object != nullptr && engineLua != nullptr && engineLua->getLuaState() == L) {
            engineLua->pushObject(object, type);
            return;
        }
    }
    tolua_pushusertype(L, const_cast<std::remove_const_t<T>*>(object), type);
}

template <class T>
void zovLuaDelete(T* object) {
    if (object == nullptr) {
        return;
    }
    if constexpr (std::is_base_of_v<engine::Ref, T>) {
        // The value no longer owns the object: forget its collection too, so a
        // later collector cannot release it a second time.
        if (engine::LuaEngine* engineLua = engine::LuaEngine::getInstanceIfExists()) {
            lua_State* L = engineLua->getLuaState();
            lua_pushstring(L, "tolua_gc");
            lua_rawget(L, LUA_REGISTRYINDEX);
            if (lua_istable(L, -1)) {
                lua_pushlightuserdata(L, static_cast<void*>(object));
                lua_pushnil(L);
                lua_rawset(L, -3);
            }
            lua_pop(L, 1);
        }
        object->release();
    } else {
        if constexpr (std::is_base_of_v<Zov::Singleton<T>, T>) {
            if (T::exists() && T::instance() == object) {
                return;  // the live instance is never collected
            }
        }
        delete object;
    }
}

inline int zov_isfunction(lua_State* L, int index, tolua_Error* error) {
    if (lua_isfunction(L, index)) {
        return 1;
    }
    error->index = index;
    error->array = 0;
    error->type = "function";
    return 0;
}

inline int zov_tofunction(lua_State* /*L*/, int index) {
    return engine::LuaEngine::getInstance()->referenceFunction(index);
}

// --- fast paths of the wrappers' checks -------------------------------------------
// The generated wrappers check every call's arguments by the binding library's
// generic functions; these answer the common cases first and hand the rest to
// them, so every answer (and every error record) stays the library's.

// A bound operation: registered as tolua_function does, but with the module
// being filled (for a class, its metatable) as the function's upvalue, so
// zov_isself tells a value of exactly that class by one comparison.
inline void zov_function(lua_State* L, const char* name, lua_CFunction function) {
    lua_pushstring(L, name);
    lua_pushvalue(L, -2);
    lua_pushcclosure(L, function, 1);
    lua_rawset(L, -3);
}

// A wrapper's check record: tolua++'s, plus what the quick checks already read
// off the stack (the object's userdata, number arguments), so the conversions
// after the checks need not read it again. Local to one call of one wrapper.
struct zov_Error : tolua_Error {
    static constexpr int kNumbers = 8;
    void* selfBox = nullptr;
    unsigned numbersRead = 0;  // bit i: numbers[i] holds argument i
    lua_Number numbers[kNumbers];
    bool badInteger = false;  // a number no integer parameter takes (zov_tointeger)
};

inline int zov_isnumber(lua_State* L, int index, int def, zov_Error* error) {
    // Lua reads only a number, or a text that reads as one, as non-zero.
    const lua_Number value = lua_tonumber(L, index);
    if (value != 0 && index > 0 && index < zov_Error::kNumbers) {
        error->numbers[index] = value;
        error->numbersRead |= 1u << index;
        return 1;
    }
    return value != 0 || tolua_isnumber(L, index, def, error);
}

// A number argument once the checks passed (a missing optional one reads 0).
inline lua_Number zov_tonumber(lua_State* L, int index, const zov_Error* error) {
    if (index > 0 && index < zov_Error::kNumbers && (error->numbersRead >> index & 1u) != 0) {
        return error->numbers[index];
    }
    return lua_tonumber(L, index);
}

// --- numbers into integer parameters and fields -----------------------------------
// Every integer parameter and field reads its number by the scripts' one rule
// (Zov::integerFromScriptNumber, NumberCast.h): NaN, the infinities and numbers
// outside the 64-bit signed range have no integer.
static_assert(std::is_same_v<lua_Number, double>, "the scripts' numbers are doubles");

// Records in the check's record that the argument at the index has no integer.
inline void zov_noInteger(int index, zov_Error* error) {
    error->index = index;
    error->array = 0;
    error->type = Zov::kScriptIntegerExpected;
}

// The number argument at the index as an integer parameter of a function
// wrapper. A number with no integer leaves 0 and marks the record: the wrapper
// then raises its argument error (the build puts a jump to it after every such
// conversion), naming the argument and what it expects.
template <class T>
T zov_tointeger(lua_State* L, int index, zov_Error* error) {
    T value = 0;
    if (!Zov::integerFromScriptNumber(zov_tonumber(L, index, error), &value)) {
        zov_noInteger(index, error);
        error->badInteger = true;
    }
    return value;
}

// The same for the new value of an integer variable: a number with no integer
// raises the variable's assignment error and assigns nothing.
template <class T>
T zov_tointegervar(lua_State* L, int index, zov_Error* error) {
    T value = 0;
    if (!Zov::integerFromScriptNumber(zov_tonumber(L, index, error), &value)) {
        zov_noInteger(index, error);
        tolua_error(L, "#vinvalid type in variable assignment.", error);
    }
    return value;
}

// tolua++ keeps the record of an array index's check in an inner block; the
// conversion after it finds this stand-in instead, which kept nothing.
struct zov_NoRecord {};
inline const zov_NoRecord tolua_err{};

inline lua_Number zov_tonumber(lua_State* L, int index, const zov_NoRecord*) {
    return lua_tonumber(L, index);
}

inline int zov_isnoobj(lua_State* L, int index, tolua_Error* error) {
    return lua_gettop(L) < index || tolua_isnoobj(L, index, error);
}

// The object of a method: a value of the class (tolua++ alone lets nil pass).
// tolua++ checks the object of a method against the class the method is
// registered in, whose metatable is the wrapper's upvalue: a userdata with that
// very metatable is a value of the class. A value of a derived class, or a
// refusal, goes through tolua++. Inlined into every wrapper: a call of its own
// costs about as much as the check.
__attribute__((always_inline)) inline int zov_isself(lua_State* L, const char* type, zov_Error* error) {
    if (lua_getmetatable(L, 1)) {
        void* box = lua_rawequal(L, -1, lua_upvalueindex(1)) ? lua_touserdata(L, 1) : nullptr;
        lua_pop(L, 1);
        if (box != nullptr) {
            error->selfBox = box;
            return 1;
        }
    }
    if (lua_isnil(L, 1)) {
        error->index = 1;
        error->array = 0;
        error->type = type;
        return 0;
    }
    return tolua_isusertype(L, 1, type, 0, error);
}

// The object of a method or variable once checked: the pointer a userdata
// holds (as tolua++ reads it), or tolua++'s answer for anything else.
inline void* zov_toself(lua_State* L) {
    void* box = lua_touserdata(L, 1);
    return box != nullptr ? *static_cast<void**>(box) : tolua_tousertype(L, 1, nullptr);
}

__attribute__((always_inline)) inline void* zov_toself(lua_State* L, const zov_Error* error) {
    return error->selfBox != nullptr ? *static_cast<void**>(error->selfBox) : zov_toself(L);
}

namespace zov_lua_detail {

// tolua++'s own member lookup of a class value, taken from a class of this
// module once it is open (the same function serves every class).
inline lua_CFunction& genericIndex() {
    static lua_CFunction index = nullptr;
    return index;
}

// Whether Lua could read the string as a number: tolua++ then looks the key up
// as an index, so the quick lookup must leave it alone. Only a leading letter
// other than the start of "inf" or "nan", or an underscore, rules it out at once.
inline bool mayReadAsNumber(const char* key) {
    const unsigned char first = static_cast<unsigned char>(key[0]);
    const bool nameStart = first == '_' || (first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z');
    if (!nameStart) {
        return true;
    }
    auto startsWith = [key](const char* word) {
        for (int i = 0; i < 3; ++i) {
            if ((key[i] | 0x20) != word[i]) {
                return false;
            }
        }
        return true;
    };
    return startsWith("inf") || startsWith("nan");
}

// The member lookup of a class value, stack (value, key); upvalues: the
// class's metatable (Lua asks a value's own metatable for __index, so it is
// the value's) and ".get". A value without a peer table, read by a name that
// is no number, finds a method in its class's metatables without a variable of
// that name in between: answered here, most often by the first metatable. Any
// other case (peers, variables, indexes, a class table) goes to tolua++, which
// would answer the same for the quick case, only slower (it asks Lua to read
// every key as a number).
inline int fastIndex(lua_State* L) {
    if (lua_type(L, 2) == LUA_TSTRING && !mayReadAsNumber(lua_tostring(L, 2))) {
        lua_getfenv(L, 1);  // nil for a class table: not the registry
        if (lua_rawequal(L, 3, LUA_REGISTRYINDEX)) {
            lua_pushvalue(L, 2);
            lua_rawget(L, lua_upvalueindex(1));
            if (lua_type(L, 4) != LUA_TNIL) {
                return 1;
            }
            lua_pop(L, 1);
            lua_pushvalue(L, lua_upvalueindex(1));
            for (;;) {  // (value, key, registry, metatable): its method is not there
                lua_pushvalue(L, lua_upvalueindex(2));
                lua_rawget(L, 4);
                if (lua_istable(L, 5)) {
                    lua_pushvalue(L, 2);
                    lua_rawget(L, 5);
                    if (!lua_isnil(L, 6)) {
                        break;  // a variable of that name: tolua++ reads it
                    }
                }
                lua_settop(L, 4);
                if (!lua_getmetatable(L, 4)) {
                    break;
                }
                lua_replace(L, 4);
                lua_pushvalue(L, 2);
                lua_rawget(L, 4);
                if (lua_type(L, 5) != LUA_TNIL) {
                    return 1;
                }
                lua_pop(L, 1);
            }
        }
        lua_settop(L, 2);
    }
    return genericIndex()(L);
}

}  // namespace zov_lua_detail

// Puts the quick member lookup in place of tolua++'s in every class metatable
// registered so far (called at the end of the module's opening).
inline void zov_installFastIndex(lua_State* L, const char* someClass) {
    luaL_getmetatable(L, someClass);
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        return;
    }
    lua_pushstring(L, "__index");
    lua_rawget(L, -2);
    lua_CFunction generic = lua_tocfunction(L, -1);
    lua_pop(L, 2);
    if (generic == nullptr || generic == &zov_lua_detail::fastIndex) {
        return;
    }
    zov_lua_detail::genericIndex() = generic;
    // tolua++ registers a class as registry[metatable] = name.
    lua_pushnil(L);
    while (lua_next(L, LUA_REGISTRYINDEX) != 0) {
        if (lua_istable(L, -2) && lua_type(L, -1) == LUA_TSTRING) {
            lua_pushstring(L, "__index");
            lua_rawget(L, -3);
            const bool generic_here = lua_tocfunction(L, -1) == generic;
            lua_pop(L, 1);
            if (generic_here) {
                lua_pushstring(L, "__index");
                lua_pushvalue(L, -3);
                lua_pushstring(L, ".get");
                lua_pushcclosure(L, &zov_lua_detail::fastIndex, 2);
                lua_rawset(L, -4);
            }
        }
        lua_pop(L, 1);
    }
}

// --- operations bound onto classes they are not members of ---------------------
GameScene* zovLuaGetGameScene(int kind);
bool zovLuaReleaseSkill(GameScene* scene, int unitId, int skillId);
bool zovLuaChangeAttackScope(GameScene* scene, int id, int scope);
bool zovLuaCheckCanMove(GameScene* scene, int id);
int zovLuaGetAttackUnitNum(GameScene* scene, int id);
int zovLuaGetBeAttackedNum(GameScene* scene, int id);
int zovLuaGetAttackScope(GameScene* scene, int id);
int zovLuaRandom(GameScene* scene, int n);
int zovLuaGetRound(GameScene* scene);
void zovLuaLog(GameScene* scene, const char* text);
bool zovLuaHasAlign(CCBoxSizer* sizer, int align);
int zovLuaSendMessage(int id, lua_Object table);
void zovLuaRegisterTouch(CCLayer* layer, LUA_FUNCTION handler);
ZovScene* zovLuaCreateScene(std::string& name);
std::string zovLuaSetSceneName(ZovScene* scene, std::string& name);
std::string zovLuaGetSceneName(ZovScene* scene);
void zovLuaSendProto(CmdHandler* handler, const char* type, const char* bytes, int length);
BYTE zovLuaGetAudioStatus(Audiomanager* audio, int type);
void zovLuaPushTbxLoad(ResourceManager* resources, const char* name, bool clear);
int zovLuaRegisterHandler(LUA_FUNCTION handler);
LuaTableView* zovLuaCreateTableView(LUA_FUNCTION handler, const CCSize& size, CCNode* container);
LuaGridView* zovLuaCreateGridView(LUA_FUNCTION handler, const CCSize& size, CCNode* container);
void zovLuaSetGridDirection(CCGridView* grid, int direction);
int zovLuaGetScrollDirection(CCScrollView* view);
void zovLuaSetScrollDirection(CCScrollView* view, int direction);
int zovLuaGetFillOrder(CCTableView* table);
void zovLuaSetFillOrder(CCTableView* table, int order);
void zovLuaSetDragPoints(GDController* controller, const CCPoint& from, const CCPoint& to,
                         LUA_FUNCTION handler);

// `new` of the engine objects the scripts may make: a new, initialised object
// holding one reference for its creator (the build puts these in place of
// the plain new of the generated code).
template <class T>
T* zovLuaNew();
template <>
ActionNode* zovLuaNew<ActionNode>();
template <>
GuideLayer* zovLuaNew<GuideLayer>();
template <>
AnimateNode* zovLuaNew<AnimateNode>();
template <>
CCGridView* zovLuaNew<CCGridView>();

// The engine's scroll-direction, table-fill and text-alignment constants, as
// the stand-in defines them.
enum ZovLuaEngineConstants {
    kCCScrollViewDirectionHorizontal = engine::ScrollView::HORIZONTAL,
    kCCScrollViewDirectionVertical = engine::ScrollView::VERTICAL,
    kCCScrollViewDirectionBoth = engine::ScrollView::BOTH,
    kCCTableViewFillTopDown = engine::TableView::TOP_DOWN,
    kCCTableViewFillBottomUp = engine::TableView::BOTTOM_UP,
    kCCTextAlignmentLeft = static_cast<int>(engine::TextAlignment::LEFT),
    kCCTextAlignmentCenter = static_cast<int>(engine::TextAlignment::CENTER),
    kCCTextAlignmentRight = static_cast<int>(engine::TextAlignment::RIGHT),
    kCCVerticalTextAlignmentTop = static_cast<int>(engine::VerticalTextAlignment::TOP),
    kCCVerticalTextAlignmentCenter = static_cast<int>(engine::VerticalTextAlignment::CENTER),
    kCCVerticalTextAlignmentBottom = static_cast<int>(engine::VerticalTextAlignment::BOTTOM),
};

// The engine's colour constructors and conversions, as its script binding
// names them; a byte colour converts with full opacity.
inline ccColor3B ccc3(unsigned char r, unsigned char g, unsigned char b) {
    return ccColor3B(r, g, b);
}
inline ccColor4B ccc4(unsigned char r, unsigned char g, unsigned char b, unsigned char a) {
    return ccColor4B(r, g, b, a);
}
inline ccColor4F ccc4f(float r, float g, float b, float a) {
    return ccColor4F(r, g, b, a);
}
inline ccColor4F ccc4FFromccc3B(ccColor3B color) {
    return ccColor4F(color, 255);
}
inline ccColor4F ccc4FFromccc4B(ccColor4B color) {
    return ccColor4F(color);
}
inline bool ccc4FEqual(ccColor4F a, ccColor4F b) {
    return a == b;
}
