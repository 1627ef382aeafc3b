#pragma once
// The prompt before a reset ("RedReflashTips"): tag 1 sends the reset, 2
// cancels; input outside it is locked while it is shown.
#include <string>

#include "CCBIPanel.h"

class RedRefreshTipLayer : public CCBIPanel {
    ZOV_PANEL(RedRefreshTipLayer, CCBIPanel)

  public:
    // Shows the prompt on the top UI layer, once.
    static void showRedRefreshTipLayer();
    using engine::NodeLoaderListener::onNodeLoaded;
    virtual void onNodeLoaded() {}

    void _buttonCallBack(engine::Ref* sender, unsigned event);
    void pressButton(int tag);
    void onEnter() override;
    void onExit() override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
};
