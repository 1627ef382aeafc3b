/*
 * Shows three reward packs from the Guild_receive table and sends the claim for one of them.
 * refreshView() first works out from the welfare state whether a pack was taken, then fills the
 * labels and pictures, and setGetStatus() finishes with stock, claimers and button pictures. That
 * claimed flag is shared: it greys the buttons and also stops onClickBtn(). Packs are numbered
 * from 1 in the table, the button tags and the request, but from 0 in the member arrays.
 */
#include "ArmyReward.h"

#include <algorithm>

#include "CmdHandler.h"
#include "GuiManager.h"
#include "GuildUi.h"
#include "Guild_receive.pb.h"
#include "LegionData.h"
#include "SceneMainCharacter.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "VarType.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/ui/ControlButton.h"
#include "itemlistdata.pb.h"
#include "union.pb.h"

namespace {

// Counts as zero while there is no main character scene, so a pack with a price is then refused
// instead of the instance being touched.
uint32_t diamonds() {
    return SceneMainCharacter::exists() ? SceneMainCharacter::instance()->getUserGold() : 0;
}

}  // namespace

// The first index is the pack: putong is 0, gaoji 1 and tegong 2, matching table rows 1, 2 and 3.
// In _values, columns 0 to 2 are item counts, 3 is huoyue and 4 is exp, so the order here must
// agree with setUIData().
ArmyReward::ArmyReward()
    : _members{"armyreward",
               {
                   ZOV_MEMBER("putong_value1", _values[0][0]), ZOV_MEMBER("putong_value2", _values[0][1]),
                   ZOV_MEMBER("putong_value3", _values[0][2]), ZOV_MEMBER("putong_value4", _values[0][3]),
                   ZOV_MEMBER("putong_value5", _values[0][4]), ZOV_MEMBER("gaoji_value1", _values[1][0]),
                   ZOV_MEMBER("gaoji_value2", _values[1][1]),  ZOV_MEMBER("gaoji_value3", _values[1][2]),
                   ZOV_MEMBER("gaoji_value4", _values[1][3]),  ZOV_MEMBER("gaoji_value5", _values[1][4]),
                   ZOV_MEMBER("tegong_value1", _values[2][0]), ZOV_MEMBER("tegong_value2", _values[2][1]),
                   ZOV_MEMBER("tegong_value3", _values[2][2]), ZOV_MEMBER("tegong_value4", _values[2][3]),
                   ZOV_MEMBER("tegong_value5", _values[2][4]), ZOV_MEMBER("gaoji_need", _gaojiNeed),
                   ZOV_MEMBER("tegong_need", _tegongNeed),     ZOV_MEMBER("tegong_kucun", _tegongKucun),
                   ZOV_MEMBER("haobang_1", _haobang[0]),       ZOV_MEMBER("haobang_2", _haobang[1]),
                   ZOV_MEMBER("haobang_3", _haobang[2]),       ZOV_MEMBER("putong_pic1", _pics[0][0]),
                   ZOV_MEMBER("putong_pic2", _pics[0][1]),     ZOV_MEMBER("putong_pic3", _pics[0][2]),
                   ZOV_MEMBER("gaoji_pic1", _pics[1][0]),      ZOV_MEMBER("gaoji_pic2", _pics[1][1]),
                   ZOV_MEMBER("gaoji_pic3", _pics[1][2]),      ZOV_MEMBER("tegong_pic1", _pics[2][0]),
                   ZOV_MEMBER("tegong_pic2", _pics[2][1]),     ZOV_MEMBER("tegong_pic3", _pics[2][2]),
                   ZOV_MEMBER("putongBtn", _buttons[0]),       ZOV_MEMBER("gaojiBtn", _buttons[1]),
                   ZOV_MEMBER("tegongBtn", _buttons[2]),
               }} {}

bool ArmyReward::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                           engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler ArmyReward::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                 const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &ArmyReward::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void ArmyReward::onEnter() {
    CCBIPanel::onEnter();
    setEventLockMode(EVENT_LOCK_ALL);
    refreshView();
    LegionData::Signals& store = LegionData::signals();
    // Both signals are needed: the guild record brings the used stock and the claimers' names, the
    // welfare state brings the claimed flag.
    _connections.push_back(store.guildInfoChanged.connect([this] { refreshView(); }));
    _connections.push_back(store.welfareChanged.connect([this] { refreshView(); }));
}

void ArmyReward::onExit() {
    // Each entry connects anew, so the list is emptied on leaving; otherwise it would grow with
    // every visit.
    _connections.clear();
    setEventLockMode(EVENT_LOCK_NORMAL);
    CCBIPanel::onExit();
}

void ArmyReward::refreshView() {
    // Must run before setUIData(), whose button pictures depend on the claimed flag.
    initData();
    setUIData();
}

void ArmyReward::initData() {
    // Cleared first, so that a new state without any claim makes the packs available again. A
    // single claimed entry is enough to block all three.
    _claimed = false;
    for (const Union::union_welfare_info& info : getLegionData()->getJunXiang().infos()) {
        if (info.is_got()) {
            _claimed = true;
        }
    }
}

