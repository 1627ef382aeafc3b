/*
 * Runs the composing of a treasure from picking one to showing the result. refreshLayerByID draws
 * a treasure and decides whether it can be combined; press sends the request and locks touches.
 * The answer arrives as the treasureComposed signal, which starts playSuccessEffect, and from
 * there the ends of two animations lead through completedAnimationSequenceNamed to the popup, a
 * redraw and the unlock. _treasureId, _newThisId and _notReady carry the state between these
 * steps.
 */
#include "ArtifactsCombine.h"

#include <cstdio>

#include "AnimateActionManager.h"
#include "ArtifactsCombineHint.h"
#include "CmdHandler.h"
#include "EquipmentPanel.h"
#include "GameState.h"
#include "GuiManager.h"
#include "ItemDrawing.h"
#include "MainFrame.h"
#include "NumberCast.h"
#include "PanelCacheData.h"
#include "RobCmds.h"
#include "TableCatalogue.h"
#include "TableJson.h"
#include "TaskManager.h"
#include "TaskPanels.h"
#include "TopUILayerBase.h"
#include "TreasureData.h"
#include "TreasureInfoPanel.h"
#include "TreasureListLayer.h"
#include "TreasureRoutes.h"
#include "UiServices.h"
#include "ZovGuiManager.h"
#include "engine/ui/UiHandlers.h"
#include "equipmentdata.pb.h"
#include "itemlistdata.pb.h"
#include "json/json.h"
#include "notifymanager.h"
#include "taskControlManager.h"

namespace {

constexpr int kNotReadyCode = 13005;
constexpr int kRobFunction = 5;
constexpr int kSuccessSound = 1034;
// refreshLayerByID writes the shown id to the panel history under this key and refreshView reads
// it back, so both must use the same one.
constexpr const char* kHistoryKey = "treasureId";

void setTopLock(uint32_t mode) {
    if (engine::Node* top = GuiManager::instance()->getTopUILayer()) {
        top->setEventLockMode(mode);
    }
}

}  // namespace

std::vector<uint32_t> ArtifactsCombine::fragmentsOf(uint32_t treasureId) {
    std::vector<uint32_t> ids;
    Json::Value parts;
    if (!tbx::parseJson(tbx::equipmentdata(treasureId).equip_part(), &parts) || !parts.isArray()) {
        return ids;
    }
    for (const Json::Value& part : parts) {
        // An entry that is not an object, or has no usable id, still adds a 0, so positions in the
        // result match those in the table: [{"id":5},7] gives 5 and 0.
        ids.push_back(part.isObject() ? tbx::jsonNumber<uint32_t>(part["id"]).value_or(0u) : 0u);
    }
    return ids;
}

ArtifactsCombine::ArtifactsCombine()
    : _members{"ArtifactsCombine.cpp",
               {ZOV_MEMBER("m_pTreasurePic", _treasurePic), ZOV_MEMBER("m_pNameLabel", _nameLabel),
                ZOV_MEMBER("m_pWordSp", _wordSp)}} {}

ArtifactsCombine::~ArtifactsCombine() {
    for (AnimateNode*& node : _ring) {
        if (node != nullptr) {
            // The scene or the animation code may hold a node longer than this panel does, so the
            // listener is cleared before the reference is given back.
            node->setAniDelegate(nullptr);
        }
        ui::releaseRetained(node);
    }
    ui::releaseRetained(_strip);
}

bool ArtifactsCombine::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                 engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler ArtifactsCombine::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                       const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &ArtifactsCombine::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

engine::Node* ArtifactsCombine::innerOf(engine::Node* ringNode) {
    // The carrier sits two levels down, tag 1 under tag 1. A null at either step ends in null, so
    // callers may pass an empty ring slot.
    engine::Node* first = ringNode != nullptr ? ringNode->getChildByTag(1) : nullptr;
    return first != nullptr ? first->getChildByTag(1) : nullptr;
}

