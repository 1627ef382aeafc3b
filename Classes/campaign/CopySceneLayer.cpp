/*
 * Shows one chapter as a scrolling map built from its tile map: backgrounds, a building with a
 * stage cell per stage, and dotted path lines between stages. showCopyLayer reads the chapter's
 * state, rebuilds the tree and then either plays the opening of a new chapter or shows the stored
 * progress with its pending animations. These animations are chained by a time in seconds that
 * each step takes and returns, and input on the top layer is locked until that time. Stage numbers
 * serve as node tags and path names as keys, which is how the later steps find what loading has
 * placed. Drags, glides and jumps to a stage keep the content between kTopY and 0.
 */
#include "CopySceneLayer.h"

#include <cmath>
#include <cstdio>

#include "AnimateActionManager.h"
#include "AnimateNode.h"
#include "BattleTogether.h"
#include "CmdHandler.h"
#include "CopyMainFun.h"
#include "CopySceneCell.h"
#include "DataPool.h"
#include "GameActions.h"
#include "GamePassInfo.h"
#include "GuiManager.h"
#include "LogNumber.h"
#include "LuaHandleMsg.h"
#include "MapPass.h"
#include "Panel.h"
#include "ShowFrame.h"
#include "StarRewardLayer.h"
#include "TableCatalogue.h"
#include "TopUILayerBase.h"
#include "ZovGuiManager.h"
#include "copy.pb.h"
#include "engine/actions/ActionInstants.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/core/EngineLog.h"
#include "engine/core/NotificationCenter.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/files/FileUtils.h"
#include "engine/input/Touch.h"
#include "engine/sprites/Animation.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteBatchNode.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "engine/tilemap/TMXMapInfo.h"
#include "engine/tilemap/TMXObjectGroup.h"
#include "mapcopydata.pb.h"
#include "mapdata.pb.h"

namespace {

const char* const kDotTexture = "images/dian-a.pkm";
const unsigned kDotCapacity = 30;
const char* const kBuildingFile = "UI_buildingshow";
const int kBuildingChildTag = 1;
const int kBuildSound = 1017;
const uint32_t kLockedMode = 32;
const uint32_t kNormalMode = 2;
const int kStoryMapEvent = 61;     // "enterStoryMap"
const int kFirstUnlockEvent = 24;  // "mapFirstTimeUnLock"
// The first three are bits that can be combined: 3 means an unlock and a star animation, 7 adds
// the cleared chapter. kStateNew is compared as a whole value and not tested as a bit.
const int kStateUnlock = 1;
const int kStateStars = 2;
const int kStateCleared = 4;
const int kStateNew = 16;

// Stages 101 and 102 give "101-102". The line objects in the tile map must carry this very form,
// lower stage first, or the path is not found and stays as it is.
std::string lineName(int32_t a, int32_t b) {
    char name[32];
    std::snprintf(name, sizeof name, "%d-%d", a, b);
    return name;
}

// The sprite frame of a gid's "picture" property, or "" when it has none.
std::string pictureOf(const engine::TMXMapInfo* map, uint32_t gid) {
    // Copes with a null map and with a gid without properties. The value "hall" gives "hall.png".
    const engine::TMXDictionary* properties = map != nullptr ? map->getPropertiesForGID(gid) : nullptr;
    if (properties == nullptr || !properties->has("picture")) {
        return std::string();
    }
    return properties->getString("picture") + ".png";
}

// The chapter's tile map through the resource files; a name that is absolute
// or climbs, or a missing file, gives no map.
engine::TMXMapInfo* openMap(const std::string& tmx) {
    const std::string file = "tmx/" + tmx;
    // Emptiness is tested on the bare name, since the joined path always holds at least "tmx/".
    if (tmx.empty() || !engine::FileUtils::isSafeRelativeName(file)) {
        engine::EngineLog::log("chapter map \"%s\" refused", file.c_str());
        return nullptr;
    }
    return engine::TMXMapInfo::create(file);
}

// May return null, so callers test it. It is asked anew inside the delayed callbacks, because
// another layer can be on top by then.
TopUILayerBase* topLayer() {
    return GuiManager::instance()->getTopUILayer();
}

}  // namespace

