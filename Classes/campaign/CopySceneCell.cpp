/*
 * Builds a stage's node on the chapter map and keeps its marks in step with the player's record in
 * GamePassInfo. Creation lays the picture, stars, lock text, sword and race portrait over each
 * other and then caches a drawn image of the building for pixel-exact touches. updateCell has to
 * follow, because it sets the _stage that the touch handlers and the race portrait look up. An
 * accepted touch ends in the battle tips, unless a forbid, a closed stage or a finished box stops
 * it. Two notifications refresh the portrait until the cell leaves the stage.
 */
#include "CopySceneCell.h"

#include <cstdio>
#include <map>
#include <vector>

#include "AnimateActionManager.h"
#include "AnimateNode.h"
#include "DataPool.h"
#include "EnterBattleTips.h"
#include "GameActions.h"
#include "GamePassInfo.h"
#include "PanelBinding.h"
#include "ShareMain.h"
#include "ShowFrame.h"
#include "TableCatalogue.h"
#include "copy.pb.h"
#include "engine/actions/ActionInstants.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/core/NotificationCenter.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/labels/LabelTTF.h"
#include "engine/render/RenderTexture.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/Image.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "mapdata.pb.h"
#include "notifymanager.h"
#include "taskControlManager.h"
#include "unitdata.pb.h"

namespace {

// A node's hit image depends only on its picture's frame and size: the stars
// and the sword are hidden while it is drawn and the other marks are the same
// on every node at creation. One image per frame serves every stage of that
// building (a chapter draws twenty); the cache holds the frames it is keyed
// on, so no key's address can come back as another frame.
struct HitKey {
    engine::SpriteFrame* frame;
    int w, h;
    bool operator<(const HitKey& o) const {
        // Compares frame address, then width, then height, so two keys match when the three agree;
        // the same frame at another size gets an image of its own.
        return frame != o.frame ? frame < o.frame : w != o.w ? w < o.w : h < o.h;
    }
};

// Kept for the process (never torn down after the engine's objects).
std::map<HitKey, engine::Image*>& hitImages() {
    static auto* images = new std::map<HitKey, engine::Image*>();
    return *images;
}

const char* const kStarFile = "ChoosePassCell_star";
const char* const kSwordFile = "UI_mapwarsword";
const char* const kRaceHeadFile = "UI_mirrahead";
// Puts the stars, sword and portrait above the picture, the lock text and the boss figure, which
// are added at the default order.
const int kOverZ = 99;
const int kSwordSound = 1014;

AnimateNode* makeAnimation(const char* file) {
    AnimateNode* node = AnimateActionManager::instance()->createAnimateNode(file);
    if (node != nullptr) {
        // The cell keeps plain pointers to these nodes and replays them, so a node must not take
        // itself out of the tree when its animation ends. A null result is passed on, and the
        // callers test for it.
        node->setAnimateAutoRemove(false);
    }
    return node;
}

}  // namespace

CopySceneCell* CopySceneCell::createSceneCell(int32_t chapter, int32_t stage, const std::string& picture) {
    auto* cell = new CopySceneCell();
    if (!cell->initSceneCell(chapter, stage, picture)) {
        delete cell;
        return nullptr;
    }
    // The caller gets no reference of its own: the cell must be added to a parent or retained
    // before the pool is drained.
    cell->autorelease();
    return cell;
}

CopySceneCell::~CopySceneCell() {
    stopObserving();
    // The lock text and the hit image carry references held by the cell itself; the picture and
    // the animation nodes belong to the child list and need no release here.
    ui::releaseRetained(_lockLabel);
    if (_hitImage != nullptr) {
        _hitImage->release();
    }
}

void CopySceneCell::onExit() {
    stopObserving();
    engine::Node::onExit();
}

void CopySceneCell::stopObserving() {
    // Once: a cell that left the stage is not looked for again when freed.
    if (_observing) {
        _observing = false;
        engine::NotificationCenter::getInstance()->removeAllObservers(this);
    }
}

