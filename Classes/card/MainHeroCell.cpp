/*
 * Draws the four line-up positions of the hero home and acts on taps on them. MainHeroList puts
 * one MainHeroCell under each of its layout nodes, reads the team from CardTeamManager and gives
 * each cell a card id, with 0 for an empty position. The cell looks the card up and switches its
 * tagged children between a hero view and an empty view. Taps come from outside through
 * touchAtHeroList, which finds the cell under the point; what the cell then opens depends on the
 * card id stored by its last update.
 */
#include "MainHeroCell.h"

#include "AnimateActionManager.h"
#include "AnimateNode.h"
#include "CardRows.h"
#include "CardTeamManager.h"
#include "GuiManager.h"
#include "HeroInfoPanel.h"
#include "LabelDrawing.h"
#include "MainFrame.h"
#include "MonsterCard.h"
#include "MonsterCardManager.h"
#include "Package.h"
#include "SceneMainCharacter.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "ZovGuiManager.h"
#include "engine/labels/LabelTTF.h"
#include "engine/sprites/Sprite.h"
#include "unitdata.pb.h"
#include "unitquality.pb.h"

namespace {

constexpr const char* kEmptyTeam = "UI_emptyteam";
constexpr const char* kSlotOpen = "home_xuweiyidai.png";
constexpr const char* kSlotLocked = "home_jiesuo.png";

// Without a player nothing counts as unlocked.
bool unlocked(UnLockFunType feature) {
    SceneMainCharacter* player = getMainCharacter();
    return player != nullptr && player->funIsUnlock(feature);
}

}  // namespace

MainHeroCell::MainHeroCell()
    : _members{"MainHeroCell.cpp",
               {ZOV_MEMBER("_left_node_", _left_node_), ZOV_MEMBER("canDress1", canDress1),
                ZOV_MEMBER("bgSprite", bgSprite), ZOV_MEMBER("tooManyStar", tooManyStar)}} {}

MainHeroCell::~MainHeroCell() {
    ui::releaseRetained(_emptyTeam);
}

bool MainHeroCell::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                             engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

size_t MainHeroCell::GetUtf8StrLen(const char* text) {
    size_t count = 0;
    if (text == nullptr) {
        return 0;
    }
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (*p != 0) {
        const unsigned char lead = *p;
        size_t step = 1;
        // Taken when the text starts in the middle of a character or holds broken bytes; skipping
        // one byte at a time finds the next lead byte.
        if (lead >= 0x80 && lead <= 0xBF) {
            ++p;  // a continuation byte alone: not counted
            continue;
        }
        // The lead byte gives the length, tested from the longest down: the bytes E5 BC A0 61 are
        // one character of three bytes and one of a single byte, so the count is 2.
        if (lead >= 0xF0) {
            step = 4;
        } else if (lead >= 0xE0) {
            step = 3;
        } else if (lead >= 0xC0) {
            step = 2;
        }
        ++count;
        // A character cut by the end of the text counts once and ends the count.
        for (size_t i = 1; i < step; ++i) {
            // Looking at each byte before stepping over it keeps p from jumping past the
            // terminating zero.
            if (p[i] == 0) {
                return count;
            }
        }
        p += step;
    }
    return count;
}

// Null when the layout bound no _left_node_ or has no child with the tag, so callers that use the
// node directly must test it.
engine::Node* MainHeroCell::child(int tag) const {
    return _left_node_ != nullptr ? _left_node_->getChildByTag(tag) : nullptr;
}

void MainHeroCell::onEnter() {
    CCBIPanel::onEnter();
    // Made on the first entry only and then kept hidden; later entries reuse the retained node.
    if (_emptyTeam == nullptr) {
        engine::AnimationManager* manager = nullptr;
        if (AnimateNode* node = AnimateActionManager::instance()->createAniNode(
                kEmptyTeam, AnimateNode::msClassTypeName, &manager)) {
            node->setAniManager(manager);
            const engine::Size size = getContentSize();
            node->setPosition(engine::Vec2(size.width / 2, size.height / 2));
            node->setVisible(false);
            ui::setRetained(_emptyTeam, node);
            addChild(node, kEmptyTeamZ);
        }
    }
    // Repeats the last update with the stored values, because an empty position updated before the
    // first entry had no animation node to show yet.
    updateCell(_cardId, _team, _position);
}

