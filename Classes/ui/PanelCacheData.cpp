/*
 * Keeps panel visits as a stack of records, in which only the top one takes new values.
 */
#include "PanelCacheData.h"

PanelCacheData::~PanelCacheData() {
    _records.clear();
}

void PanelCacheData::addHisData(const std::string& panelName, const Zov::VarType& key,
                                const Zov::VarType& value) {
    const bool storable = !key.str().empty() && !value.str().empty();
    // Only the top name counts: saves for A, B, A make three records.
    if (_records.empty() || _records.back().panelName != panelName) {
        _records.push_back(PanelHisData{panelName, {}});
    } else {
        // Erased whatever the new text is, so saving an empty value removes the key.
        _records.back().data.erase(key);
    }
    if (storable) {
        _records.back().data[key] = value;
    }
}

PanelHisData PanelCacheData::getTopPanelStack() const {
    return _records.empty() ? PanelHisData{} : _records.back();
}

void PanelCacheData::popTopPanelStack() {
    if (!_records.empty()) {
        _records.pop_back();
    }
}

void PanelCacheData::clearPanelCacheData() {
    _records.clear();
}