bool CopySceneCell::initSceneCell(int32_t chapter, int32_t stage, const std::string& picture) {
    if (!engine::Node::init()) {
        return false;
    }
    _chapter = chapter;
    _creationStage = stage;
    _boxStage = tbx::mapdata(static_cast<uint32_t>(stage)).fuben_type() == kBoxType;
    _picture = engine::Sprite::create();
    // The box picture replaces whatever the map asked for. The name is stored because the hit
    // image is later looked up by this frame.
    _pictureName = _boxStage ? std::string("levelbox.png") : picture;
    ui::showFrame(_picture, _pictureName);
    _picture->setAnchorPoint(engine::Vec2(0, 0));
    addChild(_picture);
    const engine::Size size = _picture->getContentSize();
    // The cell takes the picture's size, and the marks are placed by fractions of it. For a
    // picture of 200 by 100 the stars stand at (100, 10), the sword at (100, 90) and the race
    // portrait at (100, 120), above the top edge.
    setContentSize(size);

    _starNode = makeAnimation(kStarFile);
    if (_starNode != nullptr) {
        _starNode->setPosition(engine::Vec2(0.5f * size.width, 0.1f * size.height));
        addChild(_starNode, kOverZ);
    }
    // The X is a placeholder until updateCell writes the level. The text shares the stars' place
    // because a stage shows its lock or its stars, not both.
    engine::LabelTTF* lock = engine::LabelTTF::create("X级解锁", "HYb9gj", 28);
    lock->setFontFillColor(engine::Color3B(255, 0, 0));
    lock->enableStroke(engine::Color3B(0, 0, 0), 2);
    lock->setPosition(engine::Vec2(0.5f * size.width, 0.1f * size.height));
    addChild(lock);
    ui::setRetained(_lockLabel, lock);
    _swordNode = makeAnimation(kSwordFile);
    if (_swordNode != nullptr) {
        _swordNode->setVisible(false);
        _swordNode->setPosition(engine::Vec2(0.5f * size.width, 0.9f * size.height));
        addChild(_swordNode, kOverZ);
    }
    _raceHead = makeAnimation(kRaceHeadFile);
    if (_raceHead != nullptr) {
        _raceHead->setVisible(false);
        _raceHead->setPosition(engine::Vec2(0.5f * size.width, 1.2f * size.height));
        addChild(_raceHead, kOverZ);
    }
    // Both callbacks capture this, so they must be removed before the cell is freed; stopObserving
    // does it from onExit and from the destructor.
    engine::NotificationCenter* center = engine::NotificationCenter::getInstance();
    center->addObserver(this, "on_CopyCompetition", [this](engine::Ref*) { showCopyCompetition(); });
    center->addObserver(this, "PicCompleted", [this](engine::Ref*) { showDownloadUserHead(); });
    _observing = true;
    // Comes last, when size and children are set, and before a boss or a portrait can show: the
    // image is shared between cells and must not contain marks of one stage.
    cacheImageAlphaInfo();
    return true;
}

void CopySceneCell::cacheImageAlphaInfo() {
    const bool swordShown = _swordNode != nullptr && _swordNode->isVisible();
    const bool starsShown = _starNode != nullptr && _starNode->isVisible();
    if (_swordNode != nullptr) {
        _swordNode->setVisible(false);
    }
    if (_starNode != nullptr) {
        _starNode->setVisible(false);
    }
    // Drops the cell's reference to an earlier image, so a repeated call neither leaks it nor
    // takes it for a cache hit below.
    if (_hitImage != nullptr) {
        _hitImage->release();
        _hitImage = nullptr;
    }
    const float scale = engine::Director::getInstance()->getContentScaleFactor();
    const engine::Size size = getContentSize();
    // The size is in points times the scale factor, with the fraction cut: 50.3 at factor 2 gives
    // 100. A null frame is neither looked up nor stored, so such a cell draws a private image.
    const HitKey key{_pictureName.empty()
                         ? nullptr
                         : engine::SpriteFrameCache::getInstance()->findSpriteFrame(_pictureName),
                     int(size.width * scale), int(size.height * scale)};
    std::map<HitKey, engine::Image*>& shared = hitImages();
    const auto known = key.frame != nullptr ? shared.find(key) : shared.end();
    if (known != shared.end()) {
        _hitImage = known->second;
        // This reference is the cell's own and pairs with the release in the destructor; the map
        // keeps a separate one.
        _hitImage->retain();
    }
    engine::RenderTexture* target =
        _hitImage != nullptr ? nullptr : engine::RenderTexture::create(key.w, key.h);
    if (target != nullptr) {
        const engine::Vec2 position = getPosition();
        const engine::Vec2 anchor = getAnchorPoint();
        // The cell is drawn from the texture's corner, so its place and anchor are zeroed for the
        // visit and put back afterwards. Left in place, its position would shift the drawing out
        // of the texture.
        setPosition(engine::Vec2(0, 0));
        setAnchorPoint(engine::Vec2(0, 0));
        // Clears to alpha 0, so pixels the building does not cover fail the touch test.
        target->beginWithClear(0, 0, 0, 0);
        visit();
        target->end();
        setPosition(position);
        setAnchorPoint(anchor);
        _hitImage = target->newImage(true);
        if (_hitImage != nullptr && key.frame != nullptr) {
            key.frame->retain();
            // newImage hands over one reference, which the cell keeps; this second one belongs to
            // the map and lets the image outlive the cell that drew it.
            _hitImage->retain();
            shared.emplace(key, _hitImage);
        }
    }
    if (_swordNode != nullptr) {
        _swordNode->setVisible(swordShown);
    }
    if (_starNode != nullptr) {
        _starNode->setVisible(starsShown);
    }
}

