/*
 * Runs the battle HUD: the two rows of skill buttons, the panel that describes and releases a
 * skill, the auto, speed and skip buttons, and the round and time counters. The layout loader
 * fills the members by name; entering the stage then sets counters, auto mode and speed from the
 * battle type, and loadBattleScene makes the cells and repeats the entry if the HUD is already on
 * stage. A skill goes from a chosen slot to the information panel and then either straight to the
 * rules or, when it is aimed, through a touch that picks a tile. The selected slot, the
 * panel-shown flag, the choosing flag and a short event lock are the state these steps share. The
 * battle's rules and view are looked up afresh through the controller, so the code here tests them
 * for null.
 */
#include "BattleSceneLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "AnimateActionManager.h"
#include "BattleControl.h"
#include "BattleMenu.h"
#include "BattleScene.h"
#include "DataPool.h"
#include "DeviceServices.h"
#include "GameActions.h"
#include "GamePassInfo.h"
#include "GuildFB_settings.pb.h"
#include "NumberCast.h"
#include "SceneMainCharacter.h"
#include "TableCatalogue.h"
#include "UiServices.h"
#include "ZovGuiManager.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/core/EngineLog.h"
#include "engine/director/Director.h"
#include "engine/files/UserDefault.h"
#include "engine/input/Touch.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/UiHandlers.h"
#include "mapdata.pb.h"
#include "notifymanager.h"
#include "pk_All_Servers_settings.pb.h"
#include "pksettings.pb.h"
#include "red_cliff_settings.pb.h"
#include "rules/ActionRecords.h"
#include "rules/GameGlobalConfig.h"
#include "rules/GameScene.h"
#include "rules/SceneUnit.h"
#include "skillbody.pb.h"
#include "skilleffect.pb.h"
#include "vipRight_base.pb.h"
#include "vipRight_funcOn.pb.h"

namespace {

// The `center` of a `skilleffect` row at which aimedSkill makes the player pick a tile before the
// release.
constexpr uint32_t kAimedCenter = 2;
constexpr int kGrayLevel = 4;
constexpr int kPlainLevel = 0;
// Timer names are the keys for both schedule and unschedule; a timer started under one name can be
// stopped only under the same one.
constexpr const char* kPvpTimer = "pvpTimeUpdate";
constexpr const char* kTreasureTimer = "treaTimeUpdate";
constexpr const char* kSkipRefused = "您与对手的实力旗鼓相当，请手动应战";
// The feature ids and table rows the HUD's gates read.
constexpr UnLockFunType kAutoFeature = static_cast<UnLockFunType>(20);
constexpr UnLockFunType kSpeedFeature = static_cast<UnLockFunType>(21);
constexpr UnLockFunType kSkipFeature = static_cast<UnLockFunType>(44);
constexpr uint32_t kAutoVipRow = 6;
constexpr uint32_t kSpeedVipRow = 1;
constexpr uint32_t kTreasureRow = 19;

// Null without a controller, and also when the controller holds no game scene, so callers need a
// single test for both.
GameScene* rules() {
    return BattleControl::exists() ? BattleControl::instance()->getGameScene() : nullptr;
}

BattleScene* view() {
    return BattleControl::exists() ? BattleControl::instance()->getBattleScene() : nullptr;
}

// Layout members stay null when the layout has no node of their name, so showing and hiding goes
// through this test.
void setShown(engine::Node* node, bool shown) {
    if (node != nullptr) {
        node->setVisible(shown);
    }
}

// A template because the HUD's texts are labels of different classes that share setString but are
// set through their own types.
template <class Label>
void setText(Label* label, const std::string& text) {
    if (label != nullptr) {
        label->setString(text);
    }
}

void toastCode(int code) {
    notifymanager::instance()->showMsgErrorCode(code, nullptr, notifymanager::Notify2, 0.0f);
}

// Without a main character the level counts as 0, so comparisons with an unlock level treat the
// player as having no VIP rights.
uint32_t vipLevel() {
    return SceneMainCharacter::exists() ? SceneMainCharacter::instance()->getUserVipLevel() : 0;
}

bool featureOpen(UnLockFunType id) {
    return SceneMainCharacter::instance()->funUnlockWithNotice(id);
}

// The rows of `vipRight_base` are read at level plus one: VIP 0 reads row 1, VIP 3 reads row 4.
// The feature gate comes first, and when it is closed the table is not read.
bool skipAllowed() {
    return featureOpen(kSkipFeature) &&
           tbx::vipRight_base(static_cast<int32_t>(vipLevel() + 1)).fastbattle() == 1;
}

// "Fuben_%s" of the logged-in player: the auto fight last chosen on a stage.
std::string autoFightKey() {
    const Cmd::CharacterMainData* data = getMainData();
    if (data == nullptr) {
        // An empty key means there is no player to store for: storeAutoFight then writes nothing
        // and enterStage acts as if nothing were stored.
        return std::string();
    }
    // The id has at most 20 digits, so with the six characters before it the key fits. Character
    // 1234 gives "Fuben_1234", whatever the stage.
    char key[64];
    std::snprintf(key, sizeof(key), "Fuben_%llu", static_cast<unsigned long long>(data->charid));
    return key;
}

// Takes 1 for auto and 0 for fighting by hand, the values enterStage compares with.
void storeAutoFight(float value) {
    const std::string key = autoFightKey();
    if (!key.empty()) {
        engine::UserDefault::getInstance()->setFloatForKey(key.c_str(), value);
    }
}

bool stagePassed() {
    const STPassInfo* info = GamePassInfo::instance()->getPassInfoById(
        static_cast<uint32_t>(BattleControl::instance()->getMapId()));
    // A stage without a record and one recorded with zero stars both count as not passed.
    return info != nullptr && info->star != 0;
}

int treasureStart() {
    // The subtraction is done in 64 bits and then clamped to int, so a table value smaller than
    // the lead gives a negative start instead of wrapping round to a huge one.
    return Zov::clampedTo<int>(int64_t{GameGlobalConfig::value(kTreasureRow)} -
                               BattleSceneLayer::kTreasureLead);
}

}  // namespace

