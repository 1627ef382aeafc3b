/*
 * Draws the star pages: a category row, two sorted lists, a panel that lights the next star of a
 * hero, and a bonus summary. The data stays in HandBookManager and the static tables, and a redraw
 * looks it up again by hero or star id. Touches flow from a table cell to the page or the lighting
 * panel, which sends a request; the star signal then redraws whatever is on screen. Star ids tie
 * the parts together: hero id times ten plus the star's number from 1 to 3. Tables and child
 * panels are built on first use and kept through retained fields.
 */
#include "CardStarPanels.h"

#include <algorithm>
#include <cstdio>

#include "AnimateActionManager.h"
#include "AnimateNode.h"
#include "CardRows.h"
#include "CardStarPropAddCell.h"
#include "CmdHandler.h"
#include "GameMainUi.h"
#include "GuiManager.h"
#include "HandBookManager.h"
#include "HeroHeader.h"
#include "LabelDrawing.h"
#include "Package.h"
#include "ShowFrame.h"
#include "StringUtil.h"
#include "TableCatalogue.h"
#include "TopUILayerBase.h"
#include "ZovGuiManager.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/UiHandlers.h"
#include "itemlistdata.pb.h"
#include "itemlistquality.pb.h"
#include "jiangxingdata.pb.h"
#include "jiangxingtype.pb.h"
#include "notifymanager.h"
#include "unitdata.pb.h"
#include "unitquality.pb.h"

namespace cardstar {
// Text colours of a star's bonus, used alike by both kinds of list cell and by the lighting panel:
// the first for a lit star, the second for one still dark.
const engine::Color3B kLit(255, 228, 0);
const engine::Color3B kUnlit(181, 181, 181);
}  // namespace cardstar

namespace {

// Stars per hero. The constructors bind three nodes for each star array and the loops index them
// with k - 1, so a higher count needs more slots and more bound names. The count must also stay
// below 10, since a star's number is the last decimal digit of its id.
constexpr int kStars = 3;
// Colours of the owned count in the lighting panel: the first when the count covers the cost, the
// second when it falls short.
const engine::Color3B kEnough(255, 255, 255);
const engine::Color3B kShort(255, 0, 0);

const pb::jiangxingdata_data& starRow(int starId) {
    return card::rowOf(tbx::jiangxingdata(), static_cast<uint32_t>(starId));
}

const pb::unitdata_data& heroRow(int heroId) {
    return card::rowOf(tbx::unitdata(), static_cast<uint32_t>(heroId));
}

void setColour(engine::Node* label, const engine::Color3B& colour) {
    if (label != nullptr) {
        label->setColor(colour);
    }
}

// The own record of a hero when the player has one.
const card::CardStar* recordOf(int heroId) {
    // A linear scan in which the first match wins. The result points into the message held by
    // HandBookManager, so callers use it at once and look it up again on the next redraw instead
    // of storing it.
    for (const card::CardStar& record : HandBookManager::instance()->getCardStarInfo()->card_star()) {
        if (record.card_id() == static_cast<uint32_t>(heroId)) {
            return &record;
        }
    }
    return nullptr;
}

// The leading decimal digits of a text (0 when there are none), held at the
// largest int.
int leadingNumber(const std::string& text) {
    int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            break;
        }
        // Clamping after each digit keeps the 64-bit product far from overflow however long the
        // text is. For example "12x" gives 12, and "99999999999" stops at 2147483647.
        value = std::min<int64_t>(value * 10 + (c - '0'), INT32_MAX);
    }
    return static_cast<int>(value);
}

// A vertical top-down table over a marker layer, added to its parent.
engine::TableView* tableOver(engine::Node* marker, engine::TableViewDataSource* source,
                             engine::TableViewDelegate* delegate, engine::ScrollView::Direction direction,
                             const engine::Vec2& anchor, int z) {
    // The table is placed beside the marker, not inside it, so a marker without a parent is as
    // useless as none. Callers leave their field null in that case and try again on their next
    // redraw.
    if (marker == nullptr || marker->getParent() == nullptr) {
        return nullptr;
    }
    engine::TableView* table = engine::TableView::create(source, marker->getContentSize());
    if (table == nullptr) {
        return nullptr;
    }
    table->setTableDelegate(delegate);
    table->setDirection(direction);
    table->setVerticalFillOrder(engine::TableView::TOP_DOWN);
    // With the anchor honoured, the marker's position means the point named by the anchor: (0, 0)
    // puts the table's lower left corner there, (0.5, 0) the middle of its lower edge.
    table->ignoreAnchorPointForPosition(false);
    table->setAnchorPoint(anchor);
    table->setPosition(marker->getPosition());
    marker->getParent()->addChild(table, z);
    return table;
}

