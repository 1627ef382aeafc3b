/*
 * Shows the mail list as a table and opens a reader when a row is touched. The table is created on
 * the first refresh that finds its layer attached, and it takes its row count and contents from
 * MailManager. While the panel is on screen, store signals trigger reloads. A touched row leads
 * back to its mail through the id stored in the row, and opening the mail also marks it read.
 */
#include "MailPanel.h"

#include <cstdio>

#include "GameTime.h"
#include "MailCell.h"
#include "MailContent.h"
#include "MailManager.h"
#include "ZovGuiManager.h"
#include "engine/nodes/Layer.h"
#include "engine/ui/ControlButton.h"

namespace {

constexpr float kRowWidth = 550.0f;
constexpr float kRowHeight = 137.0f;
constexpr int kBackBtnZ = 1000;
constexpr float kContentX = 320.0f;

}  // namespace

MailPanel::MailPanel()
    : _members{"MailPanel.cpp",
               {
                   ZOV_MEMBER("adjustLayer", _adjustLayer),
                   ZOV_MEMBER("backBtn", _backBtn),
               }} {}

MailPanel::~MailPanel() {
    if (_tableView != nullptr) {
        // The table may outlive the panel in its parent: it must not call back here.
        _tableView->setDataSource(nullptr);
        _tableView->setTableDelegate(nullptr);
        ui::releaseRetained(_tableView);
    }
}

std::string MailPanel::ageText(int32_t age) {
    char text[1024];
    // Division drops the remainder, and each limit belongs to the larger unit: 3599 gives 59分钟,
    // 3600 gives 1小时, 86399 gives 23小时 and 172800 gives 2天.
    if (age < 3600) {
        std::snprintf(text, sizeof text, "%d分钟", age / 60);
    } else if (age < 86400) {
        std::snprintf(text, sizeof text, "%d小时", age / 3600);
    } else {
        std::snprintf(text, sizeof text, "%d天", age / 86400);
    }
    return text;
}

void MailPanel::onEnter() {
    CCBIPanel::onEnter();
    MailManager::Signals& mails = MailManager::signals();
    // This fires once per stored record, so a list of ten mails reloads the table ten times.
    _connections.push_back(mails.mailChanged.connect([this](uint32_t) {
        refreshTableView();
        updateAfterRecNew();
    }));
    _connections.push_back(mails.mailRemoved.connect([this](uint32_t) { refreshTableView(); }));
    refreshView();
}

void MailPanel::onExit() {
    // The handlers capture this and are meant to run only while the panel is on screen; onEnter
    // connects them anew.
    _connections.clear();
    CCBIPanel::onExit();
}

void MailPanel::refreshView() {
    refreshTableView();
    if (_backBtn != nullptr) {
        _backBtn->setZOrder(kBackBtnZ);
    }
}

void MailPanel::refreshTableView() {
    // Creation is tried again on each refresh until the layer is bound and has a parent. The table
    // becomes the layer's sibling, not its child, which is why it takes the layer's own position
    // below.
    if (_tableView == nullptr && _adjustLayer != nullptr && _adjustLayer->getParent() != nullptr) {
        engine::TableView* table = engine::TableView::create(this, _adjustLayer->getContentSize());
        if (table != nullptr) {
            ui::setRetained(_tableView, table);
            // With the anchor counted, the position set below is where the table's centre goes,
            // not its lower left corner.
            table->ignoreAnchorPointForPosition(false);
            table->setDirection(engine::ScrollView::VERTICAL);
            table->setVerticalFillOrder(engine::TableView::TOP_DOWN);
            table->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            table->setPosition(_adjustLayer->getPosition());
            table->setTableDelegate(this);
            _adjustLayer->getParent()->addChild(table);
        }
    }
    if (_tableView != nullptr) {
        // The reload calls back into this panel for the count and the cells, so the store must
        // already hold its new state.
        _tableView->reloadData();
    }
}

void MailPanel::clickClose(engine::Ref*, unsigned) {
    removeFromParentAndCleanup(true);
}

engine::Size MailPanel::cellSizeForTable(engine::TableView*) {
    return engine::Size(kRowWidth, kRowHeight);
}

unsigned MailPanel::numberOfCellsInTableView(engine::TableView*) {
    const int n = MailManager::instance()->getMailNum();
    return n > 0 ? static_cast<unsigned>(n) : 0u;
}

engine::TableViewCell* MailPanel::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    engine::TableViewCell* cell = table->dequeueCell();
    if (cell == nullptr) {
        cell = engine::TableViewCell::create();
        if (MailCell* row = ZovGuiManager::createPanelOnly<MailCell>()) {
            // The tag is how both a recycled cell and a touched one find their row again.
            row->setTag(kRowTag);
            cell->addChild(row);
        }
    }
    auto* row = dynamic_cast<MailCell*>(cell->getChildByTag(kRowTag));
    // The index refers to the sorted order: this call sorts first if mails have arrived since the
    // last sort.
    const MailData* mail = MailManager::instance()->getMailByIndex(static_cast<int>(idx));
    if (row != nullptr && mail != nullptr) {
        // Server time comes in milliseconds and is brought to seconds to match the mail's creation
        // time. A clock of 1,000,000 s and a mail from 992,800 give an age of 7200, shown as 2小时.
        const int64_t now = static_cast<int64_t>(GameTime::instance()->GetServerMSTime() / 1000);
        const int32_t age = static_cast<int32_t>(now - static_cast<int64_t>(mail->getCreatetime()));
        // The id goes in first because updateCentent uses it to find the attachments, and
        // tableCellTouched reads it later.
        row->setId(mail->getId());
        row->updateCentent(mail->getTitle(), mail->getText(), ageText(age), mail->getIsNewMail());
    }
    return cell;
}

void MailPanel::tableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
    auto* row = cell != nullptr ? dynamic_cast<MailCell*>(cell->getChildByTag(kRowTag)) : nullptr;
    if (row == nullptr) {
        return;
    }
    // The lookup goes by id, not by the cell's index, since a sort can move a mail to another
    // index.
    const MailData* mail = MailManager::instance()->getMailById(row->getId());
    if (mail == nullptr) {
        return;
    }
    MailContent* reader = ZovGuiManager::createPanelOnly<MailContent>();
    if (reader == nullptr) {
        return;
    }
    const uint32_t id = mail->getId();
    // The reader is filled before it is added, so it already knows its mail when it enters the
    // screen. An itemgot of 1 shows an active collect button, 2 a disabled one and 0 none.
    reader->initMailContent(id, mail->getTitle(), mail->getText(), mail->getItemIds(), mail->getItemNums(),
                            mail->getItemgot() == 2, mail->getItemgot() != 0);
    reader->ignoreAnchorPointForPosition(false);
    reader->setPosition(engine::Vec2(kContentX, getContentSize().height / 2.0f));
    reader->setAnchorPoint(getAnchorPoint());
    addChild(reader, kContentZOrder);
    // This clears the unread flag and notifies the server but emits no signal. The row keeps its
    // mark until the next reload, such as the one the reader starts when it closes.
    MailManager::instance()->clickNewMail(id);
}

bool MailPanel::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                          engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler MailPanel::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                const std::string& selectorName) {
    if (target == this && selectorName == "clickClose") {
        return engine::controlHandler(this, &MailPanel::clickClose);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}
