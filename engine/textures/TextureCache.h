#pragma once
// Textures by file name, read through FileUtils (and so the resource hook).
// The cache holds one reference to each; a texture nobody else holds is
// "unused" and goes with removeUnusedTextures. Main thread only.
#include <map>
#include <string>

namespace engine {

class Texture2D;

class TextureCache {
  public:
    static TextureCache* getInstance();
    static void destroyInstance();

    // The cached texture, or the file read into a new one; null when the file
    // is not found (logged).
    Texture2D* addImage(const std::string& path);
    Texture2D* textureForKey(const std::string& path) const;
    void removeTextureForKey(const std::string& path);
    // Returns how many were removed.
    size_t removeUnusedTextures();
    void removeAllTextures();
    // Reads the file of a cached texture again; false when it is not cached or
    // its file cannot be read (the old data then stays).
    bool reloadTexture(const std::string& path);
    size_t getTextureCount() const { return m_textures.size(); }

  private:
    TextureCache() = default;
    ~TextureCache();

    std::map<std::string, Texture2D*> m_textures;  // retained
};

}  // namespace engine
