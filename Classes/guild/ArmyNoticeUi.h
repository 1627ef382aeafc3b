#pragma once
// The guild notice editor: each entry fills its box with the stored notice
// and opens the keyboard; publishing sends the notice as typed when the GBK
// filter keeps it and it holds at most 50 characters, then closes. A refused
// notice stays as typed, with its toast. It claims every touch that begins on
// it; built with its event lock taking every touch, back to normal when it
// leaves the screen.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"
#include "engine/ui/EditBox.h"

namespace engine {
class Scale9Sprite;
}
class MyEditBox;

class ArmyNoticeUi : public CCBIPanel, public engine::EditBoxDelegate {
    ZOV_PANEL(ArmyNoticeUi, CCBIPanel)

  public:
    static constexpr int kPublishTag = 1;
    static constexpr int kCloseTag = -1;
    static constexpr int kMaxCharacters = 50;

    ArmyNoticeUi();
    ~ArmyNoticeUi() override;
    void onCreate() override;
    // The box made once, filled with the stored notice, the keyboard opened.
    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(engine::Touch* touch) override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    // "buttonCallback": publish (tag 1) or close (-1).
    void buttonCallback(engine::Ref* sender, unsigned event);
    void publish();

    void editBoxEditingDidBegin(engine::EditBox* box) override;
    void editBoxReturn(engine::EditBox* box) override;

    MyEditBox* getEditBox() const { return _editBox; }

  private:
    MyEditBox* _editBox = nullptr;  // a child, retained
    engine::Scale9Sprite* _editboxbg = nullptr;
    ui::PanelBinding _members;  // _editboxbg, by name
};
