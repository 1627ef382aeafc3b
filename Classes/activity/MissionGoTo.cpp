/*
 * Takes the player from a task to the place where it is done, chosen by the `easygo` kind of the
 * task's table row. Both entry points first offer the kind to one shared step; a kind it does not
 * take goes on to their own switch, where it may have forbid, unlock or level checks to pass. The
 * panel type is read from TaskManager at the start and handed to many of the screens after the
 * switch to them, so a new kind should keep that order. Nothing is stored here between calls.
 */
#include "MissionGoTo.h"

#include <string>

#include "CardScreens.h"
#include "CmdHandler.h"
#include "EatBunsLayer.h"
#include "FeatureScreens.h"
#include "GDController.h"
#include "GamePassInfo.h"
#include "GuiManager.h"
#include "ItemScreens.h"
#include "MainFrame.h"
#include "MainServices.h"
#include "SceneMainCharacter.h"
#include "TableCatalogue.h"
#include "Task.h"
#include "TaskManager.h"
#include "TopUILayerBase.h"
#include "UiServices.h"
#include "XunBaoManager.h"
#include "ZovGuiManager.h"
#include "battle.pb.h"
#include "engine/nodes/Node.h"
#include "mapcopydata.pb.h"
#include "mission_data.pb.h"
#include "notifymanager.h"
#include "taskControlManager.h"

namespace {

// A non-zero answer has already shown the forbid tip.
bool forbidden(int function) {
    taskControlManager* control = taskControlManager::instance();
    // The second list is asked only when the first one lets the function through, so one refusal
    // does not show two tips.
    return control->getForbidAllFuncDataById(function) || control->getForbidSingleFuncDataById(function);
}

bool unlocked(UnLockFunType function) {
    SceneMainCharacter* player = SceneMainCharacter::instance();
    if (player->funIsUnlock(function)) {
        return true;
    }
    // A locked feature with neither a level nor a stage to name is refused without a tip.
    const uint32_t level = player->getUnlockLevel(function);
    const uint32_t stage = player->getUnlockPass(function);
    if (level != 0 || stage != 0) {
        GuiManager::instance()->setLockedTips(static_cast<int>(level), stage);
    }
    return false;
}

void switchTo(const char* panel, bool full) {
    ui::mainFrame().switchTo(panel, full);
}

void turnTo(GDController::PanelId id) {
    GDController::instance()->turnToPanel(id);
}

// The chapter a kind-1 go-to names: the row's chapter or its stage's, else
// (or when that one is not open) the last open normal chapter.
int namedChapter(const pb::mission_data_data& row) {
    const GamePassInfo* passes = GamePassInfo::instance();
    // This is the answer for rows of any other mission type, which name neither a chapter nor a
    // stage.
    int chapter = passes->getLastOpenChapter(1);
    if (row.missiontype() == 1) {
        chapter = static_cast<int>(row.missiontypevalue());
    } else if (row.missiontype() == 2) {
        chapter = passes->getChapterIdWithpassId(row.missiontypevalue());
    }
    // The sign is tested first because the cast would turn -1 into 4294967295. The fallback is not
    // tested again, so the users of the result, chapterLevel and enterChapter, accept a negative
    // chapter themselves.
    if (chapter < 0 || !passes->chapterIsOpen(static_cast<uint32_t>(chapter))) {
        chapter = passes->getLastOpenChapter(1);
    }
    return chapter;
}

// The level a chapter opens at, 0 for none.
uint32_t chapterLevel(int chapter) {
    // With 0 for no chapter, the callers' test "player level below chapter level" can't hold, so a
    // missing chapter never counts as too high for the player.
    return chapter >= 0 ? tbx::mapcopydata(static_cast<uint32_t>(chapter)).level() : 0;
}

uint32_t playerLevel() {
    return SceneMainCharacter::instance()->getUserLevel();
}

void enterChapter(int chapter, int from) {
    // Without a chapter the stored selection stays as it was, and the copy panel is opened all the
    // same.
    if (chapter >= 0) {
        GamePassInfo::instance()->setLastSelectChapter(static_cast<uint32_t>(chapter));
    }
    switchTo("CopyMainFun", true);
    mainscreen::featureScreens().featureSetEnterType("CopyMainFun", from);
}

// The kinds both tables give the same steps; false for the others.
bool sharedStep(uint32_t kind, int from) {
    // True means the kind was recognised, not that a panel opened: the caller then skips its own
    // switch. A kind added here therefore changes both task tables at once, and a case for it in
    // either goTo would no longer be reached.
    switch (kind) {
        case 2:
            switchTo("GachaPanel", false);
            mainscreen::featureScreens().featureSetEnterType("GachaPanel", from);
            return true;
        case 3:
            switchTo("MonEvoStartPanel", false);
            mainscreen::featureScreens().featureSetEnterType("MonEvoStartPanel", from);
            return true;
        case 4:
            // Same panel as kind 2, but followed by a click on its entry 2 in place of the enter
            // type.
            switchTo("GachaPanel", false);
            mainscreen::cardScreens().gachaClick(2);
            return true;
        case 5:
            switchTo("MonDeveStartPanel", false);
            mainscreen::featureScreens().featureSetEnterType("MonDeveStartPanel", from);
            return true;
        case 9:
            ui::mainFrame().switchToHero();
            return true;
        case 11:
            switchTo("EatBunsLayer", true);
            // The panel can only be looked up after the switch that opens it. If there is none,
            // both settings are skipped and the kind still counts as done.
            if (EatBunsLayer* buns = ZovGuiManager::getPanel<EatBunsLayer>()) {
                buns->setEnterType(from);
                buns->setFromTask(true);
            }
            return true;
        case 12:
            ui::mainFrame().buyStrength();
            return true;
        case 13:
            // Only on an open task panel.
            mainscreen::itemScreens().addMoneyTreeToTaskPanel();
            return true;
        default:
            return false;
    }
}

void toastChapterLevel(uint32_t level) {
    // For level 30 the toast reads "本章30级开启", that is, the chapter opens at level 30.
    const std::string text = "本章" + std::to_string(level) + "级开启";
    notifymanager::instance()->showmsg(text.c_str(), notifymanager::Notify2, 0.0f);
}

// The top-up-closed notice, once, centred on the top UI layer.
void showTopUpClosed() {
    // With no services registered the notice is left out and the go-to ends quietly.
    if (ui::UiServices* shell = ZovGuiManager::registry()->getServices()) {
        shell->showTopUpClosed();
    }
}

}  // namespace

