/*
 * Fills one row of the mail list and keeps it correct when the row is reused for another mail. The
 * texts and the unread mark come from the caller, while the attachment state is looked up in
 * MailManager by the row's id. So setId has to run before updateCentent.
 */
#include "MailCell.h"

#include "HeroHeader.h"
#include "MailManager.h"
#include "ZovGuiManager.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/Sprite.h"

namespace {

constexpr int kNewMailZ = 300;
constexpr int kNoItemZ = 200;
constexpr int kHeaderZ = 201;
constexpr int kGainedZ = 202;

void setShown(engine::Node* node, bool shown) {
    if (node != nullptr) {
        node->setVisible(shown);
    }
}

void setText(engine::LabelTTF* label, const std::string& text) {
    if (label != nullptr) {
        label->setString(text);
    }
}

void setZ(engine::Node* node, int z) {
    if (node != nullptr) {
        node->setZOrder(z);
    }
}

}  // namespace

MailCell::MailCell()
    : _members{"MailCell.cpp",
               {
                   ZOV_MEMBER("mailTitle", _mailTitle),
                   ZOV_MEMBER("mailContent", _mailContent),
                   ZOV_MEMBER("mailTime", _mailTime),
                   ZOV_MEMBER("isNewMail", _isNewMail),
                   ZOV_MEMBER("itemIcon", _itemIcon),
                   ZOV_MEMBER("hasNoItem", _hasNoItem),
                   ZOV_MEMBER("hasGained", _hasGained),
               }} {}

MailCell::~MailCell() {
    ui::releaseRetained(_attachmentHeader);
}

void MailCell::updateCentent(const std::string& title, const std::string& text, const std::string& time,
                             bool isNew) {
    setShown(_isNewMail, isNew);
    setText(_mailTitle, title);
    setText(_mailContent, text);
    setText(_mailTime, time);
    const MailData* mail = MailManager::instance()->getMailById(getId());
    // The texts are already replaced here; without a stored mail the stacking and attachment marks
    // stay as they were.
    if (mail == nullptr) {
        return;
    }
    // Among siblings the no-item mark (200) lies under the header (201), the collected mark (202)
    // over it, and the unread mark (300) on top.
    setZ(_isNewMail, kNewMailZ);
    setZ(_hasNoItem, kNoItemZ);
    setZ(_hasGained, kGainedZ);
    const bool attached = !mail->getItemIds().empty();
    setShown(_hasNoItem, !attached);
    if (attached) {
        // The header is built on the first mail with an attachment and then reused. It takes the
        // icon's position and parent, so it is skipped while the icon is unbound or detached.
        if (_attachmentHeader == nullptr && _itemIcon != nullptr && _itemIcon->getParent() != nullptr) {
            if (HeroHeader* header = ZovGuiManager::createPanelOnly<HeroHeader>()) {
                header->setPosition(_itemIcon->getPosition());
                _itemIcon->getParent()->addChild(header, kHeaderZ);
                ui::setRetained(_attachmentHeader, header);
            }
        }
        if (_attachmentHeader != nullptr) {
            _attachmentHeader->setVisible(true);
            // Only the first attachment shows in a row.
            _attachmentHeader->loadDaoJuWithId(mail->getItemIds()[0],
                                               static_cast<int>(mail->getItemNums()[0]), true);
            _attachmentHeader->setButtonEnable(false);
        }
    } else if (_attachmentHeader != nullptr) {
        // A recycled row may still carry the header of an earlier mail that had an attachment.
        _attachmentHeader->setVisible(false);
    }
    setShown(_hasGained, mail->getHasGainItem());
}

bool MailCell::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                         engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}
