/*
 * Runs the guild's member page: store signals lead to updateBaseInfo, which sets the buttons by
 * the player's own title and then sorts and reloads the table. The table calls back into this
 * class for its row count, size and cells, and each cell wraps a GuildMemberCell found by tag. A
 * tapped row hands its user id to one shared action popup. The page keeps no member data of its
 * own; sorting, counting and filling all go through the shared LegionData store.
 */
#include "GuildMemberList.h"

#include "ArmyJoinUi.h"
#include "ArmyMainUi.h"
#include "CmdHandler.h"
#include "GuiManager.h"
#include "GuildApplyList.h"
#include "GuildMemberCell.h"
#include "GuildSmallControl.h"
#include "GuildTips.h"
#include "GuildUi.h"
#include "LegionData.h"
#include "SceneMainCharacter.h"
#include "UiServices.h"
#include "ZovGuiManager.h"
#include "engine/labels/LabelTTF.h"
#include "engine/nodes/Layer.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ControlButton.h"
#include "union.pb.h"

namespace {

const engine::Size kRowSize(546.0f, 104.0f);
constexpr int kApplyListZ = 1000;

// Answers 0 while there is no main character or its data is not there yet. Callers pass the result
// straight on as a member id, so 0 has to go on meaning "nobody".
uint64_t ownId() {
    if (!SceneMainCharacter::exists() || SceneMainCharacter::instance()->GetMainData() == nullptr) {
        return 0;
    }
    return SceneMainCharacter::instance()->GetMainData()->charid;
}

}  // namespace

// Ties the node names used in the layout to the fields. A renamed node must be renamed here as
// well, or its field is no longer found by name.
GuildMemberList::GuildMemberList()
    : _members{"guildmemberlist",
               {ZOV_MEMBER("adjustLayer", _adjustLayer), ZOV_MEMBER("rankBtn", _rankBtn),
                ZOV_MEMBER("rankWriting", _rankWriting), ZOV_MEMBER("joinGuildBtn", _joinGuildBtn),
                ZOV_MEMBER("joinWritingBtn", _joinWritingBtn), ZOV_MEMBER("lockBtn", _lockBtn),
                ZOV_MEMBER("lockWriting", _lockWriting), ZOV_MEMBER("joinMirraBtn", _joinMirraBtn),
                ZOV_MEMBER("joinMirraWriting", _joinMirraWriting), ZOV_MEMBER("adjustSmall", _adjustSmall),
                ZOV_MEMBER("unlockWriting", _unlockWriting), ZOV_MEMBER("unlockBtn", _unlockBtn),
                ZOV_MEMBER("applyRed", _applyRed), ZOV_MEMBER("applyNum", _applyNum)}} {}

GuildMemberList::~GuildMemberList() {
    // The table is a child of the layer's parent as well as retained here, so it can outlive this
    // destructor body. Its data source and delegate both point at this object and are cleared
    // before the reference is given up.
    if (_tableView != nullptr) {
        _tableView->setDataSource(nullptr);
        _tableView->setTableDelegate(nullptr);
    }
    ui::releaseRetained(_tableView);
    ui::releaseRetained(_actionPopup);
}

