#pragma once
// Sprite frames by name, filled from frame-list files (XML property lists
// whose "frames" dictionary is keyed by frame name; formats 0 to 3). The
// texture named in the list's metadata (or the list's own name with ".png")
// is found next to the list and loaded into the texture cache. A name that is
// not cached is looked up through the resource hook's frame index: when the
// hook names a frame list, that list is loaded and the name asked again.
// Texture names from a list that are absolute or climb with ".." are refused.
// Main thread only.
#include <map>
#include <set>
#include <string>

namespace engine {

class PlistValue;
class SpriteFrame;

class SpriteFrameCache {
  public:
    static SpriteFrameCache* getInstance();
    static void destroyInstance();

    // Loads the frames of a list once; true when the list is (now) loaded.
    bool addSpriteFramesWithFile(const std::string& plist);
    // Frames from a dictionary already read, with the texture file given.
    bool addSpriteFramesWithDictionary(const PlistValue& dictionary, const std::string& texturePath);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    bool isLoaded(const std::string& plist) const { return m_loadedFiles.count(plist) != 0; }

    // The frame, or null (logged) when neither the cache nor the hook knows it.
    // The empty name is no frame's: null, unlogged, the hook not asked.
    SpriteFrame* spriteFrameByName(const std::string& name);
    // The same, unlogged: for a caller with another place to look.
    SpriteFrame* spriteFrameIfKnown(const std::string& name);
    // Without asking the hook.
    SpriteFrame* findSpriteFrame(const std::string& name) const;

    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFramesFromFile(const std::string& plist);
    // Frames nobody but the cache holds; lists that lost a frame may be loaded
    // again. Returns how many frames were removed.
    size_t removeUnusedSpriteFrames();
    void removeSpriteFrames();
    size_t getSpriteFrameCount() const { return m_frames.size(); }

  private:
    SpriteFrameCache() = default;
    ~SpriteFrameCache();

    void forgetFrame(const std::string& name);

    std::map<std::string, SpriteFrame*> m_frames;    // retained
    std::map<std::string, std::string> m_frameFile;  // frame name -> list it came from
    std::set<std::string> m_loadedFiles;
};

}  // namespace engine
