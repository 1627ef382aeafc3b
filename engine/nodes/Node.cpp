#include "engine/nodes/Node.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <typeinfo>

#include "engine/actions/Action.h"
#include "engine/core/EngineLog.h"
#include "engine/director/ActionManager.h"
#include "engine/director/Director.h"
#include "engine/render/GLProgram.h"
#include "engine/render/RenderContext.h"

#if defined(__SANITIZE_ADDRESS__)
#define ZOV_NODE_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZOV_NODE_ASAN 1
#endif
#endif
#ifndef ZOV_NODE_ASAN
#define ZOV_NODE_ASAN 0
#endif

#if ZOV_NODE_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace engine {
namespace {
// Children copied and retained, so that a callback that changes the tree
// while we walk it cannot pull a node from under us. The copies live on one
// stack shared by the nested walks of the main thread (a walk ends before the
// one that started it), so a frame's walk allocates nothing once it has grown.
class ChildSnapshot {
  public:
    // The children from `from` on (all of them by default).
    explicit ChildSnapshot(const std::vector<Node*>& children, size_t from = 0)
        : m_begin(stack().size()), m_size(from < children.size() ? children.size() - from : 0) {
        std::vector<Node*>& s = stack();
        s.insert(s.end(), children.end() - static_cast<std::ptrdiff_t>(m_size), children.end());
        for (size_t i = 0; i < m_size; ++i) {
            s[m_begin + i]->retain();
        }
    }
    ~ChildSnapshot() {
        // Indexed each time: a release may delete a node whose own walk grows
        // (and moves) the stack before it shrinks back.
        for (size_t i = 0; i < m_size; ++i) {
            stack()[m_begin + i]->release();
        }
        stack().resize(m_begin);
    }
    ChildSnapshot(const ChildSnapshot&) = delete;
    ChildSnapshot& operator=(const ChildSnapshot&) = delete;

    class Iterator {
      public:
        Iterator(const ChildSnapshot* snapshot, size_t index) : m_snapshot(snapshot), m_index(index) {}
        Node* operator*() const { return (*m_snapshot)[m_index]; }
        Iterator& operator++() {
            ++m_index;
            return *this;
        }
        bool operator!=(const Iterator& other) const { return m_index != other.m_index; }

      private:
        const ChildSnapshot* m_snapshot;
        size_t m_index;
    };

    const ChildSnapshot& nodes() const { return *this; }
    size_t size() const { return m_size; }
    Node* operator[](size_t i) const { return stack()[m_begin + i]; }
    Iterator begin() const { return Iterator(this, 0); }
    Iterator end() const { return Iterator(this, m_size); }

  private:
    static std::vector<Node*>& stack() {
        static std::vector<Node*> nodes;
        return nodes;
    }

