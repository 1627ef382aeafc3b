// The handling of one action record: the steps every type goes through.
// The presentation of each type grows with the battle view; until a type
// has its handler it is reported as unknown.
#include "BaseActionCmd.h"
#include "GameActionQueue.h"
#include "engine/core/EngineLog.h"

namespace {
constexpr uint32_t kNothingToShow = 1049;  // never written; handled by doing nothing
}

void GameActionQueue::HandleActionQueue(BaseActionCmd* cmd) {
    if (cmd == nullptr) {
        return;
    }
    engine::EngineLog::log("ActionQueue:%s", cmd->getName().c_str());
    if (!hasBattleAndScene()) {
        return;
    }
    switch (cmd->getType()) {
        case kNothingToShow:
            break;
        default:
            engine::EngineLog::log("can't find action cmd type %u", cmd->getType());
            break;
    }
}
