/*
 * Shows a grid of hero heads over two lists in `HandBookData`, handbook heroes or shard exchanges,
 * with `_gridType` choosing the list. The grid pulls its content: `reload` makes it ask for the
 * count and then for cells, and each cell holds one `CardHeadCell` that is redrawn by record id.
 * Touches come back as an index, which is looked up in the same list to open the matching pop-up.
 * The count, the drawing and the touch must therefore agree on the view, so a change of
 * `_gridType` is followed by a reload.
 */
#include "CardHandbookLayer.h"

#include "CardCmds.h"
#include "CardExchangeLayer.h"
#include "CardInfoLayer.h"
#include "CardRows.h"
#include "CmdHandler.h"
#include "GuiManager.h"
#include "HandBookData.h"
#include "LabelDrawing.h"
#include "MainFrame.h"
#include "RecordReader.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "TopUILayerBase.h"
#include "ZovGuiManager.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/UiHandlers.h"
#include "unitdata.pb.h"
#include "unithandbook.pb.h"
#include "unitquality.pb.h"

// --- one head ----------------------------------------------------------------------

CardHeadCell::CardHeadCell()
    : _members{"CardHandbookLayer.cpp",
               {ZOV_MEMBER("heroImage", _heroImage), ZOV_MEMBER("heroQuality", _heroQuality),
                ZOV_MEMBER("progressBkg", _progressBkg), ZOV_MEMBER("cardProgress", _cardProgress),
                ZOV_MEMBER("maskLayer", _maskLayer), ZOV_MEMBER("exchangeTipIcon", _exchangeTipIcon)}} {}

// Binds a layout node to the field listed under its name in the constructor's table. Names outside
// the table, or meant for another target, go on to the base panel.
bool CardHeadCell::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                             engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

// The width has to be read here, before the first exchange is drawn. `updateExchangeCard` resizes
// this same node, so measuring it later would scale from an already shortened bar.
void CardHeadCell::onCreate() {
    CCBIPanel::onCreate();
    if (_cardProgress != nullptr) {
        _barWidth = _cardProgress->getContentSize().width;
    }
}

void CardHeadCell::updateBaseInfo(int id, int type) {
    _id = id;
    _type = type;
    if (type == kExchangeType) {
        updateExchangeCard();
    } else if (type == kHandbookType) {
        updateHandbookCard();
    }
}

// Two lookups give the picture: the hero's `unitdata` row names the art, and its quality leads to
// the `unitquality` row that names the frame. Both views share this step.
void CardHeadCell::updateDefault(int baseId) {
    const pb::unitdata_data& row = card::rowOf(tbx::unitdata(), static_cast<uint32_t>(baseId));
    ui::showFrame(_heroQuality, card::rowOf(tbx::unitquality(), row.quality()).frame());
    ui::showFrame(_heroImage, row.artres() + ".png");
}

// `_id` is an exchange id here, so the hero's base id has to come from the `unithandbook` row
// before the common part can be drawn.
void CardHeadCell::updateExchangeCard() {
    const ExchangeCard* record = getHandBookData()->getExchangeCardById(_id);
    if (record == nullptr) {
        return;
    }
    updateDefault(static_cast<int>(tbx::unithandbook(static_cast<uint32_t>(_id)).baseid()));
    ui::setShown(_progressBkg, true);
    // The percentage scales the width noted in `onCreate`: at 40 percent, a bar laid out 90 wide
    // becomes 40 * 0.01 * 90 = 36. At 0 the bar is hidden instead of drawn with no width. The
    // ready marker appears from 100 up.
    const float percent = record->getPercentage();
    ui::setShown(_cardProgress, percent > 0.0f);
    if (_cardProgress != nullptr) {
        _cardProgress->setContentSize(
            engine::Size(percent * 0.01f * _barWidth, _cardProgress->getContentSize().height));
    }
    ui::setShown(_maskLayer, true);
    ui::setShown(_exchangeTipIcon, percent >= 100.0f);
}

// Sets the shard bar and the marker as well as the mask, because a recycled head may last have
// shown an exchange. A hero without a handbook record gets no mask.
void CardHeadCell::updateHandbookCard() {
    updateDefault(_id);
    ui::setShown(_progressBkg, false);
    const HandBookCard* record = getHandBookData()->getCardInfoByID(_id);
    ui::setShown(_maskLayer, record != nullptr && record->state == 1);
    ui::setShown(_exchangeTipIcon, false);
}

// --- the grid ----------------------------------------------------------------------

CardHandbookLayer::CardHandbookLayer()
    : _members{"CardHandbookLayer.cpp",
               {ZOV_MEMBER("_tip_label_", _tipLabel), ZOV_MEMBER("_grid_bkg_layer", _gridBkg),
                ZOV_MEMBER("adjust2", _adjust2)}} {}