CopySceneLayer* CopySceneLayer::create() {
    auto* layer = new CopySceneLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool CopySceneLayer::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    // The callback captures this; the destructor removes it, so the layer goes on listening while
    // it is off the stage.
    engine::NotificationCenter::getInstance()->addObserver(this, "on_CopyCompetition",
                                                           [this](engine::Ref*) { showCopyCompetition(); });
    setTouchEnabled(true);
    return true;
}

CopySceneLayer::~CopySceneLayer() {
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
}

void CopySceneLayer::showCopyLayer(int32_t chapter, bool /*unused*/) {
    // Set before anything else, as the update methods below take the chapter from this field and
    // not from an argument.
    _chapter = chapter;
    GamePassInfo* store = GamePassInfo::instance();
    store->setLastSelectChapter(static_cast<uint32_t>(chapter));
    const int32_t state = store->getChapterState(chapter);
    // A new chapter is built with cells and dots hidden, because updateNewChapter brings them in
    // one after another. Otherwise everything is visible from the start.
    loadCopyInfo(chapter, state == kStateNew);
    if (state == kStateNew) {
        updateNewChapter();
        store->setChapterPlay(chapter);
    } else {
        updateCopyLayer(state);
        // The event hands the scripts 1 when the state holds a star animation: it reads the state.
        LuaHandleMsg::executeLuaScript(kStoryMapEvent, chapter, state);
    }
    // While the chapter is not fully passed, sends one request for each of its stages marked for
    // the shared battle. Nothing here waits for an answer.
    if (!store->chapterAllPassWithId(static_cast<uint32_t>(chapter))) {
        for (int32_t stage : store->getallPassWithChapter(chapter)) {
            if (tbx::mapdata(static_cast<uint32_t>(stage)).battletogether() != 0) {
                copy::ReqCopyCompetition request;
                request.set_mapid(static_cast<uint32_t>(stage));
                CmdHandler::instance()->send_protomsg(request);
            }
        }
    }
}

// The background pieces, each on the z-order below the one before (down to 1).
void CopySceneLayer::placeBackgrounds(const engine::TMXMapInfo& map, const engine::TMXObjectGroup& group,
                                      bool debugLines) {
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    // Earlier pieces lie over later ones. An object without a usable frame is skipped before the
    // order is lowered, so it leaves no gap. Once 1 is reached, the remaining pieces share it.
    int z = kFirstBackgroundZ;
    for (const engine::TMXDictionary& object : group.getObjects()) {
        const std::string picture = pictureOf(&map, object.getUnsigned("gid"));
        engine::SpriteFrame* frame = picture.empty() ? nullptr : frames->spriteFrameByName(picture);
        if (frame == nullptr) {
            continue;
        }
        engine::Sprite* piece = engine::Sprite::createWithSpriteFrame(frame);
        const float x = object.getFloat("x");
        // Snaps the pieces to two rows: any y above 0 becomes 749, the rest 0, so the exact height
        // in the map file does not matter.
        const float y = object.getFloat("y") > 0.0f ? 749.0f : 0.0f;
        piece->setAnchorPoint(engine::Vec2(0, 0));
        piece->setPosition(engine::Vec2(x, y));
        if (piece->getTexture() != nullptr) {
            piece->getTexture()->setAntiAliasTexParameters();
        }
        _contentLayer->addChild(piece, z);
        z = z > 1 ? z - 1 : 1;
        if (debugLines) {
            engine::EngineLog::debug("Bkg x:%s y:%s", Zov::FixedText(x).c_str(), Zov::FixedText(y).c_str());
        }
    }
}

