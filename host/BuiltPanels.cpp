/*
 * Attributes each panel of the running program to the act that brought it up, and turns those
 * records into text lines at the end of a run. Acts append to a growing list of origins, and a
 * panel carries the index of its origin in its user data. The frame pass walks the scene and the
 * registry, gives new panels an origin and collects type names into sets. The reports only compare
 * those sets with the registered names and the reasons read from a file. An act has to be recorded
 * before the frame pass that first sees its panels, or they go to the act before it.
 */
#include "BuiltPanels.h"

#include <algorithm>
#include <cstdint>
#include <fstream>

#include "GuiManager.h"
#include "Panel.h"
#include "engine/director/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/nodes/Scene.h"

namespace host {

namespace {

// The registration table's class names, in its order.
const std::vector<std::string>& tableClasses() {
    // Each row of the included table expands to its class name as a string literal and a comma, so
    // a row whose class is Foo adds "Foo" here. The macro has to be defined before the include and
    // is undefined right after it.
    static const std::vector<std::string> all = {
#define ZOV_PANEL_ROW(row, Class, layout, binding) #Class,
#include "PanelTable.def"
#undef ZOV_PANEL_ROW
    };
    return all;
}

// The kind test comes first, so the dynamic_cast runs only for nodes that call themselves panels.
// Null gives null.
Panel* panelOf(engine::Node* node) {
    return node != nullptr && node->getNodeKind() == engine::Node::KIND_PANEL ? dynamic_cast<Panel*>(node)
                                                                              : nullptr;
}

// Every panel in the tree under `node`, hidden ones too: built is built.
// Parents come before their children.
void noteTree(engine::Node* node, std::vector<Panel*>* panels) {
    if (node == nullptr) {
        return;
    }
    if (Panel* panel = panelOf(node)) {
        panels->push_back(panel);
    }
    for (engine::Node* child : node->getChildren()) {
        noteTree(child, panels);
    }
}

// The panel drawn topmost under the design point among the visible ones
// under `node`: children are kept in drawing order, so the last panel met
// in a walk that takes each node before its children is the topmost.
void topmostUnder(engine::Node* node, const engine::Vec2& at, engine::Node** hit) {
    // A hidden or stopped node ends the walk for its whole subtree, so a visible child of a hidden
    // parent is not hit.
    if (node == nullptr || !node->isVisible() || !node->isRunning()) {
        return;
    }
    if (panelOf(node) != nullptr) {
        const engine::Vec2 local = node->convertToNodeSpace(at);
        const engine::Size& size = node->getContentSize();
        // The edges count as inside. A later match overwrites an earlier one, and children are
        // tried even when the point misses their parent, since they may reach beyond its bounds.
        if (local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height) {
            *hit = node;
        }
    }
    for (engine::Node* child : node->getChildren()) {
        topmostUnder(child, at, hit);
    }
}

// Carriage returns go too, so a file with CRLF line ends reads the same. Blank text gives an empty
// string, which also keeps the last search below from finding nothing.
std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return std::string();
    }
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

// Index 0 always exists and _current starts at 0, so a panel seen before the first act has a valid
// origin.
BuiltPanels::BuiltPanels() {
    _origins.push_back(Origin{"the game's own start", "the game's own start", false});
}

const std::vector<std::string>& BuiltPanels::kinds() {
    static const std::vector<std::string> all = {"no opener",    "opener unreached", "battle not played",
                                                 "servers lack", "sample lacks",     "step not taken",
                                                 "other run"};
    return all;
}

// Stops at the first bad line. Entries from the lines before it stay stored, and _reasonsPath is
// set only when the whole file was read.
bool BuiltPanels::readReasons(const std::string& path, std::string* error) {
    std::ifstream in(path);
    if (!in) {
        *error = "cannot read the reasons file " + path;
        return false;
    }
    size_t number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        line = trimmed(line);
        if (line.empty() || line[0] == '#') {
            continue;
        }
        // "NAME (kind): reason"
        const size_t open = line.find('(');
        // The kind ends at the first "):" after the first "(", so the reason may hold brackets of
        // its own. In "Shop (no opener): unused", open is 5 and close is 15, which gives "Shop",
        // "no opener" and "unused".
        const size_t close = open == std::string::npos ? std::string::npos : line.find("):", open);
        const std::string name = close == std::string::npos ? std::string() : trimmed(line.substr(0, open));
        const std::string kind =
            close == std::string::npos ? std::string() : trimmed(line.substr(open + 1, close - open - 1));
        const std::string reason =
            close == std::string::npos ? std::string() : trimmed(line.substr(close + 2));
        // A line without "(" or "):" left all three parts empty and is caught here too.
        if (name.empty() || reason.empty() || name.find_first_of(" \t") != std::string::npos) {
            *error = path + ":" + std::to_string(number) + ": not \"NAME (kind): reason\"";
            return false;
        }
        if (std::find(kinds().begin(), kinds().end(), kind) == kinds().end()) {
            *error = path + ":" + std::to_string(number) + ": no kind '" + kind + "'";
            return false;
        }
        // For a name listed twice the last line counts.
        _reasons[name] = Reason{kind, reason};
    }
    _reasonsPath = path;
    return true;
}

