/*
 * Pages through the VIP levels with a single VipInfoCell that is re-indexed and redrawn at each
 * turn. The current page number is kept in VipManager, and the arrow buttons, initOffset and the
 * page itself all go through it. Entering the panel counts the pages, which the header, the bar
 * and the right arrow depend on, and subscribes to top-up changes. Such a change runs
 * showOwnLevel, which redraws the header and bar and then turns to the player's level.
 */
#include "VipInfoMainPanel.h"

#include "CCMediaText.h"
#include "PvpRightPanel.h"
#include "SceneMainCharacter.h"
#include "ShopDrawing.h"
#include "TableCatalogue.h"
#include "VipInfoCell.h"
#include "VipManager.h"
#include "ZovGuiManager.h"
#include "engine/sprites/ProgressTimer.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/UiHandlers.h"
#include "vipRight_base.pb.h"

using shop::setShown;

namespace {

constexpr float kHeaderWidth = 600.0f;
constexpr float kPageWidth = 588.0f;
constexpr float kPageHeight = 597.0f;
constexpr int kButtonZ = 20;
constexpr const char* kWhite = "<text color='255,255,255,255'>";
constexpr const char* kYellow = "<text color='255,255,255,0'>";

int playerVip() {
    return SceneMainCharacter::exists() ? static_cast<int>(SceneMainCharacter::instance()->getUserVipLevel())
                                        : 0;
}

int toppedUp() {
    return SceneMainCharacter::exists() ? SceneMainCharacter::instance()->getRechargeNum() : 0;
}

// VIP 0 is table row 1, hence the + 1.
const std::string& nameOf(int vipLevel) {
    return tbx::vipRight_base().get(static_cast<unsigned>(vipLevel + 1)).name();
}

}  // namespace

VipInfoMainPanel::VipInfoMainPanel()
    : _members{"VipInfoMainPanel.cpp",
               {
                   ZOV_MEMBER("consumeInfo", _consumeInfo),
                   ZOV_MEMBER("adjustLayer", _adjustLayer),
                   ZOV_MEMBER("leftBtn", _leftBtn),
                   ZOV_MEMBER("rightBtn", _rightBtn),
                   ZOV_MEMBER("progressImg", _progressImg),
                   ZOV_MEMBER("oriVipNum", _oriVipNum),
                   ZOV_MEMBER("nextVipNum", _nextVipNum),
               }} {}

// Only the header and the bar hold an extra reference; the page is a plain child.
VipInfoMainPanel::~VipInfoMainPanel() {
    ui::releaseRetained(_header);
    ui::releaseRetained(_bar);
}

bool VipInfoMainPanel::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                 engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

// The arrows share buttonCallback, which tells them apart by the sender's tag.
engine::ControlHandler VipInfoMainPanel::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                       const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &VipInfoMainPanel::buttonCallback);
    }
    if (target == this && selectorName == "clickClose") {
        return engine::controlHandler(this, &VipInfoMainPanel::clickClose);
    }
    if (target == this && selectorName == "clickCharge") {
        return engine::controlHandler(this, &VipInfoMainPanel::clickCharge);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

// refreshView sets the page count before any signal can redraw. With a count of 0 each level would
// pass for the last one: a full bar and no next level in the header.
void VipInfoMainPanel::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
    _recharge = SceneMainCharacter::signals().rechargeChanged.connect([this] { showOwnLevel(); });
}

void VipInfoMainPanel::showOwnLevel() {
    updateBaseInfo();
    refreshGridView();
    initOffset();
}

// The handler captures this panel, so it is cut off on leaving; onEnter connects it again.
void VipInfoMainPanel::onExit() {
    _recharge.disconnect();
    CCBIPanel::onExit();
}

// _consumeInfo stays hidden, as it only lends its height and position to the header text. The
// arrows are raised above siblings with a lower order.
void VipInfoMainPanel::refreshView() {
    initCellNum();
    setShown(_consumeInfo, false);
    for (engine::Node* button : {_leftBtn, _rightBtn}) {
        if (button != nullptr) {
            button->setZOrder(kButtonZ);
        }
    }
}

