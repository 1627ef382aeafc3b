#pragma once
// A fresh directory under the system temp dir, removed with everything in it
// when the object goes.
#include <cstdlib>
#include <filesystem>
#include <string>

namespace zovtest {

class TempDir {
  public:
    explicit TempDir(const char* tag = "zov") {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (std::string(tag) + "-XXXXXX")).string();
        if (mkdtemp(pattern.data()) != nullptr) {
            _path = pattern;
        }
    }
    ~TempDir() {
        std::error_code ec;
        if (!_path.empty()) {
            std::filesystem::remove_all(_path, ec);
        }
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return _path; }
    std::string file(const std::string& name) const { return _path + "/" + name; }

  private:
    std::string _path;
};

}  // namespace zovtest
