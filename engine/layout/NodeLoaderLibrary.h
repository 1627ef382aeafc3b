#pragma once
// The class-name-to-loader table the reader builds nodes with. Loaders are
// retained; registering a name again replaces its loader.
//
// Beside the libraries readers are given there is one process-wide library
// (`getInstance`): loaders the game adds there at launch reach every library
// made with `createDefault` afterwards, so a class the game adds once is
// known to every reader without each owner registering it again.
#include <cstddef>
#include <string>
#include <unordered_map>

#include "engine/core/Ref.h"

namespace engine {

class NodeLoader;

class NodeLoaderLibrary : public Ref {
  public:
    static NodeLoaderLibrary* create();
    // With the standard classes: "CCNode", "CCLayer", "CCLayerColor",
    // "CCSprite", "CCScale9Sprite", "CCLabelTTF", "CCLabelBMFont", "CCMenu",
    // "CCMenuItemImage", "CCControlButton", "CCScrollView",
    // "CCParticleSystemQuad", then every loader of the process-wide library
    // (which may replace a standard one of the same name).
    static NodeLoaderLibrary* createDefault();
    // The process-wide library, made empty on first use (not autoreleased).
    // Main thread only.
    static NodeLoaderLibrary* getInstance();
    static NodeLoaderLibrary* getInstanceIfExists();
    // Releases it; libraries copied from it keep their loaders.
    static void destroyInstance();
    ~NodeLoaderLibrary() override;

    void registerDefaultNodeLoaders();
    void registerNodeLoader(const std::string& className, NodeLoader* loader);
    void unregisterNodeLoader(const std::string& className);
    NodeLoader* getNodeLoader(const std::string& className) const;
    // How many names have a loader.
    size_t size() const { return m_registered; }
    void purge();

  private:
    NodeLoaderLibrary() = default;
    using Entry = std::unordered_map<std::string, NodeLoader*>::value_type;
    static constexpr size_t kRecent = 32;
    static size_t recentSlot(const std::string& className);
    void forgetRecent();

    // Looked up once per node built. A withdrawn name keeps its entry with a
    // null loader: the panel registry offers a panel's loaders around each
    // read and withdraws them after it, and so the same few names come and
    // go without an entry made and freed each time.
    std::unordered_map<std::string, NodeLoader*> m_loaders;
    size_t m_registered = 0;  // entries with a loader
    // Entries found lately, by the name's length and end letters: a read asks
    // for the same few classes node after node, and a hit here costs one name
    // compare instead of a hash. Entries stay put in the map until erased
    // (only `purge` erases), so that clears these.
    mutable const Entry* m_recent[kRecent] = {};
};

}  // namespace engine
