// The operations the binding module binds onto classes that lack them as
// members, and the script-made engine objects.
#include "BattleControl.h"
#include "LuaBindingSupport.h"
#include "LuaModules.h"
#include "LuaPb.h"
#include "engine/lua/LayoutReaderBindings.h"

namespace {

// The engine objects a script may make with `new`: their constructors are for
// their own factories, so the module makes them through these.
class ScriptActionNode : public ActionNode {};
// Neither script class adds state. Each exists for its implicit public constructor, which may call
// a base constructor that is protected, as plain code outside the class may not.
class ScriptGuideLayer : public GuideLayer {};

// Second half of a two-step construction: takes over a freshly made object and either returns the
// same pointer once init() succeeds or deletes it and returns null, so no caller holds a
// half-built object. Nothing here autoreleases, so the reference that came with new passes to the
// caller.
template <class T>
T* initialised(T* object) {
    if (!object->init()) {
        delete object;
        return nullptr;
    }
    return object;
}

}  // namespace

// Naming the base as the template argument makes a failed init() delete through ActionNode*, which
// relies on a virtual destructor there; the guide layer below does the same.
template <>
ActionNode* zovLuaNew<ActionNode>() {
    return initialised<ActionNode>(new ScriptActionNode());
}
template <>
GuideLayer* zovLuaNew<GuideLayer>() {
    return initialised<GuideLayer>(new ScriptGuideLayer());
}
template <>
AnimateNode* zovLuaNew<AnimateNode>() {
    return initialised(new AnimateNode());
}
// A grid with neither a data source nor a view size, so it shows no cells;
// the creator's reference outlives the autorelease.
template <>
CCGridView* zovLuaNew<CCGridView>() {
    CCGridView* grid = CCGridView::create(nullptr, CCSize());
    // The retain offsets the release the autorelease pool will make later, so the script ends up
    // with one reference, just as with the objects made by new above.
    if (grid != nullptr) {
        grid->retain();
    }
    return grid;
}

// The int argument is ignored. exists() is asked first, so instance() is not touched outside a
// battle and the script gets null. The functions below use their scene at once, so a script must
// test this result before passing it on.
GameScene* zovLuaGetGameScene(int) {
    return BattleControl::exists() ? BattleControl::instance()->getGameScene() : nullptr;
}
// Scripts hand over signed numbers while the scene takes unsigned ones. A negative id is not
// rejected but wraps, so -1 arrives as 4294967295; the same holds for the casts in the functions
// below.
bool zovLuaReleaseSkill(GameScene* scene, int unitId, int skillId) {
    return scene->releaseSkill(static_cast<uint32_t>(unitId), static_cast<uint32_t>(skillId));
}
bool zovLuaChangeAttackScope(GameScene* scene, int id, int scope) {
    // The scene answers with a number; whatever is not zero becomes true.
    return scene->changeAttackScope(static_cast<uint32_t>(id), scope) != 0;
}
bool zovLuaCheckCanMove(GameScene* scene, int id) {
    return scene->checkCanMove(static_cast<uint32_t>(id));
}
int zovLuaGetAttackUnitNum(GameScene* scene, int id) {
    return static_cast<int>(scene->getAttackUnitNum(static_cast<uint32_t>(id)));
}
int zovLuaGetBeAttackedNum(GameScene* scene, int id) {
    return static_cast<int>(scene->getBeAttackedNum(static_cast<uint32_t>(id)));
}
int zovLuaGetAttackScope(GameScene* scene, int id) {
    return static_cast<int>(scene->getAttackScope(static_cast<uint32_t>(id)));
}
int zovLuaRandom(GameScene* scene, int n) {
    return static_cast<int>(scene->random(static_cast<uint32_t>(n)));
}
int zovLuaGetRound(GameScene* scene) {
    return static_cast<int>(scene->getRound());
}
void zovLuaLog(GameScene* scene, const char* text) {
    scene->log(text != nullptr ? text : "");
}

ZovScene* zovLuaCreateScene(std::string& name) {
    return ZovScene::create(name);
}
// Returns the name as it was passed, not one read back from the scene.
std::string zovLuaSetSceneName(ZovScene* scene, std::string& name) {
    scene->setSceneName(name);
    return name;
}
std::string zovLuaGetSceneName(ZovScene* scene) {
    return scene->getSceneName();
}

