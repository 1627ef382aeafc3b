/*
 * Fills a pop-up for the gear item of one hero's slot and decides what its single action button
 * does. setData stores hero and position and reads the slot, initDataWithItemid draws the item,
 * and buttonAction picks the `_buttonMode` that press later acts on. The detail node and the
 * combine view take turns on screen: changeToCombine shows the second, changeToDetail returns to
 * the first and reads the counts afresh. `_slotData` and `_needLevel` are copies from the last
 * fill, so a press judges by them and not by the bag's present state. closeAction ends the pop-up
 * and marks the combine and mix panels for release too.
 */
#include "EquipTips.h"

#include "CmdHandler.h"
#include "EquipTipsCombine.h"
#include "EquipTipsMix.h"
#include "GamePassInfo.h"
#include "GuiManager.h"
#include "HeroHeader.h"
#include "MonsterCard.h"
#include "MonsterCardManager.h"
#include "NetErrorManager.h"
#include "NewEquipDrawing.h"
#include "TableCatalogue.h"
#include "ZovGuiManager.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/UiHandlers.h"
#include "itemlistNewZb.pb.h"
#include "itemlistdata.pb.h"
#include "itemlistquality.pb.h"
#include "message.pb.h"
#include "notifymanager.h"
#include "taskControlManager.h"

namespace {

const engine::Color3B kRed(255, 0, 0);
const engine::Color3B kWhite(255, 255, 255);

constexpr int kWearLevelCode = 10201;  // the hero is below the item's level
constexpr int kCombineFunction = 1;    // the feature-forbid id of combining
constexpr int kCloseButtonZ = 100000;  // the close button stays above the combine view

// Accepts a null label, so a layout without that member is simply not coloured.
void colour(engine::Node* label, const engine::Color3B& c) {
    if (label != nullptr) {
        label->setColor(c);
    }
}

}  // namespace

EquipTips::EquipTips()
    : _members{"EquipTips.cpp",
               {ZOV_MEMBER("detailNode", _detailNode), ZOV_MEMBER("detailName", _detailName),
                ZOV_MEMBER("detailNum", _detailNum), ZOV_MEMBER("detailLevel", _detailLevel),
                ZOV_MEMBER("detailDes", _detailDes), ZOV_MEMBER("attribute0", _attribute[0]),
                ZOV_MEMBER("attribute1", _attribute[1]), ZOV_MEMBER("attribute2", _attribute[2]),
                ZOV_MEMBER("buttonLabel", _buttonLabel), ZOV_MEMBER("iconSp", _iconSp),
                ZOV_MEMBER("closeBtn", _closeBtn)}} {
    // The registry keeps the pop-up when it leaves until closeAction lets it go.
    setReleaseOnClose(false);
    // Stays in force until closeAction puts the normal mode back.
    setEventLockMode(EVENT_LOCK_ALL);
}

EquipTips::~EquipTips() {
    // Both panels are created on demand and retained here besides being children in the node tree,
    // so these references have to be given up separately.
    ui::releaseRetained(_combinePanel);
    ui::releaseRetained(_itemHeader);
}

bool EquipTips::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                          engine::Node* node) {
    // Only names that belong to this panel's own layout are bound here; other targets and unknown
    // names go on to the base class.
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler EquipTips::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &EquipTips::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void EquipTips::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
    // Makes the whole pop-up visible again once the stage entry closes. The lambda holds a bare
    // `this`, which is why onExit disconnects it.
    _stageEntryClosed = GamePassInfo::signals().stageEntryClosed.connect([this] { setVisible(true); });
}

void EquipTips::onExit() {
    _stageEntryClosed.disconnect();
    CCBIPanel::onExit();
}

void EquipTips::setData(int position, uint64_t cardId, bool keepCombine) {
    // keepCombine counts only while the combine view is already showing; otherwise the call falls
    // back to the details. Either way the detail texts are filled again below, even when they are
    // hidden.
    if (keepCombine && _combinePanel != nullptr && _combinePanel->isVisible()) {
        _combinePanel->setVisible(true);
        item::setShown(_detailNode, false);
        _combinePanel->cachePanelCanCom();
    } else {
        item::setShown(_detailNode, true);
        item::setShown(_combinePanel, false);
    }
    // Hero and position must be stored before the fill, because initDataWithItemid reads the slot
    // again from these two members.
    _cardId = cardId;
    _position = position;
    const stGridXZBData slot = Package::instance()->getXZBOnePosData(cardId, static_cast<uint32_t>(position));
    initDataWithItemid(static_cast<int>(slot.itemId));
}

