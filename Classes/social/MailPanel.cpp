#include "MailPanel.h"

#include "MailManager.h"

void MailPanel::onEnter() {
    CCBIPanel::onEnter();
    MailManager::Signals& mails = MailManager::signals();
    _connections.push_back(mails.mailChanged.connect([this](uint32_t) {
        refreshTableView();
        updateAfterRecNew();
    }));
    _connections.push_back(mails.mailRemoved.connect([this](uint32_t) { refreshTableView(); }));
}

void MailPanel::onExit() {
    _connections.clear();
    CCBIPanel::onExit();
}