    size_t m_begin;
    size_t m_size;
};

// The life-cycle walks (enter, exit, cleanup) go by index over the child
// list itself and copy nothing: the list holds every child, so none can be
// freed while it stays as it is, which is nearly always. A callback may still
// add, remove or reorder the walked node's children (an exit handler that
// clears its panel): just before such a change the node keeps, for each of
// its walks under way, the child being called and those after it, retained,
// and the walk goes on over that copy. So a walk calls exactly the children
// it found at its start, as a copy taken then would, and none is freed under
// it. Walks nest on a thread's stack; the innermost is `t_innermostWalk`.
struct ChildWalk {
    const Node* parent;
    ChildWalk* outer;
    size_t index = 0;
    bool kept = false;
    std::vector<Node*> rest;  // retained, from the child being called on
};
thread_local ChildWalk* t_innermostWalk = nullptr;

// Called by the node before any change to its child list.
void keepWalksOf(const Node* parent, const std::vector<Node*>& children) {
    for (ChildWalk* walk = t_innermostWalk; walk != nullptr; walk = walk->outer) {
        if (walk->parent == parent && !walk->kept) {
            walk->kept = true;
            const size_t from = std::min(walk->index, children.size());
            walk->rest.assign(children.begin() + static_cast<std::ptrdiff_t>(from), children.end());
            for (Node* child : walk->rest) {
                child->retain();
            }
        }
    }
}

template <class Call>
void walkChildren(const Node* parent, const std::vector<Node*>& children, Call call) {
    ChildWalk walk{parent, t_innermostWalk, 0, false, {}};
    t_innermostWalk = &walk;
    for (size_t i = 0; i < children.size() && !walk.kept; ++i) {
        walk.index = i;
        call(children[i]);
    }
    t_innermostWalk = walk.outer;
    if (walk.kept) {
        for (size_t i = 1; i < walk.rest.size(); ++i) {
            call(walk.rest[i]);
        }
        for (Node* child : walk.rest) {
            child->release();
        }
    }
}

// Freed node blocks, by size class (16-byte steps up to 1 KiB), per thread.
// Builds with ASan leave them to the heap, whose checks see every block,
// unless ZOV_NODE_FREE_LISTS=1 is set in the environment: then the lists run
// as they ship, each kept block poisoned until it is handed out again, so
// the checks see the lists' own path and a node touched after its release.
#if ZOV_NODE_ASAN
bool keepBlocks() {
    static const bool asked = [] {
        const char* value = std::getenv("ZOV_NODE_FREE_LISTS");
        return value != nullptr && std::strcmp(value, "1") == 0;
    }();
    return asked;
}
void hideBlock(void* block, std::size_t bytes) {
    ASAN_POISON_MEMORY_REGION(block, bytes);
}
void showBlock(void* block, std::size_t bytes) {
    ASAN_UNPOISON_MEMORY_REGION(block, bytes);
}
#else
constexpr bool keepBlocks() {
    return true;
}
void hideBlock(void*, std::size_t) {}
void showBlock(void*, std::size_t) {}
#endif

constexpr std::size_t kBlockStep = 16;
constexpr std::size_t kBlockClasses = 64;
constexpr std::size_t kKeptBytesPerThread = std::size_t{1} << 20;

// Gives a block back to the heap, with its size where the compiler has sized
// deallocation (clang leaves it off by default before C++20).
void heapDelete(void* block, std::size_t size) {
#if defined(__cpp_sized_deallocation)
    ::operator delete(block, size);
#else
    (void)size;
    ::operator delete(block);
#endif
}

struct FreeBlock {
    FreeBlock* next;
};
// Trivial, so it is there for every delete of the thread, also after the
// thread's own exit handlers ran (then `closed` sends blocks to the heap).
struct FreeBlocks {
    FreeBlock* heads[kBlockClasses];
    std::size_t keptBytes;
    bool watched;  // the thread's end will give the kept blocks back
    bool closed;
};
thread_local FreeBlocks t_freeBlocks{};

struct FreeBlocksAtThreadEnd {
    ~FreeBlocksAtThreadEnd() {
        t_freeBlocks.closed = true;
        for (std::size_t i = 0; i < kBlockClasses; ++i) {
            const std::size_t bytes = (i + 1) * kBlockStep;
            FreeBlock*& head = t_freeBlocks.heads[i];
            while (head != nullptr) {
                FreeBlock* block = head;
                showBlock(block, bytes);
                head = block->next;
                heapDelete(block, bytes);
            }
        }
        t_freeBlocks.keptBytes = 0;
    }
};

void watchThreadEnd() {
    thread_local FreeBlocksAtThreadEnd atEnd;
    (void)atEnd;
}

// The class of a block of `size` bytes (1 for up to 16), or 0 for one too big to keep.
std::size_t blockClass(std::size_t size) {
    const std::size_t steps = (size + kBlockStep - 1) / kBlockStep;
    return steps >= 1 && steps <= kBlockClasses ? steps : 0;
}

Scheduler* scheduler() {
    return Director::getInstance()->getScheduler();
}
ActionManager* actionManager() {
    return Director::getInstance()->getActionManager();
}
}  // namespace

