/*
 * Keeps the mailbox in a map that owns the mails by id and a list of pointers into it that gives
 * the display order. Incoming records pass through receiveNewMail, which stores or updates the
 * mail, marks the order stale and emits mailChanged; the sort itself waits for the next
 * getMailByIndex. Map and list must hold the same mails, so both change together on arrival and on
 * deletion.
 */
#include "MailManager.h"

#include <algorithm>
#include <cstring>

#include "CmdHandler.h"
#include "RecordReader.h"

MailData::MailData(const Cmd::MailDetail& record) {
    // The reads follow the record's field order exactly; one left out or swapped would shift all
    // those after it.
    Zov::RecordReader r(&record, sizeof record);
    id = r.u32();
    isNewMail = r.u16() == 1;
    fid = r.u64();
    r.text(sizeof fname, fname, sizeof fname);
    r.text(sizeof title, title, sizeof title);
    r.text(sizeof text, text, sizeof text);
    createtime = r.u32();
    r.skip(4);
    itemgot = r.u32();
    money = r.u32();
    gold = r.u32();
    hasExtraItem = itemgot != 0;
    for (size_t slot = 0; slot < Cmd::MailDetail::kSlots; ++slot) {
        const uint32_t item = r.u32();
        const uint32_t num = r.u32();
        // Empty slots are dropped and the rest close up: items in slots 0 and 3 become entries 0
        // and 1. Ids and counts stay paired by index.
        if (item != 0) {
            itemIds.push_back(item);
            itemNums.push_back(num);
        }
    }
}

MailManager::Signals& MailManager::signals() {
    static Signals s;
    return s;
}

bool MailManager::initWithAllData(const Cmd::stRefreshMailList* cmd, uint32_t length) {
    Zov::RecordReader r(cmd, length);
    r.seek(10);
    const uint32_t count = r.u16();
    // The count is checked against the bytes left before anything is stored. Two mails need 810
    // bytes after offset 12, so a length of 821 is refused and 822 accepted.
    if (!r.ok() || r.remaining() < static_cast<size_t>(count) * Cmd::MailDetail::kSize) {
        return false;
    }
    for (uint32_t i = 0; i < count; ++i) {
        Cmd::MailDetail record;
        std::memcpy(&record, r.bytes(Cmd::MailDetail::kSize), sizeof record);
        receiveNewMail(record);
    }
    return true;
}

void MailManager::receiveNewMail(const Cmd::MailDetail& record) {
    MailData mail(record);
    // The id is saved because mail may be moved from before the signal is emitted.
    const uint32_t id = mail.getId();
    needSort = true;
    const auto held = mailMap.find(mail.getId());
    if (held != mailMap.end()) {
        // The unread flag is left alone, so a mail already read here does not turn unread when the
        // server sends it again.
        held->second.setItemgot(mail.getItemgot());
    } else {
        MailData& stored = mailMap.emplace(mail.getId(), std::move(mail)).first->second;
        // The pointer stays valid because std::map does not move its elements when others are
        // inserted or erased.
        mailList.push_back(&stored);
    }
    signals().mailChanged.emit(id);
}

MailData* MailManager::getMailById(uint32_t id) {
    const auto it = mailMap.find(id);
    return it == mailMap.end() ? nullptr : &it->second;
}

MailData* MailManager::getMailByIndex(int index) {
    if (needSort) {
        sortAllMails();
        needSort = false;
    }
    if (index < 0 || static_cast<size_t>(index) >= mailList.size()) {
        return nullptr;
    }
    return mailList[static_cast<size_t>(index)];
}

bool MailManager::sortMail(const MailData* a, const MailData* b) {
    if (a->getIsNewMail() != b->getIsNewMail()) {
        return a->getIsNewMail();
    }
    // Newest first, by the times themselves: the sign of their 32-bit
    // difference wraps, and 0, 0x60000000 and 0xC0000000 would then each come
    // before the next round a circle, which no sort allows.
    return a->getCreatetime() > b->getCreatetime();
}

void MailManager::sortAllMails() {
    std::sort(mailList.begin(), mailList.end(), sortMail);
}

bool MailManager::hasUnreadMail() const {
    return std::any_of(mailList.begin(), mailList.end(), [](const MailData* m) { return m->getIsNewMail(); });
}

void MailManager::clickNewMail(uint32_t id) {
    MailData* mail = getMailById(id);
    if (mail == nullptr) {
        return;
    }
    mail->setIsNewMail(false);
    Cmd::stReadMail notice{};
    notice.byCmd = Cmd::stReadMail::CMD;
    notice.byParam = Cmd::stReadMail::PARA;
    Cmd::putLE32(&notice, 10, id);
    CmdHandler::instance()->sendcmd(&notice, sizeof notice);
}

void MailManager::deleteMail(uint32_t id) {
    const auto it =
        std::find_if(mailList.begin(), mailList.end(), [id](const MailData* m) { return m->getId() == id; });
    if (it == mailList.end()) {
        return;
    }
    // The pointer leaves the list first, since erasing from the map destroys the mail it points
    // to.
    mailList.erase(it);
    mailMap.erase(id);
    // The open mail list refreshes on this.
    signals().mailRemoved.emit(id);
}
