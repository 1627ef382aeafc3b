#pragma once
// The factory of animation nodes: builds a node of a named kind from a layout
// file under "layout/" (pictures under "images/") or from a row of the table
// `animatebase`, and wraps nodes in ActionNodes. Its loader library holds the
// engine's default loaders and two permanent ones ("CCParticleSystemQuadExt",
// "CCSpriteExtend"); the loader of the kind asked for is in it only during
// its read, so a file is only read as the kind asked for. Main thread only.
//
// The kinds of the areas above the UI framework come from each area's
// addAnimateKinds (the shell calls them before init); init registers the 13
// kinds in their fixed order, taking each loader from those makers or from
// the UI framework's own kinds.
#include <map>
#include <string>

#include "Singleton.h"
#include "TypeLoader.h"

namespace engine {
class AnimationManager;
class NodeLoaderLibrary;
}  // namespace engine

class ActionNode;
class ActionNodeExt;
class AnimateNode;
class BattleAnimateNode;
class LabelAnimateNode;

namespace ui {

// The makers of the kinds' loaders, by kind name; the first maker of a name stays.
class AnimateKinds {
  public:
    using Maker = TypeLoader* (*)();
    template <class T>
    void add() {
        _makers.emplace(T::msClassTypeName,
                        [] { return static_cast<TypeLoader*>(new typename T::Loader()); });
    }
    Maker find(const std::string& name) const {
        const auto found = _makers.find(name);
        return found != _makers.end() ? found->second : nullptr;
    }
    size_t size() const { return _makers.size(); }

  private:
    std::map<std::string, Maker> _makers;
};

// The UI framework's own kinds.
void addAnimateKinds(AnimateKinds& kinds);

}  // namespace ui

class AnimateActionManager : public Zov::Singleton<AnimateActionManager> {
  public:
    // The kinds in the order init registers them.
    static const char* const kKindOrder[13];

    AnimateActionManager();
    ~AnimateActionManager() override;

    // Where the areas' kinds go before init.
    ui::AnimateKinds& kindMakers() { return _makers; }

    // The loader library (engine defaults and the two permanent loaders) and
    // the kind table; a second call changes nothing.
    void init();
    // Adds a kind (retained); null names or loaders are ignored and a name
    // already present keeps its first loader.
    void registerLoader(const char* className, TypeLoader* loader);
    // The kind's loader, or null.
    TypeLoader* getKindLoader(const std::string& className) const;
    engine::NodeLoaderLibrary* getLoaderLibrary() const { return _library; }

    // A node of the kind from the file (null: a bare node, no timelines), or
    // null. The out manager is written only when a file is read.
    AnimateNode* createAniNode(const char* fileName, const char* className,
                               engine::AnimationManager** manager);
    // The typed forms: the node only when its type name is exactly the kind's.
    template <class T>
    T* createAniNode(const char* fileName);

    AnimateNode* createAnimateNode(const char* fileName);
    AnimateNode* createAnimateNode(int animateId);
    // The battle's kind is declared above the UI framework: callers that
    // know it get it typed.
    template <class T = BattleAnimateNode>
    T* createBattleAnimateNode(const char* fileName) {
        return createAniNode<T>(fileName);
    }
    LabelAnimateNode* createLabelAnimateNode(int animateId);
    ActionNode* createActionNode(AnimateNode* node);
    ActionNode* createActionNode(const char* fileName);
    ActionNode* createActionNode(int animateId);
    ActionNodeExt* createActionNodeExt(const char* fileName);
    // Kept for callers; no node is ever registered by id.
    ActionNode* getActionNode(int) { return nullptr; }

  private:
    AnimateNode* createTyped(const char* fileName, const char* className);
    static std::string fileOfRow(int animateId);

    std::map<int, std::map<ActionNode*, bool>> _actionNodes;  // never filled
    engine::NodeLoaderLibrary* _library = nullptr;            // retained
    std::map<std::string, TypeLoader*> _kinds;                // retained
    ui::AnimateKinds _makers;
};

template <class T>
T* AnimateActionManager::createAniNode(const char* fileName) {
    return static_cast<T*>(createTyped(fileName, T::msClassTypeName));
}
