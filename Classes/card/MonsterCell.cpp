/*
 * Draws one hero row that is reused for different cards. A layout load fills the node pointers
 * through the name table, after which `updateData` may run any number of times: it makes the head
 * once, writes the shared texts, hides the parts special to a row type and shows again those the
 * given type needs. The sale mark is both picture and state, since `isSelect` reads the sprite's
 * visibility. A long press runs beside this: `beginLongTouch` starts a timer, `cancelLongTouch`
 * stops it, and when it fires the head opens the details of the card it last drew.
 */
#include "MonsterCell.h"

#include <cstdarg>
#include <cstdio>

#include "CardTeamManager.h"
#include "EquipTipsCellSmall.h"
#include "LabelDrawing.h"
#include "MonsterCard.h"
#include "MonsterCardManager.h"
#include "MonsterGrid.h"
#include "Package.h"
#include "SceneMainCharacter.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "TableLists.h"
#include "ZovGuiManager.h"
#include "engine/input/Touch.h"
#include "engine/nodes/Layer.h"
#include "engine/sprites/Sprite.h"
#include "itemlistquality.pb.h"
#include "unitdata.pb.h"
#include "unitupgrade.pb.h"

namespace {

constexpr const char* kLongTouchKey = "MonsterCell.longTouch";
constexpr uint32_t kDeployed = 1;
// Must not exceed the size of the `stars` array, which `showStars` indexes up to this bound.
constexpr int kMaxStarSprites = 5;
// Higher values draw later among siblings: the lock (105) covers the check mark (101), and the
// disabling picture (200) covers both.
constexpr int kLockZ = 105;
constexpr int kCheckZ = 101;
constexpr int kDisableZ = 200;

// printf-style into the file's one buffer, valid until the next call.
// Checked like printf: each call's values must match its pattern.
__attribute__((format(printf, 1, 2))) const char* format(const char* pattern, ...) {
    // Shared by all calls, so two results used in one expression would both show the later text.
    // Callers here hand each result straight to a label. Text beyond 1023 characters is cut off.
    static char buffer[1024];
    va_list values;
    va_start(values, pattern);
    std::vsnprintf(buffer, sizeof buffer, pattern, values);
    va_end(values);
    return buffer;
}

// Plan and level are packed into one key: plan 3 at level 25 reads row 30025. Keys of different
// plans stay apart as long as levels are below 10000.
const pb::unitupgrade_upgrade& upgradeRow(uint32_t plan, uint32_t level) {
    return tbx::unitupgrade(plan * 10000 + level);
}

}  // namespace

// Ties the node names used in the layout to the fields. The numbered nodes land in arrays counted
// from zero, so "oneStar" fills `stars[0]` and "equipFrame6" fills `equipFrames[5]`. Renaming a
// node in the layout needs the same change here.
MonsterCell::MonsterCell()
    : _members{"MonsterCell.cpp",
               {ZOV_MEMBER("avatarSp", avatarSp),
                ZOV_MEMBER("nameLabel", nameLabel),
                ZOV_MEMBER("levelLabel", levelLabel),
                ZOV_MEMBER("m_pJinjieNum", m_pJinjieNum),
                ZOV_MEMBER("oneStar", stars[0]),
                ZOV_MEMBER("twoStar", stars[1]),
                ZOV_MEMBER("threeStar", stars[2]),
                ZOV_MEMBER("fourStar", stars[3]),
                ZOV_MEMBER("fiveStar", stars[4]),
                ZOV_MEMBER("tooManyStar", tooManyStar),
                ZOV_MEMBER("equipFrame1", equipFrames[0]),
                ZOV_MEMBER("equipFrame2", equipFrames[1]),
                ZOV_MEMBER("equipFrame3", equipFrames[2]),
                ZOV_MEMBER("equipFrame4", equipFrames[3]),
                ZOV_MEMBER("equipFrame5", equipFrames[4]),
                ZOV_MEMBER("equipFrame6", equipFrames[5]),
                ZOV_MEMBER("sellLayer", sellLayer),
                ZOV_MEMBER("moneyLabel", moneyLabel),
                ZOV_MEMBER("recruitLabel", recruitLabel),
                ZOV_MEMBER("m_pHeroPiece", m_pHeroPiece),
                ZOV_MEMBER("sellStateSp2", sellStateSp2),
                ZOV_MEMBER("sellStateLockSp", sellStateLockSp),
                ZOV_MEMBER("upgradeLayer", upgradeLayer),
                ZOV_MEMBER("mAttack", mAttack),
                ZOV_MEMBER("mDefence", mDefence),
                ZOV_MEMBER("mHp", mHp),
                ZOV_MEMBER("mFight", mFight),
                ZOV_MEMBER("ableEvoImg", ableEvoImg),
                ZOV_MEMBER("disableEvo", disableEvo),
                ZOV_MEMBER("bgCell", bgCell)}} {}

