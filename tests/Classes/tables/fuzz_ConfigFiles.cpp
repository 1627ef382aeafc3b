// The nine configuration files besides the zone file, each as the update may
// replace it, through the loader's document holder and the structure that
// reads it. Each is read against a plain reading over libxml2 itself (a value
// is its attribute, else the first text of its first child element; a list
// has as many entries as its container's entry elements; a keyed map holds
// one entry per distinct key), and a second load over the first changes
// nothing (loads merge).
//
// Input: byte 0 picks the file, the rest is its text.
#include <libxml/tree.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ConfigReader.h"
#include "LayoutConfig.h"
#include "SettingsConfig.h"

namespace {

// A trap stops the process whatever the build's assert settings, so the fuzzer keeps the input
// that broke the rule.
void expect(bool holds) {
    if (!holds) {
        __builtin_trap();
    }
}

// The type is tested first because libxml2 also names its non-element nodes: a text node carries
// the name "text", so without the test the blanks inside a menu could pass for its "text" child
// element.
bool named(xmlNodePtr n, const char* name) {
    return n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, BAD_CAST name);
}

// Gives an empty string both for an absent attribute and for one written as "". Callers that must
// tell the two apart ask xmlHasProp first. xmlGetProp returns an allocated copy, hence the xmlFree
// once the text is held in a std::string.
std::string attribute(xmlNodePtr e, const char* name) {
    xmlChar* value = xmlGetProp(e, BAD_CAST name);
    std::string text = value == nullptr ? std::string() : reinterpret_cast<const char*>(value);
    xmlFree(value);
    return text;
}

// The rule of one value member over what it held.
std::string plainValue(xmlNodePtr e, const char* name, const std::string& held) {
    // Presence decides, not content: verid="" yields an empty value and hides any child element of
    // the same name.
    if (xmlHasProp(e, BAD_CAST name) != nullptr) {
        return attribute(e, name);
    }
    // The first child element of that name settles the value, even when it has no text. For
    // <verid>1</verid><verid>2</verid> the answer is "1", and the second element is never looked
    // at.
    for (xmlNodePtr c = e->children; c != nullptr; c = c->next) {
        if (named(c, name)) {
            for (xmlNodePtr t = c->children; t != nullptr; t = t->next) {
                // Only the first plain text node counts, so text after a comment or a nested
                // element is not appended to it.
                if (t->type == XML_TEXT_NODE) {
                    return t->content == nullptr ? std::string() : reinterpret_cast<const char*>(t->content);
                }
            }
            // A child without text is still a given value, so it replaces what was held with an
            // empty one; held survives only when neither attribute nor child exists.
            return std::string();
        }
    }
    return held;
}

// Looks at direct children only and returns the first container whose var equals the name exactly.
// Later containers with the same var are ignored. The node belongs to the document, so it must not
// be used after the document is gone.
xmlNodePtr plainContainer(xmlNodePtr parent, const char* tag, const char* var) {
    for (xmlNodePtr c = parent->children; c != nullptr; c = c->next) {
        if (named(c, tag) && xmlHasProp(c, BAD_CAST "var") != nullptr && attribute(c, "var") == var) {
            return c;
        }
    }
    return nullptr;
}

// Accepts a null holder and then returns no entries, so callers can pass plainContainer's result
// unchecked. Nested elements of the same name are not entries.
std::vector<xmlNodePtr> entries(xmlNodePtr holder, const char* entry) {
    std::vector<xmlNodePtr> found;
    for (xmlNodePtr c = holder == nullptr ? nullptr : holder->children; c != nullptr; c = c->next) {
        if (named(c, entry)) {
            found.push_back(c);
        }
    }
    return found;
}

