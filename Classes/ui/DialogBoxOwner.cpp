/*
 * Ties an owner object to one dialog and undoes the tie when either the dialog is replaced or the
 * owner ends. Both cases run through setdialogBox, while init finds or builds the dialog, wires it
 * and caches its buttons.
 */
#include "DialogBoxOwner.h"

#include "DialogBox.h"
#include "PanelBinding.h"
#include "ZovGuiManager.h"
#include "engine/director/Director.h"
#include "engine/ui/ControlButton.h"

DialogBoxOwner::~DialogBoxOwner() {
    // In a destructor this call runs this class's setter, even if a subclass overrides it.
    setdialogBox(nullptr);
}

void DialogBoxOwner::setdialogBox(DialogBox* dialog) {
    // A dialog already taken over by another owner keeps that owner.
    if (_dialogBox != nullptr && _dialogBox != dialog && _dialogBox->getowner() == this) {
        _dialogBox->setowner(nullptr);
    }
    ui::setRetained(_dialogBox, dialog);
    if (dialog == nullptr) {
        // The cached buttons are not retained, so they must not outlast the dialog.
        _firstBtn = nullptr;
        _secondBtn = nullptr;
    }
}

bool DialogBoxOwner::init() {
    ZovGuiManager* registry = ZovGuiManager::registry();
    DialogBox* dialog = ZovGuiManager::getPanel<DialogBox>();
    if (dialog == nullptr && registry != nullptr) {
        dialog = dynamic_cast<DialogBox*>(registry->createPanel(DialogBox::msClassTypeName));
    }
    if (dialog == nullptr) {
        return false;
    }
    setdialogBox(dialog);
    dialog->initButtonListener();
    dialog->setowner(this);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // With a visible area of 960 x 640 this gives x = 480 - 270 = 210 and y = about 213.
    dialog->setPosition(visible.width / 2.0f - 270.0f, visible.height / 3.0f);
    _firstBtn = dialog->getp_firstBtn();
    _secondBtn = dialog->getp_secondBtn();
    return true;
}

void DialogBoxOwner::setContent(const std::string& text, int index) {
    engine::ControlButton* button = index == 1 ? _firstBtn : index == 2 ? _secondBtn : nullptr;
    if (button != nullptr) {
        // The normal title: the label shows it and keeps it through a relayout.
        button->setTitleForState(text, engine::Control::STATE_NORMAL);
    }
}
