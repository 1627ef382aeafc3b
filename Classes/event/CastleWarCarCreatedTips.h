#pragma once
// The tip that a siege vehicle was built, a child of the shop panel. Least
// form: it keeps the vehicle it shows and counts its fills; the name,
// picture and time left grow with the shop.
#include "CCBIPanel.h"

class CastleWarCarCreatedTips : public CCBIPanel {
    ZOV_PANEL(CastleWarCarCreatedTips, CCBIPanel)

  public:
    virtual int getItemId() const { return _itemId; }
    virtual void setItemId(int id) { _itemId = id; }
    // Fills the tip from the vehicle's row.
    void updateBaseInfo() { ++_updates; }
    int getUpdateCount() const { return _updates; }

  private:
    int _itemId = 0;  // the vehicle's Castle_War_car row
    int _updates = 0;
};