// One building per stage, its stage cell inside; a building layout without
// its holder ends the stages.
void CopySceneLayer::placeStages(const engine::TMXMapInfo& map, const engine::TMXObjectGroup& group,
                                 int32_t chapter, bool hidden) {
    for (const engine::TMXDictionary& object : group.getObjects()) {
        const int32_t stage = object.getInt("name");
        const float x = object.getFloat("x");
        const float y = object.getFloat("y");
        // Stored before the cell is made, so scrollToPassMid can aim at a stage whose cell failed.
        // emplace keeps the first position if a stage number comes up again.
        _stagePositions.emplace(static_cast<uint32_t>(stage), engine::Vec2(x, y));
        CopySceneCell* cell =
            CopySceneCell::createSceneCell(chapter, stage, pictureOf(&map, object.getUnsigned("gid")));
        if (cell == nullptr) {
            continue;
        }
        AnimateNode* building = AnimateActionManager::instance()->createAnimateNode(kBuildingFile);
        engine::Node* holder = building != nullptr ? building->getChildByTag(kBuildingChildTag) : nullptr;
        if (holder == nullptr) {
            break;
        }
        building->setAnimateAutoRemove(false);
        // The stage number tags the building here and the cell inside the holder below;
        // getCopySceneCell depends on both.
        _buildingsLayer->addChild(building, 0, stage);
        const engine::Size size = cell->getContentSize();
        cell->setTag(stage);
        // The building stands on the middle of the picture and the cell is moved back by half its
        // size. A cell of 120 by 80 at map point (300, 400) puts the building at (360, 440) and
        // the cell at (-60, -40), so its corner is at (300, 400) again if the holder sits at the
        // building's origin.
        cell->setPosition(engine::Vec2(-size.width / 2, -size.height / 2));
        cell->setVisible(!hidden);
        holder->addChild(cell);
        building->setPosition(engine::Vec2(x + size.width / 2, y + size.height / 2));
    }
}

// The dim dots of the path lines, each tagged by its place.
void CopySceneLayer::placePathDots(const engine::TMXObjectGroup& group, bool hidden, bool debugLines) {
    // Both frame names are kept for later: the dim one dresses the dots now, and showPathLine and
    // openNewPass need the lit one.
    _dimDotFrame = group.getProperties().getString("line_an");
    _litDotFrame = group.getProperties().getString("line_liang");
    for (const engine::TMXDictionary& object : group.getObjects()) {
        const std::string name = object.getString("name");
        const float x = object.getFloat("x");
        const float y = object.getFloat("y");
        if (debugLines) {
            engine::EngineLog::debug("name:%s %s %s", name.c_str(), Zov::FixedText(x).c_str(),
                                     Zov::FixedText(y).c_str());
        }
        std::vector<uint32_t> tags;
        for (const engine::TMXDictionary::Point& point : object.getPolylinePoints()) {
            // Polyline points are relative to their object and count y downwards, hence the minus:
            // object (100, 200) with point (10, 30) gives (110, 170).
            const engine::Vec2 at(x + point.x, y - point.y);
            // The tag packs the place as whole x plus 1000 times whole y: (110, 170) becomes
            // 170110. Places stay distinct while x is below 1000. The sum is done in double
            // because float loses whole numbers above 16777216, and a value outside the unsigned
            // range becomes 0 instead of an undefined cast.
            const double tagValue = std::trunc(double(at.x)) + std::trunc(double(at.y)) * 1000.0;
            const uint32_t tag = tagValue > 0.0 && tagValue < 4294967295.0 ? uint32_t(tagValue) : 0u;
            engine::Sprite* dot = engine::Sprite::create();
            ui::showFrame(dot, _dimDotFrame);
            dot->setPosition(at);
            dot->setVisible(!hidden);
            if (_dotsBatch != nullptr) {
                _dotsBatch->addChild(dot, 0, static_cast<int>(tag));
            }
            // The order of the points is kept, since the timed effects run along the line in this
            // order.
            tags.push_back(tag);
            if (debugLines) {
                engine::EngineLog::debug("%s %s", Zov::FixedText(point.x).c_str(),
                                         Zov::FixedText(point.y).c_str());
            }
        }
        _pathLines.emplace(name, std::move(tags));
    }
}