bool CopySceneCell::isTouchInside(engine::Touch* touch) {
    // Inside the cell's rectangle the lock is tested first, so a tap on a transparent corner of a
    // locked stage brings the message too. After that the image alone decides, if there is one.
    // The sword is reached for touches outside the rectangle, or when no image could be made.
    if (engine::Node::isTouchInside(touch)) {
        GamePassInfo* store = GamePassInfo::instance();
        const uint32_t stage = static_cast<uint32_t>(_stage);
        if (store->getPassInfoWithId(stage).isOpen && store->getUnlockLevel(stage) != 0) {
            notifymanager::instance()->showMsgErrorCode(10703, nullptr, notifymanager::Notify2, 0.0f);
            return false;
        }
        if (_hitImage != nullptr) {
            const engine::Vec2 p = convertToNodeSpace(touch->getLocation());
            const float width = float(_hitImage->getWidth());
            const float height = float(_hitImage->getHeight());
            // x runs from 0 up to but not including the width, y from just above 0 up to and
            // including the height, to match the upside-down rows below.
            if (!(p.x >= 0.0f && p.x < width && p.y > 0.0f && p.y <= height)) {
                return false;
            }
            const unsigned column = unsigned(p.x);
            // Image rows count from the top, node coordinates from the bottom. With a height of
            // 80, y 80 gives row 0 and y 0.5 gives row 79. A y very close to 0 can round to row
            // 80, one past the end, so the row is clamped.
            unsigned row = unsigned(height - p.y);
            if (row >= _hitImage->getHeight()) {
                row = _hitImage->getHeight() - 1;
            }
            return _hitImage->getPixel(column, row).a != 0;
        }
    }
    if (_swordNode != nullptr && _swordNode->isVisible()) {
        return _swordNode->isTouchInside(touch);
    }
    return false;
}

bool CopySceneCell::ccTouchBegan(engine::Touch* touch) {
    return isTouchInside(touch);
}

void CopySceneCell::ccTouchEnded(engine::Touch* /*touch*/) {
    taskControlManager* forbids = taskControlManager::instance();
    // Either forbid is enough to drop the tap, and it is dropped without a message.
    if (forbids->getForbidAllFuncDataById(1) || forbids->getForbidSingleFuncDataById(1)) {
        return;
    }
    const STPassInfo record = GamePassInfo::instance()->getPassInfoWithId(static_cast<uint32_t>(_stage));
    if (!record.isOpen) {
        return;
    }
    // Any star on a box stage means it has been won, and it cannot be entered again.
    if (_boxStage && record.star > 0) {
        notifymanager::instance()->showmsg("此关卡只能通关一次", notifymanager::Notify2, 0.0f);
        return;
    }
    EnterBattleTips::showEnterBattleTips(static_cast<uint32_t>(_stage), false);
}

void CopySceneCell::showDownloadUserHead() {
    // The portrait sprite sits two levels down, tag 1 inside tag 1. If a level is missing or is no
    // sprite, the picture is left alone.
    engine::Node* holder = _raceHead != nullptr ? _raceHead->getChildByTag(1) : nullptr;
    auto* portrait = dynamic_cast<engine::Sprite*>(holder != nullptr ? holder->getChildByTag(1) : nullptr);
    if (portrait != nullptr) {
        ShareMain::setOtherUserHeadPic(portrait, DataPool::instance()->getCopyCompetition().openid());
    }
}

void CopySceneCell::showCopyCompetition() {
    if (_raceHead == nullptr) {
        return;
    }
    showDownloadUserHead();
    GamePassInfo* store = GamePassInfo::instance();
    const uint32_t end = DataPool::instance()->getCopyCompetition().end_mapid();
    // Walks back two stages. Take A to E with the race ending at E. With a star on A alone, C
    // shows the portrait: C and B have none and A has one. With stars on A and B it moves to D. D,
    // next to the end, then keeps it while D, C or B has a star, and E never shows it.
    const STPassInfo s = store->getPassInfoWithId(static_cast<uint32_t>(_stage));
    const STPassInfo p = store->getPassInfoWithId(s.preId);
    const STPassInfo pp = store->getPassInfoWithId(p.preId);
    bool visible = false;
    if (uint32_t(_stage) == end) {
        visible = false;
    } else if (s.nextId == end) {
        visible = s.star > 0 || p.star > 0 || pp.star > 0;
    } else {
        visible = s.star == 0 && pp.star > 0 && p.star == 0;
    }
    _raceHead->setVisible(visible);
}