void* Node::operator new(std::size_t size) {
    if (const std::size_t steps = keepBlocks() ? blockClass(size) : 0) {
        const std::size_t bytes = steps * kBlockStep;
        FreeBlock*& head = t_freeBlocks.heads[steps - 1];
        if (head == nullptr) {
            return ::operator new(bytes);
        }
        FreeBlock* block = head;
        showBlock(block, bytes);
        head = block->next;
        t_freeBlocks.keptBytes -= bytes;
        return block;
    }
    return ::operator new(size);
}

void Node::operator delete(void* block, std::size_t size) {
    if (block == nullptr) {
        return;
    }
    if (const std::size_t steps = keepBlocks() ? blockClass(size) : 0) {
        FreeBlocks& blocks = t_freeBlocks;
        const std::size_t bytes = steps * kBlockStep;
        if (blocks.closed || blocks.keptBytes + bytes > kKeptBytesPerThread) {
            heapDelete(block, bytes);
            return;
        }
        if (!blocks.watched) {
            blocks.watched = true;
            watchThreadEnd();
        }
        auto* freed = static_cast<FreeBlock*>(block);
        freed->next = blocks.heads[steps - 1];
        blocks.heads[steps - 1] = freed;
        blocks.keptBytes += bytes;
        hideBlock(freed, bytes);
        return;
    }
    heapDelete(block, size);
}

Node* Node::create() {
    auto* node = new Node();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

Node::Node() = default;

Node::~Node() {
    for (Node* child : m_children) {
        child->m_parent = nullptr;
        child->release();
    }
    m_children.clear();
    if (m_userObject != nullptr) {
        m_userObject->release();
    }
    if (m_shaderProgram != nullptr) {
        m_shaderProgram->release();
    }
}

bool Node::init() {
    return true;
}

unsigned Node::nextArrival() {
    static unsigned counter = 0;
    return ++counter;
}

void Node::addChild(Node* child) {
    if (child != nullptr) {
        addChild(child, child->m_zOrder, child->m_tag);
    }
}

void Node::addChild(Node* child, int zOrder) {
    if (child != nullptr) {
        addChild(child, zOrder, child->m_tag);
    }
}

void Node::addChild(Node* child, int zOrder, int tag) {
    if (child == nullptr || child == this) {
        EngineLog::log("addChild refused: %s child", child == nullptr ? "null" : "self as");
        return;
    }
    if (child->m_parent != nullptr) {
        EngineLog::log("addChild refused: node %p already has a parent", static_cast<void*>(child));
        return;
    }
    child->retain();
    child->m_zOrder = zOrder;
    child->m_tag = tag;
    child->m_parent = this;
    child->m_orderOfArrival = nextArrival();
    insertChild(child);
    if (m_running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child) {
    keepWalksOf(this, m_children);
    if (m_children.capacity() == 0) {
        m_children.reserve(4);  // most parents get a few: no regrowth from one
    }
    auto pos =
        std::upper_bound(m_children.begin(), m_children.end(), child, [](const Node* a, const Node* b) {
            return a->m_zOrder != b->m_zOrder ? a->m_zOrder < b->m_zOrder
                                              : a->m_orderOfArrival < b->m_orderOfArrival;
        });
    m_children.insert(pos, child);
    ++m_childrenVersion;
    m_shownChildren += child->m_visible ? 1 : 0;
}

void Node::detachChild(Node* child, bool cleanup) {
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end()) {
        return;
    }
    // Held through the callbacks: one that removes the child itself (an exit
    // handler calling removeFromParent) must not free it from under us. Such a
    // nested removal only takes the child out; the callbacks run once.
    child->retain();
    if (!child->m_detaching) {
        child->m_detaching = true;
        if (m_running) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        if (cleanup) {
            child->cleanup();
        }
        child->m_detaching = false;
    }
    // The exit callbacks may have changed the list: look again.
    it = std::find(m_children.begin(), m_children.end(), child);
    if (it != m_children.end()) {
        keepWalksOf(this, m_children);
        m_children.erase(it);
        ++m_childrenVersion;
        m_shownChildren -= child->m_visible ? 1 : 0;
        child->m_parent = nullptr;
        child->release();
    }
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (child != nullptr && child->m_parent == this) {
        detachChild(child, cleanup);
    }
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
    }
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    ChildSnapshot snapshot(m_children);
    for (Node* child : snapshot.nodes()) {
        if (child->m_parent == this) {
            detachChild(child, cleanup);
        }
    }
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (m_parent != nullptr) {
        m_parent->removeChild(this, cleanup);
    }
}

