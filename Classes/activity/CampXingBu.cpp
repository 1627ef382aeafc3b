/*
 * Runs the hub tab of the penalty boss: it shows the current boss, four hero slots and a
 * horizontal list of bosses, and turns a button press into a start request or a payment popup.
 * onCreate builds what is made once, the hero heads and the table, while refreshView rereads the
 * boss row and the attempt count and reloads the table. The table then asks this panel for its
 * cells. The stage held by XunBaoManager ties this together: it sets the number of cells here and,
 * inside CampXingBuHead, the row a cell shows.
 */
#include "CampXingBu.h"

#include <cstdio>
#include <vector>

#include "ActivityDrawing.h"
#include "AnimateActionManager.h"
#include "CampXingBuHead.h"
#include "CampXingBuPay.h"
#include "CampXingBuRules.h"
#include "GuiManager.h"
#include "HeroHeader.h"
#include "LabelDrawing.h"
#include "MonsterCard.h"
#include "MonsterCardManager.h"
#include "TableCatalogue.h"
#include "XingBu_data.pb.h"
#include "XunBaoManager.h"
#include "ZovGuiManager.h"
#include "card.pb.h"
#include "engine/labels/LabelTTF.h"
#include "engine/nodes/LayerColor.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/UiHandlers.h"

namespace {

using xingbu::firstFour;
using xingbu::format;
using xingbu::sendStart;

using activity::tagOf;

}  // namespace

// The strings are keys matched against the names the layout passes to onAssignCCBMemberVariable,
// so their spelling must stay in step with the layout, "m_pBoosHpLabel" included.
CampXingBu::CampXingBu()
    : _members{"CampXingBu.cpp",
               {
                   ZOV_MEMBER("headLayers1", _headLayers[0]),   ZOV_MEMBER("headLayers2", _headLayers[1]),
                   ZOV_MEMBER("headLayers3", _headLayers[2]),   ZOV_MEMBER("headLayers4", _headLayers[3]),
                   ZOV_MEMBER("m_pScrollLayer", _scrollLayer),  ZOV_MEMBER("m_pHeroFPLabel1", _fpLabels[0]),
                   ZOV_MEMBER("m_pHeroFPLabel2", _fpLabels[1]), ZOV_MEMBER("m_pHeroFPLabel3", _fpLabels[2]),
                   ZOV_MEMBER("m_pHeroFPLabel4", _fpLabels[3]), ZOV_MEMBER("m_pHeroFPSp1", _fpSprites[0]),
                   ZOV_MEMBER("m_pHeroFPSp2", _fpSprites[1]),   ZOV_MEMBER("m_pHeroFPSp3", _fpSprites[2]),
                   ZOV_MEMBER("m_pHeroFPSp4", _fpSprites[3]),   ZOV_MEMBER("m_pBossNameLabel", _bossName),
                   ZOV_MEMBER("m_pThingsLabel", _things),       ZOV_MEMBER("m_pPlaceLabel", _place),
                   ZOV_MEMBER("m_pBoosHpLabel", _bossHp),       ZOV_MEMBER("m_pRewardLabel", _reward),
                   ZOV_MEMBER("m_pXingBuTimeLabel", _times),    ZOV_MEMBER("m_pXingBuBtnNode", _startNode),
                   ZOV_MEMBER("m_pXingBuPayBtnNode", _payNode),
               }} {}

CampXingBu::~CampXingBu() {
    ui::releaseRetained(_table);
}

bool CampXingBu::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                           engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler CampXingBu::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                 const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &CampXingBu::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

// Hides the parts of each slot, then shows the power label and sprite again only where there is a
// card. Heads from an earlier call are not removed, so a second call would stack new ones on the
// old.
void CampXingBu::fillHeroSlots() {
    const std::vector<MonsterCard*> cards = firstFour();
    // k indexes the four-element slot arrays, so the list must not be longer than kSlots; an empty
    // list leaves the slots as the layout has them.
    for (size_t k = 0; k < cards.size(); ++k) {
        ui::setShown(_headLayers[k], false);
        ui::setShown(_fpLabels[k], false);
        ui::setShown(_fpSprites[k], false);
        MonsterCard* card = cards[k];
        if (card == nullptr) {
            continue;
        }
        if (HeroHeader* head = ZovGuiManager::createPanelOnly<HeroHeader>()) {
            head->loadHeadWithBaseId(card->getBaseId(), 0, true);
            head->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
            // The layer stays hidden and lends only its position. The head goes beside it, under
            // the same parent, because a child of a hidden node would not be drawn.
            if (engine::LayerColor* place = _headLayers[k]) {
                head->setPosition(place->getPosition());
                if (engine::Node* parent = place->getParent()) {
                    parent->addChild(head);
                }
            }
        }
        ui::setText(_fpLabels[k], "战力:" + format("%u", card->getFightingCapacityWithNE()));
        ui::setShown(_fpLabels[k], true);
        ui::setShown(_fpSprites[k], true);
    }
}

