/*
 * Draws a row for each VIP level above 0 with the sum still missing for it, and sends the two
 * buttons to vipClose and vipTopUp. Entering the panel runs refreshView, which counts the rows,
 * reloads the table, scrolls it and writes the summary line; the count must come first because the
 * later steps read _cellNum, and the offset must follow the reload that sizes the content. The
 * table calls back for its cells, and tableCellAtIndex hands each reused PvpRightCell its level.
 * Panel and rows share getCostByVipLevel, so both reckon a missing sum alike.
 */
#include "PvpRightPanel.h"

#include "CCMediaText.h"
#include "GuiManager.h"
#include "HeroInfoPanel.h"
#include "LabelDrawing.h"
#include "MainFrame.h"
#include "MainServices.h"
#include "MonsterCardManager.h"
#include "NewEquipManager.h"
#include "NewEquipStrengthPanel.h"
#include "SceneMainCharacter.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "TopUILayerBase.h"
#include "UiServices.h"
#include "UnLockFunType.h"
#include "ZovGuiManager.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/UiHandlers.h"
#include "vipRight_base.pb.h"

namespace {

// The main frame's class name as a panel to come back to: back to the city.
constexpr const char* kCityFrame = "GameMainUi";

constexpr float kLineWidth = 640.0f;
constexpr const char* kWhite = "<text color='255,255,255,255'>";
constexpr const char* kYellow = "<text color='255,255,255,0'>";

int playerVip() {
    return SceneMainCharacter::exists() ? static_cast<int>(SceneMainCharacter::instance()->getUserVipLevel())
                                        : 0;
}

int toppedUp() {
    return SceneMainCharacter::exists() ? SceneMainCharacter::instance()->getRechargeNum() : 0;
}

// A picture missing from the frame cache leaves the sprite and tells its name;
// asked by name, so one purged when another panel closed is loaded again.
void showFrame(engine::Node* node, const std::string& picture) {
    ui::showFrame(dynamic_cast<engine::Sprite*>(node), picture);
}

}  // namespace

namespace shop {

// Payment is tested first, then the lock, then the panel opens. Without a character the lock can't
// be asked and the panel opens straight away.
void vipTopUp() {
    if (!mainscreen::mainServices().isPaymodelOk()) {
        if (ui::UiServices* shell = ZovGuiManager::registry()->getServices()) {
            shell->showTopUpClosed();
        }
        return;
    }
    SceneMainCharacter* me = SceneMainCharacter::exists() ? SceneMainCharacter::instance() : nullptr;
    if (me != nullptr && !me->funIsUnlock(UNLOCK_RECHARGE)) {
        const uint32_t level = me->getUnlockLevel(UNLOCK_RECHARGE);
        const uint32_t stage = me->getUnlockPass(UNLOCK_RECHARGE);
        // With both values 0 there is no condition to name, so the press ends without a tip.
        if (level != 0 || stage != 0) {
            GuiManager::instance()->setLockedTips(static_cast<int>(level), stage);
        }
        return;
    }
    ui::mainFrame().switchTo("Recharge", false);
}

// The city name must be tested before the non-empty case, or it would go to switchTo like any
// other panel name. Restoring the star-up page or the strength panel happens only after goBack, so
// only with an empty fromPanel.
void vipClose(const std::string& fromPanel, bool strengthPanel) {
    constexpr int kStarUpPage = 51;
    ui::MainFrame& frame = ui::mainFrame();
    if (!frame.present()) {
        return;
    }
    if (fromPanel == kCityFrame) {
        frame.switchToHero();
        return;
    }
    if (!fromPanel.empty()) {
        frame.switchTo(fromPanel, false);
        return;
    }
    // Read before goBack, so it holds the page as it was while the VIP panel was still up.
    const int page = MonsterCardManager::instance()->getLastHeroInfoPanel();
    frame.goBack();
    HeroInfoPanel* hero = ZovGuiManager::getPanel<HeroInfoPanel>();
    if (hero != nullptr && page == kStarUpPage) {
        // A fresh button with the page number as its tag takes the place of a real press on the
        // hero panel.
        engine::ControlButton* button = engine::ControlButton::create();
        button->setTag(kStarUpPage);
        hero->buttonCallback(button, 1);
    }
    if (strengthPanel) {
        if (NewEquipStrengthPanel* strength = ZovGuiManager::getPanel<NewEquipStrengthPanel>()) {
            strength->setThisId(NewEquipManager::instance()->getStrengthCardId());
            strength->updateBaseInfo();
        }
    }
}

}  // namespace shop

