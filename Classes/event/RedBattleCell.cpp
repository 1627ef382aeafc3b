/*
 * Draws one map stage as an animated ship and turns a touch on its visible pixels into a request
 * to the server. Creation builds the ship, takes the cell's size from it and renders it once into
 * an image that later answers the hit test. updateCell then copies the stage's state from
 * RedBattleData into the picture: the loop, leader head, buff icon and select mark. The touch
 * methods look the state up again by id instead of using the drawn one, so a press follows the
 * newest data even before a redraw.
 */
#include "RedBattleCell.h"

#include "AnimateActionManager.h"
#include "AnimateNode.h"
#include "CmdHandler.h"
#include "RedBattleData.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "battle.pb.h"
#include "engine/actions/ActionInstants.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Sequence.h"
#include "engine/core/EngineLog.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/layout/AnimationManager.h"
#include "engine/render/RenderTexture.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/Image.h"
#include "engine/textures/SpriteFrameCache.h"
#include "notifymanager.h"
#include "red_cliff_map.pb.h"
#include "star_effect_data.pb.h"
#include "unitdata.pb.h"
#include "unitquality.pb.h"

namespace {

// Tag of the child inside the ship animation whose content size becomes the size of the whole
// cell.
const int kShipSizeTag = 1;
const char* const kSelectFile = "UI_chibi_select";
const int kLockedError = 17002;

// The frame when the cache has it or its sheet loads through the frame
// index; otherwise a toast names it and the sprite keeps its picture.
engine::Sprite* spriteOf(const std::string& name) {
    // An empty name skips the cache lookup, so a stage without a leader gives null here. Callers
    // must test the result before adding it as a child.
    engine::SpriteFrame* frame =
        name.empty() ? nullptr : engine::SpriteFrameCache::getInstance()->spriteFrameIfKnown(name);
    return frame != nullptr ? engine::Sprite::createWithSpriteFrame(frame) : nullptr;
}

// A missing stage and a stage in state 0 both return 0, so callers need the live flag to tell them
// apart.
int liveState(int id, bool& live) {
    const RedInfo* stage = getRedBattleData()->getRedInfoById(static_cast<uint32_t>(id));
    live = stage != nullptr;
    return live ? stage->state : 0;
}

}  // namespace

