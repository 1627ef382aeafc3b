/*
 * Runs the chat window: it switches channels, lists the current channel's lines and sends what the
 * player types. The chat store holds the channel, the partner, the lines and the unread flag; the
 * window keeps only its widgets and redraws them from the store. Tab taps and store signals
 * therefore end in the same pair of calls, updateBaseInfo for the input area and refreshTableView
 * for the list. A sent line is not added to the list here: it appears once the store receives it
 * and emits lineAdded.
 */
#include "ChatMainPanel.h"

#include "ChannelChatCmd.h"
#include "ChatCell.h"
#include "ChatManager.h"
#include "CmdHandler.h"
#include "GameTime.h"
#include "LegionData.h"
#include "MyEditBox.h"
#include "SceneMainCharacter.h"
#include "ZovGuiManager.h"
#include "engine/labels/LabelTTF.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/LayerColor.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "notifymanager.h"
#include "union.pb.h"

namespace {

// The tab buttons' pictures: (normal, pressed) per tab.
const char* const kTabImages[ChatMainPanel::kTabCount][2] = {
    {"chat_shijie.png", "chat_shijie_liang.png"},
    {"chat_gonghui.png", "chat_gonghui_liang.png"},
    {"chat_simi.png", "chat_simi_liang.png"},
};
// Tab i shows this channel.
const int kTabChannel[ChatMainPanel::kTabCount] = {ChatManager::World, ChatManager::Guild,
                                                   ChatManager::Private};

const engine::Color3B kIdleColour(202, 194, 178);
const engine::Color3B kTypingColour(0, 0, 0);
// Taken off the input layer's height for the box, half of it above the box.
constexpr float kBoxMargin = 20.0f;
constexpr float kFontSize = 24.0f;

constexpr int kEmptyTextError = 21005;
constexpr int kTooFastError = 21006;
constexpr int kNoPartnerError = 21002;

void setShown(engine::Node* node, bool shown) {
    if (node != nullptr) {
        node->setVisible(shown);
    }
}

// Trailing blanks, tabs and carriage returns go; leading ones stay.
std::string trimEnd(const std::string& text) {
    // For "hi \t" the last kept character is at 1, so two characters stay. A text made only of
    // these characters becomes empty.
    const size_t end = text.find_last_not_of(" \t\r");
    return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

void errorCode(int code) {
    notifymanager::instance()->showMsgErrorCode(code, nullptr, notifymanager::Notify2, 0.0f);
}

}  // namespace

ChatMainPanel::ChatMainPanel()
    : _members{"ChatMainPanel.cpp",
               {
                   ZOV_MEMBER("adjustLayer", _adjustLayer),
                   ZOV_MEMBER("redPoint", _redPoint),
                   ZOV_MEMBER("noTalker", _noTalker),
                   ZOV_MEMBER("talker", _talker),
                   ZOV_MEMBER("inputLayer1", _inputLayer1),
                   ZOV_MEMBER("inputLayer2", _inputLayer2),
                   ZOV_MEMBER("adjust1", _adjust[0]),
                   ZOV_MEMBER("adjust2", _adjust[1]),
                   ZOV_MEMBER("adjust3", _adjust[2]),
               }} {}

ChatMainPanel::~ChatMainPanel() {
    if (_tableView != nullptr) {
        // The table may outlive the window in its parent: it must not call back here.
        _tableView->setDataSource(nullptr);
        _tableView->setTableDelegate(nullptr);
        ui::releaseRetained(_tableView);
    }
    if (_editBox != nullptr) {
        // The box points back at this window as its delegate, and something else may still hold it
        // after the release.
        _editBox->setDelegate(nullptr);
        ui::releaseRetained(_editBox);
    }
    // Taken by reference to the pointer so that the release works on the array's own entry, not on
    // a copy.
    for (CoverBtn*& tab : _tabs) {
        if (tab != nullptr) {
            tab->setMyDelegate(nullptr);
        }
        ui::releaseRetained(tab);
    }
}

void ChatMainPanel::onEnter() {
    CCBIPanel::onEnter();
    // Set before the redraw, so the store already counts the window as open when the channel is
    // chosen below.
    ChatManager::instance()->setChatPanelOpen(true);
    ChatManager::Signals& chat = ChatManager::signals();
    // The channel number is ignored: a line on another channel redraws the window too.
    _connections.push_back(chat.lineAdded.connect([this](int) {
        updateBaseInfo();
        refreshTableView();
    }));
    _connections.push_back(chat.unreadChanged.connect([this](bool) { updateRedPoint(); }));
    // startPrivateChat has set the partner and the channel by the time this runs, so the click
    // draws the right name.
    _connections.push_back(chat.privateChatStarted.connect([this] { click(kPrivateTab); }));
    // Comes after the connections, so a red point cleared by opening the private tab is already
    // followed.
    refreshView();
    // The guild record is asked for afresh for the guild check.
    CmdHandler::instance()->send_protomsg(Union::union_info());
}

void ChatMainPanel::onExit() {
    // The slots capture this window, so they must not stay connected once it has left the screen.
    _connections.clear();
    ChatManager::instance()->setChatPanelOpen(false);
    CCBIPanel::onExit();
}

// Puts a tab button in the place of each layout marker. Tabs that exist are skipped, so repeated
// calls are harmless, and a marker that is missing or has no parent yet is left for a later call.
void ChatMainPanel::initCoverBtns() {
    bool made = false;
    for (int i = 0; i < kTabCount; ++i) {
        if (_tabs[i] != nullptr || _adjust[i] == nullptr || _adjust[i]->getParent() == nullptr) {
            continue;
        }
        CoverBtn* tab = CoverBtn::create();
        tab->init(6 - i, kTabImages[i][0], kTabImages[i][1]);
        // The same number indexes kTabImages, kTabChannel and _tabs, so the three must keep one
        // order.
        tab->setClickType(i);
        tab->setPosition(_adjust[i]->getPosition());
        tab->setMyDelegate(this);
        _adjust[i]->getParent()->addChild(tab, tab->getNormalZOrder());
        // The marker stays in the tree for its position and parent but is no longer drawn.
        _adjust[i]->setVisible(false);
        ui::setRetained(_tabs[i], tab);
        made = true;
    }
    // The click waits until the loop is done, because it sets the pressed or normal state of every
    // tab that exists.
    if (made) {
        // A new window starts on the world channel.
        click(0);
    }
}

void ChatMainPanel::refreshView() {
    initCoverBtns();
    if (_redPoint != nullptr) {
        _redPoint->setZOrder(kRedPointZOrder);
    }
    // Read after initCoverBtns, which may just have moved the store to the world channel; in that
    // case the world tab is clicked a second time, with the same result.
    switch (ChatManager::instance()->getCurrentChatType()) {
        case ChatManager::Private:
            click(kPrivateTab);
            break;
        case ChatManager::Extra:
            click(1);
            break;
        case ChatManager::World:
            click(0);
            break;
        default:
            break;
    }
    setEventLockMode(EVENT_LOCK_ALL);
}

// An index outside 0 to 2 gives null, as does a tab not built yet.
CoverBtn* ChatMainPanel::getTabButton(int index) const {
    return index >= 0 && index < kTabCount ? _tabs[index] : nullptr;
}

// Selects a tab and redraws everything that depends on the channel. An index out of range leaves
// the channel as it is, redraws, and shows all tabs unpressed.
void ChatMainPanel::click(int index) {
    ChatManager* chat = ChatManager::instance();
    if (index >= 0 && index < kTabCount) {
        // The channel changes before anything is drawn, since the input layer, the partner's
        // labels and the list are all chosen by it.
        chat->setCurrentChatType(kTabChannel[index]);
        if (kTabChannel[index] == ChatManager::Private) {
            // The bubbles' red points follow the flag's signal.
            chat->setHasUnreadPM(false);
        }
    }
    updateBaseInfo();
    refreshTableView();
    for (int i = 0; i < kTabCount; ++i) {
        if (_tabs[i] == nullptr) {
            continue;
        }
        if (i == index) {
            _tabs[i]->setPressState();
        } else {
            _tabs[i]->setNormalState();
        }
    }
    updateRedPoint();
}

void ChatMainPanel::changeChannel(engine::Ref* sender, unsigned) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    ChatManager* chat = ChatManager::instance();
    // The button's tag picks the channel, counted from 1. A sender that is not a node counts as 0:
    // the channel stays and the window is merely redrawn.
    switch (button != nullptr ? button->getTag() : 0) {
        case 1:
            chat->setCurrentChatType(ChatManager::World);
            break;
        case 2:
            chat->setCurrentChatType(ChatManager::Extra);
            break;
        case 3:
            chat->setCurrentChatType(ChatManager::Private);
            chat->setHasUnreadPM(false);
            break;
        default:
            break;
    }
    updateBaseInfo();
    refreshTableView();
}

