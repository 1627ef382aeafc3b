/*
 * Keeps numbered text values in a map and copies them to and from the `data` list of a save
 * snapshot, with "0" standing in for an id that was never set.
 */
#include "basedatamanager.h"

#include "serialize.pb.h"

void basedatamanager::load(const Proto::Serialize& snapshot) {
    for (const Proto::BaseData& entry : snapshot.data()) {
        // Creates the entry or reuses it, so a repeated id ends with its last value and ids
        // missing from the snapshot keep theirs.
        Zov::VarType& value = _values[entry.id()];
        value.clear();
        value.setText(entry.value());
    }
}

void basedatamanager::save(Proto::Serialize& snapshot) const {
    if (_values.empty()) {
        return;
    }
    snapshot.clear_data();
    for (const auto& entry : _values) {
        Proto::BaseData* data = snapshot.add_data();
        data->set_id(entry.first);
        data->set_value(entry.second.str());
    }
}

Zov::VarType basedatamanager::getValue(uint32_t id) const {
    const auto it = _values.find(id);
    return Zov::VarType(it == _values.end() ? std::string("0") : it->second.str());
}

void basedatamanager::setValue(uint32_t id, const Zov::VarType& value) {
    Zov::VarType& stored = _values[id];
    stored.clear();
    stored.setText(value.str());
}

void basedatamanager::clearValue(uint32_t id) {
    const auto it = _values.find(id);
    // Looking up with find keeps an absent id absent; operator[] would add it, and save() would
    // then write it.
    if (it != _values.end()) {
        it->second.clear();
        it->second.setText("0");
    }
}
