#pragma once
// The tip of a feature the server forbids for a time, shown on the top UI
// layer. Least form: the text, end time and type it is handed; its countdown
// grows with the feature forbids.
#include <cstdint>
#include <string>

#include "CCBIPanel.h"

class taskControlTipView : public CCBIPanel {
    ZOV_PANEL(taskControlTipView, CCBIPanel)

  public:
    virtual void setTips(const std::string& /*tips*/, uint64_t /*endTime*/, int /*type*/) {}
};
