#pragma once
// One registration of the panel registry: the loader that builds the class,
// the layout file it is read from (empty for a class built without one) and
// the class name under which the loader is handed to the layout reader (the
// loader's own type name when empty). The item owns its loader.
#include <string>

#include "TypeLoader.h"

class PanelCreateItem {
  public:
    // Takes over the caller's reference to the loader (may be null).
    PanelCreateItem(TypeLoader* loader, std::string ccbi, std::string bindingClassname)
        : _loader(loader), _ccbi(std::move(ccbi)), _bindingClassname(std::move(bindingClassname)) {}
    ~PanelCreateItem() {
        if (_loader != nullptr) {
            _loader->release();
        }
    }
    PanelCreateItem(const PanelCreateItem&) = delete;
    PanelCreateItem& operator=(const PanelCreateItem&) = delete;

    TypeLoader* getLoader() const { return _loader; }
    const std::string& getCcbi() const { return _ccbi; }
    std::string getBindingClassname() const {
        if (!_bindingClassname.empty() || _loader == nullptr) {
            return _bindingClassname;
        }
        return _loader->getClassTypename();
    }

  private:
    TypeLoader* _loader;
    std::string _ccbi;
    std::string _bindingClassname;
};
