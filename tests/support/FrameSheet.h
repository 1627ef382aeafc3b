#pragma once
// Frame sheets written for a test: a list of square white cells in a row (one
// a frame, format 0 as the sample's own sheets) and its picture, and a
// resource hook over the disk that indexes frames of its own, so that a lookup
// through the hook loads a sheet the frame cache has not loaded yet.
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "engine/files/FileUtils.h"
#include "engine/files/ResourceHook.h"
#include "support/PngFixture.h"

// The frame list of a sheet whose picture is `texture`, beside the list.
inline std::string frameSheetList(const std::string& texture, const std::vector<std::string>& frames,
                                  int cell = 4) {
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
        "  <key>frames</key>\n  <dict>\n";
    const std::string side = std::to_string(cell);
    int x = 0;
    for (const std::string& frame : frames) {
        text += "    <key>" + frame + "</key>\n    <dict><key>x</key><integer>" + std::to_string(x) +
                "</integer><key>y</key><integer>0</integer><key>width</key><integer>" + side +
                "</integer><key>height</key><integer>" + side +
                "</integer><key>originalWidth</key><integer>" + side +
                "</integer><key>originalHeight</key><integer>" + side + "</integer></dict>\n";
        x += cell;
    }
    text +=
        "  </dict>\n  <key>metadata</key>\n  <dict><key>format</key><integer>0</integer>"
        "<key>textureFileName</key><string>" +
        texture + "</string></dict>\n</dict>\n</plist>\n";
    return text;
}

// The sheet's picture: one white cell a frame.
inline std::string frameSheetPng(size_t frames, int cell = 4) {
    const std::vector<std::string> rows(static_cast<size_t>(cell),
                                        std::string(static_cast<size_t>(cell) * frames, 'W'));
    return fixturePng(rows);
}

// Files as the engine finds them without a hook (its search paths), frames by
// the index given here.
class IndexedDiskHook : public engine::ResourceHook {
  public:
    void index(const std::string& frame, const std::string& plist) { m_index[frame] = plist; }

    unsigned char* getFileData(const char* name, const char*, size_t* size, int* flag, uint32_t,
                               uint32_t) override {
        *size = 0;
        *flag = 0;
        std::string bytes;
        if (!read(name, &bytes)) {
            return nullptr;
        }
        auto* data = new unsigned char[bytes.size() + 1];
        std::copy(bytes.begin(), bytes.end(), data);
        data[bytes.size()] = 0;
        *size = bytes.size();
        return data;
    }
    uint32_t getFileSize(const char* name) override {
        std::string bytes;
        return read(name, &bytes) ? static_cast<uint32_t>(bytes.size()) : 0;
    }
    std::string getPlistByFramename(const char* frame) override {
        auto it = m_index.find(frame);
        return it == m_index.end() ? std::string() : it->second;
    }

  private:
    static bool read(const char* name, std::string* bytes) {
        std::ifstream in(engine::FileUtils::getInstance()->fullPathForFilename(name), std::ios::binary);
        if (!in) {
            return false;
        }
        bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return true;
    }

    std::map<std::string, std::string> m_index;
};
