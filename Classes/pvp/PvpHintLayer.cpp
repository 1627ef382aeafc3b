#include "PvpHintLayer.h"

#include "CmdHandler.h"
#include "GuiManager.h"
#include "PvpCmds.h"
#include "PvpMatchManager.h"
#include "PvpShopManager.h"
#include "SceneMainCharacter.h"
#include "ShopListener.h"
#include "TableCatalogue.h"
#include "TopUILayerBase.h"
#include "UiServices.h"
#include "ZovGuiManager.h"
#include "engine/labels/LabelTTF.h"
#include "engine/ui/ControlButton.h"
#include "massive.pb.h"
#include "pksettings.pb.h"

namespace {

constexpr int kBuyFightSetting = 4;
constexpr int kLimitZOrder = 100;

void setShown(engine::Node* node, bool shown) {
    if (node != nullptr) {
        node->setVisible(shown);
    }
}

void setText(engine::LabelTTF* label, const std::string& text) {
    if (label != nullptr) {
        label->setString(text);
    }
}

int tagOf(engine::Ref* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    return node != nullptr ? node->getTag() : 0;
}

int64_t balance() {
    return SceneMainCharacter::exists() ? SceneMainCharacter::instance()->getUserGold() : 0;
}

void send(const std::vector<uint8_t>& record) {
    CmdHandler::instance()->sendcmd(record.data(), static_cast<int>(record.size()));
}

void centreOn(engine::Node* node, engine::Node* parent) {
    const engine::Size outer = parent->getContentSize();
    const engine::Size inner = node->getContentSize();
    node->setPosition(engine::Vec2((outer.width - inner.width) * 0.5f, (outer.height - inner.height) * 0.5f));
}

}  // namespace

PvpHintLayer::PvpHintLayer()
    : _members{"pvphintlayer",
               {ZOV_MEMBER("refreshShopListBkg", _kindNodes[0]),
                ZOV_MEMBER("MoneyUnEnough", _kindNodes[1]),
                ZOV_MEMBER("refreshFightTargetNode", _kindNodes[2]),
                ZOV_MEMBER("CastRefreshTargetNode", _kindNodes[3]),
                ZOV_MEMBER("cleanFightCDNode", _kindNodes[4]),
                ZOV_MEMBER("noFightNumNode", _kindNodes[5]),
                ZOV_MEMBER("targetInFightNode", _kindNodes[6]),
                ZOV_MEMBER("targetRankChange", _kindNodes[7]),
                ZOV_MEMBER("refreshShopCast", _refreshShopCast),
                ZOV_MEMBER("refreshFightNum", _refreshFightNum),
                ZOV_MEMBER("refreshFightCast", _refreshFightCast),
                ZOV_MEMBER("cleanCDCast", _cleanCDCast),
                ZOV_MEMBER("fightCast", _fightCast),
                ZOV_MEMBER("shopSureBtn", _shopSureBtn),
                ZOV_MEMBER("shopCancelBtn", _shopCancelBtn),
                ZOV_MEMBER("shopBackBtn", _shopBackBtn),
                ZOV_MEMBER("sureWriting", _sureWriting),
                ZOV_MEMBER("cancelWriting", _cancelWriting),
                ZOV_MEMBER("refreshTimeWriting", _refreshTimeWriting),
                ZOV_MEMBER("backWriting", _backWriting)}} {}

