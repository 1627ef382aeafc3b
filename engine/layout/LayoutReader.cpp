#include "engine/layout/LayoutReader.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <list>
#include <memory>
#include <mutex>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>

#include "XMLParser.h"
#include "engine/core/EngineLog.h"
#include "engine/files/FileUtils.h"
#include "engine/layout/AnimationManager.h"
#include "engine/layout/AttributeSplit.h"
#include "engine/layout/LayoutHooks.h"
#include "engine/layout/NodeLoader.h"
#include "engine/layout/NodeLoaderLibrary.h"
#include "engine/nodes/Node.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TextureCache.h"

namespace engine {
namespace {

bool named(const xmlNode* node, const char* name) {
    return node->type == XML_ELEMENT_NODE && node->name != nullptr &&
           std::strcmp(reinterpret_cast<const char*>(node->name), name) == 0;
}

bool attr(const xmlNode* node, const char* name, std::string* out) {
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    if (value == nullptr) {
        return false;
    }
    *out = reinterpret_cast<const char*>(value);
    xmlFree(value);
    return true;
}

// The value of an attribute already in hand: no search of the element's
// list by name, so reading every attribute of a node stays linear.
std::string attrValue(const xmlAttr* a) {
    const xmlNode* text = a->children;
    if (text != nullptr && text->next == nullptr && text->type == XML_TEXT_NODE && text->content != nullptr) {
        return reinterpret_cast<const char*>(text->content);
    }
    xmlChar* value = xmlNodeListGetString(a->doc, a->children, 1);
    std::string out = value != nullptr ? reinterpret_cast<const char*>(value) : "";
    xmlFree(value);
    return out;
}

std::string attrOr(const xmlNode* node, const char* name, const std::string& fallback = std::string()) {
    std::string value;
    return attr(node, name, &value) ? value : fallback;
}

std::string withSlash(const std::string& path) {
    return path.empty() || path.back() == '/' ? path : path + "/";
}

// More attributes than this on one tag are split off before parsing.
constexpr size_t kAttributesPerTag = 64;

const char* const kReserved[] = {"class", "customClass", "memberName", "memberTarget", "ccbFile"};

// The element's attributes and those of its `<attributes>` children (long
// lists split before parsing), in order; false when a name repeats across
// them (libxml2 checks only within one element).
bool collectAttributes(const xmlNode* element, std::vector<const xmlAttr*>* out) {
    bool split = false;
    for (const xmlAttr* a = element->properties; a != nullptr; a = a->next) {
        out->push_back(a);
    }
    for (const xmlNode* child = element->children; child != nullptr; child = child->next) {
        if (named(child, kAttributesElement)) {
            split = true;
            for (const xmlAttr* a = child->properties; a != nullptr; a = a->next) {
                out->push_back(a);
            }
        }
    }
    if (split) {
        // The parser interns names in the document's dictionary, so equal
        // names are equal pointers.
        std::unordered_set<const xmlChar*> names;
        names.reserve(out->size());
        for (const xmlAttr* a : *out) {
            if (!names.insert(a->name).second) {
                return false;
            }
        }
    }
    return true;
}

// A property's name and text as the document gives them. Its type comes
// from the loader of the reading library, so each type asked for is parsed
// on first use and kept (a text that is not of the type too).
struct DigestText {
    struct Parsed {
        PropValue::Type type;
        bool ok;
        PropValue value;
    };
    std::string name;
    std::string text;
    mutable std::vector<std::unique_ptr<Parsed>> parsed;  // guarded by the document's lock
};

// Which object a member, selector or callback goes to: "owner", else the root.
bool onOwner(const std::string& target) {
    return target == "owner";
}

struct DigestSelector {
    enum class Kind : unsigned char { Menu, Control, Unknown };
    Kind kind = Kind::Unknown;
    std::string name;
    bool onOwner = false;
    bool eventsOk = false;
    unsigned events = 0;
};

// One <node> element read once: everything a build asks of it, in the
// order the build asks, so that every read builds, binds, reports and fails
// exactly as a walk of the element would.
struct DigestNode;

// One track of a node as built with one loader: its head, the type its
// keyframes take, and those keyframes (or the build's failure).
struct TrackUse {
    std::string error;  // not empty: the build fails here
    const std::string* property = nullptr;
    KnownProperty known = KnownProperty::None;
    int sequenceId = -1;
    SharedKeyframes keyframes;  // null: no keyframes
};

// What building one digested node with one loader always gives: each
// attribute's and prop's parsed value (null: not of the type) and each
// track. Kept by the loader's serial, so another loader (of any library,
// even one made where a released one was) works it out anew; never changed
// once made.
struct NodeMemo {
    uint64_t loader = 0;
    std::vector<const PropValue*> attributes;
    std::vector<const PropValue*> props;
    std::vector<TrackUse> tracks;
    // The tracks ready to add in one go, when none of them fails the build.
    bool tracksReady = false;
    AnimationManager::TrackSet trackSet;
};

struct DigestNode {
    enum class Item : unsigned char { Prop, BadProp, Selector, Track, Child, Unexpected };
    // At most this many loaders remembered per node (every default library
    // makes loaders of its own): the oldest is replaced.
    static constexpr size_t kMemos = 4;
    bool tooDeep = false;  // past MAX_DEPTH: nothing else read
    bool hasClass = false;
    bool subFile = false;  // of class "CCBFile"
    std::string baseClass;
    std::string customClass;
    std::string member;  // empty: none
    bool memberOnOwner = false;
    bool hasFile = false;  // a non-empty "ccbFile"
    std::string file;
    bool repeatedAttribute = false;
    std::vector<DigestText> attributes;          // reserved names left out
    std::vector<std::pair<Item, size_t>> items;  // child elements in order (index into their list)
    std::vector<DigestText> props;
    std::vector<PropValue::Type> propTypes;
    std::vector<DigestSelector> selectors;
    std::vector<const xmlNode*> tracks;
    std::vector<DigestNode> children;
    mutable std::shared_ptr<const NodeMemo> memos[kMemos];  // guarded by the document's lock
    mutable size_t nextMemo = 0;
};

// `dynamic_cast<To*>(object)`, for the reader's hook interfaces. Where such
// a cast lands (or that it fails) is fixed by the object's class and the
// place of its `From` part in it, so the answers for a few of those are
// remembered (per thread) instead of found again for every node and read:
// a cast across the hierarchy walks the class's whole graph.
template <class To, class From>
To* crossCast(From* object) {
    if (object == nullptr) {
        return nullptr;
    }
    constexpr std::ptrdiff_t kFails = PTRDIFF_MIN;
    struct Known {
        const std::type_info* type;
        std::ptrdiff_t from;  // where the From part lies in the whole object
        std::ptrdiff_t to;    // where the cast lands, or kFails
    };
    constexpr size_t kRemembered = 32;
    thread_local Known known[kRemembered] = {};
    thread_local size_t next = 0;
    const std::type_info* type = &typeid(*object);
    auto* whole = static_cast<char*>(dynamic_cast<void*>(object));
    const std::ptrdiff_t from = reinterpret_cast<char*>(object) - whole;
    for (const Known& k : known) {
        if (k.type == type && k.from == from) {
            return k.to == kFails ? nullptr : reinterpret_cast<To*>(whole + k.to);
        }
    }
    To* cast = dynamic_cast<To*>(object);
    known[next] = Known{type, from, cast == nullptr ? kFails : reinterpret_cast<char*>(cast) - whole};
    next = (next + 1) % kRemembered;
    return cast;
}

// The node as a listener, or null.
NodeLoaderListener* loaderListener(Node* node) {
    return crossCast<NodeLoaderListener>(node);
}

bool reserved(const char* name) {
    for (const char* r : kReserved) {
        if (std::strcmp(r, name) == 0) {
            return true;
        }
    }
    return false;
}

// A <selector>: its kind, name, target and events (32 when not given).
DigestSelector digestSelector(const xmlNode* element) {
    DigestSelector selector;
    const std::string kind = attrOr(element, "kind");
    selector.kind = kind == "menu"      ? DigestSelector::Kind::Menu
                    : kind == "control" ? DigestSelector::Kind::Control
                                        : DigestSelector::Kind::Unknown;
    selector.name = attrOr(element, "name");
    selector.onOwner = onOwner(attrOr(element, "target", "root"));
    PropValue events;
    selector.eventsOk =
        PropValue::parse(PropValue::Type::Integer, attrOr(element, "events", "32"), &events) &&
        events.asInt() > 0;
    selector.events = selector.eventsOk ? static_cast<unsigned>(events.asInt()) : 0;
    return selector;
}

void digestNode(const xmlNode* element, int depth, DigestNode* out) {
    if (depth > LayoutReader::MAX_DEPTH) {
        out->tooDeep = true;
        return;
    }
    out->hasClass = attr(element, "class", &out->baseClass) && !out->baseClass.empty();
    if (!out->hasClass) {
        return;
    }
    out->customClass = attrOr(element, "customClass");
    std::string member;
    if (attr(element, "memberName", &member) && !member.empty()) {
        out->member = std::move(member);
        out->memberOnOwner = onOwner(attrOr(element, "memberTarget", "root"));
    }
    out->subFile = out->baseClass == "CCBFile";
    if (out->subFile) {
        out->hasFile = attr(element, "ccbFile", &out->file) && !out->file.empty();
    }
    std::vector<const xmlAttr*> attributes;
    out->repeatedAttribute = !collectAttributes(element, &attributes);
    if (!out->repeatedAttribute) {
        out->attributes.reserve(attributes.size());
        for (const xmlAttr* a : attributes) {
            const char* name = reinterpret_cast<const char*>(a->name);
            if (!reserved(name)) {
                out->attributes.push_back(DigestText{name, attrValue(a), {}});
            }
        }
    }
    if (out->subFile) {
        return;  // its elements are not read
    }
    using Item = DigestNode::Item;
    size_t nodes = 0;
    for (const xmlNode* child = element->children; child != nullptr; child = child->next) {
        nodes += named(child, "node") ? 1 : 0;
    }
    out->children.reserve(nodes);
    for (const xmlNode* child = element->children; child != nullptr; child = child->next) {
        if (child->type != XML_ELEMENT_NODE || named(child, kAttributesElement)) {
            continue;
        }
        if (named(child, "prop")) {
            std::string name;
            PropValue::Type type;
            if (!attr(child, "name", &name) ||
                !PropValue::typeFromName(attrOr(child, "type", "string"), &type)) {
                out->items.emplace_back(Item::BadProp, 0);
                break;  // the build fails here
            }
            out->items.emplace_back(Item::Prop, out->props.size());
            out->props.push_back(DigestText{std::move(name), attrOr(child, "value"), {}});
            out->propTypes.push_back(type);
        } else if (named(child, "selector")) {
            out->items.emplace_back(Item::Selector, out->selectors.size());
            out->selectors.push_back(digestSelector(child));
        } else if (named(child, "track")) {
            out->items.emplace_back(Item::Track, out->tracks.size());
            out->tracks.push_back(child);
        } else if (named(child, "node")) {
            out->items.emplace_back(Item::Child, out->children.size());
            out->children.emplace_back();
            digestNode(child, depth + 1, &out->children.back());
        } else {
            out->items.emplace_back(Item::Unexpected, 0);
            break;
        }
    }
}

// A document's sequences, read once into the form the animation manager
// takes; `error` is the build's failure when they do not read.
struct DigestSequences {
    std::string error;
    std::vector<AnimationManager::Sequence> sequences;
    std::vector<bool> callbackOnOwner;  // per callback, in file order
    int autoPlayId = -1;
};

void digestSequences(const std::vector<const xmlNode*>& elements, DigestSequences* out) {
    std::vector<std::pair<int, std::string>> chains;
    auto idOf = [out](const std::string& name) {
        for (const auto& sequence : out->sequences) {
            if (sequence.name == name) {
                return sequence.id;
            }
        }
        return -1;
    };
    int nextId = 0;
    for (const xmlNode* element : elements) {
        AnimationManager::Sequence sequence;
        std::string text;
        PropValue value;
        if (!attr(element, "name", &sequence.name) || sequence.name.empty() || idOf(sequence.name) != -1) {
            out->error = "sequence without a name, or a name given twice";
            return;
        }
        sequence.id = nextId++;
        if (attr(element, "duration", &text)) {
            if (!PropValue::parse(PropValue::Type::Float, text, &value) || value.asFloat() < 0.0f) {
                out->error = "bad sequence duration";
                return;
            }
            sequence.duration = value.asFloat();
        }
        if (attr(element, "autoPlay", &text) && PropValue::parse(PropValue::Type::Bool, text, &value) &&
            value.asBool()) {
            out->autoPlayId = sequence.id;
        }
        if (attr(element, "chainedTo", &text) && !text.empty()) {
            chains.emplace_back(sequence.id, text);
        }
        for (const xmlNode* child = element->children; child != nullptr; child = child->next) {
            if (child->type != XML_ELEMENT_NODE) {
                continue;
            }
            if (!attr(child, "time", &text) || !PropValue::parse(PropValue::Type::Float, text, &value) ||
                value.asFloat() < 0.0f) {
                out->error = "keyframe without a valid time";
                return;
            }
            const float time = value.asFloat();
            if (named(child, "callback")) {
                sequence.callbacks.push_back(
                    AnimationManager::Callback{time, attrOr(child, "selector"), CallFuncHandler()});
                out->callbackOnOwner.push_back(onOwner(attrOr(child, "target", "root")));
            } else if (named(child, "sound")) {
                sequence.sounds.push_back(AnimationManager::Sound{time, attrOr(child, "name")});
            } else {
                out->error = "unexpected element in <sequence>";
                return;
            }
        }
        std::stable_sort(sequence.sounds.begin(), sequence.sounds.end(),
                         [](const auto& a, const auto& b) { return a.time < b.time; });
        out->sequences.push_back(std::move(sequence));
    }
    for (const auto& chain : chains) {
        const int target = idOf(chain.second);
        if (target == -1) {
            out->error = "chained to an unknown sequence";
            return;
        }
        for (auto& sequence : out->sequences) {
            if (sequence.id == chain.first) {
                sequence.chainedId = target;
            }
        }
    }
}

// A whole document read once: `error` is the build's failure before any
// node (no root, an unexpected element, sequences that do not read).
struct LayoutDigest {
    std::string error;
    DigestSequences sequences;
    DigestNode root;
    size_t trackedNodes = 0;  // nodes with tracks
};

size_t trackedNodes(const DigestNode& node) {
    size_t count = node.tracks.empty() ? 0 : 1;
    for (const DigestNode& child : node.children) {
        count += trackedNodes(child);
    }
    return count;
}

void digestLayout(const xmlNode* layout, LayoutDigest* out) {
    const xmlNode* rootElement = nullptr;
    std::vector<const xmlNode*> sequences;
    for (const xmlNode* child = layout->children; child != nullptr; child = child->next) {
        if (child->type != XML_ELEMENT_NODE) {
            continue;
        }
        if (named(child, "sequence")) {
            sequences.push_back(child);
        } else if (named(child, "node") && rootElement == nullptr) {
            rootElement = child;
        } else {
            out->error = "unexpected element in <layout>";
            return;
        }
    }
    if (rootElement == nullptr) {
        out->error = "no root node";
        return;
    }
    digestSequences(sequences, &out->sequences);
    if (!out->sequences.error.empty()) {
        out->error = out->sequences.error;
        return;
    }
    digestNode(rootElement, 1, &out->root);
    out->trackedNodes = trackedNodes(out->root);
}

// A parsed layout document and the keyframe tracks already read from it.
// The document is never changed once parsed, so a track element read with
// the same value type always gives the same keyframes: they are kept by
// element and type instead of read and parsed again for every node built.
class ParsedLayout {
  public:
    explicit ParsedLayout(xmlDoc* doc) : m_doc(doc) { digestLayout(xmlDocGetRootElement(doc), &m_digest); }
    ~ParsedLayout() { xmlFreeDoc(m_doc); }
    ParsedLayout(const ParsedLayout&) = delete;
    ParsedLayout& operator=(const ParsedLayout&) = delete;

