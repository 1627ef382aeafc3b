/*
 * Builds panels from registered creators, keeps the open ones in a dictionary by name and orders
 * the shown ones on a stack by z index. `newNode` turns a registered class into a node, and
 * `createPanel` stores the result and tells it that it was created. Dictionary and stack each hold
 * a reference of their own, so leaving one does not mean leaving the other. Closing is deferred: a
 * panel only notes its wish, and `run` takes it off the scene later. `init` must come before any
 * creation, as `newNode` needs the loader library.
 */
#include "ZovGuiManager.h"

#include <algorithm>

#include "CCBPParticleSystemExt.h"
#include "CCCheckBox.h"
#include "CCControlSliderLoader.h"
#include "CCSpriteExtend.h"
#include "TopUILayerBase.h"
#include "Trace.h"
#include "UiServices.h"
#include "ZovProcessBar.h"
#include "engine/director/Director.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/NodeLoaderLibrary.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"

namespace {
const char* const kResourceRoot = "images/";
const char* const kLayoutDirectory = "layout/";

// Keeps a panel alive while it is moved between owners.
struct Hold {
    explicit Hold(engine::Ref* object) : _object(object) {
        if (_object != nullptr) {
            _object->retain();
        }
    }
    ~Hold() {
        if (_object != nullptr) {
            _object->release();
        }
    }
    // A copy would release the object a second time.
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
    engine::Ref* _object;
};
}  // namespace

ZovGuiManager::ZovGuiManager() : _services(ui::UiServices::defaults()) {}

ZovGuiManager::~ZovGuiManager() {
    // `uninit` leaves the deferred switches alone, so they are dropped below: their callbacks
    // never run, but a host's reference is still given back.
    uninit();
    for (DelaySwitchers* record : _delaySwitchers) {
        if (record->host != nullptr) {
            record->host->release();
        }
        delete record;
    }
}

void ZovGuiManager::setServices(ui::UiServices* services) {
    // Null falls back to the defaults because `init` calls through the pointer unchecked. A change
    // matters only to a later `init`, where the top layer is made.
    _services = services != nullptr ? services : ui::UiServices::defaults();
}

void ZovGuiManager::init() {
    if (_inited) {
        return;
    }
    _inited = true;
    _loaderLibrary = engine::NodeLoaderLibrary::createDefault();
    _loaderLibrary->retain();
    // These classes can stand in any layout, so their loaders stay registered, unlike those
    // `newNode` lends for a single read.
    _loaderLibrary->registerNodeLoader("CCCheckBox", CCCheckBoxLoader::loader());
    _loaderLibrary->registerNodeLoader("ZovProcessBar", ZovProcessBarLoader::loader());
    _loaderLibrary->registerNodeLoader(CCControlSliderLoader::kClassName, CCControlSliderLoader::loader());
    _loaderLibrary->registerNodeLoader("CCParticleSystemQuadExt", ParticleSystemExtLoader::loader());
    _loaderLibrary->registerNodeLoader("CCSpriteExtend", CCSpriteExtendLoader::loader());
    _topUILayer = _services->createTopUILayer();
    if (_topUILayer != nullptr) {
        _topUILayer->retain();
    }
}

void ZovGuiManager::uninit() {
    std::map<std::string, Panel*> open;
    // The dictionary is emptied before any panel is released, so a panel that looks up a name
    // while it dies finds nothing instead of a half-dead neighbour. Stacked panels survive this
    // loop through the stack's own reference.
    open.swap(_openPanels);
    for (auto& entry : open) {
        entry.second->release();
    }
    if (_loaderLibrary != nullptr) {
        _loaderLibrary->release();
        _loaderLibrary = nullptr;
    }
    for (auto& entry : _creators) {
        for (PanelCreateItem* item : entry.second) {
            delete item;
        }
    }
    _creators.clear();
    // With the dictionary already empty, `releasePanel` finds nothing in there, and the stack's
    // reference is the one given back. The top layer goes afterwards, once the panels have been
    // taken off it.
    clearPanelQueue();
    if (_topUILayer != nullptr) {
        _topUILayer->release();
        _topUILayer = nullptr;
    }
    // Lets a later `init` build everything anew.
    _inited = false;
}

