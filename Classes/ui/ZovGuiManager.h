#pragma once
// The panel registry: every panel is built, found, stacked and finally
// released through it. It knows, per registered class name, the loader that
// builds the class and the layout file it is read from; it reads panels from
// "layout/" with their pictures under "images/"; it keeps the open panels by
// name, a stack of panels ordered by z index on the top UI layer, and the
// deferred panel switches; and once a frame (`run`) it takes closed panels off
// the scene and releases those that may go. GuiManager is its only subclass
// and the game's one instance. Main thread only.
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "Panel.h"
#include "PanelCreateItem.h"

namespace engine {
class AnimationManager;
class Node;
class NodeLoaderLibrary;
}  // namespace engine
namespace ui {
class UiServices;
}
class TopUILayerBase;

// One deferred switch: once the leaving panel has gone (or is off the scene),
// the callback hears the leaving and the arriving panel, when both are open.
// A record made by a sub-panel host keeps the host (retained) and completes
// once the leaving panel is released or has no parent; its callback then
// hears the arriving panel when it is open (the leaving one may be null).
struct DelaySwitchers {
    using Callback = std::function<void(Panel* from, Panel* to)>;
    std::string fromPanel;
    std::string toPanel;
    Callback callback;
    engine::Node* host = nullptr;
};

class ZovGuiManager {
  public:
    ZovGuiManager();
    virtual ~ZovGuiManager();
    ZovGuiManager(const ZovGuiManager&) = delete;
    ZovGuiManager& operator=(const ZovGuiManager&) = delete;

    // Makes the dictionary of open panels and the loader library with the
    // widget loaders, then the top UI layer.
    virtual void init();
    // Releases what init made, the registrations and the panel stack.
    virtual void uninit();
    // The per-frame step: deferred switches, then closed panels.
    virtual void run();

    // The game's registry (GuiManager::instance), for the typed helpers and
    // the panels' close path.
    static ZovGuiManager* registry();
    // A panel was asked to close or left the stage: the next run looks for
    // closed panels (an idle frame skips the walk over the open panels).
    static void noteClosing() { s_closingNoted = true; }

    // What the areas above answer (not owned; null restores the defaults).
    void setServices(ui::UiServices* services);
    ui::UiServices* getServices() const { return _services; }

    // --- registration: the first registration of a class name wins ---------
    // Each form takes over the caller's reference to the loader (or items);
    // an ignored registration releases them at once.
    void registCreator(const std::string& className, TypeLoader* loader);
    void registCreator(const std::string& className, TypeLoader* loader, const std::string& ccbi,
                       const std::string& bindingClassname);
    void registCreator(const std::string& className, std::initializer_list<PanelCreateItem*> items);
    // A widget any layout may contain: straight into the loader library under
    // its type name.
    void registCreator(TypeLoader* loader);
    bool isRegistered(const std::string& className) const { return _creators.count(className) != 0; }
    // The rows of a class name, or null; and how many names have rows.
    const std::vector<PanelCreateItem*>* findCreators(const std::string& className) const {
        const auto found = _creators.find(className);
        return found != _creators.end() ? &found->second : nullptr;
    }
    size_t getCreatorCount() const { return _creators.size(); }