namespace battle {

void addHudPanelMakers(ui::PanelMakers& makers) {
    makers.add<BattleSkillCell>();
    makers.add<BattleSceneLayer>();
}

}  // namespace battle

// Ties the node names of the layout to members. The strings must match the layout exactly, odd
// underscores included; a name without an entry here is left to the base class, and a member whose
// name the layout lacks has to be tested for null before use.
BattleSceneLayer::BattleSceneLayer()
    : _members{"BattleSceneLayer.cpp",
               {
                   ZOV_MEMBER("_award_card_label", _awardCard),
                   ZOV_MEMBER("_award_flagstone_label", _awardFlagstone),
                   ZOV_MEMBER("_award_gold_label", _awardGold),
                   ZOV_MEMBER("_round_info_label", _roundInfo),
                   ZOV_MEMBER("_skill_name_label", _skillName),
                   ZOV_MEMBER("_skill_dscp_label", _skillDscp),
                   ZOV_MEMBER("_skill_info_bkg", _skillInfoBkg),
                   ZOV_MEMBER("_skill_execute_btn", _skillExecuteBtn),
                   ZOV_MEMBER("_king_spr_", _kingSpr),
                   ZOV_MEMBER("_box_spr_", _boxSpr),
                   ZOV_MEMBER("_left_round_text_", _leftRoundText),
                   ZOV_MEMBER("_left_time_text", _leftTimeText),
                   ZOV_MEMBER("treaTimeLabel", _treaTimeLabel),
                   ZOV_MEMBER("treaTipSpr", _treaTipSpr),
                   ZOV_MEMBER("_leftTime_", _leftTime),
                   ZOV_MEMBER("_roundTxt_", _roundTxt),
                   ZOV_MEMBER("_speed_button", _speedButton),
                   ZOV_MEMBER("autoBtn", _autoBtn),
                   ZOV_MEMBER("handBtn", _handBtn),
                   ZOV_MEMBER("m_pSkipBattleBtn", _skipBtn),
                   ZOV_MEMBER("_skill_cell_1", _skillCellHolders[0]),
                   ZOV_MEMBER("_skill_cell_2", _skillCellHolders[1]),
                   ZOV_MEMBER("_skill_cell_3", _skillCellHolders[2]),
                   ZOV_MEMBER("_skill_cell_4", _skillCellHolders[3]),
                   ZOV_MEMBER("_enemy_skill_cell_1", _enemyCellHolders[0]),
                   ZOV_MEMBER("_enemy_skill_cell_2", _enemyCellHolders[1]),
                   ZOV_MEMBER("_enemy_skill_cell_3", _enemyCellHolders[2]),
                   ZOV_MEMBER("_enemy_skill_cell_4", _enemyCellHolders[3]),
                   ZOV_MEMBER("_skill_list_icon_", _skillListIcon),
                   ZOV_MEMBER("_skill_enemy_list_icon_", _skillEnemyListIcon),
                   ZOV_MEMBER("_speed_double", _speedDouble),
                   ZOV_MEMBER("_speed_triple", _speedTriple),
                   ZOV_MEMBER("skillIconbtn", _skillIconBtn),
                   ZOV_MEMBER("areaLabel", _areaLabel),
               }} {}

BattleSceneLayer::~BattleSceneLayer() {
    // Gives back the references that setSkillCell and runSkillBtnCallBack took. The layout's own
    // nodes are not released here.
    for (int i = 0; i < kSlots; ++i) {
        ui::releaseRetained(_playerCells[i]);
        ui::releaseRetained(_enemyCells[i]);
    }
    ui::releaseRetained(_targetMarker);
}