void ZovGuiManager::run() {
    // Deferred switches: a record completes once its leaving panel is gone or
    // off the scene.
    std::vector<DelaySwitchers*> records;
    // Callbacks may ask for further switches, which would upset a walk over the member. They land
    // in the emptied member instead and get their first look in the next call.
    records.swap(_delaySwitchers);
    std::vector<DelaySwitchers*> waiting;
    for (DelaySwitchers* record : records) {
        Panel* from = getPanel(record->fromPanel);
        if (record->host != nullptr) {
            // With a host the switch waits only for the leaving panel to lose its parent. The
            // callback then runs even if that panel has left the dictionary, so it must accept
            // null as its first argument. A record without a host needs both panels.
            if (from != nullptr && from->getParent() != nullptr) {
                waiting.push_back(record);
                continue;
            }
            Panel* to = getPanel(record->toPanel);
            if (to != nullptr && record->callback) {
                record->callback(from, to);
            }
            // Released after the callback, which may still use the host.
            record->host->release();
            delete record;
            continue;
        }
        if (from != nullptr && from->getCloseState() != Panel::CLOSE_OFF_SCENE) {
            waiting.push_back(record);
            continue;
        }
        Panel* to = getPanel(record->toPanel);
        if (from != nullptr && to != nullptr && record->callback) {
            record->callback(from, to);
        }
        delete record;
    }
    waiting.insert(waiting.end(), _delaySwitchers.begin(), _delaySwitchers.end());  // added meanwhile
    _delaySwitchers.swap(waiting);

    // Closed panels leave the scene; those that may go leave the registry.
    // Nothing was closed since the last walk found none: an idle frame.
    if (!s_closingNoted) {
        return;
    }
    // Cleared before the walk rather than after it, so that a close noted while panels are being
    // removed brings another walk in the next call.
    s_closingNoted = false;
    std::vector<Panel*> closed;
    for (auto& entry : _openPanels) {
        const int state = entry.second->getCloseState();
        if (state == Panel::CLOSE_REQUESTED || state == Panel::CLOSE_OFF_SCENE) {
            // Removing a panel can change the dictionary or free other panels, so the work is done
            // on a retained list instead of on the map itself.
            entry.second->retain();
            closed.push_back(entry.second);
        }
    }
    for (Panel* panel : closed) {
        if (panel->getCloseState() == Panel::CLOSE_OFF_SCENE || !panel->isCloseAnimating()) {
            if (panel->getParent() != nullptr) {
                panel->removeFromParent();
            }
            panel->setCloseState(Panel::CLOSE_OFF_SCENE);
            if (panel->canRelease()) {
                // The name may meanwhile belong to a replacement made by `createPanel`; only the
                // panel's own entry may go.
                if (getPanel(panel->getPanelName()) == panel) {
                    eraseOpenPanel(panel->getPanelName());
                }
            } else {
                // A panel that may not be released stays in the dictionary for its next showing.
                // The reset state keeps the next walk from taking it off the scene again.
                panel->setCloseState(Panel::CLOSE_NONE);
            }
        } else {
            noteClosing();  // still playing its closing animation: look again
        }
        panel->release();
    }
}

// --- registration ------------------------------------------------------------

void ZovGuiManager::registCreator(const std::string& className, TypeLoader* loader) {
    // An empty layout name makes `newNode` build through the loader alone, unless its caller names
    // a file.
    registCreator(className, loader, std::string(), std::string());
}

void ZovGuiManager::registCreator(const std::string& className, TypeLoader* loader, const std::string& ccbi,
                                  const std::string& bindingClassname) {
    registCreator(className, {new PanelCreateItem(loader, ccbi, bindingClassname)});
}

// Takes ownership of the items in every case: they are stored, or deleted when the name is already
// known. Null items are skipped, yet the name counts as taken even if nothing remains, and
// `newNode` then gives null for it.
void ZovGuiManager::registCreator(const std::string& className,
                                  std::initializer_list<PanelCreateItem*> items) {
    // One lookup for the check and the insert: the start-up registers some 430 names.
    const auto [entry, added] = _creators.try_emplace(className);
    if (!added) {
        for (PanelCreateItem* item : items) {
            delete item;  // the first registration stays
        }
        return;
    }
    std::vector<PanelCreateItem*>& list = entry->second;
    list.reserve(items.size());
    for (PanelCreateItem* item : items) {
        if (item != nullptr) {
            list.push_back(item);
        }
    }
}

