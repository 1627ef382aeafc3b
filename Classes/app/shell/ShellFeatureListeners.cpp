/*
 * Gives the stage, social, card and shop features what they need from the rest of the application:
 * the player's level and id, saved numbers, sounds and other features' panels. One
 * ShellFeatureListeners object is registered with five setters, so its methods answer for several
 * features at once. ShellCardUiServices does the same for the card panels and is shared through
 * shellCardUiServices. installFeatureListeners connects these and the social platform, then
 * follows changes of the main character data.
 */
#include "ShellFeatureListeners.h"

#include <string>

#include "Audiomanager.h"
#include "BattleEndLayer.h"
#include "CardUiServices.h"
#include "ChatMainPanel.h"
#include "FriendMainPanel.h"
#include "GachaPanel.h"
#include "GameMainUi.h"
#include "GuiManager.h"
#include "LuaHandleMsg.h"
#include "NewPvpShopPanel.h"
#include "RedBattleData.h"
#include "RobInfoLayer.h"
#include "SceneMainCharacter.h"
#include "ShareHero.h"
#include "ShareStar.h"
#include "ShellSocialPlatform.h"
#include "SoloBattleEnter.h"
#include "SoundSystem.h"
#include "TalkerInfo.h"
#include "TopUILayer.h"
#include "ZovGuiManager.h"
#include "engine/files/UserDefault.h"
#include "gameconfig.h"