void CopySceneLayer::loadCopyInfo(int32_t chapter, bool hidden) {
    // The map and the forty layouts of the stages are read in one go: the
    // change watch is asked once for them all.
    const engine::FileUtils::ReadBatch reads;
    // Removes the previous chapter's nodes and stops their actions. The three container pointers
    // are stale from here until they are set again just below, so nothing may use them in between.
    removeAllChildrenWithCleanup(true);
    _contentLayer = engine::Layer::create();
    addChild(_contentLayer);
    _buildingsLayer = engine::Layer::create();
    _contentLayer->addChild(_buildingsLayer, kBuildingsZ);
    _dotsBatch = engine::SpriteBatchNode::create(kDotTexture, kDotCapacity);
    if (_dotsBatch == nullptr) {
        // Without the batch a plain node holds the dots. The rest of the code finds them by tag,
        // which works the same on either.
        _dotsBatch = engine::Node::create();
    }
    _contentLayer->addChild(_dotsBatch, kDotsZ);

    // The pieces' and dots' places are debug detail: not even formatted unless asked for.
    const bool debugLines = engine::EngineLog::isDebugEnabled();
    // If the map cannot be opened, the three groups are skipped and the layer stays empty but
    // usable, with its containers in place.
    const engine::TMXMapInfo* map = openMap(tbx::mapcopydata(static_cast<uint32_t>(chapter)).tmx());
    if (const engine::TMXObjectGroup* group = map != nullptr ? map->getObjectGroup("map") : nullptr) {
        placeBackgrounds(*map, *group, debugLines);
    }

    if (const engine::TMXObjectGroup* group = map != nullptr ? map->getObjectGroup("level") : nullptr) {
        placeStages(*map, *group, chapter, hidden);
    }

    if (const engine::TMXObjectGroup* group = map != nullptr ? map->getObjectGroup("line") : nullptr) {
        placePathDots(*group, hidden, debugLines);
    }

    // Starts at the lower scroll limit, where the upper end of the map is in view; the update step
    // that follows moves it on.
    _contentLayer->setPosition(engine::Vec2(0, kTopY));
    _clipSize = engine::Size(kMapWidth, kViewHeight);
    // From now on visit cuts the drawing to this size, so the parts of the map scrolled out of
    // view do not cover the rest of the screen.
    _clipOn = true;
    setContentSize(_clipSize);
}

CopySceneCell* CopySceneLayer::getCopySceneCell(int32_t stage) const {
    // Follows the tags set in placeStages: building by stage, holder, then cell by stage. A
    // missing link gives null, which callers take as a stage without a cell.
    engine::Node* building = _buildingsLayer != nullptr ? _buildingsLayer->getChildByTag(stage) : nullptr;
    engine::Node* holder = building != nullptr ? building->getChildByTag(kBuildingChildTag) : nullptr;
    return holder != nullptr ? dynamic_cast<CopySceneCell*>(holder->getChildByTag(stage)) : nullptr;
}

// Both callers make sure that there is a content layer. Out-of-range values land exactly on a
// limit, which the glide relies on to notice that it has arrived.
void CopySceneLayer::setContentY(float y) {
    if (y > 0.0f) {
        y = 0.0f;
    }
    if (y < kTopY) {
        y = kTopY;
    }
    _contentLayer->setPosition(engine::Vec2(_contentLayer->getPosition().x, y));
}

bool CopySceneLayer::ccTouchBegan(engine::Touch* touch) {
    _lastTouch = touch->getLocation();
    // Also stops a glide that is still running: with speed 0 its next tick moves nothing, falls
    // under the limit and unschedules itself.
    _velocity = 0.0f;
    return true;
}

void CopySceneLayer::ccTouchMoved(engine::Touch* touch) {
    _moved = true;
    const engine::Vec2 at = touch->getLocation();
    const float dy = at.y - _lastTouch.y;
    if (_contentLayer != nullptr) {
        setContentY(_contentLayer->getPosition().y + dy);
    }
    // Keeps the last step of the drag alone; the glide then uses it as its speed per tick, so a
    // finger that slows down before lifting gives a short glide.
    _velocity = dy;
    _lastTouch = at;
}

