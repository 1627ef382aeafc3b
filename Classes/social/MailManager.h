#pragma once
// The mail store: the client's copy of the player's mailbox, one MailData per
// mail by id, listed unread first and newest first (sorted when a mail has
// arrived, at the next indexed read). It sends the read notice itself. It says
// what changed through its signals; the mail screens connect while open.
#include <cstdint>
#include <map>
#include <vector>

#include "MailCmds.h"
#include "Signal.h"
#include "Singleton.h"

class MailData {
  public:
    MailData() = default;
    // The stored form of a record: texts cut to their field with a NUL inside
    // it, the filled attachment slots in slot order.
    explicit MailData(const Cmd::MailDetail& record);
    virtual ~MailData() = default;

    virtual uint32_t getId() const { return id; }
    virtual void setId(uint32_t v) { id = v; }
    virtual uint64_t getFid() const { return fid; }
    virtual void setFid(uint64_t v) { fid = v; }
    virtual uint32_t getCreatetime() const { return createtime; }
    virtual void setCreatetime(uint32_t v) { createtime = v; }
    virtual uint32_t getItemgot() const { return itemgot; }
    virtual void setItemgot(uint32_t v) { itemgot = v; }
    virtual uint32_t getMoney() const { return money; }
    virtual void setMoney(uint32_t v) { money = v; }
    virtual uint32_t getGold() const { return gold; }
    virtual void setGold(uint32_t v) { gold = v; }
    virtual bool getIsNewMail() const { return isNewMail; }
    virtual void setIsNewMail(bool v) { isNewMail = v; }
    virtual bool getHasExtraItem() const { return hasExtraItem; }
    virtual void setHasExtraItem(bool v) { hasExtraItem = v; }

    const char* getFname() const { return fname; }
    const char* getTitle() const { return title; }
    const char* getText() const { return text; }
    // The attachments were collected.
    bool getHasGainItem() const { return itemgot == 2; }
    const std::vector<uint32_t>& getItemIds() const { return itemIds; }
    const std::vector<uint32_t>& getItemNums() const { return itemNums; }

  private:
    uint32_t id = 0;
    uint64_t fid = 0;
    char fname[33] = {};
    char title[33] = {};
    char text[257] = {};
    uint32_t createtime = 0;
    uint32_t itemgot = 0;
    uint32_t money = 0;
    uint32_t gold = 0;
    bool isNewMail = false;
    bool hasExtraItem = false;
    std::vector<uint32_t> itemIds;
    std::vector<uint32_t> itemNums;
};

class MailManager : public Zov::Singleton<MailManager> {
  public:
    struct Signals {
        // A mail was stored or updated (its id).
        Zov::Signal<uint32_t> mailChanged;
        // A mail left the store (its id).
        Zov::Signal<uint32_t> mailRemoved;
    };
    static Signals& signals();

    MailManager() = default;
    ~MailManager() override = default;

    virtual bool getneedSort() const { return needSort; }
    virtual void setneedSort(bool v) { needSort = v; }

    // The list of 2076, merged into what is held. Refused whole (false, nothing
    // stored) when the length does not hold every mail its count promises.
    bool initWithAllData(const Cmd::stRefreshMailList* cmd, uint32_t length);
    // A new mail is appended; for a held id only the attachment state changes.
    void receiveNewMail(const Cmd::MailDetail& record);
    MailData* getMailById(uint32_t id);
    int getMailNum() const { return static_cast<int>(mailList.size()); }
    // Sorts first when a mail has arrived since the last sort. The caller keeps
    // index below getMailNum(); an index outside gives null.
    MailData* getMailByIndex(int index);
    void sortAllMails();
    bool hasUnreadMail() const;
    // Marks a held mail read and sends the read notice (2079), every time.
    void clickNewMail(uint32_t id);
    void deleteMail(uint32_t id);

    // Unread first, then the newer one.
    static bool sortMail(const MailData* a, const MailData* b);

  private:
    std::map<uint32_t, MailData> mailMap;
    std::vector<MailData*> mailList;
    bool needSort = false;
};
