/*
 * Drives the share buttons on a card: it shows the button group of the login platform, and on a
 * share press renders the parent card to a JPEG file and passes its name to the platform. attachTo
 * makes the frame a child of the card, and capturing, redrawing and closing all work on
 * getParent(). A press swaps the look with setUIData, runs captureScreen and swaps back, and
 * _captureFile carries the result to the send call. A profile picture that is not stored is
 * requested, and the "PicCompleted" notification leads through shareOkCallBack to the card's
 * refreshView, which tries again.
 */
#include "ShareMain.h"

#include <cstdio>
#include <cstring>
#include <fstream>

#include "BattleEndLayer.h"
#include "CmdHandler.h"
#include "SceneMainCharacter.h"
#include "ShareDelegate.h"
#include "ShowFrame.h"
#include "SocialPlatform.h"
#include "ZovGuiManager.h"
#include "engine/core/EngineLog.h"
#include "engine/core/NotificationCenter.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/labels/LabelTTF.h"
#include "engine/render/RenderTexture.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/Image.h"
#include "engine/ui/ControlButton.h"
#include "newmassive.pb.h"
#include "notifymanager.h"

namespace {

constexpr const char* kOwnFallback = "friends_touxiang.png";
constexpr const char* kCompetitorFallback = "Battle_Together_touxiang.png";

// The result can be joined directly with a file name: "/data/files" becomes "/data/files/", a path
// that already ends in a slash is unchanged, and an empty path stays empty so that it does not
// turn into the root folder.
std::string writableFolder() {
    std::string folder = engine::FileUtils::getInstance()->getWritablePath();
    if (!folder.empty() && folder.back() != '/') {
        folder += '/';
    }
    return folder;
}

// An int takes at most 11 characters, so with ".jpg" and the terminator the name always fits in
// the 32 bytes.
std::string captureName(int counter) {
    char name[32];
    std::snprintf(name, sizeof name, "%d.jpg", counter);
    return name;
}

// The sprite takes the frame of the picture file; false when it does not load.
bool showPictureFile(engine::Sprite* sprite, const std::string& file) {
    if (!ShareDelegate::isPictureName(file)) {
        return false;
    }
    // The temporary sprite serves only to load the file. Its frame is handed to the caller's
    // sprite, which therefore keeps its own node, position and parent.
    engine::Sprite* loaded = engine::Sprite::create(file);
    if (loaded == nullptr || loaded->displayFrame() == nullptr) {
        return false;
    }
    sprite->setDisplayFrame(loaded->displayFrame());
    return true;
}

void toast(const char* text) {
    notifymanager::instance()->showmsg(text, notifymanager::Notify2, 0.0f);
}

}  // namespace

// When the picture is not stored, the request goes out and the sprite is left alone. The next call
// after the picture has arrived finds it stored and shows it, so callers repeat this call from
// their refreshView.
void ShareMain::setUserHeadPic(engine::Sprite* sprite, const std::string& name, int mode) {
    if (sprite == nullptr) {
        return;
    }
    ShareDelegate* pictures = ShareDelegate::getInstance();
    const bool stored = mode == 1 ? pictures->exitTheProfilePic(name, 1) : pictures->exitTheProfilePic("", 0);
    if (!stored) {
        pictures->getVnProfile(mode);
        return;
    }
    const std::string file = mode == 1 ? name + ".png" : pictures->getHeadPicName();
    if (!showPictureFile(sprite, file)) {
        ui::showFrame(sprite, kOwnFallback);
    }
}

// An open id comes from the server: only 1 to 64 letters, digits, "_" or "-"
// name a picture file; any other shows the default frame.
static bool isOpenIdName(const std::string& openId) {
    if (openId.empty() || openId.size() > 64) {
        return false;
    }
    for (char c : openId) {
        // Dots and slashes are refused along with everything else outside the set, so the id adds
        // no folder or extension of its own to the file name built from it.
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '_' || c == '-';
        if (!plain) {
            return false;
        }
    }
    return true;
}

void ShareMain::setOtherUserHeadPic(engine::Sprite* sprite, const std::string& openId) {
    if (sprite == nullptr) {
        return;
    }
    if (!isOpenIdName(openId)) {
        ui::showFrame(sprite, kCompetitorFallback);
        return;
    }
    // Unlike setUserHeadPic, a missing picture here starts no request, so the sprite simply keeps
    // its current frame.
    if (!ShareDelegate::getInstance()->existPicByOpenId(openId)) {
        return;
    }
    if (!showPictureFile(sprite, openId + ".png")) {
        ui::showFrame(sprite, kCompetitorFallback);
    }
}