// True when at least one bit is shared, not when all are: with sizer flags 4, asking for 6 gives 4
// & 6 = 4, so true. Asking for 0 is false whatever the sizer holds.
bool zovLuaHasAlign(CCBoxSizer* sizer, int align) {
    return (sizer->getAlign() & align) != 0;
}

void zovLuaSendProto(CmdHandler* handler, const char* type, const char* bytes, int length) {
    // A null pointer or negative length drops the message without telling the script. A length of
    // 0 passes and is sent with no payload bytes.
    if (type != nullptr && bytes != nullptr && length >= 0) {
        handler->send_protomsg(type, bytes, length);
    }
}

BYTE zovLuaGetAudioStatus(Audiomanager* audio, int type) {
    return static_cast<BYTE>(audio->getAudioStatus(static_cast<unsigned>(type)));
}

void zovLuaPushTbxLoad(ResourceManager* resources, const char* name, bool clear) {
    resources->pushLuaTbxLoad(name != nullptr ? name : "", clear);
}

// The table argument is a stack index read on the engine's own state, so it must belong to that
// state's stack. The returned 0 is constant and says nothing about delivery.
int zovLuaSendMessage(int id, lua_Object table) {
    lua_State* L = engine::LuaEngine::getInstance()->getLuaState();
    PlatformMsg msg;
    // Without a table the message is still distributed, with msg as its default constructor left
    // it.
    if (lua_istable(L, table)) {
        getTableFromLua(L, table, msg);
    }
    PlatformMsgManager::instance()->distributeMsg(id, msg);
    return 0;
}

int zovLuaRegisterHandler(LUA_FUNCTION handler) {
    return registerLuaHanldeFun(handler);
}

LuaTableView* zovLuaCreateTableView(LUA_FUNCTION handler, const CCSize& size, CCNode* container) {
    return LuaTableView::create(handler, size, container);
}

LuaGridView* zovLuaCreateGridView(LUA_FUNCTION handler, const CCSize& size, CCNode* container) {
    return LuaGridView::create(handler, size, container);
}

void zovLuaSetGridDirection(CCGridView* grid, int direction) {
    // Every number other than kGridRows selects columns, so an unknown value does change the grid,
    // unlike in the two setters below.
    grid->setGridViewDirection(direction == kGridRows ? kGridRows : kGridColumns);
}

// The scroll direction and fill order as the scripts' numbers (the engine's
// constants); a number that names neither leaves the view as it was.
int zovLuaGetScrollDirection(CCScrollView* view) {
    return static_cast<int>(view->getDirection());
}
void zovLuaSetScrollDirection(CCScrollView* view, int direction) {
    // The number is matched before the cast, so setDirection() never gets a value outside these
    // three.
    switch (direction) {
        case engine::ScrollView::HORIZONTAL:
        case engine::ScrollView::VERTICAL:
        case engine::ScrollView::BOTH:
            view->setDirection(static_cast<engine::ScrollView::Direction>(direction));
            break;
        default:
            break;
    }
}
int zovLuaGetFillOrder(CCTableView* table) {
    return static_cast<int>(table->getVerticalFillOrder());
}
void zovLuaSetFillOrder(CCTableView* table, int order) {
    if (order == engine::TableView::TOP_DOWN || order == engine::TableView::BOTTOM_UP) {
        table->setVerticalFillOrder(static_cast<engine::TableView::FillOrder>(order));
    }
}

void zovLuaSetDragPoints(GDController* controller, const CCPoint& from, const CCPoint& to,
                         LUA_FUNCTION handler) {
    controller->setDragPoints(from, to, handler);
}

void zovLuaRegisterTouch(CCLayer* layer, LUA_FUNCTION handler) {
    layer->registerScriptTouchHandler(handler);
}

namespace app {

void openLuaModules(lua_State* L) {
    // The open functions may leave values on the stack. Restoring the saved height drops them:
    // with 2 entries on arrival, there are 2 again at the end, however many each module pushed.
    const int top = lua_gettop(L);
    tolua_ZovJadri_open(L);
    engine::openLayoutReaderBindings(L);
    luaopen_pb(L);
    lua_settop(L, top);
}

}  // namespace app