namespace mission_daily {

void goTo(const Task& task) {
    const pb::mission_data_data& row = tbx::mission_data(task.getMissonBaseId());
    const int from = TaskManager::instance()->getPanelType();
    // Kinds 2 to 5, 9 and 11 to 13 end here, so none of the forbid checks below applies to them.
    if (sharedStep(row.easygo(), from)) {
        return;
    }
    switch (row.easygo()) {
        case 1:
            if (!forbidden(1)) {
                // Too low for the chapter: the one before it.
                int chapter = namedChapter(row);
                // If the row names chapter 12, which opens at level 40, a player at 38 is sent to
                // chapter 11. It is a single step back. From chapter 0 it gives -1, which
                // enterChapter takes as no chapter.
                if (playerLevel() < chapterLevel(chapter)) {
                    chapter -= 1;
                }
                enterChapter(chapter, from);
            }
            break;
        case 6:
            // The forbid list is asked before the unlock, so a forbidden feature shows its forbid
            // tip and not the locked tip as well.
            if (!forbidden(2) && unlocked(UNLOCK_ELITE)) {
                const int chapter = GamePassInfo::instance()->getLastOpenChapter(3);
                switchTo("ElitePassLayer", true);
                // The open one, or else a new one, stored under its name.
                ZovGuiManager::registry()->createPanel("ElitePassLayer");
                mainscreen::featureScreens().featureSetEnterType("ElitePassLayer", from);
                // The chapter was read before the switch and is handed over last, once the panel
                // has been created.
                mainscreen::featureScreens().elitePassUpdateLayer(chapter);
            }
            break;
        case 7:
            if (!forbidden(4) && unlocked(UNLOCK_ARENA)) {
                ui::mainFrame().switchToPvpMain();
                mainscreen::featureScreens().featureSetEnterType("PvpMain", from);
            }
            break;
        case 8:
            // This kind has an unlock check but no forbid check.
            if (unlocked(UNLOCK_RECHARGE)) {
                switchTo("Recharge", false);
                mainscreen::itemScreens().rechargeSetEnterType(from);
            }
            break;
        case 10:
            if (!forbidden(5)) {
                ui::mainFrame().switchToRob();
                mainscreen::featureScreens().featureSetEnterType("RobInfoLayer", from);
                mainscreen::featureScreens().robInfoSetFromTask();
            }
            break;
        case 14:
            if (!forbidden(6)) {
                turnTo(GDController::kRedBattle);
            }
            break;
        case 15:
            turnTo(GDController::kEquipment);
            break;
        case 16:
            turnTo(GDController::kArtifactsCombine);
            break;
        case 17:
            // The type is set ahead of the turn, so it is already in place when the building's
            // panel opens.
            XunBaoManager::instance()->setYingDiType(0);
            turnTo(GDController::kCityBuilding3);
            break;
        case 18:
            turnTo(GDController::kArenaShop);
            break;
        case 19:
            if (!forbidden(3)) {
                turnTo(GDController::kSoloBattle);
            }
            break;
        case 20:
            turnTo(GDController::kNewEquipList);
            break;
        case 21:
            // As a press of the bottom bar's tab 4.
            ui::mainFrame().pressButton(4);
            // The tab is pressed even while the castle war is locked; the unlock only decides
            // whether the battle info is requested. This call gives the notice itself, so the
            // local unlocked() is not used.
            if (SceneMainCharacter::instance()->funUnlockWithNotice(UNLOCK_CASTLE_WAR)) {
                CmdHandler::instance()->send_protomsg(battle::GetCityBattleInfo());
            }
            break;
        default:
            break;
    }
}

}  // namespace mission_daily