template <class Cell>
Cell* cellPanel(engine::TableView* table, engine::TableViewCell*& cell) {
    // Cells are recycled as the table scrolls. A dequeued cell already carries its panel, with the
    // content of the row it served before, so each caller has to set the index and redraw; only a
    // new cell gets a new panel, tagged so that it can be found again.
    cell = table->dequeueCell();
    if (cell == nullptr) {
        cell = engine::TableViewCell::create();
        if (Cell* panel = ZovGuiManager::createPanelOnly<Cell>()) {
            panel->setTag(cardstar::kCellTag);
            cell->addChild(panel);
        }
    }
    // The result is null when the panel could not be created or is of another type. The cell has
    // been set by then, so a caller can still return it to the table, without content.
    return dynamic_cast<Cell*>(cell->getChildByTag(cardstar::kCellTag));
}

}  // namespace

// --- category button ---------------------------------------------------------------

CardStarBtn::CardStarBtn()
    : _members{"CardStarPanels.cpp", {ZOV_MEMBER("icon", _icon), ZOV_MEMBER("bg", _bg)}} {}

bool CardStarBtn::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                            engine::Node* node) {
    // Names in the binding list are consumed here; the rest fall through to the base class. The
    // target check keeps out names meant for another object.
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

void CardStarBtn::updateBaseInfo() {
    // Buttons count from 0 and the type table from 1, so button 0 draws row 1 and button 4 draws
    // row 5.
    const pb::jiangxingtype_type& row = card::rowOf(tbx::jiangxingtype(), static_cast<uint32_t>(_index + 1));
    ui::showFrame(_icon, row.icon());
    // The highlight follows the index in HandBookManager. While the overview is selected that
    // index is -1, which equals no button's index, so none is highlighted.
    ui::setShown(_bg, HandBookManager::instance()->getCardStarIndex() == _index);
}

// --- hero cell ---------------------------------------------------------------------

CardStarCell::CardStarCell()
    : _members{"CardStarPanels.cpp",
               {ZOV_MEMBER("icon", _icon), ZOV_MEMBER("cardQuality", _cardQuality),
                ZOV_MEMBER("star1", _star[0]), ZOV_MEMBER("star2", _star[1]), ZOV_MEMBER("star3", _star[2]),
                ZOV_MEMBER("blackStar1", _blackStar[0]), ZOV_MEMBER("blackStar2", _blackStar[1]),
                ZOV_MEMBER("blackStar3", _blackStar[2]), ZOV_MEMBER("buff1", _buff[0]),
                ZOV_MEMBER("buff2", _buff[1]), ZOV_MEMBER("buff3", _buff[2]), ZOV_MEMBER("addImg", _addImg),
                ZOV_MEMBER("isNewCard", _isNewCard), ZOV_MEMBER("blackFrame", _blackFrame)}} {}

bool CardStarCell::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                             engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

void CardStarCell::updateBaseInfo() {
    const std::vector<int>& heroes = HandBookManager::instance()->getStarUnitIds();
    // An index outside the list, such as one left from a longer list, falls back to hero 0 instead
    // of reading past the vector.
    const int hero =
        _index >= 0 && static_cast<size_t>(_index) < heroes.size() ? heroes[static_cast<size_t>(_index)] : 0;
    const pb::unitdata_data& row = heroRow(hero);
    ui::showFrame(_icon, row.artres() + ".png");
    ui::showFrame(_cardQuality, card::rowOf(tbx::unitquality(), row.quality()).frame());
    const card::CardStar* record = recordOf(hero);
    if (record == nullptr) {
        return;
    }
    const uint32_t lit = record->card_star();
    // With 2 stars lit, stars 1 and 2 are shown and their bonus texts take the lit colour, while
    // star 3 is hidden and its text is grey. For hero 1001 the three texts come from star rows
    // 10011, 10012 and 10013.
    for (int k = 1; k <= kStars; ++k) {
        ui::setText(_buff[k - 1], starRow(hero * 10 + k).dec());
        ui::setShown(_star[k - 1], static_cast<uint32_t>(k) <= lit);
        setColour(_buff[k - 1], static_cast<uint32_t>(k) <= lit ? cardstar::kLit : cardstar::kUnlit);
    }
    ui::setShown(_isNewCard, record->card_new() == 1);
    // The dark frame and the add sign exclude each other: the frame marks a hero not owned, the
    // sign an owned hero with a star still to light.
    ui::setShown(_blackFrame, record->card_have() == 0);
    ui::setShown(_addImg, record->card_have() != 0 && lit != kStars);
}

// --- star cell ---------------------------------------------------------------------

CardStarSamllCell::CardStarSamllCell()
    : _members{"CardStarPanels.cpp",
               {ZOV_MEMBER("icon", _icon), ZOV_MEMBER("star1", _star[0]), ZOV_MEMBER("star2", _star[1]),
                ZOV_MEMBER("star3", _star[2]), ZOV_MEMBER("buff", _buff), ZOV_MEMBER("addImg", _addImg),
                ZOV_MEMBER("cardQuality", _cardQuality), ZOV_MEMBER("blackFrame", _blackFrame),
                ZOV_MEMBER("arrow1", _arrow[0]), ZOV_MEMBER("arrow2", _arrow[1]),
                ZOV_MEMBER("arrow3", _arrow[2])}} {}

bool CardStarSamllCell::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                  engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

void CardStarSamllCell::updateBaseInfo() {
    const HandBookManager* book = HandBookManager::instance();
    // The selected category counts from 0 and the types from 1, hence the added one. The cell's
    // index points into this list, the same one the table counts its rows from.
    const std::vector<int> stars = book->getCardStarDataByType(book->getCardStarIndex() + 1);
    const int star =
        _index >= 0 && static_cast<size_t>(_index) < stars.size() ? stars[static_cast<size_t>(_index)] : 0;
    const pb::jiangxingdata_data& row = starRow(star);
    const int hero = static_cast<int>(row.unitid());
    // Takes the star's number from its id: 10012 gives 2 here, and 10012 / 10 gives hero 1001
    // below.
    const int k = star % 10;
    const pb::unitdata_data& unit = heroRow(hero);
    ui::showFrame(_cardQuality, card::rowOf(tbx::unitquality(), unit.quality()).frames());
    ui::showFrame(_icon, unit.artres() + "_s.png");
    const card::CardStar* own = recordOf(star / 10);
    // A hero without a record counts as having 0 stars lit. As star numbers start at 1, the
    // comparison below then picks the unlit colour.
    const int litOfStarHero = own != nullptr ? static_cast<int>(own->card_star()) : 0;
    ui::setText(_buff, row.dec());
    setColour(_buff, k <= litOfStarHero ? cardstar::kLit : cardstar::kUnlit);
    // One arrow at most is visible, the one for the star this row stands for; the star images
    // further down show how many the hero has lit in total.
    for (int j = 1; j <= kStars; ++j) {
        ui::setShown(_arrow[j - 1], j == k);
    }
    const card::CardStar* record = recordOf(hero);
    if (record == nullptr) {
        return;
    }
    for (int j = 1; j <= kStars; ++j) {
        ui::setShown(_star[j - 1], static_cast<uint32_t>(j) <= record->card_star());
    }
    ui::setShown(_blackFrame, record->card_have() == 0);
    ui::setShown(_addImg, record->card_have() != 0 && record->card_star() != kStars);
}

// --- the two lists -----------------------------------------------------------------

CardStarList::CardStarList() : _members{"CardStarPanels.cpp", {ZOV_MEMBER("adjustLayer", _adjustLayer)}} {}

CardStarList::~CardStarList() {
    // The table is also a child of the marker's parent. The field holds a separate reference,
    // which ends with the list.
    ui::releaseRetained(_table);
}

bool CardStarList::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                             engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

void CardStarList::updateBaseInfo() {
    // The panel counts as open only while it is running, not merely because it exists. Sorting
    // under an open panel would move the rows behind it at each star push; the reload below still
    // happens, so the rows show new stars in their old places.
    const CardStarTips* tips = ZovGuiManager::getPanel<CardStarTips>();
    if (tips == nullptr || !tips->isRunning()) {
        sort();
    }
    if (_table == nullptr) {
        if (engine::TableView* table = tableOver(_adjustLayer, this, this, engine::ScrollView::VERTICAL,
                                                 engine::Vec2(0.0f, 0.0f), 0)) {
            ui::setRetained(_table, table);
        }
    }
    if (_table != nullptr) {
        ++_reloads;
        _table->reloadData();
    }
}

void CardStarList::tableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* cell) {
    if (cell != nullptr) {
        rowTouched(cell->getIdx());
    }
}