// Registers a loader under its own type name, for nodes inside layouts. The caller's reference is
// used up either way; before `init`, or with an empty name, that is all that happens.
void ZovGuiManager::registCreator(TypeLoader* loader) {
    if (loader == nullptr) {
        return;
    }
    const std::string name = loader->getClassTypename();
    if (_loaderLibrary != nullptr && !name.empty()) {
        _loaderLibrary->registerNodeLoader(name, loader);
    }
    loader->release();
}

// --- creation and lookup -----------------------------------------------------

Panel* ZovGuiManager::getPanel(const std::string& name) const {
    const auto it = _openPanels.find(name);
    return it == _openPanels.end() ? nullptr : it->second;
}

Panel* ZovGuiManager::createPanel(const std::string& name, bool recreate) {
    Panel* open = getPanel(name);
    if (open != nullptr && !recreate) {
        return open;
    }
    // Closing may drop the last reference to the old panel, which is still compared and taken off
    // the scene below.
    Hold hold(open);
    if (open != nullptr) {
        open->close(true, true);
    }
    engine::AnimationManager* manager = nullptr;
    engine::Node* node = newNode(name, &manager, std::string());
    Panel* panel = node != nullptr && node->getNodeKind() == engine::Node::KIND_PANEL
                       ? dynamic_cast<Panel*>(node)
                       : nullptr;
    if (panel == nullptr) {
        TRACE("创建Panel  %s 失败", name.c_str());
        return nullptr;
    }
    // Must equal the dictionary key, since `run`, `popPanel` and `popSubPanel` look a panel up by
    // the name it carries.
    panel->setPanelName(name);
    // The replaced panel leaves the scene now: once out of the dictionary the
    // per-frame step would never take it off.
    if (open != nullptr && getPanel(name) == open && open->getParent() != nullptr) {
        open->removeFromParent();
    }
    // Stored before `onCreate`, so that code called from there finds this panel under its name
    // instead of building a second one. The dictionary's reference keeps it alive; the caller gets
    // a borrowed pointer.
    storeOpenPanel(name, panel);
    panel->getAnimationMgr(manager);
    panel->onCreate();
    return panel;
}

Panel* ZovGuiManager::getOrCreatePanel(const std::string& name) {
    Panel* panel = getPanel(name);
    return panel != nullptr ? panel : createPanel(name, false);
}

Panel* ZovGuiManager::showCentredPanel(const std::string& className) {
    Panel* panel = getOrCreatePanel(className);
    // A caller may cast by the class name, so a panel of another type counts as a failure. It
    // stays in the dictionary all the same.
    if (panel == nullptr || panel->getTypeName() != className) {
        return nullptr;
    }
    if (panel->getParent() == nullptr) {
        // With the anchor in force and set to the middle, a 960 x 640 window puts the panel's
        // centre at (480, 320). A panel that already has a parent keeps its place.
        panel->ignoreAnchorPointForPosition(false);
        panel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        const engine::Size win = engine::Director::getInstance()->getWinSize();
        panel->setPosition(win.width / 2, win.height / 2);
        addPanel(panel);
    }
    return panel;
}

Panel* ZovGuiManager::showCentredOnTopLayer(const std::string& className, bool* added) {
    if (added != nullptr) {
        *added = false;
    }
    Panel* panel = getOrCreatePanel(className);
    if (panel == nullptr || panel->getTypeName() != className) {
        return nullptr;
    }
    if (panel->getParent() == nullptr) {
        if (_topUILayer == nullptr) {
            return nullptr;
        }
        const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        panel->ignoreAnchorPointForPosition(false);
        panel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        panel->setPosition(visible.width * 0.5f, visible.height * 0.5f);
        // Goes straight onto the layer without entering the stack, so the pop methods,
        // `updatePanel` and `resortPanelZorder` pass it by. `added` turns true only when this call
        // attached the panel.
        _topUILayer->addChild(panel);
        if (added != nullptr) {
            *added = true;
        }
    }
    return panel;
}

