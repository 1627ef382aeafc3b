/*
 * Shows the hero fragments owned against the number an exchange needs, and lists the event's
 * missions with the fragments each one gives. GetZhaoYunView is its own table's data source: a
 * reload calls back for the row count and for each cell, and the GetZhaoYunCell inside a cell
 * fills itself from its row index. The table and the figure are built once and kept, while counts,
 * texts and colours are read again on every refresh. On screen, the view also refreshes whenever
 * the mission signal fires.
 */
#include "GetZhaoYunPanels.h"

#include <cstdio>
#include <vector>

#include "BattleCalls.h"
#include "CardScreens.h"
#include "Get_ZhaoYun_data.pb.h"
#include "GuiManager.h"
#include "LabelDrawing.h"
#include "LuaHandleMsg.h"
#include "MainFrame.h"
#include "MainServices.h"
#include "Package.h"
#include "SceneMainCharacter.h"
#include "TableCatalogue.h"
#include "VarType.h"
#include "ZovGuiManager.h"
#include "engine/labels/LabelTTF.h"
#include "engine/nodes/Layer.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/UiHandlers.h"
#include "mission_data.pb.h"
#include "unithandbook.pb.h"

namespace {

constexpr unsigned kTargetRow = 1;    // the fragment item the rows count
constexpr unsigned kMissionsRow = 3;  // the event's missions, ";"-separated
constexpr int kClosedEvent = 49;
constexpr float kCellWidth = 530.0f;
constexpr float kCellHeight = 50.0f;

// A sender that is not a node yields 0, which buttonCallback ignores; -1 would close the panel.
int tagOf(engine::Ref* sender) {
    const auto* node = dynamic_cast<engine::Node*>(sender);
    return node != nullptr ? node->getTag() : 0;
}

// The position in this list is the row index: "5;7;9" makes three rows, and index 1 is mission 7.
// The row count and the row contents both come from here, so they agree.
std::vector<Zov::VarType> eventMissions() {
    return Zov::VarType(tbx::Get_ZhaoYun_data(kMissionsRow).value(), ";").list();
}

void setColour(engine::Node* label, const engine::Color3B& colour) {
    if (label != nullptr) {
        label->setColor(colour);
    }
}

}  // namespace

// --- one event mission -----------------------------------------------------------

GetZhaoYunCell::GetZhaoYunCell()
    : _members{"GetZhaoYunPanels.cpp",
               {
                   ZOV_MEMBER("tasklabel", _task),
                   ZOV_MEMBER("num", _num),
                   ZOV_MEMBER("icon", _icon),
               }} {}

bool GetZhaoYunCell::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                               engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

// The reward text is split twice, into entries at ";" and then into id and amount at ",". With
// target 601228, "31,50;601228,5" skips the first entry and returns 5. The first match wins; later
// entries for the same item are not added up.
int GetZhaoYunCell::getRewardById(int missionId) {
    const int target = Zov::VarType(tbx::Get_ZhaoYun_data(kTargetRow).value(), ":");
    const Zov::VarType entries(tbx::mission_data(static_cast<uint32_t>(missionId)).reward(), ";");
    for (const Zov::VarType& entry : entries.list()) {
        const Zov::VarType parts(entry.str(), ",");
        const std::vector<Zov::VarType>& pair = parts.list();
        // The size test comes first, so an entry with fewer than two parts is skipped before
        // either part is read.
        if (pair.size() >= 2 && static_cast<int>(pair[0]) == target) {
            return static_cast<int>(pair[1]);
        }
    }
    return 0;
}

void GetZhaoYunCell::undataCell(int index) {
    const std::vector<Zov::VarType> missions = eventMissions();
    // An index outside the list leaves the row as it was.
    if (index < 0 || static_cast<size_t>(index) >= missions.size()) {
        return;
    }
    const int mission = missions[static_cast<size_t>(index)];
    char text[32];
    std::snprintf(text, sizeof(text), "* %d", getRewardById(mission));
    ui::setText(_num, text);
    // Without the description label the amount is still written, but the state colour is applied
    // to neither label.
    if (_task == nullptr) {
        return;
    }
    ui::setText(_task, tbx::mission_data(static_cast<uint32_t>(mission)).missiondesc());
    const uint32_t state =
        SceneMainCharacter::instance()->getZhaoyunMissStateById(static_cast<uint32_t>(mission));
    // State 4 is green, 3 yellow and every other value white. White is set explicitly because a
    // reused row may still carry the colour of the mission it showed before.
    const engine::Color3B colour = state == 4   ? engine::Color3B(0, 255, 0)
                                   : state == 3 ? engine::Color3B(255, 255, 0)
                                                : engine::Color3B(255, 255, 255);
    setColour(_task, colour);
    setColour(_num, colour);
}

// --- the event panel ---------------------------------------------------------------