ShareMain* ShareMain::attachTo(engine::Node* card) {
    if (card == nullptr) {
        return nullptr;
    }
    // A registered frame that another card holds stays with it.
    ShareMain* frame = ZovGuiManager::getPanel<ShareMain>();
    // A node has one parent at a time, so a frame already on a card cannot be added to a second
    // one. In that case a separate frame is made, and the registry is asked only when no frame is
    // registered.
    if (frame != nullptr && frame->getParent() != nullptr) {
        frame = ZovGuiManager::createPanelOnly<ShareMain>();
    } else if (frame == nullptr && ZovGuiManager::registry() != nullptr) {
        frame = dynamic_cast<ShareMain*>(ZovGuiManager::registry()->createPanel(msClassTypeName));
    }
    // Null comes back when there is no registry or the panel could not be made as a ShareMain. The
    // card then stays without share buttons.
    if (frame == nullptr) {
        return nullptr;
    }
    frame->setUIData(kShownLook, socialPlatform().loginPlatform());
    card->addChild(frame);
    return frame;
}

void ShareMain::onCreate() {
    CCBIPanel::onCreate();
    const Cmd::CharacterMainData* main = getMainData();
    if (_userNameLabel != nullptr && main != nullptr) {
        // The name is a fixed-size array that may be filled to its last byte without a terminator,
        // so strnlen bounds the read by the array's size.
        _userNameLabel->setString(std::string(main->name, strnlen(main->name, sizeof main->name)));
    }
}

void ShareMain::onEnter() {
    CCBIPanel::onEnter();
    // The callback captures this, so the observer must not outlive the frame's time on screen.
    // onExit removes it under the same name, which also keeps a second onEnter from registering it
    // twice.
    engine::NotificationCenter::getInstance()->addObserver(this, "PicCompleted",
                                                           [this](engine::Ref*) { shareOkCallBack(); });
    setEventLockMode(EVENT_LOCK_ALL);
    refreshView();
}

void ShareMain::onExit() {
    engine::NotificationCenter::getInstance()->removeObserver(this, "PicCompleted");
    CCBIPanel::onExit();
}

// The virtual refreshView of the hosting card sets the player's picture again. Without a parent,
// or with one that is not a Panel, the cast gives null and nothing happens.
void ShareMain::shareOkCallBack() {
    if (auto* card = dynamic_cast<Panel*>(getParent())) {
        card->refreshView();
    }
}

// Hides all three optional nodes first and then shows at most one, so the result does not depend
// on the look before. With kShownLook and kind kMirra only _mirra appears, and any other unknown
// kind shows neither button group. The capture look shows only the watermark and hides the cancel
// button, whatever the kind.
void ShareMain::setUIData(int type, int kind) {
    _type = type;
    _kind = kind;
    for (engine::Node* node : {_halvex, _mirra, _watermark}) {
        if (node != nullptr) {
            node->setVisible(false);
        }
    }
    const bool captured = type == kCaptureLook;
    if (_cancel != nullptr) {
        _cancel->setVisible(!captured);
    }
    if (_cancelLabel != nullptr) {
        _cancelLabel->setVisible(!captured);
    }
    engine::Node* shown = nullptr;
    if (type == kShownLook) {
        shown = kind == SocialPlatform::kMirra ? _mirra : kind == SocialPlatform::kHalvex ? _halvex : nullptr;
    } else if (captured) {
        shown = _watermark;
    }
    if (shown != nullptr) {
        shown->setVisible(true);
    }
}

void ShareMain::captureScreen() {
    const std::string folder = writableFolder();
    // Removes the file of the previous capture while the counter still holds its number. On a new
    // frame this aims at "1000.jpg", which this frame never wrote, and a failed remove is ignored.
    // The first press then writes "1001.jpg", and the second deletes that and writes "1002.jpg".
    std::remove((folder + captureName(_captureCounter)).c_str());
    engine::Node* card = getParent();
    if (card == nullptr) {
        return;
    }
    const engine::Vec2 anchor = card->getAnchorPoint();
    const engine::Vec2 position = card->getPosition();
    // The texture is as large as the card and starts at its own origin, so the card is moved there
    // with a zero anchor while it is drawn. Its real anchor and position are put back at the end
    // of the method.
    card->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    card->setPosition(0.0f, 0.0f);
    const engine::Size size = card->getContentSize();
    engine::RenderTexture* texture =
        engine::RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    if (texture != nullptr) {
        texture->begin();
        card->visit();
        texture->end();
    }
    _captureCounter += 1;
    _captureFile = captureName(_captureCounter);
    if (texture != nullptr) {
        engine::Image* picture = texture->newImage(true);
        std::string jpeg;
        std::ofstream out(folder + _captureFile, std::ios::binary | std::ios::trunc);
        // The checks run from left to right: without a picture nothing is encoded, and without
        // encoded data nothing is written. A failure is only logged, and the share continues.
        if (picture == nullptr || !picture->encodeJpeg(&jpeg) ||
            !out.write(jpeg.data(), static_cast<std::streamsize>(jpeg.size()))) {
            engine::EngineLog::log("share capture %s not written", _captureFile.c_str());
        }
        // newImage hands over ownership, so the image is released here on success and on failure
        // alike.
        if (picture != nullptr) {
            picture->release();
        }
    }
    card->setAnchorPoint(anchor);
    card->setPosition(position);
}

