/*
 * Builds animation nodes from layout files and wraps them in action nodes. The constructor
 * collects the UI framework's makers, init turns makers into loaders kept by kind name, and
 * createAniNode lends one of those loaders to the library for a single read. The typed and by-id
 * forms go through createTyped, which yields null for a node of another kind. init has to run
 * first, since createAniNode returns null while there is no library.
 */
#include "AnimateActionManager.h"

#include "ActionNode.h"
#include "AnimateNode.h"
#include "AnimateNodeKinds.h"
#include "CCBPParticleSystemExt.h"
#include "CCSpriteExtend.h"
#include "TableCatalogue.h"
#include "Trace.h"
#include "animatebase.pb.h"
#include "engine/layout/AnimationManager.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/NodeLoaderLibrary.h"

namespace {
const char* const kResourceRoot = "images/";
const char* const kLayoutDirectory = "layout/";
}  // namespace

namespace ui {

// The remaining names in kKindOrder need makers from elsewhere, added through kindMakers before
// init.
void addAnimateKinds(AnimateKinds& kinds) {
    kinds.add<AnimateNode>();
    kinds.add<LabelAnimateNode>();
    kinds.add<DurationAnimateNode>();
    kinds.add<ActiveAnimateNode>();
}

}  // namespace ui

const char* const AnimateActionManager::kKindOrder[13] = {
    "AnimateNode",       "LabelAnimateNode",   "BattleAnimateNode", "SkillAnimateNode", "DurationAnimateNode",
    "CardAnimateNode",   "EleCardAnimateNode", "RelationAnimate",   "OpenCardAnimate",  "StrengthAnimate",
    "ActiveAnimateNode", "SkillActionAnimate", "CastleWarAnimate",
};

// Runs before any area can reach kindMakers, and the first maker of a name stays, so a later maker
// cannot replace one of these four kinds.
AnimateActionManager::AnimateActionManager() {
    ui::addAnimateKinds(_makers);
}

AnimateActionManager::~AnimateActionManager() {
    for (auto& kind : _kinds) {
        kind.second->release();
    }
    if (_library != nullptr) {
        _library->release();
    }
}

void AnimateActionManager::init() {
    // The library pointer doubles as the mark that init has run. Makers added later are therefore
    // not picked up; registerLoader can still add a kind directly.
    if (_library != nullptr) {
        return;
    }
    _library = engine::NodeLoaderLibrary::createDefault();
    _library->retain();
    _library->registerNodeLoader("CCParticleSystemQuadExt", ParticleSystemExtLoader::loader());
    _library->registerNodeLoader("CCSpriteExtend", CCSpriteExtendLoader::loader());
    for (const char* name : kKindOrder) {
        const ui::AnimateKinds::Maker maker = _makers.find(name);
        // A kind without a maker is traced and skipped, so the others still work and only requests
        // for this one return null.
        if (maker == nullptr) {
            TRACE("no loader for animation kind %s", name);
            continue;
        }
        TypeLoader* loader = maker();
        registerLoader(name, loader);
        // The loader starts with one reference and registerLoader adds a second, so this leaves
        // one. If the name was already taken, nothing was added and this release frees the unused
        // loader.
        loader->release();  // the table holds its own reference
    }
}

void AnimateActionManager::registerLoader(const char* className, TypeLoader* loader) {
    if (className == nullptr || loader == nullptr) {
        return;
    }
    // Retained only when the entry is really inserted. A retain for a refused duplicate would
    // never be matched, because the destructor releases just what the table holds.
    if (_kinds.emplace(className, loader).second) {
        loader->retain();
    }
}

TypeLoader* AnimateActionManager::getKindLoader(const std::string& className) const {
    const auto found = _kinds.find(className);
    return found != _kinds.end() ? found->second : nullptr;
}