bool BattleSceneLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                 engine::Node* node) {
    // Takes a name only when this panel is the target and the table knows it; everything else goes
    // on to the base class.
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler BattleSceneLayer::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                       const std::string& selectorName) {
    using Callback = void (BattleSceneLayer::*)(engine::Ref*, unsigned);
    // Button names of the layout and the methods they call. A new button needs its selector name
    // here, or the lookup falls through to the base class.
    static const std::pair<const char*, Callback> kCallbacks[] = {
        {"_executeSkillCallback_", &BattleSceneLayer::executeCallback},
        {"_closeSkillInfoCallback_", &BattleSceneLayer::closeCallback},
        {"_speedChangeBtn", &BattleSceneLayer::speedCallback},
        {"autoFightBtn", &BattleSceneLayer::autoCallback},
        {"handFightBtn", &BattleSceneLayer::handCallback},
        {"callSkipBattle", &BattleSceneLayer::skipCallback},
        {"_exit_game_", &BattleSceneLayer::exitCallback},
    };
    if (target == this) {
        for (const auto& [name, callback] : kCallbacks) {
            if (selectorName == name) {
                return engine::controlHandler(this, callback);
            }
        }
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

BattleSkillCell* BattleSceneLayer::getPlayerCell(int slot) const {
    // Out-of-range slots give null. The rest of the code leans on this: with nothing selected the
    // slot is -1, and asking for the selected cell then yields none.
    return slot >= 0 && slot < kSlots ? _playerCells[slot] : nullptr;
}

BattleSkillCell* BattleSceneLayer::getEnemyCell(int slot) const {
    return slot >= 0 && slot < kSlots ? _enemyCells[slot] : nullptr;
}

void BattleSceneLayer::setSkillCell(int slot, BattleSkillCell* cell, bool enemy) {
    if (slot < 0 || slot >= kSlots) {
        return;
    }
    // The conditional picks the array entry itself, not a copy, so setRetained replaces the
    // pointer in the right row. A null cell empties the slot.
    ui::setRetained(enemy ? _enemyCells[slot] : _playerCells[slot], cell);
    if (cell != nullptr) {
        cell->setSlotIndex(slot);
    }
}

// --- entering and the layout per game type ----------------------------------------------------

void BattleSceneLayer::showSpeedMarks(float speed, bool third) {
    // The two marks are set independently: at speed 1.6 with third false just the double mark
    // shows, at 2.0 with third true both do. Speed 0 with false hides both, as type 10 needs.
    setShown(_speedDouble, speed > 1.3f);
    setShown(_speedTriple, third);
}

void BattleSceneLayer::onEnter() {
    CCBIPanel::onEnter();
    enterStage();
}

// Runs on entering and again from loadBattleScene, so each step has to bear being repeated. It
// drops any selection and takes everything else from the battle's type and stored settings.
void BattleSceneLayer::enterStage() {
    _selectedSlot = -1;
    _pickedCount = 0;
    setShown(_skillInfoBkg, false);
    refreshView();
    const float speed = DataPool::instance()->getAnimateSpeed();
    showSpeedMarks(speed, speed == 2.0f);
    updateTitleInfo();

    BattleControl* control = BattleControl::instance();
    const uint32_t type = control->getBattleType();
    bool autoOn = false;
    // Types 1 and 2 bring back the player's last choice. The default 2 stands for nothing stored,
    // 0 for by hand and 1 for auto; a stored 1 counts only if the stage has been passed with at
    // least one star.
    if (type == 1 || type == 2) {
        const std::string key = autoFightKey();
        const float stored =
            key.empty() ? 2.0f : engine::UserDefault::getInstance()->getFloatForKey(key.c_str(), 2.0f);
        autoOn = stored != 2.0f && stored == 1.0f && stagePassed();
    }
    // Without notify this sets the mode and the buttons but shows no message and starts no round.
    setAutoFight(autoOn, false);
    control->setFightSpeed(speed);
    mainscreen::deviceServices().clearSoundGroup("ui");
    mainscreen::deviceServices().clearSoundGroup("guide");
    // Comes after the general speed so that it wins: type 10 is played at speed 1 with no speed
    // marks. The player's chosen speed in DataPool is left as it was.
    if (type == 10) {
        control->setFightSpeed(1.0f);
        showSpeedMarks(0.0f, false);
    }
    // Prepares and shows the countdown's start; the count does not go down until startTreaTime
    // sets its flag.
    _treasureCount = treasureStart();
    setText(_treaTimeLabel, std::to_string(_treasureCount));
}

void BattleSceneLayer::onExit() {
    CCBIPanel::onExit();
    // The fight speed goes back to 1 on leaving, while the player's choice stays in DataPool for
    // the next entry. The controller may already be gone by then.
    if (BattleControl::exists()) {
        BattleControl::instance()->setFightSpeed(1.0f);
    }
}

void BattleSceneLayer::refreshView() {
    // The HUD may have entered the stage before its battle's type was known:
    // every counter is shown or hidden here, not only hidden.
    const uint32_t type = BattleControl::instance()->getBattleType();
    // These types are bound by rounds, by time or by both, and show those limits in place of the
    // awards.
    const bool limited = type == 3 || type == 4 || type == 5 || type == 8 || type == 11;
    const bool reward = type == 10;
    // Both timers are dropped before one is chosen: this method can run several times, and a timer
    // started for an earlier type would otherwise go on.
    unschedule(kPvpTimer);
    unschedule(kTreasureTimer);
    setShown(_treaTimeLabel, reward);
    setShown(_treaTipSpr, reward);
    setShown(_kingSpr, !limited && type != 6 && !reward);
    setShown(_awardFlagstone, !limited && type != 6 && !reward);
    setShown(_boxSpr, !limited);
    setShown(_awardCard, !limited);
    setShown(_speedButton, !reward);
    setShown(_areaLabel, !limited);
    if (limited) {
        bool timed = false;
        // Type 3 has limits of rounds and time, types 4 and 5 of rounds, type 8 of time alone. The
        // default case is type 11, as the test above lets no other type in.
        switch (type) {
            case 3:
                _leftRound = static_cast<int>(tbx::pksettings(9).value1());
                _timeLimit = static_cast<int>(tbx::pksettings(10).value1());
                timed = true;
                break;
            case 4:
                _leftRound = static_cast<int>(tbx::pksettings(9).value1());
                break;
            case 5:
                _leftRound = static_cast<int>(tbx::red_cliff_settings(2).settings_value());
                break;
            case 8:
                _timeLimit = static_cast<int>(tbx::GuildFB_settings(4).value());
                timed = true;
                break;
            default:
                _leftRound = static_cast<int>(tbx::pk_All_Servers_settings(7).value1());
                break;
        }
        setShown(_roundTxt, type != 8);
        setShown(_leftRoundText, type != 8);
        setShown(_leftTime, timed);
        setShown(_leftTimeText, timed);
        if (timed) {
            // The callback stays scheduled until pvpTimeUpdate finds the time used up or
            // refreshView runs again.
            schedule(
                kPvpTimer, [this](float) { pvpTimeUpdate(); }, kPvpTimeInterval);
        }
        // For type 8 this writes the count left from before, which does not matter because the
        // label was just hidden.
        setText(_roundTxt, std::to_string(_leftRound));
        // Skipping is offered in types 3 and 4 alone; callSkipBattle checks the permission again
        // when the button is pressed.
        setShown(_skipBtn, (type == 3 || type == 4) && skipAllowed());
    } else {
        // The casts give the nodes, which have different classes, the one element type an
        // initializer list needs.
        for (engine::Node* node :
             {static_cast<engine::Node*>(_roundTxt), static_cast<engine::Node*>(_leftRoundText),
              static_cast<engine::Node*>(_leftTime), static_cast<engine::Node*>(_leftTimeText),
              static_cast<engine::Node*>(_skipBtn)}) {
            setShown(node, false);
        }
    }
    if (reward) {
        // The timer ticks from now on, but treaTimeUpdate returns at once until the countdown has
        // been started. Both fight buttons go, and setAutoFight keeps them hidden for this type.
        schedule(
            kTreasureTimer, [this](float) { treaTimeUpdate(); }, kTreasureInterval);
        setShown(_autoBtn, false);
        setShown(_handBtn, false);
    }
}

void BattleSceneLayer::updateTitleInfo() {
    GameScene* scene = rules();
    if (scene == nullptr) {
        return;
    }
    // Flag stones already counted and those held in the temporary count are shown as one sum.
    setText(_awardFlagstone, std::to_string(scene->getBoardNum() + scene->getTmpBoardNum()));
    setText(_awardCard, std::to_string(_pickedCount));
    setText(_awardGold, std::to_string(scene->getMoney()));
    const pb::mapdata_data& map = tbx::mapdata(scene->getMapId());
    const uint32_t round = scene->getRoundCount();
    // The limit shown is the round up to which the best rating still holds. With `threestar` 10
    // and `twostar` 20, round 10 reads 10/10, round 11 reads 11/20 and round 21 reads 21/99.
    uint32_t limit = map.threestar();
    if (round > map.threestar()) {
        limit = round > map.twostar() ? 99 : map.twostar();
    }
    setText(_roundInfo, std::to_string(round) + "/" + std::to_string(limit));
    const uint32_t type = BattleControl::instance()->getBattleType();
    if (type == 1 || type == 2 || type == 6) {
        const std::vector<uint32_t>& areas = scene->areaList();
        const auto it = std::find(areas.begin(), areas.end(), scene->getAreaId());
        const uint32_t total = scene->getAreaNum();
        // Counts areas from 1: the third of five reads 3/5. An area id missing from the list is
        // shown as the last, 5/5.
        const uint32_t at = it == areas.end() ? total : static_cast<uint32_t>(it - areas.begin()) + 1;
        setText(_areaLabel, "区域：" + std::to_string(at) + "/" + std::to_string(total));
    } else {
        // refreshView shows this label for type 10 too, as it is not among the limited ones, so
        // enterStage has to call this method after refreshView for the label to end up hidden.
        setShown(_areaLabel, false);
    }
}

// Lines the HUD up with the map field's lower edge, changing only the y of each node. With offset
// 200 and a map 640 high, the enemy row goes to 840, the player's row hangs down from 200 and the
// information panel sits kInfoBelow under it.
void BattleSceneLayer::ScreenPos(int offsetY) {
    _screenY = offsetY;
    const float y = static_cast<float>(offsetY);
    if (_skillEnemyListIcon != nullptr) {
        _skillEnemyListIcon->setPosition(_skillEnemyListIcon->getPosition().x,
                                         y + DataPool::instance()->getMapSize().height);
    }
    if (_skillListIcon != nullptr) {
        // The anchor has no effect on the position while a node ignores it, so this must be
        // switched off for the top-left anchor to place the row's upper edge at y.
        _skillListIcon->ignoreAnchorPointForPosition(false);
        _skillListIcon->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
        _skillListIcon->setPosition(_skillListIcon->getPosition().x, y);
    }
    if (_skillInfoBkg != nullptr) {
        _skillInfoBkg->setPosition(_skillInfoBkg->getPosition().x, y - kInfoBelow);
    }
}

// --- the skill buttons ---------------------------------------------------------------------------

void BattleSceneLayer::loadBattleScene() {
    // The scene's transition may have put the HUD on the stage before this
    // battle started: what entering reads of the battle is read again.
    if (isRunning()) {
        enterStage();
    }
    setShown(_skillInfoBkg, false);
    // Kept apart from the member, which is cleared just below, so that the end of the method still
    // knows whether cells were made in this call.
    const bool made = _firstLoad;
    if (_firstLoad) {
        _firstLoad = false;
        // Slots without a holder or a cell keep (0, 0), so the list has an entry for each slot and
        // can be indexed by slot.
        _homePositions.assign(kSlots, engine::Vec2());
        for (int i = 0; i < kSlots; ++i) {
            if (engine::Node* holder = _skillCellHolders[i]) {
                if (BattleSkillCell* cell = ZovGuiManager::createPanelOnly<BattleSkillCell>()) {
                    setSkillCell(i, cell, false);
                    engine::EngineLog::log("Skill Header x = %f y=%f", holder->getPosition().x,
                                           holder->getPosition().y);
                    // Taken before anything moves the holder. showSkillInfo shifts the holders,
                    // and hidenSkillInfo needs these places to bring them back.
                    _homePositions[i] = holder->getPosition();
                    cell->ignoreAnchorPointForPosition(false);
                    cell->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
                    // Hangs the cell by its top-left corner from the holder's upper edge; the
                    // floor keeps it on a whole pixel.
                    cell->setPosition(engine::Vec2(0.0f, std::floor(holder->getContentSize().height)));
                    holder->addChild(cell);
                }
            }
            if (engine::Node* holder = _enemyCellHolders[i]) {
                if (BattleSkillCell* cell = ZovGuiManager::createPanelOnly<BattleSkillCell>()) {
                    setSkillCell(i, cell, true);
                    cell->ignoreAnchorPointForPosition(false);
                    cell->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
                    cell->setPosition(engine::Vec2(0.0f, std::floor(holder->getContentSize().height)));
                    holder->addChild(cell);
                }
            }
        }
    }
    // Gives the cells their skill and unit ids.
    updateBattle();
    if (made) {
        // The new buttons entered the stage before they knew their heroes:
        // they take the rage the heroes start with, which no energy record
        // brings before the first round ends.
        updateSkill(true);
        pvpSkillUpdate(true);
    }
}

// Refreshes both rows and the titles but leaves the energy shown on the cells alone.
void BattleSceneLayer::updateBattle() {
    updateSkill(false);
    updateTitleInfo();
    pvpSkillUpdate(false);
}

void BattleSceneLayer::notifyUpdateBattleLayer(bool withEnemyPower) {
    updateBattle();
    // The flag adds the enemies' energy only; the player's cells get theirs from updatePower.
    if (withEnemyPower) {
        pvpSkillUpdate(true);
    }
}

uint32_t BattleSceneLayer::shownSkillCount() const {
    GameScene* scene = rules();
    // Counts with the same flag updateSkillRow uses for the player's row, so the holders that move
    // are those whose cells are shown. Without rules the count is 0 and nothing moves.
    return scene != nullptr ? scene->getSkillManager(kSceneUnitPlayer).getInitiativeSkillNum(true) : 0;
}

void BattleSceneLayer::updateSkillRow(bool enemy, bool withPower) {
    GameScene* scene = rules();
    if (scene == nullptr) {
        return;
    }
    CSkillManager& skills = scene->getSkillManager(enemy ? kSceneUnitNpc : kSceneUnitPlayer);
    // True for the player's row, false for the enemy's. The same value must go to the count and to
    // the lookup by index, or the number of cells shown and their contents would come from
    // different selections.
    const bool bosses = !enemy;
    const uint32_t n = skills.getInitiativeSkillNum(bosses);
    for (int i = 0; i < kSlots; ++i) {
        BattleSkillCell* cell = enemy ? _enemyCells[i] : _playerCells[i];
        if (cell == nullptr) {
            continue;
        }
        if (const SkillElement* element = skills.findSkillElementByIndex(static_cast<uint32_t>(i), bosses)) {
            if (enemy) {
                cell->setIsEnemy(true);
            }
            cell->updateCell(static_cast<int>(element->skillId), static_cast<int>(element->unitId));
            SceneUnit* unit = scene->findEntryBaseById(element->unitId);
            if (withPower && unit != nullptr) {
                // Negative energy is raised to 0 before the cast; -1 would otherwise become
                // 4294967295.
                const uint32_t energy = static_cast<uint32_t>(std::max(unit->getEnergyPoint(), 0));
                // True for an enemy cell unless the player's cell in the same slot holds the same
                // unit id. For the player's row it is false.
                const bool jump =
                    enemy && (_playerCells[i] == nullptr || _playerCells[i]->getUnitId() != element->unitId);
                cell->setPower(energy, jump);
            }
        }
        // With two skills, slots 0 and 1 are shown and the rest hidden. A hidden enemy cell is
        // cleared as well; a hidden player's cell is not.
        const bool shown = static_cast<uint32_t>(i) < n;
        cell->setVisible(shown);
        if (enemy && !shown) {
            cell->clearCell();
        }
    }
}

void BattleSceneLayer::updateSkill(bool withPower) {
    updateSkillRow(false, withPower);
}

void BattleSceneLayer::pvpSkillUpdate(bool withPower) {
    updateSkillRow(true, withPower);
}

void BattleSceneLayer::resetPower() {
    GameScene* scene = rules();
    if (scene == nullptr) {
        return;
    }
    // The cells are matched to the current enemies first, because the loop below finds each unit
    // by the id its cell holds. Hidden cells are passed over.
    updateSkillRow(true, false);
    for (BattleSkillCell* cell : _enemyCells) {
        if (cell == nullptr || !cell->isVisible()) {
            continue;
        }
        if (SceneUnit* unit = scene->findEntryBaseById(cell->getUnitId())) {
            cell->resetPower(static_cast<uint32_t>(std::max(unit->getEnergyPoint(), 0)));
        }
    }
}

void BattleSceneLayer::updatePower(const stEnergyUpdate& record) {
    // The loops run over a copy, so nothing that setPower sets off can change the list while it is
    // being walked.
    const std::vector<stEnergyPoint> points = record.points;
    int readyBefore = 0;
    int readyAfter = 0;
    for (BattleSkillCell* const* row : {_playerCells, _enemyCells}) {
        for (const stEnergyPoint& point : points) {
            for (int i = 0; i < kSlots; ++i) {
                BattleSkillCell* cell = row[i];
                // Cells are found by unit id, not by slot. The first match in a row ends the
                // search there, but the other row is searched as well, so a unit shown in both
                // gets its energy in both.
                if (cell == nullptr || cell->getUnitId() != point.unitId) {
                    continue;
                }
                readyBefore += cell->canReleaseSkill() ? 1 : 0;
                cell->setPower(static_cast<uint32_t>(std::max(point.energy, 0)), false);
                readyAfter += cell->canReleaseSkill() ? 1 : 0;
                break;
            }
        }
    }
    // One sound at most for the whole record, and only when more of the cells it touched are ready
    // than before. From one ready to two it plays; if one becomes ready while another stops being
    // so, the counts are equal and it stays silent.
    if (readyAfter > readyBefore) {
        ZovGuiManager::registry()->getServices()->playEffect(BattleSkillCell::kReadySound);
    }
}

// Searches the player's row only; null when no cell there holds the unit.
BattleSkillCell* BattleSceneLayer::getSkillCellByHeroID(int unitId) const {
    for (BattleSkillCell* cell : _playerCells) {
        if (cell != nullptr && cell->getUnitId() == static_cast<uint32_t>(unitId)) {
            return cell;
        }
    }
    return nullptr;
}

// --- the skill information -------------------------------------------------------------------------

void BattleSceneLayer::setLockFor(float seconds) {
    // While this is set, touches on the panel have no effect, closeSkillInfo returns at once and
    // executeSkill refuses. The delayed call lifts it after the given time.
    _eventLock = true;
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(seconds), engine::CallFunc::create([this] { unLockEvent(); })}));
}

