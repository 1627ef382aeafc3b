#pragma once
// The battle's leave question: pushed onto the panel stack by the battle
// menu's exit button, it names the chapter and the stage, warns that leaving
// counts as a defeat in the modes where it does, and on confirm reports the
// early exit and leaves the battle view.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class LabelTTF;
}

class QuitTipLayer : public CCBIPanel {
    ZOV_PANEL(QuitTipLayer, CCBIPanel)

  public:
    // Lists the layout members (where their types are whole).
    QuitTipLayer();
    static constexpr int kConfirmTag = 1;
    static constexpr int kCancelTag = 2;
    static constexpr const char* kDefeatWarning = "退出战斗即视为战败，\n确定要这么做么？";

    void onEnter() override;
    // The names and the warning of the running battle; nothing without one.
    void updateTip();
    void buttonCallBack(engine::Ref* sender, unsigned event);
    // Touches that begin on the dialog are always its own.
    bool ccTouchBegan(engine::Touch* touch) override;

    engine::LabelTTF* getTitleLabel() const { return _title_tip_label; }
    engine::LabelTTF* getCopyNameLabel() const { return _copy_name_label; }
    engine::LabelTTF* getInfoLabel() const { return _info_; }

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;

  private:
    engine::LabelTTF* _title_tip_label = nullptr;  // retained
    engine::LabelTTF* _copy_name_label = nullptr;  // retained
    engine::LabelTTF* _info_ = nullptr;            // retained
    ui::PanelBinding _members;                     // the layout members above, by name
};
