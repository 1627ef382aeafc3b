/*
 * Draws one selectable row of a list of searches: place, time, picture and up to two rewards that
 * grow with the player's level. onCreate builds the two reward icons once and keeps them;
 * refreshView then turns the cell's index into a table id through XunBaoManager and loads the
 * row's data into them. The chosen look is separate and changes only through setBtnChoosed.
 */
#include "XunBaoCell.h"

#include "ActivityDrawing.h"
#include "HeroHeader.h"
#include "LabelDrawing.h"
#include "SceneMainCharacter.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "XunBaoDrawing.h"
#include "XunBaoManager.h"
#include "ZovGuiManager.h"
#include "engine/labels/LabelTTF.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/LayerColor.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/ui/UiHandlers.h"
#include "itemlistquality.pb.h"
#include "notifymanager.h"
#include "searching_main.pb.h"

namespace {

using xunbao::buildAt;

HeroHeader* iconAt(engine::Node* parent, engine::Node* place) {
    return buildAt<HeroHeader>(parent, place);
}

// The amount grows with the level: a base count of 10 with 2 per level shows 20 at level 5. Item
// id 0 means the row has no such reward, and the icon is hidden but kept for a later refresh.
void loadReward(HeroHeader* icon, unsigned int item, unsigned int count, unsigned int perLevel,
                uint32_t level) {
    if (icon == nullptr) {
        return;
    }
    icon->setVisible(item != 0);
    if (item != 0) {
        icon->loadDaoJuWithId(item, static_cast<int>(count + level * perLevel), false);
    }
}

}  // namespace

XunBaoCell::XunBaoCell()
    : _members{"XunBaoCell.cpp",
               {
                   ZOV_MEMBER("m_pTitleLabel", _titleLabel),
                   ZOV_MEMBER("m_pTimeLabel", _timeLabel),
                   ZOV_MEMBER("m_pRewardLayer1", _rewardLayer1),
                   ZOV_MEMBER("m_pRewardLayer2", _rewardLayer2),
                   ZOV_MEMBER("m_pXunBaoSp", _xunBaoSp),
                   ZOV_MEMBER("m_pChooseLayer", _chooseLayer),
                   ZOV_MEMBER("m_pCellFrame", _cellFrame),
               }} {}

// Gives back the references taken in onCreate, which are separate from those of the icons' parent.
XunBaoCell::~XunBaoCell() {
    for (HeroHeader*& icon : _icons) {
        ui::releaseRetained(icon);
    }
}

bool XunBaoCell::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                           engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

// Needs the two reward layers to be bound already, as they set where the icons go. A new cell
// starts out unchosen.
void XunBaoCell::onCreate() {
    CCBIPanel::onCreate();
    ui::setRetained(_icons[0], iconAt(this, _rewardLayer1));
    ui::setRetained(_icons[1], iconAt(this, _rewardLayer2));
    ui::setShown(_chooseLayer, false);
}

// Shows or hides the overlay and swaps the background to match. If the frame cannot be found the
// old background stays.
void XunBaoCell::setBtnChoosed(bool chosen) {
    ui::setShown(_chooseLayer, chosen);
    if (_cellFrame != nullptr) {
        const char* name = chosen ? "xunbao_xuanzhongdi.png" : "xunbao_tiao.png";
        // By name: the frame not shown may have been purged when a panel closed.
        if (engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->spriteFrameByName(name)) {
            _cellFrame->setSpriteFrame(frame);
        }
    }
}

// An index of -1 or an id of 0 means there is no search to show; the cell then keeps its current
// content instead of being cleared.
void XunBaoCell::refreshView() {
    if (_cellIndex == -1) {
        return;
    }
    const int id = XunBaoManager::instance()->getSearchDataByIndex(_cellIndex);
    if (id == 0) {
        return;
    }
    const pb::searching_main_main& row = tbx::searching_main(static_cast<unsigned int>(id));
    ui::setText(_titleLabel, row.place());
    // A colour of fewer than three parts leaves the title's colour.
    ui::setQualityColours(_titleLabel, tbx::itemlistquality(row.level()).txtcolour(), std::string());
    ui::setText(_timeLabel, row.timetxt());
    ui::showFrame(_xunBaoSp, row.art());
    // With no character the level counts as 0, so the rewards show their base counts alone.
    const uint32_t level = SceneMainCharacter::exists() ? SceneMainCharacter::instance()->getUserLevel() : 0;
    loadReward(_icons[0], row.reward1(), row.reward1num(), row.reward1levelnum(), level);
    loadReward(_icons[1], row.reward2(), row.reward2num(), row.reward2levelnum(), level);
}
