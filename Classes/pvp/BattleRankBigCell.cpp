/*
 * Fills a big row of the current season with rank, name, score and the leader's head, and turns a
 * tap on that head into an observe request. The tap arrives at the delegate, which passes it to
 * the owning row; the row then finds its player by _index.
 */
#include "BattleRankBigCell.h"

#include "BattleRankRow.h"
#include "LabelDrawing.h"
#include "ServerBattleRankData.h"
#include "TableCatalogue.h"
#include "ZovGuiManager.h"
#include "engine/sprites/Sprite.h"

using battle_rank::currentEntry;
using battle_rank::ranks;
using battle_rank::scoreText;

void BattleRankBigCellDelegate::heroHeaderWithIdx(int id, const std::string& /*text*/) {
    _owner->teamCellCallBack(id);
}

BattleRankBigCell::BattleRankBigCell()
    : _members{
          "battlerankbigcell",
          {ZOV_MEMBER("rankNum", _rankNum), ZOV_MEMBER("userName", _userName), ZOV_MEMBER("score", _score),
           ZOV_MEMBER("headSprite", _headSprite), ZOV_MEMBER("numSprite", _numSprite)}} {}

BattleRankBigCell::~BattleRankBigCell() {
    ui::releaseRetained(_head);
}

void BattleRankBigCell::updateBaseInfo() {
    const csvrBattle::UserRankInfo* entry = currentEntry(_index);
    if (entry == nullptr) {
        return;
    }
    // The old head leaves the tree before its reference is dropped, so a refill never stacks two
    // heads.
    if (_head != nullptr && _head->getParent() != nullptr) {
        _head->removeFromParent();
    }
    ui::releaseRetained(_head);
    if (_headSprite != nullptr && _headSprite->getParent() != nullptr) {
        if (HeroHeader* head = ZovGuiManager::createPanelOnly<HeroHeader>()) {
            head->ignoreAnchorPointForPosition(true);
            // The head becomes a sibling of _headSprite, so the sprite's position is valid for it
            // unchanged.
            head->setPosition(_headSprite->getPosition());
            head->loadHeadWithBaseId(entry->leaderid(), 0, true);
            head->setHeroHeaderDelegate(&_delegate);
            _headSprite->getParent()->addChild(head);
            ui::setRetained(_head, head);
        }
    }
    ui::setText(_rankNum, std::to_string(entry->rank()));
    ui::setText(_userName, entry->name());
    ui::setText(_score, scoreText(entry->score()));
    if (_numSprite != nullptr) {
        _numSprite->setZOrder(kNumZOrder);
    }
    // Rank 11 over 10 keeps the number drawn above _numSprite.
    if (_rankNum != nullptr) {
        _rankNum->setZOrder(kRankZOrder);
    }
}

void BattleRankBigCell::teamCellCallBack(int /*id*/) {
    if (const csvrBattle::UserRankInfo* entry = currentEntry(_index)) {
        ranks()->sendGetObserveInfo(entry->charid(), 0);
    }
}
