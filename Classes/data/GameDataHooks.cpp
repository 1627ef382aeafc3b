/*
 * Each call runs its installed hook if there is one and otherwise goes to GameTime or CmdHandler,
 * so an empty function stands for the default.
 */
#include "GameDataHooks.h"

#include <google/protobuf/message.h>

#include "CmdHandler.h"
#include "GameTime.h"

namespace gamedatahooks {

Hooks& hooks() {
    static Hooks all;
    return all;
}

void reset() {
    // A fresh Hooks has three empty functions, which brings the defaults back.
    hooks() = Hooks();
}

uint64_t serverMsTime() {
    if (hooks().serverMsTime) {
        return hooks().serverMsTime();
    }
    return GameTime::instance()->GetServerMSTime();
}

uint64_t systemTime() {
    if (hooks().systemTime) {
        return hooks().systemTime();
    }
    return GameTime::getSystemTime();
}

bool sendProto(const google::protobuf::Message& message) {
    if (hooks().sendProto) {
        return hooks().sendProto(message);
    }
    return CmdHandler::instance()->send_protomsg(message);
}

}  // namespace gamedatahooks
