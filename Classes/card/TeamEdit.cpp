/*
 * Edits one line-up by pairing a selected position with a row touched in an embedded card list.
 * setTeamDataWithIdx loads the line-up and selects a position, buttonCallback moves that
 * selection, and the list reports touches back through bagTouchedIndex, which sends the change.
 * The selected position counts from 1 while the arrays and requests count from 0, so the two are
 * converted at each crossing. Pictures change as soon as a request is sent, without waiting for
 * its answer.
 */
#include "TeamEdit.h"

#include <cstdio>

#include "CardRows.h"
#include "CardTeamManager.h"
#include "GuiManager.h"
#include "LabelDrawing.h"
#include "LineUpRequests.h"
#include "MainFrame.h"
#include "MonsterCard.h"
#include "MonsterCardManager.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "Trace.h"
#include "ZovGuiManager.h"
#include "engine/nodes/Layer.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/UiHandlers.h"
#include "notifymanager.h"
#include "unitdata.pb.h"
#include "unitquality.pb.h"
#include "unitwuxing.pb.h"

// The layout numbers its pictures from 0 but its element sprites from 1; both arrays start at 0,
// so fiveElement1 belongs with genseralSprite0.
TeamEdit::TeamEdit()
    : _members{"TeamEdit.cpp",
               {ZOV_MEMBER("genseralSprite0", _pictures[0]), ZOV_MEMBER("genseralSprite1", _pictures[1]),
                ZOV_MEMBER("genseralSprite2", _pictures[2]), ZOV_MEMBER("genseralSprite3", _pictures[3]),
                ZOV_MEMBER("fiveElement1", _elements[0]), ZOV_MEMBER("fiveElement2", _elements[1]),
                ZOV_MEMBER("fiveElement3", _elements[2]), ZOV_MEMBER("fiveElement4", _elements[3]),
                ZOV_MEMBER("tableSizeLayer", tableSizeLayer), ZOV_MEMBER("iconHG", iconHG),
                ZOV_MEMBER("selectedSprite", selectedSprite), ZOV_MEMBER("sortImage", sortImage),
                ZOV_MEMBER("sortAsc", sortAsc), ZOV_MEMBER("tongshuaiLabel", tongshuaiLabel),
                ZOV_MEMBER("cardNumLabel", cardNumLabel)}} {}

TeamEdit::~TeamEdit() {
    if (cardGrid != nullptr) {
        // The grid may still be held elsewhere after the release below, and it must not keep a
        // pointer to a destroyed editor.
        cardGrid->setMyDelegate(nullptr);
    }
    ui::releaseRetained(cardGrid);
}

bool TeamEdit::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                         engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

engine::ControlHandler TeamEdit::onResolveCCBCCControlSelector(engine::Ref* target,
                                                               const std::string& selectorName) {
    if (target == this && selectorName == "buttonCallback") {
        return engine::controlHandler(this, &TeamEdit::buttonCallback);
    }
    return CCBIPanel::onResolveCCBCCControlSelector(target, selectorName);
}

void TeamEdit::onEnter() {
    CCBIPanel::onEnter();
    refreshView();
    // The callback captures this, so the connection must not outlive the editor's time on screen;
    // onExit cuts it. It goes through the virtual refreshGridView, so a subclass override is used
    // here too.
    _cardUpdated = MonsterCardManager::signals().cardUpdated.connect([this](uint64_t) { refreshGridView(); });
}

void TeamEdit::onExit() {
    _cardUpdated.disconnect();
    CCBIPanel::onExit();
}

void TeamEdit::refreshView() {
    // The grid is built once and reused when the panel is entered again. If embedding gave
    // nothing, the next refresh tries again.
    if (cardGrid == nullptr) {
        if (MonsterBagLayer* grid = card::embedBagLayer(tableSizeLayer, kLineUpEditorList, this)) {
            ui::setRetained(cardGrid, grid);
        }
    }
    refreshCardNum();
}

void TeamEdit::refreshGridView() {
    if (cardGrid != nullptr) {
        cardGrid->refreshGridView();
    }
}

void TeamEdit::refreshCardNum() {
    MonsterCardManager* cards = MonsterCardManager::instance();
    // Two 32-bit ints with signs, the slash and the terminator need at most 24 bytes.
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d", cards->getOwnCardNum(), cards->getMaxsize());
    ui::setText(cardNumLabel, text);
}

void TeamEdit::showHero(int position, uint32_t heroId) {
    engine::Sprite* picture = positionSprite(position);
    const pb::unitdata_data& row = tbx::unitdata(heroId);
    ui::showFrame(picture, row.artres() + ".png");
    ui::setShown(picture, true);
    refreshPinZhi(position, row.quality());
}

void TeamEdit::setTeamDataWithIdx(int team, int position) {
    _team = team;
    // Position 0 becomes slot 1, which leaves 0 free to mean that nothing is selected.
    selectedSlot = position + 1;
    engine::Sprite* chosen = positionSprite(position);
    if (selectedSprite != nullptr && chosen != nullptr) {
        selectedSprite->setPosition(chosen->getPosition());
    }
    CardTeamManager* teams = CardTeamManager::instance();
    // This has to come before the loop, since getCurTeamIdxId takes a position but no team and
    // reads from the current one.
    teams->setCurSelectedTeam(team);
    const card::SingleTeamInfo* info = teams->getCardTeamInfo(team);
    for (int p = 0; p < kPositions; ++p) {
        const uint64_t id = teams->getCurTeamIdxId(p);
        const MonsterCard* card = MonsterCardManager::instance()->getCardById(id);
        // Three cases are kept apart: an id whose card is not in the store leaves the position as
        // it was drawn, a position without an id is hidden, and a found card is drawn in full.
        if (id != 0 && card == nullptr) {
            continue;
        }
        if (card == nullptr) {
            ui::setShown(positionSprite(p), false);
            continue;
        }
        showHero(p, card->getBaseId());
        refreshWuXing(p, tbx::unitdata(card->getBaseId()).wuxing());
        // The crown moves just when a drawn card's id matches the line-up's leader id.
        if (info != nullptr && info->leader_id() == id) {
            setHuangGuanPos(p);
        }
    }
}

