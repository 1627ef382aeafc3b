#pragma once
// The tip that a merchant has appeared, leading to the shop. Least form: the
// merchant's name grows with the shop.
#include "CCBIPanel.h"

class OpenShopTip : public CCBIPanel {
    ZOV_PANEL(OpenShopTip, CCBIPanel)

  public:
    // Names the merchant that appeared.
    virtual void updateBaseInfo() {}
};
