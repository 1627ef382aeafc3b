/*
 * Shows where a material can be had and takes the player there. The item id and the entry type
 * select a list of stages, campaign or solo, which fills a table whose rows open the tapped stage.
 * When that list is empty, the item's own text entries are shown instead, and their buttons lead
 * through `jump` to other pages. `showItem` sets the item and then redraws both parts. The stage
 * list is not cached: the text part, the table callbacks and the redraw each ask for it again, so
 * they follow the current item and progress.
 */
#include "MonEvoMaterialGetPanel.h"

#include <cstdio>
#include <cstdlib>

#include "CardUiServices.h"
#include "GameCity.h"
#include "GamePassInfo.h"
#include "GuiManager.h"
#include "HeroSellPanel.h"
#include "LabelDrawing.h"
#include "MainFrame.h"
#include "MonEvoClosing.h"
#include "MonEvoMaterialGetCell.h"
#include "RecoverHunPoResolve.h"
#include "SceneMainCharacter.h"
#include "SoloPassData.h"
#include "TableCatalogue.h"
#include "TableLists.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/UiHandlers.h"
#include "itemlistdata.pb.h"
#include "mapcopydata.pb.h"
#include "notifymanager.h"

namespace {

constexpr const char* kStageClosed = "关卡未开启";
constexpr const char* kRecruitPanel = "GachaPanel";
constexpr const char* kRobPanel = "RobInfoLayer";
constexpr int kRecruitTab = 3;
constexpr int kCityTarget = 3;
constexpr uint32_t kEliteChapterType = 1;

void toast(const char* text) {
    notifymanager::instance()->showmsg(text, notifymanager::Notify2, 0.0f);
}

}  // namespace

MonEvoMaterialGetPanel::MonEvoMaterialGetPanel()
    : _members{
          "MonEvoMaterialGetPanel.cpp",
          {ZOV_MEMBER("adjustLayer", adjustLayer), ZOV_MEMBER("otherWayLayer", otherWayLayer),
           ZOV_MEMBER("gainWay1", gainWay[0]), ZOV_MEMBER("gainWay2", gainWay[1]),
           ZOV_MEMBER("gainWay3", gainWay[2]), ZOV_MEMBER("gainWay4", gainWay[3]),
           ZOV_MEMBER("goBtn1", goBtn[0]), ZOV_MEMBER("goBtn2", goBtn[1]), ZOV_MEMBER("goBtn3", goBtn[2]),
           ZOV_MEMBER("goBtn4", goBtn[3]), ZOV_MEMBER("writing1", writing[0]),
           ZOV_MEMBER("writing2", writing[1]), ZOV_MEMBER("writing3", writing[2]),
           ZOV_MEMBER("writing4", writing[3]), ZOV_MEMBER("noWay", noWay)}} {}

MonEvoMaterialGetPanel::~MonEvoMaterialGetPanel() {
    // Gives back the reference taken when the table was first built; the panel is also that
    // table's data source and delegate.
    ui::releaseRetained(_tableView);
}