// The keys a keyed map member reads, in the map's own order (so "5" and
// "05" are one key).
std::set<config::Value> plainKeys(xmlNodePtr parent, const char* name, const char* entry) {
    // The set uses the same ordering as the maps under test, so keys that compare equal collapse
    // here as they do there: ids "5", "05" and "7" leave two keys.
    std::set<config::Value> keys;
    xmlNodePtr holder = plainContainer(parent, "map", name);
    if (holder == nullptr) {
        return keys;
    }
    const std::string keyName = attribute(holder, "key");
    for (xmlNodePtr c : entries(holder, entry)) {
        // Without a key attribute on the container every entry falls under the empty key, so three
        // such entries make one key. An entry lacking the named attribute lands there too. The key
        // is read from the attribute alone, never from a child element.
        keys.insert(config::Value(keyName.empty() ? std::string() : attribute(c, keyName.c_str())));
    }
    return keys;
}

template <class T>
bool holdsKeys(const std::map<config::Value, T>& map, const std::set<config::Value>& keys) {
    // Both sides hold distinct keys, so equal sizes plus finding each expected key proves the two
    // sets equal; without the size test, surplus entries in the map would go unnoticed.
    if (map.size() != keys.size()) {
        return false;
    }
    for (const config::Value& key : keys) {
        if (map.count(key) == 0) {
            return false;
        }
    }
    return true;
}

// Returns the keys as written rather than by the map's ordering, which makes comparison stricter:
// "5" and "05" are different strings here. A second load must therefore keep the spelling stored
// by the first.
template <class T>
std::set<std::string> keysOf(const std::map<config::Value, T>& map) {
    std::set<std::string> keys;
    for (const auto& entry : map) {
        keys.insert(entry.first.str());
    }
    return keys;
}

// Compares the stored text, so "1" and "01" count as different even though they convert to the
// same number.
bool same(const config::Value& a, const config::Value& b) {
    return a.str() == b.str();
}

// Each pair names a value and points at the member that should hold it. The plain reading starts
// from an empty held value, so this only fits a structure that was freshly built and loaded once.
void checkValues(xmlNodePtr root, std::initializer_list<config::NamedValue> values) {
    for (const config::NamedValue& v : values) {
        expect(v.second->str() == plainValue(root, v.first, std::string()));
    }
}

// Loaded once only: the values are checked directly against the document, and no second load is
// compared.
void action(const config::Doc& doc, xmlNodePtr root) {
    config::action_t a;
    a.load(doc, root);
    checkValues(
        root,
        {{"attack", &a.attack}, {"hitdown", &a.hitdown}, {"stand", &a.stand}, {"unattack", &a.unattack}});
}

void globalset(const config::Doc& doc, xmlNodePtr root) {
    config::globalset_t g;
    g.load(doc, root);
    checkValues(root, {{"auto_pick", &g.auto_pick},
                       {"baowuup", &g.baowuup},
                       {"defualt_move_animate", &g.defualt_move_animate},
                       {"effect_revive_id", &g.effect_revive_id},
                       {"mana_max", &g.mana_max},
                       {"mana_perskill", &g.mana_perskill},
                       {"mana_regenerate", &g.mana_regenerate},
                       {"tilibuy", &g.tilibuy},
                       {"tilizhiinterval", &g.tilizhiinterval},
                       {"tilizhinum", &g.tilizhinum}});
}

// The words are the last ones given, as reading every element in order gives.
void filters(const config::Doc& doc, xmlNodePtr root) {
    config::filters_t f;
    f.load(doc, root);
    std::string illegal;
    std::string text;
    for (xmlNodePtr c = root->children; c != nullptr; c = c->next) {
        // The running word is passed in as the held value, so an element that gives none leaves
        // the earlier one: <Text word="b"/><Text/> ends as "b", while <Text><word/></Text> would
        // end as empty.
        if (named(c, "IllegalText")) {
            illegal = plainValue(c, "word", illegal);
        } else if (named(c, "Text")) {
            text = plainValue(c, "word", text);
        }
    }
    expect(f.IllegalText.word.str() == illegal && f.Text.word.str() == text);
}

