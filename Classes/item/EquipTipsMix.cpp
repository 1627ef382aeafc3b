/*
 * Fills the synthesis view from a row of the gear table and sends the request to combine.
 * setCombineData is the way in: it stores the item id and cost, splits the recipe into parts and
 * fills one place per part, making each header once and reusing it afterwards. Touches on those
 * headers come back through heroHeaderWithIdx, which moves the surrounding combine view to the
 * material. The buttons end in press, which works with the id and cost left by the last
 * setCombineData.
 */
#include "EquipTipsMix.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include "CmdHandler.h"
#include "EquipTips.h"
#include "EquipTipsCombine.h"
#include "GamePassInfo.h"
#include "GuiManager.h"
#include "LuaHandleMsg.h"
#include "MakeMoneyTreePanel.h"
#include "NewEquipDrawing.h"
#include "Package.h"
#include "SceneMainCharacter.h"
#include "TableCatalogue.h"
#include "TableLists.h"
#include "ZovGuiManager.h"
#include "engine/core/EngineLog.h"
#include "engine/layout/BoxedValue.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/UiHandlers.h"
#include "itemlistNewZb.pb.h"
#include "message.pb.h"
#include "notifymanager.h"

namespace {

const engine::Color3B kRed(255, 0, 0);
const engine::Color3B kWhite(255, 255, 255);

constexpr float kHeaderInset = 38.0f;  // a header's place inside its slot sprite
constexpr int kMissingCode = 10204;    // a material is missing
constexpr int kMoneyTreeZ = 100;

// Without a main character the balance counts as 0, so any cost above 0 shows red and press takes
// the path for too few coins.
uint32_t coins() {
    const SceneMainCharacter* player = getMainCharacter();
    return player != nullptr ? player->getUserMoney() : 0;
}

void colour(engine::Node* label, const engine::Color3B& c) {
    if (label != nullptr) {
        label->setColor(c);
    }
}

}  // namespace

EquipTipsMix::EquipTipsMix()
    : _members{"EquipTipsMix.cpp",
               {ZOV_MEMBER("comSp", _comSp), ZOV_MEMBER("suiPianSp0", _suiPianSp[0]),
                ZOV_MEMBER("suiPianSp1", _suiPianSp[1]), ZOV_MEMBER("suiPianSp2", _suiPianSp[2]),
                ZOV_MEMBER("suiPianSp3", _suiPianSp[3]), ZOV_MEMBER("suiPianSp4", _suiPianSp[4]),
                ZOV_MEMBER("suiPianCur0", _suiPianCur[0]), ZOV_MEMBER("suiPianCur1", _suiPianCur[1]),
                ZOV_MEMBER("suiPianCur2", _suiPianCur[2]), ZOV_MEMBER("suiPianCur3", _suiPianCur[3]),
                ZOV_MEMBER("suiPianCur4", _suiPianCur[4]), ZOV_MEMBER("suiPianNeed0", _suiPianNeed[0]),
                ZOV_MEMBER("suiPianNeed1", _suiPianNeed[1]), ZOV_MEMBER("suiPianNeed2", _suiPianNeed[2]),
                ZOV_MEMBER("suiPianNeed3", _suiPianNeed[3]), ZOV_MEMBER("suiPianNeed4", _suiPianNeed[4]),
                ZOV_MEMBER("costLabel", _costLabel)}} {
    setReleaseOnClose(false);
}

// The piece headers hang in the slot sprites, which may keep them alive after the release here, so
// their delegate is cleared first; a late touch would otherwise call a destroyed panel. _comHeader
// is never given a delegate.
EquipTipsMix::~EquipTipsMix() {
    ui::releaseRetained(_comHeader);
    for (HeroHeader*& header : _pieceHeaders) {
        if (header != nullptr) {
            header->setHeroHeaderDelegate(nullptr);
        }
        ui::releaseRetained(header);
    }
}

bool EquipTipsMix::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                             engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler EquipTipsMix::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                   const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &EquipTipsMix::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void EquipTipsMix::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
}

// Makes the product's header once, at the place and scale of _comSp and under the same parent,
// then only reloads it for the current _combineId. While the layout sprite is absent no header is
// made, and the next call tries again.
void EquipTipsMix::zbInfo() {
    if (_comHeader == nullptr && _comSp != nullptr && _comSp->getParent() != nullptr) {
        if (HeroHeader* made = ZovGuiManager::createPanelOnly<HeroHeader>()) {
            made->setPosition(_comSp->getPosition());
            made->setScale(_comSp->getScale());
            made->setNumsVisible(false);
            _comSp->getParent()->addChild(made);
            ui::setRetained(_comHeader, made);
        }
    }
    if (_comHeader != nullptr) {
        _comHeader->loadDaoJuWithId(static_cast<unsigned>(_combineId), 0, false);
    }
}

