#pragma once
// What drives a DialogBox: a concrete owner says what each of its two
// buttons does. `init` takes the open dialog (or builds one), keeps it and
// makes this its owner; the owner's end lets the dialog go and leaves it
// ownerless, so a later press calls nothing.
#include <string>

class DialogBox;
namespace engine {
class ControlButton;
}

class DialogBoxOwner {
  public:
    DialogBoxOwner() = default;
    virtual ~DialogBoxOwner();
    DialogBoxOwner(const DialogBoxOwner&) = delete;
    DialogBoxOwner& operator=(const DialogBoxOwner&) = delete;

    virtual void firstBtnHandler() = 0;
    virtual void secondBtnHandler() = 0;
    virtual DialogBox* getdialogBox() const { return _dialogBox; }
    // Kept retained.
    virtual void setdialogBox(DialogBox* dialog);

    // The registry's open "DialogBox", else a new one; wired to this owner
    // and placed at (half the visible width - 270, a third of its height).
    // False when no dialog can be built.
    bool init();
    // Titles the first (1) or second (2) button.
    void setContent(const std::string& text, int index);

    engine::ControlButton* getFirstBtn() const { return _firstBtn; }
    engine::ControlButton* getSecondBtn() const { return _secondBtn; }

  private:
    DialogBox* _dialogBox = nullptr;             // retained
    engine::ControlButton* _firstBtn = nullptr;  // the dialog's, cached
    engine::ControlButton* _secondBtn = nullptr;
};
