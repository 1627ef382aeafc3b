#pragma once
// The list-style zone choice beside the grid screen: the zones in ascending
// order in a two-column table with a scroll bar, each a button with the
// zone's name. Touching a zone stores it and its notice id, as the grid
// screen's choice does, but neither drops the connection nor closes the
// list. An engine layer (not a panel) that takes every touch while shown.
#include <vector>

#include "ZovTableView.h"
#include "engine/nodes/Layer.h"
#include "userLogoManager.h"

class ChooseZoneLayer : public engine::Layer,
                        public engine::TableViewDataSource,
                        public engine::TableViewDelegate {
  public:
    static constexpr float kHeight = 260.0f;
    static constexpr int kButtonTag = 5;
    static constexpr int kLabelTag = 10;

    static ChooseZoneLayer* create();
    bool init() override;

    ZovTableView* getTable() const { return _table; }
    // The zones of the login cache in ascending id order, as shown.
    const std::vector<ZoneData>& getZones() const { return _zones; }

    bool ccTouchBegan(engine::Touch* touch) override;

    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

  protected:
    ChooseZoneLayer() = default;

  private:
    std::vector<ZoneData> _zones;
    ZovTableView* _table = nullptr;  // a child
};
