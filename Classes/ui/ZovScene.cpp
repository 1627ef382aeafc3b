/*
 * Routes touches among the scene's children and dialogs, and tracks the panels the scene holds so
 * that the registry can release them. A touch's begin walks a fixed chain of takers and stores the
 * winner as a retained target. Its moves and end go to that target, once the scripts have agreed
 * if a guide's mask is held. The addChild and removeChild overrides keep the set of panel names
 * that onExit hands to the registry. create() must run init() before onCreate(), which fills the
 * scene with its layers.
 */
#include "ZovScene.h"

#include <vector>

#include "CCBoxSizer.h"
#include "GuiManager.h"
#include "Panel.h"
#include "TopUILayerBase.h"
#include "UiServices.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/nodes/LayerColor.h"
#include "engine/sprites/Sprite.h"

namespace {

// The scripts' touch events.
constexpr int kMaskInside = 25;
constexpr int kMaskBegin = 29;
constexpr int kMaskMove = 30;
constexpr int kMaskEnd = 31;
// Event-lock bit of a dialog that takes every touch.
constexpr uint32_t kLockAllTouches = 32;

// Looked up afresh on each call, so services given to the registry later take effect at once.
ui::UiServices* services() {
    ui::UiServices* given = GuiManager::instance()->getServices();
    return given != nullptr ? given : ui::UiServices::defaults();
}

// Returns the scripts' answer, where nonzero lets the touch through. A touch at (10.9, 25.2) is
// reported as (10, 25).
int maskEvent(int event, engine::Touch* touch) {
    // The scripts take the world location in whole units, truncated.
    const engine::Vec2 location = touch->getLocation();
    return services()->maskEvent(event, static_cast<int>(location.x), static_cast<int>(location.y));
}

}  // namespace

ZovScene* ZovScene::create(const std::string& name) {
    ZovScene* scene = new ZovScene();
    if (!scene->init()) {
        // Plain delete is right here: the scene has not been autoreleased yet, so nothing else
        // will release it.
        delete scene;
        return nullptr;
    }
    scene->_sceneName = name;
    // Runs after the name is set, so an override of onCreate() can read getSceneName().
    scene->onCreate();
    scene->autorelease();
    return scene;
}

// Balances the retains made by take() and setMaskTarget() for a touch that was still held.
ZovScene::~ZovScene() {
    if (_touchTarget != nullptr) {
        _touchTarget->release();
    }
    if (_maskTarget != nullptr) {
        _maskTarget->release();
    }
}

// Moving the scene to the visible origin lets its children be laid out from (0, 0) to the visible
// size.
bool ZovScene::init() {
    if (!engine::Scene::init()) {
        return false;
    }
    setPosition(engine::Director::getInstance()->getVisibleOrigin());
    return true;
}

// The z-orders set the stacking: background -10, cover 50, pop-ups 100, guides 1000 and 10086, so
// a guide draws above the pop-ups. A guide's tag doubles as its z-order, and changing one constant
// therefore moves the layer too. A layer that cannot be created is skipped, so lookups by tag must
// expect null.
void ZovScene::onCreate() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::LayerColor* cover =
        engine::LayerColor::create(engine::Color4B(128, 128, 128, 128), visible.width, visible.height);
    if (cover != nullptr) {
        cover->setVisible(false);
        addChild(cover, 50, TAG_COVER);
    }
    CCBoxSizer* sizer = CCBoxSizer::create(2, 16, engine::Size(0, 0), visible);
    if (sizer != nullptr) {
        addChild(sizer, 100, TAG_POPUP_SIZER);
    }
    if (engine::Layer* guide = services()->createGuideLayer()) {
        addChild(guide, TAG_GUIDE, TAG_GUIDE);
    }
    if (engine::Layer* upper = services()->createGuideLayer()) {
        addChild(upper, TAG_GUIDE_UPPER, TAG_GUIDE_UPPER);
    }
}

// The panel becomes a child of the sizer, not of the scene, so this path does not enter its name
// in _panelNames.
void ZovScene::addPopup(Panel* panel) {
    if (engine::Node* sizer = getChildByTag(TAG_POPUP_SIZER)) {
        sizer->addChild(panel);
    }
}

