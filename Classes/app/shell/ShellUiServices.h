#pragma once
// The shell's answers to the UI framework (ui::UiServices), and the one place
// that hands the registry every area's panel makers: the shell links them all.
#include "AnimateActionManager.h"
#include "PanelMakers.h"
#include "UiServices.h"

namespace app {

class ShellUiServices : public ui::UiServices {
  public:
    // The main screen's TopUILayer.
    TopUILayerBase* createTopUILayer() override;
    // The main screen's GuideLayer.
    engine::Layer* createGuideLayer() override;
    // LuaHandleMsg::executeLuaScript with the location.
    int maskEvent(int event, int x, int y) override;
    // SoundSystem::playEffect (..., 1).
    void playEffect(int soundId) override;
    void playEffect(const std::string& eventName) override;
    void playBackgroundMusic(const std::string& eventName, bool loop) override;
    // MovraThirdPlatform::VnBindMirraGroup.
    void bindChatGroup(const std::string& guildId, const std::string& guildName) override;
    // SoundSystem::pauseEffect.
    void pauseEffect(unsigned int playingId) override;
    // gameconfig's channel id as a number (0 when it is not one).
    int getChannelID() override;
    // BattleEndLayer::cardDetail of the open battle-result panel.
    void showBattleEndCardDetail() override;

    engine::Node* createHelloWorld() override;
    engine::Node* createBattleScene() override;
    void updateCastleWarLayer(Panel* panel) override;
    // Back at the login screens the session is over: the player is no longer
    // inside a castle war, so its refresh and end panel stop.
    void sceneEntered(const std::string& name) override;
    void cleanMainFrameHistory(Panel* mainFrame) override;
    bool isOpenGM() override;
    engine::Node* createGmView() override;
    void showQuitGameLayer(int type) override;
    void openLocationUrl(const std::string& url) override;

    bool isInBattle() override;
    void setRefreshXunLock(bool locked) override;
    bool checkCanLogin() override;
    int addLoginFailCount() override;
    void setLastLoginTime() override;
    void clearWhenNetError() override;
    void restartLogin() override;

    Panel* createGemsHint() override;
    void openVipPrivileges() override;
    void showTopUpClosed() override;
    bool topUpOpen() override;
    void fillOpenShopTip(Panel* tip) override;
    void fillTreasureInfo(Panel* panel, unsigned int itemId) override;
    void fillCardInfo(Panel* panel, unsigned int baseId, int kind) override;
    void fillItemChoose(Panel* panel, unsigned int itemId) override;
    void fillItemInfo(Panel* panel, unsigned int itemId) override;

    // The card store (MonsterCardManager): the card or the assist card's base
    // id, the card's stars, getResByStarNum; NewCard::setBaseID, then
    // NewCard::setPvpLayerEnable(true).
    bool findCardBaseId(uint64_t cardId, bool useAssist, unsigned int* baseId) override;
    int cardStarCount(uint64_t cardId) override;
    std::string starPictureName(int stars) override;
    void prepareCardPreview(Panel* panel, unsigned int baseId) override;

    // SceneMainCharacter's zero-income length and arrival against
    // GameTime::GetServerMSTime.
    int64_t noRewardMsLeft() override;

    void diffAccountView(TopUILayerBase* top, int platform) override;
    void diffForceLoginAct(TopUILayerBase* top) override;
    void scheduleerrorWithCode(TopUILayerBase* top, int code) override;
    void startSceneReplace(TopUILayerBase* top, int stageId) override;
    void startPvpSceneReplace(TopUILayerBase* top, uint64_t opponentId, int arenaKind) override;
    void finishSceneReplace(TopUILayerBase* top, int value) override;
    void clearSceneReplace(TopUILayerBase* top, bool flag) override;
};

// Every area's animation-node kinds (each area's addAnimateKinds).
void addAllAnimateKinds(ui::AnimateKinds& kinds);

// Every area's panel makers (each area's addPanelMakers).
void addAllPanelMakers(ui::PanelMakers& makers);

// Installs the shell's services and every area's panel makers in the panel
// registry and initialises it (once; later calls change nothing). Main
// thread, at start-up.
void installPanelRegistry();
// installPanelRegistry, then installAnimateNodes.
void installUiServices();

// Installs the keyframe-extension hook (AnimateExtendDelegate) and creates and
// initialises the animation-node manager with every area's kinds (once).
// Called by installUiServices; the launch calls it on its own, after the
// sound and the scripts.
void installAnimateNodes();
// The teardown's part: the manager goes, the hook is cleared.
void releaseAnimateNodes();

}  // namespace app
