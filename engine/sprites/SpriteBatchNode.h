#pragma once
// A parent of sprites that share one texture and are drawn with one draw
// call. Only sprites of the batch's texture are taken as children (others
// are logged and refused); a child knows its batch until it is removed.
#include <string>

#include "engine/nodes/Node.h"

namespace engine {

class Texture2D;

class SpriteBatchNode : public Node {
  public:
    static constexpr unsigned DEFAULT_CAPACITY = 29;

    // Null (logged) when the file cannot be read.
    static SpriteBatchNode* create(const std::string& file, unsigned capacity = DEFAULT_CAPACITY);
    static SpriteBatchNode* createWithTexture(Texture2D* texture, unsigned capacity = DEFAULT_CAPACITY);
    ~SpriteBatchNode() override;
    // Takes the texture (retained) and the capacity (0 means the default);
    // false (logged) without a texture.
    bool initWithTexture(Texture2D* texture, unsigned capacity);

    Texture2D* getTexture() const { return m_texture; }
    unsigned getCapacity() const { return m_capacity; }

    using Node::addChild;
    void addChild(Node* child, int zOrder, int tag) override;
    void addChild(Node* child) override { addChild(child, 0, INVALID_TAG); }
    void addChild(Node* child, int zOrder) override { addChild(child, zOrder, INVALID_TAG); }
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    // One draw call for all the children.
    void draw() override;

  protected:
    SpriteBatchNode() = default;

  private:
    Texture2D* m_texture = nullptr;  // retained
    unsigned m_capacity = DEFAULT_CAPACITY;
};

}  // namespace engine