// Gives back the references taken with `ui::setRetained` in `updateData` and `showGearMarkers`.
// The sprites and labels bound from the layout are not retained here, so they are not released
// either.
MonsterCell::~MonsterCell() {
    ui::releaseRetained(headGrid);
    for (EquipTipsCellSmall*& marker : gearMarkers) {
        ui::releaseRetained(marker);
    }
}

bool MonsterCell::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                            engine::Node* node) {
    // The table is asked only when this cell is the target; a name it does not take goes on to the
    // base class.
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

// The stars: one sprite each up to the sprites there are, one picture of the
// count beyond.
void MonsterCell::showStars(uint32_t starCount) {
    // The loop runs over all five sprites, also hiding the ones left from an earlier card. With 3
    // stars the first three show; with 6 none of them do, and the single picture below takes over.
    for (int i = 0; i < kMaxStarSprites; ++i) {
        ui::setShown(stars[static_cast<size_t>(i)], starCount <= static_cast<uint32_t>(kMaxStarSprites) &&
                                                        static_cast<uint32_t>(i) < starCount);
    }
    if (starCount > static_cast<uint32_t>(kMaxStarSprites)) {
        ui::showFrame(tooManyStar, MonsterCardManager::getResByStarNum(static_cast<int>(starCount)));
        ui::setShown(tooManyStar, true);
    } else {
        ui::setShown(tooManyStar, false);
    }
}

// The bag row: a marker per gear slot of the hero, made once.
void MonsterCell::showGearMarkers(const MonsterCard& card) {
    const std::vector<stGridXZBData> slots = Package::instance()->getXZBAllPosData(card.getThisId());
    // Bounded by both lists, so fewer slots than markers leaves the remaining markers untouched.
    // `equipFrames` has the same length as `gearMarkers`, which makes the shared index valid.
    for (size_t i = 0; i < gearMarkers.size() && i < slots.size(); ++i) {
        if (gearMarkers[i] == nullptr) {
            EquipTipsCellSmall* marker = ZovGuiManager::createPanelOnly<EquipTipsCellSmall>();
            if (marker == nullptr) {
                // The slot stays null, so the next bag draw tries to create the marker again.
                continue;
            }
            ui::setRetained(gearMarkers[i], marker);
            addChild(marker);
            if (equipFrames[i] != nullptr) {
                // The frame sprites themselves are hidden by `updateData`; they serve here as
                // placeholders that give the marker its position.
                marker->setPosition(equipFrames[i]->getPosition());
            }
            marker->setContentSize(engine::Size());
        }
        gearMarkers[i]->updateEquipInfo(slots[i]);
    }
}

// The sell row: what selling gives back; a locked or deployed hero is
// marked locked and leaves the sale.
void MonsterCell::showSellRow(MonsterCard& card, const pb::unitdata_data& hero) {
    ui::setShown(sellLayer, true);
    // Shows the choice stored on the card, so the mark survives the row being reused while
    // scrolling. It must come before the lock test below, which may take the mark away again.
    selectCell(card.getIsGoingSell());
    const pb::unitupgrade_upgrade& plan = upgradeRow(hero.levelexpplan(), card.getLevel());
    ui::setText(moneyLabel, format("%u", plan.returnmoney()));
    ui::setText(recruitLabel, format("%u", plan.totalexp()));
    // The second part is the amount shown: "7-20" gives "20". An entry with fewer than two parts
    // shows "0".
    const std::vector<std::string> parts = tbx::listItems(hero.hirereturnitems(), "-");
    ui::setText(m_pHeroPiece, parts.size() >= 2 ? parts[1] : std::string("0"));
    if (card.getLock() || card.getState() == kDeployed) {
        if (sellStateLockSp != nullptr) {
            sellStateLockSp->setZOrder(kLockZ);
        }
        ui::setShown(sellStateLockSp, true);
        // Drawing the row changes the card itself here: a hero locked or deployed after being
        // picked loses its sale flag, not just its check mark.
        card.setIsGoingSell(false);
        ui::setShown(sellStateSp2, false);
    }
}

// The reborn row: what going back to level 1 gives back.
void MonsterCell::showRebornRow(const MonsterCard& card, const pb::unitdata_data& hero) {
    ui::setShown(sellLayer, true);
    const pb::unitupgrade_upgrade& now = upgradeRow(hero.levelexpplan(), card.getLevel());
    const pb::unitupgrade_upgrade& first = upgradeRow(hero.levelexpplan(), 1);
    // Widened before subtracting, so the difference is signed and cannot wrap around as an
    // unsigned one would. With 500 at the current level and 100 at level 1 the row shows 400; a
    // hero at level 1 shows 0.
    ui::setText(moneyLabel, format("%lld", static_cast<long long>(now.returnmoney()) - first.returnmoney()));
    ui::setText(recruitLabel, format("%lld", static_cast<long long>(now.totalexp()) - first.totalexp()));
}

void MonsterCell::updateData(MonsterCard* card, TypeMonsterCell rowType) {
    cellType = rowType;
    // Runs before the null test, so even a row without a card gets its head, and later calls reuse
    // it.
    if (headGrid == nullptr) {
        if (MonsterGrid* head = ZovGuiManager::createPanelOnly<MonsterGrid>()) {
            ui::setRetained(headGrid, head);
            addChild(head, 0);
            head->setContentSize(engine::Size());
            head->setTouchEnabled(false);
            // Makes the head refuse touches in its own `ccTouchBegan` and `getTouchedChild`, so
            // that it does not take the press meant for the row.
            head->setTakesTouches(false);
            if (avatarSp != nullptr) {
                head->setPosition(avatarSp->getPosition());
            }
        }
    }
    if (card == nullptr) {
        // Texts, marks and card id keep their earlier values; only the row type has changed by
        // now.
        return;
    }
    const uint32_t advancement = card->getEquipLevel();
    if (advancement != 0) {
        ui::setShown(m_pJinjieNum, true);
        ui::setText(m_pJinjieNum, format("+%u", advancement));
        // Two advancement steps share a colour row: +1 reads row 1, +2 and +3 read row 2, +4 and
        // +5 read row 3.
        ui::setQualityColours(m_pJinjieNum, tbx::itemlistquality(advancement / 2 + 1).txtcolour(),
                              std::string());
    } else {
        ui::setShown(m_pJinjieNum, false);
    }
    ui::setShown(levelLabel, true);
    ui::setText(levelLabel, format("%u", card->getLevel()));
    const pb::unitdata_data& hero = tbx::unitdata(card->getBaseId());
    ui::setQualityColours(nameLabel, tbx::itemlistquality(hero.quality()).txtcolour(), std::string());
    ui::setText(nameLabel, hero.name());

    showStars(card->getStar());

    setCardId(card->getThisId());
    // Clears what the previous card or row type may have left visible. It has to precede the
    // row-type steps below, which turn some of these nodes back on.
    for (engine::Node* hidden :
         {static_cast<engine::Node*>(sellStateLockSp), static_cast<engine::Node*>(sellLayer),
          static_cast<engine::Node*>(sellStateSp2), static_cast<engine::Node*>(disableEvo),
          static_cast<engine::Node*>(upgradeLayer)}) {
        ui::setShown(hidden, false);
    }
    for (engine::Sprite* place : equipFrames) {
        ui::setShown(place, false);
    }

    if (rowType == kCellSwap || rowType == kCellDevelop || rowType == kCellEvolve) {
        ui::setShown(upgradeLayer, true);
        ui::setText(mAttack, format("%u", card->getMainAtk()));
        ui::setText(mDefence, format("%u", card->getMainDef()));
        ui::setText(mHp, format("%u", card->getMainHp()));
        ui::setText(mFight, format("%u", card->getFightingCapacity()));
    }
    if (rowType == kCellSwap) {
        if (headGrid != nullptr) {
            headGrid->updateData(card, MonsterGrid::kSwapRow);
        }
        ui::setShown(sellStateLockSp, CardTeamManager::instance()->canChooseCard(card->getThisId(), -1));
    } else if (headGrid != nullptr) {
        headGrid->updateData(card, MonsterGrid::kCardRow);
    }

    if (rowType == kCellBag) {
        showGearMarkers(*card);
    } else if (rowType == kCellSell) {
        showSellRow(*card, hero);
    } else if (rowType == kCellReborn) {
        showRebornRow(*card, hero);
    }
    if (sellStateSp2 != nullptr) {
        sellStateSp2->setZOrder(kCheckZ);
    }
    if (disableEvo != nullptr) {
        disableEvo->setZOrder(kDisableZ);
    }

    showAbleMark(card->getThisId(), rowType);
}

// On the development and evolution rows: whether the hero can level up or
// gain a star now.
void MonsterCell::showAbleMark(uint64_t cardId, TypeMonsterCell rowType) {
    MonsterCardManager* cards = MonsterCardManager::instance();
    if (rowType == kCellDevelop && cards->cardCanLevelUp(cardId)) {
        ui::showFrame(ableEvoImg, "bag_keshengji.png");
        // The unlock test comes first, so `ableToEvo` is not asked while the feature is still
        // closed.
        ui::setShown(ableEvoImg, true);
    } else if (rowType == kCellEvolve && SceneMainCharacter::instance()->funIsUnlock(UNLOCK_HERO_STARUP) &&
               cards->ableToEvo(cardId)) {
        ui::showFrame(ableEvoImg, "bag_keshengxing.png");
        ui::setShown(ableEvoImg, true);
    } else {
        // Also reached by the other row types, which clears a mark left over from a development or
        // evolution row.
        ui::setShown(ableEvoImg, false);
    }
}

// Changes the mark alone; the card's own sale flag is left for the caller to set.
void MonsterCell::selectCell(bool selected) {
    ui::setShown(levelLabel, true);
    ui::setShown(sellStateSp2, selected);
}

bool MonsterCell::isSelect() const {
    return sellStateSp2 != nullptr && sellStateSp2->isVisible();
}

void MonsterCell::showLevel() {
    ui::setShown(levelLabel, true);
}

// Has to be called from outside, because this cell's `ccTouchBegan` returns false and starts
// nothing.
void MonsterCell::beginLongTouch(engine::Touch* touch) {
    if (touch == nullptr || avatarSp == nullptr) {
        return;
    }
    const engine::Vec2 at = convertToNodeSpace(touch->getLocation());
    const engine::Vec2 origin = avatarSp->getPosition();
    const engine::Size size = avatarSp->getContentSize();
    // Takes the sprite's position as the lower left corner, edges included: at (10, 10) with size
    // 80 by 80, x and y from 10 to 90 count as a hit.
    if (at.x < origin.x || at.y < origin.y || at.x > origin.x + size.width || at.y > origin.y + size.height) {
        return;
    }
    // Drops a press still waiting, so the full second is counted from this touch.
    cancelLongTouch();
    _longTouchPending = true;
    scheduleOnce(
        kLongTouchKey, [this](float) { longTouchAction(); }, kLongTouch);
}

void MonsterCell::cancelLongTouch() {
    if (_longTouchPending) {
        unschedule(kLongTouchKey);
        _longTouchPending = false;
    }
}

void MonsterCell::longTouchAction() {
    // Cleared first because the timer has already fired; a touch end arriving afterwards then
    // finds nothing to cancel.
    _longTouchPending = false;
    if (headGrid != nullptr) {
        headGrid->detailInfo();
    }
}
