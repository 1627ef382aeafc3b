#pragma once
// The prompt of the battle menu's exit in a treasure-hunt battle (layout
// "GuildFB_TreaQuit"): tag 1 goes back to the battle, tag 2 abandons it
// (the battle's leave request) and returns to the guild-dungeon screen. On
// screen it takes every touch.
#include <string>

#include "CCBIPanel.h"

class LegionTeasureQuitLayer : public CCBIPanel {
    ZOV_PANEL(LegionTeasureQuitLayer, CCBIPanel)

  public:
    void onEnter() override;
    void onExit() override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void buttonCallBack(engine::Ref* sender, unsigned event);
};
