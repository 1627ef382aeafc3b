/*
 * Fills the treasure hunt's layouts and turns button presses into messages and store calls.
 * Loading a layout hands its named nodes and button selectors to the panel; onCreate then builds
 * nested panels over placeholder nodes and retains them until the destructor releases them. Panels
 * that follow the store connect to its signals in onEnter, redraw at once to catch up, and
 * disconnect in onExit, so the callbacks that capture this stay tied to the time on screen.
 * Buttons are told apart by their tag, which the callbacks pass to press or choose. Place tags
 * start at 1, store and cell indices at 0.
 */
#include "XunBaoPanels.h"

#include <cstdio>

#include "ActivityDrawing.h"
#include "CmdHandler.h"
#include "GuiManager.h"
#include "HeroHeader.h"
#include "LabelDrawing.h"
#include "Package.h"
#include "SceneMainCharacter.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "XunBaoManager.h"
#include "ZovGuiManager.h"
#include "engine/labels/LabelTTF.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/LayerColor.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/UiHandlers.h"
#include "gamedata.h"
#include "itemlistquality.pb.h"
#include "massive.pb.h"
#include "notifymanager.h"
#include "searching_main.pb.h"
#include "searching_settings.pb.h"
#include "searching_txt.pb.h"

namespace {

using activity::tagOf;

// A panel of its own layout, not registered, placed where `place` is, which
// is then hidden.
template <class T>
T* buildAt(engine::Node* parent, engine::Node* place) {
    // May be null; callers keep the result in a field that the other methods test before use.
    T* panel = ZovGuiManager::createPanelOnly<T>();
    // Without a parent the panel is returned unattached, and in both cases the placeholder stays
    // visible.
    if (panel == nullptr || parent == nullptr) {
        return panel;
    }
    if (place != nullptr) {
        // The position is copied as it stands, so the panel lines up only if parent shares the
        // coordinate space of the placeholder's own parent.
        panel->setPosition(place->getPosition());
        place->setVisible(false);
    }
    parent->addChild(panel);
    return panel;
}

HeroHeader* iconAt(engine::Node* parent, engine::Node* place) {
    return buildAt<HeroHeader>(parent, place);
}

// Item 0 means no reward and hides the icon. Otherwise the amount grows with the player's level:
// count 10 with perLevel 2 at level 30 gives 10 + 30 * 2 = 70.
void loadReward(HeroHeader* icon, unsigned int item, unsigned int count, unsigned int perLevel,
                uint32_t level) {
    if (icon == nullptr) {
        return;
    }
    icon->setVisible(item != 0);
    if (item != 0) {
        icon->loadDaoJuWithId(item, static_cast<int>(count + level * perLevel), false);
    }
}

}  // namespace

// --- XunBaoCell --------------------------------------------------------------

XunBaoCell::XunBaoCell()
    : _members{"XunBaoCell.cpp",
               {
                   ZOV_MEMBER("m_pTitleLabel", _titleLabel),
                   ZOV_MEMBER("m_pTimeLabel", _timeLabel),
                   ZOV_MEMBER("m_pRewardLayer1", _rewardLayer1),
                   ZOV_MEMBER("m_pRewardLayer2", _rewardLayer2),
                   ZOV_MEMBER("m_pXunBaoSp", _xunBaoSp),
                   ZOV_MEMBER("m_pChooseLayer", _chooseLayer),
                   ZOV_MEMBER("m_pCellFrame", _cellFrame),
               }} {}

// Balances the setRetained calls of onCreate; an icon that could not be built is null in the
// array.
XunBaoCell::~XunBaoCell() {
    for (HeroHeader*& icon : _icons) {
        ui::releaseRetained(icon);
    }
}

// Takes only nodes meant for this panel whose names are in the _members table; everything else
// goes to the base class. The names in the table must match those in the layout, or the field
// stays null.
bool XunBaoCell::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                           engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

