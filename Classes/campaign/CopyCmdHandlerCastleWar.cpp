// The castle-war rows of the dungeon handler: the war information and the
// entry, the stored city, user, rank and wood state, the end and the open
// and close broadcasts, and what happens inside the war: fights, deaths and
// revives, the cooldown, the wood-cutting game, vehicles and buffs. Panels
// that only redraw follow the war data's signals; the popups go through the
// castle-war popup queue.
#include <memory>
#include <string>

#include "AnimateActionManager.h"
#include "AnimateNodeKinds.h"
#include "CastleWarCarCreatedTips.h"
#include "CastleWarControl.h"
#include "CastleWarData.h"
#include "CastleWarEndLayer.h"
#include "CastleWarEnterLayer.h"
#include "CastleWarEnterTipLayer.h"
#include "CastleWarFarm.h"
#include "CastleWarFarmPlay.h"
#include "CastleWarPopups.h"
#include "CastleWarTown.h"
#include "CastleWarTownShop.h"
#include "CastleWarWaitLayer.h"
#include "CmdHandler.h"
#include "CopyCmdHandler.h"
#include "DataPool.h"
#include "EventPanelClasses.h"
#include "GuiManager.h"
#include "SessionLog.h"
#include "TopUILayerBase.h"
#include "battle.pb.h"
#include "engine/director/Director.h"
#include "newmassive.pb.h"
#include "notifymanager.h"

namespace {

// Where a reply puts a panel of its own: on the top UI layer as a pop-up.
void showOnTop(Panel* panel) {
    panel->show(GuiManager::instance()->getTopUILayer(), true, engine::Vec2(0.0f, 0.0f), nullptr);
}

void toast(const char* text) {
    notifymanager::instance()->showmsg(text, notifymanager::Notify2, 0.0f);
}

void errorToast(int code) {
    notifymanager::instance()->showMsgErrorCode(code, nullptr, notifymanager::Notify2, 0.0f);
}

// The refusal texts of an attack, by its answer (1 to 12).
const char* attackRefusal(uint32_t ret) {
    switch (ret) {
        case 1:
        case 3:
            return "对手正在忙碌中，请稍后再试";
        case 2:
        case 4:
            return "对手已经死亡";
        case 5:
            return "您已经死亡了呢！";
        case 6:
            return "对手已经离开此处，信息已经更新";
        case 7:
            return "活动已经结束了";
        case 8:
            return "您正忙碌中，请稍等片刻";
        case 9:
            return "您正在复活中！";
        case 10:
            return "您正在进攻冷却中，请稍等片刻";
        case 11:
            return "这个并不是敌方阵营的玩家";
        case 12:
            return "对手正在忙碌中，请稍等片刻";
        default:
            return nullptr;
    }
}

// The war is opened or closed for everyone: the home screen follows the flag.
void noteWarOpen(bool on) {
    DataPool::instance()->setCastleWarOn(on);
    CmdHandler::instance()->send_protomsg(newmassive::ReqExpeditionPoint());
}

// The name of the player who beat the defence, over the top UI layer.
void showPain(const std::string& name) {
    TopUILayerBase* top = GuiManager::instance()->getTopUILayer();
    if (top == nullptr) {
        return;
    }
    engine::AnimationManager* manager = nullptr;
    AnimateNode* node =
        AnimateActionManager::instance()->createAniNode("UI_Castlepain", "LabelAnimateNode", &manager);
    if (node == nullptr || node->getTypeName() != LabelAnimateNode::msClassTypeName) {
        return;
    }
    auto* label = static_cast<LabelAnimateNode*>(node);
    label->setAniManager(manager);
    top->addChild(label);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    label->setPosition(visible.width * 0.5f, visible.height - 100.0f);
    label->setTTFString(name.c_str(), 0);
    label->setZOrder(999);
}

}  // namespace

