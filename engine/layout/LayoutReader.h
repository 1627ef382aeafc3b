#pragma once
// Reads a layout file (the XML form described in FORMAT.md) into a node tree.
//
// The file "NAME" is looked up as layout directory + NAME, with ".ccbi"
// added when the name has no extension, through FileUtils (and so through
// the game's resource hook). Picture names resolve through the sprite-frame
// cache first and then as files under the resource root. Names of sub-files,
// pictures and fonts must pass FileUtils::isSafeRelativeName; sub-files nest
// at most MAX_SUB_FILES deep and elements at most MAX_DEPTH.
//
// One read (a file with all its sub-files) may read at most a number of
// sub-files and build at most a number of nodes (`setReadBudget`; 256 and
// 50,000 by default): layout files come with updates that carry only a
// checksum, and a few small files that include each other many times would
// otherwise build millions of nodes. Past either bound the whole read fails
// with a log line.
//
// Building a node: its loader (by custom class, else by base class) makes it;
// its properties go to the loader by name; its member name is bound through
// the target's `onAssignCCBMemberVariable` (target: the file's root or the
// owner), then the reader's own assigner; selectors resolve through the
// target's hooks, then the reader's resolver; its children are built; then
// `onNodeLoaded` runs on the node when it is a NodeLoaderListener, else on
// the reader's listener. A sub-file is read with its own animation manager
// and autoplay, and its root is then handed to the enclosing file's root
// through `onSubPanelNodeLoaded`. Call-function keyframes resolve once the
// whole file is built; the auto-play sequence then starts.
//
// Each read keeps a report of members nobody bound, selectors nobody
// resolved, class names without loader and properties nobody handled (also
// those of its sub-files), so tests can check that a panel binds everything.
// A file that cannot be read, is not in the layout form, or whose root class
// is not the one asked for gives null and a log line.
//
// The parsed form of each text is kept (keyed on its exact bytes, bounded,
// least recently used dropped first) with a digest of it made once (node
// classes, property texts parsed once per type asked for, members,
// selectors, sequences), so that a file read again is neither parsed nor
// walked again; its nodes are still built, bound and reported on every read,
// exactly as from the text.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class AnimationManager;
class MemberVariableAssigner;
class Node;
class NodeLoader;
class NodeLoaderLibrary;
class NodeLoaderListener;
class SelectorResolver;
class SpriteFrame;
class Texture2D;

struct LayoutReport {
    std::vector<std::string> unboundMembers;       // member names
    std::vector<std::string> unresolvedSelectors;  // "menu:NAME", "control:NAME", "callback:NAME"
    std::vector<std::string> unknownClasses;       // class names
    std::vector<std::string> unknownProperties;    // "CLASS.PROPERTY"
    bool empty() const {
        return unboundMembers.empty() && unresolvedSelectors.empty() && unknownClasses.empty() &&
               unknownProperties.empty();
    }
    void merge(const LayoutReport& other);
};

class LayoutReader : public Ref {
  public:
    static constexpr int MAX_DEPTH = 64;
    static constexpr int MAX_SUB_FILES = 8;
    static constexpr unsigned DEFAULT_MAX_SUB_FILE_READS = 256;
    static constexpr unsigned DEFAULT_MAX_NODES = 50000;

    // The library is retained; the three hooks are not owned and may be null.
    static LayoutReader* create(NodeLoaderLibrary* library, MemberVariableAssigner* assigner = nullptr,
                                SelectorResolver* resolver = nullptr, NodeLoaderListener* listener = nullptr);
    ~LayoutReader() override;

    // The budget of each read from here on (sub-files read, nodes built).
    void setReadBudget(unsigned maxSubFiles, unsigned maxNodes);
    unsigned getMaxSubFileReads() const { return m_maxSubFiles; }
    unsigned getMaxNodes() const { return m_maxNodes; }

    // Both default to "" (names as given); kept with a trailing '/'.
    void setResourceRoot(const std::string& root);
    const std::string& getResourceRoot() const { return m_resourceRoot; }
    void setLayoutDirectory(const std::string& directory);
    const std::string& getLayoutDirectory() const { return m_layoutDirectory; }

    // The root node (autoreleased) or null. With `rootClass` set, the root's
    // custom class must be that name. The name must pass
    // FileUtils::isSafeRelativeName, as sub-file names do.
    Node* readNodeGraphFromFile(const std::string& name, Ref* owner = nullptr,
                                const std::string& rootClass = std::string());
    Node* readNodeGraphFromData(const char* data, size_t size, Ref* owner = nullptr,
                                const std::string& rootClass = std::string());

    // The last read's manager (also the root's user object), or null.
    AnimationManager* getAnimationManager() const { return m_animationManager; }
    const LayoutReport& getReport() const { return m_report; }
    Ref* getOwner() const { return m_owner; }
    NodeLoaderLibrary* getLibrary() const { return m_library; }

    // --- for loaders ---------------------------------------------------------
    // A frame of the cache, else a frame of the whole image file under the
    // resource root; null (logged once, as the layout's picture) when neither
    // exists.
    SpriteFrame* spriteFrame(const std::string& name);
    // The file under the resource root; a name that already starts with the
    // root ("images/empty.png", as the code names its pictures) is that file.
    std::string resourcePath(const std::string& file) const;
    // The texture of an image file under the resource root (the name must be
    // a safe relative one); null, logged, when it cannot be read.
    Texture2D* texture(const std::string& name);
    // Reads a sub-file of the file being read (its own manager and autoplay);
    // null when it cannot be read.
    Node* readSubFile(const std::string& name);

    // The file path a layout name is read from.
    std::string layoutPath(const std::string& name) const;

    // Parsed files are kept by their exact bytes and reused (a changed file is
    // a new entry); this drops them all, to give their memory back.
    static void purgeParsedLayouts();

  private:
    class Builder;
    friend class Builder;
    struct ReadBudget {
        unsigned maxSubFiles;
        unsigned maxNodes;
        unsigned subFiles = 0;
        unsigned nodes = 0;
        bool exhausted = false;
    };
    LayoutReader() = default;
    // Counts a node against the read's budget; false (logged once) past it.
    bool chargeNode();

    NodeLoaderLibrary* m_library = nullptr;
    MemberVariableAssigner* m_assigner = nullptr;
    SelectorResolver* m_resolver = nullptr;
    NodeLoaderListener* m_listener = nullptr;
    std::string m_resourceRoot;
    std::string m_layoutDirectory;
    Ref* m_owner = nullptr;
    AnimationManager* m_animationManager = nullptr;  // retained
    LayoutReport m_report;
    Builder* m_builder = nullptr;  // the read under way
    // The file bytes readNodeGraphFromFile hands to readNodeGraphFromData.
    std::shared_ptr<const std::string> m_source;
    NodeLoader* m_builderRootLoader = nullptr;  // the last read's root loader (in the library)
    std::vector<std::string> m_fileChain;       // files being read, outermost first
    unsigned m_maxSubFiles = DEFAULT_MAX_SUB_FILE_READS;
    unsigned m_maxNodes = DEFAULT_MAX_NODES;
    ReadBudget* m_budget = nullptr;  // the read under way's (the outermost reader's)
};

}  // namespace engine