void ArmyReward::setUIData() {
    for (int pack = 0; pack < kPacks; ++pack) {
        // Table rows start at 1, so pack 0 reads row 1.
        const pb::Guild_receive_receive& row = tbx::Guild_receive().get(static_cast<unsigned>(pack + 1));
        const Zov::VarType entries(row.reward(), ";");
        // The layout has three item places per pack. A row with fewer entries ends the whole fill
        // with a toast: the later packs and setGetStatus() are skipped and keep what they showed
        // before. Entries beyond the third are ignored.
        if (entries.list().size() < 3) {
            guild::toast("策划逗逼 又配错表了 :" + row.reward());
            return;
        }
        for (int k = 0; k < 3; ++k) {
            setItemData(_pics[pack][k], _values[pack][k], entries.list()[static_cast<size_t>(k)].str());
        }
        guild::setText(_values[pack][3], std::to_string(row.huoyue()));
        guild::setText(_values[pack][4], std::to_string(row.exp()));
        // Only the second and third packs have a price label; the first is free.
        if (pack == 1) {
            guild::setText(_gaojiNeed, std::to_string(row.price()));
        } else if (pack == 2) {
            guild::setText(_tegongNeed, std::to_string(row.price()));
        }
    }
    setGetStatus();
}

void ArmyReward::setItemData(engine::Sprite* picture, engine::LabelTTF* value, const std::string& entry) {
    const Zov::VarType parts(entry, ",");
    // An entry without both parts leaves the picture and label untouched. For example "8,50" shows
    // the picture of item 8 and the text "50".
    if (parts.list().size() < 2) {
        return;
    }
    const auto itemId = static_cast<unsigned int>(parts.list()[0]);
    ui::showFrame(picture, tbx::itemlistdata().get(itemId).itempicspec());
    guild::setText(value, parts.list()[1].str());
}

void ArmyReward::setGetStatus() {
    const Union::union_info& info = getLegionData()->getArmyInfo();
    const uint32_t used = info.union_special_welfare_num();
    const uint32_t stock = tbx::Guild_receive().get(3).num();
    // Both numbers are unsigned, so the subtraction is guarded: with a stock of 10 and 12 used it
    // would wrap to a huge number, and 0 is shown instead. With 4 used it shows 6 / 10.
    const uint32_t left = used > stock ? 0 : stock - used;
    guild::setText(_tegongKucun, "(库存：" + std::to_string(left) + " / " + std::to_string(stock) + ")");
    // Only the third pack depends on stock, so it can be grey while the other two are still open.
    setButtonPicture(3, used >= stock || _claimed ? kDiamondGrey : kDiamond);
    setButtonPicture(1, _claimed ? kFreeGrey : kFree);
    setButtonPicture(2, _claimed ? kDiamondGrey : kDiamond);
    for (int i = 0; i < 3; ++i) {
        const std::string place = std::to_string(i + 1) + ". ";
        // Places without a claimer get the placeholder: with two names sent, the third line reads
        // "3. 暂缺".
        const bool named = i < info.special_welfare_get_name_size();
        guild::setText(_haobang[i], place + (named ? info.special_welfare_get_name(i) : std::string("暂缺")));
    }
}

void ArmyReward::setButtonPicture(int pack, const char* frame) {
    // Noted before the checks, so buttonPicture() gives the intended picture even when the button
    // is not bound or the frame is not loaded.
    _pictures[pack - 1] = frame;
    engine::ControlButton* button = _buttons[pack - 1];
    if (button == nullptr || engine::SpriteFrameCache::getInstance()->spriteFrameByName(frame) == nullptr) {
        return;
    }
    for (const engine::Control::State state :
         {engine::Control::STATE_NORMAL, engine::Control::STATE_HIGHLIGHTED}) {
        // Each state gets a sprite of its own, as one node cannot serve as the child for two
        // states.
        button->setBackgroundSpriteForState(engine::Scale9Sprite::createWithSpriteFrameName(frame), state);
    }
}

const std::string& ArmyReward::buttonPicture(int pack) const {
    static const std::string none;
    // Packs outside 1 to 3 give an empty string that lives as long as the program, so the returned
    // reference stays valid.
    return pack >= 1 && pack <= kPacks ? _pictures[pack - 1] : none;
}

void ArmyReward::onClickBtn(int pack) {
    // The claimed check comes first, so after a claim every pack gives the same error, whatever
    // the stock or the diamonds.
    if (_claimed) {
        guild::errorToast(32002);
        return;
    }
    if (pack < 1 || pack > kPacks) {
        return;
    }
    const pb::Guild_receive_receive& row = tbx::Guild_receive().get(static_cast<unsigned>(pack));
    // Having exactly the price is enough: 100 diamonds buy a pack priced 100, 99 do not.
    if (pack == 2 && diamonds() < row.price()) {
        guild::toast("钻石不足");
        return;
    }
    if (pack == 3) {
        // Stock is checked before diamonds, so a sold out pack reports that even to a player who
        // could not pay. The comparison matches the one that greys the button in setGetStatus().
        if (getLegionData()->getArmyInfo().union_special_welfare_num() >= row.num()) {
            guild::errorToast(32001);
            return;
        }
        if (diamonds() < row.price()) {
            guild::toast("钻石不足");
            return;
        }
    }
    // Neither the flag nor the diamonds change here; the buttons turn grey when a store signal
    // brings the new state through refreshView().
    Union::union_get_welfare request;
    request.set_type(static_cast<uint32_t>(pack));
    CmdHandler::instance()->send_protomsg(request);
}

void ArmyReward::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    const int tag = node != nullptr ? node->getTag() : 0;
    if (tag >= 1 && tag <= kPacks) {
        onClickBtn(tag);
    } else if (tag == kCloseTag) {
        GuiManager::instance()->popPanel();
    }
}
