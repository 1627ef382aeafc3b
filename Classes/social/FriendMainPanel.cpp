#include "FriendMainPanel.h"

#include "FriendManager.h"

void FriendMainPanel::onEnter() {
    CCBIPanel::onEnter();
    FriendManager::Signals& friends = FriendManager::signals();
    _connections.push_back(friends.friendsChanged.connect([this] { updateBaseInfo(); }));
    _connections.push_back(friends.giftsChanged.connect([this] { updateBaseInfo(); }));
    _connections.push_back(friends.achieveChanged.connect([this] { updateBaseInfo(); }));
    _connections.push_back(friends.platformFriendsChanged.connect([this] { scheduleStartDownLoad(); }));
}

void FriendMainPanel::onExit() {
    _connections.clear();
    CCBIPanel::onExit();
}
