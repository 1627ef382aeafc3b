/*
 * Hosts a set of named panels in a box sizer and switches between them, taking the panels
 * themselves from the registry. A switch closes the panel named by _curPanel, then shows the next
 * one at once or, when the close is animated, from a callback handed to the registry. Successful
 * switches through the two-argument switchToPanel are recorded in _history, which goBack walks
 * backwards without adding to it. Leaving the stage releases the panels of the added names and
 * clears _curPanel, but keeps the history.
 */
#include "PanelMultiplex.h"

#include <cstdarg>

#include "GuiManager.h"
#include "Panel.h"
#include "Trace.h"
#include "ZovGuiManager.h"

namespace {

// The variadic list must end with a null pointer, the only stop the loop has; a null first name
// gives an empty list.
std::vector<std::string> collectNames(const char* first, va_list args) {
    std::vector<std::string> names;
    for (const char* name = first; name != nullptr; name = va_arg(args, const char*)) {
        names.emplace_back(name);
    }
    return names;
}

}  // namespace

PanelMultiplex* PanelMultiplex::create(int type, int align, const engine::Size& size, const char* first,
                                       ...) {
    va_list args;
    va_start(args, first);
    const std::vector<std::string> names = collectNames(first, args);
    va_end(args);
    return create(type, align, size, names);
}

PanelMultiplex* PanelMultiplex::create(int type, int align, const engine::Size& size,
                                       const std::vector<std::string>& names) {
    auto* host = new PanelMultiplex();
    if (!host->initWithPanelname(names)) {
        delete host;
        return nullptr;
    }
    host->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    host->setSizerType(type);
    // A host without a size stretches in its parent sizer.
    host->setAlign(size.width == 0.0f && size.height == 0.0f ? (align | ALIGN_EXPAND) : align);
    host->setGap(engine::Size(0.0f, 0.0f));
    host->setContentSize(size);
    host->autorelease();
    return host;
}

bool PanelMultiplex::initWithPanelname(const std::vector<std::string>& names) {
    if (!CCBoxSizer::init()) {
        return false;
    }
    for (const std::string& name : names) {
        addPanel(name);
    }
    return true;
}

bool PanelMultiplex::initWithPanelname(const char* first, ...) {
    va_list args;
    va_start(args, first);
    const std::vector<std::string> names = collectNames(first, args);
    va_end(args);
    return initWithPanelname(names);
}

void PanelMultiplex::onExit() {
    CCBoxSizer::onExit();
    // A host that leaves the stage after the registry went (the director's
    // own teardown) must not make a new registry.
    if (!GuiManager::exists()) {
        return;
    }
    ZovGuiManager* registry = ZovGuiManager::registry();
    for (const std::string& name : _panelNames) {
        Panel* panel = registry->getPanel(name);
        if (panel == nullptr) {
            continue;
        }
        // Held across the release, which may drop the last other reference, because the parent
        // check and removeChild still need the object.
        panel->retain();
        registry->releasePanel(name);
        // Its exit ran with this host's: out of the registry, it must not
        // stay on as a child that the next switch would show a second one beside.
        if (panel->getParent() == this) {
            removeChild(panel, true);
        }
        panel->release();
    }
    // The shown panel went with its name: back on the stage, a switch to it
    // shows it again instead of taking it for the one already shown.
    _curPanel.clear();
}

bool PanelMultiplex::addPanel(const std::string& name) {
    return _panelNames.insert(name).second;
}

Panel* PanelMultiplex::switchToPanel(const std::string& name, int param) {
    Panel* panel = nullptr;
    // Only a successful switch enters the history, so asking for the panel already shown adds no
    // entry.
    if (switchToPanel(name, param, panel)) {
        addPanelToHisList(name, param);
    }
    return panel;
}

bool PanelMultiplex::switchToPanel(const std::string& name, int, Panel*& panel) {
    ZovGuiManager* registry = ZovGuiManager::registry();
    // The lookup comes before the same-name check, so the caller gets the panel even when nothing
    // is switched.
    panel = registry->getPanel(name);
    if (panel == nullptr) {
        panel = registry->createPanel(name, false);
    }
    if (name == _curPanel) {
        TRACE("PanelMultiplex if ( newPanelname == mCurPanel ) :%s", name.c_str());
        return false;
    }
    if (Panel* leaving = registry->getPanel(_curPanel)) {
        TRACE("PanelMultiplex if ( pRemovePanel ) %s", leaving->getPanelName().c_str());
        leaving->close(true, true);
        if (leaving->isCloseAnimating()) {
            // The host waits for the leaving panel to go, then shows the new one.
            registry->delaySwitchPanel(_curPanel, name, this, [this](Panel*, Panel* arriving) {
                arriving->show(this, true, engine::Vec2(), nullptr);
                _curPanel = arriving->getPanelName();
            });
            // True is returned before the new panel is shown: the history gets its entry now,
            // while _curPanel names the leaving panel until the callback runs.
            return true;
        }
    }
    if (panel == nullptr) {
        return false;
    }
    panel->show(this, true, engine::Vec2(), nullptr);
    _curPanel = name;
    TRACE("PanelMultiplex newPanelname %s", name.c_str());
    TRACE("PanelMultiplex mCurPanel %s", _curPanel.c_str());
    return true;
}

void PanelMultiplex::switchToPanelAndCleanHistory(const std::string& name, int param) {
    // Cleaned first, so the entry a successful switch adds is the only one, at index 0.
    cleanHistory();
    switchToPanel(name, param);
}

bool PanelMultiplex::goBack() {
    if (_history.size() < 2) {
        return false;
    }
    const PanelHistoryData previous = _history[_history.size() - 2];
    Panel* panel = nullptr;
    // This overload records nothing, so dropping the last entry afterwards leaves the target on
    // top: from A, B, C it switches to B and leaves A, B with index 1.
    switchToPanel(previous.panelName, previous.param, panel);
    _history.pop_back();
    _historyIndex = static_cast<int>(_history.size()) - 1;
    return true;
}

std::string PanelMultiplex::getPrePanel() const {
    return _history.size() < 2 ? std::string() : _history[_history.size() - 2].panelName;
}

void PanelMultiplex::addPanelToHisList(const std::string& name, int param) {
    _history.push_back(PanelHistoryData{name, param});
    _historyIndex = static_cast<int>(_history.size()) - 1;
}

void PanelMultiplex::cleanHistory() {
    ZovGuiManager* registry = ZovGuiManager::registry();
    for (const PanelHistoryData& entry : _history) {
        if (Panel* open = registry != nullptr ? registry->getPanel(entry.panelName) : nullptr) {
            // Panels still registered from earlier visits are set to be released when they close,
            // unless their release mode overrides the flag.
            open->setReleaseOnClose(true);
        }
    }
    _history.clear();
    _historyIndex = -1;
}

void onSwithPanelReady(Panel* leaving, Panel* arriving) {
    // The host is read from the leaving panel, so this must run while that panel is still
    // attached; otherwise nothing is shown.
    if (leaving == nullptr || arriving == nullptr || leaving->getParent() == nullptr) {
        return;
    }
    engine::Node* host = leaving->getParent();
    arriving->show(host, true, engine::Vec2(), nullptr);
    // Another kind of host gets the panel too but has no current name to update.
    if (auto* multiplex = dynamic_cast<PanelMultiplex*>(host)) {
        multiplex->_curPanel = arriving->getPanelName();
    }
}