void CopySceneLayer::ccTouchEnded(engine::Touch* /*touch*/) {
    // A plain tap never sets _moved, so it starts no glide.
    if (_moved) {
        schedule(&CopySceneLayer::deaccelerateScrolling);
    }
    _moved = false;
}

void CopySceneLayer::deaccelerateScrolling(float /*dt*/) {
    if (_contentLayer == nullptr) {
        unschedule(&CopySceneLayer::deaccelerateScrolling);
        return;
    }
    setContentY(_contentLayer->getPosition().y + _velocity);
    const float y = _contentLayer->getPosition().y;
    // Loses five percent per tick and ends at a speed of 1 or less, or at a limit. Starting at 20,
    // it runs about 59 ticks and covers roughly 380 units if no limit comes first.
    _velocity *= 0.95f;
    if (std::fabs(_velocity) <= 1.0f || y >= 0.0f || y <= kTopY) {
        unschedule(&CopySceneLayer::deaccelerateScrolling);
    }
}

void CopySceneLayer::visit() {
    // A hidden layer, or one with no chapter loaded yet, goes through the plain visit without
    // touching the scissor.
    if (!_clipOn || !isVisible()) {
        engine::Layer::visit();
        return;
    }
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    if (view == nullptr) {
        engine::Layer::visit();
        return;
    }
    // The state in force is saved because a parent may already be clipping. Afterwards its
    // rectangle is put back, or the test is turned off if it was off before; otherwise later nodes
    // would be drawn with this layer's clip.
    const bool wasOn = view->isScissorEnabled();
    const engine::Rect before = view->getScissorRect();
    const engine::Vec2 at = convertToWorldSpace(engine::Vec2(0, 0));
    const float scale = getScale();
    view->enableScissorTest();
    view->setScissorInPoints(at.x * scale, at.y * scale, _clipSize.width * scale, _clipSize.height * scale);
    engine::Layer::visit();
    if (wasOn) {
        view->setScissorInPoints(before.origin.x, before.origin.y, before.size.width, before.size.height);
    } else {
        view->disableScissorTest();
    }
}

void CopySceneLayer::scrollToPassMid(int32_t a, int32_t b) {
    if (_contentLayer == nullptr) {
        return;
    }
    const auto findA = _stagePositions.find(static_cast<uint32_t>(a));
    // An unknown stage counts as (0, 0), which leads to the bottom of the map. If b is 0 or
    // unknown, the view centres on a alone.
    const engine::Vec2 pa = findA != _stagePositions.end() ? findA->second : engine::Vec2(0, 0);
    engine::Vec2 pb = pa;
    if (b != 0) {
        const auto findB = _stagePositions.find(static_cast<uint32_t>(b));
        if (findB != _stagePositions.end()) {
            pb = findB->second;
        }
    }
    // Brings the middle of the two stages to the middle of the view: at y 600 and 800 the content
    // goes to half the view height minus 700. The limits are applied afterwards, so stages near an
    // end are not centred.
    float y = kViewHeight * 0.5f - (pa.y + pb.y) * 0.5f;
    if (y >= 0.0f) {
        y = 0.0f;
    }
    if (y < kTopY) {
        y = kTopY;
    }
    _contentLayer->setPosition(engine::Vec2(_contentLayer->getPosition().x, y));
}

void CopySceneLayer::showPathLine(int32_t a, int32_t b) {
    // Lights the path at once, without a timeline; a pair without a line in the map is ignored.
    const auto line = _pathLines.find(lineName(a, b));
    if (line == _pathLines.end() || _dotsBatch == nullptr) {
        return;
    }
    for (uint32_t tag : line->second) {
        if (auto* dot = dynamic_cast<engine::Sprite*>(_dotsBatch->getChildByTag(static_cast<int>(tag)))) {
            ui::showFrame(dot, _litDotFrame);
        }
    }
}

