/*
 * Composes a one-node XML layout by plain concatenation and saves it to disk, checking names first
 * because they go unescaped into the file path and the XML attributes.
 */
#include "engine/layout/LayoutFixture.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace engine {
namespace {
bool plainName(const std::string& name) {
    // Both dot names would pass the character test below, so they are refused here.
    if (name.empty() || name == "." || name == "..") {
        return false;
    }
    // Unsigned, because isalnum is undefined for negative char values, such as UTF-8 bytes where
    // char is signed.
    for (unsigned char c : name) {
        if (!(std::isalnum(c) || c == '_' || c == '-' || c == '.')) {
            return false;
        }
    }
    return true;
}
}  // namespace

std::string LayoutFixture::rootOnly(const std::string& className, const std::string& baseClass) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<layout>\n  <node class=\"" + baseClass +
           "\" customClass=\"" + className + "\"/>\n</layout>\n";
}

bool LayoutFixture::writeRootOnly(const std::string& directory, const std::string& layoutName,
                                  const std::string& className, const std::string& baseClass) {
    if (!plainName(layoutName) || !plainName(className) || !plainName(baseClass)) {
        return false;
    }
    // With an error code, a failure returns false instead of throwing; a directory that already
    // exists is no error.
    std::error_code error;
    const std::filesystem::path dir = std::filesystem::path(directory) / "layout";
    std::filesystem::create_directories(dir, error);
    if (error) {
        return false;
    }
    std::ofstream out(dir / (layoutName + ".ccbi"), std::ios::binary | std::ios::trunc);
    out << rootOnly(className, baseClass);
    // A failed open leaves the stream failed through the write, so it also gives false here.
    return static_cast<bool>(out);
}

}  // namespace engine
