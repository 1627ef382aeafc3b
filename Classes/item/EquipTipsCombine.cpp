/*
 * Shows how to get one gear item: a combinable item opens the mixing panel, another one lists the
 * stages that reward it, with the held and needed counts. _chainIds is the path from the first
 * item to the one on show; moves along it go through setDataWithId, where setTopSpWithId lengthens
 * or cuts it. The grid callbacks read _currentId, so it is set before the grid reloads. While on
 * the stage, the view answers a finished combining with an animation and a closed stage entry with
 * a recheck of the count, which can step back along the path.
 */
#include "EquipTipsCombine.h"

#include <cstdint>
#include <cstdio>

#include "EquipTips.h"
#include "EquipTipsMix.h"
#include "EquipTipsSrc.h"
#include "GamePassInfo.h"
#include "GuiManager.h"
#include "MainFrame.h"
#include "MixAnimateNode.h"
#include "NewEquipDrawing.h"
#include "Package.h"
#include "TableCatalogue.h"
#include "TableLists.h"
#include "ZovGuiManager.h"
#include "engine/core/EngineLog.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/UiHandlers.h"
#include "itemlistNewZb.pb.h"
#include "notifymanager.h"

namespace {

const engine::Color3B kRed(255, 0, 0);
const engine::Color3B kWhite(255, 255, 255);

constexpr float kCellWidth = 462.0f;
constexpr float kCellHeight = 100.0f;
constexpr float kHeaderInset = 38.0f;  // a header's place inside its slot sprite
constexpr int kStageEntryKind = 3;     // the stage entry closes itself after a sweep

}  // namespace

EquipTipsCombine::EquipTipsCombine()
    : _members{
          "EquipTipsCombine.cpp",
          {ZOV_MEMBER("topSp0", _topSp[0]), ZOV_MEMBER("topSp1", _topSp[1]), ZOV_MEMBER("topSp2", _topSp[2]),
           ZOV_MEMBER("topSp3", _topSp[3]), ZOV_MEMBER("topSp4", _topSp[4]),
           ZOV_MEMBER("getLayer", _getLayer), ZOV_MEMBER("tLayer", _tLayer),
           ZOV_MEMBER("curLabel", _curLabel), ZOV_MEMBER("nedLabel", _nedLabel)}} {
    // The tips pop-up keeps this view and switches between it and the detail view, so a close must
    // not release it.
    setReleaseOnClose(false);
}

EquipTipsCombine::~EquipTipsCombine() {
    // The grid holds plain pointers to this object as source and delegate. They are cleared before
    // the release because its parent may still hold the grid afterwards.
    if (_gridView != nullptr) {
        _gridView->m_gridDataSource = nullptr;
        _gridView->m_gridDelegate = nullptr;
    }
    ui::releaseRetained(_gridView);
    ui::releaseRetained(_mixPanel);
    ui::releaseRetained(_mixNode);
    for (HeroHeader*& header : _topHeaders) {
        if (header != nullptr) {
            // A header can likewise outlive this object in its slot sprite, so it must forget its
            // delegate first.
            header->setHeroHeaderDelegate(nullptr);
        }
        ui::releaseRetained(header);
    }
}

bool EquipTipsCombine::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                 engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler EquipTipsCombine::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                       const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &EquipTipsCombine::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void EquipTipsCombine::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
    layoutTableWithSize(_tLayer);
    // Both connections last from onEnter to onExit, so neither signal reaches a view that is off
    // the stage, and entering again does not connect twice.
    _combined = Package::signals().gearCombined.connect([this] { comSucc(); });
    _stageEntryClosed = GamePassInfo::signals().stageEntryClosed.connect([this] {
        // The check may change _currentId by stepping back, so the count is redrawn after it.
        cachePanelCanCom();
        reloaComData();
    });
}

void EquipTipsCombine::onExit() {
    _stageEntryClosed.disconnect();
    _combined.disconnect();
    CCBIPanel::onExit();
}

// Shows an item and records it in the path. needText is the amount the item above requires; moves
// back pass it empty, and the label then shows a need of 1. For a need of 5 with 2 held the labels
// read "2" in red and "/5"; with 5 held the count is white.
void EquipTipsCombine::setDataWithId(int itemId, const std::string& needText) {
    _currentId = itemId;
    const pb::itemlistNewZb_NewZb& row = tbx::itemlistNewZb(static_cast<uint32_t>(itemId));
    setTopSpWithId(itemId);
    if (row.iscombine() != 0) {
        item::setShown(_getLayer, false);
        // The mixing panel is made once, at the first combinable item, and later just filled
        // again.
        if (_mixPanel == nullptr) {
            if (auto* mix = ZovGuiManager::createPanelOnly<EquipTipsMix>()) {
                addChild(mix);
                ui::setRetained(_mixPanel, mix);
            }
        }
        if (_mixPanel != nullptr) {
            _mixPanel->setVisible(true);
            _mixPanel->setCombineData(itemId);
        }
        return;
    }
    item::setShown(_mixPanel, false);
    item::setShown(_getLayer, true);
    // Reloads the stage list for the id stored above.
    layoutTableWithSize(_tLayer);
    const uint32_t have = Package::instance()->checkItemNum(static_cast<uint32_t>(itemId));
    // One reading of the need serves the label, its colour and the later
    // check (cachePanelCanCom), so none of them can say otherwise.
    int32_t need = 1;
    if (!needText.empty()) {
        need = tbx::itemInt(needText);
        _needCount = need;
    }
    item::setText(_curLabel, std::to_string(have));
    if (_curLabel != nullptr) {
        // The held count is widened to a signed 64-bit value, so the comparison with the signed
        // need doesn't turn into an unsigned one.
        _curLabel->setColor(static_cast<int64_t>(have) < need ? kRed : kWhite);
    }
    item::setText(_nedLabel, "/" + std::to_string(need));
}

