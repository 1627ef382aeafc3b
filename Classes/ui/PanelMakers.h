#pragma once
// The makers of the panel classes' loaders, by class name. The areas above the
// UI framework each add theirs (their addPanelMakers), the shell calls them all
// before GuiManager::init, and init takes each table row's loader from here.
#include <string>
#include <unordered_map>

#include "TypeLoader.h"

namespace ui {

class PanelMakers {
  public:
    // Makes a new loader; the caller owns its one reference.
    using Maker = TypeLoader* (*)();

    // One maker for class T, under T's type name; a second one for the same
    // name is ignored.
    template <class T>
    void add() {
        _makers.emplace(T::msClassTypeName,
                        [] { return static_cast<TypeLoader*>(new typename T::Loader()); });
    }
    void add(const std::string& className, Maker maker) { _makers.emplace(className, maker); }
    // The maker of that class, or null.
    Maker find(const std::string& className) const {
        const auto found = _makers.find(className);
        return found != _makers.end() ? found->second : nullptr;
    }
    size_t size() const { return _makers.size(); }
    const std::unordered_map<std::string, Maker>& all() const { return _makers; }

  private:
    // Only ever looked up by name (the registry's start-up asks once for each
    // of its 423 rows): a hash finds a name without comparing it to others.
    std::unordered_map<std::string, Maker> _makers;
};

}  // namespace ui