void Node::reorderChild(Node* child, int zOrder) {
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end()) {
        return;
    }
    keepWalksOf(this, m_children);
    m_children.erase(it);
    m_shownChildren -= child->m_visible ? 1 : 0;
    child->m_zOrder = zOrder;
    child->m_orderOfArrival = nextArrival();
    insertChild(child);
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : m_children) {
        if (child->m_tag == tag) {
            return child;
        }
    }
    return nullptr;
}

void Node::setZOrder(int zOrder) {
    if (m_parent != nullptr) {
        m_parent->reorderChild(this, zOrder);
    } else {
        m_zOrder = zOrder;
    }
}

void Node::setOrderOfArrival(unsigned arrival) {
    m_orderOfArrival = arrival;
    if (m_parent != nullptr) {
        auto& siblings = m_parent->m_children;
        keepWalksOf(m_parent, siblings);
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
        m_parent->insertChild(this);
    }
}

void Node::setScale(float scale) {
    setScaleX(scale);
    setScaleY(scale);
}

void Node::setUserObject(Ref* object) {
    if (object != nullptr) {
        object->retain();
    }
    if (m_userObject != nullptr) {
        m_userObject->release();
    }
    m_userObject = object;
}

void Node::onEnter() {
    walkChildren(this, m_children, [this](Node* child) {
        if (child->m_parent == this) {
            child->onEnter();
        }
    });
    resumeSchedulerAndActions();
    m_running = true;
}

void Node::onEnterTransitionDidFinish() {
    walkChildren(this, m_children, [this](Node* child) {
        if (child->m_parent == this) {
            child->onEnterTransitionDidFinish();
        }
    });
}

void Node::onExitTransitionDidStart() {
    walkChildren(this, m_children, [this](Node* child) {
        if (child->m_parent == this) {
            child->onExitTransitionDidStart();
        }
    });
}

void Node::onExit() {
    pauseSchedulerAndActions();
    m_running = false;
    walkChildren(this, m_children, [this](Node* child) {
        if (child->m_parent == this) {
            child->onExit();
        }
    });
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    // Every child found at the start, also one a callback took out since.
    walkChildren(this, m_children, [](Node* child) { child->cleanup(); });
}

void Node::update(float) {}

bool Node::drawsBefore(int zOrder, unsigned arrival, const Node* child) {
    return zOrder != child->m_zOrder ? zOrder < child->m_zOrder : arrival < child->m_orderOfArrival;
}

void Node::visit() {
    if (!m_visible) {
        return;
    }
    const RenderContext::Scope transform(nodeToParentTransform());
    if (m_shownChildren != 0) {
        visitShownChildren();
        return;
    }
    // Hidden children are not walked (their visit would do nothing); the node
    // draws where the walk would have drawn it, and a draw that changes the
    // children or shows one goes on with those after it. Most visits end
    // here: the walk of the children is out of line, so this one stays short.
    const unsigned version = m_childrenVersion;
    const bool drawnAmongChildren = !m_children.empty() && m_children.back()->m_zOrder >= 0;
    draw();
    if (drawnAmongChildren && (m_childrenVersion != version || m_shownChildren != 0)) {
        visitChildrenAfter(-1, UINT_MAX, true);
    }
}

