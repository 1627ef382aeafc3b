#include "ConfigFile.h"

#include "ResourceManager.h"
#include "XMLParser.h"

namespace Zov {

void ConfigFile::load(const std::string& name) {
    clear();
    std::unique_ptr<MemStream> stream = ResourceManager::instance()->open(name, "rb", 0, 0xFFFFFFFF);
    if (!stream || stream->size() == 0) {
        return;
    }
    loadFromMemory(reinterpret_cast<const char*>(stream->data()), stream->size());
}

void ConfigFile::loadFromMemory(const char* data, size_t length) {
    clear();
    XMLParser xml;
    xml.load_from_memory(data, length);
    xmlNodePtr root = xml.root();
    if (root == nullptr) {
        return;
    }
    for (xmlNodePtr group = xml.child(root, "group"); group != nullptr; group = xml.next(group, "group")) {
        Settings settings;
        for (xmlNodePtr archive = xml.child(group, "archive"); archive != nullptr;
             archive = xml.next(archive, "archive")) {
            settings.emplace(xml.node_attribute(archive, "type").str(),
                             xml.node_attribute(archive, "name").str());
        }
        mSections[xml.node_attribute(group, "name").str()] = std::move(settings);
    }
    for (xmlNodePtr images = xml.child(root, "defaultImages"); images != nullptr;
         images = xml.next(images, "defaultImages")) {
        Settings settings;
        for (xmlNodePtr path = xml.child(images, "path"); path != nullptr; path = xml.next(path, "path")) {
            settings.emplace(xml.node_attribute(path, "name").str(),
                             xml.node_attribute(path, "default").str());
        }
        mSections["defaultImages"] = std::move(settings);
    }
}

std::string ConfigFile::getSetting(const std::string& key, const std::string& section) const {
    auto s = mSections.find(section);
    if (s == mSections.end()) {
        return std::string();
    }
    auto it = s->second.find(key);
    return it == s->second.end() ? std::string() : it->second;
}

}  // namespace Zov