bool BattleSceneLayer::aimedSkill(uint32_t skillId) const {
    // Goes from the skill to the effect named by its `warningareaid` and looks at where that
    // effect is centred.
    return tbx::skilleffect(tbx::skillbody(skillId).warningareaid()).center() == kAimedCenter;
}

void BattleSceneLayer::showSkillInfo(int slot) {
    _infoShown = true;
    if (_skillInfoBkg != nullptr) {
        _skillInfoBkg->setVisible(true);
        _skillInfoBkg->runAction(CCFadeInAll::create(kShowSeconds));
    }
    _selectedSlot = slot;
    const int shown = static_cast<int>(std::min<uint32_t>(shownSkillCount(), kSlots));
    // The positions are empty until loadBattleScene has run, so the bound on their size keeps an
    // early call from reading past the end.
    for (int i = 0; i < shown && i < static_cast<int>(_homePositions.size()); ++i) {
        engine::Node* holder = _skillCellHolders[i];
        if (holder == nullptr) {
            continue;
        }
        // The chosen holder goes to the first place and the others move aside from their own
        // homes. With slot 2 chosen, holder 2 goes to home 0 while holders 0, 1 and 3 shift by
        // kAsideY. Targets are computed from the homes, not from where the holders are now, so
        // shifts do not add up.
        const engine::Vec2 to =
            i == slot ? _homePositions[0] : _homePositions[i] + engine::Vec2(0.0f, kAsideY);
        holder->runAction(engine::MoveTo::create(kShowSeconds, to));
    }
    updateSkillInfo();
    // Locks for as long as the holders move, so a touch cannot close the panel or release the
    // skill halfway.
    setLockFor(kShowSeconds);
}

