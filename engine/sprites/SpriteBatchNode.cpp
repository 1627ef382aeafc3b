/*
 * Groups sprites of one texture under a node that counts a single draw call for them. The
 * factories build a batch around a texture, addChild checks a node before handing it to Node, and
 * the sprite then points back at this batch. That back pointer holds no reference, so the removal
 * methods and the destructor clear it before the link to the child ends.
 */
#include "engine/sprites/SpriteBatchNode.h"

#include "engine/core/EngineLog.h"
#include "engine/render/RenderContext.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TextureCache.h"

namespace engine {

SpriteBatchNode* SpriteBatchNode::create(const std::string& file, unsigned capacity) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    return texture == nullptr ? nullptr : createWithTexture(texture, capacity);
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, unsigned capacity) {
    auto* batch = new SpriteBatchNode();
    if (!batch->initWithTexture(texture, capacity)) {
        delete batch;
        return nullptr;
    }
    batch->autorelease();
    return batch;
}

bool SpriteBatchNode::initWithTexture(Texture2D* texture, unsigned capacity) {
    if (texture == nullptr) {
        EngineLog::log("sprite batch refused: no texture");
        return false;
    }
    init();
    // Retained before the old texture is released, so passing the texture already held cannot
    // destroy it.
    texture->retain();
    if (m_texture != nullptr) {
        m_texture->release();
    }
    m_texture = texture;
    m_capacity = capacity == 0 ? DEFAULT_CAPACITY : capacity;
    return true;
}

SpriteBatchNode::~SpriteBatchNode() {
    // A child retained elsewhere can outlive the batch. The cast holds because addChild lets in
    // nothing but sprites.
    for (Node* child : getChildren()) {
        static_cast<Sprite*>(child)->setBatchNode(nullptr);
    }
    if (m_texture != nullptr) {
        m_texture->release();
    }
}

void SpriteBatchNode::addChild(Node* child, int zOrder, int tag) {
    auto* sprite = dynamic_cast<Sprite*>(child);
    if (sprite == nullptr) {
        EngineLog::log("sprite batch takes only sprites; child refused");
        return;
    }
    if (sprite->getTexture() != m_texture) {
        EngineLog::log("sprite batch takes only sprites of its texture; child refused");
        return;
    }
    if (sprite->getParent() != nullptr) {
        // Returns before setBatchNode, so a sprite that already has a parent keeps the batch
        // pointer it came with.
        Node::addChild(child, zOrder, tag);  // refused and logged by the node
        return;
    }
    Node::addChild(child, zOrder, tag);
    sprite->setBatchNode(this);
}

void SpriteBatchNode::removeChild(Node* child, bool cleanup) {
    if (child != nullptr && child->getParent() == this) {
        // Cleared first, since the removal may drop the child's last reference.
        static_cast<Sprite*>(child)->setBatchNode(nullptr);
    }
    Node::removeChild(child, cleanup);
}

void SpriteBatchNode::removeAllChildrenWithCleanup(bool cleanup) {
    for (Node* child : getChildren()) {
        static_cast<Sprite*>(child)->setBatchNode(nullptr);
    }
    Node::removeAllChildrenWithCleanup(cleanup);
}

void SpriteBatchNode::draw() {
    if (!getChildren().empty()) {
        RenderContext::addDrawCalls(1);
    }
}

}  // namespace engine