void Node::visitShownChildren() {
    // The list itself is walked while nothing changes it (every frame, but
    // for a callback that adds, removes or reorders children): each child is
    // held only while it is visited, so its own callbacks cannot free it.
    // Every change to the list moves its version, and the walk leaves this
    // loop at the first such change, so the list's bounds are read once.
    const unsigned version = m_childrenVersion;
    bool drawn = false;
    Node* const* next = m_children.data();
    Node* const* const end = next + m_children.size();
    for (; next != end; ++next) {
        Node* child = *next;
        if (!drawn && child->m_zOrder >= 0) {
            drawn = true;
            draw();
            if (m_childrenVersion != version) {
                visitChildrenAfter(-1, UINT_MAX, true);
                return;
            }
        }
        if (!child->m_visible || (child->m_shownChildren == 0 && child->isBareNode())) {
            continue;  // its visit would do nothing: not even held and called
        }
        const int zOrder = child->m_zOrder;
        const unsigned arrival = child->m_orderOfArrival;
        child->retain();
        child->visit();
        child->release();
        if (m_childrenVersion != version) {
            visitChildrenAfter(zOrder, arrival, drawn);
            return;
        }
    }
    if (!drawn) {
        draw();
    }
}

void Node::visitChildrenAfter(int zOrder, unsigned arrival, bool drawn) {
    const auto from = std::upper_bound(m_children.begin(), m_children.end(), 0, [&](int, const Node* child) {
        return drawsBefore(zOrder, arrival, child);
    });
    // A snapshot: the rest of this walk is fixed now, whatever it changes.
    ChildSnapshot snapshot(m_children, static_cast<size_t>(from - m_children.begin()));
    for (Node* child : snapshot.nodes()) {
        if (!drawn && child->m_zOrder >= 0) {
            drawn = true;
            draw();
        }
        if (child->m_visible) {
            child->visit();
        }
    }
    if (!drawn) {
        draw();
    }
}

void Node::draw() {}

bool Node::askBareNode() const {
    m_bareClass = typeid(*this) == typeid(Node) ? 1 : 2;
    return m_bareClass == 1;
}

const AffineTransform& Node::nodeToParentTransform() const {
    if (!m_transformDirty) {
        return m_transform;
    }
    m_transformDirty = false;
    const float radians = -m_rotation * 0.017453292519943295f;
    const float c = m_rotation == 0.0f ? 1.0f : std::cos(radians);
    const float s = m_rotation == 0.0f ? 0.0f : std::sin(radians);
    const Vec2 anchor = getAnchorPointInPoints();
    // T(position) * R * S * K * T(-anchor), K the skew (identity when there is none)
    float a = c * m_scaleX;
    float b = s * m_scaleX;
    float cc = -s * m_scaleY;
    float d = c * m_scaleY;
    if (m_skewX != 0.0f || m_skewY != 0.0f) {
        const float kx = std::tan(m_skewX * 0.017453292519943295f);
        const float ky = std::tan(m_skewY * 0.017453292519943295f);
        const float a2 = a + cc * ky;
        const float b2 = b + d * ky;
        const float c2 = a * kx + cc;
        const float d2 = b * kx + d;
        a = a2;
        b = b2;
        cc = c2;
        d = d2;
    }
    // With the anchor ignored the position names the corner, so the anchor is added back.
    const float px = m_ignoreAnchorPointForPosition ? m_position.x + anchor.x : m_position.x;
    const float py = m_ignoreAnchorPointForPosition ? m_position.y + anchor.y : m_position.y;
    m_transform =
        AffineTransform(a, b, cc, d, px - (a * anchor.x + cc * anchor.y), py - (b * anchor.x + d * anchor.y));
    return m_transform;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    for (const Node* p = m_parent; p != nullptr; p = p->m_parent) {
        t = p->nodeToParentTransform().after(t);
    }
    return t;
}

