#pragma once
// Writes fixture layouts: a root-only layout of a class, for registries that
// must prove every row builds from its file.
#include <string>

namespace engine {

class LayoutFixture {
  public:
    // The text of a layout whose only node is the root of the class, built on
    // the base class (a layer unless given).
    static std::string rootOnly(const std::string& className, const std::string& baseClass = "CCLayer");
    // Writes it to DIRECTORY/layout/NAME.ccbi (directories made as needed);
    // false when it cannot be written or a name is not a plain file name.
    static bool writeRootOnly(const std::string& directory, const std::string& layoutName,
                              const std::string& className, const std::string& baseClass = "CCLayer");
};

}  // namespace engine
