/*
 * Shows a scrolling list with one card per row, where the bag function number picks the cards, the
 * row's look and the effect of a tap. Entering the stage builds the grid or reloads it, and the
 * grid then asks back for its row count, row size and contents. Wide functions put a row in a
 * slide-in wrapper, the others put a card's head straight in the cell. Taps change marks on the
 * shared cards held by MonsterCardManager and are then mostly passed to the host. Sorting changes
 * the manager's order first, so the list has to be reloaded afterwards.
 */
#include "MonsterBagLayer.h"

#include <algorithm>

#include "CardCmds.h"
#include "ChoosePasscellInLayer.h"
#include "CmdHandler.h"
#include "HeroRebornPanel.h"
#include "MonsterCard.h"
#include "MonsterCardManager.h"
#include "MonsterCell.h"
#include "MonsterGrid.h"
#include "PanelBinding.h"
#include "RecordReader.h"
#include "SortRule.h"
#include "ZovGuiManager.h"
#include "engine/director/Director.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/ui/ControlButton.h"
#include "notifymanager.h"

namespace {

const engine::Size kWideRow(588.0f, 142.0f);
const engine::Size kNarrowRow(110.0f, 110.0f);
// Added to the delay for each wide row drawn during an entry, so rows slide in one after another.
constexpr float kEnterStep = 0.05f;
constexpr int kGridZ = 10;
constexpr int kGridChildZ = 2;
constexpr int kSortZ = 30;
constexpr int kSortTag = 102;
constexpr uint32_t kDeployed = 1;

// The values are the bag function numbers hosts pass as plain ints, so they must not be
// renumbered. A number without an entry here falls into the default branches: narrow, getMaxsize()
// rows, and no card in them.
enum Fun {
    kLineUpEditor = 2,
    kDeveMaterial = 4,
    kDeveWarn = 5,
    kEvolveStart = 6,
    kEvoMaterial = 7,
    kEvoWarn = 8,
    kCardBag = 9,
    kSale = 10,
    kSwap = 12,
    kDeveTarget = 13,
    kReborn = 15,
};

}  // namespace

namespace card {

// The command id goes into bytes 0 and 1, low byte first: 2005 is 0x07D5, so byte 0 is 0xD5 and
// byte 1 is 0x07. The card id starts at offset 10.
bool sendClearCardNewFlag(uint64_t cardId) {
    Zov::RecordWriter out(Cmd::stClearCardNewFlag::kSize);
    out.u8(0, static_cast<uint8_t>(Cmd::stClearCardNewFlag::ID & 0xff))
        .u8(1, static_cast<uint8_t>(Cmd::stClearCardNewFlag::ID >> 8))
        .u64(10, cardId);
    return CmdHandler::instance()->sendcmd(out.data().data(), static_cast<int>(out.size()));
}

}  // namespace card

MonsterBagLayer* MonsterBagLayer::createWithHeight(float height, int type) {
    auto* layer = new MonsterBagLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    // Function and height have to be in place before the grid exists, because refreshGridView
    // reads both when it creates the grid and does not resize it later.
    layer->bagFunType = type;
    layer->setCCBLength(height);
    // The caller gets an autoreleased layer and must add it to a parent or retain it to keep it.
    layer->autorelease();
    return layer;
}

MonsterBagLayer::~MonsterBagLayer() {
    // Another holder may keep the grid alive past this layer, so its pointers back to here are cut
    // before the reference is dropped. Otherwise the grid could call a destroyed object.
    if (gridView != nullptr) {
        gridView->m_gridDelegate = nullptr;
        gridView->m_gridDataSource = nullptr;
    }
    ui::releaseRetained(gridView);
    ui::releaseRetained(SortRulePanel);
}

// Decides the grid's width, the row size and what a cell contains. gridCellTouched uses the row
// without a null check for these functions, so a function handled that way there must also be
// listed here.
bool MonsterBagLayer::isWide(int type) {
    switch (type) {
        case kEvolveStart:
        case kCardBag:
        case kSale:
        case kSwap:
        case kDeveTarget:
        case kReborn:
            return true;
        default:
            return false;
    }
}

