/*
 * Builds a confirmation popup, picks its text from the kind of recycling, and carries out or hands
 * on the confirmed action. showWithType creates the panel and lets RecoverWithType store the type
 * and prepare the view before the panel is shown. A button press is reduced to its tag, and the
 * tag handler branches on the stored type. For souls, _purpleCount separates the warning step from
 * the total step, so one popup can take two confirms. The selection is not held here but read from
 * Package when it is displayed or sent.
 */
#include "RecoverComfirm.h"

#include "CmdHandler.h"
#include "GuiManager.h"
#include "ItemDrawing.h"
#include "Package.h"
#include "RecoverEquipResolve.h"
#include "RecoverMayGet.h"
#include "TopUILayerBase.h"
#include "ZovGuiManager.h"
#include "card.pb.h"
#include "engine/ui/UiHandlers.h"
#include "itemlistdata.pb.h"
#include "zObject.h"

namespace {
// The hero dismissal page lives with the card screens; it is only looked up.
constexpr const char* kHeroSellPanel = "HeroSellPanel";
}  // namespace

RecoverComfirm::RecoverComfirm()
    : _members{"RecoverComfirm.cpp",
               {ZOV_MEMBER("comfirmTTF", _comfirmTTF), ZOV_MEMBER("typeNode", _typeNode),
                ZOV_MEMBER("numTTF", _numTTF)}} {
    setEventLockMode(engine::Node::EVENT_LOCK_ALL);
}

RecoverComfirm::~RecoverComfirm() = default;

RecoverComfirm* RecoverComfirm::showWithType(RECOVERTYPE type, int n) {
    TopUILayerBase* top = GuiManager::instance()->getTopUILayer();
    // Without a top layer no panel is created at all, so the one null check below covers both
    // failures.
    RecoverComfirm* confirm = top != nullptr ? ZovGuiManager::createPanelOnly<RecoverComfirm>() : nullptr;
    if (confirm == nullptr) {
        return nullptr;
    }
    // Runs before show, so text and visibility are settled when the panel enters; refreshView,
    // called from onEnter, is empty in this class and does not undo them.
    confirm->RecoverWithType(type, n);
    confirm->show(top, true, engine::Vec2(0, 0));
    return confirm;
}

bool RecoverComfirm::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                               engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler RecoverComfirm::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                     const std::string& selectorName) {
    using Button = void (RecoverComfirm::*)(engine::Ref*, unsigned);
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, static_cast<Button>(&RecoverComfirm::buttonCallback));
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void RecoverComfirm::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
}

void RecoverComfirm::showWarning(const char* text) {
    item::setShown(_typeNode, false);
    item::setText(_comfirmTTF, text);
    item::setShown(_comfirmTTF, true);
}

void RecoverComfirm::RecoverWithType(RECOVERTYPE type, int n) {
    _recoverType = type;
    switch (type) {
        case RECOVER_HERO:
            showWarning(kHeroText);
            break;
        case RECOVER_HUNPO:
            // n matters only for souls: above 0 it leaves the warning pending, at 0 or less the
            // total appears at once. The other types leave _purpleCount as it was.
            _purpleCount = n;
            if (n <= 0) {
                hunPoDisplay();
            } else {
                showWarning(kHunPoText);
            }
            break;
        case RECOVER_EQUIP:
            showWarning(kEquipText);
            break;
        default:
            break;
    }
}

void RecoverComfirm::hunPoDisplay() {
    item::setShown(_typeNode, true);
    item::setShown(_comfirmTTF, false);
    // A signed 32-bit total, as the fragment sale on the recruit screen shows it.
    uint32_t total = 0;
    for (uint64_t id : Package::instance()->getChipsOnSale()) {
        // A stack that left the bag after being selected adds nothing. Stacks of 3 at price 50 and
        // 2 at price 100 give 150 + 200 = 350.
        if (const zObject* chip = item::bagItem(id)) {
            total += chip->info.num() * chip->base().sellprice();
        }
    }
    item::setText(_numTTF, std::to_string(static_cast<int32_t>(total)));
}

void RecoverComfirm::hunPoRecover() {
    card::SaleCardSoul request;
    for (uint64_t id : Package::instance()->getChipsOnSale()) {
        if (const zObject* chip = item::bagItem(id)) {
            // The selection holds the bag's unique ids while the request takes base ids, hence the
            // look-up per stack. No counts are sent.
            request.add_soullist(chip->baseid());
        }
    }
    CmdHandler::instance()->send_protomsg(request);
}

void RecoverComfirm::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    if (auto* node = dynamic_cast<engine::Node*>(sender)) {
        buttonCallback(node->getTag());
    }
}

void RecoverComfirm::buttonCallback(int tag) {
    if (tag == 1 || tag == 2) {
        close();
        return;
    }
    if (tag != 3) {
        return;
    }
    switch (_recoverType) {
        case RECOVER_HERO: {
            Panel* seller = GuiManager::instance()->getPanel(kHeroSellPanel);
            if (seller != nullptr && seller->getTypeName() == kHeroSellPanel) {
                RecoverMayGet::showForSellingCards();
            }
            close();
            break;
        }
        case RECOVER_HUNPO:
            // With n = 1 the first tag 3 lands here: the count drops to 0 and the total replaces
            // the warning without closing. The next tag 3 finds 0, sends the sale and closes.
            if (_purpleCount > 0) {
                _purpleCount = 0;
                hunPoDisplay();
                return;
            }
            hunPoRecover();
            close();
            break;
        case RECOVER_EQUIP:
            if (RecoverEquipResolve* resolve = ZovGuiManager::getPanel<RecoverEquipResolve>()) {
                resolve->showRecoverResult();
            }
            close();
            break;
        default:
            break;
    }
}

void RecoverComfirm::close() {
    retain();  // the popup's fields stay readable until this call returns
    removeFromParentAndCleanup(true);
    setEventLockMode(engine::Node::EVENT_LOCK_NORMAL);
    // Balances the retain above, but later than a plain release would, so buttonCallback can still
    // return through this object.
    autorelease();
}
