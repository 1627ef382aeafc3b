#pragma once
// The dialog shown when the server refuses a battle's result (layout
// "BattleError"): its one button leaves the battle, after naming the list the
// main screen reopens for the arena and Dav Ozedi.
#include <string>

#include "CCBIPanel.h"

class BattleErrorLayer : public CCBIPanel {
    ZOV_PANEL(BattleErrorLayer, CCBIPanel)

  public:
    void buttonCallBack(engine::Ref* sender, unsigned event);

    void onEnter() override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
};
