/*
 * Fills one popup for two moments of a chapter race, and _shown records which one it is showing.
 * onCreate puts three prize headers where the layout has its reward nodes and hides the state
 * nodes; updateLayer or updateOverLayer then looks up the chapter's race stage, fills texts and
 * prizes from its row and shows the matching node. The opponent's data and the result come from
 * DataPool, so they have to be there before these calls. buttonCallback uses _shown and _chapter
 * to decide whether the chapter-cleared panel follows.
 */
#include "BattleTogether.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "DataPool.h"
#include "GamePassInfo.h"
#include "GuiManager.h"
#include "HeroHeader.h"
#include "MapPass.h"
#include "SceneMainCharacter.h"
#include "ShareMain.h"
#include "TableCatalogue.h"
#include "TableLists.h"
#include "TopUILayerBase.h"
#include "ZovGuiManager.h"
#include "copy.pb.h"
#include "engine/core/NotificationCenter.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/Sprite.h"
#include "mapdata.pb.h"

namespace {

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

// A whole decimal number within the part, nothing else.
bool readNumber(const std::string& part, long long low, long long high, long long& value) {
    // Eighteen characters always fit a long long, so the conversion cannot overflow; the caller's
    // low and high then narrow the range.
    if (part.empty() || part.size() > 18) {
        return false;
    }
    errno = 0;
    char* end = nullptr;
    value = std::strtoll(part.c_str(), &end, 10);
    // The end pointer must reach the end of the part, which turns away trailing text such as
    // "12x".
    return errno == 0 && end == part.c_str() + part.size() && value >= low && value <= high;
}

}  // namespace

BattleTogether::BattleTogether()
    : _members{"BattleTogether.cpp",
               {
                   ZOV_MEMBER("m_pUserSp", _userSp),
                   ZOV_MEMBER("m_pUserSpMe", _userSpMe),
                   ZOV_MEMBER("m_pUserNameLabel", _userName),
                   ZOV_MEMBER("m_pUserNameLabelMe", _userNameMe),
                   ZOV_MEMBER("m_pUserTalkLabel", _userTalk),
                   ZOV_MEMBER("m_pRewardLayer1", _rewardLayer1),
                   ZOV_MEMBER("m_pRewardLayer2", _rewardLayer2),
                   ZOV_MEMBER("m_pRewardLayer3", _rewardLayer3),
                   ZOV_MEMBER("m_pOverTimeLabel", _overTime),
                   ZOV_MEMBER("m_pBtnLabel", _btnLabel),
                   ZOV_MEMBER("m_pNormalNode", _normalNode),
                   ZOV_MEMBER("m_pWinNode", _winNode),
                   ZOV_MEMBER("m_pLoseNode", _loseNode),
               }} {}

BattleTogether::~BattleTogether() = default;

// "301,5" gives item 301 and count 5, and parts after the second are ignored. Both numbers are
// parsed before either output is written, so a failure leaves the caller's values as they were.
// The count may be negative, the id may not.
bool BattleTogether::readPrize(const std::string& text, uint32_t& item, int32_t& count) {
    const std::vector<std::string> parts = tbx::listItems(text, ",");
    long long id = 0;
    long long number = 0;
    if (parts.size() < 2 || !readNumber(parts[0], 0, 0xFFFFFFFFll, id) ||
        !readNumber(parts[1], -0x80000000ll, 0x7FFFFFFFll, number)) {
        return false;
    }
    item = static_cast<uint32_t>(id);
    count = static_cast<int32_t>(number);
    return true;
}

void BattleTogether::onCreate() {
    CCBIPanel::onCreate();
    engine::Node* holders[kPrizes] = {_rewardLayer1, _rewardLayer2, _rewardLayer3};
    for (int i = 0; i < kPrizes; ++i) {
        HeroHeader* head = ZovGuiManager::createPanelOnly<HeroHeader>();
        _prizes[size_t(i)] = head;
        if (head == nullptr || holders[i] == nullptr) {
            continue;
        }
        // The layout's reward node is only a place marker: the header joins the same parent at the
        // same position, and the marker is hidden.
        if (engine::Node* parent = holders[i]->getParent()) {
            head->setPosition(holders[i]->getPosition());
            parent->addChild(head);
        }
        head->setButtonLongTouch(true);
        holders[i]->setVisible(false);
    }
    if (const Cmd::CharacterMainData* main = getMainData()) {
        // The name is a fixed-size array that may be full without a terminating zero, so strnlen
        // bounds the read to the array.
        setText(_userNameMe, std::string(main->name, strnlen(main->name, sizeof main->name)));
    }
    // All three state nodes start hidden, because only the later update call knows which one
    // applies.
    setShown(_normalNode, false);
    setShown(_winNode, false);
    setShown(_loseNode, false);
}

void BattleTogether::onEnter() {
    CCBIPanel::onEnter();
    setText(_userName, DataPool::instance()->getCopyCompetition().name());
    // The callback captures this panel, so onExit has to remove the observer before the panel can
    // go away.
    engine::NotificationCenter::getInstance()->addObserver(this, "PicCompleted",
                                                           [this](engine::Ref*) { showDownloadUserHead(); });
}

