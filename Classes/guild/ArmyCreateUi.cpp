/*
 * Draws six emblem candidates, lets the player pick one and name the guild, then sends the
 * founding request. Element k of the id lists, the sprite arrays, the marks and the slots belongs
 * to the same candidate, while the selection counts from 1. The server's answer comes back through
 * the guildCreated signal, connected while the panel is on stage. receiveMsg and editBoxReturn
 * share two flags, so whichever of the answer and the closing keyboard comes last schedules the
 * switch of scene.
 */
#include "ArmyCreateUi.h"

#include <cmath>
#include <cstdlib>

#include "CmdHandler.h"
#include "GuiManager.h"
#include "GuildUi.h"
#include "Guild_flag.pb.h"
#include "Guild_settings.pb.h"
#include "LegionData.h"
#include "MyEditBox.h"
#include "SceneMainCharacter.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "UiServices.h"
#include "engine/labels/LabelTTF.h"
#include "engine/nodes/LayerColor.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "union.pb.h"

namespace {

constexpr uint32_t kPriceSetting = 1;  // Guild_settings row of the creation price
constexpr int kFlagRows = 20;
constexpr int kFoundedCode = 32017;
constexpr int kFoundedSound = 1032;
constexpr float kSwitchDelay = 0.01f;
const engine::Color3B kPromptColour(202, 194, 178);
const engine::Color3B kTypingColour(0, 0, 0);

// The tag of the button that called, or 0.
int tagOf(engine::Ref* sender) {
    // The cast gives null for a null sender as well as for one of another type. The resulting 0
    // matches no button tag, so the callers ignore such a press.
    auto* node = dynamic_cast<engine::Node*>(sender);
    return node != nullptr ? node->getTag() : 0;
}

}  // namespace

ArmyCreateUi::ArmyCreateUi()
    : _members{"armycreateui",
               {ZOV_MEMBER("_editboxbg", _editboxbg), ZOV_MEMBER("_cost", _cost), ZOV_MEMBER("_sp1", _sp[0]),
                ZOV_MEMBER("_sp2", _sp[1]), ZOV_MEMBER("_sp3", _sp[2]), ZOV_MEMBER("_sp4", _sp[3]),
                ZOV_MEMBER("_sp5", _sp[4]), ZOV_MEMBER("_sp6", _sp[5]),
                ZOV_MEMBER("_layercolor1", _layercolor[0]), ZOV_MEMBER("_layercolor2", _layercolor[1]),
                ZOV_MEMBER("_layercolor3", _layercolor[2]), ZOV_MEMBER("_layercolor4", _layercolor[3]),
                ZOV_MEMBER("_layercolor5", _layercolor[4]), ZOV_MEMBER("_layercolor6", _layercolor[5])}} {}

ArmyCreateUi::~ArmyCreateUi() {
    for (int k = 0; k < kCandidates; ++k) {
        ui::releaseRetained(_flagSprites[k]);
        ui::releaseRetained(_shadeSprites[k]);
    }
    // The box holds a bare pointer to this panel as its delegate. It is cleared before the
    // release, so a box still held elsewhere cannot call into a destroyed panel.
    if (_editBox != nullptr) {
        _editBox->setDelegate(nullptr);
    }
    ui::releaseRetained(_editBox);
}