void BattleSceneLayer::updateSkillInfo() {
    BattleSkillCell* cell = getPlayerCell(_selectedSlot);
    if (cell == nullptr) {
        return;
    }
    const pb::skillbody_body& skill = tbx::skillbody(cell->getSkillId());
    setText(_skillName, skill.name());
    setText(_skillDscp, skill.desc());
    const bool ready = cell->canReleaseSkill();
    if (_skillExecuteBtn != nullptr) {
        _skillExecuteBtn->setEnabled(ready);
    }
    const bool aimed = aimedSkill(cell->getSkillId());
    // Exactly one of the two buttons is offered: the icon for an aimed skill, the execute button
    // for the others. Readiness shows as the gray level on the icon and as enabled or not on the
    // button.
    setShown(_skillExecuteBtn, !aimed);
    setShown(_skillIconBtn, aimed);
    if (aimed && _skillIconBtn != nullptr) {
        _skillIconBtn->setShaderEffect(ready ? kPlainLevel : kGrayLevel);
    }
}

void BattleSceneLayer::hidenSkillInfo() {
    // With nothing selected there is nothing to close, which lets deselectAndClose be called at
    // any time, as autoFight does.
    if (_selectedSlot < 0) {
        return;
    }
    _infoShown = false;
    if (_skillInfoBkg != nullptr) {
        engine::Node* panel = _skillInfoBkg;
        // A fade-in still running would work against the fade-out, so it is stopped first. The
        // panel is made invisible only after the fade has finished.
        panel->stopAllActions();
        panel->runAction(
            engine::Sequence::create({CCFadeOutAll::create(kHideSeconds),
                                      engine::CallFunc::create([panel] { panel->setVisible(false); })}));
    }
    const int shown = static_cast<int>(std::min<uint32_t>(shownSkillCount(), kSlots));
    for (int i = 0; i < shown && i < static_cast<int>(_homePositions.size()); ++i) {
        if (engine::Node* holder = _skillCellHolders[i]) {
            // Sends each holder back to its recorded home, the chosen one included.
            holder->runAction(engine::MoveTo::create(kHideSeconds, _homePositions[i]));
        }
    }
    _selectedSlot = -1;
    updateBattle();
    setLockFor(kHideSeconds);
    // The marker is hidden and stopped but kept, and is shown again for the next aimed skill.
    if (_targetMarker != nullptr) {
        _targetMarker->setVisible(false);
        _targetMarker->stopAllActions();
    }
}