bool GuildMemberList::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler GuildMemberList::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                      const std::string& selectorName) {
    // Only selectors aimed at this panel are matched here; other targets and unknown names go on
    // to the base class. clickJoinMirra, clickUnLock and buttonCallback resolve too, but their
    // handlers are empty, so pressing those buttons does nothing.
    if (target == this) {
        if (selectorName == "clickRank") {
            return engine::controlHandler(this, &GuildMemberList::clickRank);
        }
        if (selectorName == "clickJoinGuild") {
            return engine::controlHandler(this, &GuildMemberList::clickJoinGuild);
        }
        if (selectorName == "clickLock") {
            return engine::controlHandler(this, &GuildMemberList::clickLock);
        }
        if (selectorName == "clickJoinMirra") {
            return engine::controlHandler(this, &GuildMemberList::clickJoinMirra);
        }
        if (selectorName == "clickQuit") {
            return engine::controlHandler(this, &GuildMemberList::clickQuit);
        }
        if (selectorName == "clickUnLock") {
            return engine::controlHandler(this, &GuildMemberList::clickUnLock);
        }
        if (selectorName == "buttonCallback") {
            return engine::controlHandler(this, &GuildMemberList::buttonCallback);
        }
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void GuildMemberList::onEnter() {
    CCBIPanel::onEnter();
    LegionData::Signals& store = LegionData::signals();
    // Both callbacks capture this, so the connections must not outlast the page's time on screen;
    // onExit drops them. Either signal runs the full redraw, since the applications count and the
    // member rows are both drawn by updateBaseInfo.
    _connections.push_back(store.membersChanged.connect([this] { updateBaseInfo(); }));
    _connections.push_back(store.applicantsChanged.connect([this] { updateBaseInfo(); }));
}

void GuildMemberList::onExit() {
    _connections.clear();
    CCBIPanel::onExit();
}

void GuildMemberList::updateBaseInfo() {
    LegionData* store = getLegionData();
    if (store->getUnionMembers().members_size() == 0) {
        return;
    }
    // An id not in the list reads the empty record: title 0, no applications.
    const uint32_t title = store->getUnionMemberById(ownId()).title();
    // Titles 1 to 3 count as officers. A player with title 4, or with no record and so title 0,
    // gets neither the applications button nor its badge.
    const bool officer = title >= 1 && title <= 3;
    guild::setShown(_joinGuildBtn, officer);
    guild::setShown(_joinWritingBtn, officer);
    const int applications = store->getUnionApplyList().infos_size();
    if (officer) {
        guild::setText(_applyNum, std::to_string(applications));
    }
    // The badge needs both conditions: an officer with 0 applications sees the button without it,
    // and a plain member never sees it, whatever the store holds.
    guild::setShown(_applyRed, officer && applications > 0);
    guild::setShown(_applyNum, officer && applications > 0);
    refreshTableView();
    for (engine::Node* hidden : std::initializer_list<engine::Node*>{
             _lockBtn, _lockWriting, _unlockBtn, _unlockWriting, _joinMirraBtn, _joinMirraWriting}) {
        guild::setShown(hidden, false);
    }
}

void GuildMemberList::refreshTableView() {
    // Sorting comes before the reload because the reload asks for rows by index, and those indexes
    // are read from the store's id list.
    getLegionData()->sortGuildMembers();
    // The table is made once, and only when the placeholder layer is bound and has a parent to put
    // the table in. If either is missing, nothing is made and the next refresh tries again.
    if (_tableView == nullptr && _adjustLayer != nullptr && _adjustLayer->getParent() != nullptr) {
        ui::setRetained(_tableView, engine::TableView::create(this, _adjustLayer->getContentSize()));
        // The table becomes a sibling of the placeholder layer, not its child, so it takes over
        // the layer's position as well as its size.
        _tableView->setPosition(_adjustLayer->getPosition());
        _tableView->setVerticalFillOrder(engine::TableView::TOP_DOWN);
        _tableView->setTableDelegate(this);
        _adjustLayer->getParent()->addChild(_tableView);
    }
    if (_tableView != nullptr) {
        _tableView->reloadData();
    }
}

engine::Size GuildMemberList::cellSizeForTable(engine::TableView* /*table*/) {
    return kRowSize;
}

unsigned GuildMemberList::numberOfCellsInTableView(engine::TableView* /*table*/) {
    return static_cast<unsigned>(getLegionData()->getUnionMembers().members_size());
}

engine::TableViewCell* GuildMemberList::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    // A cell that scrolled out of view is taken again with its row panel still inside; a row is
    // built only when the table has no spare cell.
    engine::TableViewCell* cell = table->dequeueCell();
    if (cell == nullptr) {
        cell = engine::TableViewCell::create();
        if (GuildMemberCell* row = ZovGuiManager::createPanelOnly<GuildMemberCell>()) {
            cell->addChild(row, 0, kCellTag);
        }
    }
    // The row is found again by its tag, for new and reused cells alike. It is null when the panel
    // could not be made, and the cell is then returned empty. The index is checked as well,
    // because the row count comes from the member message and the ids from a separate list.
    auto* row = dynamic_cast<GuildMemberCell*>(cell->getChildByTag(kCellTag));
    const std::vector<uint64_t>& ids = getLegionData()->getMemberIdList();
    if (row != nullptr && idx < ids.size()) {
        row->setUserId(ids[idx]);
        row->updateBaseInfo();
    }
    return cell;
}

void GuildMemberList::tableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* cell) {
    auto* row = cell != nullptr ? dynamic_cast<GuildMemberCell*>(cell->getChildByTag(kCellTag)) : nullptr;
    if (row == nullptr) {
        return;
    }
    // The popup is made at the first tap and kept for later ones. It goes into the placeholder's
    // parent at the placeholder's position. If creation fails the pointer stays null, this tap
    // does nothing more and the next one tries again.
    if (_actionPopup == nullptr && _adjustSmall != nullptr && _adjustSmall->getParent() != nullptr) {
        ui::setRetained(_actionPopup, dynamic_cast<GuildSmallControl*>(ZovGuiManager::registry()->createPanel(
                                          GuildSmallControl::msClassTypeName, false)));
        if (_actionPopup != nullptr) {
            _actionPopup->setPosition(_adjustSmall->getPosition());
            _adjustSmall->getParent()->addChild(_actionPopup);
        }
    }
    if (_actionPopup == nullptr) {
        return;
    }
    // Closing the popup only hides it, so it must be made visible at each tap. The member id has
    // to be set before updateBaseInfo, which chooses the buttons by comparing that id with the
    // player's own.
    _actionPopup->setVisible(true);
    _actionPopup->setCurrentMemberId(row->getUserId());
    _actionPopup->updateBaseInfo();
}