namespace app {

uint32_t ShellFeatureListeners::playerLevel() {
    // Before there is a character the level is 0, which also keeps level conditions from being met
    // too early.
    return SceneMainCharacter::exists() ? SceneMainCharacter::instance()->getUserLevel() : 0;
}

std::string ShellFeatureListeners::playerIdText() {
    // Data can be missing in two ways, with no character object or with one that has no main data
    // yet. Both give "0", so the text is never empty.
    if (!SceneMainCharacter::exists() || SceneMainCharacter::instance()->GetMainData() == nullptr) {
        return std::string("0");
    }
    return std::to_string(SceneMainCharacter::instance()->GetMainData()->charid);
}

uint32_t ShellFeatureListeners::getStoredValue(const std::string& key) {
    // The settings store signed numbers, and the casts here and in setStoredValue undo each other:
    // 3000000000 is saved as -1294967296 and read back as 3000000000. A key never saved reads as
    // 0.
    return static_cast<uint32_t>(engine::UserDefault::getInstance()->getIntegerForKey(key.c_str(), 0));
}

void ShellFeatureListeners::setStoredValue(const std::string& key, uint32_t value) {
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    settings->setIntegerForKey(key.c_str(), static_cast<int>(value));
    // Written out at once, so the value is not lost if the application is ended soon afterwards.
    settings->flush();
}

void ShellFeatureListeners::levelVictoryMessage(uint32_t passId) {
    LuaHandleMsg::executeLuaScript(LuaHandleMsg::kLevelVictoryMessage, static_cast<int>(passId));
}

void ShellFeatureListeners::redBattleMapEntered() {
    GuiManager* gui = GuiManager::instance();
    // The animation belongs to TopUILayer and not to its base class, so with another top layer, or
    // none, nothing happens at all.
    if (auto* top = dynamic_cast<TopUILayer*>(gui->getTopUILayer())) {
        // Either the running animation is finished or the main frame is switched, never both from
        // here.
        if (top->isRedBattleAniRunning()) {
            top->finishRedBattleAni();
        } else if (GameMainUi* frame = ZovGuiManager::getPanel<GameMainUi>()) {
            frame->switchToRedBattle();
        }
    }
}

void ShellFeatureListeners::playSound(int soundId) {
    Audiomanager::instance()->playSound(soundId, false);
}

void ShellFeatureListeners::showObservedPlayer(const ObservedPlayer& player) {
    ZovGuiManager* gui = ZovGuiManager::registry();
    // A card already open stays as it is, and the newly arrived player is dropped.
    if (ZovGuiManager::getPanel<TalkerInfo>() != nullptr) {
        return;
    }
    auto* card = dynamic_cast<TalkerInfo*>(gui->createPanel(TalkerInfo::msClassTypeName));
    if (card == nullptr) {
        return;
    }
    TalkerInfo::Observed shown;
    shown.charId = player.userId;
    shown.name = player.name;
    shown.unionRank = player.unionRank;
    shown.pkRank = player.pkRank;
    shown.level = player.level;
    shown.unionName = player.unionName;
    // The count comes from the incoming record, so the card's own hero array must have at least
    // that many places.
    for (size_t i = 0; i < ObservedPlayer::kSlots; ++i) {
        shown.team.heroes[i].baseId = player.team[i].heroId;
        shown.team.heroes[i].star = player.team[i].stars;
    }
    shown.team.fightPoint = player.fightCapacity;
    // Filled before it is shown. The flag tells the card whether the friend panel is open at this
    // moment.
    card->updateDataBaseInfo(shown, ZovGuiManager::getPanel<FriendMainPanel>() != nullptr);
    // Goes by name, which works because createPanel above has entered the card in the registry.
    gui->showCentredOnTopLayer(TalkerInfo::msClassTypeName);
}

int ShellFeatureListeners::multiShopTab() {
    const NewPvpShopPanel* shop = ZovGuiManager::getPanel<NewPvpShopPanel>();
    // kNotOpen lets the caller tell a closed shop from the last button pressed in an open one.
    return shop != nullptr ? shop->getLastClickBtn() : ShopListener::kNotOpen;
}

bool ShellFeatureListeners::recruitPanelOpen() {
    return ZovGuiManager::getPanel<GachaPanel>() != nullptr;
}

bool ShellFeatureListeners::isReview() {
    return gameconfig::instance()->isReview();
}

namespace {

// The card panels' hero voices and advancement share card.
class ShellCardUiServices : public card::CardUiServices {
  public:
    int defaultVoiceId(uint32_t baseId) override {
        return Audiomanager::instance()->getDefaultVoiceId(static_cast<int>(baseId));
    }
    int unitDefaultSoundId(uint32_t baseId) override {
        return Audiomanager::instance()->getUnitDefaultSoundId(static_cast<int>(baseId));
    }
    void playVoice(int soundId) override {
        // 0 stands for no voice and leaves one that is playing alone; other ids cut it off and
        // start the new one.
        if (soundId != 0) {
            Audiomanager::instance()->stopAndStartNewVoice(soundId);
        }
    }
    void shareJinjie(Panel* shareCard, uint32_t heroId, int grade) override {
        if (auto* card = dynamic_cast<ShareStar*>(shareCard)) {
            card->updatetLayerJinjie(heroId, grade);
        }
    }
    void playEffect(int soundId) override { getSoundSystem()->playEffect(soundId, 1); }
    void shareStar(Panel* shareCard, uint32_t heroId, int star) override {
        if (auto* card = dynamic_cast<ShareStar*>(shareCard)) {
            card->updatetLayerStar(heroId, star);
        }
    }
    void markFromHeroInfo(Panel* target, uint64_t cardId) override {
        // Either the recruit panel or RobInfoLayer can be the target. The mark and the card id are
        // set together, since the id tells which card the player came from. Other panels are left
        // untouched.
        if (auto* recruit = dynamic_cast<GachaPanel*>(target)) {
            recruit->setIsFormHeroInfo(true);
            recruit->setOriCardId(cardId);
        } else if (auto* rob = dynamic_cast<RobInfoLayer*>(target)) {
            rob->setIsFormHeroInfo(true);
            rob->setOriCardId(cardId);
        }
    }
    void recruitClick(Panel* recruit, int tab) override {
        // Acts on the panel handed in, while gachaClick in the card screens looks for the open
        // one.
        if (auto* gacha = dynamic_cast<GachaPanel*>(recruit)) {
            gacha->click(tab);
        }
    }
    void showSoloStageEntry(unsigned stageId) override { SoloBattleEnter::showSoloBattleEnter(stageId); }
    void shareHero(Panel* shareCard, uint32_t heroId) override {
        if (auto* card = dynamic_cast<ShareHero*>(shareCard)) {
            card->updatetLayer(heroId);
        }
    }
    void nextNewCard() override {
        // The same card panels can be used away from the battle result; then there is no end layer
        // to move on and the call does nothing.
        if (BattleEndLayer* end = ZovGuiManager::getPanel<BattleEndLayer>()) {
            end->nextNewCard();
        }
    }
    void openChat(Panel* page) override {
        // Only one chat is allowed at a time, whichever page asked for it first.
        if (page == nullptr || ZovGuiManager::getPanel<ChatMainPanel>() != nullptr) {
            return;
        }
        // Made through the registry, so the next press finds it open.
        if (Panel* chat = ZovGuiManager::registry()->createPanel(ChatMainPanel::msClassTypeName)) {
            // The chat becomes a child of the page, so its position is in the page's own
            // coordinates: a page of 800 by 600 puts it at (400, 300).
            const engine::Size size = page->getContentSize();
            chat->setPosition(engine::Vec2(size.width / 2, size.height / 2));
            page->addChild(chat);
        }
    }
};

}  // namespace

// Made on the first call and the same object ever after, so callers may keep the reference.
card::CardUiServices& shellCardUiServices() {
    static ShellCardUiServices cardUi;
    return cardUi;
}

void installFeatureListeners() {
    // The setters receive addresses, so the objects are static and outlast this function. A
    // repeated call registers the same ones again.
    static ShellFeatureListeners listeners;
    setGamePassListener(&listeners);
    setCopyCmdListener(&listeners);
    setSocialCmdListener(&listeners);
    setCardCmdListener(&listeners);
    setShopListener(&listeners);
    card::setCardUiServices(&shellCardUiServices());
    static ShellSocialPlatform social;
    setSocialPlatform(&social);
    // The Dav Ozedi data outlives a log-in: another role must not see the
    // previous role's map or ranking.
    static Zov::Connection mainRecord;
    // Kept in a static so that the connection lasts beyond this call.
    mainRecord = SceneMainCharacter::signals().mainDataChanged.connect([] {
        // The signal can come while there is no main data; then no id is passed on. Otherwise
        // noteCharacter gets the id on each change, so it must cope with the same id many times
        // over.
        if (const Cmd::CharacterMainData* data = getMainData()) {
            getRedBattleData()->noteCharacter(data->charid);
        }
    });
}

}  // namespace app