void MonsterBagLayer::onEnter() {
    engine::Layer::onEnter();
    // The first refresh takes the branch that creates the grid, which does not set the animation
    // flags itself, so they are set here. They are cleared afterwards so that rows drawn by later
    // scrolling appear at rest instead of sliding in.
    cellEnterAnimate = true;
    cellEnterDelay = kEnterDelay;
    refreshView();
    cellEnterDelay = 0.0f;
    cellEnterAnimate = false;
}

void MonsterBagLayer::refreshGridView() {
    if (gridView != nullptr) {
        cellEnterAnimate = true;
        // Each animated row raises the delay, so it goes back to the start value here; otherwise a
        // second refresh would begin where the last one stopped.
        cellEnterDelay = kEnterDelay;
        gridView->reloadData();
        cellEnterAnimate = false;
        return;
    }
    const bool wide = isWide(bagFunType);
    // The double cast drops the fraction of the height, for example 640.7 becomes 640.
    const engine::Size size(wide ? kWideWidth : kNarrowWidth,
                            static_cast<float>(static_cast<int>(CCBLength)));
    CCGridView* grid = CCGridView::create(this, size);
    if (grid == nullptr) {
        return;
    }
    ui::setRetained(gridView, grid);
    // The rows set nothing up on entry: a recycled one stays on the list,
    // hidden and paused, and is only redrawn when it comes back.
    grid->setKeepsRecycledCells(true);
    // With the anchor applied at the top left, the grid hangs down from the layer's origin.
    grid->ignoreAnchorPointForPosition(false);
    grid->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
    grid->m_gridDelegate = this;
    grid->setPosition(0.0f, 0.0f);
    grid->setZOrder(kGridZ);
    addChild(grid, kGridChildZ);
}

// Leaves the animation flags alone. They are off once onEnter or a refresh has finished, so
// enterWrapper takes its rest path.
void MonsterBagLayer::reloadGridView() {
    if (gridView != nullptr) {
        gridView->reloadData();
    }
}

void MonsterBagLayer::sortImages(int sortType, std::string& normal, std::string& light, bool& flag) {
    static const char* const kImages[][2] = {
        {"pinzhisheng_putong_zhong.png", "pinzhisheng_liang_zhong.png"},
        {"pinzhijiang_putong_zhong.png", "pinzhijiang_liang_zhong.png"},
        {"dengjisheng_putong_zhong.png", "dengjisheng_liang_zhong.png"},
        {"dengjijiang_putong_zhong.png", "dengjijiang_liang_zhong.png"},
        {"rushou_putong_zhong.png", "rushou_liang_zhong.png"},
    };
    // The flag is false for sort type 4 alone. A type outside 0 to 4, such as 7, gives two empty
    // names and a true flag, and setSortButtonImages skips empty names.
    flag = sortType != 4;
    if (sortType >= 0 && sortType <= 4) {
        normal = kImages[sortType][0];
        light = kImages[sortType][1];
    } else {
        normal.clear();
        light.clear();
    }
}

// Sorts nothing: it just passes the header images to the host, so the cards must be sorted
// separately, as resortBag does.
void MonsterBagLayer::updateSortMethod(int sortType) {
    std::string normal;
    std::string light;
    bool flag = true;
    sortImages(sortType, normal, light, flag);
    if (MyDelegate != nullptr) {
        MyDelegate->updateBtnView(normal, light, flag);
    }
}

void MonsterBagLayer::clickSort(engine::Ref* /*sender*/, unsigned /*event*/) {
    SortRule* chooser = ZovGuiManager::createPanelOnly<SortRule>();
    if (chooser == nullptr) {
        return;
    }
    // The chooser is given this list before it is shown, so it knows which list it serves.
    chooser->setMbLayer(this);
    ui::setRetained(SortRulePanel, chooser);
    chooser->ignoreAnchorPointForPosition(false);
    chooser->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size visible = director->getVisibleSize();
    // The visible origin is added because the visible area need not start at zero: an origin of 20
    // and a width of 600 give x = 320.
    chooser->setPosition(origin.x + visible.width * 0.5f, origin.y + visible.height * 0.5f);
    ZovGuiManager::registry()->addPanel(chooser);
    // Set after addPanel, so that these values stand whatever the registry gave the panel.
    chooser->setZOrder(kSortZ);
    chooser->setTag(kSortTag);
}