// The reward layers are already bound when this runs, because they give the icons their positions.
// The highlight starts hidden until the main panel chooses a place.
void XunBaoCell::onCreate() {
    CCBIPanel::onCreate();
    ui::setRetained(_icons[0], iconAt(this, _rewardLayer1));
    ui::setRetained(_icons[1], iconAt(this, _rewardLayer2));
    ui::setShown(_chooseLayer, false);
}

void XunBaoCell::setBtnChoosed(bool chosen) {
    ui::setShown(_chooseLayer, chosen);
    if (_cellFrame != nullptr) {
        const char* name = chosen ? "xunbao_xuanzhongdi.png" : "xunbao_tiao.png";
        // By name: the frame not shown may have been purged when a panel closed.
        if (engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->spriteFrameByName(name)) {
            _cellFrame->setSpriteFrame(frame);
        }
    }
}

// Called by XunBaoMain after setCellIndex. When no index has been set, or the store has no search
// for it, the cell returns early and keeps what it showed before.
void XunBaoCell::refreshView() {
    if (_cellIndex == -1) {
        return;
    }
    // The store gives the id of the search offered at this position, which is also the key of its
    // row in the searching_main table; 0 stands for no offer.
    const int id = XunBaoManager::instance()->getSearchDataByIndex(_cellIndex);
    if (id == 0) {
        return;
    }
    const pb::searching_main_main& row = tbx::searching_main(static_cast<unsigned int>(id));
    ui::setText(_titleLabel, row.place());
    // A colour of fewer than three parts leaves the title's colour.
    ui::setQualityColours(_titleLabel, tbx::itemlistquality(row.level()).txtcolour(), std::string());
    ui::setText(_timeLabel, row.timetxt());
    ui::showFrame(_xunBaoSp, row.art());
    // Without a main character the level counts as 0, so the icons show the base amounts alone.
    const uint32_t level = SceneMainCharacter::exists() ? SceneMainCharacter::instance()->getUserLevel() : 0;
    loadReward(_icons[0], row.reward1(), row.reward1num(), row.reward1levelnum(), level);
    loadReward(_icons[1], row.reward2(), row.reward2num(), row.reward2levelnum(), level);
}

// --- XunBaoMain --------------------------------------------------------------

XunBaoMain::XunBaoMain()
    : _members{"XunBaoMain.cpp",
               {
                   ZOV_MEMBER("m_pAdjustLayers1", _adjustLayers[0]),
                   ZOV_MEMBER("m_pAdjustLayers2", _adjustLayers[1]),
                   ZOV_MEMBER("m_pAdjustLayers3", _adjustLayers[2]),
                   ZOV_MEMBER("m_pAdjustLayers4", _adjustLayers[3]),
                   ZOV_MEMBER("m_pAdjustLayer", _adjustLayer),
                   ZOV_MEMBER("m_pChooseBtns1", _chooseBtns[0]),
                   ZOV_MEMBER("m_pChooseBtns2", _chooseBtns[1]),
                   ZOV_MEMBER("m_pChooseBtns3", _chooseBtns[2]),
                   ZOV_MEMBER("m_pChooseBtns4", _chooseBtns[3]),
                   ZOV_MEMBER("m_pXunBaoLayer", _xunBaoLayer),
               }} {}

// The cells and the notice are also children of the layout, but the references taken in onCreate
// are this panel's own and must be given back here.
XunBaoMain::~XunBaoMain() {
    for (XunBaoCell*& cell : _cells) {
        ui::releaseRetained(cell);
    }
    ui::releaseRetained(_notice);
}

bool XunBaoMain::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                           engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

