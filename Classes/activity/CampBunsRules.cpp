/*
 * Asks the server for the meal state with a zeroed struct that carries just its two command ids.
 */
#include "CampBunsRules.h"

#include "CityCmds.h"
#include "CmdHandler.h"
#include "ZovGuiManager.h"

namespace camp {

void sendMealStateRequest() {
    Cmd::stReqChiBaoZiTime request{};
    request.byCmd = Cmd::stReqChiBaoZiTime::CMD;
    request.byParam = Cmd::stReqChiBaoZiTime::PARA;
    CmdHandler::instance()->sendcmd(&request, static_cast<int>(sizeof(request)));
}

}  // namespace camp