bool MonEvoMaterialGetPanel::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                       engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler MonEvoMaterialGetPanel::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& selectorName) {
    if (target == this && selectorName == "clickGo") {
        return engine::controlHandler(this, &MonEvoMaterialGetPanel::clickGo);
    }
    if (target == this && selectorName == "clickClose") {
        return engine::controlHandler(this, &MonEvoMaterialGetPanel::clickClose);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void MonEvoMaterialGetPanel::onEnter() {
    CCBIPanel::onEnter();
    setEventLockMode(EVENT_LOCK_ALL);
}

// Solo stages come as a std::list and are copied into a vector, because the table callbacks need
// access by index. Missing solo data gives an empty list, which the rest of the panel treats as an
// item without stages.
std::vector<uint32_t> MonEvoMaterialGetPanel::stageList() const {
    if (_enterType == kRefineEntry) {
        const SoloPassData* solo = getSoloPassData();
        if (solo == nullptr) {
            return {};
        }
        const std::list<uint32_t> stages = solo->getPassListInfoById(static_cast<uint64_t>(_itemId));
        return std::vector<uint32_t>(stages.begin(), stages.end());
    }
    return GamePassInfo::instance()->getPassListWithId(static_cast<uint32_t>(_itemId));
}

void MonEvoMaterialGetPanel::updateBaseInfo() {
    // Stages take precedence: with at least one, the text entries stay hidden even if the item has
    // some.
    if (!stageList().empty()) {
        ui::setShown(noWay, false);
        ui::setShown(otherWayLayer, false);
        return;
    }
    ui::setShown(otherWayLayer, true);
    const std::vector<std::string> parts =
        tbx::listItemsOrOneEmpty(tbx::itemlistdata(static_cast<unsigned>(_itemId)).gettxt(), ";");
    // Entries fill the slots by position and slots past the end are hidden. With "a;b" the first
    // two slots show a and b and the others disappear, which also clears what an earlier item left
    // there. Entries beyond kSources are not drawn.
    for (size_t i = 0; i < static_cast<size_t>(kSources); ++i) {
        const bool listed = i < parts.size();
        ui::setShown(gainWay[i], listed);
        ui::setShown(goBtn[i], listed);
        ui::setShown(writing[i], listed);
        if (listed) {
            ui::setText(gainWay[i], parts[i]);
        }
    }
    ui::setShown(noWay, parts.empty());
}

void MonEvoMaterialGetPanel::refreshTableView() {
    // The table is built once, on the first call that finds `adjustLayer` bound and attached to a
    // parent; until then the method returns without drawing. Later calls reuse the table and just
    // reload it.
    if (_tableView == nullptr && adjustLayer != nullptr && adjustLayer->getParent() != nullptr) {
        if (engine::TableView* table = engine::TableView::create(this, adjustLayer->getContentSize())) {
            ui::setRetained(_tableView, table);
            table->setTableDelegate(this);
            table->setDirection(engine::ScrollView::VERTICAL);
            table->setVerticalFillOrder(engine::TableView::TOP_DOWN);
            // The table becomes a sibling of `adjustLayer`, not its child, so it takes over the
            // layer's position as well as its size.
            table->setPosition(adjustLayer->getPosition());
            adjustLayer->getParent()->addChild(table);
        }
    }
    if (_tableView == nullptr) {
        return;
    }
    _tableView->reloadData();
    if (stageList().empty()) {
        _tableView->setVisible(false);
    }
}

engine::Size MonEvoMaterialGetPanel::cellSizeForTable(engine::TableView* /*table*/) {
    return engine::Size(kRowWidth, kRowHeight);
}

unsigned MonEvoMaterialGetPanel::numberOfCellsInTableView(engine::TableView* /*table*/) {
    return static_cast<unsigned>(stageList().size());
}

engine::TableViewCell* MonEvoMaterialGetPanel::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    // Cells are recycled as the list scrolls. A row panel is created just for a new cell; a reused
    // one still holds its row, found again by kCellTag, so the stage id and the drawing must be
    // set anew below in both cases.
    engine::TableViewCell* cell = table->dequeueCell();
    if (cell == nullptr) {
        cell = engine::TableViewCell::create();
        if (MonEvoMaterialGetCell* row = ZovGuiManager::createPanelOnly<MonEvoMaterialGetCell>()) {
            row->setTag(kCellTag);
            cell->addChild(row);
        }
    }
    const std::vector<uint32_t> stages = stageList();
    auto* row = dynamic_cast<MonEvoMaterialGetCell*>(cell->getChildByTag(kCellTag));
    // The list is fetched again here, after the table asked for the count, so the index is checked
    // against the current size. If it no longer fits, or the row could not be created, the cell is
    // returned as it is.
    if (row != nullptr && idx < stages.size()) {
        row->setPassId(static_cast<int>(stages[idx]));
        if (_enterType == kRefineEntry) {
            row->updateRefineInfo();
        } else {
            row->updateBaseInfo();
        }
    }
    return cell;
}

void MonEvoMaterialGetPanel::tableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* cell) {
    // The stage is read from the row itself rather than from the cell's index, so the tap acts on
    // the stage that was last drawn there.
    const auto* row =
        cell != nullptr ? dynamic_cast<MonEvoMaterialGetCell*>(cell->getChildByTag(kCellTag)) : nullptr;
    if (row == nullptr) {
        return;
    }
    const uint32_t stage = static_cast<uint32_t>(row->getPassId());
    if (_enterType == kRefineEntry) {
        SoloPassData* solo = getSoloPassData();
        const SoloMapInfo* info = solo != nullptr ? solo->getMapInfoById(stage) : nullptr;
        if (info == nullptr) {
            return;
        }
        if (info->unlocked) {
            // Set before the entry opens, so that the value is already in place when the entry is
            // shown.
            solo->setEnterSoloBatterType(2);
            card::cardUiServices().showSoloStageEntry(stage);
        } else {
            toast(kStageClosed);
        }
        return;
    }
    const GamePassInfo* passes = GamePassInfo::instance();
    const unsigned chapter = static_cast<unsigned>(passes->getChapterIdWithpassId(stage));
    // The lock is worked out afresh at the tap, as progress may have changed since the row was
    // drawn. The first two reasons share one message; the level reason names the level needed.
    switch (MonEvoMaterialGetCell::campaignLock(stage)) {
        case MonEvoMaterialGetCell::kNotUnlocked:
        case MonEvoMaterialGetCell::kChapterNotCleared:
            toast(kStageClosed);
            return;
        case MonEvoMaterialGetCell::kLevelTooLow: {
            // Room enough: in UTF-8 the six characters take 18 bytes, an int at most 11 and the
            // terminator 1, so 30 of the 64 bytes.
            char text[64];
            std::snprintf(text, sizeof text, "下一章%d级开启",
                          static_cast<int>(tbx::mapcopydata(chapter).level()));
            toast(text);
            return;
        }
        case MonEvoMaterialGetCell::kOpen:
            break;
    }
    if (ui::MainFrame& frame = ui::mainFrame(); frame.present()) {
        // The second argument depends on the stage's chapter: 2 for a chapter of type
        // kEliteChapterType, 1 for any other type.
        frame.saoDangAction(static_cast<int>(stage),
                            tbx::mapcopydata(chapter).type() == kEliteChapterType ? 2 : 1);
    }
}