void BattleTogether::onExit() {
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    CCBIPanel::onExit();
}

void BattleTogether::showDownloadUserHead() {
    ShareMain::setOtherUserHeadPic(_userSp, DataPool::instance()->getCopyCompetition().openid());
    ShareMain::setUserHeadPic(_userSpMe, std::string(), 0);
}

// Slot 0 takes the basic prize and the ";" list fills the others: "301,1;302,5" puts item 301 in
// slot 1 and item 302 in slot 2, and a third entry is dropped. A slot whose text is empty or
// unreadable is not touched, so it keeps what it showed before.
void BattleTogether::showPrizes(uint32_t stage) {
    const pb::mapdata_data& row = tbx::mapdata(stage);
    std::string texts[kPrizes] = {row.btrewardbasic()};
    const std::vector<std::string> special = tbx::listItems(row.btrewardspec(), ";");
    for (size_t i = 0; i < special.size() && i + 1 < static_cast<size_t>(kPrizes); ++i) {
        texts[i + 1] = special[i];
    }
    for (int i = 0; i < kPrizes; ++i) {
        uint32_t item = 0;
        int32_t count = 0;
        HeroHeader* head = _prizes[size_t(i)];
        if (head != nullptr && readPrize(texts[i], item, count)) {
            head->loadDaoJuWithId(item, count, true);
            head->setItemId(item);
        }
    }
}

void BattleTogether::updateLayer(int32_t chapter) {
    showDownloadUserHead();
    _chapter = chapter;
    _shown = RACE;
    setShown(_overTime, false);
    setText(_btnLabel, "接受比试");
    setShown(_normalNode, true);
    // Only stages with a nonzero battletogether count as race stages. Should a chapter have
    // several, each overwrites the one before and the last one stays visible.
    for (int32_t stage : GamePassInfo::instance()->getallPassWithChapter(chapter)) {
        const pb::mapdata_data& row = tbx::mapdata(static_cast<uint32_t>(stage));
        if (row.battletogether() == 0) {
            continue;
        }
        setText(_userTalk, row.bttxtstart());
        showPrizes(static_cast<uint32_t>(stage));
    }
}

void BattleTogether::updateOverLayer(int32_t chapter) {
    showDownloadUserHead();
    _chapter = chapter;
    _shown = RESULT;
    const copy::CopyCompetitor& result = DataPool::instance()->getCopyCompetitor();
    // The same search as in updateLayer; a chapter without a race stage changes only the portraits
    // and the recorded state.
    for (int32_t stage : GamePassInfo::instance()->getallPassWithChapter(chapter)) {
        const pb::mapdata_data& row = tbx::mapdata(static_cast<uint32_t>(stage));
        if (row.battletogether() == 0) {
            continue;
        }
        showPrizes(static_cast<uint32_t>(stage));
        setShown(_overTime, true);
        if (result.result()) {
            setText(_overTime, "您赢了！");
            setText(_btnLabel, "获取大礼");
            // The talk line belongs to the opponent, so the player's win picks bttxtfail and the
            // player's loss picks bttxtwin.
            setText(_userTalk, row.bttxtfail());
            runCCBAnimation("win", 0.0f);
            setShown(_winNode, true);
        } else {
            char text[96];
            // The division drops the remainder: a time of 150 reads as 2 minutes and one of 59 as
            // 0.
            std::snprintf(text, sizeof text, "您输了，您比对手慢了：%d分钟",
                          static_cast<int>(result.time() / 60));
            setText(_overTime, text);
            setText(_btnLabel, "获取小礼");
            setText(_userTalk, row.bttxtwin());
            // A loss earns only the basic prize in slot 0, so the two special ones are hidden
            // after showPrizes has filled them.
            setShown(_prizes[1], false);
            setShown(_prizes[2], false);
            runCCBAnimation("fail", 0.0f);
            setShown(_loseNode, true);
        }
    }
}

void BattleTogether::buttonCallback(engine::Ref* sender, unsigned /*event*/) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    // Only the main button acts; a sender that is no node or has another tag leaves the popup
    // open.
    if (button == nullptr || button->getTag() != kMainTag) {
        return;
    }
    if (_shown == RESULT) {
        // The chapter-cleared panel follows only a result. Closing the race start skips this and
        // just removes the popup.
        if (auto* cleared = ZovGuiManager::createPanelOnly<MapPass>()) {
            cleared->show(GuiManager::instance()->getTopUILayer(), true, engine::Vec2(0, 0), nullptr);
            cleared->updateLayer(static_cast<uint32_t>(_chapter));
        }
    }
    // Removing may release this popup while its button reports.
    retain();
    // Balances the retain above, but only when the autorelease pool drains, so the object outlives
    // this call even if the parent held the last other reference.
    autorelease();
    removeFromParent();
}

bool BattleTogether::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                               engine::Node* node) {
    // Names from the binding table are taken only when this panel is the target; the rest goes to
    // the base class.
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler BattleTogether::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                     const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &BattleTogether::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}