    const xmlDoc* doc() const { return m_doc; }
    const LayoutDigest& digest() const { return m_digest; }

    // The text parsed as the type, parsed on first use; null when it is not
    // of the type. Stays valid while the document lives.
    const PropValue* parsed(const DigestText& text, PropValue::Type type) const {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const auto& kept : text.parsed) {
            if (kept->type == type) {
                return kept->ok ? &kept->value : nullptr;
            }
        }
        auto kept = std::make_unique<DigestText::Parsed>();
        kept->type = type;
        kept->ok = PropValue::parse(type, text.text, &kept->value);
        text.parsed.push_back(std::move(kept));
        return text.parsed.back()->ok ? &text.parsed.back()->value : nullptr;
    }

    // The keyframes of a track element read as the type, in time order;
    // null when not yet kept.
    SharedKeyframes keptTrack(const xmlNode* element, PropValue::Type type) const {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = m_tracks.find(TrackKey{element, type});
        return it != m_tracks.end() ? it->second : nullptr;
    }

    SharedKeyframes keepTrack(const xmlNode* element, PropValue::Type type,
                              std::vector<Keyframe> keyframes) const {
        std::stable_sort(keyframes.begin(), keyframes.end(),
                         [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
        auto shared = std::make_shared<const std::vector<Keyframe>>(std::move(keyframes));
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_tracks.emplace(TrackKey{element, type}, std::move(shared)).first->second;
    }

    std::shared_ptr<const NodeMemo> memo(const DigestNode& node, uint64_t loader) const {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const auto& memo : node.memos) {
            if (memo != nullptr && memo->loader == loader) {
                return memo;
            }
        }
        return nullptr;
    }

    void keepMemo(const DigestNode& node, std::shared_ptr<const NodeMemo> memo) const {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const auto& kept : node.memos) {
            if (kept != nullptr && kept->loader == memo->loader) {
                return;
            }
        }
        node.memos[node.nextMemo] = std::move(memo);
        node.nextMemo = (node.nextMemo + 1) % DigestNode::kMemos;
    }

