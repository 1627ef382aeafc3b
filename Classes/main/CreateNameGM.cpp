/*
 * Binds the layout's text node and button selector to the panel, puts an edit box inside that node
 * on entry, and hands the typed text to the main services when a tagged button is pressed. The
 * layout's members must be assigned before onEnter, because refreshView builds the box once and
 * parents it to the bound node only at that moment. Both button tags end in checkBack, which
 * removes the panel.
 */
#include "CreateNameGM.h"

#include "MainServices.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/ui/UiHandlers.h"

CreateNameGM::CreateNameGM() : _members{"CreateNameGM.cpp", {ZOV_MEMBER("_txt_box_", _txtBox)}} {}

// The panel is the box's delegate, and the box can outlive it through another reference, so the
// delegate is cleared before the retained reference is given up.
CreateNameGM::~CreateNameGM() {
    if (_editBox != nullptr) {
        _editBox->setDelegate(nullptr);
    }
    ui::releaseRetained(_editBox);
}

bool CreateNameGM::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                             engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler CreateNameGM::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                   const std::string& selectorName) {
    using Button = void (CreateNameGM::*)(engine::Ref*, unsigned);
    // buttonCallback is overloaded, so the cast to Button picks the form that takes a sender and
    // an event.
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, static_cast<Button>(&CreateNameGM::buttonCallback));
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void CreateNameGM::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
}

void CreateNameGM::refreshView() {
    // One box, however often the panel enters: a second would hide the first.
    if (_editBox == nullptr) {
        engine::Scale9Sprite* background = engine::Scale9Sprite::create("images/empty.png");
        engine::EditBox* box = engine::EditBox::create(engine::Size(270.0f, 43.0f), background);
        box->setDelegate(this);
        box->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
        box->setFontColor(engine::Color3B(69, 36, 12));
        if (_txtBox != nullptr) {
            _txtBox->addChild(box);
        }
        ui::setRetained(_editBox, box);
    }
    // Runs on every entry, so text left in the box from an earlier one is replaced by the cached
    // account.
    _editBox->setText(mainscreen::mainServices().cachedAccount());
}

void CreateNameGM::buttonCallback(engine::Ref* sender, unsigned) {
    if (auto* node = dynamic_cast<engine::Node*>(sender)) {
        buttonCallback(node->getTag());
    }
}

void CreateNameGM::buttonCallback(int tag) {
    if (tag == 102) {
        checkBack(1);
    } else if (tag == 103) {
        checkBack(2);
    }
}

// Any other mode leaves the stored login mode as it was, but still stores the account and closes.
void CreateNameGM::checkBack(int mode) {
    if (mode == 1 || mode == 2) {
        mainscreen::mainServices().setTestLoginMode(mode);
    }
    mainscreen::mainServices().storeTestAccount(_editBox != nullptr ? _editBox->getText() : std::string());
    // Removal comes last: it may drop the last reference to the panel, so no member may be used
    // after it.
    removeFromParentAndCleanup(true);
}

engine::EditBox* CreateNameGM::createEditBox(const std::string& image, float width, float height) {
    engine::Scale9Sprite* background = engine::Scale9Sprite::create(image);
    if (background == nullptr) {
        return nullptr;
    }
    return engine::EditBox::create(engine::Size(width, height), background);
}
