#pragma once
// The tip that a merchant has appeared, leading to the shop. Least form: it
// counts how often it was filled; the merchant's name grows with the shop.
#include "CCBIPanel.h"

class OpenShopTip : public CCBIPanel {
    ZOV_PANEL(OpenShopTip, CCBIPanel)

  public:
    // Names the merchant that appeared.
    void updateBaseInfo() { ++_updates; }
    int getUpdateCount() const { return _updates; }

  private:
    int _updates = 0;
};
