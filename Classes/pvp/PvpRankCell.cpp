/*
 * Draws one line of the rank board and opens the line-up popup for it. The shared helpers choose
 * plate, background and digit size from a rank; PvpRandLayer uses the plate helper too. onCreate
 * prepares the head and hides the tags, then updateCell stores the row number, counted from 1, and
 * fills the line from RankData. A press on the button and a touch passed on by the table both end
 * in buttonCallBack, which reads the entry again by that stored row.
 */
#include "PvpRankCell.h"

#include "HeroHeader.h"
#include "PvpRandLayer.h"
#include "PvpRankInfo.h"
#include "RankData.h"
#include "SceneMainCharacter.h"
#include "ShowFrame.h"
#include "ZovGuiManager.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ControlButton.h"

namespace pvp {

const char* rankPlate(uint32_t rank) {
    switch (rank) {
        case 1:
            return "jjcRank_guanjun.png";
        case 2:
            return "jjcRank_yanjun.png";
        case 3:
            return "jjcRank_jijun.png";
        default:
            return "jjcRank_di4ming.png";
    }
}

const char* rankBackground(uint32_t rank) {
    switch (rank) {
        case 1:
            return "jjcRank_guanjundi.png";
        case 2:
            return "jjcRank_yajundi.png";
        case 3:
            return "jjcRank_jijundi.png";
        default:
            return "jjcRank_dikuang.png";
    }
}

// Shrinks the digits as the number gets longer: 99 gets 55, 100 gets 50, 1000 to 9999 get 40, and
// 10000 gets 35.
float rankFontSize(uint32_t rank) {
    if (rank > 9999) {
        return 35.0f;
    }
    if (rank >= 1000) {
        return 40.0f;
    }
    if (rank >= 100) {
        return 50.0f;
    }
    return 55.0f;
}

}  // namespace pvp

namespace {

void setShown(engine::Node* node, bool shown) {
    if (node != nullptr) {
        node->setVisible(shown);
    }
}

void setZ(engine::Node* node, int z) {
    if (node != nullptr) {
        node->setZOrder(z);
    }
}

// Gives 0 when no character is loaded; buttonCallBack then treats an entry with a nonzero id as
// another player.
uint64_t ownId() {
    const Cmd::CharacterMainData* data = SceneMainCharacter::exists() ? getMainData() : nullptr;
    return data != nullptr ? data->charid : 0;
}

}  // namespace

PvpRankCell::PvpRankCell()
    : _members{"pvprankcell",
               {ZOV_MEMBER("userName", _userName), ZOV_MEMBER("fightNum", _fightNum),
                ZOV_MEMBER("rankNum", _rankNum), ZOV_MEMBER("randNumSprite", _randNumSprite),
                ZOV_MEMBER("UserHeader", _userHeader), ZOV_MEMBER("awardBtn", _awardBtn),
                ZOV_MEMBER("cellBkgSprite", _cellBkgSprite), ZOV_MEMBER("m_pVipTagSp", _vipTagSp),
                ZOV_MEMBER("m_pSVipTagSp", _svipTagSp)}} {}

PvpRankCell::~PvpRankCell() {
    ui::releaseRetained(_head);
}

bool PvpRankCell::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                            engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler PvpRankCell::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                  const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallBack") {
        return engine::controlHandler(this, &PvpRankCell::onButton);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void PvpRankCell::onCreate() {
    CCBIPanel::onCreate();
    // Hidden from the start because updateCell touches the tags only while the account's switch is
    // on; with it off they must not show.
    setShown(_vipTagSp, false);
    setShown(_svipTagSp, false);
    // Runs after the base class's onCreate; the second test keeps a repeated call from adding
    // another head.
    if (_userHeader != nullptr && _head == nullptr) {
        if (HeroHeader* head = ZovGuiManager::createPanelOnly<HeroHeader>()) {
            head->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            // Touches go to the row.
            head->setButtonEnable(false);
            _userHeader->addChild(head);
            ui::setRetained(_head, head);
        }
    }
}

void PvpRankCell::updateCell(int row) {
    // Stored before the range check, so a row beyond the board keeps its number and buttonCallBack
    // has to check it again.
    _row = row;
    RankData* board = getRankData();
    if (row < 1 || row > board->getRankInfoSize()) {
        return;
    }
    // The row is only a position in the list. The rank drawn below comes from the entry itself and
    // need not equal the row.
    const Cmd::PvpBangData& entry = board->getRankInfoByIndex(row - 1);
    if (_head != nullptr) {
        _head->loadHeadWithBaseId(entry.leaderBaseId, 0, true);
    }
    if (_fightNum != nullptr) {
        _fightNum->setString(std::to_string(entry.fightPoint));
    }
    const bool medal = entry.rank <= 3;
    if (_rankNum != nullptr) {
        _rankNum->setZOrder(2);
        _rankNum->setVisible(entry.rank > 3);
        _rankNum->setString(std::to_string(entry.rank));
        _rankNum->setFontSize(pvp::rankFontSize(entry.rank));
    }
    if (_randNumSprite != nullptr) {
        _randNumSprite->setVisible(true);
        // The number sits at 2, so the plate goes above it for a medal and below it otherwise. For
        // rank 7 the plate is at 1 with the digits on top; for rank 2 it is at 3 and the digits
        // are hidden.
        _randNumSprite->setZOrder(medal ? 3 : 1);
        ui::showFrame(_randNumSprite, pvp::rankPlate(entry.rank));
    }
    ui::showFrame(_cellBkgSprite, pvp::rankBackground(entry.rank));
    if (_userName != nullptr) {
        _userName->setString(pvp::nameText(entry.name));
    }
    // The tags only while the account shows them.
    if (SceneMainCharacter::exists() && SceneMainCharacter::instance()->getMirraVipOn()) {
        setZ(_vipTagSp, kTagZOrder);
        setZ(_svipTagSp, kTagZOrder);
        // State 1 shows one tag and state 2 the other; they are never both visible, and any other
        // state hides both.
        setShown(_svipTagSp, entry.mirraVipState == 1);
        setShown(_vipTagSp, entry.mirraVipState == 2);
    }
}

void PvpRankCell::onButton(engine::Ref* /*sender*/, unsigned /*event*/) {
    buttonCallBack();
}

void PvpRankCell::buttonCallBack() {
    RankData* board = getRankData();
    // The board can be replaced between drawing and touching, so the row may no longer exist. If
    // it does, the popup is for whoever holds that place now.
    if (_row < 1 || _row > board->getRankInfoSize()) {
        return;
    }
    const Cmd::PvpBangData& entry = board->getRankInfoByIndex(_row - 1);
    // Other players are looked up by character id. The player's own line instead gets a popup
    // filled through updateSelfInfo with the rank from the board.
    if (entry.charId != ownId()) {
        PvpRankInfo::showPvpRankInfo(entry.charId);
        return;
    }
    // With no popup to place, the touch does nothing.
    if (PvpRankInfo* popup = PvpRankInfo::placeOnBoard()) {
        popup->updateSelfInfo(static_cast<int>(entry.rank));
    }
}