void EquipTips::initDataWithItemid(int itemId) {
    // An empty slot gives id 0; the texts, the slot copy and the button mode of the previous item
    // then stay.
    if (itemId == 0) {
        notifymanager::instance()->showDebugMessage("initDataWithItemid == 0");
        return;
    }
    Package* bag = Package::instance();
    _slotData = bag->getXZBOnePosData(_cardId, static_cast<uint32_t>(_position));
    _itemId = itemId;
    // Has to follow the two assignments above, as the button mode is worked out from `_slotData`
    // and `_itemId`.
    buttonAction();

    const pb::itemlistNewZb_NewZb& gear = tbx::itemlistNewZb(static_cast<uint32_t>(_itemId));
    _needLevel = gear.zb_level();
    const uint32_t count = bag->checkItemNum(static_cast<uint32_t>(_itemId));

    item::setText(_detailName, gear.zb_name());
    const pb::itemlistdata_data& row = tbx::itemlistdata().get(static_cast<uint32_t>(_itemId));
    // The item row's `level` is the key of its quality row, which supplies the text and outline
    // colours of the name.
    const pb::itemlistquality_quality& quality = tbx::itemlistquality().get(row.level());
    ui::setQualityColours(_detailName, quality.txtcolour(), quality.miaobiancolour());

    item::setText(_detailNum, std::to_string(count));
    colour(_detailNum, count == 0 ? kRed : kWhite);

    const MonsterCard* card = MonsterCardManager::instance()->getCardById(_cardId);
    // A hero that is not found counts as level 0, so any required level above 0 is shown in red. A
    // hero exactly at the required level gets white.
    const uint32_t level = card != nullptr ? card->getLevel() : 0;
    item::setText(_detailLevel, std::to_string(_needLevel));
    colour(_detailLevel, level < _needLevel ? kRed : kWhite);

    // The description is looked up under the gear row's own item_id, unlike the quality, which
    // uses `_itemId`.
    item::setText(_detailDes, tbx::itemlistdata().get(gear.item_id()).description());

    // attributeVector only appends, so without this the lines of the last item would stay in
    // front.
    _attributeTexts.clear();
    attributeVector(gear);
    for (size_t i = 0; i < 3; ++i) {
        if (i < _attributeTexts.size()) {
            item::setText(_attribute[i], _attributeTexts[i]);
        }
    }
    if (_attributeTexts.size() < 3) {
        for (size_t i = _attributeTexts.size(); i < 3; ++i) {
            item::setShown(_attribute[i], false);
        }
    }

    // The icon sprite serves as a place holder: the header takes over its position and scale under
    // the same parent. It is made once, and later items are only loaded into it.
    if (_itemHeader == nullptr && _iconSp != nullptr && _iconSp->getParent() != nullptr) {
        if (HeroHeader* header = ZovGuiManager::createPanelOnly<HeroHeader>()) {
            header->setPosition(_iconSp->getPosition());
            header->setScale(_iconSp->getScale());
            header->setNumsVisible(false);
            _iconSp->getParent()->addChild(header);
            ui::setRetained(_itemHeader, header);
        }
    }
    if (_itemHeader != nullptr) {
        _itemHeader->loadDaoJuWithId(static_cast<unsigned>(_itemId), 0, true);
    }
}

void EquipTips::buttonAction() {
    const uint32_t id = static_cast<uint32_t>(_itemId);
    // The order of the tests matters. A worn item gets the confirm button even if the bag holds
    // more of it, and a held one can be worn even if it could also be combined. For example, not
    // worn, count 0 and iscombine 1 gives kCombine; with iscombine 0 it gives kWays.
    if (_slotData.worn != 0) {
        item::setText(_buttonLabel, "确定");
        _buttonMode = kConfirm;
    } else if (Package::instance()->checkItemNum(id) >= 1) {
        item::setText(_buttonLabel, "佩戴");
        _buttonMode = kWear;
    } else if (tbx::itemlistNewZb(id).iscombine() != 0) {
        item::setText(_buttonLabel, "去合成");
        _buttonMode = kCombine;
    } else {
        item::setText(_buttonLabel, "获取途径");
        _buttonMode = kWays;
    }
}

void EquipTips::attributeVector(const pb::itemlistNewZb_NewZb& row) {
    const struct {
        const char* name;
        uint32_t value;
    } stats[] = {{"攻击+", row.zb_atk()}, {"防御+", row.zb_def()}, {"生命+", row.zb_hp()}};
    for (const auto& stat : stats) {
        // A stat of 0 adds no line, so the later ones move up. Attack 120, defence 0 and life 300
        // give two texts, with life in the second label and not the third.
        if (stat.value != 0) {
            _attributeTexts.push_back(stat.name + std::to_string(stat.value));
        }
    }
}

void EquipTips::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    // The sender's tag tells the buttons apart; a sender that is no node is ignored.
    if (auto* node = dynamic_cast<engine::Node*>(sender)) {
        press(node->getTag());
    }
}