bool Node::hasVisibleParents() const {
    for (const Node* node = this; node != nullptr; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

Rect Node::boundingBox() const {
    return nodeToParentTransform().apply(Rect(0, 0, m_contentSize.width, m_contentSize.height));
}

void Node::setShaderProgram(GLProgram* program) {
    if (program != nullptr) {
        program->retain();
    }
    if (m_shaderProgram != nullptr) {
        m_shaderProgram->release();
    }
    m_shaderProgram = program;
}

void Node::scheduleUpdateWithPriority(int priority) {
    scheduler()->scheduleUpdate(this, priority, !m_running, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() {
    if (Director* director = Director::getInstanceIfExists()) {
        director->getScheduler()->unscheduleUpdate(this);
    }
}

void Node::schedule(const std::string& key, Scheduler::Callback callback, float interval, unsigned repeat,
                    float delay) {
    scheduler()->schedule(this, key, std::move(callback), interval, repeat, delay, !m_running);
}

void Node::scheduleOnce(const std::string& key, Scheduler::Callback callback, float delay) {
    schedule(key, std::move(callback), 0.0f, 0, delay);
}

void Node::unschedule(const std::string& key) {
    if (Director* director = Director::getInstanceIfExists()) {
        director->getScheduler()->unschedule(this, key);
    }
}

bool Node::isScheduled(const std::string& key) const {
    Director* director = Director::getInstanceIfExists();
    return director != nullptr && director->getScheduler()->isScheduled(this, key);
}

void Node::unscheduleAllSelectors() {
    if (Director* director = Director::getInstanceIfExists()) {
        director->getScheduler()->unscheduleAllForTarget(this);
    }
}

void Node::pauseSchedulerAndActions() {
    if (Director* director = Director::getInstanceIfExists()) {
        director->getScheduler()->pauseTarget(this);
        director->getActionManager()->pauseTarget(this);
    }
}

void Node::resumeSchedulerAndActions() {
    if (Director* director = Director::getInstanceIfExists()) {
        director->getScheduler()->resumeTarget(this);
        director->getActionManager()->resumeTarget(this);
    }
}

Action* Node::runAction(Action* action) {
    actionManager()->addAction(action, this, !m_running);
    return action;
}

void Node::stopAllActions() {
    if (Director* director = Director::getInstanceIfExists()) {
        director->getActionManager()->removeAllActionsFromTarget(this);
    }
}

void Node::stopAction(Action* action) {
    if (Director* director = Director::getInstanceIfExists()) {
        director->getActionManager()->removeAction(action);
    }
}

void Node::stopActionByTag(int tag) {
    if (Director* director = Director::getInstanceIfExists()) {
        director->getActionManager()->removeActionByTag(tag, this);
    }
}

Action* Node::getActionByTag(int tag) const {
    Director* director = Director::getInstanceIfExists();
    return director != nullptr ? director->getActionManager()->getActionByTag(tag, this) : nullptr;
}

size_t Node::getNumberOfRunningActions() const {
    Director* director = Director::getInstanceIfExists();
    return director != nullptr ? director->getActionManager()->getNumberOfRunningActionsInTarget(this) : 0;
}

Vec2 Node::getCustomColorPair(int channel) const {
    return channel >= 0 && channel < 4 ? m_customColor[channel] : Vec2();
}

void Node::setCustomColorPair(int channel, float x, float y) {
    if (channel >= 0 && channel < 4) {
        m_customColor[channel] = Vec2(x, y);
    }
}

void Node::setLayoutOrder(int order) {
    m_layoutOrder = order;
    if (m_parent != nullptr) {
        m_parent->reorderChildLayout(this, order);
    }
}

void Node::reorderChildLayout(Node*, int) {}

void Node::onExpand() {}

}  // namespace engine
