#pragma once
// The account-mismatch panel: the platform reports an account other than the
// one logged in; its confirm returns to the login screen and logs in again,
// any other button only closes it.
#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class LabelTTF;
}

class AccountDiff : public CCBIPanel {
    ZOV_PANEL(AccountDiff, CCBIPanel)

  public:
    // Lists the layout members (where their types are whole).
    AccountDiff();
    static constexpr int kConfirmTag = 1;

    // Accepted for the callers' sake; the panel does not use it.
    void setPlatform(int /*platform*/) {}
    void buttonCallback(engine::Ref* sender, unsigned event);
    engine::LabelTTF* getAlertLabel() const { return _alertLabel; }

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

  private:
    engine::LabelTTF* _alertLabel = nullptr;  // retained
    ui::PanelBinding _members;                // the layout members above, by name
};