// Lends the loaders of the class to the library, reads the layout and withdraws them again, on
// success and failure alike. The first item decides the file and the root class; further items
// only serve nodes inside the layout. A class without a layout leaves `manager` untouched, so
// callers must set it to null first.
engine::Node* ZovGuiManager::newNode(const std::string& className, engine::AnimationManager** manager,
                                     const std::string& ccbi) {
    const auto found = _creators.find(className);
    if (found == _creators.end() || found->second.empty() || _loaderLibrary == nullptr) {
        return nullptr;
    }
    const std::vector<PanelCreateItem*>& items = found->second;
    std::vector<std::string> offered;
    for (PanelCreateItem* item : items) {
        if (item->getLoader() != nullptr) {
            offered.push_back(item->getBindingClassname());
            _loaderLibrary->registerNodeLoader(offered.back(), item->getLoader());
        }
    }
    auto withdraw = [&] {
        for (const std::string& name : offered) {
            _loaderLibrary->unregisterNodeLoader(name);
        }
    };
    // A file named by the caller goes before the registered one.
    const std::string file = ccbi.empty() ? items.front()->getCcbi() : ccbi;
    if (file.empty()) {
        // A class without a layout; its loaders go as after a read, so that a
        // later file naming the class cannot build it.
        TypeLoader* loader = items.front()->getLoader();
        engine::Node* node = loader != nullptr ? loader->loadNode(nullptr, nullptr) : nullptr;
        withdraw();
        return node;
    }
    engine::LayoutReader* reader = engine::LayoutReader::create(_loaderLibrary);
    reader->setResourceRoot(kResourceRoot);
    reader->setLayoutDirectory(kLayoutDirectory);
    engine::Node* node = reader->readNodeGraphFromFile(file, nullptr, items.front()->getBindingClassname());
    // Comes before the null check, so that a failed read leaves no loader behind.
    withdraw();
    if (node == nullptr) {
        TRACE("new node is null %s", className.c_str());
        return nullptr;
    }
    if (manager != nullptr) {
        *manager = reader->getAnimationManager();
    }
    if (node->getNodeKind() == engine::Node::KIND_PANEL) {
        if (Panel* panel = dynamic_cast<Panel*>(node)) {
            // Records the file really read, which may be the caller's instead of the registered
            // one.
            panel->setCcbiName(file);
        }
    }
    return node;
}

// Builds a panel outside the dictionary: `getPanel` will not find it, and `run` will never take it
// off the scene, so the caller has to look after it.
Panel* ZovGuiManager::createPanelOnly(const std::string& className) {
    engine::AnimationManager* manager = nullptr;
    engine::Node* node = registry()->newNode(className, &manager, std::string());
    Panel* panel = node != nullptr && node->getNodeKind() == engine::Node::KIND_PANEL
                       ? dynamic_cast<Panel*>(node)
                       : nullptr;
    // A row whose loader builds another class is not that class: callers
    // that know only the name rely on the type name matching it.
    if (panel == nullptr || panel->getTypeName() != className) {
        return nullptr;
    }
    panel->getAnimationMgr(manager);
    panel->onCreate();
    return panel;
}

Panel* ZovGuiManager::newPanel(const std::string& className) {
    // The bare node: no name, no dictionary entry, no animation manager and no `onCreate` call.
    engine::Node* node = newNode(className, nullptr, std::string());
    if (node == nullptr || node->getNodeKind() != engine::Node::KIND_PANEL) {
        return nullptr;
    }
    return dynamic_cast<Panel*>(node);
}

void ZovGuiManager::releasePanel(const std::string& name) {
    Panel* panel = getPanel(name);
    if (panel == nullptr) {
        return;
    }
    // The dictionary may hold the last reference, and leaving the scene may itself change the
    // entry; hence the hold here and the second lookup before erasing. The stack is not touched,
    // so a stacked panel lives on until it is popped.
    Hold hold(panel);
    if (panel->isRunning()) {
        panel->removeFromParent();
    }
    if (getPanel(name) == panel) {
        eraseOpenPanel(name);
    }
}

