/*
 * Fills the two kinds of arena row from PvpMatchManager: an opponent to challenge and a past
 * battle report. The layout loader first binds the named nodes to the members. The table then
 * gives each row its index, through update or initLayer, and the row reads that record and writes
 * it into its labels and sprites. Heads are made late, at placeholder sprites, and kept between
 * refills. The stored index is what later touches use: the opponent row hands it to its delegate,
 * and the report row looks its report up again to ask for a hero's details.
 */
#include "PvpMatchListCell.h"

#include <cmath>
#include <ctime>
#include <vector>

#include "HeroHeader.h"
#include "PvpCmds.h"
#include "PvpMatchManager.h"
#include "RankData.h"
#include "ShowFrame.h"
#include "ZovGuiManager.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/Sprite.h"

namespace {

void setText(engine::LabelTTF* label, const std::string& text) {
    if (label != nullptr) {
        label->setString(text);
    }
}

// Gives 0 for a null sender or one that is not a node. buttonCallback tests for tag 1, so such a
// sender is ignored.
int tagOf(engine::Ref* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    return node != nullptr ? node->getTag() : 0;
}

// A head made at a place, its buttons off, added to the place's parent.
HeroHeader* headAt(engine::Sprite* place) {
    HeroHeader* head = ZovGuiManager::createPanelOnly<HeroHeader>();
    // Null tells the caller to leave its slot empty. The parent is needed because the head becomes
    // a sibling of the placeholder, not its child.
    if (head == nullptr || place == nullptr || place->getParent() == nullptr) {
        return nullptr;
    }
    // The position can be copied unchanged because both nodes have the same parent and so share
    // one coordinate space.
    head->setPosition(place->getPosition());
    head->setButtonEnable(false);
    place->getParent()->addChild(head);
    return head;
}

// Turns seconds since the epoch into text in the device's time zone; with the zone at UTC, 0 gives
// "1970/01/01   00:00:00". A failed conversion gives an empty string.
std::string localTime(uint32_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr) {
        return std::string();
    }
    char text[1024];
    std::strftime(text, sizeof text, "%Y/%m/%d   %H:%M:%S", &local);
    return text;
}

// Kinds 0 and 1 are the pair that headerTouched sends as side 1, 2 and 3 the pair it sends as side
// 2. Null for other values lets the caller keep the frame already shown.
const char* reportTypeFrame(uint32_t type) {
    switch (type) {
        case 0:
            return "jjcTZ_tiaozhanshengli.png";
        case 1:
            return "jjcTZ_tiaozhanshibai.png";
        case 2:
            return "jjcTZ_fangshoushengli.png";
        case 3:
            return "jjcTZ_fangshoushibai.png";
        default:
            return nullptr;
    }
}

}  // namespace

PvpMatchListCell::PvpMatchListCell()
    : _members{"pvpmatchlistcell",
               {ZOV_MEMBER("playerName", _playerName), ZOV_MEMBER("fightPoint", _fightPoint),
                ZOV_MEMBER("playerRank", _playerRank), ZOV_MEMBER("headSp", _headSp),
                ZOV_MEMBER("bgCell", _bgCell)}} {}

PvpMatchListCell::~PvpMatchListCell() {
    ui::releaseRetained(_head);
}

bool PvpMatchListCell::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                 engine::Node* node) {
    // Only names bound for this very panel are taken here; the rest go on to the base class.
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler PvpMatchListCell::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                       const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &PvpMatchListCell::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void PvpMatchListCell::update(int index) {
    // Stored before the checks, so the row knows its place even when there is no reply to show
    // yet.
    _index = index;
    const Cmd::stRetMatchPlayer* reply = PvpMatchManager::instance()->getMatchPlayerInfo();
    if (reply == nullptr || index < 0 || index >= Cmd::stRetMatchPlayer::kPlayers) {
        return;
    }
    const Cmd::stPvpMatchData& player = reply->players[index];
    setText(_playerName, pvp::nameText(player.name));
    setText(_fightPoint, std::to_string(player.fightPoint));
    setText(_playerRank, std::to_string(player.rank));
    // Made on the first refill that has data and reused afterwards, so scrolling doesn't stack
    // heads. If it could not be made, the next refill tries again.
    if (_head == nullptr) {
        ui::setRetained(_head, headAt(_headSp));
    }
    if (_head != nullptr) {
        _head->loadHeadWithBaseId(player.leaderBaseId, 0, false);
    }
}

void PvpMatchListCell::setBtnTouched(bool pressed) {
    ui::showFrame(_bgCell, pressed ? "jjcTZ_kuang_anxia.png" : "jjcTZ_kuang_tanqi.png");
}

void PvpMatchListCell::setDelegate(PvpMatchListCellDelegate* delegate) {
    if (delegate != nullptr) {
        _delegate = delegate;
    }
}

void PvpMatchListCell::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    // Passes on the index from the last update, which is a position in the sorted opponents, not
    // in the server's order.
    if (tagOf(sender) == 1 && _delegate != nullptr) {
        _delegate->cellTouchDown(_index);
    }
}