AnimateNode* AnimateActionManager::createAniNode(const char* fileName, const char* className,
                                                 engine::AnimationManager** manager) {
    if (className == nullptr || _library == nullptr) {
        return nullptr;
    }
    TypeLoader* loader = getKindLoader(className);
    if (loader == nullptr) {
        return nullptr;
    }
    // Registered for this one request only; both paths below have to unregister it before they
    // return.
    _library->registerNodeLoader(className, loader);
    if (fileName == nullptr) {
        engine::Node* bare = loader->loadNode(nullptr, nullptr);
        // Withdrawn as after a read, so that a later file naming this kind
        // cannot build it unasked.
        _library->unregisterNodeLoader(className);
        // A bare node gets neither an animation manager nor an onCreate call here.
        return dynamic_cast<AnimateNode*>(bare);
    }
    engine::LayoutReader* reader = engine::LayoutReader::create(_library);
    reader->setResourceRoot(kResourceRoot);
    reader->setLayoutDirectory(kLayoutDirectory);
    engine::Node* read = reader->readNodeGraphFromFile(fileName, nullptr, className);
    _library->unregisterNodeLoader(className);
    engine::AnimationManager* fileManager = reader->getAnimationManager();
    if (manager != nullptr) {
        *manager = fileManager;
    }
    // The cast gives null when the read failed or the root of the file is not an animation node.
    // The out manager has been written by then, so it does not prove success.
    AnimateNode* node = dynamic_cast<AnimateNode*>(read);
    if (node != nullptr) {
        // The manager is set first so that onCreate can already use the file's timelines.
        node->setAniManager(fileManager);
        node->onCreate();
    }
    return node;
}

AnimateNode* AnimateActionManager::createTyped(const char* fileName, const char* className) {
    engine::AnimationManager* manager = nullptr;
    AnimateNode* node = createAniNode(fileName, className, &manager);
    // The type name must match exactly, because the createAniNode template casts the result with
    // static_cast and relies on this check.
    if (node == nullptr || node->getTypeName() != className) {
        return nullptr;  // a node of another kind stays with the pool
    }
    node->setAniManager(manager);
    return node;
}

// Returns the name by value. Callers keep it in a local so that the c_str() pointer stays valid
// during the read; that pointer is never null, so the by-id forms never take the bare-node path.
std::string AnimateActionManager::fileOfRow(int animateId) {
    return tbx::animatebase(static_cast<unsigned int>(animateId)).filename();
}

AnimateNode* AnimateActionManager::createAnimateNode(const char* fileName) {
    return createAniNode<AnimateNode>(fileName);
}

AnimateNode* AnimateActionManager::createAnimateNode(int animateId) {
    const std::string file = fileOfRow(animateId);
    return createAniNode<AnimateNode>(file.c_str());
}

LabelAnimateNode* AnimateActionManager::createLabelAnimateNode(int animateId) {
    const std::string file = fileOfRow(animateId);
    return createAniNode<LabelAnimateNode>(file.c_str());
}

ActionNode* AnimateActionManager::createActionNode(AnimateNode* node) {
    return ActionNode::createActionNode(node);
}

ActionNode* AnimateActionManager::createActionNode(const char* fileName) {
    // A failed build needs no check here, since ActionNode::createActionNode returns null for a
    // null node.
    return ActionNode::createActionNode(createAniNode<AnimateNode>(fileName));
}

ActionNode* AnimateActionManager::createActionNode(int animateId) {
    const std::string file = fileOfRow(animateId);
    AnimateNode* node = createAniNode<AnimateNode>(file.c_str());
    if (node != nullptr) {
        // The id is set before wrapping, while the node is at hand with its own type.
        node->setAnimateID(animateId);
    }
    return ActionNode::createActionNode(node);
}

ActionNodeExt* AnimateActionManager::createActionNodeExt(const char* fileName) {
    // The kind is given by name because BattleAnimateNode is only forward-declared for this code,
    // so the template could not read its msClassTypeName.
    return ActionNodeExt::create(createTyped(fileName, "BattleAnimateNode"));
}