engine::Vec2 MonsterBagLayer::getGridOffset() const {
    return gridView != nullptr ? gridView->getContentOffset() : engine::Vec2();
}

// Does nothing until the grid exists, so a kept offset can be restored only after the first
// refresh.
void MonsterBagLayer::setGridOffset(const engine::Vec2& offset) {
    if (gridView == nullptr) {
        return;
    }
    const engine::Vec2 low = gridView->minContainerOffset();
    const engine::Vec2 high = gridView->maxContainerOffset();
    // As the view itself settles: a list shorter than the view keeps its top.
    const engine::Vec2 clamped(std::max(std::min(offset.x, high.x), low.x),
                               std::max(std::min(offset.y, high.y), low.y));
    gridView->setContentOffset(clamped, false);
}

engine::Size MonsterBagLayer::cellSizeForGrid(CCGridView* /*grid*/) {
    return isWide(bagFunType) ? kWideRow : kNarrowRow;
}

void MonsterBagLayer::cellsInGirdColumnRow(unsigned& inColumn, unsigned& inRow) {
    inColumn = 1;
    inRow = 1;
}

// The count must match the list that narrowCard or wideCard reads for the same function, or rows
// come up without a card.
unsigned MonsterBagLayer::numberOfCellsInGird(CCGridView* /*grid*/) {
    MonsterCardManager* cards = MonsterCardManager::instance();
    int n = 0;
    switch (bagFunType) {
        case kLineUpEditor:
            // One row more than the cards, since row 0 holds none: with a size of 3 the rows are 0
            // to 3, and row 3 shows card index 2.
            n = cards->getMaxsize() + 1;
            break;
        case kCardBag:
        case kDeveTarget:
            n = cards->getOwnCardNum();
            break;
        case kSale:
            n = cards->getSellHeroNum();
            break;
        case kReborn:
            n = cards->getRebornHeroNum();
            break;
        case kDeveMaterial:
            n = cards->getAbleUseToDeveCardNum();
            break;
        case kDeveWarn:
            n = cards->getDeveWarnCardNum();
            break;
        case kEvolveStart:
            n = cards->getHasNextEvoNum();
            break;
        case kEvoMaterial:
            // Without a material count or a star above zero, no material is being asked for and
            // the list stays empty.
            n = cards->getEvoMaterialNum() > 0 || cards->getEvoMaterialStar() > 0
                    ? cards->getCardNumByStar(static_cast<uint32_t>(cards->getEvoMaterialStar()))
                    : 0;
            break;
        case kEvoWarn:
            n = cards->getEvoWarnCardNum();
            break;
        case kSwap:
            n = cards->getChangeHeroNum();
            break;
        default:
            n = cards->getMaxsize();
            break;
    }
    // A negative count would turn into a huge unsigned number of rows, so it is raised to 0 first.
    return static_cast<unsigned>(std::max(0, n));
}

MonsterCard* MonsterBagLayer::narrowCard(unsigned idx) const {
    MonsterCardManager* cards = MonsterCardManager::instance();
    const int i = static_cast<int>(idx);
    switch (bagFunType) {
        case kLineUpEditor:
            // Row 0 is the take-off cell of the line-up editor.
            return i == 0 ? nullptr : cards->getCardByIndex(i - 1);
        case kDeveMaterial:
            return cards->getAbleUseToDeveCardByIndex(i);
        case kDeveWarn:
            return cards->getDeveWarnCardByIndex(i);
        case kEvoMaterial:
            return cards->getCardByIndexAndStar(i);
        case kEvoWarn:
            return cards->getEvoWarnCardByIndex(i);
        // No card: gridCellAtIndex then draws an empty head, and a tap on it reports card id 0.
        default:
            return nullptr;
    }
}