void ChatMainPanel::updateRedPoint() {
    setShown(_redPoint, ChatManager::instance()->getHasUnreadPM());
}

void ChatMainPanel::updateBaseInfo() {
    // The old box loses its delegate before it leaves the tree, so its removal cannot call back
    // into this window while the new one is being made.
    if (_editBox != nullptr) {
        _editBox->setDelegate(nullptr);
        if (_editBox->getParent() != nullptr) {
            _editBox->removeFromParentAndCleanup(true);
        }
        ui::releaseRetained(_editBox);
    }
    ChatManager* chat = ChatManager::instance();
    const bool privateChannel = chat->getCurrentChatType() == ChatManager::Private;
    setShown(_inputLayer1, !privateChannel);
    setShown(_inputLayer2, privateChannel);
    // The two layers take turns: the private channel uses inputLayer2, the others inputLayer1.
    // Without the layer the window has no box, and sendMsg then treats the text as empty.
    engine::Layer* host = privateChannel ? _inputLayer2 : _inputLayer1;
    if (host != nullptr) {
        const engine::Size hostSize = host->getContentSize();
        MyEditBox* box = MyEditBox::create(engine::Size(hostSize.width, hostSize.height - kBoxMargin),
                                           engine::Scale9Sprite::create("images/empty.png"));
        if (box != nullptr) {
            // The box hangs from its top left corner. On a layer 60 high it is 40 high and starts
            // 10 below the layer's position, which leaves 10 below it if that position is the
            // layer's top.
            box->setPosition(engine::Vec2(host->getPosition().x, host->getPosition().y - kBoxMargin / 2.0f));
            box->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
            box->setFontColor(kIdleColour);
            box->setFont("HYb9gj.ttf", kFontSize);
            box->setText(kPlaceholder);
            box->setReturnType(engine::EditBox::ReturnType::GO);
            box->setDelegate(this);
            addChild(box);
            ui::setRetained(_editBox, box);
        }
    }
    // The private channel shows either the partner's name or the "no partner" label; a talker id
    // of 0 means that nobody is chosen.
    if (privateChannel) {
        const bool partner = chat->getTalkerId() != 0;
        if (_talker != nullptr) {
            _talker->setString(chat->getTalkerName());
        }
        setShown(_talker, partner);
        setShown(_noTalker, !partner);
    } else {
        setShown(_talker, false);
        setShown(_noTalker, false);
    }
}

