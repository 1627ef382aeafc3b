#pragma once
// The residence's text pop-up (layout "CityGuanDiTxT"): the unlock text, the
// houses' text and the unlocked features' text of the city_main row its cell
// type names (a row it lacks shows the table's empty default row); its
// button with tag 1 closes it at once. Main thread only.
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class LabelTTF;
}

class CityGuanDiTxT : public CCBIPanel {
    ZOV_PANEL(CityGuanDiTxT, CCBIPanel)

  public:
    static constexpr int kCloseTag = 1;

    CityGuanDiTxT();

    void onEnter() override;
    void onExit() override;
    void refreshView() override;
    virtual int32_t getCellType() const { return _cellType; }
    virtual void setCellType(int32_t type) { _cellType = type; }
    void buttonCallback(engine::Ref* sender, unsigned event);

    engine::Node* getMember(const std::string& name) const { return _members.find(name); }
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

  private:
    int32_t _cellType = 0;
    engine::LabelTTF* _unlockLabel = nullptr;     // retained
    engine::LabelTTF* _minJuLabel = nullptr;      // retained
    engine::LabelTTF* _unlockSysLabel = nullptr;  // retained
    ui::PanelBinding _members;
};
