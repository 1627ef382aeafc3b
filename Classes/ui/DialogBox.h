#pragma once
// A generic two-button dialog ("DialogBox"): its buttons report, on touch
// down, to the DialogBoxOwner that drives it; the owner also titles them.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

class DialogBoxOwner;
namespace engine {
class ControlButton;
class LabelTTF;
}  // namespace engine

class DialogBox : public CCBIPanel {
    ZOV_PANEL(DialogBox, CCBIPanel)

  public:
    DialogBox();

    virtual engine::ControlButton* getp_firstBtn() const { return _p_firstBtn; }
    virtual void setp_firstBtn(engine::ControlButton* button);
    virtual engine::ControlButton* getp_secondBtn() const { return _p_secondBtn; }
    virtual void setp_secondBtn(engine::ControlButton* button);
    virtual engine::LabelTTF* getattention() const { return _attention; }
    virtual void setattention(engine::LabelTTF* label);
    // Not retained: the owner clears itself here when it goes.
    virtual DialogBoxOwner* getowner() const { return _owner; }
    virtual void setowner(DialogBoxOwner* owner) { _owner = owner; }

    // The first button calls pressFirstBtn and the second pressSecondBtn, on
    // touch down (once each, however often this is called).
    void initButtonListener();
    // The owner's first and second handler; nothing without an owner.
    void pressFirstBtn(engine::Ref* sender, unsigned event);
    void pressSecondBtn(engine::Ref* sender, unsigned event);

    void onEnter() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;

  private:
    engine::ControlButton* _p_firstBtn = nullptr;   // retained
    engine::ControlButton* _p_secondBtn = nullptr;  // retained
    engine::LabelTTF* _attention = nullptr;         // retained
    DialogBoxOwner* _owner = nullptr;
    ui::PanelBinding _members;
};
