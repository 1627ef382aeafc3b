#pragma once
// The tip that a siege vehicle was built, a child of the shop panel. Least
// form: it keeps the vehicle it shows; the name, picture and time left grow
// with the shop.
#include "CCBIPanel.h"

class CastleWarCarCreatedTips : public CCBIPanel {
    ZOV_PANEL(CastleWarCarCreatedTips, CCBIPanel)

  public:
    virtual int getItemId() const { return _itemId; }
    virtual void setItemId(int id) { _itemId = id; }
    // Fills the tip from the vehicle's row.
    virtual void updateBaseInfo() {}

  private:
    int _itemId = 0;  // the vehicle's Castle_War_car row
};