MonsterCard* MonsterBagLayer::wideCard(unsigned idx, int& rowType) const {
    MonsterCardManager* cards = MonsterCardManager::instance();
    const int i = static_cast<int>(idx);
    switch (bagFunType) {
        case kCardBag:
            rowType = kCellBag;
            return cards->getCardByIndex(i);
        // Lists the same cards as the bag itself; the row type alone makes the row look different.
        case kDeveTarget:
            rowType = kCellDevelop;
            return cards->getCardByIndex(i);
        case kSale:
            rowType = kCellSell;
            return cards->getSellHeroByIndex(i);
        case kReborn:
            rowType = kCellReborn;
            return cards->getRebornHeroByIndex(i);
        case kEvolveStart:
            rowType = kCellEvolve;
            return cards->getHasNextEvoCardByIndex(i);
        case kSwap:
            rowType = kCellSwap;
            return cards->getChangeHeroByIndex(i);
        default:
            rowType = kCellSwap;
            return nullptr;
    }
}

void MonsterBagLayer::gridCellAtIndex(CCGridView* /*grid*/, CCGridViewCell* cell, unsigned idx) {
    if (cell == nullptr) {
        return;
    }
    if (!isWide(bagFunType)) {
        // Narrow rows draw the card's head so their choosers can pick.
        MonsterGrid* head = headOf(cell);
        if (head == nullptr) {
            head = ZovGuiManager::createPanelOnly<MonsterGrid>();
            if (head == nullptr) {
                return;
            }
            head->setTag(kHeadTag);
            // The head must not take the touch itself, so that the tap reaches the grid cell.
            head->setTakesTouches(false);
            cell->addChild(head);
        }
        MonsterCard* card = narrowCard(idx);
        if (card == nullptr) {
            // A recycled head still carries its previous card's id. It is reset so that a tap does
            // not act on that card.
            head->setCardId(0);
            head->updateViewByData(false, 0, false, false, false, std::string(), true, false, 0);
        } else {
            head->updateData(card, MonsterGrid::kCardRow);
        }
        return;
    }
    // The cast gives null for a new cell without a child under this tag, which leads into building
    // the wrapper.
    auto* wrapper = dynamic_cast<ChoosePasscellInLayer*>(cell->getChildByTag(kWrapperTag));
    if (wrapper == nullptr) {
        wrapper = ZovGuiManager::createPanelOnly<ChoosePasscellInLayer>();
        if (wrapper == nullptr) {
            return;
        }
        wrapper->setTag(kWrapperTag);
        cell->addChild(wrapper);
    }
    auto* row = dynamic_cast<MonsterCell*>(wrapper->getContent());
    if (row == nullptr) {
        row = ZovGuiManager::createPanelOnly<MonsterCell>();
        if (row == nullptr) {
            return;
        }
        row->setTag(kCellTag);
        wrapper->setAniCell(row);
    }
    if (MonsterCardManager::instance()->getCardByIndex(static_cast<int>(idx)) == nullptr) {
        return;
    }
    enterWrapper(wrapper);
    // A kept row waits paused while out of sight: a press it had does not
    // carry over to the card it shows next.
    row->cancelLongTouch();
    int rowType = kCellBag;
    if (MonsterCard* card = wideCard(idx, rowType)) {
        row->updateData(card, static_cast<TypeMonsterCell>(rowType));
    }
}

void MonsterBagLayer::enterWrapper(ChoosePasscellInLayer* wrapper) {
    if (cellEnterAnimate) {
        // The step is added before use: starting from 0.15, the first row waits 0.20, the second
        // 0.25 and the third 0.30.
        cellEnterDelay += kEnterStep;
        // An animated wrapper no longer counts as resting, so the next plain redraw brings it to
        // rest once.
        restingWrappers.erase(wrapper);
        wrapper->setFirstEnter(true, cellEnterDelay);
        return;
    }
    // Bringing a wrapper to rest restarts its rest timeline and makes its
    // actions anew; at rest already, a second time changes nothing on screen.
    if (restingWrappers.insert(wrapper).second) {
        wrapper->setFirstEnter(false, 0.0f);
    }
}

MonsterCell* MonsterBagLayer::rowOf(engine::Node* gridCell) {
    auto* wrapper = gridCell != nullptr
                        ? dynamic_cast<ChoosePasscellInLayer*>(gridCell->getChildByTag(kWrapperTag))
                        : nullptr;
    return wrapper != nullptr ? dynamic_cast<MonsterCell*>(wrapper->getContent()) : nullptr;
}

