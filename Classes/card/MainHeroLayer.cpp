/*
 * Runs the hero home: a grid whose cell holds the hero row, the fighting capacity that counts up,
 * and the buttons with their locked looks and red points. onCreate builds the grid, which calls
 * back into this class for its cells and touches; onEnter refreshes row, buttons and number and
 * then listens for line-up changes until onExit. Button presses are checked against the player's
 * unlocked features before another panel is opened and filled. The grid holds plain pointers to
 * this layer, so the destructor clears them.
 */
#include "MainHeroLayer.h"

#include <cstdio>

#include "AnimateActionManager.h"
#include "AnimateNode.h"
#include "CardTeamManager.h"
#include "CardUiServices.h"
#include "EquipmentPanel.h"
#include "GameActions.h"
#include "GuiManager.h"
#include "LabelDrawing.h"
#include "MainFrame.h"
#include "MainHeroCell.h"
#include "MonsterCardManager.h"
#include "NewEquipList.h"
#include "NewEquipMainPanel.h"
#include "NewEquipManager.h"
#include "OrgTeams.h"
#include "Package.h"
#include "PanelCacheData.h"
#include "SceneMainCharacter.h"
#include "TreasureData.h"
#include "ZovGuiManager.h"
#include "engine/actions/Sequence.h"
#include "engine/input/Touch.h"
#include "engine/nodes/Layer.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/UiHandlers.h"

namespace {

constexpr const char* kRedPoint = "UI_redpoint";
const engine::Vec2 kRedPointAt(14.0f, 14.0f);

// Ties a button to the feature that opens it and to its frame names; resetbuttonState walks the
// table and picks the frames.
struct ButtonLook {
    int member;  // index of m_pHeroFun0..4; 5 the wear button, 6 the new-equipment button
    UnLockFunType feature;
    const char* normal;
    const char* light;
    const char* locked;
};
// The order of the rows does not matter, since member picks the button. m_pHeroFun0 has no row and
// keeps the look from its layout, and the last two rows depend on the same feature.
const ButtonLook kLooks[] = {
    {2, UNLOCK_HERO_LEVELUP, "home_shengji_putong.png", "home_shengji_liang.png", "home_shengji_suo.png"},
    {3, UNLOCK_EQUIPMENT, "home_zhuangbei_putong.png", "home_zhuangbei_liang.png", "home_zhuangbei_suo.png"},
    {4, UNLOCK_HERO_STARUP, "home_jinhua_putong.png", "home_jinhua_liang.png", "jinhua_suo.png"},
    {1, UNLOCK_TEAM_EDIT, "home_tujian_putong.png", "home_tujian_liang.png", "home_tujian_suo.png"},
    {5, UNLOCK_NEW_EQUIP, "home_chuandai_putong.png", "home_chuandai_liang.png", "home_chuandai_suo.png"},
    {6, UNLOCK_NEW_EQUIP, "home_NE_putong.png", "home_NE_liang.png", "home_NE_suo.png"},
};

// A frame the cache lacks is skipped.
void setLook(engine::ControlButton* button, const char* frame, engine::Control::State state) {
    if (button == nullptr || engine::SpriteFrameCache::getInstance()->spriteFrameByName(frame) == nullptr) {
        return;
    }
    if (engine::Scale9Sprite* look = engine::Scale9Sprite::createWithSpriteFrameName(frame)) {
        // Replaces the look for this one state only, so resetbuttonState calls it once for normal
        // and once for highlighted.
        button->setBackgroundSpriteForState(look, state);
    }
}

SceneMainCharacter* player() {
    return getMainCharacter();
}

bool unlocked(UnLockFunType feature) {
    SceneMainCharacter* p = player();
    return p != nullptr && p->funIsUnlock(feature);
}

// While this holds, the button handlers and the grid touch do nothing beyond the locked tips of
// clickWear and clickEquip. It is false when there is no player.
bool zeroPeriod() {
    SceneMainCharacter* p = player();
    return p != nullptr && p->checkZeroInfo();
}

void lockedTip(UnLockFunType feature) {
    SceneMainCharacter* p = player();
    if (p == nullptr) {
        return;
    }
    const uint32_t level = p->getUnlockLevel(feature);
    const uint32_t stage = p->getUnlockPass(feature);
    // A feature with neither a level nor a stage to name gives no tip.
    if (level != 0 || stage != 0) {
        GuiManager::instance()->setLockedTips(static_cast<int>(level), stage);
    }
}

}  // namespace

