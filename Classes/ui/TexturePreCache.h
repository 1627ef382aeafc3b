#pragma once
// Loads a batch of textures into the engine's texture cache in the
// background and tells a listener once every file of the batch has been
// answered (an unreadable file counts, with no texture). One batch at a
// time: a new batch replaces the listener and the counts, and callbacks of
// an earlier batch are ignored. Main thread only (the loads run on the
// texture cache's loader thread).
#include <string>
#include <vector>

#include "engine/core/Ref.h"

class TexturePreCacheDelegate {
  public:
    virtual ~TexturePreCacheDelegate() = default;
    // The texture of the batch's last answer (null when that file was unreadable).
    virtual void onTexturesLoaded(engine::Ref* texture) = 0;
};

class TexturePreCache : public engine::Ref {
  public:
    // The process-wide instance, made on first use.
    static TexturePreCache* GetTexturePreCache();

    // Starts a batch; an empty list never calls the listener (not retained, may be null).
    void loadTexture(const std::vector<std::string>& files, TexturePreCacheDelegate* listener);
    // One answer of the current batch.
    void imageLoaded(engine::Ref* texture);

  private:
    TexturePreCache() = default;

    TexturePreCacheDelegate* _listener = nullptr;  // not owned
    int _total = 0;
    int _loaded = 0;
    unsigned _batch = 0;  // answers of other batches are ignored
};