// The order belongs to HandBookManager, not to this list. Row count, cell content and touch
// handling each index into its data, so they agree as long as a sort is followed by a reload, as
// updateBaseInfo does.
void CardStarAdjust::sort() {
    HandBookManager::instance()->sortCardCell();
}

engine::Size CardStarAdjust::cellSizeForTable(engine::TableView* /*table*/) {
    return engine::Size(kRowWidth, kRowHeight);
}

unsigned CardStarAdjust::numberOfCellsInTableView(engine::TableView* /*table*/) {
    return static_cast<unsigned>(HandBookManager::instance()->getStarUnitIds().size());
}

engine::TableViewCell* CardStarAdjust::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    engine::TableViewCell* cell = nullptr;
    if (CardStarCell* hero = cellPanel<CardStarCell>(table, cell)) {
        // The index must be set before the redraw, because the cell finds its hero through it.
        hero->setIndex(static_cast<int>(idx));
        hero->updateBaseInfo();
    }
    return cell;
}

void CardStarAdjust::rowTouched(unsigned idx) {
    const std::vector<int>& heroes = HandBookManager::instance()->getStarUnitIds();
    // The list is fetched anew on a touch, so the index is checked against its present length, not
    // the one at the last reload.
    if (idx >= heroes.size()) {
        return;
    }
    const int hero = heroes[idx];
    // A hero without a record passes both tests and still opens the panel, where clickSure answers
    // with its own message. With a record, a hero not owned gets a notice, and one with all stars
    // lit gets no reaction.
    if (const card::CardStar* record = recordOf(hero)) {
        if (record->card_have() == 0) {
            notifymanager::instance()->showMsgErrorCode(cardstar::kNotOwnedCode, "", notifymanager::Notify2,
                                                        0.0f);
            return;
        }
        if (record->card_star() >= kStars) {
            return;
        }
    }
    CardStarPage::openTips(hero);
}