PvpRightPanel::PvpRightPanel()
    : _members{"PvpRightPanel.cpp",
               {
                   ZOV_MEMBER("adjustLayer", _adjustLayer),
                   ZOV_MEMBER("nowVip", _nowVip),
                   ZOV_MEMBER("needMoney", _needMoney),
                   ZOV_MEMBER("nextVip", _nextVip),
                   ZOV_MEMBER("laterDesc", _laterDesc),
                   ZOV_MEMBER("consumeInfo", _consumeInfo),
               }} {}

PvpRightPanel::~PvpRightPanel() {
    // Pairs with setRetained in refreshTableView and updateConsumeInfo; without it the panel's own
    // references would keep both nodes alive.
    ui::releaseRetained(_tableView);
    ui::releaseRetained(_consumeText);
}

bool PvpRightPanel::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                              engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler PvpRightPanel::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                    const std::string& selectorName) {
    if (target == this && selectorName == "clickClose") {
        return engine::controlHandler(this, &PvpRightPanel::clickClose);
    }
    if (target == this && selectorName == "clickCharge") {
        return engine::controlHandler(this, &PvpRightPanel::clickCharge);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void PvpRightPanel::clickClose(engine::Ref* /*sender*/, unsigned /*event*/) {
    shop::vipClose(_fromPanel, false);
}

void PvpRightPanel::clickCharge(engine::Ref* /*sender*/, unsigned /*event*/) {
    shop::vipTopUp();
}

void PvpRightPanel::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
}

void PvpRightPanel::refreshView() {
    initCellNum();
    refreshTableView();
    initOffset();
    updateConsumeInfo();
}

void PvpRightPanel::initCellNum() {
    // Level 0 has a table row but no cell: 16 table rows give 15 cells, VIP 1 to VIP 15. An empty
    // table gives -1.
    _cellNum = tbx::vipRight_base().datas_size() - 1;
}

int PvpRightPanel::getCostByVipLevel(int level) {
    int cost = 0;
    // Each row's rmb is the step up from the level below, and level n sits in row n + 1. Level 3
    // adds rows 2, 3 and 4; for level 0 the loop doesn't run.
    for (int tbxid = 2; tbxid <= level + 1; ++tbxid) {
        cost += tbx::vipRight_base().get(static_cast<unsigned>(tbxid)).rmb();
    }
    return cost;
}

std::string PvpRightPanel::consumeMarkup(int vipLevel, int toppedUpSoFar, int rows) {
    std::string markup = "<p>";
    markup += kWhite;
    markup += "主公当前是</text>";
    markup += kYellow;
    markup += "VIP" + std::to_string(vipLevel) + "</text>";
    // If level 4 costs 1000 in total and a VIP 3 player has topped up 600, the line names 400 and
    // VIP4. On the last level there is no next row to price, so this part is skipped.
    if (vipLevel < rows) {
        markup += kWhite;
        markup += ",再充</text>";
        markup += kYellow;
        markup += std::to_string(getCostByVipLevel(vipLevel + 1) - toppedUpSoFar) + "</text>";
        markup += kWhite;
        markup += "元可以升级为</text>";
        markup += kYellow;
        markup += "VIP" + std::to_string(vipLevel + 1) + "</text></p>";
    }
    return markup;
}

// With 15 rows, a view 500 high and VIP 5 this is 500 % 226 - 10 * 226 = 48 - 2260 = -2212, which
// puts level 4 at the top edge and level 5 below it. Levels 0 to 2 share m = 2 and give 48 - 2938
// = -2890, the very top of the list in that view.
float PvpRightPanel::offsetFor(int vipLevel, int rows, int viewHeight) {
    const int h = static_cast<int>(kCellHeight);
    // A player on the last level counts as one lower: VIP 15 of 15 gives 48 - 226 = -178. Taking
    // 15 itself would give +48 and lift the last row off the bottom edge.
    const int v = vipLevel >= rows ? vipLevel - 1 : vipLevel;
    const int m = v < 2 ? 2 : v;
    return static_cast<float>(viewHeight % h - (rows - m) * h);
}

void PvpRightPanel::refreshTableView() {
    if (_adjustLayer == nullptr || _adjustLayer->getParent() == nullptr) {
        return;
    }
    // Made once, later only reloaded. It joins the placeholder layer's parent, so the layer's
    // position holds in the same coordinates.
    if (_tableView == nullptr) {
        engine::TableView* table = engine::TableView::create(this, _adjustLayer->getContentSize());
        table->setDirection(engine::ScrollView::VERTICAL);
        ui::setRetained(_tableView, table);
        table->setVerticalFillOrder(engine::TableView::TOP_DOWN);
        table->setPosition(_adjustLayer->getPosition());
        table->setTableDelegate(this);
        _adjustLayer->getParent()->addChild(table);
    }
    _tableView->reloadData();
}

void PvpRightPanel::initOffset() {
    if (_tableView == nullptr || _adjustLayer == nullptr) {
        return;
    }
    const int height = static_cast<int>(_adjustLayer->getContentSize().height);
    _tableView->setContentOffset(engine::Vec2(0.0f, offsetFor(playerVip(), _cellNum, height)), false);
}

void PvpRightPanel::updateConsumeInfo() {
    if (_consumeText == nullptr) {
        const float height = _consumeInfo != nullptr ? _consumeInfo->getContentSize().height : 0.0f;
        CCMediaText* text = CCMediaText::create(engine::Size(kLineWidth, height), 0);
        text->enableStrokeColor(engine::Color3B(0, 0, 0), 2);
        // The anchor counts for placement only with this off; the position then marks the middle
        // of the text's left edge.
        text->ignoreAnchorPointForPosition(false);
        text->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
        text->setDefaultFont("HYb9gj", 25, 0xFFFFFFFFu);
        if (_consumeInfo != nullptr) {
            text->setPosition(_consumeInfo->getPosition());
        }
        addChild(text);
        ui::setRetained(_consumeText, text);
    }
    _consumeText->removeAllParagraph();
    _consumeText->pareseScript(consumeMarkup(playerVip(), toppedUp(), _cellNum));
    _consumeText->enableStrokeColor(engine::Color3B(0, 0, 0), 2);
}

unsigned PvpRightPanel::numberOfCellsInTableView(engine::TableView* /*table*/) {
    // An empty table leaves _cellNum at -1, which a bare cast would turn into about four billion
    // rows.
    return _cellNum > 0 ? static_cast<unsigned>(_cellNum) : 0u;
}

engine::Size PvpRightPanel::cellSizeForTable(engine::TableView* /*table*/) {
    return engine::Size(kCellWidth, kCellHeight);
}

engine::TableViewCell* PvpRightPanel::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    // A dequeued cell still holds a row built for another level, found by its tag; a new cell has
    // none and gets one. If the row can't be made, the cell is returned empty.
    engine::TableViewCell* cell = table->dequeueCell();
    if (cell == nullptr) {
        cell = engine::TableViewCell::create();
    }
    auto* row = dynamic_cast<PvpRightCell*>(cell->getChildByTag(kCellTag));
    if (row == nullptr) {
        row = ZovGuiManager::createPanelOnly<PvpRightCell>();
        if (row == nullptr) {
            return cell;
        }
        cell->addChild(row, 0, kCellTag);
    }
    row->setLevel(static_cast<int>(idx) + 1);
    row->updateBaseInfo();
    return cell;
}