void ArtifactsCombine::onCreate() {
    if (TreasureListLayer* strip = ZovGuiManager::createPanelOnly<TreasureListLayer>()) {
        addChild(strip);
        ui::setRetained(_strip, strip);
    }
    const engine::Size size = getContentSize();
    for (size_t i = 0; i < kRing; ++i) {
        AnimateNode* node = AnimateActionManager::instance()->createAniNode<AnimateNode>("UI_gemmix");
        if (node == nullptr) {
            continue;
        }
        // Six nodes stand 60 degrees apart around the panel's middle, and each inner node is
        // turned back by the same angle so that its content stays upright: slot 2 is at 120 and
        // its inner node at -120.
        const float angle = 60.0f * static_cast<float>(i);
        node->setRotation(angle);
        addChild(node);
        node->setPosition(size.width / 2, size.height / 2);
        // The same six nodes are played again for later compositions, so they must not remove
        // themselves when a timeline ends.
        node->setAnimateAutoRemove(false);
        if (engine::Node* inner = innerOf(node)) {
            inner->setRotation(-angle);
        }
        // Slots stay hidden until refreshLayerByID has a fragment for them.
        node->setVisible(false);
        ui::setRetained(_ring[i], node);
    }
    if (_wordSp != nullptr) {
        // Order 2 lies above the ring, which is added at the default order, and below the result
        // popup at kHintZ.
        _wordSp->setZOrder(2);
    }
}

void ArtifactsCombine::onEnter() {
    CCBIPanel::onEnter();
    // The ring comes back after leaving; its first node tells this panel its
    // ends only while on screen, since it holds its listener.
    const engine::Size size = getContentSize();
    // Nodes that still have a parent are left as they are; those taken out by onExit are added and
    // centred again.
    for (AnimateNode* node : _ring) {
        if (node != nullptr && node->getParent() == nullptr) {
            addChild(node);
            node->setPosition(size.width / 2, size.height / 2);
        }
    }
    if (_ring[0] != nullptr) {
        // Slot 0 alone reports its ends, so six nodes playing the same timeline cause one reaction
        // instead of six.
        _ring[0]->setAniDelegate(this);
    }
    // The callback captures this panel, so the connection must be cut in onExit.
    _composed =
        TreasureData::signals().treasureComposed.connect([this](uint64_t id) { playSuccessEffect(id); });
    refreshView();
}

void ArtifactsCombine::onExit() {
    _composed.disconnect();
    // Listeners are held by their nodes: none may outlive the screen.
    for (engine::Node* child : getChildren()) {
        // This also reaches the light effect added after a composition, which has no field of its
        // own. It must run before the ring is taken out below: once slot 0 is no longer a child,
        // this search would miss it and it would keep its listener.
        if (auto* node = dynamic_cast<AnimateNode*>(child);
            node != nullptr && node->getAniDelegate() == this) {
            node->setAniDelegate(nullptr);
        }
    }
    for (AnimateNode* node : _ring) {
        if (node != nullptr) {
            // The panel's own references keep the nodes alive without a parent, ready for the next
            // onEnter.
            node->removeFromParent();
        }
    }
    CCBIPanel::onExit();
}

void ArtifactsCombine::refreshView() {
    if (_strip != nullptr) {
        _strip->updateTreasure();
    }
    // Held as a copy, because refreshLayerByID writes to the same history while this entry is in
    // use.
    const PanelHisData top = PanelCacheData::instance()->getTopPanelStack();
    if (top.panelName == msClassTypeName) {
        const auto found = top.data.find(Zov::VarType(kHistoryKey));
        if (found != top.data.end()) {
            refreshLayerByID(static_cast<unsigned int>(found->second));
        }
        // When this panel is on top of the history, its recorded id alone decides; without one the
        // shown treasure is left unchanged.
        return;
    }
    // With another panel on top there is nothing to restore, so the first listed treasure is
    // taken; an empty result changes nothing.
    if (const TreasureInfo* first = getTreasureData()->getTreasureByIndex(0, 1)) {
        refreshLayerByID(first->id);
    }
}