// The button's tag, counted from 1, picks the entry of the item's goto list. With "5;2", tag 2
// reads parts[1] and calls jump(2). A sender that is no node counts as tag 0 and is ignored, like
// a tag past the end of the list. The goto entries must therefore stand in the same order as the
// text entries beside the buttons.
void MonEvoMaterialGetPanel::clickGo(engine::Ref* sender, unsigned /*event*/) {
    const auto* node = dynamic_cast<engine::Node*>(sender);
    const int n = node != nullptr ? node->getTag() : 0;
    const std::vector<std::string> parts =
        tbx::listItemsOrOneEmpty(tbx::itemlistdata(static_cast<unsigned>(_itemId)).getgoto(), ";");
    if (n <= 0 || static_cast<size_t>(n) > parts.size()) {
        return;
    }
    jump(tbx::itemInt(parts[static_cast<size_t>(n - 1)]));
}

// Each destination is opened first and its panel looked up afterwards, since the lookup may find
// nothing before the switch. If it still finds none, the page change stands and the steps on that
// panel are left out. An unknown kind does nothing.
void MonEvoMaterialGetPanel::jump(int kind) {
    ui::MainFrame& frame = ui::mainFrame();
    if (!frame.present()) {
        return;
    }
    GuiManager* gui = GuiManager::instance();
    card::CardUiServices& services = card::cardUiServices();
    switch (kind) {
        case kRecruit:
            frame.switchTo(kRecruitPanel, false);
            if (Panel* recruit = gui->getPanel(kRecruitPanel)) {
                // Hands the destination the id of the card from which the player came; the rob,
                // soul box, sell and resolve branches pass on the same id.
                services.markFromHeroInfo(recruit, _cardId);
            }
            break;
        case kRob:
            frame.switchToRob();
            if (Panel* rob = gui->getPanel(kRobPanel)) {
                services.markFromHeroInfo(rob, _cardId);
            }
            break;
        case kCity:
            frame.switchToHero();
            if (GameCity* city = ZovGuiManager::getPanel<GameCity>()) {
                city->ExtSpriteTouched(kCityTarget);
            }
            break;
        case kSoulBox: {
            SceneMainCharacter* player = getMainCharacter();
            if (player == nullptr) {
                break;
            }
            // The soul box is a tab of the recruit page, so this branch opens the same panel as
            // kRecruit and then selects kRecruitTab. While the function is locked the page stays,
            // and a tip names the level and stage required; if both are 0 there is nothing to name
            // and no tip appears.
            if (player->funIsUnlock(UNLOCK_SOUL_BOX)) {
                frame.switchTo(kRecruitPanel, false);
                if (Panel* recruit = gui->getPanel(kRecruitPanel)) {
                    services.recruitClick(recruit, kRecruitTab);
                    services.markFromHeroInfo(recruit, _cardId);
                }
            } else {
                const uint32_t level = player->getUnlockLevel(UNLOCK_SOUL_BOX);
                const uint32_t stage = player->getUnlockPass(UNLOCK_SOUL_BOX);
                if (level != 0 || stage != 0) {
                    gui->setLockedTips(static_cast<int>(level), stage);
                }
            }
            break;
        }
        case kSell:
            frame.switchTo(HeroSellPanel::msClassTypeName, false);
            if (HeroSellPanel* sell = ZovGuiManager::getPanel<HeroSellPanel>()) {
                sell->setIsFormHeroInfo(true);
                sell->setOriCardId(_cardId);
            }
            break;
        case kResolve:
            frame.switchTo(RecoverHunPoResolve::msClassTypeName, false);
            if (RecoverHunPoResolve* resolve = ZovGuiManager::getPanel<RecoverHunPoResolve>()) {
                resolve->setIsFormHeroInfo(true);
                resolve->setOriCardId(_cardId);
            }
            break;
        default:
            break;
    }
}

void MonEvoMaterialGetPanel::clickClose(engine::Ref* /*sender*/, unsigned /*event*/) {
    // Closing may drop the last outside reference to the panel. The extra one keeps the object
    // alive until the close call has returned, and the release must stay the last statement, as
    // the panel may be gone after it.
    retain();
    ui::closeRegistered(this);
    release();
}

void MonEvoMaterialGetPanel::showItem(int itemId) {
    // A negative id keeps the current item and just redraws, which suits a refresh after progress
    // has changed; 0 and above replace it. The id must be set before the two redraws, because both
    // derive the stage list from it.
    if (itemId >= 0) {
        setItemId(itemId);
    }
    updateBaseInfo();
    refreshTableView();
}