void EquipTips::press(int tag) {
    // Closing is tested first, so it works in every button mode.
    if (tag == kCloseTag) {
        closeAction();
        return;
    }
    if (tag != kActionTag) {
        return;
    }
    switch (_buttonMode) {
        case kWear: {
            const MonsterCard* card = MonsterCardManager::instance()->getCardById(_cardId);
            // Checked here before anything is sent. With a required level of 30, a hero at 29 gets
            // the message and one at 30 passes.
            if (card != nullptr && card->getLevel() < _needLevel) {
                notifymanager::instance()->showMsgErrorCode(kWearLevelCode, "", notifymanager::Notify2, 0.0f);
                return;
            }
            // The mode came from the bag's count, while this asks the slot copy, so both have to
            // agree before a request goes out.
            if (_slotData.held != 0) {
                msg::WearXZB request;
                request.set_cardid(_cardId);
                request.set_pos(static_cast<uint32_t>(_position));
                // The request names only the hero and the position, not the item. Nothing is
                // changed locally and the pop-up stays open after sending.
                CmdHandler::instance()->send_protomsg(request);
                NetErrorManager::instance()->sendMsg(MessageInfo::Wear_XZB);
            } else {
                notifymanager::instance()->showmsg("不满足穿戴条件", notifymanager::Notify2, 0.0f);
            }
            break;
        }
        case kConfirm:
            closeAction();
            break;
        case kWays:
        // Both modes open the same view for `_itemId`; they differ only in the button's caption.
        case kCombine:
            changeToCombine();
            break;
        default:
            break;
    }
}

void EquipTips::changeToCombine() {
    taskControlManager* forbid = taskControlManager::instance();
    // Either of the two locks stops the change, and it is tested before the details are hidden, so
    // a refused press leaves the pop-up as it was.
    if (forbid->getForbidAllFuncDataById(kCombineFunction) ||
        forbid->getForbidSingleFuncDataById(kCombineFunction)) {
        return;
    }
    item::setShown(_detailNode, false);
    engine::Node* container = _closeBtn != nullptr ? _closeBtn->getParent() : nullptr;
    if (_combinePanel == nullptr && container != nullptr) {
        GuiManager* gui = GuiManager::instance();
        // A combine panel that the registry already has is taken over instead of making a second
        // one. The cast below drops a panel of another class.
        Panel* made = gui->getPanel(EquipTipsCombine::msClassTypeName);
        if (made == nullptr) {
            made = gui->createPanel(EquipTipsCombine::msClassTypeName, false);
        }
        if (auto* combine = dynamic_cast<EquipTipsCombine*>(made)) {
            combine->ignoreAnchorPointForPosition(false);
            combine->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            // A node can have only one parent, so a reused panel is detached from its old one
            // before it is added here.
            if (combine->getParent() != nullptr) {
                combine->removeFromParent();
            }
            container->addChild(combine);
            ui::setRetained(_combinePanel, combine);
        }
    }
    if (container != nullptr) {
        // Done after the combine view has been added, so that the button is drawn above it. A
        // container exists only when `_closeBtn` does.
        container->reorderChild(_closeBtn, kCloseButtonZ);
    }
    if (_combinePanel != nullptr) {
        // The chain starts at this slot's gear item (truncated to it when it is there).
        if (_combinePanel->getVecIdxWithId(_itemId) != 0) {
            _combinePanel->clearChain();
        }
        _combinePanel->setDataWithId(_itemId, std::string());
        _combinePanel->setVisible(true);
    }
}

// The hero details under the pop-up redraw on their own: they follow the
// bag's changes that made the counts move.
void EquipTips::changeToDetail() {
    item::setShown(_combinePanel, false);
    item::setShown(_detailNode, true);
    // Filling the same item again rereads slot and bag. If combining raised the count from 0 to 1,
    // the button of an unworn item turns from kCombine to kWear.
    initDataWithItemid(_itemId);
    if (_closeBtn != nullptr && _closeBtn->getParent() != nullptr) {
        _closeBtn->getParent()->reorderChild(_closeBtn, kCloseButtonZ);
    }
}

void EquipTips::closeAction() {
    setEventLockMode(EVENT_LOCK_NORMAL);
    setReleaseOnClose(true);
    releaseWhenExitTrue();
    // Removal comes last: with release on close now set, it may free this object, so no member
    // should be used after it.
    removeFromParentAndCleanup(true);
}

void EquipTips::releaseWhenExitTrue() {
    // Only panels that are registered at this moment are marked. The call sets their flag and does
    // not remove them itself.
    if (auto* combine = ZovGuiManager::getPanel<EquipTipsCombine>()) {
        combine->setReleaseOnClose(true);
    }
    if (auto* mix = ZovGuiManager::getPanel<EquipTipsMix>()) {
        mix->setReleaseOnClose(true);
    }
}
