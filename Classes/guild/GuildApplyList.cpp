/*
 * Keeps the popup in step with the LegionData store. Entry draws once and then subscribes to
 * applicantsChanged, and each signal redraws the count and reloads the table. The table pulls its
 * rows through the data source methods, which read the store's list directly, so no copy is held
 * here. The buttons send requests or open the settings and leave the store alone.
 */
#include "GuildApplyList.h"

#include "CmdHandler.h"
#include "GuiManager.h"
#include "GuildApplyCell.h"
#include "GuildApplySet.h"
#include "GuildUi.h"
#include "Guild_level.pb.h"
#include "Guild_position.pb.h"
#include "LegionData.h"
#include "SceneMainCharacter.h"
#include "TableCatalogue.h"
#include "ZovGuiManager.h"
#include "engine/labels/LabelTTF.h"
#include "engine/nodes/Layer.h"
#include "union.pb.h"

namespace {

const engine::Size kRowSize(588.0f, 110.0f);

// Returns 0 when there is no main character or its data is not there yet. The exists test comes
// first, so instance() is reached only for a character that exists.
uint64_t ownId() {
    if (!SceneMainCharacter::exists() || SceneMainCharacter::instance()->GetMainData() == nullptr) {
        return 0;
    }
    return SceneMainCharacter::instance()->GetMainData()->charid;
}

}  // namespace

GuildApplyList::GuildApplyList()
    : _members{"guildapplylist",
               {ZOV_MEMBER("memberNum", _memberNum), ZOV_MEMBER("adjustLayer", _adjustLayer)}} {}

// The table is also held by its parent node and can outlive this object, so its pointers back to
// here are cleared before the hold is released.
GuildApplyList::~GuildApplyList() {
    if (_tableView != nullptr) {
        _tableView->setDataSource(nullptr);
        _tableView->setTableDelegate(nullptr);
    }
    ui::releaseRetained(_tableView);
}

bool GuildApplyList::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                               engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler GuildApplyList::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                     const std::string& selectorName) {
    if (target == this) {
        if (selectorName == "clickSet") {
            return engine::controlHandler(this, &GuildApplyList::clickSet);
        }
        if (selectorName == "clickClose") {
            return engine::controlHandler(this, &GuildApplyList::clickClose);
        }
        if (selectorName == "clickRefuse") {
            return engine::controlHandler(this, &GuildApplyList::clickRefuse);
        }
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void GuildApplyList::onEnter() {
    CCBIPanel::onEnter();
    // Whoever opens it, it shows the store as it is.
    updateBaseInfo();
    LegionData::Signals& store = LegionData::signals();
    // The lambda captures this, so the connection must end with the panel's time on screen. onExit
    // clears the list, which also keeps a second entry from redrawing twice per signal.
    _connections.push_back(store.applicantsChanged.connect([this] { updateBaseInfo(); }));
}

void GuildApplyList::onExit() {
    _connections.clear();
    CCBIPanel::onExit();
}

// The count reads like "12/30", with the limit taken from the level row of the guild's current
// level.
void GuildApplyList::updateBaseInfo() {
    LegionData* store = getLegionData();
    const uint32_t limit = tbx::Guild_level().get(store->getArmyInfo().union_level()).membermax();
    guild::setText(_memberNum,
                   std::to_string(store->getUnionMembers().members_size()) + "/" + std::to_string(limit));
    refreshTableView();
}

void GuildApplyList::refreshTableView() {
    // The layer only supplies the table's size, position and parent. While it is not bound, no
    // table is made and a later call tries again.
    if (_tableView == nullptr && _adjustLayer != nullptr && _adjustLayer->getParent() != nullptr) {
        ui::setRetained(_tableView, engine::TableView::create(this, _adjustLayer->getContentSize()));
        _tableView->setPosition(_adjustLayer->getPosition());
        // Puts index 0 at the top, so the rows read downwards in list order.
        _tableView->setVerticalFillOrder(engine::TableView::TOP_DOWN);
        _tableView->setTableDelegate(this);
        _adjustLayer->getParent()->addChild(_tableView);
    }
    if (_tableView != nullptr) {
        _tableView->reloadData();
    }
}

engine::Size GuildApplyList::cellSizeForTable(engine::TableView* /*table*/) {
    return kRowSize;
}

unsigned GuildApplyList::numberOfCellsInTableView(engine::TableView* /*table*/) {
    return static_cast<unsigned>(getLegionData()->getUnionApplyList().infos_size());
}

// A reused cell already carries its row, so a row is created only together with a new cell. Both
// kinds then take the same path below to get their data.
engine::TableViewCell* GuildApplyList::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    engine::TableViewCell* cell = table->dequeueCell();
    if (cell == nullptr) {
        cell = engine::TableViewCell::create();
        if (GuildApplyCell* row = ZovGuiManager::createPanelOnly<GuildApplyCell>()) {
            cell->addChild(row, 0, kCellTag);
        }
    }
    // Null if the row could not be created; the cell is then returned empty, as the table still
    // needs one.
    auto* row = dynamic_cast<GuildApplyCell*>(cell->getChildByTag(kCellTag));
    const Union::union_apply_list& list = getLegionData()->getUnionApplyList();
    if (row != nullptr && idx < static_cast<unsigned>(list.infos_size())) {
        // The id goes in first because updateBaseInfo looks the application up by it.
        row->setUserId(list.infos(static_cast<int>(idx)).user_id());
        row->updateBaseInfo();
    }
    return cell;
}

void GuildApplyList::clickSet(engine::Ref* /*sender*/, unsigned /*event*/) {
    const uint32_t title = getLegionData()->getUnionMemberById(ownId()).title();
    // Only titles 2 and 3 are checked against the position table: title 2 with a require of 0 gets
    // the message, with 1 it goes on to the settings.
    if ((title == 2 || title == 3) && tbx::Guild_position().get(title).require() == 0) {
        guild::toast("只有军团长可以设置");
        return;
    }
    GuildApplySet* settings = ZovGuiManager::getPanel<GuildApplySet>();
    if (settings == nullptr) {
        settings = dynamic_cast<GuildApplySet*>(
            GuiManager::instance()->createPanel(GuildApplySet::msClassTypeName, false));
        if (settings == nullptr) {
            return;
        }
    }
    // A node can have only one parent, so a panel that sits elsewhere is detached first, and one
    // already here stays in place.
    if (settings->getParent() != this) {
        settings->removeFromParent();
        addChild(settings);
    }
    settings->updateBaseInfo();
}

// The removal can destroy this popup, so the line after it uses no member.
void GuildApplyList::clickClose(engine::Ref* /*sender*/, unsigned /*event*/) {
    removeFromParent();
    CmdHandler::instance()->send_protomsg(Union::union_member());
}

void GuildApplyList::clickRefuse(engine::Ref* /*sender*/, unsigned /*event*/) {
    Union::union_apply_handle request;
    // Type 3 covers the whole list, so no member id is set, unlike types 1 and 2 in
    // GuildApplyCell.
    request.set_type(3);
    CmdHandler::instance()->send_protomsg(request);
}