void musicBnk(const config::Doc& doc, xmlNodePtr root) {
    config::musicBnk_t m;
    m.load(doc, root);
    using Group = config::musicBnk_t::Group;
    // Runs parallel to the groups array below: position g in one describes position g in the
    // other, and the order is the precedence used when a bank appears in several maps. Change both
    // together.
    const std::pair<const char*, const std::map<config::Value, config::musicBnk_t::music_info_t>*> maps[] = {
        {"ui_bnk", &m.ui_bnk},
        {"battle_bnk", &m.battle_bnk},
        {"common_bnk", &m.common_bnk},
        {"guide_bnk", &m.guide_bnk}};
    const Group groups[] = {Group::Ui, Group::Battle, Group::Common, Group::Guide};
    for (const auto& map : maps) {
        expect(holdsKeys(*map.second, plainKeys(root, map.first, "music_info")));
    }
    // A bank is filed into the first group, in that order, that names it.
    for (size_t g = 0; g < 4; ++g) {
        for (const auto& entry : *maps[g].second) {
            // Starts from the entry's own group and searches the maps before it. Once an earlier
            // group is taken, want differs from groups[g] and the condition blocks further
            // changes, so the earliest match stays. A bank named in Battle, Common and Guide is
            // expected as Battle when reached from Guide (g = 3), because g = 1 is found before g
            // = 2.
            Group want = groups[g];
            for (size_t earlier = 0; earlier < g; ++earlier) {
                for (const auto& other : *maps[earlier].second) {
                    if (other.second.bnk_name.str() == entry.second.bnk_name.str() && want == groups[g]) {
                        want = groups[earlier];
                    }
                }
            }
            expect(m.groupOf(entry.second.bnk_name.str()) == want);
        }
    }
}

// Loads one structure once and another twice from the same document, then compares them, which
// shows whether a repeated load adds, drops or alters entries.
void custom(const config::Doc& doc, xmlNodePtr root) {
    config::custom_t once;
    config::custom_t twice;
    once.load(doc, root);
    twice.load(doc, root);
    twice.load(doc, root);
    // Comes before the loop because at() throws on a missing key; equal key sets guarantee that
    // each lookup finds its entry.
    expect(keysOf(once.notifymanager.type) == keysOf(twice.notifymanager.type));
    for (const auto& entry : once.notifymanager.type) {
        const auto& other = twice.notifymanager.type.at(entry.first);
        expect(same(entry.second.color, other.color) && same(entry.second.id, other.id));
    }
}

void pass(const config::Doc& doc, xmlNodePtr root) {
    config::pass_t once;
    config::pass_t twice;
    once.load(doc, root);
    twice.load(doc, root);
    twice.load(doc, root);
    expect(holdsKeys(once.mapId, plainKeys(root, "mapId", "mapId")));
    expect(keysOf(once.mapId) == keysOf(twice.mapId));
    for (const auto& entry : once.mapId) {
        const auto& other = twice.mapId.at(entry.first);
        // The list sizes must agree before the loop indexes both lists. A load that appended
        // instead of reading over would show here, turning two ids into four.
        expect(same(entry.second.id, other.id) && entry.second.unidId.size() == other.unidId.size());
        for (size_t i = 0; i < entry.second.unidId.size(); ++i) {
            expect(same(entry.second.unidId[i].uID, other.unidId[i].uID));
        }
    }
}

// Works as pass does, with the chapters as the nested list: keys against the document first, then
// the once-loaded structure against the twice-loaded one.
void passMap(const config::Doc& doc, xmlNodePtr root) {
    config::passMap_t once;
    config::passMap_t twice;
    once.load(doc, root);
    twice.load(doc, root);
    twice.load(doc, root);
    expect(holdsKeys(once.mapType, plainKeys(root, "mapType", "mapType")));
    expect(keysOf(once.mapType) == keysOf(twice.mapType));
    for (const auto& entry : once.mapType) {
        const auto& other = twice.mapType.at(entry.first);
        expect(same(entry.second.id, other.id) && entry.second.chapter.size() == other.chapter.size());
        for (size_t i = 0; i < entry.second.chapter.size(); ++i) {
            expect(same(entry.second.chapter[i].name, other.chapter[i].name));
        }
    }
}