GetZhaoYunView::GetZhaoYunView()
    : _members{"GetZhaoYunPanels.cpp",
               {
                   ZOV_MEMBER("gaoshi", _notice),
                   ZOV_MEMBER("exchangettf", _exchangeText),
                   ZOV_MEMBER("num", _num),
                   ZOV_MEMBER("okttf", _okText),
                   ZOV_MEMBER("exchangebt", _exchangeBtn),
                   ZOV_MEMBER("okbt", _okBtn),
                   ZOV_MEMBER("adjustlayer", _listArea),
                   ZOV_MEMBER("palyeranimate", _figureArea),
                   ZOV_MEMBER("playericon", _playerIcon),
               }} {}

// Both nodes were retained when refreshView built them, so they outlive their removal from the
// layers until this point.
GetZhaoYunView::~GetZhaoYunView() {
    ui::releaseRetained(_table);
    ui::releaseRetained(_figure);
}

bool GetZhaoYunView::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                               engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler GetZhaoYunView::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                     const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &GetZhaoYunView::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void GetZhaoYunView::onEnter() {
    CCBIPanel::onEnter();
    // The callback captures a bare this, so the connection must not outlast the panel's time on
    // screen; onExit ends it.
    _missions = SceneMainCharacter::signals().zhaoyunMissionsChanged.connect([this] { refreshView(); });
    refreshView();
}

void GetZhaoYunView::onExit() {
    // Disconnected before the script runs, so a mission change made there cannot refresh a panel
    // that is leaving.
    _missions.disconnect();
    LuaHandleMsg::executeLuaScript(kClosedEvent);
    CCBIPanel::onExit();
}

void GetZhaoYunView::refreshView() {
    // Built once, at the size of the layer it fills. If the layer or the table is missing, _table
    // stays null and the next refresh tries again.
    if (_table == nullptr && _listArea != nullptr) {
        if (engine::TableView* table = engine::TableView::create(this, _listArea->getContentSize())) {
            table->setTableDelegate(this);
            table->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            // Puts mission 0 at the top of the list.
            table->setVerticalFillOrder(engine::TableView::TOP_DOWN);
            _listArea->addChild(table);
            ui::setRetained(_table, table);
        }
    }
    if (_table != nullptr) {
        _table->reloadData();
    }
    // Also built once. The middle anchor and half the area's size centre the figure: an area of
    // 200 by 300 places it at (100, 150). A null figure is tried again on the next refresh.
    if (_figure == nullptr && _figureArea != nullptr) {
        if (engine::Node* figure = mainscreen::battleCalls().createUnitFigure(kHero, 1)) {
            const engine::Size area = _figureArea->getContentSize();
            figure->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            figure->setPosition(area.width * 0.5f, area.height * 0.5f);
            _figureArea->addChild(figure);
            ui::setRetained(_figure, figure);
        }
    }
    const int owned = static_cast<int>(Package::instance()->checkItemNum(kFragment));
    const int needed = static_cast<int>(tbx::unithandbook(kFragment).exchange());
    // Owning exactly the price is enough: with 50 needed, 49 shows the ok pair and 50 the exchange
    // pair. One flag drives all four nodes, so the two pairs are never shown together.
    const bool short_ = owned < needed;
    ui::setShown(_okBtn, short_);
    ui::setShown(_okText, short_);
    ui::setShown(_exchangeBtn, !short_);
    ui::setShown(_exchangeText, !short_);
    if (!short_) {
        // Written only once the exchange is possible; until then the label keeps the text it has.
        ui::setText(_notice, "主公，您可以去兑换橙将赵云了");
    }
    char text[64];
    std::snprintf(text, sizeof(text), "%d%s%d", owned, "/", needed);
    ui::setText(_num, text);
}

void GetZhaoYunView::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    switch (tagOf(sender)) {
        case 1:
            // When no main frame is present the jump is skipped, but the panel still closes. The
            // recruit panel is switched to before its tab is chosen.
            if (ui::MainFrame& frame = ui::mainFrame(); frame.present()) {
                frame.switchTo("GachaPanel", false);
                mainscreen::cardScreens().gachaClick(2);
            }
            GuiManager::instance()->popPanel(this);
            break;
        case 2:
        case -1:
            GuiManager::instance()->popPanel(this);
            break;
        default:
            break;
    }
}

engine::Size GetZhaoYunView::cellSizeForTable(engine::TableView* /*table*/) {
    return engine::Size(kCellWidth, kCellHeight);
}

unsigned GetZhaoYunView::numberOfCellsInTableView(engine::TableView* /*table*/) {
    return static_cast<unsigned>(eventMissions().size());
}

// A dequeued cell already holds its row under kCellTag, so it only needs refilling for the new
// index. If the row panel could not be created, the cell is returned empty, which the null test
// below allows for.
engine::TableViewCell* GetZhaoYunView::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    engine::TableViewCell* cell = table->dequeueCell();
    if (cell == nullptr) {
        cell = engine::TableViewCell::create();
        if (GetZhaoYunCell* row = ZovGuiManager::createPanelOnly<GetZhaoYunCell>()) {
            cell->addChild(row, 0, kCellTag);
        }
    }
    if (auto* row = dynamic_cast<GetZhaoYunCell*>(cell->getChildByTag(kCellTag))) {
        row->undataCell(static_cast<int>(idx));
    }
    return cell;
}
