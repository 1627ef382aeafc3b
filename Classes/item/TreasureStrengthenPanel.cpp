/*
 * Shows the treasure being strengthened, previews what the chosen materials would make of it and
 * sends the enhancement request. The bag holds the shared state, namely the treasure's id and the
 * selected materials, and updateBaseInfo redraws the panel from it whenever the selection or the
 * treasure changes here. A sent request locks the buttons for a time. When the bag signals the
 * enhancement, the selection is emptied, the panel redrawn and the forging effect played. Closing
 * hands the treasure back to the details panel and the hero details.
 */
#include "TreasureStrengthenPanel.h"

#include <cstdio>

#include "AnimateActionManager.h"
#include "CmdHandler.h"
#include "EquipmentPanel.h"
#include "GameTime.h"
#include "ItemAnimateKinds.h"
#include "ItemDrawing.h"
#include "MainFrame.h"
#include "NetErrorManager.h"
#include "PanelMultiplex.h"
#include "TableCatalogue.h"
#include "TreasureDrawing.h"
#include "TreasureInfoPanel.h"
#include "TreasureRoutes.h"
#include "TreasureTongMing.h"
#include "ZovGuiManager.h"
#include "engine/core/EngineLog.h"
#include "engine/director/Director.h"
#include "engine/sprites/ProgressTimer.h"
#include "engine/ui/ControlButton.h"
#include "equipmentdata.pb.h"
#include "itemlistdata.pb.h"
#include "itemlistupgrade.pb.h"
#include "message.pb.h"
#include "notifymanager.h"
#include "star_effect_data.pb.h"
#include "zObject.h"

namespace {

const engine::Color3B kBase(108, 234, 45);
const engine::Color3B kReached(219, 219, 219);
const engine::Color3B kWillReach(0, 255, 0);
const engine::Color3B kNotReached(129, 125, 127);
const engine::Color3B kWhite(255, 255, 255);

// Message codes: the first for a strengthen press with nothing selected, the second for a one-key
// search that finds nothing.
constexpr int kNoMaterial = 13004;
constexpr int kNoneFound = 13002;

void colour(engine::Node* node, const engine::Color3B& c) {
    if (node != nullptr) {
        node->setColor(c);
    }
}

uint64_t serverMs() {
    return GameTime::instance()->GetServerMSTime();
}

}  // namespace

// The whole screen is asked for only while the direct parent is a PanelMultiplex; under another
// parent, or none, the needs stay empty.
ui::FrameNeeds TreasureStrengthenPanel::frameNeeds() const {
    return dynamic_cast<PanelMultiplex*>(getParent()) != nullptr ? ui::FrameNeeds::wholeScreen()
                                                                 : ui::FrameNeeds();
}

