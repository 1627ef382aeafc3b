#pragma once
// The bag expansion dialog (layout "kuochong"): buys card capacity with gold.
// The server decides the price and the slots; the client asks (2007, with
// the wait overlay) only when the player holds at least 20 gold, and offers
// the top-up pop-up otherwise.
#include "CCBIPanel.h"

class PurchaseBag : public CCBIPanel {
    ZOV_PANEL(PurchaseBag, CCBIPanel)

  public:
    static constexpr unsigned kLockedMode = 32;
    static constexpr uint32_t kLeastGold = 20;

    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onEnter() override;
    void refreshView() override;

    void clickSure(engine::Ref* sender, unsigned event);
    void clickCancel(engine::Ref* sender, unsigned event);
    void clickCloseBtn(engine::Ref* sender, unsigned event);
};
