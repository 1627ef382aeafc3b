#include "GameDataHooks.h"

#include <google/protobuf/message.h>

#include <chrono>
#include <ctime>

#include "Trace.h"

namespace gamedatahooks {

Hooks& hooks() {
    static Hooks all;
    return all;
}

void reset() {
    hooks() = Hooks();
}

uint64_t serverMsTime() {
    if (hooks().serverMsTime) {
        return hooks().serverMsTime();
    }
    using namespace std::chrono;
    return static_cast<uint64_t>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

uint64_t systemTime() {
    if (hooks().systemTime) {
        return hooks().systemTime();
    }
    return static_cast<uint64_t>(::time(nullptr));
}

bool sendProto(const google::protobuf::Message& message) {
    if (hooks().sendProto) {
        return hooks().sendProto(message);
    }
    TRACE("[data] no session to send %s", message.GetTypeName().c_str());
    return false;
}

}  // namespace gamedatahooks
