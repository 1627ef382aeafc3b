/*
 * Draws one goods cell from the shop store, starting from the id given by setThisId.
 * updateBaseInfo looks up the goods, then their shopmain row for price and requirement, then the
 * item row for the type. The item head is built on the first draw and reused after that, so a cell
 * can be redrawn for other goods by setting a new id and calling updateBaseInfo again. The
 * requirement lines follow the store's current shop type.
 */
#include "NewPvpShopCell.h"

#include "HeroHeader.h"
#include "PvpShopManager.h"
#include "ShopDrawing.h"
#include "ShopRows.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "TableLists.h"
#include "ZovGuiManager.h"
#include "engine/sprites/Sprite.h"
#include "itemlistdata.pb.h"
#include "shopmain.pb.h"

using shop::setShown;
using shop::setText;

namespace {

constexpr uint32_t kTreasureType = 9;
constexpr uint32_t kArtifactType = 15;
constexpr int kSoldZOrder = 10;

// Either label may be missing from the layout; null ones are passed over.
void colourWritings(engine::Node* first, engine::Node* second, bool met) {
    const engine::Color3B colour = met ? engine::Color3B(0, 255, 0) : engine::Color3B(255, 0, 0);
    for (engine::Node* label : {first, second}) {
        if (label != nullptr) {
            label->setColor(colour);
        }
    }
}

}  // namespace

NewPvpShopCell::NewPvpShopCell()
    : _members{"NewPvpShopCell.cpp",
               {
                   ZOV_MEMBER("icon", _icon),
                   ZOV_MEMBER("itemName", _itemName),
                   ZOV_MEMBER("moneyNum", _moneyNum),
                   ZOV_MEMBER("passnum", _passnum),
                   ZOV_MEMBER("rankNum", _rankNum),
                   ZOV_MEMBER("redWriting1", _writings[0]),
                   ZOV_MEMBER("redWriting2", _writings[1]),
                   ZOV_MEMBER("jjcWriting1", _writings[2]),
                   ZOV_MEMBER("jjcWriting2", _writings[3]),
                   ZOV_MEMBER("zhuluWriting1", _writings[4]),
                   ZOV_MEMBER("zhuluWriting2", _writings[5]),
                   ZOV_MEMBER("zhuluNeedRank", _zhuluNeedRank),
                   ZOV_MEMBER("moneyIcon", _moneyIcon),
                   ZOV_MEMBER("hasSold", _hasSold),
                   ZOV_MEMBER("treasureImg", _treasureImg),
                   ZOV_MEMBER("jjcnode", _jjcnode),
                   ZOV_MEMBER("rednode", _rednode),
                   ZOV_MEMBER("zhuluNode", _zhuluNode),
               }} {}

// The cell holds its own reference to the head besides the one its parent node has, and gives it
// back here.
NewPvpShopCell::~NewPvpShopCell() {
    ui::releaseRetained(_head);
}

bool NewPvpShopCell::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                               engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

void NewPvpShopCell::updateBaseInfo() {
    const PvpShopManager* store = PvpShopManager::instance();
    const PvpBuyItemData* goods = store->getPvpItemByItemId(_thisId);
    // An unknown id falls back to this empty record, so the cell is drawn with default values
    // instead of reading through a null pointer. It must live as long as g, which may refer to it.
    const PvpBuyItemData none;
    const PvpBuyItemData& g = goods != nullptr ? *goods : none;
    const pb::shopmain_main& row = shop::rowOf(tbx::shopmain(), static_cast<unsigned>(g.getShopId()));
    const unsigned itemId = tbx::itemUnsigned(row.itemid());
    const pb::itemlistdata_data& item = shop::rowOf(tbx::itemlistdata(), itemId);
    // The three requirement nodes are hidden first because a reused cell may still show the line
    // of another shop type. The switch below turns on at most one of them.
    for (engine::Node* node : {_jjcnode, _rednode, _zhuluNode}) {
        setShown(node, false);
    }
    if (_head == nullptr && _icon != nullptr) {
        if (HeroHeader* head = ZovGuiManager::createPanelOnly<HeroHeader>()) {
            head->ignoreAnchorPointForPosition(false);
            head->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            const engine::Size size = _icon->getContentSize();
            const engine::Vec2 at = _icon->getPosition();
            // The head is anchored at its middle, so half the icon's size is added to the icon's
            // position. An icon at x 10 with width 80 puts the head at x 50.
            head->setPosition(at.x + size.width * 0.5f, at.y + size.height * 0.5f);
            head->setNumsVisible(false);
            if (engine::Node* parent = _icon->getParent()) {
                parent->addChild(head);
            }
            head->setButtonLongTouch(true);
            ui::setRetained(_head, head);
        }
    }
    if (_head != nullptr) {
        _head->loadDaoJuWithId(itemId, g.getNum(), true);
        // A single piece shows no number: a count of 1 hides it, a count of 2 shows it. This runs
        // at each draw since the same head serves goods with different counts.
        _head->setNumsVisible(g.getNum() > 1);
    }
    shop::setItemName(_itemName, itemId);
    setText(_moneyNum, std::to_string(row.price()));
    ui::showFrame(_moneyIcon, PvpShopManager::getPicResByTableId(g.getShopId()));
    if (_hasSold != nullptr) {
        // Raises the mark above siblings of lower order, such as a head added later under the same
        // parent with the default order.
        _hasSold->setZOrder(kSoldZOrder);
    }
    setShown(_hasSold, g.getHasSold());
    setShown(_treasureImg, item.type() == kTreasureType || item.type() == kArtifactType);
    const int64_t rank = store->getJjcRank();
    switch (store->getShopType()) {
        case PvpShopManager::kArenaRankRewards:
            setShown(_jjcnode, true);
            setText(_rankNum, std::to_string(row.rankneed()));
            // A smaller rank is better: with a requirement of 100, rank 100 is green and rank 101
            // is red.
            colourWritings(_writings[2], _writings[3], rank <= row.rankneed());
            break;
        case PvpShopManager::kDavOzediClearRewards:
            setShown(_rednode, true);
            setText(_passnum, std::to_string(row.cleartimes()));
            // Clear counts work the other way round from ranks: with 5 clears needed, 5 is green
            // and 4 is red.
            colourWritings(_writings[0], _writings[1],
                           store->getRedCliffPassNum() >= static_cast<int64_t>(row.cleartimes()));
            break;
        case PvpShopManager::kZhuluRankRewards:
            setShown(_zhuluNode, row.zhulurankneed() != 0);
            setText(_zhuluNeedRank, std::to_string(row.zhulurankneed()));
            // Rank 0 stands for no ranking here and must be tested apart, as it would otherwise
            // pass as better than rank 1. A requirement of 0 hides the whole line.
            colourWritings(_writings[4], _writings[5], rank != 0 && rank <= row.zhulurankneed());
            break;
        default:
            break;
    }
}