// Ties the layout's two selector names to methods: one for the panel's action buttons, one for the
// place buttons. Both read the sender's tag, so the same tag number means different things in
// each.
engine::ControlHandler XunBaoMain::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                 const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &XunBaoMain::buttonCallback);
    }
    if (target == this && selectorName == "chooseCallback") {
        return engine::controlHandler(this, &XunBaoMain::chooseCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void XunBaoMain::onCreate() {
    CCBIPanel::onCreate();
    for (int i = 0; i < kPlaces; ++i) {
        const auto at = static_cast<size_t>(i);
        // The cell takes the spot of its placeholder, so the place with tag 1 is cell 0, and so
        // on. A cell that fails to build leaves null, which the loops below skip.
        ui::setRetained(_cells[at], buildAt<XunBaoCell>(_xunBaoLayer, _adjustLayers[at]));
        if (_chooseBtns[at] != nullptr) {
            // Cells are added with the default order, so a choose button that shares their parent
            // has to be raised to stay above its cell.
            _chooseBtns[at]->setZOrder(2);
        }
    }
    ui::setRetained(_notice, buildAt<XunBaoNotice>(this, _adjustLayer));
    // The answer is not awaited: the cells fill when searchDataChanged reaches refreshView.
    CmdHandler::instance()->send_protomsg(massive::ReqSearchData());
    // Must come after the loop, since it highlights a cell that the loop has built.
    choose(1);
}

void XunBaoMain::onEnter() {
    CCBIPanel::onEnter();
    // Connected before the refresh below, so a change is either already in the store when the
    // panel draws or is signalled afterwards.
    _data = XunBaoManager::signals().searchDataChanged.connect([this] { refreshView(); });
    refreshView();
}

void XunBaoMain::onExit() {
    // The callback holds a bare this, so it must be cut before the panel can be destroyed.
    _data.disconnect();
    CCBIPanel::onExit();
}

// Gives each cell its index again before redrawing, because the cell looks up its search by that
// index. The highlight is left alone, so the choice survives new data.
void XunBaoMain::refreshView() {
    for (int i = 0; i < kPlaces; ++i) {
        if (XunBaoCell* cell = _cells[static_cast<size_t>(i)]) {
            cell->setCellIndex(i);
            cell->refreshView();
        }
    }
}

// Clears every highlight first, so at most one cell is lit. A tag outside 1 to kPlaces is still
// stored in _chosen but lights nothing.
void XunBaoMain::choose(int tag) {
    _chosen = tag;
    for (XunBaoCell* cell : _cells) {
        if (cell != nullptr) {
            cell->setBtnChoosed(false);
        }
    }
    if (tag >= 1 && tag <= kPlaces && _cells[static_cast<size_t>(tag - 1)] != nullptr) {
        _cells[static_cast<size_t>(tag - 1)]->setBtnChoosed(true);
    }
}

void XunBaoMain::press(int tag) {
    switch (tag) {
        case 1:
            // Removal can drop the last reference to the panel, so nothing may touch its members
            // after this.
            removeFromParentAndCleanup(true);
            break;
        case 2:
            activity::showOnTop(ZovGuiManager::createPanelOnly<XunBaoReflash>());
            break;
        case 3: {
            // A place the server did not offer starts nothing.
            const int id = _chosen > 0 ? XunBaoManager::instance()->getSearchDataByIndex(_chosen - 1) : 0;
            // Tag 3 as the chosen place, for example, reads index 2 of the store. Only a nonzero
            // id sends the request and raises the loading panel, so an empty place does not leave
            // the player waiting.
            if (id != 0) {
                massive::StartSearch start;
                start.set_id(static_cast<uint32_t>(id));
                CmdHandler::instance()->send_protomsg(start);
                GuiManager::instance()->addLoadingPanel(false);
            }
            break;
        }
        default:
            break;
    }
}

void XunBaoMain::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    press(tagOf(sender));
}

void XunBaoMain::chooseCallback(engine::Ref* sender, unsigned /*event*/) {
    choose(tagOf(sender));
}

// --- XunBaoDoingCell -----------------------------------------------------------

XunBaoDoingCell::XunBaoDoingCell()
    : _members{"XunBaoDoingCell.cpp", {ZOV_MEMBER("m_pXunBaoStr", _xunBaoStr)}} {}

bool XunBaoDoingCell::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

// An index outside the log, including the initial -1, leaves the row's text as it was. The store
// holds text ids, not strings; each id is looked up in the searching_txt table.
void XunBaoDoingCell::refreshView() {
    const std::vector<int> lines = XunBaoManager::instance()->getSearchStrData();
    if (_index < 0 || static_cast<size_t>(_index) >= lines.size()) {
        return;
    }
    ui::setText(_xunBaoStr,
                tbx::searching_txt(static_cast<unsigned int>(lines[static_cast<size_t>(_index)])).txt());
}

// --- XunBaoDoing ---------------------------------------------------------------

XunBaoDoing::XunBaoDoing()
    : _members{"XunBaoDoing.cpp",
               {
                   ZOV_MEMBER("m_pAdjustLayer", _adjustLayer),
                   ZOV_MEMBER("m_pTableLayer", _tableLayer),
                   ZOV_MEMBER("m_pTimeLabel", _timeLabel),
               }} {}

// The table was created with this panel as its data source and delegate, so it must not be used by
// others beyond the panel's life.
XunBaoDoing::~XunBaoDoing() {
    ui::releaseRetained(_notice);
    ui::releaseRetained(_table);
}

bool XunBaoDoing::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                            engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler XunBaoDoing::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                  const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &XunBaoDoing::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void XunBaoDoing::onCreate() {
    CCBIPanel::onCreate();
    ui::setRetained(_notice, buildAt<XunBaoNotice>(this, _adjustLayer));
    // A layout without the table layer still gets a table, but of zero size.
    const engine::Size size = _tableLayer != nullptr ? _tableLayer->getContentSize() : engine::Size();
    engine::TableView* table = engine::TableView::create(this, size);
    if (table == nullptr) {
        // _table stays null in this case, and refreshView returns early; the clock and the notice
        // work without it.
        return;
    }
    table->setTableDelegate(this);
    table->setDirection(engine::ScrollView::VERTICAL);
    // Puts index 0 at the top, so the log reads downwards in the store's order.
    table->setVerticalFillOrder(engine::TableView::TOP_DOWN);
    if (_tableLayer != nullptr) {
        table->setPosition(_tableLayer->getPosition());
    }
    addChild(table);
    ui::setRetained(_table, table);
}

void XunBaoDoing::onEnter() {
    CCBIPanel::onEnter();
    _text = XunBaoManager::signals().searchTextChanged.connect([this] { refreshView(); });
    // The search is over: the store asks for the new state, this panel goes.
    _ended = XunBaoManager::signals().searchEnded.connect([this] { removeFromParent(); });
    // Called once directly, since the schedule below fires only after its first second and the
    // label would show the layout's text until then.
    showTime();
    schedule(&XunBaoDoing::showTime, 1.0f);
    refreshView();
}

void XunBaoDoing::onExit() {
    // Undoes the schedule of onEnter, so the clock is not read while the panel is off screen and
    // is not scheduled twice on return.
    unschedule(&XunBaoDoing::showTime);
    _text.disconnect();
    _ended.disconnect();
    CCBIPanel::onExit();
}

// 3725 seconds give 01:02:05, and 360000 give 100:00:00, as two digits are only the minimum. Even
// the largest int needs just twelve characters, well within the buffer.
std::string XunBaoDoing::clockText(int seconds) {
    char text[32];
    std::snprintf(text, sizeof(text), "%02d:%02d:%02d", seconds / 3600, seconds % 3600 / 60, seconds % 60);
    return text;
}

// Reads the remaining time from the store on each tick instead of counting down here, so a late or
// lost tick causes no drift.
void XunBaoDoing::showTime(float /*dt*/) {
    ui::setText(_timeLabel, clockText(XunBaoManager::instance()->getSearchColdDown()));
}

void XunBaoDoing::refreshView() {
    if (_table == nullptr) {
        return;
    }
    _table->reloadData();
    // Done after the reload, which lays the rows out anew. Offset zero lines up the bottom of the
    // content with the bottom of the view, where the newest index sits; five lines or fewer keep
    // the position the reload gave them.
    if (XunBaoManager::instance()->getSearchStrData().size() >= kScrollFrom) {
        _table->setContentOffset(engine::Vec2(0.0f, 0.0f), false);
    }
}

void XunBaoDoing::press(int tag) {
    if (tag == 1) {
        // Only the window goes: the store is not told, so closing is not giving up.
        removeFromParentAndCleanup(true);
    } else if (tag == 2) {
        XunBaoGiveUp* popup = ZovGuiManager::createPanelOnly<XunBaoGiveUp>();
        if (popup != nullptr) {
            // Set before the popup is shown; the popup retains this panel, which therefore
            // outlives it.
            popup->setClosePanel(this);
            activity::showOnTop(popup);
        }
    }
}

void XunBaoDoing::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    press(tagOf(sender));
}

