/*
 * Checks how LuaTableView and LuaGridView pass their questions and touch events to a single Lua
 * handler, and what they fall back on when it gives no usable answer. The handler notes the event
 * name and argument count in seen and replies from answers; the tests set the answers, poke the
 * view or its delegate, and compare the joined notes. A view takes over the function reference
 * given to create, and the last test follows that reference until it leaves the Lua registry.
 */
#include <gtest/gtest.h>

#include <lua.hpp>
#include <string>

#include "LuaListViews.h"
#include "engine/input/Touch.h"
#include "engine/lua/LuaEngine.h"
#include "support/EngineTestFixture.h"

using engine::Size;
using engine::Vec2;

namespace {

// The handler records every call as "name/argc" and answers answers[name].
const char* const kHandler = R"lua(
seen = {}
answers = {}
function handler(name, ...)
  seen[#seen + 1] = name .. '/' .. select('#', ...)
  local answer = answers[name]
  if type(answer) == 'function' then return answer(...) end
  return answer
end
)lua";

class LuaListViewsTest : public EngineTestFixture {
  protected:
    // The view types are registered once the base fixture has the engine running, and before a
    // test creates a view.
    void SetUp() override {
        EngineTestFixture::SetUp();
        openListViewTypes(L());
        ASSERT_EQ(0, lua()->executeString(kHandler));
    }
    engine::LuaEngine* lua() { return engine::LuaEngine::getInstance(); }
    lua_State* L() { return lua()->getLuaState(); }
    // Makes a new reference on each call and hands it to the caller; here it always goes straight
    // into create. The pop removes only the stack copy, as the reference keeps the function
    // reachable.
    int handlerRef() {
        lua_getglobal(L(), "handler");
        const int ref = lua()->referenceFunction(-1);
        lua_pop(L(), 1);
        return ref;
    }
    // Joins the notes with single spaces in call order and leaves the Lua table as it was.
    std::string seen() {
        lua_getglobal(L(), "seen");
        std::string out;
        const int n = static_cast<int>(lua_objlen(L(), -1));
        for (int i = 1; i <= n; ++i) {
            lua_rawgeti(L(), -1, i);
            out += (i > 1 ? " " : "") + std::string(lua_tostring(L(), -1));
            lua_pop(L(), 1);
        }
        lua_pop(L(), 1);
        return out;
    }
    // Counts functions stored under number keys, the form that references take. Other entries with
    // such keys, or functions under other keys, are left out.
    int registryFunctionCount() {
        // References held in the registry that are still functions.
        int count = 0;
        lua_pushnil(L());
        while (lua_next(L(), LUA_REGISTRYINDEX) != 0) {
            // The key is only asked for its type. Converting it in place with lua_tostring would
            // confuse the next lua_next step.
            if (lua_isfunction(L(), -1) && lua_type(L(), -2) == LUA_TNUMBER) {
                ++count;
            }
            // Drops the value but keeps the key, which lua_next needs to go on. At the end
            // lua_next pops the key itself, so the stack is level again.
            lua_pop(L(), 1);
        }
        return count;
    }
};

}  // namespace

TEST_F(LuaListViewsTest, WithoutAHandlerNothingShowsAndLuaIsNotCalled) {
    // Reference 0 stands for no handler. Reloading must then give zero cells, without a call into
    // Lua.
    LuaTableView* table = LuaTableView::create(0, Size(200.0f, 200.0f));
    table->reloadData();
    EXPECT_EQ(0u, table->getNumberOfCells());
    LuaGridView* grid = LuaGridView::create(0, Size(200.0f, 200.0f));
    grid->reloadData();
    EXPECT_EQ(0u, grid->numberOfCellsInTableView(grid));
    EXPECT_EQ("", seen());
}