void CopySceneLayer::updateNormalState() {
    GamePassInfo* store = GamePassInfo::instance();
    const std::vector<int32_t> open = store->getPassWithChapter(_chapter, true);
    const int32_t fresh = store->getNewOpenPass(_chapter);
    for (size_t i = 1; i < open.size(); ++i) {
        // The path into the newly opened stage is left dim for openNewPass to light. With 101, 102
        // and 103 open and 103 new, "101-102" is lit here and "102-103" is not.
        if (open[i] != fresh) {
            showPathLine(open[i - 1], open[i]);
        }
    }
    // Looks at the new stage first, then at the last open one; 0 stands for none.
    const int32_t focus = fresh != 0 ? fresh : open.empty() ? 0 : open.back();
    for (int32_t stage : store->getallPassWithChapter(_chapter)) {
        int32_t boss = 0;
        if (!store->isBossPassInfo(stage, boss)) {
            // The out value is reset when the stage has no boss, so that updateCell gets the 0
            // that means no change of figure.
            boss = 0;
        }
        if (CopySceneCell* cell = getCopySceneCell(stage)) {
            cell->setChapter(_chapter);
            cell->updateCell(stage, boss);
        }
    }
    scrollToPassMid(focus, 0);
}

void CopySceneLayer::updateCopyLayer(int32_t state) {
    // Sets the resting picture first; the pending animations then play on top of it. With state 0
    // nothing is pending and this is the whole job.
    updateNormalState();
    if (state == 0) {
        return;
    }
    GamePassInfo* store = GamePassInfo::instance();
    // The clock of the chain. If the stars end at 1.2, their flight at 2.0 and five path dots take
    // 0.5, then the sword appears and input is released at 2.5.
    float t = 0.0f;
    bool placed = false;
    bool animated = (state & kStateUnlock) != 0;
    if ((state & kStateUnlock) != 0) {
        const int32_t fresh = store->getNewOpenPass(_chapter);
        if (getCopySceneCell(fresh) != nullptr) {
            // Frames the new stage together with the one before it. The star step then keeps this
            // view, since its own scroll would move the new path away from the centre.
            scrollToPassMid(fresh, static_cast<int32_t>(store->getPassInfoWithId(uint32_t(fresh)).preId));
            placed = true;
        }
    }
    if ((state & kStateStars) != 0) {
        const int32_t up = store->getStarUpPass(_chapter);
        if (!placed) {
            scrollToPassMid(up, 0);
        }
        if (CopySceneCell* cell = getCopySceneCell(up)) {
            animated = true;
            const STPassInfo record = store->getPassInfoWithId(static_cast<uint32_t>(up));
            t = cell->showStar(static_cast<int32_t>(record.star), true, 0.0f);
            CopyMainFun* screen = ZovGuiManager::getPanel<CopyMainFun>();
            if (StarRewardLayer* widget = screen != nullptr ? screen->getStarWidget() : nullptr) {
                widget->updateLayer(_chapter);
                // The flight starts from the star's place on screen, which is right only because
                // the scrolling is already done. Without the screen or its star widget, the clock
                // stays at the end of the star timeline.
                t = widget->showStarFly(static_cast<int32_t>(record.addStar), cell->getStarPosInScreen(), t);
            }
            store->setPassStarPlayed(static_cast<uint32_t>(up));
        }
    }
    if ((state & kStateUnlock) != 0) {
        const int32_t fresh = store->getNewOpenPass(_chapter);
        if (CopySceneCell* cell = getCopySceneCell(fresh)) {
            // Passing t in makes the path wait for the stars; the sword then waits for the path.
            t = openNewPass(static_cast<int32_t>(store->getPassInfoWithId(uint32_t(fresh)).preId), fresh, t);
            cell->showSword(t);
        }
    }
    if (animated) {
        lockEvents(t);
    }
    if ((state & kStateCleared) != 0) {
        // Runs after the animations, or with delay 0 if there were none, so the closing panel does
        // not cover them.
        scheduleOnce(
            "chapterCleared", [this](float) { showNextMapLayer(); }, t);
    }
}

