/*
 * Supplies a friend table with one cell per distinct bonus id, creating each cell as a bare panel
 * and filling it by its index.
 */
#include "FriendBuffer.h"

#include <set>

#include "FriendBufferCell.h"
#include "TableCatalogue.h"
#include "ZovGuiManager.h"
#include "friends_buff.pb.h"

FriendBuffer::FriendBuffer() : FriendTableHost(engine::Size(589.0f, 181.0f), engine::Vec2(-26.0f, -15.0f)) {}

FriendBuffer* FriendBuffer::createFriendBuffer(engine::Node* layer) {
    auto* host = new FriendBuffer();
    if (!host->initOn(layer)) {
        delete host;
        return nullptr;
    }
    // Only a host that initialised reaches the autorelease pool; a failed one is deleted directly,
    // so the pool never releases it again.
    host->autorelease();
    return host;
}

unsigned FriendBuffer::rowCount() const {
    // One cell per bonus: a repeated id is one bonus, not two cells.
    std::set<uint32_t> ids;
    for (const pb::friends_buff_buff& row : tbx::friends_buff().datas()) {
        ids.insert(row.tbxid());
    }
    return static_cast<unsigned>(ids.size());
}

Panel* FriendBuffer::makeRow() const {
    return ZovGuiManager::createPanelOnly<FriendBufferCell>();
}

void FriendBuffer::showRow(Panel* row, unsigned idx) const {
    if (auto* cell = dynamic_cast<FriendBufferCell*>(row)) {
        // The index goes in first, because updateBaseInfo picks its bonus from it.
        cell->setCurrentindex(static_cast<int>(idx));
        cell->updateBaseInfo();
    }
}