void ZovGuiManager::closePanel(const std::string& name) {
    if (Panel* panel = getPanel(name)) {
        panel->close(true, true);
    }
}

void ZovGuiManager::closeForMainPanel(Panel* panel, bool animate) {
    if (panel == nullptr) {
        return;
    }
    Panel* root = panel->getRootPanel();
    // The panel itself closes in both cases; a pop-up root also takes the
    // shown panels of its chain with it.
    panel->close(false, animate);
    if (root == nullptr) {
        return;
    }
    const std::vector<Panel*> shown = _shownPanels;
    for (Panel* other : shown) {
        if (other != panel && other->getRootPanel() == root) {
            other->close(false, animate);
        }
    }
}

void ZovGuiManager::addShowPanel(Panel* /*panel*/) {
    // Nothing records shown panels: no panel of the game asks for it.
}

void ZovGuiManager::removeShowPanel(Panel* /*panel*/) {}

void ZovGuiManager::purgeCaches() {
    // Names are gathered first because erasing an entry would invalidate the iterator of the walk.
    // Panels on the running scene are kept.
    std::vector<std::string> names;
    for (auto& entry : _openPanels) {
        if (!entry.second->isRunning()) {
            entry.second->setReleaseOnClose(true);
            names.push_back(entry.first);
        }
    }
    for (const std::string& name : names) {
        eraseOpenPanel(name);
    }
}

int ZovGuiManager::getDeviceType() const {
    const float visible = engine::Director::getInstance()->getVisibleSize().height;
    // Converting an out-of-range float to int is undefined, so a height that is not positive, or
    // is huge or not a number, becomes 0, which the first test answers with 1.
    const int h = visible > 0.0f && visible < 1e9f ? static_cast<int>(visible) : 0;
    // The first match wins: 640 gives 1, 1136 gives 2, 1536 gives 3, while 3840, a multiple of
    // both 320 and 768, gives 1.
    if (h % 320 == 0) {
        return 1;
    }
    if (h % 1136 == 0) {
        return 2;
    }
    if (h % 768 == 0) {
        return 3;
    }
    return 0;
}

// --- panel stack ---------------------------------------------------------------

void ZovGuiManager::pushPanel(Panel* panel, bool add, engine::Node* parent) {
    if (panel == nullptr) {
        return;
    }
    // The new panel goes one above the top: with a top of 3 it asks for 4. `add` leaves the panel
    // beneath showing, whereas a push hides it.
    const int z = _panelStack.empty() ? 1 : _panelStack.back()->getZIndex();
    if (add) {
        addPanel(panel, z + 1, parent);
    } else {
        pushPanel(panel, z + 1, parent);
    }
}

void ZovGuiManager::pushPanel(Panel* panel, int z, engine::Node* parent) {
    stackPanel(panel, z, parent, true);
}

void ZovGuiManager::addPanel(Panel* panel, int z, engine::Node* parent) {
    stackPanel(panel, z, parent, false);
}

void ZovGuiManager::addPanel(Panel* panel) {
    // Asks for the top's own z index. The new panel still ends above it, as it is appended last
    // and the sort is stable: with a top of 3 it comes out as 4.
    const int z = _panelStack.empty() ? 1 : _panelStack.back()->getZIndex();
    addPanel(panel, z, nullptr);
}

void ZovGuiManager::pushPanelToPre(Panel* panel, bool add) {
    // The current top becomes the parent; with an empty stack the panel goes to the top layer.
    pushPanel(panel, add, _panelStack.empty() ? nullptr : _panelStack.back());
}

void ZovGuiManager::pushPanel(const std::string& name, int z, engine::Node* parent) {
    Panel* panel = getOrCreatePanel(name);
    if (panel == nullptr) {
        TRACE("push panel fall , can't create panel:%s", name.c_str());
        return;
    }
    pushPanel(panel, z, parent);
}

void ZovGuiManager::pushPanel(const std::string& name, bool add, engine::Node* parent, int zOrder) {
    Panel* panel = getOrCreatePanel(name);
    if (panel == nullptr) {
        TRACE("push panel fall , can't create panel:%s", name.c_str());
        return;
    }
    // On the top layer this order is soon replaced by one derived from the stack position.
    panel->setZOrder(zOrder);
    pushPanel(panel, add, parent);
}