void CopyCmdHandler::on_GetCityBattleInfo(const battle::GetCityBattleInfo& message) {
    switch (message.ret()) {
        case 0:
            CastleWarEnterLayer::showCastleWarEnterLayer(message);
            break;
        case 1:
        case 2:
            CastleWarEnterTipLayer::showCastleWarEnterTipLayer(message.ret() == 2);
            break;
        case 3:
            toast("攻城战目前暂不开放");
            break;
        default:
            break;
    }
}

void CopyCmdHandler::on_EnterCityBattle(const battle::EnterCityBattle& message) {
    if (message.ret() != 0) {
        CastleWarEnterTipLayer::showCastleWarEnterTipLayer(message.ret() == 2);
        return;
    }
    if (CastleWarEnterLayer* entry = castlewar::shownPanel<CastleWarEnterLayer>()) {
        entry->removeFromParent();
    }
    GuiManager::instance()->switchToScene("CastleWar");
    CastleWarData* war = getCastleWarData();
    war->setInCastleWar(true);
    // Back to where the server last saw the player.
    const uint32_t place = war->getUserInfo().place();
    if (place != 0) {
        battle::EnterScene request;
        request.set_place(place);
        CmdHandler::instance()->send_protomsg(request);
    }
}

void CopyCmdHandler::on_EnterScene(const battle::EnterScene& /*message*/) {
    // The fresh state comes as city and user data.
}

void CopyCmdHandler::on_CityBattleCityData(const battle::CityBattleCityData& message) {
    // The map redraws and restarts its countdown through the store's signal.
    getCastleWarData()->updateCityInfo(message);
}

void CopyCmdHandler::on_CityBattleUserData(const battle::CityBattleUserData& message) {
    // The open map and yard panel redraw through the store's signal.
    CastleWarData* war = getCastleWarData();
    war->updateUserInfo(message);
    const uint32_t place = message.place();
    const uint32_t team = war->getUserInfo().team();
    GuiManager* gui = GuiManager::instance();
    if (place == 1 || place == 3) {
        const bool ownYard = place == 1 ? team != 0 : team == 0;
        if (castlewar::shownPanel<CastleWarFarm>() == nullptr) {
            // A yard panel put up now draws itself as it comes on screen.
            if (auto* farm = dynamic_cast<CastleWarFarm*>(gui->createPanel(CastleWarFarm::msClassTypeName))) {
                showOnTop(farm);
                farm->setLayerMode(ownYard);
            }
        }
    } else if (place == 2 || place == 4) {
        const bool ownTown = place == 2 ? team != 0 : team == 0;
        CastleWarTown* town = castlewar::shownPanel<CastleWarTown>();
        if (town == nullptr) {
            town = dynamic_cast<CastleWarTown*>(gui->createPanel(CastleWarTown::msClassTypeName));
            if (town != nullptr) {
                showOnTop(town);
            }
        }
        if (town != nullptr) {
            town->click(ownTown ? town->getCurrentPage() : 1);
        }
    }
}

void CopyCmdHandler::on_RankRet(const battle::RankRet& message) {
    getCastleWarData()->updateRankInfo(message);
}

void CopyCmdHandler::on_CityBattleEnd(const battle::CityBattleEnd& message) {
    CastleWarControl::instance()->cleanMsg();
    if (getCastleWarData()->isInCastleWar()) {
        CastleWarEndLayer::showCastleWarEndLayer(message);
    }
}

void CopyCmdHandler::on_CityBattleOpen(const battle::CityBattleOpen& /*message*/) {
    net::sessionLog("CityBattleOpen");
    noteWarOpen(true);
}

void CopyCmdHandler::on_CityBattleClose(const battle::CityBattleClose& /*message*/) {
    net::sessionLog("CityBattleClose");
    noteWarOpen(false);
}

void CopyCmdHandler::on_CityBattlePlayerDead(const battle::CityBattlePlayerDead& /*message*/) {
    CastleWarControl::instance()->addCastleMsgAndRun(new CastleDeadMsg());
}

void CopyCmdHandler::on_CityBattlePlayerRelive(const battle::CityBattlePlayerRelive& message) {
    if (message.ret() != 0) {
        toast("钻石不足");
        return;
    }
    CastleWarControl::instance()->relive();
}