engine::Size XunBaoDoing::cellSizeForTable(engine::TableView* /*table*/) {
    return engine::Size(kRowWidth, kRowHeight);
}

// Must agree with what XunBaoDoingCell reads: both take the same list from the store, so each idx
// the table asks for after a reload has a line.
unsigned XunBaoDoing::numberOfCellsInTableView(engine::TableView* /*table*/) {
    return static_cast<unsigned>(XunBaoManager::instance()->getSearchStrData().size());
}

// Reuses cells that scrolled out of view. A new cell gets its row panel once, marked with kRowTag;
// a reused one already carries it, so no second row is stacked on the first.
engine::TableViewCell* XunBaoDoing::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    engine::TableViewCell* cell = table->dequeueCell();
    if (cell == nullptr) {
        cell = engine::TableViewCell::create();
        if (XunBaoDoingCell* row = ZovGuiManager::createPanelOnly<XunBaoDoingCell>()) {
            row->setTag(kRowTag);
            cell->addChild(row);
        }
    }
    // Null when the row panel could not be created; the cell is then returned empty.
    if (auto* row = dynamic_cast<XunBaoDoingCell*>(cell->getChildByTag(kRowTag))) {
        // A reused row still holds its former index and text, so the index must be set before the
        // refresh.
        row->setIndex(static_cast<int>(idx));
        row->refreshView();
        row->setContentSize(engine::Size());
    }
    return cell;
}