void ArtifactsCombine::refreshLayerByID(uint32_t id) {
    if (_strip != nullptr) {
        _strip->chooseItem(id);
    }
    char text[16];
    // The history holds the id as text. The largest 32-bit value has ten digits, so 16 characters
    // are enough with the terminator.
    std::snprintf(text, sizeof text, "%u", id);
    PanelCacheData::instance()->addHisData(msClassTypeName, Zov::VarType(kHistoryKey), Zov::VarType(text));
    _treasureId = id;

    item::setItemName(_nameLabel, id);
    item::setText(_nameLabel, tbx::itemlistdata(id).name());
    const pb::equipmentdata_equipment& equip = tbx::equipmentdata(id);
    item::setPicture(_treasurePic, equip.equip_pic());
    if (_strip != nullptr) {
        _strip->updateLayerState(Zov::clampedTo<int>(equip.equip_place()));
    }
    // This choice sets more than the animation: _notReady is what press tests before it sends a
    // combine request.
    if (getTreasureData()->getTreasureNum(id) != 0) {
        runCCBAnimation("ready_loop", 0.0f);
        _notReady = false;
    } else {
        runCCBAnimation("in", 0.0f);
        _notReady = true;
    }
    // Old cells go from all six slots before the early return below; otherwise a treasure without
    // fragments would show those of the one before.
    for (AnimateNode* node : _ring) {
        if (engine::Node* inner = innerOf(node)) {
            inner->removeChildByTag(kFragmentTag, true);
        }
    }
    const std::vector<uint32_t> fragments = fragmentsOf(id);
    const int n = static_cast<int>(fragments.size());
    if (n == 0) {
        return;
    }
    // The empty list has already returned, so n is at least 1. The step is a whole number of
    // degrees: 4 fragments stand at 0, 90, 180 and 270. A list longer than the ring is cut at six
    // cells.
    const int step = 360 / n;
    for (int i = 0; i < n && i < kRing; ++i) {
        AnimateNode* node = _ring[static_cast<size_t>(i)];
        if (node == nullptr) {
            continue;
        }
        // A full ring starts at 30 degrees, giving 30, 90, 150, 210, 270 and 330; a smaller one
        // starts at 0, so three stand at 0, 120 and 240.
        const float angle = static_cast<float>((n == kRing ? 30 : 0) + i * step);
        node->setVisible(true);
        node->setRotation(angle);
        engine::Node* inner = innerOf(node);
        if (inner == nullptr) {
            continue;
        }
        inner->setRotation(-angle);
        if (EquipTipsCell* cell = ZovGuiManager::createPanelOnly<EquipTipsCell>()) {
            // The anchor has to count for the position here, or the centre set below would place
            // the cell's corner instead of its middle.
            cell->ignoreAnchorPointForPosition(false);
            cell->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            const engine::Size size = inner->getContentSize();
            cell->setPosition(size.width / 2, size.height / 2);
            // The tag is how the next refresh finds this cell and removes it.
            inner->addChild(cell, 0, kFragmentTag);
            cell->setTreasureDelegate(this);
            const uint32_t fragment = fragments[static_cast<size_t>(i)];
            cell->updateTreasureInfo(fragment,
                                     static_cast<int>(getTreasureData()->getTreaSherdNum(fragment)));
        }
    }
}

void ArtifactsCombine::cellTouchDownById(uint32_t id) {
    GuiManager::instance()->addItemInfoPanel(id);
}

void ArtifactsCombine::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    // The sender's tag names the action; a sender that is not a node is ignored.
    if (auto* node = dynamic_cast<engine::Node*>(sender)) {
        press(node->getTag());
    }
}