// Without a root the act is its own root. Origins are only appended, so an index stored in a panel
// keeps its meaning.
void BuiltPanels::act(const std::string& chain, bool byName, const std::string& root) {
    _origins.push_back(Origin{chain, root.empty() ? chain : root, byName});
    _current = _origins.size() - 1;
}

void BuiltPanels::hostStep(const std::string& step) {
    act(step, true);
}

void BuiltPanels::hostClose(const std::string& step) {
    act(step, false);
}

void BuiltPanels::input(const std::string& step, const engine::Node* target) {
    // Looked up before the new act is recorded: a target panel not seen until now is put down to
    // the act that was in force before this input.
    const size_t around = target != nullptr ? originAround(target) : kNone;
    if (around != kNone && _origins[around].byName) {
        // The chain names the host's own act at its root, however long it grew.
        const std::string& root = _origins[around].root;
        act(step + ", on a panel " + root + " brought up", true, root);
    } else {
        act(step, false);
    }
}

void BuiltPanels::touch(const std::string& step, float frameX, float frameY) {
    // Stays null when no panel lies under the point, and the touch then counts as the game's
    // route.
    engine::Node* hit = nullptr;
    topmostUnder(engine::Director::getInstance()->getRunningScene(),
                 engine::TouchDispatcher::frameToDesign(frameX, frameY), &hit);
    input(step, hit);
}

size_t BuiltPanels::originAround(const engine::Node* node) {
    // The node itself is tried first, so the innermost panel decides.
    for (engine::Node* up = const_cast<engine::Node*>(node); up != nullptr; up = up->getParent()) {
        if (Panel* panel = panelOf(up)) {
            return originOf(panel);
        }
    }
    return kNone;
}

size_t BuiltPanels::originOf(Panel* panel) {
    // The user data holds the index plus one, so that null means "no origin yet": origin 0 is
    // stored as 1. A value beyond the list is not taken as an index, and the panel gets a new
    // origin.
    const auto index = reinterpret_cast<uintptr_t>(panel->getUserData());
    if (index != 0 && index <= _origins.size()) {
        return static_cast<size_t>(index - 1);
    }
    return giveOrigin(panel);
}

// Asking for the parent's origin may give that one its origin first, so the calls climb the tree
// until a panel has one or the root is passed.
size_t BuiltPanels::bringer(Panel* panel) {
    // Inside a panel an act of the host's own brought up, it is that act's
    // doing too; anywhere else, the act now in force brought it up.
    const size_t around = originAround(panel->getParent());
    return around != kNone && _origins[around].byName ? around : _current;
}

size_t BuiltPanels::giveOrigin(Panel* panel) {
    const size_t given = bringer(panel);
    panel->setUserData(reinterpret_cast<void*>(static_cast<uintptr_t>(given + 1)));
    return given;
}

void BuiltPanels::noteFrame() {
    if (!GuiManager::exists()) {
        return;
    }
    GuiManager* registry = GuiManager::instance();
    // Runs again each frame until at least one table class is found registered, then the list
    // stays fixed. A class that has several rows in the table is entered once, at its first row.
    if (_registered.empty() && registry->getCreatorCount() > 0) {
        std::set<std::string> seen;
        for (const std::string& name : tableClasses()) {
            if (registry->isRegistered(name) && seen.insert(name).second) {
                _registered.push_back(name);
            }
        }
    }
    // On the stage, parents before children: a panel that was not on it
    // after the last frame has come up now. A new one is put down to what
    // brought it up; one the host's act made that the game's route shows
    // again (a panel the registry kept) is the game's from now on.
    std::vector<Panel*> staged;
    noteTree(engine::Director::getInstance()->getRunningScene(), &staged);
    std::set<const Panel*> onStage;
    // Since parents come first, a parent handed over to the game is already changed when its
    // children ask what brought them up.
    for (Panel* panel : staged) {
        onStage.insert(panel);
        if (_onStage.count(panel) == 0 && _origins[originOf(panel)].byName) {
            // A panel kept from "open Shop" (origin 1, stored as 2) that a route input with origin
            // 2 shows again gets 3 stored. A panel new in this frame gets the same answer it was
            // just given, so nothing changes for it.
            const size_t now = bringer(panel);
            if (!_origins[now].byName) {
                panel->setUserData(reinterpret_cast<void*>(static_cast<uintptr_t>(now + 1)));
            }
        }
        notePanel(panel);
    }
    // The old pointers are only compared, never followed, so a panel freed since the last frame
    // does no harm here.
    _onStage = std::move(onStage);
    // Off the stage, only a new one is put down to the act in force.
    for (const auto& [name, panel] : registry->getOpenPanels()) {
        if (panel != nullptr) {
            notePanel(panel);
        }
    }
    for (Panel* panel : registry->getPanelStack()) {
        if (panel != nullptr) {
            notePanel(panel);
        }
    }
}

