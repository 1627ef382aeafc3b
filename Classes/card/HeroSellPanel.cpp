/*
 * Lets the player mark heroes and sends the marked ones on to be sold. Each refresh has
 * MonsterCardManager recompute the sale candidates before the bag layer redraws, and the marks are
 * kept there rather than in this panel. The button handler branches on the sender's tag: quality
 * switches, sell or back. The scroll offset is saved in onExit and put back in onEnter, and the
 * heroesResolved signal is connected only between those two calls.
 */
#include "HeroSellPanel.h"

#include "HeroInfoPanel.h"
#include "ItemScreens.h"
#include "LabelDrawing.h"
#include "MainFrame.h"
#include "MainServices.h"
#include "MonsterBag.h"
#include "MonsterCardManager.h"
#include "RecoverComfirm.h"
#include "RecoverMayGet.h"
#include "ZovGuiManager.h"
#include "engine/nodes/Layer.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/UiHandlers.h"
#include "notifymanager.h"

namespace {

constexpr int kBtnLayerZ = 10;
// Stands for "no offset kept yet". It has to match the initial value of _keptOffset in the class,
// otherwise the first onEnter would scroll the list to that value.
const engine::Vec2 kNoOffset(-100.0f, -100.0f);

}  // namespace

HeroSellPanel::HeroSellPanel()
    : _members{"HeroSellPanel.cpp",
               {ZOV_MEMBER("oneWhite", oneWhite), ZOV_MEMBER("oneBlack", oneBlack),
                ZOV_MEMBER("adjustLayer", adjustLayer), ZOV_MEMBER("sortButton", sortButton),
                ZOV_MEMBER("btnLayer", btnLayer)}} {}

HeroSellPanel::~HeroSellPanel() {
    // Clears the back pointer before the reference is dropped, because the layer may live on after
    // this panel.
    if (bagLayer != nullptr) {
        bagLayer->setMyDelegate(nullptr);
    }
    ui::releaseRetained(bagLayer);
}