// Finds a head placed directly in the cell. The head inside a wide row is reached through the
// row's getHeadGrid instead.
MonsterGrid* MonsterBagLayer::headOf(engine::Node* gridCell) {
    return gridCell != nullptr ? dynamic_cast<MonsterGrid*>(gridCell->getChildByTag(kHeadTag)) : nullptr;
}

bool MonsterBagLayer::flipNarrowMark(MonsterCard* card) const {
    MonsterCardManager* cards = MonsterCardManager::instance();
    if (bagFunType == kDeveMaterial) {
        if (card->getIsUsedDeve()) {
            card->setIsUsedDeve(false);
            return true;
        }
        // Unmarking is possible at any count, marking only below the limit: with 19 selected one
        // more is accepted, with 20 the tap changes nothing and the host is not told.
        if (cards->getSelectedDeveNum() < kMaxDeveMaterials) {
            card->setIsUsedDeve(true);
            return true;
        }
        return false;
    }
    // The caller comes here for functions 4 and 7 alone, so this part handles evolution materials.
    // Their limit is the number the evolution needs: if it needs 3 and 3 are marked, another is
    // refused.
    if (card->getIsUsedEvo()) {
        card->setIsUsedEvo(false);
        return true;
    }
    if (cards->getUsedEvoCardNum() < cards->getEvoMaterialNum()) {
        card->setIsUsedEvo(true);
        return true;
    }
    return false;
}

void MonsterBagLayer::gridCellTouched(CCGridView* /*grid*/, CCGridViewCell* cell) {
    if (cell == nullptr) {
        return;
    }
    const int index = static_cast<int>(cell->getIdx());
    MonsterCell* row = rowOf(cell);
    MonsterGrid* head = row != nullptr ? row->getHeadGrid() : headOf(cell);
    const uint64_t id = row != nullptr ? row->getCardId() : (head != nullptr ? head->getCardId() : 0);
    MonsterCardManager* cards = MonsterCardManager::instance();
    // The card is looked up again by id instead of being kept in the row, so a card that has gone
    // since the row was drawn comes back as null and is treated as an empty row.
    MonsterCard* card = id != 0 && (row != nullptr || head != nullptr) ? cards->getCardById(id) : nullptr;
    if (card == nullptr) {
        if (row != nullptr) {
            row->cancelLongTouch();
        }
        if (MyDelegate != nullptr) {
            // Id 0 with the row index still matters to the host: in function 2, row 0 is the
            // take-off cell.
            MyDelegate->bagTouchedIndex(0, index);
        }
        return;
    }
    // Runs before the function is looked at, so even a tap that the sale list refuses clears the
    // new mark. The mark goes at once, without waiting for a reply.
    if (card->getNewflag()) {
        card::sendClearCardNewFlag(id);
        card->setNewflag(false);
        if (head != nullptr) {
            head->hiddenNewFlag();
        }
    }
    switch (bagFunType) {
        case kEvolveStart:
        case kCardBag:
        case kSwap:
        case kDeveTarget:
            // The row cannot be null here: these functions are wide, their cells hold no direct
            // head, and a card was found through the row's id.
            row->showLevel();
            row->cancelLongTouch();
            if (MyDelegate != nullptr) {
                MyDelegate->bagTouchedIndex(id, index);
            }
            break;
        case kSale:
            row->cancelLongTouch();
            // Both refusals return before the sale mark changes, so the host's totals need no
            // update. A card that is both deployed and locked gets the deployed message.
            if (card->getState() == kDeployed) {
                notifymanager::instance()->showmsg("上阵状态的武将不可以解雇噢~", notifymanager::Notify2,
                                                   0.0f);
                return;
            }
            if (card->getLock()) {
                notifymanager::instance()->showmsg("上锁状态的武将不可以解雇噢~", notifymanager::Notify2,
                                                   0.0f);
                return;
            }
            card->setIsGoingSell(!card->getIsGoingSell());
            // Reads the mark back after the flip, so the row shows the card's new state.
            row->selectCell(card->getIsGoingSell());
            if (MyDelegate != nullptr) {
                MyDelegate->bagTouchedIndex(id, index);
            }
            break;
        case kReborn:
            row->cancelLongTouch();
            // This goes to the reborn panel and not through the delegate; without such a panel the
            // tap has no further effect.
            if (HeroRebornPanel* reborn = ZovGuiManager::getPanel<HeroRebornPanel>()) {
                reborn->showRebornTip(id);
            }
            break;
        case kDeveMaterial:
        case kEvoMaterial:
            // The flip comes first in the condition, so the mark changes even without a host, and
            // the host hears only of real changes.
            if (flipNarrowMark(card) && MyDelegate != nullptr) {
                MyDelegate->bagTouchedIndex(id, index);
            }
            break;
        default:
            // Functions 2, 5 and 8 end here: the host decides what the tap means, and no mark
            // changes.
            if (MyDelegate != nullptr) {
                MyDelegate->bagTouchedIndex(id, index);
            }
            break;
    }
}