// Each recipe part is an id and a count: "101,3;102,5" gives two parts, plays the sequence mix2
// and asks for 3 of item 101 and 5 of item 102.
void EquipTipsMix::setCombineData(int itemId) {
    _combineId = itemId;
    zbInfo();
    const pb::itemlistNewZb_NewZb& row = tbx::itemlistNewZb(static_cast<uint32_t>(itemId));
    _cost = row.money();
    item::setText(_costLabel, std::to_string(_cost));
    // Equal coins are enough, as in press: at a cost of 500, 499 coins show red and 500 white.
    colour(_costLabel, coins() < _cost ? kRed : kWhite);

    const std::vector<std::string> parts = tbx::listItems(row.zb_part(), ";");
    const int count = static_cast<int>(parts.size());
    if (count > kParts) {
        // Five places: a longer recipe shows its first five parts.
        engine::EngineLog::log("setCombineData error %d", count);
    }
    char sequence[16];
    std::snprintf(sequence, sizeof sequence, "mix%d", count < kParts ? count : kParts);
    runCCBAnimation(sequence, 0.0f);

    Package* bag = Package::instance();
    for (int i = 0; i < count && i < kParts; ++i) {
        const std::vector<std::string> fields = tbx::listItems(parts[static_cast<size_t>(i)], ",");
        uint32_t material = 0;
        int32_t need = 0;
        // A part with fewer than two fields keeps material 0 and need 0. Its place then shows 0
        // held of 0 needed in white, since 0 is not below 0, and the other parts still load.
        if (fields.size() < 2) {
            engine::EngineLog::log("setCombineData error %d", _combineId);
        } else {
            material = tbx::itemUnsigned(fields[0]);
            need = tbx::itemInt(fields[1]);
        }
        engine::Sprite* place = _suiPianSp[static_cast<size_t>(i)];
        // A reference into the array, so setRetained below stores the new header in the member and
        // later calls find it there.
        HeroHeader*& header = _pieceHeaders[static_cast<size_t>(i)];
        if (header == nullptr && place != nullptr) {
            if (HeroHeader* made = ZovGuiManager::createPanelOnly<HeroHeader>()) {
                made->setPosition(engine::Vec2(kHeaderInset, kHeaderInset));
                made->setScale(place->getScale());
                made->setNumsVisible(false);
                made->setTouchEnabled(true);
                made->setHeroHeaderDelegate(this);
                place->addChild(made);
                ui::setRetained(header, made);
            }
        }
        if (header != nullptr) {
            header->loadDaoJuWithId(material, 0, false);
            header->setExtString(std::to_string(need));
        }
        const uint32_t have = material == 0 ? 0 : bag->checkItemNum(material);
        engine::Node* cur = _suiPianCur[static_cast<size_t>(i)];
        item::setText(cur, std::to_string(have));
        // Widened to a signed type before comparing: have is unsigned, and against it a need of -1
        // would turn into 4294967295 and make nearly every stock look short.
        if (static_cast<int64_t>(have) < need) {
            colour(cur, kRed);
            if (place != nullptr) {
                // The slot's rect in world coordinates, with the sprite's position taken as its
                // centre: an 80 by 80 sprite at (200, 300) gives the origin (160, 260). A later
                // short part overwrites an earlier one, so the last one is kept.
                const engine::Size size = place->getContentSize();
                const engine::Vec2 world = place->getParent() != nullptr
                                               ? place->getParent()->convertToWorldSpace(place->getPosition())
                                               : place->getPosition();
                _shortRect = engine::Rect(world.x - size.width / 2, world.y - size.height / 2, size.width,
                                          size.height);
            }
        } else {
            colour(cur, kWhite);
        }
        item::setText(_suiPianNeed[static_cast<size_t>(i)], "/" + std::to_string(need));
    }
    // The scripts get whole numbers with the fraction cut off, so an x of 160.5 arrives as 160.
    // The boxed values are locals passed by address and end with this block.
    if (_shortRect != engine::Rect()) {
        engine::BoxedValue x(static_cast<int>(_shortRect.origin.x));
        engine::BoxedValue y(static_cast<int>(_shortRect.origin.y));
        engine::BoxedValue w(static_cast<int>(_shortRect.size.width));
        engine::BoxedValue h(static_cast<int>(_shortRect.size.height));
        LuaHandleMsg::executeLuaScript(kLackMaterialEvent, LuaHandleMsg::Values{&x, &y, &w, &h});
    }
}

// A material that can itself be combined, or that has at least one stage in the pass list, goes to
// the combine view with text as its needed count. If that view is not found, nothing opens.
void EquipTipsMix::heroHeaderWithIdx(int id, const std::string& text) {
    const auto material = static_cast<uint32_t>(id);
    if (tbx::itemlistNewZb(material).iscombine() != 0 ||
        !GamePassInfo::instance()->getPassListWithId(material).empty()) {
        if (auto* combine = ZovGuiManager::getPanel<EquipTipsCombine>()) {
            combine->setDataWithId(id, text);
        }
        return;
    }
    GuiManager::instance()->addItemInfoPanel(material);
}

void EquipTipsMix::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    if (auto* node = dynamic_cast<engine::Node*>(sender)) {
        press(node->getTag());
    }
}

void EquipTipsMix::press(int tag) {
    if (tag == kBackTag) {
        if (EquipTips* tips = ZovGuiManager::getPanel<EquipTips>()) {
            tips->changeToDetail();
        }
        return;
    }
    if (tag != kCombineTag) {
        return;
    }
    // Coins are read again because they may have changed since the cost label was coloured. This
    // test comes before the materials, so a player short of both gets the money tree and no
    // missing-material notice.
    if (coins() < _cost) {
        engine::Node* parent = getParent();
        if (parent == nullptr) {
            return;
        }
        if (auto* tree = ZovGuiManager::createPanelOnly<MakeMoneyTreePanel>()) {
            const engine::Size size = parent->getContentSize();
            // The anchor has to count for the position, or the panel's corner instead of its
            // middle would land on the parent's centre; a 600 by 800 parent puts it at (300, 400).
            tree->ignoreAnchorPointForPosition(false);
            tree->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            tree->setPosition(engine::Vec2(size.width / 2, size.height / 2));
            parent->addChild(tree, kMoneyTreeZ);
        }
        return;
    }
    if (Package::instance()->checkCompositeXZB(static_cast<uint32_t>(_combineId))) {
        msg::CompositeXZB request;
        request.set_baseid(static_cast<uint32_t>(_combineId));
        CmdHandler::instance()->send_protomsg(request);
    } else {
        notifymanager::instance()->showMsgErrorCode(kMissingCode, "", notifymanager::Notify2, 0.0f);
    }
}