void MainHeroCell::equipStateAction(uint64_t cardId) {
    // Hidden first, so a card without gear in either state, or with no gear at all, ends without
    // the mark.
    ui::setShown(canDress1, false);
    for (const stGridXZBData& gear : Package::instance()->getXZBAllPosData(cardId)) {
        const int state = Package::getXZBStatus(gear);
        if (state == 1 || state == 2) {
            ui::setShown(canDress1, true);
        }
    }
}

void MainHeroCell::updateCell(uint64_t cardId, int team, int position) {
    equipStateAction(cardId);
    _team = team;
    _position = position;
    const bool fourthOpen = unlocked(UNLOCK_TEAM_SLOTS);
    // Only the fourth position (index 3) changes its background; the others keep the one from the
    // layout.
    if (position == 3) {
        ui::showFrame(bgSprite, fourthOpen ? kSlotOpen : kSlotLocked);
    }
    const MonsterCard* card = MonsterCardManager::instance()->getCardById(cardId);
    ui::setShown(_left_node_, true);
    ui::setShown(_emptyTeam, false);
    // Covers both an empty position (id 0) and an id the manager does not know. Storing 0 makes a
    // later tap treat the position as empty.
    if (card == nullptr) {
        _cardId = 0;
        for (int tag : {kName, kPicture, kStars, kHeroHidden, kLevel, kHeroShown, kHeroOnly, kQualityFrame}) {
            ui::setShown(child(tag), false);
        }
        ui::setShown(child(kEmptyOnly), true);
        ui::setShown(tooManyStar, false);
        // The animation waits for UNLOCK_TEAM_SLOTS at each empty position, not just the fourth.
        if (fourthOpen && _emptyTeam != nullptr) {
            _emptyTeam->setVisible(true);
            _emptyTeam->runAutoAnimate(0.0f);
        }
        return;
    }
    _cardId = cardId;
    setVisible(true);
    const pb::unitdata_data& row = tbx::unitdata(card->getBaseId());
    const pb::unitquality_quality& quality = card::rowOf(tbx::unitquality(), row.quality());
    auto* frame = dynamic_cast<engine::Sprite*>(child(kQualityFrame));
    ui::showFrame(frame, quality.heroframe());
    ui::setShown(frame, true);
    engine::Node* name = child(kName);
    ui::setText(name, row.name());
    ui::setShown(name, true);
    // Characters are counted rather than bytes, since a Chinese name of four characters already
    // takes twelve bytes in UTF-8.
    if (GetUtf8StrLen(row.name().c_str()) > kLongName) {
        if (auto* label = dynamic_cast<engine::LabelTTF*>(name)) {
            label->setFontSize(kLongNameFontSize);
        }
    }
    auto* picture = dynamic_cast<engine::Sprite*>(child(kPicture));
    ui::showFrame(picture, row.artres() + "_T.png");
    ui::setShown(picture, true);
    ui::setShown(child(kHeroHidden), false);
    ui::setShown(child(kHeroShown), true);
    ui::setShown(child(kEmptyOnly), false);
    ui::setShown(child(kHeroOnly), true);
    engine::Node* level = child(kLevel);
    ui::setText(level, std::to_string(card->getLevel()));
    ui::setShown(level, true);
    const int stars = static_cast<int>(card->getStar());
    engine::Node* row7 = child(kStars);
    ui::setShown(row7, true);
    if (row7 != nullptr) {
        for (int k = 1; k <= kStarSprites; ++k) {
            // Three stars show sprites 1 to 3 and hide 4 and 5. Six stars hide all five, and the
            // single tooManyStar picture below takes over.
            ui::setShown(row7->getChildByTag(k), stars <= kStarSprites && k - 1 < stars);
        }
    }
    if (stars < 6) {
        ui::setShown(tooManyStar, false);
    } else {
        ui::showFrame(tooManyStar, MonsterCardManager::getResByStarNum(stars));
        ui::setShown(tooManyStar, true);
    }
}

