/*
 * Edits the guild notice in a text box laid over the layout's background sprite. The first entry
 * builds the box and later ones reuse it, each time refilled from LegionData. Button tags lead to
 * publish() or to closing; publish() runs the character filter, then the length check, and only
 * then sends and pops the panel. The box reports back through its delegate, which is this panel,
 * so the destructor has to detach it.
 */
#include "ArmyNoticeUi.h"

#include "CmdHandler.h"
#include "GuiManager.h"
#include "GuildUi.h"
#include "LegionData.h"
#include "MyEditBox.h"
#include "SceneMainCharacter.h"
#include "engine/sprites/Scale9Sprite.h"
#include "union.pb.h"

namespace {
const engine::Color3B kShownColour(202, 194, 178);
const engine::Color3B kTypingColour(0, 0, 0);
}  // namespace

ArmyNoticeUi::ArmyNoticeUi() : _members{"armynoticeui", {ZOV_MEMBER("_editboxbg", _editboxbg)}} {}

ArmyNoticeUi::~ArmyNoticeUi() {
    if (_editBox != nullptr) {
        // The box points back at this panel without owning it, so the link is cut before the
        // reference is given up, in case something else still holds the box.
        _editBox->setDelegate(nullptr);
    }
    ui::releaseRetained(_editBox);
}

bool ArmyNoticeUi::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                             engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler ArmyNoticeUi::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                   const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &ArmyNoticeUi::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void ArmyNoticeUi::onCreate() {
    CCBIPanel::onCreate();
    setEventLockMode(EVENT_LOCK_ALL);
}

void ArmyNoticeUi::onEnter() {
    CCBIPanel::onEnter();
    if (_editBox == nullptr) {
        // Without the background sprite the box gets a zero size and keeps its default position.
        const engine::Size size = _editboxbg != nullptr ? _editboxbg->getContentSize() : engine::Size();
        _editBox = MyEditBox::create(size, engine::Scale9Sprite::create("images/empty.png"));
        if (_editBox == nullptr) {
            return;
        }
        _editBox->retain();
        if (_editboxbg != nullptr) {
            _editBox->setPosition(_editboxbg->getPosition());
        }
        _editBox->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
        _editBox->setFontColor(kShownColour);
        _editBox->setFont("HYb9gj.ttf", 24.0f);
        _editBox->setReturnType(engine::EditBox::ReturnType::GO);
        _editBox->setDelegate(this);
        addChild(_editBox);
    }
    // Text typed and not published is not kept.
    _editBox->setText(getLegionData()->getArmyInfo().union_notice());
    // Comes after setText so that editing starts from the stored notice.
    _editBox->touchDownAction();
}

void ArmyNoticeUi::onExit() {
    setEventLockMode(EVENT_LOCK_NORMAL);
    CCBIPanel::onExit();
}

bool ArmyNoticeUi::ccTouchBegan(engine::Touch* /*touch*/) {
    return true;
}

void ArmyNoticeUi::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    // A sender that is null or not a node gives tag 0, which matches neither button.
    const int tag = button != nullptr ? button->getTag() : 0;
    if (tag == kPublishTag) {
        publish();
    } else if (tag == kCloseTag) {
        GuiManager::instance()->popPanel();
    }
}

void ArmyNoticeUi::publish() {
    const std::string notice = _editBox != nullptr ? _editBox->getText() : std::string();
    // Only an empty result refuses the notice; the filter's output is otherwise dropped and the
    // typed text is sent.
    if (SceneMainCharacter::instance()->AfilterString(notice).empty()) {
        guild::toast("输入存在非法字符");
        return;
    }
    // The limit itself passes: 50 characters are sent, 51 are refused.
    if (guild::GetUtf8StrLen(notice.c_str()) > kMaxCharacters) {
        guild::toast("公告长度不能超过50个字哦");
        return;
    }
    Union::union_publish request;
    request.set_content(notice);
    CmdHandler::instance()->send_protomsg(request);
    GuiManager::instance()->popPanel();
}

void ArmyNoticeUi::editBoxEditingDidBegin(engine::EditBox* box) {
    box->setFontColor(kTypingColour);
}

// Ending the input sends nothing; publishing takes the button.
void ArmyNoticeUi::editBoxReturn(engine::EditBox* /*box*/) {}
