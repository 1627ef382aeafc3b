#pragma once
// The scene-graph node: everything shown or timed on screen derives from it.
//
// A node owns its children (retained) and keeps them in drawing order: by
// z-order, then by order of arrival (a process-wide counter stamped when a
// child is added or reordered), so equal z-orders keep the order they were
// added in. A node is "running" while it is part of the running scene; its
// timers and actions are paused whenever it is not (scheduled while detached,
// they start paused and resume on entry). Removing a child with cleanup stops
// its actions and timers for good; removing without cleanup (re-parenting)
// only pauses them.
//
// Beside the usual properties a node carries the game's hooks: the event-lock
// mode word (2 normal, 32 takes every touch), the node-kind tag (3 panel, 1 box
// sizer), four custom colour pairs, a layout order with its arrival number and
// the overridable layout queries of sizers. Drawing is not done; `visit` walks
// the tree in drawing order so that layout passes run where a renderer would.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/director/Scheduler.h"
#include "engine/input/TouchDelegate.h"

namespace engine {

class Action;
class Touch;
class GLProgram;

class Node : public Ref, public TouchDelegate {
  public:
    static constexpr int INVALID_TAG = -1;
    static constexpr uint32_t EVENT_LOCK_NORMAL = 2;  // touches go to the child that is hit
    static constexpr uint32_t EVENT_LOCK_ALL = 32;    // the node takes every touch that reaches it
    static constexpr uint32_t EVENT_MASK_MODE = 64;   // bit: the node masks the screen (a guide layer)
    static constexpr uint8_t KIND_BOX_SIZER = 1;
    static constexpr uint8_t KIND_PANEL = 3;

    // Node memory is kept on per-size free lists of the thread that frees it
    // and handed out again to the next node of that size: screens build and
    // drop their rows' nodes by the dozen, and the general heap's path for
    // blocks of these sizes is slow. Bounded per thread; sanitizer builds
    // with ASan take every block from the heap, so its checks still see them.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size);

    static Node* create();
    ~Node() override;
    virtual bool init();

    // --- tree -----------------------------------------------------------
    // Adding a child that already has a parent, or null, is logged and refused.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    virtual void reorderChild(Node* child, int zOrder);

    Node* getChildByTag(int tag) const;
    const std::vector<Node*>& getChildren() const { return m_children; }
    size_t getChildrenCount() const { return m_children.size(); }
    Node* getParent() const { return m_parent; }

    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    int getZOrder() const { return m_zOrder; }
    // Reorders the node in its parent when it has one.
    void setZOrder(int zOrder);
    unsigned getOrderOfArrival() const { return m_orderOfArrival; }
    void setOrderOfArrival(unsigned arrival);

    // --- properties -----------------------------------------------------
    const Vec2& getPosition() const { return m_position; }
    virtual void setPosition(const Vec2& position) {
        m_position = position;
        m_transformDirty = true;
    }
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getAnchorPoint() const { return m_anchorPoint; }
    virtual void setAnchorPoint(const Vec2& anchor) {
        m_anchorPoint = anchor;
        m_transformDirty = true;
    }
    // Virtual: a scroll view answers its content (container) size, also to
    // code that lays it out through a `Node*`. Transforms, bounds and the
    // touch-inside test use the node's own size.
    virtual const Size& getContentSize() const { return m_contentSize; }
    virtual void setContentSize(const Size& size) {
        m_contentSize = size;
        m_transformDirty = true;
    }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    float getScale() const { return m_scaleX; }
    virtual void setScaleX(float scale) {
        m_scaleX = scale;
        m_transformDirty = true;
    }
    virtual void setScaleY(float scale) {
        m_scaleY = scale;
        m_transformDirty = true;
    }
    void setScale(float scale);
    float getRotation() const { return m_rotation; }
    virtual void setRotation(float degrees) {
        m_rotation = degrees;
        m_transformDirty = true;
    }
    // Skew angles in degrees: x leans the node's vertical edges (x' = x +
    // tan(skewX) y), y its horizontal ones; applied before scale and rotation.
    float getSkewX() const { return m_skewX; }
    float getSkewY() const { return m_skewY; }
    virtual void setSkewX(float degrees) {
        m_skewX = degrees;
        m_transformDirty = true;
    }
    virtual void setSkewY(float degrees) {
        m_skewY = degrees;
        m_transformDirty = true;
    }
    bool isVisible() const { return m_visible; }
    // This node and every ancestor are visible (touch handlers ignore hidden branches).
    bool hasVisibleParents() const;
    virtual void setVisible(bool visible) {
        if (visible != m_visible) {
            m_visible = visible;
            if (m_parent != nullptr) {
                visible ? ++m_parent->m_shownChildren : --m_parent->m_shownChildren;
            }
        }
    }
    uint8_t getOpacity() const { return m_opacity; }
    virtual void setOpacity(uint8_t opacity) { m_opacity = opacity; }
    // Whether the node's opacity shows (sprites, labels, colour layers, menus,
    // controls, progress timers): fades of a whole subtree skip the others.
    virtual bool hasOpacity() const { return false; }
    const Color3B& getColor() const { return m_color; }
    virtual void setColor(const Color3B& color) { m_color = color; }