    // --- creation and lookup -------------------------------------------------
    Panel* getPanel(const std::string& name) const;
    // The open panel stored under T's type name when it reports that name.
    template <class T>
    static T* getPanel() {
        Panel* panel = registry()->getPanel(T::msClassTypeName);
        if (panel == nullptr || panel->getTypeName() != T::msClassTypeName) {
            return nullptr;
        }
        return static_cast<T*>(panel);
    }
    // The open panel of that name unless recreate; otherwise (the open one
    // closed first) a new panel read from its layout, stored under the name
    // and filled. Null, logged, when it cannot be built.
    Panel* createPanel(const std::string& name, bool recreate = false);
    Panel* getOrCreatePanel(const std::string& name);
    // The open or a new panel of class T, centred on the window and added
    // over the running scene when it has no parent yet (a pop-up shown by its
    // static entry point); null when it cannot be built.
    template <class T>
    T* showCentredPanel() {
        return static_cast<T*>(showCentredPanel(T::msClassTypeName));
    }
    Panel* showCentredPanel(const std::string& className);
    // The open or a new panel of class T, centred on the visible screen and
    // added to the top UI layer when it has no parent yet; null when it cannot
    // be built or there is no top layer. `added` tells whether this call put
    // it up.
    template <class T>
    T* showCentredOnTopLayer(bool* added = nullptr) {
        return static_cast<T*>(showCentredOnTopLayer(T::msClassTypeName, added));
    }
    Panel* showCentredOnTopLayer(const std::string& className, bool* added = nullptr);
    // A panel of that class built from its layout like createPanel, filled
    // (`getAnimationMgr`, `onCreate`) but neither stored, named nor shown
    // (list cells, embedded panels, pop-ups the caller places); null when it
    // cannot be built, is no panel or its type name is not the class name, so
    // code that knows a class only by name (the main screen building feature
    // panels) gets that class or nothing. The panel is autoreleased.
    static Panel* createPanelOnly(const std::string& className);
    template <class T>
    static T* createPanelOnly() {
        return dynamic_cast<T*>(createPanelOnly(T::msClassTypeName));
    }
    // Reads the class's layout (the given file, else its registered one) with
    // the class's loaders offered to the reader for that read only; a class
    // without a layout is built by its loader alone. The node is autoreleased.
    engine::Node* newNode(const std::string& className, engine::AnimationManager** manager,
                          const std::string& ccbi);
    Panel* newPanel(const std::string& className);
    // Off the running scene, then out of the open panels.
    void releasePanel(const std::string& name);
    void closePanel(const std::string& name);
    void closeForMainPanel(Panel* panel, bool animate);
    // Nothing records shown panels yet (kept as the hooks panels call).
    void addShowPanel(Panel* panel);
    void removeShowPanel(Panel* panel);
    // Open panels that are not on the running scene go (released on close).
    void purgeCaches();
    // 1 for a visible height that is a multiple of 320, 2 of 1136, 3 of 768, else 0.
    int getDeviceType() const;

    // --- panel stack (z index 1 is the lowest) -------------------------------
    void pushPanel(Panel* panel, bool add, engine::Node* parent);
    void pushPanel(Panel* panel, int z, engine::Node* parent);
    void addPanel(Panel* panel, int z, engine::Node* parent);
    void addPanel(Panel* panel);
    void pushPanelToPre(Panel* panel, bool add);
    void pushPanel(const std::string& name, int z, engine::Node* parent);
    void pushPanel(const std::string& name, bool add, engine::Node* parent, int zOrder);
    void popPanel();
    void popPanel(Panel* panel);
    void popPanel(const std::string& name);
    void popSubPanel(Panel* panel, bool inclusive);
    void popSubPanel(int z, bool inclusive);
    void clearPanelQueue();
    void updatePanel(int value);
    void resortPanelZorder();
    static bool sortPanel(const Panel* a, const Panel* b) { return a->getZIndex() < b->getZIndex(); }
    const std::vector<Panel*>& getPanelStack() const { return _panelStack; }

    // --- deferred switches ---------------------------------------------------
    void delaySwitchPanel(const std::string& fromPanel, const std::string& toPanel,
                          DelaySwitchers::Callback callback);
    void delaySwitchPanel(const std::string& fromPanel, const std::string& toPanel, engine::Node* host,
                          DelaySwitchers::Callback callback);
    size_t getDelaySwitchCount() const { return _delaySwitchers.size(); }

    TopUILayerBase* getTopUILayer() const { return _topUILayer; }
    engine::NodeLoaderLibrary* getLoaderLibrary() const { return _loaderLibrary; }
    const std::map<std::string, Panel*>& getOpenPanels() const { return _openPanels; }

  protected:
    // Stores a panel among the open ones (retained), releasing one stored
    // under that name before.
    void storeOpenPanel(const std::string& name, Panel* panel);
    void eraseOpenPanel(const std::string& name);

  private:
    void stackPanel(Panel* panel, int z, engine::Node* parent, bool hideBeneath);
    static void purgeUnusedPictures();

    std::vector<DelaySwitchers*> _delaySwitchers;                    // owned
    std::vector<Panel*> _panelStack;                                 // retained, by z index
    TopUILayerBase* _topUILayer = nullptr;                           // retained
    std::map<std::string, Panel*> _openPanels;                       // retained, by panel name
    std::map<std::string, std::vector<PanelCreateItem*>> _creators;  // owned
    engine::NodeLoaderLibrary* _loaderLibrary = nullptr;             // retained
    std::vector<Panel*> _shownPanels;
    ui::UiServices* _services;
    bool _inited = false;
    static inline bool s_closingNoted = false;  // main thread
};