MainHeroLayer::MainHeroLayer()
    : _members{
          "MainHeroLayer.cpp",
          {ZOV_MEMBER("m_pHeroFun0", _funs[0]), ZOV_MEMBER("m_pHeroFun1", _funs[1]),
           ZOV_MEMBER("m_pHeroFun2", _funs[2]), ZOV_MEMBER("m_pHeroFun3", _funs[3]),
           ZOV_MEMBER("m_pHeroFun4", _funs[4]), ZOV_MEMBER("_fight_Capacity_label", _fight_Capacity_label),
           ZOV_MEMBER("_HeroListBkg_layer_", _HeroListBkg_layer_), ZOV_MEMBER("m_btnTip_0", _tips[0]),
           ZOV_MEMBER("m_btnTip_1", _tips[1]), ZOV_MEMBER("m_btnTip_2", _tips[2]),
           ZOV_MEMBER("m_btnTip_3", _tips[3]), ZOV_MEMBER("teamIcon", teamIcon),
           ZOV_MEMBER("FightNumBkg", FightNumBkg), ZOV_MEMBER("chatRedPoint", chatRedPoint),
           ZOV_MEMBER("wearBtn", wearBtn), ZOV_MEMBER("newEquipBtn", newEquipBtn),
           ZOV_MEMBER("wearRedSprite", wearRedSprite)}} {}

MainHeroLayer::~MainHeroLayer() {
    // The grid may outlive this layer if something else still holds it; with both pointers cleared
    // it cannot call back into a destroyed object.
    if (_grid != nullptr) {
        _grid->m_gridDelegate = nullptr;
        _grid->m_gridDataSource = nullptr;
    }
    for (AnimateNode*& point : _redPoints) {
        ui::releaseRetained(point);
    }
}

bool MainHeroLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                              engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