    // A track element's own attributes, read once: its property, its
    // sequence's name and the type it names (if any).
    struct TrackHead {
        std::string property;
        std::string sequence;
        bool typed = false;      // a "type" attribute is given
        bool typeKnown = false;  // and names a type
        PropValue::Type type = PropValue::Type::String;
    };
    // Stays valid while the document lives (map nodes never move).
    template <class Read>
    const TrackHead& trackHead(const xmlNode* element, Read read) const {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_heads.find(element);
        if (it == m_heads.end()) {
            it = m_heads.emplace(element, read()).first;
        }
        return it->second;
    }

  private:
    struct TrackKey {
        const xmlNode* element;
        PropValue::Type type;
        bool operator==(const TrackKey& other) const {
            return element == other.element && type == other.type;
        }
    };
    struct TrackHash {
        size_t operator()(const TrackKey& key) const {
            return std::hash<const void*>()(key.element) ^
                   (static_cast<size_t>(key.type) * 0x9e3779b97f4a7c15ULL);
        }
    };
    xmlDoc* m_doc;
    LayoutDigest m_digest;  // read once, never changed
    mutable std::mutex m_mutex;
    // At most one entry per track element and type: bounded by the document.
    mutable std::unordered_map<TrackKey, SharedKeyframes, TrackHash> m_tracks;
    mutable std::unordered_map<const xmlNode*, TrackHead> m_heads;  // one per track element
};

using SharedDoc = std::shared_ptr<const ParsedLayout>;

// Parsed layout documents keyed on the file's exact bytes: a panel read again
// (every stage node of a chapter map, every row of a list) builds from the
// parsed form instead of splitting and parsing the same text anew. Keyed on
// content, a file replaced by an update is simply a new key, so nothing needs
// dropping when files change. The builder only reads a document, so one may
// serve nested and repeated reads alike. Bounded in entries and bytes; the
// least recently used go first.
class ParsedLayouts {
  public:
    static constexpr size_t kMaxEntries = 256;
    static constexpr size_t kMaxBytes = 16u << 20;  // of source text kept as keys