void CardStarAdjustSmall::sort() {
    HandBookManager::instance()->sortSmallCell();
}

engine::Size CardStarAdjustSmall::cellSizeForTable(engine::TableView* /*table*/) {
    return engine::Size(kRowWidth, kRowHeight);
}

unsigned CardStarAdjustSmall::numberOfCellsInTableView(engine::TableView* /*table*/) {
    // Uses the same type number as the cells and rowTouched. If one of the three used another,
    // rows would be counted from one list and drawn from a different one.
    const HandBookManager* book = HandBookManager::instance();
    return static_cast<unsigned>(book->getCardStarDataByType(book->getCardStarIndex() + 1).size());
}

engine::TableViewCell* CardStarAdjustSmall::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    engine::TableViewCell* cell = nullptr;
    if (CardStarSamllCell* star = cellPanel<CardStarSamllCell>(table, cell)) {
        star->setIndex(static_cast<int>(idx));
        star->updateBaseInfo();
    }
    return cell;
}

void CardStarAdjustSmall::rowTouched(unsigned idx) {
    const HandBookManager* book = HandBookManager::instance();
    const std::vector<int> stars = book->getCardStarDataByType(book->getCardStarIndex() + 1);
    if (idx >= stars.size()) {
        return;
    }
    const int star = stars[idx];
    const card::CardStar* record = recordOf(star / 10);
    // Stricter than the overview: here a missing record is treated like a hero not owned, and the
    // panel does not open.
    if (record == nullptr || record->card_have() == 0) {
        notifymanager::instance()->showMsgErrorCode(cardstar::kNotOwnedCode, "", notifymanager::Notify2,
                                                    0.0f);
        return;
    }
    if (record->card_star() >= kStars) {
        return;
    }
    // Ownership was checked through the star id divided by ten, while the panel is opened for the
    // hero named in the star's table row.
    CardStarPage::openTips(static_cast<int>(starRow(star).unitid()));
}

// --- the page ----------------------------------------------------------------------

CardStarPage::CardStarPage()
    : _members{"CardStarPanels.cpp",
               {ZOV_MEMBER("btnLayer", _btnLayer), ZOV_MEMBER("adjustLayer", _adjustLayer),
                ZOV_MEMBER("allBtn", _allBtn)}} {}

CardStarPage::~CardStarPage() {
    ui::releaseRetained(_table);
    ui::releaseRetained(_overview);
    ui::releaseRetained(_category);
}