void CopySceneLayer::lockEvents(float t) {
    if (TopUILayerBase* top = topLayer()) {
        top->setEventLockMode(kLockedMode);
    }
    scheduleOnce(
        "unLockCopyEvent",
        [](float) {
            if (TopUILayerBase* top = topLayer()) {
                top->setEventLockMode(kNormalMode);
            }
        },
        t);
}

float CopySceneLayer::openNewPass(int32_t a, int32_t b, float t) {
    const auto line = _pathLines.find(lineName(a, b));
    if (line != _pathLines.end() && _dotsBatch != nullptr) {
        engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
        engine::SpriteFrame* dim = frames->findSpriteFrame(_dimDotFrame);
        engine::SpriteFrame* lit = frames->findSpriteFrame(_litDotFrame);
        for (uint32_t tag : line->second) {
            engine::Node* dot = _dotsBatch->getChildByTag(static_cast<int>(tag));
            if (dot == nullptr) {
                // A dot that is not in the tree takes no time, as the clock advances for found
                // dots alone.
                continue;
            }
            std::vector<engine::SpriteFrame*> steps;
            if (dim != nullptr) {
                steps.push_back(dim);
            }
            if (lit != nullptr) {
                steps.push_back(lit);
            } else {
                ui::showFrame(nullptr, _litDotFrame);
            }
            engine::Animation* animation = engine::Animation::createWithSpriteFrames(steps, 0.1f);
            engine::Animate* play = animation != nullptr ? engine::Animate::create(animation) : nullptr;
            if (play != nullptr) {
                // Each dot starts 0.1 after the one before and holds the dim frame for 0.1 before
                // the lit one. With t at 2.0 and three dots the starts are 2.0, 2.1 and 2.2; the
                // returned 2.3 is when the last dot turns lit.
                dot->runAction(engine::Sequence::create({engine::DelayTime::create(t), play}));
            }
            t += 0.1f;
        }
    }
    // Called even when there is no line between the two stages, so the unlock is reported in
    // either case.
    GamePassInfo::instance()->setPassUnlickPlayed(static_cast<uint32_t>(b));
    return t;
}

float CopySceneLayer::showUnOpenLine(int32_t a, int32_t b, float t) {
    const auto line = _pathLines.find(lineName(a, b));
    if (line == _pathLines.end() || _dotsBatch == nullptr) {
        return t;
    }
    const size_t count = line->second.size();
    const float end = t + 0.05f * float(count);
    for (size_t j = 0; j < count; ++j) {
        if (engine::Node* dot = _dotsBatch->getChildByTag(static_cast<int>(line->second[j]))) {
            // The dots appear from the last to the first. With t at 1.0 and four dots the end is
            // 1.2, and the delays are 1.2, 1.15, 1.1 and 1.05. This fits updateNewChapter, which
            // goes from the last stage back to the first.
            dot->runAction(engine::Sequence::create(
                {engine::DelayTime::create(end - 0.05f * float(j)), engine::Show::create()}));
        }
    }
    return end;
}