// VIP 0 has a row but no page: 11 rows give 10 pages, for levels 1 to 10.
void VipInfoMainPanel::initCellNum() {
    _pageCount = tbx::vipRight_base().datas_size() - 1;
}

// Each row's rmb is the step from the level before, so the steps are added up. With 10, 20 and 30
// in rows 2 to 4, level 3 costs 60. For level 0 the loop does not run and the result is 0.
int VipInfoMainPanel::getCostByVipLevel(int level) {
    int cost = 0;
    for (int tbxid = 2; tbxid <= level + 1; ++tbxid) {
        cost += tbx::vipRight_base().get(static_cast<unsigned>(tbxid)).rmb();
    }
    return cost;
}

std::string VipInfoMainPanel::headerMarkup(int vipLevel, int toppedUpSoFar, int pageCount) {
    std::string markup = "<p>";
    markup += kWhite;
    markup += "主公当前是</text>";
    markup += kYellow;
    markup += nameOf(vipLevel) + "</text>";
    // The last level equals the page count, so it has no next row to read a cost or name from.
    // Below it the rest is cost minus total: with 100 needed and 65 topped up the text says 35.
    if (vipLevel < pageCount) {
        markup += kWhite;
        markup += ",再充</text>";
        markup += kYellow;
        markup += std::to_string(getCostByVipLevel(vipLevel + 1) - toppedUpSoFar) + "</text>";
        markup += kWhite;
        markup += "元可以升级为</text>";
        markup += kYellow;
        markup += nameOf(vipLevel + 1) + "</text></p>";
    }
    return markup;
}

// Measures the whole total against the whole cost of the next level, not the progress since the
// current one. With 60 topped up and 100 needed the bar stands at 60, even if 60 has only just
// reached the current level. The product is a float, so the division keeps its fraction.
float VipInfoMainPanel::barPercent(int vipLevel, int toppedUpSoFar, int pageCount) {
    if (vipLevel >= pageCount) {
        return 100.0f;
    }
    const int cost = getCostByVipLevel(vipLevel + 1);
    // A level that costs nothing is reached as soon as it is the next one.
    return cost > 0 ? static_cast<float>(toppedUpSoFar) * 100.0f / static_cast<float>(cost) : 100.0f;
}

// Needs the page count from initCellNum. The header and bar are made on demand and afterwards only
// updated.
void VipInfoMainPanel::updateBaseInfo() {
    const int vip = playerVip();
    _headerVipLevel = vip;
    if (_header == nullptr) {
        const float height = _consumeInfo != nullptr ? _consumeInfo->getContentSize().height : 0.0f;
        CCMediaText* text = CCMediaText::create(engine::Size(kHeaderWidth, height), 0);
        text->enableStrokeColor(engine::Color3B(0, 0, 0), 2);
        text->ignoreAnchorPointForPosition(false);
        text->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        text->setDefaultFont("HYb9gj", 25, 0xFFFFFFFFu);
        if (_consumeInfo != nullptr) {
            text->setPosition(_consumeInfo->getPosition());
        }
        addChild(text);
        ui::setRetained(_header, text);
    }
    // The same text object serves each redraw, so the old paragraphs are removed before the new
    // markup is parsed.
    _header->removeAllParagraph();
    _header->pareseScript(headerMarkup(vip, toppedUp(), _pageCount));
    _header->enableStrokeColor(engine::Color3B(0, 0, 0), 2);

    auto* image = dynamic_cast<engine::Sprite*>(_progressImg);
    // The bar is built from the layout's sprite and takes its position and parent. If it can't be
    // made, the sprite stays visible and the next call tries again.
    if (_bar == nullptr && image != nullptr && image->getParent() != nullptr) {
        if (engine::ProgressTimer* bar = engine::ProgressTimer::create(image)) {
            bar->setType(engine::ProgressTimer::Type::BAR);
            // A midpoint at x = 0 with change only along x makes the bar grow from left to right
            // at full height.
            bar->setMidpoint(engine::Vec2(0.0f, 1.0f));
            bar->setBarChangeRate(engine::Vec2(1.0f, 0.0f));
            bar->setPosition(image->getPosition());
            bar->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
            image->getParent()->addChild(bar);
            ui::setRetained(_bar, bar);
            image->setVisible(false);
        }
    }
    if (_bar != nullptr) {
        _bar->setPercentage(barPercent(vip, toppedUp(), _pageCount));
    }
}

