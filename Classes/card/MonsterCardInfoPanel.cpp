/*
 * Connects a layout's named nodes and buttons to the pop-up and shows one card in it. The binding
 * callbacks supply the node pointers and handlers, then updateBaseInfo joins the card with its
 * table rows, writes the labels and remembers the card's id. The lock and upgrade buttons work
 * from that id. Cards are looked up afresh by id instead of being held by pointer, so one that has
 * left the store is simply not found.
 */
#include "MonsterCardInfoPanel.h"

#include <cstdarg>
#include <cstdio>

#include "CardCmds.h"
#include "CmdHandler.h"
#include "GuiManager.h"
#include "LabelDrawing.h"
#include "MainFrame.h"
#include "MonsterBag.h"
#include "MonsterCard.h"
#include "MonsterCardManager.h"
#include "MonsterUpgrade.h"
#include "NumberCast.h"
#include "RecordReader.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "ZovGuiManager.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/UiHandlers.h"
#include "skillbody.pb.h"
#include "unitdata.pb.h"
#include "unitwuxing.pb.h"

namespace {

// Checked like printf: each call's values must match its pattern.
__attribute__((format(printf, 1, 2))) std::string printed(const char* pattern, ...) {
    char text[64];
    va_list values;
    va_start(values, pattern);
    // At most 63 characters and the terminator are written; longer text is cut short.
    std::vsnprintf(text, sizeof text, pattern, values);
    va_end(values);
    return text;
}

// A rate of the hero row (0.15) as whole percent, truncated; a table rate
// past the range (or not a number) shows its bound (or 0).
long long percent(float rate) {
    // A rate of 0.155 becomes 15.5 and shows as 15.
    return Zov::truncatedTo<long long>(rate * 100.0f);
}

}  // namespace

// The names must match those in the layout. The star names fill slots 0 to 4 in rising order,
// which updateBaseInfo relies on when it shows stars by index.
MonsterCardInfoPanel::MonsterCardInfoPanel()
    : _members{"MonsterCardInfoPanel.cpp",
               {ZOV_MEMBER("monsterBgImage", monsterBgImage),
                ZOV_MEMBER("topIcon", topIcon),
                ZOV_MEMBER("leftIcon", leftIcon),
                ZOV_MEMBER("monsterName", monsterName),
                ZOV_MEMBER("monsterSkill", monsterSkill),
                ZOV_MEMBER("skillDesc", skillDesc),
                ZOV_MEMBER("teamSkill", teamSkill),
                ZOV_MEMBER("teamSkillDesc", teamSkillDesc),
                ZOV_MEMBER("skillLevel", skillLevel),
                ZOV_MEMBER("mLevel", mLevel),
                ZOV_MEMBER("mHp", mHp),
                ZOV_MEMBER("mAttack", mAttack),
                ZOV_MEMBER("mDefence", mDefence),
                ZOV_MEMBER("mCrit", mCrit),
                ZOV_MEMBER("mToughness", mToughness),
                ZOV_MEMBER("mSidestep", mSidestep),
                ZOV_MEMBER("mHitRate", mHitRate),
                ZOV_MEMBER("tonglv", tonglv),
                ZOV_MEMBER("mCurrentExp", mCurrentExp),
                ZOV_MEMBER("oneStar", stars[0]),
                ZOV_MEMBER("twoStar", stars[1]),
                ZOV_MEMBER("threeStar", stars[2]),
                ZOV_MEMBER("fourStar", stars[3]),
                ZOV_MEMBER("fiveStar", stars[4]),
                ZOV_MEMBER("lock", lock),
                ZOV_MEMBER("add", add),
                ZOV_MEMBER("character", character),
                ZOV_MEMBER("rightIcon", rightIcon),
                ZOV_MEMBER("skillCD", skillCD),
                ZOV_MEMBER("mMaxExp", mMaxExp)}} {}

MonsterCardInfoPanel::~MonsterCardInfoPanel() = default;