void ChatMainPanel::editBoxEditingDidBegin(engine::EditBox* box) {
    const std::string text = trimEnd(box->getText());
    // The placeholder is ordinary text in the box, so it has to be taken out by hand when typing
    // starts. Text the player typed earlier stays.
    if (text.empty() || text == kPlaceholder) {
        box->setText("");
    }
    box->setFontColor(kTypingColour);
}

void ChatMainPanel::clickSend(engine::Ref*, unsigned) {
    sendMsg();
}

// Each check that fails reports its reason and returns before anything is sent or counted, so a
// refused line does not use up the send rate.
void ChatMainPanel::sendMsg() {
    ChatManager* chat = ChatManager::instance();
    const int channel = chat->getCurrentChatType();
    // Only the guild channel needs a guild; a union id of 0 means that the player has none.
    if (channel == ChatManager::Guild && getLegionData()->getLegionInfo().union_id() == 0) {
        notifymanager::instance()->showmsg("您还不属于任何军团噢！", notifymanager::Notify2, 0.0f);
        return;
    }
    const std::string typed = _editBox != nullptr ? _editBox->getText() : std::string();
    // Trimmed before filtering and tested after it, so a text that the filter empties is refused
    // like one never typed. The placeholder is refused as well, since an untouched box returns it.
    const std::string text = SceneMainCharacter::instance()->AfilterString(trimEnd(typed));
    if (text.empty() || text == kPlaceholder) {
        errorCode(kEmptyTextError);
        if (_editBox != nullptr) {
            _editBox->setText("");
        }
        return;
    }
    // One reading of the clock serves the rate check, the time in the sent line and the recorded
    // send, so the three agree.
    const int now = static_cast<int>(GameTime::getSystemTime());
    if (chat->sendMsgTooFast(now)) {
        errorCode(kTooFastError);
        return;
    }
    if (channel == ChatManager::Private && chat->getTalkerId() == 0) {
        errorCode(kNoPartnerError);
        return;
    }
    // The cut keeps whole characters. Fifty characters of valid UTF-8 take at most 200 bytes,
    // which fits the 256-byte content field that ChatLine reads.
    const std::vector<uint8_t> line = Cmd::stChannelChatUserCmd::build(
        static_cast<uint32_t>(channel), chat->getTalkerId(), static_cast<uint32_t>(now),
        chat->getTalkerName(), ChatManager::cutTooLongStr(text, kMaxCharacters));
    CmdHandler::instance()->sendcmd(line.data(), static_cast<int>(line.size()));
    // Recorded only for a line that was really sent; sendMsgTooFast counts these times.
    chat->addSendMsgTime(now);
}

