#pragma once
// A second line-up control panel: its layout's bond labels ("normalBattleLabel",
// "jiaChengLabel", "jibanLable0" to "jibanLable4") are bound and left as the
// layout gives them; its button handler ("buttonCallback") and its refresh do
// nothing. It has no node loader and no registry row, and no screen creates
// it. Main thread only.
#include <array>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

class OrgTeamsControl : public CCBIPanel {
  public:
    static constexpr const char* msClassTypeName = "OrgTeamsControl";
    static constexpr int kBondLabels = 5;

    std::string getTypeName() const override { return msClassTypeName; }
    bool _isKindOf(const std::string& typeName) const override {
        return typeName == msClassTypeName || CCBIPanel::_isKindOf(typeName);
    }
    ZOV_CREATE(OrgTeamsControl)

    OrgTeamsControl();
    ~OrgTeamsControl() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void refreshView() override {}
    void buttonCallback(engine::Ref* /*sender*/, unsigned /*event*/) {}

    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    engine::Node* normalBattleLabel = nullptr;
    engine::Node* jiaChengLabel = nullptr;
    std::array<engine::Node*, kBondLabels> jibanLables{};
    ui::PanelBinding _members;
};