void ArtifactsCombine::press(int tag) {
    ui::MainFrame& main = ui::mainFrame();
    switch (tag) {
        case kRobTag: {
            taskControlManager* forbids = taskControlManager::instance();
            // Either block, on all functions or on this single one, makes the button do nothing,
            // without a message.
            if (forbids->getForbidAllFuncDataById(kRobFunction) ||
                forbids->getForbidSingleFuncDataById(kRobFunction)) {
                return;
            }
            main.switchToRob();
            item::treasureRoutes().robFromCombine();
            return;
        }
        case kShopTag:
            item::treasureRoutes().openTreasureShop();
            return;
        case kCombineTag: {
            if (_notReady) {
                notifymanager::instance()->showMsgErrorCode(kNotReadyCode, "", notifymanager::Notify2, 0.0f);
                return;
            }
            CmdHandler* link = CmdHandler::instance();
            // Tested before the lock is taken: this class lifts the lock at the end of the success
            // effect, which needs an answer, so nothing may be locked when no request goes out.
            if (!link->connected() || GameState::get() != GameState::Run) {
                return;
            }
            setTopLock(engine::Node::EVENT_LOCK_ALL);
            runCCBAnimation("in", 0.0f);
            const std::vector<uint8_t> request = rob::composeTreasure(_treasureId);
            link->sendcmd(request.data(), static_cast<int>(request.size()));
            return;
        }
        case kDetailsTag:
            // The switch comes first, so that getPanel can then find the details panel to fill.
            main.switchTo(TreasureInfoPanel::msClassTypeName, true);
            if (TreasureInfoPanel* info = ZovGuiManager::getPanel<TreasureInfoPanel>()) {
                info->updateBaseInfoByBaseId(_treasureId, true, 0, 0, 0.0, 0);
            }
            return;
        case kBackTag:
            main.goBack();
            // The list is looked up after goBack and set up just when it exists: browse mode,
            // sorted equipment and its own back target, all in place before its refreshView.
            if (EquipmentPanel* list = ZovGuiManager::getPanel<EquipmentPanel>()) {
                list->set_FunType(EQUIP_FUN_BROWSE);
                Package::instance()->sortForShowEquip();
                list->setBackPanel(_equipPanelBackTo);
                list->updateFunType();
                list->setHeChengBtnVis(true);
                Package::instance()->setEquipPanelType(EQUIP_FUN_BROWSE);
                list->refreshView();
            }
            // Opened from a daily mission: the task panel shows the tab it was left on.
            if (TaskPanel* tasks = ZovGuiManager::getPanel<TaskPanel>()) {
                // The stored type is one higher than the tab click expects: type 3 clicks tab 2.
                tasks->click(TaskManager::instance()->getPanelType() - 1);
            }
            return;
        default:
            return;
    }
}

void ArtifactsCombine::playSuccessEffect(uint64_t thisId) {
    // Kept for the popup, which is made two animations later and needs the id of the new item.
    _newThisId = thisId;
    GuiManager::instance()->getServices()->playEffect(kSuccessSound);
    const uint32_t quality = tbx::itemlistdata(_treasureId).level();
    // Level 1 plays gem_g, level 2 gem_b, and any other value, 0 included, gem_p.
    // completedAnimationSequenceNamed tests for these same names, so a new timeline must be added
    // there too.
    const char* timeline = quality == 1 ? "gem_g" : quality == 2 ? "gem_b" : "gem_p";
    for (AnimateNode* node : _ring) {
        if (node != nullptr) {
            node->runAnimate(timeline, 0.0f);
        }
    }
}

void ArtifactsCombine::completedAnimationSequenceNamed(AnimateNode* node, const char* name, bool /*isList*/,
                                                       bool /*loop*/) {
    // A null name becomes an empty string, which matches neither stage below.
    const std::string timeline = name != nullptr ? name : "";
    // First stage: slot 0 has finished its gem timeline. The light takes over in the panel's
    // middle and the ring is hidden behind it.
    if (node == _ring[0] && (timeline == "gem_g" || timeline == "gem_b" || timeline == "gem_p")) {
        if (AnimateNode* light =
                AnimateActionManager::instance()->createAniNode<AnimateNode>("UI_gemmixlight")) {
            const engine::Size size = getContentSize();
            light->setPosition(size.width / 2, size.height / 2);
            // Without this listener the end of the light's "buildin" would not come back here, and
            // the second stage would not run.
            light->setAniDelegate(this);
            addChild(light);
        }
        for (AnimateNode* ring : _ring) {
            item::setShown(ring, false);
        }
        return;
    }
    // Second stage, for a "buildin" from a node other than slot 0: the ring returns and the popup
    // opens.
    if (node != _ring[0] && timeline == "buildin") {
        for (AnimateNode* ring : _ring) {
            if (ring != nullptr) {
                ring->setVisible(true);
                ring->runAnimate("standin", 0.0f);
            }
        }
        if (ArtifactsCombineHint* hint = ZovGuiManager::createPanelOnly<ArtifactsCombineHint>()) {
            addChild(hint, kHintZ);
            // The first id selects the table rows for picture and name, the second the one item
            // just made.
            hint->setTreasureId(_treasureId);
            hint->setTreasureThisId(_newThisId);
        }
        // Composing changes what the player holds, so the ready state and the fragment counts are
        // read again.
        refreshLayerByID(_treasureId);
        if (_strip != nullptr) {
            _strip->updateTreasure();
        }
        // Ends the lock that press took when it sent the request.
        setTopLock(engine::Node::EVENT_LOCK_NORMAL);
    }
}