// The cell comes back autoreleased: the caller must add it to a parent or retain it, or it goes
// away with the pool. A failed init deletes the half-built cell here.
RedBattleCell* RedBattleCell::createRedBattleCell(int id) {
    auto* cell = new RedBattleCell();
    if (!cell->initRedBattleCell(id)) {
        delete cell;
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

RedBattleCell::~RedBattleCell() {
    // The image is the one object held by a reference of this cell's own, from newImage. The ship,
    // marks and sprites are children and go with the node tree.
    if (_alphaImage != nullptr) {
        _alphaImage->release();
    }
}

bool RedBattleCell::initRedBattleCell(int id) {
    if (!engine::Node::init()) {
        return false;
    }
    _id = id;
    const std::string art = tbx::red_cliff_map(static_cast<uint32_t>(id)).articon();
    _ship = art.empty() ? nullptr : AnimateActionManager::instance()->createAnimateNode(art.c_str());
    if (_ship == nullptr) {
        // Without a ship there is nothing to draw or hit, so init fails and createRedBattleCell
        // returns null.
        return false;
    }
    _ship->setAnimateAutoRemove(false);
    _shipManager = _ship->getCCBAnimationManager();
    engine::Node* sizer = _ship->getChildByTag(kShipSizeTag);
    // An animation without the tagged child gives a 0 by 0 cell. It still draws, but no hit image
    // is made and it takes no touch.
    const engine::Size size = sizer != nullptr ? sizer->getContentSize() : engine::Size(0, 0);
    setContentSize(size);
    _ship->setPosition(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
    addChild(_ship, kShipZ);
    // Must come after setContentSize and addChild: the size decides the render target and the
    // child is what gets drawn.
    cacheImageAlphaInfo();
    return true;
}

void RedBattleCell::cacheImageAlphaInfo() {
    // The old image goes first, so any early return below leaves null and isTouchInside then
    // refuses every touch until the next successful render.
    if (_alphaImage != nullptr) {
        _alphaImage->release();
        _alphaImage = nullptr;
    }
    const float scale = engine::Director::getInstance()->getContentScaleFactor();
    const engine::Size size = getContentSize();
    const int width = static_cast<int>(size.width * scale);
    const int height = static_cast<int>(size.height * scale);
    if (width < 1 || height < 1) {
        return;  // nothing to hit
    }
    engine::RenderTexture* target = engine::RenderTexture::create(width, height);
    if (target == nullptr) {
        return;
    }
    // The cell is moved to the origin with a zero anchor while it draws, so that its lower left
    // corner meets the corner of the texture. The real placement is put back afterwards; without
    // the move, a placed cell would draw shifted or outside the target.
    const engine::Vec2 position = getPosition();
    const engine::Vec2 anchor = getAnchorPoint();
    setPosition(engine::Vec2(0, 0));
    setAnchorPoint(engine::Vec2(0, 0));
    // Clearing to alpha 0 makes every pixel the drawing leaves alone count as a miss in the hit
    // test.
    target->beginWithClear(0, 0, 0, 0);
    // This draws the cell with the children it has at this moment. During init that is the ship
    // alone.
    visit();
    target->end();
    setPosition(position);
    setAnchorPoint(anchor);
    _alphaImage = target->newImage(true);
    // The engine stand-in draws a node's camera unmirrored; the picture read
    // back is mirrored here so the test follows what the player sees.
    if (_alphaImage != nullptr && _ship != nullptr && _ship->isCameraMirrored()) {
        // Swaps each row around its middle. At width 5, pixels 0 and 4 and then 1 and 3 change
        // places and pixel 2 stays. Running x over the full width would swap every pair back.
        const unsigned w = _alphaImage->getWidth();
        for (unsigned row = 0; row < _alphaImage->getHeight(); ++row) {
            for (unsigned x = 0; x < w / 2; ++x) {
                const engine::Color4B left = _alphaImage->getPixel(x, row);
                _alphaImage->setPixel(x, row, _alphaImage->getPixel(w - 1 - x, row));
                _alphaImage->setPixel(w - 1 - x, row, left);
            }
        }
    }
}

void RedBattleCell::runLoop(AnimateNode* node, const char* sequence) {
    // A null node leads to a null manager, which the other overload treats as nothing to do.
    runLoop(node, node != nullptr ? node->getCCBAnimationManager() : nullptr, sequence);
}

void RedBattleCell::runLoop(AnimateNode* node, engine::AnimationManager* manager, const char* sequence) {
    // A loop already running goes on: restarting it on every redraw would
    // make it jump back to its start.
    if (manager != nullptr && manager->getRunningSequenceName() != sequence) {
        // The node itself is not tested here, so a caller that passes a manager must pass its node
        // too.
        node->runAnimate(sequence, 0.0f);
    }
}

void RedBattleCell::setFlipX(bool flip) {
    // Passing false does not touch the camera; it just renews the hit image. The image has to
    // follow a mirrored ship, or touches would be tested against the unmirrored outline.
    if (_ship != nullptr && flip) {
        const engine::Node::CameraEye& eye = _ship->getCameraEye();
        _ship->setCameraEye(eye.x, eye.y, -1.0f);
    }
    cacheImageAlphaInfo();
}

// The leader's head in its quality frame, made on the first fill.
void RedBattleCell::showLeader(const battle::ChibiMap& info, const engine::Size& size) {
    // A stage without a leader has nothing to look up.
    std::string headName;
    std::string frameName;
    if (info.leaderid() != 0) {
        const pb::unitdata_data& leader = tbx::unitdata(info.leaderid());
        headName = leader.artres() + "_s.png";
        frameName = tbx::unitquality(leader.quality()).frames();
    }
    // The head node is made even for a stage without a leader, because updateCell sets its
    // visibility without a null test.
    if (_headNode == nullptr) {
        _headNode = engine::Node::create();
        _headNode->setPosition(engine::Vec2(size.width * 0.5f, size.height * 0.5f + 40.0f));
        addChild(_headNode, kHeadZ);
        // The frame is added before the head, so the head draws on top of it.
        if ((_frameSprite = spriteOf(frameName)) != nullptr) {
            _headNode->addChild(_frameSprite);
        }
        if ((_headSprite = spriteOf(headName)) != nullptr) {
            _headNode->addChild(_headSprite);
        }
    } else if (info.leaderid() != 0) {
        if (_headSprite != nullptr) {
            ui::showFrame(_headSprite, headName);
        }
        if (_frameSprite != nullptr) {
            ui::showFrame(_frameSprite, frameName);
        }
    }
}

// The stage's buff icon, made once the stage has one.
void RedBattleCell::showBuff(const battle::ChibiMap& info, const engine::Size& size) {
    const std::string buffName =
        info.buffid() != 0 ? tbx::star_effect_data(info.buffid()).red_buff_icon() : "";
    // While the icon is null, each redraw of a stage with a buff tries again, so a picture that
    // failed to load once can still appear later.
    if (_buffIcon == nullptr && info.buffid() != 0) {
        _buffIcon = spriteOf(buffName);
        if (_buffIcon != nullptr) {
            _buffIcon->setPosition(engine::Vec2(size.width * 0.5f, size.height * 0.5f + 110.0f));
            addChild(_buffIcon, kBuffZ);
        } else {
            engine::EngineLog::log("create buff icon error %s buffid %d", buffName.c_str(),
                                   static_cast<int>(info.buffid()));
        }
    } else if (info.buffid() != 0) {
        // The icon cannot be null here, since a stage with a buff and no icon took the first
        // branch.
        ui::showFrame(_buffIcon, buffName);
    }
}

void RedBattleCell::updateCell(int id) {
    updateCell(id, getRedBattleData()->getRedInfoById(static_cast<uint32_t>(id)));
}

void RedBattleCell::updateCell(int id, const RedInfo* stage) {
    // The id is stored even when no stage is found, so later touches look up the new id while the
    // old picture stays.
    _id = id;
    if (stage == nullptr) {
        return;
    }
    _state = stage->state;
    // The start node shows its door whatever its state. State 5 matches no case, so the pointer
    // stays null and the loop already running goes on.
    const char* sequence = nullptr;
    if (static_cast<uint32_t>(id) == RedBattleData::kStartNode) {
        sequence = "door_loop";
    } else if (_state == 0 || _state == 1 || _state == 3) {
        sequence = "normal_loop";
    } else if (_state == 2) {
        sequence = "destroy_loop";
    } else if (_state == 4) {
        sequence = "unselect_loop";
    }
    if (sequence != nullptr) {
        runLoop(_ship, _shipManager, sequence);
    }

    const engine::Size size = getContentSize();
    const battle::ChibiMap& info = stage->info;
    showLeader(info, size);
    showBuff(info, size);

    _headNode->setVisible(stage->linkShown);
    if (_buffIcon != nullptr) {
        _buffIcon->setVisible(stage->linkShown);
    }
    // The mark is hidden first and shown again for states 1 and 3, so a stage that goes from 3 to
    // 2 loses it. It is built the first time it is needed and then reused.
    if (_selectMark != nullptr) {
        _selectMark->setVisible(false);
    }
    if (_state == 1 || _state == 3) {
        if (_selectMark == nullptr) {
            _selectMark = AnimateActionManager::instance()->createAnimateNode(kSelectFile);
            if (_selectMark != nullptr) {
                _selectMark->setAnimateAutoRemove(false);
                _selectMark->setPosition(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
                addChild(_selectMark, kSelectZ);
            }
        }
        if (_selectMark != nullptr) {
            _selectMark->setVisible(true);
        }
    }
}

void RedBattleCell::showBuffAnimate(float delay) {
    if (_buffIcon != nullptr) {
        // Stopping the earlier run keeps its pending Show from firing inside the new delay. With a
        // delay of 1, head and icon return after one second and the icon's fade ends at 1.5.
        _buffIcon->stopAllActions();
        _buffIcon->runAction(
            engine::Sequence::create({engine::Hide::create(), engine::DelayTime::create(delay),
                                      engine::Show::create(), engine::FadeTo::fadeIn(0.5f)}));
    }
    if (_headNode != nullptr) {
        _headNode->stopAllActions();
        _headNode->runAction(engine::Sequence::create(
            {engine::Hide::create(), engine::DelayTime::create(delay), engine::Show::create()}));
    }
}

bool RedBattleCell::isTouchInside(engine::Touch* touch) {
    // The base class's bounds test runs first, so the pixel lookup is reached just for touches
    // within the cell.
    if (!engine::Node::isTouchInside(touch) || _alphaImage == nullptr) {
        return false;
    }
    const engine::Vec2 p = convertToNodeSpace(touch->getLocation());
    const float width = static_cast<float>(_alphaImage->getWidth());
    const float height = static_cast<float>(_alphaImage->getHeight());
    // Outside the picture never indexes it: rows run from the top, 0 to height - 1.
    if (!(p.x >= 0.0f && p.x < width && p.y > 0.0f && p.y <= height)) {
        return false;
    }
    const auto column = static_cast<unsigned>(p.x);
    // Node space counts y upwards and the image counts rows downwards. At height 100, y 100 gives
    // row 0 and y 0.5 gives row 99.
    const auto row = static_cast<unsigned>(height - p.y);
    // A tiny y can vanish in the float subtraction: 100 minus 0.000001 rounds to 100, one row past
    // the end.
    if (row >= _alphaImage->getHeight()) {
        return false;
    }
    // Any alpha above 0 counts as a hit, so faint edges of the ship take touches too.
    return _alphaImage->getPixel(column, row).a != 0;
}

bool RedBattleCell::ccTouchBegan(engine::Touch* touch) {
    bool live = false;
    const int state = liveState(_id, live);
    // States 2, 4 and 5 refuse the press. State 0 is accepted so that the release can show the
    // locked message, and an id without a live stage still gets the press effect.
    if (live && (state == 2 || state == 4 || state == 5)) {
        return false;
    }
    if (!isTouchInside(touch)) {
        return false;
    }
    if (_ship != nullptr) {
        _ship->setScale(0.9f);
    }
    return true;
}

void RedBattleCell::ccTouchMoved(engine::Touch* /*touch*/) {}

// The state is read again because a server message may have changed it since the press. The
// release position is not tested. The ship returns to full size whichever branch ran.
void RedBattleCell::ccTouchEnded(engine::Touch* /*touch*/) {
    bool live = false;
    const int state = liveState(_id, live);
    if (live && (state == 1 || state == 3)) {
        battle::ChibiBattleDetailInfo request;
        request.set_mapid(static_cast<uint32_t>(_id));
        CmdHandler::instance()->send_protomsg(request);
    } else if (live && state == 0) {
        notifymanager::instance()->showMsgErrorCode(kLockedError, nullptr, notifymanager::Notify2, 0.0f);
    }
    if (_ship != nullptr) {
        _ship->setScale(1.0f);
    }
}