PvpMatchListCellReport::PvpMatchListCellReport()
    : _members{"pvpmatchlistcellreport",
               {ZOV_MEMBER("m_cardHead1", _places[0]), ZOV_MEMBER("m_cardHead2", _places[1]),
                ZOV_MEMBER("m_cardHead3", _places[2]), ZOV_MEMBER("m_cardHead4", _places[3]),
                ZOV_MEMBER("playerName", _playerName), ZOV_MEMBER("fightPoint", _fightPoint),
                ZOV_MEMBER("fightTime", _fightTime), ZOV_MEMBER("rankNum", _rankNum),
                ZOV_MEMBER("reportTypeSp", _reportTypeSp), ZOV_MEMBER("reportUpOrDown", _reportUpOrDown)}} {}

PvpMatchListCellReport::~PvpMatchListCellReport() {
    for (HeroHeader*& head : _heads) {
        ui::releaseRetained(head);
    }
}

bool PvpMatchListCellReport::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                       engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

void PvpMatchListCellReport::onEnter() {
    // The base class enters first. initLayer may run before or after this; whichever comes first
    // makes the heads and the other finds them present.
    CCBIPanel::onEnter();
    placeHeads();
}

void PvpMatchListCellReport::placeHeads() {
    for (int i = 0; i < kHeads; ++i) {
        // Filled slots are skipped, which makes repeated calls harmless; a slot whose head could
        // not be made stays null and is retried.
        if (_heads[i] == nullptr) {
            ui::setRetained(_heads[i], headAt(_places[i]));
        }
    }
}

HeroHeader* PvpMatchListCellReport::getHead(int slot) const {
    return slot >= 0 && slot < kHeads ? _heads[static_cast<size_t>(slot)] : nullptr;
}

void PvpMatchListCellReport::initLayer(int index) {
    // This is a copy of the list, and the report reference taken below points into it, so the copy
    // must live until the end of the method.
    const std::vector<Cmd::PvpLogData> reports = PvpMatchManager::instance()->getPvpLogData();
    if (reports.empty()) {
        return;
    }
    // Kept only once some report exists. It may still lie outside the list, which is why
    // headerTouched checks the range again.
    _index = index;
    placeHeads();
    if (index < 0 || static_cast<size_t>(index) >= reports.size()) {
        return;
    }
    const Cmd::PvpLogData& report = reports[static_cast<size_t>(index)];
    setText(_playerName, pvp::nameText(report.name));
    setText(_fightPoint, std::to_string(report.team.fightPoint));
    setText(_rankNum, std::to_string(report.rank));
    for (int k = 0; k < kHeads; ++k) {
        if (_heads[k] == nullptr) {
            continue;
        }
        const uint32_t baseId = report.team.heroes[k].baseId;
        // A base id of 0 marks an empty slot in the team. Its head is hidden rather than removed,
        // so a later refill can show it again, and headerTouched passes over it.
        _heads[k]->setVisible(baseId != 0);
        if (baseId != 0) {
            _heads[k]->loadHeadWithBaseId(baseId, k, false);
        }
    }
    setText(_fightTime, localTime(report.fightTime));
    if (const char* frame = reportTypeFrame(report.reportType)) {
        ui::showFrame(_reportTypeSp, frame);
    }
    switch (report.rankTrend) {
        case 0:
            if (_reportUpOrDown != nullptr) {
                _reportUpOrDown->setVisible(false);
            }
            // Replaces the rank number written above, so this has to run after that line. With
            // trend 0 the label shows this text and the arrow is hidden.
            setText(_rankNum, "未变");
            break;
        case 1:
            ui::showFrame(_reportUpOrDown, "jjcTZ_shangsheng.png");
            break;
        case 2:
            ui::showFrame(_reportUpOrDown, "jjcTZ_xiajiang.png");
            break;
        // Other trend values leave the arrow as it was and keep the rank number.
        default:
            break;
    }
}

// Tests the heads in slot order and acts on the first one hit. The point must be in the space of
// the heads' parent, since it is compared with their positions directly.
void PvpMatchListCellReport::headerTouched(const engine::Vec2& point) {
    for (int k = 0; k < kHeads; ++k) {
        HeroHeader* head = _heads[k];
        if (head == nullptr || !head->isVisible()) {
            continue;
        }
        const engine::Size size = head->getContentSize();
        const engine::Vec2 at = head->getPosition();
        // Treats the head's position as its centre, edges included. A head at (100, 50) sized 80
        // by 80 is hit for x from 60 to 140 and y from 10 to 90.
        if (std::abs(point.x - at.x) > size.width / 2 || std::abs(point.y - at.y) > size.height / 2) {
            continue;
        }
        // The list is read afresh, and it may have been replaced by a shorter one since the row
        // was filled.
        const std::vector<Cmd::PvpLogData> reports = PvpMatchManager::instance()->getPvpLogData();
        if (_index < 0 || static_cast<size_t>(_index) >= reports.size()) {
            return;
        }
        const Cmd::PvpLogData& report = reports[static_cast<size_t>(_index)];
        // The slot of the head that was hit picks the hero. Kinds 0 and 1 send 1, higher kinds
        // send 2, so a report of kind 3 asks with 2.
        getRankData()->sendGetCardDetail(report.charId, report.reportType <= 1 ? 1 : 2,
                                         static_cast<int>(report.team.heroes[k].baseId));
        return;
    }
}
