#include "MissionGoTo.h"

#include "CampPanels.h"
#include "CmdHandler.h"
#include "GDController.h"
#include "GameMainUi.h"
#include "GamePassInfo.h"
#include "GuiManager.h"
#include "MainServices.h"
#include "SceneMainCharacter.h"
#include "TableCatalogue.h"
#include "Task.h"
#include "TaskManager.h"
#include "XunBaoManager.h"
#include "ZovGuiManager.h"
#include "battle.pb.h"
#include "engine/nodes/Node.h"
#include "mapcopydata.pb.h"
#include "mission_data.pb.h"
#include "taskControlManager.h"

namespace {

// A non-zero answer has already shown the forbid tip.
bool forbidden(int function) {
    taskControlManager* control = taskControlManager::instance();
    return control->getForbidAllFuncDataById(function) || control->getForbidSingleFuncDataById(function);
}

bool unlocked(UnLockFunType function) {
    SceneMainCharacter* player = SceneMainCharacter::instance();
    if (player->funIsUnlock(function)) {
        return true;
    }
    const uint32_t level = player->getUnlockLevel(function);
    const uint32_t stage = player->getUnlockPass(function);
    if (level != 0 || stage != 0) {
        GuiManager::instance()->setLockedTips(static_cast<int>(level), stage);
    }
    return false;
}

GameMainUi* frame() {
    return ZovGuiManager::getPanel<GameMainUi>();
}

void switchTo(const char* panel, bool full) {
    if (GameMainUi* main = frame()) {
        main->mainUISwitchToWithName(panel, full);
    }
}

void turnTo(GDController::PanelId id) {
    GDController::instance()->turnToPanel(id);
}

int chapterFor(const pb::mission_data_data& row) {
    const GamePassInfo* passes = GamePassInfo::instance();
    int chapter = passes->getLastOpenChapter(1);
    if (row.missiontype() == 1) {
        chapter = static_cast<int>(row.missiontypevalue());
    } else if (row.missiontype() == 2) {
        chapter = passes->getChapterIdWithpassId(row.missiontypevalue());
    }
    if (chapter < 0 || !passes->chapterIsOpen(static_cast<uint32_t>(chapter))) {
        chapter = passes->getLastOpenChapter(1);
    }
    const uint32_t level = SceneMainCharacter::instance()->getUserLevel();
    if (chapter >= 0 && level < tbx::mapcopydata(static_cast<uint32_t>(chapter)).level()) {
        chapter -= 1;
    }
    return chapter;
}

}  // namespace

namespace mission_daily {

void goTo(const Task& task) {
    const pb::mission_data_data& row = tbx::mission_data(task.getMissonBaseId());
    const int from = TaskManager::instance()->getPanelType();
    mainscreen::MainServices& services = mainscreen::mainServices();
    switch (row.easygo()) {
        case 1:
            if (!forbidden(1)) {
                const int chapter = chapterFor(row);
                if (chapter >= 0) {
                    GamePassInfo::instance()->setLastSelectChapter(static_cast<uint32_t>(chapter));
                }
                switchTo("CopyMainFun", true);
                services.featureSetEnterType("CopyMainFun", from);
            }
            break;
        case 2:
            switchTo("GachaPanel", false);
            services.featureSetEnterType("GachaPanel", from);
            break;
        case 3:
            switchTo("MonEvoStartPanel", false);
            services.featureSetEnterType("MonEvoStartPanel", from);
            break;
        case 4:
            switchTo("GachaPanel", false);
            services.gachaClick(2);
            break;
        case 5:
            switchTo("MonDeveStartPanel", false);
            services.featureSetEnterType("MonDeveStartPanel", from);
            break;
        case 6:
            if (!forbidden(2) && unlocked(UNLOCK_ELITE)) {
                const int chapter = GamePassInfo::instance()->getLastOpenChapter(3);
                switchTo("ElitePassLayer", true);
                services.featureSetEnterType("ElitePassLayer", from);
                services.elitePassUpdateLayer(chapter);
            }
            break;
        case 7:
            if (!forbidden(4) && unlocked(UNLOCK_ARENA)) {
                GameMainUi::switchToPvpMain();
                services.featureSetEnterType("PvpMain", from);
            }
            break;
        case 8:
            if (unlocked(UNLOCK_RECHARGE)) {
                switchTo("Recharge", false);
                services.rechargeSetEnterType(from);
            }
            break;
        case 9:
            turnTo(GDController::kHome);
            break;
        case 10:
            if (!forbidden(5)) {
                if (GameMainUi* main = frame()) {
                    main->switchToRob();
                }
                services.featureSetEnterType("RobInfoLayer", from);
            }
            break;
        case 11:
            switchTo("EatBunsLayer", true);
            if (EatBunsLayer* buns = ZovGuiManager::getPanel<EatBunsLayer>()) {
                buns->setEnterType(from);
                buns->setFromTask(true);
            }
            break;
        case 12:
            turnTo(GDController::kBuyStrength);
            break;
        case 13:
            services.addMoneyTreeToTaskPanel();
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
            if (GameMainUi* main = frame()) {
                // As a press of the bottom bar's tab 4.
                engine::Node* button = engine::Node::create();
                button->setTag(4);
                main->buttonCallback(button, 0);
            }
            if (SceneMainCharacter::instance()->funUnlockWithNotice(UNLOCK_CASTLE_WAR)) {
                CmdHandler::instance()->send_protomsg(battle::GetCityBattleInfo());
            }
            break;
        default:
            break;
    }
}

}  // namespace mission_daily