bool CardStarPage::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                             engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler CardStarPage::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                   const std::string& selectorName) {
    // These names are the selectors used by the layout. A renamed method is harmless, but a
    // changed string would no longer match and the lookup would go on to the base class.
    if (target == this && selectorName == "clickAll") {
        return engine::controlHandler(this, &CardStarPage::clickAll);
    }
    if (target == this && selectorName == "clickBack") {
        return engine::controlHandler(this, &CardStarPage::clickBack);
    }
    if (target == this && selectorName == "clickAccount") {
        return engine::controlHandler(this, &CardStarPage::clickAccount);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void CardStarPage::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
    // Connected anew at each entry, matching the disconnect at each exit, so a page off screen
    // does not redraw. Nothing is drawn by this method's own code; lists and buttons wait for a
    // call of updateBaseInfo.
    _stars = HandBookManager::signals().cardStarChanged.connect([this] { updateBaseInfo(); });
}

void CardStarPage::onExit() {
    _stars.disconnect();
    const card::ResponseCardStar* own = HandBookManager::instance()->getCardStarInfo();
    const bool marked = std::any_of(own->card_star().begin(), own->card_star().end(),
                                    [](const card::CardStar& record) { return record.card_new() == 1; });
    // The request is sent only when there is a mark to clear, so leaving the page usually costs no
    // message when nothing is new.
    if (marked) {
        card::RequestClearNewCard clear;
        clear.set_id(0);
        CmdHandler::instance()->send_protomsg(clear);
    }
    CCBIPanel::onExit();
}

void CardStarPage::refreshView() {
    if (_allBtn != nullptr && _allBtn->getParent() != nullptr) {
        _allBtn->getParent()->reorderChild(_allBtn, kRowZOrder);
    }
}

void CardStarPage::updateBaseInfo() {
    const engine::Vec2 at = _adjustLayer != nullptr ? _adjustLayer->getPosition() : engine::Vec2(0.0f, 0.0f);
    // Exactly one of the two lists is meant to be visible. The one being shown is refreshed before
    // it appears, and the other is hidden but kept, so switching back needs no new panel.
    if (HandBookManager::instance()->getCardStarIndex() == -1) {
        if (_overview == nullptr) {
            if (CardStarAdjust* list = ZovGuiManager::createPanelOnly<CardStarAdjust>()) {
                ui::setRetained(_overview, list);
                list->setPosition(at);
                addChild(list);
            }
        }
        if (_overview != nullptr) {
            _overview->updateBaseInfo();
            _overview->setVisible(true);
        }
        ui::setShown(_category, false);
    } else {
        if (_category == nullptr) {
            if (CardStarAdjustSmall* list = ZovGuiManager::createPanelOnly<CardStarAdjustSmall>()) {
                ui::setRetained(_category, list);
                list->setPosition(at);
                addChild(list);
            }
        }
        if (_category != nullptr) {
            _category->updateBaseInfo();
        }
        ui::setShown(_overview, false);
        ui::setShown(_category, true);
    }
    // The button row is created once, on the first redraw that finds its marker layer, and
    // reloaded on each redraw so that the highlight follows the selected index.
    if (_table == nullptr) {
        if (engine::TableView* table = tableOver(_btnLayer, this, this, engine::ScrollView::HORIZONTAL,
                                                 engine::Vec2(0.5f, 0.0f), kRowZOrder)) {
            ui::setRetained(_table, table);
        }
    }
    if (_table != nullptr) {
        _table->reloadData();
    }
}

void CardStarPage::categoryTouched(int index) {
    HandBookManager* book = HandBookManager::instance();
    if (index == book->getCardStarIndex()) {
        return;
    }
    book->setCardStarIndex(index);
    updateBaseInfo();
}

void CardStarPage::clickAll(engine::Ref* /*sender*/, unsigned /*event*/) {
    HandBookManager* book = HandBookManager::instance();
    if (book->getCardStarIndex() != -1) {
        // The index has to be written before the redraw, which reads it to choose the list. If the
        // overview is already selected, nothing is done.
        book->setCardStarIndex(-1);
        updateBaseInfo();
    }
}

void CardStarPage::clickBack(engine::Ref* /*sender*/, unsigned /*event*/) {
    if (GameMainUi* frame = ZovGuiManager::getPanel<GameMainUi>()) {
        frame->switchToHero();
    }
}

void CardStarPage::clickAccount(engine::Ref* /*sender*/, unsigned /*event*/) {
    // A summary that is already registered is left as it is, so repeated clicks do not stack
    // panels.
    if (ZovGuiManager::getPanel<CardStarPropAdd>() != nullptr) {
        return;
    }
    auto* bonus = dynamic_cast<CardStarPropAdd*>(
        ZovGuiManager::registry()->createPanel(CardStarPropAdd::msClassTypeName));
    if (bonus == nullptr) {
        return;
    }
    bonus->updateBaseInfo();
    if (bonus->getParent() == nullptr) {
        // The z order of 100000 places the summary above the lists, which are added to this page
        // with the default order.
        addChild(bonus, kBonusZOrder);
    }
}

void CardStarPage::openTips(int heroId) {
    auto* tips =
        dynamic_cast<CardStarTips*>(ZovGuiManager::registry()->createPanel(CardStarTips::msClassTypeName));
    if (tips == nullptr) {
        return;
    }
    // Adding comes before the redraw on purpose: under a running layer it triggers onEnter, which
    // records where the cancel button and its caption belong, and updateBaseInfo then moves them
    // to those places. The other way round it would use positions not yet recorded.
    if (tips->getParent() == nullptr) {
        if (TopUILayerBase* top = GuiManager::instance()->getTopUILayer()) {
            top->addChild(tips);
        }
    }
    // For a panel already open this alone switches it to another hero, since updateBaseInfo
    // derives everything from the id.
    tips->setCardId(heroId);
    tips->updateBaseInfo();
}

engine::Size CardStarPage::cellSizeForTable(engine::TableView* /*table*/) {
    return engine::Size(kButtonSide, kButtonSide);
}

unsigned CardStarPage::numberOfCellsInTableView(engine::TableView* /*table*/) {
    return static_cast<unsigned>(HandBookManager::instance()->getCardStarTypeNum());
}

engine::TableViewCell* CardStarPage::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    engine::TableViewCell* cell = nullptr;
    if (CardStarBtn* button = cellPanel<CardStarBtn>(table, cell)) {
        button->setIndex(static_cast<int>(idx));
        button->updateBaseInfo();
    }
    return cell;
}

