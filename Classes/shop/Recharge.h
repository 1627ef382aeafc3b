#pragma once
// The top-up panel. Least form: it keeps the payment results the Java
// payment screen reported while it was open; the offers and their art grow
// with the shop screens.
#include <string>
#include <vector>

#include "CCBIPanel.h"

class Recharge : public CCBIPanel {
    ZOV_PANEL(Recharge, CCBIPanel)

  public:
    // The Java payment screen's result text.
    void RechargeWithCode(const std::string& text) { _results.push_back(text); }
    const std::vector<std::string>& getResults() const { return _results; }

  private:
    std::vector<std::string> _results;
};