// Pages count from 0 and start at level 1: VIP 3 opens page 2, and VIP 0, which has no page, opens
// page 0.
void VipInfoMainPanel::initOffset() {
    const int vip = playerVip();
    VipManager::instance()->setCurrentPage(vip > 0 ? vip - 1 : 0);
    updateVipInfoCell();
}

// The sender's tag gives the direction. Another tag leaves the page number alone and just redraws
// the page.
void VipInfoMainPanel::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    const auto* node = dynamic_cast<engine::Node*>(sender);
    if (node == nullptr) {
        return;
    }
    VipManager* store = VipManager::instance();
    if (node->getTag() == kBackTag) {
        store->setCurrentPage(store->getCurrentPage() - 1);
    } else if (node->getTag() == kForwardTag) {
        store->setCurrentPage(store->getCurrentPage() + 1);
    }
    updateVipInfoCell();
}

// The page is made on the first call and reused. Its index must be set before updateBaseInfo,
// which derives the level from it. The arrows are updated even if the page could not be made.
void VipInfoMainPanel::updateVipInfoCell() {
    if (_page == nullptr) {
        _page = ZovGuiManager::createPanelOnly<VipInfoCell>();
        if (_page != nullptr) {
            if (_adjustLayer != nullptr) {
                _page->setPosition(_adjustLayer->getPosition());
            }
            addChild(_page);
        }
    }
    if (_page != nullptr) {
        _page->setIndex(VipManager::instance()->getCurrentPage());
        _page->updateBaseInfo();
    }
    updateBtnsState();
}

// Hides the arrow that would lead past either end. With 10 pages, page 0 has no left arrow and
// page 9 no right one; a single page has neither.
void VipInfoMainPanel::updateBtnsState() {
    const int page = VipManager::instance()->getCurrentPage();
    setShown(_leftBtn, page != 0);
    setShown(_rightBtn, page + 1 != _pageCount);
}

engine::Size VipInfoMainPanel::cellSizeForGrid(CCGridView* /*grid*/) {
    return engine::Size(kPageWidth, kPageHeight);
}

// The grid's counterpart of updateVipInfoCell: the page is found by tag in the cell, not in _page.
// The cell's own index is ignored, as the store's page number decides the level.
void VipInfoMainPanel::gridCellAtIndex(CCGridView* /*grid*/, CCGridViewCell* cell, unsigned /*idx*/) {
    auto* page = dynamic_cast<VipInfoCell*>(cell->getChildByTag(kPageTag));
    if (page == nullptr) {
        page = ZovGuiManager::createPanelOnly<VipInfoCell>();
        if (page == nullptr) {
            return;
        }
        cell->addChild(page, 0, kPageTag);
    }
    page->setIndex(VipManager::instance()->getCurrentPage());
    page->updateBaseInfo();
}

void VipInfoMainPanel::cellsInGirdColumnRow(unsigned& inColumn, unsigned& inRow) {
    inColumn = 1;
    inRow = 1;
}

void VipInfoMainPanel::clickClose(engine::Ref* /*sender*/, unsigned /*event*/) {
    shop::vipClose(_fromPanel, true);
}

// Nothing is redrawn here; a new total arrives through rechargeChanged while the panel is entered.
void VipInfoMainPanel::clickCharge(engine::Ref* /*sender*/, unsigned /*event*/) {
    shop::vipTopUp();
}