void CopySceneLayer::updateNewChapter() {
    GamePassInfo* store = GamePassInfo::instance();
    const std::vector<int32_t> stages = store->getallPassWithChapter(_chapter);
    for (int32_t stage : stages) {
        int32_t boss = 0;
        if (!store->isBossPassInfo(stage, boss)) {
            boss = 0;
        }
        if (CopySceneCell* cell = getCopySceneCell(stage)) {
            // The cells were loaded hidden. They are made visible and given their marks first; the
            // timed sequence further down hides them again until their turn.
            cell->setVisible(true);
            cell->setChapter(_chapter);
            cell->updateCell(stage, boss);
        }
    }
    float t = 0.0f;
    // Counts down with the decrement inside the test, so the unsigned index cannot wrap and an
    // empty chapter skips the loop.
    for (size_t i = stages.size(); i-- > 0;) {
        const int32_t stage = stages[i];
        const int32_t prev = i > 0 ? stages[i - 1] : 0;
        auto* building = dynamic_cast<AnimateNode*>(
            _buildingsLayer != nullptr ? _buildingsLayer->getChildByTag(stage) : nullptr);
        float buildTime = 0.0f;
        if (building != nullptr) {
            building->runAnimate("buildin", t);
            buildTime = building->getRunTimeByName("buildin");
        }
        if (CopySceneCell* cell = getCopySceneCell(stage)) {
            // The cell stays hidden until its building starts to rise at t, and the sound falls on
            // that same moment.
            cell->runAction(
                engine::Sequence::create({engine::Hide::create(), engine::DelayTime::create(t),
                                          CCSoundAction::create(kBuildSound, 0.0f), engine::Show::create()}));
        }
        // The next building waits for this one and for the dots leading to it: a "buildin" of 0.5
        // and four dots put it 0.7 later. For the first stage prev is 0, and the time passes
        // through unchanged if the map has no such line.
        t = showUnOpenLine(prev, stage, t + buildTime);
    }
    if (!stages.empty()) {
        if (CopySceneCell* first = getCopySceneCell(stages.front())) {
            // Replaces any sword that updateCell has already started, since showSword stops
            // earlier actions, so it appears when the whole chapter stands.
            first->showSword(t);
        }
    }
    // The total time becomes the length of the scroll, so the view travels down the map while the
    // buildings come up from last to first.
    scrollTopDown(t);
}

void CopySceneLayer::scrollTopDown(float t) {
    if (TopUILayerBase* top = topLayer()) {
        top->setEventLockMode(kLockedMode);
    }
    _contentLayer->setPosition(engine::Vec2(0, kTopY));
    _contentLayer->runAction(engine::MoveTo::create(t, engine::Vec2(0, 0)));
    // Copied for the callback, so the script gets the chapter this scroll began with, even if the
    // layer shows another one by then.
    const int32_t chapter = _chapter;
    scheduleOnce(
        "scrollTopDown",
        [chapter](float) {
            if (TopUILayerBase* top = topLayer()) {
                top->setEventLockMode(kNormalMode);
            }
            LuaHandleMsg::executeLuaScript(kFirstUnlockEvent, chapter);
        },
        t);
}

void CopySceneLayer::showNextMapLayer() {
    GamePassInfo* store = GamePassInfo::instance();
    DataPool* pool = DataPool::instance();
    bool raced = false;
    for (int32_t stage : store->getallPassWithChapter(_chapter)) {
        // The flag is read again for every stage and cleared at the first match, so at most one
        // race panel opens. If that panel cannot be made, raced stays false and the ordinary panel
        // follows.
        if (pool->getShowCompetitor() && uint32_t(stage) == pool->getCopyCompetitor().mapid()) {
            if (auto* race = ZovGuiManager::createPanelOnly<BattleTogether>()) {
                race->show(topLayer(), true, engine::Vec2(0, 0), nullptr);
                race->updateOverLayer(_chapter);
                raced = true;
            }
            pool->setShowCompetitor(false);
        }
    }
    if (raced) {
        return;
    }
    auto* cleared = ZovGuiManager::createPanelOnly<MapPass>();
    if (cleared == nullptr) {
        return;
    }
    // Makes the position mean the panel's centre. With a visible area of 640 by 960 at origin (0,
    // 0) it is placed at (320, 480).
    cleared->ignoreAnchorPointForPosition(false);
    cleared->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    cleared->setPosition(engine::Vec2(origin.x + visible.width / 2, origin.y + visible.height / 2));
    if (TopUILayerBase* top = topLayer()) {
        top->addChild(cleared);
    }
    cleared->updateLayer(static_cast<uint32_t>(_chapter));
}

void CopySceneLayer::showCopyCompetition() {
    DataPool* pool = DataPool::instance();
    // The notification alone is not enough: the pool must have a race waiting to be shown.
    // Clearing the flag at the end keeps a repeated notification from opening a second panel.
    if (!pool->getShowCompetition()) {
        return;
    }
    if (auto* race = ZovGuiManager::createPanelOnly<BattleTogether>()) {
        race->show(topLayer(), true, engine::Vec2(0, 0), nullptr);
        race->updateLayer(_chapter);
    }
    pool->setShowCompetition(false);
}
