#pragma once
// The resource manager's view of the engine stand-in: paths from the file
// utilities, the hook slot, the texture and sprite-frame caches, the
// thread-safe frame-list reader and the engine log.
#include <memory>
#include <string>

#include "ResourceEngine.h"
#include "ZovResourceHook.h"

namespace engine {
class SpriteFrame;
}

class EngineResources : public Zov::ResourceEngine {
  public:
    EngineResources() = default;
    ~EngineResources() override;

    // Gives the manager its engine side and runs its init (paths, hook,
    // resource list). Once, on the main thread, at start-up.
    static bool install();

    std::string getResourcePath() override;
    std::string getWritablePath() override;
    void setResourceHook(Zov::ResourceManager* manager) override;
    void removeUnusedSpriteFrames() override;
    void removeUnusedTextures() override;
    void reloadTexture(const std::string& name) override;
    bool readFrameNames(const std::string& plist, std::vector<std::string>& frames) override;
    void log(const std::string& line) override;

    // Picture identifiers "a,b,c": loads the frame list into the sprite-frame
    // cache and returns the frame, or null. By ID the parts are numbers
    // (others/0003/0012.plist, frame others/0003/0012/0007.tga); by name they
    // are used as text.
    static engine::SpriteFrame* getSpriteFrameByID(int index, const std::string& text);
    static engine::SpriteFrame* getSpriteFrameByName(int index, const std::string& text);

  private:
    std::unique_ptr<ZovResourceHook> m_hook;
};
