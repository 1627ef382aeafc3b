#pragma once
// The season's rules on the top UI layer: the text is all the layout's; its
// close removes it. Every touch stays with it while shown.
#include <string>

#include "CCBIPanel.h"

class UnitFightRuleLayer : public CCBIPanel {
    ZOV_PANEL(UnitFightRuleLayer, CCBIPanel)

  public:
    // The open rules or new ones, centred on the top UI layer; null when
    // they cannot be built.
    static UnitFightRuleLayer* showUnitFightRuleLayer();

    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onEnter() override;
    void onExit() override;
    void clickClose(engine::Ref* sender, unsigned event);
};
