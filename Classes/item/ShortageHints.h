#pragma once
// The four fixed notices that a currency is short, each from its own layout
// ("HintGold", "HintJiangZhang", "HintWuHun", "HintZhiYan"): "clickSure"
// removes the notice. The PvP shop's buy dialog opens the last three. Main
// thread.
#include <string>

#include "CCBIPanel.h"

class ShortageHint : public CCBIPanel {
  public:
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onEnter() override;
    void refreshView() override {}
    void clickSure();

  private:
    void clickSure(engine::Ref* /*sender*/, unsigned /*event*/) { clickSure(); }
};

#define ZOV_SHORTAGE_HINT(Class)        \
    class Class : public ShortageHint { \
        ZOV_PANEL(Class, ShortageHint)  \
    };
ZOV_SHORTAGE_HINT(HintGold)
ZOV_SHORTAGE_HINT(HintJiangZhang)
ZOV_SHORTAGE_HINT(HintWuHun)
ZOV_SHORTAGE_HINT(HintZhiYan)
#undef ZOV_SHORTAGE_HINT