    using Source = std::shared_ptr<const std::string>;

    // Kept file bytes are never changed, so while an entry holds them, the
    // same bytes object is the same text: found without hashing it.
    SharedDoc find(const std::string& bytes, const Source& source = nullptr) {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (source != nullptr) {
            const auto same = m_bySource.find(source.get());
            if (same != m_bySource.end()) {
                m_order.splice(m_order.begin(), m_order, same->second);
                return same->second->doc;
            }
        }
        auto it = m_index.find(bytes);
        if (it == m_index.end()) {
            return nullptr;
        }
        m_order.splice(m_order.begin(), m_order, it->second);
        if (source != nullptr) {
            setSource(it->second, source);
        }
        return it->second->doc;
    }

    void add(std::string bytes, SharedDoc doc, const Source& source = nullptr) {
        if (bytes.size() > kMaxBytes / 4) {
            return;
        }
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_index.count(bytes) != 0) {
            return;
        }
        m_bytes += bytes.size();
        m_order.push_front(Entry{std::move(bytes), std::move(doc), nullptr});
        m_index.emplace(m_order.front().bytes, m_order.begin());
        if (source != nullptr) {
            setSource(m_order.begin(), source);
        }
        while (m_order.size() > kMaxEntries || m_bytes > kMaxBytes) {
            Entry& last = m_order.back();
            m_bytes -= last.bytes.size();
            if (last.source != nullptr) {
                m_bySource.erase(last.source.get());
            }
            m_index.erase(last.bytes);
            m_order.pop_back();
        }
    }

    void clear() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bySource.clear();
        m_index.clear();
        m_order.clear();
        m_bytes = 0;
    }

  private:
    struct Entry {
        std::string bytes;
        SharedDoc doc;
        Source source;  // the file bytes last found to be this text, held so the address stays theirs
    };
    using Iterator = std::list<Entry>::iterator;

    void setSource(Iterator entry, const Source& source) {
        if (entry->source == source) {
            return;
        }
        if (entry->source != nullptr) {
            m_bySource.erase(entry->source.get());
        }
        entry->source = source;
        m_bySource[source.get()] = entry;
    }

    std::mutex m_mutex;
    std::list<Entry> m_order;  // most recently used first
    std::unordered_map<std::string, Iterator> m_index;
    std::unordered_map<const std::string*, Iterator> m_bySource;
    size_t m_bytes = 0;
};

ParsedLayouts& parsedLayouts() {
    static ParsedLayouts* layouts = new ParsedLayouts();  // never destroyed: reads may run at exit
    return *layouts;
}

// Splits, parses and checks a layout text; null (logged) when it is not one.
SharedDoc parseLayout(const char* data, size_t size) {
    // Long attribute lists are split first, so that parsing stays linear.
    std::string split;
    if (splitLongAttributeLists(data, size, kAttributesPerTag, &split)) {
        if (split.size() > static_cast<size_t>(INT32_MAX)) {
            EngineLog::log("layout: empty or oversized file");
            return nullptr;
        }
        data = split.data();
        size = split.size();
    }
    // No entity expansion, no DTD loading, no network.
    xmlDoc* doc =
        xmlReadMemory(data, static_cast<int>(size), "layout", nullptr,
                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_COMPACT);
    if (doc == nullptr) {
        EngineLog::log("layout: not XML");
        return nullptr;
    }
    const xmlNode* top = xmlDocGetRootElement(doc);
    if (doc->intSubset != nullptr || top == nullptr || !named(top, "layout")) {
        xmlFreeDoc(doc);
        EngineLog::log("layout: not a layout file");
        return nullptr;
    }
    return std::make_shared<const ParsedLayout>(doc);
}

}  // namespace

void LayoutReader::purgeParsedLayouts() {
    parsedLayouts().clear();
}

void LayoutReport::merge(const LayoutReport& other) {
    unboundMembers.insert(unboundMembers.end(), other.unboundMembers.begin(), other.unboundMembers.end());
    unresolvedSelectors.insert(unresolvedSelectors.end(), other.unresolvedSelectors.begin(),
                               other.unresolvedSelectors.end());
    unknownClasses.insert(unknownClasses.end(), other.unknownClasses.begin(), other.unknownClasses.end());
    unknownProperties.insert(unknownProperties.end(), other.unknownProperties.begin(),
                             other.unknownProperties.end());
}

// One read: builds the tree from the document's digest.
class LayoutReader::Builder {
  public:
    Builder(LayoutReader* reader, AnimationManager* manager, const ParsedLayout* layout)
        : m_reader(reader), m_manager(manager), m_layout(layout) {}

    Node* build(const LayoutDigest& digest, const std::string& rootClass) {
        if (!digest.error.empty()) {
            return fail(digest.error);
        }
        m_manager->addSequences(digest.sequences.sequences);
        m_manager->reserve(digest.trackedNodes);
        m_autoPlayId = digest.sequences.autoPlayId;
        m_manager->setAutoPlaySequenceId(m_autoPlayId);
        m_callbackOnOwner = &digest.sequences.callbackOnOwner;
        m_rootClass = rootClass;
        Node* root = buildNode(digest.root, nullptr, 1);
        if (root == nullptr || m_failed) {
            return nullptr;
        }
        resolveCallbacks();
        return root;
    }

    bool failed() const { return m_failed; }
    const std::string& error() const { return m_error; }
    Node* root() const { return m_root; }
    NodeLoader* rootLoader() const { return m_rootLoader; }
    int autoPlayId() const { return m_autoPlayId; }