void CardStarPage::tableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* cell) {
    if (cell == nullptr) {
        return;
    }
    // Asks the button for its index, which tableCellAtIndex set when the cell was last filled.
    if (auto* button = dynamic_cast<CardStarBtn*>(cell->getChildByTag(cardstar::kCellTag))) {
        categoryTouched(button->getIndex());
    }
}

// --- the lighting panel ------------------------------------------------------------

CardStarTips::CardStarTips()
    : _members{"CardStarPanels.cpp",
               {ZOV_MEMBER("star1", _star[0]), ZOV_MEMBER("star2", _star[1]), ZOV_MEMBER("star3", _star[2]),
                ZOV_MEMBER("buff1", _buff[0]), ZOV_MEMBER("buff2", _buff[1]), ZOV_MEMBER("buff3", _buff[2]),
                ZOV_MEMBER("icon1", _icon[0]), ZOV_MEMBER("icon2", _icon[1]),
                ZOV_MEMBER("qualityIcon1", _qualityIcon[0]), ZOV_MEMBER("qualityIcon2", _qualityIcon[1]),
                ZOV_MEMBER("own1", _own[0]), ZOV_MEMBER("own2", _own[1]), ZOV_MEMBER("need1", _need[0]),
                ZOV_MEMBER("need2", _need[1]), ZOV_MEMBER("sureBtn", _sureBtn),
                ZOV_MEMBER("cancelBtn", _cancelBtn), ZOV_MEMBER("cancelWriting", _cancelWriting),
                ZOV_MEMBER("sureWriting", _sureWriting)}} {}

CardStarTips::~CardStarTips() {
    ui::releaseRetained(_animation);
    // Looping by reference to the pointer passes the array slot itself, not a copy of it. Slots
    // stay null for cost entries whose header was never created.
    for (HeroHeader*& head : _heads) {
        ui::releaseRetained(head);
    }
}