void CopyCmdHandler::on_CityBattleAttackRet(const battle::CityBattleAttackRet& message) {
    auto fight = std::make_unique<CastleFightMsg>(message);
    // The player won when an attacker's result is not 1 or a defender's is.
    const bool won = message.att_or_def() != (message.win_result() == 1);
    bool queue = true;
    if (CastleWarFarmPlay* game = castlewar::shownPanel<CastleWarFarmPlay>()) {
        if (won) {
            queue = false;  // the wood-cutting game goes on undisturbed
        } else {
            game->removeFromParent();
        }
    }
    if (!message.att_or_def()) {
        showPain(message.my_name());
    }
    if (queue) {
        CastleWarControl::instance()->addCastleMsgAndRun(fight.release());
    }
}

void CopyCmdHandler::on_StartFarm(const battle::StartFarm& message) {
    if (message.ret() != 0) {
        return;
    }
    CastleWarData* war = getCastleWarData();
    war->setFarmType(static_cast<int>(message.farm_id()));
    war->setUserMaxFarm(static_cast<int>(message.maxhit()));
    war->setUserMaxFarmRank(static_cast<int>(message.rank()));
    if (Panel* game = GuiManager::instance()->createPanel(CastleWarFarmPlay::msClassTypeName)) {
        showOnTop(game);
    }
}

void CopyCmdHandler::on_MakeVehicle(const battle::MakeVehicle& message) {
    switch (message.ret()) {
        case 0: {
            CastleWarTownShop* shop = castlewar::shownPanel<CastleWarTownShop>();
            if (shop == nullptr) {
                return;
            }
            auto* tips = dynamic_cast<CastleWarCarCreatedTips*>(
                GuiManager::instance()->createPanel(CastleWarCarCreatedTips::msClassTypeName));
            if (tips == nullptr) {
                return;
            }
            if (tips->getParent() == nullptr) {
                tips->ignoreAnchorPointForPosition(false);
                tips->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
                const engine::Size size = shop->getContentSize();
                tips->setPosition(size.width * 0.5f, size.height * 0.5f);
                shop->addChild(tips, 10);
            }
            tips->setItemId(static_cast<int>(message.id()));
            tips->updateBaseInfo();
            break;
        }
        case 2:
            errorToast(31001);
            break;
        case 3:
            errorToast(31003);
            break;
        default:
            break;
    }
}

void CopyCmdHandler::on_AttackCD(const battle::AttackCD& message) {
    if (castlewar::shownPanel<CastleWarWaitLayer>() != nullptr) {
        return;
    }
    CastleWarControl::instance()->addCastleMsgAndRun(new CastleWaitMsg(message.left_atk_time()));
}

void CopyCmdHandler::on_StopFarm(const battle::StopFarm& message) {
    GuiManager::instance()->removeLoadingPanel(true);
    getCastleWarData()->updateFarmInfo(message);
    if (CastleWarFarmPlay* game = castlewar::shownPanel<CastleWarFarmPlay>()) {
        game->endFarmGameAct();
    }
    if (message.ret() == 2) {
        CastleWarControl::instance()->addCastleMsgAndRun(new CastleFarmDeadMsg(message.wood_num()));
    }
}

void CopyCmdHandler::on_BuyBuff(const battle::BuyBuff& message) {
    GuiManager::instance()->removeLoadingPanel(true);
    if (message.ret() == 0) {
        errorToast(31002);
    } else if (message.ret() == 2) {
        errorToast(31001);
    }
}

void CopyCmdHandler::on_AttackEnemy(const battle::AttackEnemy& message) {
    if (const char* text = attackRefusal(message.ret())) {
        toast(text);
    }
}

void CopyCmdHandler::on_CityBattleWood(const battle::CityBattleWood& message) {
    // The open yard panel redraws its list through the store's signal.
    getCastleWarData()->updateCityBattleWood(message);
}
