/*
 * Lets one Lua function per view act as both data source and event listener for a scrolling table
 * or grid. Each question or touch becomes a call of that function with an event name first and, in
 * nearly every case, the view second, so the script branches on the name. Counts come back as the
 * integer result of the engine's call, while sizes and table cells are objects and go through
 * callForValue. A handler of 0 means no function: events are dropped and questions get defaults.
 * The view holds the function reference until its destructor gives it back.
 */
#include "LuaListViews.h"

#include <tolua++.h>

#include <lua.hpp>

#include "engine/core/EngineLog.h"
#include "engine/lua/LuaEngine.h"

namespace {

// These tolua type names tag pushed objects, check results and feed openListViewTypes. A misspelt
// name would not fail there: it would register a new type without methods.
constexpr const char* kTableType = "CCTableView";
constexpr const char* kTableCellType = "CCTableViewCell";
constexpr const char* kSizeType = "CCSize";
constexpr const char* kGridType = "CCGridView";
constexpr const char* kGridCellType = "CCGridViewCell";

engine::LuaEngine* lua() {
    return engine::LuaEngine::getInstance();
}

// Nil keeps the argument's place, so the count given to the call stays right when there is no
// object.
void pushObjectOrNil(engine::Ref* object, const char* type) {
    if (object != nullptr && type != nullptr) {
        lua()->pushObject(object, type);
    } else {
        lua()->pushNil();
    }
}

// Calls the handler with the values pushed after the name (numArgs counts
// the name) and hands the first result to `read` while it is on the stack.
template <class Read>
void callForValue(int handler, int numArgs, Read read) {
    lua_State* L = lua()->getLuaState();
    // With 5 older values and 3 arguments the top is 8 and base is 5. The function lands at 9,
    // moves to 6 below its arguments, and its result replaces it at 6; setting the top to 5 then
    // drops it.
    const int base = lua_gettop(L) - numArgs;
    lua_rawgeti(L, LUA_REGISTRYINDEX, handler);
    if (!lua_isfunction(L, -1)) {
        engine::EngineLog::log("[Lua] list view handler %d is not a function", handler);
        lua_settop(L, base);
        return;
    }
    lua_insert(L, base + 1);
    if (lua_pcall(L, numArgs, 1, 0) != 0) {
        const char* message = lua_tostring(L, -1);
        // An error value need not be text: for a thrown table lua_tostring gives null, which must
        // not reach %s.
        engine::EngineLog::log("[Lua] list view handler failed: %s",
                               message != nullptr ? message : "(no message)");
        lua_settop(L, base);
        return;
    }
    read(L);
    lua_settop(L, base);
}

// Copies the size out while the Lua value is still on the stack. Nil is ruled out separately
// because tolua's type check can accept it as a null object; nil or another type gives a default
// size.
engine::Size readSize(lua_State* L) {
    tolua_Error error;
    if (tolua_isusertype(L, -1, kSizeType, 0, &error) != 0 && !lua_isnil(L, -1)) {
        if (const auto* size = static_cast<const engine::Size*>(tolua_tousertype(L, -1, nullptr))) {
            return *size;
        }
    }
    return engine::Size();
}

}  // namespace

// ---- table view ----------------------------------------------------------------

LuaTableView* LuaTableView::create(int handler, const engine::Size& viewSize, engine::Node* container) {
    auto* view = new LuaTableView(handler);
    view->initWithViewSize(viewSize);
    if (container != nullptr) {
        view->setContainer(container);
    }
    view->autorelease();
    view->setDataSource(view);
    view->m_delegate = std::make_unique<LuaTableViewDelegate>(view);
    view->setTableDelegate(view->m_delegate.get());
    view->_updateCellPositions();
    view->_updateContentSize();
    return view;
}

LuaTableView::~LuaTableView() {
    // The delegate is a member and dies before the base class part, which must not be left
    // pointing at it.
    setTableDelegate(nullptr);
    if (m_handler != 0) {
        // Looks the engine up without creating it, so a view destroyed after the engine does not
        // bring up a new one.
        if (engine::LuaEngine* engine = engine::LuaEngine::getInstanceIfExists()) {
            engine->releaseFunctionRef(m_handler);
        }
    }
}

