/*
 * Shows the rewards of a search in a fixed set of icons and sends the request to collect them. The
 * layout loader first fills the placeholder sprites, onCreate then builds one icon on each, and
 * refreshView fills the icons from XunBaoManager. While the panel is on stage, the store's
 * rewardChanged signal runs refreshView again. Collecting only sends a message; the panel neither
 * closes itself nor clears its icons at that point.
 */
#include "XunBaoRewardGet.h"

#include "ActivityDrawing.h"
#include "CmdHandler.h"
#include "GuiManager.h"
#include "HeroHeader.h"
#include "LabelDrawing.h"
#include "XunBaoDrawing.h"
#include "XunBaoManager.h"
#include "ZovGuiManager.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/UiHandlers.h"
#include "massive.pb.h"
#include "notifymanager.h"

namespace {

using activity::tagOf;

}  // namespace

// Layout names count from 1 and the array from 0, so m_pRewarSp15 lands in _places[14].
XunBaoRewardGet::XunBaoRewardGet()
    : _members{"XunBaoRewardGet.cpp",
               {
                   ZOV_MEMBER("m_pRewarSp1", _places[0]),
                   ZOV_MEMBER("m_pRewarSp2", _places[1]),
                   ZOV_MEMBER("m_pRewarSp3", _places[2]),
                   ZOV_MEMBER("m_pRewarSp4", _places[3]),
                   ZOV_MEMBER("m_pRewarSp5", _places[4]),
                   ZOV_MEMBER("m_pRewarSp6", _places[5]),
                   ZOV_MEMBER("m_pRewarSp7", _places[6]),
                   ZOV_MEMBER("m_pRewarSp8", _places[7]),
                   ZOV_MEMBER("m_pRewarSp9", _places[8]),
                   ZOV_MEMBER("m_pRewarSp10", _places[9]),
                   ZOV_MEMBER("m_pRewarSp11", _places[10]),
                   ZOV_MEMBER("m_pRewarSp12", _places[11]),
                   ZOV_MEMBER("m_pRewarSp13", _places[12]),
                   ZOV_MEMBER("m_pRewarSp14", _places[13]),
                   ZOV_MEMBER("m_pRewarSp15", _places[14]),
               }} {}

// Drops the references that onCreate took through setRetained.
XunBaoRewardGet::~XunBaoRewardGet() {
    for (HeroHeader*& icon : _icons) {
        ui::releaseRetained(icon);
    }
}

bool XunBaoRewardGet::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler XunBaoRewardGet::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                      const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &XunBaoRewardGet::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

// Needs the placeholders bound beforehand, since each icon takes its position and parent from the
// sprite of the same index.
void XunBaoRewardGet::onCreate() {
    CCBIPanel::onCreate();
    for (int i = 0; i < kIcons; ++i) {
        const auto at = static_cast<size_t>(i);
        HeroHeader* icon = ZovGuiManager::createPanelOnly<HeroHeader>();
        if (icon == nullptr) {
            continue;
        }
        // Without a placeholder the icon is still kept in _icons, but it has no parent and so is
        // not drawn.
        if (engine::Sprite* place = _places[at]) {
            icon->setPosition(place->getPosition());
            if (engine::Node* parent = place->getParent()) {
                parent->addChild(icon);
            }
        }
        icon->setButtonLongTouch(true);
        ui::setRetained(_icons[at], icon);
    }
}

void XunBaoRewardGet::onEnter() {
    CCBIPanel::onEnter();
    // The handler captures this, so onExit has to disconnect it. The direct refresh that follows
    // covers rewards that arrived before the connection was made.
    _reward = XunBaoManager::signals().rewardChanged.connect([this] { refreshView(); });
    refreshView();
}

void XunBaoRewardGet::onExit() {
    _reward.disconnect();
    CCBIPanel::onExit();
}

// Hides every icon first, so a shorter list leaves nothing behind from a longer one. With 3
// rewards, icons 0 to 2 show and 12 stay hidden; with 20, the first 15 show and the rest are left
// out.
void XunBaoRewardGet::refreshView() {
    for (HeroHeader* icon : _icons) {
        ui::setShown(icon, false);
    }
    const std::vector<massive::SearchRewardObj> rewards = XunBaoManager::instance()->getSearchRewardData();
    for (size_t i = 0; i < rewards.size() && i < _icons.size(); ++i) {
        // A slot whose icon could not be created skips its reward; later rewards keep their own
        // index and do not move up.
        if (HeroHeader* icon = _icons[i]) {
            icon->setVisible(true);
            icon->loadDaoJuWithId(rewards[i].id(), static_cast<int>(rewards[i].num()), false);
            icon->setItemId(rewards[i].id());
        }
    }
}

void XunBaoRewardGet::press(int tag) {
    if (tag == 1) {
        CmdHandler::instance()->send_protomsg(massive::GetSearchReward());
    }
}

void XunBaoRewardGet::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    press(tagOf(sender));
}
