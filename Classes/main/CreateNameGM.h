#pragma once
// A developer's panel ("CreateRoleGM") for logging in with a typed account
// name instead of a platform account: button 102 chooses the test-login mode
// 1, button 103 the mode 2; either stores the name as the cached login data
// (through the shell) and closes the panel. Nothing in the game opens it;
// scripts may, by its name.
#include <string>

#include "CCBIPanel.h"
#include "PanelBinding.h"
#include "engine/ui/EditBox.h"

class CreateNameGM : public CCBIPanel, public engine::EditBoxDelegate {
    ZOV_PANEL(CreateNameGM, CCBIPanel)

  public:
    CreateNameGM();
    ~CreateNameGM() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    // "buttonCallback".
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onEnter() override;
    // The account box (made on the first entry, in "_txt_box_") shows the
    // cached account name.
    void refreshView() override;
    void buttonCallback(engine::Ref* sender, unsigned event);
    void buttonCallback(int tag);
    // Mode 1 or 2 is stored; the box's name becomes the cached login data;
    // the panel leaves its parent.
    void checkBack(int mode);
    // An edit box of that size on a nine-slice sprite of the image; null when
    // the image cannot be loaded.
    static engine::EditBox* createEditBox(const std::string& image, float width, float height);

    // The edit box's notifications change nothing.
    void editBoxReturn(engine::EditBox*) override {}

    engine::EditBox* getEditBox() const { return _editBox; }

  private:
    engine::Node* _txtBox = nullptr;      // retained
    engine::EditBox* _editBox = nullptr;  // retained
    ui::PanelBinding _members;
};