void LuaTableView::tableCellEvent(const char* name, engine::TableViewCell* cell, engine::Ref* extra,
                                  const char* extraType) {
    if (m_handler == 0) {
        return;
    }
    lua()->pushString(name);
    lua()->pushObject(this, kTableType);
    pushObjectOrNil(cell, kTableCellType);
    pushObjectOrNil(extra, extraType);
    lua()->executeFunctionByRef(m_handler, 4);
}

unsigned LuaTableView::numberOfCellsInTableView(engine::TableView*) {
    if (m_handler == 0) {
        return 0;
    }
    lua()->pushString("numberOfCells");
    lua()->pushObject(this, kTableType);
    const int count = lua()->executeFunctionByRef(m_handler, 2);
    // A negative answer counts as an empty list; cast directly, -1 would become 4294967295 cells.
    return count > 0 ? static_cast<unsigned>(count) : 0u;
}

engine::Size LuaTableView::sizeFor(long idx) {
    engine::Size size;
    if (m_handler == 0) {
        return size;
    }
    lua()->pushString("cellSize");
    lua()->pushObject(this, kTableType);
    lua()->pushInt(idx);
    callForValue(m_handler, 3, [&size](lua_State* L) { size = readSize(L); });
    return size;
}

engine::Size LuaTableView::tableCellSizeForIndex(engine::TableView*, unsigned idx) {
    return sizeFor(static_cast<long>(idx));
}

engine::Size LuaTableView::cellSizeForTable(engine::TableView*) {
    // Index -1 asks for the table's general cell size under the same "cellSize" event, so the
    // handler must accept it as well as real indexes.
    return sizeFor(-1);
}

// Offers the handler a recycled cell, or a new one if none is free. The handler may fill it and
// answer nothing, or answer another cell to use instead; nil, a wrong type or a failed call keeps
// the offered cell.
engine::TableViewCell* LuaTableView::tableCellAtIndex(engine::TableView*, unsigned idx) {
    engine::TableViewCell* cell = dequeueCell();
    if (cell == nullptr) {
        cell = engine::TableViewCell::create();
    }
    if (m_handler == 0) {
        return cell;
    }
    lua()->pushString("cellAtIndex");
    lua()->pushObject(this, kTableType);
    // The index goes out unchanged, not raised to Lua's one-based counting.
    lua()->pushInt(static_cast<long>(idx));
    lua()->pushObject(cell, kTableCellType);
    callForValue(m_handler, 4, [&cell](lua_State* L) {
        tolua_Error error;
        if (!lua_isnil(L, -1) && tolua_isusertype(L, -1, kTableCellType, 0, &error) != 0) {
            if (auto* answered = static_cast<engine::TableViewCell*>(tolua_tousertype(L, -1, nullptr))) {
                cell = answered;
            }
        }
    });
    return cell;
}

void LuaTableViewDelegate::tableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
    m_view->tableCellEvent("cellTouched", cell);
}
void LuaTableViewDelegate::tableCellHighlight(engine::TableView*, engine::TableViewCell* cell) {
    m_view->tableCellEvent("cellHighlight", cell);
}
void LuaTableViewDelegate::tableCellUnhighlight(engine::TableView*, engine::TableViewCell* cell) {
    m_view->tableCellEvent("cellUnhighlight", cell);
}
void LuaTableViewDelegate::tableCellWillRecycle(engine::TableView*, engine::TableViewCell* cell) {
    m_view->tableCellEvent("cellWillRecycle", cell);
}

// ---- grid view -----------------------------------------------------------------

LuaGridView* LuaGridView::create(int handler, const engine::Size& viewSize, engine::Node* container) {
    auto* view = new LuaGridView(handler);
    view->initWithViewSize(viewSize);
    if (container != nullptr) {
        view->setContainer(container);
    }
    view->autorelease();
    view->setDataSource(view);
    // The grid keeps its own source and delegate pointers beside the table's data source, so both
    // are set here before the layout updates.
    view->m_gridDataSource = view;
    view->m_delegate = std::make_unique<LuaGridViewDelegate>(view);
    view->m_gridDelegate = view->m_delegate.get();
    view->_updateCellPositions();
    view->setVerticalFillOrder(TOP_DOWN);
    view->_updateContentSize();
    return view;
}