bool MonsterCardInfoPanel::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                     engine::Node* node) {
    // Names the table does not take, and other targets, fall through to the base panel, so its own
    // members still bind.
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler MonsterCardInfoPanel::onResolveCCBCCControlSelector(engine::Ref* target,
                                                                           const std::string& selectorName) {
    // Selector names are compared exactly, so renaming a button action in the layout needs the
    // same change here.
    if (target == this) {
        if (selectorName == "clickClose") {
            return engine::controlHandler(this, &MonsterCardInfoPanel::clickClose);
        }
        if (selectorName == "clickLock") {
            return engine::controlHandler(this, &MonsterCardInfoPanel::clickLock);
        }
        if (selectorName == "clickUpgrade") {
            return engine::controlHandler(this, &MonsterCardInfoPanel::clickUpgrade);
        }
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void MonsterCardInfoPanel::onEnter() {
    CCBIPanel::onEnter();
    // refreshView is empty in this class, so entering the scene leaves the contents as the opener
    // set them.
    refreshView();
}

void MonsterCardInfoPanel::updateBaseInfo(uint64_t cardId) {
    // An unknown id returns before anything is touched: the labels and MyId keep the previous
    // card.
    const MonsterCard* card = MonsterCardManager::instance()->getCardById(cardId);
    if (card == nullptr) {
        return;
    }
    const pb::unitdata_data& row = tbx::unitdata(card->getBaseId());
    // A hero without an element or a skill (id 0) shows none.
    if (row.wuxing() != 0) {
        ui::showFrame(monsterBgImage, tbx::unitwuxing(row.wuxing()).yuanhuabackground() + ".png");
    }
    ui::showFrame(topIcon, row.artres() + "_Yuanhua.png");
    ui::showFrame(leftIcon, row.artres() + ".png");
    ui::setText(monsterName, row.name());
    // Id 0 skips the lookup, and the empty strings below clear whatever an earlier card left in
    // the labels.
    const pb::skillbody_body* skill = row.activeskill() != 0 ? &tbx::skillbody(row.activeskill()) : nullptr;
    ui::setText(monsterSkill, skill != nullptr ? skill->name() : std::string());
    ui::setText(skillDesc, skill != nullptr ? skill->desc() : std::string());
    const pb::skillbody_body* leader = row.leaderskill() != 0 ? &tbx::skillbody(row.leaderskill()) : nullptr;
    ui::setText(teamSkill, leader != nullptr ? leader->name() : std::string());
    ui::setText(teamSkillDesc, leader != nullptr ? leader->desc() : std::string());
    ui::setText(skillLevel, printed("%u", card->getLevel()));
    ui::setText(mLevel, printed("%u", card->getLevel()));
    ui::setText(mHp, printed("%u", card->getMaxHp()));
    ui::setText(mAttack, printed("%u", card->getAttack()));
    ui::setText(mDefence, printed("%u", card->getDefend()));
    ui::setText(mCrit, printed("%u%%", card->getCritical()));
    ui::setText(mToughness, printed("%u", card->getTough()));
    // Sidestep and hit rate come from the hero's table row, unlike the critical value above, which
    // comes from the card. A new card record therefore does not alter these two.
    ui::setText(mSidestep, printed("%lld%%", percent(row.initdodge())));
    ui::setText(mHitRate, printed("%lld%%", percent(row.initacc())));
    ui::setText(tonglv, printed("%u", row.queuecost()));
    // The cast fixes the argument type to match the pattern, since the type behind uint64_t
    // differs between platforms.
    ui::setText(mCurrentExp, printed("%lld", static_cast<long long>(card->getExp())));

    const uint32_t star = card->getStar();
    for (size_t i = 0; i < stars.size(); ++i) {
        // With 3 stars, slots 0 to 2 show and 3 to 4 hide, which also undoes an earlier card's
        // stars. Above 5, all five show.
        ui::setShown(stars[i], i < star);
    }
    // From here on the lock and upgrade buttons act on this card.
    setMyId(cardId);
    updateLockIcon(cardId);
}

void MonsterCardInfoPanel::updateLockIcon(uint64_t cardId) {
    const MonsterCard* card = MonsterCardManager::instance()->getCardById(cardId);
    if (card == nullptr) {
        return;
    }
    _lockImage = card->getLock() ? kLockedImage : kUnlockedImage;
    // A missing picture is named and the button keeps its look.
    if (lock != nullptr && ui::showFrame(nullptr, _lockImage)) {
        lock->setBackgroundSpriteForState(engine::Scale9Sprite::createWithSpriteFrameName(_lockImage),
                                          engine::Control::STATE_NORMAL);
    }
}

void MonsterCardInfoPanel::clickLock(engine::Ref* /*sender*/, unsigned /*event*/) {
    MonsterCard* card = MonsterCardManager::instance()->getCardById(MyId);
    if (card == nullptr) {
        return;
    }
    // The flag flips before the server answers; the next record for this card overwrites it
    // through applyRecord.
    card->setLock(!card->getLock());
    updateLockIcon(MyId);
    Zov::RecordWriter out(Cmd::stChangeCardLockState::kSize);
    // The message number goes low byte first: 2006 is 0x07D6, so byte 0 gets 0xD6 and byte 1 gets
    // 0x07. Besides it only the card id is written, not the wanted lock state.
    out.u8(0, static_cast<uint8_t>(Cmd::stChangeCardLockState::ID & 0xff))
        .u8(1, static_cast<uint8_t>(Cmd::stChangeCardLockState::ID >> 8))
        .u64(10, MyId);
    CmdHandler::instance()->sendcmd(out.data().data(), static_cast<int>(out.size()));
}

void MonsterCardInfoPanel::clickUpgrade(engine::Ref* /*sender*/, unsigned /*event*/) {
    ui::mainFrame().switchTo("MonsterUpgrade", false);
    // The cast gives null if the panel under this name has another type, and then nothing is
    // filled in.
    auto* upgrade = dynamic_cast<MonsterUpgrade*>(GuiManager::instance()->getOrCreatePanel("MonsterUpgrade"));
    if (upgrade != nullptr) {
        upgrade->updateBaseInfo(MyId);
    }
}

void MonsterCardInfoPanel::clickClose(engine::Ref* /*sender*/, unsigned /*event*/) {
    // The bag may not be open; if it is, its grid is redrawn so that a lock changed here shows
    // there.
    if (MonsterBag* bag = ZovGuiManager::getPanel<MonsterBag>()) {
        bag->refreshGridView();
    }
    // Kept alive through its own removal while its button reports.
    retain();
    // This balances the retain later, when the pool drains, so removeFromParent can drop the
    // parent's reference without destroying the object inside its own handler.
    autorelease();
    removeFromParent();
}
