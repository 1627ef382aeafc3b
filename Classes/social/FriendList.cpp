/*
 * Feeds the friends table from FriendManager's friend list, where a row's number is its index in
 * the list; showRow gives the cell that index before the redraw that reads it.
 */
#include "FriendList.h"

#include "FriendListCell.h"
#include "FriendManager.h"
#include "ZovGuiManager.h"

FriendList::FriendList() : FriendTableHost(engine::Size(588.0f, 137.0f), engine::Vec2(-26.0f, -15.0f)) {}

FriendList* FriendList::createFriendList(engine::Node* layer) {
    auto* host = new FriendList();
    if (!host->initOn(layer)) {
        delete host;
        return nullptr;
    }
    host->autorelease();
    return host;
}

unsigned FriendList::rowCount() const {
    return static_cast<unsigned>(FriendManager::instance()->getfriendListInfo()->size());
}

Panel* FriendList::makeRow() const {
    return ZovGuiManager::createPanelOnly<FriendListCell>();
}

void FriendList::showRow(Panel* row, unsigned idx) const {
    // The cast gives null for a null row or one of another class, and such a row is left undrawn.
    if (auto* cell = dynamic_cast<FriendListCell*>(row)) {
        cell->setCurrentindex(static_cast<int>(idx));
        cell->updateBaseInfo();
    }
}
