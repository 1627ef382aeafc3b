/*
 * Takes a panel through opening and closing. show attaches it and may animate it in, showCallBack
 * completes the opening with the modal layer, and close either hands over to the registry or
 * starts the flight out, which closeCallBack ends. _animating makes show and close return at once
 * while such a move runs. _closeState carries the closing stage, while _showMode and _ownerPanel
 * form the chain that the root and parent lookups follow.
 */
#include "Panel.h"

#include <cmath>

#include "CCBoxSizer.h"
#include "MainFrame.h"
#include "PanelAnimation.h"
#include "PanelMultiplex.h"
#include "ResourceManager.h"
#include "ZovGuiManager.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/director/Director.h"

namespace {
constexpr float kPopUpShowSeconds = 0.2f;
constexpr float kFlyOutSeconds = 0.4f;
constexpr uint8_t kModalOpacity = 100;
}  // namespace

// The animation object starts with the reference that new gives it, which the destructor releases.
Panel::Panel() : _animation(new PanelAnimation(this)) {
    setNodeKind(KIND_PANEL);
}

Panel::~Panel() {
    _ownerPanel = nullptr;
    if (_modalLayer != nullptr) {
        _modalLayer->release();
        _modalLayer = nullptr;
    }
    // The textures of a freed panel go with the resource manager's next step.
    Zov::ResourceManager::instance()->releaseSpriteFramesAndTextures();
    _animation->release();
}

void Panel::onSubPanelNodeLoaded(engine::Node* node, engine::NodeLoader* /*loader*/) {
    // The kind tag is what makes the static cast valid; nodes of other kinds are ignored.
    if (node != nullptr && node->getNodeKind() == KIND_PANEL) {
        static_cast<Panel*>(node)->onCreate();
    }
}

bool Panel::canRelease() const {
    // A mode of -1 leaves the choice to _releaseOnClose; 1 means release, and other values mean
    // keep.
    if (_releaseMode == -1) {
        return _releaseOnClose != 0;
    }
    return _releaseMode == 1;
}

bool Panel::ccTouchBegan(engine::Touch* /*touch*/) {
    // Claims the touch wherever it lands; a panel that should let touches through has to override
    // this.
    return true;
}

void Panel::onEnter() {
    engine::LayerColor::onEnter();
    // Back on stage in the frame it left: the registry's walk at the frame's
    // end must not take it off again.
    if (_closeState == CLOSE_OFF_SCENE) {
        _closeState = CLOSE_NONE;
    }
    _animation->Begin();
    // The frame hears of a panel that declares needs and of every panel that
    // takes a feature host; list cells and the like cost it nothing.
    const auto* owner = dynamic_cast<const ui::FrameNeedsOwner*>(this);
    if (owner != nullptr || dynamic_cast<PanelMultiplex*>(getParent()) != nullptr) {
        ui::mainFrame().panelOpened(*this, owner != nullptr ? owner->frameNeeds() : ui::FrameNeeds());
    }
}

// The manager is told of every state but CLOSE_NONE. onEnter and show assign the field directly,
// since they only reset it.
void Panel::setCloseState(int state) {
    _closeState = state;
    if (state != CLOSE_NONE) {
        ZovGuiManager::noteClosing();
    }
}

void Panel::onExit() {
    engine::LayerColor::onExit();
    if (dynamic_cast<const ui::FrameNeedsOwner*>(this) != nullptr) {
        ui::mainFrame().panelClosed(*this);
    }
    _animation->End();
    // A panel that may be released is marked for the registry; one that is kept loses any earlier
    // close request here.
    setCloseState(canRelease() ? CLOSE_OFF_SCENE : CLOSE_NONE);
    stopAllActions();
}

void Panel::setVisible(bool visible) {
    // An unchanged value returns early and spares the box sizer a needless invalidation.
    if (visible == isVisible()) {
        return;
    }
    engine::LayerColor::setVisible(visible);
    engine::Node* parent = getParent();
    if (parent != nullptr && parent->getNodeKind() == KIND_BOX_SIZER) {
        static_cast<CCBoxSizer*>(parent)->invalidate();
    }
}

