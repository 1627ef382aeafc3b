#pragma once
// Gift-code redemption: the reward hall's page RewardCode ("RewardCode") and
// the settings' popup HintEnterCode ("HintEnterCode") each frame an edit box
// in "m_pCodeSp"; tag 1 sends the text exactly as typed in
// massive::UseActivationCode (an empty text sends nothing), tag 2 takes the
// page or popup away, and the popup also goes after each submit. The server's
// answer (notice type 5) opens HintEnterCodeOk ("HintEnterCodeOk") with its
// text. Nothing is remembered between codes.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"

namespace engine {
class EditBox;
}

// What the two entry panels share: the edit box and the buttons.
class GiftCodeEntry : public CCBIPanel {
  public:
    static constexpr int kSubmitTag = 1;
    static constexpr int kCloseTag = 2;
    static constexpr float kBoxHeight = 60.0f;
    static constexpr float kFontSize = 22.0f;
    static constexpr const char* kBackground = "images/empty.png";

    GiftCodeEntry();
    ~GiftCodeEntry() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onCreate() override;
    void buttonCallback(engine::Ref* sender, unsigned event);

    engine::EditBox* getEditBox() const { return _editBox; }
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  protected:
    // Sends the text unless it is empty; true when sent.
    bool submit();
    // The box's own settings beyond the shared ones.
    virtual void shapeBox(engine::EditBox* box) = 0;
    virtual void afterSubmit() {}

  private:
    engine::Node* _codeSp = nullptr;
    engine::EditBox* _editBox = nullptr;  // retained, made in onCreate
    ui::PanelBinding _members;
};
