#pragma once
// The top-up panel. Least form: the offers, their art and the payment
// results the Java payment screen reports while it is open grow with the shop
// screens.
#include <string>

#include "CCBIPanel.h"

class Recharge : public CCBIPanel {
    ZOV_PANEL(Recharge, CCBIPanel)

  public:
    // The Java payment screen's result text.
    virtual void RechargeWithCode(const std::string& /*text*/) {}
    // How it was entered (0 from the main frame's top bar or the profile).
    virtual void setEnterType(int /*type*/) {}
    // Redraws the tiers (a top-up reply changed what was bought).
    virtual void ReloadTableView() {}
};