void GuildMemberList::clickRank(engine::Ref* /*sender*/, unsigned /*event*/) {
    guild::openCentred(ArmyJoinUi::msClassTypeName);
    // The panel is looked up again after opening, and the ranking mode and request are skipped if
    // it isn't there.
    if (auto* ranking = ZovGuiManager::getPanel<ArmyJoinUi>()) {
        ranking->setEnterType(ArmyJoinUi::kRanking);
        ranking->sendProtoMessage();
    }
}

// The applications list is added to the main guild screen, so without that screen nothing opens.
// An existing list panel is used again; only a new one gets the high z order.
void GuildMemberList::clickJoinGuild(engine::Ref* /*sender*/, unsigned /*event*/) {
    ArmyMainUi* main = ZovGuiManager::getPanel<ArmyMainUi>();
    if (main == nullptr) {
        return;
    }
    GuildApplyList* list = ZovGuiManager::getPanel<GuildApplyList>();
    if (list == nullptr) {
        list = dynamic_cast<GuildApplyList*>(
            ZovGuiManager::registry()->createPanel(GuildApplyList::msClassTypeName));
        if (list == nullptr) {
            return;
        }
        list->setZOrder(kApplyListZ);
    }
    // The list first shows the applications already in the store; the request to the server goes
    // out last, so the panel doesn't wait for the reply.
    list->updateBaseInfo();
    // A reused list may still be attached, and a node can have only one parent, so it is added
    // only when it has none.
    if (list->getParent() == nullptr) {
        main->addChild(list, list->getZOrder());
    }
    CmdHandler::instance()->send_protomsg(Union::union_apply_list());
}

void GuildMemberList::clickQuit(engine::Ref* /*sender*/, unsigned /*event*/) {
    // The leave dialog gets the player's own id, whichever row was tapped last.
    GuildTips::openFor(GuildTips::kLeave, ownId());
}

void GuildMemberList::clickLock(engine::Ref* /*sender*/, unsigned /*event*/) {
    const Union::union_info& info = getLegionData()->getLegionInfo();
    GuiManager::instance()->getServices()->bindChatGroup(std::to_string(info.union_id()), info.union_name());
}