bool CardStarTips::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                             engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler CardStarTips::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                   const std::string& selectorName) {
    if (target == this && selectorName == "clickClose") {
        return engine::controlHandler(this, &CardStarTips::clickClose);
    }
    if (target == this && selectorName == "clickSure") {
        return engine::controlHandler(this, &CardStarTips::clickSure);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void CardStarTips::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
    // After the page's redraw, so a closing panel leaves the page re-sorted.
    _stars = HandBookManager::signals().cardStarChanged.connect(1, [this] { updateBaseInfo(); });
}

void CardStarTips::onExit() {
    _stars.disconnect();
    CCBIPanel::onExit();
    // The lists kept their order while this panel was open.
    if (CardStarPage* page = ZovGuiManager::getPanel<CardStarPage>()) {
        // Runs after the base class has handled the exit, when this panel no longer counts as
        // running; only then does the list's check allow a sort. A page that is itself off screen
        // is left alone.
        if (page->isRunning()) {
            page->updateBaseInfo();
        }
    }
}

// Remembers the layout positions of the cancel button and its caption. It has to run while both
// are still where the layout put them, because updateBaseInfo restores these values on each
// redraw.
void CardStarTips::refreshView() {
    if (_cancelBtn != nullptr) {
        _cancelBtnHome = _cancelBtn->getPosition();
    }
    if (_cancelWriting != nullptr) {
        _cancelWritingHome = _cancelWriting->getPosition();
    }
}

void CardStarTips::updateBaseInfo() {
    const card::CardStar* record = recordOf(_cardId);
    // Hero 1001 with 1 star lit gives 1001 * 10 + 1 + 1 = 10012, its second star. With 3 lit the
    // sum would be 10014, which is no star, but the method returns before using it. Without a
    // record the id is 0.
    const uint32_t next =
        record != nullptr ? static_cast<uint32_t>(_cardId) * 10 + record->card_star() + 1 : 0;
    // One animation node serves the panel for its whole life. It is added to the parent of the
    // stars so that a star's position can be copied to it without conversion.
    if (_animation == nullptr && _star[0] != nullptr && _star[0]->getParent() != nullptr) {
        engine::AnimationManager* manager = nullptr;
        if (AnimateNode* node = AnimateActionManager::instance()->createAniNode(
                kStarAnimation, AnimateNode::msClassTypeName, &manager)) {
            node->setAniManager(manager);
            node->setAnimateAutoRemove(false);
            ui::setRetained(_animation, node);
            _star[0]->getParent()->addChild(node);
        }
    }
    if (record != nullptr) {
        const uint32_t lit = record->card_star();
        for (int k = 1; k <= kStars; ++k) {
            ui::setText(_buff[k - 1], starRow(_cardId * 10 + k).dec());
            ui::setShown(_star[k - 1], static_cast<uint32_t>(k) <= lit);
            setColour(_buff[k - 1], static_cast<uint32_t>(k) <= lit ? cardstar::kLit : cardstar::kUnlit);
        }
        // Nothing is left to light, so the panel closes itself; this is how it goes away after the
        // third star. Removal can drop the last reference to the panel, so the return must follow
        // directly, with no member touched in between.
        if (lit >= kStars) {
            ui::setShown(_animation, false);
            removeFromParent();
            return;
        }
        // The count of lit stars is also the zero-based slot of the next one: with 1 lit, _star[1]
        // is the second star, and the animation moves there.
        if (_animation != nullptr && _star[lit] != nullptr) {
            _animation->setPosition(_star[lit]->getPosition());
        }
        ui::setShown(_animation, true);
        ui::setShown(_sureBtn, true);
        if (_cancelBtn != nullptr) {
            _cancelBtn->setPosition(_cancelBtnHome);
        }
        if (_cancelWriting != nullptr) {
            _cancelWriting->setPosition(_cancelWritingHome);
        }
    }
    drawCost(next);
}

void CardStarTips::drawCost(uint32_t nextStar) {
    // The cost is a text of entries split by ";", each an item id and a count split by ",". For
    // example "501,3;502,10" asks for 3 of item 501 and 10 of item 502. The panel has two places,
    // so entries after the second are not shown.
    const std::vector<std::string> entries =
        StringUtil::split(card::rowOf(tbx::jiangxingdata(), nextStar).item(), ";");
    for (int j = 0; j < 2; ++j) {
        // The header takes the position and the parent of the quality icon. It is made once for
        // each place and reused, so a later redraw only loads another item into it.
        if (_heads[j] == nullptr && _qualityIcon[j] != nullptr && _qualityIcon[j]->getParent() != nullptr) {
            if (HeroHeader* head = ZovGuiManager::createPanelOnly<HeroHeader>()) {
                head->setPosition(_qualityIcon[j]->getPosition());
                _qualityIcon[j]->getParent()->addChild(head);
                head->setButtonLongTouch(true);
                ui::setRetained(_heads[j], head);
            }
        }
        const std::vector<std::string> parts = static_cast<size_t>(j) < entries.size()
                                                   ? StringUtil::split(entries[static_cast<size_t>(j)], ",")
                                                   : std::vector<std::string>();
        // An entry without its count shows nothing, as a missing one.
        if (parts.size() < 2) {
            // All five nodes of the place are hidden, because an earlier redraw for another star
            // may have filled them. The loop goes on, as the other place is judged separately.
            ui::setShown(_own[j], false);
            ui::setShown(_need[j], false);
            ui::setShown(_icon[j], false);
            ui::setShown(_qualityIcon[j], false);
            ui::setShown(_heads[j], false);
            continue;
        }
        const int item = leadingNumber(parts[0]);
        // Anything after the leading digits is dropped and a text without digits counts as 0, so
        // need is never negative and its cast to unsigned below keeps the value.
        const int need = leadingNumber(parts[1]);
        const uint32_t owned = Package::instance()->checkItemNum(static_cast<uint32_t>(item));
        ui::setShown(_own[j], true);
        ui::setShown(_need[j], true);
        char text[1024];
        std::snprintf(text, sizeof text, "%u", owned);
        ui::setText(_own[j], text);
        std::snprintf(text, sizeof text, "/%d", need);
        ui::setText(_need[j], text);
        // Owning exactly the needed amount is enough. With 2 owned and 3 needed the labels read
        // "2" and "/3", and only the first turns red.
        setColour(_own[j], owned >= static_cast<uint32_t>(need) ? kEnough : kShort);
        ui::setShown(_icon[j], false);
        ui::setShown(_qualityIcon[j], false);
        const pb::itemlistdata_data& row = card::rowOf(tbx::itemlistdata(), static_cast<uint32_t>(item));
        ui::showFrame(_icon[j], row.itempics());
        ui::showFrame(_qualityIcon[j], card::rowOf(tbx::itemlistquality(), row.level()).framesmall());
        if (_heads[j] != nullptr) {
            _heads[j]->setVisible(true);
            _heads[j]->loadDaoJuWithId(static_cast<unsigned>(item), 0, false);
            // The amounts are already in the two labels next to the header, so its own number is
            // switched off.
            _heads[j]->setNumsVisible(false);
        }
    }
}

void CardStarTips::clickClose(engine::Ref* /*sender*/, unsigned /*event*/) {
    // Leaving the tree runs onExit, which in turn has the page sort and redraw its lists.
    removeFromParent();
}

void CardStarTips::clickSure(engine::Ref* /*sender*/, unsigned /*event*/) {
    // The record is read at the click, not remembered from the last redraw, so the request names
    // the star that is next by the current data.
    const card::CardStar* record = recordOf(_cardId);
    // Without a star record there is no next star to ask for.
    if (record == nullptr) {
        notifymanager::instance()->showMsgErrorCode(kNoRecordCode, "", notifymanager::Notify2, 0.0f);
        return;
    }
    card::RequestIllumeCard request;
    // Same rule as in updateBaseInfo: hero 1001 with 2 stars lit asks for 10013. The panel stays
    // open and changes nothing itself; the star signal redraws it once the new record is in.
    request.set_id(static_cast<uint32_t>(_cardId) * 10 + record->card_star() + 1);
    CmdHandler::instance()->send_protomsg(request);
    GuiManager::instance()->addLoadingPanel(false);
}

// --- the bonus summary -------------------------------------------------------------

CardStarPropAdd::CardStarPropAdd()
    : _members{"CardStarPanels.cpp", {ZOV_MEMBER("adjustLayer", _adjustLayer), ZOV_MEMBER("num", _num)}} {}

CardStarPropAdd::~CardStarPropAdd() {
    // Gives back the reference taken when updateBaseInfo built the table.
    ui::releaseRetained(_table);
}

bool CardStarPropAdd::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler CardStarPropAdd::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                      const std::string& selectorName) {
    if (target == this && selectorName == "clickBack") {
        return engine::controlHandler(this, &CardStarPropAdd::clickBack);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void CardStarPropAdd::onEnter() {
    CCBIPanel::onEnter();
    // Redraws on entry even though clickAccount has drawn the panel before adding it, so the
    // figures are current however the panel came on screen. It has no connection to the star
    // signal.
    updateBaseInfo();
}

void CardStarPropAdd::updateBaseInfo() {
    ui::setText(_num, std::to_string(HandBookManager::instance()->getActiveStarNum()));
    if (_table == nullptr) {
        // The rows hang beside the marker layer, lower left corner on its position, as in the two
        // star lists.
        if (engine::TableView* table = tableOver(_adjustLayer, this, this, engine::ScrollView::VERTICAL,
                                                 engine::Vec2(0.0f, 0.0f), 0)) {
            ui::setRetained(_table, table);
        }
    }
    if (_table != nullptr) {
        _table->reloadData();
    }
}

void CardStarPropAdd::clickBack(engine::Ref* /*sender*/, unsigned /*event*/) {
    removeFromParent();
}

engine::Size CardStarPropAdd::cellSizeForTable(engine::TableView* /*table*/) {
    return engine::Size(kRowWidth, kRowHeight);
}

unsigned CardStarPropAdd::numberOfCellsInTableView(engine::TableView* /*table*/) {
    const int rows = HandBookManager::instance()->getActiveAddPropNum();
    // A negative count is turned into 0 first: cast directly, -1 would become 4294967295 rows.
    return rows > 0 ? static_cast<unsigned>(rows) : 0u;
}

engine::TableViewCell* CardStarPropAdd::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    engine::TableViewCell* cell = nullptr;
    if (CardStarPropAddCell* row = cellPanel<CardStarPropAddCell>(table, cell)) {
        // The row finds its content through this index, so it is set before the redraw, also for a
        // recycled cell.
        row->setCurrentindex(static_cast<int>(idx));
        row->updateBaseInfo(0);
    }
    return cell;
}
