#include "SessionServices.h"

#include "GameStores.h"
#include "LoginServers.h"
#include "MainCmdHandlerRegisterMgr.h"
#include "MovraThirdPlatform.h"
#include "ShellArenaScreens.h"
#include "ShellBattleServices.h"
#include "ShellFeatureListeners.h"
#include "ShellListener.h"
#include "ShellMainServices.h"
#include "ShellPlatformScreens.h"
#include "ShellRecoverRoutes.h"
#include "ShellTreasureRoutes.h"
#include "ShellUiServices.h"
#include "gameconfig.h"
#include "userLogoManager.h"

namespace app {

void installSessionServices() {
    // The one handler not registered when the library loads joins the
    // registry before the connection is first made.
    MainCmdHandlerRegisterMgr::instance()->reg();
    installUiServices();
    installSessionListeners();
}

void installSessionListeners() {
    installSessionListener();
    installGameDataListener();
    installFeatureListeners();
    installPlatformScreens();
    connectStoreSignals();
    createCardStores();
    gameconfig::instance()->getzone();  // cached on the main thread for the job thread
    // The login cache asks the publisher SDK for the channel ids it sends.
    userLogoManager::setChannelIdQueries(&MovraThirdPlatform::VnGetRegisterChannelId,
                                         &MovraThirdPlatform::VnGetChannelId);
    userLogoManager::instance()->publish();
    applyZoneConfig();
    installMainServices();
    installBattleServices();
    installArenaScreens();
    installTreasureRoutes();
    installRecoverRoutes();
}

}  // namespace app
