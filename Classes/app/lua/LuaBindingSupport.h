#pragma once
// What the generated binding module (ZovJadri.pkg) compiles against: the
// scripts' names of the engine's types, the value structures the engine
// stand-in lacks (names without members), the constants, the boxes "BYTE" and
// "DWORD", and the three hooks the build substitutes into the generated code:
//
// - zov_pushusertype: an engine object goes through the engine's
//   reference-counted push, so the Lua value holds a reference;
// - zovLuaDelete: `delete` and the collector of a Lua-owned value release the
//   reference of an engine object (the scene may still hold it) and delete a
//   plain object, except the live instance of a singleton;
// - zov_isfunction / zov_tofunction: a function argument becomes a reference.
//
// Included only by the generated file.
#include <tolua++.h>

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
#include "Panel.h"
#include "PlatformMsgManager.h"
#include "ResourceManager.h"
#include "Singleton.h"
#include "TopUILayer.h"
#include "ZovScene.h"
#include "engine/actions/ActionInterval.h"
#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/layout/AnimationManager.h"
#include "engine/layout/LayoutHooks.h"
#include "engine/lua/LuaEngine.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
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
using CCActionInterval = engine::ActionInterval;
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

// The engine's vertex, texture-coordinate and quad structures: the stand-in
// draws without them, so they are names only.
struct ccVertex2F {};
struct ccVertex3F {};
struct ccTex2F {};
struct ccPointSprite {};
struct ccQuad2 {};
struct ccQuad3 {};
struct ccV2F_C4B_T2F {};
struct ccV2F_C4F_T2F {};
struct ccV3F_C4B_T2F {};
struct ccV2F_C4B_T2F_Quad {};
struct ccV3F_C4B_T2F_Quad {};
struct ccV2F_C4F_T2F_Quad {};
struct ccT2F_Quad {};
struct ccAnimationFrameData {};
// Engine kinds the node's operations name that the module does not bind.
struct CCAction {};
struct CCArray {};
struct CCCamera {};
struct CCGridBase {};
struct CCGLProgram {};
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

// The object of a method: a value of the class (tolua++ alone lets nil pass).
inline int zov_isself(lua_State* L, const char* type, tolua_Error* error) {
    if (lua_isnil(L, 1)) {
        error->index = 1;
        error->array = 0;
        error->type = type;
        return 0;
    }
    return tolua_isusertype(L, 1, type, 0, error);
}

inline int zov_tofunction(lua_State* L, int index) {
    return engine::LuaEngine::getInstance()->referenceFunction(index);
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
