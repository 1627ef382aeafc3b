/*
 * Draws a portrait or item picture in a quality frame, with an optional hit-point bar. The sprites
 * are bound by name from the layout, and onCreate then puts a progress timer in place of the plain
 * hit-point sprite. updateHero and updateItem only turn a table row into arguments for
 * updateLayer, which does the drawing. setBloodInfo merely stores its numbers, so it has to come
 * before the update that should show them.
 */
#include "CastleHeadLayer.h"

#include "CastleWarPanelText.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "engine/sprites/ProgressTimer.h"
#include "engine/sprites/Sprite.h"
#include "itemlistdata.pb.h"
#include "itemlistquality.pb.h"
#include "unitdata.pb.h"

CastleHeadLayer::CastleHeadLayer()
    : _members{"CastleHeadLayer.cpp",
               {
                   ZOV_MEMBER("m_pHpSp", _hpSprite),
                   ZOV_MEMBER("m_pHpFrame", _hpFrame),
                   ZOV_MEMBER("pinzhiSprite", _pinzhiSprite),
                   ZOV_MEMBER("iconSprite", _iconSprite),
               }} {}

CastleHeadLayer::~CastleHeadLayer() {
    // The bar is made in onCreate and is not among the bound members, so its reference is given up
    // here.
    ui::releaseRetained(_hpBar);
}

bool CastleHeadLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                engine::Node* node) {
    if (target == this && _members.assign(memberName, node)) {
        return true;
    }
    return CCBIPanel::onAssignCCBMemberVariable(target, memberName, node);
}

void CastleHeadLayer::onCreate() {
    CCBIPanel::onCreate();
    // Without the sprite or its parent there is no place for a bar; `_hpBar` stays null and
    // updateLayer passes over it.
    if (_hpSprite == nullptr || _hpSprite->getParent() == nullptr) {
        return;
    }
    engine::SpriteFrame* frame = _hpSprite->displayFrame();
    engine::Sprite* picture =
        frame != nullptr ? engine::Sprite::createWithSpriteFrame(frame) : engine::Sprite::create();
    engine::ProgressTimer* bar = picture != nullptr ? engine::ProgressTimer::create(picture) : nullptr;
    if (bar == nullptr) {
        return;
    }
    bar->setType(engine::ProgressTimer::Type::BAR);
    // Midpoint x 0 pins the left edge, and the change rate lets only the width vary.
    bar->setMidpoint(engine::Vec2(0.0f, 1.0f));
    bar->setBarChangeRate(engine::Vec2(1.0f, 0.0f));
    const engine::Vec2 at = _hpSprite->getPosition();
    // The bar is anchored at its left middle, so it starts half a width left of the sprite's
    // centre: a sprite at x 100 and 80 wide gives a bar from 60 to 140.
    bar->setPosition(at.x - _hpSprite->getContentSize().width * 0.5f, at.y);
    bar->ignoreAnchorPointForPosition(false);
    bar->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    bar->setPercentage(100.0f);
    _hpSprite->getParent()->addChild(bar);
    // Left visible, the full picture would show behind a shortened bar.
    _hpSprite->setVisible(false);
    ui::setRetained(_hpBar, bar);
}

void CastleHeadLayer::setBloodInfo(int current, int maximum) {
    _current = current;
    _maximum = maximum;
}

void CastleHeadLayer::updateLayer(const std::string& image, unsigned int quality, bool showHp) {
    if (_pinzhiSprite != nullptr) {
        ui::showFrame(_pinzhiSprite, tbx::itemlistquality(quality).framebig());
    }
    if (_iconSprite != nullptr) {
        ui::showFrame(_iconSprite, image);
    }
    if (_hpBar != nullptr) {
        _hpBar->setVisible(showHp);
        if (showHp) {
            // With 30 of 120 points the bar stands at 25. A hidden bar keeps its last fill, since
            // the value is set only when it is shown.
            _hpBar->setPercentage(static_cast<float>(castlewar::percentOf(_current, _maximum)));
        }
    }
    if (_hpFrame != nullptr) {
        _hpFrame->setVisible(showHp);
    }
}

void CastleHeadLayer::updateHero(unsigned int unitId, bool showHp) {
    const pb::unitdata_data& row = tbx::unitdata(unitId);
    updateLayer(row.artres() + ".png", row.quality(), showHp);
}

void CastleHeadLayer::updateItem(unsigned int itemId) {
    const pb::itemlistdata_data& row = tbx::itemlistdata(itemId);
    updateLayer(row.itempic(), row.level(), false);
}