  private:
    Node* fail(const std::string& error) {
        if (!m_failed) {
            m_failed = true;
            m_error = error;
        }
        return nullptr;
    }

    LayoutReport& report() { return m_reader->m_report; }

    Ref* targetFor(bool owner) { return owner ? m_reader->m_owner : static_cast<Ref*>(m_root); }

    // The hooks of a target, looked up once per target and read: a read
    // asks the same one or two targets for every member and selector.
    struct TargetHooks {
        Ref* target = nullptr;
        MemberVariableAssigner* assigner = nullptr;
        SelectorResolver* resolver = nullptr;
    };
    const TargetHooks& hooksOf(Ref* target) {
        for (const TargetHooks& hooks : m_hooks) {
            if (hooks.target == target) {
                return hooks;
            }
        }
        TargetHooks hooks;
        hooks.target = target;
        hooks.assigner = crossCast<MemberVariableAssigner>(target);
        hooks.resolver = crossCast<SelectorResolver>(target);
        m_hooks.push_back(hooks);
        return m_hooks.back();
    }

    void resolveCallbacks() {
        size_t index = 0;
        for (const auto& constSequence : m_manager->getSequences()) {
            auto& sequence = const_cast<AnimationManager::Sequence&>(constSequence);
            for (auto& callback : sequence.callbacks) {
                Ref* target = targetFor((*m_callbackOnOwner)[index++]);
                if (auto* resolver = hooksOf(target).resolver) {
                    callback.handler = resolver->onResolveCCBCCCallFuncSelector(target, callback.selector);
                }
                if (!callback.handler && m_reader->m_resolver != nullptr) {
                    callback.handler =
                        m_reader->m_resolver->onResolveCCBCCCallFuncSelector(target, callback.selector);
                }
                if (!callback.handler) {
                    report().unresolvedSelectors.push_back("callback:" + callback.selector);
                    EngineLog::log("layout: callback %s not resolved", callback.selector.c_str());
                }
            }
            std::stable_sort(sequence.callbacks.begin(), sequence.callbacks.end(),
                             [](const auto& a, const auto& b) { return a.time < b.time; });
        }
    }

    void unknownProperty(const std::string& className, const std::string& name, const char* why) {
        report().unknownProperties.push_back(className + "." + name);
        EngineLog::log("layout: %s property %s of %s", why, name.c_str(), className.c_str());
    }

    void handleProp(NodeLoader* loader, Node* node, Node* parent, const std::string& className,
                    const std::string& name, const PropValue& value) {
        if (!loader->onHandleProp(node, parent, name, value, m_reader)) {
            unknownProperty(className, name, "unknown");
        }
    }

    void handleTyped(NodeLoader* loader, Node* node, Node* parent, const std::string& className,
                     const DigestText& text, PropValue::Type type) {
        handleParsed(loader, node, parent, className, text, m_layout->parsed(text, type));
    }

    void handleParsed(NodeLoader* loader, Node* node, Node* parent, const std::string& className,
                      const DigestText& text, const PropValue* value) {
        if (value == nullptr) {
            unknownProperty(className, text.name, "bad value for");
            return;
        }
        handleProp(loader, node, parent, className, text.name, *value);
    }

    void bindMember(const DigestNode& digest, Node* node) {
        if (digest.member.empty()) {
            return;
        }
        Ref* target = targetFor(digest.memberOnOwner);
        bool bound = false;
        if (auto* assigner = hooksOf(target).assigner) {
            bound = assigner->onAssignCCBMemberVariable(target, digest.member, node);
        }
        if (!bound && m_reader->m_assigner != nullptr) {
            bound = m_reader->m_assigner->onAssignCCBMemberVariable(target, digest.member, node);
        }
        if (!bound) {
            report().unboundMembers.push_back(digest.member);
            EngineLog::log("layout: member %s not bound", digest.member.c_str());
        }
    }

    bool handleSelector(const DigestSelector& selector, NodeLoader* loader, Node* node, Node* parent,
                        const std::string& className) {
        const std::string& name = selector.name;
        Ref* target = targetFor(selector.onOwner);
        SelectorResolver* resolver = hooksOf(target).resolver;
        PropValue value;
        if (selector.kind == DigestSelector::Kind::Menu) {
            value.type = PropValue::Type::Block;
            if (resolver != nullptr) {
                value.menuHandler = resolver->onResolveCCBCCMenuItemSelector(target, name);
            }
            if (!value.menuHandler && m_reader->m_resolver != nullptr) {
                value.menuHandler = m_reader->m_resolver->onResolveCCBCCMenuItemSelector(target, name);
            }
            if (!value.menuHandler) {
                report().unresolvedSelectors.push_back("menu:" + name);
                EngineLog::log("layout: menu selector %s not resolved", name.c_str());
                return true;
            }
            handleProp(loader, node, parent, className, "block", value);
        } else if (selector.kind == DigestSelector::Kind::Control) {
            value.type = PropValue::Type::BlockControl;
            if (!selector.eventsOk) {
                fail("bad control events");
                return false;
            }
            value.controlEvents = selector.events;
            if (resolver != nullptr) {
                value.controlHandler = resolver->onResolveCCBCCControlSelector(target, name);
            }
            if (!value.controlHandler && m_reader->m_resolver != nullptr) {
                value.controlHandler = m_reader->m_resolver->onResolveCCBCCControlSelector(target, name);
            }
            if (!value.controlHandler) {
                report().unresolvedSelectors.push_back("control:" + name);
                EngineLog::log("layout: control selector %s not resolved", name.c_str());
                return true;
            }
            handleProp(loader, node, parent, className, "ccControl", value);
        } else {
            fail("selector of unknown kind");
            return false;
        }
        return true;
    }

    // The keyframes of a track element as the type; the build's failure when
    // they do not read.
    static std::string readKeyframes(const xmlNode* element, PropValue::Type type,
                                     std::vector<Keyframe>* out) {
        for (const xmlNode* key = element->children; key != nullptr; key = key->next) {
            if (key->type != XML_ELEMENT_NODE) {
                continue;
            }
            Keyframe keyframe;
            PropValue time;
            if (!named(key, "key") || !PropValue::parse(PropValue::Type::Float, attrOr(key, "time"), &time) ||
                time.asFloat() < 0.0f || !PropValue::parse(type, attrOr(key, "value"), &keyframe.value)) {
                return "bad keyframe";
            }
            keyframe.time = time.asFloat();
            const std::string easing = attrOr(key, "easing", "linear");
            if (easing == "instant") {
                keyframe.easing = Keyframe::Easing::Instant;
            } else if (easing != "linear") {
                return "unknown easing";
            }
            out->push_back(std::move(keyframe));
        }
        return std::string();
    }