bool ArmyCreateUi::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                             engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler ArmyCreateUi::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                   const std::string& selectorName) {
    if (target == this && selectorName == "buttonClick") {
        return engine::controlHandler(this, &ArmyCreateUi::buttonClick);
    }
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &ArmyCreateUi::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void ArmyCreateUi::onCreate() {
    CCBIPanel::onCreate();
    setEventLockMode(EVENT_LOCK_ALL);
    guild::setText(_cost, std::to_string(tbx::Guild_settings().get(kPriceSetting).value()));
}

void ArmyCreateUi::onEnter() {
    CCBIPanel::onEnter();
    // Paired with the disconnect in onExit, so the handler, which captures this panel, is not
    // called while the panel is off stage.
    _created = LegionData::signals().guildCreated.connect([this] { receiveMsg(); });
    refreshView();
}

void ArmyCreateUi::onExit() {
    _created.disconnect();
    CCBIPanel::onExit();
}

void ArmyCreateUi::refreshView() {
    _selectIndex = 1;
    for (int k = 1; k < kCandidates; ++k) {
        guild::setShown(_sp[k], false);  // the first mark keeps its layout's visibility
    }
    // Made on the first entry and kept afterwards, so a later entry finds the text the player
    // left. Without a background node the box gets a default size and keeps its default position.
    if (_editBox == nullptr) {
        const engine::Size size = _editboxbg != nullptr ? _editboxbg->getContentSize() : engine::Size();
        _editBox = MyEditBox::create(size, engine::Scale9Sprite::create("images/empty.png"));
        if (_editBox != nullptr) {
            // This reference is the panel's own, besides the one addChild takes, and the
            // destructor gives it back.
            _editBox->retain();
            if (_editboxbg != nullptr) {
                _editBox->setPosition(_editboxbg->getPosition());
            }
            _editBox->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
            _editBox->setFontColor(kPromptColour);
            _editBox->setFont("HYb9gj.ttf", 24.0f);
            _editBox->setText(kNamePrompt);
            _editBox->setReturnType(engine::EditBox::ReturnType::GO);
            _editBox->setDelegate(this);
            addChild(_editBox);
        }
    }
    randomCreateFlag();
}

// Scales the draw to 0..100, cuts the fraction and folds the result into 1..20. For r = 2^30 the
// unit is 0.5, which gives 50, then 50 % 20 + 1 = 11. The largest draw, 2^31-1, rounds up to 2^31
// as a float, so the unit is exactly 1 and the result 100 % 20 + 1 = 1, still a valid row.
int ArmyCreateUi::flagIdOf(long r) {
    const float unit = static_cast<float>(r) / 2147483648.0f;  // r * 2^-31
    return static_cast<int>(std::trunc(unit * 100.0f)) % kFlagRows + 1;
}

void ArmyCreateUi::randomCreateFlag() {
    // The ids go together with the sprites, because createArm reads the lists by the same index
    // the player sees on screen.
    _flagIds.clear();
    _shadeIds.clear();
    for (int k = 0; k < kCandidates; ++k) {
        for (engine::Sprite** sprite : {&_shadeSprites[k], &_flagSprites[k]}) {
            if (*sprite != nullptr) {
                (*sprite)->removeFromParent();
                ui::releaseRetained(*sprite);
            }
        }
    }
    // The shades first, so each slot's flag is added after its shade and lies
    // above it.
    for (bool flags : {false, true}) {
        // Shade and flag come from separate draws, so a slot may pair two different rows, and two
        // slots may show the same emblem.
        for (int k = 0; k < kCandidates; ++k) {
            const int id = flagIdOf(lrand48());
            (flags ? _flagIds : _shadeIds).push_back(id);
            engine::LayerColor* slot = _layercolor[k];
            if (slot == nullptr) {
                continue;  // the id still counts: the request names it
            }
            const pb::Guild_flag_flag& row = tbx::Guild_flag().get(static_cast<uint32_t>(id));
            engine::Sprite* sprite = engine::Sprite::create();
            ui::showFrame(sprite, flags ? row.icon() : row.bottom());
            sprite->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            const engine::Size size = slot->getContentSize();
            sprite->setPosition(size.width / 2.0f, size.height / 2.0f);
            slot->addChild(sprite);
            // Kept beyond the slot's own reference, so that the next redraw can still take the
            // sprite out of its slot.
            sprite->retain();
            (flags ? _flagSprites : _shadeSprites)[k] = sprite;
        }
    }
}

void ArmyCreateUi::select(int index) {
    _selectIndex = index;
    for (int k = 0; k < kCandidates; ++k) {
        // Marks count from 0 and the selection from 1: index 3 shows _sp[2] and hides the other
        // five.
        guild::setShown(_sp[k], k + 1 == index);
    }
}

void ArmyCreateUi::buttonClick(engine::Ref* sender, unsigned /*event*/) {
    const int tag = tagOf(sender);
    // The tag becomes the selection unchanged, so this range check is what keeps _selectIndex
    // within 1..6.
    if (tag >= 1 && tag <= kCandidates) {
        select(tag);
    }
}

void ArmyCreateUi::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    switch (tagOf(sender)) {
        case kRedrawTag:
            randomCreateFlag();
            break;
        case kCreateTag:
            createArm();
            break;
        case kCloseTag:
            GuiManager::instance()->popPanel();
            break;
        default:
            break;
    }
}