// Empties the sizer but keeps it, ready for the next addPopup().
void ZovScene::removePopup() {
    if (engine::Node* sizer = getChildByTag(TAG_POPUP_SIZER)) {
        sizer->removeAllChildrenWithCleanup(true);
    }
}

void ZovScene::setBackground(const std::string& file) {
    // The old picture goes before the new one is loaded, so a failed load leaves the scene with no
    // background.
    if (engine::Node* old = getChildByTag(TAG_BACKGROUND)) {
        removeChild(old, true);
    }
    engine::Sprite* sprite = engine::Sprite::create(file);
    if (sprite == nullptr) {
        return;
    }
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    sprite->setPosition(engine::Vec2(visible.width * 0.5f, visible.height * 0.5f));
    addChild(sprite, -10, TAG_BACKGROUND);
}

engine::Node* ZovScene::getGuideLayer(bool upper) {
    return getChildByTag(upper ? TAG_GUIDE_UPPER : TAG_GUIDE);
}

// Recording the same name twice is harmless because the names form a set. The kind check spares
// ordinary nodes the dynamic_cast.
void ZovScene::recordPanel(engine::Node* child) {
    if (child != nullptr && child->getNodeKind() == engine::Node::KIND_PANEL) {
        if (Panel* panel = dynamic_cast<Panel*>(child)) {
            _panelNames.insert(panel->getPanelName());
        }
    }
}

void ZovScene::addChild(engine::Node* child) {
    engine::Scene::addChild(child);
    recordPanel(child);
}

void ZovScene::addChild(engine::Node* child, int zOrder) {
    engine::Scene::addChild(child, zOrder);
    recordPanel(child);
}

void ZovScene::addChild(engine::Node* child, int zOrder, int tag) {
    engine::Scene::addChild(child, zOrder, tag);
    recordPanel(child);
}

void ZovScene::removeChild(engine::Node* child, bool cleanup) {
    // Read the name first: the removal may free the panel.
    Panel* panel = child != nullptr && child->getNodeKind() == engine::Node::KIND_PANEL
                       ? dynamic_cast<Panel*>(child)
                       : nullptr;
    const std::string name = panel != nullptr ? panel->getPanelName() : std::string();
    engine::Scene::removeChild(child, cleanup);
    // The panel may be gone by now, so the pointer is only compared with null and the saved copy
    // of the name is used.
    if (panel != nullptr) {
        _panelNames.erase(name);
    }
}

void ZovScene::onEnter() {
    engine::Scene::onEnter();
    engine::TouchDispatcher::getInstance()->addTargetedDelegate(this, TOUCH_PRIORITY, true);
}

// Touches are cut off first, so none arrives while the scene and its panels are being taken down.
// Both singletons are checked for existence, because an exit during shutdown must not create them
// again.
void ZovScene::onExit() {
    if (engine::TouchDispatcher* dispatcher = engine::TouchDispatcher::getInstanceIfExists()) {
        dispatcher->removeDelegate(this);
    }
    engine::Scene::onExit();
    // Releasing may remove a panel from this scene, which edits the set.
    const std::vector<std::string> names(_panelNames.begin(), _panelNames.end());
    if (GuiManager::exists()) {
        for (const std::string& name : names) {
            GuiManager::instance()->releasePanel(name);
        }
    }
}

// The new node is retained before the old one is released. In the other order, taking the node
// already held could free it in between. Null just lets go of the current target.
void ZovScene::take(engine::Node* node) {
    if (node != nullptr) {
        node->retain();
    }
    if (_touchTarget != nullptr) {
        _touchTarget->release();
    }
    _touchTarget = node;
}

// Retains first, as take() does: a guide still held after a refused end may be passed in again by
// the next touch.
void ZovScene::setMaskTarget(engine::Node* node) {
    if (node != nullptr) {
        node->retain();
    }
    if (_maskTarget != nullptr) {
        _maskTarget->release();
    }
    _maskTarget = node;
}

Panel* ZovScene::openDialog(const char* name) {
    Panel* panel = GuiManager::instance()->getPanel(name);
    return panel != nullptr && panel->getTypeName() == name ? panel : nullptr;
}

