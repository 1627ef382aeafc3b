/*
 * Opens the panels that follow a battle and passes its music and settings requests on to the
 * objects that own them. Arena records go through showArenaPanel, which makes a panel, fills it
 * and pushes it, or releases the record's action lock when no panel comes. The rob and red battle
 * results go through showOver, which pushes the panel first and leaves the filling to the caller.
 * The remaining results use the show functions of their own classes. installBattleServices hands
 * the one service object to the battle controller.
 */
#include "ShellBattleServices.h"

#include "Audiomanager.h"
#include "BattleControl.h"
#include "EnterBattleTips.h"
#include "EventResultActions.h"
#include "GuiManager.h"
#include "GuildPanels.h"
#include "LegionBattleEnd.h"
#include "LegionBattleEndLayer.h"
#include "LegionBattleFailLayer.h"
#include "LegionTeasureEndLayer.h"
#include "LegionTreasurefailLayer.h"
#include "Panel.h"
#include "PvpHighGroup.h"
#include "PvpHighRank.h"
#include "PvpLose.h"
#include "PvpResultActions.h"
#include "PvpWin.h"
#include "RedBattleEndLayer.h"
#include "RobFightEnd.h"
#include "SharePvp.h"
#include "ShareStar.h"
#include "SoloBattleEnd.h"
#include "SoundSystem.h"
#include "TopUILayerBase.h"
#include "UnitFightBattleEnd.h"
#include "ZovGuiManager.h"
#include "engine/director/Director.h"
#include "gameconfig.h"
#include "userLogoManager.h"

namespace app {

namespace {

// Centred by its anchor on the visible area.
void centre(engine::Node* panel) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // The anchor only counts for the position once this is off; otherwise the position would set
    // the lower left corner. With a visible area of 960 by 640 the panel's middle lands at (480,
    // 320).
    panel->ignoreAnchorPointForPosition(false);
    panel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    panel->setPosition(engine::Vec2(visible.width / 2.0f, visible.height / 2.0f));
}

// An arena panel, centred and pushed on the stack; without one the lock its
// button would give back goes at once.
template <class T, class Fill>
void showArenaPanel(uint32_t lockType, Fill fill) {
    T* panel = ZovGuiManager::createPanelOnly<T>();
    if (panel == nullptr) {
        // With no panel there is no button to press, so a lock kept here would go on holding the
        // action queue.
        BattleControl::instance()->unLockActionQueue(static_cast<int>(lockType));
        return;
    }
    // Filled before it is pushed, so the panel does not reach the stack without its contents.
    fill(*panel);
    centre(panel);
    ZovGuiManager::registry()->pushPanel(panel, false, nullptr);
}

// A result panel of another feature by name, laid over the battle.
// The panel shown, or null.
Panel* showOver(const char* name) {
    ZovGuiManager* gui = ZovGuiManager::registry();
    Panel* panel = gui->getOrCreatePanel(name);
    if (panel != nullptr) {
        centre(panel);
        gui->pushPanel(panel, true, nullptr);
    }
    // Callers cast this to the class they need. The cast passes null on, so one test covers both a
    // panel that could not be made and one of another class.
    return panel;
}

}  // namespace

void ShellBattleServices::showLegionBattleLayer() {
    LegionBattleLayer::showLegionBattleLayer();
}

int ShellBattleServices::getDeathVoiceId(int baseUnitId) {
    return Audiomanager::instance()->getDeathVoiceId(baseUnitId);
}

void ShellBattleServices::showPvpEnd(const stPvpEnd& record) {
    if (record.isWin()) {
        // Capturing the record by reference is sound because showArenaPanel runs the fill before
        // it returns and does not keep it.
        showArenaPanel<PvpWin>(stPvpEnd::kType, [&record](PvpWin& panel) {
            panel.SetData(record.firstRank(), record.secondRank(), record.followUp(),
                          record.placesToNextGroup(), record.playerGroup());
            // The player's group serves twice, as the last value of SetData and as the end of the
            // move. With fromGroup() 3 and playerGroup() 4 the panel gets 3 as its start and 4 as
            // its end.
            panel.setFromId(record.fromGroup());
            panel.setToId(record.playerGroup());
        });
    } else {
        // A defeat needs only the group for its icon; the ranks and the old group are not passed
        // on.
        showArenaPanel<PvpLose>(stPvpEnd::kType,
                                [&record](PvpLose& panel) { panel.updateIcon(record.playerGroup()); });
    }
}

void ShellBattleServices::showPvpHighRank(const stPvpHighRank& record) {
    showArenaPanel<PvpHighRank>(stPvpHighRank::kType, [&record](PvpHighRank& panel) {
        panel.SetData(record.firstValue(), record.secondValue(), record.groupId(), record.followUp());
    });
}

void ShellBattleServices::showPvpHighGroup(const stPvpHighGroup& record) {
    showArenaPanel<PvpHighGroup>(stPvpHighGroup::kType, [&record](PvpHighGroup& panel) {
        panel.setData(record.groupId(), record.value());
    });
}

