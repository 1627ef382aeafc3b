#pragma once
// A node loader makes the nodes of one class of a layout file and applies
// their properties. Loaders are kept in a NodeLoaderLibrary under the class
// names layout files use; a game class registers its own loader (usually a
// subclass of the loader of its base class) under its class name.
//
// `onHandleProp` answers false for a property it does not know; the reader
// logs that and lists it among the read's unknown properties. Subclasses
// handle their own names and pass the rest to their base class.
//
// `propertyType` must give one loader's same answer for a name every time:
// the reader keeps each loader's types (and the values parsed as them) by
// the loader's serial, which no other loader in the process ever gets.
#include <cstdint>
#include <map>
#include <string>

#include "engine/core/Ref.h"
#include "engine/layout/PropValue.h"

namespace engine {

class LayoutReader;
class Node;

class NodeLoader : public Ref {
  public:
    static NodeLoader* create();

    // Makes the node (createNodeInstance); null when the class cannot be made.
    virtual Node* loadNode(Node* parent, LayoutReader* reader);
    // The type property attributes of this name have when no type is given;
    // false when the loader has no fixed type for it (the text is a string).
    virtual bool propertyType(const std::string& name, PropValue::Type* type) const;
    virtual bool onHandleProp(Node* node, Node* parent, const std::string& name, const PropValue& value,
                              LayoutReader* reader);
    // Called once the node's own properties are all set (also when the read
    // fails among them), before its member is bound, its tracks read and its
    // children built: a loader that held work back while they were set
    // finishes it here.
    virtual void onPropertiesSet(Node* node, LayoutReader* reader);

    // Unique in the process: never given to another loader, even one made
    // where a released one was.
    uint64_t serial() const { return m_serial; }

  protected:
    NodeLoader();

  private:
    uint64_t m_serial;
    virtual Node* createNodeInstance(Node* parent, LayoutReader* reader);
};

// The standard classes of layout files (names as the files write them).
#define ZOV_LOADER(Name, Base)                                                                       \
    class Name : public Base {                                                                       \
      public:                                                                                        \
        static Name* create() {                                                                      \
            auto* loader = new Name();                                                               \
            loader->autorelease();                                                                   \
            return loader;                                                                           \
        }                                                                                            \
        bool propertyType(const std::string& name, PropValue::Type* type) const override;            \
        bool onHandleProp(Node* node, Node* parent, const std::string& name, const PropValue& value, \
                          LayoutReader* reader) override;                                            \
                                                                                                     \
      protected:                                                                                     \
        Node* createNodeInstance(Node* parent, LayoutReader* reader) override;                       \
    };

ZOV_LOADER(LayerLoader, NodeLoader)         // "CCLayer"
ZOV_LOADER(LayerColorLoader, LayerLoader)   // "CCLayerColor"
ZOV_LOADER(SpriteLoader, NodeLoader)        // "CCSprite"
ZOV_LOADER(Scale9SpriteLoader, NodeLoader)  // "CCScale9Sprite"
// "CCLabelTTF": the label lays out once, when its text properties are set
// (or before any other property is).
class LabelTTFLoader : public SpriteLoader {
  public:
    static LabelTTFLoader* create() {
        auto* loader = new LabelTTFLoader();
        loader->autorelease();
        return loader;
    }
    bool propertyType(const std::string& name, PropValue::Type* type) const override;
    bool onHandleProp(Node* node, Node* parent, const std::string& name, const PropValue& value,
                      LayoutReader* reader) override;
    void onPropertiesSet(Node* node, LayoutReader* reader) override;

  protected:
    Node* createNodeInstance(Node* parent, LayoutReader* reader) override;
};
ZOV_LOADER(LabelBMFontLoader, SpriteLoader)  // "CCLabelBMFont"
ZOV_LOADER(MenuLoader, LayerLoader)          // "CCMenu"
ZOV_LOADER(MenuItemImageLoader, NodeLoader)  // "CCMenuItemImage"
// "CCControlButton": the button lays out once, when its properties are set
// (or before a content size is).
class ControlButtonLoader : public LayerLoader {
  public:
    static ControlButtonLoader* create() {
        auto* loader = new ControlButtonLoader();
        loader->autorelease();
        return loader;
    }
    bool propertyType(const std::string& name, PropValue::Type* type) const override;
    bool onHandleProp(Node* node, Node* parent, const std::string& name, const PropValue& value,
                      LayoutReader* reader) override;
    void onPropertiesSet(Node* node, LayoutReader* reader) override;

  protected:
    Node* createNodeInstance(Node* parent, LayoutReader* reader) override;
};
ZOV_LOADER(ScrollViewLoader, LayerLoader)  // "CCScrollView"
// "CCParticleSystemQuad": emitter mode and position type (int with labels),
// posVar and gravity (point), emissionRate and duration (float),
// totalParticles (int), the value-and-variance pairs (float with variance:
// life, startSize, endSize, startSpin, endSpin, angle, speed,
// tangentialAccel, radialAccel, startRadius, endRadius, rotatePerSecond,
// startSizeX, endSizeX, startSizeY, endSizeY, rotationSpeed, rotationEndSpeed),
// startColor and endColor (colour with variance), blendFunc, texture and
// rotationIsDir (bool).
ZOV_LOADER(ParticleSystemQuadLoader, NodeLoader)
#undef ZOV_LOADER

}  // namespace engine
