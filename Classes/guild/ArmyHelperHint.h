#pragma once
// The dispatch confirmation (layout "Guild_Helper_Hint"): its layout asks the
// question; confirming lends the chosen candidate to the guild in the slot
// whose add button opened the list, then closes itself and the list.
#include <string>

#include "CCBIPanel.h"

class ArmyHelperHint : public CCBIPanel {
    ZOV_PANEL(ArmyHelperHint, CCBIPanel)

  public:
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

    // The candidate row whose dispatch button opened the confirmation.
    virtual int getCurrentindex() const { return _currentindex; }
    virtual void setCurrentindex(int index) { _currentindex = index; }

    void clickCancel(engine::Ref* sender, unsigned event);
    // Sends the dispatch for a candidate still in the list (nothing for one
    // past its end) and pops this confirmation and the candidate list.
    void clickConfirm(engine::Ref* sender, unsigned event);

  private:
    int _currentindex = 0;
};