// Runs for the same panel on every frame. The sets absorb the repeats, and emplace keeps the first
// chain. A name can end up both by route and by name, and the reports then let the route win.
void BuiltPanels::notePanel(Panel* panel) {
    const Origin& origin = _origins[originOf(panel)];
    const std::string name = panel->getTypeName();
    _built.insert(name);
    if (!origin.byName) {
        _byRoute.insert(name);
    } else {
        _firstByName.emplace(name, origin.chain);
    }
}

std::vector<std::string> BuiltPanels::report() const {
    std::vector<std::string> lines;
    size_t count = 0;
    std::vector<std::string> missing;
    for (const std::string& name : _registered) {
        if (_built.count(name) != 0) {
            ++count;
        } else {
            missing.push_back(name);
        }
    }
    size_t byRoute = 0;
    std::string byName;
    std::vector<std::string> whys;
    for (const std::string& name : _registered) {
        if (_built.count(name) == 0) {
            continue;
        }
        if (_byRoute.count(name) != 0) {
            ++byRoute;
            continue;
        }
        // whys grows only after the name is added, so it is empty just for the first name, which
        // gets no comma.
        byName += (whys.empty() ? "" : ", ") + name;
        const auto reason = _reasons.find(name);
        const auto first = _firstByName.find(name);
        whys.push_back("  " + name +
                       (reason != _reasons.end() ? " (" + reason->second.kind + "): " + reason->second.text
                                                 : std::string(": no reason written down")) +
                       "; first by: " + (first != _firstByName.end() ? first->second : std::string("?")));
    }
    if (!whys.empty()) {
        lines.push_back("tour: opened by name only (" + std::to_string(whys.size()) + "): " + byName);
        lines.insert(lines.end(), whys.begin(), whys.end());
    }
    // With 10 registered, 7 built and 5 of those by route, this says "built 7 of 10" and "5 of
    // them". The other 2 are listed above it and the 3 missing ones below.
    lines.push_back("tour: built " + std::to_string(count) + " of " + std::to_string(_registered.size()) +
                    " registered panels, " + std::to_string(byRoute) + " of them by the game's own routes");
    for (const std::string& name : missing) {
        const auto reason = _reasons.find(name);
        lines.push_back("  " + name +
                        (reason != _reasons.end() ? " (" + reason->second.kind + "): " + reason->second.text
                                                  : std::string(": no reason written down")));
    }
    return lines;
}

// A panel never built gives no line here, with or without a reason. The first loop goes through
// the reasons, so it also covers names that are not registered.
std::vector<std::string> BuiltPanels::falseReasons() const {
    std::vector<std::string> lines;
    for (const auto& [name, reason] : _reasons) {
        if (_byRoute.count(name) != 0) {
            lines.push_back("run failed: the game's own routes built " + name + ", though " + _reasonsPath +
                            " says (" + reason.kind + "): " + reason.text);
        }
    }
    for (const std::string& name : _registered) {
        if (_built.count(name) != 0 && _byRoute.count(name) == 0 && _reasons.count(name) == 0) {
            lines.push_back("run failed: only the host's own acts built " + name + ", and " + _reasonsPath +
                            " gives no reason why no route of the game reaches it");
        }
    }
    return lines;
}

std::vector<std::string> BuiltPanels::list() const {
    std::vector<std::string> lines;
    for (const std::string& name : _registered) {
        // The route is asked first because a name built by route is in _built as well.
        const char* how = _byRoute.count(name) != 0 ? "route" : _built.count(name) != 0 ? "name" : "none";
        lines.push_back(name + " " + how);
    }
    return lines;
}

bool BuiltPanels::writeList(const std::string& path, std::string* error) const {
    std::ofstream out(path, std::ios::trunc);
    out << "# the registered panels of one run: NAME route (the game built it), name (only the host's acts "
           "did) or none\n";
    for (const std::string& line : list()) {
        out << line << '\n';
    }
    // Flushing first brings out write errors still held in the buffer. A failed open leaves the
    // stream in a failed state too, so this one check covers opening and writing.
    out.flush();
    if (!out) {
        *error = "cannot write the built list " + path;
        return false;
    }
    return true;
}

}  // namespace host