// A filled position opens the hero's details or tells what unlocks them; an empty one opens the
// team editor. Both need a player.
void MainHeroCell::executeHeroTouched() {
    SceneMainCharacter* player = getMainCharacter();
    if (player == nullptr) {
        return;
    }
    if (_cardId != 0) {
        if (player->funIsUnlock(UNLOCK_TEAM_HERO_INFO)) {
            ui::mainFrame().switchTo(HeroInfoPanel::msClassTypeName, false);
            if (auto* details = dynamic_cast<HeroInfoPanel*>(
                    ZovGuiManager::registry()->getOrCreatePanel(HeroInfoPanel::msClassTypeName))) {
                // The panel is filled after the switch, from the stored id rather than from the
                // card, so the id must still be the one on display.
                details->updateBaseInfo(_cardId, false);
            }
        } else {
            const uint32_t level = player->getUnlockLevel(UNLOCK_TEAM_HERO_INFO);
            const uint32_t stage = player->getUnlockPass(UNLOCK_TEAM_HERO_INFO);
            // With neither a level nor a stage to name there is nothing to tell, and the tap stays
            // silent.
            if (level != 0 || stage != 0) {
                GuiManager::instance()->setLockedTips(static_cast<int>(level), stage);
            }
        }
        return;
    }
    // Only the fourth position can be locked; a tap on it while empty and locked does nothing.
    if (_position == 3 && !player->funIsUnlock(UNLOCK_TEAM_SLOTS)) {
        return;
    }
    // The editor is opened for team 0 whatever team the cell was last updated with.
    ui::mainFrame().editTeams(0, _position);
}

MainHeroList::MainHeroList()
    : _members{"MainHeroCell.cpp",
               {ZOV_MEMBER("_Hero_Node_1", _nodes[0]), ZOV_MEMBER("_Hero_Node_2", _nodes[1]),
                ZOV_MEMBER("_Hero_Node_3", _nodes[2]), ZOV_MEMBER("_Hero_Node_4", _nodes[3])}} {}

MainHeroList::~MainHeroList() = default;

bool MainHeroList::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                             engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

void MainHeroList::onCreate() {
    CCBIPanel::onCreate();
    for (engine::Node* node : _nodes) {
        // The tag marks a node that already has its cell, so a second call does not stack another
        // one on it.
        if (node == nullptr || node->getChildByTag(kCellTag) != nullptr) {
            continue;
        }
        if (MainHeroCell* made = ZovGuiManager::createPanelOnly<MainHeroCell>()) {
            made->setTag(kCellTag);
            node->addChild(made);
        }
    }
}

// Null for a position out of range, an unbound node or a node whose cell could not be made; each
// caller tests for it.
MainHeroCell* MainHeroList::cell(int position) const {
    if (position < 0 || position >= kPositions || _nodes[static_cast<size_t>(position)] == nullptr) {
        return nullptr;
    }
    return dynamic_cast<MainHeroCell*>(_nodes[static_cast<size_t>(position)]->getChildByTag(kCellTag));
}

void MainHeroList::updateCell(int team) {
    _team = team;
    const card::SingleTeamInfo* line = CardTeamManager::instance()->getCardTeamInfo(team);
    for (int j = 0; j < kPositions; ++j) {
        // A missing team or a short one yields 0 for the rest: with two cards stored, positions 2
        // and 3 are updated as empty, which also clears heroes shown there before.
        const uint64_t id = line != nullptr && j < line->card_id_size() ? line->card_id(j) : 0;
        if (MainHeroCell* c = cell(j)) {
            c->updateCell(id, team, j);
        }
    }
}

void MainHeroList::touchAtHeroList(const engine::Vec2& worldPoint) {
    for (int j = 0; j < kPositions; ++j) {
        MainHeroCell* c = cell(j);
        if (c == nullptr) {
            continue;
        }
        // Each cell is tested in its own space, where its area starts at (0, 0), so the row may be
        // moved or scaled without changing this test.
        const engine::Vec2 local = c->convertToNodeSpace(worldPoint);
        const engine::Size size = c->getContentSize();
        if (engine::Rect(0, 0, size.width, size.height).containsPoint(local)) {
            c->executeHeroTouched();
            return;
        }
    }
}

void MainHeroList::runEnterAnimate() {
    // A layout without this sequence simply appears without an entry animation.
    if (isSequenceExist("hero_in")) {
        runCCBAnimation("hero_in", 0.0f);
    }
}

void MainHeroList::runExitAnimate() {
    runCCBAnimation("hero_out", 0.0f);
}