namespace mission_target {

// Unlike the daily table, this one never asks the forbid list, and a chapter above the player's
// level ends in a toast rather than in an earlier chapter.
void goTo(const Task& task) {
    const pb::mission_data_data& row = tbx::mission_data(task.getMissonBaseId());
    const uint32_t kind = row.easygo();
    const int from = TaskManager::instance()->getPanelType();
    // These act through the main frame and do nothing without it; the elite
    // chapters, the top-up and the money tree have their own way.
    const bool throughFrame = (kind >= 1 && kind <= 5) || kind == 7 || (kind >= 9 && kind <= 12);
    // This has to come before the shared step, whose kinds 2 to 5, 9, 11 and 12 use the frame
    // without asking whether it is there. Kinds 6, 8 and 13 pass without a frame.
    if (throughFrame && !ui::mainFrame().present()) {
        return;
    }
    if (sharedStep(kind, from)) {
        return;
    }
    switch (kind) {
        case 1: {
            const int chapter = namedChapter(row);
            const uint32_t level = chapterLevel(chapter);
            // A player at 38 whose chapter opens at 40 gets the toast and stays on the current
            // panel. Equal levels go through.
            if (playerLevel() < level) {
                toastChapterLevel(level);
                break;
            }
            enterChapter(chapter, from);
            break;
        }
        case 6: {
            if (!unlocked(UNLOCK_ELITE)) {
                break;
            }
            const int chapter = GamePassInfo::instance()->getLastOpenChapter(3);
            // The elite chapter is held to its level here in addition to the unlock; the daily
            // table asks for the unlock alone.
            const uint32_t level = chapterLevel(chapter);
            if (playerLevel() < level) {
                toastChapterLevel(level);
                break;
            }
            switchTo("ElitePassLayer", true);
            // The open one, or else a new one, stored under its name.
            ZovGuiManager::registry()->createPanel("ElitePassLayer");
            mainscreen::featureScreens().elitePassUpdateLayer(chapter);
            break;
        }
        case 7:
            if (unlocked(UNLOCK_ARENA)) {
                ui::mainFrame().switchToPvpMain();
                mainscreen::featureScreens().featureSetEnterType("PvpMain", from);
            }
            break;
        case 8:
            // The payment switch is asked first: while it is off the closed notice is the only
            // answer, and the unlock with its tip is not reached.
            if (!mainscreen::mainServices().isPaymodelOk()) {
                showTopUpClosed();
            } else if (unlocked(UNLOCK_RECHARGE)) {
                switchTo("Recharge", false);
                mainscreen::itemScreens().rechargeSetEnterType(from);
            }
            break;
        case 10:
            ui::mainFrame().switchToRob();
            mainscreen::featureScreens().featureSetEnterType("RobInfoLayer", from);
            mainscreen::featureScreens().robInfoSetFromTask();
            break;
        default:
            break;
    }
}

}  // namespace mission_target
