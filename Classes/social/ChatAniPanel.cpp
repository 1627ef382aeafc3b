/*
 * Drives the chat button: a red point for unread private messages, an animation for new lines and
 * a tap that opens the chat panel. While on stage it listens to two ChatManager signals, and the
 * connections are dropped on leaving. The red point is read from the manager on each update, so
 * the panel stores no unread state.
 */
#include "ChatAniPanel.h"

#include "ChatManager.h"
#include "SceneMainCharacter.h"
#include "ZovGuiManager.h"
#include "engine/sprites/Sprite.h"

ChatAniPanel::ChatAniPanel()
    : _members{"ChatAniPanel.cpp",
               {
                   ZOV_MEMBER("redPoint", _redPoint),
               }} {}

void ChatAniPanel::onEnter() {
    CCBIPanel::onEnter();
    ChatManager::Signals& chat = ChatManager::signals();
    _connections.push_back(chat.unreadChanged.connect([this](bool) { updateRedPoint(); }));
    _connections.push_back(chat.lineAdded.connect([this](int channel) {
        // Only world and guild lines play the animation; lines of other channels pass without it.
        if (channel == ChatManager::World || channel == ChatManager::Guild) {
            playNewMsgAni();
        }
    }));
    // Signals raised while the panel was off stage were missed, so the point is brought up to date
    // once here.
    updateRedPoint();
}

void ChatAniPanel::onExit() {
    // The callbacks capture this and onEnter appends new connections each time, so the list has to
    // be emptied on every exit.
    _connections.clear();
    CCBIPanel::onExit();
}

void ChatAniPanel::updateRedPoint() {
    if (_redPoint != nullptr) {
        _redPoint->setVisible(ChatManager::instance()->getHasUnreadPM());
    }
}

void ChatAniPanel::playNewMsgAni() {
    runCCBAnimation("talk", 0.0f);
}

bool ChatAniPanel::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                             engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

void ChatAniPanel::clickChat(engine::Ref*, unsigned) {
    // A true result from the character check ends the tap before the chat panel is opened.
    if (SceneMainCharacter::instance()->checkZeroInfo()) {
        return;
    }
    ZovGuiManager::registry()->showCentredOnTopLayer("ChatMainPanel");
}

engine::ControlHandler ChatAniPanel::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                   const std::string& selectorName) {
    if (target == this && selectorName == "clickChat") {
        return engine::controlHandler(this, &ChatAniPanel::clickChat);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}
