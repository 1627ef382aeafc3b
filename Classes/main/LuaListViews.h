#pragma once
// Lists for scripted screens: a table view and a grid view that answer every
// data-source question and delegate event by calling the one Lua function
// given at creation, with the event's name first ("numberOfCells",
// "cellSize", "cellAtIndex", "cellsInGirdColumnRow", "cellTouched", ...).
// Without a function (0) they show nothing and never call Lua. The function
// reference is released with the view.
#include <memory>

#include "CCGridView.h"
#include "engine/ui/TableView.h"

struct lua_State;
class LuaTableViewDelegate;
class LuaGridViewDelegate;

class LuaTableView : public engine::TableView, public engine::TableViewDataSource {
  public:
    static LuaTableView* create(int handler, const engine::Size& viewSize, engine::Node* container = nullptr);
    ~LuaTableView() override;

    int getHandler() const { return m_handler; }
    // Calls the handler with (name, view, cell or nil, extra or nil).
    void tableCellEvent(const char* name, engine::TableViewCell* cell, engine::Ref* extra = nullptr,
                        const char* extraType = nullptr);

    unsigned numberOfCellsInTableView(engine::TableView*) override;
    engine::Size tableCellSizeForIndex(engine::TableView*, unsigned idx) override;
    engine::Size cellSizeForTable(engine::TableView*) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView*, unsigned idx) override;

  private:
    explicit LuaTableView(int handler) : m_handler(handler) {}
    engine::Size sizeFor(long idx);

    const int m_handler;
    std::unique_ptr<LuaTableViewDelegate> m_delegate;
};

class LuaGridView : public CCGridView, public CCGridViewDataSource {
  public:
    static LuaGridView* create(int handler, const engine::Size& viewSize, engine::Node* container = nullptr);
    ~LuaGridView() override;

    int getHandler() const { return m_handler; }
    // Calls the handler with (name, view, cell or nil).
    void tableCellEvent(const char* name, CCGridViewCell* cell);

    engine::Size cellSizeForGrid(CCGridView*) override;
    void gridCellAtIndex(CCGridView*, CCGridViewCell* cell, unsigned idx) override;
    unsigned numberOfCellsInGird(CCGridView*) override;
    void cellsInGirdColumnRow(unsigned& inColumn, unsigned& inRow) override;

  private:
    explicit LuaGridView(int handler) : m_handler(handler) {}

    const int m_handler;
    std::unique_ptr<LuaGridViewDelegate> m_delegate;
};

class LuaTableViewDelegate : public engine::TableViewDelegate {
  public:
    explicit LuaTableViewDelegate(LuaTableView* view) : m_view(view) {}
    void tableCellTouched(engine::TableView*, engine::TableViewCell* cell) override;
    void tableCellHighlight(engine::TableView*, engine::TableViewCell* cell) override;
    void tableCellUnhighlight(engine::TableView*, engine::TableViewCell* cell) override;
    void tableCellWillRecycle(engine::TableView*, engine::TableViewCell* cell) override;

  private:
    LuaTableView* m_view;
};

class LuaGridViewDelegate : public CCGridViewDelegate {
  public:
    explicit LuaGridViewDelegate(LuaGridView* view) : m_view(view) {}
    void gridCellTouched(CCGridView*, CCGridViewCell* cell) override;
    void gridCellTouchHighlight(CCGridView*, CCGridViewCell* cell, engine::Touch*) override;
    void gridCellTouchUnHighlight(CCGridView*, CCGridViewCell* cell, engine::Touch*) override;
    using CCGridViewDelegate::gridCellTouched;

  private:
    LuaGridView* m_view;
};

// Registers the Lua type names the views push ("CCTableView",
// "CCTableViewCell", "CCSize", "CCGridView", "CCGridViewCell") where the
// binding module has not yet.
void openListViewTypes(lua_State* L);
