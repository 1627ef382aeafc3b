/*
 * Runs the settings panel: the music and sound switches, the user's id and the buttons that lead
 * to other panels, web pages or the log-out dialog. The layout's nodes are bound to fields by
 * name, and all its buttons arrive in one callback that picks the action by the sender's tag. The
 * switches keep no state of their own; GameSettingManager is asked when the panel is created and
 * again at each press. Closing goes through a single routine that keeps the object alive while it
 * is being removed.
 */
#include "GameSetting.h"

#include <cstdio>

#include "GameMainUi.h"
#include "GameSettingManager.h"
#include "GuiManager.h"
#include "MainServices.h"
#include "PublisherServices.h"
#include "SceneMainCharacter.h"
#include "ShowFrame.h"
#include "ZovGuiManager.h"
#include "engine/actions/MoveTo.h"
#include "engine/core/EngineLog.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/Sprite.h"

namespace {

constexpr const char* kHandbook = "CardHandbookLayer";
constexpr const char* kRedeemCode = "HintEnterCode";
constexpr const char* kBlackList = "BlackNamePanel";
constexpr const char* kMusicOnPicture = "set_music.png";
constexpr const char* kMusicOffPicture = "set_music_off.png";
constexpr const char* kSoundOnPicture = "set_sound.png";
constexpr const char* kSoundOffPicture = "set_sound_off.png";

// A missing node yields the origin, so a thumb whose resting node is absent from the layout goes
// to (0, 0).
engine::Vec2 positionOf(const engine::Node* node) {
    return node != nullptr ? node->getPosition() : engine::Vec2();
}

void place(engine::Node* thumb, const engine::Node* at) {
    if (thumb != nullptr) {
        thumb->setPosition(positionOf(at));
    }
}

// Animated counterpart of place, used for presses. The opening state is set without movement.
void slide(engine::Node* thumb, const engine::Node* to) {
    if (thumb != nullptr) {
        thumb->runAction(engine::MoveTo::create(GameSetting::kThumbMove, positionOf(to)));
    }
}

}  // namespace

// The strings are the names the layout uses and are matched as text, so they must change together
// with the layout, while the fields themselves can be renamed freely.
GameSetting::GameSetting()
    : _members{"GameSetting.cpp",
               {
                   ZOV_MEMBER("m_pUserId", _userId),
                   ZOV_MEMBER("m_pThumbMusic", _thumbMusic),
                   ZOV_MEMBER("m_pThumbSound", _thumbSound),
                   ZOV_MEMBER("m_pMusicOn", _musicOn),
                   ZOV_MEMBER("m_pMusicOff", _musicOff),
                   ZOV_MEMBER("m_pSoundOn", _soundOn),
                   ZOV_MEMBER("m_pSoundOff", _soundOff),
                   ZOV_MEMBER("m_pMusicSp", _musicSp),
                   ZOV_MEMBER("m_pSoundSp", _soundSp),
                   ZOV_MEMBER("exchangebtn", _exchangeBtn),
               }} {}

// Sets both switches to the stored state once, at creation. Later changes are drawn by the toggle
// methods, as refreshView does not touch the switches.
void GameSetting::onCreate() {
    CCBIPanel::onCreate();
    const bool music = GameSettingManager::isMusic();
    place(_thumbMusic, music ? _musicOn : _musicOff);
    ui::showFrame(_musicSp, music ? kMusicOnPicture : kMusicOffPicture);
    const bool sound = GameSettingManager::isSound();
    place(_thumbSound, sound ? _soundOn : _soundOff);
    ui::showFrame(_soundSp, sound ? kSoundOnPicture : kSoundOffPicture);
}

void GameSetting::onEnter() {
    CCBIPanel::onEnter();
    if (GameMainUi* frame = ZovGuiManager::getPanel<GameMainUi>()) {
        frame->switchToWholeScreen(true);
    }
    refreshView();
}