// Maps the callback names written in the layout to the methods here. A name that matches none of
// them, or another target, goes to the base class, so renaming a callback needs the same change in
// the layout.
engine::ControlHandler MainHeroLayer::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                    const std::string& selectorName) {
    if (target == this) {
        if (selectorName == "_btnCallBack_") {
            return engine::controlHandler(this, &MainHeroLayer::buttonCallback);
        }
        if (selectorName == "clickChat") {
            return engine::controlHandler(this, &MainHeroLayer::clickChat);
        }
        if (selectorName == "clickEquip") {
            return engine::controlHandler(this, &MainHeroLayer::clickEquip);
        }
        if (selectorName == "clickWear") {
            return engine::controlHandler(this, &MainHeroLayer::clickWear);
        }
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

// Lets the layout start the capacity count by name. The handler captures this, so it must not run
// after the layer is gone.
engine::CallFuncHandler MainHeroLayer::onResolveCCBCCCallFuncSelector(engine::Ref* target,
                                                                      const std::string& selectorName) {
    if (target == this && selectorName == "runFightNumAni") {
        return [this](engine::Node*) { runFightNumAni(); };
    }
    return CCBIPanel::onResolveCCBCCCallFuncSelector(target, selectorName);
}

void MainHeroLayer::onCreate() {
    CCBIPanel::onCreate();
    initMaitHeroLayer();
    // Stays hidden until runFightNumAni shows it, so the text from the layout is not seen.
    ui::setShown(_fight_Capacity_label, false);
    PanelCacheData::instance()->addHisData(msClassTypeName, Zov::VarType(), Zov::VarType());
}

void MainHeroLayer::initMaitHeroLayer() {
    // An existing grid is kept, and without the background layer there is neither a parent nor a
    // size for one.
    if (_grid != nullptr || _HeroListBkg_layer_ == nullptr) {
        return;
    }
    const engine::Size size = _HeroListBkg_layer_->getContentSize();
    CCGridView* grid = CCGridView::create(this, size);
    if (grid == nullptr) {
        return;
    }
    grid->m_gridDelegate = this;
    grid->setGridViewDirection(kGridColumns);
    grid->ignoreAnchorPointForPosition(false);
    // The top left corner of the grid is pinned to the top left corner of the background: the
    // anchor (0, 1) sits at (0, height).
    grid->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
    grid->setPosition(engine::Vec2(0.0f, size.height));
    _HeroListBkg_layer_->addChild(grid);
    // Stored before updateLayer, because heroList and the destructor reach the grid through this
    // field.
    _grid = grid;
    grid->reloadData();
    updateLayer();
}

void MainHeroLayer::onEnter() {
    CCBIPanel::onEnter();
    // The row may be missing when the grid or its list could not be made; the rest of the entry
    // still runs.
    if (MainHeroList* list = heroList()) {
        list->updateCell(0);
        list->runEnterAnimate();
    }
    resetbuttonState();
    runFightNumAni();
    updateChatRedPoint();
    runCCBAnimation("in", 0.0f);
    // Connected last, after the first refresh. The lambda captures this, so onExit has to end the
    // connection before the layer can go away.
    _lineUps = CardTeamManager::signals().changed.connect([this] {
        if (MainHeroList* list = heroList()) {
            list->updateCell(0);
        }
        updateFightingCapacity();
    });
}

void MainHeroLayer::onExit() {
    // Cut before the base class leaves, so a line-up change during the exit no longer touches the
    // row.
    _lineUps.disconnect();
    CCBIPanel::onExit();
}

// Called once the grid has its cells; onEnter repeats the button part on each entry, since
// features may have opened meanwhile.
void MainHeroLayer::updateLayer() {
    updatePage();
    resetbuttonState();
}

// Looks only at cell 0, the one for team 0, and is null until the grid has made that cell and its
// list.
MainHeroList* MainHeroLayer::heroList() const {
    if (_grid == nullptr) {
        return nullptr;
    }
    CCGridViewCell* cell = _grid->gridCellAtIndex(0);
    return cell != nullptr ? dynamic_cast<MainHeroList*>(cell->getChildByTag(kListTag)) : nullptr;
}

engine::Size MainHeroLayer::cellSizeForGrid(CCGridView* /*grid*/) {
    // A cell is as large as the background, so one cell fills the whole view.
    return _HeroListBkg_layer_ != nullptr ? _HeroListBkg_layer_->getContentSize() : engine::Size();
}

void MainHeroLayer::gridCellAtIndex(CCGridView* /*grid*/, CCGridViewCell* cell, unsigned idx) {
    if (cell == nullptr) {
        return;
    }
    // A cell that already carries a list under kListTag is reused and only updated, so asking for
    // the same cell again does not add a second list.
    auto* list = dynamic_cast<MainHeroList*>(cell->getChildByTag(kListTag));
    if (list == nullptr) {
        list = ZovGuiManager::createPanelOnly<MainHeroList>();
        if (list == nullptr) {
            return;
        }
        list->setTag(kListTag);
        cell->addChild(list);
    }
    // The index of the cell is also the number of the team it shows.
    list->updateCell(static_cast<int>(idx));
}

// Returns true on each path, also when the touch is ignored. The row's panels refuse touches
// themselves, so this is where a tap on a hero arrives.
bool MainHeroLayer::gridCellTouched(CCGridView* /*grid*/, CCGridViewCell* cell, engine::Touch* touch) {
    if (zeroPeriod() || cell == nullptr || touch == nullptr) {
        return true;
    }
    if (auto* list = dynamic_cast<MainHeroList*>(cell->getChildByTag(kListTag))) {
        list->touchAtHeroList(touch->getLocation());
    }
    return true;
}

// The capacity shown follows _page, while the selected team is set to 0 whatever the page.
void MainHeroLayer::gridToPage(int page) {
    CardTeamManager::instance()->setCurSelectedTeam(0);
    _page = page;
}

void MainHeroLayer::updateFightingCapacity() {
    ui::setText(_fight_Capacity_label,
                std::to_string(CardTeamManager::instance()->getFightingCapacityWith(_page)));
    if (_fight_Capacity_label != nullptr) {
        const engine::Size size = _fight_Capacity_label->getContentSize();
        // The width is put back to the fixed value after the text is set, so that the label's box
        // does not depend on the number of digits.
        _fight_Capacity_label->setContentSize(engine::Size(kCapacityWidth, size.height));
    }
}

void MainHeroLayer::runFightNumAni() {
    if (_fight_Capacity_label == nullptr) {
        return;
    }
    // A count still running would go on writing to the same label next to the new one.
    _fight_Capacity_label->stopAllActions();
    const int capacity = static_cast<int>(CardTeamManager::instance()->getFightingCapacityWith(_page));
    ui::setText(_fight_Capacity_label, "0");
    // The fraction is cut off, and the second action starts from this same value, so the two
    // halves meet without a jump. If kFirstPart were 0.8, a capacity of 999 would run from 0 to
    // 799 and then to 999.
    const int part = static_cast<int>(static_cast<double>(capacity) * static_cast<double>(kFirstPart));
    _fight_Capacity_label->runAction(
        engine::Sequence::create({CCNumberAction::create(kFirstSeconds, 0, part, "%d"),
                                  CCNumberAction::create(kSecondSeconds, part, capacity, "%d")}));
    ui::setShown(_fight_Capacity_label, true);
    ui::setShown(FightNumBkg, true);
    if (FightNumBkg != nullptr) {
        FightNumBkg->removeAllChildren();
    }
    updateFightingCapacity();
}

// Brings the buttons and their hints in line with the player's state and can be called again at
// any time: hints are hidden first and shown again only when their condition holds, and red points
// are made once and then reused.
void MainHeroLayer::resetbuttonState() {
    for (engine::Sprite* tip : _tips) {
        ui::setShown(tip, false);
    }
    for (size_t i = 0; i < _redPoints.size(); ++i) {
        if (_redPoints[i] != nullptr) {
            continue;
        }
        // Each tip carries the red point of its own index; an index past the tips goes to the wear
        // button's sprite.
        engine::Node* holder = i < _tips.size() ? static_cast<engine::Node*>(_tips[i]) : wearRedSprite;
        if (holder == nullptr) {
            continue;
        }
        if (AnimateNode* point = AnimateActionManager::instance()->createAniNode<AnimateNode>(kRedPoint)) {
            point->setPosition(kRedPointAt);
            point->setVisible(false);
            // Retained here besides being a child of the holder, so the pointer stays valid until
            // the destructor releases it.
            ui::setRetained(_redPoints[i], point);
            holder->addChild(point);
        }
    }
    for (const ButtonLook& look : kLooks) {
        // Values below kButtons index _funs; 5 is the wear button and whatever remains, here 6,
        // the new-equipment button.
        engine::ControlButton* button = look.member < kButtons ? _funs[static_cast<size_t>(look.member)]
                                        : look.member == 5     ? wearBtn
                                                               : newEquipBtn;
        if (unlocked(look.feature)) {
            setLook(button, look.normal, engine::Control::STATE_NORMAL);
            setLook(button, look.light, engine::Control::STATE_HIGHLIGHTED);
        } else {
            // Both states get the locked frame, so pressing does not light the button up. It still
            // takes the press, and the handlers decide what happens.
            setLook(button, look.locked, engine::Control::STATE_NORMAL);
            setLook(button, look.locked, engine::Control::STATE_HIGHLIGHTED);
        }
    }
    // The unlock test comes first, so the treasure data is not asked while the feature is closed.
    const bool treasure = unlocked(UNLOCK_EQUIPMENT) && getTreasureData()->getAllComponeNum() != 0;
    ui::setShown(_tips[3], treasure);
    ui::setShown(_redPoints[3], treasure);
    const bool evolve =
        unlocked(UNLOCK_HERO_STARUP) && MonsterCardManager::instance()->checkHeroInTeamHaveEvo();
    // Only tips 2 and 3 are shown again in this method; 0 and 1 stay hidden after the loop at the
    // top.
    ui::setShown(_tips[2], evolve);
    ui::setShown(_redPoints[2], evolve);
    // kTips is the index just past the tips, which is the red point on the wear button.
    ui::setShown(_redPoints[kTips],
                 unlocked(UNLOCK_NEW_EQUIP) && NewEquipManager::instance()->haveRedPointForTeam());
}

void MainHeroLayer::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    // A sender that is not a node gives 0, which matches no case below.
    const int tag = node != nullptr ? node->getTag() : 0;
    if (zeroPeriod()) {
        return;
    }
    ui::MainFrame& frame = ui::mainFrame();
    SceneMainCharacter* p = player();
    // Tested once here, so the cases can use the frame and the player without further checks.
    if (!frame.present() || p == nullptr) {
        return;
    }
    // For the buttons listed in kLooks the tag is the member index plus one: equipment is member 3
    // there and tag 4 here.
    switch (tag) {
        case 1:
            frame.switchTo("MonsterBag", false);
            break;
        case 2:
            // This case tests the feature and gives the tip itself, while cases 3 to 5 go through
            // funUnlockWithNotice and call no lockedTip. Case 1 has no feature test.
            if (p->funIsUnlock(UNLOCK_TEAM_EDIT)) {
                frame.switchTo("OrgTeams", false);
                // The panel is fetched only after the switch and tested, because it may not be
                // there even then.
                if (OrgTeams* teams = ZovGuiManager::getPanel<OrgTeams>()) {
                    teams->setTeamDataWithIdx(0);
                }
            } else {
                lockedTip(UNLOCK_TEAM_EDIT);
            }
            break;
        case 3:
            if (p->funUnlockWithNotice(UNLOCK_HERO_LEVELUP)) {
                frame.switchInPlace("MonDeveStartPanel");
            }
            break;
        case 4:
            if (p->funUnlockWithNotice(UNLOCK_EQUIPMENT)) {
                frame.switchTo("EquipmentPanel", false);
                if (EquipmentPanel* equipment = ZovGuiManager::getPanel<EquipmentPanel>()) {
                    // The type and the sort order live in the shared Package, so both are set
                    // before the panel updates and refreshes its table.
                    Package::instance()->setEquipPanelType(EQUIP_FUN_BROWSE);
                    Package::instance()->sortForShowEquip();
                    equipment->setBackPanel(4);
                    equipment->setHeChengBtnVis(true);
                    equipment->updateFunType();
                    equipment->refreshTableView();
                    equipment->updateSelectPanel();
                }
            }
            break;
        case 5:
            if (p->funUnlockWithNotice(UNLOCK_HERO_STARUP)) {
                frame.switchInPlace("MonEvoStartPanel");
            }
            break;
        default:
            break;
    }
}

// The feature is tested before zeroPeriod, so a locked button still gives its tip during that
// period; buttonCallback tests in the other order and stays silent.
void MainHeroLayer::clickWear(engine::Ref* /*sender*/, unsigned /*event*/) {
    if (!unlocked(UNLOCK_NEW_EQUIP)) {
        lockedTip(UNLOCK_NEW_EQUIP);
        return;
    }
    if (zeroPeriod()) {
        return;
    }
    ui::mainFrame().switchTo("NewEquipMainPanel", false);
    if (NewEquipMainPanel* wear = ZovGuiManager::getPanel<NewEquipMainPanel>()) {
        wear->updateBaseInfo();
    }
}

void MainHeroLayer::clickEquip(engine::Ref* /*sender*/, unsigned /*event*/) {
    if (!unlocked(UNLOCK_NEW_EQUIP)) {
        lockedTip(UNLOCK_NEW_EQUIP);
        return;
    }
    if (zeroPeriod()) {
        return;
    }
    ui::mainFrame().switchTo("NewEquipList", false);
    if (NewEquipList* list = ZovGuiManager::getPanel<NewEquipList>()) {
        // The usage goes into the shared manager before the list is updated, and the first entry
        // is clicked only after that update.
        NewEquipManager::instance()->setPanelUsage(2);
        list->updateBaseInfo();
        list->click(0);
    }
}

void MainHeroLayer::clickChat(engine::Ref* /*sender*/, unsigned /*event*/) {
    // Chat depends on no feature; only the zero period holds it back.
    if (!zeroPeriod()) {
        card::cardUiServices().openChat(this);
    }
}
