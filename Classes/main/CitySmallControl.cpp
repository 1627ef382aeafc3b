/*
 * Runs a small menu that folds and unfolds, and sends its buttons through one switch on their
 * tags. onCreate makes the extra buttons and hangs them on the layout's slot nodes; they call the
 * same buttonCallback that the layout's selector resolves to, so pressed() handles both kinds
 * alike. The web addresses are put together at the tap from the login values of that moment.
 * Opening the handbook switches the main frame to another page and takes the menu off the stage.
 */
#include "CitySmallControl.h"

#include <cstdio>

#include "GameMainUi.h"
#include "GuiManager.h"
#include "MainServices.h"
#include "PublisherServices.h"
#include "SceneMainCharacter.h"
#include "TopUILayerBase.h"
#include "ZBase64.h"
#include "ZovGuiManager.h"
#include "engine/core/EngineLog.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/ui/ControlButton.h"

namespace {

// Names of the layout's animations, which toggle() plays; they have to match the layout.
constexpr const char* kUnfold = "fang";
constexpr const char* kFold = "shou";
const engine::Size kUnfoldedSize(400.0f, 220.0f);
const engine::Size kFoldedSize(10.0f, 10.0f);

SceneMainCharacter* player() {
    return SceneMainCharacter::instance();
}

// "open id,token,app id,platform" in standard Base64, as the publisher's
// pages read it.
std::string openCode(const std::string& token) {
    // With open id "a", token "t", app id "9" and platform 1 the text before encoding is
    // "a,t,9,1". The order of the four fields is part of what the pages read. The token is a
    // parameter because the two pages do not use the same one.
    const mainscreen::PlatformLoginValues login = mainscreen::mainServices().platformLoginValues();
    // Sixteen bytes hold the longest 32-bit int, 11 characters with its sign, and the terminator.
    char platform[16];
    std::snprintf(platform, sizeof(platform), "%d", mainscreen::mainServices().loginPlatform());
    const std::string code = login.openId + "," + token + "," + login.appId + "," + platform;
    return ZBase64::Encode(reinterpret_cast<const unsigned char*>(code.data()), code.size());
}

// A pop-up of the menu on the top UI layer, grown from the corner.
void showOnTop(Panel* panel) {
    // A panel that could not be made is null, and then nothing is shown.
    if (panel != nullptr) {
        panel->show(GuiManager::instance()->getTopUILayer(), true, engine::Vec2(0.0f, 0.0f));
    }
}

}  // namespace

CitySmallControl::CitySmallControl()
    : _members{"CitySmallControl.cpp",
               {
                   ZOV_MEMBER("m_pBtnNode1", _slots[0]),
                   ZOV_MEMBER("m_pBtnNode2", _slots[1]),
                   ZOV_MEMBER("m_pBtnNode3", _slots[2]),
                   ZOV_MEMBER("m_pBtnNode4", _slots[3]),
               }} {}

void CitySmallControl::onCreate() {
    CCBIPanel::onCreate();
    // Counts the slots filled so far and is also the index of the next one. With all buttons
    // allowed, settings, forum and club take slots 0, 1 and 2; in review mode the forum is left
    // out and the club moves up to slot 1.
    int placed = 0;
    // Each button is offered the first free slot; a missing slot node drops
    // it and stays the first free one.
    const auto place = [this, &placed](engine::ControlButton* button, int tag) {
        // createBtn gives null when its picture is not loaded; the slot then stays free for the
        // next button.
        if (button == nullptr) {
            return;
        }
        // The tag is all that pressed() learns about a button, so it must be one of the cases
        // there.
        button->setTag(tag);
        if (placed < kSlots && _slots[placed] != nullptr) {
            _slots[placed]->addChild(button);
            ++placed;
        }
    };
    place(createBtn("index_shezhi_putong.png", "index_shezhi_liang.png"), kSettingsTag);
    if (!mainscreen::mainServices().isReview()) {
        place(createBtn("index_gonglue_putong.png", "index_gonglue_liang.png"), kForumTag);
    }
    if (mainscreen::mainServices().isPelandoOk() &&
        mainscreen::mainServices().loginPlatform() != kPlatformNoClub) {
        place(createBtn("index_pelando.png", "index_pelando_liang.png"), kClubTag);
    }
}

void CitySmallControl::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
}

engine::ControlButton* CitySmallControl::createBtn(const std::string& normal,
                                                   const std::string& highlighted) {
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    engine::SpriteFrame* normalFrame = frames->spriteFrameByName(normal);
    // The frame has to be in the sprite frame cache by now; nothing here loads it.
    if (normalFrame == nullptr) {
        return nullptr;
    }
    engine::Scale9Sprite* background = engine::Scale9Sprite::createWithSpriteFrame(normalFrame);
    // The frame's own size becomes the preferred size, so the button does not stretch the picture.
    const engine::Size size = background->getContentSize();
    engine::ControlButton* button = engine::ControlButton::create(nullptr, background);
    button->setPreferredSize(size);
    // The highlighted picture is optional: without it the button still works, with no look of its
    // own for the pressed state.
    if (engine::SpriteFrame* highFrame = frames->spriteFrameByName(highlighted)) {
        button->setBackgroundSpriteForState(engine::Scale9Sprite::createWithSpriteFrame(highFrame),
                                            engine::Control::STATE_HIGHLIGHTED);
    }
    // The action fires when the finger lifts inside the button, so sliding off before letting go
    // cancels the tap.
    button->addTargetWithActionForControlEvents(
        this, engine::controlHandler(this, &CitySmallControl::buttonCallback),
        engine::Control::TOUCH_UP_INSIDE);
    return button;
}

