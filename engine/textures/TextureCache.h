#pragma once
// Textures by file name, read through FileUtils (and so the resource hook).
// The cache holds one reference to each; a texture nobody else holds is
// "unused" and goes with removeUnusedTextures. Main thread only, except that
// asynchronous loads read and decode on the cache's own loader thread.
//
// Asynchronous loads: every `addImageAsync` call gets exactly one callback, on
// the main thread, at the start of a later frame (never inside the call):
// with the texture, or with null when the file cannot be read. Several calls
// for one file while it loads read and decode it once and are answered in the
// order they were made. A file already cached is answered on the next frame.
// A target given with the callback is retained until the callback has run.
// Destroy the cache before the director: pending loads are dropped then.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Image;
class Ref;
class Texture2D;

class TextureCache {
  public:
    using AsyncCallback = std::function<void(Texture2D*)>;

    static TextureCache* getInstance();
    static TextureCache* getInstanceIfExists();
    static void destroyInstance();

    // The cached texture, or the file read into a new one; null when the file
    // is not found (logged).
    Texture2D* addImage(const std::string& path);
    void addImageAsync(const std::string& path, AsyncCallback callback, Ref* target = nullptr);
    // Calls still waiting for their callback.
    size_t getPendingAsyncCount() const;
    // A texture over a decoded picture, cached under the key (an existing
    // entry is returned as it is); null for a null or empty image.
    Texture2D* addUIImage(Image* image, const std::string& key);
    Texture2D* textureForKey(const std::string& path) const;
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& path);
    // Returns how many were removed.
    size_t removeUnusedTextures();
    void removeAllTextures();
    // Reads the file of a cached texture again; false when it is not cached or
    // its file cannot be read (the old data then stays).
    bool reloadTexture(const std::string& path);
    // Reads every cached file again (after the GL context came back); returns
    // how many were reloaded.
    size_t reloadAllTextures();
    size_t getTextureCount() const { return m_textures.size(); }

    // What the cache holds at one moment, for statistics: key, the texture's
    // path, its memory (pixels x 4 bytes) and the path of its separate alpha
    // image (always empty: the stand-in keeps alpha in the picture).
    struct TextureInfo {
        std::string key;
        std::string path;
        size_t bytes = 0;
        std::string alphaPath;
    };
    std::vector<TextureInfo> snapshot() const;

  private:
    struct Loader;
    struct Waiter;

    TextureCache();
    ~TextureCache();

    void finishAsync(const std::string& path, std::vector<unsigned char>* bytes, Image* image);

    std::map<std::string, Texture2D*> m_textures;  // retained
    std::map<std::string, std::vector<Waiter>> m_waiting;
    std::unique_ptr<Loader> m_loader;  // started on the first asynchronous load
    std::shared_ptr<int> m_alive;      // posted completions check it is still there
};

}  // namespace engine
