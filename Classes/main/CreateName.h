#pragma once
// The naming panel (layout "CreateRole"): the player types the role's name or
// takes one the gateway suggests, and sends it. First naming (the default)
// has no close button and tells the scripts through game event 14 when the
// server accepts; rename mode (the rename item) shows the current name and a
// close button, sends massive::ChangeRoleName and reports acceptance with the
// error-code toast 18006. The panel tests only: not empty, letters and digits
// among the ASCII bytes, at most 7 characters; the server judges the rest.
#include <cstdint>
#include <string>

#include "CCBIPanel.h"
#include "NullCmd.h"
#include "PanelBinding.h"
#include "engine/ui/EditBox.h"

namespace engine {
class LabelTTF;
class Sprite;
class ControlButton;
}  // namespace engine

namespace Cmd {
#pragma pack(push, 1)
// 2160: asks the gateway for a random name.
struct stGetRandomName : CmdBase<112, 8> {};
// 2162: the chosen name, at most 32 bytes, the rest zero (a 32-byte name has
// no terminator).
struct stChangeName : CmdBase<114, 8> {
    char name[32];
};
#pragma pack(pop)
static_assert(stGetRandomName::ID == 2160 && sizeof(stGetRandomName) == 10, "2160 layout");
static_assert(stChangeName::ID == 2162 && sizeof(stChangeName) == 42, "2162 layout");
}  // namespace Cmd

class CreateName;

// The edit box's delegate: forwards to the open naming panel, if any.
class CreateNameEditEventDelegate : public engine::EditBoxDelegate {
  public:
    void editBoxEditingDidBegin(engine::EditBox* box) override;
    void editBoxEditingDidEnd(engine::EditBox* box) override;
    void editBoxReturn(engine::EditBox* box) override;
};

class CreateName : public CCBIPanel {
    ZOV_PANEL(CreateName, CCBIPanel)

  public:
    static constexpr int kMaxChars = 7;
    static constexpr float kCloseDelay = 0.01f;

    CreateName();
    ~CreateName() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                   engine::Node* node) override;
    // "buttonCallback" and "clickClose".
    engine::ControlHandler onResolveCCBCCControlSelector(engine::Ref* target,
                                                         const std::string& selectorName) override;
    void onEnter() override;
    // The first refresh builds the 270 x 43 box and asks for a random name;
    // every refresh hides the error hints and shows the length hint.
    void refreshView() override;

    void buttonCallback(engine::Ref* sender, unsigned event);
    // 101 asks for a random name, 102 tests and sends the box's name.
    void buttonCallback(int tag);
    void clickClose(engine::Ref* sender, unsigned event);

    // A suggested name (2161); in rename mode the first one is dropped.
    void randomName(const char* name);
    // The server's answer (2163): 1 accepted; 2, 3 toasts 18003, 18004;
    // 4 "含有非法字符"; any other "未知错误%d".
    void checkBack(int result);
    // The player's current name into the box when it has under 8 characters.
    void updateMyName();

    virtual bool getIsChangeName() const { return _isChangeName; }
    virtual void setIsChangeName(bool rename) { _isChangeName = rename; }

    // Characters of the zero-terminated UTF-8 text; a stray continuation byte
    // counts nothing.
    static int GetUtf8StrLen(const char* text);
    // True when every ASCII byte is a letter or a digit.
    static bool checkName(std::string name);

    void editBoxEditingDidBegin(engine::EditBox* box);
    // The return key: ends editing and, after an accepted name, closes soon.
    void editBoxEditingDidReturn(engine::EditBox* box);
    void delayCloseLayer();

    engine::EditBox* getEditBox() const { return _editBox; }
    // The box's text (empty before the box exists).
    std::string getEditName() const;
    bool isAccepted() const { return _closePending; }
    bool isEditing() const { return _editing; }
    // The layout's node bound to that member name, or null.
    engine::Node* getMember(const std::string& name) const { return _members.find(name); }

  private:
    void sendRandomNameRequest();
    void reportSuccess();
    void hideHints();

    engine::LabelTTF* _nameUsed = nullptr;       // retained
    engine::LabelTTF* _nameError = nullptr;      // retained
    engine::Node* _txtBox = nullptr;             // retained
    engine::Sprite* _error = nullptr;            // retained
    engine::EditBox* _editBox = nullptr;         // retained
    engine::LabelTTF* _lengthTips = nullptr;     // retained
    engine::ControlButton* _closeBtn = nullptr;  // retained
    bool _editing = false;
    bool _closePending = false;
    bool _isChangeName = false;
    bool _skipFirstRandomName = true;
    CreateNameEditEventDelegate* _delegate = nullptr;  // owned
    ui::PanelBinding _members;
};
