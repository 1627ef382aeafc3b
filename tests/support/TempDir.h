#pragma once
// A directory under the system temp directory, removed with its contents when
// the object goes out of scope. Made by mkdtemp, so two tests running at once
// never share one.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

class TempDir {
  public:
    TempDir() {
        std::string name = (std::filesystem::temp_directory_path() / "zov-test-XXXXXX").string();
        if (mkdtemp(name.data()) == nullptr) {
            throw std::runtime_error("mkdtemp failed for " + name);
        }
        m_path = name;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // The path with a trailing '/'.
    std::string path() const { return m_path.string() + "/"; }
    // The path without a trailing '/', or of relative inside it.
    std::string str(const std::string& relative = std::string()) const {
        return relative.empty() ? m_path.string() : (m_path / relative).string();
    }

    // Writes a file (directories created) and returns its full path.
    std::string write(const std::string& relative, const std::string& content) const {
        const std::filesystem::path file = m_path / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary);
        out << content;
        return file.string();
    }

  private:
    std::filesystem::path m_path;
};
