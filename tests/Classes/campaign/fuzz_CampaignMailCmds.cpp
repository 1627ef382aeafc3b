// Received dungeon and mail commands, header included, through the running
// connection's dispatcher to the real handlers and stores: each must be read
// within its length, counts clamped to the entries that arrived, and a mail
// list shorter than its count refused. The input is copied to a buffer of its
// exact size so that any read past the command is caught.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "CmdHandler.h"
#include "CopyCmdHandler.h"
#include "GamePassInfo.h"
#include "GameState.h"
#include "GuiManager.h"
#include "MailManager.h"
#include "Mail_cmdhandler.h"
#include "WorkerThread.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "support/FuzzTeardown.h"

namespace {

CmdHandler* setUp() {
    ZovTest::tearDownScenesAtExit();
    Zov::WorkerThread* jobs = Zov::WorkerThread::instance();
    jobs->stop();
    jobs->join();
    CmdHandler* connection = CmdHandler::instance();
    connection->setGatewayFlag(1);
    static CopyCmdHandler copy;
    static Mail_cmdhandler mail;
    copy.init();
    mail.init();
    return connection;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static CmdHandler* connection = setUp();
    GameState::set(GameState::Run);
    std::unique_ptr<uint8_t[]> exact(new uint8_t[size == 0 ? 1 : size]);
    if (size != 0) {
        std::memcpy(exact.get(), data, size);
    }
    connection->cmd_msg_parse(reinterpret_cast<const Cmd::NullCmd*>(exact.get()),
                              static_cast<uint32_t>(size));
    // Every mail kept can be read back in order.
    MailManager* mails = MailManager::instance();
    for (int i = 0; i < mails->getMailNum(); ++i) {
        (void)mails->getMailByIndex(i)->getTitle();
    }
    return 0;
}
