#pragma once
// What the friends screen's three table hosts share (`FriendList`,
// `FriendGet`, `FriendBuffer`): a plain node (not a panel, never added to the
// scene; the screen retains it) that is data source and delegate of one
// engine table view on a hosting layer. The table is the layer's content
// size, placed at the layer's position plus the host's offset, filled from
// the top down and added to the layer. Each row is one row panel built
// through the registry without registering it, tagged 900 in its cell,
// handed its index and redrawn; a touch on a row does nothing itself.
#include "engine/nodes/Node.h"
#include "engine/ui/TableView.h"

class Panel;

class FriendTableHost : public engine::Node,
                        public engine::TableViewDataSource,
                        public engine::TableViewDelegate {
  public:
    static constexpr int kRowTag = 900;

    ~FriendTableHost() override;

    void tableViewReloadData();
    engine::TableView* getTableView() const { return _table; }

    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    void tableCellTouched(engine::TableView*, engine::TableViewCell*) override {}

  protected:
    FriendTableHost(const engine::Size& cellSize, const engine::Vec2& offset);
    // Builds the table on the layer; false without a layer.
    bool initOn(engine::Node* layer);

    virtual unsigned rowCount() const = 0;
    // A new row panel (autoreleased), or null.
    virtual Panel* makeRow() const = 0;
    // Hands the row its index and redraws it.
    virtual void showRow(Panel* row, unsigned idx) const = 0;

  private:
    engine::Size _cellSize;
    engine::Vec2 _offset;
    engine::TableView* _table = nullptr;  // retained
};
