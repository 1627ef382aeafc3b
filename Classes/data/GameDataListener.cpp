/*
 * Answers the clock and send requests from GameTime and CmdHandler, and keeps the pointer through
 * which gameDataListener() reaches the installed listener.
 */
#include "GameDataListener.h"

#include <google/protobuf/message.h>

#include "CmdHandler.h"
#include "GameTime.h"

uint64_t GameDataListener::serverMsTime() {
    return GameTime::instance()->GetServerMSTime();
}

uint64_t GameDataListener::systemTime() {
    return GameTime::getSystemTime();
}

uint64_t GameDataListener::systemMsTime() {
    return GameTime::localClock();
}

bool GameDataListener::sendProto(const google::protobuf::Message& message) {
    return CmdHandler::instance()->send_protomsg(message);
}

namespace {
GameDataListener g_defaults;
GameDataListener* g_listener = &g_defaults;
}  // namespace

GameDataListener& gameDataListener() {
    return *g_listener;
}

void setGameDataListener(GameDataListener* listener) {
    // The pointer is borrowed and not deleted here, so a listener must stay alive while installed.
    g_listener = listener != nullptr ? listener : &g_defaults;
}