    // --- space ------------------------------------------------------------
    Vec2 getAnchorPointInPoints() const {
        return Vec2(m_anchorPoint.x * m_contentSize.width, m_anchorPoint.y * m_contentSize.height);
    }
    // Position, then rotation (degrees, clockwise), then scale, then skew,
    // around the anchor point. Kept until one of those properties changes.
    const AffineTransform& nodeToParentTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
    Vec2 convertToWorldSpace(const Vec2& point) const { return nodeToWorldTransform().apply(point); }
    Vec2 convertToNodeSpace(const Vec2& point) const { return worldToNodeTransform().apply(point); }
    // When set, the position places the node's bottom-left corner (rotation
    // and scale still turn around the anchor): scenes and layers do this.
    void ignoreAnchorPointForPosition(bool ignore) {
        m_ignoreAnchorPointForPosition = ignore;
        m_transformDirty = true;
    }
    bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchorPointForPosition; }
    // The content rectangle in the parent's space (axis-aligned bounds).
    Rect boundingBox() const;

    // The eye of the node's own camera (default (0, 0, FLT_EPSILON), looking
    // at the origin along -z). An eye z below 0 looks from behind: the node
    // is drawn mirrored left to right.
    struct CameraEye {
        float x = 0.0f;
        float y = 0.0f;
        float z = 1.1920929e-07f;  // FLT_EPSILON
    };
    const CameraEye& getCameraEye() const { return m_cameraEye; }
    void setCameraEye(float x, float y, float z) { m_cameraEye = CameraEye{x, y, z}; }
    bool isCameraMirrored() const { return m_cameraEye.z < 0.0f; }

    // The shader effect a node is drawn with (a hook of the game's engine):
    // 0 none, 1 highlighted. Kept for the game; the stand-in draws no effects.
    int getShaderEffect() const { return m_shaderEffect; }
    virtual void setShaderEffect(int effect) { m_shaderEffect = effect; }

    // The program the node draws with (retained); null for nodes that draw nothing.
    GLProgram* getShaderProgram() const { return m_shaderProgram; }
    void setShaderProgram(GLProgram* program);

    // A retained object the owner hangs on the node (the layout reader keeps
    // a file's animation manager here). Replacing it releases the old one.
    Ref* getUserObject() const { return m_userObject; }
    void setUserObject(Ref* object);
    void* getUserData() const { return m_userData; }
    void setUserData(void* data) { m_userData = data; }

    // --- life cycle -----------------------------------------------------
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops the node's actions and timers and those of its subtree.
    virtual void cleanup();
    bool isRunning() const { return m_running; }

    // --- frame ----------------------------------------------------------
    // The per-frame update enabled by scheduleUpdate.
    virtual void update(float dt);
    // Walks the subtree in drawing order: children below z 0, the node itself
    // (`draw`), the rest, with the node's transform on the render context.
    // Invisible nodes are skipped with their subtree. When a callback of the
    // walk adds, removes or reorders this node's children, the walk goes on
    // with the children now drawn after the last one visited.
    virtual void visit();
    virtual void draw();