void ArmyCreateUi::createArm() {
    const std::string name = _editBox != nullptr ? _editBox->getText() : std::string();
    // The filtered text only decides whether the name is acceptable; the request below carries the
    // unfiltered one. The comparison with the prompt catches a box the player never edited.
    const std::string filtered = SceneMainCharacter::instance()->AfilterString(name);
    if (filtered.empty() || filtered == kNamePrompt) {
        guild::toast("输入存在非法字符");
        if (_editBox != nullptr) {
            _editBox->setText("");
        }
        return;
    }
    // A draw cut short leaves fewer candidates than the selection names.
    const size_t at = static_cast<size_t>(_selectIndex - 1);
    // Selection 3 reads element 2 of both lists. The bounds are tested before either list is
    // indexed, and a failed test sends nothing.
    if (_selectIndex < 1 || at >= _flagIds.size() || at >= _shadeIds.size()) {
        return;
    }
    Union::create_union request;
    request.set_union_name(name);
    request.set_flag_icon(static_cast<uint32_t>(_flagIds[at]));
    request.set_shade_icon(static_cast<uint32_t>(_shadeIds[at]));
    // The panel stays open after sending; it moves on when guildCreated reaches receiveMsg.
    CmdHandler::instance()->send_protomsg(request);
}

void ArmyCreateUi::receiveMsg() {
    _createSucceeded = true;
    // With the keyboard still up only the flag is left behind, and editBoxReturn starts the switch
    // from it.
    if (_keyboardClosed) {
        scheduleOnce(
            kSuccessKey, [this](float) { createArmSuccess(); }, kSwitchDelay);
    }
}

void ArmyCreateUi::createArmSuccess() {
    CmdHandler::instance()->send_protomsg(Union::union_info());
    // The switch closes this panel: nothing of it is used after.
    GuiManager* gui = GuiManager::instance();
    // Fetched before the switch, so that playing the sound afterwards needs this local pointer and
    // no member of the panel.
    ui::UiServices* services = gui->getServices();
    gui->switchToScene("ArmyMainUi");
    guild::errorToast(kFoundedCode);
    services->playEffect(kFoundedSound);
}

void ArmyCreateUi::editBoxEditingDidBegin(engine::EditBox* box) {
    // From here until editBoxReturn an accepted guild does not switch the scene under the open
    // keyboard.
    _keyboardClosed = false;
    // Only the untouched prompt is cleared; a name typed earlier stays for further editing.
    if (box->getText() == kNamePrompt) {
        box->setText("");
    }
    box->setFontColor(kTypingColour);
}

void ArmyCreateUi::editBoxReturn(engine::EditBox* /*box*/) {
    _keyboardClosed = true;
    if (_createSucceeded) {
        // Cleared before scheduling, so closing the keyboard again does not start a second switch
        // from the same answer.
        _createSucceeded = false;
        scheduleOnce(
            kSuccessKey, [this](float) { createArmSuccess(); }, kSwitchDelay);
    }
}
