#include "FriendMainPanel.h"

#include "FriendManager.h"

void FriendMainPanel::onEnter() {
    CCBIPanel::onEnter();
    _friendsStored =
        FriendManager::signals().platformFriendsChanged.connect([this] { scheduleStartDownLoad(); });
}

void FriendMainPanel::onExit() {
    _friendsStored = Zov::Connection();
    CCBIPanel::onExit();
}

void FriendMainPanel::scheduleStartDownLoad() {
    ++_scheduled;
}
