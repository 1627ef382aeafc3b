#pragma once
// What the UI framework needs from the areas above it (the main screen, the
// battle, the features, the shell), asked through one interface, one method
// per operation: each base body gives the default answer (nothing done, or
// null), which the callers' failure paths already handle. The shell
// implements it once and installs it at start-up (GuiManager::setServices);
// without that the defaults hold. Main thread.
#include <cstdint>
#include <string>

class Panel;
class TopUILayerBase;
namespace engine {
class Layer;
class Node;
}  // namespace engine

namespace ui {

class UiServices {
  public:
    virtual ~UiServices() = default;
    // The top UI layer the registry keeps (autoreleased; the registry retains
    // it). Default: a plain TopUILayerBase.
    virtual TopUILayerBase* createTopUILayer();
    // A tutorial guide layer for a scene (autoreleased). Default: a plain layer.
    virtual engine::Layer* createGuideLayer();
    // Hands a touch on a masked screen to the tutorial scripts: event 25
    // (inside the guide layer), 29 (outside), 30 (moved), 31 (ended), at the
    // world location. Answers the scripts' result; default 0.
    virtual int maskEvent(int event, int x, int y);

    // Plays a sound effect once through the sound system (SoundSystem::
    // playEffect with flag 1), by sound id or by event name. Default: silent.
    virtual void playEffect(int soundId);
    virtual void playEffect(const std::string& eventName);
    // Pauses a playing effect through the sound system (SoundSystem::
    // pauseEffect). Default: nothing.
    virtual void pauseEffect(unsigned int /*playingId*/) {}
    // Plays the named background music through the sound system
    // (SoundSystem::playBackgroundMusic). Default: silent.
    virtual void playBackgroundMusic(const std::string& /*eventName*/, bool /*loop*/) {}
    // Binds the guild's chat group on the platform (guild id as decimal text,
    // guild name). Default: nothing.
    virtual void bindChatGroup(const std::string& /*guildId*/, const std::string& /*guildName*/) {}
    // The distribution channel id; default 0 (read as channel 10000).
    virtual int getChannelID();
    // Opens the card detail of the open battle-result panel, when one is
    // open. Default: nothing.
    virtual void showBattleEndCardDetail();
    // --- scene contents --------------------------------------------------------
    // The test layer of the scene "HelloWorld" (autoreleased).
    virtual engine::Node* createHelloWorld() { return nullptr; }
    // The battle scene of "gameMapScene" (autoreleased); the battle
    // controller is made first when absent.
    virtual engine::Node* createBattleScene() { return nullptr; }
    // Refreshes the castle-siege map panel after its scene is built.
    virtual void updateCastleWarLayer(Panel* /*panel*/) {}
    // The named scene is now the running one (every switch that changes it).
    virtual void sceneEntered(const std::string& /*name*/) {}
    // Clears the back history of the open main frame's feature host.
    virtual void cleanMainFrameHistory(Panel* /*mainFrame*/) {}
    // The GM switch of the session data, and the GM view (autoreleased).
    virtual bool isOpenGM() { return false; }
    virtual engine::Node* createGmView() { return nullptr; }
    // The quit dialog of a type (4 the redirect, 8 the failed resource check).
    virtual void showQuitGameLayer(int /*type*/) {}
    // Opens the page in a browser, then signs in again through the platform.
    virtual void openLocationUrl(const std::string& /*url*/) {}

    // --- the wait overlay ------------------------------------------------------
    // Whether a battle runs (the battle scene is the current one).
    virtual bool isInBattle() { return false; }
    // The treasure hunt's refresh lock of the session data.
    virtual void setRefreshXunLock(bool /*locked*/) {}
    // The login cache: whether a login may start now (its own toast when
    // not), one more counted failure (answering the new count), the last
    // login time set to now.
    virtual bool checkCanLogin() { return false; }
    virtual int addLoginFailCount() { return 0; }
    virtual void setLastLoginTime() {}
    // Resets the battle after a network error.
    virtual void clearWhenNetError() {}
    // Makes the open login panel start its login again, when it is the login screen.
    virtual void restartLogin() {}

    // --- the shared pop-ups ---------------------------------------------------
    // The not-enough-gems pop-up (`gachaHintCash`, a shop panel that other
    // areas' panels show), built and not yet placed (autoreleased). Default:
    // null, nothing shown.
    virtual Panel* createGemsHint() { return nullptr; }
    // The VIP privileges page in the main frame: the stage entry popup closed
    // when it is open, the open main frame switched to "VipInfoMainPanel" and
    // that panel, once open, turned to the player's own level. Default: nothing.
    virtual void openVipPrivileges() {}
    // The top-up-closed notice ("ChargeClose"), shown where top-up is asked
    // for with payment off: once, centred on the top UI layer. Default: nothing.
    virtual void showTopUpClosed() {}
    // Whether the top-up panel ("Recharge") is open. Default: false.
    virtual bool topUpOpen() { return false; }
    virtual void fillOpenShopTip(Panel* /*tip*/) {}
    // Sets the return target 9 and shows the treasure of the item.
    virtual void fillTreasureInfo(Panel* /*panel*/, unsigned int /*itemId*/) {}
    // Shows the hero of a base id in the hero details (kind 2 from an item).
    virtual void fillCardInfo(Panel* /*panel*/, unsigned int /*baseId*/, int /*kind*/) {}
    // The choose-one box of a box item.
    virtual void fillItemChoose(Panel* /*panel*/, unsigned int /*itemId*/) {}
    // The item details of an item table id.
    virtual void fillItemInfo(Panel* /*panel*/, unsigned int /*itemId*/) {}

    // --- the card store, for the hero header -----------------------------------
    // The hero base id of an owned card (with useAssist, of the assist card
    // instead); false when there is no such card.
    virtual bool findCardBaseId(uint64_t /*cardId*/, bool /*useAssist*/, unsigned int* /*baseId*/) {
        return false;
    }
    // The star count of an owned card; 0 when it is not owned.
    virtual int cardStarCount(uint64_t /*cardId*/) { return 0; }
    // The star strip's picture name for a star count.
    virtual std::string starPictureName(int /*stars*/) { return std::string(); }
    // Fills the card preview panel ("NewCard") for a hero base id and shows
    // its PvP part.
    virtual void prepareCardPreview(Panel* /*panel*/, unsigned int /*baseId*/) {}

    // --- the zero-income notice -------------------------------------------
    // Milliseconds left of the player's zero-income period (its length from
    // its arrival, on the server clock); 0 when there is none or it is over.
    virtual int64_t noRewardMsLeft() { return 0; }

    // --- the top UI layer's account checks and transitions -----------------
    virtual void diffAccountView(TopUILayerBase* /*top*/, int /*platform*/) {}
    virtual void diffForceLoginAct(TopUILayerBase* /*top*/) {}
    virtual void scheduleerrorWithCode(TopUILayerBase* /*top*/, int /*code*/) {}
    virtual void startSceneReplace(TopUILayerBase* /*top*/, int /*stageId*/) {}
    virtual void startPvpSceneReplace(TopUILayerBase* /*top*/, uint64_t /*opponentId*/, int /*arenaKind*/) {}
    virtual void finishSceneReplace(TopUILayerBase* /*top*/, int /*value*/) {}
    virtual void clearSceneReplace(TopUILayerBase* /*top*/, bool /*flag*/) {}

    // The services that answer with the defaults.
    static UiServices* defaults();
};

}  // namespace ui