bool HeroSellPanel::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                              engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler HeroSellPanel::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                    const std::string& selectorName) {
    if (target == this) {
        if (selectorName == "buttonCallback") {
            return engine::controlHandler(this, &HeroSellPanel::buttonCallback);
        }
        if (selectorName == "clickSort") {
            return engine::controlHandler(this, &HeroSellPanel::clickSort);
        }
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void HeroSellPanel::onCreate() {
    CCBIPanel::onCreate();
    refreshView();
}

void HeroSellPanel::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
    if (btnLayer != nullptr) {
        btnLayer->setZOrder(kBtnLayerZ);
    }
    // Runs after refreshView, which makes the bag layer if needed and refreshes the grid the
    // offset applies to. One differing coordinate is enough: (-100, 0) is restored, (-100, -100)
    // is not.
    if ((_keptOffset.x != kNoOffset.x || _keptOffset.y != kNoOffset.y) && bagLayer != nullptr) {
        bagLayer->setGridOffset(_keptOffset);
    }
    _resolved = MonsterCardManager::signals().heroesResolved.connect([this] {
        reloadData();
        refreshView();
    });
}

void HeroSellPanel::onExit() {
    _resolved.disconnect();
    // Without a grid there is nothing to read, so the offset kept earlier stays as it was.
    if (bagLayer != nullptr && bagLayer->getGridView() != nullptr) {
        _keptOffset = bagLayer->getGridOffset();
    }
    CCBIPanel::onExit();
}

void HeroSellPanel::refreshView() {
    MonsterCardManager::instance()->updateSellData();
    if (bagLayer == nullptr) {
        if (MonsterBagLayer* layer = card::embedBagLayer(adjustLayer, MonsterCardManager::kSellList, this)) {
            ui::setRetained(bagLayer, layer);
        }
    }
    if (bagLayer != nullptr) {
        bagLayer->refreshGridView();
    }
    updateSortInfo();
}

void HeroSellPanel::reloadData() {
    MonsterCardManager::instance()->updateSellData();
    if (bagLayer != nullptr) {
        bagLayer->reloadGridView();
    }
}

void HeroSellPanel::updateSortInfo() {
    card::resortBag(bagLayer, MonsterCardManager::kSellList);
}

void HeroSellPanel::updateBtnView(const std::string& normalImage, const std::string& lightImage,
                                  bool /*flag*/) {
    card::setSortButtonImages(sortButton, normalImage, lightImage);
    // Refreshes the grid directly instead of through refreshView, so a change of the sort button
    // does not start another updateSortInfo from here.
    MonsterCardManager::instance()->updateSellData();
    if (bagLayer != nullptr) {
        bagLayer->refreshGridView();
    }
}

void HeroSellPanel::clickSort(engine::Ref* sender, unsigned event) {
    if (bagLayer != nullptr) {
        bagLayer->clickSort(sender, event);
    }
}

void HeroSellPanel::toggleQuality(engine::Sprite* mark, int quality) {
    if (mark == nullptr) {
        return;
    }
    // The mark's visibility is the only record of whether the switch is on. It is flipped first
    // and then read back, so a hidden mark becomes visible and its quality is passed on as marked.
    mark->setVisible(!mark->isVisible());
    MonsterCardManager::instance()->updateOneKindCardSellState(quality, mark->isVisible());
    // Read before refreshView and set again afterwards, so the player stays at the same place in
    // the list after a switch.
    const engine::Vec2 offset = bagLayer != nullptr ? bagLayer->getGridOffset() : engine::Vec2();
    refreshView();
    if (bagLayer != nullptr) {
        bagLayer->setGridOffset(offset);
    }
}

void HeroSellPanel::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    MonsterCardManager* cards = MonsterCardManager::instance();
    // A sender that is null or not a node gives tag 0, which matches no button and ends in the
    // default branch.
    switch (node != nullptr ? node->getTag() : 0) {
        case kQualityOne:
            toggleQuality(oneWhite, 1);
            break;
        case kQualityTwo:
            toggleQuality(oneBlack, 2);
            break;
        case kSell:
            if (cards->getSellingCardsNum() == 0) {
                notifymanager::instance()->showmsg("请主公选择想解雇的武将~", notifymanager::Notify2, 0.0f);
                return;
            }
            // With only quality 1 and 2 heroes marked, the count for kWarnQuality is 0 and the
            // preview opens at once. A single marked hero of quality 3 brings up the warning
            // instead.
            if (cards->getSellingCardsByQuality(kWarnQuality) > 0) {
                // Its confirmation opens the returns preview for this chooser.
                RecoverComfirm::showWithType(RECOVER_HERO, 1);
            } else {
                cardSellAction();
            }
            break;
        case kBack: {
            setReleaseOnClose(true);
            ui::mainFrame().goBack();
            cards->clearSellstate();
            HeroInfoPanel* details = ZovGuiManager::getPanel<HeroInfoPanel>();
            if (details != nullptr && IsFormHeroInfo) {
                details->updateBaseInfo(OriCardId, false);
                // The details panel picks its action from the sender's tag, so a bare node tagged
                // 51 acts as a press of its star-up button. The card is set just before, so the
                // page opens for OriCardId.
                engine::Node* page = engine::Node::create();
                page->setTag(kStarUpPage);
                details->buttonCallback(page, 0);
            }
            mainscreen::itemScreens().pvpShopEnter(2, 1, 0, true);
            break;
        }
        default:
            break;
    }
}

void HeroSellPanel::cardSellAction() {
    // The returns are asked for even when the preview cannot be shown.
    RecoverMayGet::showOnTopLayer();
    // Takes no list of cards: the manager works from the sell marks set on the heroes.
    MonsterCardManager::instance()->getSellCardsItem();
}
