#pragma once
// Read access to the application package (the phone's .apk zip). The engine
// side supplies one when the resource path is a package; on Linux there is
// none and the base directory serves instead.
#include <string>
#include <vector>

namespace Zov {

class PackageReader {
  public:
    virtual ~PackageReader() = default;
    // The bytes of one entry ("assets/data/..."); false when absent or empty.
    // Called from any thread that reads files.
    virtual bool getFileData(const std::string& entry, std::string& out) = 0;
    // Every entry name of the package.
    virtual void getEntryNames(std::vector<std::string>& out) = 0;
};

}  // namespace Zov
