/*
 * Fills the membership pop-up once in onCreate: reward heads go beside the place sprites that the
 * layout bound, and the two captions follow the login's membership state. Presses arrive through
 * buttonCallback, which hands the sender's tag to pressButton. Both the captions and the purchases
 * ask mirraState, and each asks at its own moment, so a press uses the state of that moment and
 * not the one the captions were drawn from.
 */
#include "MirraVIPView.h"

#include "CharacterMainData.h"
#include "HeroHeader.h"
#include "MainServices.h"
#include "SceneMainCharacter.h"
#include "ShopDrawing.h"
#include "TableCatalogue.h"
#include "VarType.h"
#include "ZovGuiManager.h"
#include "engine/ui/UiHandlers.h"
#include "globalSettingSata.pb.h"

namespace {

constexpr const char* kOpen = "开通会员";
constexpr const char* kOpenSuper = "开通超级会员";
constexpr const char* kRenew = "续费会员";
constexpr const char* kRenewSuper = "续费超级会员";

// The membership state of a Mirra login, or -1 for any other login.
int mirraState() {
    // The exists() test comes first so that instance() is not called without a main character. A
    // missing record or a login without Mirra membership gives -1 too, a value no case in this
    // file handles.
    const SceneMainCharacter* me = SceneMainCharacter::exists() ? SceneMainCharacter::instance() : nullptr;
    const Cmd::CharacterMainData* record = me != nullptr ? me->GetMainData() : nullptr;
    if (me == nullptr || record == nullptr || !me->getMirraVipOn()) {
        return -1;
    }
    return static_cast<int>(record->mirraVipState);
}

}  // namespace

// The first index is the reward row: 0 new member, 1 new super member, 2 member, 3 super member.
// addRewards uses the same index for the table row, so changing the order here would put rewards
// under the wrong grade.
MirraVIPView::MirraVIPView()
    : _members{"MirraVIPView.cpp",
               {
                   ZOV_MEMBER("m_pNewVipRewardSp1", _places[0][0]),
                   ZOV_MEMBER("m_pNewVipRewardSp2", _places[0][1]),
                   ZOV_MEMBER("m_pNewVipRewardSp3", _places[0][2]),
                   ZOV_MEMBER("m_pNewSVipRewardSp1", _places[1][0]),
                   ZOV_MEMBER("m_pNewSVipRewardSp2", _places[1][1]),
                   ZOV_MEMBER("m_pNewSVipRewardSp3", _places[1][2]),
                   ZOV_MEMBER("m_pVipRewardSp1", _places[2][0]),
                   ZOV_MEMBER("m_pVipRewardSp2", _places[2][1]),
                   ZOV_MEMBER("m_pVipRewardSp3", _places[2][2]),
                   ZOV_MEMBER("m_pSVipRewardSp1", _places[3][0]),
                   ZOV_MEMBER("m_pSVipRewardSp2", _places[3][1]),
                   ZOV_MEMBER("m_pSVipRewardSp3", _places[3][2]),
                   ZOV_MEMBER("m_pLeftLabel", _leftLabel),
                   ZOV_MEMBER("m_pRightLabel", _rightLabel),
                   ZOV_MEMBER("m_pVipIosNode", _iosNode),
               }} {}

bool MirraVIPView::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                             engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler MirraVIPView::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                   const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &MirraVIPView::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void MirraVIPView::onCreate() {
    // The base call stays ahead of the filling, which works on nodes the layout has bound.
    CCBIPanel::onCreate();
    shop::setShown(_iosNode, true);
    for (int row = 0; row < kRows; ++row) {
        addRewards(row);
    }
    const char* left = nullptr;
    const char* right = nullptr;
    switch (mirraState()) {
        case 0:
            left = kOpen;
            right = kOpenSuper;
            break;
        case 1:
            left = kRenew;
            right = kRenewSuper;
            break;
        case 2:
            left = kRenew;
            right = kOpenSuper;
            break;
        case 3:
        case 4:
            left = kRenew;
            right = kRenewSuper;
            break;
        default:
            // Both captions stay null here, so a state without a case, -1 included, keeps whatever
            // the layout's labels say.
            break;
    }
    if (left != nullptr) {
        shop::setText(_leftLabel, left);
        shop::setText(_rightLabel, right);
    }
}

// Row r reads table row 3001 + r and splits it at ";" into entries and at "," into item id and
// count. With row 2 holding "100,5;200,1", table row 3003 puts item 100 with count 5 at place 0
// and item 200 with count 1 at place 1; place 2 stays without a head. Entries past the third are
// ignored.
void MirraVIPView::addRewards(int row) {
    const std::string& value = tbx::globalSettingSata(kFirstRewardRow + static_cast<unsigned>(row)).value();
    const std::vector<Zov::VarType> entries = Zov::VarType(value, ";").list();
    for (size_t i = 0; i < entries.size() && i < static_cast<size_t>(kPlaces); ++i) {
        const std::vector<Zov::VarType> parts = Zov::VarType(entries[i].str(), ",").list();
        engine::Node* place = _places[row][i];
        // A skipped entry still uses up its index, so the entries after it keep their own places.
        if (parts.size() != 2 || place == nullptr || place->getParent() == nullptr) {
            continue;
        }
        HeroHeader* head = ZovGuiManager::createPanelOnly<HeroHeader>();
        if (head == nullptr) {
            continue;
        }
        const unsigned itemId = static_cast<unsigned>(parts[0]);
        head->loadDaoJuWithId(itemId, static_cast<int>(parts[1]), false);
        // The head becomes a sibling of the place sprite, which is why the sprite's position can
        // be used for it unchanged.
        place->getParent()->addChild(head);
        head->setPosition(place->getPosition());
        head->setItemId(itemId);
        head->setButtonLongTouch(true);
    }
}

void MirraVIPView::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    if (const auto* node = dynamic_cast<engine::Node*>(sender)) {
        pressButton(node->getTag());
    }
}

void MirraVIPView::pressButton(int tag) {
    if (tag == kCloseTag) {
        removeFromParent();
        return;
    }
    if (tag != kMemberTag && tag != kSuperMemberTag) {
        return;
    }
    switch (mirraState()) {
        case 0:
        case 1:
        case 2:
        case 4:
        case 8:
            // The tag itself is passed as the pay kind, so kMemberTag and kSuperMemberTag must
            // keep the values 2 and 3.
            mainscreen::mainServices().pay(tag, std::string());
            break;
        default:
            break;
    }
}
