#pragma once
// The details pop-up of one item. Least form: it keeps the item table id it
// shows; the texts and buttons grow with the item panels.
#include "CCBIPanel.h"

class ItemInfoPanel : public CCBIPanel {
    ZOV_PANEL(ItemInfoPanel, CCBIPanel)

  public:
    void setTableId(unsigned int tableId) { _tableId = tableId; }
    unsigned int getTableId() const { return _tableId; }
    // Fills the pop-up from the item's row.
    virtual void updateBaseInfo() {}

  private:
    unsigned int _tableId = 0;
};
