#pragma once
// The short star effect over the star-up page after a star-up's result was
// applied (layout "E_levelupstar"): at its timeline's key frame "closeAni"
// the page opens the result panel, and the effect removes itself. Main
// thread.
#include <string>

#include "CCBIPanel.h"

class MonEvoSmallAni : public CCBIPanel {
    ZOV_PANEL(MonEvoSmallAni, CCBIPanel)

  public:
    engine::CallFuncHandler onResolveCCBCCCallFuncSelector(engine::Ref* target,
                                                           const std::string& selectorName) override;
    void closeAni();
};