    // A track as the loader reads it: its sequence, type and keyframes.
    TrackUse trackUse(const xmlNode* element, NodeLoader* loader) const {
        const ParsedLayout::TrackHead& head = m_layout->trackHead(element, [element] {
            ParsedLayout::TrackHead read;
            read.property = attrOr(element, "property");
            read.sequence = attrOr(element, "sequence");
            std::string typeName;
            read.typed = attr(element, "type", &typeName);
            read.typeKnown = read.typed && PropValue::typeFromName(typeName, &read.type);
            return read;
        });
        TrackUse use;
        use.property = &head.property;
        use.known = AnimationManager::knownProperty(head.property);
        use.sequenceId = m_manager->getSequenceId(head.sequence);
        if (head.property.empty() || use.sequenceId == -1) {
            use.error = "track without property or with an unknown sequence";
            return use;
        }
        PropValue::Type type = PropValue::Type::String;
        if (head.typed) {
            if (!head.typeKnown) {
                use.error = "track of unknown type";
                return use;
            }
            type = head.type;
        } else if (!loader->propertyType(head.property, &type)) {
            type = PropValue::Type::String;
        }
        use.keyframes = m_layout->keptTrack(element, type);
        if (use.keyframes == nullptr) {
            std::vector<Keyframe> keyframes;
            use.error = readKeyframes(element, type, &keyframes);
            if (!use.error.empty()) {
                return use;
            }
            use.keyframes = m_layout->keepTrack(element, type, std::move(keyframes));
        }
        if (use.keyframes->empty()) {
            use.keyframes = nullptr;
        }
        return use;
    }

    // What the node's digest gives with the loader it is built with, worked
    // out on the first build with that loader.
    std::shared_ptr<const NodeMemo> memoOf(const DigestNode& digest, NodeLoader* loader) {
        if (auto kept = m_layout->memo(digest, loader->serial())) {
            return kept;
        }
        auto memo = std::make_shared<NodeMemo>();
        memo->loader = loader->serial();
        memo->attributes.reserve(digest.attributes.size());
        for (const DigestText& text : digest.attributes) {
            PropValue::Type type = PropValue::Type::String;
            loader->propertyType(text.name, &type);
            memo->attributes.push_back(m_layout->parsed(text, type));
        }
        memo->props.reserve(digest.props.size());
        for (size_t i = 0; i < digest.props.size(); ++i) {
            memo->props.push_back(m_layout->parsed(digest.props[i], digest.propTypes[i]));
        }
        memo->tracks.reserve(digest.tracks.size());
        for (const xmlNode* track : digest.tracks) {
            memo->tracks.push_back(trackUse(track, loader));
        }
        memo->tracksReady = true;
        for (const TrackUse& use : memo->tracks) {
            if (!use.error.empty()) {
                memo->tracksReady = false;
                break;
            }
            if (use.keyframes != nullptr) {
                memo->trackSet.add(use.sequenceId, *use.property, use.keyframes);
            }
        }
        m_layout->keepMemo(digest, memo);
        return memo;
    }

    bool readTrack(const TrackUse& use, Node* node) {
        if (!use.error.empty()) {
            fail(use.error);
            return false;
        }
        if (use.keyframes == nullptr) {
            return true;
        }
        PropValue base;
        if (AnimationManager::readKnownProperty(node, use.known, &base)) {
            m_manager->setBaseValue(node, *use.property, std::move(base));
        }
        m_manager->addTrack(node, use.sequenceId, *use.property, use.keyframes);
        return true;
    }

    Node* buildSubFile(const DigestNode& digest, Node* parent) {
        if (!digest.hasFile) {
            return fail("CCBFile node without ccbFile");
        }
        Node* node = m_reader->readSubFile(digest.file);
        if (m_reader->m_budget->exhausted) {
            return fail("read stopped: its budget is spent");
        }
        if (node == nullptr) {
            return nullptr;
        }
        if (digest.repeatedAttribute) {
            return fail("an attribute given twice");
        }
        static const std::string kSubFileClass = "CCBFile";
        NodeLoader* plain = nullptr;
        for (const DigestText& text : digest.attributes) {
            if (plain == nullptr) {
                plain = NodeLoader::create();
            }
            PropValue::Type type;
            if (!plain->propertyType(text.name, &type)) {
                unknownProperty(kSubFileClass, text.name, "unknown");
                continue;
            }
            handleTyped(plain, node, parent, kSubFileClass, text, type);
        }
        bindMember(digest, node);
        return node;
    }

    // The loader of the node's class: the custom class's, else the base
    // class's (the custom one reported); null when there is none, and for
    // the root also when its class is not the one asked for (the read
    // failed then).
    NodeLoader* loaderFor(const DigestNode& digest, bool isRoot, const std::string*& className) {
        const std::string& baseClass = digest.baseClass;
        const std::string& customClass = digest.customClass;
        NodeLoaderLibrary* library = m_reader->m_library;
        NodeLoader* loader = customClass.empty() ? nullptr : library->getNodeLoader(customClass);
        className = customClass.empty() ? &baseClass : &customClass;
        if (isRoot) {
            if (!m_rootClass.empty() && *className != m_rootClass) {
                fail("root class " + *className + " is not " + m_rootClass);
                return nullptr;
            }
            if (!customClass.empty() && loader == nullptr) {
                report().unknownClasses.push_back(customClass);
                fail("no loader for the root class " + customClass);
                return nullptr;
            }
        }
        if (loader == nullptr && !customClass.empty()) {
            report().unknownClasses.push_back(customClass);
            EngineLog::log("layout: no loader for class %s; built as %s", customClass.c_str(),
                           baseClass.c_str());
            className = &baseClass;
        }
        if (loader == nullptr) {
            loader = library->getNodeLoader(baseClass);
        }
        if (loader == nullptr) {
            report().unknownClasses.push_back(baseClass);
            EngineLog::log("layout: no loader for class %s; node left out", baseClass.c_str());
            if (isRoot) {
                fail("no loader for the root");
            }
        }
        return loader;
    }