bool PvpHintLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                             engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler PvpHintLayer::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                   const std::string& selectorName) {
    using Callback = void (PvpHintLayer::*)(int);
    static const std::pair<const char*, Callback> kCallbacks[] = {
        {"refreshShopList", &PvpHintLayer::refreshShopList},
        {"moneyUnEnough", &PvpHintLayer::moneyUnEnough},
        {"refreshFightTarget", &PvpHintLayer::refreshFightTarget},
        {"CastRefreshTarget", &PvpHintLayer::castRefreshTarget},
        {"cleanFightCDCallBack", &PvpHintLayer::cleanFightCDCallBack},
        {"noFightNumCallBack", &PvpHintLayer::noFightNumCallBack},
        {"targetInFightCallBack", &PvpHintLayer::targetInFightCallBack},
        {"targetRankChange", &PvpHintLayer::targetRankChange},
    };
    if (target == this) {
        for (const auto& [name, callback] : kCallbacks) {
            if (selectorName == name) {
                return [this, callback = callback](engine::Ref* sender, unsigned /*event*/) {
                    (this->*callback)(tagOf(sender));
                };
            }
        }
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

PvpHintLayer* PvpHintLayer::showPvpHintLayer(int kind, uint64_t charId) {
    // A popup of its own each time: a second one may come up over the first.
    TopUILayerBase* top = GuiManager::instance()->getTopUILayer();
    PvpHintLayer* hint = top != nullptr ? ZovGuiManager::createPanelOnly<PvpHintLayer>() : nullptr;
    if (hint == nullptr) {
        return nullptr;
    }
    centreOn(hint, top);
    top->addChild(hint);
    hint->updateLayer(kind);
    hint->setCharId(charId);
    return hint;
}

int PvpHintLayer::getCleanFightCDCast() {
    return static_cast<int>((PvpMatchManager::instance()->getColdLeftTime() / 60 + 1) * 4);
}

int64_t PvpHintLayer::getBuyFightCast() {
    const pb::pksettings_settings& row = tbx::pksettings(kBuyFightSetting);
    return static_cast<int64_t>(row.value1()) +
           static_cast<int64_t>(PvpMatchManager::instance()->getPayFightCound()) *
               static_cast<int64_t>(row.value2());
}

void PvpHintLayer::updateLayer(int kind) {
    _kind = kind;
    for (int k = 0; k < kKinds; ++k) {
        setShown(_kindNodes[k], k == kind);
    }
    PvpMatchManager* match = PvpMatchManager::instance();
    switch (kind) {
        case kRefreshShop: {
            PvpShopManager* shop = PvpShopManager::instance();
            setText(_refreshTimeWriting,
                    "（今日还可刷新" + std::to_string(shop->getRestRefreshTime()) + "次商品列表）");
            setShown(_refreshTimeWriting, true);
            setText(_refreshShopCast, std::to_string(shop->getFreshCost()));
            setShown(_shopBackBtn, false);
            setShown(_backWriting, false);
            break;
        }
        case kFreeRefresh:
            setText(_refreshFightNum, std::to_string(match->getFreeRefreshCount()));
            break;
        case kPaidRefresh:
            setText(_refreshFightCast, std::to_string(match->getChargePrice()));
            break;
        case kClearCooldown:
            setText(_cleanCDCast, std::to_string(getCleanFightCDCast()));
            break;
        case kBuyChallenge:
            setText(_fightCast, std::to_string(getBuyFightCast()));
            break;
        default:
            break;
    }
}

void PvpHintLayer::closeLayer() {
    removeFromParent();
}

bool PvpHintLayer::closedOutsideTheKinds() {
    if (_kind >= 0 && _kind < kKinds) {
        return false;
    }
    closeLayer();
    return true;
}

void PvpHintLayer::notEnough() {
    engine::Node* parent = getParent();
    Panel* hint = GuiManager::instance()->getServices()->createGemsHint();
    if (hint != nullptr && parent != nullptr) {
        parent->addChild(hint);
    }
    closeLayer();
}

void PvpHintLayer::refreshShopList(int tag) {
    if (closedOutsideTheKinds()) {
        return;
    }
    if (tag == kCancelTag || tag == kBackTag) {
        closeLayer();
        return;
    }
    if (tag != kSureTag) {
        return;
    }
    PvpShopManager* shop = PvpShopManager::instance();
    const bool waived = shopListener().multiShopTab() == 0;
    if (shop->getRestRefreshTime() <= 0 && !waived) {
        engine::Node* parent = getParent();
        Panel* limit = GuiManager::instance()->createPanel("MakeMoneyTreeTips");
        if (limit != nullptr && parent != nullptr && limit->getParent() == nullptr) {
            centreOn(limit, parent);
            parent->addChild(limit, kLimitZOrder);
        }
        closeLayer();
        return;
    }
    if (balance() >= shop->getFreshCost()) {
        shop->sendFreshShopMsg();
        closeLayer();
        return;
    }
    notEnough();
}

void PvpHintLayer::moneyUnEnough(int /*tag*/) {
    if (closedOutsideTheKinds()) {
        return;
    }
    closeLayer();
}

void PvpHintLayer::refreshFightTarget(int tag) {
    if (closedOutsideTheKinds()) {
        return;
    }
    if (tag == kSureTag) {
        send(pvp::reqMatchPlayer(pvp::kFreeRefresh));
        closeLayer();
    } else if (tag == kCancelTag) {
        closeLayer();
    }
}

void PvpHintLayer::castRefreshTarget(int tag) {
    if (closedOutsideTheKinds()) {
        return;
    }
    if (tag == kSureTag) {
        if (balance() < PvpMatchManager::instance()->getChargePrice()) {
            notEnough();
            return;
        }
        send(pvp::reqMatchPlayer(pvp::kBuyRefresh));
        closeLayer();
    } else if (tag == kCancelTag) {
        closeLayer();
    }
}

void PvpHintLayer::cleanFightCDCallBack(int tag) {
    if (closedOutsideTheKinds()) {
        return;
    }
    if (tag == kSureTag) {
        if (balance() < getCleanFightCDCast()) {
            notEnough();
            return;
        }
        send(pvp::clearBattleCold());
        closeLayer();
    } else if (tag == kCancelTag) {
        closeLayer();
    }
}

void PvpHintLayer::noFightNumCallBack(int tag) {
    if (closedOutsideTheKinds()) {
        return;
    }
    if (tag == kSureTag) {
        if (balance() < getBuyFightCast()) {
            notEnough();
            return;
        }
        send(pvp::checkPvpBattle(_charId, true));
        closeLayer();
    } else if (tag == kCancelTag) {
        closeLayer();
    }
}

void PvpHintLayer::targetInFightCallBack(int /*tag*/) {
    if (closedOutsideTheKinds()) {
        return;
    }
    closeLayer();
}

void PvpHintLayer::targetRankChange(int /*tag*/) {
    if (closedOutsideTheKinds()) {
        return;
    }
    massive::RefreshPvpOneTarget refresh;
    refresh.set_otherid(_charId);
    CmdHandler::instance()->send_protomsg(refresh);
    closeLayer();
}
