/*
 * Turns the mail replies into calls on MailManager, whose signal the mail views follow. A
 * namespace-scope registrar enrols the handler, init ties the message rows to the methods, and
 * each reply's length is checked before its data is used. A reply that is too short is logged and
 * dropped, and its method still returns true.
 */
#include "Mail_cmdhandler.h"

#include "CmdHandler.h"
#include "CmdHandlerMgr.h"
#include "GuiManager.h"
#include "HandlerRows.h"
#include "MailManager.h"
#include "RecordReader.h"
#include "SessionLog.h"
#include "SocialCmdListener.h"
#include "Trace.h"

namespace {

CmdHandlerRegistrar<Mail_cmdhandler> g_registrar(CmdHandlerMgr::Mail, "Mail_cmdhandler");

SocialCmdListener g_defaultListener;
// Borrowed, not owned: a listener set here must stay alive until it is replaced. Null puts the
// default back, so socialCmdListener always has an object to return.
SocialCmdListener* g_listener = &g_defaultListener;

}  // namespace

SocialCmdListener& socialCmdListener() {
    return *g_listener;
}

void setSocialCmdListener(SocialCmdListener* listener) {
    g_listener = listener != nullptr ? listener : &g_defaultListener;
}

void Mail_cmdhandler::init() {
#define ZOV_CMD_ROW ZOV_REGISTER_CMD_ROW
#define ZOV_MSG_ROW ZOV_REGISTER_MSG_ROW
#include "MailRows.def"
#undef ZOV_CMD_ROW
#undef ZOV_MSG_ROW
}

bool Mail_cmdhandler::on_stRefreshMailList(const Cmd::stRefreshMailList* cmd, uint32_t length) {
    if (!MailManager::instance()->initWithAllData(cmd, length)) {
        net::sessionLog("mail list of %u bytes is shorter than its count, ignored", length);
    }
    return true;
}

bool Mail_cmdhandler::on_stShowMailDetail(const Cmd::stShowMailDetail* cmd, uint32_t length) {
    Zov::RecordReader in(cmd, length);
    in.skip(sizeof(Cmd::NullCmd));
    const uint32_t id = in.u32();
    // Seeking to the record's full size makes ok() fail for a reply that holds the id but not the
    // whole mail, so cmd->mail is read only when all its bytes came.
    in.seek(sizeof(Cmd::stShowMailDetail));
    if (!in.ok()) {
        TRACE("[mail] mail of %u bytes dropped: shorter than its %zu-byte record", length,
              sizeof(Cmd::stShowMailDetail));
        return true;
    }
    MailManager* mails = MailManager::instance();
    // Asked before the store takes the mail, since afterwards the id would be known and a new mail
    // would make no sound.
    if (mails->getMailById(id) == nullptr) {
        socialCmdListener().playSound(kNewMailSound);
    }
    // The mail list, the open mail and the city's mail badge follow the
    // store's signal.
    mails->receiveNewMail(cmd->mail);
    return true;
}

bool Mail_cmdhandler::on_stDelMail(const Cmd::stDelMail* cmd, uint32_t length) {
    Zov::RecordReader in(cmd, length);
    in.skip(sizeof(Cmd::NullCmd));
    const uint32_t id = in.u32();
    if (!in.ok()) {
        TRACE("[mail] mail deletion of %u bytes dropped: too short", length);
        return true;
    }
    GuiManager::instance()->removeLoadingPanel(true);
    MailManager::instance()->deleteMail(id);
    return true;
}
