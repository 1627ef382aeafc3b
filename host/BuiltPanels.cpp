#include "BuiltPanels.h"

#include <fstream>

#include "GuiManager.h"
#include "Panel.h"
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

void notePanel(const engine::Node* node, std::set<std::string>* built) {
    if (node != nullptr && node->getNodeKind() == engine::Node::KIND_PANEL) {
        if (const auto* panel = dynamic_cast<const Panel*>(node)) {
            built->insert(panel->getTypeName());
        }
    }
}

// Every panel in the tree under `node`, hidden ones too: built is built.
void noteTree(const engine::Node* node, std::set<std::string>* built) {
    if (node == nullptr) {
        return;
    }
    notePanel(node, built);
    for (const engine::Node* child : node->getChildren()) {
        noteTree(child, built);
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
        const size_t colon = line.find(':');
        const std::string name = colon == std::string::npos ? std::string() : trimmed(line.substr(0, colon));
        const std::string reason =
            colon == std::string::npos ? std::string() : trimmed(line.substr(colon + 1));
        if (name.empty() || reason.empty() || name.find_first_of(" \t") != std::string::npos) {
            *error = path + ":" + std::to_string(number) + ": not \"NAME: reason\"";
            return false;
        }
        _reasons[name] = reason;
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
    noteTree(engine::Director::getInstance()->getRunningScene(), &_built);
    for (const auto& [name, panel] : registry->getOpenPanels()) {
        notePanel(panel, &_built);
    }
    for (const Panel* panel : registry->getPanelStack()) {
        notePanel(panel, &_built);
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
    lines.push_back("tour: built " + std::to_string(count) + " of " + std::to_string(_registered.size()) +
                    " registered panels");
    for (const std::string& name : missing) {
        const auto reason = _reasons.find(name);
        lines.push_back("  " + name + ": " +
                        (reason != _reasons.end() ? reason->second : std::string("no reason written down")));
    }
    for (const auto& [name, reason] : _reasons) {
        if (_built.count(name) != 0) {
            lines.push_back("tour: built, though the reasons say it is not (" + reason + "): " + name);
        }
    }
    return lines;
}

}  // namespace host
