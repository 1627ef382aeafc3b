/*
 * Declares a popup with one bound label and one button handler. The layout has to be bound before
 * setTipsString is called, because the text goes straight to the label and no copy is kept here
 * for a later draw.
 */
#pragma once
// The server's answer to a gift code ("HintEnterCodeOk", notice type 5).
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

class HintEnterCodeOk : public CCBIPanel {
    ZOV_PANEL(HintEnterCodeOk, CCBIPanel)

  public:
    static constexpr int kCloseTag = 1;

    HintEnterCodeOk();
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    // The server's text, shown unchanged.
    void setTipsString(const char* text);
    void buttonCallback(engine::Ref* sender, unsigned event);
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    engine::Node* _tipsLabel = nullptr;
    ui::PanelBinding _members;
};