void MonsterBagLayer::gridCellTouchHighlight(CCGridView* /*grid*/, CCGridViewCell* cell,
                                             engine::Touch* touch) {
    // Narrow cells have no row, so a long press does nothing in them.
    if (MonsterCell* row = rowOf(cell)) {
        row->beginLongTouch(touch);
    }
}

void MonsterBagLayer::gridCellTouchUnHighlight(CCGridView* /*grid*/, CCGridViewCell* cell,
                                               engine::Touch* /*touch*/) {
    if (MonsterCell* row = rowOf(cell)) {
        row->cancelLongTouch();
    }
}

namespace card {

void setSortButtonImages(engine::ControlButton* button, const std::string& normal, const std::string& light) {
    if (button == nullptr) {
        return;
    }
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    // The frame is looked up before a sprite is made from it. An empty or unknown name leaves that
    // state's present background, and the two states are handled separately.
    if (!normal.empty() && frames->spriteFrameByName(normal) != nullptr) {
        if (engine::Scale9Sprite* look = engine::Scale9Sprite::createWithSpriteFrameName(normal)) {
            button->setBackgroundSpriteForState(look, engine::Control::STATE_NORMAL);
        }
    }
    if (!light.empty() && frames->spriteFrameByName(light) != nullptr) {
        if (engine::Scale9Sprite* look = engine::Scale9Sprite::createWithSpriteFrameName(light)) {
            button->setBackgroundSpriteForState(look, engine::Control::STATE_HIGHLIGHTED);
        }
    }
}

void resortBag(MonsterBagLayer* layer, int bagFunType) {
    MonsterCardManager* cards = MonsterCardManager::instance();
    const int type = cards->getSortTypeByCase(bagFunType);
    // The manager must be sorted before the layer reloads, because rows are fetched by index from
    // its lists. Without a layer, the sort still takes effect for a list built later.
    cards->sortVector(type, true, bagFunType);
    if (layer != nullptr) {
        layer->updateSortMethod(type);
        layer->refreshGridView();
    }
}

MonsterBagLayer* embedBagLayer(engine::Node* placeholder, int bagFunType, MonsterBagLayerDelegate* host) {
    // The list is added beside the placeholder, so a placeholder without a parent has nowhere to
    // put it.
    if (placeholder == nullptr || placeholder->getParent() == nullptr) {
        return nullptr;
    }
    MonsterBagLayer* layer =
        MonsterBagLayer::createWithHeight(placeholder->getContentSize().height, bagFunType);
    if (layer == nullptr) {
        return nullptr;
    }
    // The anchor is set but, as on every layer, not applied: the layer's
    // origin is the placeholder's place, from which the grid hangs down (its
    // own anchor (0, 1) applied). Applying it here too put the whole list a
    // list's height lower, off its screen.
    layer->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
    layer->setPosition(placeholder->getPosition());
    layer->setContentSize(placeholder->getContentSize());
    // Set before the layer joins the scene, so no tap can arrive without a host. The layer keeps a
    // bare pointer, so the host must outlive it or clear the delegate.
    layer->setMyDelegate(host);
    // The parent now holds the layer, which until here was kept only by the autorelease pool.
    placeholder->getParent()->addChild(layer);
    return layer;
}

}  // namespace card
