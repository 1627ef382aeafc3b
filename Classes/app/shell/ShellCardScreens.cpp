/*
 * Passes the main screen's requests on to the hero, recruit and share panels. The main screen
 * hands over plain Panel or AnimateNode pointers; each is cast here to the class that has the
 * wanted method, and a null pointer or another class makes the call do nothing. Calls that get no
 * pointer look up the open panel themselves and are just as quiet when there is none. No panel is
 * remembered between calls.
 */
#include "BattleAnimateKinds.h"
#include "CardExchangeLayer.h"
#include "CardInfoLayer.h"
#include "ChangeHero.h"
#include "GachaEnd.h"
#include "GachaPanel.h"
#include "GachaQueRen.h"
#include "GuiManager.h"
#include "HeroInfoPanel.h"
#include "MonEvoMaterialGetPanel.h"
#include "ShareStar.h"
#include "ShellMainServices.h"
#include "ShopAnimateKinds.h"
#include "TopUILayerBase.h"
#include "engine/ui/ControlButton.h"
#include "gachaSoulGet.h"

namespace app {

// The shell's answers to the main screen about the hero and recruit panels.

void ShellCardScreens::cardInfoUpdateBaseInfo(Panel* panel, int baseId, int kind) {
    if (auto* info = dynamic_cast<CardInfoLayer*>(panel)) {
        info->updateBaseInfo(static_cast<unsigned>(baseId), kind);
    }
}

void ShellCardScreens::revealSetCardBaseId(AnimateNode* node, int baseId) {
    // The base id and the quality reach the node in two separate calls, this one and
    // revealSetCardType; neither sets the other's value.
    if (auto* card = dynamic_cast<SkillAnimateNode*>(node)) {
        card->setCardBaseId(baseId);
    }
}

void ShellCardScreens::revealSetCardType(AnimateNode* node, int quality) {
    if (auto* card = dynamic_cast<SkillAnimateNode*>(node)) {
        card->setCardType(quality);
    }
}

void ShellCardScreens::revealSetCardsData(AnimateNode* node, const msg::RecruitRes& result) {
    // Needs another node class than the two setters above, because the whole recruit result is
    // passed at once instead of one card's values.
    if (auto* cards = dynamic_cast<EleCardAnimateNode*>(node)) {
        cards->setCardsData(result);
    }
}

void ShellCardScreens::cardInfoSetShareMode(Panel* panel) {
    if (auto* info = dynamic_cast<CardInfoLayer*>(panel)) {
        info->setShareMode();
    }
}

void ShellCardScreens::gachaSoulInitHeroHead(Panel* panel, int itemId, int count) {
    if (auto* soul = dynamic_cast<gachaSoulGet*>(panel)) {
        soul->initHeroHead(itemId, count);
    }
}

void ShellCardScreens::gachaEndUpdataView(Panel* panel, const msg::RecruitRes& result) {
    if (auto* end = dynamic_cast<GachaEnd*>(panel)) {
        end->updataView(result);
    }
}

void ShellCardScreens::showGachaTip(int type) {
    GachaQueRen* tip = ZovGuiManager::createPanelOnly<GachaQueRen>();
    TopUILayerBase* top = GuiManager::instance()->getTopUILayer();
    if (tip != nullptr && top != nullptr) {
        // The type has to be set before refreshView so that the view is built for it, and show
        // comes last so that the finished tip appears.
        tip->setGachaType(type);
        tip->refreshView();
        tip->show(top, true, engine::Vec2(), nullptr);
    }
}

void ShellCardScreens::gachaClick(int tab) {
    if (GachaPanel* gacha = ZovGuiManager::getPanel<GachaPanel>()) {
        gacha->click(tab);
    }
}

bool ShellCardScreens::heroInfoIsEquipPanel() {
    HeroInfoPanel* panel = ZovGuiManager::getPanel<HeroInfoPanel>();
    // False means either that the panel is not open or that it is open on something other than the
    // equipment.
    return panel != nullptr && panel->isEquipPanel();
}

void ShellCardScreens::heroInfoClickClose() {
    if (HeroInfoPanel* panel = ZovGuiManager::getPanel<HeroInfoPanel>()) {
        // Calls the panel's own close handler directly with null as its first argument, so that
        // handler must not rely on having a sender.
        panel->clickClose(nullptr, 1);
    }
}

void ShellCardScreens::heroInfoStopCardLevelUp() {
    HeroInfoPanel* panel = ZovGuiManager::getPanel<HeroInfoPanel>();
    // Null when the panel is closed or has no level-up layer; in both cases there is nothing to
    // stop.
    if (HeroInfoLevelUp* layer = panel != nullptr ? panel->getLevelUpLayer() : nullptr) {
        layer->stopCardLevelUp();
    }
}

void ShellCardScreens::heroInfoShowCardOnTab(Panel* panel, uint64_t cardId, int tab) {
    // Works on the panel handed in, unlike the three calls above, which look for the open one. It
    // can therefore prepare a panel before it is shown.
    if (auto* hero = dynamic_cast<HeroInfoPanel*>(panel)) {
        hero->showCardOnTab(cardId, tab);
    }
}

void ShellCardScreens::heroInfoLoadEquipFromCache(Panel* panel, int equipPos, uint64_t cardId) {
    if (auto* hero = dynamic_cast<HeroInfoPanel*>(panel)) {
        hero->loadEquipFromCache(equipPos, cardId);
    }
}

void ShellCardScreens::monEvoMaterialShowItem(Panel* panel, int itemId) {
    if (auto* material = dynamic_cast<MonEvoMaterialGetPanel*>(panel)) {
        material->showItem(itemId);
    }
}

void ShellCardScreens::cardExchangeUpdateBaseInfo(Panel* panel, int handbookId) {
    if (auto* exchange = dynamic_cast<CardExchangeLayer*>(panel)) {
        exchange->updateBaseInfo(handbookId);
    }
}

void ShellCardScreens::changeHeroSetTeamDataWithIdx(Panel* panel, int team, int slot) {
    if (auto* change = dynamic_cast<ChangeHero*>(panel)) {
        change->setTeamDataWithIdx(team, slot);
    }
}

void ShellCardScreens::shareStarUpdateLayerRole(Panel* panel, unsigned level) {
    // ShareStar has one fill method for each use: this one takes the player's level, while the
    // stage, star and grade cards are filled through others elsewhere in the shell.
    if (auto* card = dynamic_cast<ShareStar*>(panel)) {
        card->updatetLayerRole(level);
    }
}

}  // namespace app
