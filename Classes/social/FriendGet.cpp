/*
 * Supplies the table base with the waiting gifts: rowCount is the length of FriendManager's gift
 * list, makeRow builds an unfilled cell, and showRow sets the index before the redraw, because
 * updateBaseInfo finds its gift through it.
 */
#include "FriendGet.h"

#include "FriendGetCell.h"
#include "FriendManager.h"
#include "ZovGuiManager.h"

FriendGet::FriendGet() : FriendTableHost(engine::Size(589.0f, 137.0f), engine::Vec2(-26.0f, -100.0f)) {}

FriendGet* FriendGet::createFriendgGet(engine::Node* layer) {
    auto* host = new FriendGet();
    // The host is autoreleased only after initOn succeeds, so the failure path can delete it
    // directly.
    if (!host->initOn(layer)) {
        delete host;
        return nullptr;
    }
    host->autorelease();
    return host;
}

unsigned FriendGet::rowCount() const {
    return static_cast<unsigned>(FriendManager::instance()->getFriendSendList()->size());
}

Panel* FriendGet::makeRow() const {
    return ZovGuiManager::createPanelOnly<FriendGetCell>();
}

void FriendGet::showRow(Panel* row, unsigned idx) const {
    if (auto* cell = dynamic_cast<FriendGetCell*>(row)) {
        cell->setCurrentindex(static_cast<int>(idx));
        cell->updateBaseInfo();
    }
}
