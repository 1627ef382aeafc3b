/*
 * Builds four child panels once, fills them from one profile message and shows one of them at a
 * time. `onCreate` makes the children and must come before `initLayerData`, which skips a missing
 * child and does not fill it later. The selected tab number ties everything together: it indexes
 * the layers, the buttons, their looks and the recorded frame names. `initLayerData` and `press`
 * both set that number and then call `refreshLayer`, which brings the screen in line with it.
 */
#include "ViewMain.h"

#include "LabelDrawing.h"
#include "ViewCardStarPropAdd.h"
#include "ViewHero.h"
#include "ViewMainCell.h"
#include "ZovGuiManager.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/UiHandlers.h"

namespace {

struct TabLook {
    const char* normal;
    const char* selected;
};
// Indexed by tab number, so the rows must stay in the order of the `Tab` values.
constexpr TabLook kLooks[ViewMain::kTabs] = {{"Viewname.png", "Viewname_liang.png"},
                                             {"Viewattact.png", "Viewattact_liang.png"},
                                             {"Viewdefend.png", "Viewdefend_liang.png"},
                                             {"ViewJiangXing.png", "ViewJiangXing_liang.png"}};

// Made from its layout as a child of the host layer.
template <class T>
void makeIn(engine::Node* host, T*& slot) {
    // A filled slot is left alone, so a second call cannot add a second panel. Without a host the
    // slot stays null, which is why later code tests each child before use.
    if (slot != nullptr || host == nullptr) {
        return;
    }
    if (T* made = ZovGuiManager::createPanelOnly<T>()) {
        host->addChild(made);
        ui::setRetained(slot, made);
    }
}

}  // namespace

ViewMain::ViewMain()
    : _members{"ViewMain.cpp",
               {ZOV_MEMBER("m_pViewMainLayer", _layers[kSummaryTab]),
                ZOV_MEMBER("m_pViewAtkHeroLayer", _layers[kAttackTab]),
                ZOV_MEMBER("m_pViewDefHeroLayer", _layers[kDefenceTab]),
                ZOV_MEMBER("m_pViewjiangxingLayer", _layers[kStarsTab]),
                ZOV_MEMBER("m_pViewMainBtn", _buttons[kSummaryTab]),
                ZOV_MEMBER("m_pViewAtkHeroBtn", _buttons[kAttackTab]),
                ZOV_MEMBER("m_pViewDefHeroBtn", _buttons[kDefenceTab]),
                ZOV_MEMBER("m_pViewjiangxingBtn", _buttons[kStarsTab])}} {}

// Gives back the references `makeIn` took, which are separate from those the host layers hold on
// their children.
ViewMain::~ViewMain() {
    ui::releaseRetained(_attack);
    ui::releaseRetained(_defence);
    ui::releaseRetained(_summary);
    ui::releaseRetained(_stars);
}

bool ViewMain::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                         engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler ViewMain::onResolveCCBCCControlSelector(engine::Ref* target,
                                                               const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &ViewMain::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void ViewMain::onCreate() {
    CCBIPanel::onCreate();
    makeIn(_layers[kAttackTab], _attack);
    makeIn(_layers[kDefenceTab], _defence);
    makeIn(_layers[kSummaryTab], _summary);
    makeIn(_layers[kStarsTab], _stars);
    // The summary layer is left out because `_selected` starts on that tab.
    for (int tab : {kAttackTab, kDefenceTab, kStarsTab}) {
        ui::setShown(_layers[static_cast<size_t>(tab)], false);
    }
}

void ViewMain::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
}

void ViewMain::refreshView() {
    // The star list takes nothing from `_info`, so it can be redrawn on entering, whether or not a
    // profile has been set.
    if (_stars != nullptr) {
        _stars->updateBaseInfo();
    }
}

void ViewMain::initLayerData(const massive::RetOtherUserInfo& info, int mode, int select) {
    // The panel keeps its own copy, so `getInfo` stays valid after the caller's message is gone.
    _info = info;
    if (mode == kCrossServerMode) {
        // The profile's `type` is ignored in this mode: the attack tab opens whatever it says.
        _selected = kAttackTab;
        if (_summary != nullptr) {
            // This takes the server from the stored observe reply, not from `info`, so that reply
            // must be in place before this call.
            _summary->setUserZoneInfo();
        }
        if (_attack != nullptr) {
            _attack->updateLayer(_info.atk(), _info.atkteam(), static_cast<uint32_t>(select));
        }
    } else {
        _selected = static_cast<int>(_info.type());
        if (_attack != nullptr) {
            _attack->updateLayer(_info.atk(), _info.atkteam(), _info.cardtbxid());
        }
    }
    if (_summary != nullptr) {
        _summary->updateLayer(_info.main());
        _summary->setMirraVipState(static_cast<int>(_info.mirravipstate()));
    }
    if (_defence != nullptr) {
        // Both modes choose `cardtbxid` here; `select` reaches only the attack line-up.
        _defence->updateLayer(_info.def(), _info.defteam(), _info.cardtbxid());
    }
    refreshLayer();
}

void ViewMain::setButtonFrames(int tab, const char* normal, const char* highlighted) {
    const auto at = static_cast<size_t>(tab);
    // Recorded before the button is looked at, so `getButtonFrames` reports the names asked for
    // even when the button is unbound or a frame is not loaded.
    _buttonFrames[at] = {normal, highlighted};
    engine::ControlButton* button = _buttons[at];
    if (button == nullptr) {
        return;
    }
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    // A frame missing from the cache leaves that state's background as it was; the two states are
    // checked separately.
    if (frames->spriteFrameByName(normal) != nullptr) {
        button->setBackgroundSpriteForState(engine::Scale9Sprite::createWithSpriteFrameName(normal),
                                            engine::Control::STATE_NORMAL);
    }
    if (frames->spriteFrameByName(highlighted) != nullptr) {
        button->setBackgroundSpriteForState(engine::Scale9Sprite::createWithSpriteFrameName(highlighted),
                                            engine::Control::STATE_HIGHLIGHTED);
    }
}

void ViewMain::refreshLayer() {
    // Every tab is reset first, so the previous selection needs no tracking. An unselected button
    // shows its lit frame only while pressed.
    for (int tab = 0; tab < kTabs; ++tab) {
        ui::setShown(_layers[static_cast<size_t>(tab)], false);
        setButtonFrames(tab, kLooks[tab].normal, kLooks[tab].selected);
    }
    // A tab outside 0 to 3 shows nothing until a tab button is pressed.
    if (_selected >= 0 && _selected < kTabs) {
        ui::setShown(_layers[static_cast<size_t>(_selected)], true);
        // The lit frame serves both states, so pressing the tab already open does not change its
        // look.
        setButtonFrames(_selected, kLooks[_selected].selected, kLooks[_selected].selected);
    }
}

void ViewMain::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    if (auto* node = dynamic_cast<engine::Node*>(sender)) {
        press(node->getTag());
    }
}

void ViewMain::press(int tag) {
    if (tag == kCloseTag) {
        // Leaving the parent may drop the last reference to this panel, so the method returns at
        // once and touches no member afterwards.
        removeFromParent();
        return;
    }
    // Tag 3, for example, gives 3 - 2 = 1, the attack tab. Tags outside 1 to 5 do nothing.
    if (tag >= kFirstTabTag && tag < kFirstTabTag + kTabs) {
        _selected = tag - kFirstTabTag;
        refreshLayer();
    }
}
