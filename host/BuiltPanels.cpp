#include "BuiltPanels.h"

#include <algorithm>
#include <fstream>

#include "GuiManager.h"
#include "Panel.h"
#include "RegistryPanels.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"

namespace host {

namespace {

// The registration table's class names, in its order.
const std::vector<std::string>& tableClasses() {
    static const std::vector<std::string> all = {
#define ZOV_PANEL_ROW(row, Class, layout, binding) #Class,
#include "PanelTable.def"
#undef ZOV_PANEL_ROW
    };
    return all;
}

const Panel* panelOf(const engine::Node* node) {
    return node != nullptr && node->getNodeKind() == engine::Node::KIND_PANEL
               ? dynamic_cast<const Panel*>(node)
               : nullptr;
}

// Every panel in the tree under `node`, hidden ones too: built is built.
void noteTree(const engine::Node* node, std::vector<const Panel*>* panels) {
    if (node == nullptr) {
        return;
    }
    if (const Panel* panel = panelOf(node)) {
        panels->push_back(panel);
    }
    for (const engine::Node* child : node->getChildren()) {
        noteTree(child, panels);
    }
}

std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return std::string();
    }
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

const std::vector<std::string>& BuiltPanels::kinds() {
    static const std::vector<std::string> all = {"no opener",    "opener unreached", "battle not played",
                                                 "servers lack", "sample lacks",     "step not taken",
                                                 "other run"};
    return all;
}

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
        const size_t close = open == std::string::npos ? std::string::npos : line.find("):", open);
        const std::string name = close == std::string::npos ? std::string() : trimmed(line.substr(0, open));
        const std::string kind =
            close == std::string::npos ? std::string() : trimmed(line.substr(open + 1, close - open - 1));
        const std::string reason =
            close == std::string::npos ? std::string() : trimmed(line.substr(close + 2));
        if (name.empty() || reason.empty() || name.find_first_of(" \t") != std::string::npos) {
            *error = path + ":" + std::to_string(number) + ": not \"NAME (kind): reason\"";
            return false;
        }
        if (std::find(kinds().begin(), kinds().end(), kind) == kinds().end()) {
            *error = path + ":" + std::to_string(number) + ": no kind '" + kind + "'";
            return false;
        }
        _reasons[name] = Reason{kind, reason};
    }
    return true;
}

void BuiltPanels::noteFrame() {
    if (!GuiManager::exists()) {
        return;
    }
    GuiManager* registry = GuiManager::instance();
    if (_registered.empty() && registry->getCreatorCount() > 0) {
        std::set<std::string> seen;
        for (const std::string& name : tableClasses()) {
            if (registry->isRegistered(name) && seen.insert(name).second) {
                _registered.push_back(name);
            }
        }
    }
    std::vector<const Panel*> panels;
    noteTree(engine::Director::getInstance()->getRunningScene(), &panels);
    for (const auto& [name, panel] : registry->getOpenPanels()) {
        panels.push_back(panel);
    }
    for (const Panel* panel : registry->getPanelStack()) {
        panels.push_back(panel);
    }
    for (const Panel* panel : panels) {
        if (panel != nullptr) {
            notePanel(panel);
        }
    }
}

void BuiltPanels::notePanel(const Panel* panel) {
    const std::string name = panel->getTypeName();
    _built.insert(name);
    if (_steps == nullptr || !_steps->openedByName(panel, name)) {
        _byRoute.insert(name);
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
    size_t byNameCount = 0;
    for (const std::string& name : _registered) {
        if (_built.count(name) == 0) {
            continue;
        }
        if (_byRoute.count(name) != 0) {
            ++byRoute;
        } else {
            byName += (byNameCount++ == 0 ? "" : ", ") + name;
        }
    }
    if (byNameCount != 0) {
        lines.push_back("tour: opened by name only (" + std::to_string(byNameCount) + "): " + byName);
    }
    lines.push_back("tour: built " + std::to_string(count) + " of " + std::to_string(_registered.size()) +
                    " registered panels, " + std::to_string(byRoute) + " of them by the game's own routes");
    for (const std::string& name : missing) {
        const auto reason = _reasons.find(name);
        lines.push_back("  " + name +
                        (reason != _reasons.end() ? " (" + reason->second.kind + "): " + reason->second.text
                                                  : std::string(": no reason written down")));
    }
    for (const auto& [name, reason] : _reasons) {
        if (_built.count(name) != 0) {
            lines.push_back("tour: built, though the reasons say it is not (" + reason.text + "): " + name);
        }
    }
    return lines;
}

std::vector<std::string> BuiltPanels::list() const {
    std::vector<std::string> lines;
    for (const std::string& name : _registered) {
        const char* how = _byRoute.count(name) != 0 ? "route" : _built.count(name) != 0 ? "name" : "none";
        lines.push_back(name + " " + how);
    }
    return lines;
}

bool BuiltPanels::writeList(const std::string& path, std::string* error) const {
    std::ofstream out(path, std::ios::trunc);
    out << "# the registered panels of one run: NAME route (the game built it), name (only an open step "
           "did) or none\n";
    for (const std::string& line : list()) {
        out << line << '\n';
    }
    out.flush();
    if (!out) {
        *error = "cannot write the built list " + path;
        return false;
    }
    return true;
}

}  // namespace host