void TeamEdit::refreshWuXing(int position, uint32_t element) {
    if (position >= 0 && position < kPositions) {
        ui::showFrame(_elements[static_cast<size_t>(position)],
                      card::rowOf(tbx::unitwuxing(), element).icon());
    }
}

void TeamEdit::refreshPinZhi(int position, uint32_t quality) {
    engine::Sprite* picture = positionSprite(position);
    if (picture == nullptr) {
        return;
    }
    const std::string frame = card::rowOf(tbx::unitquality(), quality).frame();
    // A reference into the array, so the sprite created below is stored for later calls. The index
    // is in range because positionSprite returned a picture, which it does for 0 to 3 alone.
    engine::Sprite*& held = qualityFrames[static_cast<size_t>(position)];
    if (held == nullptr) {
        held = engine::Sprite::create();
        if (held == nullptr) {
            return;
        }
        const engine::Size size = picture->getContentSize();
        // A child's position is measured from its parent's lower left corner, so half the size
        // centres the frame: a 100 by 120 picture gives (50, 60).
        held->setPosition(engine::Vec2(size.width / 2, size.height / 2));
        picture->addChild(held);
    }
    ui::showFrame(held, frame);
    // Taking a hero off hides the frame but keeps the sprite, so it has to be shown again here.
    held->setVisible(true);
}

void TeamEdit::setHuangGuanPos(int position) {
    // Recorded before the sprite checks, because bagTouchedIndex relies on it to protect the
    // leader even when no crown can be drawn.
    leaderSlot = position;
    engine::Sprite* picture = positionSprite(position);
    if (iconHG == nullptr || picture == nullptr) {
        return;
    }
    const engine::Vec2 at = picture->getPosition();
    const engine::Size size = picture->getContentSize();
    // For a picture anchored at its centre this is the upper left corner: centre (200, 300) and
    // size 100 by 120 put the crown at (150, 360).
    iconHG->setPosition(engine::Vec2(at.x - size.width / 2, at.y + size.height / 2));
    if (engine::Node* parent = iconHG->getParent()) {
        parent->reorderChild(iconHG, kCrownZ);
    }
}

void TeamEdit::buttonCallback(engine::Ref* sender, unsigned event) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    // A sender that is not a node gets tag 0, which matches no branch. In the first branch node is
    // therefore never null.
    const int tag = node != nullptr ? node->getTag() : 0;
    if (tag >= 1 && tag <= kPositions) {
        if (selectedSprite != nullptr) {
            selectedSprite->setPosition(node->getPosition());
        }
        selectedSlot = tag;
    } else if (tag == kSort) {
        if (cardGrid != nullptr) {
            cardGrid->clickSort(sender, event);
        }
    } else if (tag == kLineUps) {
        ui::mainFrame().switchInPlace("OrgTeams");
    }
}

void TeamEdit::bagTouchedIndex(uint64_t cardId, int index) {
    // Until a position is chosen there is nothing to take off or put on:
    // position -1 would pass for the uncrowned leader and go out as 65535.
    if (selectedSlot < 1 || selectedSlot > kPositions) {
        return;
    }
    const int position = selectedSlot - 1;
    engine::Sprite* picture = positionSprite(position);
    if (index == 0) {
        // The leader check comes before the empty check, so touching row 0 on the leader's
        // position gives the message and sends nothing.
        if (position == leaderSlot) {
            notifymanager::instance()->showmsg("队长不可下阵", notifymanager::Notify2, 0.0f);
            return;
        }
        // A hidden picture marks an empty position. Hiding it after the request below therefore
        // also keeps a second touch from sending the same removal again.
        if (picture == nullptr || !picture->isVisible()) {
            return;
        }
        card::sendDownCardTeam(static_cast<unsigned>(_team), position);
        GuiManager::instance()->addLoadingPanel(false);
        picture->setVisible(false);
        if (engine::Sprite* frame = qualityFrames[static_cast<size_t>(position)]) {
            frame->setVisible(false);
        }
        return;
    }
    const MonsterCard* card = MonsterCardManager::instance()->getCardById(cardId);
    CardTeamManager* teams = CardTeamManager::instance();
    // The card is looked up and checked before anything is drawn or sent, so a refused card leaves
    // the position untouched.
    if (card == nullptr || !teams->canChooseCard(cardId, -1)) {
        TRACE("[card] line-up editor: card %llu is not marked for line-up %d",
              static_cast<unsigned long long>(cardId), _team);
        return;
    }
    // Refuses a hero whose base id clashes with the line-up; the position is passed along so that
    // the check knows which place is being filled.
    if (!teams->baseIdOK(static_cast<int>(card->getBaseId()), position)) {
        const std::string text = "已经有另一名" + tbx::unitdata(card->getBaseId()).name() + "上阵了哟";
        notifymanager::instance()->showmsg(text.c_str(), notifymanager::Notify2, 0.0f);
        return;
    }
    showHero(position, card->getBaseId());
    card::sendUpCardTeam(static_cast<unsigned>(_team), position, cardId);
}