void ShellBattleServices::showSharePvp(engine::Node* parent, uint32_t groupId) {
    SharePvp* card = ZovGuiManager::createPanelOnly<SharePvp>();
    if (card == nullptr || parent == nullptr) {
        return;
    }
    // The card becomes a child of the caller's node and does not go on the panel stack, so it is
    // removed along with that node.
    parent->addChild(card);
    card->setUIData(groupId);
}

void ShellBattleServices::showRobReward(const stRobReward& record) {
    ZovGuiManager* gui = ZovGuiManager::registry();
    Panel* open = gui->getOrCreatePanel(RobFightEnd::msClassTypeName);
    // getOrCreatePanel gives a panel even when none was open, so the parent is what tells one on
    // screen from one just made.
    if (open != nullptr && open->getParent() != nullptr) {
        // A result still on screen makes way for the new one.
        gui->popPanel(open);
    }
    // Fetched by name again instead of reusing the pointer above, since the pop may have changed
    // what the registry holds.
    if (auto* end = dynamic_cast<RobFightEnd*>(showOver(RobFightEnd::msClassTypeName))) {
        end->updateLayer(record);
    }
}

void ShellBattleServices::showRedBattleReward(const stRedBattleReward& record) {
    if (auto* end = dynamic_cast<RedBattleEndLayer*>(showOver(RedBattleEndLayer::msClassTypeName))) {
        end->updateLayer(&record);
    }
}

void ShellBattleServices::showSoloEnd(const stSoloEnd& record) {
    // The map and the stars are needed to open the panel; the whole record follows once there is
    // one.
    if (SoloBattleEnd* panel =
            SoloBattleEnd::showSoloBattleEnd(record.mapId, static_cast<int>(record.star))) {
        panel->updateLayer(record);
    }
}

void ShellBattleServices::showLegionBattleEnd(const stLegionBattleEnd& record) {
    const bool win = record.isWin != 0;
    // Type 1 takes the battle pair of layers and other values take the treasure pair. Type 1 with
    // isWin 0 opens LegionBattleFailLayer; type 2 with isWin 1 opens LegionTeasureEndLayer.
    if (record.battleType == 1) {
        if (win) {
            LegionBattleEndLayer::showLegionBattleEndLayer(record);
        } else {
            LegionBattleFailLayer::showLegionBattleFailLayer(record);
        }
        return;
    }
    if (win) {
        LegionTeasureEndLayer::showLegionTeasureEndLayer(record);
    } else {
        LegionTreasurefailLayer::showLegionTreasurefailLayer(record);
    }
}

void ShellBattleServices::showUnitFightBattleEnd(const stUnitFightBattleEnd& record) {
    if (record.isWin != 0) {
        UnitFightBattleEndLayer::showUnitFightBattleEndLayer(&record);
    } else {
        // The defeat layer takes no data from the record.
        UnitFightBattleLoseLayer::showUnitFightBattleLoseLayer();
    }
}

void ShellBattleServices::playBackgroundMusic(const std::string& file, bool loop) {
    // Without a sound system the request is dropped, not kept for later.
    if (SoundSystem* sound = getSoundSystem()) {
        sound->playBackgroundMusic(file, loop);
    }
}

void ShellBattleServices::setMusicState(bool on) {
    Audiomanager::instance()->setMusicState(on);
}

void ShellBattleServices::startAllMusic() {
    Audiomanager::instance()->startAllMusic();
}

void ShellBattleServices::stopAllMusic() {
    Audiomanager::instance()->stopAllMusic();
}

bool ShellBattleServices::isReview() {
    return gameconfig::instance()->isReview();
}

int ShellBattleServices::loginPlatform() {
    return userLogoManager::instance()->platform();
}

void ShellBattleServices::stopBackgroundMusic(bool release) {
    if (SoundSystem* sound = getSoundSystem()) {
        sound->stopBackgroundMusic(release);
    }
}

void ShellBattleServices::refreshEnterBattleTips(bool shopOpened) {
    // Only a stage entry that is already there is told; none is made for the purpose.
    EnterBattleTips* tips = ZovGuiManager::getPanel<EnterBattleTips>();
    if (tips == nullptr) {
        return;
    }
    tips->resultClosed(shopOpened);
}

void ShellBattleServices::showShareStar(uint32_t passId) {
    ShareStar* card = ZovGuiManager::createPanelOnly<ShareStar>();
    if (card == nullptr) {
        return;
    }
    card->show(GuiManager::instance()->getTopUILayer(), true, engine::Vec2(0, 0));
    card->setZOrder(1000);
    card->updatetLayerBattle(passId);
    card->setZOrder(101);
}

void installBattleServices() {
    // One object for the whole run: the controller gets its address, and a repeated call passes
    // the same one.
    static ShellBattleServices services;
    BattleControl::setServices(&services);
}

}  // namespace app