// --- XunBaoGiveUp --------------------------------------------------------------

XunBaoGiveUp::~XunBaoGiveUp() {
    ui::releaseRetained(_closePanel);
}

engine::ControlHandler XunBaoGiveUp::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                   const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &XunBaoGiveUp::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

// Retaining keeps the panel alive while the popup refers to it; the destructor gives the reference
// back.
void XunBaoGiveUp::setClosePanel(Panel* panel) {
    ui::setRetained(_closePanel, panel);
}

void XunBaoGiveUp::press(int tag) {
    if (tag == 2) {
        // The store is told before the popup is removed, because removal may destroy this object.
        XunBaoManager::instance()->giveUpSearch();
    }
    if (tag == 1 || tag == 2) {
        removeFromParentAndCleanup(true);
    }
}

void XunBaoGiveUp::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    press(tagOf(sender));
}

// --- XunBaoNotice ----------------------------------------------------------------

XunBaoNotice::XunBaoNotice()
    : _members{"XunBaoNotice.cpp",
               {
                   ZOV_MEMBER("m_pNameLabels1", _names[0]),
                   ZOV_MEMBER("m_pNameLabels2", _names[1]),
                   ZOV_MEMBER("m_pPlaceLabels1", _places[0]),
                   ZOV_MEMBER("m_pPlaceLabels2", _places[1]),
                   ZOV_MEMBER("m_pItemLabels1", _items[0]),
                   ZOV_MEMBER("m_pItemLabels2", _items[1]),
               }} {}

bool XunBaoNotice::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                             engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

// Connects to no signal: the lines are read from the store each time the board enters the screen.
void XunBaoNotice::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
}