void layout(const config::Doc& doc, xmlNodePtr root) {
    config::layout_t once;
    config::layout_t twice;
    once.load(doc, root);
    twice.load(doc, root);
    twice.load(doc, root);
    // Pointers to members let one loop check the same list in both structures; the name beside
    // each is the var its container must carry.
    const std::pair<const char*, std::vector<config::layout_t::menu_t> config::layout_t::*> menus[] = {
        {"Emotion", &config::layout_t::Emotion},
        {"HelpMenuList", &config::layout_t::HelpMenuList},
        {"SettingsMenu", &config::layout_t::SettingsMenu}};
    for (const auto& menu : menus) {
        const std::vector<config::layout_t::menu_t>& a = once.*menu.second;
        const std::vector<config::layout_t::menu_t>& b = twice.*menu.second;
        const std::vector<xmlNodePtr> given = entries(plainContainer(root, "vector", menu.first), "menu");
        // Ties the list sizes to the document's entry count, which also keeps a[i], b[i] and
        // given[i] in range below.
        expect(a.size() == given.size() && b.size() == a.size());
        for (size_t i = 0; i < a.size(); ++i) {
            // Position i in the list must come from the i-th menu element, so this catches
            // reordering as well as wrong text. An empty held value is right because a was loaded
            // only once.
            expect(a[i].text.str() == plainValue(given[i], "text", std::string()));
            expect(same(a[i].filename, b[i].filename) && same(a[i].text, b[i].text) &&
                   same(a[i].id, b[i].id));
        }
    }
    expect(holdsKeys(once.facebg, plainKeys(root, "facebg", "facebg")));
    expect(holdsKeys(once.speednumsp, plainKeys(root, "speednumsp", "speednumsp")));
    expect(same(once.checkbox.bgfile, twice.checkbox.bgfile) &&
           same(once.checkbox.fgfile, twice.checkbox.fgfile));
    // The nested layers are compared between the two loads only, by keys or by sizes; their
    // contents are not read back from the document.
    expect(keysOf(once.heromainlayer.zovbutton) == keysOf(twice.heromainlayer.zovbutton));
    expect(once.heromainlayer.herocard.size() == twice.heromainlayer.herocard.size());
    expect(once.battlescenelayer.cardposition_enymy.size() ==
           twice.battlescenelayer.cardposition_enymy.size());
    expect(once.battlevictorylayer.cardposition.size() == twice.battlevictorylayer.cardposition.size());
}

void resource(const config::Doc& doc, xmlNodePtr root) {
    config::resource_t once;
    config::resource_t twice;
    once.load(doc, root);
    twice.load(doc, root);
    twice.load(doc, root);
    expect(keysOf(once.heromainlayer.zovbutton) == keysOf(twice.heromainlayer.zovbutton));
    expect(once.heromainlayer.herocard.size() == twice.heromainlayer.herocard.size());
    // The size check above must hold first, since i runs over the once-loaded list and indexes the
    // other as well.
    for (size_t i = 0; i < once.heromainlayer.herocard.size(); ++i) {
        expect(same(once.heromainlayer.herocard[i].x, twice.heromainlayer.herocard[i].x));
    }
    expect(same(once.logoscenelayer.choosezone.width, twice.logoscenelayer.choosezone.width));
}

using Check = void (*)(const config::Doc&, xmlNodePtr);
// In the order of the loader's files after the zone file.
const Check kFiles[] = {action, custom, filters, globalset, layout, musicBnk, pass, passMap, resource};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Byte 0 is read as the selector, so an empty input has to leave here. One byte alone is fine:
    // the text after it is then zero bytes long.
    if (size == 0) {
        return 0;
    }
    // The remainder keeps any byte inside the table of nine: 13 gives index 4, layout.
    const Check check = kFiles[data[0] % (sizeof kFiles / sizeof kFiles[0])];
    // Declared outside the check so that the parsed tree outlives every node pointer the check
    // takes from it.
    config::Doc doc;
    config::Node root = config::parse_document(doc, reinterpret_cast<const char*>(data + 1), size - 1);
    // Text that yields no root has nothing to compare, so it ends the run normally.
    if (root != nullptr) {
        check(doc, root);
    }
    return 0;
}
