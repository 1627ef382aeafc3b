#pragma once
// The sample set installed as the shell installs it, for tests in a running
// session: a copy of its data folder (tables, layouts, frame sheets) as the
// base directory, extra frame sheets laid beside the sample's own (a list
// under sceneplist/images/, its picture under images/), the resource
// manager's hook over it and the frame index built from its lists. From
// `install` until `uninstall` every engine read goes through the hook.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "EngineResources.h"
#include "PlistCache.h"
#include "ResourceManager.h"
#include "engine/files/FileUtils.h"
#include "support/PngFixture.h"
#include "support/TempDir.h"

class InstalledSample {
  public:
    explicit InstalledSample(const std::string& sampleRoot) {
        const std::filesystem::path data = std::filesystem::path(m_dir.path()) / "res" / "data";
        std::filesystem::create_directories(data);
        std::filesystem::copy(std::filesystem::path(sampleRoot) / "data", data,
                              std::filesystem::copy_options::recursive);
    }
    ~InstalledSample() { uninstall(); }

    // A sheet "images/NAME.png" of white square cells in a row, one a frame,
    // with its frame list (format 0, as the sample's own sheets).
    void addSheet(const std::string& name, const std::vector<std::string>& frames, int cell = 4) {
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
            name + ".png</string></dict>\n</dict>\n</plist>\n";
        m_dir.write("res/data/sceneplist/images/" + name + ".plist", text);
        const std::vector<std::string> rows(static_cast<size_t>(cell),
                                            std::string(static_cast<size_t>(cell) * frames.size(), 'W'));
        m_dir.write("res/data/images/" + name + ".png", fixturePng(rows));
    }

    void install() {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        m_resourcePath = files->getResourcePath();
        files->setResourcePath(m_dir.path() + "res");
        ASSERT_TRUE(EngineResources::install());
        ASSERT_NE(nullptr, files->getResourceHook());
        Zov::PlistCache::GetPlistCache()->Load();
        m_installed = true;
    }

    void uninstall() {
        if (!m_installed) {
            return;
        }
        m_installed = false;
        Zov::PlistCache::GetPlistCache()->Unload();
        Zov::ResourceManager::destroy();
        engine::FileUtils::getInstance()->setResourcePath(m_resourcePath);
    }

  private:
    TempDir m_dir;
    std::string m_resourcePath;
    bool m_installed = false;
};