TEST_F(LuaListViewsTest, TableAnswersComeFromTheHandler) {
    // The number 40 is deliberately not a size table, which leads to the fallback checked below.
    ASSERT_EQ(0, lua()->executeString("answers.numberOfCells = 3; answers.cellSize = 40"));
    LuaTableView* table = LuaTableView::create(handlerRef(), Size(200.0f, 200.0f));
    EXPECT_EQ(3u, table->numberOfCellsInTableView(table));
    // A number is no size: the zero size.
    EXPECT_FLOAT_EQ(0.0f, table->cellSizeForTable(table).width);
    EXPECT_FLOAT_EQ(0.0f, table->tableCellSizeForIndex(table, 1).height);
    // "cellAtIndex" answering nothing keeps the view's own empty cell.
    engine::TableViewCell* cell = table->tableCellAtIndex(table, 2);
    // Stops the test before the null pointer would be used.
    ASSERT_NE(nullptr, cell);
    EXPECT_EQ(0u, cell->getChildrenCount());
    // The count after the slash leaves out the event name, so numberOfCells/1 got one argument. A
    // search is used instead of an exact match because calls made earlier, while the view was
    // created, may stand before these.
    EXPECT_NE(std::string::npos, seen().find("numberOfCells/1 cellSize/2 cellSize/2 cellAtIndex/3"));
    EXPECT_EQ(0, lua()->getStackTop());
}

TEST_F(LuaListViewsTest, GridOfThreeByThreeReportsTouches) {
    // With 9 cells and 3 to a line, the underlying table has 9 / 3 = 3 cells, each being one line
    // of the grid. The answer 3 fills both the column and the row value.
    ASSERT_EQ(0, lua()->executeString("answers.numberOfCells = 9; answers.cellsInGirdColumnRow = 3\n"
                                      "answers.cellSize = function(view) return nil end"));
    LuaGridView* grid = LuaGridView::create(handlerRef(), Size(300.0f, 300.0f));
    unsigned inColumn = 0;
    unsigned inRow = 0;
    grid->cellsInGirdColumnRow(inColumn, inRow);
    EXPECT_EQ(3u, inColumn);
    EXPECT_EQ(3u, inRow);
    EXPECT_EQ(3u, grid->numberOfCellsInTableView(grid));

    // Drops the notes from creating and measuring the grid, so the exact comparison below sees
    // only the touch events. The handler looks up seen on each call and so uses the new table.
    ASSERT_EQ(0, lua()->executeString("seen = {}"));
    CCGridViewCell* cell = CCGridViewCell::create();
    // The delegate is called directly, without real input, and a null touch is accepted. All three
    // events reach Lua with two arguments.
    grid->m_gridDelegate->gridCellTouchHighlight(grid, cell, nullptr);
    grid->m_gridDelegate->gridCellTouchUnHighlight(grid, cell, nullptr);
    grid->m_gridDelegate->gridCellTouched(grid, cell);
    EXPECT_EQ("cellHighlight/2 cellUnhighlight/2 cellTouched/2", seen());
}

// Table events carry three arguments each, one more than the grid events, and recycling is
// reported in the same way as touches.
TEST_F(LuaListViewsTest, TableTouchAndRecycleEventsReachTheHandler) {
    LuaTableView* table = LuaTableView::create(handlerRef(), Size(200.0f, 200.0f));
    engine::TableViewCell* cell = engine::TableViewCell::create();
    ASSERT_EQ(0, lua()->executeString("seen = {}"));
    table->getTableDelegate()->tableCellHighlight(table, cell);
    table->getTableDelegate()->tableCellTouched(table, cell);
    table->getTableDelegate()->tableCellUnhighlight(table, cell);
    table->getTableDelegate()->tableCellWillRecycle(table, cell);
    EXPECT_EQ("cellHighlight/3 cellTouched/3 cellUnhighlight/3 cellWillRecycle/3", seen());
}

TEST_F(LuaListViewsTest, TheReferenceIsReleasedWithTheView) {
    // The registry may already hold other functions under number keys, so the test compares
    // against this count and not against zero.
    const int before = registryFunctionCount();
    {
        LuaGridView* grid = LuaGridView::create(handlerRef(), Size(100.0f, 100.0f));
        // The retain is matched by the release below, which leaves the lifetime of the view to the
        // pool and to the values Lua holds.
        grid->retain();
        EXPECT_EQ(before + 1, registryFunctionCount());
        grid->release();
    }
    // Lua holds the view while its values live: collect them, then drain.
    engine::AutoreleasePool::getCurrent()->clear();
    // (A finalised value leaves its weak entry one cycle later.)
    for (int cycle = 0; cycle < 4; ++cycle) {
        lua_gc(L(), LUA_GCCOLLECT, 0);
        engine::AutoreleasePool::getCurrent()->clear();
    }
    EXPECT_EQ(before, registryFunctionCount());
}
