#pragma once
// The purchase-limit popup ("FreqBuyTips"): offers the VIP page (tag 1) or
// closes (tag 3). No screen opens it; it is reached by its registry name.
#include <cstdint>
#include <string>

#include "CCBIPanel.h"

class FreqBuyTips : public CCBIPanel {
    ZOV_PANEL(FreqBuyTips, CCBIPanel)

  public:
    void setPassId(uint32_t stage) { _passId = stage; }
    uint32_t getPassId() const { return _passId; }
    void setFromPanel(const std::string& name) { _fromPanel = name; }
    const std::string& getFromPanel() const { return _fromPanel; }

    void buttonCallback(engine::Ref* sender, unsigned event);
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

  private:
    uint32_t _passId = 0;
    std::string _fromPanel;
};