// The grid and the toggle hold plain pointers back to this layer. These are cleared before the
// references are dropped, so that neither can call into a destroyed layer if something else still
// keeps it alive.
CardHandbookLayer::~CardHandbookLayer() {
    if (_grid != nullptr) {
        _grid->m_gridDataSource = nullptr;
        _grid->m_gridDelegate = nullptr;
    }
    if (_toggle != nullptr) {
        _toggle->setMyDelegate(nullptr);
    }
    ui::releaseRetained(_grid);
    ui::releaseRetained(_toggle);
}

bool CardHandbookLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                  engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler CardHandbookLayer::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                        const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallBack") {
        return engine::controlHandler(this, &CardHandbookLayer::buttonCallBack);
    }
    if (target == this && selectorName == "clickClose") {
        return engine::controlHandler(this, &CardHandbookLayer::clickClose);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

// Without the background node there is nothing to size or hold the grid, so none is made, and
// later code has to allow for a null `_grid`.
void CardHandbookLayer::onCreate() {
    CCBIPanel::onCreate();
    if (_grid != nullptr || _gridBkg == nullptr) {
        return;
    }
    if (CCGridView* grid = CCGridView::create(this, _gridBkg->getContentSize())) {
        grid->setVerticalFillOrder(engine::TableView::TOP_DOWN);
        // The heads set nothing up on entry: a recycled row stays in the grid,
        // hidden and paused, and is only redrawn when it comes back.
        grid->setKeepsRecycledCells(true);
        // With the anchor honoured and set to (0, 0), the grid's lower left corner sits on that of
        // the background, whose size it was created with.
        grid->ignoreAnchorPointForPosition(false);
        grid->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
        grid->setPosition(0.0f, 0.0f);
        grid->m_gridDelegate = this;
        _gridBkg->addChild(grid);
        ui::setRetained(_grid, grid);
    }
}

// The request is the command id alone, low byte first: 2022 is 0x07E6 and goes out as 0xE6, 0x07.
// The exchanges are reloaded locally, while the handbook states arrive later through the signal
// connected at the end.
void CardHandbookLayer::onEnter() {
    Zov::RecordWriter out(Cmd::stReqBookInfo::kSize);
    out.u8(0, static_cast<uint8_t>(Cmd::stReqBookInfo::ID & 0xff))
        .u8(1, static_cast<uint8_t>(Cmd::stReqBookInfo::ID >> 8));
    CmdHandler::instance()->sendcmd(out.data().data(), static_cast<int>(out.size()));
    CCBIPanel::onEnter();
    getHandBookData()->reloadExchangeCard();
    initBtns();
    setEnterType(1);
    // The callback captures this layer, so the connection lasts only from here to `onExit`, and a
    // new one is made on each entry.
    _statesApplied = HandBookData::signals().statesApplied.connect([this] { updateHandbook(); });
}

void CardHandbookLayer::onExit() {
    _statesApplied.disconnect();
    setEnterType(0);
    CCBIPanel::onExit();
}

void CardHandbookLayer::reload() {
    if (_grid != nullptr) {
        ++_reloads;
        _grid->reloadData();
    }
}

void CardHandbookLayer::updateHandbook() {
    reload();
}

// The type is stored unchecked; `buttonCallBack` is what limits the buttons to 1 and 2. With
// another value `numberOfCellsInGird` reports an empty grid.
void CardHandbookLayer::setGridType(int type) {
    if (type == _gridType) {
        return;
    }
    _gridType = type;
    reload();
}

// The button's tag is itself the view number. A sender that is not a node counts as -1 and changes
// nothing.
void CardHandbookLayer::buttonCallBack(engine::Ref* sender, unsigned /*event*/) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    const int tag = node != nullptr ? node->getTag() : -1;
    if (tag == kExchangeView || tag == kHandbookView) {
        setGridType(tag);
    }
}

void CardHandbookLayer::clickClose(engine::Ref* /*sender*/, unsigned /*event*/) {
    ui::mainFrame().goBack();
}

// The registry hands out the panel by class name, so one already made may be filled again.
// Centring halves the space left over: an area 640 wide and a panel 600 wide give x = 20.
void CardHandbookLayer::showHandBookCardInfo(int baseId) {
    auto* info = dynamic_cast<CardInfoLayer*>(
        ZovGuiManager::registry()->getOrCreatePanel(CardInfoLayer::msClassTypeName));
    if (info == nullptr) {
        return;
    }
    ZovGuiManager::registry()->pushPanel(info, 0, nullptr);
    info->updateBaseInfo(static_cast<unsigned>(baseId), CardInfoLayer::kCatalogueMode);
    if (const TopUILayerBase* top = GuiManager::instance()->getTopUILayer()) {
        const engine::Size area = top->getContentSize();
        const engine::Size own = info->getContentSize();
        info->setPosition((area.width - own.width) / 2, (area.height - own.height) / 2);
    }
}