void Panel::show(engine::Node* parent, bool center, const engine::Vec2& position, Panel* owner) {
    if (_animating || parent == nullptr) {
        return;
    }
    _closeState = CLOSE_NONE;
    retain();  // leaving the old parent must not free the panel
    if (getParent() != nullptr) {
        // Passing false skips the cleanup, so the panel can go on living under its new parent.
        removeFromParentAndCleanup(false);
    }
    parent->addChild(this);
    release();
    // Leaving the old parent ran the exit hook, which marks a releasable panel
    // as off the scene; shown again, it is open.
    _closeState = CLOSE_NONE;
    _showPoint = position;
    _ownerPanel = owner;
    // A null owner leaves the show mode as it was, but still clears the earlier owner.
    if (owner != nullptr) {
        _showMode = SHOW_SUB_PANEL;
    }
    const engine::Size size = getContentSize();
    // A position of exactly (0, 0) counts as no starting point, so such a pop-up skips the growing
    // animation.
    if (_showMode == SHOW_POPUP && !(position.x == 0.0f && position.y == 0.0f)) {
        setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        // A panel of 200 by 100 opened from (300, 200) is placed at (200, 150), which puts its
        // middle on that point before it grows and moves to the centre.
        setPosition(position.x - size.width * 0.5f, position.y - size.height * 0.5f);
        setScale(0.0f);
        const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        const engine::Vec2 centred((visible.width - size.width) * 0.5f,
                                   (visible.height - size.height) * 0.5f);
        runAction(engine::Sequence::create(
            {engine::Spawn::create({engine::MoveTo::create(kPopUpShowSeconds, centred),
                                    engine::ScaleTo::create(kPopUpShowSeconds, 1.0f)}),
             engine::CallFunc::create([this] { showCallBack(nullptr, nullptr); })}));
        _animating = true;
        return;
    }
    if (center) {
        this->center();
        showCallBack(nullptr, nullptr);
    } else {
        // This path ends without showCallBack, so no modal layer is added on it.
        setPosition(position);
    }
}

void Panel::center() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Size size = getContentSize();
    setPosition((visible.width - size.width) * 0.5f, (visible.height - size.height) * 0.5f);
}

void Panel::showCallBack(engine::Node* /*node*/, void* /*data*/) {
    if (_modal) {
        // Built once and kept by its own retain. close only detaches it, and the next opening adds
        // the same layer again.
        if (_modalLayer == nullptr) {
            setEventLockMode(EVENT_LOCK_ALL);
            const engine::Size window = engine::Director::getInstance()->getWinSize();
            _modalLayer = engine::LayerColor::create(engine::Color4B(0, 0, 0, kModalOpacity), window.width,
                                                     window.height);
            const engine::Size size = getContentSize();
            // The position is in the panel's own coordinates. A panel of 400 by 300 in a window of
            // 960 by 640 gives (-280, -170), which covers the window when the panel is centred.
            _modalLayer->setPosition((size.width - window.width) * 0.5f,
                                     (size.height - window.height) * 0.5f);
            _modalLayer->retain();
        }
        if (_modalLayer->getParent() == nullptr) {
            // The negative order draws the dimming behind the panel's other content.
            addChild(_modalLayer, -1);
        }
    }
    _animating = false;
}

void Panel::close(bool toMain, bool animate) {
    if (_animating) {
        return;
    }
    // The registry takes over here before this method has changed any state or removed the modal
    // layer.
    if (toMain) {
        ZovGuiManager::registry()->closeForMainPanel(this, animate);
        return;
    }
    setCloseState(CLOSE_REQUESTED);
    if (_modal && _modalLayer != nullptr && _modalLayer->getParent() == this) {
        removeChild(_modalLayer, true);
    }
    if (_showMode == SHOW_POPUP && animate) {
        stopAllActions();
        // Flies straight down by the panel's height below its parent's origin; a height of 300.5
        // gives a y of -300.
        const engine::Vec2 target(getPosition().x, std::trunc(-getContentSize().height));
        runAction(engine::Sequence::create(
            {engine::MoveTo::create(kFlyOutSeconds, target),
             engine::CallFunc::create([this] { closeCallBack(nullptr, nullptr); })}));
        _closeAnimating = true;
        _animating = true;
    } else {
        _closeAnimating = false;
    }
    // Called last, so the close state and both animation flags are already set when the registry
    // gets the panel.
    ZovGuiManager::registry()->removeShowPanel(this);
}

// Only clears the flags; it does not detach the panel.
void Panel::closeCallBack(engine::Node* /*node*/, void* /*data*/) {
    _closeAnimating = false;
    _animating = false;
}

Panel* Panel::getRootPanel() {
    Panel* panel = this;
    // The owner chain is short; the bound only guards against a cycle.
    for (int step = 0; panel != nullptr && step < 1024; ++step) {
        // Follows owners, not scene parents, up to the first pop-up. A mode other than pop-up or
        // sub-panel, or a missing owner, ends the search with null.
        if (panel->_showMode == SHOW_POPUP) {
            return panel;
        }
        if (panel->_showMode != SHOW_SUB_PANEL) {
            return nullptr;
        }
        panel = panel->_ownerPanel;
    }
    return nullptr;
}

Panel* Panel::getParentPanel(engine::Node* node) {
    // Climbs scene parents, starting with the node itself. The first sub-panel answers with its
    // owner, which may be null, and a pop-up answers with itself; panels in other modes are passed
    // over.
    for (engine::Node* at = node; at != nullptr; at = at->getParent()) {
        if (at->getNodeKind() != KIND_PANEL) {
            continue;
        }
        Panel* panel = static_cast<Panel*>(at);
        if (panel->_showMode == SHOW_SUB_PANEL) {
            return panel->_ownerPanel;
        }
        if (panel->_showMode == SHOW_POPUP) {
            return panel;
        }
    }
    return nullptr;
}
