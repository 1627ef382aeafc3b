/*
 * Shows the attack line-up's fighting capacity after a defeat and turns a button's tag into a way
 * out of the battle. The callback checks the feature lock where a choice has one, then hands the
 * next panel's name to the shared exit step. That step stores the name first and then ends the
 * battle, so the name is already in place when the scene changes.
 */
#include "LoseBattleTip.h"

#include "BattleControl.h"
#include "BattleViewServices.h"
#include "CardTeamManager.h"
#include "GuiManager.h"
#include "RobData.h"
#include "SceneMainCharacter.h"
#include "TableCatalogue.h"
#include "engine/labels/LabelBMFont.h"
#include "gamedata.h"
#include "notifymanager.h"
#include "sounddata.pb.h"

namespace {

constexpr unsigned kMainMusicRow = 2;
constexpr uint32_t kGuildDungeon = 8;
constexpr uint32_t kGuildTreasure = 9;

}  // namespace

LoseBattleTip::LoseBattleTip() : _members{"LoseBattleTip.cpp", {ZOV_MEMBER("m_pFightPoint", _fightPoint)}} {}

void LoseBattleTip::onCreate() {
    CCBIPanel::onCreate();
    // The label stays null when the layout binds no such node, and the tip then shows without the
    // number.
    if (_fightPoint != nullptr) {
        _fightPoint->setString(std::to_string(CardTeamManager::instance()->getFightingCapacityWith(0)));
    }
}

void LoseBattleTip::buttonCallBack(engine::Ref* sender, unsigned /*event*/) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    // A sender that is not a node counts as tag 0 and takes the default case, which leaves the
    // battle without naming a panel.
    const int tag = button != nullptr ? button->getTag() : 0;
    SceneMainCharacter* player = SceneMainCharacter::instance();
    switch (tag) {
        case 1:
            // The tip comes off its parent before leave() runs on it, so the extra reference must
            // be taken first; autorelease gives it back later.
            retain();
            autorelease();
            removeFromParent();
            leave(std::string());
            break;
        case 2:
            leave("GachaPanel");
            break;
        case 3:
            leave("MonsterBag");
            break;
        case 4:
            if (player->funIsUnlock(UNLOCK_HERO_STARUP)) {
                leave("MonEvoStartPanel");
            } else {
                const uint32_t level = player->getUnlockLevel(UNLOCK_HERO_STARUP);
                const uint32_t stage = player->getUnlockPass(UNLOCK_HERO_STARUP);
                // With neither a level nor a stage to name there is nothing to tell, and the press
                // has no effect.
                if (level != 0 || stage != 0) {
                    GuiManager::instance()->setLockedTips(static_cast<int>(level), stage);
                }
            }
            break;
        case 5:
            if (player->funUnlockWithNotice(UNLOCK_EQUIPMENT)) {
                leave("EquipmentPanel");
            }
            break;
        case 6:
            if (!player->funUnlockWithNotice(UNLOCK_NEW_EQUIP)) {
                notifymanager::instance()->showmsg("功能尚未解锁", notifymanager::Notify2, 0.0f);
            } else {
                leave("NewEquipMainPanel");
            }
            break;
        default:
            leave(std::string());
            break;
    }
}

void LoseBattleTip::leave(const std::string& nextPanel) {
    // An empty name leaves whatever panel name was stored earlier untouched.
    if (!nextPanel.empty()) {
        gamedata::instance()->setPassPanelName(nextPanel);
    }
    // Leaving the battle lets this tip go while its button reports.
    retain();
    autorelease();
    BattleControl* battle = BattleControl::instance();
    BattleControl::services().playBackgroundMusic(tbx::sounddata(kMainMusicRow).filename(), true);
    // The type is read before either exit call and decides which one runs: 8 and 9 go to the
    // legion scene, while the others take the ordinary exit and then reset the rob target to 0.
    const uint32_t type = battle->getBattleType();
    if (type == kGuildDungeon || type == kGuildTreasure) {
        battle->exitToLegionSence();
    } else {
        battle->exitBattleScene(true);
        getRobData()->setTarCharId(0);
    }
}

bool LoseBattleTip::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                              engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler LoseBattleTip::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                    const std::string& selectorName) {
    if (target == this && selectorName == "_buttonCallBack") {
        return engine::controlHandler(this, &LoseBattleTip::buttonCallBack);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}