void ChatMainPanel::refreshTableView() {
    // The table takes the layer's size and place but becomes its sibling. If the layer is missing
    // or has no parent yet, nothing is made and the next refresh tries again.
    if (_tableView == nullptr && _adjustLayer != nullptr && _adjustLayer->getParent() != nullptr) {
        engine::TableView* table = engine::TableView::create(this, _adjustLayer->getContentSize());
        if (table != nullptr) {
            ui::setRetained(_tableView, table);
            table->setDirection(engine::ScrollView::VERTICAL);
            table->setVerticalFillOrder(engine::TableView::TOP_DOWN);
            table->setPosition(_adjustLayer->getPosition());
            table->setTableDelegate(this);
            _adjustLayer->getParent()->addChild(table);
        }
    }
    if (_tableView != nullptr) {
        // The offset is set after the reload, when the content has its new height. It is 0 for a
        // full list; rows that total 100 less than the list's height give 100, which lifts them to
        // the top.
        _tableView->reloadData();
        // The newest lines sit at the bottom; a short list starts at the top.
        _tableView->setContentOffset(
            engine::Vec2(0.0f, static_cast<float>(ChatManager::instance()->getOffsetY())), false);
    }
}

engine::Size ChatMainPanel::tableCellSizeForIndex(engine::TableView*, unsigned idx) {
    const std::pair<int, int> size = ChatManager::instance()->getCellSizeByIndex(static_cast<int>(idx));
    return engine::Size(static_cast<float>(size.first), static_cast<float>(size.second));
}

// Answers with the first row's size. On an empty channel the store returns a blank line for index
// 0, so there is still a size to give.
engine::Size ChatMainPanel::cellSizeForTable(engine::TableView* table) {
    return tableCellSizeForIndex(table, 0);
}

unsigned ChatMainPanel::numberOfCellsInTableView(engine::TableView*) {
    const int n = ChatManager::instance()->getMsgNumByType();
    return n > 0 ? static_cast<unsigned>(n) : 0u;
}

engine::TableViewCell* ChatMainPanel::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    // A cell that scrolled out is used again with its ChatCell still inside; a new pair is made
    // only when none is free.
    engine::TableViewCell* cell = table->dequeueCell();
    if (cell == nullptr) {
        cell = engine::TableViewCell::create();
        if (ChatCell* row = ZovGuiManager::createPanelOnly<ChatCell>()) {
            // The tag is how a reused cell finds its row below. If the row could not be made, the
            // cell is returned empty.
            row->setTag(kRowTag);
            cell->addChild(row);
        }
    }
    if (auto* row = dynamic_cast<ChatCell*>(cell->getChildByTag(kRowTag))) {
        // The index must be set first: updateBaseInfo loads the line by it, and the row count
        // below is measured on the line just loaded.
        row->setIndex(static_cast<int>(idx));
        row->updateBaseInfo();
        const int rows = ChatManager::getRowNum(row->getLine().content);
        // The height comes from the same formula as in getCellSizeByIndex, so the row's origin
        // lands on the cell's top edge.
        row->setPosition(engine::Vec2(0.0f, static_cast<float>(ChatManager::cellHeightForRows(rows))));
    }
    return cell;
}

void ChatMainPanel::clickClose(engine::Ref*, unsigned) {
    // Nothing may follow this call: it can drop the last reference to the window.
    removeFromParentAndCleanup(true);
}

bool ChatMainPanel::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                              engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler ChatMainPanel::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                    const std::string& selectorName) {
    if (target == this) {
        if (selectorName == "changeChannel") {
            return engine::controlHandler(this, &ChatMainPanel::changeChannel);
        }
        if (selectorName == "clickClose") {
            return engine::controlHandler(this, &ChatMainPanel::clickClose);
        }
        if (selectorName == "clickSend") {
            return engine::controlHandler(this, &ChatMainPanel::clickSend);
        }
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}
