#pragma once
// The success effect of a combine (layout "UI_EquipTipsMix"), played over the
// combine view: its "morvathMixCallback" key frame, or the end of a timeline,
// tells the open combine view to go on.
#include <string>

#include "CCBIPanel.h"

class MixAnimateNode : public CCBIPanel {
    ZOV_PANEL(MixAnimateNode, CCBIPanel)

  public:
    engine::CallFuncHandler onResolveCCBCCCallFuncSelector(engine::Ref* target,
                                                           const std::string& selectorName) override;
    void onEnter() override;
    void completedAnimationSequenceNamed(const char* name) override;
    void morvathMixCallback();
    void buttonCallback(engine::Ref* /*sender*/, unsigned /*event*/) {}
};