    // The node's attributes, props and selectors in document order; false
    // when the read failed. The loader hears that the properties are set on
    // every way out, a failed read's included.
    bool setProperties(const DigestNode& digest, NodeLoader* loader, Node* node, Node* parent,
                       const std::string& className, const NodeMemo& memo) {
        struct PropertiesSet {
            NodeLoader* loader;
            Node* node;
            LayoutReader* reader;
            ~PropertiesSet() { loader->onPropertiesSet(node, reader); }
        } propertiesSet{loader, node, m_reader};
        for (size_t i = 0; i < digest.attributes.size(); ++i) {
            handleParsed(loader, node, parent, className, digest.attributes[i], memo.attributes[i]);
        }
        using Item = DigestNode::Item;
        for (const auto& item : digest.items) {
            switch (item.first) {
                case Item::Prop:
                    handleParsed(loader, node, parent, className, digest.props[item.second],
                                 memo.props[item.second]);
                    break;
                case Item::BadProp:
                    fail("prop without name or of unknown type");
                    return false;
                case Item::Selector:
                    if (!handleSelector(digest.selectors[item.second], loader, node, parent, className)) {
                        return false;
                    }
                    break;
                case Item::Unexpected:
                    fail("unexpected element in <node>");
                    return false;
                case Item::Track:
                case Item::Child:
                    break;  // after the member
            }
        }
        return true;
    }

    // The node's keyframe tracks and its children; false when the read failed.
    bool addTracksAndChildren(const DigestNode& digest, const NodeMemo& memo, Node* node, int depth) {
        if (memo.tracksReady) {
            m_manager->addTracks(node, memo.trackSet);
        } else {
            for (const TrackUse& track : memo.tracks) {
                if (!readTrack(track, node)) {
                    return false;
                }
            }
        }
        for (const DigestNode& childDigest : digest.children) {
            Node* child = buildNode(childDigest, node, depth + 1);
            if (m_failed) {
                return false;
            }
            if (child != nullptr) {
                node->addChild(child, child->getZOrder());
            }
        }
        return true;
    }

    Node* buildNode(const DigestNode& digest, Node* parent, int depth) {
        if (digest.tooDeep || depth > MAX_DEPTH) {
            return fail("nodes nested too deep");
        }
        if (!digest.hasClass) {
            return fail("node without class");
        }
        const bool isRoot = parent == nullptr;
        if (digest.subFile) {
            if (isRoot) {
                return fail("the root cannot be a sub-file");
            }
            return buildSubFile(digest, parent);
        }
        // A sub-file element builds no node itself; its file's nodes count.
        if (!m_reader->chargeNode()) {
            return fail("read stopped: more than " + std::to_string(m_reader->m_budget->maxNodes) + " nodes");
        }
        const std::string* className = nullptr;
        NodeLoader* loader = loaderFor(digest, isRoot, className);
        if (loader == nullptr) {
            return nullptr;
        }
        Node* node = loader->loadNode(parent, m_reader);
        if (node == nullptr) {
            EngineLog::log("layout: loader of %s made no node", className->c_str());
            return isRoot ? fail("the root could not be made") : nullptr;
        }
        if (isRoot) {
            m_root = node;
            m_rootLoader = loader;
            m_manager->setRootNode(node);
        }
        if (digest.repeatedAttribute) {
            return fail("an attribute given twice");
        }
        const std::shared_ptr<const NodeMemo> memo = memoOf(digest, loader);
        if (!setProperties(digest, loader, node, parent, *className, *memo)) {
            return nullptr;
        }
        bindMember(digest, node);
        if (!addTracksAndChildren(digest, *memo, node, depth)) {
            return nullptr;
        }
        if (auto* listener = loaderListener(node)) {
            listener->onNodeLoaded(node, loader);
        } else if (m_reader->m_listener != nullptr) {
            m_reader->m_listener->onNodeLoaded(node, loader);
        }
        return node;
    }

    LayoutReader* m_reader;
    AnimationManager* m_manager;
    const ParsedLayout* m_layout;  // the document being built from, with its digest and kept tracks
    Node* m_root = nullptr;
    NodeLoader* m_rootLoader = nullptr;
    std::string m_rootClass;
    const std::vector<bool>* m_callbackOnOwner = nullptr;  // per callback, in file order
    std::vector<TargetHooks> m_hooks;
    int m_autoPlayId = -1;
    bool m_failed = false;
    std::string m_error;
};

LayoutReader* LayoutReader::create(NodeLoaderLibrary* library, MemberVariableAssigner* assigner,
                                   SelectorResolver* resolver, NodeLoaderListener* listener) {
    auto* reader = new LayoutReader();
    reader->m_library = library != nullptr ? library : NodeLoaderLibrary::createDefault();
    reader->m_library->retain();
    reader->m_assigner = assigner;
    reader->m_resolver = resolver;
    reader->m_listener = listener;
    reader->autorelease();
    return reader;
}

LayoutReader::~LayoutReader() {
    if (m_animationManager != nullptr) {
        m_animationManager->release();
    }
    m_library->release();
}

void LayoutReader::setResourceRoot(const std::string& root) {
    m_resourceRoot = withSlash(root);
}

void LayoutReader::setLayoutDirectory(const std::string& directory) {
    m_layoutDirectory = withSlash(directory);
}

std::string LayoutReader::layoutPath(const std::string& name) const {
    const size_t slash = name.find_last_of('/');
    const size_t dot = name.find_last_of('.');
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    static const std::string kExtension = ".ccbi";
    std::string path;
    path.reserve(m_layoutDirectory.size() + name.size() + kExtension.size());
    path.append(m_layoutDirectory).append(name);
    if (!hasExtension) {
        path.append(kExtension);
    }
    return path;
}

std::string LayoutReader::resourcePath(const std::string& file) const {
    // Put under the root twice, a name given from the data folder would be
    // looked for in a folder nobody has.
    if (!m_resourceRoot.empty() && file.compare(0, m_resourceRoot.size(), m_resourceRoot) == 0) {
        return file;
    }
    return m_resourceRoot + file;
}

SpriteFrame* LayoutReader::spriteFrame(const std::string& name) {
    if (name.empty()) {
        return nullptr;
    }
    // A frame miss is no fault yet: the name may be a picture file.
    if (SpriteFrame* frame = SpriteFrameCache::getInstance()->spriteFrameIfKnown(name)) {
        return frame;
    }
    if (!FileUtils::isSafeRelativeName(name)) {
        EngineLog::log("layout: picture name %s refused", name.c_str());
        return nullptr;
    }
    if (Texture2D* texture = TextureCache::getInstance()->addImage(resourcePath(name))) {
        const Size size = texture->getContentSize();
        return SpriteFrame::create(texture, Rect(0, 0, size.width, size.height), false, Vec2(), size);
    }
    EngineLog::log("layout: picture %s not found", name.c_str());
    return nullptr;
}