TreasureStrengthenPanel::TreasureStrengthenPanel()
    : _members{"TreasureStrengthenPanel.cpp",
               {ZOV_MEMBER("icon", _icon),
                ZOV_MEMBER("name", _name),
                ZOV_MEMBER("strongImg", _strongImg),
                ZOV_MEMBER("limitImg", _limitImg),
                ZOV_MEMBER("curLevel", _curLevel),
                ZOV_MEMBER("curLevelLimit", _curLevelLimit),
                ZOV_MEMBER("strLevel", _strLevel),
                ZOV_MEMBER("strLimitLevel", _strLimitLevel),
                ZOV_MEMBER("slash", _slash),
                ZOV_MEMBER("curMainProp", _curMainProp),
                ZOV_MEMBER("strMainProp", _strMainProp),
                ZOV_MEMBER("extraProp", _extraProp),
                ZOV_MEMBER("baseProp1", _baseProp[0]),
                ZOV_MEMBER("baseProp2", _baseProp[1]),
                ZOV_MEMBER("baseProp3", _baseProp[2]),
                ZOV_MEMBER("baseProp4", _baseProp[3]),
                ZOV_MEMBER("baseProp5", _baseProp[4]),
                ZOV_MEMBER("gainExp", _gainExp),
                ZOV_MEMBER("strengthLimit", _strengthLimit),
                ZOV_MEMBER("currentExp", _currentExp),
                ZOV_MEMBER("needExp", _needExp),
                ZOV_MEMBER("expBar", _expBar),
                ZOV_MEMBER("expBarBackground", _expBarBackground),
                ZOV_MEMBER("material1", _material[0]),
                ZOV_MEMBER("material2", _material[1]),
                ZOV_MEMBER("material3", _material[2]),
                ZOV_MEMBER("material4", _material[3]),
                ZOV_MEMBER("material5", _material[4]),
                ZOV_MEMBER("materialLayer", _materialLayer),
                ZOV_MEMBER("gainLimitLayer", _gainLimitLayer),
                ZOV_MEMBER("gainMaxTip", _gainMaxTip),
                ZOV_MEMBER("firstWriting", _firstWriting),
                ZOV_MEMBER("secondWriting", _secondWriting),
                ZOV_MEMBER("thirdWriting", _thirdWriting),
                ZOV_MEMBER("activateProp1", _activateProp[0]),
                ZOV_MEMBER("activateProp2", _activateProp[1]),
                ZOV_MEMBER("activateProp3", _activateProp[2]),
                ZOV_MEMBER("activateProp4", _activateProp[3]),
                ZOV_MEMBER("activiteNum1", _activiteNum[0]),
                ZOV_MEMBER("activiteNum2", _activiteNum[1]),
                ZOV_MEMBER("activiteNum3", _activiteNum[2]),
                ZOV_MEMBER("activiteNum4", _activiteNum[3]),
                ZOV_MEMBER("noProp1", _noProp[0]),
                ZOV_MEMBER("noProp2", _noProp[1]),
                ZOV_MEMBER("noProp3", _noProp[2]),
                ZOV_MEMBER("noProp4", _noProp[3]),
                ZOV_MEMBER("sureBtn", _sureBtn),
                ZOV_MEMBER("oneKeyAddBtn", _oneKeyAddBtn)}} {}

TreasureStrengthenPanel::~TreasureStrengthenPanel() {
    ui::releaseRetained(_header);
    ui::releaseRetained(_progress);
    // The heads call back through a plain delegate pointer to this panel. It is cleared before the
    // release, since a head that something else retains would otherwise keep pointing at a
    // destroyed panel.
    for (HeroHeader*& head : _materialHeads) {
        if (head != nullptr) {
            head->setHeroHeaderDelegate(nullptr);
        }
        ui::releaseRetained(head);
    }
    for (AnimateNode*& effect : _effects) {
        ui::releaseRetained(effect);
    }
}

