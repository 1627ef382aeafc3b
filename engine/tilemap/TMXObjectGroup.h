#pragma once
// One object group of a tile map: its name, its properties and its objects
// in file order. Each object is a dictionary of "gid" (the tile id as an
// unsigned 32-bit number, flip flags kept; 0 without one), "x", "y",
// "width", "height" (pixels; "y" measured up from the map's bottom edge),
// "name", "type" and the object's own properties (a property named like one
// of those seven does not replace it).
#include <string>
#include <vector>

#include "engine/tilemap/TMXDictionary.h"

namespace engine {

class TMXObjectGroup {
  public:
    const std::string& getGroupName() const { return m_groupName; }
    void setGroupName(const std::string& name) { m_groupName = name; }
    const TMXDictionary& getProperties() const { return m_properties; }
    TMXDictionary& getProperties() { return m_properties; }
    const std::vector<TMXDictionary>& getObjects() const { return m_objects; }
    std::vector<TMXDictionary>& getObjects() { return m_objects; }

  private:
    std::string m_groupName;
    TMXDictionary m_properties;
    std::vector<TMXDictionary> m_objects;
};

}  // namespace engine
