#pragma once
// The shell's answers to the layers below it: the one implementation of
// `net::SessionListener` (over the session flags `gameconfig`, the login
// cache, the device facts, the toasts, the quit dialog, the login screen and
// the panel registry) and of `GameDataListener` (the panel registry's scene,
// the open city, the script events, the lock tip; the session's clocks and
// sender by default), of `CardStoreListener` (the card store's toasts) and of
// `RelationBattleQueries` (the running battle's bonds, for the bond store).
// `app::installSessionServices` installs it at start-up and connects the
// stores' signals to the screens and services that answer them; a test may
// install a subclass in its place to see or change what is asked. Main
// thread, except the job-thread answers, which read copies their owners
// publish for that thread.
#include "BattleBonds.h"
#include "CardStoreListener.h"
#include "GameDataListener.h"
#include "RelationBattleQueries.h"
#include "SessionListener.h"

namespace app {

class ShellListener : public net::SessionListener,
                      public GameDataListener,
                      public CardStoreListener,
                      public RelationBattleQueries,
                      public BattleBonds {
  public:
    net::LoginData loginData() override;
    bool getInNet() override;
    std::string getuuid() override;
    int getzone() override;
    bool isWifiConnect() override;
    std::string telecomOperator() override;
    std::string showClientVersion() override;

    bool getIsGameRun() override;
    void setIsGameRun(bool run) override;
    int getIsMaintenance() override;
    void setIsMaintenance(int on) override;
    unsigned getForceUpdate() override;
    void setForceUpdate(unsigned value) override;

    void showmsg(const char* text, int type, float delay) override;
    void showMsgErrorCode(int code, int type) override;
    bool offerMoneyTree() override;
    void showQuitGameLayer(int type) override;
    void platformLogin(int kind) override;
    bool isLoginScreenOpen() override;
    void reloadLogin() override;
    void waitTurnToLogoScene() override;

    void setIsShowReLogin(bool show) override;
    void setIsLoginMsg(bool on) override;
    void addLoadingPanel(bool restart) override;
    void removeLoadingPanel(bool flag) override;
    void reConnectToFlserver() override;
    void showLoadingConnect(int kind) override;

    std::string currentSceneName() override;
    void runScriptEvent(int kind) override;
    void showLockedTips(int level, unsigned int stageId) override;

    // The bonds of the battle controller's scene: the effects of a side's
    // cards, as the battle counted them when it loaded (the cards and the
    // bond store stay as they were).
    bool getBattleRelationIds(bool playerSide, std::vector<uint32_t>& relationIds) const override;
    // A battle's bonds come from the bond store.
    void getRelationEffect(const std::vector<card::CardBaseInfo>& cards,
                           const std::vector<card::CardBaseInfo>& assistCards,
                           std::vector<RelationEffect>& effects) override;
};

// The shell's listener instance (static storage, never destroyed before exit).
ShellListener& shellListener();
// Installs the shell's listener as the session's.
void installSessionListener();
// Installs the shell's listener as the game data's, the card store's and the
// bond store's.
void installGameDataListener();
// Connects the stores' signals to what answers them for as long as the
// program runs: the VIP level-up popup, the zero-reward notice and the local
// reminders. Connecting again replaces the earlier connections.
void connectStoreSignals();

}  // namespace app