// The order of steps matters: a label's width is known only once its text is set, so each text is
// set before the next label is placed. With the name at x 100 and 60 wide, the place goes to 175;
// if that is 80 wide, the item goes to 270. Only x changes, y stays as laid out.
void XunBaoNotice::refreshView() {
    const XunBaoManager* hunt = XunBaoManager::instance();
    for (int line = 0; line < 2; ++line) {
        const auto at = static_cast<size_t>(line);
        ui::setText(_names[at], hunt->getNoticeName(line));
        // Each text follows the one before it, 15 apart, as wide as it now is.
        if (_places[at] != nullptr && _names[at] != nullptr) {
            _places[at]->setPosition(_names[at]->getPosition().x + _names[at]->getContentSize().width + 15,
                                     _places[at]->getPosition().y);
        }
        ui::setText(_places[at], hunt->getNoticePlace(line));
        if (_items[at] != nullptr && _places[at] != nullptr) {
            _items[at]->setPosition(_places[at]->getPosition().x + _places[at]->getContentSize().width + 15,
                                    _items[at]->getPosition().y);
        }
        ui::setText(_items[at], hunt->getNoticeItem(line));
    }
}

// --- XunBaoReflash ----------------------------------------------------------------

XunBaoReflash::XunBaoReflash()
    : _members{"XunBaoReflash.cpp", {ZOV_MEMBER("m_pOwnCardLabel", _ownCardLabel)}} {}

bool XunBaoReflash::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                              engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler XunBaoReflash::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                    const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &XunBaoReflash::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

// Takes the event lock on entering, and onExit gives it back; the two calls must stay paired,
// whichever way the popup closes.
void XunBaoReflash::onEnter() {
    CCBIPanel::onEnter();
    alleventlock();
    refreshView();
}

void XunBaoReflash::onExit() {
    alleventunlock();
    CCBIPanel::onExit();
}

uint32_t XunBaoReflash::mapCount() {
    // The map's item id is not fixed in code: it comes from row kMapSettingRow of the
    // searching_settings table, and the bag is then asked how many of that item it holds.
    const unsigned int map = tbx::searching_settings(kMapSettingRow).set_value();
    return Package::instance()->checkItemNum(map);
}

void XunBaoReflash::refreshView() {
    char text[16];
    std::snprintf(text, sizeof(text), "%d", static_cast<int>(mapCount()));
    ui::setText(_ownCardLabel, text);
}

// Checks the maps first and the session's lock second, so a player without maps gets the message
// even while a refresh is pending. The count is read again here, not taken from the label, which
// dates from when the popup opened.
void XunBaoReflash::press(int tag) {
    if (tag == 1) {
        removeFromParentAndCleanup(true);
        return;
    }
    if (tag != 2) {
        return;
    }
    if (mapCount() < 1) {
        notifymanager::instance()->showmsg("主公您的藏宝图个数不足", notifymanager::Notify2, 0.0f);
        removeFromParentAndCleanup(true);
        return;
    }
    // The lock is the session's: a second popup before the answer sends nothing.
    gamedata* session = gamedata::instance();
    if (session->getRefreshXunLock()) {
        // The popup stays open here, unlike in the other outcomes.
        return;
    }
    CmdHandler::instance()->send_protomsg(massive::RefreshSearch());
    GuiManager::instance()->addLoadingPanel(true);
    // Set as soon as the request is out and before the popup goes. It lives in the session because
    // this popup is gone by the time the answer comes.
    session->setRefreshXunLock(true);
    removeFromParentAndCleanup(true);
}

void XunBaoReflash::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    press(tagOf(sender));
}

// --- XunBaoRewardGet ----------------------------------------------------------------

