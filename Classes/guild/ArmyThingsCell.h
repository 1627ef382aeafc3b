#pragma once
// A guild list cell that carries its type name and nothing more: it has no
// node loader and no registry row, so no layout file builds it and no screen
// shows it. Main thread only.
#include <string>

#include "CCBIPanel.h"

class ArmyThingsCell : public CCBIPanel {
  public:
    static constexpr const char* msClassTypeName = "ArmyThingsCell";

    std::string getTypeName() const override { return msClassTypeName; }
    bool _isKindOf(const std::string& typeName) const override {
        return typeName == msClassTypeName || CCBIPanel::_isKindOf(typeName);
    }
    ZOV_CREATE(ArmyThingsCell)
};
