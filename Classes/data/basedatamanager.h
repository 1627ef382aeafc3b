#pragma once
// The base-value store: numbered values (32-bit id to a text value) loaded
// from the per-zone save file at login. It lives until teardown and is not
// cleared between logins, so values of one zone's file stay when another
// zone's file is loaded. Only the text of each value is kept and saved.
#include <cstdint>
#include <map>

#include "Singleton.h"
#include "VarType.h"

namespace Proto {
class Serialize;
}

class basedatamanager : public Zov::Singleton<basedatamanager, Zov::SingletonFactory<basedatamanager>> {
  public:
    basedatamanager() = default;
    ~basedatamanager() override = default;

    // Sets the value of every `data` entry of the snapshot, in list order.
    void load(const Proto::Serialize& snapshot);
    // Replaces the snapshot's `data` with the stored values in ascending id
    // order; an empty store leaves the snapshot unchanged.
    void save(Proto::Serialize& snapshot) const;

    // The stored text, or "0" when the id is absent.
    Zov::VarType getValue(uint32_t id) const;
    void setValue(uint32_t id, const Zov::VarType& value);
    // Sets a present id's text to "0"; the entry stays.
    void clearValue(uint32_t id);
    bool hasValue(uint32_t id) const { return _values.count(id) != 0; }

  private:
    std::map<uint32_t, Zov::VarType> _values;
};