// Removing the card may drop the last reference to it and, through it, to this frame. The paired
// retain and autorelease calls postpone that until the pool is drained, so the caller can still
// finish its work after this returns.
void ShareMain::closeCard() {
    engine::Node* card = getParent();
    if (card == nullptr) {
        return;
    }
    // Both leave while this frame's button still reports.
    retain();
    autorelease();
    card->retain();
    card->autorelease();
    card->removeFromParentAndCleanup(true);
}

void ShareMain::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (node == nullptr) {
        return;
    }
    const int tag = node->getTag();
    SocialPlatform& platform = socialPlatform();
    // The check for the app comes before the capture, so a press that cannot be shared writes no
    // file and leaves the button enabled.
    if ((tag == kHalvexOneTag || tag == kHalvexAllTag) &&
        !platform.isPlatformInstalled(SocialPlatform::kHalvex)) {
        toast("未安装Halvex");
        return;
    }
    if ((tag == kMirraOneTag || tag == kMirraAllTag) &&
        !platform.isPlatformInstalled(SocialPlatform::kMirra)) {
        toast("未安装Mirra");
        return;
    }
    if (tag != kCancelTag) {
        // The buttons never appear in the picture, the watermark always does.
        setUIData(kCaptureLook, 0);
        captureScreen();
        setUIData(kShownLook, platform.loginPlatform());
    }
    platform.setBackgroundToExit(false);
    if (tag == kCancelTag) {
        closeCard();
        return;
    }
    // Only the four share tags, 1 to 4, go on from here. The switch below relies on this: its
    // default case can only be kMirraAllTag.
    if (tag < kHalvexOneTag || tag > kMirraAllTag) {
        return;
    }
    // The share counts as done when pressed: nothing waits for the app's answer.
    engine::NotificationCenter::getInstance()->postNotification("GAME_SHARE_OK");
    if (BattleEndLayer* result = ZovGuiManager::getPanel<BattleEndLayer>()) {
        result->shareSuccCallBack();
    }
    CmdHandler::instance()->send_protomsg(newmassive::ReqParade());
    // The pressed button is disabled before the other one is examined, which is how the two
    // presses are counted without a separate field.
    if (auto* pressed = dynamic_cast<engine::ControlButton*>(node)) {
        pressed->setEnabled(false);
    }
    engine::ControlButton* other = nullptr;
    switch (tag) {
        case kHalvexOneTag:
            platform.sendToHalvexWithPhoto(0, _shareText, _captureFile);
            other = _halvexAllBtn;
            break;
        case kHalvexAllTag:
            platform.sendToHalvexWithPhoto(1, _shareText, _captureFile);
            other = _halvexOneBtn;
            break;
        case kMirraOneTag:
            platform.sendToMirraWithPhoto(2, _captureFile);
            other = _mirraAllBtn;
            break;
        default:
            platform.sendToMirraWithPhoto(1, _captureFile);
            other = _mirraOneBtn;
            break;
    }
    // After tag 1 the "all" button is still enabled, so the card stays open. A later press with
    // tag 2 finds the "one" button disabled and closes the card. A button the layout did not bind
    // counts as used.
    if (other == nullptr || !other->isEnabled()) {
        closeCard();
    }
    // The application starts drawing again when the game comes back.
    engine::Director::getInstance()->stopAnimation();
}

// The strings are the names used in the layout and must match it exactly, even where the field is
// called something else, as with "shuiyin" for _watermark.
ShareMain::ShareMain()
    : _members{"ShareMain.cpp",
               {
                   ZOV_MEMBER("halvex", _halvex),
                   ZOV_MEMBER("mirra", _mirra),
                   ZOV_MEMBER("shuiyin", _watermark),
                   ZOV_MEMBER("cancel", _cancel),
                   ZOV_MEMBER("m_pCancelLabel", _cancelLabel),
                   ZOV_MEMBER("m_pUserNameLabel", _userNameLabel),
                   ZOV_MEMBER("m_pHalvexOneBtn", _halvexOneBtn),
                   ZOV_MEMBER("m_pHalvexAllBtn", _halvexAllBtn),
                   ZOV_MEMBER("m_pMirraOneBtn", _mirraOneBtn),
                   ZOV_MEMBER("m_pMirraAllBtn", _mirraAllBtn),
               }} {}

bool ShareMain::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                          engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler ShareMain::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                const std::string& selectorName) {
    // All buttons resolve to the same handler, so a new button needs its own tag and a case in
    // buttonCallback.
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &ShareMain::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}
