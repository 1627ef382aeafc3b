#include "CampBunsRules.h"

#include "CityCmds.h"
#include "CmdHandler.h"
#include "GameMainUi.h"
#include "ZovGuiManager.h"

namespace camp {

void sendMealStateRequest() {
    Cmd::stReqChiBaoZiTime request{};
    request.byCmd = Cmd::stReqChiBaoZiTime::CMD;
    request.byParam = Cmd::stReqChiBaoZiTime::PARA;
    CmdHandler::instance()->sendcmd(&request, static_cast<int>(sizeof(request)));
}

GameMainUi* mainFrame() {
    return ZovGuiManager::getPanel<GameMainUi>();
}

}  // namespace camp