void CampXingBu::onCreate() {
    CCBIPanel::onCreate();
    fillHeroSlots();
    const engine::Size size = _scrollLayer != nullptr ? _scrollLayer->getContentSize() : engine::Size();
    engine::TableView* table = engine::TableView::create(this, size);
    if (table == nullptr) {
        return;
    }
    table->setTableDelegate(this);
    table->setDirection(engine::ScrollView::HORIZONTAL);
    table->setVerticalFillOrder(engine::TableView::TOP_DOWN);
    table->setTouchEnabled(false);
    if (_scrollLayer != nullptr) {
        table->setPosition(_scrollLayer->getPosition());
        if (engine::Node* parent = _scrollLayer->getParent()) {
            parent->addChild(table);
        }
    }
    // Keeps a reference of the panel's own next to the parent's, which the destructor gives back.
    ui::setRetained(_table, table);
}

void CampXingBu::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
}

void CampXingBu::refreshView() {
    const pb::XingBu_data_data& row = currentXingBuRow();
    ui::setText(_bossName, row.name());
    ui::setText(_things, row.fananjilu());
    ui::setText(_place, row.xianchang());
    ui::setText(_bossHp, format("%u", row.hp()));
    char reward[64];
    // 64 bytes are enough: two ints take at most 11 characters each, and the separator adds a few
    // bytes.
    std::snprintf(reward, sizeof(reward), "%d～%d", static_cast<int>(row.minreward()),
                  static_cast<int>(row.maxreward()));
    ui::setText(_reward, reward);
    const int times = XunBaoManager::instance()->getXingBuTimes();
    ui::setText(_times, format("%d", times));
    // One condition drives both nodes, so exactly one is meant to show: the start node with 3
    // attempts left, the pay node with 0. press makes the same test and has to change along with
    // it.
    ui::setShown(_startNode, times != 0);
    ui::setShown(_payNode, times == 0);
    if (_table != nullptr) {
        _table->reloadData();
    }
}

void CampXingBu::press(int tag) {
    if (tag != 1) {
        return;
    }
    if (XunBaoManager::instance()->getXingBuTimes() != 0) {
        sendStart();
    } else {
        activity::showOnTop(ZovGuiManager::createPanelOnly<CampXingBuPay>());
    }
}

void CampXingBu::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    press(tagOf(sender));
}

engine::Size CampXingBu::cellSizeForTable(engine::TableView* /*table*/) {
    return engine::Size(142.0f, 152.0f);
}

unsigned CampXingBu::numberOfCellsInTableView(engine::TableView* /*table*/) {
    // Counts the current boss and those after it. With 10 rows, stage 0 lists all 10, stage 4
    // lists 10 - 4 + 1 = 7, and stage 12 gives -1, which becomes 0.
    const int rows = static_cast<int>(tbx::XingBu_data().count());
    const int stage = XunBaoManager::instance()->getXingBuIndex();
    // A stage past the last boss lists nothing.
    const int cells = stage == 0 ? rows : rows - stage + 1;
    return cells > 0 ? static_cast<unsigned>(cells) : 0u;
}

engine::TableViewCell* CampXingBu::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    engine::TableViewCell* cell = table->dequeueCell();
    // Only a new cell is given a head; a reused one brings its own, found again by kHeadTag, and
    // just takes new contents.
    if (cell == nullptr) {
        cell = engine::TableViewCell::create();
        if (CampXingBuHead* head = ZovGuiManager::createPanelOnly<CampXingBuHead>()) {
            head->setTag(kHeadTag);
            cell->addChild(head);
        }
    }
    if (auto* head = dynamic_cast<CampXingBuHead*>(cell->getChildByTag(kHeadTag))) {
        // The table counts from 0 but the head from 1, with 0 meaning empty. The index must be set
        // before refreshView, which derives its row from it.
        head->setCellIndex(static_cast<int>(idx) + 1);
        head->refreshView();
    }
    return cell;
}
