/*
 * Shows one mail for reading and lets the player collect its attachments. initMailContent fills
 * the bound nodes and builds the attachment headers; while on screen, the panel follows the
 * store's mailChanged signal to keep the collect button current. Both buttons leave through close,
 * which takes the panel off the screen and reloads the open mail list, and clickSure then sends
 * the collect request.
 */
#include "MailContent.h"

#include "CmdHandler.h"
#include "HeroHeader.h"
#include "MailCmds.h"
#include "MailManager.h"
#include "MailPanel.h"
#include "ZovGuiManager.h"
#include "engine/labels/LabelTTF.h"
#include "engine/nodes/Layer.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ControlButton.h"

namespace {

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

}  // namespace

// The layout numbers its icon places from 1 and the array from 0, so iconQuality1 lands in
// _iconQuality[0].
MailContent::MailContent()
    : _members{"MailContent.cpp",
               {
                   ZOV_MEMBER("mailTitle", _mailTitle),
                   ZOV_MEMBER("mailWriting", _mailWriting),
                   ZOV_MEMBER("gainItemBtn", _gainItemBtn),
                   ZOV_MEMBER("iconQuality1", _iconQuality[0]),
                   ZOV_MEMBER("iconQuality2", _iconQuality[1]),
                   ZOV_MEMBER("iconQuality3", _iconQuality[2]),
                   ZOV_MEMBER("iconQuality4", _iconQuality[3]),
                   ZOV_MEMBER("gainWriting", _gainWriting),
                   ZOV_MEMBER("extraLayer", _extraLayer),
               }} {}

MailContent::~MailContent() {
    for (HeroHeader*& header : _headers) {
        ui::releaseRetained(header);
    }
}

void MailContent::onEnter() {
    CCBIPanel::onEnter();
    // Only its own mail: another mail's attachments say nothing of this one's.
    _mailChanged = MailManager::signals().mailChanged.connect([this](uint32_t id) {
        if (id != getMailId()) {
            return;
        }
        // The signal carries just the id. The store updates the mail before it emits, so the state
        // read here is the new one.
        if (const MailData* mail = MailManager::instance()->getMailById(id)) {
            updateGainItemBtn(mail->getHasGainItem());
        }
    });
    refreshView();
}

void MailContent::onExit() {
    // The handler captures this, so it must not stay connected once the panel has left the screen.
    // The next onEnter connects it again.
    _mailChanged.disconnect();
    CCBIPanel::onExit();
}

void MailContent::refreshView() {
    setEventLockMode(EVENT_LOCK_ALL);
}

void MailContent::initMailContent(uint32_t id, const std::string& title, const std::string& text,
                                  const std::vector<uint32_t>& itemIds, const std::vector<uint32_t>& itemNums,
                                  bool collected, bool hasAttachment) {
    setMailId(id);
    setText(_mailTitle, title);
    setText(_mailWriting, text);
    for (size_t i = 0; i < kShownAttachments; ++i) {
        engine::Sprite* place = _iconQuality[i];
        // A header is created once per place and kept for later calls. It takes the position and
        // parent of the placeholder sprite, so a place that is unbound or has no parent gets none.
        if (_headers[i] == nullptr && place != nullptr && place->getParent() != nullptr) {
            if (HeroHeader* header = ZovGuiManager::createPanelOnly<HeroHeader>()) {
                header->setPosition(place->getPosition());
                place->getParent()->addChild(header);
                header->setButtonLongTouch(true);
                ui::setRetained(_headers[i], header);
            }
        }
        if (_headers[i] != nullptr) {
            // Both lists must reach this index. With two attachments, headers 0 and 1 are loaded
            // and 2 and 3 hidden; with six, the last two are not shown.
            const bool shown = i < itemIds.size() && i < itemNums.size();
            _headers[i]->setVisible(shown);
            if (shown) {
                _headers[i]->loadDaoJuWithId(itemIds[i], static_cast<int>(itemNums[i]), true);
            }
        }
        // The sprite just marks the spot for the header, so it is hidden even when the place stays
        // empty.
        setShown(place, false);
    }
    if (!hasAttachment) {
        setShown(_gainItemBtn, false);
        setShown(_gainWriting, false);
    }
    updateGainItemBtn(collected);
    setShown(_extraLayer, hasAttachment);
}

void MailContent::updateGainItemBtn(bool collected) {
    // This works one way: false leaves the button as it is and does not enable it again.
    if (collected && _gainItemBtn != nullptr) {
        _gainItemBtn->setEnabled(false);
    }
}

void MailContent::close() {
    // Held while the list reloads: removing it may release the last reference.
    retain();
    removeFromParentAndCleanup(true);
    // The list may be closed by now, in which case there is nothing to reload.
    if (MailPanel* list = ZovGuiManager::getPanel<MailPanel>()) {
        list->refreshTableView();
    }
    release();
}

void MailContent::clickSure(engine::Ref*, unsigned) {
    // The id is copied first because close may release the last reference to this panel. After
    // that call only locals may be used, not members.
    const uint32_t id = getMailId();
    close();
    Cmd::stGetAttachment ask{};
    ask.byCmd = Cmd::stGetAttachment::CMD;
    ask.byParam = Cmd::stGetAttachment::PARA;
    // The id goes in little-endian at offset 10 and fills the last four of the message's 14 bytes.
    Cmd::putLE32(&ask, 10, id);
    CmdHandler::instance()->sendcmd(&ask, sizeof ask);
}

void MailContent::clickClose(engine::Ref*, unsigned) {
    close();
}

bool MailContent::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                            engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler MailContent::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                  const std::string& selectorName) {
    if (target == this) {
        if (selectorName == "clickSure") {
            return engine::controlHandler(this, &MailContent::clickSure);
        }
        if (selectorName == "clickClose") {
            return engine::controlHandler(this, &MailContent::clickClose);
        }
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}