void BattleSceneLayer::clearTarget() {
    if (BattleScene* scene = view()) {
        // Takes away the aiming preview and the drag marks; tiles held by a boss's warning stay,
        // since hidenSkillArea does not clear warnings.
        scene->hidenSkillArea();
        scene->hidenMoveTarget();
    }
}

void BattleSceneLayer::deselectAndClose() {
    // The cell must be deselected before the panel is hidden, because hidenSkillInfo resets the
    // slot by which the cell is found.
    if (BattleSkillCell* cell = getPlayerCell(_selectedSlot)) {
        cell->setCellSelect(false);
    }
    hidenSkillInfo();
    clearTarget();
}

void BattleSceneLayer::closeSkillInfo() {
    // The player's own closing waits for the lock; deselectAndClose itself does not check it.
    if (_eventLock) {
        return;
    }
    deselectAndClose();
}

void BattleSceneLayer::runSkillBtnCallBack() {
    GameScene* scene = rules();
    BattleSkillCell* cell = getPlayerCell(_selectedSlot);
    if (scene == nullptr || view() == nullptr || cell == nullptr) {
        return;
    }
    // Pending actions block a release by hand. In auto mode this test lets the call through even
    // while the queue is locked.
    if (BattleControl::instance()->checkTouchEventLock() && scene->getPlayerAutoMode() == 0) {
        toastCode(kPendingActions);
        return;
    }
    if (aimedSkill(cell->getSkillId())) {
        // Made once and then reused: auto-removal is turned off so that the end of its animation
        // does not remove it, and the reference held here is released in the destructor. If it
        // cannot be made, aiming still works without it.
        if (_targetMarker == nullptr) {
            if (AnimateNode* marker =
                    AnimateActionManager::instance()->createAnimateNode("selectSkillTarget")) {
                marker->setAnimateAutoRemove(false);
                const engine::Vec2 row =
                    _skillListIcon != nullptr ? _skillListIcon->getPosition() : engine::Vec2();
                marker->setPosition(row + engine::Vec2(kTargetX, kTargetY));
                ui::setRetained(_targetMarker, marker);
                addChild(marker);
            }
        }
        // The release now waits for a tile: the touch methods show the preview and ccTouchEnded
        // calls executeSkill.
        _choosingTarget = true;
        if (_targetMarker != nullptr) {
            _targetMarker->setVisible(true);
            _targetMarker->runAutoAnimate(0.0f);
        }
        return;
    }
    // A skill that is not aimed has no tile, which the (-1, -1) stands for. On a refusal the panel
    // stays open.
    if (executeSkill(static_cast<int>(cell->getUnitId()), static_cast<int>(cell->getSkillId()),
                     engine::Vec2(-1.0f, -1.0f))) {
        deselectAndClose();
    }
}