// Also called by the hero information's exchange button, not just by a touch on the grid. The
// exchange layer becomes a child of this one rather than a pushed panel.
void CardHandbookLayer::showExchangeCardInfo(int exchangeId) {
    auto* exchange = dynamic_cast<CardExchangeLayer*>(
        ZovGuiManager::registry()->getOrCreatePanel(CardExchangeLayer::msClassTypeName));
    if (exchange == nullptr) {
        return;
    }
    // A node has one parent at a time, so the layer is taken from any other parent before it is
    // added here.
    if (exchange->getParent() != this) {
        if (exchange->getParent() != nullptr) {
            exchange->removeFromParent();
        }
        addChild(exchange);
    }
    exchange->updateBaseInfo(exchangeId);
    // Done on each call, so a layer that was already a child also ends up above the grid and the
    // toggle.
    reorderChild(exchange, kExchangeZOrder);
}

// Runs on each entry but builds the toggle just once, since `_toggle` stays retained after the
// layer leaves the stage.
void CardHandbookLayer::initBtns() {
    if (_toggle != nullptr) {
        return;
    }
    CoverBtn* toggle = CoverBtn::create();
    if (toggle == nullptr) {
        return;
    }
    toggle->init(1, "cardInfo_new_tujian_an.png", "cardInfo_new_tujian_liang.png");
    toggle->setClickType(1);
    if (_adjust2 != nullptr) {
        toggle->setPosition(_adjust2->getPosition());
    }
    addChild(toggle);
    toggle->setMyDelegate(this);
    ui::setRetained(_toggle, toggle);
}

engine::Size CardHandbookLayer::cellSizeForGrid(CCGridView* /*grid*/) {
    return engine::Size(kCellSide, kCellSide);
}

// `inRow` receives the number of heads side by side: four of 126 make a row 504 wide.
void CardHandbookLayer::cellsInGirdColumnRow(unsigned& inColumn, unsigned& inRow) {
    inColumn = 1;
    inRow = kColumns;
}

unsigned CardHandbookLayer::numberOfCellsInGird(CCGridView* /*grid*/) {
    const HandBookData* book = getHandBookData();
    if (_gridType == kExchangeView) {
        return static_cast<unsigned>(book->getExchangeCardSize());
    }
    if (_gridType == kHandbookView) {
        return static_cast<unsigned>(book->getCardInfoSize());
    }
    return 0;
}

void CardHandbookLayer::gridCellAtIndex(CCGridView* /*grid*/, CCGridViewCell* cell, unsigned idx) {
    if (cell == nullptr) {
        return;
    }
    // A recycled cell still carries its head under `kHeadTag`, so a head is created only for a
    // cell that has none and is otherwise just redrawn.
    auto* head = dynamic_cast<CardHeadCell*>(cell->getChildByTag(kHeadTag));
    if (head == nullptr) {
        head = ZovGuiManager::createPanelOnly<CardHeadCell>();
        if (head == nullptr) {
            return;
        }
        head->setTag(kHeadTag);
        cell->addChild(head);
        // At zero size the anchor point shifts nothing, so the head's origin falls exactly on the
        // cell's centre, (63, 63).
        head->setContentSize(engine::Size(0.0f, 0.0f));
        head->setPosition(kCellSide / 2, kCellSide / 2);
        head->setTouchEnabled(false);
    }
    const HandBookData* book = getHandBookData();
    const int index = static_cast<int>(idx);
    if (_gridType == kExchangeView) {
        if (const ExchangeCard* record = book->getExchangeCardByIndex(index)) {
            head->updateBaseInfo(static_cast<int>(record->id), CardHeadCell::kExchangeType);
        }
    } else if (const HandBookCard* record = book->getCardInfoByIndex(index)) {
        head->updateBaseInfo(static_cast<int>(record->id), CardHeadCell::kHandbookType);
    }
}

void CardHandbookLayer::gridCellTouched(CCGridView* /*grid*/, CCGridViewCell* cell) {
    if (cell != nullptr) {
        headTouched(cell->getIdx());
    }
}

// The record is looked up afresh from the index. When the list no longer has one there, no pop-up
// opens.
void CardHandbookLayer::headTouched(unsigned idx) {
    const HandBookData* book = getHandBookData();
    const int index = static_cast<int>(idx);
    if (_gridType == kHandbookView) {
        if (const HandBookCard* record = book->getCardInfoByIndex(index)) {
            showHandBookCardInfo(static_cast<int>(record->id));
        }
    } else if (_gridType == kExchangeView) {
        if (const ExchangeCard* record = book->getExchangeCardByIndex(index)) {
            showExchangeCardInfo(static_cast<int>(record->id));
        }
    }
}
