/*
 * Lists the gm_code commands and runs the line that is typed or picked from them. Each entry into
 * a scene reads the table into _commands, reloads the list from that map and makes the edit box if
 * there is none yet. Touching a row only copies its text into the box; the return key and the sure
 * button both end in clickSure, which uses "//" to choose between acting in the client and sending
 * to the server. The list and the box point back to the panel until the destructor clears them.
 */
#include "NewGMPanel.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "BattleCalls.h"
#include "CmdHandler.h"
#include "DataPool.h"
#include "GmChatCmd.h"
#include "LuaHandleMsg.h"
#include "NewGMCell.h"
#include "TableCatalogue.h"
#include "ZovGuiManager.h"
#include "engine/core/EngineLog.h"
#include "engine/director/Director.h"
#include "engine/layout/BoxedValue.h"
#include "engine/sprites/Scale9Sprite.h"
#include "gm_code.pb.h"
#include "notifymanager.h"

namespace {

constexpr int kEditBoxZ = 100;

bool contains(const std::string& text, const char* word) {
    return text.find(word) != std::string::npos;
}

// The decimal integer at the start of `text` as "%d" reads it (leading blanks
// and one sign allowed), 0 when there is none; clamped to int, so a long run
// of digits cannot overflow.
int leadingInt(const char* text) {
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    // strtol leaves end at the start when it finds no number, as for "abc".
    if (end == text) {
        return 0;
    }
    // With a 64-bit long, 3000000000 arrives whole and becomes 2147483647 here; with a 32-bit long
    // strtol has already clamped it.
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

// "battleAnger factor=%d" on the whole line: the number after the pattern,
// 0 when the line does not start with it or no number follows.
int angerFactor(const std::string& line) {
    static const std::string prefix = "battleAnger factor=";
    // "battleAnger factor=50" gives 50. clickSure looks for the words anywhere in the line, so one
    // with a leading blank gets this far and gives 0.
    if (line.compare(0, prefix.size(), prefix) != 0) {
        return 0;
    }
    return leadingInt(line.c_str() + prefix.size());
}

// The frame rate of a "//setFPS" line: the number at the start of the text
// after its last "=" (the whole line without one).
int frameRateOf(const std::string& line) {
    // "//setFPS=30" gives 30. "//setFPS 30" has no "=", so reading starts at the slashes and gives
    // 0, which clickSure ignores.
    const size_t equals = line.rfind('=');
    return leadingInt(line.c_str() + (equals == std::string::npos ? 0 : equals + 1));
}

}  // namespace

NewGMPanel::NewGMPanel()
    : _members{"NewGMPanel.cpp",
               {
                   ZOV_MEMBER("adjustLayer", _adjustLayer),
                   ZOV_MEMBER("readPosition", _readPosition),
               }} {
    // It stays on the top UI layer for the run: moving with the layer must
    // not let the registry release it.
    setReleaseOnClose(false);
}

NewGMPanel::~NewGMPanel() {
    // Their parent node may keep both views alive longer than this panel, so their pointers back
    // to it are cleared before the references are dropped.
    if (_tableView != nullptr) {
        _tableView->setDataSource(nullptr);
        _tableView->setTableDelegate(nullptr);
    }
    if (_editBox != nullptr) {
        _editBox->setDelegate(nullptr);
    }
    ui::releaseRetained(_tableView);
    ui::releaseRetained(_editBox);
}

bool NewGMPanel::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                           engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler NewGMPanel::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                 const std::string& selectorName) {
    using Button = void (NewGMPanel::*)(engine::Ref*, unsigned);
    if (target == this && selectorName == "clickClose") {
        // The cast picks the overload with sender and event, which forwards to the one without
        // arguments.
        return engine::controlHandler(this, static_cast<Button>(&NewGMPanel::clickClose));
    }
    if (target == this && selectorName == "clickSure") {
        return engine::controlHandler(this, static_cast<Button>(&NewGMPanel::clickSure));
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void NewGMPanel::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
}

void NewGMPanel::refreshView() {
    initTableData();
    refreshTableView();
    initWritingContent();
}

void NewGMPanel::initTableData() {
    initMapFromTable();
}

void NewGMPanel::initMapFromTable() {
    for (const pb::gm_code_gmCode& row : tbx::gm_code().datas()) {
        // Of two rows with one id the first stays.
        const int32_t key = static_cast<int32_t>(row.id() - 1u);
        // emplace leaves an existing key alone, so reading the table again on a later entry adds
        // nothing twice. The unsigned subtraction turns id 0 into key -1, which sorts first.
        _commands.emplace(key, NewGMCommand(row.name(), row.gmcode()));
    }
}

void NewGMPanel::refreshTableView() {
    if (_tableView == nullptr) {
        engine::Node* parent = _adjustLayer != nullptr ? _adjustLayer->getParent() : nullptr;
        if (parent == nullptr) {
            return;  // a layout without the list's place has no list
        }
        engine::TableView* table = engine::TableView::create(this, _adjustLayer->getContentSize());
        table->setTableDelegate(this);
        // The list goes under the placeholder's own parent, so the position holds without
        // conversion.
        table->setPosition(_adjustLayer->getPosition());
        parent->addChild(table);
        ui::setRetained(_tableView, table);
    }
    _tableView->reloadData();
}

void NewGMPanel::initWritingContent() {
    if (_editBox != nullptr) {
        return;
    }
    engine::EditBox* box =
        engine::EditBox::create(engine::Size(600.0f, 60.0f), engine::Scale9Sprite::create());
    // setFont takes name and size together; passing the box's own name back changes only the size.
    const std::string font = box->getFontName();
    box->setFont(font, 20.0f);
    box->setFontColor(engine::Color3B(0, 0, 0));
    box->setPlaceHolder("GM Console");
    box->setReturnType(engine::EditBox::ReturnType::GO);
    box->setDelegate(this);
    box->setVisible(true);
    engine::Vec2 at(30.0f, 30.0f);
    // A readPosition at (100, 50) puts the box at (130, 80); without one it sits at (30, 30).
    if (_readPosition != nullptr) {
        box->setAnchorPoint(_readPosition->getAnchorPoint());
        at = at + _readPosition->getPosition();
    }
    box->setPosition(at);
    addChild(box, kEditBoxZ);
    ui::setRetained(_editBox, box);
}

void NewGMPanel::clickSure() {
    const std::string line = _editBox != nullptr ? _editBox->getText() : std::string();
    // The slashes count anywhere in the line, not just at its start. Without them the words below
    // are tried in order and the first match wins; everything else, even an empty line, goes to
    // Lua.
    if (!contains(line, "//")) {
        DataPool* pool = DataPool::instance();
        if (contains(line, "autofight")) {
            // A toggle: running the same line again restores the earlier setting.
            pool->setGmAutoFight(!pool->getGmAutoFight());
        } else if (contains(line, "fightspeed3")) {
            pool->setGmSpeed(!pool->getGmSpeed());
        } else if (contains(line, "battleAnger factor")) {
            // Without a game scene the line ends here and does not fall through to Lua.
            if (mainscreen::battleCalls().hasGameScene()) {
                mainscreen::battleCalls().gmAddEnergy(angerFactor(line));
            }
        } else {
            LuaHandleMsg::executeLuaScript(26, LuaHandleMsg::Values{engine::BoxedValue::create(line)});
        }
        return;
    }
    const std::vector<uint8_t> record = Cmd::stGmChatUserCmd::build(line);
    if (line == "//closeInfo") {
        setVisible(false);
        return;
    }
    // Sent before the local effects below, so "//OpenLog" and "//setFPS=30" reach the server too.
    CmdHandler::instance()->sendcmd(record.data(), static_cast<int>(record.size()));
    if (line == "//OpenLog") {
        engine::EngineLog::setEnabled(true);
    } else if (contains(line, "//setFPS") && !contains(line, "crash")) {
        // Only a positive rate: a signed one would set a negative interval.
        const int rate = frameRateOf(line);
        if (rate > 0) {
            engine::Director::getInstance()->setAnimationInterval(1.0 / rate);
        }
    }
    char toast[1024];
    // The name is that of the last touched row, even if the line was edited or typed since, and
    // empty before the first touch. snprintf cuts a long one to the buffer.
    std::snprintf(toast, sizeof toast, "%s 发出去啦", _lastName.c_str());
    notifymanager::instance()->showmsg(toast, notifymanager::Notify2, 0.0f);
}

engine::Size NewGMPanel::cellSizeForTable(engine::TableView*) {
    return engine::Size(kCellWidth, kCellHeight);
}

unsigned NewGMPanel::numberOfCellsInTableView(engine::TableView*) {
    return static_cast<unsigned>(_commands.size());
}

const NewGMCommand* NewGMPanel::commandAtCell(unsigned idx) const {
    // This also keeps the unsigned subtraction below from wrapping, as it would on an empty map.
    if (idx >= _commands.size()) {
        return nullptr;
    }
    auto it = _commands.begin();
    // With three commands, cell 0 advances by 2 to the highest key and cell 2 by 0 to the lowest.
    std::advance(it, static_cast<long>(_commands.size() - 1 - idx));
    return &it->second;
}

engine::TableViewCell* NewGMPanel::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    // A reused cell already carries its row under kCellTag, so a row is made only for a new cell.
    // The texts are set again in both cases, since a reused row still shows its former command.
    engine::TableViewCell* cell = table->dequeueCell();
    if (cell == nullptr) {
        cell = engine::TableViewCell::create();
        if (NewGMCell* row = ZovGuiManager::createPanelOnly<NewGMCell>()) {
            cell->addChild(row, 0, kCellTag);
        }
    }
    auto* row = dynamic_cast<NewGMCell*>(cell->getChildByTag(kCellTag));
    const NewGMCommand* command = commandAtCell(idx);
    if (row != nullptr && command != nullptr) {
        row->setReadTitle(command->getName());
        row->setReadContent(command->getCommand());
        row->updateBaseInfo();
    }
    return cell;
}

void NewGMPanel::tableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
    auto* row = cell != nullptr ? dynamic_cast<NewGMCell*>(cell->getChildByTag(kCellTag)) : nullptr;
    if (row == nullptr) {
        return;
    }
    _lastName = row->getReadTitle();
    if (_editBox != nullptr) {
        _editBox->setText(row->getReadContent());
    }
}

void NewGMPanel::editBoxEditingDidBegin(engine::EditBox* box) {
    // Text from a touched row or an earlier edit stays; only an empty box gets the server prefix,
    // which must be deleted to type a client command.
    if (box != nullptr && box->getText().empty()) {
        box->setText("//");
    }
}

void NewGMPanel::editBoxReturn(engine::EditBox*) {
    clickSure();
}