// Tries the takers in order: loading layer, quit dialog, the two other dialogs, masking guide,
// then the scene's own children. Returning true claims the touch, so its moves and end come back
// to this scene.
bool ZovScene::ccTouchBegan(engine::Touch* touch) {
    if (!isVisible()) {
        return false;
    }
    GuiManager* registry = GuiManager::instance();
    if (engine::Node* loading = registry->getLoadingLayer()) {
        if (engine::Node* child = loading->getTouchedChild(touch)) {
            take(child);
            return true;
        }
    }
    if (Panel* quit = openDialog("QuitGameLayer")) {
        if (engine::Node* child = quit->getTouchedChild(touch)) {
            take(child);
            return true;
        }
        // The touch hit none of the dialog's children. With the lock bit set (mode 33 = 32 + 1 has
        // it, mode 31 does not) the dialog itself becomes the target, and nothing beneath it sees
        // the touch.
        if ((quit->getEventLockMode() & kLockAllTouches) != 0) {
            quit->ccTouchBegan(touch);
            take(quit);
            return true;
        }
    }
    // These dialogs claim only touches that hit one of their children; a miss falls through to the
    // next taker.
    for (const char* name : {"LoginRewardPanel", "RoleLevelUp"}) {
        if (Panel* dialog = openDialog(name)) {
            if (engine::Node* child = dialog->getTouchedChild(touch)) {
                take(child);
                return true;
            }
        }
    }
    if (engine::Node* guide = getMaskModeNode()) {
        // The scripts are told, but their answer is ignored: the touch is claimed and neither
        // target changes.
        if (guide->isTouchInside(touch)) {
            maskEvent(kMaskInside, touch);
            return true;
        }
        if (maskEvent(kMaskBegin, touch) != 0) {
            take(getTouchedChild(touch));
        }
        // The guide is held whatever the scripts answered, so the moves and the end that follow
        // ask them as well.
        setMaskTarget(guide);
        return true;
    }
    // Must come before the ccTouchEnded() call below, which would otherwise ask the scripts and
    // might be refused.
    setMaskTarget(nullptr);
    if (_touchTarget != nullptr && _touchTarget->isRunning()) {
        ccTouchEnded(touch);
    }
    // Checked again because the handler that just ended may have hidden the scene.
    if (!isVisible()) {
        return false;
    }
    take(getTouchedChild(touch));
    return _touchTarget != nullptr;
}

bool ZovScene::maskLets(int event, engine::Touch* touch) {
    return _maskTarget == nullptr || maskEvent(event, touch) != 0;
}

// A refused move reaches neither node. When one node is both mask and target, the second test
// keeps it from hearing the move twice.
void ZovScene::ccTouchMoved(engine::Touch* touch) {
    if (!maskLets(kMaskMove, touch)) {
        return;
    }
    if (_maskTarget != nullptr) {
        _maskTarget->ccTouchMoved(touch);
    }
    if (_touchTarget != nullptr && _touchTarget != _maskTarget) {
        _touchTarget->ccTouchMoved(touch);
    }
}

// A refused end returns with both targets still held. An accepted one goes to the mask first, then
// to the target, and lets go of both.
void ZovScene::ccTouchEnded(engine::Touch* touch) {
    if (!maskLets(kMaskEnd, touch)) {
        return;
    }
    if (_maskTarget != nullptr) {
        _maskTarget->ccTouchEnded(touch);
    }
    if (_touchTarget != nullptr && _touchTarget != _maskTarget) {
        if (TopUILayerBase* top = GuiManager::instance()->getTopUILayer()) {
            top->clearNoticeTip();
        }
        // Cleared before the handler runs: it may start another touch.
        engine::Node* target = _touchTarget;
        _touchTarget = nullptr;
        target->ccTouchEnded(touch);
        // The field's reference passed to the local pointer, so the node outlives its own handler
        // even if that handler removes it from the scene.
        target->release();
    }
    setMaskTarget(nullptr);
}

// Unlike an end, a cancel does not consult the scripts and leaves _maskTarget as it is.
void ZovScene::ccTouchCancelled(engine::Touch* touch) {
    if (_touchTarget != nullptr) {
        engine::Node* target = _touchTarget;
        _touchTarget = nullptr;
        target->ccTouchCancelled(touch);
        target->release();
    }
}
