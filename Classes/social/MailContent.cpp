#include "MailContent.h"

#include "MailManager.h"

void MailContent::onEnter() {
    CCBIPanel::onEnter();
    // Only its own mail: another mail's attachments say nothing of this one's.
    _mailChanged = MailManager::signals().mailChanged.connect([this](uint32_t id) {
        if (id != getMailId()) {
            return;
        }
        if (const MailData* mail = MailManager::instance()->getMailById(id)) {
            updateGainItemBtn(mail->getHasGainItem());
        }
    });
}

void MailContent::onExit() {
    _mailChanged.disconnect();
    CCBIPanel::onExit();
}
