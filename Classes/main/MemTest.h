#pragma once
// A developer's test panel ("0MemTest") with five buttons, told apart by
// their tags in the one selector "buttonCallback": 1 the main frame's back
// step, 2 the scene "GameMainUi", 3 the battle transition into the session's
// map, 4 an empty battle::EnterCityBattle to the server, 5 the scene
// "ArmyMainUi". The main frame's button 12 opens it.
#include <string>

#include "CCBIPanel.h"

class MemTest : public CCBIPanel {
    ZOV_PANEL(MemTest, CCBIPanel)

  public:
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    // The pressed button's tag decides; other tags do nothing.
    void buttonCallback(engine::Ref* sender, unsigned event);
    void buttonCallback(int tag);
};
