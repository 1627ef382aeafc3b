/*
 * Answers the main screen's questions about the session, the login platform and the publisher by
 * passing them to the configuration, the login cache and the platform bridge. Most methods are a
 * single call; the ones with an order to keep are endSessionForLogo, which takes a session down
 * step by step, and storeTestAccount, which fills the login cache and then loads from it.
 * installMainServices hands the main screen its service objects, among them ones implemented
 * elsewhere, so it has to run before that screen uses them.
 */
#include "ShellMainServices.h"

#include "BattleAnimateKinds.h"
#include "BattleControl.h"
#include "CmdHandler.h"
#include "EnterGameLayer.h"
#include "GameState.h"
#include "MovraThirdPlatform.h"
#include "PublisherSettings.h"
#include "QuitGameLayer.h"
#include "core.h"
#include "gameconfig.h"
#include "userLogoManager.h"

namespace app {

// The shell's answers to the main screen about the session and the publisher platform.

void ShellMainServices::showQuitGameLayer(int kind) {
    QuitGameLayer::showQuitGameLayer(kind);
}

void ShellMainServices::showQuitGameLayerWithStr(int kind, const std::string& text) {
    QuitGameLayer::showQuitGameLayerWithStr(kind, text);
}

bool ShellMainServices::isPlatformInstalled(int platform) {
    return MovraThirdPlatform::VnIsPlatformInstalled(platform);
}

int ShellMainServices::loginPlatform() {
    return userLogoManager::instance()->platform();
}

int ShellMainServices::platformAuthFlag() {
    return userLogoManager::instance()->flag();
}

void ShellMainServices::platformLogin(int kind) {
    MovraThirdPlatform::loginWithId(kind);
}

// Gathers the platform's login values in one object, so the caller gets them from the same moment.
// None is checked: without a login the caller receives whatever the cache holds.
mainscreen::PlatformLoginValues ShellMainServices::platformLoginValues() {
    const userLogoManager* login = userLogoManager::instance();
    mainscreen::PlatformLoginValues values;
    values.openId = login->openid();
    values.accessToken = login->accessToken();
    values.payToken = login->payToken();
    values.appId = login->appid();
    return values;
}

void ShellMainServices::pushDataCPlusToJava(int code, const std::string& text) {
    MovraThirdPlatform::pushDataCPlusToJava(code, text);
}

void ShellMainServices::pay(int kind, const std::string& text) {
    MovraThirdPlatform::pay(kind, text);
}

void ShellMainServices::restartLoginScreen() {
    // The restart makes sense only on an open login screen; at other times the request is dropped
    // without a sign.
    if (EnterGameLayer::isOpen()) {
        EnterGameLayer::ForceToRestartLoginAction();
    }
}

void ShellMainServices::loginScreenErrorCode(int code) {
    // An error code that arrives while the login screen is closed is not kept for later.
    if (EnterGameLayer::isOpen()) {
        EnterGameLayer::Vn_AccessErrorWithCode(code);
    }
}

// The connection is ended first, so the login cache and the battle are cleared with the link
// already down. Afterwards connectionState() reports GameState::Null until something sets a new
// state.
void ShellMainServices::endSessionForLogo() {
    CmdHandler::instance()->exitConnect();
    MovraThirdPlatform::VnLogOut();
    userLogoManager::instance()->clearLogoCache();
    GameState::set(GameState::Null);
    BattleControl::instance()->clearWhenNetError();
}

int ShellMainServices::connectionState() {
    // The caller gets the bare number of the state, so renumbering GameState would change what the
    // main screen reads.
    return static_cast<int>(GameState::get());
}

void ShellMainServices::setOperateType(int type) {
    gameconfig::instance()->setOperateType(type);
}

bool ShellMainServices::isReview() {
    return gameconfig::instance()->isReview();
}

bool ShellMainServices::isPaymodelOk() {
    return gameconfig::instance()->isPaymodelOk();
}

bool ShellMainServices::isPelandoOk() {
    return gameconfig::instance()->isPelandoOk();
}

uint32_t ShellMainServices::zoneId() {
    // The zone must not be negative, since the cast would turn it into a very large number.
    return static_cast<uint32_t>(gameconfig::instance()->getzone());
}

std::string ShellMainServices::cacheThirdLoadName() {
    return userLogoManager::instance()->getCacheThirdLoadName();
}

// Clears the login cache only; unlike endSessionForLogo, it leaves the connection, the game state
// and the battle alone.
void ShellMainServices::clearLoginCache() {
    userLogoManager::instance()->clearLogoCache();
}

std::string ShellMainServices::cachedAccount() {
    return userLogoManager::instance()->account();
}

void ShellMainServices::setTestLoginMode(int mode) {
    // ShellListener::getInNet reads this number back as a yes or no: mode 0 gives false, any other
    // mode true.
    gameconfig::instance()->setInNet(mode);
}

void ShellMainServices::storeTestAccount(const std::string& name) {
    userLogoManager* cache = userLogoManager::instance();
    // The name fills every text argument and 1 every numeric one, so "tester" is stored seven
    // times, beside four ones. The record has to be in the cache before the state check and the
    // load that follow.
    cache->addThirdPlatdata(1, name, 1, 1, name, name, 1, name, name, name, name);
    cache->checklogoState();
    cache->loadUserData();
}

bool ShellPublisherServices::noticeState() {
    return gameconfig::instance()->getNoticeState();
}

void ShellPublisherServices::setNoticeState(bool state) {
    gameconfig::instance()->setNoticeState(state);
}

int ShellPublisherServices::noticeId() {
    return gameconfig::instance()->getNoticeId();
}

void ShellPublisherServices::showNoticeWithId(int id) {
    MovraThirdPlatform::showNoticeWithId(id);
}

void ShellPublisherServices::feedbackAction() {
    core::feedbackAction();
}

void ShellPublisherServices::sdkProfile(int platform) {
    MovraThirdPlatform::VnProfile(platform);
}

void ShellPublisherServices::sdkFriendsDetain(int platform) {
    MovraThirdPlatform::VnFriendsDetain(platform);
}

std::string ShellPublisherServices::privacyUrl() {
    return app::publisherSettings().privacyUrl;
}

std::string ShellPublisherServices::servicetUrl() {
    return app::publisherSettings().servicetUrl;
}

std::string ShellPublisherServices::privacypolicy() {
    return app::publisherSettings().privacypolicy;
}

// Copies the four page settings as they are, so a setting left empty reaches the main screen
// empty.
mainscreen::PublisherPages ShellPublisherServices::publisherPages() {
    const app::PublisherSettings& settings = app::publisherSettings();
    mainscreen::PublisherPages pages;
    pages.forumUrl = settings.forumUrl;
    pages.forumBoardId = settings.forumBoardId;
    pages.clubUrl = settings.clubUrl;
    pages.clubGameId = settings.clubGameId;
    return pages;
}

void ShellPublisherServices::openSystemBrowser(const std::string& url) {
    core::openDownloadWeb(url);
}

void ShellPublisherServices::openInGameBrowser(const std::string& url) {
    MovraThirdPlatform::VnOpenUrl(url);
}

void installMainServices() {
    // Static objects are built on the first call and live until exit, which keeps the raw pointers
    // below valid. Calling again installs the same objects once more.
    static ShellMainServices session;
    static ShellDeviceServices device;
    static ShellBattleCalls battle;
    static ShellPlayerQueries queries;
    static ShellCardScreens cards;
    static ShellItemScreens items;
    static ShellFeatureScreens features;
    static ShellPublisherServices publisher;
    mainscreen::setMainServices(&session);
    mainscreen::setDeviceServices(&device);
    mainscreen::setBattleCalls(&battle);
    mainscreen::setPlayerQueries(&queries);
    mainscreen::setCardScreens(&cards);
    mainscreen::setItemScreens(&items);
    mainscreen::setFeatureScreens(&features);
    mainscreen::setPublisherServices(&publisher);
}

}  // namespace app