void CitySmallControl::buttonCallback(engine::Ref* sender, unsigned) {
    if (auto* button = dynamic_cast<engine::Node*>(sender)) {
        pressed(button->getTag());
    }
}

std::string CitySmallControl::forumAddress() {
    const mainscreen::PublisherPages pages = mainscreen::publisherServices().publisherPages();
    // The empty answer tells pressed() that there is no page to open.
    if (pages.forumUrl.empty()) {
        return std::string();
    }
    const mainscreen::PlatformLoginValues login = mainscreen::mainServices().platformLoginValues();
    // Both branches are members of `login`, so the reference stays good while that local lives,
    // and no token is copied.
    const std::string& token =
        mainscreen::mainServices().loginPlatform() == kPlatformPayToken ? login.payToken : login.accessToken;
    // The code goes in unescaped: the forum reads it so.
    return pages.forumUrl + "?mod=forumdisplay&fid=" + pages.forumBoardId + "&opencode=" + openCode(token);
}

std::string CitySmallControl::clubAddress() {
    const mainscreen::PublisherPages pages = mainscreen::publisherServices().publisherPages();
    if (pages.clubUrl.empty()) {
        return std::string();
    }
    const Cmd::CharacterMainData* record = player()->GetMainData();
    char zone[16];
    std::snprintf(zone, sizeof(zone), "%u", mainscreen::mainServices().zoneId());
    // The largest 64-bit id has 20 digits, which fit with the terminator. The cast below matches
    // %llu whatever type uint64_t stands for on the platform.
    char role[24];
    std::snprintf(role, sizeof(role), "%llu",
                  static_cast<unsigned long long>(record != nullptr ? record->charid : 0));
    // The parameters are joined straight onto the page's address, so the setting has to end where
    // a parameter can begin; forumAddress adds its own "?" instead. Before the character record is
    // there, the role id is 0.
    return pages.clubUrl + "game_id=" + pages.clubGameId + "&" +
           "opencode=" + openCode(mainscreen::mainServices().platformLoginValues().accessToken) + "&" +
           "partition_id=" + zone + "&" + "role_id=" + role;
}

void CitySmallControl::pressed(int tag) {
    switch (tag) {
        case kToggleTag:
            toggle();
            break;
        case kZeroIncomeTag:
            // The answer is dropped here, since the call itself is all this button does;
            // openHandbook uses the same answer to stop.
            player()->checkZeroInfo();
            break;
        case kHandbookTag:
            openHandbook();
            break;
        case kSettingsTag:
            showOnTop(GuiManager::instance()->createPanel("GameSetting"));
            break;
        case kForumTag: {
            // The address carries a platform token: it never reaches the log.
            const std::string address = forumAddress();
            if (address.empty()) {
                engine::EngineLog::log("forum page not set");
                break;
            }
            mainscreen::publisherServices().openInGameBrowser(address);
            break;
        }
        case kClubTag: {
            const std::string address = clubAddress();
            if (address.empty()) {
                engine::EngineLog::log("club page not set");
                break;
            }
            mainscreen::publisherServices().openInGameBrowser(address);
            break;
        }
        case kClubViewTag:
            showOnTop(ZovGuiManager::createPanelOnly("MirraVIPView"));
            break;
        default:
            break;
    }
}

void CitySmallControl::toggle() {
    // The flag flips first and both the animation and the size are read from it, so the two agree.
    // The menu starts folded: the first tap plays "fang" and grows it to 400 x 220.
    _unfolded = !_unfolded;
    runCCBAnimation(_unfolded ? kUnfold : kFold, 0.0f);
    setContentSize(_unfolded ? kUnfoldedSize : kFoldedSize);
}

void CitySmallControl::openHandbook() {
    // A true answer ends the tap before the unlock test, so no locked tip appears on top of
    // whatever the check has done.
    if (player()->checkZeroInfo()) {
        return;
    }
    const auto function = static_cast<UnLockFunType>(kHandbookFunction);
    if (!player()->funIsUnlock(function)) {
        const uint32_t level = player()->getUnlockLevel(function);
        const uint32_t stage = player()->getUnlockPass(function);
        // A level or a stage is enough for the tip, and one of them may be 0. When both are 0
        // there is no condition to name, and the tap ends without a tip.
        if (level != 0 || stage != 0) {
            GuiManager::instance()->setLockedTips(static_cast<int>(level), stage);
        }
        return;
    }
    // The switch may take the city, and with it the menu's last holder, off
    // the stage: the menu keeps itself until it has left.
    retain();
    Panel* open = GuiManager::instance()->getPanel(GameMainUi::msClassTypeName);
    // The cast of a null panel is null too, so without an open main frame the page switch is
    // skipped and the menu still leaves.
    if (auto* frame = dynamic_cast<GameMainUi*>(open)) {
        frame->mainUISwitchToWithName("HandBookMainPanel", false);
    }
    leave();
    release();
}

void CitySmallControl::leave() {
    // The page switch may already have removed the menu, so a missing parent is normal here. The
    // retain of its own lets this be called without a holder around it.
    if (getParent() != nullptr) {
        retain();
        removeFromParentAndCleanup(true);
        release();
    }
}

bool CitySmallControl::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                 engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler CitySmallControl::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                       const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &CitySmallControl::buttonCallback);
    }
    // The base is not asked, unlike for member variables, so another selector used by the layout
    // has to be added above.
    return nullptr;
}