PvpRightCell::PvpRightCell()
    : _members{"PvpRightPanel.cpp",
               {
                   ZOV_MEMBER("vipLevelImg", _vipLevelImg),
                   ZOV_MEMBER("bgImg", _bgImg),
                   ZOV_MEMBER("vipRightContent", _vipRightContent),
                   ZOV_MEMBER("needWriting", _needWriting),
                   ZOV_MEMBER("needMoney", _needMoney),
               }} {}

bool PvpRightCell::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                             engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

// Rows are reused, so visibility and background are set in both cases. With the player at VIP 3,
// row 4 shows its total cost minus the sum topped up, while row 3 hides the amount.
void PvpRightCell::updateBaseInfo() {
    ui::setText(_vipRightContent,
                tbx::vipRight_base().get(static_cast<unsigned>(_level + 1)).vipdescription());
    showFrame(_vipLevelImg, "VIP_" + std::to_string(_level) + ".png");
    const bool above = playerVip() < _level;
    ui::setShown(_needWriting, above);
    ui::setShown(_needMoney, above);
    if (above) {
        ui::setText(_needMoney, std::to_string(getCostByVipLevel(_level) - toppedUp()) + "元");
    }
    showFrame(_bgImg, above ? "VIP_di.png" : "VIP_di_1.png");
}