// Puts a panel on the stack and into the scene, or moves one already stacked to the top, where the
// given `z` is ignored. `hideBeneath` separates push from add: a push hides the panel directly
// below and announces the new one on every call, while an add announces only a newly stacked one.
void ZovGuiManager::stackPanel(Panel* panel, int z, engine::Node* parent, bool hideBeneath) {
    if (panel == nullptr) {
        return;
    }
    const auto at = std::find(_panelStack.begin(), _panelStack.end(), panel);
    if (at == _panelStack.end()) {
        // The stack's own reference, given back by the pop methods or `clearPanelQueue`.
        panel->retain();
        _panelStack.push_back(panel);
        if (!hideBeneath) {
            if (!panel->isVisible()) {
                panel->setVisible(true);
            }
            panel->panelWillAppear();
        }
        panel->setZIndex(z);
        if (parent != nullptr) {
            parent->addChild(panel);
        } else if (_topUILayer != nullptr) {
            _topUILayer->addChild(panel, z + 1);
        }
    } else {
        // Taken out first, so that `back()` is another panel even when this one was the top. Its
        // reference moves along with it: of panels 1, 2 and 3, the first gets 4 and is renumbered
        // to 3 below.
        _panelStack.erase(at);
        const int next = _panelStack.empty() ? 1 : _panelStack.back()->getZIndex() + 1;
        panel->setZIndex(next);
        _panelStack.push_back(panel);
        panel->setZOrder(next + 1);
        engine::Node* expected = parent != nullptr ? parent : static_cast<engine::Node*>(_topUILayer);
        // A stacked panel is not moved to another parent; a differing one is only traced.
        if (panel->getParent() != expected) {
            TRACE("push exist panel error");
        }
    }
    resortPanelZorder();
    if (!hideBeneath) {
        return;
    }
    // Searched anew, since sorting may have moved the panel below others. Asking for z 2 on a
    // stack of 1, 2, 3 makes it third, and the old 2 is the one beneath.
    const auto placed = std::find(_panelStack.begin(), _panelStack.end(), panel);
    if (placed != _panelStack.end() && placed != _panelStack.begin()) {
        Panel* beneath = *(placed - 1);
        // A panel already hidden is not told again.
        if (beneath->isVisible()) {
            beneath->setVisible(false);
            beneath->panelWillHiden();
            purgeUnusedPictures();
        }
    }
    if (!panel->isVisible()) {
        panel->setVisible(true);
    }
    panel->panelWillAppear();
}

void ZovGuiManager::popPanel() {
    if (_panelStack.empty()) {
        return;
    }
    Panel* top = _panelStack.back();
    _panelStack.pop_back();
    // A panel that answers false leaves the stack but keeps its place in the scene and the
    // dictionary.
    if (top->panelWillDisAppear(true)) {
        if (top->getParent() != nullptr) {
            top->removeFromParent();
        }
        releasePanel(top->getPanelName());
        purgeUnusedPictures();
    }
    // The stack's reference goes last, because the lines above still use the panel.
    top->release();
    if (!_panelStack.empty() && !_panelStack.back()->isVisible()) {
        Panel* shown = _panelStack.back();
        shown->panelWillShow();
        shown->setVisible(true);
    }
}

void ZovGuiManager::popPanel(Panel* panel) {
    for (size_t i = 0; i < _panelStack.size(); ++i) {
        if (_panelStack[i] == panel) {
            // The panel below is revealed before the stack is cut. With A, B and C stacked,
            // popping B shows A and removes both B and C.
            if (i > 0 && !_panelStack[i - 1]->isVisible()) {
                _panelStack[i - 1]->setVisible(true);
            }
            break;
        }
    }
    popSubPanel(panel, true);
}

void ZovGuiManager::popPanel(const std::string& name) {
    if (Panel* panel = getPanel(name)) {
        popPanel(panel);
    }
}

void ZovGuiManager::popSubPanel(Panel* panel, bool inclusive) {
    if (panel == nullptr) {
        TRACE("pop fail, panel unexist");
        return;
    }
    popSubPanel(panel->getZIndex(), inclusive);
}

