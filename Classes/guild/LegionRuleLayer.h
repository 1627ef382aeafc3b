#pragma once
// The guild-dungeon rules (layout "GuildFB_Rule"): a page whose text lives in
// its layout; "clickClose" removes it. On screen it takes every touch.
#include <string>

#include "CCBIPanel.h"

class LegionRuleLayer : public CCBIPanel {
    ZOV_PANEL(LegionRuleLayer, CCBIPanel)

  public:
    // The page, centred and added above the current panel when it is not up
    // yet; null when it cannot be built.
    static LegionRuleLayer* showLegionRuleLayer();

    void onEnter() override;
    void onExit() override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void clickClose(engine::Ref* sender, unsigned event);
};