XunBaoRewardGet::XunBaoRewardGet()
    : _members{"XunBaoRewardGet.cpp",
               {
                   ZOV_MEMBER("m_pRewarSp1", _places[0]),
                   ZOV_MEMBER("m_pRewarSp2", _places[1]),
                   ZOV_MEMBER("m_pRewarSp3", _places[2]),
                   ZOV_MEMBER("m_pRewarSp4", _places[3]),
                   ZOV_MEMBER("m_pRewarSp5", _places[4]),
                   ZOV_MEMBER("m_pRewarSp6", _places[5]),
                   ZOV_MEMBER("m_pRewarSp7", _places[6]),
                   ZOV_MEMBER("m_pRewarSp8", _places[7]),
                   ZOV_MEMBER("m_pRewarSp9", _places[8]),
                   ZOV_MEMBER("m_pRewarSp10", _places[9]),
                   ZOV_MEMBER("m_pRewarSp11", _places[10]),
                   ZOV_MEMBER("m_pRewarSp12", _places[11]),
                   ZOV_MEMBER("m_pRewarSp13", _places[12]),
                   ZOV_MEMBER("m_pRewarSp14", _places[13]),
                   ZOV_MEMBER("m_pRewarSp15", _places[14]),
               }} {}

XunBaoRewardGet::~XunBaoRewardGet() {
    for (HeroHeader*& icon : _icons) {
        ui::releaseRetained(icon);
    }
}

bool XunBaoRewardGet::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler XunBaoRewardGet::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                      const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &XunBaoRewardGet::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

// Builds all the icons once; refreshView later only shows, hides and reloads them. The array
// positions matter: icon i sits where _places[i] is, so rewards fill the layout in order.
void XunBaoRewardGet::onCreate() {
    CCBIPanel::onCreate();
    for (int i = 0; i < kIcons; ++i) {
        const auto at = static_cast<size_t>(i);
        HeroHeader* icon = ZovGuiManager::createPanelOnly<HeroHeader>();
        if (icon == nullptr) {
            // Leaves null at this position; the reward with the same index is then not drawn, and
            // the others do not move up.
            continue;
        }
        if (engine::Sprite* place = _places[at]) {
            icon->setPosition(place->getPosition());
            // The icon joins the placeholder's own parent, so the copied position is valid there.
            // Without a placeholder the icon is still retained but never attached, so it is not
            // seen.
            if (engine::Node* parent = place->getParent()) {
                parent->addChild(icon);
            }
        }
        icon->setButtonLongTouch(true);
        ui::setRetained(_icons[at], icon);
    }
}

void XunBaoRewardGet::onEnter() {
    CCBIPanel::onEnter();
    // A reply that changes the rewards while the popup is open redraws it; onExit cuts the
    // connection again.
    _reward = XunBaoManager::signals().rewardChanged.connect([this] { refreshView(); });
    refreshView();
}

void XunBaoRewardGet::onExit() {
    _reward.disconnect();
    CCBIPanel::onExit();
}

// Hides every icon first, so a shorter list leaves none of the earlier rewards on view. Three
// rewards show icons 0 to 2 and leave twelve hidden; of twenty, the first fifteen are drawn.
void XunBaoRewardGet::refreshView() {
    for (HeroHeader* icon : _icons) {
        ui::setShown(icon, false);
    }
    const std::vector<massive::SearchRewardObj> rewards = XunBaoManager::instance()->getSearchRewardData();
    for (size_t i = 0; i < rewards.size() && i < _icons.size(); ++i) {
        if (HeroHeader* icon = _icons[i]) {
            icon->setVisible(true);
            icon->loadDaoJuWithId(rewards[i].id(), static_cast<int>(rewards[i].num()), false);
            // The id is also handed to the icon itself, apart from the picture and amount loaded
            // above.
            icon->setItemId(rewards[i].id());
        }
    }
}

void XunBaoRewardGet::press(int tag) {
    if (tag == 1) {
        // Sends the request only; the popup neither closes nor clears its icons here.
        CmdHandler::instance()->send_protomsg(massive::GetSearchReward());
    }
}

void XunBaoRewardGet::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    press(tagOf(sender));
}