// An item already in the path cuts it back to that item, a new one is added at the end, so no id
// appears twice. With the path 10, 20, 30, showing 20 leaves 10, 20 and plays "etc2"; showing 40
// instead gives four entries and plays "etc4".
void EquipTipsCombine::setTopSpWithId(int itemId) {
    int index = getVecIdxWithId(itemId);
    if (index < 0) {
        _chainIds.push_back(itemId);
        index = static_cast<int>(_chainIds.size()) - 1;
    } else {
        _chainIds.resize(static_cast<size_t>(index) + 1);
    }
    if (index >= kPlaces) {
        // The breadcrumb has five places; a deeper chain shows the first five.
        engine::EngineLog::log("setCombineData error %d", static_cast<int>(_chainIds.size()));
        return;
    }
    char sequence[16];
    std::snprintf(sequence, sizeof sequence, "etc%d", index + 1);
    runCCBAnimation(sequence, 0.0f);
    engine::Sprite* place = _topSp[static_cast<size_t>(index)];
    HeroHeader*& header = _topHeaders[static_cast<size_t>(index)];
    // Each place makes its header once. Later visits load another item into the same header, so
    // moving back and forth adds no nodes.
    if (header == nullptr && place != nullptr) {
        if (HeroHeader* made = ZovGuiManager::createPanelOnly<HeroHeader>()) {
            made->setPosition(engine::Vec2(kHeaderInset, kHeaderInset));
            made->setScale(place->getScale());
            made->setNumsVisible(false);
            made->setTouchEnabled(true);
            // Touches on a header come back through heroHeaderWithIdx.
            made->setHeroHeaderDelegate(this);
            place->addChild(made);
            ui::setRetained(header, made);
        }
    }
    if (header != nullptr) {
        header->loadDaoJuWithId(static_cast<unsigned>(itemId), 0, false);
    }
}