bool BattleSceneLayer::executeSkill(int unitId, int skillId, const engine::Vec2& tile) {
    GameScene* scene = rules();
    if (_eventLock || scene == nullptr) {
        return false;
    }
    // The point the rules get: the tile rounded (a non-aimed skill's (-1, -1)
    // becomes (0, 0)).
    const CPoint point(static_cast<int>(tile.x + 0.5f), static_cast<int>(tile.y + 0.5f));
    // Receives the effect that releaseSkill fills in; nothing here reads it.
    stClientSkillEffect scratch;
    if (!scene->getSkillManager(kSceneUnitPlayer)
             .releaseSkill(static_cast<uint32_t>(skillId), static_cast<uint32_t>(unitId), &scratch, point,
                           true)) {
        toastCode(kCannotRelease);
        return false;
    }
    // A false result still counts as success here: the return value tells that the skill manager
    // accepted the release, and the callers then close the panel. What is added in that case is
    // the display of the warning area.
    if (!scene->executePlayerSkill(static_cast<uint32_t>(unitId), point)) {
        scene->showWarningSkillArea();
    }
    return true;
}

// --- touches ----------------------------------------------------------------------------------------------

bool BattleSceneLayer::touchedTile(engine::Touch* touch, engine::Vec2& tile) const {
    BattleControl* control = BattleControl::instance();
    // The tile is written even when the result is false, so callers must look at the result before
    // using it.
    tile = control->tileAtPosition(control->touchPointToScene(touch->getLocation()), true);
    return control->checkTileInScreen(tile);
}

bool BattleSceneLayer::ccTouchBegan(engine::Touch* touch) {
    BattleScene* scene = view();
    // During the lock, or without a view, an open panel still claims the touch but does nothing
    // with it.
    if (scene == nullptr || !_infoShown || _eventLock) {
        return _infoShown;
    }
    if (_choosingTarget) {
        engine::Vec2 tile;
        if (touchedTile(touch, tile)) {
            // Remembered so that ccTouchMoved can tell when the finger has reached another tile.
            _lastTile = tile;
            // The previous preview goes first, or its tiles would stay on the layer beside the new
            // ones.
            scene->hidenSkillArea();
            if (BattleSkillCell* cell = getPlayerCell(_selectedSlot)) {
                scene->showSkillArea(cell->getSkillId(), cell->getUnitId(), tile, true, false);
            }
        }
    } else {
        closeSkillInfo();
    }
    // Read again on purpose: closing the panel above clears the flag, so the touch that closes it
    // is reported as not taken.
    return _infoShown;
}

void BattleSceneLayer::ccTouchMoved(engine::Touch* touch) {
    BattleScene* scene = view();
    if (scene == nullptr || !_infoShown || _eventLock || !_choosingTarget) {
        return;
    }
    engine::Vec2 tile;
    // The preview is computed by the rules, so it is renewed only when the tile changes, not on
    // each movement within one tile.
    if (touchedTile(touch, tile) && tile != _lastTile) {
        _lastTile = tile;
        scene->hidenSkillArea();
        if (BattleSkillCell* cell = getPlayerCell(_selectedSlot)) {
            scene->showSkillArea(cell->getSkillId(), cell->getUnitId(), tile, true, false);
        }
    }
}

void BattleSceneLayer::ccTouchEnded(engine::Touch* touch) {
    if (view() == nullptr || !_infoShown || _eventLock || !_choosingTarget) {
        return;
    }
    engine::Vec2 tile;
    BattleSkillCell* cell = getPlayerCell(_selectedSlot);
    // Letting go outside the screen's tiles calls the skill off.
    if (!touchedTile(touch, tile) || cell == nullptr) {
        closeSkillInfo();
        return;
    }
    // If the release is refused, the choosing goes on and the player can point at another tile.
    if (executeSkill(static_cast<int>(cell->getUnitId()), static_cast<int>(cell->getSkillId()), tile)) {
        _choosingTarget = false;
        deselectAndClose();
    }
}

// --- the fight buttons
// ---------------------------------------------------------------------------------------

bool BattleSceneLayer::setAutoFight(bool on, bool notify) {
    GameScene* scene = rules();
    if (scene == nullptr) {
        return false;
    }
    const bool reward = BattleControl::instance()->getBattleType() == 10;
    // Each mode shows the button that leads to the other one: by hand when auto is on, auto when
    // it is off. Type 10 shows neither.
    setShown(_handBtn, on && !reward);
    setShown(_autoBtn, !on && !reward);
    // Set before the round may be started below, so that the round already begins in auto mode.
    scene->setPlayerAutoMode(on ? 1 : 0);
    if (on) {
        if (notify) {
            // The player's round is started at once only when nothing is pending in the queue.
            // Without notify, as on entering the stage, it is not started from here.
            if (!BattleControl::instance()->checkTouchEventLock()) {
                scene->playerRoundStart();
            }
            toastCode(kAutoOn);
        }
        return true;
    }
    if (notify) {
        toastCode(kAutoOff);
    }
    return false;
}

void BattleSceneLayer::autoFight() {
    GameScene* scene = rules();
    if (scene == nullptr || view() == nullptr) {
        return;
    }
    // Auto fight opens with the feature or with the GM switch in DataPool.
    auto allowed = [] { return featureOpen(kAutoFeature) || DataPool::instance()->getGmAutoFight(); };
    if (!allowed()) {
        return;
    }
    // Below the needed VIP level, types 1 and 2 allow auto fight only on a stage already passed;
    // other types are not held to that.
    if (vipLevel() < tbx::vipRight_funcOn(kAutoVipRow).unlockviplevel()) {
        const uint32_t type = BattleControl::instance()->getBattleType();
        if ((type == 1 || type == 2) && !stagePassed()) {
            toastCode(kAutoNeedsVip);
            return;
        }
        if (!allowed()) {
            return;
        }
    }
    deselectAndClose();
    // The choice is remembered outside PvP only, where enterStage can bring it back for types 1
    // and 2.
    if (setAutoFight(true, true) && !scene->getIsPvp()) {
        storeAutoFight(1.0f);
    }
}

