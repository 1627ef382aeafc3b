/*
 * Keeps one retained loader per class name and answers the reader's lookups by name. A withdrawn
 * name stays in the map with a null loader, so code that walks the map has to test for null, and
 * the count changes only when a name gains or loses a loader. Lookups first try a small table of
 * recently found map entries and fall back to the hash map. createDefault lays the process-wide
 * library's loaders over the standard ones.
 */
#include "engine/layout/NodeLoaderLibrary.h"

#include <algorithm>
#include <iterator>

#include "engine/layout/NodeLoader.h"

namespace engine {

namespace {
NodeLoaderLibrary* g_shared = nullptr;  // retained
}  // namespace

NodeLoaderLibrary* NodeLoaderLibrary::getInstance() {
    if (g_shared == nullptr) {
        g_shared = new NodeLoaderLibrary();
    }
    return g_shared;
}

NodeLoaderLibrary* NodeLoaderLibrary::getInstanceIfExists() {
    return g_shared;
}

void NodeLoaderLibrary::destroyInstance() {
    if (g_shared != nullptr) {
        // The pointer is cleared before the release, so code that runs while the library dies
        // finds no shared instance through getInstanceIfExists.
        NodeLoaderLibrary* doomed = g_shared;
        g_shared = nullptr;
        doomed->release();
    }
}

NodeLoaderLibrary* NodeLoaderLibrary::create() {
    auto* library = new NodeLoaderLibrary();
    library->autorelease();
    return library;
}

NodeLoaderLibrary* NodeLoaderLibrary::createDefault() {
    NodeLoaderLibrary* library = create();
    library->registerDefaultNodeLoaders();
    // Runs after the standard loaders so that a shared loader of the same name wins; each library
    // then holds its own reference to it.
    if (g_shared != nullptr) {
        for (const auto& entry : g_shared->m_loaders) {
            if (entry.second != nullptr) {
                library->registerNodeLoader(entry.first, entry.second);
            }
        }
    }
    return library;
}

NodeLoaderLibrary::~NodeLoaderLibrary() {
    purge();
}

void NodeLoaderLibrary::registerDefaultNodeLoaders() {
    registerNodeLoader("CCNode", NodeLoader::create());
    registerNodeLoader("CCLayer", LayerLoader::create());
    registerNodeLoader("CCLayerColor", LayerColorLoader::create());
    registerNodeLoader("CCSprite", SpriteLoader::create());
    registerNodeLoader("CCScale9Sprite", Scale9SpriteLoader::create());
    registerNodeLoader("CCLabelTTF", LabelTTFLoader::create());
    registerNodeLoader("CCLabelBMFont", LabelBMFontLoader::create());
    registerNodeLoader("CCMenu", MenuLoader::create());
    registerNodeLoader("CCMenuItemImage", MenuItemImageLoader::create());
    registerNodeLoader("CCControlButton", ControlButtonLoader::create());
    registerNodeLoader("CCScrollView", ScrollViewLoader::create());
    registerNodeLoader("CCParticleSystemQuad", ParticleSystemQuadLoader::create());
}

void NodeLoaderLibrary::registerNodeLoader(const std::string& className, NodeLoader* loader) {
    if (loader == nullptr) {
        return;
    }
    // Taken before the earlier loader is released: giving a name the loader it already has must
    // not drop the last reference.
    loader->retain();
    // One lookup: a name given again keeps its entry and changes its loader.
    const auto entry = m_loaders.try_emplace(className, loader);
    if (entry.second) {
        ++m_registered;
        return;
    }
    NodeLoader* earlier = entry.first->second;
    entry.first->second = loader;
    if (earlier != nullptr) {
        earlier->release();
    } else {
        ++m_registered;
    }
}

void NodeLoaderLibrary::unregisterNodeLoader(const std::string& className) {
    auto it = m_loaders.find(className);
    if (it != m_loaders.end() && it->second != nullptr) {
        NodeLoader* loader = it->second;
        it->second = nullptr;
        --m_registered;
        loader->release();
    }
}

size_t NodeLoaderLibrary::recentSlot(const std::string& className) {
    const size_t size = className.size();
    if (size == 0) {
        return 0;
    }
    // Past the common "CC", the middle and last letters and the length tell
    // the layouts' usual classes apart.
    const auto middle = static_cast<unsigned char>(className[size / 2]);
    const auto last = static_cast<unsigned char>(className.back());
    // "CCSprite" has size 8, middle 'r' (114) and last 'e' (101): 104 + 570 + 303 = 977, which is
    // slot 17 of 32. Names that share a slot just displace each other there.
    return (size * 13 + middle * 5 + last * 3) % kRecent;
}

void NodeLoaderLibrary::forgetRecent() {
    std::fill(std::begin(m_recent), std::end(m_recent), nullptr);
}

NodeLoader* NodeLoaderLibrary::getNodeLoader(const std::string& className) const {
    const Entry*& recent = m_recent[recentSlot(className)];
    // The slot holds the map entry, not the loader, so a loader replaced or withdrawn since then
    // shows here at once, a withdrawn one as null.
    if (recent != nullptr && recent->first == className) {
        return recent->second;
    }
    auto it = m_loaders.find(className);
    if (it == m_loaders.end()) {
        return nullptr;
    }
    recent = &*it;
    return it->second;
}

void NodeLoaderLibrary::purge() {
    // The remembered pointers lead into the map's entries, so they are dropped before the entries
    // are.
    forgetRecent();
    // Moved out before the releases: a loader's destructor that reaches this library finds it
    // already empty.
    auto loaders = std::move(m_loaders);
    m_loaders.clear();
    m_registered = 0;
    for (auto& entry : loaders) {
        if (entry.second != nullptr) {
            entry.second->release();
        }
    }
}

}  // namespace engine