void CopySceneCell::updateCell(int32_t stage, int32_t bossUnit) {
    _stage = stage;
    GamePassInfo* store = GamePassInfo::instance();
    const STPassInfo record = store->getPassInfoWithId(static_cast<uint32_t>(stage));
    const uint32_t unlockLevel = store->getUnlockLevel(static_cast<uint32_t>(stage));
    const engine::Size size = getContentSize();
    if (record.isOpen) {
        if (unlockLevel != 0) {
            if (_starNode != nullptr) {
                _starNode->setVisible(false);
            }
            char text[32];
            std::snprintf(text, sizeof text, "%u级解锁", unlockLevel);
            _lockLabel->setString(text);
            _lockLabel->setVisible(true);
        } else {
            showStar(static_cast<int32_t>(record.star), record.starAniPending, 0.0f);
            _lockLabel->setVisible(false);
        }
        // While the unlock animation is pending the sword stays hidden here; the layer calls
        // showSword itself once the path to the stage has lit up.
        if (!record.unlockAniPending &&
            store->isLastOpenPassInChapter(static_cast<uint32_t>(_chapter), static_cast<uint32_t>(stage))) {
            showSword(0.0f);
        } else {
            if (_swordNode != nullptr) {
                _swordNode->setVisible(false);
            }
            if (_boxStage && !store->isLastOpenPassInChapter(static_cast<uint32_t>(_chapter),
                                                             static_cast<uint32_t>(stage))) {
                // Swaps the sprite's frame and nothing else: the content size and the hit image
                // stay those of the closed box.
                ui::showFrame(_picture, "levelbox_open.png");
            }
        }
    } else {
        _lockLabel->setVisible(false);
        if (_starNode != nullptr) {
            _starNode->setVisible(false);
        }
        if (_swordNode != nullptr) {
            _swordNode->setVisible(false);
        }
    }
    if (bossUnit != 0 && bossUnit != _bossUnit) {
        // Stored before the figure is built, so later updates with the same unit leave the figure
        // alone instead of building it again.
        _bossUnit = bossUnit;
        if (_bossNode != nullptr) {
            _bossNode->removeFromParentAndCleanup(true);
            _bossNode = nullptr;
        }
        const std::string art = tbx::unitdata(static_cast<uint32_t>(bossUnit)).artres();
        _bossNode = makeAnimation(art.c_str());
        if (_bossNode != nullptr) {
            addChild(_bossNode);
            _bossNode->setPosition(engine::Vec2(0.5f * size.width, 0.7f * size.height));
            _bossNode->setScale(0.8f);
        }
        if (_swordNode != nullptr) {
            // Lifts the sword clear of the boss figure: in a cell 100 high it goes from 90 to 140.
            _swordNode->setPosition(engine::Vec2(0.5f * size.width, 0.9f * size.height + 50.0f));
        }
    }
}

float CopySceneCell::showStar(int32_t stars, bool animated, float delay) {
    // Zero stars, as on an open stage not yet won, also end here: the star node stays as it is and
    // the caller's clock does not advance.
    if (stars < 1 || stars > 3 || _starNode == nullptr) {
        return delay;
    }
    char name[16];
    std::snprintf(name, sizeof name, animated ? "%dstar" : "%dstarcopy", stars);
    _starNode->runAnimate(name, delay);
    _starNode->setVisible(true);
    return delay + _starNode->getRunTimeByName(name);
}

float CopySceneCell::showSword(float delay) {
    if (_swordNode == nullptr) {
        return delay;
    }
    // Drops a show still waiting from an earlier call, so two sequences cannot work on the sword
    // at once. The new one hides it first, waits, then plays the sound and shows it together.
    _swordNode->stopAllActions();
    std::vector<engine::FiniteTimeAction*> list;
    list.push_back(engine::Hide::create());
    if (delay > 0.0f) {
        list.push_back(engine::DelayTime::create(delay));
    }
    list.push_back(CCSoundAction::create(kSwordSound, 0.0f));
    list.push_back(engine::Show::create());
    _swordNode->runAction(engine::Sequence::create(list));
    _swordNode->runAutoAnimate(delay);
    return delay;
}

engine::Vec2 CopySceneCell::getStarPosInScreen() const {
    if (_starNode == nullptr || _starNode->getParent() == nullptr) {
        return engine::Vec2(0, 0);
    }
    // The star's position is in its parent's space, so the parent converts it. The result depends
    // on the map's scroll at the time of the call.
    return _starNode->getParent()->convertToWorldSpace(_starNode->getPosition());
}
