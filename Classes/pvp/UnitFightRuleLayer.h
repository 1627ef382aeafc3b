#pragma once
// The season's rules. Least form: its entry point shows the panel; the rules'
// text grows with the season's popups.
#include "CCBIPanel.h"

class UnitFightRuleLayer : public CCBIPanel {
    ZOV_PANEL(UnitFightRuleLayer, CCBIPanel)

  public:
    static UnitFightRuleLayer* showUnitFightRuleLayer();
};