    // --- scheduling (on the director's scheduler, target this node) ------
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    void schedule(const std::string& key, Scheduler::Callback callback, float interval = 0.0f,
                  unsigned repeat = Scheduler::REPEAT_FOREVER, float delay = 0.0f);
    void scheduleOnce(const std::string& key, Scheduler::Callback callback, float delay);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    template <class T>
    void schedule(void (T::*selector)(float), float interval = 0.0f,
                  unsigned repeat = Scheduler::REPEAT_FOREVER, float delay = 0.0f) {
        T* self = static_cast<T*>(this);
        schedule(
            Scheduler::selectorKey(selector), [self, selector](float dt) { (self->*selector)(dt); }, interval,
            repeat, delay);
    }
    template <class T>
    void unschedule(void (T::*selector)(float)) {
        unschedule(Scheduler::selectorKey(selector));
    }
    void unscheduleAllSelectors();
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    // --- actions --------------------------------------------------------
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // --- game hooks -----------------------------------------------------
    uint32_t getEventLockMode() const { return m_eventLockMode; }
    void setEventLockMode(uint32_t mode) { m_eventLockMode = mode; }
    uint8_t getNodeKind() const { return m_nodeKind; }
    void setNodeKind(uint8_t kind) { m_nodeKind = kind; }
    // Channels 0 red, 1 green, 2 blue, 3 alpha; others read (0, 0) and ignore writes.
    Vec2 getCustomColorPair(int channel) const;
    void setCustomColorPair(int channel, float x, float y);
    int getLayoutOrder() const { return m_layoutOrder; }
    // Sets the order only (what a sizer calls on its child).
    void _setLayoutOrder(int order) { m_layoutOrder = order; }
    // Sets the order and tells the parent (`reorderChildLayout`).
    void setLayoutOrder(int order);
    unsigned getLayoutOrderOfArrival() const { return m_layoutArrival; }
    void setLayoutOrderOfArrival(unsigned arrival) { m_layoutArrival = arrival; }
    virtual bool canPositionBeModified() const { return false; }
    virtual void reorderChildLayout(Node* child, int order);
    virtual void onExpand();

    // --- touch routing (engine/input/NodeTouchRouting.cpp) ----------------
    // Which node under this one takes a touch that began, or null. Children
    // are tried topmost first (reverse drawing order), invisible ones skipped
    // with their subtree; each child's own subtree is searched first. A child
    // whose touch-inside test passes, or whose event-lock mode has bit 32, is
    // then offered the touch: its touch target's `ccTouchBegan` runs, and a
    // claim makes that target the answer. A child in mode 32 that does not
    // claim still ends the search (nothing beneath it is offered the touch).
    virtual Node* getTouchedChild(Touch* touch);
    // The node that takes a touch offered to this one: the node itself.
    virtual Node* getTouchTarget(Touch* touch);
    // The visible node of this subtree (not the node itself) whose event-lock
    // mode has bit 64, searched topmost first; null when none masks.
    virtual Node* getMaskModeNode();
    // Whether the touch lies within the content rectangle in node space
    // (edges count as inside).
    virtual bool isTouchInside(Touch* touch);

  protected:
    Node();

  private:
    void insertChild(Node* child);
    // Whether a child at (zOrder, arrival) is drawn before `child`.
    static bool drawsBefore(int zOrder, unsigned arrival, const Node* child);
    // The end of a walk whose children changed under it: those now drawn
    // after (zOrder, arrival), and the node itself if it is not drawn yet.
    void visitChildrenAfter(int zOrder, unsigned arrival, bool drawn);
    // The walk of a node with shown children, its transform already current.
    void visitShownChildren();
    void detachChild(Node* child, bool cleanup);
    static unsigned nextArrival();
    // Exactly an engine::Node, no subclass: its own draw and visit do nothing
    // but walk its children (asked once, at its first walk by a parent).
    bool isBareNode() const { return m_bareClass != 0 ? m_bareClass == 1 : askBareNode(); }
    bool askBareNode() const;

    Node* m_parent = nullptr;
    std::vector<Node*> m_children;   // retained, drawing order
    unsigned m_childrenVersion = 0;  // changes with every insertion and removal
    unsigned m_shownChildren = 0;    // the visible ones: with none, a visit walks no child
    int m_tag = INVALID_TAG;
    int m_zOrder = 0;
    unsigned m_orderOfArrival = 0;

    Vec2 m_position;
    Vec2 m_anchorPoint;
    Size m_contentSize;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    float m_rotation = 0.0f;
    int m_shaderEffect = 0;
    float m_skewX = 0.0f;
    float m_skewY = 0.0f;
    bool m_visible = true;
    uint8_t m_opacity = 255;
    Color3B m_color;
    Ref* m_userObject = nullptr;
    GLProgram* m_shaderProgram = nullptr;
    void* m_userData = nullptr;
    bool m_running = false;
    bool m_detaching = false;  // its exit callbacks are under way in detachChild
    bool m_ignoreAnchorPointForPosition = false;
    mutable bool m_transformDirty = true;
    mutable AffineTransform m_transform;  // to the parent's space, while not dirty
    mutable uint8_t m_bareClass = 0;      // isBareNode: 0 not asked yet, 1 bare, 2 a subclass

    CameraEye m_cameraEye;
    uint32_t m_eventLockMode = EVENT_LOCK_NORMAL;
    uint8_t m_nodeKind = 0;
    Vec2 m_customColor[4];
    int m_layoutOrder = 0;
    unsigned m_layoutArrival = 0;
};

}  // namespace engine