bool TreasureStrengthenPanel::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                        engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler TreasureStrengthenPanel::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& selectorName) {
    if (target == this) {
        if (selectorName == "clickClose") {
            return [this](engine::Ref*, unsigned) { clickClose(); };
        }
        if (selectorName == "oneKeyAdd") {
            return [this](engine::Ref*, unsigned) { oneKeyAdd(); };
        }
        if (selectorName == "clickStr") {
            return [this](engine::Ref*, unsigned) { clickStr(); };
        }
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void TreasureStrengthenPanel::onEnter() {
    CCBIPanel::onEnter();
    updateBaseInfo();
    // Connected only between onEnter and onExit, so an enhancement reported while the panel is off
    // the stage redraws nothing here; onEnter redraws from the bag anyway.
    _enhanced = Package::signals().treasureEnhanced.connect([this] {
        // The selection is emptied before the redraw, or the preview would still count the
        // materials just used.
        Package::resetSelectMaterials({});
        updateBaseInfo();
        playStrengthAni();
    });
}

void TreasureStrengthenPanel::onExit() {
    _enhanced.disconnect();
    CCBIPanel::onExit();
}

void TreasureStrengthenPanel::refreshView() {
    updateBaseInfo();
}

// Nothing here clears `_isLocked`; the lock runs out by itself once more than kLockMs have passed
// since the request. A server time earlier than `_lockTime` counts as unlocked, and testing that
// first keeps the unsigned subtraction from wrapping round.
bool TreasureStrengthenPanel::isLockOtherBtn() const {
    if (!_isLocked) {
        return false;
    }
    const uint64_t now = serverMs();
    return now >= _lockTime && now - _lockTime <= kLockMs;
}

// The bar is made on the first call and reused after that. 30 of 120 gives 25 percent, and a need
// of 0 gives an empty bar instead of a division by zero. The factor 100.0 moves the product to
// double, because cur * 100 in 32 bits would wrap from about 43 million on.
void TreasureStrengthenPanel::refreshExpBar(uint32_t cur, uint32_t need) {
    if (_progress == nullptr) {
        ui::setRetained(_progress, item::makeExpBar(_expBar, {_currentExp, _needExp, _thirdWriting}));
    }
    if (_progress != nullptr) {
        _progress->setPercentage(need != 0 ? static_cast<float>(cur * 100.0 / need) : 0.0f);
    }
}

// Redraws the whole panel from the bag. When the treasure is no longer there it returns at once
// and what was shown stays.
void TreasureStrengthenPanel::updateBaseInfo() {
    Package* bag = Package::instance();
    const zObject* item = bag->getItemById(bag->getStrengthId());
    if (item == nullptr) {
        return;
    }
    const std::vector<uint64_t> chosen = Package::getSelectedMaterials();
    const unsigned equipId = item->base().item_id();
    const pb::equipmentdata_equipment& equip = tbx::equipmentdata(equipId);
    const int level = static_cast<int>(item->info.equipdata().equiplevel());
    const int cap = static_cast<int>(item->info.equipdata().equipmaxlevel());
    // The level and cap the treasure would have with the selected materials. They feed the preview
    // only; the enhancement itself is asked for in clickStr.
    uint32_t newLevel = 0;
    uint32_t newCap = 0;
    bag->equipEnhance(item->thisid(), chosen, newLevel, newCap);
    const int level2 = static_cast<int>(newLevel);
    const int cap2 = static_cast<int>(newCap);
    const int levelMax = static_cast<int>(equip.equip_level_max());

    showHeadAndMarks(*item, equip, level);

    // 4: the main and second attributes.
    const PROPERTY_TYPE main = Package::getMainProp(equipId);
    // Decides both how the value is written and which growth column is read further down, so the
    // present and the predicted value follow the same kind of number.
    const bool integral = Package::tableDataIsInt(static_cast<int>(equipId));
    const std::string propName = Package::getPropNameByType(main);
    const double value = item->getEquipProperty(main);
    const std::string current = propName + " +" + item::treasureValue(value, integral);
    item::setText(_baseProp[0], current);
    colour(_baseProp[0], kBase);
    item::setText(_curMainProp, current);
    item::setText(_extraProp, Package::getTreSecondPropStr(static_cast<int>(equipId)));
    colour(_extraProp, kBase);

    showStarEffects(equipId, level, level2);

    // 6: levels now and after.
    item::setText(_curLevel, std::to_string(level));
    item::setText(_curLevelLimit, std::to_string(cap));
    item::setText(_strLevel, std::to_string(level2));
    item::setText(_strLimitLevel, std::to_string(cap2));
    // At the current cap the one-key button goes, even where the cap itself is still below the
    // table's highest level.
    item::setShown(_oneKeyAddBtn, level != cap);
    // The prediction adds the growth once for each level gained: a value of 100 with growth 8,
    // going from level 3 to 5, shows 116.
    const double grow = integral ? static_cast<double>(equip.grow_int()) : equip.equip_ability_grow();
    item::setText(_strMainProp,
                  propName + "   " + item::treasureValue(value + (level2 - level) * grow, integral));
    // A higher level or a higher cap is enough to colour the predicted figures green. With
    // neither, they go back to white, which matters because the same nodes are reused on each
    // redraw.
    const engine::Color3B& predicted = level < level2 || cap < cap2 ? kWillReach : kWhite;
    for (engine::Node* node : {_strLevel, _strLimitLevel, _strMainProp, _slash}) {
        colour(node, predicted);
    }

    // 7: the experience gained and the cap.
    uint32_t raise = 0;
    uint32_t gained = 0;
    bag->getEquipExp(item->thisid(), chosen, raise, gained);
    item::setText(_gainExp, std::to_string(gained));
    item::setText(_strengthLimit, std::to_string(levelMax));

    showLayers(level, cap, levelMax);

    // 10 before 9, since a missing material ends the redraw: the experience.
    const uint32_t need = tbx::itemlistupgrade(equip.equip_grow_id() * 10000 + level + 1).exp();
    item::setText(_currentExp, std::to_string(item->getEquipExp()));
    item::setText(_needExp, std::to_string(need));
    refreshExpBar(item->getEquipExp(), need);
    showMaterials(chosen, equipId);
}

// 1-3: the head, the name and the bonus marks.
void TreasureStrengthenPanel::showHeadAndMarks(const zObject& item, const pb::equipmentdata_equipment& equip,
                                               int level) {
    const unsigned equipId = item.base().item_id();
    const int levelMax = static_cast<int>(equip.equip_level_max());
    // Made on the first redraw and kept, so later redraws only refill it. It can still be null
    // afterwards, hence the second test.
    if (_header == nullptr) {
        ui::setRetained(_header, item::makeHeadOn(_icon));
    }
    if (_header != nullptr) {
        item::showTreasureHead(_header, equipId, level);
    }
    item::setItemName(_name, equipId);
    const std::string itemName = item.base().name();
    // Level 0 shows the bare name; level 5 adds " +5".
    item::setText(_name, level > 0 ? itemName + " +" + std::to_string(level) : itemName);

    // 3: the bonus marks.
    if (equip.add_lvneed() != 0) {
        item::setShown(_strongImg, level >= static_cast<int>(equip.add_lvneed()));
        item::setShown(_limitImg, false);
    } else if (equip.add_max() != 0) {
        item::setShown(_limitImg, level >= levelMax);
        item::setShown(_strongImg, false);
    } else {
        item::setShown(_strongImg, false);
        item::setShown(_limitImg, false);
    }
}

// 5: the star effects reached now and after the enhancement.
void TreasureStrengthenPanel::showStarEffects(unsigned equipId, int level, int level2) {
    // Only the number of reached effects is used, compared with the row index, so this relies on
    // the effects being listed in the order they unlock. With one reached now and two after the
    // enhancement, row 0 is coloured as reached in the upper list, while rows 0 and 1 turn green
    // in the preview.
    const std::vector<int> effects = Package::getAllActiveProp(equipId);
    const size_t reached = Package::getAbleActiveProp(equipId, level).size();
    const size_t willReach = Package::getAbleActiveProp(equipId, level2).size();
    const std::vector<int> levels = Package::getAllActiveLevel(equipId);
    for (size_t i = 0; i < 4; ++i) {
        if (i < effects.size()) {
            const std::string text = tbx::star_effect_data(static_cast<unsigned>(effects[i])).description();
            // Slot 0 of `_baseProp` holds the main attribute, so effect i goes to slot i + 1 and
            // the fourth effect to the last slot, 4.
            item::setText(_baseProp[i + 1], text);
            item::setText(_activateProp[i], text);
        }
        if (i < reached) {
            colour(_baseProp[i + 1], kReached);
        }
        colour(_activateProp[i], i < willReach ? kWillReach : kNotReached);
        if (i < levels.size()) {
            item::setText(_activiteNum[i], "强化+" + std::to_string(levels[i]) + "激活");
        }
        // The list of activation levels, not that of effects, decides whether a row is shown; a
        // row without a level shows its "no attribute" node instead.
        const bool row = i < levels.size();
        item::setShown(_activiteNum[i], row);
        item::setShown(_activateProp[i], row);
        item::setShown(_noProp[i], !row);
    }
}

// 8: the material layer below the level limit, the limit layer at it.
void TreasureStrengthenPanel::showLayers(int level, int cap, int levelMax) {
    if (level < levelMax) {
        item::setShown(_gainLimitLayer, false);
        item::setShown(_materialLayer, true);
        if (_sureBtn != nullptr) {
            // Needed on each redraw, because an earlier one at the highest level may have disabled
            // the button.
            _sureBtn->setEnabled(true);
        }
        const bool belowCap = level < cap;
        item::setShown(_gainMaxTip, !belowCap);
        item::setShown(_firstWriting, belowCap);
        item::setShown(_secondWriting, !belowCap);
        item::setShown(_thirdWriting, belowCap);
        item::setShown(_gainExp, belowCap);
        item::setShown(_strengthLimit, !belowCap);
        item::setShown(_currentExp, belowCap);
        item::setShown(_needExp, belowCap);
        item::setShown(_expBarBackground, belowCap);
        if (!belowCap) {
            item::setShown(_expBar, false);
            item::setShown(_progress, false);
        } else {
            // Undoes the hiding done at the cap, since the bar is one lasting node that is not
            // made again.
            item::setShown(_progress, true);
        }
    } else {
        item::setShown(_gainLimitLayer, true);
        item::setShown(_materialLayer, false);
        if (_sureBtn != nullptr) {
            _sureBtn->setEnabled(false);
        }
    }
}

// 9: the chosen materials on their heads, made once; a material gone from
// the bag ends the redraw.
void TreasureStrengthenPanel::showMaterials(const std::vector<uint64_t>& chosen, unsigned equipId) {
    Package* bag = Package::instance();
    for (size_t i = 0; i < kSlots; ++i) {
        // A reference to the slot itself, so that setRetained below stores the new head in the
        // member and the next redraw finds it.
        HeroHeader*& head = _materialHeads[i];
        if (head == nullptr && _material[i] != nullptr && _material[i]->getParent() != nullptr) {
            if (HeroHeader* made = ZovGuiManager::createPanelOnly<HeroHeader>()) {
                const engine::Size size = _material[i]->getContentSize();
                // Centres the head on the placeholder, taking its position as the lower left
                // corner: x 10 with width 80 puts the head at 50. The head becomes the
                // placeholder's sibling, so both positions are in the same space.
                made->setPosition(_material[i]->getPosition().x + size.width / 2,
                                  _material[i]->getPosition().y + size.height / 2);
                made->setButtonLongTouch(false);
                made->setHeroHeaderDelegate(this);
                made->setNumsVisible(false);
                _material[i]->getParent()->addChild(made);
                ui::setRetained(head, made);
                if (AnimateNode* effect =
                        AnimateActionManager::instance()->createAniNode<AnimateNode>("UI_gemintensify")) {
                    // The effect is kept as long as its head and only shown or hidden per redraw,
                    // so it must not remove itself when its animation ends.
                    effect->setAnimateAutoRemove(false);
                    const engine::Size headSize = made->getContentSize();
                    effect->setPosition(headSize.width / 2, headSize.height / 2);
                    made->addChild(effect);
                    ui::setRetained(_effects[i], effect);
                }
            }
        }
        if (head == nullptr) {
            continue;
        }
        if (i < chosen.size()) {
            const zObject* material = bag->getItemById(chosen[i]);
            if (material == nullptr) {
                return;
            }
            head->setItemId(material->base().item_id());
            head->loadDaoJuWithId(material->base().item_id(), 1, false);
            head->setEnhanceLevel(static_cast<int>(material->info.equipdata().equiplevel()), false);
            // The effect marks a material with the same table id as the treasure being
            // strengthened.
            item::setShown(_effects[i], material->base().item_id() == equipId);
        } else {
            // Slots past the end of the selection are loaded with id 0, which replaces the
            // material shown there before.
            head->loadDaoJuWithId(0, 1, false);
            item::setShown(_effects[i], false);
        }
    }
}

// Runs its checks in order: the lock, the over-limit warning, then an empty selection. Only a
// press that passes them sends the request and starts the lock, so a refused press leaves the
// other buttons usable.
void TreasureStrengthenPanel::clickStr() {
    if (isLockOtherBtn()) {
        return;
    }
    Package* bag = Package::instance();
    if (_needJudge) {
        // A warning that is already open swallows the press, so repeated presses do not stack
        // several of them.
        for (engine::Node* child : getChildren()) {
            if (dynamic_cast<TreasureTongMing*>(child) != nullptr) {
                return;
            }
        }
        if (bag->overLimit()) {
            if (TreasureTongMing* warning = ZovGuiManager::createPanelOnly<TreasureTongMing>()) {
                const zObject* item = bag->getItemById(bag->getStrengthId());
                warning->updateBaseInfo(
                    item != nullptr ? static_cast<int>(item->equipData().equip_level_max()) : 0);
                addChild(warning, kTongMingZ);
                warning->refreshView();
            }
            // Nothing is sent on this press while the bag reports the limit exceeded, even when
            // the warning panel could not be made.
            return;
        }
    }
    msg::EquipEnhance request;
    // The request is built from the bag's id and selection at the time of the press, not from what
    // was last drawn.
    request.set_itemid(bag->getStrengthId());
    for (uint64_t id : Package::getSelectedMaterials()) {
        request.add_material(id);
    }
    if (request.material_size() == 0) {
        engine::EngineLog::log("未选择材料");
        notifymanager::instance()->showMsgErrorCode(kNoMaterial, "", notifymanager::Notify2, 0.0f);
        return;
    }
    NetErrorManager::instance()->sendMsg(MessageInfo::Equip_Enhance);
    CmdHandler::instance()->send_protomsg(request);
    _isLocked = true;
    // Server time, the same clock isLockOtherBtn compares against; mixing in a local clock would
    // make the lock's length unpredictable.
    _lockTime = serverMs();
}

void TreasureStrengthenPanel::playStrengthAni() {
    StrengthAnimate* effect = AnimateActionManager::instance()->createAniNode<StrengthAnimate>("UI_forge");
    if (effect == nullptr) {
        return;
    }
    Package* bag = Package::instance();
    // Puts the treasure's own picture into the effect; if the treasure has left the bag, the
    // effect plays with the picture it came with.
    if (const zObject* item = bag->getItemById(bag->getStrengthId())) {
        item::setPicture(effect->getChildByTag(StrengthAnimate::kTreasureTag), item->equipData().equip_pic());
    }
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    effect->setPosition(window.width / 2, window.height / 2);
    addChild(effect, kEffectZ);
}

void TreasureStrengthenPanel::oneKeyAdd() {
    if (isLockOtherBtn()) {
        return;
    }
    const std::vector<uint64_t> found = Package::instance()->getOneKeyMaterials();
    if (found.empty()) {
        notifymanager::instance()->showMsgErrorCode(kNoneFound, "", notifymanager::Notify2, 0.0f);
    }
    // The found set replaces the selection and is not added to it, so materials picked by hand
    // before are kept only if the search returns them too.
    Package::resetSelectMaterials(found);
    updateBaseInfo();
}

// Called by the material heads. The arguments are ignored, so touching a filled or an empty slot
// opens the same material list.
void TreasureStrengthenPanel::heroHeaderWithIdx(int /*id*/, const std::string& /*text*/) {
    if (isLockOtherBtn()) {
        return;
    }
    ui::mainFrame().switchTo(EquipmentPanel::msClassTypeName, false);
    EquipmentPanel* list = ZovGuiManager::getPanel<EquipmentPanel>();
    if (list == nullptr) {
        return;
    }
    Package* bag = Package::instance();
    // The list gets the present selection to start from, and the bag's panel type and sorting are
    // set before refreshTableView, so the table is drawn once with the final state.
    list->updateOriSelected(Package::getSelectedMaterials());
    // Carried through the list so that clickClose can still tell the details panel where to return
    // to after a detour to pick materials.
    list->setrecordForInfoPanel(_recordForInfoPanel);
    bag->setEquipPanelType(EQUIP_FUN_CHOOSE_MATERIALS);
    list->setBackPanel(TURN_STRENGTHEN_MATERIALS);
    bag->sortForStrengthEquip();
    list->refreshTableView();
    list->updateSelectPanel();
    list->setHeChengBtnVis(false);
}

// Ignored while the lock runs. The way back is taken first, and the details panel, if there is
// one, is then refilled.
void TreasureStrengthenPanel::clickClose() {
    if (isLockOtherBtn()) {
        return;
    }
    ui::MainFrame& main = ui::mainFrame();
    main.goBack();
    if (TreasureInfoPanel* info = ZovGuiManager::getPanel<TreasureInfoPanel>()) {
        info->setItemId(Package::instance()->getStrengthId());
        info->setCardId(_cardId);
        info->setBackPanel(_recordForInfoPanel);
        // Position 0 means none was given, and the details panel then keeps the one it has.
        if (_equipPosition != 0) {
            info->setEquipPosition(_equipPosition);
        }
        // With byBaseId false the details read the treasure from the bag, so the zeros after it
        // are only fillers.
        info->updateBaseInfoByBaseId(0, false, 0, 0, 0.0, 0);
    }
    // Asks for a redraw because the treasure's level may have changed here; the result is not
    // needed, as closed hero details simply stay closed.
    item::treasureRoutes().heroTreasureTab(true);
}
