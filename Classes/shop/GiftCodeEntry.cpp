#include "GiftCodeEntry.h"

#include "CmdHandler.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/UiHandlers.h"
#include "massive.pb.h"

namespace {

int tagOf(engine::Ref* sender) {
    const auto* node = dynamic_cast<engine::Node*>(sender);
    return node != nullptr ? node->getTag() : -1;
}

}  // namespace

GiftCodeEntry::GiftCodeEntry()
    : _members{"GiftCodeEntry.cpp",
               {
                   ZOV_MEMBER("m_pCodeSp", _codeSp),
               }} {}

GiftCodeEntry::~GiftCodeEntry() {
    ui::releaseRetained(_editBox);
}

bool GiftCodeEntry::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                              engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler GiftCodeEntry::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                    const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &GiftCodeEntry::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void GiftCodeEntry::onCreate() {
    CCBIPanel::onCreate();
    if (_codeSp == nullptr || _editBox != nullptr) {
        return;
    }
    engine::Scale9Sprite* background = engine::Scale9Sprite::create(kBackground);
    engine::EditBox* box =
        engine::EditBox::create(engine::Size(_codeSp->getContentSize().width, kBoxHeight), background);
    if (box == nullptr) {
        return;
    }
    box->setFont(box->getFontName(), kFontSize);
    box->setFontColor(engine::Color3B(0, 0, 0));
    box->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    shapeBox(box);
    _codeSp->addChild(box);
    ui::setRetained(_editBox, box);
}

bool GiftCodeEntry::submit() {
    if (_editBox == nullptr || _editBox->getText().empty()) {
        return false;
    }
    // The code goes as typed: blanks and case are the server's to judge.
    massive::UseActivationCode request;
    request.set_codecs(_editBox->getText());
    CmdHandler::instance()->send_protomsg(request);
    return true;
}

void GiftCodeEntry::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    switch (tagOf(sender)) {
        case kSubmitTag:
            submit();
            afterSubmit();
            break;
        case kCloseTag:
            removeFromParent();
            break;
        default:
            break;
    }
}
