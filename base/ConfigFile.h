#pragma once
// The resource list "resources.xml" as sections of (key, value) pairs: each
// "group" element becomes a section named after the group holding
// (archive type, archive name) pairs; "defaultImages" becomes the section
// "defaultImages" holding (directory, default image) pairs. The file is read
// through the resource manager, so the update group can replace it.
#include <map>
#include <string>

namespace Zov {

class ConfigFile {
  public:
    using Settings = std::multimap<std::string, std::string>;
    using Sections = std::map<std::string, Settings>;

    // Empties the sections, then reads name; a missing or unparsable file
    // leaves them empty. A later section of one name replaces an earlier one.
    void load(const std::string& name);
    // Parses an XML text already in memory, as load does with the file's bytes.
    void loadFromMemory(const char* data, size_t length);
    // (section name, pairs) in section-name order.
    const Sections& getSectionIterator() const { return mSections; }
    // The earliest value of key in section, or an empty string.
    std::string getSetting(const std::string& key, const std::string& section) const;
    void clear() { mSections.clear(); }

  private:
    Sections mSections;
};

}  // namespace Zov
