#pragma once
// The mail commands. A mail travels as a 405-byte packed record; the lists
// carry count of them from offset 12. Fields are read with the bounded record
// reader at the offsets below.
#include "NullCmd.h"

namespace Cmd {

#pragma pack(push, 1)

// One attachment slot: item id (0: empty) and count.
struct MailObject {
    uint32_t itemId;
    uint32_t num;
};

// One mail.
struct MailDetail {
    static constexpr uint32_t kSize = 405;
    static constexpr size_t kSlots = 6;
    uint32_t id;
    uint16_t state;  // 1: unread
    uint64_t fid;
    char fname[33];
    char title[33];
    char text[257];
    uint32_t createtime;
    uint32_t unread;
    uint32_t itemgot;  // 0 none, 1 to collect, 2 collected
    uint32_t money;
    uint32_t gold;
    MailObject objects[kSlots];
};
static_assert(sizeof(MailDetail) == MailDetail::kSize, "a mail is 405 bytes");

// 2076: u16 count at 10, then count mails from 12.
struct stRefreshMailList : CmdBase<28, 8> {
    static constexpr uint32_t kMinSize = 12;
};
// 2077: one mail at 10.
struct stShowMailDetail : CmdBase<29, 8> {
    MailDetail mail;
};
// 2078 and 2079, sent: the mail id at 10.
struct stGetAttachment : CmdBase<30, 8> {
    uint32_t mailId;
};
struct stReadMail : CmdBase<31, 8> {
    uint32_t mailId;
};
// 2080: the mail id at 10.
struct stDelMail : CmdBase<32, 8> {
    uint32_t mailId;
};

#pragma pack(pop)

static_assert(stRefreshMailList::ID == 2076 && stShowMailDetail::ID == 2077 &&
                  sizeof(stShowMailDetail) == 415,
              "2076, 2077");
static_assert(stGetAttachment::ID == 2078 && stReadMail::ID == 2079 && sizeof(stReadMail) == 14,
              "2078, 2079");
static_assert(stDelMail::ID == 2080 && sizeof(stDelMail) == 14, "2080");

}  // namespace Cmd