int EquipTipsCombine::getVecIdxWithId(int itemId) const {
    for (size_t i = 0; i < _chainIds.size(); ++i) {
        if (_chainIds[i] == itemId) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Makes the grid on the first call and reloads it on later ones. It runs on entering the stage and
// on each item that isn't combinable, and does nothing without the layout's layer.
void EquipTipsCombine::layoutTableWithSize(engine::Node* layer) {
    if (layer == nullptr) {
        return;
    }
    if (_gridView == nullptr) {
        CCGridView* grid = CCGridView::create(this, layer->getContentSize());
        if (grid == nullptr) {
            return;
        }
        grid->setVerticalFillOrder(engine::TableView::TOP_DOWN);
        grid->ignoreAnchorPointForPosition(false);
        // The grid becomes a sibling of the layer and takes over its position, so its lower left
        // corner has to be its anchor.
        grid->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
        grid->m_gridDelegate = this;
        if (engine::Node* parent = layer->getParent()) {
            parent->addChild(grid);
        }
        ui::setRetained(_gridView, grid);
    } else {
        _gridView->reloadData();
    }
    _gridView->setPosition(layer->getPosition());
}

void EquipTipsCombine::reloaComData() {
    item::setText(_curLabel,
                  std::to_string(Package::instance()->checkItemNum(static_cast<uint32_t>(_currentId))));
}

// Checks whether the item on show has been gathered. For the first item of the path, holding one
// is enough to return to the detail view. Deeper down the need must be met: with the path 10, 20,
// a need of 5 and 6 held, the view steps back to item 10; with 4 held it stays and just redraws
// the count.
void EquipTipsCombine::cachePanelCanCom() {
    Package* bag = Package::instance();
    const uint32_t have = bag->checkItemNum(static_cast<uint32_t>(_currentId));
    if (_chainIds.size() == 1) {
        EquipTips* tips = ZovGuiManager::getPanel<EquipTips>();
        if (tips != nullptr && have >= 1) {
            tips->changeToDetail();
        }
        return;
    }
    if (_chainIds.size() > 1 && static_cast<int64_t>(have) >= _needCount) {
        setDataWithId(_chainIds[_chainIds.size() - 2], std::string());
    }
    reloaComData();
}

void EquipTipsCombine::comSucc() {
    if (_mixNode == nullptr) {
        GuiManager* gui = GuiManager::instance();
        // A panel the registry already has is preferred to a new one. It may still hang on another
        // parent, and a node can have just one, so it is taken off before being added here.
        Panel* made = gui->getPanel(MixAnimateNode::msClassTypeName);
        if (made == nullptr) {
            made = gui->createPanel(MixAnimateNode::msClassTypeName, false);
        }
        if (auto* node = dynamic_cast<MixAnimateNode*>(made)) {
            if (node->getParent() != nullptr) {
                node->removeFromParent();
            }
            addChild(node);
            ui::setRetained(_mixNode, node);
        }
    }
    if (_mixNode == nullptr) {
        return;
    }
    if (_mixNode->getParent() == nullptr) {
        addChild(_mixNode);
    }
    _mixNode->setVisible(true);
    // The end of the path is the item just combined. Its part list picks the animation: three
    // parts play "mix3", and five or more play "mix5".
    const int last = _chainIds.empty() ? 0 : _chainIds.back();
    const size_t parts =
        tbx::listItems(tbx::itemlistNewZb(static_cast<uint32_t>(last)).zb_part(), ";").size();
    char sequence[16];
    std::snprintf(sequence, sizeof sequence, "mix%d", static_cast<int>(parts < 5 ? parts : 5));
    // The hero details redraw on the bag's and the gear's changes of the same reply.
    _mixNode->runCCBAnimation(sequence, 0.0f);
}

void EquipTipsCombine::succAniPlayOK() {
    mixBackAction();
}

// One step back along the path: from 10, 20, 30 it shows 20, and setTopSpWithId then drops 30.
// With one item or none there is nothing to go back to, so the pop-up returns to its detail view.
void EquipTipsCombine::mixBackAction() {
    if (_chainIds.size() < 2) {
        if (EquipTips* tips = ZovGuiManager::getPanel<EquipTips>()) {
            tips->changeToDetail();
        }
        return;
    }
    setDataWithId(_chainIds[_chainIds.size() - 2], std::string());
}

void EquipTipsCombine::heroHeaderWithIdx(int id, const std::string& /*text*/) {
    // The touched item is already in the path, so this can go back several steps at once: touching
    // 10 in 10, 20, 30 leaves just 10.
    setDataWithId(id, std::string());
}

void EquipTipsCombine::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    // The button is told by its tag; a sender that is null or not a node is ignored.
    if (auto* node = dynamic_cast<engine::Node*>(sender)) {
        press(node->getTag());
    }
}

void EquipTipsCombine::press(int tag) {
    if (tag == kBackTag) {
        mixBackAction();
    }
}

engine::Size EquipTipsCombine::cellSizeForGrid(CCGridView* /*grid*/) {
    return engine::Size(kCellWidth, kCellHeight);
}

void EquipTipsCombine::cellsInGirdColumnRow(unsigned& inColumn, unsigned& inRow) {
    inColumn = 1;
    inRow = 1;
}

// Has to use the same query as gridCellAtIndex, so that each cell index has a stage behind it.
unsigned EquipTipsCombine::numberOfCellsInGird(CCGridView* /*grid*/) {
    return static_cast<unsigned>(
        GamePassInfo::instance()->getPassListWithRewardCaiLiaoId(static_cast<uint32_t>(_currentId)).size());
}

void EquipTipsCombine::gridCellAtIndex(CCGridView* /*grid*/, CCGridViewCell* cell, unsigned idx) {
    if (cell == nullptr) {
        return;
    }
    // A grid cell may come back with the row made for an earlier index. It is found by its tag and
    // refilled, and a new row is made just when there is none.
    auto* source = dynamic_cast<EquipTipsSrc*>(cell->getChildByTag(kSourceTag));
    if (source == nullptr) {
        source = ZovGuiManager::createPanelOnly<EquipTipsSrc>();
        if (source == nullptr) {
            return;
        }
        source->setTag(kSourceTag);
        source->setContentSize(engine::Size(0.0f, 0.0f));
        // The row takes no touches itself; gridCellTouched answers them for the whole cell.
        source->setTouchEnabled(false);
        cell->addChild(source);
    }
    const std::vector<uint32_t> stages =
        GamePassInfo::instance()->getPassListWithRewardCaiLiaoId(static_cast<uint32_t>(_currentId));
    // The list is fetched anew for each cell, so an index past its present end leaves the row as
    // it was.
    if (idx < stages.size()) {
        source->updateWithId(static_cast<int>(stages[idx]));
    }
}

void EquipTipsCombine::gridCellTouched(CCGridView* /*grid*/, CCGridViewCell* cell) {
    auto* source = cell != nullptr ? dynamic_cast<EquipTipsSrc*>(cell->getChildByTag(kSourceTag)) : nullptr;
    if (source == nullptr) {
        return;
    }
    // An empty text means that the stage is open. Otherwise the text is the reason shown to the
    // player, and the stage entry stays shut.
    const std::string locked = EquipTipsSrc::lockText(source->getPassId());
    if (!locked.empty()) {
        notifymanager::instance()->showmsg(locked.c_str(), notifymanager::Notify2, 0.0f);
        return;
    }
    // When this entry closes, stageEntryClosed leads to cachePanelCanCom, which counts what was
    // won.
    ui::mainFrame().saoDangAction(source->getPassId(), kStageEntryKind);
}