bool LayoutReader::chargeNode() {
    ReadBudget& budget = *m_budget;
    if (budget.exhausted) {
        return false;
    }
    if (++budget.nodes > budget.maxNodes) {
        budget.exhausted = true;
        EngineLog::log("layout: read stopped: more than %u nodes", budget.maxNodes);
        return false;
    }
    return true;
}

void LayoutReader::setReadBudget(unsigned maxSubFiles, unsigned maxNodes) {
    m_maxSubFiles = maxSubFiles;
    m_maxNodes = maxNodes;
}

Texture2D* LayoutReader::texture(const std::string& name) {
    if (name.empty() || !FileUtils::isSafeRelativeName(name)) {
        EngineLog::log("layout: texture name %s refused", name.c_str());
        return nullptr;
    }
    Texture2D* texture = TextureCache::getInstance()->addImage(resourcePath(name));
    if (texture == nullptr) {
        EngineLog::log("layout: texture %s not found", name.c_str());
    }
    return texture;
}

Node* LayoutReader::readSubFile(const std::string& name) {
    if (!FileUtils::isSafeRelativeName(name)) {
        EngineLog::log("layout: sub-file name %s refused", name.c_str());
        return nullptr;
    }
    if (m_budget == nullptr) {
        EngineLog::log("layout: sub-file %s read outside a read", name.c_str());
        return nullptr;
    }
    ReadBudget& budget = *m_budget;
    if (budget.exhausted) {
        return nullptr;
    }
    if (++budget.subFiles > budget.maxSubFiles) {
        budget.exhausted = true;
        EngineLog::log("layout: read stopped: more than %u sub-files", budget.maxSubFiles);
        return nullptr;
    }
    if (m_fileChain.size() >= static_cast<size_t>(MAX_SUB_FILES) ||
        std::find(m_fileChain.begin(), m_fileChain.end(), layoutPath(name)) != m_fileChain.end()) {
        EngineLog::log("layout: sub-file %s nests too deep or includes itself", name.c_str());
        return nullptr;
    }
    LayoutReader* sub = LayoutReader::create(m_library, m_assigner, m_resolver, m_listener);
    sub->m_resourceRoot = m_resourceRoot;
    sub->m_layoutDirectory = m_layoutDirectory;
    sub->m_fileChain = m_fileChain;
    sub->m_budget = m_budget;  // one budget for the whole read
    Node* node = sub->readNodeGraphFromFile(name, m_owner);
    m_report.merge(sub->m_report);
    if (node != nullptr && m_builder != nullptr && m_builder->root() != nullptr) {
        if (auto* listener = dynamic_cast<NodeLoaderListener*>(m_builder->root())) {
            listener->onSubPanelNodeLoaded(node, sub->m_builderRootLoader);
        }
    }
    return node;
}

Node* LayoutReader::readNodeGraphFromFile(const std::string& name, Ref* owner, const std::string& rootClass) {
    // The name may come from a script: it must stay inside the layout folder.
    if (!FileUtils::isSafeRelativeName(name)) {
        EngineLog::log("layout: file name %s refused", name.c_str());
        return nullptr;
    }
    std::string path = layoutPath(name);
    const std::shared_ptr<const std::string> data = FileUtils::getInstance()->getSharedContents(path);
    if (data == nullptr) {
        EngineLog::log("layout %s: cannot be read", path.c_str());
        return nullptr;
    }
    m_fileChain.push_back(std::move(path));
    m_source = data;
    Node* root = readNodeGraphFromData(data->data(), data->size(), owner, rootClass);
    if (root == nullptr) {
        EngineLog::log("layout %s: no node read", m_fileChain.back().c_str());
    }
    m_fileChain.pop_back();
    return root;
}

Node* LayoutReader::readNodeGraphFromData(const char* data, size_t size, Ref* owner,
                                          const std::string& rootClass) {
    // The file's kept bytes when called from readNodeGraphFromFile for them.
    std::shared_ptr<const std::string> source = std::move(m_source);
    m_source = nullptr;
    if (source != nullptr && (source->data() != data || source->size() != size)) {
        source = nullptr;
    }
    Zov::initLibxml();
    m_owner = owner;
    m_report = LayoutReport();
    if (m_animationManager != nullptr) {
        m_animationManager->release();
        m_animationManager = nullptr;
    }
    if (data == nullptr || size == 0 || size > static_cast<size_t>(INT32_MAX)) {
        EngineLog::log("layout: empty or oversized file");
        return nullptr;
    }
    SharedDoc doc;
    if (source != nullptr) {
        doc = parsedLayouts().find(*source, source);
    } else {
        const std::string bytes(data, size);
        doc = parsedLayouts().find(bytes);
    }
    if (doc == nullptr) {
        doc = parseLayout(data, size);
        if (doc == nullptr) {
            return nullptr;
        }
        parsedLayouts().add(std::string(data, size), doc, source);
    }
    AnimationManager* manager = AnimationManager::create();
    manager->retain();
    m_animationManager = manager;
    // A read that is not part of an enclosing one gets a fresh budget.
    ReadBudget ownBudget{m_maxSubFiles, m_maxNodes};
    const bool outermost = m_budget == nullptr;
    if (outermost) {
        m_budget = &ownBudget;
    }
    struct ForgetBudget {
        LayoutReader* reader;
        bool outermost;
        ~ForgetBudget() {
            if (outermost) {
                reader->m_budget = nullptr;
            }
        }
    } forget{this, outermost};
    Builder builder(this, manager, doc.get());
    Builder* outer = m_builder;
    m_builder = &builder;
    Node* root = builder.build(doc->digest(), rootClass);
    m_builder = outer;
    m_builderRootLoader = builder.rootLoader();
    if (root == nullptr || builder.failed()) {
        EngineLog::log("layout: %s", builder.failed() ? builder.error().c_str() : "no root");
        manager->setRootNode(nullptr);
        return nullptr;
    }
    root->setUserObject(manager);
    if (manager->getAutoPlaySequenceId() != -1) {
        manager->runAnimationsForSequenceIdTweenDuration(manager->getAutoPlaySequenceId(), 0.0f);
    }
    return root;
}

}  // namespace engine
