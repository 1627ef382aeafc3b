#pragma once

#include <string>

#include "GachaHint.h"

// The gem-shortage popup keeps the panel it was opened from, for the
// top-up panel's way back.
class gachaHintCash : public GachaHint {
    ZOV_PANEL(gachaHintCash, GachaHint)

  public:
    static constexpr int kTopUpTag = 7;
    void setFromPanel(const std::string& name) { _fromPanel = name; }
    const std::string& getFromPanel() const { return _fromPanel; }

  protected:
    void pressed(int tag) override;

  private:
    std::string _fromPanel;
};