// Without a character or its data the id is shown and logged as 0 rather than left at an old
// value.
void GameSetting::refreshView() {
    SceneMainCharacter* player = getMainCharacter();
    const Cmd::CharacterMainData* record = player != nullptr ? player->GetMainData() : nullptr;
    const unsigned long long charId = record != nullptr ? record->charid : 0;
    engine::EngineLog::log("User Charid %llu", charId);
    if (_userId != nullptr) {
        _userId->setString(std::to_string(charId));
    }
    if (_exchangeBtn != nullptr) {
        _exchangeBtn->setVisible(!mainscreen::mainServices().isReview());
    }
}

void GameSetting::toggleMusic() {
    // Holds the new state, read before the manager is changed. If music is on, this becomes false:
    // the thumb slides to the off node, the music is disabled and the off picture is set.
    const bool on = !GameSettingManager::isMusic();
    slide(_thumbMusic, on ? _musicOn : _musicOff);
    GameSettingManager::enableMusic(on);
    ui::showFrame(_musicSp, on ? kMusicOnPicture : kMusicOffPicture);
}

void GameSetting::toggleSound() {
    const bool on = !GameSettingManager::isSound();
    slide(_thumbSound, on ? _soundOn : _soundOff);
    GameSettingManager::enableSound(on);
    ui::showFrame(_soundSp, on ? kSoundOnPicture : kSoundOffPicture);
}

void GameSetting::openBlackList() {
    GuiManager* gui = GuiManager::instance();
    Panel* open = gui->getPanel(kBlackList);
    // The type name is compared as well, so only a panel that really is the black list counts as
    // open and makes the press do nothing.
    if (open != nullptr && open->getTypeName() == kBlackList) {
        return;
    }
    Panel* list = gui->createPanel(kBlackList, false);
    if (list == nullptr) {
        return;
    }
    if (list->getParent() != nullptr) {
        // The panel may come back still attached elsewhere, and it must be detached before it can
        // be added here. Passing false keeps its actions and schedules, since it is about to be
        // used again.
        list->removeFromParentAndCleanup(false);
    }
    addChild(list);
}

// Closes the panel; a second call after removal returns at once, because there is no parent left.
// The release may destroy this object, so callers must not touch any member afterwards.
void GameSetting::leave() {
    if (getParent() == nullptr) {
        return;
    }
    // The registry may hold the last reference besides the parent.
    retain();
    removeFromParentAndCleanup(true);
    release();
}

void GameSetting::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (node == nullptr) {
        return;
    }
    switch (node->getTag()) {
        case kHandbookTag:
            if (GameMainUi* frame = ZovGuiManager::getPanel<GameMainUi>()) {
                // The frame is switched before leaving, as this object may be gone after leave.
                // With no frame found the panel still closes.
                frame->mainUISwitchToWithName(kHandbook, false);
            }
            leave();
            break;
        case kLogOutTag:
            mainscreen::mainServices().clearLoginCache();
            mainscreen::mainServices().showQuitGameLayer(kLogOutDialog);
            break;
        case kMusicTag:
            toggleMusic();
            break;
        case kSoundTag:
            toggleSound();
            break;
        case kRedeemCodeTag:
            if (Panel* entry = ZovGuiManager::createPanelOnly(kRedeemCode)) {
                // The entry panel becomes a child of this one, so it leaves the screen together
                // with the settings.
                addChild(entry);
            }
            break;
        case kBlackListTag:
            openBlackList();
            break;
        case kCloseTag:
            leave();
            break;
        case kPrivacyTag:
            mainscreen::publisherServices().openSystemBrowser(mainscreen::publisherServices().privacyUrl());
            break;
        case kServiceTag:
            mainscreen::publisherServices().openSystemBrowser(mainscreen::publisherServices().servicetUrl());
            break;
        case kLicenceTag:
            mainscreen::publisherServices().openSystemBrowser(
                mainscreen::publisherServices().privacypolicy());
            break;
        default:
            break;
    }
}

// Only names addressed to this panel and listed in the table are taken. The rest go to the base
// class, which may have bindings of its own.
bool GameSetting::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                            engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler GameSetting::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                  const std::string& selectorName) {
    // Every button in the layout that names this selector shares the one callback, so a new button
    // needs its own tag and a case there, not another selector.
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &GameSetting::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}