LuaGridView::~LuaGridView() {
    m_gridDelegate = nullptr;
    if (m_handler != 0) {
        if (engine::LuaEngine* engine = engine::LuaEngine::getInstanceIfExists()) {
            engine->releaseFunctionRef(m_handler);
        }
    }
}

void LuaGridView::tableCellEvent(const char* name, CCGridViewCell* cell) {
    if (m_handler == 0) {
        return;
    }
    lua()->pushString(name);
    lua()->pushObject(this, kGridType);
    pushObjectOrNil(cell, kGridCellType);
    lua()->executeFunctionByRef(m_handler, 3);
}

// Unlike the table's, this "cellSize" call carries no index: one size serves the whole grid.
engine::Size LuaGridView::cellSizeForGrid(CCGridView*) {
    engine::Size size;
    if (m_handler == 0) {
        return size;
    }
    lua()->pushString("cellSize");
    lua()->pushObject(this, kGridType);
    callForValue(m_handler, 2, [&size](lua_State* L) { size = readSize(L); });
    return size;
}

// The handler's result is ignored here, so it cannot swap in another cell as it can for a table.
// Without a cell the fourth argument is left out rather than sent as nil.
void LuaGridView::gridCellAtIndex(CCGridView*, CCGridViewCell* cell, unsigned idx) {
    if (m_handler == 0) {
        return;
    }
    lua()->pushString("cellAtIndex");
    lua()->pushObject(this, kGridType);
    lua()->pushInt(static_cast<long>(idx));
    int numArgs = 3;
    if (cell != nullptr) {
        lua()->pushObject(cell, kGridCellType);
        numArgs = 4;
    }
    lua()->executeFunctionByRef(m_handler, numArgs);
}

unsigned LuaGridView::numberOfCellsInGird(CCGridView*) {
    if (m_handler == 0) {
        return 0;
    }
    lua()->pushString("numberOfCells");
    lua()->pushObject(this, kGridType);
    const int count = lua()->executeFunctionByRef(m_handler, 2);
    return count > 0 ? static_cast<unsigned>(count) : 0u;
}

// One answer sets both values: 3 gives 3 columns and 3 rows, and a negative one gives 0 for both.
// The event name is the only argument, without the view. With no handler the caller's values stay
// untouched.
void LuaGridView::cellsInGirdColumnRow(unsigned& inColumn, unsigned& inRow) {
    if (m_handler == 0) {
        return;
    }
    lua()->pushString("cellsInGirdColumnRow");
    const int n = lua()->executeFunctionByRef(m_handler, 1);
    inColumn = n > 0 ? static_cast<unsigned>(n) : 0u;
    inRow = inColumn;
}

void LuaGridViewDelegate::gridCellTouched(CCGridView*, CCGridViewCell* cell) {
    m_view->tableCellEvent("cellTouched", cell);
}
void LuaGridViewDelegate::gridCellTouchHighlight(CCGridView*, CCGridViewCell* cell, engine::Touch*) {
    m_view->tableCellEvent("cellHighlight", cell);
}
void LuaGridViewDelegate::gridCellTouchUnHighlight(CCGridView*, CCGridViewCell* cell, engine::Touch*) {
    m_view->tableCellEvent("cellUnhighlight", cell);
}

// Registers just the types that have no metatable in the Lua registry yet, so bindings made
// earlier keep their methods and a repeated call adds nothing. Popping the looked-up value at once
// keeps the stack level through the loop.
void openListViewTypes(lua_State* L) {
    tolua_open(L);
    for (const char* type : {kTableType, kTableCellType, kSizeType, kGridType, kGridCellType}) {
        luaL_getmetatable(L, type);
        const bool known = !lua_isnil(L, -1);
        lua_pop(L, 1);
        if (!known) {
            tolua_usertype(L, type);
        }
    }
}