void BattleSceneLayer::handFight() {
    GameScene* scene = rules();
    if (scene == nullptr) {
        return;
    }
    // Stores 0, so the next stage of type 1 or 2 starts by hand.
    if (!scene->getIsPvp()) {
        storeAutoFight(0.0f);
    }
    scene->setPlayerAutoMode(0);
    setAutoFight(false, true);
}

void BattleSceneLayer::speedChangeCallBack() {
    if (!featureOpen(kSpeedFeature) && !DataPool::instance()->getGmSpeed()) {
        return;
    }
    const bool allowed = vipLevel() >= tbx::vipRight_funcOn(kSpeedVipRow).unlockviplevel();
    DataPool* pool = DataPool::instance();
    // Each press adds 0.4. From 1.6 it gives 2.0, which stays with the VIP level; without it 2.0
    // is over 1.7, so a message comes and the default returns. From 2.0 it gives 2.4, over 2.1,
    // and the default returns too. The limits lie between the steps, so float rounding in the sums
    // does not matter.
    float speed = pool->getAnimateSpeed() + 0.4f;
    if (allowed) {
        if (speed > 2.1f) {
            speed = DataPool::kDefaultAnimateSpeed;
        }
    } else if (speed > 1.7f) {
        toastCode(kThirdSpeedNeedsVip);
        speed = DataPool::kDefaultAnimateSpeed;
    }
    // DataPool keeps the speed for later entries, the controller applies it to the running fight;
    // both must be told.
    pool->setAnimateSpeed(speed);
    BattleControl::instance()->setFightSpeed(speed);
    showSpeedMarks(speed, allowed && speed > 1.7f);
}

void BattleSceneLayer::callSkipBattle() {
    GameScene* scene = rules();
    if (!skipAllowed() || scene == nullptr || scene->getAreaOver()) {
        return;
    }
    const double enemy = scene->getFightCapacity(1);
    const double player = scene->getFightCapacity(2);
    // The enemy's strength may be at most four fifths of the player's. Against a player's 1000, an
    // enemy of 790 can be skipped and one of 810 has to be fought.
    if (enemy > 0.8 * player) {
        notifymanager::instance()->showmsg(kSkipRefused, notifymanager::Notify2, 0.0f);
        return;
    }
    BattleControl::instance()->skipBattle();
}

// Does not leave the battle itself: it opens the battle menu, reusing one that exists, and centres
// it on the visible part of the screen.
void BattleSceneLayer::exitGame() {
    ZovGuiManager* registry = ZovGuiManager::registry();
    Panel* menu = ZovGuiManager::getPanel<BattleMenu>();
    if (menu == nullptr) {
        menu = registry->createPanel(BattleMenu::msClassTypeName);
    }
    if (menu == nullptr) {
        return;
    }
    const engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size size = director->getVisibleSize();
    menu->ignoreAnchorPointForPosition(false);
    menu->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    menu->setPosition(origin + engine::Vec2(size.width / 2.0f, size.height / 2.0f));
    registry->addPanel(menu);
}

// --- the limits' counters
// ------------------------------------------------------------------------------------

void BattleSceneLayer::pvpRoundUpdate() {
    // Counts down from the limit refreshView read. The count may go below zero, but the label
    // stops at 0.
    --_leftRound;
    if (rules() != nullptr && _leftRound >= 0) {
        setText(_roundTxt, std::to_string(_leftRound));
    }
}

void BattleSceneLayer::pvpTimeUpdate() {
    GameScene* scene = rules();
    if (scene == nullptr) {
        return;
    }
    const int64_t left = static_cast<int64_t>(_timeLimit) - scene->getCostTime();
    // Time is up while the fight is still undecided: the timer stops and the label keeps its last
    // text.
    if (left <= 0 && !scene->getAreaOver()) {
        unschedule(kPvpTimer);
        return;
    }
    // Once the fight is decided the clock may run past the limit: it shows
    // no time left rather than a negative one.
    if (left <= 0) {
        setText(_leftTime, "00:00:00");
        return;
    }
    char text[32];
    // 125 seconds left read 00:02:05. The minutes are capped at 5, which also keeps the number
    // within an int before the cast.
    std::snprintf(text, sizeof(text), "00:%.2d:%.2d", static_cast<int>(std::min<int64_t>(left / 60, 5)),
                  static_cast<int>(left % 60));
    setText(_leftTime, text);
}

void BattleSceneLayer::startTreaTime() {
    _treasureStarted = true;
    // Starts from the full count again, whatever was counted or shown before.
    _treasureCount = treasureStart();
}

void BattleSceneLayer::treaTimeUpdate() {
    if (!_treasureStarted) {
        return;
    }
    // A start read from the table may already be the lowest int.
    if (_treasureCount > std::numeric_limits<int>::min()) {
        --_treasureCount;
    }
    // The count falls by one per tick, so this value is met at most once per run, and a start at
    // or below it brings no warning. The tip and the number make way for the animation.
    if (_treasureCount == kTreasureWarn) {
        setShown(_treaTipSpr, false);
        setShown(_treaTimeLabel, false);
        if (AnimateNode* warn = AnimateActionManager::instance()->createAnimateNode("UI_time")) {
            const engine::Size size = engine::Director::getInstance()->getVisibleSize();
            warn->setPosition(engine::Vec2(size.width / 2.0f, size.height - kTimeWarnBelowTop));
            addChild(warn, kTimeWarnZ);
        }
    }
    if (_treasureCount > kTreasureWarn) {
        setText(_treaTimeLabel, std::to_string(_treasureCount));
    }
    GameScene* scene = rules();
    // The timer is stopped before leaving, so the reward game is left once. If the area is already
    // over, nothing is left and the count simply runs on below zero, down to the guard above.
    if (_treasureCount <= 0 && scene != nullptr && !scene->getAreaOver()) {
        unschedule(kTreasureTimer);
        scene->leaveRewardGame();
    }
}