void ZovGuiManager::popSubPanel(int z, bool inclusive) {
    std::vector<Panel*> staying;
    std::vector<Panel*> leaving;
    for (Panel* panel : _panelStack) {
        const int at = panel->getZIndex();
        (at > z || (inclusive && at == z) ? leaving : staying).push_back(panel);
    }
    // The stack is already cut when the panels are told, so a hook that looks at it sees only
    // those that stay. With z 2, an inclusive call removes 2 and 3, an exclusive one only 3.
    _panelStack.swap(staying);
    for (Panel* panel : leaving) {
        // The answer is ignored here, unlike in the plain `popPanel`: these panels go in any case.
        panel->panelWillDisAppear(true);
        releasePanel(panel->getPanelName());
        panel->release();
    }
    purgeUnusedPictures();
    resortPanelZorder();
}

void ZovGuiManager::clearPanelQueue() {
    std::vector<Panel*> stack;
    stack.swap(_panelStack);
    for (Panel* panel : stack) {
        panel->panelWillDisAppear(true);
        // Done here because `releasePanel` takes off only a panel that is running and still in the
        // dictionary, which `uninit` has emptied by now.
        if (panel->getParent() != nullptr) {
            panel->removeFromParent();
        }
        releasePanel(panel->getPanelName());
        panel->release();
    }
}

void ZovGuiManager::updatePanel(int value) {
    const std::vector<Panel*> stack = _panelStack;
    for (Panel* panel : stack) {
        panel->panelWillUpdate(value);
    }
}

void ZovGuiManager::resortPanelZorder() {
    // Stable, so panels of equal z index keep the order they were stacked in.
    std::stable_sort(_panelStack.begin(), _panelStack.end(), sortPanel);
    int z = 1;
    for (Panel* panel : _panelStack) {
        // Renumbers without gaps from the bottom, so 1, 2, 2, 5 becomes 1, 2, 3, 4 and the last
        // panel has the highest index, which the push and add methods build on.
        panel->setZIndex(z);
        // Under another parent the panel keeps its drawing order, as z + 1 only has a meaning
        // among the top layer's children.
        if (_topUILayer != nullptr && panel->getParent() == _topUILayer) {
            panel->setZOrder(z + 1);
        }
        ++z;
    }
}

void ZovGuiManager::delaySwitchPanel(const std::string& fromPanel, const std::string& toPanel,
                                     DelaySwitchers::Callback callback) {
    // Only names are kept and `run` looks them up, so the target panel may be created later. If it
    // is missing once the wait is over, the record goes without a callback.
    _delaySwitchers.push_back(new DelaySwitchers{fromPanel, toPanel, std::move(callback)});
}

void ZovGuiManager::delaySwitchPanel(const std::string& fromPanel, const std::string& toPanel,
                                     engine::Node* host, DelaySwitchers::Callback callback) {
    if (host != nullptr) {
        // Keeps the host alive until `run` completes the record or the destructor drops it. A null
        // host gives the same record as the other overload.
        host->retain();
    }
    _delaySwitchers.push_back(new DelaySwitchers{fromPanel, toPanel, std::move(callback), host});
}

void ZovGuiManager::storeOpenPanel(const std::string& name, Panel* panel) {
    if (panel == nullptr) {
        return;
    }
    // Retained before the old one is released, so storing the same panel again cannot free it. The
    // slot is also switched first, so a dying panel that looks up its name finds the new one.
    panel->retain();
    Panel*& slot = _openPanels[name];
    Panel* old = slot;
    slot = panel;
    if (old != nullptr) {
        old->release();
    }
}

void ZovGuiManager::eraseOpenPanel(const std::string& name) {
    const auto it = _openPanels.find(name);
    if (it != _openPanels.end()) {
        Panel* panel = it->second;
        // The entry goes before the release, so a panel's destructor never meets itself in the
        // dictionary.
        _openPanels.erase(it);
        panel->release();
    }
}

void ZovGuiManager::purgeUnusedPictures() {
    // Frames first: a cached frame holds its texture, which counts as unused only after the frame
    // is gone.
    engine::SpriteFrameCache::getInstance()->removeUnusedSpriteFrames();
    engine::TextureCache::getInstance()->removeUnusedTextures();
}
