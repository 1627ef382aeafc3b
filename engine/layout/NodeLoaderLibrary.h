#pragma once
// The class-name-to-loader table the reader builds nodes with. Loaders are
// retained; registering a name again replaces its loader.
#include <map>
#include <string>

#include "engine/core/Ref.h"

namespace engine {

class NodeLoader;

class NodeLoaderLibrary : public Ref {
  public:
    static NodeLoaderLibrary* create();
    // With the standard classes: "CCNode", "CCLayer", "CCLayerColor",
    // "CCSprite", "CCScale9Sprite", "CCLabelTTF", "CCLabelBMFont", "CCMenu",
    // "CCMenuItemImage", "CCControlButton", "CCScrollView".
    static NodeLoaderLibrary* createDefault();
    ~NodeLoaderLibrary() override;

    void registerDefaultNodeLoaders();
    void registerNodeLoader(const std::string& className, NodeLoader* loader);
    void unregisterNodeLoader(const std::string& className);
    NodeLoader* getNodeLoader(const std::string& className) const;
    void purge();

  private:
    NodeLoaderLibrary() = default;
    std::map<std::string, NodeLoader*> m_loaders;
};

}  // namespace engine
